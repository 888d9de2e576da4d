/*
 * Registers the scaler under its type name and leaves the description of its fields to the shared
 * DescribeZintScaler.
 */
#include "game/ui/layout/FennmoorCanvasScaler.hpp"

#include "engine/core/scene/scene_format.hpp"
#include "engine/lang/json.hpp"
#include "engine/lang/maths_json.hpp"

namespace Fennmoor {

void FennmoorCanvasScaler::Describe(sys::TypeBuilder<FennmoorCanvasScaler>& t) {
    t.Named("FennmoorCanvasScaler", "game_ui");
    DescribeZintScaler(t);
}

}  // namespace Fennmoor
