/*
 * Runs the invitation to rate the game, from its opening animation to its unloading. Setup keeps
 * the canvas group non-interactable until the popup has animated in, and the button handlers read
 * that same flag before acting. RateGame opens the store page and ends in Close, which switches
 * the flag off again and unloads the panel after the backward animation.
 */
#include "game/hud/meta/PopupRateGamePanel.hpp"

#include "engine/core/services/browser.hpp"
#include "engine/core/services/prefs.hpp"
#include "framework/ui/nodes/UiInteractionNodes.hpp"
#include "game/common/MetaTypes.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/data/records/settings/DataStorageGlobal.hpp"
#include "game/hud/panels/PanelAnimation.hpp"
#include "game/hud/social/SocialPanelSupport.hpp"
#include "game/ui/panels/UiDataPanels.hpp"

namespace Fennmoor {

using Rate = MapManager::MapHud::PopupRateGamePanel;
using Animate = Quorvale::Ui::UiDataStorageNodeAnimate;

void Rate::Setup(MapHud* owner, std::function<void()>) {
    Panel::Setup(owner);
    panelData = GetPanelData<UiDataPanelRateGamePopup>();
    if (!panelData) return;
    auto& d = *panelData;
    auto group = d.rootCanvasGroup;
    if (group) group->interactable.SetValue(false);
    auto self = std::static_pointer_cast<PopupRateGamePanel>(Self());
    // The buttons answer only once the popup has animated in.
    auto open = [weak = std::weak_ptr<Quorvale::Ui::UiDataStorageNodeCanvasGroup>(group)]() {
        // The handler holds the group weakly, so it does not keep it alive. With no group there is
        // no flag to wait for and the buttons answer at once.
        auto shown = weak.lock();
        return !shown || shown->interactable.Value();
    };
    hud_social::Bind<PopupRateGamePanel>(d.rateGameButton, self, [open](PopupRateGamePanel& p) {
        if (open()) p.RateGame();
    });
    hud_social::Bind<PopupRateGamePanel>(d.notNowButton, self, [open](PopupRateGamePanel& p) {
        if (open()) p.Close();
    });
    panels_detail::PlayThen(d.rootAnimate, Animate::State::Forward, [group]() {
        if (group) group->interactable.SetValue(true);
    });
}

void Rate::RateGame() {
    if (closing || !hud) return;
    auto* data = hud->DataManager();
    const auto& globals = data ? data->Globals() : nullptr;
    // The address comes from data: only an https page is opened (the browser refuses the rest).
    const std::string address = globals ? globals->specificStoreUrl : std::string();
    if (!engine::Browser::OpenUrl(address))
        Quorvale::DebugLogging::LogWarning(MapHud::LogCategory, "The store page of the data is not an https address");
    engine::Preferences::SetInt(HasPreviouslyPressedRateGameKey, 1);
    engine::Preferences::Save();
    Close();
}

// Setting closing first makes a second Close, or a RateGame during the closing animation, return
// without effect.
void Rate::Close() {
    if (closing || hud == nullptr) return;
    closing = true;
    Panel::Close();
    if (panelData && panelData->rootCanvasGroup) panelData->rootCanvasGroup->interactable.SetValue(false);
    engine::Ref<MapManager> map(hud->Map());
    MapHud* owner = hud;
    std::weak_ptr<Panel> weak = Self();
    // The panel may be gone when the animation ends, so it is locked before Unload. The HUD is
    // made interactive again either way, provided the map still exists, since owner is a raw
    // pointer.
    panels_detail::PlayThen(panelData ? panelData->rootAnimate : nullptr, Animate::State::Backward, [weak, map, owner]() {
        if (auto self = weak.lock()) self->Unload(MapHudHideMode::Quick, false);
        if (map.get()) owner->SetInteractable(true);
    });
}

}  // namespace Fennmoor
