/*
 * Reads counts, a cooldown and whole seconds from the profile, data and session handed in, keeping
 * nothing between calls. OpeningChests walks the range ChestCount gives, so a missing chest list
 * makes both 0.
 */
#include "game/meta/ConditionReads.hpp"

#include <cmath>
#include <limits>

#include "game/data/records/settings/DataStorageGlobal.hpp"

namespace Fennmoor::ConditionReads {

int ChestCount(const Profile& profile) { return profile.ChestList ? static_cast<int>(profile.ChestList->size()) : 0; }

int OpeningChests(const Profile& profile, GameSessionManager::IGameSessionAccessor& session) {
    int opening = 0;
    const int count = ChestCount(profile);
    for (int index = 0; index < count; ++index) {
        if (session.IsChestOpening(index)) ++opening;
    }
    return opening;
}

int UpgradableBuildingCount(DataManager& data, Profile& profile, GameSessionManager::IGameSessionAccessor& session) {
    using Mode = GameSessionManager::PurchaseMode;
    const auto& placed = profile.BuildingMap();
    int count = 0;
    // The loop runs over the data's types, not the placed ones, so a type with nothing placed can
    // still count through the instant upgrade. A type adds at most one, however many of its
    // buildings qualify.
    for (const auto& entry : data.BuildingMap()) {
        bool upgradable = false;
        std::shared_ptr<std::vector<std::shared_ptr<const Profile::Building>>> list;
        if (placed.TryGetValue(entry.Key, list) && list) {
            for (const auto& building : *list) {
                if (building && session.CanUpgradeBuilding(*building, Mode::BuyHard, false)) {
                    upgradable = true;
                    break;
                }
            }
        }
        if (upgradable || session.CanInstantUpgradeBuilding(entry.Key, Mode::BuyHard, false)) ++count;
    }
    return count;
}

bool TimedChestAvailable(const Profile& profile, DataManager& data, std::int64_t now) {
    const auto& globals = data.Globals();
    const std::int64_t cooldown = globals ? globals->freeChestCooldown : 0;
    const std::int64_t collected = profile.RetentionChestCards ? profile.RetentionChestCards->lastCollected : 0;
    // Collected at 1000 with a cooldown of 100, the chest is unavailable at 1100 and available at
    // 1101.
    return collected + cooldown < now;
}

int WholeSeconds(double seconds) {
    // Casting NaN or an out-of-range double to int is undefined, so these checks must precede the
    // cast: -2.7 gives -2, 1e12 the largest int, infinity 0.
    if (!std::isfinite(seconds)) return 0;
    if (seconds >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (seconds <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(std::trunc(seconds));
}

}  // namespace Fennmoor::ConditionReads
