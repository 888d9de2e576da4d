#pragma once
// The notification bus interfaces. C++ has no virtual member templates, so each interface has a
// small type-erased virtual core (keyed by std::type_index) and the typed forms the framework uses
// (Listen<T>, IsListening<T>, StopListener<T>) as non-virtual templates over it.
#include <functional>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "framework/core/notifications/NotificationTrigger.hpp"

namespace Quorvale::NotificationManagement {

// Marker of every message.
class INotification {
public:
    virtual ~INotification() = default;
};

// Marker of every subscriber; its address is the key of its subscriptions.
class INotificationListener {
public:
    virtual ~INotificationListener() = default;
};

class INotifier {
public:
    virtual ~INotifier() = default;
    virtual void Trigger(const INotification& notification) = 0;
};

class INotificationListenerSimple : public virtual INotificationListener {
public:
    template <class TNotification>
    void Listen(INotificationListener* listener, std::function<void(const TNotification&)> action) {
        ListenTrigger(listener, typeid(TNotification), MakeTrigger<TNotification>(std::move(action)));
    }
    // Ends every subscription of the listener.
    virtual void StopListener(INotificationListener* listener) = 0;

    // The erased core of every Listen form: subscribes the trigger under the key type.
    virtual void ListenTrigger(INotificationListener* listener, std::type_index notificationType,
                               TriggerRef trigger) = 0;
};

class INotificationListenerPredicate : public virtual INotificationListenerSimple {
public:
    using INotificationListenerSimple::Listen;

    template <class TNotification>
    void Listen(INotificationListener* listener, std::function<void(const TNotification&)> action,
                std::function<bool(const TNotification&)> predicate) {
        ListenTrigger(listener, typeid(TNotification),
                      MakePredicateTrigger<TNotification, TNotification>(std::move(action), std::move(predicate)));
    }
    // Keyed by TActionNotification; the predicate sees the message as TPredicateNotification.
    template <class TActionNotification, class TPredicateNotification>
    void Listen(INotificationListener* listener, std::function<void(const TActionNotification&)> action,
                std::function<bool(const TPredicateNotification&)> predicate) {
        ListenTrigger(listener, typeid(TActionNotification),
                      MakePredicateTrigger<TActionNotification, TPredicateNotification>(std::move(action),
                                                                                        std::move(predicate)));
    }
};

class INotificationListenerComplete : public virtual INotificationListenerPredicate {
public:
    template <class TNotification>
    bool IsListening(INotificationListener* listener) {
        return IsListeningType(listener, typeid(TNotification));
    }
    template <class TNotification>
    void StopListener(INotificationListener* listener) {
        StopListenerType(listener, typeid(TNotification));
    }
    using INotificationListenerSimple::StopListener;

    virtual bool IsListeningType(INotificationListener* listener, std::type_index notificationType) = 0;
    virtual void StopListenerType(INotificationListener* listener, std::type_index notificationType) = 0;
};

class IListenAndNotify : public virtual INotificationListenerComplete, public virtual INotifier {};

}  // namespace Quorvale::NotificationManagement
