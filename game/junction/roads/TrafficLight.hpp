#pragma once
// A go/stop switch on a light object: where vehicles stop, and the two sets of lamps it shows.
#include <vector>

#include "engine/core/scene/ref.hpp"
#include "engine/core/scene/transform.hpp"
#include "engine/lang/types.hpp"
#include "framework/core/execution/KilnBehaviour.hpp"

namespace engine {
class SceneObject;
}

namespace Fennmoor {

class TrafficLight : public engine::ComponentT<TrafficLight, Quorvale::KilnBehaviour> {
public:
    TrafficLight() = default;
    TrafficLight(const TrafficLight&) = default;

    bool InGoState() const noexcept { return inGoState; }
    bool IsUserControlled() const noexcept { return isUserControlled; }
    // The stop transform's world position (the light's own when none is set).
    sys::Vector3 StopPosition() const;

    void SetToGo(bool go);
    void ToggleState();

    void OnCreate() override;

    static void Describe(sys::TypeBuilder<TrafficLight>& t);

    bool isUserControlled = false;
    // Lamp objects shown in the go and in the stop state (no renderers headless: their objects).
    std::vector<engine::Ref<engine::SceneObject>> goRenderers;
    std::vector<engine::Ref<engine::SceneObject>> stopRenderers;
    engine::Ref<engine::Transform> stopTransform;
    bool inGoState = false;

private:
    void RefreshLamps();
};

}  // namespace Fennmoor
