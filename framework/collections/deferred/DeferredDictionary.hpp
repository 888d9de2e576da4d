/*
 * Two side stores, one for pending additions and one for keys pending removal, lie over the base
 * dictionary, and the lookups merge all three so that a change shows at once. An enumerator made
 * from a key or value view acquires the dictionary, walks the view's snapshot and asks the view
 * whether each item is still contained. Disposing it releases the dictionary, and the release that
 * brings the count to zero moves the pending changes into the base through Refresh. With no
 * reference held, the same Refresh runs at the end of each change, so nothing stays pending.
 */
#pragma once
// A dictionary whose additions and removals are held back while it is referenced and applied,
// removals first, when the last reference goes. It is walked through Keys or Values only.
#include <memory>
#include <string>
#include <vector>

#include "engine/lang/errors.hpp"
#include "framework/collections/deferred/BaseDeferredCollectionEnumerator.hpp"
#include "framework/collections/generic/Dictionary.hpp"
#include "framework/collections/generic/HashSet.hpp"
#include "framework/collections/generic/KeyTraits.hpp"
#include "framework/collections/generic/List.hpp"

namespace Quorvale::Collections::Generic {

// Example: with a present and one walk running, Remove(a) and Add(b, 2) leave the base's set of
// keys alone, yet ContainsKey already gives false for a and true for b. When the walk is disposed,
// a leaves the base and b enters it.
template <class TKey, class TValue>
class DeferredDictionary : public Dictionary<TKey, TValue>,
                           public virtual IDeferredCollection<KeyValuePair<TKey, TValue>> {
    using Base = Dictionary<TKey, TValue>;
    using Pair = KeyValuePair<TKey, TValue>;

public:
    // A snapshot of the keys taken when the view is made; its reference counting is the dictionary's.
    class KeyCollection final : public virtual IDeferredCollection<TKey> {
    public:
        class Enumerator final : public BaseDeferredCollectionEnumerator<TKey> {
        public:
            // Copies the view, so the enumerator may outlive the temporary that Keys() returned.
            // The copy shares the snapshot and does not take a new one.
            explicit Enumerator(const KeyCollection& view)
                : Enumerator(std::make_shared<KeyCollection>(view)) {}

        private:
            // The base class gets the view twice, as the plain pointer it works with and as the
            // owner that keeps that pointer valid. The owner is copied, not moved, because the
            // order in which the arguments are evaluated is not fixed.
            explicit Enumerator(std::shared_ptr<KeyCollection> view)
                : BaseDeferredCollectionEnumerator<TKey>(view.get(), view->possibleKeys, view) {}
        };

        explicit KeyCollection(DeferredDictionary* dictionary)
            : dictionary(dictionary), possibleKeys(std::make_shared<const List<TKey>>(dictionary->PossibleKeys())) {}

        // The count is live while the snapshot is fixed: a view made over three keys reports 4
        // after an addition, but a walk of it still yields at most three.
        int Count() const override { return dictionary->Count(); }
        bool IsReadOnly() const override { return true; }
        bool Add(const TKey&) override { throw Unmodifiable(); }
        void Clear() override { throw Unmodifiable(); }
        // Asked for each snapshot key during a walk, which is how a key removed in the loop body
        // gets skipped later on.
        bool Contains(const TKey& key) const override { return dictionary->ContainsKey(key); }
        void CopyTo(std::vector<TKey>&, int) const override { throw Unmodifiable(); }
        bool Remove(const TKey&) override { throw Unmodifiable(); }
        std::unique_ptr<IEnumerator<TKey>> GetEnumerator() const override { return std::make_unique<Enumerator>(*this); }
        int referenceCount() const override { return dictionary->referenceCount(); }
        // The view has no count of its own, so enumerators from different views hold back changes
        // together.
        void Acquire() override { dictionary->Acquire(); }
        void Release() override { dictionary->Release(); }

        detail::EnumeratorIterator<TKey> begin() const { return detail::EnumeratorIterator<TKey>(GetEnumerator()); }
        detail::EnumerationEnd end() const { return {}; }

    private:
        static sys::InvalidOperationException Unmodifiable() {
            return sys::InvalidOperationException("Cannot modify this key-collection");
        }
        // Borrowed: the dictionary must outlive the view and its enumerators, because disposing an
        // enumerator calls Release on it.
        DeferredDictionary* dictionary;
        std::shared_ptr<const List<TKey>> possibleKeys;
    };

    // A snapshot of the values taken when the view is made; its reference counting is the dictionary's.
    class ValueCollection final : public virtual IDeferredCollection<TValue> {
    public:
        class Enumerator final : public BaseDeferredCollectionEnumerator<TValue> {
        public:
            // As with the keys, the enumerator owns a copy of the view and shares its snapshot.
            explicit Enumerator(const ValueCollection& view)
                : Enumerator(std::make_shared<ValueCollection>(view)) {}

        private:
            explicit Enumerator(std::shared_ptr<ValueCollection> view)
                : BaseDeferredCollectionEnumerator<TValue>(view.get(), view->possibleValues, view) {}
        };

        explicit ValueCollection(DeferredDictionary* dictionary)
            : dictionary(dictionary),
              possibleValues(std::make_shared<const List<TValue>>(dictionary->PossibleValues())) {}

        int Count() const override { return dictionary->Count(); }
        bool IsReadOnly() const override { return true; }
        bool Add(const TValue&) override { throw Unmodifiable(); }
        void Clear() override { throw Unmodifiable(); }
        // The value of a pending addition or of a present entry not pending removal.
        bool Contains(const TValue& value) const override { return dictionary->ContainsValueOfContainedKey(value); }
        void CopyTo(std::vector<TValue>&, int) const override { throw Unmodifiable(); }
        bool Remove(const TValue&) override { throw Unmodifiable(); }
        // Each step of the walk searches the entries for the value, so a walk over values costs
        // far more than one over keys when the dictionary is large.
        std::unique_ptr<IEnumerator<TValue>> GetEnumerator() const override {
            return std::make_unique<Enumerator>(*this);
        }
        int referenceCount() const override { return dictionary->referenceCount(); }
        void Acquire() override { dictionary->Acquire(); }
        void Release() override { dictionary->Release(); }

        detail::EnumeratorIterator<TValue> begin() const {
            return detail::EnumeratorIterator<TValue>(GetEnumerator());
        }
        detail::EnumerationEnd end() const { return {}; }

    private:
        static sys::InvalidOperationException Unmodifiable() {
            return sys::InvalidOperationException("Cannot modify this value-collection");
        }
        DeferredDictionary* dictionary;
        std::shared_ptr<const List<TValue>> possibleValues;
    };

    DeferredDictionary() = default;
    DeferredDictionary(const DeferredDictionary&) = delete;
    DeferredDictionary& operator=(const DeferredDictionary&) = delete;

    // Exact because pending additions are never in the base and pending removals always are: three
    // present entries, one addition and one removal give 3 + 1 - 1 = 3.
    int Count() const override { return Base::Count() + valuesToAddByKey.Count() - keysToRemove.Count(); }

    void Clear() override {
        // Clearing is refused rather than deferred, as the side stores have no way to record it.
        if (referenceCount_ != 0) {
            throw sys::InvalidOperationException("Cannot clear a deferred list whilst it is being referenced.");
        }
        Base::Clear();
        valuesToAddByKey.Clear();
        keysToRemove.Clear();
    }

    int referenceCount() const override { return referenceCount_; }
    void Acquire() override {
        // Refresh has to come before the increment, since it does nothing while the count is above
        // zero.
        Refresh();
        ++referenceCount_;
    }
    void Release() override {
        if (referenceCount_ <= 0) throw sys::InvalidOperationException("More release calls than acquisitions.");
        // The count drops first so that the last release finds zero and applies the changes. With
        // two walks open, the first release only goes from 2 to 1.
        --referenceCount_;
        Refresh();
    }

    void Add(const TKey& key, const TValue& value) override {
        if (Base::ContainsKey(key)) {
            // A key counts as a duplicate only if it is still contained, so one pending removal
            // may be added again.
            if (!keysToRemove.Contains(key)) throw KeyExists(key);
            // Re-added while its removal was pending: it stays, with the new value.
            keysToRemove.Remove(key);
            // The value goes straight into the base, even while references are held. A value walk
            // begun earlier that has not reached the old value skips it, unless another entry
            // holds an equal one, and does not visit the new one.
            Base::SetItem(key, value);
        } else {
            if (valuesToAddByKey.ContainsKey(key)) throw KeyExists(key);
            valuesToAddByKey.Add(key, value);
        }
        Refresh();
    }

    bool ContainsKey(const TKey& key) const override {
        if (Base::ContainsKey(key)) return !keysToRemove.Contains(key);
        return valuesToAddByKey.ContainsKey(key);
    }

    bool Remove(const TKey& key) override {
        bool removed;
        if (Base::ContainsKey(key)) {
            // The entry stays in the base until Refresh; only the lookups hide it.
            removed = keysToRemove.Add(key);
        } else {
            // A pending addition is dropped on the spot and never reaches the base.
            removed = valuesToAddByKey.Remove(key);
        }
        Refresh();
        return removed;
    }

    bool TryGetValue(const TKey& key, TValue& value) const override {
        if (Base::ContainsKey(key)) {
            // A key pending removal is still in the base, so it must be caught here; value is
            // reset to its default.
            if (keysToRemove.Contains(key)) {
                value = TValue{};
                return false;
            }
            return Base::TryGetValue(key, value);
        }
        return valuesToAddByKey.TryGetValue(key, value);
    }

    const TValue& Item(const TKey& key) const override {
        if (Base::ContainsKey(key)) {
            if (!keysToRemove.Contains(key)) return Base::Item(key);
        } else if (valuesToAddByKey.ContainsKey(key)) {
            // The reference leads into the pending store, which Refresh empties, so do not keep it
            // past the release of the last reference.
            return valuesToAddByKey.Item(key);
        }
        throw sys::KeyNotFoundException("Cannot find key " + KeyText(key));
    }
    const TValue& operator[](const TKey& key) const { return Item(key); }

    void SetItem(const TKey& key, const TValue& value) override {
        // Add rejects a contained key, so it is removed first. While a reference is held, that
        // only marks the key, and Add then withdraws the mark and writes the new value; with none
        // held, the entry leaves the base and is added anew.
        if (ContainsKey(key)) Remove(key);
        Add(key, value);
    }

    // Values change only through Add, Remove and SetItem, which references hold back.
    TValue* GetValueForChange(const TKey&) override {
        throw sys::NotSupportedException("A deferred dictionary changes its values through SetItem only");
    }

    // Each read makes a new view with a new snapshot.
    KeyCollection Keys() const { return KeyCollection(const_cast<DeferredDictionary*>(this)); }
    // The cast lets const callers make views, although walking one changes the reference count and
    // may apply pending changes.
    ValueCollection Values() const { return ValueCollection(const_cast<DeferredDictionary*>(this)); }

    // The dictionary is walked through Keys or Values only.
    std::unique_ptr<IEnumerator<Pair>> GetEnumerator() const override {
        throw sys::InvalidOperationException(
            "Don't call GetEnumerator() on a dictionary - it's not an optimal thing to do.");
    }
    detail::EnumeratorIterator<Pair> begin() const { return detail::EnumeratorIterator<Pair>(GetEnumerator()); }
    detail::EnumerationEnd end() const { return {}; }

    // The dictionary as a collection of key/value pairs.
    bool IsReadOnly() const override { return false; }
    // A duplicate key throws from the keyed Add and does not give false.
    bool Add(const Pair& item) override {
        Add(item.Key, item.Value);
        return true;
    }
    bool Contains(const Pair& item) const override {
        TValue value{};
        return TryGetValue(item.Key, value) && ItemEquals(value, item.Value);
    }
    // Both key and value must match; an entry with the same key but another value stays.
    bool Remove(const Pair& item) override { return Contains(item) && Remove(item.Key); }
    // The contained entries: pending additions first, then the present entries not pending removal.
    void CopyTo(std::vector<Pair>& array, int arrayIndex) const override {
        if (arrayIndex < 0) throw sys::ArgumentOutOfRangeException("arrayIndex");
        // The array is never grown: writing three entries from index 2 needs a size of at least 5.
        // Count() equals the number the loops below write, so this one check covers both.
        if (static_cast<std::size_t>(arrayIndex) + static_cast<std::size_t>(Count()) > array.size()) {
            throw sys::ArgumentException("Destination array is not long enough to copy all the items in the "
                                         "collection. Check array index and length.");
        }
        std::size_t at = static_cast<std::size_t>(arrayIndex);
        for (const auto& entry : valuesToAddByKey) array[at++] = entry;
        // The cast selects the base's begin() and end(); those of this class go through
        // GetEnumerator, which throws.
        for (const auto& entry : static_cast<const Base&>(*this)) {
            if (!keysToRemove.Contains(entry.Key)) array[at++] = entry;
        }
    }

protected:
    EnumerableWrapper<TValue> ReadOnlyValues() const override {
        // Callers that know only the base type get the deferred view here, with the same snapshot
        // and reference counting.
        return EnumerableWrapper<TValue>(ValueCollection(const_cast<DeferredDictionary*>(this)));
    }

private:
    // Builds the exception only; the caller throws it.
    static sys::ArgumentException KeyExists(const TKey& key) {
        return sys::ArgumentException("The key '" + KeyText(key) + "' already exists in this dictionary.");
    }

    // Pending additions in their order, then every present key (those pending removal included).
    List<TKey> PossibleKeys() const {
        List<TKey> keys(Base::Count() + valuesToAddByKey.Count());
        for (const auto& entry : valuesToAddByKey) keys.Add(entry.Key);
        // Keys pending removal are kept because they may be added again before the walk reaches
        // them; the Contains test drops those that were not.
        for (const auto& entry : static_cast<const Base&>(*this)) keys.Add(entry.Key);
        return keys;
    }
    List<TValue> PossibleValues() const {
        List<TValue> values(Base::Count() + valuesToAddByKey.Count());
        for (const auto& entry : valuesToAddByKey) values.Add(entry.Value);
        for (const auto& entry : static_cast<const Base&>(*this)) values.Add(entry.Value);
        return values;
    }
    // The test is by value, not by key: with a and b both holding 1, removing a leaves 1 contained
    // through b, and a walk still yields both snapshot items.
    bool ContainsValueOfContainedKey(const TValue& value) const {
        for (const auto& entry : valuesToAddByKey) {
            if (ItemEquals(entry.Value, value)) return true;
        }
        for (const auto& entry : static_cast<const Base&>(*this)) {
            if (ItemEquals(entry.Value, value) && !keysToRemove.Contains(entry.Key)) return true;
        }
        return false;
    }

    void Refresh() {
        // While a reference is held, changes stay in the side stores; the last Release calls this
        // again.
        if (referenceCount_ != 0) return;
        if (keysToRemove.Count() > 0) {
            // The Base:: calls here and below are essential: this class's own Remove and Add would
            // queue the change again in the very store being walked.
            for (const auto& key : keysToRemove) Base::Remove(key);
            keysToRemove.Clear();
        }
        if (valuesToAddByKey.Count() > 0) {
            for (const auto& entry : valuesToAddByKey) Base::Add(entry.Key, entry.Value);
            valuesToAddByKey.Clear();
        }
    }

    // Holds only keys absent from the base. Add and Remove keep this true, so Refresh can insert
    // them without meeting a duplicate.
    Dictionary<TKey, TValue> valuesToAddByKey;
    // Holds only keys present in the base; Count() and CopyTo rely on that.
    HashSet<TKey> keysToRemove;
    // Never negative, since Release throws at zero. Anything but zero holds Refresh back.
    int referenceCount_ = 0;
};

}  // namespace Quorvale::Collections::Generic
