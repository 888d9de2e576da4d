#pragma once
// The card-buying popup over the store: gathers today's cards of one building one at a time or
// all at once, paying soft currency while it lasts and confirming hard currency in the spend popup
// after that. It sends nothing: its close hands the state and the count to the caller.
#include <functional>
#include <memory>
#include <string>

#include "framework/ui/UiManager.hpp"
#include "game/hud/MapHud.hpp"

namespace Fennmoor {

class UiDataPanelPopupSpendCard;

class MapManager::MapHud::PopupSpendPanelCard : public MapManager::MapHud::Panel {
public:
    PopupSpendPanelCard(std::shared_ptr<Quorvale::IScene> uiScene, Quorvale::Ui::UiDataStorage* uiData);

    using Panel::Setup;
    void Setup(MapHud* owner, const std::string& id, int available, std::function<void(SpendCardState, int)> action);
    void Refresh() override;
    void PurchaseCard(const std::string& id, int available, bool all);
    // Forced by the HUD: the caller hears nothing and buys nothing.
    void Close() override;
    void Close(SpendCardState state, std::function<void()> closedAction);
    void OpenStore(Section section) override;
    bool HasStoreRoute() const override { return false; }
    bool Closing() const noexcept { return closing; }

    std::shared_ptr<UiDataPanelPopupSpendCard> SpendCardPanelData;
    std::string cardId;
    int intiallyAvailable = 0;
    int purchaseCount = 0;
    int accumulatedHardCost = 0;
    int accumulatedSoftCost = 0;
    std::function<void(SpendCardState, int)> completionAction;

private:
    void InitialiseCard(const std::string& buildingId);
    void RefreshCard(const std::string& id, bool all, int available);
    GameSessionManager::IGameSessionAccessor& Accessor() const;
    int Cost(int count) const;
    int Hard(int count) const;
    int Balance(const std::string& currency) const;
    void OnSpendResult(SpendPanelResult result, int count, int softCost, bool all, int available);

    std::unique_ptr<Quorvale::Ui::UiManager::InputBlocker> inputBlocker;
    bool closing = false;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace Fennmoor
