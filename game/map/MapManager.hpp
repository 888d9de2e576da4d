#pragma once
// The map's manager. For now only the shell that its nested HUD (game/hud/MapHud.hpp) hangs on.

namespace Fennmoor {

class MapManager {
public:
    class MapHud;
};

}  // namespace Fennmoor
