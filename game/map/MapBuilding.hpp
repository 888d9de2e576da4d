#pragma once
// Building models on the map's plots: the plot-specific corner pieces and animation components,
// the five building animations, the model's centre and footprint, and its taps.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/animation/animation.hpp"
#include "engine/core/scene/ref.hpp"
#include "engine/core/scene/transform.hpp"
#include "engine/lang/types.hpp"
#include "framework/core/execution/KilnBehaviour.hpp"
#include "framework/core/managers/ManagedBehaviour.hpp"
#include "framework/core/time/UpdateDependentTimer.hpp"
#include "framework/core/touch/TouchableObject.hpp"
#include "game/common/Profile.hpp"
#include "game/map/MapManager.hpp"

namespace Fennmoor {

class MapBuildingBase : public Quorvale::ManagedBehaviour<MapManager> {
public:
    enum class AnimationType { Build = 0, MovedIn = 1, MovedOut = 2, Selected = 3, Destroyed = 4 };
    // The clip of a type; the empty name for a value outside the table.
    static std::string ClipName(AnimationType type);

    int Location() const noexcept { return location; }
    // Exactly the corner piece of the new plot index is active (none for an index outside the list).
    void SetLocation(int value);
    void SetQuadrantAnimationComponents(std::vector<engine::Ref<engine::Animation>> components);
    // The animation component of the current plot index, null when there is none.
    engine::Animation* CurrentAnimationComponent() const;
    const std::string& CurrentPlayingAnimation() const noexcept { return currentPlayingAnimation; }

    // Plays the type's clip on the current plot's component; with a completion, runs it once after
    // the clip's length in game time (an UpdateDependentTimer of the owner's timing manager).
    void PlayAnimation(AnimationType type, std::function<void()> completion = {});
    // The timer the last completion waits on (null when none was asked for).
    const std::shared_ptr<Quorvale::Timing::Timer::UpdateDependentTimer>& CompletionTimer() const noexcept {
        return completionTimer;
    }

    int location = 0;
    std::string currentPlayingAnimation;
    std::vector<engine::Ref<engine::Animation>> buildingQuadrantAnimationComponents;
    std::vector<engine::Ref<engine::SceneObject>> cornerList;

protected:
    MapBuildingBase() = default;
    MapBuildingBase(const MapBuildingBase& other);

    template <class T>
    static void DescribeBase(sys::TypeBuilder<T>& t);

private:
    std::shared_ptr<Quorvale::Timing::Timer::UpdateDependentTimer> completionTimer;
};

class MapBuildingQuadrant : public engine::ComponentT<MapBuildingQuadrant, Quorvale::KilnBehaviour> {
public:
    MapBuildingQuadrant() = default;
    MapBuildingQuadrant(const MapBuildingQuadrant&) = default;
    sys::Vector3 BuildingCenterPosition() const;
    static void Describe(sys::TypeBuilder<MapBuildingQuadrant>& t);

    engine::Ref<engine::Transform> quadrantCenterTransform;
};

class MapBuilding : public engine::ComponentT<MapBuilding, MapBuildingBase>, public Quorvale::ITouchableBehaviourExtended {
public:
    MapBuilding() = default;
    MapBuilding(const MapBuilding&) = default;

    // Rewinds, samples and stops a looping clip; a clip that does not loop is left to finish.
    void StopAnimationIfLooping();

    sys::Vector3 BuildingCenterPosition() const;
    engine::Transform* SelectionNodeMarker() const;
    // x and z size of the union of the touch colliders' bounds, from the first collider's bounds.
    float BuildingWidth() const;
    float BuildingLength() const;
    // y size of the same union, started from an empty box at the world origin.
    float BuildingHeight() const;

    // With an owner and enabled: tells the map of the touch with the previous touch's pressure flag.
    void OnTouched(const Quorvale::TouchableBehaviourData& data) override;
    // A pressure touch, which the touch manager announces by notification: the lift's ordinary
    // tap that follows is then the one after a pressure touch.
    void OnPressureTouched();
    // Destroys the model's object unless keepObject is set.
    void OnShutdown() override;

    static void Describe(sys::TypeBuilder<MapBuilding>& t);

    std::shared_ptr<Profile::Building> profileBuilding;
    std::vector<engine::Ref<MapBuildingQuadrant>> mapBuildingQuadrants;
    std::vector<engine::Ref<engine::Transform>> buildingQuadrantSelectionNodeMarkers;
    MapManager::BuildingSize size = MapManager::BuildingSize::Unset;
    bool hadPressureTouch = false;
    bool keepObject = false;

private:
    sys::Bounds ColliderUnion(bool fromFirst) const;
};

// The event building's model: its tap opens the event.
class MapEventBuilding : public engine::ComponentT<MapEventBuilding, MapBuildingBase>, public Quorvale::ITouchableBehaviour {
public:
    MapEventBuilding() = default;
    MapEventBuilding(const MapEventBuilding&) = default;
    void OnTouched() override;
    static void Describe(sys::TypeBuilder<MapEventBuilding>& t);
};

}  // namespace Fennmoor

SYS_ENUM(Fennmoor::MapBuildingBase::AnimationType, "MapBuildingBase+AnimationType", Build, MovedIn, MovedOut, Selected, Destroyed)
