/*
 * Implements guarded currency arithmetic and comparison. The operators check the ids first;
 * addition and subtraction then share one 64-bit sum that rejects negative and oversized results
 * before narrowing.
 */
#include "framework/core/models/Currency.hpp"

#include <functional>
#include <limits>

#include "engine/lang/errors.hpp"

namespace Quorvale::Game {

namespace {

void CheckSameId(const Currency& a, const Currency& b) {
    if (a.id != b.id) {
        throw sys::InvalidOperationException("Cannot add [" + a.id + "] and [" + b.id + "]. They are different!");
    }
}

// The sum in 64 bits, so that neither the negation nor the addition can wrap.
Currency Sum(const Currency& a, std::int64_t second) {
    // For example, 5 minus 8 arrives as 5 and -8, gives -3 and throws; 2147483647 plus 1 gives
    // 2147483648 here and fails the upper check below.
    const std::int64_t sum = static_cast<std::int64_t>(a.amount) + second;
    if (sum < 0) {
        throw sys::InvalidOperationException("Currency cannot be negative, but the sum of [" + std::to_string(a.amount) +
                                             "] and [" + std::to_string(second) + "] returns negative result of " +
                                             std::to_string(sum));
    }
    if (sum > std::numeric_limits<std::int32_t>::max()) throw sys::OverflowException();
    return Currency(a.id, static_cast<std::int32_t>(sum));
}

}  // namespace

Currency operator+(const Currency& a, const Currency& b) {
    CheckSameId(a, b);
    return Sum(a, b.amount);
}

Currency operator-(const Currency& a, const Currency& b) {
    CheckSameId(a, b);
    // Widened before negating, since the negation of -2147483648 does not fit in 32 bits.
    return Sum(a, -static_cast<std::int64_t>(b.amount));
}

// Different ids throw here instead of comparing unequal; Equals is the form that returns false for
// them.
bool operator==(const Currency& a, const Currency& b) {
    CheckSameId(a, b);
    return a.amount == b.amount;
}

bool operator<(const Currency& a, const Currency& b) {
    CheckSameId(a, b);
    return a.amount < b.amount;
}

bool operator>(const Currency& a, const Currency& b) {
    CheckSameId(a, b);
    return a.amount > b.amount;
}

std::size_t Currency::GetHashCode() const noexcept {
    // Built from the same two fields as Equals, so equal values hash alike.
    return std::hash<std::string>{}(id) + static_cast<std::size_t>(static_cast<std::int64_t>(amount));
}

std::string Currency::ToString() const { return "[Currency: id=" + id + ", amount=" + std::to_string(amount) + "]"; }

}  // namespace Quorvale::Game
