/*
 * Stores items in a vector whose back is the top, so pushing and popping leave the other items in
 * place. Each change raises version_, and Pop and Peek throw on an empty stack.
 */
#pragma once
#include <vector>

#include "engine/lang/errors.hpp"
#include "framework/collections/generic/IEnumerable.hpp"
#include "framework/collections/generic/KeyTraits.hpp"
#include "framework/collections/generic/detail/CountedIterator.hpp"

namespace Quorvale::Collections::Generic {

// Last in, first out; enumerates newest first.
template <class TItem>
class Stack : public IEnumerable<TItem> {
public:
    using value_type = TItem;
    using iterator = detail::CountedIterator<Stack, TItem, true>;

    Stack() = default;

    int Count() const { return static_cast<int>(items_.size()); }
    void Push(const TItem& item) {
        items_.push_back(item);
        ++version_;
    }
    TItem Pop() {
        if (items_.empty()) throw sys::InvalidOperationException("Stack empty.");
        // Moved out first, because pop_back destroys the slot.
        TItem item = std::move(items_.back());
        items_.pop_back();
        ++version_;
        return item;
    }
    // The reference may dangle after the next Push, since the vector can reallocate; copy the item
    // to keep it longer.
    const TItem& Peek() const {
        if (items_.empty()) throw sys::InvalidOperationException("Stack empty.");
        return items_.back();
    }
    bool Contains(const TItem& item) const {
        for (const auto& x : items_) {
            if (ItemEquals(x, item)) return true;
        }
        return false;
    }
    void Clear() {
        items_.clear();
        ++version_;
    }

    // Position 0 stands for the newest item, although items_ holds the oldest at index 0. After
    // pushing 1, 2, 3 the enumeration gives 3, 2, 1.
    iterator begin() const { return iterator(this, 0); }
    iterator end() const { return iterator(this, items_.size()); }
    std::unique_ptr<IEnumerator<TItem>> GetEnumerator() const override {
        return std::make_unique<detail::RangeEnumerator<TItem, detail::BorrowedRange<Stack>>>(
            detail::BorrowedRange<Stack>{this});
    }

private:
    friend iterator;
    std::vector<TItem> items_;
    int version_ = 0;
};

}  // namespace Quorvale::Collections::Generic
