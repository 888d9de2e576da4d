#pragma once
// The next city level's popup: the experience still to earn and how many junctions, buildings and
// decorations that level unlocks. A plain UI panel that the map opens and closes itself, outside
// the HUD's popup lists.
#include <memory>

#include "framework/ui/UiManager.hpp"
#include "game/ui/panels/UiDataPanels.hpp"

namespace Fennmoor {

class DataManager;

class NextLevelInformationPanel : public Quorvale::Ui::UiManager::Panel {
public:
    using Quorvale::Ui::UiManager::Panel::Panel;

    // The base first, then the panel's figures.
    void OnInitialise(Quorvale::Ui::UiManager* owner) override;
    void SetPanelData();

    std::shared_ptr<UiDataPanelNextLevelInformation> nextLevelInformation;
};

}  // namespace Fennmoor
