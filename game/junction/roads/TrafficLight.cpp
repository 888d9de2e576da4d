/*
 * Holds one go/stop flag and shows the lamp set that matches it. Every change made through SetToGo
 * or ToggleState ends in RefreshLamps; writing inGoState directly leaves the lamps as they were.
 */
#include "game/junction/roads/TrafficLight.hpp"

#include "engine/core/scene/object.hpp"
#include "engine/core/scene/scene_format.hpp"
#include "engine/core/scene/scene_refs.hpp"
#include "engine/lang/json.hpp"
#include "engine/core/scene/scene_refs.hpp"

namespace Fennmoor {

sys::Vector3 TrafficLight::StopPosition() const {
    return stopTransform ? stopTransform->position() : transform().position();
}

void TrafficLight::SetToGo(bool go) {
    inGoState = go;
    RefreshLamps();
}

void TrafficLight::ToggleState() { SetToGo(!inGoState); }

void TrafficLight::OnCreate() {
    KilnBehaviour::OnCreate();
    // inGoState is a described field and may already be set on creation, so the lamps are matched
    // to it here.
    RefreshLamps();
}

void TrafficLight::RefreshLamps() {
    // Null entries are skipped, and one set is on exactly when the other is off.
    for (const auto& lamp : goRenderers)
        if (lamp) lamp->SetActive(inGoState);
    for (const auto& lamp : stopRenderers)
        if (lamp) lamp->SetActive(!inGoState);
}

void TrafficLight::Describe(sys::TypeBuilder<TrafficLight>& t) {
    t.Named("Fennmoor.TrafficLight", "game_junction");
    t.Field("isUserControlled", &TrafficLight::isUserControlled);
    t.Field("inGoState", &TrafficLight::inGoState);
    t.Field("stopTransform", &TrafficLight::stopTransform);
    engine::DescribeRefList(t, "goRenderers", &TrafficLight::goRenderers);
    engine::DescribeRefList(t, "stopRenderers", &TrafficLight::stopRenderers);
}

}  // namespace Fennmoor
