/*
 * Stores items in a deque, adding at the back and taking from the front, and raises version_ with
 * each change. Taking or peeking at an empty queue throws, so callers test Count() first.
 */
#pragma once
#include <deque>

#include "framework/collections/generic/detail/CountedIterator.hpp"

#include "engine/lang/errors.hpp"
#include "framework/collections/generic/IEnumerable.hpp"
#include "framework/collections/generic/KeyTraits.hpp"

namespace Quorvale::Collections::Generic {


// First in, first out; enumerates oldest first.
template <class TData>
class Queue : public IEnumerable<TData> {
public:
    using value_type = TData;
    using iterator = detail::CountedIterator<Queue, TData, false>;

    Queue() = default;

    int Count() const { return static_cast<int>(items_.size()); }
    void Enqueue(const TData& item) {
        items_.push_back(item);
        ++version_;
    }
    TData Dequeue() {
        if (items_.empty()) throw sys::InvalidOperationException("Queue empty.");
        // Moved out before pop_front destroys the slot, which is why the result is returned by
        // value.
        TData item = std::move(items_.front());
        items_.pop_front();
        ++version_;
        return item;
    }
    // The reference stays usable while more items are enqueued, but ends when this item is
    // dequeued or the queue is cleared.
    const TData& Peek() const {
        if (items_.empty()) throw sys::InvalidOperationException("Queue empty.");
        return items_.front();
    }
    bool Contains(const TData& item) const {
        for (const auto& x : items_) {
            if (ItemEquals(x, item)) return true;
        }
        return false;
    }
    void Clear() {
        items_.clear();
        ++version_;
    }

    iterator begin() const { return iterator(this, 0); }
    iterator end() const { return iterator(this, items_.size()); }
    std::unique_ptr<IEnumerator<TData>> GetEnumerator() const override {
        // The enumerator only borrows the queue, which must outlive it.
        return std::make_unique<detail::RangeEnumerator<TData, detail::BorrowedRange<Queue>>>(
            detail::BorrowedRange<Queue>{this});
    }

private:
    // Gives the iterator access to the private items_ and version_.
    friend iterator;
    std::deque<TData> items_;
    int version_ = 0;
};

}  // namespace Quorvale::Collections::Generic
