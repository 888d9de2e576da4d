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

// The HUD's popup modes and results the map passes and receives (MapManager::MapHud names them as
// its nested types): the map opens these popups through MapManager::IHud.
enum class MapHudBuildMenuCompletionMode { Default = 0, Build = 1, Upgrade = 2 };
enum class MapHudDestroyBuildingMode { Production = 0, OverBuilding = 1, Default = 2 };
enum class MapHudSpendPanelMode { Default = 0, Overlapping = 1, OverlappingStore = 2 };
enum class MapHudSpendPanelResult { Closed = 0, Success = 1, Failure = 2 };
enum class MapHudPanelState { NextJunction = 0, EventUnlock = 1 };
enum class MapHudChestOpeningMode { Normal = 0, Retention = 1, Friend = 2, Event = 3, Purchased = 4, Offer = 5 };

}  // namespace Fennmoor

SYS_ENUM(Fennmoor::BuildingSize, "MapManager+BuildingSize", Unset, Small, Medium, Large)
SYS_ENUM(Fennmoor::ReasonsForPurchasing, "MapManager+ReasonsForPurchasing", Decorations, Upgrading, Building, Card,
         DollarPack, EventCoolDown, None, Production)
SYS_ENUM(Fennmoor::MapHudHideMode, "MapManager+MapHudHideMode", Normal, Quick, Selection)
SYS_ENUM(Fennmoor::MapHudBuildMenuCompletionMode, "MapManager+MapHud+BuildMenuCompletionMode", Default, Build, Upgrade)
SYS_ENUM(Fennmoor::MapHudDestroyBuildingMode, "MapManager+MapHud+DestroyBuildingMode", Production, OverBuilding, Default)
SYS_ENUM(Fennmoor::TypeOfSocialMedia, "MapManager+MapHud+TypeOfSocialMedia", Facebook, Twitter, Instagram, Youtube,
         GooglePlus, Pellbrook, Invite)
