#pragma once
// The event's introduction popup: the scene's pictures and texts; touches wait for the fade-in,
// and closing one opened from the tower reopens the tower at once, while the popup fades out.
#include <functional>
#include <memory>
#include <string>

#include "game/hud/MapHud.hpp"

namespace Fennmoor {

class UiDataPanelEventFtue;

class MapManager::MapHud::EventFtuePanel : public MapManager::MapHud::Panel {
public:
    EventFtuePanel(std::shared_ptr<Quorvale::IScene> uiScene, Quorvale::Ui::UiDataStorage* uiData);

    using Panel::Setup;
    // The completion is accepted and not used.
    void Setup(MapHud* owner, std::function<void(std::string)> completion, bool fromTower);
    void Refresh() override {}
    void Close() override;
    void OpenStore(Section section) override;
    bool HasStoreRoute() const override { return false; }

    std::shared_ptr<UiDataPanelEventFtue> EventPanelData;
    bool isFromTower = false;

private:
    bool closing = false;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace Fennmoor
