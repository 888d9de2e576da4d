/*
 * Runs a scene's start and end around the registry's acquisition. The creation step fetches the
 * shared ManagerRoot; the start step opens an acquisition there, acquires managers in OnInitialise
 * and closes it, which activates the acquired managers and shuts down the previous ones that were
 * not taken over. Manager lookups go straight to the registry, so they need a registry reference
 * that is still set.
 */
#include "framework/core/managers/Initialiser.hpp"

#include "engine/core/scene/object.hpp"
#include "engine/core/scene/scene.hpp"
#include "framework/core/execution/ExecutionManager.hpp"
#include "framework/core/managers/HierarchyHelper.hpp"
#include "framework/core/notifications/NotificationManager.hpp"

namespace Quorvale {

using NotificationManagement::NotificationManager;

// The unchecked cast holds because OnInitialise alone fills the field, with exactly this type.
NotificationManager* Initialiser::NotificationManager() const noexcept {
    return static_cast<NotificationManagement::NotificationManager*>(notificationManager_.get());
}

Quorvale::ExecutionManager* Initialiser::ExecutionManager() const noexcept {
    return static_cast<Quorvale::ExecutionManager*>(executionManager_.get());
}

ManagerRoot& Initialiser::Root() const { return *managerRoot_; }

bool Initialiser::InInitialise() const { return Root().InInitialise(); }

BaseManager* Initialiser::GetManagerByType(std::type_index managerType) const {
    return Root().GetManagerByType(managerType);
}

bool Initialiser::TryGetManagerByType(std::type_index managerType, BaseManager*& manager) const {
    return Root().TryGetManagerByType(managerType, manager);
}

Collections::Generic::List<BaseManager*> Initialiser::AcquiredManagers() const { return Root().MappedManagers(); }

void Initialiser::OnCreate() {
    managerRoot_ = HierarchyHelper::GetChildOfQuorvaleRoot<ManagerRoot>();
    KilnBehaviour::OnCreate();
}

void Initialiser::OnStart() {
    // A registry that ended itself (a scene without initialiser was loaded) is made afresh.
    if (!managerRoot_) managerRoot_ = HierarchyHelper::GetChildOfQuorvaleRoot<ManagerRoot>();
    ManagerRoot& root = Root();
    try {
        root.BeginManagerAcquisition();
        // BeginManagerAcquisition has already deactivated the previous managers, so the old
        // initialiser follows them, before OnInitialise registers managers with this one.
        if (Initialiser* transfer = FindTransferInitialiser()) transfer->OnDeactivate();
        OnInitialise();
        root.EndManagerAcquisition();
    } catch (...) {
        // The failure still reaches the engine's report; the registry must serve the next scene.
        root.AbortManagerAcquisition(this);
        throw;
    }
    // Outside the try because the acquisition is closed by now: a throwing OnActivate leaves the
    // managers active.
    OnActivate();
}

void Initialiser::OnDestroy() {
    OnShutdown();
    KilnBehaviour::OnDestroy();
}

void Initialiser::OnInitialise() {
    executionManager_ = AcquireManager<Quorvale::ExecutionManager>();
    notificationManager_ = AcquireManager<NotificationManagement::NotificationManager>();
}

void Initialiser::OnShutdown() {
    // The bus is null when the object goes before its start step ran, or when the bus was
    // destroyed first.
    if (auto* bus = NotificationManager()) bus->StopListener(this);
}

// Looks at root objects only and returns the first match in scene order; null for the first scene,
// which has nothing to take over.
Initialiser* Initialiser::FindTransferInitialiser() const {
    const engine::Scene own = sceneObject().scene();
    const int count = engine::Scenes::sceneCount();
    for (int i = 0; i < count; ++i) {
        engine::Scene scene = engine::Scenes::GetSceneAt(i);
        if (scene == own) continue;
        for (engine::SceneObject* root : scene.GetRootObjects()) {
            if (auto* initialiser = root->GetComponent<Initialiser>()) return initialiser;
        }
    }
    return nullptr;
}

}  // namespace Quorvale
