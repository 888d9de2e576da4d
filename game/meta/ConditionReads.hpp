#pragma once
// The reads that the evaluating manager and the contextual tips' evaluator share: counts over the
// profile in use and the session's rules, at the moment of the call.
#include <cstdint>
#include <optional>
#include <string>

#include "game/common/Profile.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/session/GameSessionManager.hpp"

namespace Fennmoor::ConditionReads {

// The chests of the profile's chest list.
int ChestCount(const Profile& profile);
// The positions of the chest list whose chest is opening.
int OpeningChests(const Profile& profile, GameSessionManager::IGameSessionAccessor& session);
// Building types of the data of which a placed building can be upgraded, or which can be upgraded
// in the inventory, counting cards but not currency.
int UpgradableBuildingCount(DataManager& data, Profile& profile, GameSessionManager::IGameSessionAccessor& session);
// The retention chest's cooldown has passed (strictly) at the time.
bool TimedChestAvailable(const Profile& profile, DataManager& data, std::int64_t now);
// Seconds truncated toward zero.
int WholeSeconds(double seconds);

// A count worked out on the first read after a clear and kept until the next.
class CachedCount {
public:
    template <class F>
    int Get(F&& compute) {
        if (!value) value = compute();
        return *value;
    }
    bool Cached() const noexcept { return value.has_value(); }
    void Clear() noexcept { value.reset(); }

private:
    std::optional<int> value;
};

}  // namespace Fennmoor::ConditionReads
