/*
 * Acquires the managers a scene with assets needs and gives the scene manager two callbacks, one
 * to prepare and one to load. The load step asks the asset manager for the named asset scene, or
 * for a load group when no scene is named, then passes the resulting handle to the acquired
 * managers and announces it with a notification. Once loading ends, the completion hook is
 * deferred to an update pass. The nested scene type presents the initialiser's own scene as an
 * IScene.
 */
#include "framework/core/managers/SceneInitialiser.hpp"

#include "engine/core/scene/object.hpp"
#include "engine/lang/errors.hpp"
#include "framework/core/execution/AsyncExecutorCollection.hpp"
#include "framework/core/execution/DefaultAsynchronousOperation.hpp"
#include "framework/core/logging/DebugManager.hpp"
#include "framework/core/managers/ManagerBinding.hpp"
#include "framework/core/notifications/NotificationLoadSceneAssets.hpp"
#include "framework/core/notifications/NotificationManager.hpp"

namespace Quorvale {

// The listener is a virtual base, so this constructor has to initialise it itself. Only the two
// settings are copied; the scenes and manager pointers start null until the copy runs its own
// OnCreate and OnInitialise.
SceneInitialiser::SceneInitialiser(const SceneInitialiser& other)
    : NotificationManagement::INotificationListener(), Initialiser(other), assetSceneName(other.assetSceneName),
      makeAssetSceneActive(other.makeAssetSceneActive) {}

// The header only forward-declares DebugManager, so the field holds a plain component and the cast
// is made here, where the type is complete. OnInitialise stores nothing but a DebugManager in it;
// before that the result is null.
Quorvale::DebugManager* SceneInitialiser::debugManager() const noexcept {
    return static_cast<Quorvale::DebugManager*>(debugManager_.get());
}

void SceneInitialiser::OnCreate() {
    Initialiser::OnCreate();
    initialiserScene = std::make_shared<InitialiserScene>(sceneObject().scene());
}

void SceneInitialiser::OnInitialise() {
    Initialiser::OnInitialise();
    sceneManager_ = ManagerBinding<ISceneManager>::Acquire(*this);
    assetManager_ = ManagerBinding<IAssetLoader>::Acquire(*this);
    debugManager_ = AcquireManager<Quorvale::DebugManager>();
    // LoadAssets is handed out only here, so without a scene manager the load step never runs.
    if (sceneManager_ != nullptr) {
        // Through the virtual slot, so a subclass's prepare step is the one handed over.
        sceneManager_->SetPrepareLoadAssetsAction(
            [this](std::function<void(bool)> completion) { PrepareLoadAssets(std::move(completion)); });
        sceneManager_->SetLoadAssetsAction([this](std::function<void()> completion) { LoadAssets(std::move(completion)); });
    }
    RegisterForUpdate(Execution::UpdateType::Update);
}

Execution::UpdateState SceneInitialiser::OnUpdate() { return Execution::UpdateState::Updating; }

void SceneInitialiser::OnDeactivate() { Initialiser::OnDeactivate(); }

void SceneInitialiser::PrepareLoadAssets(std::function<void(bool)> completionAction) { completionAction(true); }

void SceneInitialiser::OnLoadSceneAssets(const std::shared_ptr<IAssetHandle>& parentHandle) {
    for (BaseManager* manager : AcquiredManagers()) manager->OnLoadSceneAssets(parentHandle);
}

void SceneInitialiser::OnAssetSceneLoaded(const std::shared_ptr<IScene>& scene,
                                          const std::shared_ptr<IAssetHandle>& parentHandle) {
    // Activation comes first, so the managers' hooks already run with the new scene active. They
    // are called even when activation is skipped.
    if (makeAssetSceneActive && sceneManager_ != nullptr) sceneManager_->SetActiveScene(scene);
    for (BaseManager* manager : AcquiredManagers()) manager->OnAssetSceneLoaded(scene, parentHandle);
}

void SceneInitialiser::DeferSceneInitialisationComplete() {
    AsynchronousExecutors().DeferExecution([this] { OnSceneInitialisationComplete(); }, Execution::UpdateType::Update);
}

void SceneInitialiser::LoadAssets(std::function<void()> completionAction) {
    std::shared_ptr<IAssetHandle> handle;
    if (assetManager_ == nullptr) {
        // Nothing can load without an asset manager: the step is done at once.
        completionAction();
        // Because the hook is deferred, the managers' OnLoadSceneAssets calls below still come
        // before OnSceneInitialisationComplete.
        DeferSceneInitialisationComplete();
    } else if (assetSceneName.empty()) {
        handle = assetManager_->CreateAssetLoadGroup(
            std::make_shared<DefaultAsynchronousOperation<>>(), nullptr,
            [this, completionAction] {
                completionAction();
                DeferSceneInitialisationComplete();
            },
            false);
    } else {
        // The completion needs the handle, which exists only once the load has been asked for. The
        // handle holds the operation, so the operation holds the handle weakly (else neither ends).
        auto handleCell = std::make_shared<std::weak_ptr<IAssetHandle>>();
        auto operation = std::make_shared<DefaultAsynchronousOperation<std::shared_ptr<IScene>>>(
            [this, handleCell](std::shared_ptr<IScene> scene) {
                // Stored before the hooks and the notification, so AssetScene() already answers
                // with the new scene inside them.
                assetSceneObject = scene;
                OnAssetSceneLoaded(scene, handleCell->lock());
                if (auto* bus = NotificationManager()) bus->Trigger(NotificationAssetSceneLoaded(scene));
                DeferSceneInitialisationComplete();
            });
        // Here the loader receives the completion directly and the deferral sits in the
        // operation's callback; the other two branches do both in one place.
        handle = assetManager_->LoadAssetScene(assetSceneName, operation, nullptr, completionAction, false);
        *handleCell = handle;
    }
    // The handle is null when there is no asset manager, so overrides and listeners must accept
    // null. Managers hear of the load before the notification's listeners do.
    OnLoadSceneAssets(handle);
    if (auto* bus = NotificationManager()) bus->Trigger(NotificationLoadSceneAssets(handle));
}

// ---- InitialiserScene ----

void SceneInitialiser::InitialiserScene::TransferRootGameObjects(const std::vector<engine::SceneObject*>& rootGameObjectList) {
    for (engine::SceneObject* object : rootGameObjectList) engine::Scenes::MoveObjectToScene(object, kilnScene);
}

engine::SceneObject* SceneInitialiser::InitialiserScene::CreateGameObject() { return kilnScene.CreateObject(); }

engine::SceneObject* SceneInitialiser::InitialiserScene::CreateGameObject(const std::string& name) {
    return kilnScene.CreateObject(name);
}

void SceneInitialiser::InitialiserScene::Unload(bool destroyGameObjects) {
    (void)destroyGameObjects;
    throw sys::InvalidOperationException("Cannot manually unload an initialiser scene");
}

void SceneInitialiser::InitialiserScene::Persist() {
    throw sys::NotImplementedException("Persist not implemented on initialiser scene");
}

}  // namespace Quorvale
