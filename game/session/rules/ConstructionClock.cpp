// The construction clock and the production model of placed buildings.
#include <algorithm>

#include "game/data/records/settings/DataStorageGlobal.hpp"
#include "game/data/records/town/DataStorageJunction.hpp"
#include "game/session/GameSessionCommon.hpp"
#include "game/session/rules/RulesSupport.hpp"

namespace Fennmoor {

using Common = GameSessionManager::GameSessionCommon;
using namespace Rules;

std::int64_t Common::CurrentTime() {
    if (!clock_) throw sys::InvalidOperationException("The game session has no clock");
    return clock_();
}

int Common::Now() { return ClampToInt(CurrentTime()); }

DataManager& Common::Data() const {
    if (!dataManager) throw sys::InvalidOperationException("The game session has no data manager");
    return *dataManager;
}

// ---- construction -----------------------------------------------------------------------------------

bool Common::IsBuildingUnderConstruction(const Profile::Building& building) {
    const int time = LevelOf(Data(), building.type, building.level).constructionTime;
    return CurrentTime() - building.constructionStartTime < time;
}

int Common::GetBuildingConstructionTimeRemaining(const Profile::Building& building) {
    const int time = LevelOf(Data(), building.type, building.level).constructionTime;
    return ClampToInt(std::int64_t{building.constructionStartTime} + time - CurrentTime());
}

int Common::GetBuildingConstructionProgress(const Profile::Building& building) {
    const int time = LevelOf(Data(), building.type, building.level).constructionTime;
    if (time == 0) return 100;
    const std::int64_t progress = (CurrentTime() - building.constructionStartTime) * 100 / time;
    return static_cast<int>(std::clamp<std::int64_t>(progress, 0, 100));
}

bool Common::IsBuildingActive(const Profile::Building& building) {
    return building.previousLevel >= 0 || !IsBuildingUnderConstruction(building);
}

int Common::GetActiveBuildingLevel(const Profile::Building& building) {
    if (!IsBuildingActive(building)) {
        throw sys::InvalidOperationException("Building is not yet active so has no active level");
    }
    return IsBuildingUnderConstruction(building) ? building.level - 1 : building.level;
}

bool Common::CanDemolishBuilding(const Profile::Building& building) { return !IsBuildingUnderConstruction(building); }

bool Common::CanMoveBuilding(const Profile::Building& building) { return !IsBuildingUnderConstruction(building); }

int Common::GetRebuildTime(const Profile::InventoryBuilding& building) {
    const auto& levels = ClassOf(Data(), building.type).levelList;
    std::int64_t time = At(levels, building.level, "level").rebuildTime;
    for (int level = building.previousLevel + 1; level <= building.level; ++level) {
        time += At(levels, level, "level").constructionTime;
    }
    return ClampToInt(time);
}

void Common::CompleteBuildingConstruction(Profile::Building& building) { building.constructionStartTime = 0; }

// ---- production model -----------------------------------------------------------------------------------

std::vector<std::string> Common::GetBuildingAffinityList(const Profile::Building& building) {
    return BuildingRowOf(Data(), building.type).affinityList;
}

std::string Common::GetBuildingAffinityClass(const Profile::Building& building) {
    return BuildingRowOf(Data(), building.type).affinityClass;
}

// Each entry of the building's list counts once per other building of its junction that it
// names by type or by affinity class; the building never counts against itself.
int Common::GetJunctionAffinityBonus(const Profile::Building& building) {
    DataManager& data = Data();
    const auto& likes = BuildingRowOf(data, building.type).affinityList;
    std::int64_t count = 0;
    for (const auto& other : ProfileInUse().GetJunctionBuildingList(building.junctionId)) {
        if (other.get() == &building) continue;
        const std::string& otherClass = BuildingRowOf(data, other->type).affinityClass;
        for (const auto& entry : likes) {
            if (entry == other->type || entry == otherClass) ++count;
        }
    }
    return ClampToInt(count * data.Globals()->affinityBonus);
}

// base + base × bonus / 100 of the level record at the building's active level, the bonus being
// the affinity bonus plus the junction's city-level bonus; 0 while the building is not active.
namespace {

int LevelValueWithBonus(Common& rules, DataManager& data, const Profile::Building& building,
                        int DataStorageBuildingClass::Level::*field) {
    if (!rules.IsBuildingActive(building)) return 0;
    const std::int64_t base = LevelOf(data, building.type, rules.GetActiveBuildingLevel(building)).*field;
    const auto& junction = *data.JunctionList()[building.junctionId];
    const std::int64_t bonus = std::int64_t{rules.GetJunctionAffinityBonus(building)} +
                               At(junction.cityLevelBonus, rules.CityLevel(), "cityLevel");
    return ClampToInt(base + base * bonus / 100);
}

}  // namespace

int Common::GetBuildingCapacity(const Profile::Building& building) {
    return LevelValueWithBonus(*this, Data(), building, &DataStorageBuildingClass::Level::capacity);
}

int Common::GetBuildingProductionRate(const Profile::Building& building) {
    return LevelValueWithBonus(*this, Data(), building, &DataStorageBuildingClass::Level::productionRate);
}

// A rate of 0 (or a cycle that is not positive) makes nothing, and a clock that has gone back
// makes nothing rather than taking coins away.
int Common::GetBuildingProducedDelta(const Profile::Building& building) {
    if (!IsBuildingActive(building)) return 0;
    const std::int64_t capacity = GetBuildingCapacity(building);
    const std::int64_t rate = GetBuildingProductionRate(building);
    const std::int64_t cycle = Data().Globals()->rateCycleSeconds;
    if (rate <= 0 || cycle <= 0) return 0;
    const std::int64_t elapsed = std::max<std::int64_t>(0, CurrentTime() - building.reserveCollectTime);
    const std::int64_t fill = capacity * cycle / rate + 1;
    const std::int64_t made = rate * std::min(elapsed, fill) / cycle;
    return ClampToInt(std::min(made, std::max<std::int64_t>(capacity - building.reserve, 0)));
}

int Common::GetBuildingProduced(const Profile::Building& building, bool limitCapacity) {
    const std::int64_t produced = std::int64_t{building.reserve} + GetBuildingProducedDelta(building);
    if (!limitCapacity) return ClampToInt(produced);
    return ClampToInt(std::min<std::int64_t>(produced, GetBuildingCapacity(building)));
}

int Common::GetJunctionCapacity(int junctionId) {
    std::int64_t total = 0;
    for (const auto& building : ProfileInUse().GetJunctionBuildingList(junctionId)) total += GetBuildingCapacity(*building);
    return ClampToInt(total);
}

int Common::GetJunctionProductionRate(int junctionId) {
    std::int64_t total = 0;
    for (const auto& building : ProfileInUse().GetJunctionBuildingList(junctionId)) {
        total += GetBuildingProductionRate(*building);
    }
    return ClampToInt(total);
}

int Common::GetJunctionProduced(int junctionId, bool limitCapacity) {
    std::int64_t total = 0;
    for (const auto& building : ProfileInUse().GetJunctionBuildingList(junctionId)) {
        total += GetBuildingProduced(*building, limitCapacity);
    }
    return ClampToInt(total);
}

int Common::GetJunctionProductionPercentage(int junctionId) {
    return GetJunctionProductionPercentage(GetJunctionProduced(junctionId, true), junctionId);
}

int Common::GetJunctionProductionPercentage(int producedLimited, int junctionId) {
    const int capacity = GetJunctionCapacity(junctionId);
    if (capacity <= 0) return 0;
    return ClampToInt(std::int64_t{producedLimited} * 100 / capacity);
}

// The collect time never moves back: after the clock has gone back, the seconds already
// counted are not counted again.
void Common::StoreBuildingReserve(Profile::Building& building) {
    const int delta = GetBuildingProducedDelta(building);
    building.reserve = ClampToInt(std::int64_t{building.reserve} + delta);
    building.reserveCollectTime = std::max(building.reserveCollectTime, Now());
}

void Common::StoreJunctionBuildingReserve(int junctionId) {
    for (const auto& building : ProfileInUse().GetJunctionBuildingList(junctionId)) StoreBuildingReserve(*building);
}

// Each building gives up its share rounded down, so together they give up at most collectAmount.
void Common::DepleteJunction(int junctionId, int collectAmount) {
    const auto buildings = ProfileInUse().GetJunctionBuildingList(junctionId);
    std::int64_t total = 0;
    for (const auto& building : buildings) {
        StoreBuildingReserve(*building);
        total += building->reserve;
    }
    if (total < collectAmount) throw sys::ArgumentException("Collect amount is more than the junction currently holds");
    if (total == 0) return;
    for (const auto& building : buildings) {
        building->reserve = ClampToInt(building->reserve - std::int64_t{collectAmount} * building->reserve / total);
    }
}

}  // namespace Fennmoor
