#pragma once
// The controller of one junction game, from the scene's set-up to the start button: it places the
// junction scene over the junction handed over by the map, shows bare roads at the other unlocked
// junctions, primes the session statistics, sends the start command and starts the traffic.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/lang/random.hpp"
#include "framework/core/time/MonotonicTime.hpp"
#include "game/common/JunctionTypes.hpp"
#include "game/data/records/town/DataStorageMiniGameNode.hpp"
#include "game/junction/shared/SharedManager.hpp"

namespace Fennmoor {

class GameModeManager;
class RoadManager;
class VehiclePoolManager;

namespace MiniGame {
class MiniGameSceneSoundController;
}

class GameManager : public engine::ComponentT<GameManager, SharedManager> {
public:
    using GameState = Fennmoor::GameState;
    using BonusType = Fennmoor::BonusType;
    using NoChestReason = Fennmoor::NoChestReason;

    // What the set-up asks of the session statistics (filled by the statistics manager).
    class ISessionStatistics {
    public:
        virtual ~ISessionStatistics() = default;
        virtual void SetInitialValues(int capacity, int percentage) = 0;
        virtual int MiniGameProgressPercentage() const = 0;
    };

    // What the set-up asks of the game HUD (its panel and start button come with the HUD).
    class IGameHud {
    public:
        virtual ~IGameHud() = default;
        virtual void Load() = 0;
        virtual void Update(float laneFullTimerNormalisedTime, int progressPercentage) = 0;
    };
    // What the set-up asks of the results screen.
    class IResultsScreen {
    public:
        virtual ~IResultsScreen() = default;
        virtual void Load() = 0;
        virtual void SkipChestReveal() = 0;
    };

    static constexpr int keepSpawningTrafficAfterCrashDurationInSeconds = 2;
    static constexpr int delayBeforeDisplayingResults = 2;
    static constexpr int gameAlmostCompletePercentage = 85;
    static inline const char* const cashVanId = "cashvan";
    static inline const char* const coinAudioClipName = "coins1";
    static inline const char* const EmptyJunctionAsset = "prefab_junction_empty";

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
    void SetRoadManager(RoadManager* roads) { roadManager = roads; }
    void SetRandom(std::shared_ptr<sys::RandomGenerator> generator) { random = std::move(generator); }

    void OnAssetSceneLoaded(const std::shared_ptr<Quorvale::IScene>& scene,
                            const std::shared_ptr<Quorvale::IAssetHandle>& parentHandle) override;
    // Set-up step 2: every root moved by the hand-over's shift.
    void ShiftSceneObjects(const std::vector<engine::SceneObject*>& roots) const;
    // Set-up step 5: a copy of the empty junction at every unlocked junction but the played one;
    // indices the position list lacks are skipped.
    std::vector<engine::SceneObject*> PlaceEmptyJunctionRoads(const engine::SceneObject* emptyJunction) const;
    // The start button (raised once by the HUD).
    void OnStartButtonPressed();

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

private:
    GameModeManager* GameMode() const;
    void OnLoadSceneAssetsComplete();
    void OnStartAnswer(bool cashVan);

    GameState state = GameState::Start;
    bool updating = false;
    ISessionStatistics* sessionStatistics = nullptr;
    IGameHud* gameHud = nullptr;
    IResultsScreen* resultsScreen = nullptr;
    RoadManager* roadManager = nullptr;
    engine::Ref<MiniGame::MiniGameSceneSoundController> sceneSoundController;
    std::shared_ptr<sys::RandomGenerator> random = std::make_shared<sys::RandomGenerator>(0);
    mutable bool difficultyFallbackLogged = false;
};

}  // namespace Fennmoor
