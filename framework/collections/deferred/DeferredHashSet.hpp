#pragma once
// A hash set whose additions and removals are held back while it is referenced and applied,
// removals first, when the last reference goes.
#include <memory>
#include <utility>
#include <vector>

#include "engine/lang/errors.hpp"
#include "framework/collections/deferred/BaseDeferredCollectionEnumerator.hpp"
#include "framework/collections/generic/HashSet.hpp"

namespace Quorvale::Collections::Generic {

template <class TItem>
class DeferredHashSet : public HashSet<TItem>, public virtual IDeferredCollection<TItem> {
    using Base = HashSet<TItem>;

public:
    // Walks the members present when it was made: pending additions first (only when the set was
    // already referenced), then the set's own entries in place. While any walk holds the set its
    // entries do not move, so nothing is copied; a member removed meanwhile is skipped by its mark.
    class Enumerator final : public IEnumerator<TItem> {
    public:
        explicit Enumerator(const DeferredHashSet& set) : set_(const_cast<DeferredHashSet*>(&set)) {
            set_->Acquire();
            if (set_->itemsToAdd.Count() > 0) pending_ = std::make_unique<List<TItem>>(set_->itemsToAdd);
            end_ = set_->RawEnd();
            entries_ = set_->RawEntries();  // held, so the entries stay where they are
        }
        Enumerator(const Enumerator&) = delete;
        Enumerator& operator=(const Enumerator&) = delete;
        ~Enumerator() override {
            try {
                Dispose();
            } catch (...) {
                // Releasing can only fail on a counter that someone else already broke.
            }
        }

        const TItem& Current() const override {
            return index_ < 0 ? pending_->Item(pendingIndex_) : *entries_[index_].item;
        }

        bool MoveNext() override {
            if (!set_) return false;
            if (pending_ && index_ < 0) {
                while (++pendingIndex_ < pending_->Count()) {
                    if (set_->itemsToAdd.Contains(pending_->Item(pendingIndex_))) return true;
                }
            }
            while (++index_ < end_) {
                if (entries_[index_].item.has_value() && !set_->MarkedForRemoval(index_)) return true;
            }
            index_ = end_;
            return false;
        }

        // Whether Current is still a member (not removed since the walk reached it or began).
        bool CurrentIsMember() const {
            if (index_ < 0) return set_->itemsToAdd.Contains(pending_->Item(pendingIndex_));
            return !set_->MarkedForRemoval(index_);
        }

        void Reset() override {
            index_ = -1;
            pendingIndex_ = -1;
        }

        void Dispose() override {
            pending_.reset();
            if (set_ != nullptr) std::exchange(set_, nullptr)->Release();
        }

    private:
        DeferredHashSet* set_;
        std::unique_ptr<List<TItem>> pending_;
        int pendingIndex_ = -1;
        int index_ = -1;  // position in the set's entries; -1 while in the pending additions
        int end_ = 0;
        const typename Base::RawEntry* entries_ = nullptr;
    };

    DeferredHashSet() = default;
    DeferredHashSet(const DeferredHashSet&) = delete;
    DeferredHashSet& operator=(const DeferredHashSet&) = delete;

    // The base set's bulk operations would change the entries under a walk without deferring.
    template <class Range>
    void UnionWith(const Range&) = delete;
    template <class Range>
    void ExceptWith(const Range&) = delete;
    template <class Range>
    void IntersectWith(const Range&) = delete;

    int Count() const override { return Base::Count() + itemsToAdd.Count() - itemsToRemove.Count(); }

    void Clear() override {
        if (referenceCount_ != 0) {
            throw sys::InvalidOperationException("Cannot clear a deferred list whilst it is being referenced.");
        }
        Base::Clear();
        itemsToAdd.Clear();
        itemsToRemove.Clear();
        removalMarks_.clear();
    }

    bool Contains(const TItem& item) const override {
        if (Base::Contains(item)) return !itemsToRemove.Contains(item);
        return itemsToAdd.Contains(item);
    }

    // true when the item was not contained.
    bool Add(const TItem& item) override {
        bool added;
        if (const int at = this->RawFind(item); at >= 0) {
            added = itemsToRemove.Remove(item);
            if (added) {
                if (static_cast<std::size_t>(at) < removalMarks_.size()) removalMarks_[static_cast<std::size_t>(at)] = 0;
                // Equal but perhaps not the same value (an update delegate of a new object at a
                // freed address): the newest one is what a walk must see.
                this->RawReplace(at, item);
            }
        } else {
            added = itemsToAdd.Add(item);
        }
        Refresh();
        return added;
    }

    bool Remove(const TItem& item) override {
        bool removed;
        if (const int at = this->RawFind(item); at >= 0) {
            removed = itemsToRemove.Add(item);
            if (removed && referenceCount_ > 0) {  // unreferenced, it goes at once below
                if (removalMarks_.size() <= static_cast<std::size_t>(at)) removalMarks_.resize(this->RawEnd(), 0);
                removalMarks_[static_cast<std::size_t>(at)] = 1;
            }
        } else {
            removed = itemsToAdd.Remove(item);
        }
        Refresh();
        return removed;
    }

    int referenceCount() const override { return referenceCount_; }
    void Acquire() override {
        Refresh();
        ++referenceCount_;
    }
    void Release() override {
        if (referenceCount_ <= 0) throw sys::InvalidOperationException("More release calls than acquisitions.");
        --referenceCount_;
        Refresh();
    }

    std::unique_ptr<IEnumerator<TItem>> GetEnumerator() const override { return std::make_unique<Enumerator>(*this); }
    detail::EnumeratorIterator<TItem> begin() const { return detail::EnumeratorIterator<TItem>(GetEnumerator()); }
    detail::EnumerationEnd end() const { return {}; }

private:
    bool MarkedForRemoval(int index) const {
        return itemsToRemove.Count() != 0 && static_cast<std::size_t>(index) < removalMarks_.size() &&
               removalMarks_[static_cast<std::size_t>(index)] != 0;
    }

    void Refresh() {
        if (referenceCount_ != 0) return;
        if (itemsToRemove.Count() > 0) {
            for (const auto& item : itemsToRemove) Base::Remove(item);
            itemsToRemove.Clear();
            removalMarks_.clear();
        }
        if (itemsToAdd.Count() > 0) {
            for (const auto& item : itemsToAdd) Base::Add(item);
            itemsToAdd.Clear();
        }
    }

    HashSet<TItem> itemsToAdd;
    HashSet<TItem> itemsToRemove;
    std::vector<unsigned char> removalMarks_;  // by entry position: members of itemsToRemove
    int referenceCount_ = 0;
};

}  // namespace Quorvale::Collections::Generic
