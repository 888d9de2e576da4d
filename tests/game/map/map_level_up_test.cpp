// Level-ups on the map: they wait behind the building animations' blockers, one command's several
// increments make one chain, and junction unlocks run one sequence at a time, with or without
// their animation.
#include <gtest/gtest.h>

#include "engine/core/services/prefs.hpp"
#include "game/map/JunctionAnimation.hpp"
#include "game/map/MapLocators.hpp"
#include "tests/game/map/map_session_fixture.hpp"

namespace Fennmoor::MapSessionTests {
namespace {

// Adds a record of the unlock notifications, in the order they come, to the session fixture. The
// base SetUp has to run first because it provides the map to listen on.
class MapLevelUpTest : public MapSessionTest {
public:
    void SetUp() override {
        MapSessionTest::SetUp();
        map->Listen<NotificationJunctionUnlocked>(
            &ear, std::function<void(const NotificationJunctionUnlocked&)>(
                      [this](const NotificationJunctionUnlocked& n) { unlocked.push_back(n.junctionId); }));
    }
    // Frames until the condition holds (the camera's glides and the animation take a few).
    bool Frames(const std::function<bool()>& done) {
        // The condition is tested before each step, so one that already holds costs no frame.
        // After 600 steps it is tested one last time, so the final frame's effect still counts.
        for (int frame = 0; frame < 600; ++frame) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    int LevelledUpEvents() const {
        int count = 0;
        for (const auto& event : analytics) count += event.eventName() == "Levelled_Up";
        return count;
    }

    std::vector<int> unlocked;
};

TEST_F(MapLevelUpTest, TwoIncrementsInOneCommandShowOneChainAfterTheBuildingsAnimation) {
    LoadTown();
    // Set to 1 so that the change to 0 can be seen when the level-up is displayed. The reads below
    // use -1 as their default, which keeps a missing key from passing as 0.
    engine::Preferences::SetInt(MapManager::HasSeenBuildMenuKey, 1);
    // 150 xp + 160 for the monument: levels 2 and 3 in one command.
    map->AddBuilding(Plot(1, 0), "monument");
    EXPECT_EQ(town->CityLevel(), 3);
    // Both increments wait as one count; the windows are shown one by one later.
    EXPECT_EQ(map->CityLevelIncrementCount(), 2);
    EXPECT_TRUE(hud->levelUps.empty()) << "the level-up waits for the experience animation";
    EXPECT_EQ(map->InteractionCount(), 2);

    FinishOverlay();
    ASSERT_EQ(hud->levelUps.size(), 1u);
    EXPECT_EQ(hud->levelUps[0].level, 2);
    // The test plays the HUD's part by calling the two callbacks itself: displayed when the window
    // is up, which resets the key and reports the level, and completion when it closes, which
    // moves the chain on.
    hud->levelUps[0].displayed();
    EXPECT_EQ(engine::Preferences::GetInt(MapManager::HasSeenBuildMenuKey, -1), 0);
    ASSERT_EQ(LevelledUpEvents(), 1);
    EXPECT_EQ(IntOf(*Event("Levelled_Up"), "Level"), 2);

    // Raised again, or the 0 left by level 2 would hide whether level 3 resets the key too.
    engine::Preferences::SetInt(MapManager::HasSeenBuildMenuKey, 1);
    hud->levelUps[0].completion();  // level 2 unlocks nothing new here
    ASSERT_EQ(hud->levelUps.size(), 2u);
    EXPECT_EQ(hud->levelUps[1].level, 3);
    hud->levelUps[1].displayed();
    EXPECT_EQ(engine::Preferences::GetInt(MapManager::HasSeenBuildMenuKey, -1), 0);
    EXPECT_EQ(LevelledUpEvents(), 1) << "only the chain's first level is reported";

    hud->levelUps[1].completion();  // level 3 opens junction 2
    EXPECT_TRUE(hud->Called("HideHud Normal"));
    EXPECT_EQ(map->inputHolds, 1) << "input stays blocked while the unlock plays";
    ASSERT_TRUE(Frames([&] { return local->JunctionUnlocked(2); }));
    ASSERT_TRUE(Frames([&] { return hud->Called("AddJunctionRing 2"); }));
    EXPECT_EQ(unlocked, (std::vector<int>{2}));
    // Everything the chain took must be given back: pending increments, interactions, input holds
    // and level-up blockers. One left over would keep the map waiting after the unlock.
    EXPECT_EQ(map->CityLevelIncrementCount(), 0);
    EXPECT_EQ(map->InteractionCount(), 0);
    EXPECT_EQ(map->inputHolds, 0);
    EXPECT_EQ(map->LevelUpBlockers(), 0);
    EXPECT_EQ(map->LoadedJunctionAnimation(), nullptr) << "the animation is gone once it has played";
}

TEST_F(MapLevelUpTest, TwoJunctionsUnlockableAtLoadUnlockOneAfterTheOther) {
    // Junction 1 is taken out and the level raised before the town loads, so the load itself finds
    // two junctions, 1 and 2, that are due.
    town->RemoveJunction(town->JunctionList->at(1));
    town->IncrementCityLevel(3);
    LoadTown();
    // Waits for the ring of junction 2, the end of the second sequence, and not just for the
    // unlocks.
    ASSERT_TRUE(Frames([&] { return local->JunctionUnlocked(1) && local->JunctionUnlocked(2) && hud->Called("AddJunctionRing 2"); }));
    EXPECT_EQ(unlocked, (std::vector<int>{1, 2}));
    std::vector<std::string> rings;
    for (const auto& call : hud->calls)
        if (call.rfind("AddJunctionRing", 0) == 0) rings.push_back(call);
    EXPECT_EQ(rings, (std::vector<std::string>{"AddJunctionRing 1", "AddJunctionRing 2"}));
    // Each sequence loaded the next level's background itself: 2 junctions + 1, then 3 + 1.
    int nextBackgrounds = 0;
    for (const auto& name : map->requested) nextBackgrounds += name.find("ObjectType=background") != std::string::npos && name.find("Level=03") != std::string::npos;
    // Across both sequences the level 03 background may be requested once; a second request would
    // make this 2.
    EXPECT_EQ(nextBackgrounds, 1);
    EXPECT_EQ(map->inputHolds, 0);
}

TEST_F(MapLevelUpTest, ARequestDuringThePreloadJoinsIt) {
    LoadTown();
    // Holds the animation's arrival back until ArriveAll, which leaves time for a second request
    // while the first is still loading.
    map->deferSequence = true;
    map->LoadJunctionAnimation(2, nullptr);
    EXPECT_TRUE(map->JunctionAnimationLoading());
    int ran = 0;
    // The preload had no callback of its own, yet this later one must be kept and run once on
    // arrival.
    EXPECT_NO_THROW(map->LoadJunctionAnimation(2, [&] { ++ran; }));
    EXPECT_EQ(ran, 0);
    map->ArriveAll();
    EXPECT_EQ(ran, 1);
    ASSERT_NE(map->LoadedJunctionAnimation(), nullptr);
    // The loaded animation hangs under the locator of junction 2, the junction it was requested
    // for.
    EXPECT_EQ(&map->LoadedJunctionAnimation()->transform().parent()->sceneObject(), &map->JunctionLocatorList()[2]->sceneObject());
    map->LoadJunctionAnimation(2, [&] { ++ran; });
    EXPECT_EQ(ran, 2) << "a loaded animation answers at once";
}

TEST_F(MapLevelUpTest, AFailedAnimationLoadUnlocksWithoutItAndReleasesTheInputBlock) {
    LoadTown();
    map->failSequence = true;
    town->IncrementCityLevel(3);
    bool done = false;
    ASSERT_TRUE(map->CheckJunctionUnlock(3, [&] { done = true; }));
    // The caller's callback must run even though the animation failed; otherwise whatever waits
    // for the unlock would be stuck.
    ASSERT_TRUE(Frames([&] { return done; }));
    EXPECT_TRUE(local->JunctionUnlocked(2));
    EXPECT_EQ(map->inputHolds, 0);
    EXPECT_FALSE(map->JunctionAnimationLoading());
    EXPECT_TRUE(hud->Called("AddJunctionRing 2"));
}

TEST_F(MapLevelUpTest, ALevelThatUnlocksNoJunctionShowsTheHudAndEndsTheStep) {
    LoadTown();
    // 150 + 60 = 210, and the park's 5 makes 215: past level 2's 200 but short of level 3, so a
    // single level-up follows.
    town->AddCurrency("xp", 60);  // 210 xp with the park's 5 is over level 2's 200
    map->AddBuilding(Plot(1, 0), "park");
    FinishOverlay();
    ASSERT_EQ(hud->levelUps.size(), 1u);
    hud->levelUps[0].displayed();
    hud->levelUps[0].completion();
    // With no unlock to play, closing the window brings the HUD back directly and it is not hidden
    // first.
    EXPECT_TRUE(hud->Called("ShowHud Normal"));
    EXPECT_FALSE(hud->Called("HideHud Normal"));
    EXPECT_EQ(map->InteractionCount(), 0);
    EXPECT_EQ(map->CityLevelIncrementCount(), 0);
}

}  // namespace
}  // namespace Fennmoor::MapSessionTests
