#pragma once
// Only the interpolation target for now: onboarding steps hold one as their focus.
#include "engine/lang/maths.hpp"
#include "engine/lang/maths_json.hpp"
#include "engine/lang/types.hpp"

namespace Fennmoor {

class MapCamera {
public:
    struct Target {
        sys::Vector3 position{};
        float rotation = 0.0f;
        float tilt = 0.0f;
        float zoom = 0.0f;

        friend bool operator==(const Target&, const Target&) = default;

        static void Describe(sys::TypeBuilder<Target>& t) {
            t.Named("MapCamera+Target", "Fennmoor");
            t.Field("position", &Target::position);
            t.Field("rotation", &Target::rotation);
            t.Field("tilt", &Target::tilt);
            t.Field("zoom", &Target::zoom);
        }
    };
};

}  // namespace Fennmoor
