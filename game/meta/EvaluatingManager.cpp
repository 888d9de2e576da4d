/*
 * Answers condition variables by routing each to a live read of the profile, the session's rules
 * or another manager. EvaluateVariable turns truth values into 1 or 0, so EvaluateComparison can
 * treat all variables as plain ints. A missing session, profile, rule accessor or data manager
 * raises NullReferenceException, while a missing onboarding, map or rate manager reads as 0 or
 * false.
 */
#include "game/meta/EvaluatingManager.hpp"

#include "engine/lang/errors.hpp"
#include "game/data/records/guidance/DataStorageTip.hpp"
#include "game/data/records/town/DataStorageBuilding.hpp"
#include "game/map/MapManager.hpp"
#include "game/meta/ConditionReads.hpp"
#include "game/meta/OnboardingManager.hpp"
#include "game/meta/RateGameManager.hpp"
#include "game/session/ICommonInitialiser.hpp"

namespace Fennmoor {

// An absent initialiser and one of another type end in the same exception, so the methods built on
// this need no check of their own.
ICommonInitialiser& EvaluatingManager::Common() const {
    auto* common = dynamic_cast<ICommonInitialiser*>(Initialiser());
    if (!common) throw sys::NullReferenceException();
    return *common;
}

Profile& EvaluatingManager::ProfileInUse() const {
    const auto& session = Common().CommandSession();
    if (!session || !session->PlayerProfile()) throw sys::NullReferenceException();
    return *session->PlayerProfile();
}

namespace {

GameSessionManager::IGameSessionAccessor& Rules(ICommonInitialiser& common) {
    const auto& accessor = common.GameSession();
    if (!accessor) throw sys::NullReferenceException();
    return *accessor;
}

// Like Rules above, turns a missing service into an exception, so the reads below can take
// references.
DataManager& Data(ICommonInitialiser& common) {
    DataManager* data = common.DataManager();
    if (!data) throw sys::NullReferenceException();
    return *data;
}

}  // namespace

int EvaluatingManager::EvaluateVariable(Variable variable, const std::string& variant) {
    switch (variable) {
        case Variable::Mode: return GameMode();
        case Variable::ChestCount: return ChestCount();
        case Variable::OpeningChests: return OpeningChests();
        case Variable::Xp: return ProfileInUse().Xp();
        case Variable::CityLevel: return ProfileInUse().CityLevel();
        case Variable::MapHudInteractable: return HudInteractable() ? 1 : 0;
        case Variable::BuildingRadialInteractable: return BuildingRadialInteractable() ? 1 : 0;
        case Variable::TimeSinceDragCamera: {
            auto* onboarding = AcquiredManager<OnboardingManager>();
            // The time is cut to whole seconds for the int result: 12.9 reads as 12.
            return onboarding ? ConditionReads::WholeSeconds(onboarding->TimeSinceDragCamera()) : 0;
        }
        case Variable::UpgradableBuildings: return UpgradableBuildingCount();
        case Variable::TimedChestsAvailable: return TimedChestAvailable() ? 1 : 0;
        case Variable::UpgradeBuildingToLevel: return GetSpecificBuildingLevel(variant);
        // The result is a count of buildings at level 1 or above, not a yes or no; the comparison
        // has to supply the number wanted. The variant plays no part.
        case Variable::UpgradeFiveBuildingsToLevel: return GetNumberOfBuidlingsAboveLevel(1);
        case Variable::CompletedJunction: return GetIfGameHasBeenComplete() ? 1 : 0;
        case Variable::BuildingUpgraded: return GetIfBuildingHasBeenUpgraded() ? 1 : 0;
        default: return 0;  // the constant and the missions' server counters
    }
}

bool EvaluatingManager::EvaluateComparison(int left, const std::string& condition, int right) {
    // Compare gives an empty optional for a text it does not know, which keeps an unknown
    // condition apart from a comparison that is merely false.
    if (auto result = DataStorageTip::Trigger::Compare(left, condition, right)) return *result;
    throw sys::NotImplementedException("Cannot evaluate: " + std::to_string(left) + " " + condition + " " + std::to_string(right));
}

// Looks at placed buildings alone, and just at the first of each type. The bound is exclusive: a
// level 3 building counts for level 2 but not for level 3. A type without a record in the data is
// skipped, since its class is unknown.
int EvaluatingManager::GetNumberOfBuildingsBuiltOfClassAboveLevel(const std::string& buildingClass, int level) {
    auto& data = Data(Common());
    int count = 0;
    for (const auto& entry : ProfileInUse().BuildingMap()) {
        if (!entry.Value || entry.Value->empty() || !entry.Value->front()) continue;
        const auto& first = *entry.Value->front();
        std::shared_ptr<DataStorageBuilding> record;
        if (!data.BuildingMap().TryGetValue(first.type, record) || !record) continue;
        if (record->buildingClass == buildingClass && first.level > level) ++count;
    }
    return count;
}

int EvaluatingManager::GameMode() const {
    auto* onboarding = AcquiredManager<OnboardingManager>();
    return onboarding ? static_cast<int>(onboarding->mode) : 0;
}

int EvaluatingManager::ChestCount() const { return ConditionReads::ChestCount(ProfileInUse()); }

int EvaluatingManager::OpeningChests() const { return ConditionReads::OpeningChests(ProfileInUse(), Rules(Common())); }

bool EvaluatingManager::HudInteractable() const {
    auto* map = AcquiredManager<MapManager>();
    return map && map->HudInteractable();
}

bool EvaluatingManager::BuildingRadialInteractable() const {
    auto* map = AcquiredManager<MapManager>();
    return map && map->BuildingRadialInteractable();
}

int EvaluatingManager::UpgradableBuildingCount() const {
    auto& common = Common();
    return ConditionReads::UpgradableBuildingCount(Data(common), ProfileInUse(), Rules(common));
}

bool EvaluatingManager::TimedChestAvailable() const {
    auto& common = Common();
    // The time comes from the session's rules, not the device clock.
    return ConditionReads::TimedChestAvailable(ProfileInUse(), Data(common), Rules(common).CurrentTime());
}

int EvaluatingManager::GetSpecificBuildingLevel(const std::string& type) const {
    Profile& profile = ProfileInUse();
    int level = 0;
    std::shared_ptr<std::vector<std::shared_ptr<const Profile::Building>>> placed;
    if (profile.BuildingMap().TryGetValue(type, placed) && placed && !placed->empty() && placed->front()) {
        level = placed->front()->level;
    }
    if (profile.InventoryBuildingList) {
        for (const auto& stored : *profile.InventoryBuildingList) {
            // A stored building replaces the level even when it is lower: placed at 5 and stored
            // at 2 reads as 2.
            if (stored && stored->type == type) level = stored->level;
        }
    }
    return level;
}

// The bound is inclusive here, unlike in GetNumberOfBuildingsBuiltOfClassAboveLevel. Stored
// buildings count one by one, so one placed type at level 2 and two stored buildings at level 1
// give 3 for level 1. A type both placed and stored adds to both parts.
int EvaluatingManager::GetNumberOfBuidlingsAboveLevel(int level) const {
    Profile& profile = ProfileInUse();
    int count = 0;
    for (const auto& entry : profile.BuildingMap()) {
        if (entry.Value && !entry.Value->empty() && entry.Value->front() && entry.Value->front()->level >= level) ++count;
    }
    if (profile.InventoryBuildingList) {
        for (const auto& stored : *profile.InventoryBuildingList) {
            if (stored && stored->level >= level) ++count;
        }
    }
    return count;
}

// This and the next method go through Consume calls on the rate manager, so a caller should read
// once and keep the answer rather than expect a second read to agree.
bool EvaluatingManager::GetIfGameHasBeenComplete() {
    auto* rate = AcquiredManager<RateGameManager>();
    return rate && rate->ConsumeCompletedJunction();
}

bool EvaluatingManager::GetIfBuildingHasBeenUpgraded() {
    auto* rate = AcquiredManager<RateGameManager>();
    return rate && rate->ConsumeBuildingUpgraded();
}

}  // namespace Fennmoor
