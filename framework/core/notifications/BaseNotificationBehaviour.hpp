#pragma once
// A framework component that listens to and raises notifications without belonging to a manager.
// Its start step finds the scene's initialiser and takes the bus from it; game code may call Setup
// itself. BaseNotificationBehaviour<> is the plain form, BaseNotificationBehaviour<TProxy> the
// form that also carries a proxy object.
#include <typeindex>

#include "engine/core/scene/ref.hpp"
#include "engine/lang/errors.hpp"
#include "framework/core/execution/KilnBehaviour.hpp"
#include "framework/core/managers/IInitialiser.hpp"
#include "framework/core/notifications/INotification.hpp"

namespace Quorvale {

namespace NotificationManagement {
class NotificationManager;
}

template <class TProxy = void>
class BaseNotificationBehaviour;

template <>
class BaseNotificationBehaviour<void> : public KilnBehaviour,
                                        public virtual NotificationManagement::IListenAndNotify {
public:
    using NotificationManagement::INotificationListenerComplete::IsListening;
    using NotificationManagement::INotificationListenerComplete::StopListener;
    using NotificationManagement::INotificationListenerPredicate::Listen;

    // The bus operations need a completed Setup, except StopListener(listener), which does nothing
    // without a bus.
    void ListenTrigger(NotificationManagement::INotificationListener* listener, std::type_index notificationType,
                       NotificationManagement::TriggerRef trigger) final;
    bool IsListeningType(NotificationManagement::INotificationListener* listener,
                         std::type_index notificationType) final;
    void StopListenerType(NotificationManagement::INotificationListener* listener,
                          std::type_index notificationType) final;
    void StopListener(NotificationManagement::INotificationListener* listener) final;
    void Trigger(const NotificationManagement::INotification& notification) final;

    // Keeps the initialiser and takes the scene's bus from it.
    virtual void Setup(IInitialiser* initialiser);

    // Start step: set up with the first active initialiser of the loaded scenes, if there is one.
    void OnStart() override;
    // Destruction step: ends its own subscriptions (not while the application quits), then the base.
    void OnDestroy() override;

    bool HasBus() const noexcept { return static_cast<bool>(notificationManager); }

protected:
    BaseNotificationBehaviour() = default;
    BaseNotificationBehaviour(const BaseNotificationBehaviour& other);

    IInitialiser* Initialiser() const noexcept { return initialiser_; }

private:
    NotificationManagement::NotificationManager& Bus() const;

    IInitialiser* initialiser_ = nullptr;
    engine::Ref<NotificationManagement::NotificationManager> notificationManager;
};

template <class TProxy>
class BaseNotificationBehaviour : public BaseNotificationBehaviour<void> {
public:
    void Setup(IInitialiser*) override { throw sys::InvalidOperationException("Call Setup(initialiser, proxy) instead."); }
    virtual void Setup(IInitialiser* initialiser, TProxy proxy) {
        BaseNotificationBehaviour<void>::Setup(initialiser);
        proxy_ = std::move(proxy);
    }
    void OnDestroy() override {
        proxy_ = TProxy{};
        BaseNotificationBehaviour<void>::OnDestroy();
    }

protected:
    BaseNotificationBehaviour() = default;
    BaseNotificationBehaviour(const BaseNotificationBehaviour& other) : BaseNotificationBehaviour<void>(other) {}

    const TProxy& proxy() const noexcept { return proxy_; }

private:
    TProxy proxy_{};
};

}  // namespace Quorvale
