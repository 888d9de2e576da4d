// Explosions: the push and the damage by distance and mass, a body of several colliders hit once,
// the tap explosion without smoke or sound, chains depth first, and ids without a record.
#include "tests/game/junction/game_fixture.hpp"
#include "tests/support/log_capture.hpp"

namespace Fennmoor::GameRulesTests {
namespace {

class ExplosionTest : public GameRulesTest {
protected:
    void SetUp() override {
        GameRulesTest::SetUp();
        MakeGameVfx();
    }
    void Blast(const std::string& id, const sys::Vector3& at, bool ignoreMass, bool smoke = true) {
        initialiser->owner->Trigger(NotificationExplosion(id, at, ignoreMass, smoke, nullptr));
    }
    int ActiveCopies(MiniGame::MiniGameVfxType type) {
        int active = 0;
        for (const auto& copy : initialiser->gameVfx->CachedCopies(type)) active += copy && copy->activeSelf() ? 1 : 0;
        return active;
    }
};

TEST_F(ExplosionTest, PushAndDamageFallOffWithDistanceAndIgnoreMassScalesOnlyThePush) {
    struct Case {
        const char* name;
        float distance, mass;
        bool ignoreMass;
        float speed, damage;  // "Small": radius 4, force 10
    };
    for (const Case& c : std::vector<Case>{{"at the centre", 0.0f, 1.0f, false, 10.0f, 10.0f},
                                           {"half way", 2.0f, 1.0f, false, 5.0f, 5.0f},
                                           {"half way, mass 2", 2.0f, 2.0f, false, 2.5f, 5.0f},
                                           {"half way, mass 2, ignore mass", 2.0f, 2.0f, true, 5.0f, 5.0f},
                                           {"half way, mass 0.5, ignore mass", 2.0f, 0.5f, true, 5.0f, 5.0f},
                                           {"at the radius", 4.0f, 1.0f, false, 0.0f, 0.0f}}) {
        SCOPED_TRACE(c.name);
        SetUp();
        // The car's box reaches into the sphere even where its centre lies on the radius.
        auto* car = Parked({c.distance, 0, 0}, c.mass);
        car->ResetDamage();
        Step();
        Blast("Small", {0, 0, 0}, c.ignoreMass);
        EXPECT_NEAR(car->cachedRigidbody->velocity().magnitude(), c.speed, 1e-3f);
        // Parked damage counts only above 2; the push's damage is the same whatever the mass.
        EXPECT_FLOAT_EQ(car->CurrentDamage(), c.damage > 2.0f ? c.damage : 0.0f);
    }
}

TEST_F(ExplosionTest, ABodyWithSeveralCollidersIsHitOnceAtItsFirstColliderReported) {
    auto* car = Parked({1.0f, 0, 0});
    engine::SceneObject* bumper = engine::SceneObject::Create("Bumper");
    bumper->transform().SetParent(&car->transform(), false);
    bumper->transform().SetLocalPosition({1.0f, 0, 0});
    bumper->AddComponent<engine::BoxCollider>();
    Step();
    Blast("Small", {0, 0, 0}, false);
    // Once, from the car's own collider (created first) at distance 1.
    EXPECT_FLOAT_EQ(car->CurrentDamage(), 7.5f);
    EXPECT_NEAR(car->cachedRigidbody->velocity().magnitude(), 7.5f, 1e-3f);
    EXPECT_TRUE(recorder.Has("Hit 1"));
    EXPECT_EQ(ActiveCopies(MiniGame::MiniGameVfxType::SmokeAndFireSmall), 1);
    EXPECT_TRUE(recorder.Has("Sound ExplosionSmall"));
}

TEST_F(ExplosionTest, ATapExplosionHasNoSmokeAndNoSoundButPushesDamagesAndShows) {
    auto* car = Parked({1.0f, 0, 0});
    Step();
    Blast("Tapsplosion", {0, 0, 0}, true, false);
    EXPECT_GT(car->CurrentDamage(), 0.0f);
    EXPECT_GT(car->cachedRigidbody->velocity().magnitude(), 0.0f);
    EXPECT_EQ(ActiveCopies(MiniGame::MiniGameVfxType::ExplosionTapsplosion), 1);
    for (auto smoke : {MiniGame::MiniGameVfxType::SmokeAndFireSmall, MiniGame::MiniGameVfxType::SmokeAndFireMedium,
                       MiniGame::MiniGameVfxType::SmokeAndFireLarge})
        EXPECT_EQ(ActiveCopies(smoke), 0);
    for (const auto& line : recorder.log) EXPECT_EQ(line.rfind("Sound", 0), std::string::npos) << line;
}

TEST_F(ExplosionTest, AChainedExplosionGoesOffBeforeTheFirstBlastsEffectIsPlaced) {
    auto* near = Parked({2.0f, 0, 0});
    auto* far = Parked({-3.0f, 0, 0});
    Step();
    near->IncrementDamage(65.0f, true, false);
    far->IncrementDamage(65.0f, true, false);
    recorder.log.clear();
    Blast("Large", {0, 0, 0}, false);
    // Large: radius 8, force 40; the near car takes 30 and goes off as "Small" inside the loop.
    EXPECT_TRUE(near->HasExploded());
    EXPECT_TRUE(far->HasExploded());
    // The recorder hears each request after the manager has carried it out, so a chained blast's
    // effect and sound come before its request, and both before the first blast's effect.
    const std::vector<std::string> expected{"Hit 1", "Sound ExplosionSmall", "Explosion Small",
                                            "Hit 1", "Sound ExplosionSmall", "Explosion Small",
                                            "Hit 2", "Sound ExplosionLarge", "Explosion Large"};
    EXPECT_EQ(recorder.log, expected);
}

TEST_F(ExplosionTest, AnIdWithoutARecordOrEffectIsLoggedOnceAndPushesNothing) {
    test_support::LogCapture capture;
    auto* car = Parked({1.0f, 0, 0});
    ExplosionRows()["Huge"] = ExplosionRows()["Large"];  // a record but no effect of that name
    Step();
    for (const char* id : {"Missing", "Missing", "Huge"}) Blast(id, {0, 0, 0}, false);
    EXPECT_EQ(car->CurrentDamage(), 0.0f);
    EXPECT_EQ(car->cachedRigidbody->velocity().magnitude(), 0.0f);
    int logged = 0;
    for (const auto& text : capture.Texts()) logged += text.find("No explosion record or effect") != std::string::npos;
    EXPECT_EQ(logged, 2);
    // The chain goes on: the next good explosion works.
    Blast("Small", {0, 0, 0}, false);
    EXPECT_GT(car->CurrentDamage(), 0.0f);
}

}  // namespace
}  // namespace Fennmoor::GameRulesTests
