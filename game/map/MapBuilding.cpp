/*
 * Drives a building model through its plot index, which picks the active corner piece, the
 * animation component, the centre and the selection marker. SetLocation therefore has to come
 * before the calls that depend on the plot. Animations go through PlayAnimation, which remembers
 * the clip name so that StopAnimationIfLooping can find it later. Touches are handed to the owning
 * MapManager together with the pressure state of the touch before.
 */
#include "game/map/MapBuilding.hpp"

#include "engine/core/scene/object.hpp"
#include "engine/core/scene/scene_format.hpp"
#include "engine/core/scene/scene_refs.hpp"
#include "engine/lang/json.hpp"
#include "engine/physics/collider.hpp"
#include "framework/core/time/TimingManager.hpp"

namespace Fennmoor {

// The completion timer is left out, so a copy does not share the wait of the building it came
// from.
MapBuildingBase::MapBuildingBase(const MapBuildingBase& other)
    : ManagedBehaviour(other),
      location(other.location),
      currentPlayingAnimation(other.currentPlayingAnimation),
      buildingQuadrantAnimationComponents(other.buildingQuadrantAnimationComponents),
      cornerList(other.cornerList) {}

std::string MapBuildingBase::ClipName(AnimationType type) {
    switch (type) {
        case AnimationType::Build: return "anim_building_built_bounce_in";
        case AnimationType::MovedIn: return "anim_building_moved_bounce_in";
        case AnimationType::MovedOut: return "anim_building_moved_bounce_out";
        case AnimationType::Selected: return "anim_building_selected_bounce_loop";
        case AnimationType::Destroyed: return "anim_building_destroyed_demolition";
    }
    // Reached for a value cast from outside the enumeration, since the switch has no default.
    return std::string();
}

void MapBuildingBase::SetLocation(int value) {
    for (std::size_t i = 0; i < cornerList.size(); ++i) {
        if (cornerList[i]) cornerList[i]->SetActive(static_cast<int>(i) == value);
    }
    // The index is stored even when it lies outside the list. After SetLocation(-1) no corner is
    // active and CurrentAnimationComponent gives null.
    location = value;
}

void MapBuildingBase::SetQuadrantAnimationComponents(std::vector<engine::Ref<engine::Animation>> components) {
    buildingQuadrantAnimationComponents = std::move(components);
}

engine::Animation* MapBuildingBase::CurrentAnimationComponent() const {
    if (location < 0 || location >= static_cast<int>(buildingQuadrantAnimationComponents.size())) return nullptr;
    return buildingQuadrantAnimationComponents[static_cast<std::size_t>(location)].get();
}

void MapBuildingBase::PlayAnimation(AnimationType type, std::function<void()> completion) {
    const std::string clip = ClipName(type);
    engine::Animation* animation = CurrentAnimationComponent();
    if (animation) animation->Play(clip);
    // The name is recorded even when the plot has no animation component.
    currentPlayingAnimation = clip;
    completionTimer.reset();
    if (!completion) return;
    const engine::AnimationState* state = animation ? (*animation)[clip] : nullptr;
    // Without a component or a matching state the length is 0, so the completion still goes
    // through a timer, one of zero seconds, and is not called directly from here.
    const double length = state ? state->length() : 0.0;
    using Timer = Quorvale::Timing::Timer::UpdateDependentTimer;
    completionTimer = std::make_shared<Timer>(
        sys::TimeSpan::FromSeconds(length),
        std::make_shared<Timer::Callbacks>([action = std::move(completion)](Timer&) { action(); }));
    MapManager* owner = Manager();
    Quorvale::Timing::TimingManager* timing = owner ? owner->TimingManager() : nullptr;
    // Reached only when a completion was given. By then the clip has been started and its name
    // recorded, so a caller that catches this finds the animation already changed.
    if (!timing) throw sys::InvalidOperationException("A building animation's completion needs its map's timing manager");
    timing->StartTimer(completionTimer);
}

template <class T>
void MapBuildingBase::DescribeBase(sys::TypeBuilder<T>& t) {
    t.Property("location", &T::Location, &T::SetLocation);
    // The members belong to the base, so naming them through T still gives a pointer to a base
    // member; the cast turns it into the pointer to a member of T that DescribeRefList is asked
    // for here.
    engine::DescribeRefList<T, engine::Animation>(
        t, "buildingQuadrantAnimationComponents",
        static_cast<std::vector<engine::Ref<engine::Animation>> T::*>(&T::buildingQuadrantAnimationComponents));
    engine::DescribeRefList<T, engine::SceneObject>(
        t, "cornerList", static_cast<std::vector<engine::Ref<engine::SceneObject>> T::*>(&T::cornerList));
}

sys::Vector3 MapBuildingQuadrant::BuildingCenterPosition() const {
    return quadrantCenterTransform ? quadrantCenterTransform->position() : transform().position();
}

void MapBuildingQuadrant::Describe(sys::TypeBuilder<MapBuildingQuadrant>& t) {
    t.Named("Fennmoor.MapBuildingQuadrant", "game_map");
    t.Field("quadrantCenterTransform", &MapBuildingQuadrant::quadrantCenterTransform);
}

void MapBuilding::StopAnimationIfLooping() {
    if (currentPlayingAnimation.empty()) return;
    engine::Animation* animation = CurrentAnimationComponent();
    if (!animation) return;
    auto clip = animation->GetClip(currentPlayingAnimation);
    // A one-shot clip returns here and plays on to its end.
    if (!clip || clip->wrapMode() != engine::WrapMode::Loop) return;
    // Rewinding before sampling puts the model in the clip's starting pose, so it is not left in
    // the middle of a bounce when the clip stops.
    animation->Rewind(currentPlayingAnimation);
    animation->Sample();
    animation->Stop();
}

sys::Vector3 MapBuilding::BuildingCenterPosition() const {
    // An index outside the list throws std::out_of_range, unlike CurrentAnimationComponent, which
    // gives null. A negative index becomes a huge unsigned one and throws too.
    return mapBuildingQuadrants.at(static_cast<std::size_t>(location))->BuildingCenterPosition();
}

engine::Transform* MapBuilding::SelectionNodeMarker() const {
    return buildingQuadrantSelectionNodeMarkers.at(static_cast<std::size_t>(location)).get();
}

// With fromFirst the box starts as the first collider's bounds; without it the box starts at the
// origin and grows from there. For one collider spanning y 2 to 5, the first way gives a height of
// 3 and the second 5. With no touchable object the box stays empty and the sizes are 0.
sys::Bounds MapBuilding::ColliderUnion(bool fromFirst) const {
    sys::Bounds united{};
    auto* touchable = GetComponent<Quorvale::TouchableObject>();
    if (!touchable) return united;
    bool first = fromFirst;
    for (const auto& collider : touchable->Colliders()) {
        if (!collider) continue;
        if (first) {
            united = collider->bounds();
            first = false;
        } else {
            united.Encapsulate(collider->bounds());
        }
    }
    return united;
}

float MapBuilding::BuildingWidth() const { return ColliderUnion(true).size().x; }
float MapBuilding::BuildingLength() const { return ColliderUnion(true).size().z; }
float MapBuilding::BuildingHeight() const { return ColliderUnion(false).size().y; }

void MapBuilding::OnTouched(const Quorvale::TouchableBehaviourData& data) {
    MapManager* map = Manager();
    if (!map || !enabled()) return;
    // The old flag must be passed on before it is overwritten, as the map receives both the
    // present and the previous state.
    map->OnBuildingTouched(this, data.PressureTouch, hadPressureTouch);
    hadPressureTouch = data.PressureTouch;
}

void MapBuilding::OnPressureTouched() {
    MapManager* map = Manager();
    if (!map || !enabled()) return;
    map->OnBuildingTouched(this, true, hadPressureTouch);
    hadPressureTouch = true;
}

void MapBuilding::OnShutdown() {
    // The object is destroyed before the base class shuts down; keepObject leaves it in the scene.
    if (!keepObject) engine::Destroy(&sceneObject());
    MapBuildingBase::OnShutdown();
}

void MapBuilding::Describe(sys::TypeBuilder<MapBuilding>& t) {
    t.Named("Fennmoor.MapBuilding", "game_map");
    DescribeBase(t);
    engine::DescribeRefList(t, "mapBuildingQuadrants", &MapBuilding::mapBuildingQuadrants);
    engine::DescribeRefList(t, "buildingQuadrantSelectionNodeMarkers", &MapBuilding::buildingQuadrantSelectionNodeMarkers);
    t.Field("size", &MapBuilding::size);
    t.Field("keepObject", &MapBuilding::keepObject);
}

void MapEventBuilding::OnTouched() {
    if (MapManager* map = Manager()) map->EventBuildingPressed();
}

void MapEventBuilding::Describe(sys::TypeBuilder<MapEventBuilding>& t) {
    t.Named("Fennmoor.MapEventBuilding", "game_map");
    DescribeBase(t);
}

}  // namespace Fennmoor
