#include "game/hud/HudRegistration.hpp"

#include "game/hud/MapHudWiring.hpp"
#include "game/hud/panels/DecorationMenuPanel.hpp"
#include "game/hud/rewards/CurrencyOverlayPanel.hpp"

namespace Fennmoor {

void RegisterHudTypes() {
    MapManager::SetHudLoader(&MapHudWiring::LoadHud);
    hud_rewards::InstallCurrencyOverlay();
    sys::RegisterTypes<MapManager::MapHud::DecorationMenuPanel::HasSubscribedCommand>();
}

}  // namespace Fennmoor
