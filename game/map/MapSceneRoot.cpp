/*
 * Puts the running event's pictures on the map's decoration materials. The two Describe methods
 * expose the list of materials and texture ids as named fields. OnInitialise turns each entry into
 * an asset name through the manager and requests the texture, and the load callback then sets it
 * on the material.
 */
#include "game/map/MapSceneRoot.hpp"

#include "engine/core/scene/scene_format.hpp"
#include "engine/lang/json.hpp"
#include "game/data/manager/DataManager.hpp"

namespace Fennmoor {

void EventMaterialPointer::Describe(sys::TypeBuilder<EventMaterialPointer>& t) {
    t.Named("Fennmoor.EventMaterialPointer", "game_map");
    t.Field("decorationMaterial", &EventMaterialPointer::decorationMaterial);
    t.Field("decorationTextureId", &EventMaterialPointer::decorationTextureId);
}

void MapSceneRoot::OnInitialise(MapManager* ownerManager) {
    ManagedBehaviour::OnInitialise(ownerManager);
    eventTexture.clear();
    if (ownerManager == nullptr) return;
    const auto eventId = ownerManager->CurrentEventId();
    // The end time is exclusive: a session time equal to it counts as ended.
    if (!eventId || eventId->empty() || ownerManager->SessionTime() >= ownerManager->EventEndTime()) return;
    engine::Ref<MapSceneRoot> self(this);
    for (std::size_t i = 0; i < materialPointer.size(); ++i) {
        auto parameters = DataManager::GetDefaultAssetParameters();
        parameters.Add("Category", "textures");
        parameters.Add("ObjectType", "decoration");
        parameters.Add("Event", *eventId);
        parameters.Add("Decoration", materialPointer[i].decorationTextureId);
        const std::string name = ownerManager->AssetName(parameters);
        // An entry without an asset name is reported and skipped, and the entries after it still
        // load.
        if (name.empty()) {
            ownerManager->ReportAssetFailure("event texture " + materialPointer[i].decorationTextureId);
            continue;
        }
        ownerManager->LoadTexture(name, [self, i](const std::string& texture) {
            // The callback holds an index, not a reference into the vector, and checks both the
            // object and the index again because either may have changed by the time it runs.
            if (!self || i >= self->materialPointer.size()) return;
            self->eventTexture = texture;
            if (const auto& material = self->materialPointer[i].decorationMaterial) material->SetMainTexture(texture);
        });
    }
}

void MapSceneRoot::Describe(sys::TypeBuilder<MapSceneRoot>& t) {
    t.Named("Fennmoor.MapSceneRoot", "game_map");
    t.Field("materialPointer", &MapSceneRoot::materialPointer);
}

}  // namespace Fennmoor
