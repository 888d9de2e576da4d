#pragma once
// The map's value types that data records name: the camera's interpolation target, which
// onboarding steps hold as their focus, and the HUD's social-media kinds, which the event's
// social-link records name by their text. MapCamera and MapManager::MapHud name them as their
// nested types.
#include "engine/lang/enum.hpp"
#include "engine/lang/maths.hpp"
#include "engine/lang/maths_json.hpp"
#include "engine/lang/json.hpp"

namespace Fennmoor {

// MapCamera::Target.
struct MapCameraTarget {
    sys::Vector3 position{};
    float rotation = 0.0f;
    float tilt = 0.0f;
    float zoom = 0.0f;

    friend bool operator==(const MapCameraTarget&, const MapCameraTarget&) = default;

    static void Describe(sys::TypeBuilder<MapCameraTarget>& t) {
        t.Named("MapCamera+Target", "Fennmoor");
        t.Field("position", &MapCameraTarget::position);
        t.Field("rotation", &MapCameraTarget::rotation);
        t.Field("tilt", &MapCameraTarget::tilt);
        t.Field("zoom", &MapCameraTarget::zoom);
    }
};

// MapManager::MapHud::TypeOfSocialMedia.
enum class TypeOfSocialMedia {
    Facebook = 0,
    Twitter = 1,
    Instagram = 2,
    Youtube = 3,
    GooglePlus = 4,
    Pellbrook = 5,
    Invite = 6,
};

// MapManager::BuildingSize.
enum class BuildingSize { Unset = 0, Small = 1, Medium = 2, Large = 3 };

// MapManager::ReasonsForPurchasing: why a spend popup asks for hard currency. The names are part of
// the analytics vocabulary.
enum class ReasonsForPurchasing {
    Decorations = 0,
    Upgrading = 1,
    Building = 2,
    Card = 3,
    DollarPack = 4,
    EventCoolDown = 5,
    None = 6,
    Production = 7,
};

// MapManager::MapHudHideMode: how the HUD animates on and off.
enum class MapHudHideMode { Normal = 0, Quick = 1, Selection = 2 };

}  // namespace Fennmoor

SYS_ENUM(Fennmoor::BuildingSize, "MapManager+BuildingSize", Unset, Small, Medium, Large)
SYS_ENUM(Fennmoor::ReasonsForPurchasing, "MapManager+ReasonsForPurchasing", Decorations, Upgrading, Building, Card,
         DollarPack, EventCoolDown, None, Production)
SYS_ENUM(Fennmoor::MapHudHideMode, "MapManager+MapHudHideMode", Normal, Quick, Selection)
SYS_ENUM(Fennmoor::TypeOfSocialMedia, "MapManager+MapHud+TypeOfSocialMedia", Facebook, Twitter, Instagram, Youtube,
         GooglePlus, Pellbrook, Invite)
