// The Game scene's set-up against the emulated server: the hand-over's shift and the bare roads
// at the other junctions, the difficulty row past the table, the start command and its answer,
// the event game's start, and the start button.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/source_dir.hpp"
#include "engine/core/scene/object.hpp"
#include "engine/core/scene/scene.hpp"
#include "engine/core/time/clock.hpp"
#include "engine/core/time/runtime.hpp"
#include "engine/core/scene/transform.hpp"
#include "engine/platform/purchasing.hpp"
#include "framework/core/managers/ManagerBinding.hpp"
#include "framework/core/scenes/NotificationSceneTransitionComplete.hpp"
#include "game/common/IOnboardingManager.hpp"
#include "game/data/records/town/DataStorageCashVanSpawnRulesNode.hpp"
#include "game/junction/GameModeManager.hpp"
#include "game/junction/JunctionNotifications.hpp"
#include "game/junction/game/GameManager.hpp"
#include "game/session/GameLocalSessionManager.hpp"
#include "game/session/GameSessionActions.hpp"
#include "game/session/ResponseRecords.hpp"
#include "framework/core/scenes/SceneManager.hpp"
#include "game/junction/game/GameRoadsAndPool.hpp"
#include "game/junction/vehicles/Vehicle.hpp"
#include "game/shell/GameInitialiser.hpp"
#include "tests/game/data/manager/test_support.hpp"
#include "tests/game/shell/game_scene_fixture.hpp"

namespace Fennmoor::ShellTests {
namespace {

// Records the two figures the game primes it with, so a test can read back what was handed over.
// Apart from the capacity, which is returned as recorded, the getters give fixed empty values, so
// no score or cash reaches the game from here.
class StatisticsDouble : public GameManager::ISessionStatistics {
public:
    void SetInitialValues(int setCapacity, int setPercentage) override {
        capacity = setCapacity;
        percentage = setPercentage;
        ++primed;
    }
    int MiniGameProgressPercentage() const override { return 0; }
    float MiniGameProgressPercentageAsFraction() const override { return 0.0f; }
    int Score() const override { return 0; }
    int CashCollectedIgnoringBonuses() const override { return 0; }
    int BonusCashCollected() const override { return 0; }
    int TotalCashCollected() const override { return 0; }
    int CashCollectedShyOfFullJunctionCash() const override { return 0; }
    int JunctionCapacityAtStartOfGameplay() const override { return capacity; }
    bool HasPassedCashVan() const override { return false; }
    const std::vector<std::string>& CrashedVehicleIds() const override { return crashed; }
    // The -1 values mark figures that were not primed yet; a primed 0 would look different.
    int capacity = -1, percentage = -1, primed = 0;
    std::vector<std::string> crashed;
};

// One object serves as both the HUD and the results screen. Load overrides the method of both
// interfaces, so a set-up that loads the two screens adds 2 to loads.
class HudDouble : public GameManager::IGameHud, public GameManager::IResultsScreen {
public:
    void Load() override { ++loads; }
    void Update(float, int progress) override {
        ++updates;
        lastProgress = progress;
    }
    void SkipChestReveal() override { ++skips; }
    int loads = 0, updates = 0, lastProgress = -1, skips = 0;
};

class GameSetupTest : public GameSceneTest {
protected:
    // The base set-up has to come first because EnterGame needs its started session, and the
    // doubles come last because game is null until EnterGame has set it. The game receives plain
    // pointers to members of this fixture, and TearDown resets the runtime before those members
    // are destroyed.
    void SetUp() override {
        GameSceneTest::SetUp();
        EnterGame();
        game->SetStatistics(&statistics);
        game->SetGameHud(&hud);
        game->SetResultsScreen(&hud);
    }

    StatisticsDouble statistics;
    HudDouble hud;
};

// Each case hands the mode manager a played junction with its shift, then checks that scene
// objects move by that shift while the empty roads stay at the unshifted positions of the other
// junctions.
TEST_F(GameSetupTest, TheSceneMovesOntoThePlayedJunctionAndBareRoadsGoToTheOthers) {
    struct Case {
        const char* what;
        int unlocked;
        int played;
        std::size_t positions;
        // Indices into Positions that should receive an empty road. The order counts, because
        // placed[i] is compared with bare[i].
        std::vector<int> bare;
    };
    // With three junctions and junction 1 played, 0 and 2 are left for bare roads. In the last
    // case the list holds position 0 alone, so junction 2 gets no road and there is no read past
    // the end.
    const Case cases[] = {
        {"three junctions, playing 1", 3, 1, 3, {0, 2}},
        {"three junctions, playing 2", 3, 2, 3, {0, 1}},
        {"one junction played as 0", 1, 0, 3, {}},
        {"a short position list skips what it lacks", 3, 1, 1, {0}},
    };
    auto* emptyJunction = engine::SceneObject::CreateTemplate("prefab_junction_empty");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Junctions(c.unlocked);
        const std::vector<sys::Vector3> positions(Positions.begin(), Positions.begin() + static_cast<long>(c.positions));
        // The shift comes from the full list, not the shortened copy: the last case plays junction
        // 1 while its own list has a single entry. For junction 1 the shift is (100, 0, 0).
        const sys::Vector3 shift = Positions[static_cast<std::size_t>(c.played)] - Positions[0];
        // This must come before the two calls on the game below. They are given neither the shift
        // nor the positions as arguments and depend on this hand-over.
        mode->Reset(c.played, {}, nullptr, shift, positions);
        auto* road = engine::SceneObject::Create("Road");
        // The offset from the origin shows that the shift is added and does not replace the
        // position: for junction 1 the road ends at (101, 0, 2). The light starts at the origin
        // and so lands on the shift itself.
        road->transform().SetPosition({1.0f, 0.0f, 2.0f});
        auto* light = engine::SceneObject::Create("Light");
        game->ShiftSceneObjects({road, light});
        EXPECT_EQ(road->transform().position(), sys::Vector3(1.0f, 0.0f, 2.0f) + shift);
        EXPECT_EQ(light->transform().position(), shift);
        const auto placed = game->PlaceEmptyJunctionRoads(emptyJunction);
        // A fatal check, because the loop below uses the index of placed to read c.bare.
        ASSERT_EQ(placed.size(), c.bare.size());
        for (std::size_t i = 0; i < placed.size(); ++i) {
            EXPECT_EQ(placed[i]->transform().position(), Positions[static_cast<std::size_t>(c.bare[i])]);
            EXPECT_TRUE(placed[i]->activeInHierarchy());
        }
    }
}

// The level equals the number of junctions in the profile. It is used as a row index into the
// difficulty table, and a level beyond the table falls back to the last row.
TEST_F(GameSetupTest, ADifficultyLevelPastTheTableUsesItsLastRow) {
    // A reference to the live table, not a copy, so the edits reach the game and the returned row
    // can be compared by address.
    auto& levels = initialiser->DataManager()->MiniGameData()->miniGameDifficultyLevels;
    levels.resize(2);
    levels[0].targetScore = 100;
    levels[1].targetScore = 200;
    Junctions(0);
    EXPECT_EQ(game->CurrentDifficulty(), &levels.front());
    // Two rows plus 2 gives four junctions, so level 4 against a table whose last index is 1.
    Junctions(static_cast<int>(levels.size()) + 2);
    // The level itself is reported unclamped as 4; the limit applies to the choice of the row.
    EXPECT_EQ(game->CurrentDifficultyLevel(), static_cast<int>(levels.size()) + 2);
    EXPECT_EQ(game->CurrentDifficulty(), &levels.back());
}

// The end of the scene's asset loading switches the per-frame step on and sends the start
// command to the emulated server; its answer offers no cash van, and the equal bounds of the
// rules give that percentage.
TEST_F(GameSetupTest, TheStartCommandGoesToTheEmulatedServerAndItsAnswerSetsTheCashVan) {
    int answers = 0;
    // The listener is in place before the command is sent, so the answer cannot be missed. The
    // action carries a mode, and the count takes in just those notifications that arrive as After.
    initialiser->SessionManager()->Listen<GameSessionManager::GameSessionCommon::JunctionGameStartAction>(
        &ear, std::function<void(const GameSessionManager::GameSessionCommon::JunctionGameStartAction&)>(
                  [&](const GameSessionManager::GameSessionCommon::JunctionGameStartAction& a) {
                      if (a.mode == GameSessionManager::GameSessionCommon::ActionNotification::Mode::After) ++answers;
                  }));
    EXPECT_FALSE(game->Updating());
    Step(2);
    EXPECT_EQ(hud.updates, 0) << "no HUD refresh before the assets are complete";
    // The test raises the notification itself, so the moment at which the per-frame step switches
    // on is exact: no HUD update in the two frames before it, some in the two after.
    game->Trigger(Quorvale::NotificationLoadSceneAssetsComplete());
    EXPECT_TRUE(game->Updating());
    Step(2);
    EXPECT_GT(hud.updates, 0);
    // The answer arrives some frames later, so the cash van fields below mean nothing until it has
    // been counted.
    ASSERT_TRUE(PumpUntil([&] { return answers >= 1; })) << answers;
    EXPECT_FALSE(game->cashVanWasAvailable);
    EXPECT_FALSE(game->cashVanIsInPool);
    // The fixture writes 55 to both the minimum and the maximum of the spawn rules. A wider range
    // would leave this result open.
    EXPECT_EQ(game->returnCashVanAtPercentageComplete, 55);
}

TEST_F(GameSetupTest, TheStartButtonPlaysAndRaisesTheStartOfANormalGame) {
    mode->Reset(0, {}, nullptr, sys::Vector3::zero, Positions);
    int started = 0, eventStarted = 0;
    game->Listen<NotificationGamePlayStarted>(&ear, std::function<void(const NotificationGamePlayStarted&)>(
                                                               [&](const NotificationGamePlayStarted&) { ++started; }));
    // This listener is here to stay silent: a normal game must raise its own start notification
    // and not the event game's as well.
    game->Listen<NotificationEventGamePlayStarted>(
        &ear, std::function<void(const NotificationEventGamePlayStarted&)>(
                         [&](const NotificationEventGamePlayStarted&) { ++eventStarted; }));
    EXPECT_EQ(game->State(), GameState::Start);
    game->OnStartButtonPressed();
    EXPECT_EQ(game->State(), GameState::PlayingGame);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(eventStarted, 0);
    // The balance is taken when the button is pressed, so it must equal what the profile holds at
    // that moment.
    EXPECT_EQ(game->playerGameCurrencyOnGameStart, profile->GetCurrency("soft"));
    EXPECT_EQ(hud.skips, 0);
    // A scripted game: the results screen skips its chest reveal.
    game->ControllerAnimation = "first_game";
    // The first press left skips at 0 with no controller animation set, so the 1 that follows
    // comes from the animation name.
    game->OnStartButtonPressed();
    EXPECT_EQ(hud.skips, 1);
}

// The same set-up call and the same offer are used twice, first as an event game and then as a
// normal one. The eventGame flag is what separates the two halves.
TEST_F(GameSetupTest, AnEventGameIsPrimedWithItsPointsAndNeverGetsACashVan) {
    Junctions(2);
    mode->Reset(1, {}, nullptr, sys::Vector3::zero, Positions);
    mode->eventGame = true;
    profile->EventData = std::make_shared<Profile::Event>();
    // An event game has no use for the junction's own figures: its 420 points become the capacity,
    // and the percentage is primed as 100.
    profile->EventData->gamePoints = 420;
    game->OnAssetSceneLoaded(nullptr, nullptr);
    EXPECT_EQ(hud.loads, 2);  // the HUD and the results screen
    EXPECT_EQ(statistics.capacity, 420);
    EXPECT_EQ(statistics.percentage, 100);
    // The offer is built by hand because the emulated server's answer holds no cash van. It is
    // marked After and given a response, the form in which an answered command reaches the game.
    GameSessionManager::GameSessionCommon::JunctionGameStartAction offer;
    offer.mode = GameSessionManager::GameSessionCommon::ActionNotification::Mode::After;
    offer.Response = std::make_shared<GameSessionManager::GameSessionCommon::JunctionStartGameResponse>();
    offer.Response->cashVan = true;
    game->Trigger(offer);
    EXPECT_FALSE(game->cashVanIsInPool);
    // A normal game primes with the junction's own figures.
    mode->eventGame = false;
    game->OnAssetSceneLoaded(nullptr, nullptr);
    EXPECT_EQ(statistics.capacity, game->junctionCapacity);
    EXPECT_EQ(statistics.percentage, game->junctionPercentageAtStart);
    // The identical offer is now accepted, which proves that the earlier refusal came from the
    // event game and not from the offer.
    game->Trigger(offer);
    EXPECT_TRUE(game->cashVanIsInPool);
    EXPECT_TRUE(game->cashVanWasAvailable);
}

// The town's vehicle weights: the city level's row, each owned building's level row and its
// class's level row (a second building of the type adds them again; a type without levels adds its
// class's only) and each distinct decoration once; a level the data lacks is refused by name.
TEST_F(GameSetupTest, TheTownGivesThePoolItsWeightsEachDecorationOnce) {
    auto* data = initialiser->DataManager();
    const std::string decorationId = data->DecorationIdList()[0];
    const std::string buildingId = data->BuildingIdList()[0];
    data->DecorationMap()[decorationId]->allowVehiclesWeighted = {{"van", 2}};
    auto building = data->BuildingMap()[buildingId];
    // Makes sure that row 0 exists before it is written, while any further rows the data has are
    // kept.
    building->levelList.resize(std::max<std::size_t>(building->levelList.size(), 1));
    building->levelList[0].allowVehiclesWeighted = {{"compact", 3}};
    auto buildingClass = data->BuildingClassMap()[building->buildingClass];
    buildingClass->levelList.resize(1);
    buildingClass->levelList[0].allowVehiclesWeighted = {{"taxi", 1}};
    // The row is picked by the profile's present city level, the one SetAvailableVehicles will
    // look up.
    data->CityLevelList()[profile->CityLevel()]->allowVehiclesWeighted = {{"bus", 1}};
    // Runs the calculation from a clean pool and returns the result as a sorted map, so the order
    // of the pool's entries does not matter. A pool left without weights gives an empty map.
    auto weights = [&] {
        auto* pool = initialiser->VehiclePoolManager();
        // Without this reset, weights from an earlier call could pass for the result of this one.
        pool->availableVehiclesWithWeighting.reset();
        game->SetAvailableVehicles(*profile, *pool);
        std::map<std::string, int> out;
        if (pool->availableVehiclesWithWeighting)
            for (const auto& entry : *pool->availableVehiclesWithWeighting) out[entry.Key] = entry.Value;
        return out;
    };
    // Both lists start empty, so whatever the profile already owned adds nothing and the first
    // result is the city row alone.
    profile->DecorationList = std::make_shared<std::vector<std::shared_ptr<Profile::Decoration>>>();
    profile->BuildingList = std::make_shared<std::vector<std::shared_ptr<Profile::Building>>>();
    using Weights = std::map<std::string, int>;
    EXPECT_EQ(weights(), (Weights{{"bus", 1}}));
    auto decoration = std::make_shared<Profile::Decoration>();
    decoration->decorationId = decorationId;
    profile->DecorationList->push_back(decoration);
    // The second copy has the same id, so van stays at 2 and does not become 4.
    profile->DecorationList->push_back(decoration);
    EXPECT_EQ(weights(), (Weights{{"bus", 1}, {"van", 2}}));
    auto owned = std::make_shared<Profile::Building>();
    owned->type = buildingId;
    profile->BuildingList->push_back(owned);
    // Buildings are added per copy, unlike decorations: compact is 3 + 3 = 6 and taxi is 1 + 1 =
    // 2.
    profile->BuildingList->push_back(owned);
    EXPECT_EQ(weights(), (Weights{{"bus", 1}, {"compact", 6}, {"taxi", 2}, {"van", 2}}));
    for (int i = 0; i < 8; ++i) profile->DecorationList->push_back(decoration);
    const auto levels = building->levelList;
    // A building type with no level rows at all is accepted: compact disappears, and the class
    // still gives taxi 1 + 1 = 2.
    building->levelList.clear();
    EXPECT_EQ(weights(), (Weights{{"bus", 1}, {"taxi", 2}, {"van", 2}})) << "ten copies count once; no levels: the class's";
    // The rows must be back before the level is changed. With an empty list the building would be
    // skipped as a type without levels, and the refusal below would not be reached.
    building->levelList = levels;
    // Both list entries point to this one object, so the level changes for both.
    owned->level = 7;  // a level the backend sent that the data does not have
    try {
        // The result is of no interest here; the call has to throw, and reaching the next line is
        // the failure.
        weights();
        ADD_FAILURE() << "a level past the data was read";
    } catch (const sys::ArgumentOutOfRangeException& e) {
        EXPECT_NE(std::string(e.what()).find("Building " + buildingId + " has no level 7"), std::string::npos) << e.what();
    }
}

// A pause stores the session time and the resume clears it; a resume after the time-out while the
// scene manager is still in a scene change (as the fixture's is) loads nothing.
TEST_F(GameSetupTest, APauseKeepsTheSessionTimeAndABusySceneManagerIsNotInterrupted) {
    auto globals = initialiser->DataManager()->Globals();
    auto* scenes = game->SceneManager();
    ASSERT_NE(scenes, nullptr);
    // A precondition of the test: with an idle manager the long pause below would lead to a
    // restart.
    ASSERT_TRUE(scenes->Busy());
    const auto state = scenes->CurrentState();
    auto clock = std::make_shared<engine::ManualClock>();
    engine::ScopedClock clockScope{clock};
    // The time-out is 1 and the clock moves 10 seconds, so the limit is clearly passed and the
    // busy scene manager is what holds the restart back.
    globals->gamePauseTimeout = 1;
    game->OnPause(true);
    const std::int64_t paused = game->PauseTime();
    EXPECT_EQ(paused, game->GameSession()->CurrentTime());
    clock->Advance(std::chrono::seconds(10));
    // The session takes in the new time during a frame, so without this step the resume would see
    // no time gone by.
    Step();
    game->OnPause(false);
    EXPECT_EQ(game->PauseTime(), paused) << "kept across the resume";
    EXPECT_EQ(scenes->CurrentState(), state);
}

// The restart after a long pause, with the scene manager idle once the scene's assets are in: the
// application paused for longer than the time-out (on the session's clock) loads "Restart" at
// its resume; a pause of the time-out or less loads nothing and keeps the game's set-up.
TEST_F(GameSetupTest, AResumeAfterMoreThanTheTimeOutRestartsTheGame) {
    auto clock = std::make_shared<engine::ManualClock>();
    engine::ScopedClock clockScope{clock};
    int restarts = 0;
    // The handler counts loads of the restart scene. It holds a reference to a local variable, so
    // the registration must not outlive this test.
    engine::SceneCatalog::Register(SharedManager::RestartScene, [&](engine::Scene) { ++restarts; });
    auto* scenes = game->SceneManager();
    ASSERT_NE(scenes, nullptr);
    scenes->OnStart();  // the scene's loading of assets, as its first frame starts it
    // The cases need an idle manager, since a busy one would suppress the restart and let a wrong
    // decision go unseen.
    ASSERT_TRUE(PumpUntil([&] { return !scenes->Busy(); }));
    // No notification is raised by hand here: the step is on as a result of the scene manager's
    // own loading.
    ASSERT_TRUE(game->Updating());
    const int timeout = 300;
    struct Case {
        const char* what;
        int timeout;
        int away;
        bool restarts;
    };
    // The restart comes last: it ends the scene.
    const Case cases[] = {
        {"a short pause", timeout, 5, false},
        {"a pause of exactly the time-out", timeout, timeout, false},
        {"a time-out of 0 disables the restart", 0, 100000, false},
        {"a pause past the time-out", timeout, timeout + 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        initialiser->DataManager()->Globals()->gamePauseTimeout = c.timeout;
        // The pause goes through the runtime and not through game->OnPause, so the way from the
        // application's pause to the game is tested too.
        engine::Runtime::Current().SetPaused(true);
        EXPECT_EQ(game->PauseTime(), game->GameSession()->CurrentTime());
        clock->Advance(std::chrono::seconds(c.away));
        Step();  // the session reads its clock once a frame
        engine::Runtime::Current().SetPaused(false);
        // A scene controller with its own pause handling applies the same rule: still one decision.
        game->RestartAfterLongPause(false);
        // The resume only puts the manager into its loading state. The scene itself is loaded in
        // later frames, which is why the handler's count is awaited after the loop.
        EXPECT_EQ(scenes->CurrentState(), c.restarts ? Quorvale::SceneManager::State::LoadingScene
                                                     : Quorvale::SceneManager::State::Idle);
        EXPECT_EQ(initialiser->GameManager(), game) << "the set-up stays until the restart";
    }
    ASSERT_TRUE(PumpUntil([&] { return restarts > 0; }));
    // The last case makes the decision twice, at the resume and in the direct call, yet the scene
    // is loaded once.
    EXPECT_EQ(restarts, 1);
    engine::SceneCatalog::Unregister(SharedManager::RestartScene);
}

// The set-up's steps over the game's roads and pool: the player road's lanes (and no other) take
// the end-of-route flag of an event game, so their routes end at the animation's start; and the
// pool loads the cash van's model and keeps one switched-off cash van.
TEST_F(GameSetupTest, WithoutALoadingScreenTheExitGoesStraightOnAndOnlyOnce) {
    int exits = 0;
    game->Listen<NotificationMiniGameExit>(&ear, std::function<void(const NotificationMiniGameExit&)>([&](const NotificationMiniGameExit&) { ++exits; }));
    // No frame runs between this call and the check, so the notification has to be raised inside
    // Exit itself.
    game->Exit();
    EXPECT_EQ(exits, 1) << "no screen to wait for: the player is not left on the results";
    // A repeated exit must be ignored, or listeners would handle the end of the same game twice.
    game->Exit();
    EXPECT_EQ(exits, 1);
}

// Builds two roads with real routes and a loadable van model, then runs the set-up as a normal and
// as an event game. Afterwards it waits for the pool's cash van.
TEST_F(GameSetupTest, TheSetUpFlagsThePlayerLanesAndCachesTheCashVan) {
    Junctions(2);
    mode->Reset(1, {}, nullptr, sys::Vector3::zero, Positions);
    auto* pool = initialiser->VehiclePoolManager();
    ASSERT_NE(pool, nullptr);
    // The asset name is worked out from the type, the pool's own level of detail and the cash
    // van's id, so that the file written below carries the name under which the model is looked
    // up.
    auto parameters = DataManager::GetDefaultAssetParameters();
    parameters.SetItem("ObjectType", "vehicle");
    parameters.SetItem("Lod", std::to_string(pool->LodLevel()));
    parameters.SetItem("Identifier", GameManager::cashVanId);
    const std::string vanAsset = initialiser->DataManager()->GetAssetName(parameters);
    fs::create_directories(content.root() / "content/templates");
    // The file has to be complete before the set-up asks for the model. The unnamed stream closes
    // at the end of this statement.
    std::ofstream(content.root() / "content/templates" / (vanAsset + ".template.json"))
        << R"({"format": 1, "objects": [{"name": "van", "components": [{"type": "Fennmoor.VehicleModel"}]}]})";
    auto* blank = engine::SceneObject::CreateTemplate("MiniGameVehicle");
    blank->AddComponent<MiniGameVehicleStraightLine>();
    pool->vehicleBlankTemplate = blank;

    // Builds a lane whose route runs from z = 0 to z = 50, with the animation start at z = 40. The
    // route is therefore 50 long in full and 40 when it ends at the animation.
    auto lane = [](const char* name, RoadControllerGame* road) {
        auto* object = engine::SceneObject::Create(name);
        auto* route = object->AddComponent<VehicleRouteMiniGame>();
        auto* start = engine::SceneObject::Create("Start");
        auto* end = engine::SceneObject::Create("End");
        end->transform().SetPosition({0.0f, 0.0f, 50.0f});
        auto* animationStart = engine::SceneObject::Create("AnimationStart");
        animationStart->transform().SetPosition({0.0f, 0.0f, 40.0f});
        route->routeStart = &start->transform();
        route->routeEnd = &end->transform();
        route->animationStart = &animationStart->transform();
        // The three points must be set before the route is initialised from them.
        route->Initialise();
        auto* controller = object->AddComponent<GameLaneController>();
        controller->vehicleRoute = route;
        // The set-up is not given the lanes directly; it finds them through the road that lists
        // them.
        road->laneControllers.emplace_back(controller);
        return controller;
    };
    auto* playerRoad = engine::SceneObject::Create("PlayerRoad")->AddComponent<RoadControllerGame>();
    playerRoad->isPlayerRoad = true;
    auto* crossingRoad = engine::SceneObject::Create("CrossingRoad")->AddComponent<RoadControllerGame>();
    GameLaneController* playerLanes[] = {lane("PlayerLane0", playerRoad), lane("PlayerLane1", playerRoad)};
    GameLaneController* crossingLane = lane("CrossingLane", crossingRoad);
    // The player's road is second in the list, so a set-up that simply took the first road would
    // flag the crossing lane and fail.
    initialiser->RoadManager()->roadControllers = {crossingRoad, playerRoad};

    struct Case {
        const char* what;
        bool eventGame;
        float playerRouteLength;
    };
    const Case cases[] = {{"a normal game", false, 50.0f}, {"an event game", true, 40.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mode->eventGame = c.eventGame;
        // The set-up runs again for each case and reads eventGame anew, so the flag must be set
        // before this call.
        game->OnAssetSceneLoaded(nullptr, nullptr);
        for (GameLaneController* player : playerLanes) {
            EXPECT_EQ(player->endOfRouteAnimationFlag, c.eventGame);
            // The flag has to arrive at the route as well as at the lane controller, because the
            // route's length depends on it.
            EXPECT_EQ(player->vehicleRoute->endOfRouteAnimationFlag, c.eventGame);
            EXPECT_FLOAT_EQ(player->vehicleRoute->RouteLength(), c.playerRouteLength);
        }
        // The crossing road keeps its full 50 even in the event game.
        EXPECT_FALSE(crossingLane->endOfRouteAnimationFlag);
        EXPECT_FLOAT_EQ(crossingLane->vehicleRoute->RouteLength(), 50.0f);
    }
    // The van's model is loaded over several frames, so the cached vehicle is not there as soon as
    // the set-up returns.
    ASSERT_TRUE(PumpUntil([&] { return pool->cachedCashVanVehicle.get() != nullptr; }));
    EXPECT_EQ(pool->cachedCashVanVehicle->VehicleId, GameManager::cashVanId);
    // The cached van waits switched off, so it does not drive before it is needed.
    EXPECT_FALSE(pool->cachedCashVanVehicle->IsVehicleActive());
}

}  // namespace
}  // namespace Fennmoor::ShellTests
