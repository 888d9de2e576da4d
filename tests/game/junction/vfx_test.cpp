// The effect pools: copies made per type at the end of a scene's asset loading, handed out while
// free, and the vehicle models' effects handed back on every way a drive ends.
#include "engine/core/animation/particles.hpp"
#include "game/junction/JunctionNotifications.hpp"
#include "tests/game/junction/junction_fixture.hpp"

namespace Fennmoor::JunctionTests {
namespace {

// Tests the pools that lend out effect copies for the game, the vehicles and the map. The order is
// the same throughout: a template is set for a type, CacheCopies makes that type's fixed number of
// copies, and GetVfxInstance lends one that is not active in the scene, or null when none is free.
// This helper makes the usual input, a template with one particle system. The last test spawns
// vehicles through a lane and counts the dust copies still switched on after each way of ending a
// drive.
engine::SceneObject* EffectTemplate(const std::string& name) {
    auto* effect = engine::SceneObject::CreateTemplate(name);
    effect->AddComponent<engine::ParticleSystem>();
    return effect;
}

class VfxTest : public JunctionTest {
protected:
    void SetUp() override {
        JunctionTest::SetUp();
        // Another name for the same initialiser; the game's effects are reached through it and the
        // vehicle effects through the inherited pointer.
        managers = initialiser;
    }
    TestInitialiser* managers = nullptr;
};

TEST_F(VfxTest, CopiesPerTypeAndTheFirstRefusal) {
    using Type = MiniGame::MiniGameVfxType;
    struct Case {
        Type type;
        int copies;
    };
    const Case cases[] = {{Type::Sparks, 100}, {Type::ExplosionSmall, 5}, {Type::ExplosionTapsplosion, 10},
                          {Type::SmokeAndFireLarge, 30}, {Type::SmokeLarge, 25}};
    for (const Case& c : cases) managers->game->SetVfxTemplate(c.type, EffectTemplate("t" + sys::ToString(c.type)));
    managers->game->CacheCopies();
    for (const Case& c : cases) {
        SCOPED_TRACE(sys::ToString(c.type));
        ASSERT_EQ(managers->game->CachedCopies(c.type).size(), static_cast<std::size_t>(c.copies));
        // Lending a copy switches it on, so nothing is given back in this loop and each call uses
        // up one. For Sparks 100 calls succeed and the 101st returns null.
        for (int i = 0; i < c.copies; ++i) ASSERT_NE(managers->game->GetVfxInstance(c.type), nullptr);
        EXPECT_EQ(managers->game->GetVfxInstance(c.type), nullptr);
    }
    EXPECT_EQ(managers->game->CachedCopies(Type::Sparks).front()->name(), "vfx_Sparks_0");
    // A type whose template never came has no copies.
    EXPECT_EQ(managers->game->GetVfxInstance(Type::SmokeMedium), nullptr);
}

TEST_F(VfxTest, ACopyUnderASwitchedOffObjectIsFreeAndASecondLoadReplacesTheCopies) {
    using Type = MiniGame::MiniGameVfxType;
    managers->game->SetVfxTemplate(Type::Sparks, EffectTemplate("spark"));
    managers->game->CacheCopies();
    auto* holder = engine::SceneObject::Create("Holder");
    engine::SceneObject* copy = managers->game->GetVfxInstance(Type::Sparks);
    copy->transform().SetParent(&holder->transform(), false);
    // The copy's own switch stays on; it is inactive only through its parent. The pool must judge
    // by the whole hierarchy, or copies under a switched-off object would be lost to it.
    holder->SetActive(false);
    EXPECT_EQ(managers->game->GetVfxInstance(Type::Sparks), copy);
    // Lending does not move the copy: it is still under the old holder, so placing it is up to the
    // caller.
    EXPECT_EQ(copy->transform().parent(), &holder->transform());
    // Taken by value on purpose. A reference would show the new list after the second CacheCopies,
    // and the comparison at the end would set the new copies against themselves.
    const auto before = managers->game->CachedCopies(Type::Sparks);
    managers->game->CacheCopies();
    const auto& after = managers->game->CachedCopies(Type::Sparks);
    ASSERT_EQ(after.size(), 100u);
    EXPECT_NE(after.front().get(), before.front().get());
}

// Copies are made switched off under "Vfx Cache"; the template is left as it was, and a handed-out
// copy starts as its template says (a copy made switched off first wakes when handed out).
TEST_F(VfxTest, CopiesWaitSwitchedOffAndWakeAsTheirTemplateSaysWhenHandedOut) {
    using Type = MiniGame::MiniGameVfxType;
    struct Case {
        const char* name;
        bool playOnAwake;
        bool liveTemplate;  // an object of the running scene as the template
    };
    const Case cases[] = {
        {"plays on awake", true, false}, {"waits to be played", false, false}, {"live template", true, true}};
    // All rows use the same type, and each CacheCopies replaces the copies of the row before, so
    // the front copy belongs to the current template.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SceneObject* source =
            c.liveTemplate ? engine::SceneObject::Create("live") : engine::SceneObject::CreateTemplate("t");
        source->AddComponent<engine::ParticleSystem>()->SetPlayOnAwake(c.playOnAwake);
        managers->game->SetVfxTemplate(Type::Sparks, source);
        managers->game->CacheCopies();
        // The template must still be switched on after its switched-off copies were made; for the
        // live template a change would show in the running scene.
        EXPECT_TRUE(source->activeSelf());
        const auto& copies = managers->game->CachedCopies(Type::Sparks);
        ASSERT_EQ(copies.size(), 100u);
        EXPECT_FALSE(copies.front()->activeSelf());
        EXPECT_EQ(copies.front()->transform().parent()->sceneObject().name(), "Vfx Cache");
        engine::SceneObject* copy = managers->game->GetVfxInstance(Type::Sparks);
        ASSERT_NE(copy, nullptr);
        EXPECT_TRUE(copy->activeInHierarchy());
        // No frame runs between lending and this check, so a play-on-awake system has to start
        // inside GetVfxInstance.
        EXPECT_EQ(copy->GetComponent<engine::ParticleSystem>()->isPlaying(), c.playOnAwake);
    }
}

TEST_F(VfxTest, VehicleEffectsNeverServeNoneAndMapSizesIgnoreCase) {
    EXPECT_EQ(VehicleVfxManager::CopiesOf(VehicleVfxType::Dust), 175);
    EXPECT_EQ(VehicleVfxManager::CopiesOf(VehicleVfxType::DirtyExhaust), 140);
    EXPECT_EQ(VehicleVfxManager::CopiesOf(VehicleVfxType::MilkSplat), 5);
    initialiser->vfx->SetVfxTemplate(VehicleVfxType::None, EffectTemplate("none"));
    initialiser->vfx->SetVfxTemplate(VehicleVfxType::Dust, EffectTemplate("dust"));
    initialiser->vfx->CacheCopies();
    EXPECT_EQ(initialiser->vfx->CachedCopies(VehicleVfxType::Dust).size(), 175u);
    // No template was set for this type, so it has no copies and the request gives null instead of
    // failing.
    EXPECT_EQ(initialiser->vfx->GetVfxInstance(VehicleVfxType::MailCloud), nullptr);
    EXPECT_EQ(MapVfxManager::GetDustVfxType("LARGE"), MapVfxType::BuildingDustCloudLarge);
    EXPECT_EQ(MapVfxManager::GetDestroyedVfxType("small"), MapVfxType::BuildingDestroyedSmall);
    // An unknown size gives an empty result, not a default type, so callers have to test it.
    EXPECT_FALSE(MapVfxManager::GetDustVfxType("Huge").has_value());
}

// Every way a drive ends hands the dust copies back: the route end without a spline, the game's
// stop, and a new drive of the same vehicle. The pool never drains.
TEST_F(VfxTest, DustCopiesComeBackOnEveryWayADriveEnds) {
    initialiser->vfx->SetVfxTemplate(VehicleVfxType::Dust, EffectTemplate("dust"));
    initialiser->vfx->CacheCopies();
    initialiser->pool->AddVehicleWeighting("compact", 1);
    MakeTemplates({"compact"});
    Crossroads road;
    road.lightAt = -1.0f;
    // A short road, so that the 200 frames of the first case are enough for the vehicle to reach
    // its end.
    road.length = 10.0f;
    Build(road);
    TestLane* lane = Lanes().front();
    auto inUse = [this] {
        int n = 0;
        // Counts by the copy's own switch, which is stricter than the pool's test for a free one:
        // a copy left switched on under a switched-off vehicle still counts as in use.
        for (const auto& copy : initialiser->vfx->CachedCopies(VehicleVfxType::Dust))
            if (copy->activeSelf()) ++n;
        return n;
    };
    struct Case {
        const char* what;
        std::function<void()> end;
        int inUseAfter;
    };
    // In the last case the vehicle starts a new drive, which takes a copy of its own. The count of
    // 1 shows that the old copy was handed back; a leak would give 2.
    const Case cases[] = {
        {"the route end without a spline", [this] { Step(200); }, 0},
        {"the game stops every drive", [this] { initialiser->pool->Trigger(NotificationStopDriving()); }, 0},
        {"the vehicle is spawned again before its drive ended", [lane] { lane->SpawnVehicle(lane->lastSpawnedVehicle.get()); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lane->SpawnVehicle(std::string("compact"));
        ASSERT_EQ(inUse(), 1);
        c.end();
        EXPECT_EQ(inUse(), c.inUseAfter);
        // The lane's record of its last vehicle is cleared so that the next row spawns as if on a
        // fresh lane.
        lane->lastSpawnedVehicle = nullptr;
        lane->lastVehicleSpawnedTransform = nullptr;
        for (const auto& vehicle : initialiser->pool->cachedVehicles["compact"]) {
            // Ends the drive that the last case leaves running. In the first two cases the drive
            // is already over, so EndDrive must also bear being called again without upsetting the
            // count.
            vehicle->EndDrive();
            vehicle->ActivateVehicle(false);
        }
        EXPECT_EQ(inUse(), 0);
    }
    // Being switched off is not enough: the copy must also be back under the cache parent, or it
    // would stay attached to a vehicle and share its fate.
    EXPECT_EQ(initialiser->vfx->CachedCopies(VehicleVfxType::Dust).front()->transform().parent(),
              &initialiser->vfx->VfxCacheParent()->transform());
}

}  // namespace
}  // namespace Fennmoor::JunctionTests
