/*
 * Fills one building type's information panel and drives its upgrade button. Setup works out the
 * building and its level once, then hands both to helpers that write the costs, advert, vehicles,
 * affinities, model and rates. Confirm asks the session whether soft currency covers the upgrade;
 * it then goes to Upgrade or opens the spend popup, whose outcome leads to Upgrade, to Close or
 * back to the open panel. Nearly every lookup is keyed by `buildingId`, so the opener has to set
 * it before Setup. Callbacks hold weak pointers, so none of them keeps the panel alive.
 */
#include "game/hud/panels/InfoPanel.hpp"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/lang/errors.hpp"
#include "framework/core/logging/DebugLogging.hpp"
#include "framework/data/localisation/LocalisationHelper.hpp"
#include "framework/data/localisation/LocalisationString.hpp"
#include "framework/ui/nodes/UiTextNodes.hpp"
#include "framework/ui/nodes/UiValueNodes.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/data/records/settings/DataStorageGlobal.hpp"
#include "game/data/records/town/DataStorageBuilding.hpp"
#include "game/data/records/town/DataStorageBuildingClass.hpp"
#include "game/data/records/town/DataStorageVehicle.hpp"
#include "game/hud/MapHudPopups.hpp"
#include "game/hud/panels/PanelAnimation.hpp"

namespace Fennmoor {

using Hud = MapManager::MapHud;
using Info = Hud::InfoPanel;
using panels_detail::Animate;
using Purchase = GameSessionManager::PurchaseMode;
using Toggle = Quorvale::Ui::selector_detail::ToggleState;
using State = selector_states::InfoPanelState;
using Affordability = selector_states::Affordability;
using Cell = Quorvale::Ui::UiDataStorageNodeCell;

namespace {
// For the panel's own fixed keys, which go through the key formatter first. The ids that data rows
// supply are wrapped in a LocalisationString directly instead.
Quorvale::Localisation::LocalisationString InfoKey(const std::string& key) {
    return Quorvale::Localisation::LocalisationString(
        Quorvale::Localisation::LocalisationHelper::FormatLocalisationKey(key));
}
// Finds a cell's own counterpart of a node held in the panel data, so a write reaches that cell
// alone. The result is null when the panel data has no such node, so callers test it.
template <class T>
std::shared_ptr<T> InCell(const Cell& cell, const std::shared_ptr<T>& node) {
    return node ? cell.FindNode<T>(node.get()) : nullptr;
}
}  // namespace

Info::InfoPanel(std::shared_ptr<Quorvale::IScene> uiScene, Quorvale::Ui::UiDataStorage* uiData)
    : Panel(std::move(uiScene), uiData) {
    InfoPanelData = GetPanelData<UiDataPanelInfoPanel>();
}

// Gathers the nodes that were given sprite or prefab references by SetupAdvert,
// SetupBuildingPrefab and AddVehicles, so that loads still pending for them are dropped with the
// panel.
Info::~InfoPanel() {
    if (!InfoPanelData) return;
    const auto& data = *InfoPanelData;
    std::vector<std::shared_ptr<Quorvale::Ui::UiDataStorageNode>> nodes = {
        data.building3dReference, data.building3dExtraReference, data.advertVehicleImageReference};
    // Whole cells are passed here because the vehicle image nodes sit inside them.
    if (data.carList)
        for (const auto& cell : data.carList->nodeList) nodes.push_back(cell);
    DropPendingLoads(nodes);
}

// Returns a reference, so callers need no null test; a panel without a hud or a session throws
// instead.
GameSessionManager::IGameSessionAccessor& Info::Accessor() const {
    auto* session = hud ? hud->GameSession() : nullptr;
    if (session == nullptr) throw sys::NullReferenceException();
    return *session;
}

// Null without a map or when the map finds no match, which sends Confirm down the instant-upgrade
// route. The pointer carries no ownership, so use it at once and do not store it. The search
// passes BuyHard while Confirm checks UseSoft, so a building found here can still be unaffordable
// in soft currency.
const Profile::Building* Info::Upgradable() const {
    MapManager* map = hud ? hud->Map() : nullptr;
    return map ? map->FindUpgradableBuilding(buildingId, Purchase::BuyHard, false).get() : nullptr;
}

void Info::Open(std::function<void()> quit) {
    auto& data = InfoPanelData;
    if (!data) return;
    std::weak_ptr<Panel> weak = Self();
    if (data->closeButton)
        data->closeButton->pressedAction.Subscribe([weak, quit]() {
            auto self = std::static_pointer_cast<InfoPanel>(weak.lock());
            // Close sets `closing`, so a second press during the closing fade stops here and does
            // not run `quit` again.
            if (!self || self->closing) return;
            self->Close(std::nullopt);
            if (quit) quit();
        });
    // The swipe's callback needs only the nodes, so it holds the panel data weakly rather than the
    // panel.
    std::weak_ptr<UiDataPanelInfoPanel> panelData = data;
    panels_detail::PlayThen(data->panelSwipe, Animate::State::Forward, [panelData]() {
        auto nodes = panelData.lock();
        if (nodes && nodes->building3dSelector) nodes->building3dSelector->SetCurrentState(Toggle::On);
    });
    if (data->panelFade) data->panelFade->SetAnimateState(Animate::State::Forward);
}

// The base Setup has to come first, because the lines below use `hud`. Without panel data or a
// data manager the method stops before anything is filled, and the confirm button stays
// unsubscribed.
void Info::Setup(MapHud* owner, BuildMenuCompletionMode completionMode) {
    Panel::Setup(owner);
    mode = completionMode;
    auto* dataManager = hud->DataManager();
    if (!InfoPanelData || !dataManager) return;
    auto& data = *InfoPanelData;
    // The member keeps shared ownership, so the raw `building` pointer handed to the helpers stays
    // valid.
    building_ = hud->Map() ? hud->Map()->FindBuilding(buildingId) : nullptr;
    const Profile::Building* building = building_.get();
    // A building on the map gives its own level, otherwise the stored one does, otherwise 0. A
    // type placed at level 3 shows 3; one only in stock at level 2 shows 2; one in neither place
    // shows 0.
    int level = 0;
    if (building)
        level = building->level;
    else if (auto stored = Accessor().GetInventoryBuilding(buildingId))
        level = stored->level;
    // Must be set before SetupCosts, which calls HasNextLevel, and that reads this field rather
    // than a parameter.
    level_ = level;

    const auto row = dataManager->BuildingMap()[buildingId];
    if (data.titleText) data.titleText->text.SetValue(Quorvale::Localisation::LocalisationString(row->LocalisationId()));
    if (data.raritySelector) data.raritySelector->SetCurrentState(rarity);
    SetupCosts(building);
    SetupAdvert(building, level);
    if (data.confirmText) data.confirmText->text.SetValue(InfoKey("infopanel_upgrade_confirm"));
    if (data.junctionBonusesText) data.junctionBonusesText->text.SetValue(InfoKey("infopanel_junction_bonuses"));
    if (data.progressBar) data.progressBar->SetProgress(hud->GetBuildingCardProgress(building, buildingId, 0));
    if (data.ownedText) data.ownedText->text.SetValue(hud->GetBuildingCardsOwned(buildingId));
    if (data.requiredText) data.requiredText->text.SetValue(hud->GetBuildingCardsRequired(building, buildingId));
    if (data.levelText) data.levelText->text.SetValue(hud->GetBuildingLevel(building, buildingId));
    if (data.nextLevelText) data.nextLevelText->text.SetValue(hud->GetBuildingNextLevel(building, buildingId));
    AddVehicles(building, level);
    AddAffinities(building);
    SetupBuildingPrefab(level);
    SetupRates(level);
    Refresh();
    if (data.confirmButton) {
        std::weak_ptr<Panel> weak = Self();
        data.confirmButton->pressedAction.Subscribe([weak]() {
            if (auto self = std::static_pointer_cast<InfoPanel>(weak.lock())) self->Confirm();
        });
    }
}

void Info::SetupCosts(const Profile::Building* building) {
    auto& data = *InfoPanelData;
    auto& session = Accessor();
    // At the last level the price text is left as it was, since the session is not asked for a
    // price there. A placed building is priced from its own record, any other from its type id.
    if (data.upgradeCostText && HasNextLevel())
        data.upgradeCostText->SetNumber(building ? session.GetUpgradeBuildingSoftCost(*building)
                                                 : session.GetInstantUpgradeBuildingSoftCost(buildingId));
    if (data.stateSelector) data.stateSelector->SetCurrentState(State::Upgradable);
    int cost = 0;
    std::string text;
    if (hud->GetUpgradeBuildingCost(Upgradable(), building, buildingId, cost, text)) {
        if (data.costText) data.costText->text.SetValue("$" + std::to_string(cost));
        if (data.upgradeAffordabilitySelector) {
            // An exact balance is enough: with a cost of 500, a player holding 500 sees Affordable
            // and one holding 499 sees Unaffordable.
            const bool shortOfSoft = PlayerSoft() < cost;
            data.upgradeAffordabilitySelector->SetCurrentState(shortOfSoft ? Affordability::Unaffordable
                                                                           : Affordability::Affordable);
        }
    } else if (data.upgradeAffordabilitySelector) {
        // Unable means that no cost was returned at all, as opposed to a cost the player cannot
        // meet.
        data.upgradeAffordabilitySelector->SetCurrentState(Affordability::Unable);
    }
    if (data.timeText) data.timeText->SetDuration(hud->GetBuildingConstructionTime(building, buildingId, true));
}

// MaximumLevel is the last valid index, not a count: with a maximum of 4, levels 0 to 3 have a
// next level and 4 has none. SetupRates relies on the same meaning when it reads `level + 1`.
bool Info::HasNextLevel() const {
    const auto levels = hud->DataManager()->BuildingTypeClassMap()[buildingId];
    return level_ >= 0 && level_ < levels->MaximumLevel();
}

// A missing profile counts as a balance of 0, so any positive cost then shows as unaffordable.
int Info::PlayerSoft() const {
    auto profile = hud ? hud->PlayerProfile() : nullptr;
    return profile ? profile->GetCurrency(Profile::SoftCurrency) : 0;
}

// Reads the time left from the text node itself, so Setup calls this only after SetupCosts has
// given that node its duration.
void Info::Refresh() {
    if (!InfoPanelData) return;
    auto& data = *InfoPanelData;
    if (data.timeAppearing && data.timeText)
        data.timeAppearing->SetCurrentState(data.timeText->TimeRemaining() >= 2 ? Toggle::On : Toggle::Off);
}

// For example, if level 2 lists A, B, B, C and level 1 lists A, the result for level 2 is A, B, C,
// or B, C with `newOnly`. A level outside the row's list gives an empty result.
std::vector<std::string> Info::LevelVehicles(int level, bool newOnly) const {
    auto* dataManager = hud->DataManager();
    const auto row = dataManager->BuildingMap()[buildingId];
    std::vector<std::string> ids;
    if (level < 0 || level >= static_cast<int>(row->levelList.size())) return ids;
    for (const auto& vehicle : row->levelList[level].allowVehiclesWeighted)
        if (std::find(ids.begin(), ids.end(), vehicle.id) == ids.end()) ids.push_back(vehicle.id);
    // Level 0 has nothing below it to subtract, so its whole list counts as new. The test also
    // keeps the index `level - 1` from going negative.
    if (!newOnly || level < 1) return ids;
    for (const auto& below : row->levelList[level - 1].allowVehiclesWeighted)
        ids.erase(std::remove(ids.begin(), ids.end(), below.id), ids.end());
    return ids;
}

void Info::SetupAdvert(const Profile::Building* building, int level) {
    auto& data = *InfoPanelData;
    // A placed building teases what its next upgrade brought; an unplaced one its whole level.
    std::vector<std::string> ids;
    // A placed building at level 0 matches neither branch and shows no advert, although
    // LevelVehicles would return its whole level as new.
    if (!building)
        ids = LevelVehicles(level, false);
    else if (level >= 1)
        ids = LevelVehicles(level, true);
    if (ids.empty()) {
        if (data.advertSelector) data.advertSelector->SetCurrentState(Toggle::Off);
        return;
    }
    // Only the first vehicle in the level's order is advertised.
    const std::string& vehicle = ids.front();
    if (data.advertSelector) data.advertSelector->SetCurrentState(Toggle::On);
    if (data.advertUnlock)
        data.advertUnlock->text.SetValue(InfoKey(building ? "infopanel_advert_upgrade" : "infopanel_advert_build"));
    if (data.advertVehicleName) {
        std::shared_ptr<DataStorageVehicle> row;
        // A vehicle without a data row leaves the name unset and logs an error, but the rest of
        // the advert is still filled.
        if (hud->DataManager()->VehicleMap().TryGetValue(vehicle, row) && row)
            data.advertVehicleName->text.SetValue(Quorvale::Localisation::LocalisationString(row->LocalisationId()));
        else
            Quorvale::DebugLogging::LogError(Hud::LogCategory, "The vehicle " + vehicle + " has no data row");
    }
    if (data.advertVehicleImageReference)
        data.advertVehicleImageReference->SetReference(hud->SpriteName(hud->GetVehicleSpriteParameters(vehicle)));
    if (data.newText) data.newText->text.SetValue(InfoKey("infopanel_new_text"));
    if (data.uniqueText) data.uniqueText->text.SetValue(InfoKey("infopanel_unique_text"));
}

// An unplaced type gets no vehicle list, only the advert. A placed building at level 0 does get
// its whole level here, unlike in SetupAdvert.
void Info::AddVehicles(const Profile::Building* building, int level) {
    auto& data = *InfoPanelData;
    auto* ui = Manager();
    if (!building || !data.carList || !ui) return;
    for (const auto& id : LevelVehicles(level, true)) {
        auto cell = ui->CloneListElement<Cell>(*this, *data.carList, id, false);
        if (!cell) continue;
        if (auto image = InCell(*cell, data.carImageReference))
            image->SetReference(hud->SpriteName(hud->GetVehicleSpriteParameters(id)));
    }
}

// An affinity entry is either a building id or an affinity class, which stands for each building
// of that class. With the entries mill and farming, where barn and mill are both of class farming,
// the result is mill, barn: the second mill is dropped. An entry that matches neither adds
// nothing.
std::vector<std::string> Info::AffinityBuildings() const {
    auto* dataManager = hud->DataManager();
    const auto row = dataManager->BuildingMap()[buildingId];
    std::vector<std::string> ids;
    const auto add = [&ids](const std::string& id) {
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    };
    for (const auto& entry : row->affinityList) {
        // Ids are tried first, so an entry that is both an id and a class name stands for that one
        // building only.
        if (dataManager->BuildingMap().ContainsKey(entry)) {
            add(entry);
            continue;
        }
        for (const auto& id : dataManager->BuildingIdList()) {
            std::shared_ptr<DataStorageBuilding> other;
            if (dataManager->BuildingMap().TryGetValue(id, other) && other && other->affinityClass == entry) add(id);
        }
    }
    return ids;
}

void Info::AddAffinities(const Profile::Building* building) {
    auto& data = *InfoPanelData;
    auto* ui = Manager();
    if (!data.affinityList || !ui) return;
    // Stays empty for an unplaced building or a missing profile, so every affinity is then shown
    // unticked.
    std::vector<std::shared_ptr<Profile::Building>> neighbours;
    if (auto profile = building ? hud->PlayerProfile() : nullptr)
        neighbours = profile->GetJunctionBuildingList(building->junctionId);
    auto* dataManager = hud->DataManager();
    for (const auto& id : AffinityBuildings()) {
        auto cell = ui->CloneListElement<Cell>(*this, *data.affinityList, id, false);
        if (!cell) continue;
        if (auto text = InCell(*cell, data.affinityText))
            text->text.SetValue(Quorvale::Localisation::LocalisationString(dataManager->BuildingMap()[id]->LocalisationId()));
        // The match is on type, so one building of that type at the junction is enough for the
        // tick.
        const bool present = std::any_of(neighbours.begin(), neighbours.end(),
                                         [&id](const auto& b) { return b && b->type == id; });
        if (auto ticked = InCell(*cell, data.affinityTicked)) ticked->SetCurrentState(present ? Toggle::On : Toggle::Off);
    }
}

// One parameter map serves both lookups, which differ only in Content. The model reference
// therefore has to be set before Content changes to extra.
void Info::SetupBuildingPrefab(int level) {
    auto& data = *InfoPanelData;
    ParameterMap parameters = DataManager::GetDefaultAssetParameters();
    if (hud->Map()) hud->Map()->AddBuildingParameters(parameters, buildingId, level);
    parameters.SetItem("Category", "ui");
    parameters.SetItem("AssetType", "prefab");
    parameters.SetItem("Content", "model");
    if (data.building3dReference) data.building3dReference->SetReference(hud->SpriteName(parameters));
    parameters.SetItem("Content", "extra");
    if (data.building3dExtraReference) data.building3dExtraReference->SetReference(hud->SpriteName(parameters));
}

// Multiplies by the global cycle length and divides by 3600: a rate of 50 with a cycle of 7200
// gives 360000 / 3600 = 100. Without a data manager or globals the cycle is 0, and so is the
// result. The product is formed unsigned because signed overflow is undefined in C++, whereas
// unsigned arithmetic wraps.
int Info::ProductionRatePerHour(int productionRate) const {
    auto* dataManager = hud ? hud->DataManager() : nullptr;
    const int cycle = dataManager && dataManager->Globals() ? dataManager->Globals()->rateCycleSeconds : 0;
    // 32-bit arithmetic as the figures are stored; the division truncates toward zero.
    const auto product = static_cast<std::int32_t>(static_cast<std::uint32_t>(productionRate) *
                                                   static_cast<std::uint32_t>(cycle));
    return product / 3600;
}

void Info::SetupRates(int level) {
    auto& data = *InfoPanelData;
    const auto levels = hud->DataManager()->BuildingTypeClassMap()[buildingId];
    // The rate and capacity texts keep their earlier content when the level has no class entry.
    if (level < 0 || level >= static_cast<int>(levels->levelList.size())) {
        Quorvale::DebugLogging::LogError(Hud::LogCategory, "The building " + buildingId + " has no class level " +
                                                               std::to_string(level));
        return;
    }
    const auto& current = levels->levelList[level];
    const int rate = ProductionRatePerHour(current.productionRate);
    if (data.hourlyRateText) data.hourlyRateText->text.SetValue(std::to_string(rate));
    if (data.capacityText) data.capacityText->text.SetValue(std::to_string(current.capacity));
    // Guards the read of `level + 1` below; at the last level the gain texts are left untouched.
    if (level >= levels->MaximumLevel()) return;
    const auto& next = levels->levelList[level + 1];
    // The gain is the difference of the two rounded figures, so the shown rate plus the gain
    // equals the next level's shown rate. With a cycle of 900, rates 7 and 10 give 1 and 2, a gain
    // of 1; converting the difference of 3 directly would give 0.
    if (data.hourlyRateUpgradeText)
        data.hourlyRateUpgradeText->text.SetValue(std::to_string(ProductionRatePerHour(next.productionRate) - rate));
    if (data.capacityUpgradeText)
        data.capacityUpgradeText->text.SetValue(std::to_string(next.capacity - current.capacity));
}

void Info::Confirm() {
    // Past the class's last level there is no upgrade, and no price to ask the session for.
    if (closing || !HasNextLevel()) return;
    auto& session = Accessor();
    // Looked up again at each press, so the decision rests on the map's present state and not on
    // what Setup found.
    const Profile::Building* upgradable = Upgradable();
    bool affordable;
    int softCost;
    if (upgradable) {
        affordable = session.CanUpgradeBuilding(*upgradable, Purchase::UseSoft, false);
        softCost = session.GetUpgradeBuildingSoftCost(*upgradable);
    } else {
        affordable = session.CanInstantUpgradeBuilding(buildingId, Purchase::UseSoft, false);
        softCost = session.GetInstantUpgradeBuildingSoftCost(buildingId);
    }
    if (affordable) {
        Upgrade();
        return;
    }
    // The popup's callbacks may run after the panel has gone; the lock then gives null and they do
    // nothing.
    std::weak_ptr<Panel> weak = Self();
    const auto self = [weak]() { return std::static_pointer_cast<InfoPanel>(weak.lock()); };
    hud->OpenPopupSpend(
        ReasonsForPurchasing::Upgrading, SpendPanelMode::Overlapping, 0, softCost, 0, 0, 0,
        "infopanel_upgrade_confirm", "infopanel_upgrade_exchange_title", "infopanel_upgrade_exchange_body",
        [self](SpendPanelResult result) {
            auto panel = self();
            // Closing the popup leaves this panel open for another try. Success upgrades, and any
            // other result closes the panel without running the completion.
            if (!panel || result == SpendPanelResult::Closed) return;
            if (result == SpendPanelResult::Success)
                panel->Upgrade();
            else
                panel->Close(std::nullopt);
        },
        [self](Section section) {
            // Carries the requested section into Close, which opens the store there.
            if (auto panel = self()) panel->Close(section);
        },
        0, std::string(), buildingId);
}

// The completion, id and mode are copied first, so nothing is read from the panel once Close has
// begun its teardown. The completion therefore runs with the panel already closing.
void Info::Upgrade() {
    auto completion = completionAction;
    const std::string id = buildingId;
    const auto completionMode = mode;
    Close(std::nullopt);
    if (completion) completion(id, completionMode);
}

void Info::Close(std::optional<Section> storeSection) {
    if (closing || hud == nullptr) return;
    // Set before any call to the hud, so a nested or repeated Close returns at the test above and
    // the closing steps run once.
    closing = true;
    if (storeSection) hud->OpenStore(nullptr, *storeSection);
    // The qualified call is needed: this class's own Close() forwards to this method, so it would
    // return at the `closing` test and the base close would never run.
    Panel::Close();
    auto& data = InfoPanelData;
    if (data && data->building3dSelector) data->building3dSelector->SetCurrentState(Toggle::Off);
    if (data && data->panelSwipe) data->panelSwipe->SetAnimateState(Animate::State::Backward);
    // Stops input while the panel is still visible and fading.
    if (data && data->canvasGroup) data->canvasGroup->interactable.SetValue(false);
    std::weak_ptr<Panel> weak = Self();
    // Unloading waits for the fade to end, and the weak pointer covers a panel destroyed before
    // then.
    panels_detail::PlayThen(data ? data->panelFade : nullptr, Animate::State::Backward, [weak]() {
        if (auto self = weak.lock()) self->Unload(MapHudHideMode::Quick, false);
    });
}

}  // namespace Fennmoor
