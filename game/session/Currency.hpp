#pragma once
// Only the value itself for now: the data records and the default balances carry currencies.
#include <string>

namespace Fennmoor {

// An amount of one currency: "soft", "hard", the meta currencies, a building's cards (the
// building id) or an event's score (the event id).
struct Currency {
    std::string id;
    int amount = 0;

    friend bool operator==(const Currency&, const Currency&) = default;
};

}  // namespace Fennmoor
