#pragma once
// The manager registry: owns every manager of the running scene, one object per manager under
// the "ManagerRoot" object, and carries managers from scene to scene through acquisitions.
//
// An acquisition: BeginManagerAcquisition (every previous manager gets OnDeactivate), then
// AcquireManager for each manager the scene needs (taken over or created; a new one gets
// OnInitialise, every acquired one OnRegister; dependencies acquired from OnRegister enter the
// map first), then EndManagerAcquisition (OnActivate(first) for each acquired manager in map
// order, then OnShutdown and destruction for the previous managers nobody acquired again).
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/core/scene/component.hpp"
#include "engine/core/scene/object.hpp"
#include "engine/lang/event.hpp"
#include "framework/collections/generic/Dictionary.hpp"
#include "framework/collections/generic/HashSet.hpp"
#include "framework/collections/generic/List.hpp"
#include "framework/core/execution/KilnBehaviour.hpp"
#include "framework/core/managers/BaseManager.hpp"

namespace Quorvale {

class Initialiser;

class ManagerRoot : public engine::ComponentT<ManagerRoot, KilnBehaviour> {
public:
    static inline const std::string LogCategory = "Quorvale.Hierarchy.ManagerRoot";

    ManagerRoot() = default;
    ManagerRoot(const ManagerRoot&);
    ~ManagerRoot() override;

    bool InInitialise() const noexcept { return inInitialise_; }

    void BeginManagerAcquisition();
    template <class TManager>
    TManager* AcquireManager(Initialiser* initialiser) {
        return AcquireManager<TManager>(initialiser, typeid(TManager));
    }
    // The manager registered under managerType for this acquisition: taken over from the previous
    // one, or created as a TManager on an object named after managerType.
    template <class TManager>
    TManager* AcquireManager(Initialiser* initialiser, std::type_index managerType);
    void EndManagerAcquisition();
    // Closes a failed acquisition so that the next one can run: every record is completed, and
    // the previous managers not taken over stay registered (now under owner, when given) for the
    // next acquisition to take over or shut down. No manager hook runs. A new manager whose
    // OnInitialise or OnRegister failed has already been destroyed by AcquireManager.
    void AbortManagerAcquisition(Initialiser* owner = nullptr);

    template <class TManager>
    TManager* GetManager() const;
    template <class TManager>
    bool TryGetManager(TManager*& manager) const;
    BaseManager* GetManagerByType(std::type_index managerType) const;
    bool TryGetManagerByType(std::type_index managerType, BaseManager*& manager) const;
    // The managers in acquisition order.
    Collections::Generic::List<BaseManager*> MappedManagers() const;
    // The registered managers that implement TInterface, in acquisition order; cached until the
    // next acquisition begins.
    template <class TInterface>
    Collections::Generic::List<TInterface*> GetManagerImplementerList();

    // The type's name without namespaces: the name of a manager's object.
    static std::string ShortTypeName(std::type_index type);

    void OnCreate() override;
    void OnDestroy() override;

private:
    using Creator = std::function<BaseManager*(engine::SceneObject*)>;
    BaseManager* Acquire(Initialiser* initialiser, std::type_index managerType, const Creator& create);
    void OnSceneLoaded(engine::Scene scene);

    // Previous acquisition's managers not yet taken over; null outside an acquisition.
    std::unique_ptr<Collections::Generic::Dictionary<std::type_index, BaseManager*>> transferedManagerMap;
    Collections::Generic::Dictionary<std::type_index, BaseManager*> managerMap;
    Collections::Generic::Dictionary<BaseManager*, std::shared_ptr<BaseManager::Activation>> activationMap;
    Collections::Generic::Dictionary<std::type_index, std::shared_ptr<void>> implementerManagerMap;
    bool inInitialise_ = false;
    Collections::Generic::HashSet<BaseManager*> newManagers;
    // Types whose OnInitialise/OnRegister is running, innermost last: acquiring one of them again
    // would make a second manager of that type.
    std::vector<std::type_index> registering_;
    sys::SubscriptionId sceneLoadedSubscription_ = 0;
    bool subscribed_ = false;
};

// ---- templates ----

template <class TManager>
TManager* ManagerRoot::AcquireManager(Initialiser* initialiser, std::type_index managerType) {
    static_assert(std::is_base_of_v<BaseManager, TManager>, "AcquireManager needs a manager type");
    BaseManager* manager = Acquire(initialiser, managerType, [](engine::SceneObject* object) -> BaseManager* {
        return object->AddComponent<TManager>();
    });
    auto* typed = dynamic_cast<TManager*>(manager);
    if (!typed) {
        throw sys::InvalidCastException("The manager registered under " + ShortTypeName(managerType) + " is a " +
                                        sys::text_detail::TypeText(typeid(*manager)) + ", not a " +
                                        sys::text_detail::TypeText(typeid(TManager)));
    }
    return typed;
}

template <class TManager>
TManager* ManagerRoot::GetManager() const {
    BaseManager* manager = GetManagerByType(typeid(TManager));
    if (auto* typed = dynamic_cast<TManager*>(manager)) return typed;
    throw sys::InvalidCastException("The manager registered under " + ShortTypeName(typeid(TManager)) + " is a " +
                                    sys::text_detail::TypeText(typeid(*manager)));
}

template <class TManager>
bool ManagerRoot::TryGetManager(TManager*& manager) const {
    BaseManager* found = nullptr;
    if (TryGetManagerByType(typeid(TManager), found)) {
        manager = dynamic_cast<TManager*>(found);
        return manager != nullptr;
    }
    manager = nullptr;
    return false;
}

template <class TInterface>
Collections::Generic::List<TInterface*> ManagerRoot::GetManagerImplementerList() {
    using ListType = Collections::Generic::List<TInterface*>;
    std::shared_ptr<void> cached;
    if (implementerManagerMap.TryGetValue(typeid(TInterface), cached)) return *std::static_pointer_cast<ListType>(cached);
    auto list = std::make_shared<ListType>();
    for (const auto& entry : managerMap) {
        if (auto* implementer = dynamic_cast<TInterface*>(entry.Value)) list->Add(implementer);
    }
    implementerManagerMap.Add(typeid(TInterface), list);
    return *list;
}

}  // namespace Quorvale
