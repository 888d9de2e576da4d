#pragma once
// A list of registered objects in the order they registered, whose removal takes constant time:
// a removed entry leaves a hole, and the holes are closed (the order kept) when the list is next
// read, or when they come to outnumber the entries. Each registered object keeps its Slot, so a
// removal needs no search; tearing down many objects is then linear, not quadratic.
#include <cstddef>
#include <vector>

namespace sys {

template <class T>
class OrderedRegistry {
public:
    // An object's place in the registry; the object owns it and must not move while listed.
    class Slot {
    public:
        Slot() = default;
        // A copied object is not listed yet.
        Slot(const Slot&) noexcept {}
        Slot& operator=(const Slot&) noexcept { return *this; }
        bool listed() const noexcept { return index_ != kNone; }

    private:
        friend class OrderedRegistry;
        static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
        std::size_t index_ = kNone;
    };

    // Appends the item unless its slot is listed already.
    void Add(T* item, Slot& slot) {
        if (slot.listed()) return;
        if (holes_ > 0 && holes_ * 2 > entries_.size()) Compact();
        slot.index_ = entries_.size();
        entries_.push_back(Entry{item, &slot});
        items_.push_back(item);
    }

    // Unlists the slot's item; nothing when it is not listed.
    void Remove(Slot& slot) {
        if (!slot.listed()) return;
        const std::size_t index = slot.index_;
        slot.index_ = Slot::kNone;
        if (index + 1 == entries_.size()) {
            entries_.pop_back();
            items_.pop_back();
            return;
        }
        entries_[index] = Entry{};
        items_[index] = nullptr;
        ++holes_;
    }

    // The listed items in the order they were added.
    const std::vector<T*>& Items() {
        if (holes_ > 0) Compact();
        return items_;
    }

private:
    struct Entry {
        T* item = nullptr;
        Slot* slot = nullptr;
    };

    void Compact() {
        std::size_t kept = 0;
        for (const Entry& entry : entries_) {
            if (!entry.item) continue;
            entry.slot->index_ = kept;
            items_[kept] = entry.item;
            entries_[kept++] = entry;
        }
        entries_.resize(kept);
        items_.resize(kept);
        holes_ = 0;
    }

    std::vector<Entry> entries_;
    std::vector<T*> items_;
    std::size_t holes_ = 0;
};

}  // namespace sys
