/*
 * Hands six panel data types, from the achievement menu to the store menu, to sys::RegisterTypes
 * in one call, made when RegisterPart4 is run.
 */
#include "game/ui/panels/UiDataPanelsRegistration.hpp"

#include "engine/lang/json.hpp"
#include "game/ui/panels/UiDataPanels.hpp"

namespace Fennmoor::PanelRegistration {

void RegisterPart4() {
    sys::RegisterTypes<UiDataPanelAchievementMenu,
                       UiDataPanelLevelUp,
                       UiDataPanelMissionPopup,
                       UiDataPanelNextLevelInformation,
                       UiDataPanelRateGamePopup,
                       UiDataPanelStoreMenu>();
}

}  // namespace Fennmoor::PanelRegistration
