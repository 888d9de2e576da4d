/*
 * Exercises loading, unloading, creating and switching scenes, with the order of events they
 * cause. A load is only queued by the call; frames must be stepped before its operation is done,
 * and failures are read from that operation instead of being thrown. The fixture registers four
 * small scenes and writes load and unload events to the trace shared with the components, so one
 * list shows lifecycle calls and scene events in order.
 */
#include "tests/engine/core/runtime_test_support.hpp"

#include "engine/core/services/log.hpp"
#include "engine/lang/errors.hpp"

using engine::testing::RuntimeTest;
using engine::testing::Trace;
using engine::testing::Tracer;

namespace engine {
namespace {

using Strings = std::vector<std::string>;

class RuntimeSceneTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        for (const char* name : {"Landing", "Map", "Panel", "Other"})
            SceneCatalog::Register(name, [n = std::string(name)](Scene scene) {
                // Two objects, the second looked up by the first's creation step: both exist
                // before any step runs.
                struct Finder : ComponentT<Finder> {
                    void OnCreate() override {
                        bool found = false;
                        // Looks through the root objects of its own scene while its creation step
                        // runs. "yes" is possible only if that step is held back until the builder
                        // is through, since "second" is made after this component is added.
                        for (auto* o : sceneObject().scene().GetRootObjects()) found |= o->name() == "second";
                        Trace().push_back(std::string("finder sees second: ") + (found ? "yes" : "no"));
                    }
                };
                SceneObject* first = scene.CreateObject(n + ".first");
                first->AddComponent<Tracer>(n);
                first->AddComponent<Finder>();
                SceneObject::Create("second");  // goes into the scene being built
            });
        loadedId = Scenes::sceneLoaded().Subscribe([](Scene s, LoadSceneMode mode) {
            Trace().push_back("loaded " + s.name() + (mode == LoadSceneMode::Single ? " single" : " additive"));
        });
        unloadedId = Scenes::sceneUnloaded().Subscribe([](Scene s) { Trace().push_back("unloaded " + s.name()); });
    }
    Strings Names() {
        Strings out;
        for (int i = 0; i < Scenes::sceneCount(); ++i) out.push_back(Scenes::GetSceneAt(i).name());
        return out;
    }
    // Runs frames until the operation is done (at most 10).
    int FramesUntilDone(const std::shared_ptr<LoadOperation>& op) {
        // An operation that is already done gives 0. One that never ends gives 10 instead of
        // hanging the test, so the callers either compare the count or check the operation
        // afterwards.
        int frames = 0;
        while (!op->isDone() && frames < 10) {
            Step();
            ++frames;
        }
        return frames;
    }
    sys::SubscriptionId loadedId = 0;
    sys::SubscriptionId unloadedId = 0;
};

TEST_F(RuntimeSceneTest, SingleLoadReplacesTheScenesOnALaterFrame) {
    auto first = Scenes::LoadSceneAsync("Landing");
    EXPECT_FALSE(first->isDone());
    EXPECT_EQ(FramesUntilDone(first), 1);
    // OnStart is missing here: the load happens late in the frame, so the new objects are started
    // in the next one, as the trace of the following load shows.
    EXPECT_EQ(TakeTrace(), (Strings{"Landing.OnCreate", "Landing.OnEnable", "finder sees second: yes",
                                    "loaded Landing single"}));
    EXPECT_EQ(Scenes::GetActiveScene().name(), "Landing");
    EXPECT_EQ(Scenes::GetActiveScene().rootCount(), 2);

    bool completed = false;
    auto op = Scenes::LoadSceneAsync("Map", LoadSceneMode::Single);
    // The handler reads the state from the operation itself, so it also proves that the operation
    // is marked done before the event is raised.
    op->completed.Subscribe([&](LoadOperation& o) { completed = o.isDone() && o.error().empty(); });
    EXPECT_EQ(FramesUntilDone(op), 1);
    EXPECT_TRUE(completed);
    EXPECT_EQ(op->progress(), 1.0f);
    auto trace = TakeTrace();
    // Update and late calls of the old scene, then its teardown, then the new scene.
    EXPECT_EQ(trace, (Strings{"Landing.OnStart", "Landing.Update", "Landing.LateUpdate", "Landing.OnDisable",
                              "Landing.OnDestroy", "unloaded Landing", "Map.OnCreate", "Map.OnEnable",
                              "finder sees second: yes", "loaded Map single"}));
    EXPECT_EQ(Names(), (Strings{"Map"}));
}

TEST_F(RuntimeSceneTest, AdditiveLoadsRunOneAtATimeInOrder) {
    FramesUntilDone(Scenes::LoadSceneAsync("Landing"));
    TakeTrace();
    auto a = Scenes::LoadSceneAsync("Panel", LoadSceneMode::Additive);
    auto b = Scenes::LoadSceneAsync("Other", LoadSceneMode::Additive);
    // Both loads were queued in the same frame, yet one step finishes just the first; the second
    // needs a frame of its own.
    Step();
    EXPECT_TRUE(a->isDone());
    EXPECT_FALSE(b->isDone());
    Step();
    EXPECT_TRUE(b->isDone());
    auto trace = TakeTrace();
    Strings events;
    for (auto& t : trace)
        if (t.rfind("loaded", 0) == 0 || t.rfind("unloaded", 0) == 0) events.push_back(t);
    EXPECT_EQ(events, (Strings{"loaded Panel additive", "loaded Other additive"}));
    EXPECT_EQ(Names(), (Strings{"Landing", "Panel", "Other"}));
    EXPECT_EQ(Scenes::GetActiveScene().name(), "Landing");  // additive loads keep the active scene

    auto unload = Scenes::UnloadSceneAsync("Panel");
    EXPECT_EQ(FramesUntilDone(unload), 1);
    EXPECT_TRUE(unload->error().empty());
    EXPECT_EQ(Names(), (Strings{"Landing", "Other"}));
    // Looking up a scene that is no longer loaded gives an invalid handle, not an exception.
    EXPECT_EQ(Scenes::GetSceneByName("Panel").IsValid(), false);
}

TEST_F(RuntimeSceneTest, UnknownSceneFailsThroughTheOperationAndTheEngineGoesOn) {
    FramesUntilDone(Scenes::LoadSceneAsync("Landing"));
    ScopedLogCapture log;
    std::string completedError;
    auto op = Scenes::LoadSceneAsync("Nowhere", LoadSceneMode::Single);
    op->completed.Subscribe([&](LoadOperation& o) { completedError = o.error(); });
    EXPECT_EQ(FramesUntilDone(op), 1);
    EXPECT_TRUE(op->failed());
    EXPECT_EQ(op->error(), "Scene 'Nowhere' cannot be loaded: no scene of that name is in the scene catalogue.");
    // The error text is already set when the completed event is raised, so a handler can rely on
    // it.
    EXPECT_EQ(completedError, op->error());
    EXPECT_EQ(log.Count(LogType::Error, "Nowhere"), 1u);
    EXPECT_EQ(Names(), (Strings{"Landing"}));  // nothing was unloaded
    // A failed load must not block the queue: the next one finishes in one frame as usual.
    auto next = Scenes::LoadSceneAsync("Map");
    EXPECT_EQ(FramesUntilDone(next), 1);
    EXPECT_FALSE(next->failed());
}

TEST_F(RuntimeSceneTest, UnloadingTheLastSceneOrAnUnloadedOneFails) {
    FramesUntilDone(Scenes::LoadSceneAsync("Landing"));
    ScopedLogCapture log;
    // The last loaded scene cannot be unloaded. The second case, "Map", is registered but not
    // loaded, which fails as well; neither attempt changes the list of scenes.
    auto last = Scenes::UnloadSceneAsync("Landing");
    FramesUntilDone(last);
    EXPECT_TRUE(last->failed());
    auto missing = Scenes::UnloadSceneAsync("Map");
    FramesUntilDone(missing);
    EXPECT_TRUE(missing->failed());
    EXPECT_EQ(Names(), (Strings{"Landing"}));
}

TEST_F(RuntimeSceneTest, HeldBackActivationWaitsAtNinetyPercent) {
    auto op = Scenes::LoadSceneAsync("Landing");
    // This has to come before the first step, since a load that is not held back is done after one
    // frame. Held back, it stays at 0.9 however many frames pass, and finishes one frame after
    // being released.
    op->SetAllowSceneActivation(false);
    Step(3);
    EXPECT_FALSE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    op->SetAllowSceneActivation(true);
    Step();
    EXPECT_TRUE(op->isDone());
}

TEST_F(RuntimeSceneTest, PersistentObjectsSurviveSingleLoadsAndAreNotListed) {
    FramesUntilDone(Scenes::LoadSceneAsync("Landing"));
    SceneObject* keeper = SceneObject::Create("Keeper");
    keeper->AddComponent<Tracer>();
    SceneObject* child = SceneObject::Create("KeeperChild");
    child->transform().SetParent(&keeper->transform());
    MakePersistent(child);  // persists the whole root
    // The reference turns false once its object is destroyed, so it can be tested after the loads
    // without touching a pointer that may be dead.
    Ref<SceneObject> ref(keeper);
    FramesUntilDone(Scenes::LoadSceneAsync("Map"));
    FramesUntilDone(Scenes::LoadSceneAsync("Other"));
    EXPECT_TRUE(ref);
    // Checked on the parent although the call named the child. The persistent area is a scene to
    // its objects, but it does not appear among the listed ones.
    EXPECT_TRUE(keeper->scene().isPersistentArea());
    EXPECT_EQ(Names(), (Strings{"Other"}));
    auto trace = TakeTrace();
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "Keeper.OnDestroy"), 0);
    // Each of the two loads takes one frame, and the keeper is updated in both.
    EXPECT_GE(std::count(trace.begin(), trace.end(), "Keeper.Update"), 2);
}

TEST_F(RuntimeSceneTest, CreatedScenesAndMovingRootObjects) {
    FramesUntilDone(Scenes::LoadSceneAsync("Landing"));
    Scene transfer = Scenes::CreateScene("Transfer");
    EXPECT_THROW(Scenes::CreateScene("Transfer"), sys::ArgumentException);
    EXPECT_THROW(Scenes::CreateScene(""), sys::ArgumentException);
    SceneObject* o = SceneObject::Create("Moving");
    o->AddComponent<Tracer>();
    SceneObject* child = SceneObject::Create("Child");
    child->transform().SetParent(&o->transform());
    // Only root objects can be moved. Moving the parent takes the child along, as the checks below
    // show.
    EXPECT_THROW(Scenes::MoveObjectToScene(child, transfer), sys::ArgumentException);
    Scenes::MoveObjectToScene(o, transfer);
    EXPECT_EQ(o->scene(), transfer);
    EXPECT_EQ(child->scene(), transfer);
    // Made active so that the unload below removes the active scene; Landing, the one remaining,
    // must then take over.
    EXPECT_TRUE(Scenes::SetActiveScene(transfer));
    EXPECT_EQ(Scenes::GetActiveScene(), transfer);
    TakeTrace();
    Ref<SceneObject> moved(o);
    auto op = Scenes::UnloadSceneAsync(transfer);
    FramesUntilDone(op);
    EXPECT_FALSE(moved);
    EXPECT_EQ(Scenes::GetActiveScene().name(), "Landing");
    // The handle outlives its scene and reports itself invalid, so code that keeps one has to ask
    // before using it.
    EXPECT_FALSE(transfer.IsValid());
}

TEST_F(RuntimeSceneTest, RoutineCanWaitForALoad) {
    FramesUntilDone(Scenes::LoadSceneAsync("Landing"));
    SceneObject* o = SceneObject::Create("Loader");
    // The load replaces the scene in which this object was made. Without persistence the object
    // would be destroyed with it, and the routine would end before its wait was over.
    MakePersistent(o);
    struct Loader : ComponentT<Loader> {};
    auto* loader = o->AddComponent<Loader>();
    loader->StartRoutine([]() -> Routine {
        auto op = Scenes::LoadSceneAsync("Map");
        co_await op;
        Trace().push_back("map loaded, error '" + op->error() + "' at " + std::to_string(Time::frameCount()));
    }());
    std::int64_t start = Time::frameCount();
    Step(3);
    auto trace = TakeTrace();
    // The load finishes at the end of frame start + 1, after the routines have had their turn, so
    // the waiting one sees it in frame start + 2.
    EXPECT_NE(std::find(trace.begin(), trace.end(), "map loaded, error '' at " + std::to_string(start + 2)),
              trace.end());
}

TEST_F(RuntimeSceneTest, ThrowingEventHandlerIsReportedAndTheLoadCompletes) {
    auto id = Scenes::sceneLoaded().Subscribe([](Scene, LoadSceneMode) { throw std::runtime_error("handler broke"); });
    auto op = Scenes::LoadSceneAsync("Landing");
    EXPECT_EQ(FramesUntilDone(op), 1);
    EXPECT_FALSE(op->failed());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].context, "sceneLoaded handler");
    // A plain standard exception is reported under the general name System.Exception with its own
    // message.
    EXPECT_EQ(reports[0].text, "System.Exception: handler broke");
    // Removes the throwing handler, so that it does not remain subscribed after the test.
    Scenes::sceneLoaded().Unsubscribe(id);
}

TEST_F(RuntimeSceneTest, ThrowingBuilderFailsTheLoad) {
    SceneCatalog::Register("Broken", [](Scene scene) {
        scene.CreateObject("half");
        throw std::runtime_error("bad content");
    });
    FramesUntilDone(Scenes::LoadSceneAsync("Landing"));
    ScopedLogCapture log;
    // Additive, so Landing stays whatever happens. What the list of names shows is that the
    // half-built scene, which already held an object, is not left among the loaded ones.
    auto op = Scenes::LoadSceneAsync("Broken", LoadSceneMode::Additive);
    FramesUntilDone(op);
    EXPECT_TRUE(op->failed());
    EXPECT_NE(op->error().find("bad content"), std::string::npos);
    EXPECT_EQ(Names(), (Strings{"Landing"}));
    // The builder's exception is both reported once and carried in the operation's error text.
    EXPECT_EQ(reports.size(), 1u);
}

}  // namespace
}  // namespace engine
