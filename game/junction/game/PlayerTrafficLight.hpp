#pragma once
// The player's traffic light and the jam behind it: taps toggle the player's light (the crossing
// light stays at go), each with a click and a green or red message; a full lane behind red starts
// a five-second timer and horns at random intervals, which a tap cancels.
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/scene/ref.hpp"
#include "engine/lang/event.hpp"
#include "engine/lang/random.hpp"
#include "framework/core/managers/ManagedBehaviour.hpp"
#include "game/common/CommonManager.hpp"

namespace engine {
class SceneObject;
}

namespace Fennmoor {

class FennmoorAudioManager;
class TrafficLight;

class GameTrafficLightControl
    : public engine::ComponentT<GameTrafficLightControl, Quorvale::ManagedBehaviour<CommonManager>> {
public:
    static inline const char* const GoClip = "click1";
    static inline const char* const StopClip = "click2";

    GameTrafficLightControl() = default;
    GameTrafficLightControl(const GameTrafficLightControl& other)
        : Quorvale::NotificationManagement::INotificationListener(), ComponentT(other) {}

    void OnInitialise(CommonManager* owner) override;
    // The lights under the roots: the user-controlled one is the player's, any other the crossing
    // light (the last found of each kind); then the start state: player's at stop, crossing at go.
    void FindLights(const std::vector<engine::SceneObject*>& roots);
    void OnTap();
    void IgnoreUserControl(bool ignore) { ignoreUserControl = ignore; }
    void SetPlayerLightToGo(bool go);
    void SetBothSetsOfLightsToGo(bool go);
    bool IsPlayerLightInGoState() const;

    static void Describe(sys::TypeBuilder<GameTrafficLightControl>& t);

    sys::Event<bool> UserLightStateToggledEvent;
    engine::Ref<TrafficLight> userControlledTrafficLight;
    engine::Ref<TrafficLight> crossingLaneTrafficLight;
    bool ignoreUserControl = false;
    int totalTimesLightsSetToGreen = 0;

private:
    FennmoorAudioManager* Audio() const;
};

class LaneFullTimer : public engine::ComponentT<LaneFullTimer, Quorvale::ManagedBehaviour<CommonManager>> {
public:
    static constexpr float TimerDuration = 5.0f;

    LaneFullTimer() = default;
    LaneFullTimer(const LaneFullTimer& other)
        : Quorvale::NotificationManagement::INotificationListener(), ComponentT(other) {}

    void OnCreate() override;
    void EnableTimer() { SetEnabled(true); }
    void DisableTimer();
    void Update() override;
    float TimerNormalizedTime() const { return timer == 0.0f ? 0.0f : timer / TimerDuration; }

    static void Describe(sys::TypeBuilder<LaneFullTimer>& t);

    float timer = 0.0f;
    sys::Event<> TimerExpiredEvent;
};

class LaneFullHornController
    : public engine::ComponentT<LaneFullHornController, Quorvale::ManagedBehaviour<CommonManager>> {
public:
    LaneFullHornController() = default;
    LaneFullHornController(const LaneFullHornController& other)
        : Quorvale::NotificationManagement::INotificationListener(),
          ComponentT(other),
          honkDelayRange(other.honkDelayRange) {}

    void BeginHonking();
    void EndHonking();
    bool IsHonking() const noexcept { return isHonking; }
    Quorvale::Execution::UpdateState OnUpdate() override;
    // The draws of the pauses between horns (seeded, so a run replays).
    void SetRandom(std::shared_ptr<sys::RandomGenerator> generator) { random = std::move(generator); }

    static void Describe(sys::TypeBuilder<LaneFullHornController>& t);

    std::pair<float, float> honkDelayRange{1.0f, 2.0f};
    float currentHonkTimer = 0.0f;
    float currentHonkDelay = 0.0f;
    bool isHonking = false;

private:
    void Honk();
    std::shared_ptr<sys::RandomGenerator> random = std::make_shared<sys::RandomGenerator>(0);
};

}  // namespace Fennmoor
