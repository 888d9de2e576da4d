#pragma once
// Comparable handlers (Delegate) and multicast events (Event) with the runtime's semantics:
//
// - A raise walks the handler list as it was when the raise started. A handler subscribed during
//   a raise is first called by the next raise; a handler unsubscribed during a raise is still
//   called by that raise if it had not yet had its turn (the runtime's multicast delegates are
//   immutable lists, so the running invocation never sees the change).
// - An exception thrown by a handler propagates to the code that raised the event; the handlers
//   after it are not called by that raise (again as the runtime did). Callers that must not fail
//   catch around Raise.
// - Subscribe and Unsubscribe may be called from any thread at the same time: every change makes
//   a new immutable list and installs it with compare-and-swap, so no lock is held while handlers
//   run and a raise on one thread never blocks a subscription on another.
// - Removing by handler removes the most recent subscription that compares equal, as removing a
//   delegate from a multicast delegate did. Equality: a free function equals the same function;
//   an (object, member function) pair equals the same method on the same object; a lambda or
//   other function object equals only copies of the Delegate made from it.
// - The Event does not own the objects of member subscriptions; unsubscribe before destroying them.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/lang/errors.hpp"

namespace sys {

template <class Signature>
class Delegate;

template <class R, class... Args>
class Delegate<R(Args...)> {
public:
    Delegate() noexcept = default;
    Delegate(std::nullptr_t) noexcept {}

    // A free function (compares by the function).
    template <class Ret, class... Params>
        requires std::is_invocable_r_v<R, Ret (*)(Params...), Args...>
    Delegate(Ret (*function)(Params...)) {
        if (!function) return;
        kind_ = Kind::Function;
        function_ = reinterpret_cast<void (*)()>(function);
        type_ = &typeid(function);
        invoke_ = function;
    }

    // A lambda or other function object (compares by identity: only copies of this Delegate).
    template <class F>
        requires(!std::is_same_v<std::decay_t<F>, Delegate> && !std::is_pointer_v<std::decay_t<F>> &&
                 !std::is_null_pointer_v<std::decay_t<F>> && std::is_invocable_r_v<R, std::decay_t<F>&, Args...>)
    Delegate(F&& callable) : kind_(Kind::Callable), identity_(NextIdentity()), invoke_(std::forward<F>(callable)) {}

    // A member function bound to an object (compares by object and method).
    template <class C, class M>
        requires std::is_member_function_pointer_v<M> && std::is_invocable_r_v<R, M, C*, Args...>
    Delegate(C* object, M method) {
        static_assert(sizeof(M) <= sizeof(method_), "member function pointer larger than expected");
        if (!object) throw ArgumentNullException("target");
        if (!method) throw ArgumentNullException("method");
        kind_ = Kind::Method;
        if constexpr (std::is_polymorphic_v<C>) {
            object_ = dynamic_cast<const void*>(object);  // the whole object, whichever base is given
        } else {
            object_ = static_cast<const void*>(object);
        }
        type_ = &typeid(M);
        std::memcpy(method_, &method, sizeof(M));
        invoke_ = [object, method](Args... args) -> R { return (object->*method)(std::forward<Args>(args)...); };
    }

    explicit operator bool() const noexcept { return kind_ != Kind::Empty; }

    // Calling an empty Delegate is the runtime's null-reference failure.
    R operator()(Args... args) const {
        if (kind_ == Kind::Empty) throw NullReferenceException();
        return invoke_(std::forward<Args>(args)...);
    }
    R Invoke(Args... args) const { return (*this)(std::forward<Args>(args)...); }

    friend bool operator==(const Delegate& a, const Delegate& b) noexcept {
        if (a.kind_ != b.kind_) return false;
        switch (a.kind_) {
        case Kind::Empty: return true;
        case Kind::Function: return a.function_ == b.function_ && *a.type_ == *b.type_;
        case Kind::Callable: return a.identity_ == b.identity_;
        case Kind::Method:
            return a.object_ == b.object_ && *a.type_ == *b.type_ &&
                   std::memcmp(a.method_, b.method_, sizeof a.method_) == 0;
        }
        return false;
    }

private:
    enum class Kind : std::uint8_t { Empty, Function, Callable, Method };

    static std::uint64_t NextIdentity() noexcept {
        static std::atomic<std::uint64_t> next{1};
        return next.fetch_add(1, std::memory_order_relaxed);
    }

    Kind kind_ = Kind::Empty;
    void (*function_)() = nullptr;
    const std::type_info* type_ = nullptr;
    std::uint64_t identity_ = 0;
    const void* object_ = nullptr;
    unsigned char method_[2 * sizeof(void*)] = {};
    std::function<R(Args...)> invoke_;
};

// Names one subscription of one event; 0 is no subscription.
using SubscriptionId = std::uint64_t;

template <class... Args>
class Event {
public:
    using Handler = Delegate<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Adds a handler at the end; the same handler may be added more than once and is then called
    // once per subscription. An empty handler adds nothing and returns 0.
    SubscriptionId Subscribe(Handler handler) {
        if (!handler) return 0;
        SubscriptionId id = nextId_.fetch_add(1, std::memory_order_relaxed);
        Update([&](const List* old) {
            auto list = std::make_shared<List>();
            if (old) list->reserve(old->size() + 1);
            if (old) *list = *old;
            list->push_back(Entry{id, handler});
            return list;
        });
        return id;
    }
    template <class C, class M>
        requires std::is_member_function_pointer_v<M>
    SubscriptionId Subscribe(C* object, M method) {
        return Subscribe(Handler(object, method));
    }

    // False when the subscription is not (or no longer) there.
    bool Unsubscribe(SubscriptionId id) {
        if (id == 0) return false;
        return Remove([id](const Entry& e) { return e.id == id; }, false);
    }
    // Removes the most recent subscription of an equal handler.
    bool Unsubscribe(const Handler& handler) {
        if (!handler) return false;
        return Remove([&handler](const Entry& e) { return e.handler == handler; }, true);
    }
    template <class C, class M>
        requires std::is_member_function_pointer_v<M>
    bool Unsubscribe(C* object, M method) {
        return Unsubscribe(Handler(object, method));
    }

    // Calls every handler of the list as it is now, in subscription order.
    void Raise(Args... args) const {
        std::shared_ptr<const List> snapshot = list_.load(std::memory_order_acquire);
        if (!snapshot) return;
        for (const Entry& e : *snapshot) e.handler(args...);
    }
    void operator()(Args... args) const { Raise(std::forward<Args>(args)...); }

    std::size_t Count() const {
        auto snapshot = list_.load(std::memory_order_acquire);
        return snapshot ? snapshot->size() : 0;
    }
    bool Empty() const { return Count() == 0; }
    void Clear() { list_.store(nullptr, std::memory_order_release); }

private:
    struct Entry {
        SubscriptionId id;
        Handler handler;
    };
    using List = std::vector<Entry>;

    // Compare-and-swap loop: build the new list from the one seen, install it only if no other
    // thread changed the list in between, else rebuild from the newer list.
    template <class Make>
    void Update(Make make) {
        std::shared_ptr<const List> old = list_.load(std::memory_order_acquire);
        while (true) {
            std::shared_ptr<const List> next = make(old.get());
            if (list_.compare_exchange_weak(old, next, std::memory_order_acq_rel, std::memory_order_acquire)) return;
        }
    }

    template <class Match>
    bool Remove(Match match, bool last) {
        std::shared_ptr<const List> old = list_.load(std::memory_order_acquire);
        while (true) {
            if (!old) return false;
            std::ptrdiff_t found = -1;
            for (std::size_t i = 0; i < old->size(); ++i) {
                if (match((*old)[i])) {
                    found = static_cast<std::ptrdiff_t>(i);
                    if (!last) break;
                }
            }
            if (found < 0) return false;
            std::shared_ptr<const List> next;
            if (old->size() > 1) {
                auto list = std::make_shared<List>();
                list->reserve(old->size() - 1);
                for (std::size_t i = 0; i < old->size(); ++i) {
                    if (static_cast<std::ptrdiff_t>(i) != found) list->push_back((*old)[i]);
                }
                next = std::move(list);
            }
            if (list_.compare_exchange_weak(old, next, std::memory_order_acq_rel, std::memory_order_acquire)) return true;
        }
    }

    std::atomic<std::shared_ptr<const List>> list_;
    std::atomic<SubscriptionId> nextId_{1};
};

}  // namespace sys
