/*
 * Lets the player set off explosions by tapping the scene until the HUD's continue event ends the
 * mode. Each tap is cast as a ray from the scene camera, and the point it hits goes out as an
 * explosion notification, which ExplosionManager listens for. Two flags keep the tap listening and
 * the HUD apart, so the HUD can be shown with or without the taps, and DisableFennMode clears
 * both.
 */
#include "game/junction/game/FennModeController.hpp"

#include "engine/core/camera/camera.hpp"
#include "engine/lang/maths.hpp"
#include "engine/physics/physics.hpp"
#include "framework/core/touch/TouchManager.hpp"
#include "game/junction/JunctionNotifications.hpp"
#include "game/junction/TrafficNotifications.hpp"
#include "game/junction/game/GameManager.hpp"

namespace Fennmoor {

// Only the layer mask is copied; the flags and subscription start fresh, so a copy never believes
// it is already running.
FennModeController::FennModeController(const FennModeController& other)
    : Quorvale::NotificationManagement::INotificationListener(), ComponentT(other), tapLayerMask(other.tapLayerMask) {}

void FennModeController::EnableFennMode() {
    if (modeEnabled) return;
    Listen<Quorvale::NotificationSingleTouchAndLift>(
        this, [this](const Quorvale::NotificationSingleTouchAndLift& tap) { OnTap(tap); });
    ShowHud();
    modeEnabled = true;
}

void FennModeController::EnableJustFennHud() { ShowHud(); }

void FennModeController::ShowHud() {
    if (hudShown) return;
    GameManager::IGameHud* hud = Manager() ? Manager()->GameHud() : nullptr;
    // The flag stays false without a HUD, so a later call can try again.
    if (hud == nullptr) return;
    hud->DisplayFennMode();
    if (sys::Event<>* pressed = hud->ContinueButtonEvent()) {
        // The event belongs to the HUD, so the handler holds a checked reference in case the
        // controller goes first.
        engine::Ref<FennModeController> self(this);
        continueSubscription = pressed->Subscribe([self] {
            if (self) self->DisableFennMode();
        });
    }
    hudShown = true;
}

void FennModeController::DisableFennMode() {
    // The button's handler goes with the HUD: a second press ends nothing.
    if (!modeEnabled && !hudShown) return;
    StopListenerType(this, typeid(Quorvale::NotificationSingleTouchAndLift));
    if (GameManager::IGameHud* hud = Manager() ? Manager()->GameHud() : nullptr) {
        hud->HideFennMode();
        if (sys::Event<>* pressed = hud->ContinueButtonEvent()) pressed->Unsubscribe(continueSubscription);
    }
    // Both flags are cleared before the event, so a nested call from one of its handlers returns
    // at once.
    hudShown = false;
    modeEnabled = false;
    FennModeEndedEvent.Raise();
}

void FennModeController::OnTap(const Quorvale::NotificationSingleTouchAndLift& tap) {
    if (!modeEnabled || tap.TouchedObjectOrUi || !tap.TapTouchData) return;
    // The camera that shows the scene: a tap with none shown casts nothing.
    engine::Camera* camera = Manager() ? Manager()->SceneCamera() : nullptr;
    if (camera == nullptr) return;
    const sys::Vector2 at = tap.TapTouchData->Position;
    engine::RaycastHit hit;
    // A mask of 0 selects no layer, so taps do nothing until the scene sets one.
    if (!engine::Physics::Raycast(camera->ScreenPointToRay({at.x, at.y, 0.0f}), hit, sys::Mathf::Infinity,
                                  tapLayerMask))
        return;
    Trigger(NotificationTapsplosion());
    // Mass is ignored, so light and heavy bodies gain the same speed; no smoke is asked for, hence
    // no parent.
    Trigger(NotificationExplosion(explosionId, hit.point, true, false, nullptr));
}

void FennModeController::Describe(sys::TypeBuilder<FennModeController>& t) {
    t.Named("Fennmoor.FennModeController", "game_junction");
    t.Field("tapLayerMask", &FennModeController::tapLayerMask);
}

}  // namespace Fennmoor
