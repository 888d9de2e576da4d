#include <deque>
#include <forward_list>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/lang/errors.hpp"
#include "engine/lang/types.hpp"
#include "framework/collections/deferred/DeferredList.hpp"
#include "framework/collections/generic/Dictionary.hpp"
#include "framework/collections/generic/EnumerableWrapper.hpp"
#include "framework/collections/generic/HashSet.hpp"
#include "framework/collections/generic/IEnumerable.hpp"
#include "framework/collections/generic/List.hpp"
#include "framework/collections/query/Enumerable.hpp"

using Quorvale::Collections::Generic::DeferredList;
using Quorvale::Collections::Generic::Dictionary;
using Quorvale::Collections::Generic::EnumerableWrapper;
using Quorvale::Collections::Generic::HashSet;
using Quorvale::Collections::Generic::IEnumerable;
using Quorvale::Collections::Generic::IEnumerator;
using Quorvale::Collections::Generic::List;
using Quorvale::Linq::Enumerable;

namespace {

// A framework sequence that is no collection: counts the enumerators it hands out and how many
// of them were disposed, so that every walk can be checked for its clean-up.
class CountingSequence final : public IEnumerable<int> {
public:
    explicit CountingSequence(std::vector<int> items) : items_(std::move(items)) {}

    std::unique_ptr<IEnumerator<int>> GetEnumerator() const override {
        ++made;
        return std::make_unique<Enumerator>(this);
    }

    mutable int made = 0;
    mutable int disposed = 0;
    mutable int steps = 0;

private:
    struct Enumerator final : IEnumerator<int> {
        explicit Enumerator(const CountingSequence* s) : sequence(s) {}
        const int& Current() const override { return sequence->items_[static_cast<std::size_t>(index)]; }
        bool MoveNext() override {
            ++sequence->steps;
            return ++index < static_cast<int>(sequence->items_.size());
        }
        void Reset() override { index = -1; }
        void Dispose() override {
            if (!disposedOnce) ++sequence->disposed;
            disposedOnce = true;
        }
        const CountingSequence* sequence;
        int index = -1;
        bool disposedOnce = false;
    };
    std::vector<int> items_;
};

template <class E>
std::string ErrorText(const std::function<void()>& action) {
    try {
        action();
    } catch (const E& e) {
        return e.what();
    } catch (const std::exception& e) {
        return std::string("wrong kind: ") + sys::KindNameOf(e) + ": " + e.what();
    }
    return "no error";
}

std::vector<int> Walk(const IEnumerable<int>& sequence) {
    std::vector<int> out;
    for (int x : sequence) out.push_back(x);
    return out;
}

const std::string kNoElements = "Sequence contains no elements";
const std::string kIndexOutOfRange = "Argument is out of range.\nParameter name: index";

}  // namespace

// Every failing query on an empty or short sequence: the same kinds and texts whatever the source.
TEST(QueryEnumerable, EmptyAndOutOfRangeFailures) {
    const List<int> emptyList;
    const std::vector<int> emptyVector;
    const CountingSequence emptyWalk({});
    const List<int> three{10, 20, 30};
    const CountingSequence threeWalk({10, 20, 30});
    const std::forward_list<int> threeForward{10, 20, 30};

    struct Case {
        const char* name;
        std::function<void()> action;
        std::string text;
    };
    const std::vector<Case> invalidOperation = {
        {"First of empty framework list", [&] { Enumerable::First(emptyList); }, kNoElements},
        {"First of empty vector", [&] { Enumerable::First(emptyVector); }, kNoElements},
        {"First of empty walk-only sequence", [&] { Enumerable::First(emptyWalk); }, kNoElements},
        {"Max of empty framework list", [&] { Enumerable::Max(emptyList); }, kNoElements},
        {"Max of empty walk-only sequence", [&] { Enumerable::Max(emptyWalk); }, kNoElements},
    };
    for (const Case& c : invalidOperation) {
        EXPECT_EQ(ErrorText<sys::InvalidOperationException>(c.action), c.text) << c.name;
    }
    const std::vector<Case> outOfRange = {
        {"ElementAt(0) of empty list", [&] { Enumerable::ElementAt(emptyList, 0); }, kIndexOutOfRange},
        {"ElementAt(3) of list of 3", [&] { Enumerable::ElementAt(three, 3); }, kIndexOutOfRange},
        {"ElementAt(-1) of list of 3", [&] { Enumerable::ElementAt(three, -1); }, kIndexOutOfRange},
        {"ElementAt(3) of walk-only sequence", [&] { Enumerable::ElementAt(threeWalk, 3); }, kIndexOutOfRange},
        {"ElementAt(-1) of walk-only sequence", [&] { Enumerable::ElementAt(threeWalk, -1); }, kIndexOutOfRange},
        {"ElementAt(3) of forward list", [&] { Enumerable::ElementAt(threeForward, 3); }, kIndexOutOfRange},
        {"ElementAt(0) of empty vector", [&] { Enumerable::ElementAt(emptyVector, 0); }, kIndexOutOfRange},
    };
    for (const Case& c : outOfRange) {
        // The standard range error, not the framework list's key-not-found form of its indexer.
        EXPECT_EQ(ErrorText<sys::ArgumentOutOfRangeException>(c.action), c.text) << c.name;
    }
    EXPECT_EQ(emptyWalk.made, emptyWalk.disposed);
    EXPECT_EQ(threeWalk.made, threeWalk.disposed);
}

TEST(QueryEnumerable, ElementAtCountFirstAgreeAcrossSources) {
    const List<int> list{10, 20, 30};
    const std::vector<int> vector{10, 20, 30};
    const std::deque<int> deque{10, 20, 30};
    const std::forward_list<int> forward{10, 20, 30};
    const CountingSequence walk({10, 20, 30});
    const IEnumerable<int>& listAsInterface = list;
    for (int i = 0; i < 3; ++i) {
        const int expected = 10 * (i + 1);
        EXPECT_EQ(Enumerable::ElementAt(list, i), expected);
        EXPECT_EQ(Enumerable::ElementAt(listAsInterface, i), expected);
        EXPECT_EQ(Enumerable::ElementAt(vector, i), expected);
        EXPECT_EQ(Enumerable::ElementAt(deque, i), expected);
        EXPECT_EQ(Enumerable::ElementAt(forward, i), expected);
        EXPECT_EQ(Enumerable::ElementAt(walk, i), expected);
    }
    EXPECT_EQ(Enumerable::Count(list), 3);
    EXPECT_EQ(Enumerable::Count(listAsInterface), 3);
    EXPECT_EQ(Enumerable::Count(forward), 3);
    EXPECT_EQ(Enumerable::Count(walk), 3);
    EXPECT_EQ(Enumerable::First(walk), 10);
    EXPECT_EQ(Enumerable::Max(CountingSequence({-5, 7, 3})), 7);
    EXPECT_EQ(Enumerable::Max(List<int>{-5, -7, -3}), -3);  // not a default of 0
    EXPECT_EQ(walk.made, walk.disposed);
}

// A deferred list walked by the queries shows what its own enumeration shows: pending additions
// count, pending removals do not, while the list is held.
TEST(QueryEnumerable, DeferredListIsWalkedThroughItsOwnEnumerator) {
    DeferredList<std::string> list;
    list.Add("a");
    list.Add("b");
    list.Acquire();
    list.Remove("a");
    list.Add("c");
    const List<std::string>& asBase = list;
    EXPECT_EQ(Enumerable::Count(asBase), 2);
    EXPECT_EQ(Enumerable::ToList(asBase).Count(), 2);
    EXPECT_EQ(Enumerable::ElementAt(asBase, 0), "c");  // the snapshot: pending additions first
    EXPECT_EQ(Enumerable::ElementAt(asBase, 1), "b");
    EXPECT_EQ(Enumerable::First(asBase), "c");
    EXPECT_EQ(list.referenceCount(), 1);  // every walk released what it acquired
    list.Release();
}

TEST(QueryEnumerable, AnyAndFirstOrDefault) {
    const List<int> list{1, 4, 9, 16};
    EXPECT_TRUE(Enumerable::Any(list, [](int x) { return x > 10; }));
    EXPECT_FALSE(Enumerable::Any(list, [](int x) { return x < 0; }));
    EXPECT_FALSE(Enumerable::Any(List<int>{}, [](int) { return true; }));
    EXPECT_EQ(Enumerable::FirstOrDefault(list, [](int x) { return x > 3; }), 4);  // the first, not the last
    EXPECT_EQ(Enumerable::FirstOrDefault(list, [](int x) { return x > 100; }), 0);

    List<std::shared_ptr<std::string>> pointers;
    pointers.Add(std::make_shared<std::string>("x"));
    EXPECT_EQ(Enumerable::FirstOrDefault(pointers, [](const auto& p) { return *p == "y"; }), nullptr);

    // Any stops at the first match.
    const CountingSequence walk({1, 2, 3, 4});
    EXPECT_TRUE(Enumerable::Any(walk, [](int x) { return x == 2; }));
    EXPECT_EQ(walk.steps, 2);
    EXPECT_EQ(walk.made, walk.disposed);
}

TEST(QueryEnumerable, NullDelegatesAreRefused) {
    const List<int> list{1};
    const std::function<bool(int)> none;
    bool (*nonePointer)(int) = nullptr;
    const std::string text = "Argument cannot be null.\nParameter name: predicate";
    EXPECT_EQ(ErrorText<sys::ArgumentNullException>([&] { Enumerable::Any(list, none); }), text);
    EXPECT_EQ(ErrorText<sys::ArgumentNullException>([&] { Enumerable::FirstOrDefault(list, nonePointer); }), text);
    EXPECT_EQ(ErrorText<sys::ArgumentNullException>([&] { Enumerable::Where(list, none); }), text);
}

// Where is lazy and re-runs on every walk; ToList is a snapshot taken at the call.
TEST(QueryEnumerable, WhereSeesLaterChangesToListDoesNot) {
    List<int> list{1, 2, 3, 4};
    int calls = 0;
    auto evens = Enumerable::Where(list, [&calls](int x) {
        ++calls;
        return x % 2 == 0;
    });
    const List<int> snapshot = Enumerable::ToList(list);
    EXPECT_EQ(calls, 0);  // nothing runs before the walk

    list.Add(6);
    list.Add(7);
    list.Remove(2);
    EXPECT_EQ(Walk(evens), (std::vector<int>{4, 6}));
    EXPECT_EQ(calls, 5);
    EXPECT_EQ(Walk(evens), (std::vector<int>{4, 6}));
    EXPECT_EQ(calls, 10);  // again on the second walk
    EXPECT_EQ(Walk(snapshot), (std::vector<int>{1, 2, 3, 4}));
}

TEST(QueryEnumerable, WhereOverFrameworkSourcesAndTemporaries) {
    Dictionary<std::string, int> dictionary;
    dictionary.Add("b", 2);
    dictionary.Add("a", 1);
    dictionary.Add("c", 3);
    // The key view is a temporary: the filter keeps it, and it stays live.
    auto keys = Enumerable::Where(dictionary.Keys(), [](const std::string& k) { return k != "a"; });
    dictionary.Add("d", 4);
    std::vector<std::string> walked;
    for (const std::string& k : keys) walked.push_back(k);
    EXPECT_EQ(walked, (std::vector<std::string>{"b", "c", "d"}));  // dictionary order, not sorted

    // A filter of a filter, over a walk-only source: every enumerator disposed.
    const CountingSequence walk({1, 2, 3, 4, 5, 6});
    auto big = Enumerable::Where(walk, [](int x) { return x > 2; });
    auto bigEven = Enumerable::Where(big, [](int x) { return x % 2 == 0; });
    EXPECT_EQ(Walk(bigEven), (std::vector<int>{4, 6}));
    EXPECT_EQ(Enumerable::Count(bigEven), 2);
    EXPECT_EQ(Enumerable::First(bigEven), 4);
    EXPECT_EQ(walk.made, walk.disposed);

    // A filter that matches nothing, and a filter over an empty source.
    EXPECT_TRUE(Walk(Enumerable::Where(walk, [](int) { return false; })).empty());
    EXPECT_TRUE(Walk(Enumerable::Where(List<int>{}, [](int) { return true; })).empty());
}

// A filtered walk over a framework list that changes meanwhile fails with the list's own error.
TEST(QueryEnumerable, WhereWalkOverChangingListFails) {
    List<int> list{1, 2, 3};
    auto all = Enumerable::Where(list, [](int) { return true; });
    EXPECT_EQ(ErrorText<sys::InvalidOperationException>([&] {
                  for (int x : all) {
                      if (x == 1) list.Add(9);
                  }
              }),
              "Collection was modified; enumeration operation may not execute.");
}

TEST(QueryEnumerable, ToListAndToArrayKeepOrderAndDispose) {
    HashSet<std::string> set;
    for (const char* s : {"m", "z", "a"}) set.Add(s);
    const List<std::string> fromSet = Enumerable::ToList(set);
    ASSERT_EQ(fromSet.Count(), 3);
    EXPECT_EQ(fromSet.Item(0), "m");
    EXPECT_EQ(fromSet.Item(2), "a");
    EXPECT_EQ(Enumerable::ToArray(set), (std::vector<std::string>{"m", "z", "a"}));

    const CountingSequence walk({3, 1, 2});
    const List<int> copy = Enumerable::ToList(walk);
    EXPECT_EQ(Walk(copy), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(walk.made, 1);  // one walk at the call
    EXPECT_EQ(walk.disposed, 1);
    EXPECT_TRUE(Enumerable::ToArray(List<int>{}).empty());
}

TEST(QueryEnumerable, CastIsEagerAndKeepsNulls) {
    List<sys::Any> untyped;
    untyped.Add(sys::Any(std::string("one")));
    untyped.Add(sys::Any());
    untyped.Add(sys::Any(std::string("three")));
    const List<std::optional<std::string>> texts = Enumerable::Cast<std::optional<std::string>>(untyped);
    ASSERT_EQ(texts.Count(), 3);
    EXPECT_EQ(texts.Item(0), "one");
    EXPECT_FALSE(texts.Item(1).has_value());
    EXPECT_EQ(texts.Item(2), "three");

    // Exact types: a boxed 64-bit integer is no 32-bit one.
    List<sys::Any> numbers;
    numbers.Add(sys::Any(1));
    numbers.Add(sys::Any(std::int64_t{2}));
    EXPECT_THROW(Enumerable::Cast<int>(numbers), sys::InvalidCastException);
    // An empty box is no value type.
    List<sys::Any> withNull;
    withNull.Add(sys::Any());
    EXPECT_THROW(Enumerable::Cast<int>(withNull), sys::NullReferenceException);
}

// The cast fails at the call, not when the result is walked, and the walk is cleaned up.
TEST(QueryEnumerable, CastFailureAtTheCallDisposesTheEnumerator) {
    DeferredList<sys::Any> untyped;
    untyped.Add(sys::Any(1));
    untyped.Add(sys::Any(std::string("two")));
    untyped.Add(sys::Any(3));
    EXPECT_THROW(Enumerable::Cast<int>(untyped), sys::InvalidCastException);
    EXPECT_EQ(untyped.referenceCount(), 0);
    untyped.Clear();  // would raise if the failed walk still held the list

    const std::vector<sys::Any> plain{sys::Any(1), sys::Any(2)};
    const List<int> ints = Enumerable::Cast<int>(plain);
    const IEnumerable<int>& asSequence = ints;
    EXPECT_EQ(Walk(asSequence), (std::vector<int>{1, 2}));
}
