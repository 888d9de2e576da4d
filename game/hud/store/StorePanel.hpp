#pragma once
// The map's store: hard currency bought through the platform's purchasing, soft currency for hard,
// today's building cards and chests, each section built from the data sheets when it opens. Each
// purchase runs its own confirmation and ends in a game command; the store reports every purchase
// and, last, its closing to the caller.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/lang/maths.hpp"
#include "framework/core/notifications/INotification.hpp"
#include "framework/ui/UiManager.hpp"
#include "game/hud/MapHud.hpp"

namespace Quorvale::Iap {
class IapManager;
}  // namespace Quorvale::Iap
namespace Quorvale::Ui {
class UiDataStorageNodeCell;
}  // namespace Quorvale::Ui

namespace Fennmoor {

class UiDataPanelStoreMenu;

class MapManager::MapHud::StorePanel : public MapManager::MapHud::Panel {
public:
    using Completion = std::function<void(StoreResult, std::string, int)>;
    static constexpr int columnCount = 3;

    StorePanel(std::shared_ptr<Quorvale::IScene> uiScene, Quorvale::Ui::UiDataStorage* uiData);
    ~StorePanel() override;

    using Panel::Setup;
    void Setup(MapHud* owner, Completion action, Section section);
    void Refresh() override;
    // Only switches the section.
    void OpenStore(Section section) override { SetCurrentSection(section); }
    void Close() override;
    void Close(Completion completion);
    bool Closing() const noexcept { return closing; }

    Section CurrentSection() const;
    void SetCurrentSection(Section section);

    void PurchaseIap(const std::string& id, int rewardAmount, Completion completion, sys::Vector2 position);
    void PurchaseExchange(const std::string& id, int rewardAmount, Completion completion, sys::Vector2 position);
    void PurchaseCards(const std::string& id, Completion completion);
    void PurchaseChest(const std::string& id, Completion completion);
    // The platform purchases, through the game's purchase manager; null when there is none.
    Quorvale::Iap::IapManager* IapManager() const;

    std::map<std::string, std::shared_ptr<Quorvale::Ui::UiDataStorageNodeCell>> buildingCellMap;
    std::shared_ptr<UiDataPanelStoreMenu> StorePanelData;
    Completion completionAction;
    std::shared_ptr<Offers> offers;

private:
    void PopulateHardCurrency();
    void PopulateSoftCurrency();
    void PopulateBlueprints();
    void PopulateChests();
    void DepopulateBlueprints();
    void RefreshBlueprints();
    void RefreshBlueprint(const std::string& id, Quorvale::Ui::UiDataStorageNodeCell& cell);
    void RefreshBlueprintsCost(const std::string& buildingId, Quorvale::Ui::UiDataStorageNodeRawText* costText);
    std::string GetPurchaseSpriteReference(const std::string& assetId) const;
    std::string PriceText(const std::string& productId) const;
    void BusyScreen(bool shown);
    bool BusyScreenShown() const;
    int RemainingToday(const std::string& id) const;

    class Listener : public Quorvale::NotificationManagement::INotificationListener {};
    Listener listener;
    Section section_ = Section::None;
    std::unique_ptr<Quorvale::Ui::UiManager::InputBlocker> inputBlocker;
    bool closing = false;
    bool refreshingCards = false;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace Fennmoor
