#pragma once
// One friend's summary from the game backend (the friends answer's record), here so that the
// social manager's interface can hold the list the friends panel works on.
#include <cstdint>
#include <string>

#include "engine/lang/types.hpp"

namespace Fennmoor {

struct FriendSummaryData {
    int level = 0;
    std::string name;
    bool chest = false;
    std::int64_t friendId = 0;
    std::int64_t timeSinceLastLogin = 0;
    std::string facebookId;
    FriendSummaryData() = default;
    FriendSummaryData(int townLevel, std::string townName, bool hasChest, int id, int lastLoggedIn,
                      std::string socialNetworkId)
        : level(townLevel), name(std::move(townName)), chest(hasChest), friendId(id), timeSinceLastLogin(lastLoggedIn),
          facebookId(std::move(socialNetworkId)) {}
    static void Describe(sys::TypeBuilder<FriendSummaryData>& t);
};

}  // namespace Fennmoor
