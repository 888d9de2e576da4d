/*
 * Registers the last fourteen panel records, the longest of the four lists, through one
 * sys::RegisterTypes call with the types as its only input.
 */
#include "game/ui/panels/UiDataPanelsRegistration.hpp"

#include "engine/lang/json.hpp"
#include "game/ui/panels/UiDataPanels.hpp"

namespace Fennmoor::PanelRegistration {

void RegisterPart3() {
    // UiDataPanelChestOpening is separate from part 0's UiDataPanelPopupChestOpening, as
    // UiDataPanelPopupSpend is from UiDataPanelPopupSpendCard, so neither entry replaces the
    // other.
    sys::RegisterTypes<UiDataPanelChestOpening,
                       UiDataPanelCurrencyOverlay,
                       UiDataPanelNameTown,
                       UiDataPanelPopupSpend,
                       UiDataPanelPopupSpendCard,
                       UiDataPanelRackUpScreen,
                       UiDataPanelSocialDecorationPopup,
                       UiDataPanelCurrencies,
                       UiDataPanelEventFtue,
                       UiDataPanelGameHud,
                       UiDataPanelPopupDestroyBuilding,
                       UiDataPanelProduction,
                       UiDataPanelSettingsMenu,
                       UiDataPanelTransforms>();
}

}  // namespace Fennmoor::PanelRegistration
