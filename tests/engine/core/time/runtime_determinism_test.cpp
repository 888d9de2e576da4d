/*
 * Runs a growing world twice and compares the traces, then pins down the clock's arithmetic, the
 * order of work within a fixed step and how the real-time driver ends. Apart from that last test,
 * frame lengths are handed to a headless driver, so results do not depend on the speed of the
 * machine. Components write to the shared trace, which has to be emptied between runs for a
 * comparison to mean anything.
 */
#include "tests/engine/core/runtime_test_support.hpp"

#include "engine/core/services/application.hpp"

#include <functional>

using engine::testing::RuntimeTest;
using engine::testing::Trace;

namespace engine {
namespace {

// A busy little world: spawners making and destroying objects, routines on every kind of wait,
// a scene load in the middle and a time-scale change. Each step writes to the trace.
struct Agent : ComponentT<Agent> {
    int id = 0;
    int ticks = 0;
    explicit Agent(int i = 0) : id(i) {}
    // The tag holds frame number and scaled time, so two runs differ if an event merely shifts in
    // time, even when the order is the same.
    std::string Tag(const char* what) const {
        return std::to_string(id) + ":" + what + "@" + std::to_string(Time::frameCount()) + "/" +
               std::to_string(Time::time());
    }
    void OnStart() override {
        Trace().push_back(Tag("start"));
        StartRoutine(Life());
    }
    void Update() override {
        // The counter goes up on each call because it stands left of the &&. An agent below 40
        // makes children on ticks 3 and 6 and is destroyed on tick 7. Ids run 1, 3, 7, 15, 31, 63,
        // and 63 makes no more, so the growth ends.
        if (++ticks % 3 == 0 && id < 40) {
            auto* child = SceneObject::Create("agent")->AddComponent<Agent>(id * 2 + 1);
            (void)child;
        }
        if (ticks == 7) Destroy(&sceneObject());
    }
    void FixedUpdate() override { Trace().push_back(Tag("fixed")); }
    void OnDestroy() override { Trace().push_back(Tag("destroy")); }
    Routine Life() {
        // The wait depends on the id: 0.03 s for the seed (1 % 4 = 1) and 0.09 s for its
        // descendants (3, 7, 15 ... % 4 = 3).
        co_await WaitForSeconds{0.03 * (id % 4)};
        Trace().push_back(Tag("waited"));
        co_await WaitForEndOfFrame{};
        Trace().push_back(Tag("end-of-frame"));
        co_await WaitUntil{[this] { return ticks >= 5; }};
        Trace().push_back(Tag("until"));
    }
};

std::vector<std::string> RunWorld() {
    // The reset comes first, so that the second run starts from the same clock, scenes and
    // catalogue as the first; the scene is registered afterwards for that reason.
    Runtime::Reset();
    Trace().clear();
    SceneCatalog::Register("World", [](Scene scene) { scene.CreateObject("seed")->AddComponent<Agent>(1); });
    Scenes::LoadSceneAsync("World");
    HeadlessDriver driver(1.0 / 30.0);
    for (int frame = 0; frame < 40; ++frame) {
        if (frame == 12) Time::SetTimeScale(0.5);
        if (frame == 20) Scenes::LoadSceneAsync("World", LoadSceneMode::Additive);
        driver.Step();
    }
    return Trace();
}

class RuntimeDeterminismTest : public RuntimeTest {};

TEST_F(RuntimeDeterminismTest, SameInputsGiveTheSameRun) {
    auto first = RunWorld();
    auto second = RunWorld();
    // Two empty or very short traces would also be equal; this makes sure that the world really
    // did something.
    ASSERT_GT(first.size(), 100u);
    EXPECT_EQ(first, second);
}

TEST_F(RuntimeDeterminismTest, FixedStepsCatchUpAndTheFrameTimeIsCapped) {
    struct Counter : ComponentT<Counter> {
        int fixed = 0;
        void FixedUpdate() override {
            ++fixed;
            // Inside FixedUpdate the delta is the fixed step, not the length of the frame that is
            // being caught up.
            EXPECT_DOUBLE_EQ(Time::deltaTime(), 0.02);
        }
    };
    auto* c = SceneObject::Create("c")->AddComponent<Counter>();
    HeadlessDriver driver(0.0);
    driver.Step(0.0);  // start
    driver.Step(0.1);
    EXPECT_EQ(c->fixed, 5);
    driver.Step(5.0);  // capped at a third of a second
    EXPECT_NEAR(Time::deltaTime(), 1.0 / 3.0, 1e-9);  // whole nanoseconds
    // The cap applies to the scaled delta alone; unscaled and real time keep the full 5 s, so real
    // time reaches 0 + 0.1 + 5 = 5.1.
    EXPECT_DOUBLE_EQ(Time::unscaledDeltaTime(), 5.0);
    EXPECT_EQ(c->fixed, 5 + 16);  // 0.1 + 0.3333 = 0.4333 s: 21 whole steps
    EXPECT_DOUBLE_EQ(Time::realtimeSinceStartup(), 5.1);
    Time::SetTimeScale(2.0);
    driver.Step(0.1);
    EXPECT_DOUBLE_EQ(Time::deltaTime(), 0.2);
    EXPECT_DOUBLE_EQ(Time::unscaledDeltaTime(), 0.1);
    EXPECT_EQ(Time::frameCount(), 4);
    EXPECT_THROW(Time::SetTimeScale(-1.0), sys::ArgumentOutOfRangeException);
    EXPECT_THROW(Time::SetFixedDeltaTime(0.0), sys::ArgumentOutOfRangeException);
}

TEST_F(RuntimeDeterminismTest, FixedStepHookRunsAfterFixedUpdate) {
    struct F : ComponentT<F> {
        void FixedUpdate() override { Trace().push_back("FixedUpdate"); }
    };
    SceneObject::Create("f")->AddComponent<F>();
    int hook = Runtime::Current().AddFixedStepHook([](double step) {
        Trace().push_back("physics " + std::to_string(step));
    });
    // A frame of length zero starts the component without a fixed step. The next, 0.04 s, holds
    // two steps of 0.02, and the hook must follow FixedUpdate in each rather than once after both.
    driver.Step(0.0);
    driver.Step(0.04);
    EXPECT_EQ(TakeTrace(), (std::vector<std::string>{"FixedUpdate", "physics 0.020000", "FixedUpdate",
                                                     "physics 0.020000"}));
    Runtime::Current().RemoveFixedStepHook(hook);
    driver.Step(0.02);
    EXPECT_EQ(TakeTrace(), (std::vector<std::string>{"FixedUpdate"}));
}

TEST_F(RuntimeDeterminismTest, RealtimeDriverRunsUntilQuitThenShutsDown) {
    struct QuitAfterThree : ComponentT<QuitAfterThree> {
        int frames = 0;
        void Update() override {
            if (++frames == 3) Runtime::Current().RequestQuit();
        }
        void OnDestroy() override { Trace().push_back("destroyed"); }
    };
    SceneObject::Create("q")->AddComponent<QuitAfterThree>();
    // Run returns the number of frames, 3, counting the one that asked to quit. Objects and scenes
    // are already torn down when it returns, so the trace holds "destroyed" by then.
    EXPECT_EQ(RealtimeDriver().Run(0.0), 3);
    EXPECT_TRUE(Runtime::Current().hasQuit());
    EXPECT_EQ(TakeTrace(), (std::vector<std::string>{"destroyed"}));
    EXPECT_EQ(Scenes::sceneCount(), 0);
}

}  // namespace
}  // namespace engine
