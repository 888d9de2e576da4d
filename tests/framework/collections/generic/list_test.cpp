/*
 * Pins the list's indexer errors, its change detection during enumeration and its query results,
 * then does the same more briefly for the queue, stack, linked list and enumerator wrappers. The
 * helpers turn behaviour into plain values: TextOf runs an action and gives back the error text,
 * and Items copies a range into a vector, so that one equality check covers both kind and content.
 * The change-detection tests are parameterised: a table of list changes at the end of the suite
 * feeds one test body, which applies the change inside three different ways of walking a list.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/collections/generic/EnumerableWrapper.hpp"
#include "framework/collections/generic/LinkedList.hpp"
#include "framework/collections/generic/List.hpp"
#include "framework/collections/generic/Queue.hpp"
#include "framework/collections/generic/Stack.hpp"

using namespace Quorvale::Collections::Generic;

namespace {

// Ex must have what(), and the caller names it explicitly while F is deduced. An exception of
// another kind derived from std::exception comes back as a "wrong kind" text instead of escaping,
// so the comparison fails and shows what was thrown. Anything not derived from std::exception
// still escapes.
template <class Ex, class F>
std::string TextOf(F&& f) {
    try {
        f();
    } catch (const Ex& e) {
        return e.what();
    } catch (const std::exception& e) {
        return std::string("wrong kind: ") + sys::KindNameOf(e) + ": " + e.what();
    }
    return "no error";
}

// Walks the range through its own begin and end, so the order of the result is the enumeration
// order under test.
template <class Range>
std::vector<int> Items(const Range& r) {
    std::vector<int> out;
    for (int x : r) out.push_back(x);
    return out;
}

TEST(ListIndexer, ReadOutsideTheListIsKeyNotFoundNamingTheIndex) {
    const List<int> list{10, 20, 30};
    struct Case {
        int index;
        std::string text;
    };
    // Index 3 is the first one past a list of three, and -1 is the nearest one below it. Both read
    // forms must give the same text.
    for (const Case& c : {Case{3, "Argument is out of range.\nParameter name: index index: '3'"},
                          Case{-1, "Argument is out of range.\nParameter name: index index: '-1'"}}) {
        EXPECT_EQ(TextOf<sys::KeyNotFoundException>([&] { (void)list.Item(c.index); }), c.text) << c.index;
        EXPECT_EQ(TextOf<sys::KeyNotFoundException>([&] { (void)list[c.index]; }), c.text) << c.index;
    }
    EXPECT_EQ(list.Item(2), 30);
}

TEST(ListIndexer, WriteOutsideTheListIsThePlainOutOfRangeError) {
    List<int> list{10, 20, 30};
    for (int index : {3, -1}) {
        // A write reports a different exception kind from a read and leaves the index value out of
        // the text. Sharing one bounds check between the two would break this test or the one
        // above.
        EXPECT_EQ(TextOf<sys::ArgumentOutOfRangeException>([&] { list.SetItem(index, 1); }),
                  "Argument is out of range.\nParameter name: index")
            << index;
    }
}

// One row of the table: breaks says whether the change must invalidate an enumeration already
// under way.
struct ListChange {
    const char* name;
    std::function<void(List<int>&)> change;
    bool breaks;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the name when a case
// fails. It must stay in the namespace of ListChange.
void PrintTo(const ListChange& c, std::ostream* os) { *os << c.name; }

class ListEnumeration : public ::testing::TestWithParam<ListChange> {};

TEST_P(ListEnumeration, ChangesButIndexerWritesFailTheNextStep) {
    const auto& c = GetParam();
    const std::string expected =
        c.breaks ? "Collection was modified; enumeration operation may not execute." : "no error";
    List<int> list{1, 2, 3};
    // The change runs in the body of the first step, and the error is due when the loop asks for
    // the next one. With breaks false the loop must end normally, having applied the change at
    // each step.
    EXPECT_EQ(TextOf<sys::InvalidOperationException>([&] {
                  for (int x : list) {
                      (void)x;
                      c.change(list);
                  }
              }),
              expected)
        << "range-for";

    // A fresh list for each way of walking, since the previous block has already altered its own.
    List<int> other{1, 2, 3};
    EXPECT_EQ(TextOf<sys::InvalidOperationException>([&] { other.ForEach([&](int) { c.change(other); }); }),
              expected)
        << "ForEach";

    List<int> third{1, 2, 3};
    EXPECT_EQ(TextOf<sys::InvalidOperationException>([&] {
                  (void)third.FindAll([&](int) {
                      c.change(third);
                      return true;
                  });
              }),
              expected)
        << "FindAll";
}

// Sort counts as a change even though 1, 2, 3 is already in order. Overwriting an element and
// removing the absent 99 do not count. The names become test name suffixes, so they must be unique
// and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, ListEnumeration,
                         ::testing::Values(ListChange{"Add", [](auto& l) { l.Add(9); }, true},
                                           ListChange{"Insert", [](auto& l) { l.Insert(0, 9); }, true},
                                           ListChange{"RemoveExisting", [](auto& l) { l.Remove(l[0]); }, true},
                                           ListChange{"RemoveAt", [](auto& l) { l.RemoveAt(0); }, true},
                                           ListChange{"Clear", [](auto& l) { l.Clear(); }, true},
                                           ListChange{"Sort", [](auto& l) { l.Sort(); }, true},
                                           ListChange{"IndexerWrite", [](auto& l) { l.SetItem(0, 7); }, false},
                                           ListChange{"RemoveMissing", [](auto& l) { l.Remove(99); }, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ListQueries, ConvertAllAndFindAllReturnNewLists) {
    List<int> empty;
    auto converted = empty.ConvertAll([](int x) { return std::to_string(x); });
    auto found = empty.FindAll([](int) { return true; });
    // Writing to both results shows that an empty source does not hand itself back.
    converted.Add("x");
    found.Add(1);
    EXPECT_EQ(empty.Count(), 0);

    const List<int> list{3, 1, 4, 1, 5};
    EXPECT_EQ(list.ConvertAll([](int x) { return std::to_string(x * 2); }).ToArray(),
              (std::vector<std::string>{"6", "2", "8", "2", "10"}));
    EXPECT_EQ(list.FindAll([](int x) { return x > 2; }).ToArray(), (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(list.FindAll([](int x) { return x > 9; }).Count(), 0);
}

TEST(ListQueries, StandardOperations) {
    List<int> list{5, 1, 4, 1};
    EXPECT_TRUE(list.Remove(1));
    EXPECT_EQ(list.ToArray(), (std::vector<int>{5, 4, 1}));  // the first occurrence only
    EXPECT_EQ(list.Find([](int x) { return x > 9; }), 0);   // the default
    EXPECT_EQ(list.FindIndex([](int x) { return x == 1; }), 2);
    // The list is its own source here, so the append must not chase its growing end or read
    // storage it has just replaced: three elements become exactly six.
    list.AddRange(list);
    EXPECT_EQ(list.ToArray(), (std::vector<int>{5, 4, 1, 5, 4, 1}));
    list.Sort([](int a, int b) { return b - a; });
    EXPECT_EQ(list.ToArray(), (std::vector<int>{5, 5, 4, 4, 1, 1}));
    list.Sort();
    // The list is now 1, 1, 4, 4, 5, 5. A missing value gives the complement of its insertion
    // point: 3 belongs at 2, giving ~2 = -3, and 9 belongs at the end, giving ~6 = -7.
    EXPECT_EQ(list.BinarySearch(4), 2);
    EXPECT_EQ(list.BinarySearch(3), ~2);
    EXPECT_EQ(list.BinarySearch(9), ~6);
    EXPECT_EQ(List<int>().BinarySearch(1), -1);
    // Inserting at the count, 6, appends; one beyond it is an error.
    EXPECT_THROW(list.Insert(7, 1), sys::ArgumentOutOfRangeException);
    list.Insert(6, 8);
    EXPECT_EQ(list[6], 8);
    List<int> copy(std::vector<int>{7, 8});
    EXPECT_EQ(copy.ToArray(), (std::vector<int>{7, 8}));
}

TEST(OtherCollections, EnumerationOrders) {
    Queue<int> queue;
    Stack<int> stack;
    LinkedList<int> linked;
    for (int i = 1; i <= 3; ++i) {
        queue.Enqueue(i);
        stack.Push(i);
        linked.AddLast(i);
    }
    EXPECT_EQ(Items(queue), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Items(stack), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(Items(linked), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(queue.Dequeue(), 1);
    EXPECT_EQ(stack.Pop(), 3);
    EXPECT_EQ(stack.Peek(), 2);
    linked.RemoveFirst();
    EXPECT_EQ(linked.First()->Value(), 2);
    EXPECT_EQ(Items(static_cast<const IEnumerable<int>&>(stack)), (std::vector<int>{2, 1}));
}

TEST(OtherCollections, EmptyAndForeignOperationsFail) {
    Queue<int> queue;
    Stack<int> stack;
    LinkedList<int> linked;
    EXPECT_THROW(queue.Dequeue(), sys::InvalidOperationException);
    EXPECT_THROW(stack.Pop(), sys::InvalidOperationException);
    EXPECT_THROW(linked.RemoveFirst(), sys::InvalidOperationException);
    EXPECT_EQ(linked.First(), nullptr);
    LinkedList<int> other;
    // The node belongs to the other list, so removal must check the owner and not just unlink it.
    auto foreign = other.AddLast(1);
    EXPECT_THROW(linked.Remove(foreign), sys::InvalidOperationException);
}

TEST(OtherCollections, RemovedLinkedNodeStaysValidAndDetached) {
    LinkedList<int> linked;
    auto a = linked.AddLast(1);
    auto b = linked.AddLast(2);
    auto c = linked.AddLast(3);
    // Removing the middle node joins its neighbours to each other, while the handle held here
    // keeps its value and loses its list and links.
    linked.Remove(b);
    EXPECT_EQ(b->List(), nullptr);
    EXPECT_EQ(b->Next(), nullptr);
    EXPECT_EQ(b->Value(), 2);
    EXPECT_EQ(a->Next(), c);
    EXPECT_EQ(c->Previous(), a);
    EXPECT_EQ(Items(linked), (std::vector<int>{1, 3}));
    EXPECT_EQ(TextOf<sys::InvalidOperationException>([&] {
                  for (int x : linked) linked.Remove(x);
              }),
              "Collection was modified; enumeration operation may not execute.");
}

TEST(Wrappers, EnumerableWrapperOverAnEmptySequenceEndsAtOnce) {
    const std::vector<int> empty;
    EnumerableWrapper<int> wrapper(empty);
    auto e = wrapper.GetEnumerator();
    EXPECT_FALSE(e->MoveNext());
}

TEST(Wrappers, EnumerableWrapperSeesItsSequenceLive) {
    std::vector<int> numbers{1};
    // The wrapper must look the sequence up when enumeration starts: push_back may reallocate,
    // which would invalidate iterators taken at construction.
    EnumerableWrapper<int> wrapper(numbers);
    numbers.push_back(2);
    EXPECT_EQ(Items(wrapper), (std::vector<int>{1, 2}));
}

TEST(Wrappers, EnumeratorWrapperForwardsAndResets) {
    const std::vector<int> numbers{4, 5};
    EnumeratorWrapper<int> e(numbers.begin(), numbers.end());
    ASSERT_TRUE(e.MoveNext());
    EXPECT_EQ(e.Current(), 4);
    ASSERT_TRUE(e.MoveNext());
    EXPECT_FALSE(e.MoveNext());
    e.Reset();
    ASSERT_TRUE(e.MoveNext());
    EXPECT_EQ(e.Current(), 4);

    // A source with just MoveNext and Current, without Reset. From n = 2, the first move tests 2
    // and leaves 1, the second tests 1 and leaves 0, and the third tests 0 and fails.
    struct Countdown {
        int n = 2;
        bool MoveNext() { return n-- > 0; }
        int Current() const { return n; }
    };
    EnumeratorWrapper<int> countdown{Countdown{}};
    ASSERT_TRUE(countdown.MoveNext());
    EXPECT_EQ(countdown.Current(), 1);
    ASSERT_TRUE(countdown.MoveNext());
    EXPECT_EQ(countdown.Current(), 0);
    EXPECT_FALSE(countdown.MoveNext());
}

}  // namespace
