// The hand-over from the map to a junction game over the town fixture: what a ring's tap starts,
// the event junction's repair offer around its cooldown, and the transfer scene's contents and
// shift once the loading screen covers the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/scene/scene.hpp"
#include "game/junction/GameModeManager.hpp"
#include "game/session/MetaNotifications.hpp"
#include "tests/game/map/map_town_fixture.hpp"

namespace Fennmoor::MapTownTests {
namespace {

// The town's map with the hand-over's outside steps recorded; the game scene is not loaded.
class PlayMap : public engine::ComponentT<PlayMap, TownMap> {
public:
    // Holds the steps in the order of their calls. The tests compare whole lists, so the order and
    // the absence of further steps are checked along with the steps themselves.
    std::vector<std::string> steps;
    // Filled by the listener in SetUp: true when the map announces an interaction, false when it
    // withdraws it.
    std::vector<bool> interacting;
    void StopAllMusic(float fade) override { steps.push_back("stop music " + std::to_string(static_cast<int>(fade))); }
    void PlayMapMusic() override { steps.push_back("map music"); }
    void DisplayGameLoadingScreen() override { steps.push_back("loading screen"); }
    void LoadGameScene() override { steps.push_back("load Game"); }
    void RepairEventJunction() override { steps.push_back("repair"); }
    // Records the objects that would move to the game and returns no scene. The hand-over has to
    // go on regardless, since the tests expect "load Game" as the last step.
    std::shared_ptr<Quorvale::IScene> CreateTransferScene(const std::vector<engine::SceneObject*>& objects) override {
        transferred = objects;
        return nullptr;
    }
    std::vector<engine::SceneObject*> transferred;
};

class PlayInitialiser : public engine::ComponentT<PlayInitialiser, BasicTownInitialiser<PlayMap>> {
public:
    // Null until OnInitialise has run, so tests may use it only after the step in SetUp.
    GameModeManager* mode = nullptr;

protected:
    void OnInitialise() override {
        BasicTownInitialiser<PlayMap>::OnInitialise();
        mode = AcquireManager<GameModeManager>();
    }
};

class JunctionPlayTest : public Quorvale::testing::ExecutionTest {
protected:
    // The order matters: the initialiser is created, one step lets it set up its managers, and
    // only then is its map read. The clock is fixed at 1000, so cooldown times in the tests are
    // exact offsets from it.
    void SetUp() override {
        ExecutionTest::SetUp();
        initialiser = engine::SceneObject::Create("Initialiser")->AddComponent<PlayInitialiser>();
        Step();
        map = initialiser->map;
        map->profile = TownProfile(3);
        map->profile->EventsJunction = std::make_shared<Profile::EventJunction>();
        map->now = 1000;
        map->Listen<NotificationPlayerInteracting>(
            map, [this](const NotificationPlayerInteracting& n) { map->interacting.push_back(n.Interacting); });
        // Junctions at x = 0, 100, 200 with their plots; the event junction at x = -100.
        map->CollectScene(BuildMarkers({{0, {0, 1}}, {1, {0, 1}}, {2, {0, 1}}}));
    }

    PlayInitialiser* initialiser = nullptr;
    PlayMap* map = nullptr;
};

// The scene still has markers for three junctions, but the replaced profile has one, so junction 2
// exists on the map and is locked. The tap first announces the interaction and then takes it back,
// which ends the pause it caused.
TEST_F(JunctionPlayTest, ALockedJunctionStartsNothingAndWithdrawsTheInteraction) {
    map->profile = TownProfile(1);
    map->OnJunctionSelected(2);
    EXPECT_EQ(map->interacting, (std::vector<bool>{true, false}));
    EXPECT_TRUE(map->steps.empty());
    EXPECT_EQ(map->JunctionLocatorToPlay(), nullptr);
}

// The tap stops at the loading screen: "load Game" is not among the steps, because that belongs to
// ShutdownMapAndMoveToGame. The interaction stays announced here, unlike for a locked junction.
TEST_F(JunctionPlayTest, APlayableJunctionShowsTheLoadingScreenAndFadesTheMusic) {
    map->OnJunctionSelected(1);
    EXPECT_EQ(map->interacting, std::vector<bool>{true});
    EXPECT_EQ(map->steps, (std::vector<std::string>{"loading screen", "stop music 3"}));
    ASSERT_NE(map->JunctionLocatorToPlay(), nullptr);
    EXPECT_EQ(map->JunctionLocatorToPlay()->JunctionId(), 1);
    EXPECT_FALSE(initialiser->mode->eventGame);
}

struct EventTap {
    const char* name;
    // Positive while the cooldown still runs, zero at its last moment and negative once it is
    // over.
    int secondsBeforeEnd;
    std::vector<std::string> steps;
    bool eventGame;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures, where
// it would otherwise print the struct's bytes.
void PrintTo(const EventTap& c, std::ostream* os) { *os << c.name; }

class EventRingTap : public JunctionPlayTest, public ::testing::WithParamInterface<EventTap> {};

// The end itself counts as over: with the clock at 1000, an end time of 1001 still offers the
// repair, while 1000 starts the event game. The music stops first in both branches, unlike at an
// ordinary junction, where the loading screen comes first.
TEST_P(EventRingTap, OffersTheRepairUntilTheCooldownEnds) {
    const EventTap& c = GetParam();
    map->profile->EventsJunction->cooldownEndTime = static_cast<int>(map->now) + c.secondsBeforeEnd;
    map->OnEventJunctionSelected();
    EXPECT_EQ(map->steps, c.steps);
    EXPECT_EQ(initialiser->mode->eventGame, c.eventGame);
}

// Without a HUD the offer cannot show: it counts as declined, so the map music comes back and
// the interaction pause ends.
INSTANTIATE_TEST_SUITE_P(Cooldown, EventRingTap,
                         ::testing::Values(EventTap{"OneSecondBefore", 1, {"stop music 3", "map music"}, false},
                                           EventTap{"AtTheEnd", 0, {"stop music 3", "loading screen"}, true},
                                           EventTap{"After", -60, {"stop music 3", "loading screen"}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(JunctionPlayTest, ADeclinedRepairWithdrawsTheInteraction) {
    map->profile->EventsJunction->cooldownEndTime = static_cast<int>(map->now) + 10;
    map->OnEventJunctionSelected();
    EXPECT_EQ(map->interacting, (std::vector<bool>{true, false}));
}

struct Shift {
    int junction;
    sys::Vector3 shift;
};

// The shift is the chosen junction's position minus that of junction 0, so junction 2 at x = 200
// gives 200 and junction 0 gives zero. Both passes use the same map, so the second one also shows
// that a new hand-over replaces the values of the first.
TEST_F(JunctionPlayTest, TheTransferSceneHoldsTheJunctionAndItsSceneryAndTheShiftIsFromJunctionZero) {
    for (const Shift& s : {Shift{0, {0.0f, 0.0f, 0.0f}}, Shift{2, {200.0f, 0.0f, 0.0f}}}) {
        SCOPED_TRACE(s.junction);
        map->OnJunctionSelected(s.junction);
        // The loading screen is only recorded in this fixture, so the test itself calls the step
        // that follows once it covers the screen.
        map->ShutdownMapAndMoveToGame();
        auto* mode = initialiser->mode;
        EXPECT_EQ(mode->JunctionId, s.junction);
        EXPECT_EQ(mode->SceneObjectsShift, s.shift);
        EXPECT_EQ(mode->JunctionPositionList,
                  (std::vector<sys::Vector3>{{0.0f, 0.0f, 0.0f}, {100.0f, 0.0f, 0.0f}, {200.0f, 0.0f, 0.0f}}));
        ASSERT_FALSE(map->transferred.empty());
        EXPECT_EQ(map->transferred.front(), &map->JunctionLocatorList()[s.junction]->sceneObject());
        EXPECT_EQ(map->steps.back(), "load Game");
        // Without this, the "load Game" of the first pass would remain in the list during the
        // second.
        map->steps.clear();
    }
}

TEST_F(JunctionPlayTest, ASceneWithoutTaggedSceneryStillHandsOver) {
    map->OnJunctionSelected(1);
    map->ShutdownMapAndMoveToGame();
    EXPECT_EQ(initialiser->mode->JunctionId, 1);
    // Only the junction (no background has loaded in this town).
    EXPECT_EQ(map->transferred, std::vector<engine::SceneObject*>{&map->JunctionLocatorList()[1]->sceneObject()});
    EXPECT_EQ(map->steps.back(), "load Game");
}

// The tagged object comes before the junction in the list. The whole vector is compared, so an
// object handed over twice would fail as well.
TEST_F(JunctionPlayTest, TaggedSceneryMovesWithTheJunction) {
    engine::SceneObject* scenery = engine::SceneObject::Create("trees");
    scenery->SetTag(MapManager::SceneryTag);
    map->OnJunctionSelected(0);
    map->ShutdownMapAndMoveToGame();
    EXPECT_EQ(map->transferred,
              (std::vector<engine::SceneObject*>{scenery, &map->JunctionLocatorList()[0]->sceneObject()}));
}

}  // namespace
}  // namespace Fennmoor::MapTownTests
