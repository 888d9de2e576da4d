/*
 * Passes the first twelve panel records to sys::RegisterTypes in one call, as template arguments,
 * so the set is fixed at compile time.
 */
#include "game/ui/panels/UiDataPanelsRegistration.hpp"

#include "engine/lang/json.hpp"
#include "game/ui/panels/UiDataPanels.hpp"

namespace Fennmoor::PanelRegistration {

void RegisterPart0() {
    // No record here appears in the other three parts; a new panel belongs in just one of the four
    // lists.
    sys::RegisterTypes<UiDataPanelMapHud,
                       UiDataPanelPurchaseDialog,
                       UiDataPanelPushNotification,
                       UiDataPanelQuitGame,
                       UiDataPanelTowerMenu,
                       UiDataPanelAndroidPanel,
                       UiDataPanelFacebookMigration,
                       UiDataPanelInfoPanel,
                       UiDataPanelOffersPopup,
                       UiDataPanelOnboarding,
                       UiDataPanelPopupChestOpening,
                       UiDataPanelVisitMapHud>();
}

}  // namespace Fennmoor::PanelRegistration
