#pragma once
// The map's heads-up display. For now only the social-media kinds, which the event's social-link
// records name by their text.
#include "engine/lang/enum.hpp"
#include "game/map/MapManager.hpp"

namespace Fennmoor {

class MapManager::MapHud {
public:
    enum class TypeOfSocialMedia {
        Facebook = 0,
        Twitter = 1,
        Instagram = 2,
        Youtube = 3,
        GooglePlus = 4,
        Pellbrook = 5,
        Invite = 6,
    };
};

}  // namespace Fennmoor

SYS_ENUM(Fennmoor::MapManager::MapHud::TypeOfSocialMedia, "MapManager+MapHud+TypeOfSocialMedia", Facebook, Twitter,
         Instagram, Youtube, GooglePlus, Pellbrook, Invite)
