#pragma once
// Fixed-size memory slots for one class of object, carved from large blocks in order. Objects of a
// class made one after another (the rows of a list, the parts of a copied tree) then sit next to
// each other, and the frame, which visits them in the order they were made, reads memory in
// sequence instead of jumping between heap chunks. Components (ComponentT) and UI data nodes live
// in pools.
//
// A freed slot is reused by the next object of its class (the last freed first); the blocks are
// kept until the process ends, so a pool's memory is the most objects of its class alive at once.
// Thread safe. Builds with AddressSanitizer allocate every object on its own instead, so use after
// free and leaks stay visible.
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

namespace sys {

class SlotPool {
public:
    // Slots of at least size bytes at the given alignment, in blocks of slotsPerBlock.
    SlotPool(std::size_t size, std::size_t alignment, std::size_t slotsPerBlock = 64);
    SlotPool(const SlotPool&) = delete;
    SlotPool& operator=(const SlotPool&) = delete;
    ~SlotPool();

    // A slot, never null (std::bad_alloc when memory runs out).
    void* Take();
    // Returns a slot taken from this pool.
    void Give(void* slot) noexcept;

    std::size_t SlotSize() const noexcept { return slotSize_; }
    // Slots handed out and not given back.
    std::size_t InUse() const;

private:
    struct FreeSlot {
        FreeSlot* next;
    };

    mutable std::mutex mutex_;
    const std::size_t alignment_;
    const std::size_t slotSize_;
    const std::size_t slotsPerBlock_;
    FreeSlot* free_ = nullptr;
    char* next_ = nullptr;
    char* end_ = nullptr;
    std::vector<void*> blocks_;
    std::size_t inUse_ = 0;
};

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool PoolObjects = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool PoolObjects = false;
#else
inline constexpr bool PoolObjects = true;
#endif
#else
inline constexpr bool PoolObjects = true;
#endif

// The pool of objects of exactly sizeof(T); never destroyed, as objects may outlive static
// destruction.
template <class T>
SlotPool& PoolOf() {
    static SlotPool* pool = new SlotPool(sizeof(T), alignof(T));
    return *pool;
}

// A class's own operator new and delete over its pool: memory of exactly sizeof(T) comes from
// PoolOf<T>(); another size (a class derived further) and builds without pooling take the heap.
template <class T>
void* TakeFor(std::size_t size) {
    if (!PoolObjects || size != sizeof(T)) return ::operator new(size);
    return PoolOf<T>().Take();
}
template <class T>
void GiveFor(void* memory, std::size_t size) noexcept {
    if (!PoolObjects || size != sizeof(T)) return ::operator delete(memory);
    PoolOf<T>().Give(memory);
}

// Memory of a size from the pool of that size (plain heap memory without pooling): for a base
// class's own operator new and delete, which serve every derived class.
void* TakeSized(std::size_t size);
void GiveSized(void* memory, std::size_t size) noexcept;

// A class with an operator new of its own, which std::make_shared would bypass.
template <class T>
concept HasOwnNew = requires(std::size_t size) { T::operator new(size); };

}  // namespace sys
