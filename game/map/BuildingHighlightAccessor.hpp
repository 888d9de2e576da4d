#pragma once
// A junction's plot highlights while a building is placed or moved: one highlight object per plot
// index, each with its own collider; a tap reports which one was hit.
#include <vector>

#include "engine/core/scene/ref.hpp"
#include "engine/lang/types.hpp"
#include "framework/core/managers/ManagedBehaviour.hpp"
#include "framework/core/touch/TouchableObject.hpp"
#include "game/map/MapManager.hpp"

namespace Fennmoor {

class BuildingHighlightAccessor : public engine::ComponentT<BuildingHighlightAccessor, Quorvale::ManagedBehaviour<MapManager>>,
                                  public Quorvale::ITouchableBehaviourExtended {
public:
    BuildingHighlightAccessor() = default;
    BuildingHighlightAccessor(const BuildingHighlightAccessor&) = default;

    // Every highlight on.
    void OnCreate() override;
    // Every highlight off but the one at location, which keeps its state.
    void TurnOffAllBut(int location);
    // Every highlight on but the one at location, which goes off.
    void TurnOffSpecificHighlight(int location);
    // Highlight i on exactly when bit i is set.
    void SetHightlightMask(int mask);
    // The index of the highlight whose object holds the hit collider (-1 for none) to the map.
    void OnTouched(const Quorvale::TouchableBehaviourData& data) override;
    // Destroys the highlight object.
    void OnShutdown() override;

    static void Describe(sys::TypeBuilder<BuildingHighlightAccessor>& t);

    std::vector<engine::Ref<engine::SceneObject>> highlights;
    int junctionId = 0;
};

}  // namespace Fennmoor
