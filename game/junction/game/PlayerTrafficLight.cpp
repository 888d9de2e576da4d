/*
 * Switches the junction's lights on the player's taps, raises an event when a countdown runs out,
 * and sounds horns at random intervals. The light control finds its two lights in the loaded
 * scenes, and a tap then passes from the light to the sound, the event and the notification. The
 * timer and the horn controller work independently of it and of each other, and both advance by
 * the frame's delta time only while they are enabled or registered.
 */
#include "game/junction/game/PlayerTrafficLight.hpp"

#include "engine/core/scene/object.hpp"
#include "engine/core/scene/scene_format.hpp"
#include "engine/core/time/runtime.hpp"
#include "framework/audio/AudioClipProperties.hpp"
#include "framework/core/managers/Initialiser.hpp"
#include "framework/core/notifications/NotificationLoadSceneAssets.hpp"
#include "framework/core/touch/TouchManager.hpp"
#include "game/audio/FennmoorAudioManager.hpp"
#include "game/junction/MiniGameSceneSoundController.hpp"
#include "game/junction/TrafficNotifications.hpp"
#include "game/junction/roads/TrafficLight.hpp"

namespace Fennmoor {

// ---- the player's light ----

FennmoorAudioManager* GameTrafficLightControl::Audio() const {
    Quorvale::BaseManager* found = nullptr;
    if (Quorvale::Initialiser* initialiser = Initialiser())
        initialiser->TryGetManagerByType(typeid(FennmoorAudioManager), found);
    // Yields null when there is no initialiser or the manager was not found, so callers check the
    // result.
    return dynamic_cast<FennmoorAudioManager*>(found);
}

void GameTrafficLightControl::OnInitialise(CommonManager* owner) {
    ManagedBehaviour::OnInitialise(owner);
    Listen<Quorvale::NotificationFirstTouchBegun>(this,
                                                  [this](const Quorvale::NotificationFirstTouchBegun&) { OnTap(); });
    Listen<Quorvale::NotificationAssetSceneLoaded>(this, [this](const Quorvale::NotificationAssetSceneLoaded& n) {
        if (n.loadedScene) FindLights(n.loadedScene->RootGameObjectList());
    });
    if (FennmoorAudioManager* audio = Audio()) {
        // Both clips are cached here because OnTap plays them through PlayCachedClip.
        for (const char* clip : {GoClip, StopClip})
            audio->CacheClip(std::make_shared<Quorvale::AudioManagement::AudioClipProperties>(clip, 0.0f, false), 3);
    }
}

void GameTrafficLightControl::FindLights(const std::vector<engine::SceneObject*>& roots) {
    for (engine::SceneObject* root : roots) {
        if (root == nullptr) continue;
        for (TrafficLight* light : root->GetComponentsInChildren<TrafficLight>(true)) {
            // If several lights of a kind are found, the last one is kept.
            if (light->IsUserControlled()) {
                userControlledTrafficLight = light;
            } else {
                crossingLaneTrafficLight = light;
            }
        }
    }
    // The starting state lets crossing traffic go and holds the player's. It is applied after each
    // loaded scene to whichever lights are held, including those found in an earlier scene.
    if (userControlledTrafficLight) userControlledTrafficLight->SetToGo(false);
    if (crossingLaneTrafficLight) crossingLaneTrafficLight->SetToGo(true);
}

void GameTrafficLightControl::OnTap() {
    // Taps before a player's light has been found have no effect.
    if (ignoreUserControl || !userControlledTrafficLight) return;
    userControlledTrafficLight->ToggleState();
    // Read after the toggle, so the sound, the event and the notification all describe the new
    // state.
    const bool go = userControlledTrafficLight->InGoState();
    if (FennmoorAudioManager* audio = Audio()) audio->PlayCachedClip(go ? GoClip : StopClip, 0.0f);
    UserLightStateToggledEvent.Raise(go);
    if (go) {
        // Raised before the notification, so the first green a tap brings carries 1. Reds leave
        // the count alone.
        ++totalTimesLightsSetToGreen;
        Trigger(NotificationTrafficLightGreen(totalTimesLightsSetToGreen));
    } else {
        Trigger(NotificationTrafficLightRed());
    }
}

void GameTrafficLightControl::SetPlayerLightToGo(bool go) {
    // Sets the light directly, without the sound, event, notification or green count that a tap
    // brings.
    if (userControlledTrafficLight) userControlledTrafficLight->SetToGo(go);
}

void GameTrafficLightControl::SetBothSetsOfLightsToGo(bool go) {
    SetPlayerLightToGo(go);
    if (crossingLaneTrafficLight) crossingLaneTrafficLight->SetToGo(go);
}

bool GameTrafficLightControl::IsPlayerLightInGoState() const {
    return userControlledTrafficLight && userControlledTrafficLight->InGoState();
}

void GameTrafficLightControl::Describe(sys::TypeBuilder<GameTrafficLightControl>& t) {
    t.Named("Fennmoor.GameTrafficLightControl", "game_junction");
}

// ---- the jam timer ----

void LaneFullTimer::OnCreate() {
    ManagedBehaviour::OnCreate();
    timer = 0.0f;
    // Starts disabled; time counts only after something enables the timer.
    SetEnabled(false);
}

void LaneFullTimer::DisableTimer() {
    // Clearing the elapsed time makes the next run last the full duration again.
    timer = 0.0f;
    SetEnabled(false);
}

void LaneFullTimer::Update() {
    timer += static_cast<float>(engine::Time::deltaTime());
    if (timer < TimerDuration) return;
    timer = 0.0f;
    // Reset and disabled before the event is raised, so a handler can enable the timer again for a
    // new run without having that undone here.
    SetEnabled(false);
    TimerExpiredEvent.Raise();
}

void LaneFullTimer::Describe(sys::TypeBuilder<LaneFullTimer>& t) { t.Named("Fennmoor.LaneFullTimer", "game_junction"); }

// ---- horns ----

void LaneFullHornController::BeginHonking() {
    // A repeated call neither registers for updates twice nor sounds an extra horn.
    if (isHonking) return;
    RegisterForUpdate(Quorvale::Execution::UpdateType::Update);
    // Set before the first horn, whose message's listeners may throw.
    isHonking = true;
    Honk();
}

void LaneFullHornController::EndHonking() {
    if (!isHonking) return;
    UnregisterForUpdate(Quorvale::Execution::UpdateType::Update);
    // The horn's timer is left as it is, since BeginHonking sounds a horn at once and Honk
    // restarts the timer.
    isHonking = false;
}

void LaneFullHornController::Honk() {
    Trigger(MiniGame::NotificationPlayMiniGameSceneSound(MiniGame::MiniGameSceneSoundType::VehicleHorn, nullptr, 0.0f));
    currentHonkTimer = 0.0f;
    // Draws a new delay after each horn, so the gaps vary within the range. The random generator
    // has to be set before honking begins.
    currentHonkDelay = random->Range(honkDelayRange.first, honkDelayRange.second);
}

Quorvale::Execution::UpdateState LaneFullHornController::OnUpdate() {
    currentHonkTimer += static_cast<float>(engine::Time::deltaTime());
    // At most one horn per update, however long the frame. With a delay of 2 seconds and frames of
    // 0.5, the fourth update sounds it.
    if (currentHonkTimer >= currentHonkDelay) Honk();
    return Quorvale::Execution::UpdateState::Updating;
}

void LaneFullHornController::Describe(sys::TypeBuilder<LaneFullHornController>& t) {
    t.Named("Fennmoor.LaneFullHornController", "game_junction");
}

}  // namespace Fennmoor
