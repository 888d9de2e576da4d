/*
 * Keeps a stored list and two pending lists, and answers Count, Contains and enumeration from all
 * three. Add and Remove queue their change and call Refresh, which applies it at once when nothing
 * holds a reference. Insert and Clear have no queue and throw while the list is referenced. Each
 * Acquire needs its own Release, because a count that stays above zero keeps changes pending.
 */
#pragma once
// A list whose additions and removals are held back while it is referenced (Acquire ... Release,
// or a running enumeration) and applied, removals first, when the last reference goes.
#include <memory>

#include "engine/lang/errors.hpp"
#include "framework/collections/deferred/BaseDeferredCollectionEnumerator.hpp"
#include "framework/collections/generic/List.hpp"

namespace Quorvale::Collections::Generic {

template <class TItem>
class DeferredList : public List<TItem>, public virtual IDeferredCollection<TItem> {
    using Base = List<TItem>;

public:
    class Enumerator final : public BaseDeferredCollectionEnumerator<TItem> {
    public:
        Enumerator(DeferredList* list, std::shared_ptr<const List<TItem>> snapshot)
            : BaseDeferredCollectionEnumerator<TItem>(list, std::move(snapshot)) {}
    };

    DeferredList() = default;
    // Deleting the copy also leaves no implicit move, so a list stays at the address its
    // enumerators were given.
    DeferredList(const DeferredList&) = delete;
    DeferredList& operator=(const DeferredList&) = delete;

    // Present items plus pending additions minus pending removals.
    int Count() const override { return Base::Count() + itemsToAdd.Count() - itemsToRemove.Count(); }

    bool Add(const TItem& item) override {
        // Duplicates are accepted: adding 5 twice while referenced queues it twice, and the result
        // is true both times.
        itemsToAdd.Add(item);
        Refresh();
        return true;
    }

    void Clear() override {
        if (referenceCount_ != 0) {
            throw sys::InvalidOperationException("Cannot clear a deferred list whilst it is being referenced.");
        }
        Base::Clear();
        itemsToAdd.Clear();
        itemsToRemove.Clear();
    }

    // A present item pending removal is not contained, even when it has been added again since.
    bool Contains(const TItem& item) const override {
        if (Base::Contains(item)) return !itemsToRemove.Contains(item);
        return itemsToAdd.Contains(item);
    }

    bool Remove(const TItem& item) override {
        bool removed = false;
        if (Base::Contains(item)) {
            // A value is queued for removal once; repeating the call while referenced returns
            // false.
            if (!itemsToRemove.Contains(item)) {
                itemsToRemove.Add(item);
                removed = true;
            }
        } else {
            // The item is not stored, so a queued addition is withdrawn before it reaches the
            // stored list.
            removed = itemsToAdd.Remove(item);
        }
        Refresh();
        return removed;
    }

    int referenceCount() const override { return referenceCount_; }
    void Acquire() override {
        // Refresh must come before the increment; afterwards the count is nonzero and it would do
        // nothing.
        Refresh();
        ++referenceCount_;
    }
    void Release() override {
        // Checked before the decrement, so a surplus call throws and leaves the count at zero.
        if (referenceCount_ <= 0) throw sys::InvalidOperationException("More release calls than acquisitions.");
        --referenceCount_;
        Refresh();
    }

    void Insert(int index, const TItem& item) override {
        if (referenceCount_ != 0) {
            throw sys::InvalidOperationException(
                "Cannot insert an item when the list has already been acquired elsewhere.");
        }
        Base::Insert(index, item);
    }

    std::unique_ptr<IEnumerator<TItem>> GetEnumerator() const override {
        auto* self = const_cast<DeferredList*>(this);  // enumerating holds a reference
        return std::make_unique<Enumerator>(self, std::make_shared<const List<TItem>>(EnumerableItems()));
    }
    detail::EnumeratorIterator<TItem> begin() const { return detail::EnumeratorIterator<TItem>(GetEnumerator()); }
    detail::EnumerationEnd end() const { return {}; }

private:
    // Pending additions first, then the present items not pending removal.
    List<TItem> EnumerableItems() const {
        List<TItem> items(Count());
        for (const auto& item : itemsToAdd) items.Add(item);
        // The cast selects the base list's own iteration. Looping over *this would use begin()
        // above, which builds a snapshot through this method and would recurse without end.
        for (const auto& item : static_cast<const Base&>(*this)) {
            if (!itemsToRemove.Contains(item)) items.Add(item);
        }
        return items;
    }

    void Refresh() {
        if (referenceCount_ != 0) return;
        if (itemsToRemove.Count() > 0) {
            // Removals go first because a value can be in both queues. With 1 stored, Remove(1)
            // then Add(1) queues both; the stored 1 is taken out and the new one then added.
            for (const auto& item : itemsToRemove) Base::Remove(item);
            itemsToRemove.Clear();
        }
        if (itemsToAdd.Count() > 0) {
            for (const auto& item : itemsToAdd) Base::Add(item);
            itemsToAdd.Clear();
        }
    }

    List<TItem> itemsToAdd;
    List<TItem> itemsToRemove;
    int referenceCount_ = 0;
};

}  // namespace Quorvale::Collections::Generic
