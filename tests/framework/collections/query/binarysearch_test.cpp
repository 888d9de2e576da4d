/*
 * Checks a binary search that returns the index of a match, or the bitwise complement of the index
 * where the key would be inserted. The same keys run over a vector, a framework list and an
 * enumerable wrapper, so the answer may not depend on the source. A comparer that counts its calls
 * shows how many elements were compared. Further tests cover index ranges, their failures and keys
 * of another type.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/lang/errors.hpp"
#include "framework/collections/generic/EnumerableWrapper.hpp"
#include "framework/collections/generic/List.hpp"
#include "framework/collections/query/IEnumerableBinarySearch.hpp"

using Quorvale::Collections::Generic::EnumerableWrapper;
using Quorvale::Collections::Generic::List;
using Quorvale::Linq::IEnumerableBinarySearch;

namespace {

// Counts its calls; orders int keys against int elements.
struct CountingComparer {
    // A pointer, so that any copy of the comparer made on the way into the search still adds to
    // the test's own counter.
    int* calls;
    int operator()(int key, int element) const {
        ++*calls;
        // Negative when the key sorts before the element, zero on a match: key 15 against element
        // 20 gives -5.
        return key - element;
    }
};

}  // namespace

TEST(QueryBinarySearch, WholeSequenceResults) {
    const std::vector<int> sorted{10, 20, 30};
    const List<int> sortedList{10, 20, 30};
    const EnumerableWrapper<int> walkOnly(sorted);
    struct Case {
        int key;
        int expected;
    };
    // A miss is the complement of the insertion index: 15 belongs at index 1, so ~1 = -2, and 35
    // belongs past the end, so ~3 = -4. This keeps a miss before index 0 (-1) apart from a hit at
    // index 0.
    const Case cases[] = {
        {5, -1}, {10, 0}, {15, -2}, {20, 1}, {25, -3}, {30, 2}, {35, -4},
    };
    for (const Case& c : cases) {
        int calls = 0;
        EXPECT_EQ(IEnumerableBinarySearch::BinarySearch(sorted, c.key, CountingComparer{&calls}), c.expected)
            << "key " << c.key;
        EXPECT_EQ(IEnumerableBinarySearch::BinarySearch(sortedList, c.key, CountingComparer{&calls}), c.expected)
            << "key " << c.key;
        EXPECT_EQ(IEnumerableBinarySearch::BinarySearch(walkOnly, c.key, CountingComparer{&calls}), c.expected)
            << "key " << c.key;
    }
}

TEST(QueryBinarySearch, EmptySequenceNeverCallsTheComparer) {
    int calls = 0;
    EXPECT_EQ(IEnumerableBinarySearch::BinarySearch(std::vector<int>{}, 7, CountingComparer{&calls}), -1);
    EXPECT_EQ(IEnumerableBinarySearch::BinarySearch(List<int>{}, 7, CountingComparer{&calls}), -1);
    EXPECT_EQ(calls, 0);
}

// Keys outside the range answer from the two end probes alone.
TEST(QueryBinarySearch, EndProbesAnswerOutsideKeys) {
    const std::vector<int> sorted{10, 20, 30, 40, 50, 60, 70};
    int calls = 0;
    EXPECT_EQ(IEnumerableBinarySearch::BinarySearch(sorted, 1, CountingComparer{&calls}), -1);
    EXPECT_EQ(calls, 1);
    calls = 0;
    // 99 belongs after all seven elements, at index 7, so ~7 = -8.
    EXPECT_EQ(IEnumerableBinarySearch::BinarySearch(sorted, 99, CountingComparer{&calls}), -8);
    EXPECT_EQ(calls, 2);
}

TEST(QueryBinarySearch, RangedSearch) {
    const std::vector<int> sorted{10, 20, 30};
    int calls = 0;
    // Both bounds are inclusive, so 2, 2 is a range of one element. Misses still count from the
    // start of the sequence: 31 gives ~3 = -4 and 29 gives ~2 = -3.
    EXPECT_EQ(IEnumerableBinarySearch::BinarySearch(sorted, 30, 2, 2, CountingComparer{&calls}), 2);
    EXPECT_EQ(IEnumerableBinarySearch::BinarySearch(sorted, 31, 2, 2, CountingComparer{&calls}), -4);
    EXPECT_EQ(IEnumerableBinarySearch::BinarySearch(sorted, 29, 2, 2, CountingComparer{&calls}), -3);
    // Positions outside the range are not looked at: 10 lies before the range 1..2.
    EXPECT_EQ(IEnumerableBinarySearch::BinarySearch(sorted, 10, 1, 2, CountingComparer{&calls}), -2);
}

TEST(QueryBinarySearch, RangeFailures) {
    const std::vector<int> sorted{10, 20, 30};
    int calls = 0;
    try {
        IEnumerableBinarySearch::BinarySearch(sorted, 20, 2, 1, CountingComparer{&calls});
        FAIL() << "no error";
    } catch (const sys::ArgumentOutOfRangeException& e) {
        // The whole message is carried in ParamName, so it is compared there.
        EXPECT_EQ(e.ParamName(), "Cannot perform a binary-search when maxIndex < minIndex, minIndex=2, maxIndex=1");
    }
    // The bounds are checked before the first comparison.
    EXPECT_EQ(calls, 0);
    // A range beyond the sequence: the element read's own error.
    EXPECT_THROW(IEnumerableBinarySearch::BinarySearch(sorted, 20, 0, 3, CountingComparer{&calls}),
                 sys::ArgumentOutOfRangeException);
    EXPECT_THROW(IEnumerableBinarySearch::BinarySearch(sorted, 20, -1, 2, CountingComparer{&calls}),
                 sys::ArgumentOutOfRangeException);
    // The comparer's errors pass through.
    auto throwing = [](int, int) -> int { throw sys::FormatException("bad"); };
    EXPECT_THROW(IEnumerableBinarySearch::BinarySearch(sorted, 20, throwing), sys::FormatException);
}

// The font group's use: a key of another type than the elements, comparer(key, element).
TEST(QueryBinarySearch, KeyOfAnotherType) {
    struct Font {
        std::string name;
        int size;
    };
    const std::vector<Font> fonts{{"small", 12}, {"medium", 18}, {"large", 24}};
    auto bySize = [](int size, const Font& font) { return size - font.size; };
    EXPECT_EQ(IEnumerableBinarySearch::BinarySearch(fonts, 18, bySize), 1);
    // Size 20 falls between 18 and 24, so the insertion index is 2.
    EXPECT_EQ(IEnumerableBinarySearch::BinarySearch(fonts, 20, bySize), ~2);
    EXPECT_EQ(IEnumerableBinarySearch::BinarySearch(fonts, 30, bySize), ~3);
}
