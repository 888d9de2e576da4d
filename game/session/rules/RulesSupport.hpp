#pragma once
// Shared arithmetic and lookups of the rules: 32-bit amounts computed in 64 bits and clamped
// where they are returned (a balance itself is refused beyond 32 bits), and the data rows a building's rules read.
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/lang/errors.hpp"
#include "game/common/Profile.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/data/records/town/DataStorageBuilding.hpp"
#include "game/data/records/town/DataStorageBuildingClass.hpp"

namespace Fennmoor::Rules {

inline int ClampToInt(std::int64_t value) {
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

template <class T>
const T& At(const std::vector<T>& list, int index, const char* name) {
    if (index < 0 || index >= static_cast<int>(list.size())) throw sys::ArgumentOutOfRangeException(name);
    return list[static_cast<std::size_t>(index)];
}

inline const DataStorageBuildingClass& ClassOf(DataManager& data, const std::string& type) {
    return *data.BuildingTypeClassMap()[type];
}

inline const DataStorageBuildingClass::Level& LevelOf(DataManager& data, const std::string& type, int level) {
    return At(ClassOf(data, type).levelList, level, "level");
}

inline const DataStorageBuilding& BuildingRowOf(DataManager& data, const std::string& type) {
    return *data.BuildingMap()[type];
}

// The building on a plot; a command naming an empty plot fails here.
inline std::shared_ptr<Profile::Building> PlacedAt(Profile& profile, int junctionId, int location) {
    auto building = profile.GetBuilding(junctionId, location);
    if (!building) throw sys::NullReferenceException();
    return building;
}

// The command an action was built from; an action built without one is refused.
template <class TAction>
auto& CommandOf(const TAction& action) {
    if (!action.Command) throw sys::ArgumentNullException("Command");
    return *action.Command;
}

// A divisor the data must keep positive; a zero or negative one is refused rather than divided by.
inline std::int64_t Positive(int value, const char* name) {
    if (value <= 0) throw sys::InvalidOperationException(std::string(name) + " must be positive");
    return value;
}

}  // namespace Fennmoor::Rules
