/*
 * Switches highlight objects on and off by their position in the list and reports touches on them
 * to the map manager. The position is the index used throughout, so the list's order matters, and
 * empty entries are skipped without shifting the others.
 */
#include "game/map/BuildingHighlightAccessor.hpp"

#include "engine/core/scene/object.hpp"
#include "engine/core/scene/scene_format.hpp"
#include "engine/core/scene/scene_refs.hpp"
#include "engine/lang/json.hpp"
#include "engine/physics/collider.hpp"

namespace Fennmoor {

void BuildingHighlightAccessor::OnCreate() {
    ManagedBehaviour::OnCreate();
    for (const auto& highlight : highlights)
        if (highlight) highlight->SetActive(true);
}

// A location outside the list, such as -1, turns every highlight off; TurnOffSpecificHighlight
// turns them all on in that case.
void BuildingHighlightAccessor::TurnOffAllBut(int location) {
    for (std::size_t i = 0; i < highlights.size(); ++i)
        if (highlights[i] && static_cast<int>(i) != location) highlights[i]->SetActive(false);
}

void BuildingHighlightAccessor::TurnOffSpecificHighlight(int location) {
    for (std::size_t i = 0; i < highlights.size(); ++i)
        if (highlights[i]) highlights[i]->SetActive(static_cast<int>(i) != location);
}

void BuildingHighlightAccessor::SetHightlightMask(int mask) {
    // Mask 5 is binary 101, so highlights 0 and 2 go on and the rest off. The i < 32 test comes
    // first because shifting a 32-bit value by 32 or more is undefined.
    for (std::size_t i = 0; i < highlights.size(); ++i)
        if (highlights[i]) highlights[i]->SetActive(i < 32 && ((static_cast<unsigned>(mask) >> i) & 1u) != 0);
}

void BuildingHighlightAccessor::OnTouched(const Quorvale::TouchableBehaviourData& data) {
    int index = -1;
    const engine::Collider* hit = data.RaycastHit.collider.get();
    for (std::size_t i = 0; hit && i < highlights.size(); ++i) {
        if (highlights[i] && highlights[i].get() == &hit->sceneObject()) {
            index = static_cast<int>(i);
            break;
        }
    }
    // The map is told even when nothing matched, so its handler has to accept -1.
    if (MapManager* map = Manager()) map->OnBuildingHighlightTouched(this, index);
}

void BuildingHighlightAccessor::OnShutdown() {
    engine::Destroy(&sceneObject());
    ManagedBehaviour::OnShutdown();
}

void BuildingHighlightAccessor::Describe(sys::TypeBuilder<BuildingHighlightAccessor>& t) {
    t.Named("Fennmoor.BuildingHighlightAccessor", "game_map");
    engine::DescribeRefList(t, "highlights", &BuildingHighlightAccessor::highlights);
}

}  // namespace Fennmoor
