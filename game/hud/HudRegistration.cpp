/*
 * Gives the map manager the function that loads its HUD, then installs the currency overlay and
 * the mini store and registers the prize and decoration menu command types, all in one call
 * without arguments or a result.
 */
#include "game/hud/HudRegistration.hpp"

#include "game/hud/MapHudWiring.hpp"
#include "game/hud/panels/DecorationMenuPanel.hpp"
#include "game/hud/rewards/CurrencyOverlayPanel.hpp"
#include "game/hud/social/PremiumPrizePanel.hpp"
#include "game/hud/store/MiniStorePanel.hpp"

namespace Fennmoor {

void RegisterHudTypes() {
    MapManager::SetHudLoader(&MapHudWiring::LoadHud);
    hud_rewards::InstallCurrencyOverlay();
    using Prize = MapManager::MapHud::PremiumPrizePanel;
    sys::RegisterTypes<Prize::URLResponse, Prize::GetPrizeURLCommand, Prize::HasSubscribedForPrizeURLCommand,
                       Prize::GetSocialURLCommand, Prize::IgnorePrizeCommand>();
    hud_store::InstallMiniStore();
    sys::RegisterTypes<MapManager::MapHud::DecorationMenuPanel::HasSubscribedCommand>();
}

}  // namespace Fennmoor
