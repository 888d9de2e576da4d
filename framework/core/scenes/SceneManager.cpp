/*
 * Drives a scene change as a coroutine guarded by one state field, and runs a separate
 * one-at-a-time queue of additive loads. LoadScene moves the state from Idle to LoadingScene;
 * LoadSceneRoutine loads the new scene, waits for OnActivate to set Activated, unloads the old
 * scene and calls EnterLoadingAssets. From there the optional prepare step and the optional load
 * step run through callbacks, which end in Idle. Scenes loaded elsewhere arrive through the
 * engine's sceneLoaded event and join the same path once a load step has been handed over. The
 * names in loadingSceneMap tell the two sources apart, so a name has to be entered before its load
 * starts.
 */
#include "framework/core/scenes/SceneManager.hpp"

#include <utility>

#include "engine/core/scene/object.hpp"
#include "engine/lang/errors.hpp"
#include "engine/lang/text.hpp"
#include "framework/core/execution/AsyncExecutorCollection.hpp"
#include "framework/core/execution/CoroutineExecutor.hpp"
#include "framework/core/logging/PerformanceCounterHelper.hpp"
#include "framework/core/managers/Initialiser.hpp"
#include "framework/core/managers/ManagerBinding.hpp"
#include "framework/core/scenes/NotificationSceneTransitionComplete.hpp"

namespace Quorvale {

namespace {

std::string StateName(SceneManager::State state) { return std::string(sys::EnumName(state)); }

// A timing sample with nested phases that is withdrawn, unlogged, when its routine is cut off
// (the manager shut down mid-load), so no sample is left running.
class Timing {
public:
    explicit Timing(std::string name) : handle(PerformanceCounterHelper::BeginTiming(std::move(name))) {}
    ~Timing() {
        // A handle that is no longer listed has nothing left to withdraw, which is how a sample
        // that ran to its final End passes through here untouched.
        if (!handle || !PerformanceCounterHelper::counterHandles().Contains(handle)) return;
        // A nested phase holds its parent: end those first, or the two would keep each other.
        if (auto counter = std::dynamic_pointer_cast<PerformanceCounterHelper::Counter>(handle)) {
            while (counter->hasNestedCounters()) counter->RemoveLastNestedCounter();
        }
        handle->Cancel();
    }
    // A copy would share the handle, and the first of the two destroyed would cancel a sample the
    // other still uses.
    Timing(const Timing&) = delete;
    Timing& operator=(const Timing&) = delete;
    void Begin(std::string nested) { PerformanceCounterHelper::BeginTiming(handle, std::move(nested)); }
    // Ends the running nested phase, or the sample itself when none runs.
    void End() { PerformanceCounterHelper::EndTiming(handle); }

private:
    PerformanceCounterHelper::Handle handle;
};

// Every program that has the scene manager gets it from its scene initialisers.
[[maybe_unused]] const bool boundAtStart = (SceneManager::Bind(), true);

}  // namespace

// One queued or running additive load.
class SceneManager::AdditiveSceneLoader {
public:
    AdditiveSceneLoader(std::string name, std::shared_ptr<Scene> loaderScene,
                        std::function<void(std::shared_ptr<IScene>)> completion, std::function<void()> cancel)
        : sceneName(std::move(name)), scene(std::move(loaderScene)), completionAction(std::move(completion)) {
        // The cancel action lives in the scene rather than in the loader, because the scene is the
        // handle the caller receives and Scene::Cancel is what runs it.
        scene->cancelAction = std::move(cancel);
    }

    std::string sceneName;
    std::shared_ptr<Scene> scene;
    std::function<void(std::shared_ptr<IScene>)> completionAction;
};

void SceneManager::Bind() { ManagerBinding<ISceneManager>::Bind<SceneManager>(); }

// Copies the base part alone. The queues, pending steps, state and subscription start at their
// defaults, so the copy's destructor does not unsubscribe the source's handler.
SceneManager::SceneManager(const SceneManager& other)
    : NotificationManagement::INotificationListener(), engine::ComponentT<SceneManager, Manager>(other) {}

SceneManager::~SceneManager() {
    // Covers a manager destroyed without OnShutdown; after OnShutdown the flag is false and
    // nothing is unsubscribed twice.
    if (subscribed_) engine::Scenes::sceneLoaded().Unsubscribe(sceneLoadedSubscription_);
}

bool SceneManager::IsManagedSceneLoad(const std::string& sceneName) const { return loadingSceneMap.Contains(sceneName); }

// ---- prepare and load steps ----

void SceneManager::SetPrepareLoadAssetsAction(std::function<void(std::function<void(bool)>)> action) {
    // The type needs its qualifier because plain Initialiser names the accessor function inside
    // this class.
    Quorvale::Initialiser* initialiser = Initialiser();
    if (initialiser == nullptr || !initialiser->InInitialise()) {
        throw sys::InvalidOperationException("PrepareLoadAssetsAction can only be assigned from Initialiser.OnInitialise");
    }
    // The slot is emptied when EnterLoadingAssets takes the action, so the next handover is
    // accepted from then on, even while the prepare step is still running.
    if (prepareLoadAssets) throw sys::InvalidOperationException("PrepareLoadAssets action has already been assigned");
    prepareLoadAssets = std::move(action);
}

void SceneManager::SetLoadAssetsAction(std::function<void(std::function<void()>)> action) {
    Quorvale::Initialiser* initialiser = Initialiser();
    if (initialiser == nullptr || !initialiser->InInitialise()) {
        throw sys::InvalidOperationException("LoadAssetsAction can only be assigned from Initialiser.OnInitialise");
    }
    // This slot is emptied either when the load step starts or when the prepare step reports
    // failure.
    if (loadAssets) throw sys::InvalidOperationException("LoadAssets action has already been assigned");
    loadAssets = std::move(action);
}

// ---- life cycle ----

void SceneManager::OnCreate() {
    Manager::OnCreate();
    unloadSceneList = Collections::Generic::List<std::shared_ptr<Scene>>();
    loadingSceneMap = Collections::Generic::HashSet<std::string>();
    additiveSceneLoadersBySceneName = Collections::Generic::Dictionary<std::string, std::shared_ptr<AdditiveSceneLoader>>();
}

void SceneManager::OnInitialise() {
    Manager::OnInitialise();
    engine::Ref<SceneManager> self(this);
    // The handler holds an engine reference and tests it on each call, so an event that arrives
    // after the manager is gone does nothing.
    sceneLoadedSubscription_ = engine::Scenes::sceneLoaded().Subscribe([self](engine::Scene scene, engine::LoadSceneMode) {
        if (SceneManager* manager = self.get()) manager->OnSceneLoaded(std::move(scene));
    });
    subscribed_ = true;
}

// This is the signal LoadSceneRoutine polls for. The scenes queued by Scene::OnShutdown are
// unloaded first, so that request is out before the transition goes on.
void SceneManager::OnActivate(bool firstActivation) {
    Manager::OnActivate(firstActivation);
    UnloadQueuedScenes();
    currentState = State::Activated;
}

void SceneManager::OnDeactivate() { Manager::OnDeactivate(); }

void SceneManager::OnShutdown() {
    if (subscribed_) {
        engine::Scenes::sceneLoaded().Unsubscribe(sceneLoadedSubscription_);
        subscribed_ = false;
    }
    // Scenes still in the queue are unloaded now rather than left for a later activation.
    UnloadQueuedScenes();
    Manager::OnShutdown();
}

void SceneManager::OnStart() {
    Manager::OnStart();
    // The first scene did not come through LoadScene, so the current scene is taken from the
    // engine. As previousSceneName is still empty, this transition reports no previous scene.
    currentScene = engine::Scenes::GetActiveScene();
    EnterLoadingAssets(currentScene.name());
}

void SceneManager::UnloadQueuedScenes() {
    // Works on a snapshot with the member list already cleared, so a scene added while the unloads
    // run is kept for the next call instead of disturbing the loop. Passing false skips the
    // explicit destruction of root objects.
    std::vector<std::shared_ptr<Scene>> queued;
    for (const auto& scene : unloadSceneList) queued.push_back(scene);
    unloadSceneList.Clear();
    for (const auto& scene : queued) scene->UnloadInternal(false);
}

void SceneManager::AddToUnloadList(const std::shared_ptr<Scene>& scene) { unloadSceneList.Add(scene); }

// ---- scene change ----

void SceneManager::LoadScene(const std::string& sceneName) {
    if (currentState != State::Idle) {
        throw sys::InvalidOperationException("Cannot load a scene when SceneManager is in state " +
                                             StateName(currentState));
    }
    if (currentScene.IsValid() && currentScene.name() == sceneName) {
        throw sys::ArgumentException("Cannot load into a scene from within itself (" + sceneName + ")");
    }
    // Copied now, because the load's completion callback overwrites currentScene before the
    // routine gets to unload the old one.
    engine::Scene previous = currentScene;
    // This manager now decides what is current: a scene loaded earlier without it is no longer awaited.
    if (foreignSceneExecutor_) {
        auto executor = std::move(foreignSceneExecutor_);
        if (executor->IsExecuting()) executor->Cancel();
    }
    // Entered before the coroutine starts the load, since OnSceneLoaded would otherwise take the
    // scene for one loaded without this manager and start a second asset step for it.
    loadingSceneMap.Add(sceneName);
    currentState = State::LoadingScene;
    StartCoroutine(LoadSceneRoutine(sceneName, std::move(previous)));
}

// The parameters are taken by value so that the coroutine owns them across its suspensions. The
// old scene is unloaded only after the new one has loaded and the manager has been activated, so a
// failed load leaves the old scene in place and current.
engine::Routine SceneManager::LoadSceneRoutine(std::string sceneName, engine::Scene previousScene) {
    Timing timing("WaiForSceneLoad." + sceneName);
    timing.Begin("loadingSceneOperation");
    auto load = engine::Scenes::LoadSceneAsync(sceneName, engine::LoadSceneMode::Additive);
    // The new scene becomes current and active as soon as the engine has loaded it, before its
    // initialiser's first frame, so that what the initialiser creates lands in the new scene.
    engine::Ref<SceneManager> self(this);
    // Shared rather than a plain local, because the callback may still run after the routine has
    // been cut off and its frame destroyed.
    auto loaded = std::make_shared<bool>(false);
    load->completed.Subscribe([self, sceneName, loaded](engine::LoadOperation& operation) {
        SceneManager* manager = self.get();
        if (manager == nullptr) return;
        manager->loadingSceneMap.Remove(sceneName);
        engine::Scene scene = engine::Scenes::GetSceneByName(sceneName);
        // Returning here leaves the flag false and currentScene unchanged, which the routine below
        // reads as a failed load.
        if (operation.failed() || !scene.IsValid()) return;
        *loaded = true;
        manager->currentScene = scene;
        engine::Scenes::SetActiveScene(scene);
    });
    co_await load;
    timing.End();

    if (!*loaded) {
        // Nothing will activate: the request ends here and the manager can take the next one.
        loadingSceneMap.Remove(sceneName);
        currentState = State::Idle;
        // The End after the await closed the nested phase; this one closes the sample itself.
        timing.End();
        DebugLogging::LogError(LogCategory, "Failed to load scene: '" + sceneName + "'." +
                                                (load->error().empty() ? std::string() : " " + load->error()));
        co_return;
    }

    timing.Begin("Activation");
    while (currentState != State::Activated) co_await engine::NextFrame{};
    timing.End();

    if (previousScene.IsValid()) {
        auto unload = engine::Scenes::UnloadSceneAsync(previousScene);
        co_await unload;
    }

    timing.Begin("UnloadUnusedAssets");
    if (releaseUnusedAssets) releaseUnusedAssets();
    // The engine's release completes on a later frame.
    co_await engine::NextFrame{};
    timing.End();
    timing.End();

    EnterLoadingAssets(sceneName);
}

// ---- loading of assets ----

void SceneManager::EnterLoadingAssets(const std::string& sceneName) {
    // A bare handle is used instead of Timing because the prepare step may complete long after
    // this method has returned. The completion ends the sample before it looks at the manager, so
    // the sample is closed even if the manager is gone.
    auto timing = PerformanceCounterHelper::BeginTiming("EnterLoadingAssets." + sceneName);
    engine::Ref<SceneManager> self(this);
    auto completion = [self, sceneName, timing](bool success) {
        PerformanceCounterHelper::EndTiming(timing);
        if (SceneManager* manager = self.get()) manager->OnPrepareLoadAssetsComplete(sceneName, success);
    };
    if (!prepareLoadAssets) {
        completion(true);
        return;
    }
    // The state is set and the slot emptied before the call, because the step may complete at
    // once. Setting the state afterwards would overwrite the Idle or LoadingAssets that the
    // completion had already stored.
    currentState = State::PreparingLoad;
    auto prepare = std::move(prepareLoadAssets);
    prepareLoadAssets = nullptr;
    prepare(completion);
}

// There are three outcomes. A failed prepare drops the pending load step and returns to Idle
// without a notification; success without a load step finishes directly; success with one runs it
// and finishes in OnLoadAssetsComplete.
void SceneManager::OnPrepareLoadAssetsComplete(const std::string& sceneName, bool success) {
    if (!success) {
        loadAssets = nullptr;
        currentState = State::Idle;
        return;
    }
    if (!loadAssets) {
        FinishTransition(sceneName);
        return;
    }
    currentState = State::LoadingAssets;
    Trigger(NotificationBeforeLoadSceneAssets());
    auto load = std::move(loadAssets);
    // A moved-from std::function has an unspecified value, so it is cleared explicitly; the setter
    // and ForeignSceneRoutine both test this slot for a pending step.
    loadAssets = nullptr;
    engine::Ref<SceneManager> self(this);
    load([self, sceneName] {
        if (SceneManager* manager = self.get()) manager->OnLoadAssetsComplete(sceneName);
    });
}

void SceneManager::OnLoadAssetsComplete(const std::string& sceneName) {
    // The names are settled and the state is Idle before the first Trigger, so a listener may call
    // LoadScene straight away. For example, a first transition into "Menu" reports no previous
    // scene, and a following one into "Level" reports "Menu" as previous.
    std::optional<std::string> previous = previousSceneName;
    previousSceneName = sceneName;
    currentState = State::Idle;
    Trigger(NotificationLoadSceneAssetsComplete());
    Trigger(NotificationSceneTransitionComplete(previous, sceneName));
}

// The ending without a load step: NotificationLoadSceneAssetsComplete is not raised, only the end
// of the transition.
void SceneManager::FinishTransition(const std::string& sceneName) {
    std::optional<std::string> previous = previousSceneName;
    previousSceneName = sceneName;
    currentState = State::Idle;
    Trigger(NotificationSceneTransitionComplete(previous, sceneName));
}

// ---- scenes loaded without this manager ----

void SceneManager::OnSceneLoaded(engine::Scene scene) {
    // Matching is by name, so a scene whose name is in the map is left to the routine that
    // requested it.
    if (loadingSceneMap.Contains(scene.name())) return;
    // The newest such scene is the one whose initialiser hands over the next load step.
    if (foreignSceneExecutor_) {
        auto executor = std::move(foreignSceneExecutor_);
        if (executor->IsExecuting()) executor->Cancel();
    }
    foreignSceneExecutor_ = StartCoroutine(ForeignSceneRoutine(std::move(scene)));
}

// Polls once a frame until a load step is pending and no transition is using the state. If no step
// is ever handed over it keeps waiting, until a newer scene or LoadScene cancels it.
engine::Routine SceneManager::ForeignSceneRoutine(engine::Scene scene) {
    currentScene = scene;
    const std::string sceneName = scene.name();
    // A load step already being run (a transition's) is not this scene's.
    while (!loadAssets || currentState == State::PreparingLoad || currentState == State::LoadingAssets ||
           currentState == State::LoadingScene) {
        co_await engine::NextFrame{};
    }
    // Cleared first because the call below can reach listeners at once; a LoadScene from one of
    // them would otherwise cancel the routine it is running in.
    foreignSceneExecutor_.reset();
    EnterLoadingAssets(sceneName);
}

// ---- additive loads ----

std::shared_ptr<SceneManager::ISceneLoadHandle> SceneManager::LoadSceneAdditive(
    const std::string& sceneName, std::function<void(std::shared_ptr<IScene>)> completionAction,
    std::function<void()> cancelAction) {
    auto scene = std::make_shared<Scene>();
    scene->sceneName_ = sceneName;
    auto loader = std::make_shared<AdditiveSceneLoader>(
        sceneName, scene,
        [completionAction](std::shared_ptr<IScene> loaded) {
            if (completionAction) completionAction(std::move(loaded));
        },
        [cancelAction]() {
            // The next queued load starts when the running one has ended, not here: a cancelled
            // load that is running still finishes (and unloads its scene) first.
            if (cancelAction) cancelAction();
        });
    // The running load is not in the dictionary. With A running and B queued, a second request for
    // B is refused, while a second request for A is queued.
    const bool queued = currentAdditiveSceneLoader != nullptr;
    // A refused request (its name already queued) leaves nothing behind that could end later.
    if (queued) additiveSceneLoadersBySceneName.Add(sceneName, loader);
    try {
        RegisterManagedObject(scene);
    } catch (...) {
        if (queued) additiveSceneLoadersBySceneName.Remove(sceneName);
        throw;
    }
    // An empty name is never a load of this manager; it fails at its turn.
    if (!sceneName.empty()) loadingSceneMap.Add(sceneName);
    if (!queued) StartAdditiveLoader(loader);
    return scene;
}

void SceneManager::StartAdditiveLoader(std::shared_ptr<AdditiveSceneLoader> loader) {
    // Set before the coroutine starts, because a routine that finishes at once clears it again
    // through StartNextAdditiveLoader. Set afterwards, it would stay occupied and later requests
    // would queue behind a load that had ended.
    currentAdditiveSceneLoader = loader;
    StartCoroutine(AdditiveSceneRoutine(std::move(loader)));
}

void SceneManager::StartNextAdditiveLoader() {
    currentAdditiveSceneLoader = nullptr;
    if (additiveSceneLoadersBySceneName.Count() == 0) return;
    std::string firstName;
    std::shared_ptr<AdditiveSceneLoader> first;
    for (const auto& entry : additiveSceneLoadersBySceneName) {
        // Key and value are copied out because the entry is removed before the loader starts. From
        // then on the same name can be queued again.
        firstName = entry.Key;
        first = entry.Value;
        break;
    }
    additiveSceneLoadersBySceneName.Remove(firstName);
    StartAdditiveLoader(std::move(first));
}

// Every exit calls StartNextAdditiveLoader, and a new exit must do the same, or
// currentAdditiveSceneLoader stays set and the queue stops.
engine::Routine SceneManager::AdditiveSceneRoutine(std::shared_ptr<AdditiveSceneLoader> loader) {
    Timing timing("AdditiveSceneLoader(" + loader->sceneName + ")");
    const std::shared_ptr<Scene>& scene = loader->scene;

    // Cancelled while queued: nobody wants the scene, so it is not loaded at all.
    if (scene->state_ == Scene::State::Cancelled) {
        timing.End();
        StartNextAdditiveLoader();
        co_return;
    }

    // Stays invalid for an empty name or a failed load; both then end as Failed, with a null scene
    // passed to the completion.
    engine::Scene kilnScene;
    if (!loader->sceneName.empty()) {
        timing.Begin("loadingSceneOperation");
        auto load = engine::Scenes::LoadSceneAsync(loader->sceneName, engine::LoadSceneMode::Additive);
        co_await load;
        timing.End();
        if (!load->failed()) kilnScene = load->scene();
    }

    // Cancel may have run during the await above. The engine has loaded the scene by now, so it is
    // unloaded again before the next load starts.
    if (kilnScene.IsValid() && scene->state_ == Scene::State::Cancelled) {
        timing.Begin("UnloadSceneDueToCancel");
        auto unload = engine::Scenes::UnloadSceneAsync(kilnScene);
        co_await unload;
        timing.End();
        timing.End();
        StartNextAdditiveLoader();
        co_return;
    }

    std::shared_ptr<IScene> result;
    if (kilnScene.IsValid()) {
        scene->kilnScene_ = kilnScene;
        scene->state_ = Scene::State::Loaded;
        result = scene;
    } else if (scene->state_ != Scene::State::Cancelled) {
        scene->state_ = Scene::State::Failed;
    }
    // A load that was cancelled and also failed skips this block: its cancel action has already
    // run, and the completion is not called as well.
    if (scene->state_ != Scene::State::Cancelled) {
        // The load is settled, so the action and whatever it captured are released.
        scene->cancelAction = nullptr;
        timing.Begin("CompletionAction");
        try {
            loader->completionAction(std::move(result));
        } catch (...) {
            // The queue moves on even when the caller's completion raises.
            timing.End();
            timing.End();
            StartNextAdditiveLoader();
            throw;
        }
        timing.End();
    }
    timing.End();
    StartNextAdditiveLoader();
}

// ---- created scenes ----

std::shared_ptr<SceneManager::IScene> SceneManager::CreateScene(const std::string& name, bool persistent,
                                                                const std::vector<engine::SceneObject*>& transferObjectList) {
    // The engine scene first: a name it refuses leaves no managed scene behind.
    engine::Scene kilnScene = engine::Scenes::CreateScene(name);
    auto scene = CreateManagedObject<Scene>();
    scene->sceneName_ = name;
    if (persistent) PersistManagedObject(scene.get());
    scene->kilnScene_ = kilnScene;
    for (engine::SceneObject* object : transferObjectList) engine::Scenes::MoveObjectToScene(object, kilnScene);
    // A new Scene starts as Loading. Marking it Loaded makes Unload work and lets OnShutdown queue
    // it instead of cancelling it.
    scene->state_ = Scene::State::Loaded;
    return scene;
}

void SceneManager::SetActiveScene(const std::shared_ptr<IScene>& sceneInterface) {
    // The cast gives null for a null argument and for a foreign IScene type, so both end in the
    // same exception as a scene of another manager.
    auto scene = std::dynamic_pointer_cast<Scene>(sceneInterface);
    if (!scene || scene->Manager() != this) {
        throw sys::InvalidCastException("Only a scene loaded or created by this SceneManager can be made active");
    }
    engine::Scenes::SetActiveScene(scene->kilnScene_);
}

// ---- Scene ----

std::string SceneManager::Scene::Name() const { return kilnScene_.IsValid() ? kilnScene_.name() : sceneName_; }

std::vector<engine::SceneObject*> SceneManager::Scene::RootGameObjectList() const {
    return kilnScene_.IsValid() ? kilnScene_.GetRootObjects() : std::vector<engine::SceneObject*>();
}

void SceneManager::Scene::TransferRootGameObjects(const std::vector<engine::SceneObject*>& rootGameObjectList) {
    for (engine::SceneObject* object : rootGameObjectList) engine::Scenes::MoveObjectToScene(object, kilnScene_);
}

engine::SceneObject* SceneManager::Scene::CreateGameObject() { return kilnScene_.CreateObject(); }

engine::SceneObject* SceneManager::Scene::CreateGameObject(const std::string& name) {
    return kilnScene_.CreateObject(name);
}

bool SceneManager::Scene::Cancel() {
    if (state_ != State::Loading) return false;
    // The state changes and the action is moved out before it runs, so a nested Cancel returns
    // false and the action runs once. A load in progress is not interrupted; AdditiveSceneRoutine
    // sees the state when it resumes.
    state_ = State::Cancelled;
    auto action = std::move(cancelAction);
    cancelAction = nullptr;
    if (action) action();
    return true;
}

void SceneManager::Scene::Unload(bool destroyGameObjects) {
    if (state_ != State::Loaded) return;
    // Unloading comes before the release, so an OnShutdown that follows from the release finds the
    // state Unloaded and does not queue the scene again.
    UnloadInternal(destroyGameObjects);
    if (SceneManager* manager = Manager()) manager->ReleaseManagedObject(this);
}

void SceneManager::Scene::Persist() {
    SceneManager* manager = Manager();
    if (manager == nullptr) throw sys::InvalidOperationException("The scene is not registered with a manager");
    manager->PersistManagedObject(this);
}

void SceneManager::Scene::UnloadInternal(bool destroyGameObjects) {
    if (state_ != State::Loaded) return;
    if (destroyGameObjects && kilnScene_.IsValid()) {
        // The roots are read once, and all are deactivated before the first is destroyed, so none
        // is still active while another goes.
        const auto roots = kilnScene_.GetRootObjects();
        for (engine::SceneObject* root : roots) root->SetActive(false);
        for (engine::SceneObject* root : roots) engine::Destroy(root);
    }
    // The handle, not the name: two loaded scenes may share a name.
    if (kilnScene_.IsValid()) engine::Scenes::UnloadSceneAsync(kilnScene_);
    // Records that the unload was requested; it is not awaited here. The state check at the top
    // turns a second call into a no-op.
    state_ = State::Unloaded;
}

void SceneManager::Scene::OnShutdown() {
    if (state_ == State::Loading) {
        Cancel();
    } else if (state_ == State::Loaded) {
        // The list's shared pointer keeps this object alive until UnloadQueuedScenes has run. It
        // comes from shared_from_this, so the scene must be owned by a shared_ptr.
        if (SceneManager* manager = Manager()) manager->AddToUnloadList(shared_from_this());
    }
    ManagedObject<SceneManager>::OnShutdown();
}

std::string SceneManager::Scene::ToString() const {
    return "[Scene: name=" + Name() + ", state=" + std::string(sys::EnumName(state_)) + "]";
}

}  // namespace Quorvale
