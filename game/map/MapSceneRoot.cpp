#include "game/map/MapSceneRoot.hpp"

#include "engine/core/scene/scene_format.hpp"
#include "engine/lang/json.hpp"

namespace Fennmoor {

void EventMaterialPointer::Describe(sys::TypeBuilder<EventMaterialPointer>& t) {
    t.Named("Fennmoor.EventMaterialPointer", "game_map");
    t.Field("decorationMaterial", &EventMaterialPointer::decorationMaterial);
    t.Field("decorationTextureId", &EventMaterialPointer::decorationTextureId);
}

void MapSceneRoot::Describe(sys::TypeBuilder<MapSceneRoot>& t) {
    t.Named("Fennmoor.MapSceneRoot", "game_map");
    t.Field("materialPointer", &MapSceneRoot::materialPointer);
}

}  // namespace Fennmoor
