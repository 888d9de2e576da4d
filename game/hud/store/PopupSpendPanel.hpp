#pragma once
// The spend confirmation popup every hard-currency purchase on the map passes through: it works
// out the hard cost (the caller's, the soft shortfall's exchange fixed at set-up and the time cost
// refreshed each frame), decides whether the player can pay and reports; short of hard currency
// it sends the player to the store's hard-currency section instead.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/ui/UiManager.hpp"
#include "game/hud/MapHud.hpp"

namespace Fennmoor {

class UiDataPanelPopupSpend;

class MapManager::MapHud::PopupSpendPanel : public MapManager::MapHud::Panel {
public:
    PopupSpendPanel(std::shared_ptr<Quorvale::IScene> uiScene, Quorvale::Ui::UiDataStorage* uiData);

    using Panel::Setup;
    void Setup(ReasonsForPurchasing whyThisWasOpened, MapHud* owner, SpendPanelMode overlapMode, int hardCurrency,
               int softExchangeAmount, int absoluteEndTime, int hardDisplayOffset, int softDisplayOffset,
               const std::string& confirmText, const std::string& titleText, const std::string& bodyText,
               std::function<void(SpendPanelResult)> completionAction, std::function<void(Section)> openStoreAction,
               int accumulatedHardCost, const std::string& itemText, const std::string& buildingId);
    void Refresh() override;
    void Confirm(std::function<void(SpendPanelResult)> completionAction, std::function<void(Section)> openStoreAction,
                 const std::string& buildingId);
    // Forced by the HUD: closes with Closed and reports nothing.
    void Close() override;
    void Close(SpendPanelResult result, std::optional<Section> storeSection,
               std::function<void(SpendPanelResult)> completionAction, std::function<void(Section)> openStoreAction);
    void OpenStore(Section section) override;
    bool HasStoreRoute() const override { return false; }
    int TotalCost() const noexcept { return hardCost + timeHardCost; }
    bool Closing() const noexcept { return closing; }

    ReasonsForPurchasing purchasing = ReasonsForPurchasing::None;
    std::shared_ptr<UiDataPanelPopupSpend> SpendPanelData;
    SpendPanelMode mode = SpendPanelMode::Default;
    int endTime = 0;
    int hardCost = 0;
    int hardCostDisplayOffset = 0;
    int softCostDisplayOffset = 0;
    int timeHardCost = 0;
    std::string confirm;
    int exchangeAmount = 0;
    int accumulatedHard = 0;
    // The caller's completion given to Setup: the HUD's ClosePopupSpend reports Closed to it.
    std::function<void(SpendPanelResult)> completion;

private:
    void RefreshCost();
    int Needed() const noexcept { return hardCost + timeHardCost + accumulatedHard; }
    int Balance(const std::string& currency) const;
    void PlayClip(const char* clip);

    std::unique_ptr<Quorvale::Ui::UiManager::InputBlocker> inputBlocker;
    bool closing = false;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace Fennmoor
