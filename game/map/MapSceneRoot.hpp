#pragma once
// The map scene's root object: the materials that show an event picture, each with the id of its
// event texture. When the map registers it during a running event, each material gets the
// event's texture.
#include <memory>
#include <string>
#include <vector>

#include "engine/lang/types.hpp"
#include "engine/ui/graphic.hpp"
#include "framework/core/managers/ManagedBehaviour.hpp"
#include "game/map/MapManager.hpp"

namespace Fennmoor {

struct EventMaterialPointer {
    std::shared_ptr<engine::ui::Material> decorationMaterial;
    std::string decorationTextureId;
    friend bool operator==(const EventMaterialPointer&, const EventMaterialPointer&) = default;
    static void Describe(sys::TypeBuilder<EventMaterialPointer>& t);
};

class MapSceneRoot : public engine::ComponentT<MapSceneRoot, Quorvale::ManagedBehaviour<MapManager>> {
public:
    MapSceneRoot() = default;
    MapSceneRoot(const MapSceneRoot&) = default;
    static void Describe(sys::TypeBuilder<MapSceneRoot>& t);

    // Loads the current event's texture for every material; nothing once the event has ended.
    void OnInitialise(MapManager* ownerManager) override;

    std::vector<EventMaterialPointer> materialPointer;
    // The last event texture loaded (a texture is its asset's name).
    std::string eventTexture;
};

}  // namespace Fennmoor
