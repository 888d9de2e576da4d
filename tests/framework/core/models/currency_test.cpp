// Currency arithmetic is guarded: the same id on both sides, never negative, never wrapped.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "engine/lang/json.hpp"
#include "framework/core/models/Currency.hpp"

namespace {

using Quorvale::Game::Currency;

// The largest amount is 2147483647 and the smallest is -2147483648. The smallest has no positive
// counterpart in 32 bits, which the subtraction cases below depend on.
constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();

TEST(Currency, ArithmeticIsGuarded) {
    enum class Fails { No, Invalid, Overflow };
    struct Case {
        const char* name;
        // Held as a callable so that the arithmetic, and any exception from it, happens inside the
        // try block of the loop.
        std::function<Currency()> run;
        // Empty for the cases that must fail. It is dereferenced only after the assertion that no
        // failure was expected.
        std::optional<Currency> result;
        Fails fails;
        const char* error;
    };
    const Currency soft5("soft", 5);
    // Subtraction is reported as adding the negated amount, so 5 - 8 names [5] and [-8]. Range is
    // judged on the final result: 0 - Min is 2147483648, one above Max, and overflows, while Min -
    // Min is 0 and succeeds although -Min alone does not fit in 32 bits.
    const Case cases[] = {
        {"add zero", [&] { return soft5 + Currency("soft", 0); }, Currency("soft", 5), Fails::No, ""},
        {"subtract to zero", [] { return Currency("soft", 3) - Currency("soft", 3); }, Currency("soft", 0), Fails::No, ""},
        {"add to the largest amount", [] { return Currency("soft", Max - 1) + Currency("soft", 1); }, Currency("soft", Max),
         Fails::No, ""},
        {"negative sum", [&] { return soft5 - Currency("soft", 8); }, std::nullopt, Fails::Invalid,
         "Currency cannot be negative, but the sum of [5] and [-8] returns negative result of -3"},
        {"negative operand", [&] { return soft5 + Currency("soft", -6); }, std::nullopt, Fails::Invalid,
         "Currency cannot be negative, but the sum of [5] and [-6] returns negative result of -1"},
        {"different ids", [&] { return soft5 + Currency("hard", 1); }, std::nullopt, Fails::Invalid,
         "Cannot add [soft] and [hard]. They are different!"},
        {"sum beyond 32 bits", [] { return Currency("soft", Max) + Currency("soft", 1); }, std::nullopt, Fails::Overflow,
         "Arithmetic operation resulted in an overflow."},
        {"subtracting the smallest amount", [] { return Currency("soft", 0) - Currency("soft", Min); }, std::nullopt,
         Fails::Overflow, "Arithmetic operation resulted in an overflow."},
        {"subtracting the smallest amount below zero", [] { return Currency("soft", Min) - Currency("soft", Min); },
         Currency("soft", 0), Fails::No, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            Currency result = c.run();
            // Ends the test if an expected error did not come, before the empty result could be
            // read.
            ASSERT_EQ(c.fails, Fails::No) << "no error for " << result.ToString();
            EXPECT_TRUE(result.Equals(*c.result)) << result.ToString();
        } catch (const sys::OverflowException& e) {
            // Checks the kind of failure as well as the text, so an overflow in a case that should
            // report a negative sum is caught.
            EXPECT_EQ(c.fails, Fails::Overflow);
            EXPECT_STREQ(e.what(), c.error);
        } catch (const sys::InvalidOperationException& e) {
            EXPECT_EQ(c.fails, Fails::Invalid);
            EXPECT_STREQ(e.what(), c.error);
        }
    }
    EXPECT_EQ(soft5.amount, 5) << "operands are unchanged";
}

TEST(Currency, ComparisonsCheckTheIdFirst) {
    const Currency a("soft", 5), b("soft", 9);
    EXPECT_TRUE(a < b);
    EXPECT_TRUE(a <= b);
    EXPECT_TRUE(b > a);
    EXPECT_TRUE(b >= a);
    EXPECT_TRUE(a != b);
    EXPECT_TRUE(a == Currency("soft", 5));
    EXPECT_FALSE(a >= b);

    const Currency hard("hard", 9);
    // Every operator names its left operand first.
    const struct {
        const char* name;
        // Lambdas without captures convert to plain function pointers, so the table needs no
        // std::function.
        bool (*compare)(const Currency&, const Currency&);
    } comparisons[] = {
        {"<", [](const Currency& x, const Currency& y) { return x < y; }},
        {">", [](const Currency& x, const Currency& y) { return x > y; }},
        {"<=", [](const Currency& x, const Currency& y) { return x <= y; }},
        {">=", [](const Currency& x, const Currency& y) { return x >= y; }},
        {"==", [](const Currency& x, const Currency& y) { return x == y; }},
        {"!=", [](const Currency& x, const Currency& y) { return x != y; }},
    };
    for (const auto& c : comparisons) {
        SCOPED_TRACE(c.name);
        // Each operator runs with the ids in both orders, which shows that the message follows
        // operand position: soft then hard, and hard then soft.
        for (const auto& [left, right] : {std::pair{a, hard}, std::pair{hard, a}}) {
            try {
                c.compare(left, right);
                // Does not end the test, so the remaining operators are still checked after one
                // fails to throw.
                ADD_FAILURE() << "different ids must fail";
            } catch (const sys::InvalidOperationException& e) {
                // Comparisons share the wording of the addition check, so "Cannot add" is expected
                // here too.
                EXPECT_EQ(std::string(e.what()), "Cannot add [" + left.id + "] and [" + right.id + "]. They are different!");
            }
        }
    }
    // Equals answers false for different ids, whereas == throws. Code that may meet mixed
    // currencies has to use Equals.
    EXPECT_FALSE(a.Equals(hard));
    EXPECT_FALSE(a.Equals(Currency("soft", 6)));
    EXPECT_EQ(a.GetHashCode(), Currency("soft", 5).GetHashCode());
    EXPECT_EQ(a.ToString(), "[Currency: id=soft, amount=5]");
}

TEST(Currency, JsonHoldsTheIdAndTheAmountOnly) {
    EXPECT_EQ(sys::json::ToText(Currency("soft", 5)), R"({"currencyId":"soft","amount":5})");
    // Key order does not matter, and the id is read from "currencyId". The extra "id" key is
    // ignored even though the member has that name, so the result is "hard" and not "x".
    Currency back = sys::json::FromText<Currency>(R"({"amount":7,"currencyId":"hard","id":"x"})");
    EXPECT_TRUE(back.Equals(Currency("hard", 7)));
    // 2147483648 is one more than a 32-bit amount can hold. It must be rejected and not wrap round
    // to -2147483648.
    EXPECT_THROW(sys::json::FromText<Currency>(R"({"currencyId":"soft","amount":2147483648})"), sys::FormatException);
}

}  // namespace
