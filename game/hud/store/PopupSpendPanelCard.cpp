/*
 * Sells cards of one building for soft currency, with hard currency covering a shortfall.
 * Purchases are only counted here: purchaseCount and the two accumulated costs grow while this
 * code leaves the profile alone, so balances are read less what is already committed. PurchaseCard
 * pays in soft currency or opens the spend popup, whose answer comes to OnSpendResult; both paths
 * end in RefreshCard. Refresh closes the popup once all cards are bought, and Close hands the
 * count to completionAction in one go.
 */
#include "game/hud/store/PopupSpendPanelCard.hpp"

#include <utility>

#include "framework/audio/NotificationPlayAudioClip.hpp"
#include "framework/data/localisation/LocalisationString.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/data/records/settings/DataStorageGlobal.hpp"
#include "game/data/records/town/DataStorageBuilding.hpp"
#include "game/hud/panels/PanelAnimation.hpp"
#include "game/hud/rewards/ChestOpening.hpp"
#include "game/session/GameSessionManager.hpp"
#include "game/ui/panels/UiDataPanels.hpp"

namespace Fennmoor {

using Hud = MapManager::MapHud;
using Popup = Hud::PopupSpendPanelCard;
using Animate = Quorvale::Ui::UiDataStorageNodeAnimate;
using Mode = GameSessionManager::PurchaseMode;
using Quorvale::Localisation::LocalisationString;

Popup::PopupSpendPanelCard(std::shared_ptr<Quorvale::IScene> uiScene, Quorvale::Ui::UiDataStorage* uiData)
    : Panel(std::move(uiScene), uiData) {
    SpendCardPanelData = GetPanelData<UiDataPanelPopupSpendCard>();
}

// Throws when there is no hud or session, so the price methods never return a figure without one.
GameSessionManager::IGameSessionAccessor& Popup::Accessor() const {
    auto* accessor = hud ? hud->GameSession() : nullptr;
    if (!accessor) throw sys::NullReferenceException();
    return *accessor;
}

// Price of the first count cards together, not of one card, so Cost(3) - Cost(2) is the third
// card's price. The 0 for no cards lets the same subtraction work before the first purchase.
int Popup::Cost(int count) const { return count <= 0 ? 0 : Accessor().GetCardPurchaseCost(cardId, count); }

// Also a running total from the first card, in hard currency.
int Popup::Hard(int count) const { return count <= 0 ? 0 : Accessor().GetCardPurchaseHardCost(cardId, count); }

int Popup::Balance(const std::string& currency) const {
    auto profile = hud ? hud->PlayerProfile() : nullptr;
    return profile ? profile->GetCurrency(currency) : 0;
}

void Popup::Setup(MapHud* owner, const std::string& id, int available, std::function<void(SpendCardState, int)> action) {
    Panel::Setup(owner);
    cardId = id;
    intiallyAvailable = available;
    completionAction = std::move(action);
    auto& d = *SpendCardPanelData;
    std::weak_ptr<bool> live = alive;
    if (d.closeButton) d.closeButton->pressedAction.Subscribe([this, live]() {
        if (live.lock()) Close(SpendCardState::Finished, nullptr);
    });
    // One handler serves both buttons, told apart by all. The init capture is there because C++17
    // does not let a lambda capture a structured binding by name.
    for (auto [button, all] : {std::pair{d.buySingleButton.get(), false}, std::pair{d.buyAllButton.get(), true}})
        if (button) button->pressedAction.Subscribe([this, live, id, available, all = all]() {
            if (live.lock()) PurchaseCard(id, available, all);
        });
    if (auto* ui = Manager()) inputBlocker = ui->BlockInput();
    panels_detail::PlayThen(d.rootAnimate, Animate::State::Forward, [this, live]() {
        if (live.lock()) inputBlocker.reset();
    });
    if (d.titleText) d.titleText->text.SetValue(LocalisationString("loc_store_spend_card_title"));
    if (d.buySingleButtonText) d.buySingleButtonText->text.SetValue(LocalisationString("loc_store_spend_card_single"));
    if (d.buyAllButtonText) d.buyAllButtonText->text.SetValue(LocalisationString("loc_store_spend_card_all"));
    InitialiseCard(cardId);
}

void Popup::InitialiseCard(const std::string& buildingId) {
    auto* data = hud->DataManager();
    if (!data) throw sys::NullReferenceException();
    const auto& building = data->BuildingMap().Item(buildingId);
    // A building that is not on the map gives a null placed, which the HUD's helpers receive as it
    // is, and level 0 for the picture.
    auto placed = hud->Map() ? hud->Map()->FindBuilding(buildingId) : nullptr;
    auto& d = *SpendCardPanelData;
    if (d.nameText) d.nameText->text.SetValue(LocalisationString(building->LocalisationId()));
    if (d.ownedText) d.ownedText->text.SetValue(hud->GetBuildingCardsOwned(buildingId));
    if (d.requiredText) d.requiredText->text.SetValue(hud->GetBuildingCardsRequired(placed.get(), buildingId));
    // Both selectors below take this one index, so their states must follow the same order of
    // rarities.
    const int rarity = hud_rewards::UiRarity(*data->Globals(), building->cardRarity);
    if (d.buildCardSelector) d.buildCardSelector->SetCurrentState(static_cast<selector_states::BuildCard>(rarity));
    if (d.levelBarSelector) d.levelBarSelector->SetCurrentState(static_cast<selector_states::LevelBar>(rarity));
    if (d.cardProgressBar) d.cardProgressBar->SetProgress(hud->GetBuildingCardProgress(placed.get(), buildingId, 0));
    if (d.cardImage)
        d.cardImage->SetReference(data->GetAssetName(hud->GetBuildingSpriteParameters(buildingId, placed ? placed->level : 0)));
    if (d.cardLevel) d.cardLevel->text.SetValue(hud->GetBuildingLevel(placed.get(), buildingId));
    if (d.cardNextLevel) d.cardNextLevel->text.SetValue(hud->GetBuildingNextLevel(placed.get(), buildingId));
}

void Popup::Refresh() {
    if (closing) return;
    auto& d = *SpendCardPanelData;
    // The texts are renewed only while one more card can be had. With 2 of 5 bought, the single
    // button shows Cost(3) - Cost(2), the other Cost(5) - Cost(2) and a count of 3.
    if (Accessor().CanPurchaseCard(cardId, purchaseCount + 1, Mode::BuyHard)) {
        if (d.buySingleCostText) d.buySingleCostText->text.SetValue(std::to_string(Cost(purchaseCount + 1) - Cost(purchaseCount)));
        if (d.buyAllCostText) d.buyAllCostText->text.SetValue(std::to_string(Cost(intiallyAvailable) - Cost(purchaseCount)));
        if (d.buyAllCount) d.buyAllCount->SetNumber(intiallyAvailable - purchaseCount);
    }
    // A completed sale ends here, since PurchaseCard and OnSpendResult leave the popup open after
    // the last card. With no cards available, 0 equals 0 and the first refresh closes it.
    if (purchaseCount == intiallyAvailable) Close(SpendCardState::Finished, nullptr);
}

void Popup::PurchaseCard(const std::string& id, int available, bool all) {
    // The second test stops a press made after the last card but before the next Refresh closes
    // the popup.
    if (closing || purchaseCount >= available) return;
    // The new total, not the number added: with 5 available and 2 bought, the single button gives
    // 3 and the other 5.
    const int count = all ? available : purchaseCount + 1;
    const int softCost = Cost(count) - Cost(purchaseCount);
    const int soft = Balance(Profile::SoftCurrency);
    // With 1000 soft, 300 committed and a price of 600, 700 is left and the cards are paid at
    // once. With 500 committed, the 500 left is too little and the hard currency route below
    // follows.
    if (soft - accumulatedSoftCost >= softCost) {
        if (MapManager* map = hud->Map())
            map->Trigger(Quorvale::NotificationPlayAudioClip(
                Quorvale::AudioManagement::AudioClipProperties("purchase1", 0.0f, false), nullptr, 0.0f));
        purchaseCount = count;
        // Starts from the balance less the old committed sum, so it must come before softCost is
        // added to it.
        hud->AnimateCurrencies(Profile::SoftCurrency, soft - accumulatedSoftCost, -softCost);
        accumulatedSoftCost += softCost;
        RefreshCard(id, all, available);
        return;
    }
    if (!Accessor().CanPurchaseCard(cardId, count, Mode::BuyHard)) return;
    // The spend popup adds the committed hard currency itself: offer only what these cards add.
    const int hardCost = all ? Hard(count) - accumulatedHardCost : Hard(count) - Hard(count - 1);
    std::weak_ptr<bool> live = alive;
    // OverlappingStore makes a shortage of hard currency come back as Failure. The exchange amount
    // is 0 because hardCost already covers the exchange; the soft sum goes in as a display offset,
    // from which the spend popup takes the balance to show the shortfall.
    hud->OpenPopupSpend(
        ReasonsForPurchasing::Card, SpendPanelMode::OverlappingStore, hardCost, 0, 0, 0, softCost + accumulatedSoftCost,
        "store_cards_exchange_confirm", "store_cards_exchange_title", "store_cards_exchange_body",
        [this, live, count, softCost, all, available](SpendPanelResult result) {
            if (live.lock()) OnSpendResult(result, count, softCost, all, available);
        },
        nullptr, accumulatedHardCost, "", "");
}

void Popup::OnSpendResult(SpendPanelResult result, int count, int softCost, bool all, int available) {
    if (result == SpendPanelResult::Failure) {
        Close(SpendCardState::BuyHard, nullptr);
        return;
    }
    // Closed changes nothing: this popup stays open and the player can choose again.
    if (result != SpendPanelResult::Success) return;
    const int total = Hard(count);
    // The hard currency paid buys soft currency, which then helps pay for the cards. With 300
    // committed, a price of 600 and 250 gained, the committed sum grows by 350 to 650, and a
    // balance of 700 is shown falling from 400 to 50.
    const int gained = Accessor().GetHardCurrencyExchangeAmount(total - accumulatedHardCost);
    // Both animations start from the old committed sums, so they must run before the counters
    // below move.
    hud->AnimateCurrencies(Profile::SoftCurrency, Balance(Profile::SoftCurrency) - accumulatedSoftCost, gained - softCost);
    hud->AnimateCurrencies(Profile::HardCurrency, Balance(Profile::HardCurrency) - accumulatedHardCost,
                           accumulatedHardCost - total);
    purchaseCount = count;
    // Set, not added, because Hard already counts from the first card.
    accumulatedHardCost = total;
    accumulatedSoftCost += softCost - gained;
    RefreshCard(cardId, all, available);
}

void Popup::RefreshCard(const std::string& id, bool all, int available) {
    auto placed = hud->Map() ? hud->Map()->FindBuilding(id) : nullptr;
    // The cards gathered here are added to the owned count by hand, as the HUD's figure is read
    // without them. Both callers set purchaseCount first, so with all set it equals available.
    const int gathered = all ? available : purchaseCount;
    auto& d = *SpendCardPanelData;
    if (d.ownedText) d.ownedText->text.SetValue(std::to_string(hud->GetBuildingCardsOwnedInt(id) + gathered));
    if (d.cardProgressBar) d.cardProgressBar->SetProgress(hud->GetBuildingCardProgress(placed.get(), cardId, gathered));
}

void Popup::Close() {
    // Dropped first, so that the shared Close below has nobody to report to.
    completionAction = nullptr;
    Close(SpendCardState::Cancelled, nullptr);
}

void Popup::OpenStore(Section) { throw sys::NotImplementedException(); }

void Popup::Close(SpendCardState state, std::function<void()> closedAction) {
    if (closing) return;
    closing = true;
    inputBlocker.reset();
    MapHud* owner = hud;
    auto self = Self();
    Panel::Close();
    // The slot is emptied before completionAction runs, so a callback that opens a new card popup
    // does not find this one there.
    if (owner && owner->popupSpendCardPanel.get() == this) owner->popupSpendCardPanel.reset();
    // Called before the closing animation, so the caller gets the count without waiting for it.
    // The member is emptied first and holds nothing if the callback leads back here.
    if (auto done = std::exchange(completionAction, nullptr)) done(state, purchaseCount);
    auto& d = *SpendCardPanelData;
    if (d.rootCanvasGroup) d.rootCanvasGroup->interactable.SetValue(false);
    std::weak_ptr<bool> live = alive;
    // The unload waits for the closing animation, and closedAction waits for the unload.
    auto finish = [this, live, closedAction = std::move(closedAction)]() {
        if (!live.lock()) return;
        Unload(MapHudHideMode::Quick, false);
        if (closedAction) closedAction();
    };
    std::shared_ptr<Animate> animate = d.rootAnimate;
    if (animate && animate->NormalizedPlaybackTime() <= 0.0f) animate.reset();
    panels_detail::PlayThen(animate, Animate::State::Backward, finish);
}

}  // namespace Fennmoor
