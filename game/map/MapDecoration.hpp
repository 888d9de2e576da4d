#pragma once
// A placed decoration on the map's grid: at its start it covers each cell of its square footprint
// with an invisible touch cube, and forwards its taps to the decoration manager.
#include <memory>
#include <string>

#include "engine/core/scene/ref.hpp"
#include "engine/lang/types.hpp"
#include "framework/core/managers/ManagedBehaviour.hpp"
#include "framework/core/touch/TouchableObject.hpp"
#include "game/common/Profile.hpp"
#include "game/map/DecorationManager.hpp"

namespace Fennmoor {

class MapDecoration : public engine::ComponentT<MapDecoration, Quorvale::ManagedBehaviour<DecorationManager>>,
                      public Quorvale::ITouchableBehaviour {
public:
    // The touch cubes' layer, by its name; the map's registration gives the name its number.
    static inline const char* const TouchableSceneryLayerName = "TouchableScenery";
    static constexpr int TouchableSceneryLayer = 9;
    static constexpr float CellSize = 7.0f;

    MapDecoration() = default;
    MapDecoration(const MapDecoration&) = default;
    explicit MapDecoration(const DataStorageDecoration& data)
        : decorationId(data.id), numberOfGridSpacesX(data.gridSize), numberOfGridSpacesZ(data.gridSize) {}
    explicit MapDecoration(const Profile::Coordinate& coordinate) : currentCoordinate(coordinate) {}

    // Reads the footprint from the data record and makes the touch cubes (none for 0 or less).
    void OnStart() override;
    void OnTouched() override;

    static void Describe(sys::TypeBuilder<MapDecoration>& t);

    std::shared_ptr<Profile::Decoration> profileDecoration;
    std::string decorationId;
    int numberOfGridSpacesX = 0;
    int numberOfGridSpacesZ = 0;
    Profile::Coordinate currentCoordinate;
    engine::Ref<engine::SceneObject> cube;
    engine::Ref<Quorvale::TouchableObject> touchableObject;
};

}  // namespace Fennmoor
