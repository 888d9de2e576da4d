/*
 * Implements a set on top of an entry table in which each item serves as its own key. Lookups,
 * additions and removals go straight to the table, and duplicates are dropped there by TryAdd.
 * Public iterators check for changes made during the walk, whereas internal copying and filtering
 * use ForEachRaw, which does not. Operations that remove members while reading therefore collect
 * them first or handle the set itself as a special case.
 */
#pragma once
// The framework hash set: members in entry order, as the framework dictionary keeps its keys.
#include <initializer_list>
#include <type_traits>
#include <vector>

#include "engine/lang/errors.hpp"
#include "framework/collections/generic/ICollection.hpp"
#include "framework/collections/generic/KeyTraits.hpp"
#include "framework/collections/generic/detail/EntryTable.hpp"

namespace Quorvale::Collections::Generic {

template <class TItem>
class HashSet : public virtual ICollection<TItem> {
    // Tells the table how to get the key from an entry. Key and entry are the same here, which is
    // why TryAdd is passed the item twice.
    struct Self {
        const TItem& operator()(const TItem& item) const { return item; }
    };
    using Table = detail::EntryTable<TItem, TItem, Self>;
    struct Policy {
        static constexpr const char* kModifiedText = "HashSet have been modified while it was iterated over";
        static const TItem& Project(const TItem& item) { return item; }
    };

public:
    using value_type = TItem;
    using iterator = detail::TableIterator<Table, Policy>;
    using const_iterator = iterator;
    using Enumerator = detail::TableEnumerator<Table, Policy>;

    HashSet() = default;
    // The distinct members of a sequence, first occurrences in its order.
    template <class Range>
        requires(!std::is_base_of_v<HashSet, std::remove_cvref_t<Range>> && requires(const Range& r) {
            r.begin();
            r.end();
        })
    explicit HashSet(const Range& collection) {
        for (const auto& item : collection) table_.TryAdd(item, item);
    }
    // A repeated item is ignored: {5, 2, 5} gives the members 5, 2 and a Count of 2.
    HashSet(std::initializer_list<TItem> items) {
        for (const auto& item : items) table_.TryAdd(item, item);
    }
    // A copy in other's enumeration order.
    HashSet(const HashSet& other) : IEnumerable<TItem>(), ICollection<TItem>(), table_(other.table_.Count()) {
        other.ForEachRaw([this](const TItem& item) { table_.TryAdd(item, item); });
    }
    HashSet& operator=(const HashSet& other) {
        if (this != &other) {
            // Sized from the table rather than the virtual Count(), which a derived set may
            // override to include items ForEachRaw does not visit. Filling a separate table first
            // also leaves this set unchanged if copying an item throws.
            Table copy(other.table_.Count());
            other.ForEachRaw([&copy](const TItem& item) { copy.TryAdd(item, item); });
            table_ = std::move(copy);
        }
        return *this;
    }
    HashSet(HashSet&&) noexcept = default;
    HashSet& operator=(HashSet&&) noexcept = default;
    ~HashSet() override = default;

    int Count() const override { return table_.Count(); }
    bool IsReadOnly() const override { return false; }
    // true when the item was not yet a member.
    bool Add(const TItem& item) override { return table_.TryAdd(item, item).second; }
    void Clear() override { table_.Clear(); }
    bool Contains(const TItem& item) const override { return table_.Find(item) >= 0; }
    bool Remove(const TItem& item) override { return table_.Remove(item); }

    void CopyTo(std::vector<TItem>& array, int arrayIndex) const override {
        // Must precede the cast below, where a negative index would turn into a huge unsigned
        // value.
        if (arrayIndex < 0) throw sys::ArgumentOutOfRangeException("arrayIndex");
        // The array is never grown. Three members at index 2 need a size of at least 5; with 4
        // this throws before anything is written.
        if (static_cast<std::size_t>(arrayIndex) + static_cast<std::size_t>(Count()) > array.size()) {
            throw sys::ArgumentException("Destination array is not long enough to copy all the items in the "
                                         "collection. Check array index and length.");
        }
        std::size_t at = static_cast<std::size_t>(arrayIndex);
        ForEachRaw([&](const TItem& item) { array[at++] = item; });
    }
    void CopyTo(std::vector<TItem>& array) const { CopyTo(array, 0); }

    template <class Range>
    void UnionWith(const Range& other) {
        for (const auto& item : other) table_.TryAdd(item, item);
    }
    template <class Range>
    void ExceptWith(const Range& other) {
        // Compared as untyped addresses because Range may be an unrelated type. Removing members
        // while iterating over this same set would trip the change check, so that case is a plain
        // Clear.
        if (static_cast<const void*>(&other) == static_cast<const void*>(this)) {
            Clear();
            return;
        }
        for (const auto& item : other) table_.Remove(item);
    }
    // Keeps the members that other holds; the others are removed from first to last.
    template <class Range>
    void IntersectWith(const Range& other) {
        if (table_.Count() == 0) return;
        if (static_cast<const void*>(&other) == static_cast<const void*>(this)) return;
        // Other only has to be iterable, so its items go into a temporary set for hashed lookup.
        // {1, 2, 3} intersected with {3, 4} drops 1 and 2.
        HashSet keep;
        for (const auto& item : other) keep.table_.TryAdd(item, item);
        // Collected first, because the table must not change while ForEachRaw is walking it.
        std::vector<TItem> drop;
        ForEachRaw([&](const TItem& item) {
            if (keep.table_.Find(item) < 0) drop.push_back(item);
        });
        for (const auto& item : drop) table_.Remove(item);
    }

    // Iterators point into this object's table, so the set must outlive them.
    iterator begin() const { return iterator(&table_, 0); }
    iterator end() const { return iterator(&table_, table_.End()); }

    std::unique_ptr<IEnumerator<TItem>> GetEnumerator() const override {
        return std::make_unique<detail::RangeEnumerator<TItem, detail::BorrowedRange<HashSet>>>(
            detail::BorrowedRange<HashSet>{this});
    }

protected:
    // Present members in order, without the change check; for callers that do not change the set.
    template <class F>
    void ForEachRaw(F&& f) const {
        // The bound is End(), not Count(), because removals can leave unoccupied positions between
        // members; NextOccupied skips them.
        for (int i = table_.NextOccupied(0); i < table_.End(); i = table_.NextOccupied(i + 1)) f(table_.At(i));
    }

private:
    Table table_;
};

}  // namespace Quorvale::Collections::Generic
