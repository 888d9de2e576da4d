#pragma once
// The small popup that names the city level at which the next junction, or the event junction,
// unlocks (shown one above the stored 0-based level).
#include <functional>
#include <memory>

#include "game/hud/MapHud.hpp"

namespace Fennmoor {

class UiDataPanelPopUpNextJunction;

class MapManager::MapHud::PopupNextJunction : public MapManager::MapHud::Panel {
public:
    PopupNextJunction(std::shared_ptr<Quorvale::IScene> uiScene, Quorvale::Ui::UiDataStorage* uiData);

    using Panel::Setup;
    void Setup(MapHud* owner, PanelState panelState, std::function<void()> completionAction);
    void Refresh() override {}
    void Close() override;
    void OpenStore(Section section) override;
    bool HasStoreRoute() const override { return false; }
    bool Closing() const noexcept { return closing; }

    std::shared_ptr<UiDataPanelPopUpNextJunction> NextJunctionPanelData;
    PanelState state = PanelState::NextJunction;

private:
    void FinishClosing();
    bool closing = false;
    bool finished = false;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace Fennmoor
