#include "framework/core/notifications/NotificationManager.hpp"

#include <utility>
#include <vector>

#include "engine/lang/errors.hpp"
#include "engine/lang/types.hpp"

namespace Quorvale::NotificationManagement {

namespace {

void CheckListener(const INotificationListener* listener) {
    if (listener == nullptr) throw sys::ArgumentException("Specified notificationListener cannot be null");
}

// Holds the dictionary's changes back for a scope; releasing applies them, also on the way out of
// a handler's exception.
template <class TDictionary>
class Acquisition {
public:
    explicit Acquisition(TDictionary& dictionary) : dictionary_(dictionary) { dictionary_.Acquire(); }
    ~Acquisition() { dictionary_.Release(); }
    Acquisition(const Acquisition&) = delete;
    Acquisition& operator=(const Acquisition&) = delete;

private:
    TDictionary& dictionary_;
};

}  // namespace

// ---- ActionMap ----

void NotificationManager::ActionMap::Add(INotificationListener* listener, TriggerRef trigger) {
    triggersByListener.Add(listener, std::move(trigger));
    ++changeCount_;
    snapshot_.reset();
}

bool NotificationManager::ActionMap::Remove(INotificationListener* listener) {
    const bool removed = triggersByListener.Remove(listener);
    ++changeCount_;
    // A removed trigger must not live on in the kept snapshot (a dispatch under way holds its own).
    snapshot_.reset();
    return removed;
}

void NotificationManager::ActionMap::Trigger(const INotification& notification) {
    // The snapshot: pending subscriptions first, then the present ones. Entries pending removal are
    // left out: their trigger can never be held again (every Listen makes a new one), so their
    // turn would always be skipped. The snapshot's references keep each trigger alive while it runs,
    // even when its handler ends its own subscription.
    // The snapshot is kept until the next change, so a message to an unchanged set of listeners
    // copies nothing.
    if (!snapshot_) {
        auto fresh = std::make_shared<Snapshot>(static_cast<std::size_t>(triggersByListener.Count()));
        triggersByListener.CopyTo(*fresh, 0);
        snapshot_ = std::move(fresh);
    }
    const std::shared_ptr<const Snapshot> snapshot = snapshot_;

    const unsigned seen = changeCount_;
    // A change while held lands in the dictionary's own order when the hold ends, which a snapshot
    // taken meanwhile (pending entries first) does not show: drop it then. Declared before the hold
    // so that it runs after the release, also on a handler's exception.
    struct DropChangedSnapshot {
        ActionMap& map;
        unsigned seen;
        ~DropChangedSnapshot() {
            if (map.changeCount_ != seen) map.snapshot_.reset();
        }
    } dropChanged{*this, seen};
    Acquisition<decltype(triggersByListener)> hold(triggersByListener);
    for (const auto& entry : *snapshot) {
        // Only a change since the snapshot can make an entry stale; without one, skip the look-up.
        if (changeCount_ != seen) {
            TriggerRef current;
            if (!triggersByListener.TryGetValue(entry.Key, current) || !(current == entry.Value)) continue;
        }
        entry.Value->Invoke(notification);
    }
}

std::string NotificationManager::ActionMap::ToString() const {
    return "{\"notificationType\":\"" + sys::detail::Demangle(notificationType_.name()) +
           "\",\"numListeners\":" + std::to_string(numListeners()) + "}";
}

// ---- NotificationManager ----

NotificationManager::NotificationManager() = default;

// A copy starts with no subscriptions.
NotificationManager::NotificationManager(const NotificationManager& other)
    : INotificationListener(), INotificationListenerSimple(), INotificationListenerPredicate(),
      INotificationListenerComplete(), INotifier(), IListenAndNotify(),
      engine::ComponentT<NotificationManager, BaseManager>(other) {}

NotificationManager::~NotificationManager() = default;

void NotificationManager::OnCreate() { BaseManager::OnCreate(); }

void NotificationManager::ListenTrigger(INotificationListener* listener, std::type_index notificationType,
                                        TriggerRef trigger) {
    CheckListener(listener);
    std::shared_ptr<ActionMap> actionMap;
    if (!actionMapsByNotificationType.TryGetValue(notificationType, actionMap)) {
        actionMap = std::make_shared<ActionMap>(notificationType);
        actionMapsByNotificationType.Add(notificationType, actionMap);
        ForgetTypeLookups();
    }
    actionMap->Add(listener, std::move(trigger));

    std::shared_ptr<ListenerMap> listenerMap;
    if (!listenerMapByListener.TryGetValue(listener, listenerMap)) {
        listenerMap = std::make_shared<ListenerMap>();
        listenerMapByListener.Add(listener, listenerMap);
    }
    listenerMap->Add(notificationType);
}

bool NotificationManager::IsListeningType(INotificationListener* listener, std::type_index notificationType) {
    if (listener == nullptr) return false;
    std::shared_ptr<ListenerMap> listenerMap;
    return listenerMapByListener.TryGetValue(listener, listenerMap) && listenerMap->Contains(notificationType);
}

void NotificationManager::StopListenerType(INotificationListener* listener, std::type_index notificationType) {
    CheckListener(listener);
    std::shared_ptr<ListenerMap> listenerMap;
    if (!listenerMapByListener.TryGetValue(listener, listenerMap) || !listenerMap->Contains(notificationType)) return;

    RemoveFromActionMap(listener, notificationType);
    listenerMap->Remove(notificationType);
    if (listenerMap->numNotificationTypes() == 0) listenerMapByListener.Remove(listener);
}

void NotificationManager::StopListener(INotificationListener* listener) {
    CheckListener(listener);
    std::shared_ptr<ListenerMap> listenerMap;
    if (!listenerMapByListener.TryGetValue(listener, listenerMap)) return;
    listenerMap->Invoke(
        [this, listener](std::type_index notificationType) { RemoveFromActionMap(listener, notificationType); });
    listenerMapByListener.Remove(listener);
}

void NotificationManager::RemoveFromActionMap(INotificationListener* listener, std::type_index notificationType) {
    std::shared_ptr<ActionMap> actionMap;
    if (!actionMapsByNotificationType.TryGetValue(notificationType, actionMap)) return;
    actionMap->Remove(listener);
    if (actionMap->numListeners() == 0) {
        actionMapsByNotificationType.Remove(notificationType);
        ForgetTypeLookups();
    }
}

void NotificationManager::ForgetTypeLookups() noexcept {
    actionMapByTypeInfo.clear();
    lastType = nullptr;
    lastActionMap = nullptr;
}

void NotificationManager::Trigger(const INotification& notification) {
    const std::type_info* type = &typeid(notification);
    if (type != lastType) {
        auto known = actionMapByTypeInfo.find(type);
        if (known == actionMapByTypeInfo.end()) {
            std::shared_ptr<ActionMap> found;
            actionMapsByNotificationType.TryGetValue(std::type_index(*type), found);
            known = actionMapByTypeInfo.emplace(type, std::move(found)).first;
        }
        lastType = type;
        lastActionMap = &known->second;
    }
    if (!*lastActionMap) return;
    // The local reference keeps the map alive when its last listener stops during the dispatch
    // (which also empties the look-ups).
    const std::shared_ptr<ActionMap> actionMap = *lastActionMap;
    actionMap->Trigger(notification);
}

bool NotificationManager::HasActionMap(std::type_index notificationType) const {
    return actionMapsByNotificationType.ContainsKey(notificationType);
}

bool NotificationManager::HasListenerMap(INotificationListener* listener) const {
    return listener != nullptr && listenerMapByListener.ContainsKey(listener);
}

}  // namespace Quorvale::NotificationManagement
