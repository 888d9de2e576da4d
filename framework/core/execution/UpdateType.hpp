#pragma once
// The phases of the update loop, the answer of every per-phase update method, and the delegate
// that the loop calls once per pass.
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>

#include "engine/lang/enum.hpp"
#include "engine/lang/errors.hpp"
#include "framework/collections/generic/KeyTraits.hpp"

namespace Quorvale::Execution {

enum class UpdateType { Update = 0, LateUpdate = 1, FixedUpdate = 2 };

enum class UpdateState { Updating = 0, Finished = 1 };

// A call without arguments that answers UpdateState. Two delegates made from the same object and
// member function are equal (and hash alike), so a registration can be removed with a fresh copy;
// one made from a callable equals only its own copies.
class UpdateDelegate {
public:
    UpdateDelegate() noexcept = default;

    template <class C, class M>
        requires std::is_member_function_pointer_v<M> && std::is_invocable_r_v<UpdateState, M, C*>
    UpdateDelegate(C* target, M method) {
        Bind(target, method);
        thunk_ = [](const UpdateDelegate& self) -> UpdateState {
            M m;
            std::memcpy(&m, self.method_, sizeof(M));
            return (static_cast<C*>(self.object_)->*m)();
        };
    }

    // The same delegate as UpdateDelegate(target, Method) (equal, same hash), with the method fixed
    // at compile time so a call is one indirect hop instead of a member-pointer decode.
    template <auto Method, class C>
        requires std::is_member_function_pointer_v<decltype(Method)> &&
                 std::is_invocable_r_v<UpdateState, decltype(Method), C*>
    static UpdateDelegate Of(C* target) {
        UpdateDelegate d;
        d.Bind(target, Method);
        d.thunk_ = [](const UpdateDelegate& self) -> UpdateState { return (static_cast<C*>(self.object_)->*Method)(); };
        d.selfContained_ = true;
        return d;
    }

    // For a caller that keeps its own books around the calls (the update loop's executors):
    // identified as UpdateDelegate(owner, Method) (equal, same hash), but a call goes straight to
    // callee, without the hop through owner. Whoever runs it calls Finished() after a call that
    // answered Finished, while the delegate is still registered (so owner is still alive); that
    // runs OnFinished on owner. A callee made with the run-time member form reads its method from
    // the delegate itself and cannot be forwarded: then this is Of<Method>(owner).
    template <auto Method, auto OnFinished, class C>
        requires std::is_member_function_pointer_v<decltype(Method)> && std::is_invocable_v<decltype(OnFinished), C*>
    static UpdateDelegate Forwarding(C* owner, const UpdateDelegate& callee) {
        if (!callee.selfContained_) return Of<Method>(owner);
        UpdateDelegate d = callee;
        d.Bind(owner, Method);
        d.object_ = callee.object_;
        d.owner_ = owner;
        d.finished_ = [](void* o) { (static_cast<C*>(o)->*OnFinished)(); };
        return d;
    }

    void Finished() const {
        if (finished_) finished_(owner_);
    }

    template <class F>
        requires(!std::is_same_v<std::decay_t<F>, UpdateDelegate> && !std::is_pointer_v<std::decay_t<F>> &&
                 std::is_invocable_r_v<UpdateState, std::decay_t<F>&>)
    explicit UpdateDelegate(F&& callable)
        : callable_(std::make_shared<std::function<UpdateState()>>(std::forward<F>(callable))) {
        identity_ = callable_.get();
        thunk_ = [](const UpdateDelegate& self) -> UpdateState {
            auto keep = self.callable_;  // the call may drop the last registration holding it
            return (*keep)();
        };
        selfContained_ = true;
    }

    explicit operator bool() const noexcept { return thunk_ != nullptr; }

    // Calling an empty delegate is the runtime's null-reference failure.
    UpdateState operator()() const {
        if (!thunk_) throw sys::NullReferenceException();
        return thunk_(*this);
    }

    // The object the delegate calls (its most derived address), or the callable's identity.
    const void* target() const noexcept { return identity_; }

    friend bool operator==(const UpdateDelegate& a, const UpdateDelegate& b) noexcept {
        if (a.identity_ != b.identity_) return false;
        const bool aCallable = a.IdentifiedByCallable(), bCallable = b.IdentifiedByCallable();
        if (aCallable || bCallable) return aCallable && bCallable;
        if (!a.type_ || !b.type_) return a.type_ == b.type_;
        return *a.type_ == *b.type_ && std::memcmp(a.method_, b.method_, sizeof a.method_) == 0;
    }

    std::size_t Hash() const noexcept {
        std::size_t h = std::hash<const void*>{}(identity_);
        if (!IdentifiedByCallable()) {
            std::size_t words[sizeof(method_) / sizeof(std::size_t)];
            std::memcpy(words, method_, sizeof words);
            for (std::size_t w : words) h ^= std::hash<std::size_t>{}(w) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
        }
        return h;
    }

private:
    // A forwarding delegate may carry a callable without being identified by it.
    bool IdentifiedByCallable() const noexcept { return callable_ && identity_ == callable_.get(); }

    template <class C, class M>
    void Bind(C* target, M method) {
        static_assert(sizeof(M) <= sizeof(method_), "member function pointer larger than expected");
        if (!target) throw sys::ArgumentNullException("target");
        if (!method) throw sys::ArgumentNullException("method");
        object_ = target;
        if constexpr (std::is_polymorphic_v<C>) {
            identity_ = dynamic_cast<const void*>(target);
        } else {
            identity_ = static_cast<const void*>(target);
        }
        type_ = &typeid(M);
        std::memcpy(method_, &method, sizeof(M));
    }

    // What a call reads first, side by side.
    UpdateState (*thunk_)(const UpdateDelegate&) = nullptr;
    void* object_ = nullptr;
    const void* identity_ = nullptr;
    const std::type_info* type_ = nullptr;
    alignas(std::size_t) unsigned char method_[2 * sizeof(void*)] = {};
    std::shared_ptr<std::function<UpdateState()>> callable_;
    void* owner_ = nullptr;                 // Forwarding: whose books
    void (*finished_)(void*) = nullptr;     // Forwarding: runs OnFinished on owner_
    bool selfContained_ = false;            // the call needs object_ or callable_ only
};

}  // namespace Quorvale::Execution

SYS_ENUM(Quorvale::Execution::UpdateType, "Quorvale.Execution.UpdateType", Update, LateUpdate, FixedUpdate)
SYS_ENUM(Quorvale::Execution::UpdateState, "Quorvale.Execution.UpdateState", Updating, Finished)

template <>
struct Quorvale::Collections::Generic::Hasher<Quorvale::Execution::UpdateDelegate> {
    std::size_t operator()(const Quorvale::Execution::UpdateDelegate& d) const noexcept { return d.Hash(); }
};
