#pragma once
// A map lane's route: a spline through the nodes set with the scene. Cars follow its curve; a
// point's fraction along it is the time of the node nearest the point.
#include <memory>
#include <vector>

#include "engine/core/animation/animation.hpp"
#include "engine/core/scene/ref.hpp"
#include "engine/lang/maths.hpp"
#include "engine/lang/types.hpp"
#include "framework/collections/maths/HermiteSpline3.hpp"
#include "framework/core/logging/DebugLogging.hpp"
#include "game/junction/roads/VehicleRoute.hpp"

namespace Fennmoor {

class VehicleRouteMap : public engine::ComponentT<VehicleRouteMap, VehicleRoute> {
public:
    // One spline node as the scene stores it.
    struct SplineNode {
        sys::Vector3 value{};
        sys::Vector3 gradient{};
        float normalisedTime = 0.0f;
        friend bool operator==(const SplineNode&, const SplineNode&) = default;
        static void Describe(sys::TypeBuilder<SplineNode>& t);
    };

    VehicleRouteMap() = default;
    VehicleRouteMap(const VehicleRouteMap& other);

    sys::Vector3 RouteStartPosition() const override;
    sys::Vector3 RouteEndPosition() const override;
    sys::Vector3 GetPositionOnRoute(float fractionAlongRoute) const override;
    void GetPositionAndDirectionOnRoute(float fractionAlongRoute, sys::Vector3& position,
                                        sys::Vector3& direction) const override;
    void CalculateAndSetRouteLength() override;
    // Cars take their direction from the spline at every placement; the start's gradient serves.
    void CalculateAndSetStartRouteVector() override;
    // The time of the nearest node (a strictly nearer node replaces); 0 without nodes.
    float GetPositionAsFractionOnRoute(const sys::Vector3& position) const override;

    void AddTrafficLight(TrafficLight* light);
    // Nodes in ascending time and the length as stored (the polyline through them).
    void SetSpline(std::vector<SplineNode> nodes, float length);
    // Null without nodes, and (logged once) with fewer than two, out of time order or starting
    // after time 0.
    const Quorvale::Maths::HermiteSpline3* LaneSpline() const;

    static void Describe(sys::TypeBuilder<VehicleRouteMap>& t);
    static inline const Quorvale::DebugLogging::Category LogCategory{"Fennmoor.VehicleRouteMap"};

    // Set in the scene, not used by the map's code.
    engine::Ref<engine::Animation> laneAnimation;
    int animationDistanceSampleRate = 0;
    std::vector<SplineNode> laneSplineNodes;
    float laneSplineLength = 0.0f;

private:
    mutable std::shared_ptr<Quorvale::Maths::HermiteSpline3> laneSpline;
    mutable bool splineRejected = false;
};

}  // namespace Fennmoor
