#include "game/ui/panels/UiDataPanels.hpp"

#include "framework/ui/loading/UiDataPanelLoadingScreen.hpp"
#include "game/ui/nodes/UiOnboardingNodes.hpp"

namespace Fennmoor {

std::string UiDataPanelEventFtue::GetDisplayName(int index,
                                                 const std::vector<std::shared_ptr<DataStorageNode>>& nodeList) const {
    return UiDataStorageNodePanel::GetDisplayName(index, nodeList);
}

void RegisterGamePanelTypes() {
    RegisterGameSelectorTypes();
    sys::RegisterTypes<
        UiDataStorageNodeJunctionCoinDropAnimationUpdate, UiDataStorageNodeOnboarding, UiDataStorageNodeEventOnboarding,
        ::Quorvale::Ui::UiDataPanelLoadingScreen, UiDataPanelAchievementMenu, UiDataPanelAndroidPanel,
        UiDataPanelBuildMenu, UiDataPanelChallengeMenu, UiDataPanelChestOpening, UiDataPanelCurrencies,
        UiDataPanelCurrencyOverlay, UiDataPanelDecorationMenu, UiDataPanelErrorDialog, UiDataPanelEventFtue,
        UiDataPanelEventOnboarding, UiDataPanelEventWin, UiDataPanelFacebookMigration, UiDataPanelGameHud,
        UiDataPanelInfoPanel, UiDataPanelLevelUp, UiDataPanelMapHud, UiDataPanelMissionPopup, UiDataPanelMotd,
        UiDataPanelNameTown, UiDataPanelNextLevelInformation, UiDataPanelOffers, UiDataPanelOffersPopup,
        UiDataPanelOnboarding, UiDataPanelPopUpNextJunction, UiDataPanelPopupChestOpening,
        UiDataPanelPopupDestroyBuilding, UiDataPanelPopupSpend, UiDataPanelPopupSpendCard,
        UiDataPanelPreNotificationMenu, UiDataPanelPremiumPrize, UiDataPanelProduction, UiDataPanelPurchaseDialog,
        UiDataPanelPushNotification, UiDataPanelQuitGame, UiDataPanelRackUpScreen, UiDataPanelRateGamePopup,
        UiDataPanelSettingsMenu, UiDataPanelSocialDecorationPopup, UiDataPanelSocialMenu, UiDataPanelStoreMenu,
        UiDataPanelTowerMenu, UiDataPanelTransforms, UiDataPanelVisitMapHud>();
}

}  // namespace Fennmoor
