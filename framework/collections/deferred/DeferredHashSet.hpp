/*
 * Presents a stored hash set and two pending sets as one logical set, so Count, Contains and
 * enumeration combine all three. Add and Remove write to the pending sets and then call Refresh,
 * which moves the changes into the base table at once when the reference count is zero. Acquire
 * and Release must be paired, since pending changes wait until the count is back at zero.
 * Enumeration walks a snapshot, so the set can be changed inside the loop.
 */
#pragma once
// A hash set whose additions and removals are held back while it is referenced and applied,
// removals first, when the last reference goes.
#include <memory>

#include "engine/lang/errors.hpp"
#include "framework/collections/deferred/BaseDeferredCollectionEnumerator.hpp"
#include "framework/collections/generic/HashSet.hpp"

namespace Quorvale::Collections::Generic {

template <class TItem>
class DeferredHashSet : public HashSet<TItem>, public virtual IDeferredCollection<TItem> {
    using Base = HashSet<TItem>;

public:
    class Enumerator final : public BaseDeferredCollectionEnumerator<TItem> {
    public:
        Enumerator(DeferredHashSet* set, std::shared_ptr<const List<TItem>> snapshot)
            : BaseDeferredCollectionEnumerator<TItem>(set, std::move(snapshot)) {}
    };

    DeferredHashSet() = default;
    DeferredHashSet(const DeferredHashSet&) = delete;
    DeferredHashSet& operator=(const DeferredHashSet&) = delete;

    // Add queues an item only if the base lacks it, and Remove only if the base has it. With 1 and
    // 2 stored, 3 added and 1 removed while referenced, this is 2 + 1 - 1 = 2.
    int Count() const override { return Base::Count() + itemsToAdd.Count() - itemsToRemove.Count(); }

    void Clear() override {
        if (referenceCount_ != 0) {
            throw sys::InvalidOperationException("Cannot clear a deferred list whilst it is being referenced.");
        }
        Base::Clear();
        itemsToAdd.Clear();
        itemsToRemove.Clear();
    }

    bool Contains(const TItem& item) const override {
        if (Base::Contains(item)) return !itemsToRemove.Contains(item);
        return itemsToAdd.Contains(item);
    }

    // true when the item was not contained.
    bool Add(const TItem& item) override {
        bool added;
        if (Base::Contains(item)) {
            // Adding a stored item can only cancel its pending removal; without one, the result is
            // false.
            added = itemsToRemove.Remove(item);
        } else {
            added = itemsToAdd.Add(item);
        }
        Refresh();
        return added;
    }

    bool Remove(const TItem& item) override {
        bool removed;
        if (Base::Contains(item)) {
            removed = itemsToRemove.Add(item);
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
        // Decrement first, so that Refresh sees zero on the last release.
        --referenceCount_;
        Refresh();
    }

    std::unique_ptr<IEnumerator<TItem>> GetEnumerator() const override {
        auto* self = const_cast<DeferredHashSet*>(this);  // enumerating holds a reference
        // The snapshot is built before the enumerator exists, so it shows the contents at the time
        // of this call, pending changes included.
        return std::make_unique<Enumerator>(self, std::make_shared<const List<TItem>>(EnumerableItems()));
    }
    detail::EnumeratorIterator<TItem> begin() const { return detail::EnumeratorIterator<TItem>(GetEnumerator()); }
    detail::EnumerationEnd end() const { return {}; }

private:
    List<TItem> EnumerableItems() const {
        List<TItem> items(Count());
        for (const auto& item : itemsToAdd) items.Add(item);
        // ForEachRaw reads the base table directly. A range loop over *this would call begin(),
        // hence GetEnumerator() and this method again, without end.
        this->ForEachRaw([&](const TItem& item) {
            if (!itemsToRemove.Contains(item)) items.Add(item);
        });
        return items;
    }

    void Refresh() {
        if (referenceCount_ != 0) return;
        if (itemsToRemove.Count() > 0) {
            // The Base:: call matters: the override would queue the item again instead of removing
            // it from the table.
            for (const auto& item : itemsToRemove) Base::Remove(item);
            itemsToRemove.Clear();
        }
        if (itemsToAdd.Count() > 0) {
            for (const auto& item : itemsToAdd) Base::Add(item);
            itemsToAdd.Clear();
        }
    }

    HashSet<TItem> itemsToAdd;
    HashSet<TItem> itemsToRemove;
    int referenceCount_ = 0;
};

}  // namespace Quorvale::Collections::Generic
