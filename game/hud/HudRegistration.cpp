#include "game/hud/HudRegistration.hpp"

#include "game/hud/MapHudWiring.hpp"

namespace Fennmoor {

void RegisterHudTypes() { MapManager::SetHudLoader(&MapHudWiring::LoadHud); }

}  // namespace Fennmoor
