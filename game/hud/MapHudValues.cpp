// The HUD's currency counters and the cost, card and asset-parameter helpers its panels share.
#include <algorithm>
#include <cctype>
#include <string>

#include "engine/lang/enum.hpp"
#include "framework/data/localisation/LocalisationHelper.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/data/records/town/DataStorageBuildingClass.hpp"
#include "game/hud/MapHud.hpp"
#include "game/map/DecorationManager.hpp"
#include "game/ui/manager/GameUiManager.hpp"
#include "game/ui/panels/UiDataPanels.hpp"

namespace Fennmoor {

using Hud = MapManager::MapHud;
using Animate = Quorvale::Ui::UiDataStorageNodeAnimate;
using Mode = GameSessionManager::PurchaseMode;

// ---- currency counters ----

Quorvale::Ui::UiDataStorageNodeNumberCountText* Hud::Counter(const std::string& type) const {
    // The pointer is borrowed from the panel data. Null means that the panel is not there or that
    // the type has no counter, which is the case for card ids although they too are kept as
    // currencies.
    if (!panelData || !panelData->currenciesPanel) return nullptr;
    if (type == Profile::SoftCurrency) return panelData->currenciesPanel->softCurrenyCountText.get();
    if (type == Profile::HardCurrency) return panelData->currenciesPanel->hardCurrencyCountText.get();
    return nullptr;
}

// Start and target are the same balance, so the counters show it without counting up from zero.
void Hud::InitialiseCurrencies() {
    auto profile = PlayerProfile();
    if (!profile) return;
    for (const std::string& type : {Profile::SoftCurrency, Profile::HardCurrency}) {
        const int balance = profile->GetCurrency(type);
        if (auto* counter = Counter(type)) counter->SetCountValues(balance, balance);
    }
}

// Counts from the balance the profile holds at this moment, so it suits calls made before the
// balance changes. With 100 in the profile and an amount of -30 the counter runs from 100 to 70.
void Hud::AnimateCurrencies(const std::string& type, int amount) {
    auto profile = PlayerProfile();
    AnimateCurrencies(type, profile ? profile->GetCurrency(type) : 0, amount);
}

void Hud::AnimateCurrencies(const std::string& type, int startValue, int amount) {
    auto* counter = Counter(type);
    if (counter == nullptr) return;
    // The target is summed as a double, so a large balance plus a large amount cannot overflow an
    // int.
    counter->SetCountValues(static_cast<double>(startValue), static_cast<double>(startValue) + amount);
    if (const auto& animate = counter->animateCountDataStorage) {
        animate->SetAnimateState(Animate::State::Forward);
        // Counter has already turned away other types, so the else branch means hard currency. The
        // handlers are separate because both counters can be running at the same time and each
        // must settle its own.
        if (type == Profile::SoftCurrency)
            animate->reachedEndOfPlaybackEvent.Subscribe(this, &MapHud::ResetSoftAnimation);
        else
            animate->reachedEndOfPlaybackEvent.Subscribe(this, &MapHud::ResetHardAnimation);
    }
}

namespace {
// Ends a count by making the start equal to the target: after 100 to 70 the counter holds 70 to
// 70, so rewinding the animation does not bring the old number back. The handler passed in must be
// the one AnimateCurrencies subscribed, or it would stay attached to the event.
template <class F>
void Settle(Quorvale::Ui::UiDataStorageNodeNumberCountText* counter, Hud* hud, F handler) {
    if (counter == nullptr) return;
    counter->SetCountValues(counter->TargetValue(), counter->TargetValue());
    if (const auto& animate = counter->animateCountDataStorage) {
        animate->SetAnimateState(Animate::State::Start);
        animate->reachedEndOfPlaybackEvent.Unsubscribe(hud, handler);
    }
}
}  // namespace

// Each passes itself as the handler to remove, so it detaches from the event that has just called
// it.
void Hud::ResetSoftAnimation() { Settle(Counter(Profile::SoftCurrency), this, &MapHud::ResetSoftAnimation); }
void Hud::ResetHardAnimation() { Settle(Counter(Profile::HardCurrency), this, &MapHud::ResetHardAnimation); }

// Reacts before the action is applied, while the profile still holds the old balance that serves
// as the start of the count. Actions that ask for no counting leave the counter as it is.
void Hud::AddCurrencyOperation(const Common::AddCurrencyAction& action) {
    if (action.mode == Common::ActionNotification::Mode::Before && action.DisplayCurrencyCounting)
        AnimateCurrencies(action.Type, action.Amount);
}

// The amount arrives as a positive cost and is negated here, so the counter runs downwards.
void Hud::DeductCurrencyOperation(const Common::DeductCurrencyAction& action) {
    if (action.mode == Common::ActionNotification::Mode::Before) AnimateCurrencies(action.Type, -action.Amount);
}

// Two counts start together: the bought currency rises by ExchangeAmount while hard currency falls
// by HardCost. Both read their start from the profile, so this too has to happen before the
// exchange is applied.
void Hud::OnExchangeHardCurrency(const Common::ExchangeHardCurrencyAction& action) {
    if (action.mode != Common::ActionNotification::Mode::Before) return;
    AnimateCurrencies(action.ExchangeType, action.ExchangeAmount);
    AnimateCurrencies(Profile::HardCurrency, -action.HardCost);
}

// Runs after the purchase, when the profile already holds the new balances. An amount of 0 makes
// start and target equal, so both counters take the new values whichever currency paid.
void Hud::OnPurchaseCard(const Common::PurchaseCardAction& action) {
    if (action.mode != Common::ActionNotification::Mode::After) return;
    AnimateCurrencies(Profile::HardCurrency, 0);
    AnimateCurrencies(Profile::SoftCurrency, 0);
}

// ---- captions ----

std::string Hud::Caption(const char* key) const {
    // Without a data manager, or when the key has no conversion, the formatted key itself becomes
    // the caption, so the result is still something to display.
    auto* data = DataManager();
    std::string text = Quorvale::Localisation::LocalisationHelper::FormatLocalisationKey(key);
    if (data != nullptr)
        if (auto converted = data->ConvertLocalisationText(text)) text = *converted;
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

std::string Hud::MaximumReachedText() const { return Caption("maphud_maximum_reached"); }
std::string Hud::AlreadyBuiltText() const { return Caption("maphud_already_built"); }
std::string Hud::UnavailableText() const { return Caption("maphud_unavailable"); }

// ---- cards and levels ----

namespace {
// Throws when there is no session accessor, so the level, cost and time helpers below can use the
// reference without checking it. The card counts do not go through here and give 0 without a
// profile.
GameSessionManager::IGameSessionAccessor& Rules(const Hud& hud) {
    auto* accessor = hud.GameSession();
    if (accessor == nullptr) throw sys::NullReferenceException();
    return *accessor;
}
}  // namespace

// Cards are stored in the profile as a currency whose type is the decoration's id, so the ordinary
// balance lookup counts them.
int Hud::GetDecorationCardsOwned(const std::string& decorationId) const {
    auto profile = PlayerProfile();
    return profile ? profile->GetCurrency(decorationId) : 0;
}

int Hud::GetBuildingCardsOwnedInt(const std::string& buildingId) const {
    auto profile = PlayerProfile();
    return profile ? profile->GetCurrency(buildingId) : 0;
}

std::string Hud::GetBuildingCardsOwned(const std::string& buildingId) const {
    return std::to_string(GetBuildingCardsOwnedInt(buildingId));
}

// Stored levels start at 0 and shown levels at 1, so a stored level of 0 reads "1". Without a
// placed building the level comes from the inventory.
std::string Hud::GetBuildingLevel(const Profile::Building* building, const std::string& buildingId) const {
    if (building != nullptr) return std::to_string(building->level + 1);
    return std::to_string(Rules(*this).GetInventoryBuildingLevel(buildingId) + 1);
}

// One step for the next level and one for counting from 1: a stored level of 3 is shown as 4, and
// its next level as "5". A placed building that cannot be upgraded still falls through to the
// inventory check before the maximum text is given.
std::string Hud::GetBuildingNextLevel(const Profile::Building* building, const std::string& buildingId) const {
    auto& rules = Rules(*this);
    if (building != nullptr && rules.CanUpgradeBuilding(*building, Mode::BuyHard, true))
        return std::to_string(building->level + 2);
    if (rules.CanInstantUpgradeBuilding(buildingId, Mode::BuyHard, true))
        return std::to_string(rules.GetInventoryBuildingLevel(buildingId) + 2);
    return MaximumReachedText();
}

// Checks the placed building first and the inventory second, in the same order as
// GetBuildingNextLevel, so the level and the card cost shown together refer to the same upgrade.
// An empty result means neither upgrade applies, and each caller chooses its own substitute for
// it.
std::optional<int> Hud::ApplicableCardCost(const Profile::Building* building, const std::string& buildingId) const {
    auto& rules = Rules(*this);
    if (building != nullptr && rules.CanUpgradeBuilding(*building, Mode::BuyHard, true))
        return rules.GetUpgradeBuildingCardCost(*building);
    if (rules.CanInstantUpgradeBuilding(buildingId, Mode::BuyHard, true))
        return rules.GetInstantUpgradeBuildingCardCost(buildingId);
    return std::nullopt;
}

std::string Hud::GetBuildingCardsRequired(const Profile::Building* building, const std::string& buildingId) const {
    const auto cost = ApplicableCardCost(building, buildingId);
    return cost ? std::to_string(*cost) : MaximumReachedText();
}

// When no upgrade applies, the owned count stands in for the requirement: 7 cards owned read as 7
// of 7, in line with the full bar from GetBuildingCardProgress.
int Hud::GetBuildingCardProgressRequired(const Profile::Building* building, const std::string& buildingId) const {
    const auto cost = ApplicableCardCost(building, buildingId);
    return cost ? *cost : GetBuildingCardsOwnedInt(buildingId);
}

// Counts cards just purchased on top of those owned: 3 owned, 2 purchased and a cost of 10 give
// 0.5. A surplus is held at 1, and so is the case where no upgrade applies.
float Hud::GetBuildingCardProgress(const Profile::Building* building, const std::string& buildingId,
                                   int purchased) const {
    const auto cost = ApplicableCardCost(building, buildingId);
    if (!cost) return 1.0f;
    const float progress =
        static_cast<float>(purchased + GetBuildingCardsOwnedInt(buildingId)) / static_cast<float>(*cost);
    return std::clamp(progress, 0.0f, 1.0f);
}

// ---- costs and times ----

bool Hud::GetUpgradeBuildingCost(const Profile::Building* upgradableBuilding, const Profile::Building* buildingInstance,
                                 const std::string& buildingId, int& cost, std::string& text) const {
    // Returns true with the price in cost and an empty text when the upgrade can be offered. On
    // false, cost is 0 and text holds the price for display, or stays empty if there is none, so
    // callers should read cost as a price only after true.
    auto& rules = Rules(*this);
    text.clear();
    if (upgradableBuilding != nullptr) {
        cost = rules.GetUpgradeBuildingSoftCost(*upgradableBuilding);
        return true;
    }
    if (rules.CanInstantUpgradeBuilding(buildingId, Mode::BuyHard, false)) {
        cost = rules.GetInstantUpgradeBuildingSoftCost(buildingId);
        return true;
    }
    // Reached when the inventory check failed with its last argument false; the checks below pass
    // true instead. If one of them succeeds with a price of 500, the caller gets false, a cost of
    // 0 and the text "500".
    cost = 0;
    if (buildingInstance != nullptr) {
        if (rules.CanUpgradeBuilding(*buildingInstance, Mode::BuyHard, true))
            text = std::to_string(rules.GetUpgradeBuildingSoftCost(*buildingInstance));
    } else if (rules.CanInstantUpgradeBuilding(buildingId, Mode::BuyHard, true)) {
        text = std::to_string(rules.GetInstantUpgradeBuildingSoftCost(buildingId));
    }
    return false;
}

int Hud::GetBuildingConstructionTime(const Profile::Building* buildingInstance, const std::string& buildingId,
                                     bool upgrade) const {
    auto& rules = Rules(*this);
    auto* data = DataManager();
    if (data == nullptr) throw sys::NullReferenceException();
    // Takes a stored level, counted from 0, as the index into the class's level list, so the
    // caller must pass a level the list contains.
    const auto levelTime = [&](const std::string& type, int level) {
        const auto& levels = data->BuildingTypeClassMap()[type]->levelList;
        return levels.at(static_cast<std::size_t>(level)).constructionTime;
    };
    // A placed building is timed for its next level: stored level 2 reads entry 3. The upgrade
    // check comes first, so a building that cannot go further gives 0 and the list is not read
    // past its end.
    if (buildingInstance != nullptr) {
        if (!rules.CanUpgradeBuilding(*buildingInstance, Mode::BuyHard, true)) return 0;
        return levelTime(buildingInstance->type, buildingInstance->level + 1);
    }
    if (rules.CanInstantUpgradeBuilding(buildingId, Mode::BuyHard, true)) {
        // A building kept in the inventory either moves up a level or is put back at its present
        // one, and the rules supply the time for putting it back. With no stored building the
        // level is taken as 0, so an upgrade reads entry 1 and a plain build entry 0.
        if (auto stored = rules.GetInventoryBuilding(buildingId))
            return upgrade ? levelTime(buildingId, stored->level + 1) : rules.GetRebuildTime(*stored);
        return levelTime(buildingId, upgrade ? 1 : 0);
    }
    // Neither placed nor open to an instant upgrade: the time of a first build.
    return levelTime(buildingId, 0);
}

// The text is filled when the building cannot be added and tells why: the maximum count has been
// reached, or some other rule refuses it. On success it is cleared, so nothing from an earlier
// call remains.
bool Hud::GetAddBuildingCost(const std::string& buildingId, int& cost, std::string& text) const {
    auto& rules = Rules(*this);
    if (rules.CanAddBuilding(buildingId, Mode::BuyHard)) {
        cost = rules.GetAddBuildingSoftCost(buildingId);
        text.clear();
        return true;
    }
    cost = 0;
    text = rules.MaximumBuildingCountReached(buildingId) ? AlreadyBuiltText() : UnavailableText();
    return false;
}

// ---- asset parameters ----

namespace {
void Set(Hud::ParameterMap& parameters, const std::string& key, const std::string& value) {
    parameters.SetItem(key, value);
}
}  // namespace

// The shared HUD builds them for both scenes.
void Hud::AddUiParameters(ParameterMap& parameters) { SharedManager::SharedHud::AddUiParameters(parameters); }

// Without a UI manager the high resolution flag is passed as false.
void Hud::AddSpriteParameters(ParameterMap& parameters) const {
    auto* ui = UiManager();
    SharedManager::SharedHud::AddSpriteParameters(parameters, ui && ui->HighResolution());
}

void Hud::AddEventChestParameters(ParameterMap& parameters, const std::string& eventId, const std::string& prizeId) {
    parameters.Add("ObjectType", "eventchest");
    parameters.Add("EventId", eventId);
    parameters.Add("PrizeId", prizeId);
}

// Rank is left out altogether when it is empty, so the asset lookup does not receive a blank rank.
void Hud::AddChestParameters(ParameterMap& parameters, const std::string& packId, const std::string& packRank) {
    parameters.Add("ObjectType", "chest");
    parameters.Add("PackId", packId);
    if (!packRank.empty()) parameters.Add("Rank", packRank);
}

// Takes the parameters by value so that callers can move theirs in. Without a map the name is
// empty.
std::string Hud::SpriteName(ParameterMap parameters) const {
    return Map() ? Map()->AssetName(parameters) : std::string();
}

// The lookup uses the enumerator's own name in lower case, so renaming an enumerator changes the
// asset that is asked for.
std::string Hud::GetSocialSpriteReference(TypeOfSocialMedia type) const {
    ParameterMap parameters;
    AddSpriteParameters(parameters);
    std::string name = sys::EnumToString(type);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    parameters.Add("ObjectType", "social");
    parameters.Add("Type", name);
    return SpriteName(std::move(parameters));
}

// The pack id is passed on as the PrizeId parameter.
std::string Hud::GetEventChestReference(const std::string& eventId, const std::string& packId) const {
    ParameterMap parameters;
    AddSpriteParameters(parameters);
    AddEventChestParameters(parameters, eventId, packId);
    return SpriteName(std::move(parameters));
}

std::string Hud::GetChestReference(const std::string& packId, const std::string& packRank) const {
    ParameterMap parameters;
    AddSpriteParameters(parameters);
    AddChestParameters(parameters, packId, packRank);
    return SpriteName(std::move(parameters));
}

// The empty rank makes AddChestParameters omit the Rank parameter.
std::string Hud::GetPurchaseChestReference(const std::string& id) const { return GetChestReference(id, std::string()); }

std::string Hud::GetProductionImageReference(const std::string& resource) const {
    ParameterMap parameters;
    AddSpriteParameters(parameters);
    parameters.Add("ObjectType", "production");
    parameters.Add("Resource", resource);
    return SpriteName(std::move(parameters));
}

// Starts from the default asset parameters, as the tower and building versions do, and returns the
// set itself, leaving the caller to resolve it to a name.
Hud::ParameterMap Hud::GetDecorationSpriteParameters(const std::string& decorationId) const {
    ParameterMap parameters = DataManager::GetDefaultAssetParameters();
    DecorationManager::AddDecorationSpriteParameters(parameters, decorationId);
    AddSpriteParameters(parameters);
    return parameters;
}

Hud::ParameterMap Hud::GetTowerSpriteParameters(const std::string& spriteId) const {
    ParameterMap parameters = DataManager::GetDefaultAssetParameters();
    AddSpriteParameters(parameters);
    Set(parameters, "ObjectType", "tower");
    auto* accessor = GameSession();
    // With no session, or a session without an event, EventId is still set, but to an empty
    // string.
    Set(parameters, "EventId", accessor ? accessor->EventId().value_or("") : "");
    Set(parameters, "Image", spriteId);
    return parameters;
}

// Without a map the building's own parameters are missing and just the defaults and the sprite
// parameters are returned.
Hud::ParameterMap Hud::GetBuildingSpriteParameters(const std::string& buildingId, int buildingLevel) const {
    ParameterMap parameters = DataManager::GetDefaultAssetParameters();
    if (Map()) Map()->AddBuildingParameters(parameters, buildingId, buildingLevel);
    AddSpriteParameters(parameters);
    return parameters;
}

// Unlike the decoration, tower and building sets, this one starts empty instead of from the
// default asset parameters.
Hud::ParameterMap Hud::GetVehicleSpriteParameters(const std::string& vehicleId) const {
    ParameterMap parameters;
    AddSpriteParameters(parameters);
    Set(parameters, "ObjectType", "vehicle");
    Set(parameters, "Vehicle", vehicleId);
    return parameters;
}

}  // namespace Fennmoor
