#pragma once
#include <cstddef>
#include <iterator>

#include "engine/lang/errors.hpp"

namespace Quorvale::Collections::Generic {

namespace detail {
// Index iterator over a sequence container with a change count; oldest first or newest first.
template <class Owner, class TItem, bool Backwards>
class CountedIterator {
public:
    using value_type = TItem;
    using reference = const TItem&;
    using difference_type = std::ptrdiff_t;
    using iterator_category = std::input_iterator_tag;

    CountedIterator() = default;
    CountedIterator(const Owner* owner, std::size_t index) : owner_(owner), index_(index), version_(owner->version_) {}
    const TItem& operator*() const {
        const auto& items = owner_->items_;
        return Backwards ? items[items.size() - 1 - index_] : items[index_];
    }
    CountedIterator& operator++() {
        if (owner_->version_ != version_) {
            throw sys::InvalidOperationException("Collection was modified; enumeration operation may not execute.");
        }
        ++index_;
        return *this;
    }
    bool operator==(const CountedIterator& other) const {
        const bool atEnd = owner_ == nullptr || index_ >= owner_->items_.size();
        const bool otherAtEnd = other.owner_ == nullptr || other.index_ >= other.owner_->items_.size();
        if (atEnd || otherAtEnd) return atEnd == otherAtEnd;
        return index_ == other.index_;
    }

private:
    const Owner* owner_ = nullptr;
    std::size_t index_ = 0;
    int version_ = 0;
};
}  // namespace detail

}  // namespace Quorvale::Collections::Generic
