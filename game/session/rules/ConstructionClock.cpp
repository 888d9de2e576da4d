// The construction clock and the production model of placed buildings.
#include <algorithm>
#include <unordered_map>
#include <utility>

#include "game/data/records/settings/DataStorageGlobal.hpp"
#include "game/data/records/town/DataStorageJunction.hpp"
#include "game/session/GameSessionCommon.hpp"
#include "game/session/rules/RulesSupport.hpp"

namespace Fennmoor {

using Common = GameSessionManager::GameSessionCommon;
using namespace Rules;

// Gives the clock's value in 64 bits, which suits differences and sums. Now() is the clamped form
// for the int fields of the profile.
std::int64_t Common::CurrentTime() {
    if (!clock_) throw sys::InvalidOperationException("The game session has no clock");
    return clock_();
}

int Common::Now() { return ClampToInt(CurrentTime()); }

// Throws when there is no data manager, so callers can use the reference without a null check of
// their own.
DataManager& Common::Data() const {
    if (!dataManager) throw sys::InvalidOperationException("The game session has no data manager");
    return *dataManager;
}

// ---- construction -----------------------------------------------------------------------------------

bool Common::IsBuildingUnderConstruction(const Profile::Building& building) {
    // The comparison is strict: with a start of 1000 and a time of 60, the building is under
    // construction at 1059 and finished at 1060. A level with a construction time of 0 is finished
    // as soon as it starts.
    const int time = LevelOf(Data(), building.type, building.level).constructionTime;
    return CurrentTime() - building.constructionStartTime < time;
}

int Common::GetBuildingConstructionTimeRemaining(const Profile::Building& building) {
    const int time = LevelOf(Data(), building.type, building.level).constructionTime;
    // The result is not floored at 0. For a start of 1000 and a time of 60 it is 15 at 1045 and
    // -40 at 1100, so zero or less means finished.
    return ClampToInt(std::int64_t{building.constructionStartTime} + time - CurrentTime());
}

int Common::GetBuildingConstructionProgress(const Profile::Building& building) {
    const int time = LevelOf(Data(), building.type, building.level).constructionTime;
    // A level that takes no time is complete, and returning here avoids a division by zero below.
    if (time == 0) return 100;
    const std::int64_t progress = (CurrentTime() - building.constructionStartTime) * 100 / time;
    // The clamp covers a clock that stands before the start, which gives 0, and a building long
    // finished, which gives 100. In between the percentage is rounded down: 45 of 60 seconds gives
    // 75, and 59 gives 98.
    return static_cast<int>(std::clamp<std::int64_t>(progress, 0, 100));
}

bool Common::IsBuildingActive(const Profile::Building& building) {
    // A previousLevel below 0 marks a building with no earlier level to fall back on, so it
    // becomes active when its construction ends. An upgraded building stays active throughout.
    return building.previousLevel >= 0 || !IsBuildingUnderConstruction(building);
}

int Common::GetActiveBuildingLevel(const Profile::Building& building) {
    // Without this check, a new building still being built at level 0 would give -1, which is no
    // index into the level list. Callers test IsBuildingActive first, as OutputOf does.
    if (!IsBuildingActive(building)) {
        throw sys::InvalidOperationException("Building is not yet active so has no active level");
    }
    return IsBuildingUnderConstruction(building) ? building.level - 1 : building.level;
}

bool Common::CanDemolishBuilding(const Profile::Building& building) { return !IsBuildingUnderConstruction(building); }

// ChangeMoveBuilding applies the same test to the source and to a building at the target.
bool Common::CanMoveBuilding(const Profile::Building& building) { return !IsBuildingUnderConstruction(building); }

int Common::GetRebuildTime(const Profile::InventoryBuilding& building) {
    const auto& levels = ClassOf(Data(), building.type).levelList;
    std::int64_t time = At(levels, building.level, "level").rebuildTime;
    // The loop adds the levels gained since previousLevel. With previousLevel 1, level 3, a
    // rebuild time of 30 and construction times of 100 and 200 for levels 2 and 3, the result is
    // 330. When the two levels are equal it adds nothing.
    for (int level = building.previousLevel + 1; level <= building.level; ++level) {
        time += At(levels, level, "level").constructionTime;
    }
    return ClampToInt(time);
}

// The elapsed time then becomes the whole clock value, which ends the construction once that value
// reaches the level's time. The levels are not changed.
void Common::CompleteBuildingConstruction(Profile::Building& building) { building.constructionStartTime = 0; }

// ---- production model -----------------------------------------------------------------------------------

std::vector<std::string> Common::GetBuildingAffinityList(const Profile::Building& building) {
    return BuildingRowOf(Data(), building.type).affinityList;
}

std::string Common::GetBuildingAffinityClass(const Profile::Building& building) {
    return BuildingRowOf(Data(), building.type).affinityClass;
}

namespace {

// The types and classes of a junction's buildings, counted once, so that each building's
// affinity matches cost one look-up per entry of its list rather than a pass over its neighbours.
class JunctionAffinity {
public:
    // Every building of the list is counted, including the one later asked about, and Matches
    // takes that one out again. The object keeps a reference to the data manager and must not
    // outlive it.
    JunctionAffinity(DataManager& data, const std::vector<std::shared_ptr<Profile::Building>>& buildings) : data_(data) {
        for (const auto& other : buildings) {
            const std::string& otherClass = BuildingRowOf(data, other->type).affinityClass;
            ++byType_[other->type];
            ++byClass_[otherClass];
            // A building whose class has the same name as its type lands in both tables under one
            // key. This third count lets Matches subtract the double, so 1 + 1 - 1 counts it once.
            if (otherClass == other->type) ++byBoth_[otherClass];
        }
    }

    // Each entry of the building's list counts once per other building of the junction that it
    // names by type or by class; the building itself is left out when it is one of them.
    std::int64_t Matches(const Profile::Building& building, bool amongThem) const {
        const auto& row = BuildingRowOf(data_, building.type);
        std::int64_t count = 0;
        // An entry listed twice counts twice, since each pass adds its own matches.
        for (const auto& entry : row.affinityList) {
            count += Count(byType_, entry) + Count(byClass_, entry) - Count(byBoth_, entry);
            // The building was counted among its neighbours, so it is taken out once for an entry
            // that names it. With two buildings of one class and a list holding that class, the
            // count is 2 - 1 = 1. It is a single condition, so a building matching by type and
            // class still loses just 1, in step with byBoth_.
            if (amongThem && (entry == building.type || entry == row.affinityClass)) --count;
        }
        return count;
    }

private:
    using Counts = std::unordered_map<std::string, std::int64_t>;
    static std::int64_t Count(const Counts& counts, const std::string& key) {
        // find keeps the tables unchanged, where operator[] would insert a zero for each unknown
        // name and could not be used on a const table.
        const auto found = counts.find(key);
        return found == counts.end() ? 0 : found->second;
    }

    DataManager& data_;
    Counts byType_, byClass_, byBoth_;
};

// The zeros are the result for an inactive building; DeltaOf reads a rate of 0 as making nothing.
struct Output {
    int capacity = 0;
    int rate = 0;
};

// base + base × bonus / 100 of the level record at the building's active level, the bonus being
// the affinity bonus plus the junction's city-level bonus; nothing while the building is not active.
Output OutputOf(Common& rules, DataManager& data, const Profile::Building& building, std::int64_t affinityMatches, int cityLevel) {
    // This must come before GetActiveBuildingLevel, which throws for a building that is not
    // active.
    if (!rules.IsBuildingActive(building)) return {};
    const auto& level = LevelOf(data, building.type, rules.GetActiveBuildingLevel(building));
    const auto& junction = *data.JunctionList()[building.junctionId];
    // The bonus is a percentage. Two matches at 5 each plus a city bonus of 10 give 20, so a base
    // of 150 becomes 180. The division rounds down: a base of 7 gains 140 / 100 = 1 and becomes 8.
    const std::int64_t bonus = affinityMatches * data.Globals()->affinityBonus +
                               At(junction.cityLevelBonus, cityLevel, "cityLevel");
    auto withBonus = [bonus](std::int64_t base) { return ClampToInt(base + base * bonus / 100); };
    return {withBonus(level.capacity), withBonus(level.productionRate)};
}

// A rate of 0 (or a cycle that is not positive) makes nothing, and a clock that has gone back
// makes nothing rather than taking coins away.
int DeltaOf(Common& rules, DataManager& data, const Profile::Building& building, const Output& output) {
    const std::int64_t capacity = output.capacity;
    const std::int64_t rate = output.rate;
    const std::int64_t cycle = data.Globals()->rateCycleSeconds;
    // Returning here also protects the two divisions below from a zero rate or cycle.
    if (rate <= 0 || cycle <= 0) return 0;
    const std::int64_t elapsed = std::max<std::int64_t>(0, rules.CurrentTime() - building.reserveCollectTime);
    // This is the time needed to fill an empty building, and capping the elapsed time by it keeps
    // the product below small after a long absence. The extra second makes up for the rounding:
    // with capacity 100, rate 70 and a cycle of 3600, 5142 seconds make 99, while 5143 make 100.
    const std::int64_t fill = capacity * cycle / rate + 1;
    const std::int64_t made = rate * std::min(elapsed, fill) / cycle;
    // Production fills just the room left. A reserve of 120 over a capacity of 100 has no room,
    // and the inner floor makes that 0 and not -20.
    return ClampToInt(std::min(made, std::max<std::int64_t>(capacity - building.reserve, 0)));
}

int ProducedOf(const Profile::Building& building, int delta, const Output& output, bool limitCapacity) {
    const std::int64_t produced = std::int64_t{building.reserve} + delta;
    // The limit matters when the reserve is already above the capacity, because the delta never
    // lifts it past that. A reserve of 120 with a capacity of 100 gives 100 limited and 120
    // unlimited.
    return ClampToInt(limitCapacity ? std::min<std::int64_t>(produced, output.capacity) : produced);
}

// The collect time never moves back: after the clock has gone back, the seconds already
// counted are not counted again.
void Bank(Profile::Building& building, int delta, int now) {
    // The delta must have been worked out from the old collect time. Once that time moves, the
    // same seconds no longer count as elapsed.
    building.reserve = ClampToInt(std::int64_t{building.reserve} + delta);
    building.reserveCollectTime = std::max(building.reserveCollectTime, now);
}

}  // namespace

// What one building holds and makes, with its junction's affinity counted once.
struct Common::BuildingModel {
    Output output;
    // What was made since reserveCollectTime and is not yet part of the building's reserve.
    int delta = 0;
};

Common::BuildingModel Common::ModelOf(const Profile::Building& building) {
    DataManager& data = Data();
    const auto neighbours = ProfileInUse().GetJunctionBuildingList(building.junctionId);
    // The comparison is by address, so a building that is merely equal to a placed one, such as a
    // copy, is not taken out of the count.
    const bool amongThem = std::any_of(neighbours.begin(), neighbours.end(), [&](const auto& b) { return b.get() == &building; });
    BuildingModel model;
    model.output = OutputOf(*this, data, building, JunctionAffinity(data, neighbours).Matches(building, amongThem), CityLevel());
    model.delta = DeltaOf(*this, data, building, model.output);
    return model;
}

// Visits each building of the junction with its model, sharing one affinity count among them,
// whereas ModelOf builds that count anew for each call. The buildings come from the junction's own
// list, hence the fixed true for Matches.
template <class TVisit>
void Common::ForEachJunctionModel(int junctionId, TVisit&& visit) {
    DataManager& data = Data();
    const auto buildings = ProfileInUse().GetJunctionBuildingList(junctionId);
    const JunctionAffinity affinity(data, buildings);
    // The city level is a currency look-up, a pass over the currency list: read once.
    const int cityLevel = CityLevel();
    for (const auto& building : buildings) {
        BuildingModel model;
        model.output = OutputOf(*this, data, *building, affinity.Matches(*building, true), cityLevel);
        model.delta = DeltaOf(*this, data, *building, model.output);
        visit(*building, model);
    }
}

int Common::GetJunctionAffinityBonus(const Profile::Building& building) {
    DataManager& data = Data();
    const auto neighbours = ProfileInUse().GetJunctionBuildingList(building.junctionId);
    const bool amongThem = std::any_of(neighbours.begin(), neighbours.end(), [&](const auto& b) { return b.get() == &building; });
    // This is the affinity part alone, in percent, without the city-level bonus that OutputOf
    // adds.
    return ClampToInt(JunctionAffinity(data, neighbours).Matches(building, amongThem) * data.Globals()->affinityBonus);
}

// Each of these getters works out a whole model and keeps nothing, so code that needs several
// values of one building is cheaper with a single ModelOf.
int Common::GetBuildingCapacity(const Profile::Building& building) { return ModelOf(building).output.capacity; }

int Common::GetBuildingProductionRate(const Profile::Building& building) { return ModelOf(building).output.rate; }

int Common::GetBuildingProducedDelta(const Profile::Building& building) { return ModelOf(building).delta; }

int Common::GetBuildingProduced(const Profile::Building& building, bool limitCapacity) {
    const auto model = ModelOf(building);
    return ProducedOf(building, model.delta, model.output, limitCapacity);
}

int Common::GetJunctionCapacity(int junctionId) {
    // The sum is kept in 64 bits and clamped once at the end, so many large buildings cannot wrap
    // it.
    std::int64_t total = 0;
    ForEachJunctionModel(junctionId, [&](const Profile::Building&, const BuildingModel& model) { total += model.output.capacity; });
    return ClampToInt(total);
}

int Common::GetJunctionProductionRate(int junctionId) {
    std::int64_t total = 0;
    ForEachJunctionModel(junctionId, [&](const Profile::Building&, const BuildingModel& model) { total += model.output.rate; });
    return ClampToInt(total);
}

int Common::GetJunctionProduced(int junctionId, bool limitCapacity) {
    std::int64_t total = 0;
    ForEachJunctionModel(junctionId, [&](const Profile::Building& building, const BuildingModel& model) {
        // The limit is applied to each building, not to the total. With capacities of 100,
        // holdings of 120 and 10 count as 110, so the surplus of one does not fill the gap in the
        // other.
        total += ProducedOf(building, model.delta, model.output, limitCapacity);
    });
    return ClampToInt(total);
}

int Common::GetJunctionProductionPercentage(int junctionId) {
    std::int64_t capacity = 0;
    std::int64_t produced = 0;
    ForEachJunctionModel(junctionId, [&](const Profile::Building& building, const BuildingModel& model) {
        capacity += model.output.capacity;
        produced += ProducedOf(building, model.delta, model.output, true);
    });
    // A junction with no buildings, or with none active, has no capacity. It gives 0 here, which
    // also avoids the division by zero.
    if (ClampToInt(capacity) <= 0) return 0;
    return ClampToInt(ClampToInt(produced) * std::int64_t{100} / ClampToInt(capacity));
}

// For a caller that already knows the limited amount; an amount above the capacity gives more than
// 100. Both parameters are ints, with the amount first, so swapping them would still compile.
int Common::GetJunctionProductionPercentage(int producedLimited, int junctionId) {
    const int capacity = GetJunctionCapacity(junctionId);
    if (capacity <= 0) return 0;
    return ClampToInt(std::int64_t{producedLimited} * 100 / capacity);
}

void Common::StoreBuildingReserve(Profile::Building& building) { Bank(building, ModelOf(building).delta, Now()); }

// Every building's delta is taken before any is banked; banking changes no neighbour's output.
void Common::StoreJunctionBuildingReserve(int junctionId) {
    // One reading of the clock serves the whole junction, so its buildings are banked with the
    // same time.
    const int now = Now();
    std::vector<std::pair<Profile::Building*, int>> deltas;
    ForEachJunctionModel(junctionId, [&](const Profile::Building& building, const BuildingModel& model) {
        // The visitor receives a const building, but the object itself is the profile's modifiable
        // one, so the cast is valid. The pointers are used within this call and not kept.
        deltas.emplace_back(const_cast<Profile::Building*>(&building), model.delta);
    });
    for (const auto& [building, delta] : deltas) Bank(*building, delta, now);
}

// Each building gives up its share rounded down, so together they give up at most collectAmount.
void Common::DepleteJunction(int junctionId, int collectAmount) {
    // Banking first brings the reserves up to date, so the total below includes what was made up
    // to now.
    StoreJunctionBuildingReserve(junctionId);
    const auto buildings = ProfileInUse().GetJunctionBuildingList(junctionId);
    std::int64_t total = 0;
    for (const auto& building : buildings) total += building->reserve;
    if (total < collectAmount) throw sys::ArgumentException("Collect amount is more than the junction currently holds");
    // With nothing held there is nothing to share out, and the division below would be by zero.
    if (total == 0) return;
    for (const auto& building : buildings) {
        // The total stays the one from before the loop, so the shares do not depend on the order
        // of the buildings. Taking 50 from reserves of 70 and 30 leaves 35 and 15. Taking 2 from
        // reserves of 2 and 1 removes 1 and 0, as both shares are rounded down.
        building->reserve = ClampToInt(building->reserve - std::int64_t{collectAmount} * building->reserve / total);
    }
}

}  // namespace Fennmoor
