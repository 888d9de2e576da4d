/*
 * Hands out equal-sized slots, from the free list first and otherwise from the unused tail of the
 * newest block, and keeps a process-wide map from size to pool for TakeSized and GiveSized.
 * GiveSized must get the size that TakeSized got, since the size alone picks the pool.
 */
#include "engine/lang/slot_pool.hpp"

#include <algorithm>
#include <map>
#include <new>

namespace sys {

namespace {
std::size_t RoundUp(std::size_t value, std::size_t to) { return (value + to - 1) / to * to; }
}  // namespace

// A slot must be able to hold a FreeSlot link while it is free. slotSize_ is computed from
// alignment_, so alignment_ has to stay declared before it.
SlotPool::SlotPool(std::size_t size, std::size_t alignment, std::size_t slotsPerBlock)
    : alignment_(std::max(alignment, alignof(FreeSlot))),
      slotSize_(RoundUp(std::max(size, sizeof(FreeSlot)), alignment_)),
      slotsPerBlock_(slotsPerBlock == 0 ? 1 : slotsPerBlock) {}

SlotPool::~SlotPool() {
    for (void* block : blocks_) ::operator delete(block, std::align_val_t{alignment_});
}

void* SlotPool::Take() {
    std::lock_guard lock(mutex_);
    if (free_) {
        FreeSlot* slot = free_;
        free_ = slot->next;
        ++inUse_;
        return slot;
    }
    // Both pointers start null, so the first call also allocates a block.
    if (next_ == end_) {
        const std::size_t bytes = slotSize_ * slotsPerBlock_;
        // Room first, so that a failure leaves no block unrecorded.
        if (blocks_.size() == blocks_.capacity()) blocks_.reserve(blocks_.size() * 2 + 8);
        auto* block = static_cast<char*>(::operator new(bytes, std::align_val_t{alignment_}));
        blocks_.push_back(block);
        next_ = block;
        end_ = block + bytes;
    }
    void* slot = next_;
    next_ += slotSize_;
    ++inUse_;
    return slot;
}

void SlotPool::Give(void* slot) noexcept {
    if (!slot) return;
    std::lock_guard lock(mutex_);
    // The link is written into the slot's own memory, so the object there must already be
    // destroyed.
    auto* freed = static_cast<FreeSlot*>(slot);
    freed->next = free_;
    free_ = freed;
    --inUse_;
}

std::size_t SlotPool::InUse() const {
    std::lock_guard lock(mutex_);
    return inUse_;
}

namespace {
SlotPool& PoolOfSize(std::size_t size) {
    static std::mutex mutex;
    static auto* pools = new std::map<std::size_t, SlotPool*>();
    std::lock_guard lock(mutex);
    SlotPool*& pool = (*pools)[size];
    if (!pool) pool = new SlotPool(size, __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    return *pool;
}
}  // namespace

void* TakeSized(std::size_t size) {
    if (!PoolObjects) return ::operator new(size);
    return PoolOfSize(size).Take();
}

void GiveSized(void* memory, std::size_t size) noexcept {
    if (!memory) return;
    if (!PoolObjects) return ::operator delete(memory);
    PoolOfSize(size).Give(memory);
}

}  // namespace sys
