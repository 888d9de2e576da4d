#pragma once
// The chest confirmation popup: what a slot chest, a store chest or an event prize chest holds (a
// grid built one row or one cell per frame) and its hard cost; confirming reports to the caller
// or, short of hard currency, sends the player to the store's hard-currency section.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/ui/UiManager.hpp"
#include "framework/ui/selectors/UiDataStorageNodeSelector.hpp"
#include "game/hud/MapHud.hpp"

namespace Quorvale::Ui {
class UiDataStorageNodeCell;
class UiDataStorageNodeList;
}  // namespace Quorvale::Ui

namespace Fennmoor {

class DataStorageEventCardPack;
class UiDataPanelPopupChestOpening;

class MapManager::MapHud::PopupChestOpeningPanel : public MapManager::MapHud::Panel {
public:
    enum class Mode { Open = 0, Purchase = 1, Event = 2 };
    using CardState = Quorvale::Ui::UiDataStorageNodeSelectorBaseImage::State;
    static constexpr int CollumnCount = 3;

    struct ChestContainCell {
        std::shared_ptr<Quorvale::Ui::UiDataStorageNodeCell> cell;
        CardState cardState = CardState::common;
        int numberOfCards = 0;
        std::string cardRarity;
    };

    PopupChestOpeningPanel(std::shared_ptr<Quorvale::IScene> uiScene, Quorvale::Ui::UiDataStorage* uiData);

    using Panel::Setup;
    void Setup(MapHud* owner, std::function<void(ChestOpeningResult)> completionAction, Mode chestMode,
               int chestIndex, const std::string& purchaseId, int hardCost);
    void Refresh() override;
    void Confirm(std::function<void(ChestOpeningResult)> completionAction);
    void Close() override;
    void Close(std::optional<Section> storeSection, std::function<void()> completionAction);
    void OpenStore(Section section) override;
    bool Closing() const noexcept { return closing; }

    std::shared_ptr<UiDataPanelPopupChestOpening> ChestOpeningPanelData;
    Mode mode = Mode::Open;
    int index = 0;
    std::string id;
    int cost = 0;
    int numberOfCells = 0;
    std::vector<ChestContainCell> chestCellList;
    std::vector<std::shared_ptr<Quorvale::Ui::UiDataStorageNodeList>> rowList;
    // The title's single-part key as built at set-up ("chests_" + rank, ...).
    std::string titleKey;

private:
    void SetupCardCounts();
    void SetupChestImage();
    void RefreshConfirm();
    void Populate();
    void HideCostWhenNone();
    int CurrentCost();
    int HardCurrency() const;
    std::shared_ptr<DataStorageEventCardPack> PrizePack() const;

    std::unique_ptr<Quorvale::Ui::UiManager::InputBlocker> inputBlocker;
    bool closing = false;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace Fennmoor
