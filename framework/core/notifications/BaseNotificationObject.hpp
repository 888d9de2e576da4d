/*
 * Declares the data asset in two layers: the void specialisation holds the bus link and the
 * forwarding calls, and the general template derives from it and adds the proxy. Create makes the
 * instance and runs the protected Setup before handing it out, so callers receive an asset that is
 * already connected. Dispose unwinds in the opposite order: proxy, subscriptions, then the
 * data-asset base.
 */
#pragma once
// A framework data asset that listens to and raises notifications without belonging to a manager.
// Made with Create, which sets it up at once. BaseNotificationObject<> is the plain form,
// BaseNotificationObject<TProxy> the form that also carries a proxy object.
#include <memory>
#include <typeindex>

#include "engine/core/scene/ref.hpp"
#include "engine/lang/errors.hpp"
#include "framework/core/execution/KilnScriptableObject.hpp"
#include "framework/core/managers/IInitialiser.hpp"
#include "framework/core/notifications/INotification.hpp"

namespace Quorvale {

namespace NotificationManagement {
// A declaration is enough here, since only the source file calls into the manager.
class NotificationManager;
}

// The default argument makes the empty form BaseNotificationObject<> select the void
// specialisation.
template <class TProxy = void>
class BaseNotificationObject;

// Must stand before the general template, which uses it as its base class.
template <>
class BaseNotificationObject<void> : public KilnScriptableObject,
                                     public virtual NotificationManagement::IListenAndNotify {
public:
    using NotificationManagement::INotificationListenerComplete::IsListening;
    using NotificationManagement::INotificationListenerComplete::StopListener;
    using NotificationManagement::INotificationListenerPredicate::Listen;

    // A new, enabled instance, set up with the initialiser.
    template <class TController>
    static std::shared_ptr<TController> Create(IInitialiser* initialiser) {
        auto controller = KilnScriptableObject::CreateInstance<TController>();
        // The cast gives access to the protected Setup, which a derived controller need not
        // expose. The call is still virtual, so a controller's own override runs; if it throws,
        // the caller gets no instance.
        static_cast<BaseNotificationObject<void>&>(*controller).Setup(initialiser);
        return controller;
    }

    // The bus operations need a completed Setup.
    void ListenTrigger(NotificationManagement::INotificationListener* listener, std::type_index notificationType,
                       NotificationManagement::TriggerRef trigger) final;
    bool IsListeningType(NotificationManagement::INotificationListener* listener,
                         std::type_index notificationType) final;
    void StopListenerType(NotificationManagement::INotificationListener* listener,
                          std::type_index notificationType) final;
    void StopListener(NotificationManagement::INotificationListener* listener) final;
    void Trigger(const NotificationManagement::INotification& notification) final;

    // Ends its own subscriptions, then the data-asset base.
    void Dispose() override;

protected:
    BaseNotificationObject() = default;

    virtual void Setup(IInitialiser* initialiser);
    IInitialiser* initialiser() const noexcept { return initialiser_; }

private:
    NotificationManagement::NotificationManager& Bus() const;

    // A plain pointer that this class never deletes; the initialiser must outlive its use here.
    IInitialiser* initialiser_ = nullptr;
    engine::Ref<NotificationManagement::NotificationManager> notificationManager;
};

template <class TProxy>
class BaseNotificationObject : public BaseNotificationObject<void> {
public:
    template <class TController>
    static std::shared_ptr<TController> Create(IInitialiser* initialiser, TProxy proxy) {
        auto controller = KilnScriptableObject::CreateInstance<TController>();
        static_cast<BaseNotificationObject<TProxy>&>(*controller).Setup(initialiser, std::move(proxy));
        return controller;
    }
    // Hides the one-argument Create inherited from the void form, so leaving out the proxy fails
    // before an instance is made.
    template <class TController>
    static std::shared_ptr<TController> Create(IInitialiser*) {
        throw sys::InvalidOperationException("Call Create(initialiser, proxy) instead.");
    }

    void Dispose() override {
        // Lets go of the proxy by assigning a default value, so TProxy must be
        // default-constructible and assignable.
        proxy_ = TProxy{};
        BaseNotificationObject<void>::Dispose();
    }

protected:
    BaseNotificationObject() = default;

    void Setup(IInitialiser*) override { throw sys::InvalidOperationException("Call Setup(initialiser, proxy) instead."); }
    virtual void Setup(IInitialiser* initialiser, TProxy proxy) {
        // The base goes first: a null initialiser throws there and the old proxy stays in place.
        BaseNotificationObject<void>::Setup(initialiser);
        proxy_ = std::move(proxy);
    }
    const TProxy& proxy() const noexcept { return proxy_; }

private:
    TProxy proxy_{};
};

}  // namespace Quorvale
