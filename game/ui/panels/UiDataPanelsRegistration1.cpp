/*
 * Registers the part that mixes kinds: three onboarding and animation storage nodes, the
 * framework's loading screen and six game panels, which is why it includes more headers than its
 * siblings.
 */
#include "game/ui/panels/UiDataPanelsRegistration.hpp"

#include "engine/lang/json.hpp"
#include "framework/ui/loading/UiDataPanelLoadingScreen.hpp"
#include "game/ui/nodes/UiOnboardingNodes.hpp"
#include "game/ui/panels/UiDataPanelErrorDialog.hpp"
#include "game/ui/panels/UiDataPanels.hpp"

namespace Fennmoor::PanelRegistration {

void RegisterPart1() {
    // The loading screen lives in Quorvale::Ui, so it is named from the global namespace.
    sys::RegisterTypes<UiDataStorageNodeJunctionCoinDropAnimationUpdate,
                       UiDataStorageNodeOnboarding,
                       UiDataStorageNodeEventOnboarding,
                       ::Quorvale::Ui::UiDataPanelLoadingScreen,
                       UiDataPanelBuildMenu,
                       UiDataPanelErrorDialog,
                       UiDataPanelEventWin,
                       UiDataPanelMotd,
                       UiDataPanelPopUpNextJunction,
                       UiDataPanelPremiumPrize>();
}

}  // namespace Fennmoor::PanelRegistration
