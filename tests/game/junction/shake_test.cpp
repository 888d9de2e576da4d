// Shakes and the small behaviours: the shake's offsets and their damping, three star slams on one
// transform, the scroll's remainder, and the particle clean-ups.
#include "engine/core/animation/particles.hpp"
#include "engine/core/scene/object.hpp"
#include "engine/core/scene/transform.hpp"
#include "engine/core/time/runtime.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/renderer.hpp"
#include "game/junction/vfx/ShakeCalculator.hpp"
#include "game/junction/vfx/SmallBehaviours.hpp"
#include "tests/game/junction/junction_fixture.hpp"
#include "tests/support/error_capture.hpp"

namespace Fennmoor::JunctionTests {
namespace {

// Runs the shake and small effect behaviours frame by frame through a headless driver and compares
// what they leave on transforms, materials and particle objects. The fixture resets the runtime
// before and after a test, so scene objects and time settings do not leak into the next one. Time
// moves only through Step, at 1/32 of a second a frame, which lets the tests count frames instead
// of using tolerances on time. Behaviours that read their settings when created are set up on a
// template first and then copied into the scene.
class ShakeTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::Time::SetFixedDeltaTime(0.02);
    }
    void TearDown() override { engine::Runtime::Reset(); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) driver.Step();
    }
    engine::HeadlessDriver driver{0.03125};  // 32 frames a second, exact in binary
};

TEST_F(ShakeTest, AShakeStaysWithinItsDampedMagnitudeAndCompletesTheFrameAfterItsEnd) {
    auto* shaker = engine::SceneObject::Create("Shaker")->AddComponent<ShakeCalculator>();
    Step();
    std::vector<sys::Vector3> offsets;
    int completions = 0;
    // Both subscriptions must stand before StartShake, because the first offset is sent inside
    // that call. Subscribed later, the list would hold 31 offsets and its indices would no longer
    // match the progress worked out below.
    shaker->ShakeUpdatedAction.Subscribe([&](sys::Vector3 offset) { offsets.push_back(offset); });
    shaker->CompletedShakeAction.Subscribe([&] { ++completions; });
    shaker->StartShake();  // its first step at once
    Step(31);  // elapsed reaches the duration on the thirty-second step
    EXPECT_EQ(completions, 0) << "completion comes the frame after";
    Step();
    EXPECT_EQ(completions, 1);
    // One offset comes from StartShake and 31 from the steps: 32 x 0.03125 = 1 second. The extra
    // frame that reports completion sends no offset of its own.
    ASSERT_EQ(offsets.size(), 32u);
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        const float p = 0.03125f * static_cast<float>(i + 1);
        // The damping leaves the full magnitude of 1 until p = 0.75 and then falls in a straight
        // line to 0 at p = 1. For i = 27, p is 0.875, 4p - 3 is 0.5 and the bound is 0.5; for the
        // last offset the bound is only the rounding allowance, so the shake must end at rest.
        const float bound = 1.0f - std::clamp(4.0f * p - 3.0f, 0.0f, 1.0f) + 1e-5f;
        EXPECT_LE(std::abs(offsets[i].x), bound) << i;
        EXPECT_LE(std::abs(offsets[i].y), bound) << i;
        EXPECT_EQ(offsets[i].z, 0.0f);
    }
    // p = 0.875: within a half.
    EXPECT_LE(std::abs(offsets[27].x), 0.5f + 1e-6f);
    EXPECT_LE(std::abs(offsets[27].y), 0.5f + 1e-6f);
    // The random values reach past the half early on.
    EXPECT_TRUE(std::any_of(offsets.begin(), offsets.begin() + 24, [](const sys::Vector3& o) { return std::abs(o.x) > 0.5f; }));
}

TEST_F(ShakeTest, ThreeStarSlamsShakeOneTransformAndItComesBackToRest) {
    std::vector<StarSlamEventListener*> stars;
    std::vector<engine::SceneObject*> sparkles;
    for (int i = 0; i < 3; ++i) {
        auto* sparkle = engine::SceneObject::Create("Sparkle" + std::to_string(i));
        auto* star = engine::SceneObject::CreateTemplate("Star" + std::to_string(i))->AddComponent<StarSlamEventListener>();
        // The sparkle is a live scene object while the star is still a template. The copied star
        // keeps pointing at this same sparkle, which is why the checks below can go on using the
        // sparkles list.
        star->particles = engine::Ref<engine::SceneObject>(sparkle);
        sparkles.push_back(sparkle);
        stars.push_back(star);
    }
    // Templates copied into the scene, so that each creation step sees its settings.
    std::vector<StarSlamEventListener*> live;
    for (auto* star : stars) live.push_back(engine::InstantiateObject(&star->sceneObject(), nullptr, true)->GetComponent<StarSlamEventListener>());
    auto* screenTemplate = engine::SceneObject::CreateTemplate("Screen");
    auto* screenShake = screenTemplate->AddComponent<RackupTransformShake>();
    // The shake listens to the live copies, not the star templates, since OnStarSlam is called on
    // the copies.
    for (auto* star : live) screenShake->starSlamEventListeners.emplace_back(star);
    auto* screen = engine::InstantiateObject(screenTemplate, nullptr, true)->GetComponent<RackupTransformShake>();
    // A rest position away from the origin, set before the first frame: a shake that put the
    // transform back to zero instead of to its start would fail the last check.
    screen->transform().SetLocalPosition({3.0f, 4.0f, 5.0f});
    Step();
    for (auto* sparkle : sparkles) EXPECT_FALSE(sparkle->activeSelf()) << "a star's particles start off";
    for (int i = 0; i < 3; ++i) {
        live[static_cast<std::size_t>(i)]->OnStarSlam();
        EXPECT_TRUE(sparkles[static_cast<std::size_t>(i)]->activeSelf());
        // Five frames are about 0.16 s, so the second and third slams start while the earlier
        // shakes still run. That overlap is what takes the count to 3.
        Step(5);
    }
    EXPECT_EQ(screen->activeShakes, 3);
    EXPECT_NE(screen->transform().localPosition(), sys::Vector3(3.0f, 4.0f, 5.0f));
    Step(60);
    EXPECT_EQ(screen->activeShakes, 0) << "each completion lowers the count once: the listeners are subscribed once";
    EXPECT_EQ(screen->transform().localPosition(), sys::Vector3(3.0f, 4.0f, 5.0f));
}

TEST_F(ShakeTest, MeshScrollRunsModuloItsOverflow) {
    auto* object = engine::SceneObject::CreateTemplate("Belt");
    auto* renderer = object->AddComponent<engine::ui::MeshRenderer>();
    auto* scroll = object->AddComponent<MeshScroll>();
    scroll->meshRenderer = engine::Ref<engine::ui::MeshRenderer>(renderer);
    scroll->shaderPropertyName = "_Offset";
    scroll->rate = 0.25f;
    auto* belt = engine::InstantiateObject(object, nullptr, true)->GetComponent<MeshScroll>();
    ASSERT_TRUE(belt->material);
    std::vector<float> read;
    for (int second = 0; second < 4; ++second) {
        // 32 frames make one second, which at a rate of 0.25 moves the offset by a quarter.
        Step(32);
        read.push_back(belt->material->GetFloat("_Offset"));
    }
    ASSERT_EQ(read.size(), 4u);
    // The fourth reading reaches 1 and must wrap to 0. A frame's share, 0.25 x 0.03125 =
    // 0.0078125, is exact in binary; a value stuck just under 1 would fail against 0.
    const float expected[] = {0.25f, 0.5f, 0.75f, 0.0f};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(read[static_cast<std::size_t>(i)], expected[i], 1e-4f) << i;
}

TEST_F(ShakeTest, OneShotParticlesSwitchOffAndFinishedSystemsAreRemovedOneAFrame) {
    auto* empty = engine::SceneObject::Create("Empty")->AddComponent<DestroyOneShotParticles>();
    // This gives the component a list with nothing in it, which is a different state from no list
    // at all, as the unset case below shows.
    empty->particleSystems.emplace();
    Step();
    EXPECT_FALSE(empty->sceneObject().activeSelf()) << "an empty list is finished";
    auto* unset = engine::SceneObject::Create("Unset")->AddComponent<DestroyOneShotParticles>();
    EXPECT_EQ(test_support::ErrorTextOf<sys::InvalidOperationException>([&] { unset->Update(); }),
              "Particle systems should not be null. Please run the VfxValidator");
    // Removed before the next Step, which would otherwise run the same throwing Update during the
    // particle checks.
    engine::DestroyImmediate(&unset->sceneObject());

    auto* host = engine::SceneObject::Create("Host");
    auto* killer = host->AddComponent<KillScript_Particles>();
    for (int i = 0; i < 3; ++i) {
        auto* system = engine::SceneObject::Create("Burst" + std::to_string(i))->AddComponent<engine::ParticleSystem>();
        system->SetEmissionEnabled(true);
        system->Stop();  // finished
        killer->particleSystems.emplace_back(system);
    }
    // The counterpart to the bursts: also stopped, but with emission off, so the clean-up must
    // leave it in its list.
    auto* quiet = engine::SceneObject::Create("Quiet")->AddComponent<engine::ParticleSystem>();
    quiet->Stop();
    quiet->SetEmissionEnabled(false);
    auto* keeper = engine::SceneObject::Create("Keeper")->AddComponent<KillScript_Particles>();
    keeper->particleSystems.emplace_back(quiet);
    // The reference turns false once its object is destroyed, so it can be tested after the point
    // where the plain host pointer may no longer be used.
    engine::Ref<engine::SceneObject> alive(host);
    for (int frame = 1; frame <= 3; ++frame) {
        Step();
        // One system goes per frame, so the size runs 2, 1, 0 even though all three were finished
        // from the start. The host outlives the frame that empties its list.
        EXPECT_EQ(killer->particleSystems.size(), static_cast<std::size_t>(3 - frame)) << frame;
    }
    EXPECT_TRUE(alive);
    Step(2);
    EXPECT_FALSE(alive) << "the fourth frame destroys its object";
    EXPECT_EQ(keeper->particleSystems.size(), 1u) << "a finished system whose emission is off stays";
}

}  // namespace
}  // namespace Fennmoor::JunctionTests
