/*
 * Asks the player to confirm or cancel and runs the given action on confirm. Setup picks the
 * warning by mode and wires both buttons; a press must first get through DisableButtons, which
 * lets a single press pass for the two together, and then ends in Close. Close has its own flag,
 * so it also works when called without a press.
 */
#include "game/hud/panels/PopupDestroyBuilding.hpp"

#include <utility>

#include "framework/data/localisation/LocalisationHelper.hpp"
#include "framework/data/localisation/LocalisationString.hpp"
#include "game/hud/panels/PanelAnimation.hpp"

namespace Fennmoor {

using Hud = MapManager::MapHud;
using panels_detail::Animate;

namespace {
// A value outside the three cases falls through to null, and Setup then leaves the body text as it
// stands.
const char* BodyKey(Hud::DestroyBuildingMode mode) {
    switch (mode) {
        case Hud::DestroyBuildingMode::Production:
            return "popups_destroy_building_production_message";
        case Hud::DestroyBuildingMode::OverBuilding:
            return "popups_destroy_building_replace";
        case Hud::DestroyBuildingMode::Default:
            return "popups_destroy_building_message";
    }
    return nullptr;
}
}  // namespace

void Hud::PopupDestroyBuilding::Setup(MapHud* owner, std::function<void()> action, DestroyBuildingMode destroyMode) {
    Panel::Setup(owner);
    mode = destroyMode;
    DestroyBuildingData = GetPanelData<UiDataPanelPopupDestroyBuilding>();
    auto& data = DestroyBuildingData;
    if (!data) return;
    if (const char* key = BodyKey(destroyMode); key && data->bodyText)
        data->bodyText->text.SetValue(Quorvale::Localisation::LocalisationString(
            Quorvale::Localisation::LocalisationHelper::FormatLocalisationKey(key)));
    std::weak_ptr<Panel> weak = Self();
    if (data->cancelButton)
        data->cancelButton->pressedAction.Subscribe([weak]() {
            auto self = std::static_pointer_cast<PopupDestroyBuilding>(weak.lock());
            if (!self || !self->DisableButtons()) return;
            self->Close();
        });
    if (data->destroyButton)
        data->destroyButton->pressedAction.Subscribe([weak, action = std::move(action)]() {
            auto self = std::static_pointer_cast<PopupDestroyBuilding>(weak.lock());
            // Disabling comes before the action, so a press that arrives while the action runs is
            // refused. The action runs at the press itself and doesn't wait for the closing
            // animation.
            if (!self || !self->DisableButtons()) return;
            if (action) action();
            self->Close();
        });
    panels_detail::PlayThen(data->rootAnimate, Animate::State::Forward, nullptr);
}

// Reads DestroyBuildingData without a check: its callers are the button handlers, which Setup adds
// after it has found the data.
bool Hud::PopupDestroyBuilding::DisableButtons() {
    if (answered) return false;
    answered = true;
    if (auto& b = DestroyBuildingData->destroyButton) b->pressEnabled.SetValue(false);
    if (auto& b = DestroyBuildingData->cancelButton) b->pressEnabled.SetValue(false);
    return true;
}

void Hud::PopupDestroyBuilding::Close() {
    if (closing) return;
    closing = true;
    Panel::Close();
    std::weak_ptr<Panel> weak = Self();
    panels_detail::PlayThen(DestroyBuildingData ? DestroyBuildingData->rootAnimate : nullptr, Animate::State::Backward,
                            [weak]() {
                                // If the panel is already gone when the animation gets back to its
                                // start, there is nothing left to unload.
                                if (auto self = weak.lock()) self->Unload(MapHudHideMode::Quick, false);
                            });
}

}  // namespace Fennmoor
