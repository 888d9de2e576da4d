#pragma once
// Binary search over any indexed sequence sorted ascending by a caller's comparer. The comparer is
// called as comparer(key, element) and returns <0 (key before element), 0 (match) or >0.
// Result: the index of a match, or the complement (-index - 1) of where the key would go.
#include <string>
#include <utility>

#include "engine/lang/errors.hpp"
#include "framework/collections/query/Enumerable.hpp"

namespace Quorvale::Linq {

struct IEnumerableBinarySearch {
    IEnumerableBinarySearch() = delete;

    // Positions minIndex..maxIndex inclusive. Both ends are probed before halving, so a key outside
    // the range answers at once; with equal elements the one found is the first the halving meets.
    template <detail::Sequence R, class TKey, class Comparer>
    static int BinarySearch(const R& elements, const TKey& key, int minIndex, int maxIndex, Comparer comparer) {
        if (maxIndex < minIndex) {
            throw sys::ArgumentOutOfRangeException("Cannot perform a binary-search when maxIndex < minIndex, minIndex=" +
                                                   std::to_string(minIndex) + ", maxIndex=" + std::to_string(maxIndex));
        }
        auto compareAt = [&](int index) -> int {
            const auto element = Enumerable::ElementAt(elements, index);
            return comparer(key, element);
        };
        if (compareAt(minIndex) < 0) return ~minIndex;
        if (compareAt(maxIndex) > 0) return ~(maxIndex + 1);
        while (minIndex <= maxIndex) {
            const int middle = minIndex + (maxIndex - minIndex) / 2;
            const int order = compareAt(middle);
            if (order < 0) {
                maxIndex = middle - 1;
            } else if (order > 0) {
                minIndex = middle + 1;
            } else {
                return middle;
            }
        }
        return ~minIndex;
    }

    // The whole sequence: -1 at once when it is empty (the comparer is not called).
    template <detail::Sequence R, class TKey, class Comparer>
    static int BinarySearch(const R& inputArray, const TKey& key, Comparer comparer) {
        const int count = Enumerable::Count(inputArray);
        if (count == 0) return -1;
        return BinarySearch(inputArray, key, 0, count - 1, std::move(comparer));
    }
};

}  // namespace Quorvale::Linq
