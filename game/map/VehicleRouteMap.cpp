/*
 * Turns a lane's stored nodes into a spline and answers route questions from it. LaneSpline builds
 * the curve on first use and keeps it; position, direction, length and start vector all go through
 * it, and each has a fallback for a lane without a usable spline. SetSpline replaces the nodes and
 * discards the built curve, so the next question builds it anew. Finding the fraction for a point
 * reads the nodes themselves and needs no spline.
 */
#include "game/map/VehicleRouteMap.hpp"

#include <limits>

#include "engine/core/scene/scene_format.hpp"
#include "engine/core/scene/scene_refs.hpp"
#include "engine/lang/json.hpp"
#include "framework/core/logging/DebugLogging.hpp"

namespace Fennmoor {

using Quorvale::Maths::HermiteSpline3;

void VehicleRouteMap::SplineNode::Describe(sys::TypeBuilder<SplineNode>& t) {
    t.Named("Fennmoor.VehicleRouteMap+SplineNode", "game_map");
    t.Field("value", &SplineNode::value);
    t.Field("gradient", &SplineNode::gradient);
    t.Field("normalisedTime", &SplineNode::normalisedTime);
}

// The built spline and the rejected flag are left out, so the copy checks its own nodes and builds
// its own curve on first use.
VehicleRouteMap::VehicleRouteMap(const VehicleRouteMap& other)
    : ComponentT(other),
      laneAnimation(other.laneAnimation),
      animationDistanceSampleRate(other.animationDistanceSampleRate),
      laneSplineNodes(other.laneSplineNodes),
      laneSplineLength(other.laneSplineLength) {}

void VehicleRouteMap::SetSpline(std::vector<SplineNode> nodes, float length) {
    laneSplineNodes = std::move(nodes);
    laneSplineLength = length;
    // Both cached results belong to the old nodes: a kept spline would go on serving the old
    // curve, and a kept rejection would block good new nodes. The route length and start vector
    // are not recalculated here.
    laneSpline.reset();
    splineRejected = false;
}

namespace {
// The spline answers times inside 0..1 only after its first node, and looks nodes up in time order.
bool UsableNodes(const std::vector<VehicleRouteMap::SplineNode>& nodes) {
    if (nodes.size() < 2 || nodes.front().normalisedTime > 0.0f) return false;
    // Equal times pass, so 0, 0.5, 0.5, 1 is accepted and 0, 0.6, 0.5 is refused. The negated
    // comparison also refuses a time that is not a number.
    for (std::size_t i = 1; i < nodes.size(); ++i)
        if (!(nodes[i].normalisedTime >= nodes[i - 1].normalisedTime)) return false;
    return true;
}
}  // namespace

const HermiteSpline3* VehicleRouteMap::LaneSpline() const {
    // The flag makes a bad lane log its error once, though cars may ask at every update. A lane
    // with no nodes at all returns null without an error.
    if (!laneSpline && !laneSplineNodes.empty() && !splineRejected && !UsableNodes(laneSplineNodes)) {
        splineRejected = true;
        Quorvale::DebugLogging::LogError(LogCategory, "The lane " + sceneObject().name() +
                                                          " needs two spline nodes or more in time order from time 0: it carries no cars");
    }
    if (!laneSpline && !splineRejected && laneSplineNodes.size() >= 2) {
        std::vector<HermiteSpline3::NodePtr> nodes;
        nodes.reserve(laneSplineNodes.size());
        for (const SplineNode& node : laneSplineNodes)
            nodes.push_back(std::make_shared<HermiteSpline3::Node>(node.value, node.gradient, node.normalisedTime));
        laneSpline = HermiteSpline3::FromStoredData(std::move(nodes), laneSplineLength);
    }
    // The route keeps ownership, and SetSpline may destroy the curve, so callers ask again instead
    // of storing the pointer. Once built, the curve does not follow direct edits to
    // laneSplineNodes.
    return laneSpline.get();
}

sys::Vector3 VehicleRouteMap::RouteStartPosition() const { return GetPositionOnRoute(0.0f); }

sys::Vector3 VehicleRouteMap::RouteEndPosition() const { return GetPositionOnRoute(1.0f); }

sys::Vector3 VehicleRouteMap::GetPositionOnRoute(float fractionAlongRoute) const {
    const HermiteSpline3* spline = LaneSpline();
    if (spline != nullptr) return spline->CalculateValue(fractionAlongRoute);
    // A lane without a usable spline answers with one point for every fraction: its first node, or
    // its own position when it has none.
    return laneSplineNodes.empty() ? transform().position() : laneSplineNodes.front().value;
}

void VehicleRouteMap::GetPositionAndDirectionOnRoute(float fractionAlongRoute, sys::Vector3& position, sys::Vector3& direction) const {
    if (const HermiteSpline3* spline = LaneSpline()) {
        spline->CalculateValueAndGradient(fractionAlongRoute, position, direction);
        return;
    }
    position = GetPositionOnRoute(fractionAlongRoute);
    direction = sys::Vector3::zero;
}

void VehicleRouteMap::CalculateAndSetRouteLength() {
    const HermiteSpline3* spline = LaneSpline();
    // Without a spline a car's route ends at once.
    routeLength = spline ? spline->Length() : 0.0f;
}

void VehicleRouteMap::CalculateAndSetStartRouteVector() {
    const HermiteSpline3* spline = LaneSpline();
    startRouteVector = spline ? spline->CalculateGradient(0.0f).normalized() : sys::Vector3::forward;
}

// The answer is a node's time, with nothing interpolated between nodes. With nodes at x = 0, 10
// and 20 and times 0, 0.5 and 1, a point at x = 14 gives 0.5; x = 15 ties and keeps the earlier
// 0.5.
float VehicleRouteMap::GetPositionAsFractionOnRoute(const sys::Vector3& position) const {
    float best = std::numeric_limits<float>::infinity();
    float time = 0.0f;
    for (const SplineNode& node : laneSplineNodes) {
        const float distance = sys::Vector3::Distance(node.value, position);
        if (distance < best) {
            best = distance;
            time = node.normalisedTime;
        }
    }
    return time;
}

void VehicleRouteMap::AddTrafficLight(TrafficLight* light) {
    if (light == nullptr) return;
    // There is no check for duplicates: a light added twice is listed twice.
    trafficLights.emplace_back(light);
    AddTrafficLightRouteInfo(light);
}

void VehicleRouteMap::Describe(sys::TypeBuilder<VehicleRouteMap>& t) {
    t.Named("Fennmoor.VehicleRouteMap", "game_map");
    t.Field("laneAnimation", &VehicleRouteMap::laneAnimation);
    t.Field("animationDistanceSampleRate", &VehicleRouteMap::animationDistanceSampleRate);
    t.Field("laneSplineNodes", &VehicleRouteMap::laneSplineNodes);
    t.Field("laneSplineLength", &VehicleRouteMap::laneSplineLength);
    // The list is a member of the base class, so its member pointer is cast to the derived type
    // that the description is built for.
    engine::DescribeRefList<VehicleRouteMap, TrafficLight>(
        t, "trafficLights", static_cast<std::vector<engine::Ref<TrafficLight>> VehicleRouteMap::*>(&VehicleRoute::trafficLights));
}

}  // namespace Fennmoor
