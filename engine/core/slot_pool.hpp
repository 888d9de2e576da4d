#pragma once
// Fixed-size memory slots for one class of component, carved from large blocks in order. Components
// of a class made one after another (the rows of a list, the parts of a copied tree) then sit next
// to each other, and the frame, which visits them in the order they were made, reads memory in
// sequence instead of jumping between heap chunks.
//
// A freed slot is reused by the next component of its class (the last freed first); the blocks are
// kept until the process ends, so a pool's memory is the most components of its class alive at
// once. Thread safe. Builds with AddressSanitizer allocate every component on its own instead, so
// use after free and leaks of components stay visible.
#include <cstddef>
#include <mutex>
#include <vector>

namespace engine::detail {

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
    const std::size_t slotSize_;
    const std::size_t alignment_;
    const std::size_t slotsPerBlock_;
    FreeSlot* free_ = nullptr;
    char* next_ = nullptr;
    char* end_ = nullptr;
    std::vector<void*> blocks_;
    std::size_t inUse_ = 0;
};

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool PoolComponents = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool PoolComponents = false;
#else
inline constexpr bool PoolComponents = true;
#endif
#else
inline constexpr bool PoolComponents = true;
#endif

// The pool of objects of exactly sizeof(T); never destroyed, as components may outlive static
// destruction.
template <class T>
SlotPool& PoolOf() {
    static SlotPool* pool = new SlotPool(sizeof(T), alignof(T));
    return *pool;
}

}  // namespace engine::detail
