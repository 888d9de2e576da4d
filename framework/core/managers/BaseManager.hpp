#pragma once
// A manager: a long-lived service component on its own object under the manager registry. The
// registry drives its hooks through a BaseManager::Activation record; the manager owns its managed
// objects (ordinary ones end at its next deactivation, persistent ones at its shutdown).
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/core/scene/component.hpp"
#include "engine/lang/errors.hpp"
#include "framework/collections/generic/Dictionary.hpp"
#include "framework/collections/generic/List.hpp"
#include "framework/core/execution/KilnBehaviour.hpp"
#include "framework/core/managers/IAssetHandle.hpp"
#include "framework/core/managers/IManaged.hpp"
#include "framework/core/managers/IScene.hpp"
#include "framework/core/notifications/INotification.hpp"

namespace Quorvale {

class Initialiser;
class Manager;
class ManagerRoot;

class BaseManager : public KilnBehaviour, public virtual NotificationManagement::INotificationListener {
public:
    class Activation;
    class IErrorHandler;

    // The initialiser that acquired the manager in the current scene; null after shutdown.
    Quorvale::Initialiser* Initialiser() const noexcept;

    // Scene asset hooks, called by the scene initialiser while the scene's assets load.
    virtual void OnLoadSceneAssets(const std::shared_ptr<IAssetHandle>& parentHandle);
    virtual void OnAssetSceneLoaded(const std::shared_ptr<IScene>& scene,
                                    const std::shared_ptr<IAssetHandle>& parentHandle);

    // ---- managed objects ----
    // Constructs a TObject from the arguments and registers it.
    template <class TObject, class... Args>
    std::shared_ptr<TObject> CreateManagedObject(Args&&... args);
    // A null object is ignored; otherwise it joins the ordinary set and its OnInitialise runs.
    template <class TObject>
    void RegisterManagedObject(const std::shared_ptr<TObject>& managedObject);
    template <class TBehaviour>
    void RegisterManagedBehaviour(TBehaviour* managedBehaviour);
    template <class TScriptableObject>
    void RegisterManagedScriptableObject(const std::shared_ptr<TScriptableObject>& managedScriptableObject);
    // Moves a registered object into the persistent set.
    void PersistManagedObject(IManaged<>* managedObject);
    // Disposes the object and removes it from the manager.
    void ReleaseManagedObject(IManaged<>* managedObject);
    // Every managed object that is a TManaged: the ordinary set first, then the persistent set.
    template <class TManaged>
    Collections::Generic::List<TManaged*> GetManagedObjects() const;
    void ForEachManaged(const std::function<void(IManaged<>&)>& action) const;
    void ValidateManager() const;

    // Whether the object is in the ordinary / persistent set (for diagnostics and tests).
    bool IsManaged(const IManaged<>* managedObject) const;
    bool IsPersistentManaged(const IManaged<>* managedObject) const;
    // Drops a managed component that the engine destroyed, without disposing it again.
    void ForgetManagedObject(IManaged<>* managedObject) noexcept;

    // Creation step: the KilnBehaviour one, then the two sets.
    void OnCreate() override;

protected:
    BaseManager() = default;
    // A copy has no sets, no initialiser and no activation of its own.
    BaseManager(const BaseManager& other);
public:
    ~BaseManager() override;

protected:

    // Life cycle, driven by the registry (see ManagerRoot). Overrides of OnDeactivate and
    // OnShutdown call the base.
    virtual void OnInitialise() {}
    virtual void OnRegister() {}
    virtual void OnActivate(bool firstActivation) { (void)firstActivation; }
    virtual void OnDeactivate();
    virtual void OnShutdown();

private:
    friend class ManagerRoot;
    using ManagedPtr = std::shared_ptr<IManaged<>>;
    // The same identity as a set member, without owning anything.
    static ManagedPtr Key(const IManaged<>* managedObject) {
        return ManagedPtr(std::shared_ptr<void>(), const_cast<IManaged<>*>(managedObject));
    }
    void RegisterManaged(ManagedPtr managedObject, const std::function<void()>& initialise);
    // Disposes every object of the set that is still in it at its turn; objects that leave the
    // set meanwhile are passed over, objects that join it meanwhile stay for the next pass.
    using ManagedSet = Collections::Generic::Dictionary<IManaged<>*, ManagedPtr>;
    static void DisposeAll(ManagedSet& set);

    Activation* activation = nullptr;
    // Reads null should the initialiser's scene be gone while the manager still names it.
    engine::Ref<engine::Component> initialiser_;
    // The two sets, keyed by identity; the value owns a plain managed object and only borrows a
    // managed component (the engine owns those).
    ManagedSet managedObjectMap;
    ManagedSet persistentManagedObjectMap;
};

// The per-acquisition record of one manager (see ManagerRoot).
class BaseManager::Activation {
public:
    // Fails with "Manager is already being activated" when the manager has an unfinished record.
    explicit Activation(BaseManager* manager);
    ~Activation() { Complete(); }
    Activation(const Activation&) = delete;
    Activation& operator=(const Activation&) = delete;

    BaseManager* Manager() const noexcept { return manager; }

    void RegisterInitialiser(Quorvale::Initialiser* ownerInitialiser, bool initial);
    void ActivateInitialiser(bool firstActivation);
    void DeactivateInitialiser();
    void ShutdownInitialiser();
    void Complete();

private:
    BaseManager* manager;
};

// Receives the errors of a manager that the user must see.
class BaseManager::IErrorHandler {
public:
    virtual ~IErrorHandler() = default;
    virtual void OnError(Quorvale::Manager* manager, const std::string& message,
                         std::function<void()> recoveryAction) = 0;
    virtual void OnError(Quorvale::Manager* manager, const std::string& title, const std::string& message,
                         const std::string& confirm, std::function<void()> recoveryAction) = 0;
};

// ---- templates ----

template <class TObject, class... Args>
std::shared_ptr<TObject> BaseManager::CreateManagedObject(Args&&... args) {
    auto managedObject = std::make_shared<TObject>(std::forward<Args>(args)...);
    RegisterManagedObject(managedObject);
    return managedObject;
}

namespace detail {
template <class TObject>
auto* OwnerAs(BaseManager* manager) {
    using TManager = typename TObject::ManagerType;
    auto* owner = dynamic_cast<TManager*>(manager);
    if (!owner) {
        throw sys::InvalidCastException("Manager " + sys::text_detail::TypeText(typeid(*manager)) +
                                        " cannot own a " + sys::text_detail::TypeText(typeid(TObject)));
    }
    return owner;
}
}  // namespace detail

template <class TObject>
void BaseManager::RegisterManagedObject(const std::shared_ptr<TObject>& managedObject) {
    if (!managedObject) return;
    auto* owner = detail::OwnerAs<TObject>(this);
    TObject* raw = managedObject.get();
    RegisterManaged(std::static_pointer_cast<IManaged<>>(managedObject), [raw, owner] { raw->OnInitialise(owner); });
}

template <class TBehaviour>
void BaseManager::RegisterManagedBehaviour(TBehaviour* managedBehaviour) {
    if (!managedBehaviour) return;
    auto* owner = detail::OwnerAs<TBehaviour>(this);
    // The engine owns the component: the set only borrows it (it leaves the set when destroyed).
    RegisterManaged(Key(static_cast<IManaged<>*>(managedBehaviour)),
                    [managedBehaviour, owner] { managedBehaviour->OnInitialise(owner); });
}

template <class TScriptableObject>
void BaseManager::RegisterManagedScriptableObject(const std::shared_ptr<TScriptableObject>& managedScriptableObject) {
    RegisterManagedObject(managedScriptableObject);
}

template <class TManaged>
Collections::Generic::List<TManaged*> BaseManager::GetManagedObjects() const {
    Collections::Generic::List<TManaged*> found;
    ForEachManaged([&found](IManaged<>& managed) {
        if (auto* match = dynamic_cast<TManaged*>(&managed)) found.Add(match);
    });
    return found;
}

}  // namespace Quorvale
