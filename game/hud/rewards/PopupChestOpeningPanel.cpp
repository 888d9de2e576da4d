/*
 * Setup stores the mode and its keys, turns the chest's contents into a list of pending cells and
 * picks the image and title. Refresh then keeps the price and button text current and builds the
 * grid step by step from that list. Confirming and closing both end in the two-argument Close,
 * which notifies the caller or opens the store first and unloads the panel once the fade has run
 * backward. The closing flag set there is never cleared and stops later refreshes, confirmations
 * and closes. Button and fade callbacks test the alive token before touching the panel.
 */
#include "game/hud/rewards/PopupChestOpeningPanel.hpp"

#include <algorithm>
#include <cctype>
#include <map>

#include "engine/lang/enum.hpp"
#include "framework/data/localisation/LocalisationHelper.hpp"
#include "framework/ui/nodes/UiDataStorageNodeList.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/data/records/economy/DataStorageCardPack.hpp"
#include "game/data/records/economy/DataStorageChestPurchase.hpp"
#include "game/data/records/economy/DataStorageEventCardPack.hpp"
#include "game/data/records/town/DataStorageBuilding.hpp"
#include "game/ui/panels/UiDataPanels.hpp"

namespace Fennmoor {

using Hud = MapManager::MapHud;
using Popup = Hud::PopupChestOpeningPanel;
using Animate = Quorvale::Ui::UiDataStorageNodeAnimate;
using Toggle = Quorvale::Ui::UiDataStorageNodeSelectorToggle::State;
using Cell = Quorvale::Ui::UiDataStorageNodeCell;
using List = Quorvale::Ui::UiDataStorageNodeList;

namespace {
std::string Lower(std::string text) {
    // The unsigned char parameter matters: std::tolower is undefined for most negative values,
    // which a plain char can hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}
Quorvale::Localisation::LocalisationString LocKey(const std::string& key) {
    return Quorvale::Localisation::LocalisationString("loc_" + Lower(key));
}
// Sums repeated ids and keeps the order in which they first appear, which the map alone would lose
// by sorting its keys. Groups a:2, b:1, a:3 give the order a, b with counts 5 and 1. The count
// test must come before the +=, since operator[] inserts the key.
void AddPack(std::map<std::string, int>& cards, std::vector<std::string>& order, const DataStorageBaseCardPack& pack) {
    for (const auto& group : pack.groupList) {
        if (!cards.count(group.id)) order.push_back(group.id);
        cards[group.id] += group.count;
    }
}
}  // namespace

Popup::PopupChestOpeningPanel(std::shared_ptr<Quorvale::IScene> uiScene, Quorvale::Ui::UiDataStorage* uiData)
    : Panel(std::move(uiScene), uiData) {
    ChestOpeningPanelData = GetPanelData<UiDataPanelPopupChestOpening>();
}

int Popup::HardCurrency() const {
    auto profile = hud ? hud->PlayerProfile() : nullptr;
    return profile ? profile->GetCurrency(Profile::HardCurrency) : 0;
}

// Returns the first pack for the stored prize id whose level range, inclusive at both ends, holds
// the city level: a pack for 3 to 5 matches 3, 4 and 5. Null means no data, no profile, no match
// or a lookup that threw, so both callers test the result.
std::shared_ptr<DataStorageEventCardPack> Popup::PrizePack() const {
    auto* data = hud->DataManager();
    auto profile = hud->PlayerProfile();
    if (!data || !profile) return nullptr;
    const int level = profile->CityLevel();
    // Without the event's sheet there is no pack to show.
    try {
        for (const auto& pack : data->EventCardPackMap().Values())
            if (pack && pack->prizeId == id && pack->minimumCityLevel <= level && level <= pack->maximumCityLevel)
                return pack;
    } catch (const sys::Exception& error) {
        Quorvale::DebugLogging::LogError(Hud::LogCategory, error.what());
    }
    return nullptr;
}

void Popup::Setup(MapHud* owner, std::function<void(ChestOpeningResult)> completionAction, Mode chestMode,
                  int chestIndex, const std::string& purchaseId, int hardCost) {
    if (chestMode != Mode::Open && chestMode != Mode::Purchase && chestMode != Mode::Event)
        throw sys::NotImplementedException();
    mode = chestMode;
    index = chestIndex;
    id = purchaseId;
    cost = hardCost;
    Panel::Setup(owner);
    auto& d = *ChestOpeningPanelData;
    // The handlers capture a raw this, so they also hold a weak reference to the alive token: once
    // the panel is destroyed the lock fails and this is not touched.
    std::weak_ptr<bool> live = alive;
    if (d.closeButton) d.closeButton->pressedAction.Subscribe([this, live]() {
        if (live.lock()) Close();
    });
    if (d.confirmButton) d.confirmButton->pressedAction.Subscribe([this, live, completionAction]() {
        if (live.lock()) Confirm(completionAction);
    });
    if (d.rootPanelFade && d.rootPanelFade->AnimationLength() > 0.0f) {
        if (auto* ui = Manager()) inputBlocker = ui->BlockInput();
        // The subscription id is known only after Subscribe returns, so the handler reads it from
        // a shared box filled by the assignment. The weak pointer stops the node's own handler
        // from keeping the node alive.
        auto once = std::make_shared<sys::SubscriptionId>();
        std::weak_ptr<Animate> weak = d.rootPanelFade;
        *once = d.rootPanelFade->reachedEndOfPlaybackEvent.Subscribe([this, live, weak, once]() {
            if (auto fade = weak.lock()) fade->reachedEndOfPlaybackEvent.Unsubscribe(*once);
            if (live.lock()) inputBlocker.reset();
        });
    }
    // A fade with no length jumps straight to its end state; no input blocker was taken for it
    // above.
    if (d.rootPanelFade)
        d.rootPanelFade->SetAnimateState(d.rootPanelFade->AnimationLength() > 0.0f ? Animate::State::Forward
                                                                                    : Animate::State::End);
    // SetupCardCounts goes first because it range-checks the chest slot that SetupChestImage then
    // indexes without a check.
    SetupCardCounts();
    SetupChestImage();
}

// Gathers ids and amounts for the mode, splits them into totals and queues an entry for each
// positive total. An entry starts with a null cell, which is how Populate knows it is still to be
// built.
void Popup::SetupCardCounts() {
    auto* data = hud->DataManager();
    if (!data) throw sys::NullReferenceException();
    std::map<std::string, int> cards;
    std::vector<std::string> order;
    switch (mode) {
        case Mode::Open: {
            auto profile = hud->PlayerProfile();
            if (!profile || !profile->ChestList || index < 0 || index >= static_cast<int>(profile->ChestList->size()))
                throw sys::ArgumentOutOfRangeException("index", "There is no chest at slot " + std::to_string(index));
            AddPack(cards, order, *data->CardPackMap().Item((*profile->ChestList)[static_cast<std::size_t>(index)]->packId));
            break;
        }
        case Mode::Purchase:
            for (const auto& entry : data->ChestPurchaseMap().Item(id)->CardMap()) {
                if (!cards.count(entry.Key)) order.push_back(entry.Key);
                cards[entry.Key] += entry.Value;
            }
            break;
        case Mode::Event:
            if (auto pack = PrizePack()) AddPack(cards, order, *pack);
            break;
        default:
            throw sys::NotImplementedException();
    }
    // The cards entry counts cards only: the soft and hard amounts have entries of their own.
    int total = 0, soft = 0, hard = 0, rare = 0, epic = 0;
    for (const auto& key : order) {
        const int count = cards[key];
        if (key == Profile::SoftCurrency) {
            soft += count;
            continue;
        }
        if (key == Profile::HardCurrency) {
            hard += count;
            continue;
        }
        total += count;
        // A key that is not a building currency is compared as it stands, while a building's key
        // is replaced by its card rarity. Rare and epic cards also stay in total: "rare" 2, an
        // epic building's 3 and soft currency 50 give total 5, rare 2, epic 3, soft 50.
        std::string rarity = key;
        if (data->IsBuildingCurrency(key)) rarity = Lower(sys::EnumToString(data->BuildingMap().Item(key)->cardRarity));
        if (rarity == "rare") rare += count;
        if (rarity == "epic") epic += count;
    }
    chestCellList.clear();
    auto add = [this](int number, const char* sheet, const char* key, CardState state) {
        if (number <= 0) return;
        chestCellList.push_back({nullptr, state, number, "loc_" + std::string(sheet) + "_" + key});
    };
    add(total, "chestopening", "cards", CardState::common);
    add(rare, "chestopening", "rare", CardState::rare);
    add(epic, "chestopening", "epic", CardState::epic);
    add(soft, "store", "soft_currency_title", CardState::soft);
    add(hard, "store", "hard_currency_title", CardState::hard);
    numberOfCells = static_cast<int>(chestCellList.size());
    auto& d = *ChestOpeningPanelData;
    if (d.softCurrencySelector) d.softCurrencySelector->SetCurrentState(soft <= 0 ? Toggle::Off : Toggle::On);
    if (d.cardSoftCostText) d.cardSoftCostText->text.SetValue(std::to_string(soft));
}

void Popup::SetupChestImage() {
    auto* data = hud->DataManager();
    std::string image;
    switch (mode) {
        case Mode::Open: {
            auto profile = hud->PlayerProfile();
            const std::string packId = (*profile->ChestList)[static_cast<std::size_t>(index)]->packId;
            const std::string rank = Lower(sys::EnumToString(data->CardPackMap().Item(packId)->rank));
            image = hud->GetChestReference(packId, rank);
            titleKey = "chests_" + rank;
            break;
        }
        case Mode::Event: {
            auto* accessor = hud->GameSession();
            const std::string eventId = accessor ? accessor->EventId().value_or("") : "";
            image = hud->GetEventChestReference(eventId, Lower(id));
            auto pack = PrizePack();
            titleKey = "eventlocalisation_" + eventId + "_" + (pack ? Lower(sys::EnumToString(pack->chestType)) : "");
            break;
        }
        case Mode::Purchase: {
            // The image follows the chest type but the title follows the purchase id, so two store
            // chests of one type can carry different titles.
            const std::string rank = Lower(sys::EnumToString(data->ChestPurchaseMap().Item(id)->chestType));
            image = hud->GetChestReference(std::string(), rank);
            titleKey = "chests_" + id;
            break;
        }
        default:
            throw sys::NotImplementedException();
    }
    auto& d = *ChestOpeningPanelData;
    if (d.chestImage) d.chestImage->SetReference(image);
    if (d.chestTypeText) d.chestTypeText->text.SetValue(LocKey(titleKey));
}

// Open mode asks the session at each call, so Refresh and Confirm both work with the current
// price, while Purchase keeps the one given to Setup. Without a session the cost reads as 0.
int Popup::CurrentCost() {
    switch (mode) {
        case Mode::Event:
            return 0;
        case Mode::Purchase:
            return cost;
        case Mode::Open: {
            auto* accessor = hud->GameSession();
            return accessor ? accessor->GetChestUnlockCost(index) : 0;
        }
        default:
            throw sys::NotImplementedException();
    }
}

void Popup::Refresh() {
    if (closing) return;
    RefreshConfirm();
    Populate();
    HideCostWhenNone();
}

void Popup::RefreshConfirm() {
    const int now = CurrentCost();
    auto& d = *ChestOpeningPanelData;
    // The comparison is strict: a balance of 10 against a price of 10 still shows the confirm
    // text, and 9 shows the store text.
    if (d.confirmText)
        d.confirmText->text.SetValue(LocKey(HardCurrency() < now ? "popups_confirm_open_store" : "popups_chestopen_confirm"));
    if (d.hardCostText) d.hardCostText->text.SetValue(std::to_string(now));
}

// Each call adds at most one row or one cell, spreading the cloning over successive refreshes.
// Four entries in three columns take six calls: row 0, cells 0, 1 and 2, row 1, then cell 3. If
// cloning a cell yields null, the entry stays pending and the next call tries it again.
void Popup::Populate() {
    auto& d = *ChestOpeningPanelData;
    auto* ui = Manager();
    if (!ui || !d.verticalList) return;
    for (std::size_t i = 0; i < chestCellList.size(); ++i) {
        auto& entry = chestCellList[i];
        if (entry.cell) continue;
        const std::size_t row = i / CollumnCount;
        if (row == rowList.size()) {
            rowList.push_back(ui->CloneListElement<List>(*this, *d.verticalList, std::string(), false));
            return;
        }
        entry.cell = ui->CloneListElement<Cell>(*this, *rowList[row], std::string(), false);
        if (!entry.cell) return;
        if (auto text = d.cardCountText ? entry.cell->FindNode<Quorvale::Ui::UiDataStorageNodeRawText>(d.cardCountText.get()) : nullptr)
            text->text.SetValue(std::to_string(entry.numberOfCards));
        if (auto text = d.cardRarityText ? entry.cell->FindNode<Quorvale::Ui::UiDataStorageNodeText>(d.cardRarityText.get()) : nullptr)
            text->text.SetValue(Quorvale::Localisation::LocalisationString(entry.cardRarity));
        if (auto state = d.baseImageSelector
                             ? entry.cell->FindNode<Quorvale::Ui::UiDataStorageNodeSelectorBaseImage>(d.baseImageSelector.get())
                             : nullptr)
            state->SetCurrentState(entry.cardState);
        if (auto atLeast = d.atLeastSelector
                               ? entry.cell->FindNode<Quorvale::Ui::UiDataStorageNodeSelectorToggle>(d.atLeastSelector.get())
                               : nullptr)
            atLeast->SetCurrentState(entry.cardState == CardState::rare || entry.cardState == CardState::epic ? Toggle::On
                                                                                                          : Toggle::Off);
        return;
    }
}

void Popup::HideCostWhenNone() {
    if (mode != Mode::Open) return;
    auto& d = *ChestOpeningPanelData;
    auto* accessor = hud->GameSession();
    if (d.priceToggle && accessor)
        d.priceToggle->SetCurrentState(accessor->GetChestUnlockCost(index) <= 0 ? Toggle::Off : Toggle::On);
}

void Popup::Confirm(std::function<void(ChestOpeningResult)> completionAction) {
    if (closing) return;
    switch (mode) {
        case Mode::Event:
            Close();
            return;
        case Mode::Purchase: {
            // The result is settled before closing. A shortage here is reported to the caller,
            // whereas Open mode below goes to the store and does not call the completion.
            const auto result = HardCurrency() < cost ? ChestOpeningResult::CannotAfford : ChestOpeningResult::Success;
            Close(std::nullopt, [completionAction, result]() {
                if (completionAction) completionAction(result);
            });
            return;
        }
        case Mode::Open:
            if (HardCurrency() < CurrentCost()) {
                OpenStore(Section::HardCurrency);
                return;
            }
            Close(std::nullopt, [completionAction]() {
                if (completionAction) completionAction(ChestOpeningResult::Success);
            });
            return;
        default:
            throw sys::NotImplementedException();
    }
}

void Popup::Close() { Close(std::nullopt, nullptr); }

void Popup::OpenStore(Section section) { Close(section, nullptr); }

void Popup::Close(std::optional<Section> storeSection, std::function<void()> completionAction) {
    if (closing) return;
    // Set before any outside code runs, so a completion action that closes this panel again
    // returns at the guard.
    closing = true;
    inputBlocker.reset();
    MapHud* owner = hud;
    Panel::Close();
    // Whatever section was asked for, the shortage is of hard currency.
    if (storeSection && owner)
        owner->OpenStore(nullptr, Section::HardCurrency);
    else if (completionAction)
        completionAction();
    auto& d = *ChestOpeningPanelData;
    if (d.rootCanvasGroup) d.rootCanvasGroup->interactable.SetValue(false);
    const bool toStore = storeSection.has_value();
    std::weak_ptr<bool> live = alive;
    // Shared by the immediate and the animated ending. The HUD is made interactive again here only
    // when the store was not asked for.
    auto finish = [this, live, owner, toStore]() {
        if (!live.lock()) return;
        Unload(MapHudHideMode::Quick, false);
        if (!toStore && owner) owner->SetInteractable(true);
    };
    auto fade = d.rootPanelFade;
    // With no fade, no length or a position already at the start there is nothing to play back, so
    // the panel is unloaded without waiting for the start event.
    if (!fade || fade->AnimationLength() <= 0.0f || fade->NormalizedPlaybackTime() <= 0.0f) {
        finish();
        return;
    }
    auto once = std::make_shared<sys::SubscriptionId>();
    std::weak_ptr<Animate> weak = fade;
    *once = fade->reachedStartOfPlaybackEvent.Subscribe([weak, once, finish]() {
        if (auto node = weak.lock()) node->reachedStartOfPlaybackEvent.Unsubscribe(*once);
        finish();
    });
    fade->SetAnimateState(Animate::State::Backward);
}

}  // namespace Fennmoor
