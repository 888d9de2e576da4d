#pragma once
// The notification bus: one subscription per listener and message type, dispatch by the
// message's exact run-time type. Main thread only.
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "framework/collections/deferred/DeferredDictionary.hpp"
#include "framework/collections/generic/HashSet.hpp"
#include "framework/core/managers/BaseManager.hpp"
#include "framework/core/notifications/INotification.hpp"

namespace Quorvale::NotificationManagement {

class NotificationManager : public engine::ComponentT<NotificationManager, BaseManager>,
                            public virtual IListenAndNotify {
public:
    static inline const std::string logCategory = "Quorvale.NotificationManagement.NotificationManager";

    using BaseTrigger = NotificationManagement::BaseTrigger;
    template <class TActionNotification, class TPredicateNotification>
    using PredicateTrigger = NotificationManagement::PredicateTrigger<TActionNotification, TPredicateNotification>;

    class ActionMap;
    class ListenerMap;

    NotificationManager();
    NotificationManager(const NotificationManager& other);
    ~NotificationManager() override;

    // The erased cores of the typed forms (INotification.hpp).
    void ListenTrigger(INotificationListener* listener, std::type_index notificationType, TriggerRef trigger) override;
    bool IsListeningType(INotificationListener* listener, std::type_index notificationType) override;
    void StopListenerType(INotificationListener* listener, std::type_index notificationType) override;
    void StopListener(INotificationListener* listener) override;
    void Trigger(const INotification& notification) override;
    using INotificationListenerComplete::IsListening;
    using INotificationListenerComplete::StopListener;
    using INotificationListenerPredicate::Listen;

    // Whether the type has subscribers / the listener has subscriptions (diagnostics and tests).
    bool HasActionMap(std::type_index notificationType) const;
    bool HasListenerMap(INotificationListener* listener) const;

    void OnCreate() override;

private:
    Collections::Generic::DeferredDictionary<std::type_index, std::shared_ptr<ActionMap>> actionMapsByNotificationType;
    Collections::Generic::DeferredDictionary<INotificationListener*, std::shared_ptr<ListenerMap>> listenerMapByListener;
    // What the dictionary gave each message type, keyed by the address of its type_info: a
    // message then costs a pointer hash instead of hashing the type's name (a type with two
    // type_info objects looks up twice and finds the same map). Types nobody listens to are kept
    // as empty entries. Emptied whenever a type gains its first or loses its last subscriber.
    std::unordered_map<const std::type_info*, std::shared_ptr<ActionMap>> actionMapByTypeInfo;
    // The last message's type and its entry in that table, so a run of one type skips the table
    // (the entry stays put until the table is emptied).
    const std::type_info* lastType = nullptr;
    const std::shared_ptr<ActionMap>* lastActionMap = nullptr;
    void ForgetTypeLookups() noexcept;

    // Drops the map of a type that loses its last subscriber.
    void RemoveFromActionMap(INotificationListener* listener, std::type_index notificationType);
};

// The subscribers of one message type.
class NotificationManager::ActionMap {
public:
    explicit ActionMap(std::type_index notificationType) : notificationType_(notificationType) {}

    std::type_index notificationType() const noexcept { return notificationType_; }
    int numListeners() const { return triggersByListener.Count(); }
    void Add(INotificationListener* listener, TriggerRef trigger);
    bool Remove(INotificationListener* listener);
    void Trigger(const INotification& notification);
    std::string ToString() const;

private:
    std::type_index notificationType_;
    Collections::Generic::DeferredDictionary<INotificationListener*, TriggerRef> triggersByListener;
    // Bumped by every Add and Remove: a dispatch that sees no change since its snapshot skips the
    // per-listener look-up.
    unsigned changeCount_ = 0;
    using Snapshot = std::vector<Collections::Generic::KeyValuePair<INotificationListener*, TriggerRef>>;
    // The listeners as the last dispatch saw them; dropped by every Add and Remove.
    std::shared_ptr<const Snapshot> snapshot_;
};

// The message types one listener subscribes to.
class NotificationManager::ListenerMap {
public:
    int numNotificationTypes() const { return notificationTypes.Count(); }
    bool Contains(std::type_index type) const { return notificationTypes.Contains(type); }
    bool Add(std::type_index type) { return notificationTypes.Add(type); }
    bool Remove(std::type_index type) { return notificationTypes.Remove(type); }
    // Calls the action once per type, in the set's order.
    template <class F>
    void Invoke(F&& onListener) const {
        std::vector<std::type_index> types;
        types.reserve(static_cast<std::size_t>(notificationTypes.Count()));
        for (const auto& type : notificationTypes) types.push_back(type);
        for (const auto& type : types) onListener(type);
    }

private:
    Collections::Generic::HashSet<std::type_index> notificationTypes;
};

}  // namespace Quorvale::NotificationManagement
