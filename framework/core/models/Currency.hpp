#pragma once
// An amount of one currency. Data records, default balances and the game's session all carry it.
#include <string>

namespace Quorvale::Game {

// An amount of one currency: "soft", "hard", the meta currencies, a building's cards (the
// building id) or an event's score (the event id).
struct Currency {
    std::string id;
    int amount = 0;

    friend bool operator==(const Currency&, const Currency&) = default;
};

}  // namespace Quorvale::Game
