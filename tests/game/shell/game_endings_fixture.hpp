/*
 * Plays whole games against the real game manager without lane physics: a seeded junction raises
 * the passing, lane-full and collision inputs, and the manager steers it back through the
 * play-scene interface. Set-up copies the panels' content, enters the Game scene and fills in the
 * rules the games need. Open has to follow, since it creates the junction, hands the scene's roots
 * to the game and waits for the panels. After that PlayUntil alternates one script frame with one
 * game frame until a condition holds. Listeners gather the endings' analytics and count the
 * confirmed results for the tests to read.
 */
#pragma once
// The Game scene of the endings tests over a seeded traffic script: the game UI manager and the
// loading screen, the HUD and results panels from content/, and a junction scripted from a seed.
// The whole-game benchmark plays its games on the same set-up.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/content/content.hpp"
#include "engine/lang/random.hpp"
#include "framework/core/scenes/NotificationSceneTransitionComplete.hpp"
#include "framework/core/touch/TouchManager.hpp"
#include "framework/ui/loading/LoadingScreen.hpp"
#include "game/data/records/town/DataStorageVehicle.hpp"
#include "game/junction/JunctionNotifications.hpp"
#include "game/junction/game/FennModeController.hpp"
#include "game/junction/game/GameHud.hpp"
#include "game/junction/game/MiniGameSessionStatisticsManager.hpp"
#include "game/junction/game/RackUpScreenControl.hpp"
#include "game/session/RulesNotifications.hpp"
#include "game/session/commands/GameCommands.hpp"
#include "game/junction/vfx/ShakeCalculator.hpp"
#include "game/ui/loading/GameLoadingScreenManager.hpp"
#include "game/ui/manager/GameUiManager.hpp"
#include "game/ui/panels/UiDataPanels.hpp"
#include "tests/game/junction/roots_scene.hpp"
#include "tests/game/shell/game_scene_fixture.hpp"
#include "tests/support/log_capture.hpp"

namespace Fennmoor::ShellTests {

// The Game scene with the game UI manager and the loading screen's manager, which the common
// initialiser does not acquire yet.
class PlayedGameInitialiser : public engine::ComponentT<PlayedGameInitialiser, GameInitialiser> {
public:
    GameLoadingScreenManager* loading = nullptr;

protected:
    void OnInitialise() override {
        // The base acquires the Game scene's managers first, and the UI manager comes before the
        // loading screen's manager, whose pointer stays null until this has run.
        GameInitialiser::OnInitialise();
        AcquireManager<GameUiManager>();
        loading = AcquireManager<GameLoadingScreenManager>();
    }
};

// The default type matches the one vehicle row that the fixture adds. A near miss is never
// reported, so bonuses for it come only from a test that triggers them itself.
struct ScriptedVehicle : IMiniGameVehicle {
    std::string type = "compact";
    bool player = true;
    int lane = 0;
    float stationary = 0.0f;
    int wave = 0;
    const std::string& VehicleTypeId() const override { return type; }
    bool InPlayerLane() const override { return player; }
    int LaneId() const override { return lane; }
    float TotalStationaryTime() const override { return stationary; }
    bool NearMiss() const override { return false; }
    int TrafficLightGoWave() const override { return wave; }
};

// A junction of three player lanes and a crossing road, as a seeded script: player vehicles arrive
// at drawn intervals and queue at red; at green one passes every 0.3 s. A queue of six raises
// lane-full; the lane-full timer runs 5 s. At green, a crossing vehicle on the junction means a
// crash after 0.4 s.
class ScriptedJunction : public GameManager::IPlayScene {
public:
    ScriptedJunction(GameManager& manager, std::uint32_t seed, float crossingRate)
        : game(manager), draws(seed), crossingPerSecond(crossingRate) {}

    bool IsPlayerLightInGoState() const override { return go; }
    void IgnoreUserControl(bool ignore) override { ignoreUser = ignore; }
    // The two ways to set the lights share one flag, because the crossing road's own light is not
    // modelled.
    void SetPlayerLightToGo(bool on) override { go = on; }
    void SetBothSetsOfLightsToGo(bool on) override { go = on; }
    void EnableLaneFullTimer() override { timerRunning = true; }
    // Clearing the elapsed time makes the next run count from zero. An expiry in Frame stops the
    // timer but keeps its time, so the normalised time then stays at 1 or just above.
    void DisableLaneFullTimer() override {
        timerRunning = false;
        timer = 0.0f;
    }
    float LaneFullTimerNormalizedTime() const override { return timer / 5.0f; }
    void ApplyOutsideOfNormalGameRulesToSpawnedVehicles() override { outsideRules = true; }
    void ForceRandomLaneToSpawnVehicle(const std::string& id) override { forced.push_back(id); }

    // A tap is dropped while the game ignores the user, which is also the state the junction
    // starts in. Each change to go opens a new wave, so vehicles passing in one green phase share
    // a wave number; a change to stop leaves the number alone.
    void Tap() {
        if (ignoreUser) return;
        go = !go;
        if (go) ++wave;
        game.OnUserLightStateToggled(go);
    }
    // Arrivals come first, then the crossing road, the green phase, the lane-full notice and the
    // timer, so a vehicle can arrive and pass in the same frame. The game may answer a trigger by
    // calling back into this object before the trigger returns.
    void Frame(float dt) {
        arrival -= dt;
        // The wait starts at zero, so the first vehicle arrives on the first frame. Lanes are
        // dealt in turn, 0, 1, 2 and 0 again, while only the interval is drawn.
        if (arrival <= 0.0f) {
            queue.push_back(nextLane++ % 3);
            arrival = draws.Range(0.3f, 0.9f);
        }
        // A rate of zero skips the draw altogether, so the arrivals then depend on the seed alone.
        // With a rate of 50 and frames of 0.02 s the chance is 50 * 0.02 = 1, and as each vehicle
        // stays 0.5 s the crossing road is never empty.
        if (crossingPerSecond > 0.0f && draws.Range(0.0f, 1.0f) < crossingPerSecond * dt) crossingOnJunction = 0.5f;
        crossingOnJunction -= dt;
        if (go && !outsideRules) {
            // The wait runs only at green and keeps falling while the queue is empty, so the next
            // arrival then passes at once instead of waiting out another 0.3 s.
            release -= dt;
            if (release <= 0.0f && !queue.empty()) {
                // The notification carries a plain pointer to the vehicle. Holding each one by its
                // own allocation until the junction goes keeps that pointer valid however far the
                // list grows.
                vehicles.push_back(std::make_unique<ScriptedVehicle>());
                ScriptedVehicle& v = *vehicles.back();
                v.lane = queue.front();
                v.wave = wave;
                queue.erase(queue.begin());
                game.Trigger(NotificationVehiclePassedJunction(&v, {0.0f, 0.0f, 0.0f}));
                release = 0.3f;
            }
            if (crossingOnJunction > 0.0f) {
                // The countdown needs green and a crossing vehicle together: 0.4 s is about 20
                // frames of 0.02 s. An empty crossing road at green sets it back to the full time,
                // whereas red only pauses it.
                crashIn -= dt;
                if (crashIn <= 0.0f) {
                    vehicles.push_back(std::make_unique<ScriptedVehicle>());
                    // The type differs from that of the passing vehicles, so the analytics can
                    // show which vehicle crashed.
                    vehicles.back()->type = "van";
                    game.Trigger(NotificationVehicleCollision(vehicles.back().get()));
                }
            } else {
                crashIn = 0.4f;
            }
        }
        // The notice is repeated on every frame at red with six or more waiting, so the game has
        // to cope with it while the timer is already running.
        if (!go && queue.size() >= 6) game.Trigger(NotificationLaneFull());
        if (timerRunning) {
            timer += dt;
            if (timer >= 5.0f) {
                // The timer is stopped before the game is told, so one run expires once, and the
                // game may start it again from inside the call.
                timerRunning = false;
                game.OnLaneFullTimerExpired();
            }
        }
    }

    // A plain reference: the game manager has to outlive the junction.
    GameManager& game;
    sys::RandomGenerator draws;
    float crossingPerSecond;
    bool go = false, ignoreUser = true, timerRunning = false, outsideRules = false;
    float timer = 0.0f, arrival = 0.0f, release = 0.0f, crossingOnJunction = 0.0f, crashIn = 0.4f;
    int wave = 0, nextLane = 0;
    std::vector<int> queue;
    std::vector<std::string> forced;
    std::vector<std::unique_ptr<ScriptedVehicle>> vehicles;
};

class GameEndingsTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        namespace fs = std::filesystem;
        // Some tests tear down and set up again for every case on the same fixture object, so
        // results left by the previous game must be cleared here.
        payloads.clear();
        confirmed = 0;
        // The panels and the Game scene's results component come from the content folder.
        const fs::path source = fs::path(fm_support::SourceDir()) / "content";
        const fs::path target = content.root() / "content";
        fs::create_directories(target / "scenes");
        fs::create_directories(target / "Resources" / "Ui");
        for (const char* scene : {"uiscene_game_hud", "uiscene_rackup", "uiscene_ministore_menu"})
            fs::copy_file(source / "scenes" / (std::string(scene) + ".scene.json"), target / "scenes" / (std::string(scene) + ".scene.json"),
                          fs::copy_options::overwrite_existing);
        // The currency overlay has no panel here.
        for (const char* asset : {"gamehud", "rackup", "popup_ministore_menu"})
            fs::copy_file(source / "Resources" / "Ui" / (std::string(asset) + ".json"), target / "Resources" / "Ui" / (std::string(asset) + ".json"),
                          fs::copy_options::overwrite_existing);
        // The loading screen is the game UI's panel fixture.
        const fs::path fixture = fs::path(fm_support::SourceDir()) / "tests/game/ui/content";
        fs::copy_file(fixture / "scenes/uiscene_loading_screen.scene.json", target / "scenes/uiscene_loading_screen.scene.json",
                      fs::copy_options::overwrite_existing);
        fs::copy_file(fixture / "Resources/Ui/loadingscreen.json", target / "Resources/Ui/loadingscreen.json",
                      fs::copy_options::overwrite_existing);
        // The scenes are registered only after the files are in place; copied later, they would
        // not be found when the game asks for its panels.
        engine::Content::RegisterScenes();
        EnterGame<PlayedGameInitialiser>();
        loading = static_cast<PlayedGameInitialiser*>(initialiser)->loading;
        ASSERT_NE(loading, nullptr);
        loading->Initialise(false);
        ASSERT_TRUE(PumpUntil([&] { return loading->Ready(); }));
        // A short transition keeps the waits for the loading screen down to a few frames.
        loading->DefaultScreen()->PanelData()->mainLoadingTransition->SetAnimationTimeValues(0.09f);
        auto* data = initialiser->DataManager();
        auto& levels = data->MiniGameData()->miniGameDifficultyLevels;
        // All four levels get the same target, so a game aims for 20 whichever level it is given.
        levels.assign(4, {});
        for (auto& level : levels) level.targetScore = 20;
        data->MiniGameData()->maxBonusPercentage = 50;
        data->MiniGameData()->nonStopBonusPercentage = 5;
        auto compact = std::make_shared<DataStorageVehicle>();
        compact->id = "compact";
        compact->value = 2;
        // The data manager hands its map out as read-only, so the constness is cast away to add
        // the test's row. The check keeps a row that the data already has, since a second one
        // under the same key would clash.
        auto& vehicles = const_cast<DataManager::Map<DataStorageVehicle>&>(data->VehicleMap());
        if (!vehicles.ContainsKey("compact")) vehicles.Add("compact", compact);
        Junctions(1);
        // A junction without buildings: the rows of the emulated server's town are not in the test data.
        profile->BuildingList = std::make_shared<std::vector<std::shared_ptr<Profile::Building>>>();
        rackObject = engine::SceneObject::Create("RackUpScreen");
        rackObject->AddComponent<RackUpScreenControl>();
        game->Listen<NotificationGamePlayEnded>(&ear, std::function<void(const NotificationGamePlayEnded&)>(
                                                          [this](const NotificationGamePlayEnded& ended) { payloads.push_back(ended.parameters); }));
        game->Listen<NotificationRackupScreenConfirmed>(
            &ear, std::function<void(const NotificationRackupScreenConfirmed&)>([this](const NotificationRackupScreenConfirmed&) { ++confirmed; }));
    }
    void TearDown() override {
        // The junction refers to the game manager, so it goes before the base fixture is torn
        // down.
        junction.reset();
        GameSceneTest::TearDown();
    }

    // The scene set-up, the assets' end and the start answer; the panels are open after it.
    void Open(std::uint32_t seed, float crossingRate, std::vector<engine::SceneObject*> moreRoots = {}) {
        junction = std::make_unique<ScriptedJunction>(*game, seed, crossingRate);
        // The play scene has to be known before the game hears that its assets are loaded, because
        // starting up may already set lights or user control through it.
        game->SetPlayScene(junction.get());
        moreRoots.insert(moreRoots.begin(), rackObject);
        game->OnAssetSceneLoaded(std::make_shared<RootsScene>(moreRoots), nullptr);
        game->Trigger(Quorvale::NotificationLoadSceneAssetsComplete());
        // A failed assertion leaves Open but not the test that called it; the test then goes on
        // with whatever panels there are.
        ASSERT_TRUE(PumpUntil([&] { return Hud() && Hud()->PanelData() && Results()->PanelData(); })) << ::testing::PrintToString(reports);
    }
    GameHud* Hud() const { return dynamic_cast<GameHud*>(game->GameHud()); }
    RackUpScreenControl* Results() const { return dynamic_cast<RackUpScreenControl*>(game->ResultsScreen()); }
    void Press(const std::shared_ptr<Quorvale::Ui::UiDataStorageNodeButton>& button) { button->pressedAction.Raise(); }
    // Frames of the script and the game until the condition holds (at most a minute of game time).
    bool PlayUntil(const std::function<bool()>& done, const std::vector<int>& tapFrames = {}) {
        for (int frame = 0; frame < 3000; ++frame) {
            // Taps are given as frame numbers and happen before that frame of the script: 50 means
            // after 50 frames of 0.02 s, or 1 s into this call. The count starts from zero on
            // every call.
            for (int tap : tapFrames)
                if (tap == frame) junction->Tap();
            junction->Frame(0.02f);
            Step();
            // The condition is tested after the frame, so even one that already holds costs a
            // frame.
            if (done()) return true;
        }
        return false;
    }

    // The first object of the panel's scene that has a T.
    template <class T>
    static T* InPanel(const Quorvale::Ui::UiManager::Panel& panel) {
        for (engine::SceneObject* root : panel.Scene->RootGameObjectList())
            if (T* found = root ? root->GetComponentInChildren<T>(true) : nullptr) return found;
        return nullptr;
    }
    // Searches depth first: a child is compared, then its whole subtree, before its next sibling.
    // The starting object itself is not compared, so HudObject does not find a root by its own
    // name.
    static engine::SceneObject* Named(engine::SceneObject& parent, const std::string& name) {
        for (int i = 0; i < parent.transform().childCount(); ++i) {
            engine::SceneObject& child = parent.transform().GetChild(i)->sceneObject();
            if (child.name() == name) return &child;
            if (engine::SceneObject* deeper = Named(child, name)) return deeper;
        }
        return nullptr;
    }
    engine::SceneObject* HudObject(const std::string& name) const {
        for (engine::SceneObject* root : Hud()->UiPanel()->Scene->RootGameObjectList())
            if (engine::SceneObject* found = root ? Named(*root, name) : nullptr) return found;
        return nullptr;
    }

    GameLoadingScreenManager* loading = nullptr;
    engine::SceneObject* rackObject = nullptr;
    std::unique_ptr<ScriptedJunction> junction;
    std::vector<AnalyticsParameters> payloads;
    int confirmed = 0;
};

}  // namespace Fennmoor::ShellTests
