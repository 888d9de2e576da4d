#pragma once
// The map's value types that data records name: the camera's interpolation target, which
// onboarding steps hold as their focus, and the HUD's social-media kinds, which the event's
// social-link records name by their text. MapCamera and MapManager::MapHud name them as their
// nested types.
#include "engine/lang/enum.hpp"
#include "engine/lang/maths.hpp"
#include "engine/lang/maths_json.hpp"
#include "engine/lang/types.hpp"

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

}  // namespace Fennmoor

SYS_ENUM(Fennmoor::TypeOfSocialMedia, "MapManager+MapHud+TypeOfSocialMedia", Facebook, Twitter, Instagram, Youtube,
         GooglePlus, Pellbrook, Invite)
