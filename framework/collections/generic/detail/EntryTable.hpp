#pragma once
// Open hash table over an entry array, shared by Dictionary and HashSet.
//
// Entries live in one array; buckets hold the index of the first entry of their chain and each
// entry the index of the next. A removed entry goes on a free list, and the next addition takes
// the most recently freed position; otherwise it takes the position after the last one ever
// taken. Enumeration walks positions in order, so the callers' order is insertion order with
// freed positions reused last-in-first-out. Growing only rebuilds the buckets: positions stay.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/lang/errors.hpp"
#include "framework/collections/generic/KeyTraits.hpp"

namespace Quorvale::Collections::Generic::detail {

// TStored is what an entry holds; KeyOf gives its key.
template <class TKey, class TStored, class KeyOf>
class EntryTable {
public:
    struct Entry {
        std::size_t hash = 0;
        int next = -1;  // next in the bucket chain, or next free position
        std::optional<TStored> item;
    };

    EntryTable() = default;
    explicit EntryTable(int capacity) {
        if (capacity > 0) {
            entries_.reserve(static_cast<std::size_t>(capacity));
            Rebucket(BucketCountFor(static_cast<std::size_t>(capacity)));
        }
    }

    EntryTable(const EntryTable&) = default;
    EntryTable& operator=(const EntryTable&) = default;
    // A moved-from table is empty and usable.
    EntryTable(EntryTable&& other) noexcept
        : entries_(std::move(other.entries_)),
          buckets_(std::move(other.buckets_)),
          shift_(std::exchange(other.shift_, 64)),
          freeList_(std::exchange(other.freeList_, -1)),
          count_(std::exchange(other.count_, 0)),
          version_(other.version_) {
        other.entries_.clear();
        other.buckets_.clear();
        ++other.version_;
    }
    EntryTable& operator=(EntryTable&& other) noexcept {
        if (this != &other) {
            entries_ = std::move(other.entries_);
            buckets_ = std::move(other.buckets_);
            shift_ = std::exchange(other.shift_, 64);
            freeList_ = std::exchange(other.freeList_, -1);
            count_ = std::exchange(other.count_, 0);
            ++version_;
            other.entries_.clear();
            other.buckets_.clear();
            ++other.version_;
        }
        return *this;
    }

    int Count() const { return count_; }
    int Version() const { return version_; }
    void Touch() { ++version_; }

    // Positions ever taken since the last clear; enumeration runs over [0, End()).
    int End() const { return static_cast<int>(entries_.size()); }
    bool Occupied(int index) const { return entries_[static_cast<std::size_t>(index)].item.has_value(); }
    const TStored& At(int index) const { return *entries_[static_cast<std::size_t>(index)].item; }
    TStored& At(int index) { return *entries_[static_cast<std::size_t>(index)].item; }

    // First occupied position at or after index, or End().
    int NextOccupied(int index) const {
        const int end = End();
        while (index < end && !entries_[static_cast<std::size_t>(index)].item.has_value()) ++index;
        return index;
    }

    int Find(const TKey& key) const {
        if (count_ == 0) return -1;
        const std::size_t hash = Hasher<TKey>{}(key);
        int i = buckets_[BucketOf(hash)];
        while (i >= 0) {
            const Entry& e = entries_[static_cast<std::size_t>(i)];
            if (e.hash == hash && EqualityComparer<TKey>{}(KeyOf{}(*e.item), key)) return i;
            i = e.next;
        }
        return -1;
    }

    // Adds item unless its key is present. Returns the position and whether it was added.
    template <class... Args>
    std::pair<int, bool> TryAdd(const TKey& key, Args&&... args) {
        const std::size_t hash = Hasher<TKey>{}(key);
        if (count_ > 0) {
            for (int i = buckets_[BucketOf(hash)]; i >= 0;) {
                const Entry& e = entries_[static_cast<std::size_t>(i)];
                if (e.hash == hash && EqualityComparer<TKey>{}(KeyOf{}(*e.item), key)) return {i, false};
                i = e.next;
            }
        }
        int index;
        if (freeList_ >= 0) {
            index = freeList_;
            freeList_ = entries_[static_cast<std::size_t>(index)].next;
        } else {
            if (entries_.size() >= buckets_.size()) Rebucket(buckets_.empty() ? kMinBuckets : buckets_.size() * 2);
            index = static_cast<int>(entries_.size());
            entries_.emplace_back();
        }
        Entry& e = entries_[static_cast<std::size_t>(index)];
        e.item.emplace(std::forward<Args>(args)...);
        e.hash = hash;
        int& head = buckets_[BucketOf(hash)];
        e.next = head;
        head = index;
        ++count_;
        ++version_;
        return {index, true};
    }

    bool Remove(const TKey& key) {
        if (count_ == 0) return false;
        const std::size_t hash = Hasher<TKey>{}(key);
        int* link = &buckets_[BucketOf(hash)];
        while (*link >= 0) {
            const int i = *link;
            Entry& e = entries_[static_cast<std::size_t>(i)];
            if (e.hash == hash && EqualityComparer<TKey>{}(KeyOf{}(*e.item), key)) {
                *link = e.next;
                e.item.reset();
                e.next = freeList_;
                freeList_ = i;
                --count_;
                ++version_;
                return true;
            }
            link = &e.next;
        }
        return false;
    }

    void Clear() {
        entries_.clear();
        std::fill(buckets_.begin(), buckets_.end(), -1);
        freeList_ = -1;
        count_ = 0;
        ++version_;
    }

private:
    static constexpr std::size_t kMinBuckets = 8;

    static std::size_t BucketCountFor(std::size_t capacity) {
        return std::bit_ceil(capacity < kMinBuckets ? kMinBuckets : capacity);
    }

    // Fibonacci hashing: the top bits of the product spread even sequential or aligned hashes.
    std::size_t BucketOf(std::size_t hash) const {
        return static_cast<std::size_t>((static_cast<std::uint64_t>(hash) * 0x9E3779B97F4A7C15ull) >> shift_);
    }

    void Rebucket(std::size_t bucketCount) {
        buckets_.assign(bucketCount, -1);
        shift_ = 64 - std::countr_zero(bucketCount);
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            Entry& e = entries_[i];
            if (!e.item) continue;
            int& head = buckets_[BucketOf(e.hash)];
            e.next = head;
            head = static_cast<int>(i);
        }
    }

    std::vector<Entry> entries_;
    std::vector<int> buckets_;
    int shift_ = 64;
    int freeList_ = -1;
    int count_ = 0;
    int version_ = 0;
};

// Iterator over the occupied positions of a table. A step after the table changed raises an
// invalid-operation error with Policy::kModifiedText; Policy::Project picks what is visited.
template <class Table, class Policy>
class TableIterator {
public:
    using value_type = std::remove_cvref_t<decltype(Policy::Project(std::declval<const Table&>().At(0)))>;
    using reference = decltype(Policy::Project(std::declval<const Table&>().At(0)));
    using pointer = const value_type*;
    using difference_type = std::ptrdiff_t;
    using iterator_category = std::input_iterator_tag;

    TableIterator() = default;
    TableIterator(const Table* table, int index)
        : table_(table), index_(table->NextOccupied(index)), version_(table->Version()) {}

    reference operator*() const { return Policy::Project(table_->At(index_)); }
    pointer operator->() const { return &Policy::Project(table_->At(index_)); }
    TableIterator& operator++() {
        if (table_->Version() != version_) throw sys::InvalidOperationException(Policy::kModifiedText);
        index_ = table_->NextOccupied(index_ + 1);
        return *this;
    }
    void operator++(int) { ++*this; }
    bool operator==(const TableIterator& other) const {
        const bool atEnd = table_ == nullptr || index_ >= table_->End();
        const bool otherAtEnd = other.table_ == nullptr || other.index_ >= other.table_->End();
        if (atEnd || otherAtEnd) return atEnd == otherAtEnd;
        return index_ == other.index_;
    }

private:
    const Table* table_ = nullptr;
    int index_ = 0;
    int version_ = 0;
};

// The explicit enumerator form over a table: MoveNext, Current, Reset, Dispose.
template <class Table, class Policy>
class TableEnumerator {
public:
    explicit TableEnumerator(const Table* table) : table_(table), version_(table->Version()) {}

    bool MoveNext() {
        if (table_->Version() != version_) throw sys::InvalidOperationException(Policy::kModifiedText);
        index_ = table_->NextOccupied(index_ + 1);
        return index_ < table_->End();
    }
    decltype(auto) Current() const { return Policy::Project(table_->At(index_)); }
    void Reset() {
        if (table_->Version() != version_) throw sys::InvalidOperationException(Policy::kModifiedText);
        index_ = -1;
    }
    void Dispose() {}

private:
    const Table* table_;
    int index_ = -1;
    int version_;
};

}  // namespace Quorvale::Collections::Generic::detail
