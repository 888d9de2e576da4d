/*
 * Wraps a std::vector and adds index checks and detection of changes during enumeration. Members
 * that add, remove or reorder elements raise version_; iterators, FindAll, ConvertAll and ForEach
 * remember its value and throw when it has moved. Searches by value go through IndexOf, whereas
 * BinarySearch relies on an order that Sort or the caller has set up. Iterators and enumerators
 * hold a plain pointer to the list, so the list must outlive them.
 */
#pragma once
// The framework list: an array list whose indexer read names a bad index in a key-not-found error.
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/lang/errors.hpp"
#include "framework/collections/generic/ICollection.hpp"
#include "framework/collections/generic/KeyTraits.hpp"

namespace Quorvale::Collections::Generic {

template <class TItem>
class List : public virtual ICollection<TItem> {
    // std::vector<bool> hands out proxies, not references.
    static_assert(!std::is_same_v<TItem, bool>, "List<bool> is not supported: use List<std::uint8_t>");

public:
    using value_type = TItem;

    class iterator {
    public:
        using value_type = TItem;
        using reference = const TItem&;
        using pointer = const TItem*;
        using difference_type = std::ptrdiff_t;
        using iterator_category = std::input_iterator_tag;

        iterator() = default;
        iterator(const List* list, int index) : list_(list), index_(index), version_(list->version_) {}
        const TItem& operator*() const { return list_->items_[static_cast<std::size_t>(index_)]; }
        const TItem* operator->() const { return &**this; }
        iterator& operator++() {
            // Only the step checks the version, so a change made in a loop body shows up when the
            // loop moves on, even after the last element.
            if (list_->version_ != version_) {
                throw sys::InvalidOperationException("Collection was modified; enumeration operation may not execute.");
            }
            ++index_;
            return *this;
        }
        void operator++(int) { ++*this; }
        bool operator==(const iterator& other) const {
            // The end is judged by the current size, not by a stored index. A default iterator
            // also counts as at the end, so in a list of 3 an iterator at index 3 equals both
            // end() and iterator().
            const bool atEnd = list_ == nullptr || index_ >= list_->Size();
            const bool otherAtEnd = other.list_ == nullptr || other.index_ >= other.list_->Size();
            if (atEnd || otherAtEnd) return atEnd == otherAtEnd;
            return index_ == other.index_;
        }

    private:
        const List* list_ = nullptr;
        int index_ = 0;
        int version_ = 0;
    };
    using const_iterator = iterator;

    List() = default;
    // Reserves room only; Count() stays 0. With braces the initializer_list constructor wins, so
    // List<int>(5) is empty while List<int>{5} holds one element.
    explicit List(int capacity) {
        if (capacity < 0) throw sys::ArgumentOutOfRangeException("capacity");
        items_.reserve(static_cast<std::size_t>(capacity));
    }
    // The elements of any sequence, in its order.
    template <class Range>
        requires(!std::is_base_of_v<List, std::remove_cvref_t<Range>> && !std::is_arithmetic_v<Range> &&
                 requires(const Range& r) {
                     r.begin();
                     r.end();
                 })
    explicit List(const Range& other) {
        for (const auto& item : other) items_.push_back(item);
    }
    List(std::initializer_list<TItem> items) : items_(items) {}
    List(const List& other) : IEnumerable<TItem>(), ICollection<TItem>(), items_(other.items_) {}
    List& operator=(const List& other) {
        if (this != &other) {
            items_ = other.items_;
            // Raised because iterators already running over this list would otherwise walk the
            // replaced elements unnoticed.
            ++version_;
        }
        return *this;
    }
    List(List&& other) noexcept : items_(std::move(other.items_)) {
        // A moved-from vector has an unspecified content, so clearing it makes the source reliably
        // empty. Raising its version stops enumerations that were running over it.
        other.items_.clear();
        ++other.version_;
    }
    List& operator=(List&& other) noexcept {
        if (this != &other) {
            items_ = std::move(other.items_);
            other.items_.clear();
            ++version_;
            ++other.version_;
        }
        return *this;
    }
    ~List() override = default;

    // The indexer's read side.
    const TItem& Item(int index) const {
        // A failed read raises a key-not-found error with the index in its text, for example
        // index: '-1', whereas SetItem and RemoveAt raise an out-of-range error.
        if (index < 0 || index >= Size()) {
            throw sys::KeyNotFoundException(std::string(sys::ArgumentOutOfRangeException("index").what()) +
                                            " index: '" + std::to_string(index) + "'");
        }
        return items_[static_cast<std::size_t>(index)];
    }
    const TItem& operator[](int index) const { return Item(index); }
    // The indexer's write side; replacing an element does not disturb running enumerations.
    void SetItem(int index, const TItem& value) {
        if (index < 0 || index >= Size()) throw sys::ArgumentOutOfRangeException("index");
        items_[static_cast<std::size_t>(index)] = value;
    }

    int Count() const override { return Size(); }
    bool IsReadOnly() const override { return false; }

    // Appends; always true.
    bool Add(const TItem& item) override {
        items_.push_back(item);
        ++version_;
        return true;
    }
    template <class Range>
    void AddRange(const Range& collection) {
        // Appending directly while reading the same list could reallocate the storage under the
        // loop. The copy also leaves this list untouched if reading the range throws.
        std::vector<TItem> copy;  // the range may be this list
        for (const auto& item : collection) copy.push_back(item);
        items_.insert(items_.end(), std::make_move_iterator(copy.begin()), std::make_move_iterator(copy.end()));
        ++version_;
    }
    // An index equal to Size() is allowed and appends. Add and AddRange write to items_ directly,
    // so an override of Insert does not see their elements.
    virtual void Insert(int index, const TItem& item) {
        if (index < 0 || index > Size()) throw sys::ArgumentOutOfRangeException("index");
        items_.insert(items_.begin() + index, item);
        ++version_;
    }
    // Removes the first element equal to item.
    bool Remove(const TItem& item) override {
        const int i = IndexOf(item);
        if (i < 0) return false;
        RemoveAt(i);
        return true;
    }
    void RemoveAt(int index) {
        if (index < 0 || index >= Size()) throw sys::ArgumentOutOfRangeException("index");
        items_.erase(items_.begin() + index);
        ++version_;
    }
    // Keeps the order of the remaining elements. Elements are being moved while match runs, so
    // match must not touch this list. For {1, 2, 3, 4} and a test for even numbers, 1 and 3 move
    // to the front, the last two slots are erased and 2 is returned.
    template <class Predicate>
    int RemoveAll(Predicate match) {
        const auto it = std::remove_if(items_.begin(), items_.end(), [&](const TItem& x) { return match(x); });
        const int removed = static_cast<int>(items_.end() - it);
        items_.erase(it, items_.end());
        // A call that matches nothing leaves running enumerations valid.
        if (removed > 0) ++version_;
        return removed;
    }
    void Clear() override {
        items_.clear();
        ++version_;
    }

    bool Contains(const TItem& item) const override { return IndexOf(item) >= 0; }
    // Linear search for the first equal element. For a type without ==, ItemEquals compares
    // addresses, so only a reference to the stored element itself is found, not an equal copy.
    int IndexOf(const TItem& item) const {
        for (std::size_t i = 0; i < items_.size(); ++i) {
            if (ItemEquals(items_[i], item)) return static_cast<int>(i);
        }
        return -1;
    }

    // The first match, or the element type's default.
    template <class Predicate>
    TItem Find(Predicate match) const {
        for (const auto& item : items_) {
            if (match(item)) return item;
        }
        return TItem{};
    }
    template <class Predicate>
    int FindIndex(Predicate match) const {
        for (std::size_t i = 0; i < items_.size(); ++i) {
            if (match(items_[i])) return static_cast<int>(i);
        }
        return -1;
    }
    template <class Predicate>
    bool Exists(Predicate match) const {
        return FindIndex(match) >= 0;
    }
    // A new list of the elements that match, in index order.
    template <class Predicate>
    List FindAll(Predicate match) const {
        List result;
        for (std::size_t i = 0; i < items_.size(); ++i) {
            const int version = version_;
            const bool matched = match(items_[i]);
            // Must come before items_[i] is read again, because match may have shrunk or
            // reallocated the storage.
            CheckUnchanged(version);  // a changed list may have moved its elements
            if (matched) result.Add(items_[i]);
        }
        return result;
    }
    // A new list of converter(element) for each element, in index order.
    template <class Converter>
    auto ConvertAll(Converter converter) const -> List<std::remove_cvref_t<std::invoke_result_t<Converter&, const TItem&>>> {
        List<std::remove_cvref_t<std::invoke_result_t<Converter&, const TItem&>>> result;
        for (std::size_t i = 0; i < items_.size(); ++i) {
            const int version = version_;
            // The result is stored by value before the check, so it does not depend on the list's
            // storage. A converter that returns bool does not compile, because the result would be
            // a List<bool>.
            auto converted = converter(items_[i]);
            CheckUnchanged(version);
            result.Add(converted);
        }
        return result;
    }
    template <class Action>
    void ForEach(Action action) const {
        const int version = version_;
        for (std::size_t i = 0; i < items_.size(); ++i) {
            // Stops before the next element is read; the check after the loop then throws, which
            // also covers a change made by the last action. SetItem from within action is allowed.
            if (version != version_) break;
            action(items_[i]);
        }
        CheckUnchanged(version);
    }

    // Sorting by the elements' own order, or by a comparison that returns <0, 0 or >0.
    // Equal elements keep their relative order.
    void Sort()
        requires requires(const TItem& a) { a < a; }
    {
        std::stable_sort(items_.begin(), items_.end());
        ++version_;
    }
    template <class Comparison>
    void Sort(Comparison comparison) {
        std::stable_sort(items_.begin(), items_.end(),
                         [&](const TItem& a, const TItem& b) { return comparison(a, b) < 0; });
        // Raised even if the order was already right, so sorting inside an enumeration makes its
        // next step throw.
        ++version_;
    }
    // The index of item in a sorted list, or the complement of the index where it would go.
    int BinarySearch(const TItem& item) const
        requires requires(const TItem& a) { a < a; }
    {
        return BinarySearch(item, [](const TItem& a, const TItem& b) { return a < b ? -1 : (b < a ? 1 : 0); });
    }
    // The list must already be sorted by the same comparison, which receives the element first and
    // item second. Among equal elements any one may be returned.
    template <class Comparison>
    int BinarySearch(const TItem& item, Comparison comparison) const {
        int lo = 0;
        int hi = Size() - 1;
        while (lo <= hi) {
            // Written this way so that lo + hi cannot overflow.
            const int mid = lo + (hi - lo) / 2;
            const int order = comparison(items_[static_cast<std::size_t>(mid)], item);
            if (order == 0) return mid;
            if (order < 0) {
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        // The complement is negative even for position 0, so it cannot be mistaken for a hit.
        // Searching {10, 20, 30} for 25 ends with lo = 2 and returns -3, and ~(-3) gives the
        // insertion index 2. An empty list returns -1.
        return ~lo;
    }
    std::vector<TItem> ToArray() const { return items_; }

    void CopyTo(std::vector<TItem>& array, int arrayIndex) const override {
        // The sign is tested first, because a negative index cast to size_t would become a huge
        // number.
        if (arrayIndex < 0) throw sys::ArgumentOutOfRangeException("arrayIndex");
        if (static_cast<std::size_t>(arrayIndex) + items_.size() > array.size()) {
            throw sys::ArgumentException("Destination array was not long enough. Check destIndex and length, and "
                                         "the array's lower bounds.");
        }
        std::copy(items_.begin(), items_.end(), array.begin() + arrayIndex);
    }

    iterator begin() const { return iterator(this, 0); }
    iterator end() const { return iterator(this, Size()); }

    std::unique_ptr<IEnumerator<TItem>> GetEnumerator() const override {
        // The enumerator calls begin() at its first MoveNext, so changes made between
        // GetEnumerator and that call go undetected.
        return std::make_unique<detail::RangeEnumerator<TItem, detail::BorrowedRange<List>>>(
            detail::BorrowedRange<List>{this});
    }

private:
    void CheckUnchanged(int version) const {
        if (version != version_) {
            throw sys::InvalidOperationException("Collection was modified; enumeration operation may not execute.");
        }
    }
    int Size() const { return static_cast<int>(items_.size()); }

    std::vector<TItem> items_;
    // Counts changes; only equality with a remembered value matters. SetItem leaves it alone.
    int version_ = 0;
};

}  // namespace Quorvale::Collections::Generic
