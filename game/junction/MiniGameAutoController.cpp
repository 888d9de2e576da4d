/*
 * Two paths ask the player for a tap: the script animation's events, and the third player-lane
 * vehicle to pass the junction, which brings up the money tip. Both end in RequestPlayerTapScreen,
 * which stops game time until OnFirstTouch starts it again. They share nextAutoStage, which moves
 * on with each request and decides when the money tips chain and when the player takes over. The
 * road manager has to be set before the last tap, or the takeover starts no traffic. Stop undoes
 * the pause and cancels pending tips.
 */
#include "game/junction/MiniGameAutoController.hpp"

#include "engine/core/animation/animation.hpp"
#include "engine/core/scene/scene_refs.hpp"
#include "engine/core/time/runtime.hpp"
#include "engine/lang/methods.hpp"
#include "framework/core/time/OneShotTimer.hpp"
#include "framework/core/time/TimingManager.hpp"
#include "framework/core/touch/TouchManager.hpp"
#include "game/junction/JunctionNotifications.hpp"
#include "game/junction/game/GameHud.hpp"
#include "game/junction/game/GameManager.hpp"
#include "game/junction/game/GameRoadsAndPool.hpp"
#include "game/junction/game/IMiniGameVehicle.hpp"
#include "game/junction/game/PlayerTrafficLight.hpp"

namespace Fennmoor {

// Copies just the four references that Describe lists. Counters, stage, timers, road manager and
// tap subscribers start fresh, so a copy begins its script from the first stage.
MiniGameAutoController::MiniGameAutoController(const MiniGameAutoController& other)
    : Quorvale::NotificationManagement::INotificationListener(),
      ComponentT(other),
      onboardingAnimation(other.onboardingAnimation),
      trafficLightControl(other.trafficLightControl),
      playerLaneControllers(other.playerLaneControllers),
      intersectingLaneController(other.intersectingLaneController) {}

void MiniGameAutoController::Play(const std::string& animationName) {
    // A missing animation component and an unknown name end the same way: an error is logged and
    // no vehicles are counted, so no money tip can come.
    if (!onboardingAnimation || !onboardingAnimation->Play(animationName)) {
        Quorvale::DebugLogging::LogError(LogCategory, "No script animation \"" + animationName + "\"");
        return;
    }
    Listen<NotificationVehiclePassedJunction>(this, [this](const NotificationVehiclePassedJunction& passed) {
        OnVehiclePassed(passed.Vehicle != nullptr && passed.Vehicle->InPlayerLane());
    });
}

void MiniGameAutoController::Stop() {
    if (onboardingAnimation) onboardingAnimation->Stop();
    // Already released by a manager shutting down: its subscriptions went with it.
    if (Manager() != nullptr) StopListener(this);
    // A money tip still waiting on its timer would otherwise ask for a tap after the game was left
    // and set the time scale back to zero.
    for (const auto& timer : timers)
        if (timer) timer->Cancel();
    timers.clear();
    awaitingTap = false;
    engine::Time::SetTimeScale(1.0);
}

void MiniGameAutoController::SpawnInPlayerLane(std::size_t index) {
    // A lane index beyond the list becomes a null lane. Spawn still uses up an entry of the order
    // for it, so later vehicles keep their place in the script.
    Spawn(index < playerLaneControllers.size() ? playerLaneControllers[index].get() : nullptr);
}

void MiniGameAutoController::SpawnVehicleInIntersectingLane() { Spawn(intersectingLaneController.get()); }

void MiniGameAutoController::Spawn(GameLaneController* lane) {
    // A script longer than the spawn order spawns nothing more.
    if (nextVehicleSpawnIndex >= static_cast<int>(spawnVehicleOrder.size())) return;
    // The index advances with every spawn, whichever lane it is for: the first call takes
    // "pickuptruck", the second "compact", and an eighth finds the seven entries used up.
    const std::string vehicleId = spawnVehicleOrder[static_cast<std::size_t>(nextVehicleSpawnIndex++)];
    if (lane != nullptr) lane->SpawnVehicle(vehicleId);
}

void MiniGameAutoController::IgnoreUserControl(bool ignore) {
    if (trafficLightControl) trafficLightControl->IgnoreUserControl(ignore);
}

void MiniGameAutoController::EnableTrafficLightControl() { IgnoreUserControl(false); }

void MiniGameAutoController::DisableTrafficLightControl() { IgnoreUserControl(true); }

// The stage is passed in because nextAutoStage has already moved on when a tap completes. Without
// a manager or a GameHud the message carries a null panel.
void MiniGameAutoController::Announce(int stage, bool complete) {
    const auto* hud = dynamic_cast<const GameHud*>(Manager() ? Manager()->GameHud() : nullptr);
    Trigger(NotificationMiniGameAutoStageEvent(hud ? hud->UiPanel() : nullptr, static_cast<AutoStage>(stage),
                                               complete ? NotificationMiniGameAutoStageEvent::State::Complete
                                                        : NotificationMiniGameAutoStageEvent::State::Enter));
}

void MiniGameAutoController::RequestPlayerTapScreen() {
    Announce(nextAutoStage, false);
    // From here until the tap, nextAutoStage is one past the stage being awaited; OnFirstTouch
    // relies on this when it subtracts one.
    ++nextAutoStage;
    IgnoreUserControl(false);
    engine::Time::SetTimeScale(0.0);
    awaitingTap = true;
    Listen<Quorvale::NotificationFirstTouchBegun>(
        this, [this](const Quorvale::NotificationFirstTouchBegun&) { OnFirstTouch(); });
}

void MiniGameAutoController::OnFirstTouch() {
    // The player's light heard this touch first, while control was still on.
    Announce(nextAutoStage - 1, true);
    engine::Time::SetTimeScale(1.0);
    IgnoreUserControl(true);
    // Drops the touch subscription alone; the count of passing vehicles goes on.
    StopListenerType(this, typeid(Quorvale::NotificationFirstTouchBegun));
    awaitingTap = false;
    // With seven stages, the tap for stage 6 finds nextAutoStage at 7 and hands over. This comes
    // after control was switched off above, since the takeover switches it on again.
    if (nextAutoStage >= TotalAutoStages) PlayerTakesOver();
    // Raised last because a subscriber may open the next money tip, which stops time and may ask
    // for a tap at once. Raised earlier, the lines above would undo that new pause and its touch
    // subscription.
    OnPlayerHasTappedToCompleteStage.Raise();
}

void MiniGameAutoController::OnVehiclePassed(bool playerLane) {
    if (!playerLane) return;
    // Testing for equality shows the tip once, on the third player-lane vehicle; the fourth and
    // later ones only raise the count.
    if (++currentVehiclesPassed == totalVehiclesPassedBeforeDisplayingMoneyEarnTip) DisplayMoneyTip();
}

void MiniGameAutoController::DisplayMoneyTip() {
    engine::Time::SetTimeScale(0.0);
    engine::Ref<MiniGameAutoController> self(this);
    auto request = [self] {
        if (!self) return;
        self->RequestPlayerTapScreen();
        // The money tap shall not switch the light.
        self->IgnoreUserControl(true);
        // The request has just advanced nextAutoStage, so these tests look at the stage that comes
        // next. If that is CollectMoney2, the tap on the present tip shall open another tip, hence
        // the subscription. Once GoRed1 is next the chain is over, and the subscription is removed
        // so that later taps open no money tip.
        if (self->nextAutoStage == static_cast<int>(AutoStage::CollectMoney2) && !self->moneyTipSubscribed) {
            self->moneyTipSubscription = self->OnPlayerHasTappedToCompleteStage.Subscribe([self] {
                if (self) self->DisplayMoneyTip();
            });
            self->moneyTipSubscribed = true;
        } else if (self->nextAutoStage == static_cast<int>(AutoStage::GoRed1) && self->moneyTipSubscribed) {
            self->OnPlayerHasTappedToCompleteStage.Unsubscribe(self->moneyTipSubscription);
            self->moneyTipSubscribed = false;
        }
    };
    auto* timing = Manager() ? Manager()->TimingManager() : nullptr;
    if (timing == nullptr) {
        // Without timers in the scene the tip comes at once.
        request();
        return;
    }
    // The steady clock: this delay runs while game time stands still.
    using Timer = Quorvale::Timing::Timer::OneShotTimer;
    auto callbacks = std::make_shared<Timer::Callbacks>([request](Timer&) { request(); });
    auto timer = std::make_shared<Timer>(sys::TimeSpan::FromSeconds(delayBeforeDisplayingMoneyEarnTip), callbacks);
    // Kept so that Stop can cancel the timer during its 0.15 seconds.
    timers.push_back(timer);
    timing->StartTimer(timer);
}

void MiniGameAutoController::PlayerTakesOver() {
    IgnoreUserControl(false);
    if (roadManager != nullptr) roadManager->StartPlayerRoadTraffic();
    if (Manager() == nullptr) return;
    engine::Ref<MiniGameAutoController> self(this);
    // The player's road gets a two-second lead over the crossing one. The controller and its road
    // manager are checked again when the delay ends, as either may be gone by then.
    Manager()->After(delayBetweenEnablingPlayerAndIntersectingTraffic, [self] {
        if (self && self->roadManager != nullptr) self->roadManager->StartIntersectingRoadTraffic();
    });
}

void MiniGameAutoController::Describe(sys::TypeBuilder<MiniGameAutoController>& t) {
    t.Named("Fennmoor.MiniGameAutoController", "game_junction");
    t.Field("onboardingAnimation", &MiniGameAutoController::onboardingAnimation);
    t.Field("trafficLightControl", &MiniGameAutoController::trafficLightControl);
    engine::DescribeRefList<MiniGameAutoController, GameLaneController>(t, "playerLaneControllers",
                                                                        &MiniGameAutoController::playerLaneControllers);
    t.Field("intersectingLaneController", &MiniGameAutoController::intersectingLaneController);
    // Script events refer to these strings, so renaming one means changing the animations that
    // call it as well.
    sys::Methods::Register("SpawnVehicleInLane1", &MiniGameAutoController::SpawnVehicleInLane1);
    sys::Methods::Register("SpawnVehicleInLane2", &MiniGameAutoController::SpawnVehicleInLane2);
    sys::Methods::Register("SpawnVehicleInLane3", &MiniGameAutoController::SpawnVehicleInLane3);
    sys::Methods::Register("SpawnVehicleInIntersectingLane", &MiniGameAutoController::SpawnVehicleInIntersectingLane);
    sys::Methods::Register("EnableTrafficLightControl", &MiniGameAutoController::EnableTrafficLightControl);
    sys::Methods::Register("DisableTrafficLightControl", &MiniGameAutoController::DisableTrafficLightControl);
    sys::Methods::Register("RequestPlayerTapScreen", &MiniGameAutoController::RequestPlayerTapScreen);
}

}  // namespace Fennmoor
