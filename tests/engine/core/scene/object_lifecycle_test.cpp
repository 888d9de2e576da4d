/*
 * Checks when a component gets its lifecycle steps and in which order, from creation through the
 * frame phases to destruction and quitting. Tracer components write entries such as "A.Update" to
 * one shared trace; Step runs frames, and TakeTrace hands over the entries gathered so far and
 * empties the trace. A comparison therefore covers just what happened since the last TakeTrace,
 * and a missing or extra step shows up as well as a wrong order. Small components declared inside
 * the tests create, destroy, quit or throw in the middle of a frame.
 */
#include "tests/engine/core/runtime_test_support.hpp"

using engine::testing::RuntimeTest;
using engine::testing::Tracer;
using engine::testing::Trace;

namespace engine {
namespace {

using Strings = std::vector<std::string>;

class ObjectLifecycleTest : public RuntimeTest {};

TEST_F(ObjectLifecycleTest, ComponentOnActiveObjectIsCreatedAtOnceAndStartedNextFrame) {
    SceneObject* o = SceneObject::Create("A");
    o->AddComponent<Tracer>();
    // No frame has run yet, so both steps must have come from within AddComponent.
    EXPECT_EQ(TakeTrace(), (Strings{"A.OnCreate", "A.OnEnable"}));
    Step();
    // Not started yet at the fixed step of its first frame.
    EXPECT_EQ(TakeTrace(), (Strings{"A.OnStart", "A.Update", "A.LateUpdate"}));
    Step();
    EXPECT_EQ(TakeTrace(), (Strings{"A.FixedUpdate", "A.Update", "A.LateUpdate"}));
}

TEST_F(ObjectLifecycleTest, InactiveObjectGetsNoStepsUntilActivated) {
    SceneObject* o = SceneObject::Create("A");
    o->SetActive(false);
    auto* t = o->AddComponent<Tracer>();
    Step(2);
    EXPECT_TRUE(TakeTrace().empty());
    // Creation waits for the object's first activation, not for a frame: two frames have passed
    // without it.
    EXPECT_FALSE(t->isCreated());
    o->SetActive(true);
    EXPECT_EQ(TakeTrace(), (Strings{"A.OnCreate", "A.OnEnable"}));
    o->SetActive(false);
    EXPECT_EQ(TakeTrace(), (Strings{"A.OnDisable"}));
    Step();
    EXPECT_TRUE(TakeTrace().empty());  // disabled before its start: no start yet
    o->SetActive(true);
    Step();
    // OnCreate does not come again on the second activation, while the start that was still owed
    // is made up for. FixedUpdate is missing because the fixed step comes before the start within
    // a frame.
    EXPECT_EQ(TakeTrace(), (Strings{"A.OnEnable", "A.OnStart", "A.Update", "A.LateUpdate"}));
}

TEST_F(ObjectLifecycleTest, ChildOfInactiveParentFollowsTheParent) {
    SceneObject* parent = SceneObject::Create("P");
    parent->SetActive(false);
    SceneObject* child = SceneObject::Create("C");
    child->transform().SetParent(&parent->transform());
    child->AddComponent<Tracer>();
    EXPECT_FALSE(child->activeInHierarchy());
    // The child's own flag stays true; only the combined state takes the parent into account. That
    // is why activating the parent alone is enough to create the child's component.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_TRUE(TakeTrace().empty());
    parent->SetActive(true);
    EXPECT_TRUE(child->activeInHierarchy());
    EXPECT_EQ(TakeTrace(), (Strings{"C.OnCreate", "C.OnEnable"}));
}

TEST_F(ObjectLifecycleTest, DisabledBehaviourIsCreatedButEnabledLater) {
    SceneObject* o = SceneObject::Create("A");
    o->SetActive(false);
    auto* t = o->AddComponent<Tracer>();
    // The object's activity decides about OnCreate and the component's own flag about OnEnable, so
    // activating the object gives the first without the second.
    t->SetEnabled(false);
    o->SetActive(true);
    Step();
    EXPECT_EQ(TakeTrace(), (Strings{"A.OnCreate"}));
    EXPECT_FALSE(t->isActiveAndEnabled());
    t->SetEnabled(true);
    EXPECT_EQ(TakeTrace(), (Strings{"A.OnEnable"}));
    Step();
    EXPECT_EQ(TakeTrace(), (Strings{"A.OnStart", "A.Update", "A.LateUpdate"}));
    t->SetEnabled(false);
    Step();
    EXPECT_EQ(TakeTrace(), (Strings{"A.OnDisable"}));
    t->SetEnabled(true);
    Step();  // started once only
    // FixedUpdate appears here, unlike in the first enabled frame, because the component has
    // already been started when the fixed step runs.
    EXPECT_EQ(TakeTrace(), (Strings{"A.OnEnable", "A.FixedUpdate", "A.Update", "A.LateUpdate"}));
}

TEST_F(ObjectLifecycleTest, ComponentEnabledDuringUpdateStartsInTheNextFrame) {
    struct Spawner : ComponentT<Spawner> {
        int frames = 0;
        void Update() override {
            // Counting frames limits this to one object; otherwise the second Step would create
            // another B and add its entries to the trace.
            if (++frames == 1) SceneObject::Create("B")->AddComponent<Tracer>();
        }
    };
    SceneObject::Create("A")->AddComponent<Spawner>();
    Step();
    // B appears in the middle of the update phase, yet it gets neither a start nor a late update
    // in that same frame.
    EXPECT_EQ(TakeTrace(), (Strings{"B.OnCreate", "B.OnEnable"}));
    Step();
    EXPECT_EQ(TakeTrace(), (Strings{"B.OnStart", "B.Update", "B.LateUpdate"}));
}

TEST_F(ObjectLifecycleTest, DeferredDestroyTakesEffectAfterTheLatePhase) {
    struct Killer : ComponentT<Killer> {
        Ref<SceneObject> victim;
        bool immediate = false;
        bool sawVictimAfterDestroy = false;
        void Update() override {
            // In the frames after the destruction the reference reads as null, so nothing more is
            // written and the last trace of the test stays empty.
            if (!victim) return;
            if (immediate) DestroyImmediate(victim);
            else Destroy(victim);
            // Read straight after the call: a deferred destruction leaves the reference set until
            // later in the frame, an immediate one clears it at once.
            sawVictimAfterDestroy = static_cast<bool>(victim);
            // Goes into the same trace as the Tracer entries, so its place shows which steps ran
            // inside the destroy call and which ran after it.
            Trace().push_back("destroy called");
        }
    };
    for (bool immediate : {false, true}) {
        SCOPED_TRACE(immediate ? "immediate" : "deferred");
        // Clears away the objects of the round before, so that both rounds begin with an empty
        // runtime.
        Runtime::Reset();
        SceneObject* killerObject = SceneObject::Create("K");
        SceneObject* victim = SceneObject::Create("V");
        victim->AddComponent<Tracer>();
        Step();
        TakeTrace();
        // Added only after the victim's first frame. The victim is then started, so its
        // FixedUpdate shows, and its Update comes before the killer's.
        auto* killer = killerObject->AddComponent<Killer>();
        killer->victim = victim;
        killer->immediate = immediate;
        Step();
        // Immediate destruction runs OnDisable and OnDestroy before the call returns and the
        // victim loses its LateUpdate. The deferred kind lets the victim finish the frame's phases
        // first.
        if (immediate)
            EXPECT_EQ(TakeTrace(), (Strings{"V.FixedUpdate", "V.Update", "V.OnDisable", "V.OnDestroy", "destroy called"}));
        else
            EXPECT_EQ(TakeTrace(), (Strings{"V.FixedUpdate", "V.Update", "destroy called", "V.LateUpdate", "V.OnDisable",
                                            "V.OnDestroy"}));
        EXPECT_EQ(killer->sawVictimAfterDestroy, !immediate);
        EXPECT_FALSE(killer->victim);
        Step();
        EXPECT_TRUE(TakeTrace().empty());
    }
}

TEST_F(ObjectLifecycleTest, DestroyingAnObjectDisablesThenDestroysItsWholeTree) {
    SceneObject* root = SceneObject::Create("R");
    SceneObject* child = SceneObject::Create("C");
    SceneObject* grandchild = SceneObject::Create("G");
    child->transform().SetParent(&root->transform());
    grandchild->transform().SetParent(&child->transform());
    root->AddComponent<Tracer>();
    child->AddComponent<Tracer>();
    grandchild->AddComponent<Tracer>("G1");
    grandchild->AddComponent<Tracer>("G2");
    Ref<SceneObject> g(grandchild);
    // Components come back in the order they were added, so index 1 is G2.
    Ref<Tracer> g2(grandchild->GetComponents<Tracer>()[1]);
    TakeTrace();
    DestroyImmediate(root);
    // Two passes go over the tree, parents before children: the whole tree is disabled before the
    // first OnDestroy. No component in it has had its OnDestroy while another one is still in
    // OnDisable.
    EXPECT_EQ(TakeTrace(), (Strings{"R.OnDisable", "C.OnDisable", "G1.OnDisable", "G2.OnDisable", "R.OnDestroy",
                                    "C.OnDestroy", "G1.OnDestroy", "G2.OnDestroy"}));
    EXPECT_FALSE(g);
    EXPECT_FALSE(g2);
    EXPECT_EQ(Scenes::GetActiveScene().rootCount(), 0);
}

TEST_F(ObjectLifecycleTest, NeverCreatedComponentGetsNoDestroyStep) {
    SceneObject* o = SceneObject::Create("A");
    o->SetActive(false);
    o->AddComponent<Tracer>();
    // OnDestroy is the counterpart of OnCreate; a component that never had the one does not get
    // the other.
    DestroyImmediate(o);
    EXPECT_TRUE(TakeTrace().empty());
}

TEST_F(ObjectLifecycleTest, DestroyingOneComponentKeepsTheObject) {
    SceneObject* o = SceneObject::Create("A");
    auto* t = o->AddComponent<Tracer>();
    Ref<Tracer> ref(t);
    Destroy(t);
    EXPECT_TRUE(ref);
    // Called outside a frame, Destroy still waits: the component goes through its start and the
    // phases of the next frame before it is removed.
    Step();
    EXPECT_EQ(TakeTrace(), (Strings{"A.OnCreate", "A.OnEnable", "A.OnStart", "A.Update", "A.LateUpdate",
                                    "A.OnDisable", "A.OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_TRUE(o->IsAlive());
    EXPECT_EQ(o->GetComponent<Tracer>(), nullptr);
    // The transform cannot be removed on its own; it goes only with its object.
    EXPECT_THROW(DestroyImmediate(&o->transform()), sys::InvalidOperationException);
}

TEST_F(ObjectLifecycleTest, QuitRunsQuitStepsOnEveryCreatedComponentAndStopsTheDriver) {
    SceneObject::Create("A")->AddComponent<Tracer>();
    SceneObject* b = SceneObject::Create("B");
    // B was created when it was added, so it gets OnQuit although it is disabled and takes no part
    // in the frame.
    b->AddComponent<Tracer>()->SetEnabled(false);
    struct Quitter : ComponentT<Quitter> {
        void Update() override { Runtime::Current().RequestQuit(); }
    };
    SceneObject::Create("Q")->AddComponent<Quitter>();
    TakeTrace();
    // The quit is requested during the update phase, but the frame is completed: A still gets its
    // LateUpdate before the quit steps. Run returns the frames it ran, 1 of the 10 allowed.
    EXPECT_EQ(driver.Run(10), 1);
    EXPECT_EQ(TakeTrace(), (Strings{"A.OnStart", "A.Update", "A.LateUpdate", "A.OnQuit", "B.OnQuit"}));
    EXPECT_TRUE(Runtime::Current().hasQuit());
}

TEST_F(ObjectLifecycleTest, PauseAndResumeReachEnabledComponents) {
    SceneObject::Create("A")->AddComponent<Tracer>();
    TakeTrace();
    // No frame runs here, so OnPause must be called from within SetPaused.
    Runtime::Current().SetPaused(true);
    Runtime::Current().SetPaused(false);
    EXPECT_EQ(TakeTrace(), (Strings{"A.OnPause(true)", "A.OnPause(false)"}));
}

TEST_F(ObjectLifecycleTest, ExceptionInAStepIsReportedAndTheOthersGoOn) {
    struct Faulty : ComponentT<Faulty> {
        void OnCreate() override { throw sys::InvalidOperationException("bad create"); }
        void Update() override { throw std::runtime_error("bad update"); }
    };
    SceneObject::Create("A")->AddComponent<Tracer>();
    // Added between the two tracers, so B's updates show that the loop goes on behind the faulty
    // component. The exception from OnCreate does not leave AddComponent either.
    SceneObject::Create("F")->AddComponent<Faulty>();
    SceneObject::Create("B")->AddComponent<Tracer>();
    TakeTrace();
    Step(2);
    auto trace = TakeTrace();
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "A.Update"), 2);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "B.Update"), 2);
    // One report for OnCreate and one for Update in each of two frames: a component whose OnCreate
    // threw is still updated.
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_NE(reports[0].context.find("F ("), std::string::npos);
    EXPECT_NE(reports[0].context.find("Faulty).OnCreate"), std::string::npos);
    EXPECT_EQ(reports[0].text, "System.InvalidOperationException: bad create");
    EXPECT_NE(reports[1].context.find(").Update"), std::string::npos);
    // An exception from the standard library is reported under the name System.Exception, while
    // the sys exception above keeps its own type name.
    EXPECT_EQ(reports[1].text, "System.Exception: bad update");
}

TEST_F(ObjectLifecycleTest, OnlyOverridingComponentsJoinThePhaseLists) {
    struct Plain : ComponentT<Plain> {};
    struct LateOnly : ComponentT<LateOnly> {
        void LateUpdate() override {}
    };
    SceneObject* o = SceneObject::Create("A");
    o->AddComponent<Plain>();
    o->AddComponent<LateOnly>();
    Step();
    auto& rt = Runtime::Current();
    EXPECT_EQ(rt.PhaseCount(kPhaseUpdate), 0u);
    EXPECT_EQ(rt.PhaseCount(kPhaseLateUpdate), 1u);
    EXPECT_EQ(rt.PhaseCount(kPhaseFixedUpdate), 0u);
    // The phases are worked out from the type alone, without an object or a running frame, and
    // come back as combined flags.
    EXPECT_EQ(Component::DetectPhases<Tracer>(), kPhaseUpdate | kPhaseLateUpdate | kPhaseFixedUpdate);
}

}  // namespace
}  // namespace engine
