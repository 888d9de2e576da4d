#pragma once
// The map's heads-up display. For now only the social-media kinds (game/common/MapTypes.hpp, as
// the event's social-link records name them by their text).
#include "game/common/MapTypes.hpp"
#include "game/map/MapManager.hpp"

namespace Fennmoor {

class MapManager::MapHud {
public:
    using TypeOfSocialMedia = Fennmoor::TypeOfSocialMedia;
};

}  // namespace Fennmoor
