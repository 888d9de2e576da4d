/*
 * Keeps the managers alive across scenes and decides at each scene change which continue.
 * BeginManagerAcquisition sets the current managers aside and deactivates them; Acquire moves a
 * requested one back or creates it; EndManagerAcquisition activates the acquired ones, then shuts
 * down and destroys what is left aside. A failure in between must be followed by
 * AbortManagerAcquisition, which closes the acquisition and keeps the remaining managers. A scene
 * loaded outside the scene manager and without an initialiser ends the managers and the registry.
 */
#include "framework/core/managers/ManagerRoot.hpp"

#include <algorithm>
#include <vector>

#include "engine/core/time/routine.hpp"
#include "engine/core/scene/scene.hpp"
#include "engine/lang/types.hpp"
#include "framework/core/managers/HierarchyHelper.hpp"
#include "framework/core/managers/ISceneManager.hpp"
#include "framework/core/managers/Initialiser.hpp"

namespace Quorvale {

namespace {

// Pops the innermost registering type on every way out.
class RegisteringScope {
public:
    RegisteringScope(std::vector<std::type_index>& stack, std::type_index type) : stack_(stack) {
        stack_.push_back(type);
    }
    ~RegisteringScope() {
        // AbortManagerAcquisition clears the same stack, and popping an empty vector is undefined
        // behaviour.
        if (!stack_.empty()) stack_.pop_back();
    }
    RegisteringScope(const RegisteringScope&) = delete;
    RegisteringScope& operator=(const RegisteringScope&) = delete;

private:
    std::vector<std::type_index>& stack_;
};

struct Leftover {
    std::type_index type;
    BaseManager* manager;
};

}  // namespace

// Copies the base part only; the other registry's managers and scene subscription stay with it.
ManagerRoot::ManagerRoot(const ManagerRoot& other) : engine::ComponentT<ManagerRoot, KilnBehaviour>(other) {}

ManagerRoot::~ManagerRoot() {
    // The handler captures this, so a subscription that OnDestroy did not end must not outlive the
    // object.
    if (subscribed_) engine::Scenes::sceneLoaded().Unsubscribe(sceneLoadedSubscription_);
}

// Cuts the namespace but keeps template arguments. The separator is searched before the first '<'
// only: "A::Box<B::C>" gives the head "A::Box" and the result "Box<B::C>", where a search of the
// whole name would give "C>".
std::string ManagerRoot::ShortTypeName(std::type_index type) {
    std::string name = sys::detail::Demangle(type.name());
    const std::size_t templateStart = name.find('<');
    const std::string head = name.substr(0, templateStart);
    const std::size_t lastSeparator = head.rfind("::");
    if (lastSeparator == std::string::npos) return name;
    return name.substr(lastSeparator + 2);
}

void ManagerRoot::OnCreate() {
    KilnBehaviour::OnCreate();
    sceneLoadedSubscription_ = engine::Scenes::sceneLoaded().Subscribe(
        [this](engine::Scene scene, engine::LoadSceneMode) { OnSceneLoaded(scene); });
    subscribed_ = true;
}

void ManagerRoot::OnDestroy() {
    if (subscribed_) {
        engine::Scenes::sceneLoaded().Unsubscribe(sceneLoadedSubscription_);
        subscribed_ = false;
    }
    KilnBehaviour::OnDestroy();
}

// ---- acquisition ----

void ManagerRoot::BeginManagerAcquisition() {
    inInitialise_ = true;
    transferedManagerMap = std::make_unique<Collections::Generic::Dictionary<std::type_index, BaseManager*>>(
        std::move(managerMap));
    managerMap = Collections::Generic::Dictionary<std::type_index, BaseManager*>();
    implementerManagerMap.Clear();

    // Iterates over a copy, so that manager code run by a deactivation cannot disturb the loop by
    // changing the map.
    std::vector<BaseManager*> previous;
    for (const auto& entry : *transferedManagerMap) previous.push_back(entry.Value);
    for (BaseManager* manager : previous) {
        auto record = std::make_shared<BaseManager::Activation>(manager);
        activationMap.Add(manager, record);
        record->DeactivateInitialiser();
    }
}

BaseManager* ManagerRoot::Acquire(Initialiser* initialiser, std::type_index managerType, const Creator& create) {
    if (!inInitialise_) {
        throw sys::InvalidOperationException("AcquireManager may only be called from the OnInitialise method");
    }
    BaseManager* manager = nullptr;
    // A repeated request gets the same manager and does not register it again.
    if (managerMap.TryGetValue(managerType, manager)) return manager;

    // A type enters managerMap only after its registration, so without this check a cycle would
    // recurse without end. If A acquires B and B acquires A, the stack holds A, B and the message
    // shows "A -> B -> A".
    if (std::find(registering_.begin(), registering_.end(), managerType) != registering_.end()) {
        std::string chain;
        for (const auto& type : registering_) chain += ShortTypeName(type) + " -> ";
        throw sys::InvalidOperationException("Manager " + ShortTypeName(managerType) +
                                             " is acquired while it is being registered (" + chain +
                                             ShortTypeName(managerType) +
                                             "): a manager must not acquire its own type from OnInitialise or "
                                             "OnRegister, directly or through other managers");
    }

    std::shared_ptr<BaseManager::Activation> record;
    bool isNew = false;
    if (transferedManagerMap && transferedManagerMap->TryGetValue(managerType, manager)) {
        // Taken out so that EndManagerAcquisition does not shut it down as a leftover; its
        // activation record from BeginManagerAcquisition is used again.
        transferedManagerMap->Remove(managerType);
        record = activationMap.Item(manager);
    } else {
        engine::SceneObject* object = engine::SceneObject::Create(ShortTypeName(managerType));
        manager = create(object);
        record = std::make_shared<BaseManager::Activation>(manager);
        activationMap.Add(manager, record);
        newManagers.Add(manager);
        isNew = true;
    }
    manager->transform().SetParent(&transform(), false);

    try {
        RegisteringScope scope(registering_, managerType);
        record->RegisterInitialiser(initialiser, isNew);
    } catch (...) {
        if (isNew) {
            // It never reached the map: nothing would ever shut it down.
            newManagers.Remove(manager);
            record->Complete();
            activationMap.Remove(manager);
            engine::Destroy(&manager->sceneObject());
        } else if (transferedManagerMap) {
            // Back with the previous managers, so that an acquisition can still take it over or end it.
            transferedManagerMap->Add(managerType, manager);
        }
        throw;
    }
    // Added last, so a manager acquired during this registration enters the map before the one
    // that asked for it.
    managerMap.Add(managerType, manager);
    return manager;
}

void ManagerRoot::EndManagerAcquisition() {
    std::vector<BaseManager*> shutDown;
    try {
        std::vector<BaseManager*> acquired;
        for (const auto& entry : managerMap) acquired.push_back(entry.Value);
        for (BaseManager* manager : acquired) {
            activationMap.Item(manager)->ActivateInitialiser(newManagers.Contains(manager));
        }
        if (transferedManagerMap) {
            std::vector<Leftover> leftovers;
            for (const auto& entry : *transferedManagerMap) leftovers.push_back({entry.Key, entry.Value});
            for (const auto& entry : leftovers) {
                // Noted before its shutdown runs, so that a manager whose shutdown throws is still
                // destroyed by the handler below.
                shutDown.push_back(entry.manager);
                // Removed first as well, or AbortManagerAcquisition would put a manager that is
                // being destroyed back into managerMap.
                transferedManagerMap->Remove(entry.type);
                activationMap.Item(entry.manager)->ShutdownInitialiser();
            }
            for (BaseManager* manager : shutDown) engine::Destroy(&manager->sceneObject());
            // Emptied so that the handler cannot destroy these objects a second time.
            shutDown.clear();
            transferedManagerMap.reset();
        }
    } catch (...) {
        // Managers whose shutdown ran (or began) are ended; the others stay for the next
        // acquisition (the caller aborts this one).
        for (BaseManager* manager : shutDown) engine::Destroy(&manager->sceneObject());
        // inInitialise_ is still set here; AbortManagerAcquisition relies on that, as it returns
        // at once when no acquisition is open.
        throw;
    }
    for (const auto& entry : activationMap) entry.Value->Complete();
    activationMap.Clear();
    newManagers.Clear();
    inInitialise_ = false;
}

void ManagerRoot::AbortManagerAcquisition(Initialiser* owner) {
    if (!inInitialise_) return;
    if (transferedManagerMap) {
        for (const auto& entry : *transferedManagerMap) {
            // A type that was already acquired keeps its new entry; the rest return as they were.
            if (!managerMap.ContainsKey(entry.Key)) managerMap.Add(entry.Key, entry.Value);
        }
        transferedManagerMap.reset();
    }
    // The previous initialiser's scene is about to go; the managers stay with this one.
    if (owner != nullptr) {
        for (const auto& entry : managerMap) entry.Value->initialiser_ = owner;
    }
    for (const auto& entry : activationMap) entry.Value->Complete();
    activationMap.Clear();
    newManagers.Clear();
    registering_.clear();
    implementerManagerMap.Clear();
    inInitialise_ = false;
}

// ---- lookups ----

BaseManager* ManagerRoot::GetManagerByType(std::type_index managerType) const { return managerMap.Item(managerType); }

bool ManagerRoot::TryGetManagerByType(std::type_index managerType, BaseManager*& manager) const {
    return managerMap.TryGetValue(managerType, manager);
}

// Returns a separate list, so later changes to the map do not affect the caller's loop.
Collections::Generic::List<BaseManager*> ManagerRoot::MappedManagers() const {
    Collections::Generic::List<BaseManager*> managers(managerMap.Count());
    for (const auto& entry : managerMap) managers.Add(entry.Value);
    return managers;
}

// ---- scenes loaded outside the scene manager ----

namespace {

Initialiser* FindInitialiser(const engine::Scene& scene) {
    // The scene is examined a frame after it loaded and may be gone by then.
    if (!scene.IsValid()) return nullptr;
    for (engine::SceneObject* root : scene.GetRootObjects()) {
        if (auto* initialiser = root->GetComponent<Initialiser>()) return initialiser;
    }
    return nullptr;
}

}  // namespace

void ManagerRoot::OnSceneLoaded(engine::Scene scene) {
    ISceneManager* sceneManager = nullptr;
    for (const auto& entry : managerMap) {
        // The scene manager's class belongs to a later module, so it is found by its interface;
        // without one, loaded scenes are ignored.
        if ((sceneManager = dynamic_cast<ISceneManager*>(entry.Value)) != nullptr) break;
    }
    if (sceneManager == nullptr || sceneManager->IsManagedSceneLoad(scene.name())) return;

    // The lambda captures nothing: coroutine parameters are copied into the coroutine's frame,
    // whereas captures would die with the temporary closure at the first suspension.
    StartCoroutine([](ManagerRoot* self, engine::Scene loaded) -> engine::Routine {
        co_await engine::NextFrame{};
        if (FindInitialiser(loaded) != nullptr) co_return;
        // No initialiser will take over: every manager ends, and so does the registry.
        engine::Destroy(&self->sceneObject());
        try {
            // With nothing acquired in between, each previous manager is a leftover and gets shut
            // down.
            self->BeginManagerAcquisition();
            self->EndManagerAcquisition();
        } catch (...) {
            // Called without an owner, so the surviving managers keep the initialiser they had.
            self->AbortManagerAcquisition();
            throw;
        }
    }(this, scene));
}

}  // namespace Quorvale
