// The scene initialiser: what it acquires and hands the scene manager, and the asset loading it
// drives, with and without an asset scene (scene and asset managers are test doubles).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/core/logging/DebugManager.hpp"
#include "framework/core/managers/ConfigurationInitialiser.hpp"
#include "framework/core/managers/ManagerBinding.hpp"
#include "framework/core/managers/SceneInitialiser.hpp"
#include "framework/core/notifications/NotificationLoadSceneAssets.hpp"
#include "tests/framework/core/managers/doubles.hpp"
#include "tests/framework/core/managers/test_support.hpp"

namespace Quorvale::testing {
namespace {

using Utilities::Hierarchy::ConfigurationInitialiser;
using ::testing::ElementsAre;

// Keeps the loads of the scene's own assets open until the test finishes them.
class LoadingManager : public engine::ComponentT<LoadingManager, Manager> {
public:
    // Stays null until the load step calls OnLoadSceneAssets. A test may call Finish on it only
    // after that, and until then the parent handle cannot finalise.
    std::shared_ptr<AssetHandleDouble> child;
    std::vector<std::string> calls;
    void OnLoadSceneAssets(const std::shared_ptr<IAssetHandle>& parentHandle) override {
        calls.push_back("OnLoadSceneAssets");
        // The child is started under the handle the step passed in, so the parent stays open until
        // the test finishes the child. That lets a test choose the moment at which loading ends.
        child = Initialiser()->GetManager<AssetManagerDouble>()->StartChild(parentHandle);
    }
    void OnAssetSceneLoaded(const std::shared_ptr<IScene>& scene, const std::shared_ptr<IAssetHandle>&) override {
        calls.push_back("OnAssetSceneLoaded " + scene->Name());
    }
};

// Adds no behaviour of its own. It gives the IConfigurationManager binding a concrete component
// that the initialiser can acquire.
class ConfigurationDouble : public engine::ComponentT<ConfigurationDouble, Manager>,
                            public ConfigurationInitialiser::IConfigurationManager {};

// Puts test hooks on the initialiser: one more manager, a prepare step that can be held back, and
// a trace entry at completion. The using line below makes AcquiredManagers callable from the
// tests.
class TestSceneInitialiser : public engine::ComponentT<TestSceneInitialiser, ConfigurationInitialiser> {
public:
    bool holdPrepare = false;
    // Empty unless holdPrepare was true when the prepare step ran. Calling it with true lets the
    // load step go on.
    std::function<void(bool)> heldPrepare;
    using Initialiser::AcquiredManagers;

protected:
    // The base runs first, so the managers it acquires come before LoadingManager. The order test
    // relies on this and expects LoadingManager last.
    void OnInitialise() override {
        ConfigurationInitialiser::OnInitialise();
        AcquireManager<LoadingManager>();
    }
    // While held, the callback is stored and the base step is not run, so nothing reports success
    // and the load step does not start.
    void PrepareLoadAssets(std::function<void(bool)> completionAction) override {
        if (holdPrepare) {
            heldPrepare = std::move(completionAction);
            return;
        }
        SceneInitialiser::PrepareLoadAssets(std::move(completionAction));
    }
    // Records the frame number as well as the call, so a test can tell completion in the same
    // frame from completion one frame later.
    void OnSceneInitialisationComplete() override { Trace().push_back("complete@" + std::to_string(engine::Time::frameCount())); }
};

// Serves as the identity under which a callback is registered and later removed. The received data
// goes into variables the callback captures.
struct Observer : NotificationManagement::INotificationListener {};

class SceneInitialiserTest : public ManagersTest {
protected:
    // The base must run first because it clears the scene catalog. Called last, it would drop the
    // AssetScene registered here.
    void SetUp() override {
        ManagersTest::SetUp();
        // The bindings must be in place before Start loads a scene, since the initialiser acquires
        // its managers through these interfaces.
        ManagerBinding<ISceneManager>::Bind<SceneManagerDouble>();
        ManagerBinding<IAssetLoader>::Bind<AssetManagerDouble>();
        ManagerBinding<ConfigurationInitialiser::IConfigurationManager>::Bind<ConfigurationDouble>();
        // This scene deliberately holds no initialiser. That is what separates a direct load of it
        // from the WithInitialiser scene used further down.
        engine::SceneCatalog::Register("AssetScene", [](engine::Scene scene) { scene.CreateObject("Scenery"); });
    }
    void TearDown() override {
        ManagerBinding<ISceneManager>::Unbind();
        ManagerBinding<IAssetLoader>::Unbind();
        ManagerBinding<ConfigurationInitialiser::IConfigurationManager>::Unbind();
        ManagersTest::TearDown();
    }
    // Returns a raw pointer to a component that belongs to the scene, so it is valid only as long
    // as that object lives. A test that expects destruction must keep an engine::Ref instead.
    TestSceneInitialiser* Start(const std::string& assetScene, bool makeActive = true, bool holdPrepare = false) {
        // Captures by value, because the builder is stored in the catalog and runs during the
        // load. The string behind the assetScene reference is copied too.
        engine::SceneCatalog::Register("Main", [=](engine::Scene scene) {
            auto* initialiser = scene.CreateObject("Initialiser")->AddComponent<TestSceneInitialiser>();
            // These fields are set after AddComponent returns, so code that runs inside
            // AddComponent still sees their defaults.
            initialiser->assetSceneName = assetScene;
            initialiser->makeAssetSceneActive = makeActive;
            initialiser->holdPrepare = holdPrepare;
        });
        FirstScene("Main");
        auto roots = engine::Scenes::GetSceneByName("Main").GetRootObjects();
        return roots.front()->GetComponent<TestSceneInitialiser>();
    }
    // Shared body of the two asset scene tests. The flag changes one expectation, the number of
    // scenes made active, while announcement, manager calls and completion must be the same both
    // ways.
    void CheckAssetScene(bool makeActive);
    // Runs the steps the scene manager runs after activation: prepare, then load.
    bool loadDone = false;
    // Both steps are callables that the initialiser left on the scene manager double. If prepare
    // reports false or never reports, the load step is not run and loadDone stays false.
    void RunSceneManagerSteps(TestSceneInitialiser* initialiser) {
        auto* sceneManager = initialiser->GetManager<SceneManagerDouble>();
        sceneManager->prepareLoadAssets([this, sceneManager](bool success) {
            if (success) sceneManager->loadAssets([this] { loadDone = true; });
        });
    }
};

TEST_F(SceneInitialiserTest, AcquiresTheFrameworkManagersInOrderAndHandsOverItsSteps) {
    TestSceneInitialiser* initialiser = Start("");
    // The streamed part is evaluated only when the assertion fails, so front() is not called on an
    // empty list. The assertion also ends the test before later lines use the pointer.
    ASSERT_TRUE(reports.empty()) << reports.front();
    std::vector<std::string> names;
    for (BaseManager* manager : initialiser->AcquiredManagers()) names.push_back(manager->sceneObject().name());
    // ElementsAre checks count as well as order, so one manager more, one fewer or two swapped all
    // fail.
    EXPECT_THAT(names, ElementsAre("ExecutionManager", "NotificationManager", "SceneManagerDouble",
                                   "AssetManagerDouble", "DebugManager", "ConfigurationDouble", "LoadingManager"));
    EXPECT_NE(initialiser->SceneManager(), nullptr);
    EXPECT_NE(initialiser->AssetManager(), nullptr);
    EXPECT_NE(initialiser->debugManager(), nullptr);
    EXPECT_NE(initialiser->ConfigurationManager(), nullptr);
    auto* sceneManager = initialiser->GetManager<SceneManagerDouble>();
    EXPECT_TRUE(sceneManager->prepareLoadAssets);
    EXPECT_TRUE(sceneManager->loadAssets);
    EXPECT_EQ(initialiser->Scene()->Name(), "Main");
}

TEST_F(SceneInitialiserTest, WithoutAnAssetSceneTheLoadStepWaitsForTheManagersLoads) {
    TestSceneInitialiser* initialiser = Start("");
    auto* loader = initialiser->GetManager<LoadingManager>();
    Observer observer;
    std::shared_ptr<IAssetHandle> announced;
    initialiser->NotificationManager()->Listen<NotificationLoadSceneAssets>(
        &observer, [&announced](const NotificationLoadSceneAssets& n) { announced = n.ParentHandle; });
    // Drops what startup wrote, so the completion entry is the sole one expected at the end.
    TakeTrace();

    RunSceneManagerSteps(initialiser);
    // No frame has been stepped since the steps were started, so prepare and the call into the
    // managers must both happen within RunSceneManagerSteps.
    EXPECT_THAT(loader->calls, ElementsAre("OnLoadSceneAssets"));
    ASSERT_NE(announced, nullptr);
    EXPECT_FALSE(announced->Finalised());
    Step(3);  // the group's own part is done, the manager's load is not
    EXPECT_FALSE(loadDone);
    // Finishing the last open child must reach the parent and the completion callback at once, as
    // both are checked before the next Step.
    loader->child->Finish();
    EXPECT_TRUE(loadDone);
    EXPECT_TRUE(announced->Finalised());
    const auto doneFrame = engine::Time::frameCount();
    Step();
    // Completion must come exactly one frame after the load ends: with doneFrame 7 the trace has
    // to hold "complete@8".
    EXPECT_THAT(TakeTrace(), ElementsAre("complete@" + std::to_string(doneFrame + 1)));
    // The observer and the captured handle are locals, so the registration has to end before they
    // go out of scope.
    initialiser->NotificationManager()->StopListener(&observer);
}

void SceneInitialiserTest::CheckAssetScene(bool makeActive) {
    TestSceneInitialiser* initialiser = Start("AssetScene", makeActive);
    auto* loader = initialiser->GetManager<LoadingManager>();
    auto* sceneManager = initialiser->GetManager<SceneManagerDouble>();
    Observer observer;
    std::string loadedName;
    initialiser->NotificationManager()->Listen<NotificationAssetSceneLoaded>(
        &observer, [&loadedName](const NotificationAssetSceneLoaded& n) { loadedName = n.loadedScene->Name(); });
    RunSceneManagerSteps(initialiser);
    Step(3);
    ASSERT_TRUE(reports.empty()) << reports.front();
    EXPECT_EQ(loadedName, "AssetScene");
    ASSERT_NE(initialiser->AssetScene(), nullptr);
    EXPECT_EQ(initialiser->AssetScene()->Name(), "AssetScene");
    // The managers are told to load before they hear that the asset scene has arrived.
    EXPECT_THAT(loader->calls, ElementsAre("OnLoadSceneAssets", "OnAssetSceneLoaded AssetScene"));
    EXPECT_EQ(sceneManager->activeScenes.size(), makeActive ? 1u : 0u);
    EXPECT_FALSE(loadDone);  // the manager's own load still holds the scene's handle
    loader->child->Finish();
    EXPECT_TRUE(loadDone);
    // The asset scene was the scene manager's own load: the registry kept every manager.
    EXPECT_NE(Registry(), nullptr);
    initialiser->NotificationManager()->StopListener(&observer);
}

TEST_F(SceneInitialiserTest, AnAssetSceneIsLoadedAnnouncedAndMadeActive) { CheckAssetScene(true); }

TEST_F(SceneInitialiserTest, AnAssetSceneLeftInactiveStillReachesTheManagers) { CheckAssetScene(false); }

TEST_F(SceneInitialiserTest, ASceneLoadedDirectlyWithoutInitialiserEndsEveryManagerAndTheRegistry) {
    TestSceneInitialiser* initialiser = Start("");
    // A Ref converts to false once its object is destroyed, so it can be tested after the manager
    // has gone, which a raw pointer cannot.
    engine::Ref<LoadingManager> loader = initialiser->GetManager<LoadingManager>();
    engine::Ref<ManagerRoot> registry = Registry();
    auto load = engine::Scenes::LoadSceneAsync("AssetScene", engine::LoadSceneMode::Additive);
    while (!load->isDone()) Step();
    // The manager is still alive when the load reports done. The teardown has to happen within the
    // two frames stepped next.
    EXPECT_TRUE(loader);
    Step(2);
    ASSERT_TRUE(reports.empty()) << reports.front();
    EXPECT_FALSE(loader);
    EXPECT_FALSE(registry);
}

TEST_F(SceneInitialiserTest, ASceneLoadedDirectlyWithAnInitialiserIsLeftToIt) {
    TestSceneInitialiser* initialiser = Start("");
    engine::Ref<LoadingManager> loader = initialiser->GetManager<LoadingManager>();
    engine::SceneCatalog::Register("WithInitialiser", [](engine::Scene scene) {
        scene.CreateObject("Initialiser")->AddComponent<TestSceneInitialiser>();
    });
    auto load = engine::Scenes::LoadSceneAsync("WithInitialiser", engine::LoadSceneMode::Additive);
    while (!load->isDone()) Step();
    Step(2);
    ASSERT_TRUE(reports.empty()) << reports.front();
    EXPECT_TRUE(loader);  // carried over by the new initialiser
    EXPECT_NE(Registry(), nullptr);
}

TEST_F(SceneInitialiserTest, AnOverriddenPrepareStepThatNeverCompletesHoldsTheLoad) {
    TestSceneInitialiser* initialiser = Start("", true, true);
    RunSceneManagerSteps(initialiser);
    Step(3);
    EXPECT_TRUE(initialiser->heldPrepare);
    EXPECT_TRUE(initialiser->GetManager<LoadingManager>()->calls.empty());
    // Releasing the stored callback must start the load step straight away, with no frame in
    // between.
    initialiser->heldPrepare(true);
    EXPECT_THAT(initialiser->GetManager<LoadingManager>()->calls, ElementsAre("OnLoadSceneAssets"));
}

TEST_F(SceneInitialiserTest, TheInitialiserSceneCannotBeUnloadedOrPersisted) {
    TestSceneInitialiser* initialiser = Start("");
    auto scene = initialiser->Scene();
    engine::SceneObject* made = scene->CreateGameObject("Made");
    EXPECT_EQ(made->scene().name(), "Main");
    try {
        scene->Unload(true);
        // Reached only if Unload returns normally. An exception of another type is not caught here
        // and fails the test as well.
        FAIL() << "no error";
    } catch (const sys::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Cannot manually unload an initialiser scene");
    }
    try {
        scene->Persist();
        FAIL() << "no error";
    } catch (const sys::NotImplementedException& e) {
        EXPECT_STREQ(e.what(), "Persist not implemented on initialiser scene");
    }
}

}  // namespace
}  // namespace Quorvale::testing
