#pragma once
// Shared fixture of the scene manager tests: the real scene manager bound for the scene
// initialisers, a TEST DOUBLE asset loader (load groups as in the managers' double; asset scenes
// loaded through the scene manager, as the real asset manager does), scene initialisers that trace
// their steps, and a listener that records the scene messages in the order they arrive.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/execution/DefaultAsynchronousOperation.hpp"
#include "framework/core/logging/IError.hpp"
#include "framework/core/managers/ManagerBinding.hpp"
#include "framework/core/managers/SceneInitialiser.hpp"
#include "framework/core/notifications/NotificationLoadSceneAssets.hpp"
#include "framework/core/scenes/NotificationSceneTransitionComplete.hpp"
#include "framework/core/scenes/SceneManager.hpp"
#include "tests/framework/core/managers/doubles.hpp"
#include "tests/framework/core/managers/test_support.hpp"

namespace Quorvale::testing {

// TEST DOUBLE of the asset manager's scene-facing part.
class SceneAssetLoaderDouble : public engine::ComponentT<SceneAssetLoaderDouble, Manager>, public IAssetLoader {
public:
    std::shared_ptr<IAssetHandle> CreateAssetLoadGroup(std::shared_ptr<IAsynchronousOperation<>> operation,
                                                       std::shared_ptr<IAssetHandle> parent, std::function<void()> finalise,
                                                       bool) override {
        auto handle = std::make_shared<AssetHandleDouble>(std::dynamic_pointer_cast<AssetHandleDouble>(parent),
                                                          std::move(finalise));
        AsynchronousExecutors().DeferExecution(
            [handle, operation] {
                operation->OnComplete();
                handle->Finish();
            },
            Execution::UpdateType::Update);
        return handle;
    }

    std::shared_ptr<IAssetHandle> LoadAssetScene(const std::string& sceneName,
                                                 std::shared_ptr<IAsynchronousOperation<std::shared_ptr<IScene>>> operation,
                                                 std::shared_ptr<IAssetHandle> parent, std::function<void()> finalise,
                                                 bool) override {
        auto handle = std::make_shared<AssetHandleDouble>(std::dynamic_pointer_cast<AssetHandleDouble>(parent),
                                                          std::move(finalise));
        auto failure = std::dynamic_pointer_cast<IAsynchronousOperationFailure>(operation);
        Initialiser()->GetManager<SceneManager>()->LoadSceneAdditive(
            sceneName,
            [handle, operation, failure, sceneName](std::shared_ptr<IScene> scene) {
                if (scene) {
                    operation->OnComplete(scene);
                } else if (failure) {
                    failure->OnFailed(std::make_shared<LogError>("AssetManager", "Failed to load scene: '" + sceneName + "'."));
                }
                handle->Finish();
            },
            [handle, failure] {
                if (failure) failure->OnCancel();
                handle->Finish();
            });
        return handle;
    }
};

// A manager whose own scene loads the test finishes (holds the scene's handle open).
class HoldingManager : public engine::ComponentT<HoldingManager, Manager> {
public:
    static inline bool hold = false;
    std::shared_ptr<AssetHandleDouble> child;
    void OnLoadSceneAssets(const std::shared_ptr<IAssetHandle>& parentHandle) override {
        Trace().push_back("HoldingManager.OnLoadSceneAssets");
        if (hold) child = std::make_shared<AssetHandleDouble>(std::dynamic_pointer_cast<AssetHandleDouble>(parentHandle), nullptr);
    }
    void OnAssetSceneLoaded(const std::shared_ptr<IScene>& scene, const std::shared_ptr<IAssetHandle>&) override {
        Trace().push_back("HoldingManager.OnAssetSceneLoaded " + scene->Name());
    }
};

// A scene initialiser that traces its steps under its scene's name.
class TracingSceneInitialiser : public engine::ComponentT<TracingSceneInitialiser, SceneInitialiser> {
public:
    std::string label;
    bool prepareSucceeds = true;
    // Runs once, at the end of the next tracing initialiser's activation (reset by the fixture).
    static inline std::function<void()> onActivate;

protected:
    void OnInitialise() override {
        SceneInitialiser::OnInitialise();
        AcquireManager<SceneAssetLoaderDouble>();
        AcquireManager<HoldingManager>();
        Trace().push_back(label + ".OnInitialise");
    }
    void OnActivate() override {
        Trace().push_back(label + ".OnActivate");
        // Taken out first: the action may set the next one.
        if (auto action = std::exchange(onActivate, nullptr)) action();
    }
    void OnDeactivate() override {
        Trace().push_back(label + ".OnDeactivate");
        SceneInitialiser::OnDeactivate();
    }
    void OnShutdown() override {
        Trace().push_back(label + ".OnShutdown");
        SceneInitialiser::OnShutdown();
    }
    void PrepareLoadAssets(std::function<void(bool)> completionAction) override {
        Trace().push_back(label + ".PrepareLoadAssets");
        completionAction(prepareSucceeds);
    }
    void OnSceneInitialisationComplete() override { Trace().push_back(label + ".OnSceneInitialisationComplete"); }
};

class ScenesTest : public ManagersTest {
protected:
    struct Listener : NotificationManagement::INotificationListener {};

    void SetUp() override {
        ManagersTest::SetUp();
        SceneManager::Bind();
        ManagerBinding<IAssetLoader>::Bind<SceneAssetLoaderDouble>();
        HoldingManager::hold = false;
        TracingSceneInitialiser::onActivate = nullptr;
        SceneManager::releaseUnusedAssets = [] { Trace().push_back("releaseUnusedAssets"); };
        unloadedSubscription = engine::Scenes::sceneUnloaded().Subscribe(
            [](engine::Scene scene) { Trace().push_back("unloaded " + scene.name()); });
    }
    void TearDown() override {
        SceneManager::releaseUnusedAssets = nullptr;
        TracingSceneInitialiser::onActivate = nullptr;
        ManagerBinding<ISceneManager>::Unbind();
        ManagerBinding<IAssetLoader>::Unbind();
        ManagersTest::TearDown();
    }

    // A scene with a tracing initialiser (and an asset scene when named).
    static void RegisterInitialiserScene(const std::string& name, const std::string& assetScene = "",
                                         bool prepareSucceeds = true) {
        engine::SceneCatalog::Register(name, [=](engine::Scene scene) {
            auto* initialiser = scene.CreateObject(name + " Initialiser")->AddComponent<TracingSceneInitialiser>();
            initialiser->label = name;
            initialiser->assetSceneName = assetScene;
            initialiser->prepareSucceeds = prepareSucceeds;
        });
    }
    static void RegisterPlainScene(const std::string& name) {
        engine::SceneCatalog::Register(name, [name](engine::Scene scene) { scene.CreateObject(name + " Object"); });
    }

    static SceneManager* Scenes() {
        ManagerRoot* registry = Registry();
        SceneManager* manager = nullptr;
        if (registry != nullptr) registry->TryGetManager(manager);
        return manager;
    }
    static NotificationManagement::NotificationManager* Bus() {
        ManagerRoot* registry = Registry();
        NotificationManagement::NotificationManager* bus = nullptr;
        if (registry != nullptr) registry->TryGetManager(bus);
        return bus;
    }

    // Records the scene messages (with the manager's Busy flag as each arrives) into the trace.
    void ListenToSceneMessages() {
        auto* bus = Bus();
        ASSERT_NE(bus, nullptr);
        bus->Listen<NotificationBeforeLoadSceneAssets>(&listener, [](const NotificationBeforeLoadSceneAssets&) {
            Trace().push_back("NotificationBeforeLoadSceneAssets");
        });
        bus->Listen<NotificationLoadSceneAssets>(&listener, [](const NotificationLoadSceneAssets&) {
            Trace().push_back("NotificationLoadSceneAssets");
        });
        bus->Listen<NotificationAssetSceneLoaded>(&listener, [](const NotificationAssetSceneLoaded& n) {
            Trace().push_back("NotificationAssetSceneLoaded " + n.loadedScene->Name());
        });
        bus->Listen<NotificationLoadSceneAssetsComplete>(&listener, [](const NotificationLoadSceneAssetsComplete&) {
            Trace().push_back(std::string("NotificationLoadSceneAssetsComplete busy=") +
                              (Scenes()->Busy() ? "true" : "false"));
        });
        bus->Listen<NotificationSceneTransitionComplete>(&listener, [](const NotificationSceneTransitionComplete& n) {
            Trace().push_back("NotificationSceneTransitionComplete " + n.PreviousScene.value_or("<null>") + " -> " +
                              n.LoadedScene + " busy=" + (Scenes()->Busy() ? "true" : "false"));
        });
    }

    // Loads the first scene and listens to the scene messages from its initialiser's activation
    // on, so that the first transition's messages are seen too; `then` runs after that.
    void StartFirstScene(const std::string& name, std::function<void()> then = nullptr) {
        TracingSceneInitialiser::onActivate = [this, then] {
            ListenToSceneMessages();
            if (then) then();
        };
        auto load = engine::Scenes::LoadSceneAsync(name);
        for (int i = 0; i < 10 && Scenes() == nullptr; ++i) Step();
    }

    // Runs frames until the scene manager is idle (at most `frames`).
    void StepUntilIdle(int frames = 30) {
        for (int i = 0; i < frames && (Scenes() == nullptr || Scenes()->Busy()); ++i) Step();
    }

    Listener listener;
    sys::SubscriptionId unloadedSubscription = 0;
};

}  // namespace Quorvale::testing
