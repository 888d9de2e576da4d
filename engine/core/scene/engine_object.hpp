#pragma once
// The common base of scene objects and components: the control block that Ref<T> watches and a
// run-time id. Copying an Object (as Instantiate does) gives the copy a block of its own.
#include "engine/core/scene/ref.hpp"

#include <cstdint>
#include <string>

namespace engine {

class Object {
public:
    virtual ~Object();
    Object& operator=(const Object&) = delete;

    // False once the object has been destroyed (its Refs then read as null).
    bool IsAlive() const noexcept { return cb_->target != nullptr; }
    // Unique for the run of the process; never reused.
    std::int64_t GetInstanceId() const noexcept { return id_; }
    virtual const std::string& name() const = 0;

protected:
    Object();
    Object(const Object& other);

private:
    friend class Runtime;
    friend detail::ControlBlock* detail::ControlBlockOf(const Object*) noexcept;
    void MarkDestroyed() noexcept { cb_->target = nullptr; }

    detail::ControlBlock* cb_;
    std::int64_t id_;
};

namespace detail {
inline ControlBlock* ControlBlockOf(const Object* object) noexcept { return object->cb_; }
}  // namespace detail

}  // namespace engine
