#pragma once
// A lane's route: positions along it are fractions of its length (0 at the start, 1 at the end),
// and it knows the stop points of the traffic lights on it.
#include <limits>
#include <vector>

#include "engine/core/scene/ref.hpp"
#include "engine/core/scene/transform.hpp"
#include "engine/lang/maths.hpp"
#include "engine/lang/types.hpp"
#include "framework/core/execution/KilnBehaviour.hpp"
#include "game/junction/roads/TrafficLight.hpp"

namespace Fennmoor {

class VehicleRoute : public Quorvale::KilnBehaviour {
public:
    struct TrafficLightRouteInfo {
        TrafficLightRouteInfo(TrafficLight* light, float stop) : trafficLight(light), StopPoint(stop) {}
        engine::Ref<TrafficLight> trafficLight;
        float StopPoint;
    };

    virtual sys::Vector3 RouteStartPosition() const = 0;
    virtual sys::Vector3 RouteEndPosition() const = 0;
    virtual void Initialise();
    virtual sys::Vector3 GetPositionOnRoute(float fractionAlongRoute) const = 0;
    virtual void GetPositionAndDirectionOnRoute(float fractionAlongRoute, sys::Vector3& position,
                                                sys::Vector3& direction) const = 0;
    virtual void CalculateAndSetRouteLength() = 0;
    virtual void CalculateAndSetStartRouteVector() = 0;
    virtual float GetPositionAsFractionOnRoute(const sys::Vector3& position) const = 0;

    float RouteLength() const noexcept { return routeLength; }
    const sys::Vector3& NormalizedStartRouteVector();
    void InitialiseTrafficLightInfo();
    void AddTrafficLightRouteInfo(TrafficLight* light);
    // The nearest stop point at or ahead of the fraction of a light in the stop state; +infinity
    // when there is none. Inline: every vehicle asks it of its route each frame.
    float GetNextStoppedTrafficLightStopPosition(float fractionAlongRoute) const {
        float result = std::numeric_limits<float>::infinity();
        for (const auto& info : trafficLightRouteInfos) {
            const TrafficLight* light = info.trafficLight.get();
            if (light == nullptr || light->InGoState()) continue;
            const bool candidate =
                info.StopPoint >= fractionAlongRoute || sys::Mathf::Approximately(fractionAlongRoute, info.StopPoint);
            if (candidate && info.StopPoint < result) result = info.StopPoint;
        }
        return result;
    }

    std::vector<engine::Ref<TrafficLight>> trafficLights;
    std::vector<TrafficLightRouteInfo> trafficLightRouteInfos;
    float routeLength = 0.0f;
    sys::Vector3 startRouteVector{0.0f, 0.0f, 0.0f};

protected:
    VehicleRoute() = default;
    VehicleRoute(const VehicleRoute&) = default;
};

class VehicleRouteStraightLine : public engine::ComponentT<VehicleRouteStraightLine, VehicleRoute> {
public:
    VehicleRouteStraightLine() = default;
    VehicleRouteStraightLine(const VehicleRouteStraightLine&) = default;

    sys::Vector3 RouteStartPosition() const override;
    sys::Vector3 RouteEndPosition() const override;
    void Initialise() override;
    sys::Vector3 GetPositionOnRoute(float fractionAlongRoute) const override;
    void GetPositionAndDirectionOnRoute(float fractionAlongRoute, sys::Vector3& position,
                                        sys::Vector3& direction) const override;
    void CalculateAndSetRouteLength() override;
    void CalculateAndSetStartRouteVector() override;
    // The unsigned projected distance from the start over the length; 0 on a route of no length.
    float GetPositionAsFractionOnRoute(const sys::Vector3& position) const override;

    // Stores the flag only; the caller initialises the route again.
    void SetEndOfRouteAnimationFlag(bool flag) { endOfRouteAnimationFlag = flag; }

    static void Describe(sys::TypeBuilder<VehicleRouteStraightLine>& t);

    engine::Ref<engine::Transform> routeStart;
    engine::Ref<engine::Transform> routeEnd;
    engine::Ref<engine::Transform> animationStart;
    bool endOfRouteAnimationFlag = false;
};

}  // namespace Fennmoor
