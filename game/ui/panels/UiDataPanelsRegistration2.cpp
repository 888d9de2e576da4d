/*
 * Hands twelve more panel records, among them several menus and popups, to a single
 * sys::RegisterTypes call that takes no runtime arguments.
 */
#include "game/ui/panels/UiDataPanelsRegistration.hpp"

#include "engine/lang/json.hpp"
#include "game/ui/panels/UiDataPanels.hpp"

namespace Fennmoor::PanelRegistration {

void RegisterPart2() {
    // UiDataPanelEventOnboarding is a different type from part 1's
    // UiDataStorageNodeEventOnboarding, and UiDataPanelOffers from part 0's
    // UiDataPanelOffersPopup; each needs its own entry.
    sys::RegisterTypes<UiDataPanelAchievementMenu,
                       UiDataPanelLevelUp,
                       UiDataPanelMissionPopup,
                       UiDataPanelNextLevelInformation,
                       UiDataPanelRateGamePopup,
                       UiDataPanelStoreMenu,
                       UiDataPanelChallengeMenu,
                       UiDataPanelDecorationMenu,
                       UiDataPanelEventOnboarding,
                       UiDataPanelOffers,
                       UiDataPanelPreNotificationMenu,
                       UiDataPanelSocialMenu>();
}

}  // namespace Fennmoor::PanelRegistration
