/*
 * On start, builds a grid of cubes with their renderers disabled, whose box colliders feed one
 * touchable object, so a touch can be handled for the whole decoration's footprint. The grid size
 * comes from the manager's record when one is found, otherwise from the object's own fields.
 * Touches are passed on to the same manager, which decides what they do.
 */
#include "game/map/MapDecoration.hpp"

#include "engine/core/scene/layers.hpp"
#include "engine/core/scene/object.hpp"
#include "engine/core/scene/scene_format.hpp"
#include "engine/core/scene/scene_refs.hpp"
#include "engine/core/services/log.hpp"
#include "engine/lang/json.hpp"
#include "engine/physics/collider.hpp"
#include "engine/ui/primitives.hpp"
#include "engine/ui/renderer.hpp"

namespace Fennmoor {

void MapDecoration::OnStart() {
    DecorationManager* owner = Manager();
    if (owner && profileDecoration) {
        if (auto record = owner->GetDecorationData(profileDecoration->decorationId)) {
            // The record's single size overwrites both fields, so the grid becomes square; without
            // a manager, profile or record they keep their values.
            numberOfGridSpacesX = numberOfGridSpacesZ = record->gridSize;
        }
    }
    touchableObject = GetComponent<Quorvale::TouchableObject>();
    const sys::Vector3 origin = transform().position();
    const int layer = engine::Layers::NameToLayer(TouchableSceneryLayerName);
    // Without the name (the map's types not registered) the cubes stay on the default layer.
    if (layer < 0 && numberOfGridSpacesX > 0 && numberOfGridSpacesZ > 0)
        engine::Debug::LogError(std::string("No layer is named ") + TouchableSceneryLayerName, this);
    // A zero or negative count on either axis creates no cubes and leaves cube unchanged.
    for (int i = 0; i < numberOfGridSpacesX; ++i) {
        for (int j = 0; j < numberOfGridSpacesZ; ++j) {
            engine::SceneObject* made = engine::ui::CreatePrimitive(engine::ui::PrimitiveType::Cube);
            engine::Transform& cell = made->transform();
            // The vector is added to the primitive's existing scale, not substituted for it.
            cell.SetLocalScale(cell.localScale() + sys::Vector3{6.0f, 0.1f, 6.0f});
            // The grid grows from this object's position along positive X and Z, not around it:
            // i=2, j=1 lands at origin + (2 * CellSize, 0, CellSize). This object's rotation is
            // not applied to the offset.
            cell.SetPosition(origin + sys::Vector3{CellSize * static_cast<float>(i), 0.0f, CellSize * static_cast<float>(j)});
            made->GetComponent<engine::ui::MeshRenderer>()->SetEnabled(false);
            if (layer >= 0) made->SetLayer(layer);
            if (touchableObject) touchableObject->AddColliderLink(made->GetComponent<engine::BoxCollider>());
            cell.SetParent(&transform(), true);
            // Overwritten on each pass, so it ends up holding the last cube made.
            cube = made;
        }
    }
}

void MapDecoration::OnTouched() {
    // Without a manager the touch is dropped silently.
    if (DecorationManager* owner = Manager()) owner->OnDecorationTouched(this);
}

void MapDecoration::Describe(sys::TypeBuilder<MapDecoration>& t) {
    t.Named("Fennmoor.MapDecoration", "game_map");
    // OnStart looks up the record by the profile's decorationId, not by this field.
    t.Field("decorationId", &MapDecoration::decorationId);
    t.Field("numberOfGridSpacesX", &MapDecoration::numberOfGridSpacesX);
    t.Field("numberOfGridSpacesZ", &MapDecoration::numberOfGridSpacesZ);
}

}  // namespace Fennmoor
