/*
 * Hands seven panel data types, among them the game HUD and the settings menu, to
 * sys::RegisterTypes in one call, made when RegisterPart7 is run.
 */
#include "game/ui/panels/UiDataPanelsRegistration.hpp"

#include "engine/lang/json.hpp"
#include "game/ui/panels/UiDataPanels.hpp"

namespace Fennmoor::PanelRegistration {

void RegisterPart7() {
    sys::RegisterTypes<UiDataPanelCurrencies,
                       UiDataPanelEventFtue,
                       UiDataPanelGameHud,
                       UiDataPanelPopupDestroyBuilding,
                       UiDataPanelProduction,
                       UiDataPanelSettingsMenu,
                       UiDataPanelTransforms>();
}

}  // namespace Fennmoor::PanelRegistration
