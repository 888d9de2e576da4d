// Additive loads of the scene manager: one at a time in the order asked, cancellations, scenes
// that cannot be loaded, and what becomes of loaded and created scenes at a scene change.
#include "tests/framework/core/scenes/test_support.hpp"

namespace Quorvale::testing {
namespace {

using ::testing::ElementsAre;

// Queues additive loads on a running scene manager, steps frames and compares what happened with
// an exact sequence. Engine load and unload events, completions and cancel actions all write to
// one shared trace, so their relative order can be checked. Tests usually make several requests
// before any frame runs, then let Run advance the engine and collect the entries. Final states are
// read from the load handles, which are kept for that purpose.
class AdditiveLoadTest : public ScenesTest {
protected:
    void SetUp() override {
        ScenesTest::SetUp();
        RegisterInitialiserScene("Landing");
        RegisterInitialiserScene("Map");
        for (const char* name : {"PanelA", "PanelB", "PanelC", "PanelD"}) RegisterPlainScene(name);
        loadedSubscription = engine::Scenes::sceneLoaded().Subscribe(
            [](engine::Scene scene, engine::LoadSceneMode) { Trace().push_back("loaded " + scene.name()); });
        // The first scene has to be up before the manager is fetched, because Scenes() returns
        // null until a registry holds one.
        StartFirstScene("Landing");
        StepUntilIdle();
        Step();
        manager = Scenes();
        // Drops what the first scene recorded, so each test's trace begins with its own requests.
        TakeTrace();
    }

    // A load whose completion and cancel action write to the trace.
    std::shared_ptr<SceneManager::ISceneLoadHandle> Load(const std::string& name) {
        return manager->LoadSceneAdditive(
            name,
            [name](std::shared_ptr<IScene> scene) {
                Trace().push_back("completion " + name + " -> " + (scene ? scene->Name() : std::string("null")));
            },
            [name] { Trace().push_back("cancel " + name); });
    }
    // The load handle is itself the manager's scene object, so a cast is enough to reach its
    // state. The handle must not be null.
    static SceneManager::Scene& AsScene(const std::shared_ptr<SceneManager::ISceneLoadHandle>& handle) {
        return *std::dynamic_pointer_cast<SceneManager::Scene>(handle);
    }
    // Steps a fixed number of frames instead of waiting for idle, then empties the trace and keeps
    // the entries about loads. A second call therefore sees only what happened since the first.
    std::vector<std::string> Run(int frames = 20) {
        Step(frames);
        return Only(TakeTrace(), {"loaded", "unloaded", "completion", "cancel"});
    }

    engine::Ref<SceneManager> manager;
    sys::SubscriptionId loadedSubscription = 0;
};

TEST_F(AdditiveLoadTest, LoadsRunOneAfterAnotherInTheOrderAsked) {
    Load("PanelA");
    Load("PanelB");
    Load("PanelC");
    // PanelB is still queued behind PanelA here, yet it already counts as a managed load.
    EXPECT_TRUE(manager->IsManagedSceneLoad("PanelB"));
    // Each completion stands before the next scene's load, which shows that a load starts only
    // after the previous one has completed.
    EXPECT_THAT(Run(), ElementsAre("loaded PanelA", "completion PanelA -> PanelA", "loaded PanelB",
                                   "completion PanelB -> PanelB", "loaded PanelC", "completion PanelC -> PanelC"));
    ASSERT_TRUE(reports.empty()) << reports.front();
}

// A cancelled running load still loads and unloads its scene before the next one starts; a
// cancelled queued load is never loaded; a missing scene and an empty name fail through the
// completion and the queue goes on.
TEST_F(AdditiveLoadTest, CancellationsAndBadRequestsKeepOneLoadAtATimeAndTheQueueMoving) {
    // PanelA finds the queue empty and starts at once; the other four requests wait behind it.
    auto a = Load("PanelA");
    auto b = Load("PanelB");
    auto missing = Load("Nowhere");
    auto empty = Load("");
    auto c = Load("PanelC");

    EXPECT_TRUE(a->Cancel());   // running
    EXPECT_FALSE(a->Cancel());  // only once
    EXPECT_TRUE(b->Cancel());   // queued
    // Cancel actions run inside Cancel itself: both entries are present before a single frame is
    // stepped.
    EXPECT_THAT(Only(TakeTrace(), {"cancel"}), ElementsAre("cancel PanelA", "cancel PanelB"));

    // PanelB leaves no entry at all. The entry with two spaces belongs to the empty name:
    // "completion " plus nothing plus " -> null".
    EXPECT_THAT(Run(), ElementsAre("loaded PanelA", "unloaded PanelA", "completion Nowhere -> null",
                                   "completion  -> null", "loaded PanelC", "completion PanelC -> PanelC"));
    EXPECT_EQ(AsScene(a).state(), SceneManager::Scene::State::Cancelled);
    EXPECT_EQ(AsScene(b).state(), SceneManager::Scene::State::Cancelled);
    EXPECT_EQ(AsScene(missing).state(), SceneManager::Scene::State::Failed);
    EXPECT_EQ(AsScene(empty).state(), SceneManager::Scene::State::Failed);
    EXPECT_EQ(AsScene(c).state(), SceneManager::Scene::State::Loaded);
    // A load that has already failed has nothing left to cancel, so Cancel reports false as it
    // does for a repeated call.
    EXPECT_FALSE(missing->Cancel());
    EXPECT_FALSE(manager->IsManagedSceneLoad(""));
    EXPECT_FALSE(engine::Scenes::GetSceneByName("PanelB").IsValid());

    // The queue is free again.
    Load("PanelA");
    EXPECT_THAT(Run(), ElementsAre("loaded PanelA", "completion PanelA -> PanelA"));
}

TEST_F(AdditiveLoadTest, AnEmptyNameAloneStillCompletes) {
    // Both callbacks may be null. The failure is then visible only in the handle's state, and the
    // queue still has to move on to PanelA.
    auto empty = manager->LoadSceneAdditive("", nullptr, nullptr);
    Load("PanelA");
    EXPECT_THAT(Run(), ElementsAre("loaded PanelA", "completion PanelA -> PanelA"));
    EXPECT_EQ(AsScene(empty).state(), SceneManager::Scene::State::Failed);
}

TEST_F(AdditiveLoadTest, ACompletionThatRaisesDoesNotStallTheQueue) {
    manager->LoadSceneAdditive("PanelA", [](std::shared_ptr<IScene>) { throw sys::InvalidOperationException("boom"); },
                               nullptr);
    Load("PanelB");
    // PanelA has no completion entry because its completion raised instead of writing one; PanelB
    // loads regardless.
    EXPECT_THAT(Run(), ElementsAre("loaded PanelA", "loaded PanelB", "completion PanelB -> PanelB"));
    // The exception does not escape through the frame step: it shows up as exactly one report.
    ASSERT_EQ(reports.size(), 1u);
    reports.clear();
}

TEST_F(AdditiveLoadTest, TheSameNameQueuedTwiceIsRefused) {
    Load("PanelA");
    Load("PanelB");
    // The duplicate is refused at the call, and the first PanelB request stays queued, so the
    // scene loads and completes once.
    EXPECT_THROW(Load("PanelB"), sys::ArgumentException);
    EXPECT_THAT(Run(), ElementsAre("loaded PanelA", "completion PanelA -> PanelA", "loaded PanelB",
                                   "completion PanelB -> PanelB"));
}

TEST_F(AdditiveLoadTest, ASceneChangeUnloadsOrdinaryScenesAndKeepsPersistedOnes) {
    auto ordinary = Load("PanelA");
    auto kept = Load("PanelB");
    // Both scenes must be loaded before one is persisted and the scene change begins.
    Run();
    std::dynamic_pointer_cast<IScene>(kept)->Persist();
    engine::SceneObject* moved = engine::SceneObject::Create("Moved");
    // Creation takes effect at once: the object passed in already belongs to the new scene on the
    // next line, with no frame in between.
    auto created = manager->CreateScene("Created", false, {moved});
    EXPECT_EQ(moved->scene().name(), "Created");
    Load("PanelC");
    // Still waiting for the engine when the map's initialiser takes over.
    auto late = Load("PanelD");

    manager->LoadScene("Map");
    StepUntilIdle();
    Step(3);
    ASSERT_TRUE(reports.empty()) << reports.front();
    // The entries are checked as a superset, so their order and any further entries do not matter
    // here.
    const auto seen = Only(TakeTrace(), {"unloaded", "cancel", "completion"});
    // Ordinary scenes are queued at the deactivation (a load still running is cancelled, and its
    // scene unloaded once it arrives) and unloaded at the activation.
    EXPECT_THAT(seen, ::testing::IsSupersetOf({"completion PanelC -> PanelC", "cancel PanelD", "unloaded PanelA",
                                               "unloaded Created", "unloaded PanelC", "unloaded PanelD"}));
    // A cancelled load gets its cancel action only; a completion as well would answer the same
    // request twice.
    EXPECT_THAT(seen, ::testing::Not(::testing::Contains("completion PanelD -> PanelD")));
    EXPECT_EQ(AsScene(ordinary).state(), SceneManager::Scene::State::Unloaded);
    EXPECT_EQ(AsScene(late).state(), SceneManager::Scene::State::Cancelled);
    EXPECT_EQ(std::dynamic_pointer_cast<SceneManager::Scene>(created)->state(), SceneManager::Scene::State::Unloaded);
    EXPECT_EQ(AsScene(kept).state(), SceneManager::Scene::State::Loaded);
    EXPECT_TRUE(engine::Scenes::GetSceneByName("PanelB").IsValid());
    EXPECT_TRUE(manager->IsPersistentManaged(&AsScene(kept)));
}

TEST_F(AdditiveLoadTest, UnloadWithDestructionDeactivatesTheRootsAtOnceAndReleasesTheScene) {
    auto handle = Load("PanelA");
    Run();
    auto scene = std::dynamic_pointer_cast<IScene>(handle);
    const auto roots = scene->RootGameObjectList();
    ASSERT_EQ(roots.size(), 1u);
    // An engine::Ref turns false once its object is destroyed, which lets the last check observe
    // the release.
    engine::Ref<engine::SceneObject> root = roots.front();

    scene->Unload(true);
    EXPECT_FALSE(root->activeSelf());
    // The state changes at the call, while the engine's own unload is recorded only after frames
    // have run.
    EXPECT_EQ(AsScene(handle).state(), SceneManager::Scene::State::Unloaded);
    EXPECT_FALSE(manager->IsManaged(&AsScene(handle)));
    scene->Unload(true);  // not Loaded any more: nothing
    EXPECT_THAT(Run(), ElementsAre("unloaded PanelA"));
    EXPECT_FALSE(root);
}

TEST_F(AdditiveLoadTest, OnlyTheManagersOwnScenesCanBeMadeActive) {
    auto handle = Load("PanelA");
    Run();
    manager->SetActiveScene(std::dynamic_pointer_cast<IScene>(handle));
    EXPECT_EQ(engine::Scenes::GetActiveScene().name(), "PanelA");

    // The initialiser's scene is also an IScene but not one of the manager's own scene objects, so
    // the request ends in a cast error and the active scene stays PanelA.
    auto* initialiser = engine::Scenes::GetSceneByName("Landing").GetRootObjects().front()->GetComponent<SceneInitialiser>();
    ASSERT_NE(initialiser, nullptr);
    EXPECT_THROW(manager->SetActiveScene(initialiser->Scene()), sys::InvalidCastException);
    EXPECT_EQ(engine::Scenes::GetActiveScene().name(), "PanelA");
}

TEST_F(AdditiveLoadTest, SceneTextFormNamesTheSceneAndItsState) {
    auto handle = Load("PanelA");
    // With an empty queue the load starts inside the call, so the state is Loading before the
    // first frame.
    EXPECT_EQ(AsScene(handle).ToString(), "[Scene: name=PanelA, state=Loading]");
    Run();
    EXPECT_EQ(AsScene(handle).ToString(), "[Scene: name=PanelA, state=Loaded]");
}

}  // namespace
}  // namespace Quorvale::testing
