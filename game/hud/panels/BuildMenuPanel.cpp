/*
 * Shows a menu of building cards and passes build and upgrade requests to the completion given to
 * Setup. Setup only queues card records; Refresh then turns them into scene nodes one step per
 * call, placing each in the built, available or locked grid. InitialiseCell fills a card and can
 * run again on the same one, as it does after an inventory upgrade. The cards hold copies of the
 * press handlers, which reach the menu through a weak pointer. The different ways out meet in the
 * long Close, which runs once, opens the next panel if asked and unloads after the fade.
 */
#include "game/hud/panels/BuildMenuPanel.hpp"

#include <utility>

#include "engine/core/services/prefs.hpp"
#include "engine/lang/errors.hpp"
#include "framework/core/logging/DebugLogging.hpp"
#include "framework/data/localisation/LocalisationHelper.hpp"
#include "framework/data/localisation/LocalisationString.hpp"
#include "framework/ui/nodes/UiTextNodes.hpp"
#include "framework/ui/nodes/UiValueNodes.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/data/records/settings/DataStorageGlobal.hpp"
#include "game/data/records/town/DataStorageBuilding.hpp"
#include "game/hud/panels/PanelAnimation.hpp"
#include "game/session/GameSessionActions.hpp"
#include "game/session/ShellNotifications.hpp"
#include "game/session/commands/GameCommands.hpp"

namespace Fennmoor {

using Hud = MapManager::MapHud;
using Menu = Hud::BuildMenuPanel;
using panels_detail::Animate;
using Purchase = GameSessionManager::PurchaseMode;
using Grid = selector_states::BuildGrid;
using CardState = selector_states::BuildCard;
using LevelBar = selector_states::LevelBar;
using Affordability = selector_states::Affordability;
using Tags = selector_states::BuildCardTags;
using Toggle = Quorvale::Ui::selector_detail::ToggleState;
using Mode = Hud::BuildMenuCompletionMode;
using Action = Quorvale::Networking::CommandSessionManager::CommandSession::ActionNotification;

// Adds the menu's prefix before formatting: "free" is looked up as "buildmenu_free".
std::string Menu::FormatLocalisationKey(const std::string& key) {
    return Quorvale::Localisation::LocalisationHelper::FormatLocalisationKey("buildmenu_" + key);
}

// Falls back to the formatted key itself when there is no data manager or no text for it, so the
// label is not left empty.
std::string Menu::LocaliseKey(const std::string& key) const {
    const std::string formatted = FormatLocalisationKey(key);
    auto* data = hud ? hud->DataManager() : nullptr;
    return data ? data->ConvertLocalisationText(formatted).value_or(formatted) : formatted;
}

// Throws instead of returning null, so callers use the reference unchecked. It also proves hud is
// set, which the code after a call relies on.
GameSessionManager::IGameSessionAccessor& Menu::Accessor() const {
    auto* session = hud ? hud->GameSession() : nullptr;
    if (session == nullptr) throw sys::NullReferenceException();
    return *session;
}

// The pointer is borrowed and may be null. Methods here look the building up afresh on each call
// instead of keeping it, since the map can change between calls.
const Profile::Building* Menu::FindBuilding(const std::string& id) const {
    MapManager* map = hud ? hud->Map() : nullptr;
    return map ? map->FindBuilding(id).get() : nullptr;
}

const Profile::Building* Menu::FindUpgradableBuilding(const std::string& id) const {
    MapManager* map = hud ? hud->Map() : nullptr;
    return map ? map->FindUpgradableBuilding(id, Purchase::BuyHard, false).get() : nullptr;
}

namespace {
// Drops the menu's hold on its cards and their buttons' handlers, so nothing keeps them past the
// panel's nodes.
void ReleaseCards(Hud::BuildMenuPanel& menu) {
    // The list is taken out whole, so the menu holds no cards while the handlers are being
    // cleared. Cards that Refresh has not reached yet have no cell and are skipped.
    for (auto& card : std::exchange(menu.buildingCellList, {}))
        if (card.cell)
            for (const auto& button : card.cell->FindNodes<Quorvale::Ui::UiDataStorageNodeButton>())
                button->ClearPressedActionList();
}
}  // namespace

void Menu::Setup(MapHud* owner, Completion completion) {
    Panel::Setup(owner);
    completionAction = std::move(completion);
    BuildPanelData = GetPanelData<UiDataPanelBuildMenu>();
    auto& data = BuildPanelData;
    if (data && data->titleText)
        data->titleText->text.SetValue(
            Quorvale::Localisation::LocalisationString(FormatLocalisationKey("build_title")));
    engine::Preferences::SetInt("hasSeenBuildMenu", 1);

    std::weak_ptr<Panel> weak = Self();
    // The handlers below sit on nodes, cards and the session, so they look the menu up weakly;
    // once it is gone they do nothing.
    auto self = [weak]() { return std::static_pointer_cast<BuildMenuPanel>(weak.lock()); };
    const Completion pressed = [self](std::string id, Mode mode) {
        if (auto menu = self()) menu->OnBuildOrUpgrade(id, mode);
    };
    // Opening the details closes the menu and hands completionAction on to the info panel, so a
    // build or upgrade can still be reported from there.
    const auto info = [self](std::string id, std::shared_ptr<Cell>) {
        if (auto menu = self()) menu->Close(true, std::nullopt, id, Mode::Default, menu->completionAction);
    };
    auto& session = Accessor();
    // Two passes put the addable buildings first and keep the data's order inside each group: for
    // A, B, C with B not addable, the cards come as A, C, B. The lambdas borrow session, which is
    // fine because Populate calls them before it returns and does not store them.
    Populate([&session](const std::string& id) { return session.CanAddBuilding(id, Purchase::BuyHard); }, pressed,
             info);
    Populate([&session](const std::string& id) { return !session.CanAddBuilding(id, Purchase::BuyHard); }, pressed,
             info);
    // Without panel data there is nothing to press or animate, so no listeners are added; Refresh
    // does nothing in that case either.
    if (!data) return;
    if (data->closeButton)
        data->closeButton->pressedAction.Subscribe([self]() {
            if (auto menu = self()) menu->Close();
        });
    // The scene may end with the menu open, which then never closes: its cards go with its nodes.
    data->shutdownEvent.Subscribe([self]() {
        if (auto menu = self()) ReleaseCards(*menu);
    });
    auto* ui = Manager();
    std::shared_ptr<Quorvale::Ui::UiManager::InputBlocker> block;
    // The fade's callback shares the blocker and lets go of it when the fade ends. The local copy
    // holds it at least until Setup returns, even if the callback runs at once.
    if (ui) block = std::shared_ptr<Quorvale::Ui::UiManager::InputBlocker>(ui->BlockInput());
    if (data->panelSwipe) data->panelSwipe->SetAnimateState(Animate::State::Forward);
    panels_detail::PlayThen(data->panelFade, Animate::State::Forward, [block]() mutable { block.reset(); });
    if (hud->Map()) hud->Map()->Trigger(NotificationBuildMenuOpened());
    // Set before the listeners are added, so StopListening knows there is something to remove.
    listening = true;
    hud->Listen<Common::UpgradeBuildingAction>(
        &sessionEar, std::function<void(const Common::UpgradeBuildingAction&)>([self](const auto& action) {
            // Before the After stage the upgrade has not been carried out, so the menu stays open
            // until then.
            if (action.mode != Action::Mode::After) return;
            if (auto menu = self()) menu->Close();
        }));
    hud->Listen<Common::UpgradeInventoryAction>(
        &sessionEar, std::function<void(const Common::UpgradeInventoryAction&)>([self](const auto& action) {
            // An inventory upgrade keeps the menu open and refills the matching card, in contrast
            // to the building upgrade above.
            if (action.mode != Action::Mode::After || !action.Command) return;
            if (auto menu = self()) menu->OnUpgradeInventory(action.Command->type);
        }));
}

// Creates records only; no node is cloned here, which keeps opening the menu cheap with many
// buildings. Records are appended, so the order of the calls in Setup is the order of the cards.
void Menu::Populate(const std::function<bool(const std::string&)>& canAdd, const Completion& cellPressedAction,
                    const std::function<void(std::string, std::shared_ptr<Cell>)>& infoPressedAction) {
    auto* data = hud ? hud->DataManager() : nullptr;
    if (!data) return;
    auto& session = Accessor();
    for (const auto& id : data->BuildingIdList()) {
        // Buildings the session gives no access to get no card in either pass.
        if (!session.CanAccessBuilding(id) || !canAdd(id)) continue;
        BuildingCell card;
        card.Id = id;
        card.PressedAction = cellPressedAction;
        card.InfoPressedAction = infoPressedAction;
        buildingCellList.push_back(std::move(card));
    }
}

// Does at most one piece of work per call to spread the cost of cloning. A card that is not yet
// enabled takes two calls, one to clone and fill it and one to enable it, before the next is
// looked at: three such cards need six calls.
void Menu::Refresh() {
    if (closing || !BuildPanelData) return;
    for (auto& card : buildingCellList) {
        if (!card.cell) {
            // The grid is chosen when the card is cloned and kept in the record, because
            // EnableNode below needs the list the cell came from.
            card.list = GetGridList(card.Id);
            auto* ui = Manager();
            // Nothing is marked as done here, so the next call tries the same card again.
            if (!card.list || !ui) return;
            card.cell = ui->CloneListElement<Cell>(*this, *card.list, card.Id, true);
            if (card.cell) InitialiseCell(card);
            return;
        }
        if (!card.enabled) {
            card.list->EnableNode(card.cell);
            card.enabled = true;
            return;
        }
    }
}

// Picks the grid for a card and, as a side effect, makes that grid visible. Ownership is tested
// first, so a built building stays in the built grid even when no more can be added. For tier 3, a
// city level of 2 gives locked, and level 3 gives available if the building can be added. The
// caller has to check BuildPanelData first.
std::shared_ptr<Quorvale::Ui::UiDataStorageNodeList> Menu::GetGridList(const std::string& buildingId) {
    auto& session = Accessor();
    auto* data = hud->DataManager();
    std::shared_ptr<DataStorageBuilding> row;
    // A building without a row counts as tier 0, so its tier does not lock it unless the city
    // level is negative.
    const int tier = data && data->BuildingMap().TryGetValue(buildingId, row) && row ? row->cardTier : 0;
    if (session.GetBuildingCount(buildingId) > 0) {
        SetGridState(Grid::Built);
        return BuildPanelData->builtGridList;
    }
    if (session.CityLevel() < tier || !session.CanAddBuilding(buildingId, Purchase::BuyHard)) {
        SetGridState(Grid::Locked);
        return BuildPanelData->lockedGridList;
    }
    SetGridState(Grid::Available);
    return BuildPanelData->availableGridList;
}

// Groups are bits and are only added here: with mask 1, group 2 is new and is added; with mask 3
// it is already there and nothing happens.
void Menu::SetGridState(Grid group) {
    if (!BuildPanelData || !BuildPanelData->buildGrid) return;
    auto& grid = *BuildPanelData->buildGrid;
    // The mask gathers the groups: a group already shown stays as it is.
    if ((static_cast<int>(grid.bitmask) & static_cast<int>(group)) == 0) grid.AddState(group);
}

namespace {
// Translates a card rarity into a position from 1 to 3 by the global settings. If two settings
// name the same rarity, the lower number wins. A rarity outside the three throws, which ends
// InitialiseCell partway.
int UiRarity(const DataStorageGlobal& globals, Rarity rarity) {
    if (rarity == globals.uiRarity1) return 1;
    if (rarity == globals.uiRarity2) return 2;
    if (rarity == globals.uiRarity3) return 3;
    throw sys::InvalidOperationException("There isn't a UI rarity defined for card rarity: " +
                                         sys::EnumToString(rarity));
}
template <class E>
E Nth(E first, int n) {
    // Steps through consecutive enum values, counting from 1: n = 1 gives first itself and n = 3
    // gives first + 2. The enums used with it must keep their three rarity values in a row.
    return static_cast<E>(static_cast<int>(first) + n - 1);
}
}  // namespace

// Writes the full state of a card and can be repeated on a filled one: values are overwritten and
// button handlers cleared before they are added. The card must already have its cell, and the id
// must have a row in the building map.
void Menu::InitialiseCell(BuildingCell& card) {
    Cell& cell = *card.cell;
    const std::string& id = card.Id;
    auto& session = Accessor();
    auto* data = hud->DataManager();
    const auto& panel = *BuildPanelData;
    const Profile::Building* instance = FindBuilding(id);
    // Asked separately from the instance above: a building can exist without being upgradable, and
    // then this is null while the level still comes from instance.
    const Profile::Building* upgradable = FindUpgradableBuilding(id);
    const int level = instance ? instance->level : 0;
    const auto row = data->BuildingMap()[id];
    const bool owned = session.GetBuildingCount(id) > 0;
    const bool addable = session.CanAddBuilding(id, Purchase::BuyHard);

    if (auto node = Match(cell, panel.nameText))
        node->text.SetValue(Quorvale::Localisation::LocalisationString(row->LocalisationId()));
    // Tiers start at 0 in the data and at 1 on screen, so tier 4 reads as 5.
    if (auto node = Match(cell, panel.cardUnlockLevel)) node->text.SetValue(std::to_string(row->cardTier + 1));
    if (auto node = Match(cell, panel.cardBuiltSelector)) node->SetCurrentState(owned ? Toggle::On : Toggle::Off);
    if (auto node = Match(cell, panel.cardImage)) {
        try {
            node->SetReference(hud->SpriteName(hud->GetBuildingSpriteParameters(id, level)));
        } catch (const std::exception& e) {
            // A building whose data names no picture for its level keeps its card, without one.
            Quorvale::DebugLogging::LogError("MapHud", "No card picture for " + id + ": " + e.what());
        }
    }

    int cost = 0;
    std::string costText;
    auto priceSelector = Match(cell, panel.cardPriceSelector);
    // The result decides which output is used: true means cost holds a number, false means
    // costText holds the status to show instead.
    if (hud->GetUpgradeBuildingCost(upgradable, instance, id, cost, costText)) {
        if (auto node = Match(cell, panel.cardPriceText)) node->text.SetValue(std::to_string(cost));
        if (priceSelector) priceSelector->SetCurrentState(Toggle::On);
    } else {
        const std::string prefix = panel.softCurrencyPrefix ? panel.softCurrencyPrefix->value : "";
        if (auto node = Match(cell, panel.cardPriceStatusText))
            node->text.SetValue(Quorvale::Localisation::LocalisationString(prefix + costText));
        if (priceSelector) priceSelector->SetCurrentState(Toggle::Off);
    }
    RefreshCardButtons(id, cell, card.PressedAction);

    const int n = UiRarity(*data->Globals(), row->cardRarity);
    const CardState normal = Nth(CardState::Rarity1, n);
    const LevelBar normalBar = Nth(LevelBar::Rarity1, n);
    // Used for cards neither owned nor addable. It tells apart a city level still below the tier
    // from one that has reached it, where something else prevents adding.
    const CardState silhouette = session.CityLevel() < row->cardTier ? Nth(CardState::SilhouetteRarity1, n)
                                                                     : Nth(CardState::SilhouetteUnlockedRarity1, n);
    for (const auto& selector : cell.FindNodes<UiDataStorageNodeSelectorBuildCard>())
        selector->SetCurrentState(owned || addable ? normal : silhouette);

    // The order matters. An upgradable building is judged by its own upgrade, then the instant
    // upgrade is tried with soft currency. If that works only with BuyHard, the card is
    // unaffordable; without this step an owned building would reach the last line and count as
    // affordable just for being owned.
    bool affordable;
    if (upgradable)
        affordable = session.CanUpgradeBuilding(*upgradable, Purchase::UseSoft, false);
    else if (session.CanInstantUpgradeBuilding(id, Purchase::UseSoft, false))
        affordable = true;
    else if (session.CanInstantUpgradeBuilding(id, Purchase::BuyHard, false))
        affordable = false;
    else
        affordable = owned || session.CanAddBuilding(id, Purchase::UseSoft);
    for (const auto& selector : cell.FindNodes<UiDataStorageNodeSelectorAffordability>())
        selector->SetCurrentState(affordable ? Affordability::Affordable : Affordability::Unaffordable);

    // Asked with BuyHard, so the upgrade tag also appears when soft currency falls short;
    // affordability is shown by the selector above.
    const bool upgrade = upgradable || session.CanInstantUpgradeBuilding(id, Purchase::BuyHard, false);
    for (const auto& selector : cell.FindNodes<UiDataStorageNodeSelectorBuildCardTags>())
        selector->SetCurrentState(upgrade ? Tags::Upgrade : Tags::Information);

    const float progress = hud->GetBuildingCardProgress(instance, id, 0);
    // A full bar wins over the greyed look, so progress of 1 shows as upgradable even on a card
    // that is neither owned nor addable.
    const LevelBar bar =
        progress >= 1.0f ? LevelBar::UpgradableFull : (owned || addable ? normalBar : LevelBar::Greyed);
    for (const auto& selector : cell.FindNodes<UiDataStorageNodeSelectorLevelBar>()) selector->SetCurrentState(bar);
    if (auto node = Match(cell, panel.cardProgressBar)) node->SetProgress(progress);

    // The handler is stored on a button inside this cell, so holding the cell strongly would make
    // it keep itself alive.
    std::weak_ptr<Cell> weakCell = card.cell;
    const auto info = [info = card.InfoPressedAction, id, weakCell]() {
        if (info) info(id, weakCell.lock());
    };
    // The card face and the info button do the same thing. Both are cleared first because a refill
    // would otherwise leave the old handler beside the new one.
    for (const auto& button : {Match(cell, panel.cardButton), Match(cell, panel.cardInfoButton)}) {
        if (!button) continue;
        button->ClearPressedActionList();
        button->pressedAction.Subscribe(info);
    }
}

// Fills the counts, levels and the two sub-menu buttons. The building may be null when none is
// found; the HUD's text calls are then given the id with a null building.
void Menu::RefreshCardButtons(const std::string& id, Cell& cell, const Completion& buildAction) {
    auto& session = Accessor();
    const auto& panel = *BuildPanelData;
    const Profile::Building* building = FindBuilding(id);
    if (auto node = Match(cell, panel.ownedText)) node->text.SetValue(hud->GetBuildingCardsOwned(id));
    if (auto node = Match(cell, panel.requiredText)) node->text.SetValue(hud->GetBuildingCardsRequired(building, id));
    if (auto node = Match(cell, panel.cardNextLevel)) node->text.SetValue(hud->GetBuildingNextLevel(building, id));
    if (auto node = Match(cell, panel.cardLevel)) node->text.SetValue(hud->GetBuildingLevel(building, id));

    // When the building cannot be added, the cost label keeps its old content; the build selector
    // below shows the card as unavailable.
    if (session.CanAddBuilding(id, Purchase::BuyHard)) {
        if (auto node = Match(cell, panel.cardSubMenuBuildCost)) {
            const int cost = session.GetAddBuildingSoftCost(id);
            if (cost != 0) {
                // Removes the blank prefix an earlier pass may have set for "free", so the
                // currency appears again in front of a number.
                node->prefix.Unset();
                node->text.SetValue(std::to_string(cost));
            } else {
                // A stored building is placed for nothing: no currency in front of "free".
                node->prefix.SetValue(std::string());
                node->text.SetValue(LocaliseKey("free"));
            }
        }
    }
    if (auto node = Match(cell, panel.cardSubMenuBuildSelector)) node->SetCurrentState(GetCardSubMenuBuildState(id));
    if (auto button = Match(cell, panel.cardSubMenuBuildButton)) {
        button->ClearPressedActionList();
        // Sends the request whatever the selector shows; whether it can be carried out is left to
        // the receiver of the completion.
        button->pressedAction.Subscribe([buildAction, id]() {
            if (buildAction) buildAction(id, Mode::Build);
        });
    }

    // The press handler below captures this state by value, so it acts on what the card showed
    // when it was last filled. A change in the session reaches it with the next InitialiseCell.
    const CardSubmenu upgradeState = GetCardSubMenuUpgradeState(id);
    if (auto node = Match(cell, panel.cardProgressBar))
        node->SetProgress(hud->GetBuildingCardProgress(building, id, 0));
    if (auto node = Match(cell, panel.cardSubMenuUpgradeCost)) node->SetNumber(GetCardSubMenuUpgradeCost(id));
    if (auto node = Match(cell, panel.cardSubMenuUpgradeSelector)) node->SetCurrentState(upgradeState);
    if (auto button = Match(cell, panel.cardSubMenuUpgradeButton)) {
        button->ClearPressedActionList();
        // Held weakly, as the animation belongs to the same cell as the button that keeps this
        // handler.
        std::weak_ptr<Animate> bounce = Match(cell, panel.barBounceAnimation);
        button->pressedAction.Subscribe([buildAction, id, upgradeState, bounce]() {
            if (upgradeState != CardSubmenu::Unavailable) {
                if (buildAction) buildAction(id, Mode::Upgrade);
                return;
            }
            if (auto animate = bounce.lock()) {
                // Back to Start first, so repeated presses on an unavailable upgrade replay the
                // bounce from the beginning.
                animate->SetAnimateState(Animate::State::Start);
                animate->SetAnimateState(Animate::State::Forward);
            }
        });
    }
}

// BuyHard answers whether adding is possible at all, UseSoft whether soft currency is enough.
// Refused by the first is Unavailable; passing the first but not the second is Unaffordable.
Menu::CardSubmenu Menu::GetCardSubMenuBuildState(const std::string& id) const {
    auto& session = Accessor();
    if (!session.CanAddBuilding(id, Purchase::BuyHard)) return CardSubmenu::Unavailable;
    return session.CanAddBuilding(id, Purchase::UseSoft) ? CardSubmenu::Affordable : CardSubmenu::Unaffordable;
}

// Tries the placed building first. If that cannot be upgraded even with BuyHard, the instant
// upgrade by id is still tried before the answer becomes Unavailable.
Menu::CardSubmenu Menu::GetCardSubMenuUpgradeState(const std::string& id) const {
    auto& session = Accessor();
    const Profile::Building* building = FindBuilding(id);
    if (building && session.CanUpgradeBuilding(*building, Purchase::BuyHard, false))
        return session.CanUpgradeBuilding(*building, Purchase::UseSoft, false) ? CardSubmenu::Affordable
                                                                               : CardSubmenu::Unaffordable;
    if (!session.CanInstantUpgradeBuilding(id, Purchase::BuyHard, false)) return CardSubmenu::Unavailable;
    return session.CanInstantUpgradeBuilding(id, Purchase::UseSoft, false) ? CardSubmenu::Affordable
                                                                           : CardSubmenu::Unaffordable;
}

// The choice depends just on whether a building is found, not on which upgrade is possible.
int Menu::GetCardSubMenuUpgradeCost(const std::string& id) const {
    auto& session = Accessor();
    const Profile::Building* building = FindBuilding(id);
    return building ? session.GetUpgradeBuildingSoftCost(*building) : session.GetInstantUpgradeBuildingSoftCost(id);
}

// An upgrade leaves the menu open and is let through even while it closes; the session listeners
// react to its outcome. Any other mode closes the menu first and is dropped if closing has already
// begun.
void Menu::OnBuildOrUpgrade(const std::string& id, Mode mode) {
    if (closing && mode != Mode::Upgrade) return;
    // Copied up front, so the call below does not depend on what closing does to the menu. Close
    // gets nullptr because the completion is called here, and must not be passed on as well.
    auto completion = completionAction;
    if (mode != Mode::Upgrade) Close(false, std::nullopt, id, mode, nullptr);
    if (completion) completion(id, mode);
}

void Menu::OnUpgradeInventory(const std::string& type) {
    for (auto& card : buildingCellList) {
        // A card without a cell needs no update: Refresh fills it with the current values when it
        // is cloned.
        if (card.Id != type || !card.cell) continue;
        InitialiseCell(card);
        if (hud) hud->PlayPurchaseSound();
    }
}

// The flag makes a second call harmless and covers a Setup that returned before any listener was
// added.
void Menu::StopListening() {
    if (!listening) return;
    listening = false;
    if (hud) hud->StopListener(&sessionEar);
}

void Menu::OpenStore(Section section) { Close(false, section, std::string(), Mode::Default, nullptr); }

void Menu::Close() { Close(false, std::nullopt, std::string(), Mode::Default, nullptr); }

// The full way out that the other closing calls lead to. The info panel takes precedence over a
// store section if both are given. The completion is passed on only to the info panel; on the
// other paths it is dropped.
void Menu::Close(bool openInfoPanel, std::optional<Section> storeSection, const std::string& buildingId,
                 BuildMenuCompletionMode completionMode, Completion completion) {
    if (closing) return;
    // Set before anything else, because opening another panel or a session action may call Close
    // again.
    closing = true;
    StopListening();
    // Taken before Panel::Close, so the fade's callback does not depend on the panel's own hud.
    MapHud* owner = hud;
    if (openInfoPanel && owner) {
        MapManager* map = owner->Map();
        // The callback can run long after the menu has gone, so the map is checked through this
        // reference before use.
        engine::Ref<MapManager> mapRef(map);
        owner->OpenInfoPanel(buildingId, completionMode, BuildPanelData, std::move(completion), [mapRef]() {
            if (mapRef) mapRef->OpenCollectionMenu();
        });
    } else if (storeSection && owner) {
        owner->OpenStore(nullptr, *storeSection);
    }
    // Opened from an empty plot, the map chose its analytics event by this flag.
    if (completionMode == Mode::Default && owner && owner->Map()) owner->Map()->fromMap = false;
    Panel::Close();
    auto& data = BuildPanelData;
    // Stops presses during the fade, while the nodes are still on screen.
    if (data && data->rootCanvasGroup) data->rootCanvasGroup->interactable.SetValue(false);
    if (data && data->panelSwipe) data->panelSwipe->SetAnimateState(Animate::State::Backward);
    std::weak_ptr<Panel> weak = Self();
    // True for the info panel alone. An ordinary close, a build or a store request leaves the
    // HUD's interactivity untouched here.
    const bool showHud = openInfoPanel && !storeSection;
    panels_detail::PlayThen(data ? data->panelFade : nullptr, Animate::State::Backward,
                            [weak, completionMode, showHud, owner]() {
                                // The panel may already be gone when the fade ends; then neither
                                // the unload nor the HUD call is made.
                                auto self = weak.lock();
                                if (!self) return;
                                self->Unload(MapHudHideMode::Quick, completionMode == Mode::Build);
                                if (showHud && owner) owner->SetInteractable(true);
                            });
}

}  // namespace Fennmoor
