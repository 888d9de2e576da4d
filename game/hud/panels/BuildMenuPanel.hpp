#pragma once
// The build menu: one card per building type the player may see, addable types first, each card
// cloned and filled on one frame and shown on the next. The menu never changes the town itself: it
// hands the chosen type and mode to the map's completion.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/notifications/INotification.hpp"
#include "framework/ui/nodes/UiDataStorageNodeList.hpp"
#include "game/hud/MapHud.hpp"
#include "game/ui/panels/UiDataPanels.hpp"

namespace Fennmoor {

class MapManager::MapHud::BuildMenuPanel : public MapManager::MapHud::Panel {
public:
    using Completion = std::function<void(std::string, BuildMenuCompletionMode)>;
    using Cell = Quorvale::Ui::UiDataStorageNodeCell;
    using CardSubmenu = selector_states::CardSubmenu;

    struct BuildingCell {
        std::string Id;
        Completion PressedAction;
        std::function<void(std::string, std::shared_ptr<Cell>)> InfoPressedAction;
        std::shared_ptr<Cell> cell;
        bool enabled = false;
        // The grid list the cell was cloned into.
        std::shared_ptr<Quorvale::Ui::UiDataStorageNodeList> list;
    };

    using Panel::Panel;
    using Panel::Setup;

    void Setup(MapHud* owner, Completion completion);
    // Clones and fills the next card, or shows the last one filled.
    void Refresh() override;
    // Without a choice.
    void Close() override;
    void Close(bool openInfoPanel, std::optional<Section> storeSection, const std::string& buildingId,
               BuildMenuCompletionMode completionMode, Completion completion);
    void OpenStore(Section section) override;

    static std::string FormatLocalisationKey(const std::string& key);
    std::string LocaliseKey(const std::string& key) const;

    void Populate(const std::function<bool(const std::string&)>& canAdd, const Completion& cellPressedAction,
                  const std::function<void(std::string, std::shared_ptr<Cell>)>& infoPressedAction);
    void InitialiseCell(BuildingCell& card);
    void RefreshCardButtons(const std::string& id, Cell& cell, const Completion& buildAction);
    std::shared_ptr<Quorvale::Ui::UiDataStorageNodeList> GetGridList(const std::string& buildingId);
    void SetGridState(selector_states::BuildGrid group);
    CardSubmenu GetCardSubMenuBuildState(const std::string& id) const;
    CardSubmenu GetCardSubMenuUpgradeState(const std::string& id) const;
    int GetCardSubMenuUpgradeCost(const std::string& id) const;

    std::shared_ptr<UiDataPanelBuildMenu> BuildPanelData;
    std::vector<BuildingCell> buildingCellList;
    Completion completionAction;

private:
    GameSessionManager::IGameSessionAccessor& Accessor() const;
    // The placed building of the type, and the one of them that can be upgraded.
    const Profile::Building* FindBuilding(const std::string& id) const;
    const Profile::Building* FindUpgradableBuilding(const std::string& id) const;
    void OnBuildOrUpgrade(const std::string& id, BuildMenuCompletionMode mode);
    void OnUpgradeInventory(const std::string& type);
    void StopListening();
    template <class T>
    std::shared_ptr<T> Match(const Cell& cell, const std::shared_ptr<T>& node) const {
        return node ? cell.FindNode<T>(node.get()) : nullptr;
    }

    // The key of the session subscriptions, ended by Close; their handlers hold the menu weakly.
    Quorvale::NotificationManagement::INotificationListener sessionEar;
    bool listening = false;
    bool closing = false;
};

}  // namespace Fennmoor
