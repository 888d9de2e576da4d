/*
 * Fills the store's four lists (hard packs, soft exchanges, daily building cards, chests) and
 * turns a tap on a cell into a purchase. Setup builds the cells and subscribes to the daily-card
 * notifications, Refresh watches the card timer, and Close reports to the caller, fades out and
 * unloads. Purchases report through the Completion given to Setup, and one the player can't pay
 * for moves the store to the hard-currency section. Callbacks test a weak token before touching
 * the panel, and the busy screen covers waits for the platform store or for the session's answer.
 */
#include "game/hud/store/StorePanel.hpp"

#include <utility>

#include "framework/core/logging/DebugLogging.hpp"
#include "framework/data/localisation/LocalisationHelper.hpp"
#include "framework/data/localisation/LocalisationString.hpp"
#include "framework/platform/iap/IapManager.hpp"
#include "framework/session/SessionResponseOperation.hpp"
#include "framework/ui/nodes/UiDataStorageNodeList.hpp"
#include "game/common/CommonManager.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/data/records/economy/DataStorageCardPurchase.hpp"
#include "game/data/records/economy/DataStorageChestPurchase.hpp"
#include "game/data/records/economy/DataStorageExchange.hpp"
#include "game/data/records/economy/DataStorageIap.hpp"
#include "game/data/records/settings/DataStorageGlobal.hpp"
#include "game/data/records/town/DataStorageBuilding.hpp"
#include "game/hud/panels/PanelAnimation.hpp"
#include "game/hud/rewards/ChestOpening.hpp"
#include "game/hud/store/Offers.hpp"
#include "game/hud/store/Purchasing.hpp"
#include "game/junction/shared/SharedNotifications.hpp"
#include "game/session/GameSessionActions.hpp"
#include "game/session/GameSessionManager.hpp"
#include "game/session/ResponseRecords.hpp"
#include "game/session/RulesNotifications.hpp"
#include "game/session/ShellNotifications.hpp"
#include "game/session/commands/GameCommands.hpp"
#include "game/ui/manager/GameUiManager.hpp"
#include "game/ui/panels/UiDataPanels.hpp"

namespace Fennmoor {

using Hud = MapManager::MapHud;
using Store = Hud::StorePanel;
using Animate = Quorvale::Ui::UiDataStorageNodeAnimate;
using Cell = Quorvale::Ui::UiDataStorageNodeCell;
using List = Quorvale::Ui::UiDataStorageNodeList;
using RawText = Quorvale::Ui::UiDataStorageNodeRawText;
using Toggle = Quorvale::Ui::UiDataStorageNodeSelectorToggle::State;
using Common = GameSessionManager::GameSessionCommon;
using Quorvale::Localisation::LocalisationHelper;
using Quorvale::Localisation::LocalisationString;

namespace {
using hud_store::RewardOf;
// Null when the panel's record lacks the template or the cell has no copy of it, so results are
// tested before they are written to.
template <class T>
std::shared_ptr<T> Match(const Cell& cell, const Quorvale::Ui::NodeRef<T>& templateNode) {
    return hud_store::CellNode(cell, templateNode);
}
// A cell not drawn yet has no instance: its icons then fly from the origin rather than throw.
sys::Vector2 PositionOf(const std::shared_ptr<Quorvale::Ui::UiDataStorageNodeTransform>& transform) {
    if (!transform || transform->InstanceCount() == 0) return {};
    const sys::Vector3 at = transform->FirstInstancePosition();
    return {at.x, at.y};
}
}  // namespace

Store::StorePanel(std::shared_ptr<Quorvale::IScene> uiScene, Quorvale::Ui::UiDataStorage* uiData)
    : Panel(std::move(uiScene), uiData) {
    // Only the destructor tests this pointer; the other methods dereference it straight away, so
    // the record must exist before Setup or any section call.
    StorePanelData = GetPanelData<UiDataPanelStoreMenu>();
}

Store::~StorePanel() {
    // A scene that ends with the store open drops the panel without closing it: its cells' pending
    // picture loads, which hold the panel's nodes, are let go here.
    if (!StorePanelData) return;
    auto& d = *StorePanelData;
    for (const auto& list : {d.hardRowList, d.softCardList, d.blueprintCardList, d.chestCardList})
        if (list) hud_store::DropCellLoads(*list);
}

// A missing HUD or map gives a null manager instead of an error. The price text and CanPurchase
// accept that null, so the store still opens and a tap on a pack does nothing.
Quorvale::Iap::IapManager* Store::IapManager() const {
    MapManager* map = hud ? hud->Map() : nullptr;
    return hud_store::PurchasingOf(map ? map->Initialiser() : nullptr);
}

Hud::Section Store::CurrentSection() const {
    auto& d = *StorePanelData;
    // The selector's state wins whenever the record has one. section_ holds the last section set
    // by code and serves only panels without a selector, so it must not be read directly as the
    // current section.
    return d.scrollSelector ? d.scrollSelector->CurrentState() : section_;
}

void Store::SetCurrentSection(Section section) {
    section_ = section;
    if (StorePanelData->scrollSelector) StorePanelData->scrollSelector->SetCurrentState(section);
}

void Store::BusyScreen(bool shown) { hud_store::SetBusyScreen(hud ? hud->UiManager() : nullptr, shown); }

bool Store::BusyScreenShown() const {
    auto* ui = hud ? hud->UiManager() : nullptr;
    // Asks the UI manager rather than a flag of this panel, so a busy screen put up by other code
    // pauses Refresh as well.
    return ui && ui->BusyScreenShown();
}

// Panel::Setup comes first because all that follows goes through hud. The cells are filled whether
// or not there is a map, but the offer and the daily-card listeners need one and are left out
// without it.
void Store::Setup(MapHud* owner, Completion action, Section section) {
    Panel::Setup(owner);
    auto& d = *StorePanelData;
    auto profile = hud->PlayerProfile();
    // Callbacks capture this token weakly and lock it before using this, because buttons,
    // animations and notifications can fire after the panel has gone. A new callback that captures
    // this needs the same test.
    std::weak_ptr<bool> live = alive;
    auto offer = profile ? profile->CurrentOffer() : nullptr;
    if (d.offersSelector) d.offersSelector->SetCurrentState(offer ? Toggle::On : Toggle::Off);
    if (offer && hud->Map()) {
        offers = hud->Map()->CreateManagedObject<Offers>(Scene, d.offersPanel, this);
        // When the offer ends, its area is switched off; only Mode::Chest closes the store too, so
        // other endings leave the player in it.
        offers->Setup(hud, *offer, ReasonForViewingOffer::Store, [this, live](Offers::Mode mode) {
            if (!live.lock()) return;
            if (StorePanelData->offersSelector) StorePanelData->offersSelector->SetCurrentState(Toggle::Off);
            if (mode == Offers::Mode::Chest) Close();
        });
    }
    completionAction = std::move(action);
    buildingCellMap.clear();
    if (d.closeButton)
        d.closeButton->pressedAction.Subscribe([this, live]() {
            if (live.lock()) Close();
        });
    SetCurrentSection(section);
    // Input stays blocked from here until the fade-in's end drops the blocker. Close drops it as
    // well, so closing in the middle of the fade does not leave the input blocked.
    if (auto* ui = Manager()) inputBlocker = ui->BlockInput();
    panels_detail::PlayThen(d.rootPanelFade, Animate::State::Forward, [this, live]() {
        if (live.lock()) inputBlocker.reset();
    });
    PopulateHardCurrency();
    PopulateSoftCurrency();
    PopulateBlueprints();
    PopulateChests();
    MapManager* map = hud->Map();
    if (!map) return;
    // Both subscriptions are made under the member listener, the key with which Close removes them
    // in one call. Another notification of this panel should use the same key, or it would outlast
    // the close.
    map->Listen<Common::RefreshDailyCardsAction>(
        &listener, std::function<void(const Common::RefreshDailyCardsAction&)>(
                       [this, live](const Common::RefreshDailyCardsAction& a) {
                           // Only Mode::After counts. Refresh has emptied the list by then, so the
                           // cells are built again from the profile's cards, and clearing
                           // refreshingCards lets the timer ask again.
                           if (!live.lock() || a.mode != Common::ActionNotification::Mode::After) return;
                           PopulateBlueprints();
                           refreshingCards = false;
                           BusyScreen(false);
                       }));
    // A failed refresh gives the screen back (the old cards are gone; the error dialog follows).
    map->Listen<NotificationRefreshDailyCardsFailed>(&listener,
                                                     std::function<void(const NotificationRefreshDailyCardsFailed&)>(
                                                         [this, live](const NotificationRefreshDailyCardsFailed&) {
                                                             // A failure that comes while this panel has no
                                                             // refresh under way is ignored: the busy screen may
                                                             // then be covering a purchase, and hiding it would
                                                             // open the store too early.
                                                             if (!live.lock() || !refreshingCards) return;
                                                             refreshingCards = false;
                                                             BusyScreen(false);
                                                         }));
}

// The picture is looked up by parameters, not by file name: the HUD's own sprite parameters plus
// the object type and the purchase. Without a data manager the reference is an empty string.
std::string Store::GetPurchaseSpriteReference(const std::string& assetId) const {
    MapManager::ParameterMap parameters;
    hud->AddSpriteParameters(parameters);
    parameters.SetItem("ObjectType", "store");
    parameters.SetItem("Purchase", assetId);
    auto* data = hud->DataManager();
    return data ? data->GetAssetName(parameters) : std::string();
}

std::string Store::PriceText(const std::string& productId) const {
    return hud_store::PriceText(IapManager(), hud->DataManager(), productId);
}

void Store::PopulateHardCurrency() {
    auto& d = *StorePanelData;
    auto* ui = Manager();
    auto* data = hud->DataManager();
    if (!ui || !data) return;
    std::weak_ptr<bool> live = alive;
    hud_store::PopulatePacks(
        *ui, *this, d, *data, IapManager(), columnCount,
        [this](const std::string& assetId) { return GetPurchaseSpriteReference(assetId); },
        [this, live, &d](const std::string& id, int reward, Cell& cell) {
            auto transform = Match(cell, d.hardTransform);
            if (auto button = Match(cell, d.cardButton))
                button->pressedAction.Subscribe([this, live, id, reward, transform]() {
                    // completionAction is read at the moment of the tap, not when the cell is
                    // built. The position is read then too, so the flying icons start where the
                    // cell is after any scrolling.
                    if (live.lock()) PurchaseIap(id, reward, completionAction, PositionOf(transform));
                });
        });
}

void Store::PopulateSoftCurrency() {
    auto& d = *StorePanelData;
    auto* ui = Manager();
    auto* data = hud->DataManager();
    if (!ui || !data || !d.softCardList) return;
    std::weak_ptr<bool> live = alive;
    // Unlike the packs, these cells go straight into one list without rows, and the exchange's id
    // serves both as the cell's name and as the asset id of its picture.
    for (const auto& entry : data->ExchangeMap()) {
        const std::string id = entry.Key;
        auto cell = ui->CloneListElement<Cell>(*this, *d.softCardList, id, false);
        if (!cell) continue;
        const int reward = RewardOf(*entry.Value, Profile::SoftCurrency);
        if (auto image = Match(*cell, d.cardImage)) image->SetReference(GetPurchaseSpriteReference(id));
        if (auto text = Match(*cell, d.softRewardText)) text->text.SetValue(std::to_string(reward));
        if (auto value = Match(*cell, d.softCardCostText)) value->value = std::to_string(entry.Value->costAmount);
        auto transform = Match(*cell, d.softTransform);
        if (auto button = Match(*cell, d.cardButton))
            button->pressedAction.Subscribe([this, live, id, reward, transform]() {
                if (live.lock()) PurchaseExchange(id, reward, completionAction, PositionOf(transform));
            });
    }
}

// The profile stores how many cards were bought today, not how many are left: a maximum of 5 with
// 2 bought gives 3, and no entry counts as 0 bought. An id without a card-shop row throws. The
// result can fall to zero or below if the maximum is no higher than the count, so callers compare
// with <= 0 or > 0.
int Store::RemainingToday(const std::string& id) const {
    auto profile = hud->PlayerProfile();
    int bought = 0;
    if (profile && profile->DailyCards && profile->DailyCards->cardMap)
        profile->DailyCards->cardMap->TryGetValue(id, bought);
    return hud->DataManager()->CardPurchaseMap().Item(id)->maximum - bought;
}

// Runs from Setup and again after a daily refresh. It only adds cells, so on the second run
// DepopulateBlueprints must have removed the old ones first.
void Store::PopulateBlueprints() {
    auto& d = *StorePanelData;
    auto* ui = Manager();
    auto* data = hud->DataManager();
    auto profile = hud->PlayerProfile();
    if (!ui || !data || !profile || !profile->DailyCards) return;
    if (d.blueprintTags) d.blueprintTags->SetCurrentState(selector_states::BuildCardTags::Build);
    // The timer ends at the midnight after the cards were generated, and Refresh asks for new ones
    // when it runs out. It is set before the list is checked, so a profile without a card map
    // still gets its refresh.
    if (d.blueprintTimer)
        d.blueprintTimer->SetEndTime(
            static_cast<int>(CommonManager::MidnightAfter(profile->DailyCards->timeGenerated)));
    if (!d.blueprintCardList || !profile->DailyCards->cardMap) return;
    auto* accessor = hud->GameSession();
    std::weak_ptr<bool> live = alive;
    for (const auto& entry : *profile->DailyCards->cardMap) {
        const std::string id = entry.Key;
        try {
            // Called for its exception alone; the result is dropped. Testing here, before a cell
            // is cloned, means that RefreshBlueprint can later ask for the same id without a guard
            // of its own.
            RemainingToday(id);
        } catch (const sys::Exception& error) {
            // A card without card-shop data is left out: the rest of the store still opens.
            Quorvale::DebugLogging::LogError(Hud::LogCategory, error.what());
            continue;
        }
        auto cell = ui->CloneListElement<Cell>(*this, *d.blueprintCardList, id, false);
        if (!cell) continue;
        // Remembered by building id, so that a purchase can redraw the cells in place and a daily
        // refresh can remove them.
        buildingCellMap[id] = cell;
        const auto& building = data->BuildingMap().Item(id);
        if (auto name = Match(*cell, d.blueprintCardName))
            name->text.SetValue(LocalisationString(building->LocalisationId()));
        if (auto image = Match(*cell, d.blueprintCardImage))
            image->SetReference(data->GetAssetName(hud->GetBuildingSpriteParameters(id, 0)));
        auto placed = hud->Map() ? hud->Map()->FindBuilding(id) : nullptr;
        if (auto text = Match(*cell, d.blueprintLevelText))
            text->text.SetValue(hud->GetBuildingLevel(placed.get(), id));
        if (auto text = Match(*cell, d.blueprintNextLevelText))
            text->text.SetValue(hud->GetBuildingNextLevel(placed.get(), id));
        if (auto built = Match(*cell, d.blueprintCardBuilt))
            built->SetCurrentState(accessor && accessor->GetBuildingCount(id) > 0 ? Toggle::On : Toggle::Off);
        if (auto button = Match(*cell, d.blueprintButton))
            button->pressedAction.Subscribe([this, live, id]() {
                if (live.lock()) PurchaseCards(id, completionAction);
            });
        // The parts set above are written once per cell; progress, price, owned count and the
        // sold-out look come from this call, which is repeated after each card purchase.
        RefreshBlueprint(id, *cell);
    }
}

// Redraws what a purchase can change in one cell. Being sold out and having enough cards are
// separate: a card with none left today is greyed and can't be pressed, yet its bar may still show
// as full.
void Store::RefreshBlueprint(const std::string& id, Cell& cell) {
    auto& d = *StorePanelData;
    auto* data = hud->DataManager();
    const int remaining = RemainingToday(id);
    auto placed = hud->Map() ? hud->Map()->FindBuilding(id) : nullptr;
    const float progress = hud->GetBuildingCardProgress(placed.get(), id, 0);
    int rarity = 0;
    try {
        rarity = hud_rewards::UiRarity(*data->Globals(), data->BuildingMap().Item(id)->cardRarity);
    } catch (const sys::Exception& error) {
        // One card of bad data does not close the store: it keeps the first rarity's look.
        Quorvale::DebugLogging::LogError(Hud::LogCategory, error.what());
    }
    using CardState = selector_states::BuildCard;
    using LevelBar = selector_states::LevelBar;
    if (auto bar = Match(cell, d.blueprintLevelBarProgress)) bar->SetProgress(progress);
    if (auto tags = Match(cell, d.blueprintTags))
        tags->SetCurrentState(remaining <= 0 ? selector_states::BuildCardTags::Greyed
                                             : selector_states::BuildCardTags::Build);
    // The casts need the values of the card and bar states to follow the numbers of UiRarity, so
    // reordering either enum changes the look. With rarity 2 and one card left, the state of value
    // 2 is chosen; with none left it is GreyRarity1 whatever the rarity.
    if (auto state = Match(cell, d.blueprintCardSelector))
        state->SetCurrentState(remaining <= 0 ? CardState::GreyRarity1 : static_cast<CardState>(rarity));
    // Progress of 1.0 or more takes the full bar in place of the rarity's; 0.5 keeps the rarity's
    // bar.
    if (auto bar = Match(cell, d.blueprintLevelBarSelector))
        bar->SetCurrentState(progress >= 1.0f ? LevelBar::UpgradableFull : static_cast<LevelBar>(rarity));
    if (auto text = Match(cell, d.blueprintLevelBarOwned)) text->text.SetValue(hud->GetBuildingCardsOwned(id));
    if (auto text = Match(cell, d.blueprintLevelBarRequired))
        text->text.SetValue(hud->GetBuildingCardsRequired(placed.get(), id));
    RefreshBlueprintsCost(id, Match(cell, d.blueprintCost).get());
    // Keeps a sold-out card from opening the spend popup with nothing available.
    if (auto button = Match(cell, d.blueprintButton)) button->pressEnabled.SetValue(remaining > 0);
}

void Store::RefreshBlueprintsCost(const std::string& buildingId, RawText* costText) {
    auto* accessor = hud->GameSession();
    if (!costText || !accessor) return;
    // The price shown is that of a single card, not of all that remain. If the check fails, the
    // text stays as it was.
    if (accessor->CanPurchaseCard(buildingId, 1, GameSessionManager::PurchaseMode::BuyHard))
        costText->text.SetValue(std::to_string(accessor->GetCardPurchaseCost(buildingId, 1)));
}

void Store::RefreshBlueprints() {
    for (auto& [id, cell] : buildingCellMap)
        if (cell) RefreshBlueprint(id, *cell);
}

void Store::DepopulateBlueprints() {
    auto* ui = Manager();
    auto& d = *StorePanelData;
    if (ui && d.blueprintCardList)
        for (auto& [id, cell] : buildingCellMap) ui->RemoveListElement(*this, *d.blueprintCardList, cell);
    // Cleared even without a UI manager or a list, so RefreshBlueprints can't reach cells of the
    // previous day.
    buildingCellMap.clear();
}

void Store::PopulateChests() {
    auto& d = *StorePanelData;
    auto* ui = Manager();
    auto* data = hud->DataManager();
    auto profile = hud->PlayerProfile();
    if (!ui || !data || !profile || !d.chestCardList) return;
    std::weak_ptr<bool> live = alive;
    for (int slot = 0; slot < 3; ++slot) {
        std::shared_ptr<DataStorageChestPurchase> row;
        // The first row that accepts both the slot and the player's city level wins, so the
        // table's order decides when two rows match. The row's id then names the cell and selects
        // its picture and title.
        for (const auto& entry : data->ChestPurchaseMap())
            if (entry.Value && entry.Value->Check(slot, profile->CityLevel())) {
                row = entry.Value;
                break;
            }
        // A slot no row fills stays empty.
        if (!row) continue;
        const std::string id = row->id;
        auto cell = ui->CloneListElement<Cell>(*this, *d.chestCardList, id, false);
        if (!cell) continue;
        if (auto image = Match(*cell, d.cardImage)) image->SetReference(hud->GetPurchaseChestReference(id));
        if (auto text = Match(*cell, d.chestCostText)) text->text.SetValue(std::to_string(row->cost));
        if (auto text = Match(*cell, d.chestNameText))
            text->text.SetValue(LocalisationString(LocalisationHelper::FormatLocalisationKey("chests_" + id)));
        if (auto button = Match(*cell, d.cardButton))
            button->pressedAction.Subscribe([this, live, id]() {
                if (live.lock()) PurchaseChest(id, completionAction);
            });
    }
}

// Two waits follow each other: the platform store's, which ends in a receipt or in ended, and the
// backend's, which starts once the receipt is sent. The busy screen covers only the first.
void Store::PurchaseIap(const std::string& id, int rewardAmount, Completion completion, sys::Vector2 position) {
    auto* iap = IapManager();
    if (!hud_store::CanPurchase(iap, id)) return;
    BusyScreen(true);
    std::weak_ptr<bool> live = alive;
    auto ended = [this, live]() {
        if (live.lock()) BusyScreen(false);
    };
    auto received = [this, live, id, rewardAmount, completion, position,
                     iap](const Quorvale::Iap::IapManager::ReceiptPtr& receipt) {
        if (!live.lock()) return;
        BusyScreen(false);
        auto* session = hud->Session();
        // Without a session or a receipt nothing is sent, so nothing is confirmed either.
        if (!session || !receipt) return;
        auto command = session->CreateCommand<Common::PurchaseIapCommand>();
        command->receipt = receipt->payload;
        command->iap = id;
        auto sent = std::make_shared<Quorvale::Networking::SessionResponseOperation>();
        // Until the backend has taken it, the purchase stays pending at the platform store.
        sent->completeAction.Subscribe(
            [this, live, id, rewardAmount, completion, position, iap, receipt](const auto&, const auto&) {
                if (!live.lock()) return;
                hud->PlayPurchaseSound();
                iap->ConfirmPurchase(receipt);
                if (MapManager* map = hud->Map()) {
                    map->Trigger(NotificationGemIapSuccess(id));
                    // The amount is the one read from the table when the cell was built, not a
                    // figure from the backend's answer; the completion gets the same number.
                    map->Trigger(NotificationCurrencyAnimateToTarget(Profile::HardCurrency, position, rewardAmount,
                                                                     false, nullptr, nullptr));
                }
                if (completion) completion(StoreResult::PurchasedCurrency, Profile::HardCurrency, rewardAmount);
            });
        session->SendMessage(command, sent);
    };
    iap->PurchaseProduct(id, hud_store::PurchaseOperation(std::move(received), std::move(ended)));
}

void Store::PurchaseExchange(const std::string& id, int rewardAmount, Completion completion, sys::Vector2 position) {
    const auto& row = hud->DataManager()->ExchangeMap().Item(id);
    // The popup takes row->costAmount as a hard-currency price, so a row priced in something else
    // would charge the wrong currency; it throws before anything opens.
    if (row->costCurrencyId != Profile::HardCurrency)
        throw sys::ArgumentException("Cannot use this method to exchange anything except hard currency");
    auto profile = hud->PlayerProfile();
    const int soft = profile ? profile->GetCurrency(Profile::SoftCurrency) : 0;
    std::weak_ptr<bool> live = alive;
    // The popup is given the soft balance as it will be after the exchange: a reward of 500 with
    // 120 held gives 620.
    hud->OpenPopupSpend(
        ReasonsForPurchasing::DollarPack, SpendPanelMode::OverlappingStore, row->costAmount, 0, 0, 0,
        rewardAmount + soft, "store_buy_soft_confirm", "store_buy_soft_title", "store_buy_soft_body",
        [this, live, id, rewardAmount, completion, position](SpendPanelResult result) {
            if (!live.lock()) return;
            // Failure leads to the section where hard currency is sold. Any other result except
            // Success leaves the store as it is, with nothing bought.
            if (result == SpendPanelResult::Failure) {
                SetCurrentSection(Section::HardCurrency);
                return;
            }
            if (result != SpendPanelResult::Success) return;
            if (auto* session = hud->Session()) session->PurchaseExchange(id);
            // The sound, the flying icons and the completion follow the request at once, without
            // waiting for an answer.
            hud->PlayPurchaseSound();
            if (MapManager* map = hud->Map())
                map->Trigger(NotificationCurrencyAnimateToTarget(Profile::SoftCurrency, position, rewardAmount, false,
                                                                 nullptr, nullptr));
            if (completion) completion(StoreResult::PurchasedCurrency, Profile::SoftCurrency, rewardAmount);
        },
        nullptr, 0, "", "");
}

void Store::PurchaseCards(const std::string& id, Completion completion) {
    std::weak_ptr<bool> live = alive;
    // The card popup reports after the store has gone too: the purchase still goes out.
    MapHud* owner = hud;
    hud->OpenPopupSpendCard(id, RemainingToday(id),
                            [this, live, owner, id, completion](SpendCardState state, int count) {
                                // The count and the state are judged separately: BuyHard with a
                                // count of 2 first sends those two cards and then shows the
                                // hard-currency section, while Cancelled sends nothing whatever
                                // the count.
                                if (state != SpendCardState::Cancelled && count > 0) {
                                    if (auto* session = owner->Session()) {
                                        auto command = session->CreateCommand<Common::PurchaseCardCommand>();
                                        command->identifier = id;
                                        command->amount = count;
                                        session->SendMessage(command);
                                    }
                                    if (live.lock()) RefreshBlueprints();
                                    if (completion) completion(StoreResult::PurchasedBlueprint, id, count);
                                }
                                if (state == SpendCardState::BuyHard && live.lock())
                                    SetCurrentSection(Section::HardCurrency);
                            });
}

// The popup only settles whether to buy; the chest itself comes with a notification. The two
// listeners below stand for its two outcomes, and both are set before the request goes out so that
// a quick answer is not missed.
void Store::PurchaseChest(const std::string& id, Completion completion) {
    const auto& row = hud->DataManager()->ChestPurchaseMap().Item(id);
    if (row->currency != Profile::HardCurrency)
        throw sys::ArgumentException("Cannot use this method to buy chests with anything except hard currency");
    std::weak_ptr<bool> live = alive;
    hud->OpenPopupBuyChest(id, row->cost, [this, live, id, completion](ChestOpeningResult result) {
        if (!live.lock()) return;
        if (result == ChestOpeningResult::CannotAfford) {
            SetCurrentSection(Section::HardCurrency);
            return;
        }
        hud->PlayPurchaseSound();
        MapManager* map = hud->Map();
        auto* session = hud->Session();
        if (!map || !session) return;
        map->Listen<Common::PurchaseChestCompeteAction>(
            &listener, std::function<void(const Common::PurchaseChestCompeteAction&)>(
                           [this, live, id, completion, map](const Common::PurchaseChestCompeteAction& a) {
                               if (!live.lock()) return;
                               // Stopping listening may drop this handler: go on with copies.
                               Store* self = this;
                               const std::string chestId = id;
                               const Completion done = completion;
                               MapHud* owner = hud;
                               // Each outcome removes both chest listeners, or the unused one
                               // would stay and react to the next chest as well. Stopping by type
                               // leaves the daily-card listeners, which share the same key, in
                               // place.
                               map->StopListener<Common::PurchaseChestCompeteAction>(&self->listener);
                               map->StopListener<NotificationPurchaseChestFailed>(&self->listener);
                               self->BusyScreen(false);
                               // A failed answer only gives the screen back.
                               if (a.StatusCode != 200 || !a.Response) return;
                               std::map<std::string, int> cards;
                               if (a.Response->cardMap)
                                   for (const auto& entry : *a.Response->cardMap) cards[entry.Key] = entry.Value;
                               // The caller hears PurchasedChest first and then Closed, because
                               // Close reports through completionAction. The chest opens last,
                               // from local copies and the owner, since the panel is already
                               // closing by then.
                               if (done) done(StoreResult::PurchasedChest, chestId, 1);
                               self->Close();
                               owner->OpenPurchasedChest(std::move(cards), chestId, nullptr);
                           }));
        // A failed purchase gives the screen back; its error stays the session's to show.
        map->Listen<NotificationPurchaseChestFailed>(
            &listener, std::function<void(const NotificationPurchaseChestFailed&)>(
                           [this, live, map](const NotificationPurchaseChestFailed&) {
                               if (!live.lock()) return;
                               Store* self = this;
                               map->StopListener<Common::PurchaseChestCompeteAction>(&self->listener);
                               map->StopListener<NotificationPurchaseChestFailed>(&self->listener);
                               self->BusyScreen(false);
                           }));
        // Shown before the request, so that an answer arriving during the call hides it after it
        // was shown and not before.
        BusyScreen(true);
        session->PurchaseChest(id);
    });
}

void Store::Refresh() {
    // Nothing is updated during a close or behind a busy screen, so the timer can't start a card
    // refresh in the middle of a purchase.
    if (closing || BusyScreenShown()) return;
    auto& d = *StorePanelData;
    auto* session = hud->Session();
    // refreshingCards is tested before the timer is updated, so an expired timer sends one request
    // and not one per Refresh; the success or failure listener clears it.
    if (d.blueprintTimer && session && !refreshingCards &&
        d.blueprintTimer->UpdateTimer(static_cast<int>(session->CurrentTime()))) {
        refreshingCards = true;
        std::weak_ptr<bool> live = alive;
        // The old cells go, and the request is sent, only once the card popup has closed, so the
        // popup isn't left offering cards whose cells have been removed.
        hud->ClosePopupSpendCard([this, live]() {
            if (!live.lock()) return;
            DepopulateBlueprints();
            BusyScreen(true);
            if (auto* commands = hud->Session()) commands->RefreshDailyCards();
        });
    }
    if (offers && offers->Refresh() && d.offersSelector) d.offersSelector->SetCurrentState(Toggle::Off);
}

void Store::Close() { Close(completionAction); }

void Store::Close(Completion completion) {
    // Guards against a second close, including one made by the completion below, which would
    // otherwise report Closed twice and start another fade.
    if (closing) return;
    closing = true;
    inputBlocker.reset();
    MapHud* owner = hud;
    // Holds the panel until this function returns, because the close, the completion or finish may
    // drop the other references to it.
    auto self = Self();
    Panel::Close();
    Offers::Release(owner, offers);
    if (completion) completion(StoreResult::Closed, std::string(), 0);
    auto& d = *StorePanelData;
    // The panel stays visible while it fades, so its controls are switched off to keep a late tap
    // from starting a purchase.
    if (d.rootCanvasGroup) d.rootCanvasGroup->interactable.SetValue(false);
    std::weak_ptr<bool> live = alive;
    auto finish = [this, live, owner]() {
        if (!live.lock()) return;
        Unload(MapHudHideMode::Quick, false);
        if (owner) owner->SetInteractable(true);
    };
    // A fade-in that has not moved yet has nothing to play backwards, so PlayThen is given no
    // animation in place of one already at its start.
    std::shared_ptr<Animate> animate = d.rootPanelFade;
    if (animate && animate->NormalizedPlaybackTime() <= 0.0f) animate.reset();
    panels_detail::PlayThen(animate, Animate::State::Backward, finish);
    // This also removes any chest listeners still waiting. finish may have unloaded the panel
    // already, and listener is a member, so this line relies on self still holding the panel.
    if (MapManager* map = owner ? owner->Map() : nullptr) map->StopListener(&listener);
}

}  // namespace Fennmoor
