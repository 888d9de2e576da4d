#pragma once
// A reference to a scene object or component that can outlive its target. Each engine object has
// one small control block; destroying the object clears the block's target, so every Ref to it
// reads as null from then on ("a destroyed object counts as not set"). Using a null Ref raises
// sys::NullReferenceException instead of touching freed memory. Main thread only: the counts are
// plain integers.
#include <cstdint>
#include <cstddef>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/lang/slot_pool.hpp"

namespace engine {

class Object;

namespace detail {

struct ControlBlock {
    Object* target;       // null once the object is destroyed
    std::uint32_t count;  // Refs plus one for the living object

    // In one pool, in the order their objects were made, as the objects are.
    static void* operator new(std::size_t size) { return sys::TakeFor<ControlBlock>(size); }
    static void operator delete(void* memory, std::size_t size) noexcept { sys::GiveFor<ControlBlock>(memory, size); }
};

inline void Retain(ControlBlock* cb) noexcept {
    if (cb) ++cb->count;
}
inline void Release(ControlBlock* cb) noexcept {
    if (cb && --cb->count == 0) delete cb;
}

class RefBase;
struct CloneContext;
// Set while Instantiate copies a tree: every Ref copied meanwhile is recorded so that it can be
// pointed at the copy afterwards.
inline constinit thread_local CloneContext* currentClone = nullptr;
void RecordClonedRef(RefBase* ref);
void ForgetClonedRef(RefBase* ref) noexcept;

[[noreturn]] void ThrowNullRef(const std::type_info& type, bool wasSet);
std::string TypeName(const std::type_info& type);

class RefBase {
public:
    // The control block of the target (for the engine's own bookkeeping).
    ControlBlock* controlBlock() const noexcept { return cb_; }
    Object* object() const noexcept { return cb_ ? cb_->target : nullptr; }
    // Points this reference at another object (used when remapping copies).
    void Retarget(ControlBlock* cb) noexcept {
        Retain(cb);
        Release(cb_);
        cb_ = cb;
    }

protected:
    RefBase() noexcept = default;
    explicit RefBase(ControlBlock* cb) noexcept : cb_(cb) { Retain(cb_); }
    RefBase(const RefBase& other) : cb_(other.cb_) {
        Retain(cb_);
        if (currentClone) RecordClonedRef(this);
    }
    RefBase(RefBase&& other) noexcept : cb_(other.cb_) {
        other.cb_ = nullptr;
        if (currentClone) RecordClonedRef(this);
    }
    RefBase& operator=(const RefBase& other) {
        Retarget(other.cb_);
        if (currentClone) RecordClonedRef(this);
        return *this;
    }
    RefBase& operator=(RefBase&& other) noexcept {
        if (this != &other) {
            Release(cb_);
            cb_ = other.cb_;
            other.cb_ = nullptr;
            if (currentClone) RecordClonedRef(this);
        }
        return *this;
    }
    ~RefBase() {
        if (currentClone) ForgetClonedRef(this);
        Release(cb_);
    }

    ControlBlock* cb_ = nullptr;
};

ControlBlock* ControlBlockOf(const Object* object) noexcept;

}  // namespace detail

template <class T>
class Ref : public detail::RefBase {
public:
    Ref() noexcept = default;
    Ref(std::nullptr_t) noexcept {}
    Ref(T* target) noexcept : RefBase(target ? detail::ControlBlockOf(target) : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) noexcept : RefBase(other.controlBlock()) {
        if (detail::currentClone) detail::RecordClonedRef(this);
    }
    Ref(const Ref&) = default;
    Ref(Ref&&) noexcept = default;
    Ref& operator=(const Ref&) = default;
    Ref& operator=(Ref&&) noexcept = default;
    Ref& operator=(std::nullptr_t) noexcept {
        Retarget(nullptr);
        return *this;
    }
    Ref& operator=(T* target) noexcept {
        Retarget(target ? detail::ControlBlockOf(target) : nullptr);
        return *this;
    }

    // The target, or null when it was never set or has been destroyed.
    T* get() const noexcept { return cb_ && cb_->target ? static_cast<T*>(cb_->target) : nullptr; }
    explicit operator bool() const noexcept { return cb_ && cb_->target; }
    // True when the Ref was set to an object that has been destroyed since.
    bool IsDestroyed() const noexcept { return cb_ && !cb_->target; }

    T* operator->() const {
        if (cb_ && cb_->target) [[likely]]
            return static_cast<T*>(cb_->target);
        detail::ThrowNullRef(typeid(T), cb_ != nullptr);
    }
    T& operator*() const { return *operator->(); }

    // The target as U when it is one, else an empty Ref.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

    friend bool operator==(const Ref& a, std::nullptr_t) noexcept { return !a; }
    friend bool operator==(const Ref& a, const T* b) noexcept { return a.get() == b; }
    template <class U>
    friend bool operator==(const Ref& a, const Ref<U>& b) noexcept {
        return a.object() == b.object();
    }
};

}  // namespace engine
