#pragma once
// The base of every map popup: Setup enters it into the HUD's open list and holds the player's
// interaction, Close moves it to the closing list, Unload removes it and shows the HUD again once
// nothing else is active. Included by game/hud/MapHud.hpp, which declares it.
#include <memory>
#include <vector>

#include "framework/ui/UiManager.hpp"
#include "game/common/MapTypes.hpp"
#include "game/map/MapManager.hpp"
#include "game/ui/selectors/GameSelectors.hpp"

namespace Fennmoor {

class MapManager::MapHud::Panel : public Quorvale::Ui::UiManager::Panel {
public:
    using Section = selector_states::Store;

    Panel(std::shared_ptr<Quorvale::IScene> uiScene, Quorvale::Ui::UiDataStorage* uiData)
        : Quorvale::Ui::UiManager::Panel(std::move(uiScene), uiData) {}

    virtual void Setup(MapHud* owner);
    virtual void Refresh() = 0;
    virtual void Close();
    virtual void OpenStore(Section section) = 0;
    // False for the popups that must not open the store over themselves: the HUD's currency
    // buttons pass them by.
    virtual bool HasStoreRoute() const { return true; }
    void Unload(MapHudHideMode mode, bool keepHudHidden);
    // Drops the picture and model loads still pending on these nodes and on a cell's own nodes: a
    // load holds its node, so a popup left open when its scene ends (never shut down) would keep
    // both for good.
    static void DropPendingLoads(const std::vector<std::shared_ptr<Quorvale::Ui::UiDataStorageNode>>& nodes);

    // This popup as the UI manager holds it.
    std::shared_ptr<Panel> Self();

    MapHud* hud = nullptr;
    std::shared_ptr<MapManager::Interaction> panelInteraction;
};

}  // namespace Fennmoor
