/*
 * Fills the decoration shop with cards, sells and places the chosen decoration, and grants free
 * ones earned through a social link or an e-mail sign-up. Setup orders the cards, and Refresh
 * clones them one per pass and filters them by the current tab. A press goes through OnPressed to
 * AddDecoration, which places an owned decoration or buys it first and comes back once the
 * purchase completes. The social path keeps its progress in the stored preferences, so a reward
 * can be picked up after a return or a restart. Callbacks hold the menu weakly, because it may
 * close before they run.
 */
#include "game/hud/panels/DecorationMenuPanel.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/services/browser.hpp"
#include "engine/core/services/prefs.hpp"
#include "engine/lang/enum.hpp"
#include "engine/lang/errors.hpp"
#include "framework/core/logging/DebugLogging.hpp"
#include "framework/data/localisation/LocalisationHelper.hpp"
#include "framework/data/localisation/LocalisationString.hpp"
#include "framework/session/SessionResponseOperation.hpp"
#include "framework/ui/nodes/UiTextNodes.hpp"
#include "framework/ui/nodes/UiValueNodes.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/data/records/town/DataStorageDecoration.hpp"
#include "game/hud/MapHudPopups.hpp"
#include "game/hud/panels/PanelAnimation.hpp"
#include "game/map/DecorationManager.hpp"
#include "game/map/MapDecoration.hpp"
#include "game/session/ShellNotifications.hpp"

namespace Fennmoor {

using Hud = MapManager::MapHud;
using Menu = Hud::DecorationMenuPanel;
using panels_detail::Animate;
using Toggle = Quorvale::Ui::selector_detail::ToggleState;
using Operation = Quorvale::Networking::SessionResponseOperation;

namespace {
std::string FormatKey(const std::string& key) {
    return Quorvale::Localisation::LocalisationHelper::FormatLocalisationKey(key);
}
// The panel's nodes serve as keys here: the look-up gives the cell's own counterpart of a panel
// node. The result is null when the panel lacks the node, so callers test it before use.
template <class T>
std::shared_ptr<T> InCell(const Menu::Cell& cell, const std::shared_ptr<T>& node) {
    return node ? cell.FindNode<T>(node.get()) : nullptr;
}
}  // namespace

// The registered name is a literal, so renaming the C++ class does not change it. The base is the
// session's game command, which lets CreateCommand and SendMessage handle this type like the other
// commands.
void Menu::HasSubscribedCommand::Describe(sys::TypeBuilder<HasSubscribedCommand>& t) {
    t.Named("Fennmoor.MapManager+MapHud+DecorationMenuPanel+HasSubscribedCommand", "Fennmoor")
        .Base<GameSessionManager::GameSessionCommon::GameCommand>();
}

// The panel data can be null, and most methods test for it. InitialiseCell and RefreshCell do not:
// they rely on Refresh having checked it before it reaches a card.
Menu::DecorationMenuPanel(std::shared_ptr<Quorvale::IScene> uiScene, Quorvale::Ui::UiDataStorage* uiData)
    : Panel(std::move(uiScene), uiData) {
    DecorationPanelData = GetPanelData<UiDataPanelDecorationMenu>();
}

// Gives up loads still pending for the cards when the menu goes. A card that was not cloned yet
// adds a null entry to the list.
Menu::~DecorationMenuPanel() {
    std::vector<std::shared_ptr<Quorvale::Ui::UiDataStorageNode>> cards;
    for (const auto& card : decorationCellList) cards.push_back(card.cell);
    DropPendingLoads(cards);
}

// ---- the stored social reward ----

bool Menu::SubscribingToList() { return engine::Preferences::GetInt(SubscribingToListKey, 0) != 0; }
// Saved at once rather than at exit, so the sign-up is still known if the application ends while
// the player is away.
void Menu::SetSubscribingToList(bool value) {
    engine::Preferences::SetInt(SubscribingToListKey, value ? 1 : 0);
    engine::Preferences::Save();
}
// The presence of the key is the flag, whatever its value. Clearing therefore deletes the key;
// storing an empty id would still count as a pending reward.
bool Menu::PurchasingDecoration() { return engine::Preferences::HasKey(PurchaseDecorationKey); }
std::string Menu::PurchasedDecorationId() { return engine::Preferences::GetString(PurchaseDecorationKey, ""); }
void Menu::SetPurchasedDecorationId(const std::string& id) {
    engine::Preferences::SetString(PurchaseDecorationKey, id);
    engine::Preferences::Save();
}
void Menu::ClearPurchasingDecoration() {
    engine::Preferences::DeleteKey(PurchaseDecorationKey);
    engine::Preferences::Save();
}

// ---- helpers ----

std::shared_ptr<Menu> Menu::SelfMenu() { return std::static_pointer_cast<DecorationMenuPanel>(Self()); }

void Menu::SetInteractable(bool value) {
    if (DecorationPanelData && DecorationPanelData->rootCanvasGroup)
        DecorationPanelData->rootCanvasGroup->interactable.SetValue(value);
}

// Gives null when there is no hud, no data manager or no such id. Callers treat a null row as a
// decoration to skip.
std::shared_ptr<DataStorageDecoration> Menu::Data(const std::string& decorationId) const {
    // The data manager's record, as the decoration manager's own look-up gives it.
    std::shared_ptr<DataStorageDecoration> row;
    auto* data = hud ? hud->DataManager() : nullptr;
    if (data) data->DecorationMap().TryGetValue(decorationId, row);
    return row;
}

// Counts the placed decorations of one type by walking the profile's list, skipping null entries.
// Without a profile or a list the count is 0.
int Menu::PlacedCount(const std::string& decorationId) const {
    auto profile = hud ? hud->PlayerProfile() : nullptr;
    if (!profile || !profile->DecorationList) return 0;
    return static_cast<int>(std::count_if(profile->DecorationList->begin(), profile->DecorationList->end(),
                                          [&](const auto& d) { return d && d->decorationId == decorationId; }));
}

// Without a profile the balance is 0, so any price above 0 counts as unaffordable.
int Menu::Balance(const std::string& currency) const {
    auto profile = hud ? hud->PlayerProfile() : nullptr;
    return profile ? profile->GetCurrency(currency) : 0;
}

// The tab test compares the row's type text with the enumerator's name. Renaming a DecorationMode
// value without changing the data would empty its tab.
bool Menu::InTab(const std::string& decorationId) const {
    auto row = Data(decorationId);
    return row && row->type == sys::EnumToString(decorationMode);
}

// Changes the mode and the tab selector only. The cards follow on the next Refresh, which tests
// each one against the new mode.
void Menu::SetMode(DecorationMode mode) {
    decorationMode = mode;
    if (DecorationPanelData && DecorationPanelData->selectorDecorationMode)
        DecorationPanelData->selectorDecorationMode->SetCurrentState(mode);
}

// ---- set-up and frames ----

void Menu::Setup(MapHud* owner, std::function<void(std::string)> completion) {
    // The base set-up comes first because Populate and the code after it read the hud.
    Panel::Setup(owner);
    completionAction = std::move(completion);
    MapHud::StoreHasSeenDecorationMenu(true);
    std::weak_ptr<Panel> weak = Self();
    // The callbacks below are stored in nodes the panel itself holds. A shared pointer in them
    // would make a cycle and keep the menu alive, so they lock a weak one on each call.
    auto self = [weak]() { return std::static_pointer_cast<DecorationMenuPanel>(weak.lock()); };
    Populate([self](std::string id) {
        if (auto menu = self()) menu->OnPressed(id);
    });
    auto& data = DecorationPanelData;
    if (data) {
        if (data->closeButton)
            data->closeButton->pressedAction.Subscribe([self]() {
                if (auto menu = self()) menu->Close();
            });
        SetMode(DecorationMode::structure);
        for (const auto& [button, mode] : {std::pair{data->natureButton, DecorationMode::nature},
                                           std::pair{data->ornamentButton, DecorationMode::flag},
                                           std::pair{data->structureButton, DecorationMode::structure},
                                           std::pair{data->specialButton, DecorationMode::special}}) {
            if (!button) continue;
            // The init-capture copies the mode into the handler. Before C++20 a structured binding
            // cannot be captured by its plain name.
            button->pressedAction.Subscribe([self, mode = mode]() {
                if (auto menu = self()) menu->SetMode(mode);
            });
        }
        // The menu takes no presses while it fades in; the end of the fade unlocks it. That
        // callback holds the nodes weakly, as the panel may be gone by then.
        SetInteractable(false);
        std::weak_ptr<UiDataPanelDecorationMenu> nodes = data;
        panels_detail::PlayThen(data->panelFade, Animate::State::Forward, [nodes]() {
            if (auto n = nodes.lock(); n && n->rootCanvasGroup) n->rootCanvasGroup->interactable.SetValue(true);
        });
    }
    // These two figures feed the overall limit test in RefreshCell, so they are read here before
    // the first card is filled. Without a decoration manager they keep their earlier values.
    if (auto* decorations = hud->Map()->AcquiredManager<DecorationManager>()) {
        overallNumberOfDecorations = decorations->GetOverallDecorationNumber();
        overallDecorationLimit = decorations->GetDecorationLimit();
    }
    if (data && data->overallAmount) data->overallAmount->text.SetValue(std::to_string(overallNumberOfDecorations));
    if (data && data->overallLimit) data->overallLimit->text.SetValue(std::to_string(overallDecorationLimit));
    hud->Map()->Trigger(NotificationDecorationMenuOpened());
    // A sign-up left open by an earlier visit has to be confirmed with the session first.
    // Otherwise a stored social decoration, if there is one, is claimed straight away.
    if (SubscribingToList())
        CheckSubscription();
    else
        HandleGameReturnOrRestart();
}

// Lists what the city can add now in data order, then the locked decorations by rising level. With
// city level 3 and the data order A (5), B (2), C (4), D (3), the list becomes B, D, C, A. It
// appends without clearing, so a second call would double the cards.
void Menu::Populate(const std::function<void(std::string)>& cellPressedAction) {
    auto* data = hud->DataManager();
    auto* session = hud->GameSession();
    if (!data || !session) return;
    const int city = session->CityLevel();
    std::vector<std::pair<std::string, int>> later;
    for (const auto& id : data->DecorationIdList()) {
        auto row = Data(id);
        if (!row || !session->CanAccessDecoration(id)) continue;
        if (row->levelLegacy <= city)
            decorationCellList.push_back(DecorationCell{id, cellPressedAction, nullptr});
        else
            later.emplace_back(id, row->levelLegacy);
    }
    // A stable sort keeps decorations of equal level in their data order.
    std::stable_sort(later.begin(), later.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    for (const auto& [id, level] : later) decorationCellList.push_back(DecorationCell{id, cellPressedAction, nullptr});
}

// Shows or hides the cards already cloned, then clones at most one more and stops, which spreads
// the cost over several passes. With three cards, the first pass clones card 1, the second updates
// card 1 and clones card 2, and the third clones card 3. If a clone comes back null, the same card
// is tried again on the next pass.
void Menu::Refresh() {
    if (closing || !DecorationPanelData || !DecorationPanelData->horizontalList) return;
    auto& list = *DecorationPanelData->horizontalList;
    for (auto& card : decorationCellList) {
        const bool shown = InTab(card.Id);
        if (card.cell) {
            if (shown)
                list.EnableNode(card.cell);
            else
                list.DisableNode(card.cell);
            if (refreshCell) RefreshCell(*card.cell, card.Id);
            continue;
        }
        auto* ui = Manager();
        if (!ui) break;
        card.cell = ui->CloneListElement<Cell>(*this, list, card.Id, !shown);
        if (card.cell) InitialiseCell(*card.cell, card.Id, card.PressedAction);
        break;
    }
    // Clearing the flag is right even when the loop stopped early: the cards behind that point
    // have no cell yet, and InitialiseCell ends with a RefreshCell of its own.
    refreshCell = false;
}

// Fills everything on a fresh clone, including the parts that stay fixed such as name, picture and
// size. What changes with stock, counts and limits is written again by RefreshCell.
void Menu::InitialiseCell(Cell& cell, const std::string& id, const std::function<void(std::string)>& pressed) {
    const auto& panel = *DecorationPanelData;
    auto row = Data(id);
    if (!row) return;
    const int cost = hud->GameSession()->GetDecorationPurchaseCost(id);
    const int city = hud->GameSession()->CityLevel();
    const int stock = hud->GetDecorationCardsOwned(id);
    if (auto node = InCell(cell, panel.numberOwnedText)) node->text.SetValue(std::to_string(PlacedCount(id)));
    if (auto node = InCell(cell, panel.numberStoredText)) node->text.SetValue(std::to_string(stock));
    if (row->sizeLabel == "none") {
        if (auto node = InCell(cell, panel.sizeDisplayed)) node->SetCurrentState(Toggle::Off);
    } else {
        if (auto node = InCell(cell, panel.sizeDisplayed)) node->SetCurrentState(Toggle::On);
        if (auto node = InCell(cell, panel.sizeText))
            node->text.SetValue(Quorvale::Localisation::LocalisationString(FormatKey("decorations_" + row->sizeLabel)));
    }
    // The selector reads the other way round from its name: Off marks a locked card and On an
    // available one. Levels count from 0 in the data and from 1 on screen, so a row with level 4
    // shows 5.
    if (city < row->levelLegacy) {
        if (auto node = InCell(cell, panel.selectorDecorationLocked)) node->SetCurrentState(Toggle::Off);
        if (auto node = InCell(cell, panel.cardUnlockLevelText)) node->text.SetValue(std::to_string(row->levelLegacy + 1));
    } else if (auto node = InCell(cell, panel.selectorDecorationLocked)) {
        node->SetCurrentState(Toggle::On);
    }
    // Off stands for at least one card in stock, which can be placed without paying; On stands for
    // a decoration that has to be obtained first.
    if (auto node = InCell(cell, panel.canPlace)) node->SetCurrentState(stock >= 1 ? Toggle::Off : Toggle::On);
    if (auto node = InCell(cell, panel.cardImage)) {
        // A sprite look-up that throws costs the card its picture only. The error is logged and
        // the name, price and button are still filled in.
        try {
            node->SetReference(hud->SpriteName(hud->GetDecorationSpriteParameters(id)));
        } catch (const std::exception& e) {
            Quorvale::DebugLogging::LogError(Hud::LogCategory, "No card picture for " + id + ": " + e.what());
        }
    }
    if (auto node = InCell(cell, panel.nameText))
        node->text.SetValue(Quorvale::Localisation::LocalisationString(FormatKey("decorations_" + id)));

    auto price = InCell(cell, panel.cardPriceText);
    auto unaffordable = InCell(cell, panel.cardPriceUnaffordableText);
    auto afford = InCell(cell, panel.selectorCanAfford);
    if (unaffordable) unaffordable->text.SetValue(std::to_string(cost));
    const bool soft = row->costType == "soft";
    const auto& prefixNode = soft ? panel.softCurrencyString : panel.HardCurrencyString;
    const std::string prefix = prefixNode ? prefixNode->value : std::string();
    if (auto node = InCell(cell, panel.selectorCurrencyType)) node->SetCurrentState(soft ? Toggle::On : Toggle::Off);
    if (afford && Balance(soft ? Profile::SoftCurrency : Profile::HardCurrency) < cost)
        afford->SetCurrentState(Toggle::Off);
    for (const auto& text : {price, unaffordable})
        if (text) text->prefix.SetValue(prefix);
    if (!soft && price) price->colour.SetValue(sys::Color{0x34 / 255.0f, 0x43 / 255.0f, 0x55 / 255.0f, 1.0f});  // "#344355FF"
    if (price) {
        // This runs after the loop that set the currency prefix, because a free decoration must
        // show its text without one. With social entries the text key is "decorations_social" plus
        // the id, otherwise "buildmenu_free". If no translation is found, the key itself is shown.
        if (cost <= 0) {
            price->prefix.SetValue(std::string());
            auto* data = hud->DataManager();
            const std::string key = FormatKey(row->socials.empty() ? "buildmenu_free" : "decorations_social" + id);
            price->text.SetValue(data ? data->ConvertLocalisationText(key).value_or(key) : key);
        } else {
            price->text.SetValue(std::to_string(cost));
        }
    }
    if (auto button = InCell(cell, panel.cardSelectButton)) {
        // Dropping earlier handlers first leaves a single one on the button, so one press starts
        // one purchase.
        button->ClearPressedActionList();
        std::weak_ptr<Panel> weak = Self();
        button->pressedAction.Subscribe([weak, pressed, id]() {
            if (auto menu = std::static_pointer_cast<DecorationMenuPanel>(weak.lock())) menu->SetInteractable(false);
            if (pressed) pressed(id);
        });
    }
    RefreshCell(cell, id);
}

// Rewrites the parts of a card that change while the menu is open. Refresh calls it for cloned
// cards when refreshCell is set, and InitialiseCell calls it last.
void Menu::RefreshCell(Cell& cell, const std::string& id) {
    const auto& panel = *DecorationPanelData;
    auto row = Data(id);
    if (!row) return;
    const int stock = hud->GetDecorationCardsOwned(id);
    const int placed = PlacedCount(id);
    if (auto node = InCell(cell, panel.numberOwnedText)) node->text.SetValue(std::to_string(placed));
    if (auto node = InCell(cell, panel.numberStoredText)) node->text.SetValue(std::to_string(stock));
    auto canPlace = InCell(cell, panel.canPlace);
    if (canPlace) canPlace->SetCurrentState(stock >= 1 ? Toggle::Off : Toggle::On);
    // Either limit is enough to block the card. With a type maximum of 5 at this city level, the
    // fifth placed one disables it, and so does reaching the overall limit with none of this type
    // placed.
    const bool full = placed >= row->GetMaximumCount(hud->GameSession()->CityLevel()) ||
                      overallNumberOfDecorations >= overallDecorationLimit;
    auto button = InCell(cell, panel.cardSelectButton);
    if (button) button->pressEnabled.SetValue(!full);
    if (auto node = InCell(cell, panel.PlaceText)) {
        if (full)
            node->text.SetValue(Quorvale::Localisation::LocalisationString("MAX"));
        else
            node->text.SetValue(
                Quorvale::Localisation::LocalisationString(FormatKey("decorationmenu_place_confirm")));
    }
    // Has to follow the stock test above, because a full card goes to Off even with nothing in
    // stock.
    if (full && canPlace) canPlace->SetCurrentState(Toggle::Off);
    // The hard currency balance can change while the menu is open, for instance after a visit to
    // the store, so it is compared again. A balance equal to the cost is enough.
    if (row->costType == "hard")
        if (auto afford = InCell(cell, panel.selectorCanAfford))
            afford->SetCurrentState(Balance(Profile::HardCurrency) < hud->GameSession()->GetDecorationPurchaseCost(id)
                                        ? Toggle::Off
                                        : Toggle::On);
}

// ---- a press and where it leads ----

void Menu::OnPressed(const std::string& id) {
    // Locks the menu while the press is handled. Branches that end here unlock it again, while
    // those that open a popup or the store leave that to the callback.
    if (closing) return;
    SetInteractable(false);
    refreshCell = true;
    auto row = Data(id);
    if (!row) {
        SetInteractable(true);
        return;
    }
    // The social path is only for decorations that cost nothing and have a social entry. A priced
    // one goes through the normal purchase even when it has such entries, and only the first entry
    // is looked at.
    if (hud->GameSession()->GetDecorationPurchaseCost(id) > 0 || row->socials.empty()) {
        AddDecoration(id);
        return;
    }
    const auto& social = row->socials.front();
    if (!social.socialUrl.empty()) {
        // Only an address the browser opens leaves a reward to grant on the way back.
        if (engine::Browser::IsOpenable(social.socialUrl)) {
            // The id is stored and the listener registered before the browser opens, since the
            // application may be paused or ended from then on. After a restart, Setup finds the
            // stored id.
            SetPurchasedDecorationId(id);
            // A second press before the player returns must not subscribe again under the same
            // key.
            if (!listening) {
                listening = true;
                std::weak_ptr<Panel> weak = Self();
                hud->Listen<NotificationReturnToMapFromApplicationPause>(
                    &returnEar, std::function<void(const NotificationReturnToMapFromApplicationPause&)>(
                                    [weak](const NotificationReturnToMapFromApplicationPause&) {
                                        if (auto menu = std::static_pointer_cast<DecorationMenuPanel>(weak.lock()))
                                            menu->ReturnToGameListener();
                                    }));
            }
            engine::Browser::OpenUrl(social.socialUrl);
            socialDecoration = true;
        } else {
            hud->LogRefusedAddress("The social decoration " + id + " names an address that is not https");
        }
        SetInteractable(true);
        return;
    }
    if (social.needEmail) {
        // Both values are stored before the popup opens. If the application ends in between, the
        // next Setup sees the open sign-up and asks the session about it.
        SetSubscribingToList(true);
        SetPurchasedDecorationId(id);
        MapHud::StoreHasSeenDecorationMenu(false);
        std::weak_ptr<Panel> weak = Self();
        // The e-mail address the popup hands back is never kept nor logged.
        hud->OpenPremiumPrize(
            id, AgeMode::Confirm,
            [weak](PremiumPrizeOperation operation, std::string, AgeMode) {
                MapHud::StoreHasSeenDecorationMenu(true);
                auto menu = std::static_pointer_cast<DecorationMenuPanel>(weak.lock());
                if (!menu) return;
                menu->SetInteractable(true);
                if (operation != PremiumPrizeOperation::Accept) return;
                // Set before the check, because the purchase it may lead to reads the flag on
                // completion: a social reward goes into stock and is not placed at once.
                menu->socialDecoration = true;
                menu->refreshCell = true;
                menu->CheckSubscription();
            },
            true);
        return;
    }
    // Neither an address nor a sign-up: nothing to do, and the menu must not stay locked.
    Quorvale::DebugLogging::LogWarning(Hud::LogCategory, "The social decoration " + id + " has no address or sign-up");
    SetInteractable(true);
}

// Runs twice for a normal purchase. With stock 0, cost 100 and balance 150 it buys; the completed
// purchase calls it again, and with stock now 1 it places the decoration. The stock test therefore
// has to come before any payment.
void Menu::AddDecoration(const std::string& id) {
    auto& session = *hud->GameSession();
    auto row = Data(id);
    if (!row) return;
    if (session.GetAmountOfDecoration(id) > 0) {
        PlaceDecoration(id);
        return;
    }
    const int cost = session.GetDecorationPurchaseCost(id);
    if (row->costType == "soft") {
        if (Balance(Profile::SoftCurrency) < cost)
            OpenSpendPopup(cost, id);
        else
            PurchaseDecoration(id);
        return;
    }
    // Too little hard currency leads to the store and ends this attempt. The store's answer just
    // unlocks the menu and asks for a refresh, so the player has to press the card again.
    if (Balance(Profile::HardCurrency) < cost) {
        std::weak_ptr<Panel> weak = Self();
        hud->OpenStore(
            [weak](StoreResult, std::string, int) {
                auto menu = std::static_pointer_cast<DecorationMenuPanel>(weak.lock());
                if (!menu) return;
                menu->SetInteractable(true);
                menu->refreshCell = true;
            },
            Section::HardCurrency);
        return;
    }
    PurchaseDecoration(id);
}

// Builds the completion that continues a purchase. Nothing happens if the menu is gone or the
// message is not a purchase command. Otherwise a normal purchase goes on to placing, a social one
// stops here, and the social flag is reset for the next press.
std::shared_ptr<Operation> Menu::PurchaseOperation() {
    auto operation = std::make_shared<Operation>();
    // A failure is the session's to report; the menu stays as it is.
    operation->errorHandler.Subscribe([](const auto&, const auto&) { return false; });
    std::weak_ptr<Panel> weak = Self();
    operation->completeAction.Subscribe([weak](const auto& message, const auto&) {
        auto menu = std::static_pointer_cast<DecorationMenuPanel>(weak.lock());
        auto command = std::dynamic_pointer_cast<GameSessionManager::GameSessionCommon::PurchaseDecorationCommand>(message);
        if (!menu || !command) return;
        if (!menu->socialDecoration) menu->AddDecoration(command->decorationId);
        menu->socialDecoration = false;
    });
    return operation;
}

// Without a command session this throws, unlike PlaceDecoration and CheckSubscription, which
// return quietly.
void Menu::SendPurchase(const std::string& id) {
    auto* session = hud->Session();
    if (!session) throw sys::InvalidOperationException("The decoration menu needs the command session");
    auto command = session->CreateCommand<GameSessionManager::GameSessionCommon::PurchaseDecorationCommand>();
    command->decorationId = id;
    command->amount = 1;
    session->SendMessage(command, PurchaseOperation());
}

void Menu::PurchaseDecoration(const std::string& id) { SendPurchase(id); }

void Menu::OpenSpendPopup(int softCost, const std::string& id) {
    std::weak_ptr<Panel> weak = Self();
    hud->OpenPopupSpend(
        ReasonsForPurchasing::Decorations, SpendPanelMode::Overlapping, 0, softCost, 0, 0, 0,
        "decorationmenu_place_confirm", "decorationmenu_place_exchange_title", "decorationmenu_place_exchange_body",
        [weak, id](SpendPanelResult result) {
            auto menu = std::static_pointer_cast<DecorationMenuPanel>(weak.lock());
            if (!menu) return;
            // Any answer unlocks the menu, so a cancelled exchange leaves it usable. On success it
            // is locked again while the purchase is under way.
            menu->SetInteractable(true);
            if (result != SpendPanelResult::Success) return;
            menu->SendPurchase(id);
            menu->SetInteractable(false);
            menu->decorationAdded = true;
        },
        nullptr, 0, std::string(), std::string());
}

// Sends the new decoration with a starting position and closes the menu. The position is the valid
// one nearest to where the camera stood before the menu opened; without a decoration manager the
// command keeps its default coordinates.
void Menu::PlaceDecoration(const std::string& id) {
    auto* session = hud->Session();
    MapManager* map = hud->Map();
    auto row = Data(id);
    if (!session || !map || !row) return;
    auto command = session->CreateCommand<GameSessionManager::GameSessionCommon::AddDecorationCommand>();
    command->decorationId = id;
    if (auto* decorations = map->AcquiredManager<DecorationManager>()) {
        const Profile::Coordinate start = decorations->Vector3ToCoordinate(map->CameraPositionBeforeDecorationMenu);
        // The footprint to test; the map's placing picks up the real model, so the grid is not
        // left pointing at this one.
        MapDecoration footprint(*row);
        MapDecoration* previous = decorations->currentlyMovingDecoration;
        decorations->currentlyMovingDecoration = &footprint;
        const Profile::Coordinate nearest = decorations->NearestValidCoordinate(start, row->gridSize);
        // The footprint lives on this stack frame, so the manager's pointer must be put back
        // before the block ends or it would dangle.
        decorations->currentlyMovingDecoration = previous;
        command->x = nearest.x;
        command->y = nearest.z;
    }
    session->SendMessage(command);
    // Set before Close, whose fade callback reads it to decide how the menu is unloaded.
    decorationAdded = true;
    Close();
}

// ---- the social reward across returns and restarts ----

void Menu::CheckSubscription() {
    auto* session = hud->Session();
    if (!session) return;
    auto operation = std::make_shared<Operation>();
    std::weak_ptr<Panel> weak = Self();
    operation->completeAction.Subscribe([weak](const auto&, const auto& transport) {
        // Status 204 is taken as the confirmation of the sign-up. The id is read before the key is
        // cleared, since clearing deletes it.
        if (transport && transport->StatusCodeValue() == 204) {
            const std::string id = PurchasedDecorationId();
            ClearPurchasingDecoration();
            if (auto menu = std::static_pointer_cast<DecorationMenuPanel>(weak.lock())) {
                menu->refreshCell = true;
                menu->PurchaseDecoration(id);
            }
        }
        SetSubscribingToList(false);
    });
    // A failed check ends the sign-up and drops the stored id, so it is not repeated at the next
    // opening. Only status 400 returns true; other failures return false, as in PurchaseOperation.
    operation->errorHandler.Subscribe([](const auto&, const auto& transport) {
        SetSubscribingToList(false);
        ClearPurchasingDecoration();
        return transport && transport->StatusCodeValue() == 400;
    });
    session->SendMessage(session->CreateCommand<HasSubscribedCommand>(), operation);
}

// Claims the stored social decoration once and then forgets it. While a sign-up is open it does
// nothing, because the stored id then belongs to CheckSubscription and must wait for the session's
// confirmation.
void Menu::HandleGameReturnOrRestart() {
    if (SubscribingToList()) return;
    if (PurchasingDecoration()) {
        PurchaseDecoration(PurchasedDecorationId());
        refreshCell = true;
    }
    ClearPurchasingDecoration();
}

// One return is enough: the subscription ends before the reward is claimed, so a later pause does
// not come back here until a social link is pressed again.
void Menu::ReturnToGameListener() {
    StopListening();
    HandleGameReturnOrRestart();
}

// Called on return and on closing. The flag makes a call without a subscription harmless.
void Menu::StopListening() {
    if (!listening) return;
    listening = false;
    if (hud) hud->StopListener(&returnEar);
}

// ---- closing ----

void Menu::OpenStore(Section section) {
    // The hud is copied first, so opening the store does not depend on what Close leaves in the
    // member.
    MapHud* owner = hud;
    Close();
    if (owner) owner->OpenStore(nullptr, section);
}

void Menu::Close() {
    // A second call during the fade does nothing, and neither does one before set-up. Once closing
    // is set, Refresh and OnPressed return early as well, so no card is cloned or bought while the
    // menu fades out.
    if (closing || hud == nullptr) return;
    closing = true;
    StopListening();
    Panel::Close();
    SetInteractable(false);
    std::weak_ptr<Panel> weak = Self();
    panels_detail::PlayThen(DecorationPanelData ? DecorationPanelData->panelFade : nullptr, Animate::State::Backward,
                            [weak]() {
                                auto menu = std::static_pointer_cast<DecorationMenuPanel>(weak.lock());
                                if (!menu) return;
                                // Read when the fade ends, not when it starts. After a placement
                                // the flag is true and is passed to Unload as its second argument;
                                // it is reset first.
                                const bool keepHidden = menu->decorationAdded;
                                menu->decorationAdded = false;
                                menu->Unload(MapHudHideMode::Quick, keepHidden);
                            });
}

}  // namespace Fennmoor
