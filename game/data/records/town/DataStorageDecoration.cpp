/*
 * Registers decorations with their cost, count limits, social links and vehicles, and works out
 * how many of one decoration a city may have. That limit comes from countList, which pairs city
 * levels with maximum counts. The older single count and level remain registered beside it but
 * play no part in the lookup.
 */
#include "game/data/records/town/DataStorageDecoration.hpp"

namespace Fennmoor {

void DataStorageDecoration::Count::Describe(sys::TypeBuilder<Count>& t) {
    t.Named("Fennmoor.DataStorageDecoration+Count", "Fennmoor");
    t.Field("mimimumCityLevel", &Count::mimimumCityLevel);
    t.Field("maximumCount", &Count::maximumCount);
}

void DataStorageDecoration::Social::Describe(sys::TypeBuilder<Social>& t) {
    t.Named("Fennmoor.DataStorageDecoration+Social", "Fennmoor");
    t.Field("socialUrl", &Social::socialUrl);
    t.Field("needEmail", &Social::needEmail);
}

void DataStorageDecoration::Vehicle::Describe(sys::TypeBuilder<Vehicle>& t) {
    t.Named("Fennmoor.DataStorageDecoration+Vehicle", "Fennmoor");
    t.Field("id", &Vehicle::id);
    t.Field("weighting", &Vehicle::weighting);
}

int DataStorageDecoration::GetMaximumCount(int cityLevel) const {
    // Searching from the back lets the first match decide. With (0, 2), (3, 5), (7, 8), city level
    // 5 passes over 7, stops at 3 and returns 5.
    for (auto it = countList.rbegin(); it != countList.rend(); ++it) {
        // The comparison is inclusive, so level 3 itself already gives 5.
        if (it->mimimumCityLevel <= cityLevel) return it->maximumCount;
    }
    // Reached when the list is empty or the city level is below each threshold.
    return 0;
}

std::string DataStorageDecoration::GetDisplayName(int, const DataStorageNodeList&) const { return id; }

void DataStorageDecoration::Describe(sys::TypeBuilder<DataStorageDecoration>& t) {
    t.Named("Fennmoor.DataStorageDecoration", "Fennmoor")
        .Base<Quorvale::DataManagement::MetaDataStorageNode>()
        .Factory(&Quorvale::DataManagement::DataStorageNode::RowFactory<DataStorageDecoration>);
    t.Field("id", &DataStorageDecoration::id);
    t.Field("gridSize", &DataStorageDecoration::gridSize);
    t.Field("type", &DataStorageDecoration::type);
    t.Field("sizeLabel", &DataStorageDecoration::sizeLabel);
    // The key differs from the member name here and for levelLegacy: data uses "maximumCount" and
    // "level". Renaming the members must leave these strings alone.
    t.Field("legacyMaximumCount", &DataStorageDecoration::legacyMaximumCount).Name("maximumCount");
    t.Field("levelLegacy", &DataStorageDecoration::levelLegacy).Name("level");
    t.Field("costType", &DataStorageDecoration::costType);
    t.Field("baseCost", &DataStorageDecoration::baseCost);
    t.Field("costIncrement", &DataStorageDecoration::costIncrement);
    t.Field("costPower", &DataStorageDecoration::costPower);
    t.Field("countList", &DataStorageDecoration::countList);
    t.Field("socials", &DataStorageDecoration::socials);
    t.Field("allowVehiclesWeighted", &DataStorageDecoration::allowVehiclesWeighted).Ignore();
}

}  // namespace Fennmoor
