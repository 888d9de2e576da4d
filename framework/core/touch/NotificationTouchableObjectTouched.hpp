#pragma once
// The message of a touched behaviour that implements neither touch callback. The bus dispatches by
// exact type, so NotificationTouchableObjectTouched<T> reaches only the listeners of class T.
//
// The class of the behaviour is known only at run time, so the messages are made by creators
// registered per class. Listening for NotificationTouchableObjectTouched<T> registers T's creator
// (a class nobody listens for needs none: its message would reach no one); Register<T>() does it
// by hand. The ancestors of a class (for the message of a parent class) come from the run-time
// type registry: a behaviour class that casts its touches to a parent describes itself there with
// its base.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <type_traits>
#include <typeinfo>

#include "engine/core/scene/ref.hpp"
#include "framework/core/execution/KilnBehaviour.hpp"
#include "framework/core/notifications/BaseNotification.hpp"
#include "framework/core/notifications/NotificationTrigger.hpp"

namespace sys {
class Type;
}

namespace Quorvale {

template <class TBehaviour = void>
class NotificationTouchableObjectTouched;

// The common base of the messages and the home of the creators.
template <>
class NotificationTouchableObjectTouched<void> : public BaseNotification {
public:
    using Creator = std::function<std::unique_ptr<NotificationTouchableObjectTouched<>>(KilnBehaviour*)>;

    // The behaviour that was touched; reads null once it is destroyed.
    const engine::Ref<KilnBehaviour> TouchLinkedBehaviour;

    // The message for the behaviour's own class; null when no creator is registered for it.
    static std::unique_ptr<NotificationTouchableObjectTouched<>> CreateNotification(KilnBehaviour* behaviour);
    // Unset name: the message for the direct base class; otherwise for the nearest ancestor whose
    // simple name is the given one, or the error "Class: '<object>' does not have a parent: '<name>'
    // within its hierarchy". Null when the class found has no creator.
    static std::unique_ptr<NotificationTouchableObjectTouched<>> CreateNotificationFromParentName(
        KilnBehaviour* behaviour, const std::optional<std::string>& parentClassName);
    static std::unique_ptr<NotificationTouchableObjectTouched<>> CreateNotificationFromType(std::type_index type,
                                                                                           KilnBehaviour* behaviour);
    static std::unique_ptr<NotificationTouchableObjectTouched<>> CreateNotificationFromType(const sys::Type& type,
                                                                                           KilnBehaviour* behaviour);

    template <class TBehaviour>
    static void Register() {
        RegisterCreator(typeid(TBehaviour), [](KilnBehaviour* behaviour) -> std::unique_ptr<NotificationTouchableObjectTouched<>> {
            return std::make_unique<NotificationTouchableObjectTouched<TBehaviour>>(behaviour);
        });
    }
    static void RegisterCreator(std::type_index type, Creator creator);
    static bool IsRegistered(std::type_index type);

protected:
    explicit NotificationTouchableObjectTouched(KilnBehaviour* behaviour) : TouchLinkedBehaviour(behaviour) {}
};

template <class TBehaviour>
class NotificationTouchableObjectTouched : public NotificationTouchableObjectTouched<void> {
public:
    explicit NotificationTouchableObjectTouched(KilnBehaviour* behaviour) : NotificationTouchableObjectTouched<void>(behaviour) {}
    static void Register() { NotificationTouchableObjectTouched<void>::Register<TBehaviour>(); }
};

}  // namespace Quorvale

namespace Quorvale::NotificationManagement {

// Every subscription to a touched-object message (plain or with a predicate, which derives from
// this) registers the creator of its behaviour class; otherwise as the general trigger.
template <class TBehaviour>
class Trigger<NotificationTouchableObjectTouched<TBehaviour>> : public BaseTrigger {
public:
    using Message = NotificationTouchableObjectTouched<TBehaviour>;
    explicit Trigger(std::function<void(const Message&)> action) : action(std::move(action)) {
        if constexpr (!std::is_void_v<TBehaviour>) NotificationTouchableObjectTouched<>::Register<TBehaviour>();
    }
    void Invoke(const INotification& notification) override { action(detail::CastNotification<Message>(notification)); }

protected:
    std::function<void(const Message&)> action;
};

}  // namespace Quorvale::NotificationManagement
