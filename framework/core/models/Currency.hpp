#pragma once
// An amount of one currency. Data records, default balances and the game's session all carry it.
// The arithmetic is guarded: both operands must name the same currency, a result is never
// negative, and a result beyond 32 bits is an error, never a wrapped value.
#include <cstdint>
#include <string>

#include "engine/lang/types.hpp"

namespace Quorvale::Game {

// An amount of one currency: "soft", "hard", the meta currencies, a building's cards (the
// building id) or an event's score (the event id). JSON: "currencyId" and "amount" only.
struct Currency {
    std::string id;
    std::int32_t amount = 0;

    Currency() = default;
    Currency(std::string currencyId, std::int32_t currentAmount) : id(std::move(currencyId)), amount(currentAmount) {}

    // Both ids must be equal, else InvalidOperationException "Cannot add [a] and [b]. They are
    // different!" (for every operator). A negative result is InvalidOperationException "Currency
    // cannot be negative, ..."; one beyond 32 bits is an OverflowException. Operands are unchanged.
    friend Currency operator+(const Currency& a, const Currency& b);
    friend Currency operator-(const Currency& a, const Currency& b);
    // The amounts, after the id check.
    friend bool operator==(const Currency& a, const Currency& b);
    friend bool operator!=(const Currency& a, const Currency& b) { return !(a == b); }
    // Each checks the ids itself, so its error names its left operand first.
    friend bool operator<(const Currency& a, const Currency& b);
    friend bool operator>(const Currency& a, const Currency& b);
    friend bool operator<=(const Currency& a, const Currency& b) { return !(a > b); }
    friend bool operator>=(const Currency& a, const Currency& b) { return !(a < b); }

    // Same id and amount; never raises.
    bool Equals(const Currency& other) const noexcept { return id == other.id && amount == other.amount; }
    // The id's hash plus the amount.
    std::size_t GetHashCode() const noexcept;
    // "[Currency: id=<id>, amount=<amount>]".
    std::string ToString() const;

    static void Describe(sys::TypeBuilder<Currency>& t) {
        t.Named("Quorvale.Game.Currency", "Quorvale").OptIn();
        t.Field("id", &Currency::id).Name("currencyId");
        t.Field("amount", &Currency::amount).Include();
    }
};

}  // namespace Quorvale::Game
