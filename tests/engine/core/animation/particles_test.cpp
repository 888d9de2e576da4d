/*
 * Drives a parent particle system and its child through play, pause, stop, looping and activation,
 * moving time on with fixed steps of the test driver. Calls on the parent also reach the child
 * unless false is passed, so many checks act on one system and look at the other. The last test
 * builds its system from scene text instead, to cover starting on awake.
 */
#include "engine/core/animation/particles.hpp"

#include "engine/core/scene/object.hpp"
#include "engine/core/scene/scene_format.hpp"
#include "engine/core/scene/transform.hpp"
#include "tests/engine/core/runtime_test_support.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

class ParticleSystemTest : public testing::RuntimeTest {
protected:
    // A burst with a spark below it, neither playing on awake.
    void SetUp() override {
        RuntimeTest::SetUp();
        SceneObject* o = SceneObject::Create("Burst");
        burst = o->AddComponent<ParticleSystem>();
        SceneObject* s = SceneObject::Create("Spark");
        // The parent link is what carries the burst's calls to the spark.
        s->transform().SetParent(&o->transform());
        spark = s->AddComponent<ParticleSystem>();
        for (ParticleSystem* p : {burst, spark}) {
            // A new system has already started by itself, so it is stopped here, and playCount
            // stands at 1 before a test begins. Passing false limits the call to this one system.
            p->Stop(false);
            // With one second, a step of 0.25 is a quarter of a cycle.
            p->SetDuration(1.0f);
        }
    }
    ParticleSystem* burst = nullptr;
    ParticleSystem* spark = nullptr;
};

TEST_F(ParticleSystemTest, PlayStopAndPauseReachTheChildrenUnlessAskedNotTo) {
    burst->Play();
    EXPECT_TRUE(burst->isPlaying());
    EXPECT_TRUE(spark->isEmitting());
    driver.Step(0.25);
    burst->Pause();
    EXPECT_TRUE(spark->isPaused());
    driver.Step(0.25);
    EXPECT_FLOAT_EQ(spark->time(), 0.25f) << "paused time stands";
    // Only the burst resumes; the spark keeps its pause, which shows that the two states are
    // separate.
    burst->Play(false);
    EXPECT_TRUE(burst->isPlaying());
    EXPECT_TRUE(spark->isPaused());
    EXPECT_FLOAT_EQ(burst->time(), 0.25f) << "a pause goes on where it stood";
    EXPECT_EQ(burst->playCount(), 2) << "once at awake, once from the stop";

    burst->Stop();
    EXPECT_TRUE(burst->isStopped());
    EXPECT_TRUE(spark->isStopped());
    // Stop rewinds to zero, where Pause kept 0.25.
    EXPECT_EQ(burst->time(), 0.0f);
}

TEST_F(ParticleSystemTest, ALoopCyclesAndAOneShotStopsAfterItsDuration) {
    spark->SetLoop(false);
    burst->Play();
    // Five steps make 1.25 s, a quarter past the duration: the looping burst wraps to 0.25 and the
    // one-shot spark has ended.
    for (int i = 0; i < 5; ++i) driver.Step(0.25);
    EXPECT_TRUE(burst->isPlaying());
    EXPECT_FLOAT_EQ(burst->time(), 0.25f);
    EXPECT_TRUE(spark->isStopped());
}

TEST_F(ParticleSystemTest, TheEmissionSwitchAndRateAndAliveWithOrWithoutChildren) {
    spark->Play(false);
    // The burst itself is stopped; it counts as alive through its child alone.
    EXPECT_TRUE(burst->IsAlive());
    EXPECT_FALSE(burst->IsAlive(false));
    spark->SetEmissionEnabled(false);
    EXPECT_FALSE(spark->isEmitting());
    // Switching emission off does not stop the system, so it stays alive until Stop.
    EXPECT_TRUE(spark->IsAlive());
    // A negative rate is clamped to zero, not rejected.
    spark->SetEmissionRateOverTime(-3.0f);
    EXPECT_EQ(spark->emissionRateOverTime(), 0.0f);
    spark->SetEmissionRateOverTime(25.0f);
    auto* copy = Instantiate(spark);
    EXPECT_EQ(copy->emissionRateOverTime(), 25.0f);
    EXPECT_FALSE(copy->emissionEnabled());
    spark->Stop(false);
    EXPECT_FALSE(burst->IsAlive());
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsOnTheFirstEnableOnlyAndScenesAuthorIt) {
    const char* text = R"({"format": 1, "objects": [
      {"name": "Smoke", "active": false, "components": [
        {"type": "Engine.ParticleSystem", "values": {"duration": 2, "loop": false, "playOnAwake": true,
                                                     "simulationSpeed": 0.5}}]}]})";
    // As a template, so that the copy is enabled with the file's values in place.
    auto templates = SceneFormat::BuildTemplates(SceneFormat::Parse(text, "fx"));
    std::vector<SceneObject*> roots{Instantiate(templates[0])};
    auto* smoke = roots[0]->GetComponent<ParticleSystem>();
    ASSERT_NE(smoke, nullptr);
    EXPECT_TRUE(smoke->isStopped());
    roots[0]->SetActive(true);
    EXPECT_TRUE(smoke->isPlaying());
    // One second at simulation speed 0.5 advances the system by 0.5 s, well within its duration of
    // 2.
    for (int i = 0; i < 4; ++i) driver.Step(0.25);
    EXPECT_FLOAT_EQ(smoke->time(), 0.5f);
    smoke->Stop();
    // Going inactive and active again must not restart a system that was stopped after its first
    // enable.
    roots[0]->SetActive(false);
    roots[0]->SetActive(true);
    EXPECT_TRUE(smoke->isStopped()) << "awake happens once";
}

}  // namespace
}  // namespace engine
