#pragma once
// The scripted junction game of the guided onboarding: a script animation's events spawn vehicles
// in given lanes, switch the player's control of the light and ask for taps; while a tap is awaited
// game time stands still. Each request and each tap raise a stage message for the onboarding's
// tips; after the last stage the player's road starts its own traffic and the crossing road
// follows.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene/ref.hpp"
#include "engine/lang/event.hpp"
#include "engine/lang/types.hpp"
#include "framework/core/logging/DebugLogging.hpp"
#include "framework/core/managers/ManagedBehaviour.hpp"
#include "framework/core/notifications/BaseNotification.hpp"
#include "framework/ui/UiManager.hpp"
#include "game/common/JunctionTypes.hpp"

namespace engine {
class Animation;
}

namespace Quorvale::Timing {
class ITimer;
}

namespace Fennmoor {

class GameLaneController;
class GameManager;
class GameTrafficLightControl;
class RoadManagerGame;

class MiniGameAutoController
    : public engine::ComponentT<MiniGameAutoController, Quorvale::ManagedBehaviour<GameManager>> {
public:
    static inline const Quorvale::DebugLogging::Category LogCategory{"Fennmoor.MiniGameAutoController"};
    using AutoStage = MiniGameAutoStage;
    static constexpr int TotalAutoStages = 7;
    static constexpr float delayBetweenEnablingPlayerAndIntersectingTraffic = 2.0f;
    static constexpr int totalVehiclesPassedBeforeDisplayingMoneyEarnTip = 3;
    static constexpr float delayBeforeDisplayingMoneyEarnTip = 0.15f;
    static inline const std::array<const char*, 7> spawnVehicleOrder{"pickuptruck", "compact", "tractor", "van",
                                                                     "haytruck",    "compact", "taxicab"};

    MiniGameAutoController() = default;
    MiniGameAutoController(const MiniGameAutoController& other);

    // Plays the named script animation and counts the player-lane vehicles passing the junction.
    void Play(const std::string& animationName);
    // The game is left: the script stops, and nothing it started holds time still any more.
    void Stop();

    // The operations the script's events call.
    void SpawnVehicleInLane1() { SpawnInPlayerLane(0); }
    void SpawnVehicleInLane2() { SpawnInPlayerLane(1); }
    void SpawnVehicleInLane3() { SpawnInPlayerLane(2); }
    void SpawnVehicleInIntersectingLane();
    void EnableTrafficLightControl();
    void DisableTrafficLightControl();
    void RequestPlayerTapScreen();

    // The roads whose traffic the takeover starts (the game manager's).
    void SetRoadManager(RoadManagerGame* roads) { roadManager = roads; }
    bool AwaitingTap() const noexcept { return awaitingTap; }

    static void Describe(sys::TypeBuilder<MiniGameAutoController>& t);

    int nextAutoStage = static_cast<int>(AutoStage::GoGreen1);
    sys::Event<> OnPlayerHasTappedToCompleteStage;
    engine::Ref<engine::Animation> onboardingAnimation;
    engine::Ref<GameTrafficLightControl> trafficLightControl;
    std::vector<engine::Ref<GameLaneController>> playerLaneControllers;
    engine::Ref<GameLaneController> intersectingLaneController;
    int currentVehiclesPassed = 0;
    int nextVehicleSpawnIndex = 0;

private:
    void SpawnInPlayerLane(std::size_t index);
    void Spawn(GameLaneController* lane);
    void IgnoreUserControl(bool ignore);
    void OnVehiclePassed(bool playerLane);
    void OnFirstTouch();
    void DisplayMoneyTip();
    void PlayerTakesOver();
    void Announce(int stage, bool complete);

    RoadManagerGame* roadManager = nullptr;
    bool awaitingTap = false;
    bool moneyTipSubscribed = false;
    sys::SubscriptionId moneyTipSubscription{};
    std::vector<std::shared_ptr<Quorvale::Timing::ITimer>> timers;
};

// A stage of the scripted game: requested (Enter) or tapped (Complete).
class NotificationMiniGameAutoStageEvent : public Quorvale::BaseNotification {
public:
    enum class State { Enter = 0, Complete = 1 };
    NotificationMiniGameAutoStageEvent(std::shared_ptr<Quorvale::Ui::UiManager::Panel> currentPanel,
                                       MiniGameAutoController::AutoStage autoStage, State stageState)
        : CurrentPanel(std::move(currentPanel)), AutoStage(autoStage), StageState(stageState) {}
    const std::shared_ptr<Quorvale::Ui::UiManager::Panel> CurrentPanel;
    const MiniGameAutoController::AutoStage AutoStage;
    const State StageState;
};

}  // namespace Fennmoor

SYS_ENUM(Fennmoor::NotificationMiniGameAutoStageEvent::State, "NotificationMiniGameAutoStageEvent+State", Enter,
         Complete)
