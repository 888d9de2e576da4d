/*
 * Measures a route once and then answers position questions from the cached length and direction.
 * Initialise computes both and turns each light's stop position into a fraction, which vehicles
 * compare with their own. These are snapshots: after a route end or a light moves, Initialise must
 * run again.
 */
#include "game/junction/roads/VehicleRoute.hpp"

#include <cmath>

#include "engine/core/scene/scene_format.hpp"
#include "engine/core/scene/scene_refs.hpp"
#include "engine/lang/json.hpp"
#include "engine/core/scene/scene_refs.hpp"

namespace Fennmoor {

void VehicleRoute::Initialise() {
    // Length and direction come first, because the straight line's GetPositionAsFractionOnRoute
    // reads both when the lights are added.
    CalculateAndSetRouteLength();
    CalculateAndSetStartRouteVector();
    InitialiseTrafficLightInfo();
}

const sys::Vector3& VehicleRoute::NormalizedStartRouteVector() {
    // A zero vector stands for not yet calculated, so callers may ask before Initialise.
    if (startRouteVector == sys::Vector3::zero) CalculateAndSetStartRouteVector();
    return startRouteVector;
}

void VehicleRoute::InitialiseTrafficLightInfo() {
    // Cleared first, so that initialising again does not list a light twice.
    trafficLightRouteInfos.clear();
    for (const auto& light : trafficLights)
        if (light) AddTrafficLightRouteInfo(light.get());
}

void VehicleRoute::AddTrafficLightRouteInfo(TrafficLight* light) {
    trafficLightRouteInfos.emplace_back(light, GetPositionAsFractionOnRoute(light->StopPosition()));
}

sys::Vector3 VehicleRouteStraightLine::RouteStartPosition() const { return routeStart->position(); }

sys::Vector3 VehicleRouteStraightLine::RouteEndPosition() const { return routeEnd->position(); }

void VehicleRouteStraightLine::Initialise() {
    // The end is moved before the base measures the route. The move stays: clearing the flag later
    // does not put the end back.
    if (endOfRouteAnimationFlag && animationStart) routeEnd->SetPosition(animationStart->position());
    VehicleRoute::Initialise();
}

sys::Vector3 VehicleRouteStraightLine::GetPositionOnRoute(float fractionAlongRoute) const {
    return sys::Vector3::Lerp(RouteStartPosition(), RouteEndPosition(), fractionAlongRoute);
}

void VehicleRouteStraightLine::GetPositionAndDirectionOnRoute(float fractionAlongRoute, sys::Vector3& position,
                                                              sys::Vector3& direction) const {
    position = GetPositionOnRoute(fractionAlongRoute);
    direction = (RouteEndPosition() - RouteStartPosition()).normalized();
}

void VehicleRouteStraightLine::CalculateAndSetRouteLength() {
    routeLength = sys::Vector3::Distance(RouteStartPosition(), RouteEndPosition());
}

void VehicleRouteStraightLine::CalculateAndSetStartRouteVector() {
    startRouteVector = (RouteEndPosition() - RouteStartPosition()).normalized();
}

float VehicleRouteStraightLine::GetPositionAsFractionOnRoute(const sys::Vector3& position) const {
    // A route of no length has every point at its start (no infinite fractions).
    if (!(routeLength > 0.0f)) return 0.0f;
    // On a route from (0,0,0) to (10,0,0), the point (4,3,0) projects to (4,0,0) and gives 0.4. A
    // point at x = -4 gives 0.4 as well, and one at x = 15 gives 1.5, as nothing is clamped.
    return sys::Vector3::Project(position - RouteStartPosition(), startRouteVector).magnitude() / routeLength;
}

void VehicleRouteStraightLine::Describe(sys::TypeBuilder<VehicleRouteStraightLine>& t) {
    t.Named("Fennmoor.VehicleRouteStraightLine", "game_junction");
    t.Field("routeStart", &VehicleRouteStraightLine::routeStart);
    t.Field("routeEnd", &VehicleRouteStraightLine::routeEnd);
    t.Field("animationStart", &VehicleRouteStraightLine::animationStart);
    t.Field("endOfRouteAnimationFlag", &VehicleRouteStraightLine::endOfRouteAnimationFlag);
    engine::DescribeRefList<VehicleRouteStraightLine, TrafficLight>(
        t, "trafficLights", static_cast<std::vector<engine::Ref<TrafficLight>> VehicleRouteStraightLine::*>(&VehicleRoute::trafficLights));
}

}  // namespace Fennmoor
