/*
 * Hands seven panel data types, from the chest opening to the social decoration popup, to
 * sys::RegisterTypes in a single call, made when RegisterPart6 is run.
 */
#include "game/ui/panels/UiDataPanelsRegistration.hpp"

#include "engine/lang/json.hpp"
#include "game/ui/panels/UiDataPanels.hpp"

namespace Fennmoor::PanelRegistration {

void RegisterPart6() {
    sys::RegisterTypes<UiDataPanelChestOpening,
                       UiDataPanelCurrencyOverlay,
                       UiDataPanelNameTown,
                       UiDataPanelPopupSpend,
                       UiDataPanelPopupSpendCard,
                       UiDataPanelRackUpScreen,
                       UiDataPanelSocialDecorationPopup>();
}

}  // namespace Fennmoor::PanelRegistration
