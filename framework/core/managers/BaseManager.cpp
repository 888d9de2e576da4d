/*
 * Keeps a manager's managed objects in two maps and passes the registry's life-cycle calls on to
 * the manager's hooks. Registration puts an object in the ordinary map, and persisting moves it to
 * the other, which decides whether deactivation or shutdown ends it. Passes over the maps work on
 * snapshots, because the code they call may change the maps. An Activation and its manager point
 * at each other until Complete cuts both links, whichever of the two goes first.
 */
#include "framework/core/managers/BaseManager.hpp"

#include <vector>

#include "framework/core/execution/AsyncExecutorCollection.hpp"
#include "framework/core/managers/HierarchyHelper.hpp"
#include "framework/core/managers/Initialiser.hpp"

namespace Quorvale {

BaseManager::BaseManager(const BaseManager& other)
    : NotificationManagement::INotificationListener(), KilnBehaviour(other) {}

Quorvale::Initialiser* BaseManager::Initialiser() const noexcept {
    // Unchecked cast: RegisterInitialiser stores an Initialiser here, and a null reference stays
    // null.
    return static_cast<Quorvale::Initialiser*>(initialiser_.get());
}

BaseManager::~BaseManager() {
    // Clears the record's pointer to this manager, so the record's own destructor later finds null
    // instead of a destroyed object.
    if (activation != nullptr) activation->Complete();
}

void BaseManager::OnCreate() {
    KilnBehaviour::OnCreate();
    managedObjectMap.Clear();
    persistentManagedObjectMap.Clear();
}

void BaseManager::OnLoadSceneAssets(const std::shared_ptr<IAssetHandle>& parentHandle) { (void)parentHandle; }

void BaseManager::OnAssetSceneLoaded(const std::shared_ptr<IScene>& scene,
                                     const std::shared_ptr<IAssetHandle>& parentHandle) {
    (void)scene;
    (void)parentHandle;
}

void BaseManager::OnDeactivate() { DisposeAll(managedObjectMap); }

void BaseManager::OnShutdown() {
    // Ordinary objects are not ended here; they rely on OnDeactivate having run before.
    DisposeAll(persistentManagedObjectMap);
    AsynchronousExecutors().Dispose();
}

void BaseManager::DisposeAll(ManagedSet& set) {
    // Besides allowing changes to the set during the loop, the snapshot holds a reference to each
    // plain object, so one released early stays valid for the lookup below. With A, B and C, if
    // disposing A releases B, B is skipped and C is next.
    std::vector<ManagedPtr> snapshot;
    snapshot.reserve(static_cast<std::size_t>(set.Count()));
    for (const auto& entry : set) snapshot.push_back(entry.Value);
    for (const auto& managed : snapshot) {
        // A dispose may release or persist other objects of the set (a handle finalised by its
        // child's cancel releases its parent): those are passed over, each object ends once.
        if (!set.ContainsKey(managed.get())) continue;
        managed->Dispose();
        set.Remove(managed.get());
    }
}

void BaseManager::RegisterManaged(ManagedPtr managedObject, const std::function<void()>& initialise) {
    // Taken before the pointer is moved into the map, since the rollback still needs it.
    IManaged<>* key = managedObject.get();
    // Limits the rollback to an entry made by this call: when a second registration of the same
    // object throws, the first entry stays.
    bool added = false;
    if (!managedObjectMap.ContainsKey(key)) {
        managedObjectMap.Add(key, std::move(managedObject));
        added = true;
    }
    try {
        // Runs with the object already in the map, so its OnInitialise can persist it or look it
        // up.
        initialise();
    } catch (...) {
        // Refused (already registered with a manager): this manager must not end it later.
        if (added) managedObjectMap.Remove(key);
        throw;
    }
}

void BaseManager::PersistManagedObject(IManaged<>* managedObject) {
    if (managedObject == nullptr) throw sys::ArgumentNullException("managedObject");
    // Holds the object while it is in neither map; without it, Remove could destroy a plain object
    // before Add. An object that is already only persistent passes all the checks below and
    // nothing changes.
    ManagedPtr owned;
    const bool wasOrdinary = managedObjectMap.TryGetValue(managedObject, owned);
    if (wasOrdinary) managedObjectMap.Remove(managedObject);
    const bool wasPersistent = persistentManagedObjectMap.ContainsKey(managedObject);
    if (wasOrdinary && !wasPersistent) {
        persistentManagedObjectMap.Add(managedObject, std::move(owned));
        return;
    }
    if (wasOrdinary && wasPersistent) {
        throw sys::InvalidOperationException("Managed object was both persistent and non-persistent");
    }
    if (!wasOrdinary && !wasPersistent) {
        // Not added: the manager would end an object it does not own.
        throw sys::InvalidOperationException(
            "Managed object cannot be found. Ensure that it is created with CreateManaged*Object()?");
    }
}

void BaseManager::ReleaseManagedObject(IManaged<>* managedObject) {
    if (managedObject == nullptr) throw sys::ArgumentNullException("managedObject");
    // Dispose may drop the object's entry along the way; this reference keeps a plain object alive
    // until the method returns. A borrowed component gains no ownership from it.
    ManagedPtr keepAlive;
    if (!managedObjectMap.TryGetValue(managedObject, keepAlive)) {
        persistentManagedObjectMap.TryGetValue(managedObject, keepAlive);
    }
    managedObject->Dispose();
    const bool ordinary = managedObjectMap.Remove(managedObject);
    const bool persistent = persistentManagedObjectMap.Remove(managedObject);
    if (!ordinary && !persistent) {
        throw sys::InvalidOperationException("Object is not owned by this manager. Ensure " +
                                             ShortTypeNameOf(typeid(*this)) +
                                             ".Create/RegisterManagedObject was called");
    }
    if (ordinary && persistent) {
        throw sys::InvalidOperationException("Managed object was both persistent and non-persistent");
    }
}

void BaseManager::ForEachManaged(const std::function<void(IManaged<>&)>& action) const {
    // The action may register, persist or release objects. Those added during the pass are not
    // visited, and those released during it still are.
    std::vector<ManagedPtr> snapshot;
    snapshot.reserve(static_cast<std::size_t>(managedObjectMap.Count() + persistentManagedObjectMap.Count()));
    for (const auto& entry : managedObjectMap) snapshot.push_back(entry.Value);
    for (const auto& entry : persistentManagedObjectMap) snapshot.push_back(entry.Value);
    for (const auto& managed : snapshot) action(*managed);
}

void BaseManager::ValidateManager() const {
    // Also null before RegisterInitialiser has run, or once the initialiser's scene is gone, so
    // the exception is not limited to shutdown.
    if (!initialiser_) {
        throw sys::InvalidOperationException("Manager has been shut down and cannot be used at this point in time");
    }
}

bool BaseManager::IsManaged(const IManaged<>* managedObject) const {
    // The cast only matches the map's key type; the lookup does not touch the object.
    return managedObject != nullptr && managedObjectMap.ContainsKey(const_cast<IManaged<>*>(managedObject));
}

bool BaseManager::IsPersistentManaged(const IManaged<>* managedObject) const {
    return managedObject != nullptr && persistentManagedObjectMap.ContainsKey(const_cast<IManaged<>*>(managedObject));
}

// Uses the pointer purely as a key and never dereferences it, so it works for a component that is
// being destroyed.
void BaseManager::ForgetManagedObject(IManaged<>* managedObject) noexcept {
    if (managedObject == nullptr) return;
    managedObjectMap.Remove(managedObject);
    persistentManagedObjectMap.Remove(managedObject);
}

// ---- Activation ----

BaseManager::Activation::Activation(BaseManager* manager) : manager(nullptr) {
    // Both checks come before either link is written, so a refused record leaves the manager's
    // current one in place.
    if (manager == nullptr) throw sys::ArgumentNullException("manager");
    if (manager->activation != nullptr) throw sys::InvalidOperationException("Manager is already being activated");
    this->manager = manager;
    manager->activation = this;
}

void BaseManager::Activation::RegisterInitialiser(Quorvale::Initialiser* ownerInitialiser, bool initial) {
    // Set before the hooks, so they can already use Initialiser(). A manager registered first with
    // initial true and later with false gets OnInitialise once and OnRegister twice.
    manager->initialiser_ = ownerInitialiser;
    if (initial) manager->OnInitialise();
    manager->OnRegister();
}

void BaseManager::Activation::ActivateInitialiser(bool firstActivation) { manager->OnActivate(firstActivation); }

void BaseManager::Activation::DeactivateInitialiser() { manager->OnDeactivate(); }

void BaseManager::Activation::ShutdownInitialiser() {
    manager->OnShutdown();
    manager->SetEnabled(false);
    // Cleared last: OnShutdown overrides can still reach the initialiser, while ValidateManager
    // throws from here on.
    manager->initialiser_ = nullptr;
}

void BaseManager::Activation::Complete() {
    // Makes repeated calls harmless, as an explicit call may be followed by the one in the
    // destructor.
    if (manager == nullptr) return;
    if (manager->activation == this) manager->activation = nullptr;
    manager = nullptr;
}

}  // namespace Quorvale
