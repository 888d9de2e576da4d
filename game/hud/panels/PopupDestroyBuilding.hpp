#pragma once
// The popup that confirms a demolition or a replacement: its warning by the reason, and one press
// only, so the confirming action runs at most once.
#include <functional>
#include <memory>

#include "engine/lang/errors.hpp"
#include "game/hud/MapHud.hpp"
#include "game/ui/panels/UiDataPanels.hpp"

namespace Fennmoor {

class MapManager::MapHud::PopupDestroyBuilding : public MapManager::MapHud::Panel {
public:
    using Panel::Panel;
    using Panel::Setup;

    void Setup(MapHud* owner, std::function<void()> action, DestroyBuildingMode destroyMode);
    void Refresh() override {}
    // The base close, then the closing animation; unloads at its start.
    void Close() override;
    bool HasStoreRoute() const override { return false; }
    void OpenStore(Section) override { throw sys::NotImplementedException(); }

    std::shared_ptr<UiDataPanelPopupDestroyBuilding> DestroyBuildingData;
    DestroyBuildingMode mode = DestroyBuildingMode::Default;

private:
    // False once either button has been pressed: a press that got through before the buttons
    // were disabled does nothing.
    bool DisableButtons();
    bool answered = false;
    bool closing = false;
};

}  // namespace Fennmoor
