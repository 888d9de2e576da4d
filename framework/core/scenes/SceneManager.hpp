#pragma once
// The framework's manager of scene changes. Every scene initialiser acquires it, so one instance
// is carried from scene to scene. A scene change (LoadScene) loads the next scene beside the
// current one, makes it active, waits until its initialiser has activated the managers, unloads
// the previous scene, releases unreferenced assets and then runs the new scene's prepare and load
// steps (handed over by its scene initialiser). Further scenes load additively, one at a time
// (LoadSceneAdditive); CreateScene makes empty ones. Each scene it loads or creates is a
// SceneManager::Scene, a managed object of the manager: ordinary ones are queued for unloading
// at the manager's next deactivation (every scene change) and unloaded at its activation.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/scene/component.hpp"
#include "engine/core/time/routine.hpp"
#include "engine/core/scene/scene.hpp"
#include "engine/lang/enum.hpp"
#include "framework/collections/generic/Dictionary.hpp"
#include "framework/collections/generic/HashSet.hpp"
#include "framework/collections/generic/List.hpp"
#include "framework/core/execution/IHandle.hpp"
#include "framework/core/logging/DebugLogging.hpp"
#include "framework/core/managers/IScene.hpp"
#include "framework/core/managers/ISceneManager.hpp"
#include "framework/core/managers/ManagedObject.hpp"
#include "framework/core/managers/Manager.hpp"

namespace Quorvale {

class CoroutineExecutor;

class SceneManager : public engine::ComponentT<SceneManager, Manager>, public ISceneManager {
public:
    enum class State { Idle = 0, LoadingScene = 1, WaitingForActivation = 2, Activated = 3, PreparingLoad = 4, LoadingAssets = 5 };

    using IScene = Quorvale::IScene;
    // The handle of an additive load.
    class ISceneLoadHandle : public IHandle {};
    class Scene;

    static inline const DebugLogging::Category LogCategory{"Quorvale.SceneManager"};

    // Stands in for the engine's release of unreferenced assets, which the engine layer does not
    // have: called once per transition, after the previous scene is unloaded and before the next
    // scene's assets load. Empty by default.
    static inline std::function<void()> releaseUnusedAssets;

    // Makes the scene initialisers acquire this class as their scene manager.
    static void Bind();

    SceneManager() = default;
    SceneManager(const SceneManager& other);
    ~SceneManager() override;

    bool Busy() const noexcept { return currentState != State::Idle; }
    State CurrentState() const noexcept { return currentState; }
    // Whether the name is one of this manager's own loads.
    bool IsManagedSceneLoad(const std::string& sceneName) const override;

    // The scene initialiser's prepare and load steps: accepted only inside an open acquisition and
    // only when none is pending.
    void SetPrepareLoadAssetsAction(std::function<void(std::function<void(bool)>)> prepareLoadAssets) override;
    void SetLoadAssetsAction(std::function<void(std::function<void()>)> loadAssets) override;

    // Starts a scene change; only while Idle, and not into the current scene.
    void LoadScene(const std::string& sceneName);
    // Queues an additive load. The completion receives the loaded scene, or null when no scene of
    // that name could be loaded; the cancel action runs when the load is cancelled. Loads run one
    // at a time, in the order asked.
    std::shared_ptr<ISceneLoadHandle> LoadSceneAdditive(const std::string& sceneName,
                                                        std::function<void(std::shared_ptr<IScene>)> completionAction,
                                                        std::function<void()> cancelAction);
    // An empty engine scene named `name` holding the given root objects, already Loaded.
    std::shared_ptr<IScene> CreateScene(const std::string& name, bool persistent,
                                        const std::vector<engine::SceneObject*>& transferObjectList);
    // The scene must be a Scene of this manager.
    void SetActiveScene(const std::shared_ptr<IScene>& sceneInterface) override;

    // The scene the manager treats as current.
    const engine::Scene& CurrentScene() const noexcept { return currentScene; }
    // The name the next transition reports as previous; empty before the first transition.
    const std::optional<std::string>& PreviousSceneName() const noexcept { return previousSceneName; }

    // Creation step: the manager's, then the empty collections.
    void OnCreate() override;
    // Start step: the first scene's loading of assets.
    void OnStart() override;

protected:
    void OnInitialise() override;
    void OnActivate(bool firstActivation) override;
    void OnDeactivate() override;
    void OnShutdown() override;

private:
    class AdditiveSceneLoader;
    friend class Scene;

    engine::Routine LoadSceneRoutine(std::string sceneName, engine::Scene previousScene);
    engine::Routine ForeignSceneRoutine(engine::Scene scene);
    engine::Routine AdditiveSceneRoutine(std::shared_ptr<AdditiveSceneLoader> loader);
    void EnterLoadingAssets(const std::string& sceneName);
    void OnPrepareLoadAssetsComplete(const std::string& sceneName, bool success);
    void OnLoadAssetsComplete(const std::string& sceneName);
    void FinishTransition(const std::string& sceneName);
    void OnSceneLoaded(engine::Scene scene);
    void StartAdditiveLoader(std::shared_ptr<AdditiveSceneLoader> loader);
    void StartNextAdditiveLoader();
    void UnloadQueuedScenes();
    void AddToUnloadList(const std::shared_ptr<Scene>& scene);

    State currentState = State::Idle;
    engine::Scene currentScene;
    std::function<void(std::function<void(bool)>)> prepareLoadAssets;
    std::function<void(std::function<void()>)> loadAssets;
    Collections::Generic::List<std::shared_ptr<Scene>> unloadSceneList;
    std::optional<std::string> previousSceneName;
    Collections::Generic::HashSet<std::string> loadingSceneMap;
    Collections::Generic::Dictionary<std::string, std::shared_ptr<AdditiveSceneLoader>> additiveSceneLoadersBySceneName;
    std::shared_ptr<AdditiveSceneLoader> currentAdditiveSceneLoader;

    std::shared_ptr<CoroutineExecutor> foreignSceneExecutor_;
    sys::SubscriptionId sceneLoadedSubscription_ = 0;
    bool subscribed_ = false;
};

// A scene the manager loaded or created.
class SceneManager::Scene : public ManagedObject<SceneManager>,
                            public SceneManager::IScene,
                            public SceneManager::ISceneLoadHandle,
                            public std::enable_shared_from_this<SceneManager::Scene> {
public:
    enum class State { Loading = 0, Loaded = 1, Unloaded = 2, Cancelled = 3, Failed = 4 };

    Scene() = default;

    std::string Name() const override;
    std::vector<engine::SceneObject*> RootGameObjectList() const override;
    void TransferRootGameObjects(const std::vector<engine::SceneObject*>& rootGameObjectList) override;
    engine::SceneObject* CreateGameObject() override;
    engine::SceneObject* CreateGameObject(const std::string& name) override;
    // Only while Loaded: unloads the scene and releases it from the manager.
    void Unload(bool destroyGameObjects) override;
    // The scene then survives the manager's deactivation at scene changes.
    void Persist() override;
    // Only while Loading: Cancelled, the cancel action once; true. Otherwise false.
    bool Cancel() override;

    // Only while Loaded: (optionally) destroys the root objects, then asks the engine to unload it.
    void UnloadInternal(bool destroyGameObjects);

    // End of the scene (its disposal): a loading scene is cancelled, a loaded one queued for
    // unloading at the manager's next activation.
    void OnShutdown() override;

    State state() const noexcept { return state_; }
    const engine::Scene& kilnScene() const noexcept { return kilnScene_; }
    // "[Scene: name=..., state=...]"
    std::string ToString() const;

private:
    friend class SceneManager;
    std::string sceneName_;
    engine::Scene kilnScene_;
    State state_ = State::Loading;
    std::function<void()> cancelAction;
};

}  // namespace Quorvale

SYS_ENUM(Quorvale::SceneManager::State, "Quorvale.SceneManager+State", Idle, LoadingScene, WaitingForActivation,
         Activated, PreparingLoad, LoadingAssets)
SYS_ENUM(Quorvale::SceneManager::Scene::State, "Quorvale.SceneManager+Scene+State", Loading, Loaded, Unloaded,
         Cancelled, Failed)
