/*
 * Registers the game's selector types, the panel records in four parts and the canvas scaler
 * component, and defines the one out-of-line record method.
 */
#include "game/ui/panels/UiDataPanels.hpp"
#include "game/ui/panels/UiDataPanelsRegistration.hpp"

#include "engine/core/scene/scene_format.hpp"
#include "game/ui/layout/FennmoorCanvasScaler.hpp"

namespace Fennmoor {

std::string UiDataPanelEventFtue::GetDisplayName(int index,
                                                 const std::vector<std::shared_ptr<DataStorageNode>>& nodeList) const {
    // The qualified name calls the base version directly; an unqualified call would enter this
    // override again without end.
    return UiDataStorageNodePanel::GetDisplayName(index, nodeList);
}

void RegisterGamePanelTypes() {
    RegisterGameSelectorTypes();
    PanelRegistration::RegisterPart0();
    PanelRegistration::RegisterPart1();
    PanelRegistration::RegisterPart2();
    PanelRegistration::RegisterPart3();
    // The game's components that panel scene files place.
    engine::SceneComponents::Register<FennmoorCanvasScaler>();
}

}  // namespace Fennmoor
