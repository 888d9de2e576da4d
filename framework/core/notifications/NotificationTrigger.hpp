#pragma once
// The handlers the bus keeps per listener and message type. A trigger is shared between the
// subscription map and the snapshots of running dispatches, so that a handler that ends its own
// subscription keeps running on a live object. The bus is main-thread only, so the count is a plain
// integer (no atomics on the dispatch path).
#include <functional>
#include <typeinfo>
#include <utility>

#include "engine/lang/errors.hpp"
#include "engine/lang/text.hpp"

namespace Quorvale::NotificationManagement {

class INotification;

class BaseTrigger {
public:
    virtual ~BaseTrigger() = default;
    virtual void Invoke(const INotification& notification) = 0;

private:
    friend class TriggerRef;
    int references_ = 0;
};

// An owning reference to a trigger, compared by identity.
class TriggerRef {
public:
    TriggerRef() noexcept = default;
    explicit TriggerRef(BaseTrigger* trigger) noexcept : trigger_(trigger) { Retain(); }
    TriggerRef(const TriggerRef& other) noexcept : trigger_(other.trigger_) { Retain(); }
    TriggerRef(TriggerRef&& other) noexcept : trigger_(std::exchange(other.trigger_, nullptr)) {}
    TriggerRef& operator=(const TriggerRef& other) noexcept {
        TriggerRef copy(other);
        std::swap(trigger_, copy.trigger_);
        return *this;
    }
    TriggerRef& operator=(TriggerRef&& other) noexcept {
        TriggerRef moved(std::move(other));
        std::swap(trigger_, moved.trigger_);
        return *this;
    }
    ~TriggerRef() { Drop(); }

    BaseTrigger* get() const noexcept { return trigger_; }
    BaseTrigger* operator->() const noexcept { return trigger_; }
    explicit operator bool() const noexcept { return trigger_ != nullptr; }
    friend bool operator==(const TriggerRef& a, const TriggerRef& b) noexcept { return a.trigger_ == b.trigger_; }

private:
    void Retain() noexcept {
        if (trigger_) ++trigger_->references_;
    }
    void Drop() noexcept {
        if (trigger_ && --trigger_->references_ == 0) delete trigger_;
        trigger_ = nullptr;
    }
    BaseTrigger* trigger_ = nullptr;
};

namespace detail {
// The message as T: the exact type costs one type comparison; anything else goes through the
// run-time cast and a message that is no T is the invalid-cast error.
// TNotification is deduced (always INotification) so that INotification need only be complete
// where a trigger is made, not here.
template <class T, class TNotification>
const T& CastNotification(const TNotification& notification) {
    if (typeid(notification) == typeid(T)) return static_cast<const T&>(notification);
    if (const T* cast = dynamic_cast<const T*>(&notification)) return *cast;
    throw sys::InvalidCastException("Unable to cast object of type '" + sys::text_detail::TypeText(typeid(notification)) +
                                    "' to type '" + sys::text_detail::TypeText(typeid(T)) + "'.");
}
}  // namespace detail

template <class TActionNotification>
class Trigger : public BaseTrigger {
public:
    explicit Trigger(std::function<void(const TActionNotification&)> action) : action(std::move(action)) {}
    void Invoke(const INotification& notification) override {
        action(detail::CastNotification<TActionNotification>(notification));
    }

protected:
    std::function<void(const TActionNotification&)> action;
};

template <class TActionNotification, class TPredicateNotification>
class PredicateTrigger : public Trigger<TActionNotification> {
public:
    PredicateTrigger(std::function<void(const TActionNotification&)> action,
                     std::function<bool(const TPredicateNotification&)> predicate)
        : Trigger<TActionNotification>(std::move(action)), predicate(std::move(predicate)) {}
    void Invoke(const INotification& notification) override {
        if (predicate(detail::CastNotification<TPredicateNotification>(notification))) {
            Trigger<TActionNotification>::Invoke(notification);
        }
    }

protected:
    std::function<bool(const TPredicateNotification&)> predicate;
};

template <class TNotification>
TriggerRef MakeTrigger(std::function<void(const TNotification&)> action) {
    return TriggerRef(new Trigger<TNotification>(std::move(action)));
}
template <class TActionNotification, class TPredicateNotification>
TriggerRef MakePredicateTrigger(std::function<void(const TActionNotification&)> action,
                                std::function<bool(const TPredicateNotification&)> predicate) {
    return TriggerRef(
        new PredicateTrigger<TActionNotification, TPredicateNotification>(std::move(action), std::move(predicate)));
}

}  // namespace Quorvale::NotificationManagement
