#pragma once
// The framework dictionary: a hash dictionary that enumerates in entry order (insertion order,
// a position freed by a removal taken by the next addition) and names the key in its errors.
#include <initializer_list>
#include <string>

#include "engine/lang/errors.hpp"
#include "framework/collections/generic/EnumerableWrapper.hpp"
#include "framework/collections/generic/IReadOnlyDictionary.hpp"
#include "framework/collections/generic/KeyTraits.hpp"
#include "framework/collections/generic/detail/EntryTable.hpp"

namespace Quorvale::Collections::Generic {

template <class TKey, class TValue>
class Dictionary : public IReadOnlyDictionary<TKey, TValue> {
    struct KeyOfPair {
        const TKey& operator()(const KeyValuePair<TKey, TValue>& p) const { return p.Key; }
    };
    using Table = detail::EntryTable<TKey, KeyValuePair<TKey, TValue>, KeyOfPair>;

    struct EntryPolicy {
        static constexpr const char* kModifiedText = "out of sync";
        static const KeyValuePair<TKey, TValue>& Project(const KeyValuePair<TKey, TValue>& p) { return p; }
    };
    struct KeyPolicy {
        static constexpr const char* kModifiedText = "out of sync";
        static const TKey& Project(const KeyValuePair<TKey, TValue>& p) { return p.Key; }
    };
    struct ValuePolicy {
        static constexpr const char* kModifiedText = "out of sync";
        static const TValue& Project(const KeyValuePair<TKey, TValue>& p) { return p.Value; }
    };

public:
    using key_type = TKey;
    using mapped_type = TValue;
    using value_type = KeyValuePair<TKey, TValue>;
    using iterator = detail::TableIterator<Table, EntryPolicy>;
    using const_iterator = iterator;
    using Enumerator = detail::TableEnumerator<Table, EntryPolicy>;

    // The live views of the keys and of the values: enumerating one later sees the contents then.
    class KeyCollection {
    public:
        using iterator = detail::TableIterator<Table, KeyPolicy>;
        explicit KeyCollection(const Dictionary* dictionary) : dictionary_(dictionary) {}
        int Count() const { return dictionary_->table_.Count(); }
        iterator begin() const { return iterator(&dictionary_->table_, 0); }
        iterator end() const { return iterator(&dictionary_->table_, dictionary_->table_.End()); }

    private:
        const Dictionary* dictionary_;
    };
    class ValueCollection {
    public:
        using iterator = detail::TableIterator<Table, ValuePolicy>;
        explicit ValueCollection(const Dictionary* dictionary) : dictionary_(dictionary) {}
        int Count() const { return dictionary_->table_.Count(); }
        iterator begin() const { return iterator(&dictionary_->table_, 0); }
        iterator end() const { return iterator(&dictionary_->table_, dictionary_->table_.End()); }

    private:
        const Dictionary* dictionary_;
    };

    Dictionary() = default;
    explicit Dictionary(int capacity) : table_(CheckedCapacity(capacity)) {}
    // A copy in other's enumeration order, in an entry array of its own.
    Dictionary(const Dictionary& other) : IReadOnlyDictionary<TKey, TValue>(), table_(other.Count()) {
        for (const auto& entry : other.table_Entries()) table_.TryAdd(entry.Key, entry);
    }
    Dictionary(std::initializer_list<KeyValuePair<TKey, TValue>> entries) {
        for (const auto& entry : entries) Dictionary::Add(entry.Key, entry.Value);
    }
    Dictionary& operator=(const Dictionary& other) {
        if (this != &other) {
            Table copy(other.Count());
            for (const auto& entry : other.table_Entries()) copy.TryAdd(entry.Key, entry);
            table_ = std::move(copy);
        }
        return *this;
    }
    Dictionary(Dictionary&&) noexcept = default;
    Dictionary& operator=(Dictionary&&) noexcept = default;
    ~Dictionary() override = default;

    virtual void Add(const TKey& key, const TValue& value) {
        CheckKey(key);
        if (!table_.TryAdd(key, KeyValuePair<TKey, TValue>{key, value}).second) {
            throw sys::ArgumentException("An element with the same key already exists in the dictionary. Key name: '" +
                                         KeyText(key) + "'");
        }
    }

    // The indexer's read side.
    virtual const TValue& Item(const TKey& key) const {
        CheckKey(key);
        const int i = table_.Find(key);
        if (i < 0) {
            throw sys::KeyNotFoundException("The given key was not present in the dictionary. Key name: '" +
                                            KeyText(key) + "'");
        }
        return table_.At(i).Value;
    }
    const TValue& operator[](const TKey& key) const { return Item(key); }

    // The indexer's write side: replaces the value in place or adds a new entry. Either is a change.
    virtual void SetItem(const TKey& key, const TValue& value) {
        CheckKey(key);
        auto [i, added] = table_.TryAdd(key, KeyValuePair<TKey, TValue>{key, value});
        if (!added) {
            table_.At(i).Value = value;
            table_.Touch();
        }
    }

    // The stored value of a key, to be changed in place; null when the key is absent. The change
    // counts as one, as SetItem's does (an enumeration running meanwhile is out of sync).
    virtual TValue* GetValueForChange(const TKey& key) {
        CheckKey(key);
        const int i = table_.Find(key);
        if (i < 0) return nullptr;
        table_.Touch();
        return &table_.At(i).Value;
    }

    virtual bool ContainsKey(const TKey& key) const {
        CheckKey(key);
        return table_.Find(key) >= 0;
    }

    bool TryGetValue(const TKey& key, TValue& value) const override {
        CheckKey(key);
        const int i = table_.Find(key);
        if (i < 0) {
            value = TValue{};
            return false;
        }
        value = table_.At(i).Value;
        return true;
    }

    bool ContainsValue(const TValue& value) const {
        for (int i = table_.NextOccupied(0); i < table_.End(); i = table_.NextOccupied(i + 1)) {
            if (ItemEquals(table_.At(i).Value, value)) return true;
        }
        return false;
    }

    virtual bool Remove(const TKey& key) {
        CheckKey(key);
        return table_.Remove(key);
    }

    virtual void Clear() { table_.Clear(); }

    int Count() const override { return table_.Count(); }

    // A new wrapper around the live key (value) view at each access.
    EnumerableWrapper<TKey> Keys() const { return EnumerableWrapper<TKey>(KeyCollection(this)); }
    EnumerableWrapper<TValue> Values() const { return EnumerableWrapper<TValue>(ValueCollection(this)); }

    iterator begin() const { return iterator(&table_, 0); }
    iterator end() const { return iterator(&table_, table_.End()); }
    Enumerator GetEnumerator() const { return Enumerator(&table_); }

protected:
    EnumerableWrapper<TValue> ReadOnlyValues() const override { return Dictionary::Values(); }

private:
    static int CheckedCapacity(int capacity) {
        if (capacity < 0) throw sys::ArgumentOutOfRangeException("capacity");
        return capacity;
    }
    static void CheckKey(const TKey& key) {
        if constexpr (NullKey<TKey>::CanBeNull) {
            if (IsNullKey(key)) throw sys::ArgumentNullException("key");
        } else {
            (void)key;
        }
    }
    // Entries in enumeration order, without the change check (the source is not changed meanwhile).
    struct RawEntries {
        const Table* table;
        struct It {
            const Table* table;
            int index;
            const KeyValuePair<TKey, TValue>& operator*() const { return table->At(index); }
            It& operator++() {
                index = table->NextOccupied(index + 1);
                return *this;
            }
            bool operator!=(const It& o) const { return index != o.index; }
        };
        It begin() const { return {table, table->NextOccupied(0)}; }
        It end() const { return {table, table->End()}; }
    };
    RawEntries table_Entries() const { return RawEntries{&table_}; }

    Table table_;
};

}  // namespace Quorvale::Collections::Generic
