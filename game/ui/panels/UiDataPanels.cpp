#include "game/ui/panels/UiDataPanels.hpp"
#include "game/ui/panels/UiDataPanelsRegistration.hpp"


namespace Fennmoor {

std::string UiDataPanelEventFtue::GetDisplayName(int index,
                                                 const std::vector<std::shared_ptr<DataStorageNode>>& nodeList) const {
    return UiDataStorageNodePanel::GetDisplayName(index, nodeList);
}

void RegisterGamePanelTypes() {
    RegisterGameSelectorTypes();
    PanelRegistration::RegisterPart0();
    PanelRegistration::RegisterPart1();
    PanelRegistration::RegisterPart2();
    PanelRegistration::RegisterPart3();
}

}  // namespace Fennmoor
