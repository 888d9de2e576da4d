#include "game/ui/panels/UiDataPanelsRegistration.hpp"

#include "engine/lang/json.hpp"
#include "game/ui/panels/UiDataPanels.hpp"

namespace Fennmoor::PanelRegistration {

void RegisterPart1() {
    sys::RegisterTypes<UiDataPanelPurchaseDialog,
                       UiDataPanelPushNotification,
                       UiDataPanelQuitGame,
                       UiDataPanelTowerMenu>();
}

}  // namespace Fennmoor::PanelRegistration
