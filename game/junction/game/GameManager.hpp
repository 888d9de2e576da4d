#pragma once
// The controller of one junction game, from the scene's set-up to the start button: it places the
// junction scene over the junction handed over by the map, shows bare roads at the other unlocked
// junctions, primes the session statistics, sends the start command and starts the traffic.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/lang/random.hpp"
#include "framework/core/time/BaseTimer.hpp"
#include "framework/core/time/MonotonicTime.hpp"
#include "game/common/ChestType.hpp"
#include "game/common/IMiniGameOverrides.hpp"
#include "game/common/JunctionTypes.hpp"
#include "game/data/records/town/DataStorageMiniGameNode.hpp"
#include "game/junction/shared/SharedManager.hpp"

namespace engine {
class Camera;
}

namespace Fennmoor {

class FennModeController;
class IDailyChallengeManager;
class MiniGameAutoController;
class GameModeManager;
class IMiniGameVehicle;
class RoadManager;
class VehiclePoolManager;

namespace MiniGame {
class CrashCameraController;
class MiniGameSceneSoundController;
}

class GameManager : public engine::ComponentT<GameManager, SharedManager> {
public:
    using GameState = Fennmoor::GameState;
    using BonusType = Fennmoor::BonusType;
    using NoChestReason = Fennmoor::NoChestReason;

    // The session statistics (MiniGameSessionStatisticsManager; tests give doubles).
    class ISessionStatistics {
    public:
        virtual ~ISessionStatistics() = default;
        virtual void SetInitialValues(int capacity, int percentage) = 0;
        virtual int MiniGameProgressPercentage() const = 0;
        virtual float MiniGameProgressPercentageAsFraction() const = 0;
        virtual int Score() const = 0;
        virtual int CashCollectedIgnoringBonuses() const = 0;
        virtual int BonusCashCollected() const = 0;
        virtual int TotalCashCollected() const = 0;
        virtual int CashCollectedShyOfFullJunctionCash() const = 0;
        virtual int JunctionCapacityAtStartOfGameplay() const = 0;
        virtual bool HasPassedCashVan() const = 0;
        virtual const std::vector<std::string>& CrashedVehicleIds() const = 0;
        // A crash: its vehicle type joins CrashedVehicleIds (each type once).
        virtual void OnVehicleCollision(const IMiniGameVehicle&) {}
    };

    // The game HUD (GameHud). The display operations do nothing unless the HUD has them.
    class IGameHud {
    public:
        virtual ~IGameHud() = default;
        virtual void Load() = 0;
        virtual void Update(float laneFullTimerNormalisedTime, int progressPercentage) = 0;
        virtual void UpdateTrafficLight(bool) {}
        virtual void DisplayLaneFullTimer() {}
        virtual void HideLaneFullTimer() {}
        virtual void PlayPassedJunctionIcon(const sys::Vector3&) {}
        virtual void ShowCashVanIcon() {}
        virtual void EnableAlmostCompleteWobbleMode(bool) {}
        virtual void SetAlmostCompleteFraction(float) {}
        virtual void DisplayEndMainGameplay(GameState) {}
        virtual void HideMainGameplayHud() {}
        virtual void LoadParticleAsset(const sys::Vector3&) {}
        virtual void Close() {}
        // Fenn mode's continue button: shown, hidden, and the event its press raises.
        virtual void DisplayFennMode() {}
        virtual void HideFennMode() {}
        virtual sys::Event<>* ContinueButtonEvent() { return nullptr; }
    };
    // The results screen (RackUpScreenControl).
    class IResultsScreen {
    public:
        virtual ~IResultsScreen() = default;
        virtual void Load() = 0;
        virtual void SkipChestReveal() = 0;
        virtual void SetCashVanValues(int, int) {}
        virtual void SetReceivedChest(ChestType) {}
        virtual void SetNoChestReason(NoChestReason) {}
        virtual void LiftChestDelay() {}
        // The complete command failed: no answer will lift the delay.
        virtual void CompleteFailed() {}
        virtual void InitialiseRackUpData(int, int, int, int, int, int, float) {}
        virtual void Display() {}
        virtual void OnSuccessfulCashVanPurchase(float) {}
        virtual void Close() {}
    };
    // What the endings ask of the scene's light, lane-full timer and horn, roads, pool and camera
    // (their components come with the game's traffic rules). The light's toggles and the timer's
    // expiry come back through OnUserLightStateToggled and OnLaneFullTimerExpired.
    class IPlayScene {
    public:
        virtual ~IPlayScene() = default;
        virtual void IgnoreUserControl(bool) {}
        virtual bool IsPlayerLightInGoState() const { return false; }
        virtual void SetPlayerLightToGo(bool) {}
        virtual void SetBothSetsOfLightsToGo(bool) {}
        virtual void EnableLaneFullTimer() {}
        virtual void DisableLaneFullTimer() {}
        virtual float LaneFullTimerNormalizedTime() const { return 0.0f; }
        virtual void BeginHonking() {}
        virtual void EndHonking() {}
        virtual void DisableCollisionsOnSpawnOnIntersectingRoad() {}
        virtual void DisablePlayerRoad() {}
        virtual void ForceRandomLaneToSpawnVehicle(const std::string&) {}
        virtual void ApplyOutsideOfNormalGameRulesToSpawnedVehicles() {}
        virtual void EnableAlmostCompleteMode(bool) {}
        virtual void AlmostCompleteZoom(float) {}
        virtual void EnterVictoryMode() {}
        virtual engine::Camera* GameCamera() const { return nullptr; }
    };

    static constexpr int keepSpawningTrafficAfterCrashDurationInSeconds = 2;
    static constexpr int delayBeforeDisplayingResults = 2;
    static constexpr int gameAlmostCompletePercentage = 85;
    static inline const char* const cashVanId = "cashvan";
    static inline const char* const coinAudioClipName = "coins1";
    static inline const char* const EmptyJunctionAsset = "prefab_junction_empty";
    static inline const char* const MapScene = "Map";
    static constexpr float starIntervalFraction = 0.33f;

    GameManager() = default;
    GameManager(const GameManager& other) : Quorvale::NotificationManagement::INotificationListener(), ComponentT(other) {}

    GameState State() const noexcept { return state; }
    // The entries of the player's junction list.
    int CurrentDifficultyLevel() const;
    // The difficulty row of the current level; past the end of the table the last row (logged
    // once); none when the table is empty.
    const DataStorageMiniGameNode::MiniGameDifficulty* CurrentDifficulty() const;

    void SetStatistics(ISessionStatistics* statistics) { sessionStatistics = statistics; }
    void SetGameHud(IGameHud* hud) { gameHud = hud; }
    IGameHud* GameHud() const noexcept { return gameHud; }
    void SetResultsScreen(IResultsScreen* screen) { resultsScreen = screen; }
    IResultsScreen* ResultsScreen() const noexcept { return resultsScreen; }
    void SetPlayScene(IPlayScene* scene) { playScene = scene; }
    void SetRoadManager(RoadManager* roads) { roadManager = roads; }
    void SetRandom(std::shared_ptr<sys::RandomGenerator> generator) { random = std::move(generator); }

    void OnAssetSceneLoaded(const std::shared_ptr<Quorvale::IScene>& scene,
                            const std::shared_ptr<Quorvale::IAssetHandle>& parentHandle) override;
    // Set-up step 2: every root moved by the hand-over's shift.
    void ShiftSceneObjects(const std::vector<engine::SceneObject*>& roots) const;
    // Set-up step 5: a copy of the empty junction at every unlocked junction but the played one;
    // indices the position list lacks are skipped.
    std::vector<engine::SceneObject*> PlaceEmptyJunctionRoads(const engine::SceneObject* emptyJunction) const;
    // What the guided onboarding sets (once the scene's managers exist).
    class Overrides : public IMiniGameOverrides {
    public:
        explicit Overrides(GameManager& owner) : game(owner) {}
        void SetOverrideChest(bool value) override { game.OverrideChest = value; }
        void SetOverriddenChest(std::shared_ptr<Profile::Chest> chest) override { game.OverriddenChest = std::move(chest); }
        void SetControllerAnimation(const std::string& animation) override { game.ControllerAnimation = animation; }

    private:
        GameManager& game;
    };

    // The start button (raised once by the HUD).
    void OnStartButtonPressed();

    // Play and endings: the handlers of the flow's notifications and of the scene's components.
    void OnVehiclePassedJunction(const IMiniGameVehicle* vehicle, const sys::Vector3& position);
    void OnInGameScoreUpdated(int percentageComplete);
    void OnLaneFull();
    void OnUserLightStateToggled(bool inGoState);
    void OnLaneFullTimerExpired();
    void OnVehicleCollision(const IMiniGameVehicle* vehicle);
    void OnTargetScoreReached();
    // The results screen's buy button, and the exit (its continue button or the HUD's back
    // button); the exit runs once.
    void OnBuyCashVanButtonPressed();
    void Exit();
    bool Exiting() const noexcept { return exiting; }
    // Derived from the live statistics at each use; the cost is never below 1.
    int CashVanValue() const;
    int CashVanCost() const;
    // Short of full x progress / 100, truncated.
    static int CashVanValueOf(const ISessionStatistics& statistics) {
        return statistics.CashCollectedShyOfFullJunctionCash() * statistics.MiniGameProgressPercentage() / 100;
    }
    // 0 at score 0; else 3 above 0.66 of the target, 2 above 0.33, else 1.
    static int StarsFor(int score, float fraction);
    // The results screen has opened.
    bool ResultsShown() const noexcept { return resultsShown; }
    // The camera that shows the scene: the crash camera shown, else the game camera; null when
    // neither is on.
    engine::Camera* SceneCamera() const;
    FennModeController* FennMode() const;
    MiniGameAutoController* AutoController() const;
    // After seconds of game time (a timer on the timing manager; the per-frame step without one).
    void After(double seconds, std::function<void()> action);

    // From the end of the scene's asset loading on: the shared HUD's refresh.
    void Update() override;
    bool Updating() const noexcept { return updating; }

    bool enabledFennMode = false;
    bool paidToRefillPot = false;
    int amountPaidToRefillPot = 0;
    int playerGameCurrencyOnGameStart = 0;
    bool cashVanWasAvailable = false;
    bool OverrideChest = false;
    std::shared_ptr<Profile::Chest> OverriddenChest;
    std::string ControllerAnimation;
    Quorvale::Timing::MonotonicTime gameStartTime;
    int junctionPercentageAtStart = 0;
    bool gameAlmostComplete = false;
    bool cashVanIsInPool = false;
    int returnCashVanAtPercentageComplete = 0;
    // The junction's capacity asked at the set-up.
    int junctionCapacity = 0;

protected:
    void OnInitialise() override;
    // The scene's managers exist: the guided onboarding sets its overrides.
    void OnActivate(bool firstActivation) override;
    // The scene's play components stop calling back.
    void OnShutdown() override;

private:
    GameModeManager* GameMode() const;
    void OnLoadSceneAssetsComplete();
    void OnStartAnswer(bool cashVan);
    void EndCalls();
    void SendCompleteCommand(int main, int bonus, int percentage);
    void Victory();
    void Fail(GameState ending);
    // The scene's Fenn-mode and scripted-game controllers (once the HUD exists).
    void SetUpSceneControllers(const std::vector<engine::SceneObject*>& roots);
    void ContinueToResults();
    void BuyCashVan();
    void OnExitLoadingScreenVisible();
    IDailyChallengeManager* ChallengeManager() const;
    IPlayScene& Play() { return playScene ? *playScene : ownPlayScene ? *ownPlayScene : noPlayScene; }
    const IPlayScene& Play() const { return playScene ? *playScene : ownPlayScene ? *ownPlayScene : noPlayScene; }

    GameState state = GameState::Start;
    bool updating = false;
    ISessionStatistics* sessionStatistics = nullptr;
    IGameHud* gameHud = nullptr;
    IResultsScreen* resultsScreen = nullptr;
    RoadManager* roadManager = nullptr;
    IPlayScene* playScene = nullptr;
    IPlayScene noPlayScene;
    std::unique_ptr<IPlayScene> ownPlayScene;
    std::unique_ptr<IGameHud> ownHud;
    // The crash cameras of the hand-over's list; held by the manager's object list as well.
    std::shared_ptr<MiniGame::CrashCameraController> crashCameraController;
    engine::Ref<FennModeController> fennModeController;
    engine::Ref<MiniGameAutoController> autoController;
    bool exiting = false;
    bool resultsShown = false;
    std::vector<std::shared_ptr<Quorvale::Timing::ITimer>> timers;
    struct Delayed {
        double at;
        std::function<void()> action;
    };
    std::vector<Delayed> delayed;
    engine::Ref<MiniGame::MiniGameSceneSoundController> sceneSoundController;
    std::shared_ptr<sys::RandomGenerator> random = std::make_shared<sys::RandomGenerator>(0);
    mutable bool difficultyFallbackLogged = false;
};

}  // namespace Fennmoor
