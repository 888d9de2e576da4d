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
        thunk_ = [](const UpdateDelegate& self) -> UpdateState {
            M m;
            std::memcpy(&m, self.method_, sizeof(M));
            return (static_cast<C*>(self.object_)->*m)();
        };
    }

    template <class F>
        requires(!std::is_same_v<std::decay_t<F>, UpdateDelegate> && !std::is_pointer_v<std::decay_t<F>> &&
                 std::is_invocable_r_v<UpdateState, std::decay_t<F>&>)
    explicit UpdateDelegate(F&& callable)
        : callable_(std::make_shared<std::function<UpdateState()>>(std::forward<F>(callable))) {
        identity_ = callable_.get();
        thunk_ = [](const UpdateDelegate& self) -> UpdateState { return (*self.callable_)(); };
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
        if (a.callable_ || b.callable_) return a.callable_ == b.callable_;
        if (!a.type_ || !b.type_) return a.type_ == b.type_;
        return *a.type_ == *b.type_ && std::memcmp(a.method_, b.method_, sizeof a.method_) == 0;
    }

    std::size_t Hash() const noexcept {
        std::size_t h = std::hash<const void*>{}(identity_);
        if (!callable_) {
            std::size_t words[sizeof(method_) / sizeof(std::size_t)];
            std::memcpy(words, method_, sizeof words);
            for (std::size_t w : words) h ^= std::hash<std::size_t>{}(w) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
        }
        return h;
    }

private:
    void* object_ = nullptr;
    const void* identity_ = nullptr;
    const std::type_info* type_ = nullptr;
    alignas(std::size_t) unsigned char method_[2 * sizeof(void*)] = {};
    std::shared_ptr<std::function<UpdateState()>> callable_;
    UpdateState (*thunk_)(const UpdateDelegate&) = nullptr;
};

}  // namespace Quorvale::Execution

SYS_ENUM(Quorvale::Execution::UpdateType, "Quorvale.Execution.UpdateType", Update, LateUpdate, FixedUpdate)
SYS_ENUM(Quorvale::Execution::UpdateState, "Quorvale.Execution.UpdateState", Updating, Finished)

template <>
struct Quorvale::Collections::Generic::Hasher<Quorvale::Execution::UpdateDelegate> {
    std::size_t operator()(const Quorvale::Execution::UpdateDelegate& d) const noexcept { return d.Hash(); }
};
