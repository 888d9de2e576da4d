#pragma once
// The invitation to rate the game: the rate button opens the game's store page (an https address
// of the data only) and records that the player has rated; not-now only closes.
#include <functional>
#include <memory>

#include "game/hud/MapHud.hpp"

namespace Fennmoor {

class UiDataPanelRateGamePopup;

class MapManager::MapHud::PopupRateGamePanel : public MapManager::MapHud::Panel {
public:
    using Panel::Panel;
    using Panel::Setup;
    // The completion is not used.
    void Setup(MapHud* owner, std::function<void()> completionAction);
    void Refresh() override {}
    void OpenStore(Section) override {}
    void Close() override;
    void RateGame();

    std::shared_ptr<UiDataPanelRateGamePopup> panelData;

private:
    bool closing = false;
};

}  // namespace Fennmoor
