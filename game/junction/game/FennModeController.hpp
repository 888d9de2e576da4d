#pragma once
// What a failed game turns into when the game allows it: every tap on the scene sets off an
// explosion where it hits, until the HUD's continue button ends the mode and the results open.
#include "engine/lang/event.hpp"
#include "engine/lang/types.hpp"
#include "framework/core/managers/ManagedBehaviour.hpp"

namespace Quorvale {
class NotificationSingleTouchAndLift;
}

namespace Fennmoor {

class GameManager;

class FennModeController : public engine::ComponentT<FennModeController, Quorvale::ManagedBehaviour<GameManager>> {
public:
    static inline const char* const explosionId = "Tapsplosion";

    FennModeController() = default;
    FennModeController(const FennModeController& other);

    // Taps are handled and the HUD shows the continue button, whose press ends the mode.
    void EnableFennMode();
    // Only the HUD and its continue button; taps make nothing.
    void EnableJustFennHud();
    // The continue button's step: taps stop, the HUD hides, then FennModeEndedEvent.
    void DisableFennMode();
    bool ModeEnabled() const noexcept { return modeEnabled; }

    static void Describe(sys::TypeBuilder<FennModeController>& t);

    // The physics layers a tap can hit (a setting of the scene object; none by default).
    int tapLayerMask = 0;
    sys::Event<> FennModeEndedEvent;

private:
    void ShowHud();
    void OnTap(const Quorvale::NotificationSingleTouchAndLift& tap);

    bool modeEnabled = false;
    bool hudShown = false;
    sys::SubscriptionId continueSubscription{};
};

}  // namespace Fennmoor
