/*
 * Tests turning values into text, filling composite format strings, parsing text back into
 * numbers, and the TimeSpan type. Most tests are tables whose rows pair a computed text with the
 * expected one. Failures are checked as one string of error kind and message, which ErrorText
 * makes from a call. The types declared first exist to reach the different ways a value can get
 * its text: a member function, a free function, a registered enumeration, or none of these.
 */
#include "engine/lang/text.hpp"
#include "tests/support/error_capture.hpp"

#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <locale>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <string>

namespace texttest {
enum class Rarity { Common = 0, Rare = 1, Epic = 2 };
// The values are single bits, so a combination can be taken apart into names: 5 is 1 + 4 and
// prints as Error, Warning.
enum class Mask : unsigned { None = 0, Error = 1, Assert = 2, Warning = 4 };
// Not registered with names below, which is why its value prints as the number 7.
enum class Plain { Seven = 7 };

// Text forms through the two extension points.
struct WithMember {
    int id = 3;
    std::string ToString() const { return "[WithMember " + std::to_string(id) + "]"; }
};
// Has no member function for its text; the free ToString below is found through the namespace of
// its argument.
struct WithFree {
    float x = 1.5f;
};
std::string ToString(const WithFree& v) { return "(" + sys::ToString(v.x) + ")"; }
// The overload with a specifier receives the text after the colon; a placeholder without one gets
// the plain overload.
struct Formattable {
    std::string ToString() const { return "plain"; }
    std::string ToString(std::string_view spec) const { return "spec:" + std::string(spec); }
};
// Offers no text of its own, so it prints as its type name, with a dot between namespace and
// class.
struct Nothing {};
}  // namespace texttest

// The maths types' way: a plain overload in namespace sys, declared after the header.
namespace sys {
struct TextTestVector {
    float x = 0;
};
std::string ToString(const TextTestVector& v) { return "(" + sys::ToString(v.x) + ")"; }
// Converts to the vector but has its own text: must not be ambiguous, must use its own.
struct TextTestWrapper {
    operator TextTestVector() const { return {}; }
    std::string ToString() const { return "wrapper"; }
};
// Lives in the same namespace as the ToString overloads, but none of them takes it, so it must
// still fall back to its type name.
struct TextTestBare {};
}  // namespace sys

// Written outside every namespace, hence the qualified type names. The values are listed without
// their enum, and these names are the ones that get printed.
SYS_ENUM(texttest::Rarity, "Rarity", Common, Rare, Epic)
SYS_FLAGS_ENUM(texttest::Mask, "Mask", None, Error, Assert, Warning)

using namespace texttest;

namespace {

template <class F>
std::string ErrorText(F&& call) {
    return test_support::ErrorKindAndText(std::forward<F>(call));
}

}  // namespace

TEST(Text, ValuesPrintAsTheRuntimePrintedThem) {
    struct Case {
        std::string text;
        const char* expected;
    };
    // All texts are made while this table is built, so an exception in one row ends the test
    // before any row is compared. For large numbers both the size and the digits matter:
    // 12345678.0f needs all eight digits and stays positional, while 1e7f has as many places but a
    // single significant digit and becomes 1E+07. Enumeration values without a name, such as 9 for
    // Rarity, print as numbers. Null pointers and empty optionals give an empty text.
    const Case cases[] = {
        // integers and truth values
        {sys::ToString(0), "0"},
        {sys::ToString(-42), "-42"},
        {sys::ToString(INT32_MIN), "-2147483648"},
        {sys::ToString(INT64_MIN), "-9223372036854775808"},
        {sys::ToString(UINT64_MAX), "18446744073709551615"},
        {sys::ToString(static_cast<unsigned char>(200)), "200"},
        {sys::ToString(static_cast<signed char>(-5)), "-5"},
        {sys::ToString('x'), "x"},
        {sys::ToString(true), "True"},
        {sys::ToString(false), "False"},
        // single precision: shortest round trip, exponent from 7 digits before the point
        {sys::ToString(0.1f), "0.1"},
        {sys::ToString(1.0f / 3.0f), "0.33333334"},
        {sys::ToString(123456789.0f), "1.2345679E+08"},
        {sys::ToString(1234567.0f), "1234567"},
        {sys::ToString(12345678.0f), "12345678"},
        {sys::ToString(1e7f), "1E+07"},
        {sys::ToString(FLT_MAX), "3.4028235E+38"},
        {sys::ToString(FLT_MIN), "1.1754944E-38"},
        {sys::ToString(-2.5f), "-2.5"},
        {sys::ToString(-0.0f), "-0"},
        // double precision: exponent from 15 digits before the point, below 1E-04
        {sys::ToString(0.1), "0.1"},
        {sys::ToString(1 / 3.0), "0.3333333333333333"},
        {sys::ToString(1e15), "1E+15"},
        {sys::ToString(1e14), "100000000000000"},
        {sys::ToString(123456789012345.6), "123456789012345.6"},
        {sys::ToString(9007199254740992.0), "9007199254740992"},  // 16 digits stay positional
        {sys::ToString(1e-5), "1E-05"},
        {sys::ToString(0.0001), "0.0001"},
        {sys::ToString(0.00012), "0.00012"},
        {sys::ToString(1.5e-7), "1.5E-07"},
        {sys::ToString(-60.0), "-60"},
        {sys::ToString(DBL_MAX), "1.7976931348623157E+308"},
        {sys::ToString(DBL_EPSILON), "2.220446049250313E-16"},
        {sys::ToString(5e-324), "5E-324"},
        {sys::ToString(-0.0), "-0"},
        {sys::ToString(0.0), "0"},
        {sys::ToString(std::numeric_limits<double>::quiet_NaN()), "NaN"},
        {sys::ToString(std::numeric_limits<float>::quiet_NaN()), "NaN"},
        {sys::ToString(std::numeric_limits<double>::infinity()), "Infinity"},
        {sys::ToString(-std::numeric_limits<float>::infinity()), "-Infinity"},
        // texts
        {sys::ToString("abc"), "abc"},
        {sys::ToString(std::string("a b")), "a b"},
        {sys::ToString(std::string_view("view")), "view"},
        {sys::ToString(static_cast<const char*>(nullptr)), ""},
        {sys::ToString(nullptr), ""},
        // enumerations
        {sys::ToString(Rarity::Epic), "Epic"},
        {sys::ToString(static_cast<Rarity>(9)), "9"},
        {sys::ToString(static_cast<Mask>(5)), "Error, Warning"},
        {sys::ToString(Mask::None), "None"},
        {sys::ToString(Plain::Seven), "7"},
        // other types
        {sys::ToString(WithMember{}), "[WithMember 3]"},
        {sys::ToString(WithFree{}), "(1.5)"},
        {sys::ToString(Nothing{}), "texttest.Nothing"},
        {sys::ToString(std::make_shared<WithMember>()), "[WithMember 3]"},
        {sys::ToString(std::shared_ptr<WithMember>()), ""},
        {sys::ToString(sys::TimeSpan::FromSeconds(5)), "00:00:05"},
        {sys::ToString(sys::TextTestVector{2.5f}), "(2.5)"},
        {sys::ToString(sys::TextTestWrapper{}), "wrapper"},
        {sys::ToString(sys::TextTestBare{}), "sys.TextTestBare"},
        {sys::ToString(std::optional<int>()), ""},
        {sys::ToString(std::optional<Rarity>(Rarity::Rare)), "Rare"},
        {sys::Format("{0}", sys::TextTestVector{1}), "(1)"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.text, c.expected);
}

namespace {
// A decimal comma and digit grouping, as many device locales have.
struct CommaPunctuation : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The character with the value 3, not the digit: groups of three, so a stream using this
    // locale would write 1234567 as 1.234.567.
    std::string do_grouping() const override { return "\3"; }
};
}  // namespace

TEST(Text, TextsDoNotDependOnTheLocale) {
    // The new locale takes ownership of the facet and deletes it with its last copy, so there is
    // no delete here. It has no name, so the C library's locale does not follow it and is changed
    // separately below.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaPunctuation));
    // A null argument only asks for the current setting. The answer is copied because a later
    // setlocale call may overwrite the storage it points to.
    const std::string previousC = std::setlocale(LC_ALL, nullptr);
    const bool haveCommaLocale = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;  // when installed
    EXPECT_EQ(sys::ToString(1.5), "1.5");
    EXPECT_EQ(sys::ToString(0.25f), "0.25");
    EXPECT_EQ(sys::ToString(1234567), "1234567");
    EXPECT_EQ(sys::Format("{0:F2}", 2.5), "2.50");
    EXPECT_EQ(sys::ParseDouble("2.25"), 2.25);
    // The comma is refused even while the global locale uses it as the decimal sign.
    EXPECT_THROW(sys::ParseDouble("2,25"), sys::FormatException);
    // The checks above are EXPECT and not ASSERT, so a mismatch does not leave the function and
    // the old locales still come back for the tests that follow.
    std::setlocale(LC_ALL, previousC.c_str());
    std::locale::global(previous);
    if (!haveCommaLocale) std::cout << "note: no de_DE C locale installed; only the C++ locale was changed\n";
}

TEST(Text, ShortestTextsReadBackAsTheSameValue) {
    std::mt19937_64 random(12345);  // fixed seed: the same values every run
    for (int i = 0; i < 20000; ++i) {
        // Random bits instead of random numbers reach all magnitudes, very small subnormal values
        // and both signs.
        std::uint64_t bits = random();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        // Infinities and NaNs are left out: a NaN carries bits that the text NaN does not show, so
        // it could not come back the same.
        if (!std::isfinite(d)) continue;
        double back = sys::ParseDouble(sys::ToString(d));
        // Comparing the bytes also tells -0 from 0, which == would not.
        ASSERT_EQ(std::memcmp(&back, &d, sizeof d), 0) << sys::ToString(d);

        // The upper half of the same random word serves as the float's bits. A word whose double
        // was skipped above does not reach this point.
        auto bits32 = static_cast<std::uint32_t>(bits >> 32);
        float f;
        std::memcpy(&f, &bits32, sizeof f);
        if (!std::isfinite(f)) continue;
        float backF = sys::ParseSingle(sys::ToString(f));
        ASSERT_EQ(std::memcmp(&backF, &f, sizeof f), 0) << sys::ToString(f);
    }
    // Single precision texts are read as floats directly, not through a double.
    EXPECT_EQ(sys::ParseSingle(sys::ToString(0.1f)), 0.1f);
    // Widening 0.1f gives a double that is not the one nearest to 0.1, so 17 digits are needed to
    // tell it from its neighbours.
    EXPECT_EQ(sys::ToString(static_cast<double>(0.1f)), "0.10000000149011612");
}

TEST(Text, CompositeFormatting) {
    struct Case {
        std::string text;
        const char* expected;
    };
    // A positive width pads on the left and a negative one on the right, and a text that is
    // already wide enough is never cut. In "{{{0}}}" the outer pairs become single braces around
    // the value. Hexadecimal shows a negative int as its 32-bit pattern, so -1 is FFFFFFFF. Ties
    // depend on the specifier: 2.5 gives 2 with F0 but 03 with the picture 00. A negative value
    // that rounds to zero keeps its sign, as -0.04 with F1 shows.
    const Case cases[] = {
        {sys::Format("{0}: {1}", "Quorvale.SceneManager", "text"), "Quorvale.SceneManager: text"},
        {sys::Format("{1}{0}{1}", 1, 2), "212"},
        {sys::Format("no placeholders"), "no placeholders"},
        {sys::Format("{{0}} {{{0}}}", 7), "{0} {7}"},
        {sys::Format("[{0,5}] [{0,-5}] [{0,2}]", "ab"), "[   ab] [ab   ] [ab]"},
        {sys::Format("[{0 , -4 }]", 1), "[1   ]"},
        {sys::Format("{0}|{1}|{2}|{3}", true, 0.5f, Rarity::Rare, static_cast<Mask>(3)), "True|0.5|Rare|Error, Assert"},
        {sys::Format("{0:00}:{1:00}:{2:000}", 2, 5, 300), "02:05:300"},
        {sys::Format("{0:D3} {1:X} {2:x4} {3:X}", -7, 255, 10, -1), "-007 FF 000a FFFFFFFF"},
        {sys::Format("{0:F2} {1:F0} {2:F1} {3:R}", 2.345, 2.5, -0.04, 0.1f), "2.35 2 -0.0 0.1"},
        {sys::Format("{0:00}", 2.5), "03"},
        {sys::Format("{0:anything}", "text"), "text"},          // no formats: specifier ignored
        {sys::Format("{0:a}}b}", Formattable{}), "spec:a}b"},  // "}}" inside a specifier
        {sys::Format("{0}", Formattable{}), "plain"},
        {sys::Format("{0}", std::string("s")), "s"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.text, c.expected);
}

TEST(Text, MalformedCompositeFormatsRaiseFormatErrors) {
    const std::string bad = "System.FormatException: Input string was not in a correct format.";
    const std::string index =
        "System.FormatException: Index (zero based) must be greater than or equal to zero and less than the size "
        "of the argument list.";
    struct Case {
        const char* format;
        std::string expected;
    };
    // Every row is formatted with a single argument, so index 0 is the only valid one. The first
    // twelve rows break the syntax, while the last two are well formed but ask for an argument
    // that is not there, which is a different message.
    const Case cases[] = {
        {"{", bad},     {"}", bad},      {"a } b", bad},   {"{0", bad},     {"{x}", bad},   {"{ 0}", bad},
        {"{-1}", bad},  {"{0,}", bad},   {"{0,x}", bad},   {"{0:abc", bad}, {"{0 1}", bad}, {"{}", bad},
        {"{1}", index}, {"{2}{0}", index},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ErrorText([&] { sys::Format(c.format, 1); }), c.expected) << c.format;
    }
    // Even with no arguments at all the text is still read as a format, so a placeholder is an
    // error and not copied as it stands.
    EXPECT_EQ(ErrorText([] { sys::Format("{0}"); }), index);
    // An int refuses a specifier it does not know, unlike a plain text, which ignores it.
    EXPECT_EQ(ErrorText([] { sys::Format("{0:Q}", 1); }), "System.FormatException: Format specifier was invalid.");
}

TEST(Text, TimeSpanTextsAndArithmetic) {
    using sys::TimeSpan;
    struct Case {
        TimeSpan span;
        const char* expected;
    };
    // One argument counts ticks of 100 nanoseconds, three are hours, minutes and seconds, four put
    // days in front, and five add milliseconds. Days and the seven-digit fraction are printed only
    // when they are not zero. A negative span has one sign in front that covers the whole text, so
    // -2.5 days reads -2.12:00:00.
    const Case cases[] = {
        {TimeSpan(), "00:00:00"},
        {TimeSpan(0, 0, 5), "00:00:05"},
        {TimeSpan(2, 3, 4) + TimeSpan::FromMilliseconds(500), "02:03:04.5000000"},
        {TimeSpan(1, 2, 3, 4, 500), "1.02:03:04.5000000"},
        {TimeSpan(1, 0, 0, 0), "1.00:00:00"},
        {TimeSpan(1), "00:00:00.0000001"},
        {TimeSpan(-1), "-00:00:00.0000001"},
        {TimeSpan::FromSeconds(-90.25), "-00:01:30.2500000"},
        {TimeSpan::FromMinutes(61), "01:01:00"},
        {TimeSpan::FromDays(-2.5), "-2.12:00:00"},
        {TimeSpan::MaxValue(), "10675199.02:48:05.4775807"},
        {TimeSpan::MinValue(), "-10675199.02:48:05.4775808"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.span.ToString(), c.expected);

    // The runtime rounded the double forms to whole milliseconds.
    EXPECT_EQ(TimeSpan::FromSeconds(1.0004).Ticks(), 10'000'000);
    // 1.0005 seconds are 1000.5 milliseconds and become 1001, that is 10,010,000 ticks.
    EXPECT_EQ(TimeSpan::FromSeconds(1.0005).Ticks(), 10'010'000);
    // Halves go away from zero on the negative side too: -0.5 becomes -1 millisecond.
    EXPECT_EQ(TimeSpan::FromMilliseconds(-0.5).Ticks(), -10'000);
    const TimeSpan t(1, 2, 3, 4, 567);
    EXPECT_EQ(t.Days(), 1);
    EXPECT_EQ(t.Hours(), 2);
    EXPECT_EQ(t.Minutes(), 3);
    EXPECT_EQ(t.Seconds(), 4);
    EXPECT_EQ(t.Milliseconds(), 567);
    // One day, two hours, three minutes and four seconds are 86400 + 7200 + 180 + 4 = 93784
    // seconds, and the 567 milliseconds follow as the fraction.
    EXPECT_DOUBLE_EQ(t.TotalSeconds(), 93784.567);
    EXPECT_DOUBLE_EQ(TimeSpan::FromMinutes(3).TotalMinutes(), 3.0);
    // Each part of a negative span carries the sign, not only the largest one.
    EXPECT_EQ((-t).Hours(), -2);
    EXPECT_LT(TimeSpan(-5), TimeSpan::Zero());
    EXPECT_EQ((TimeSpan(0, 0, 10) - TimeSpan(0, 0, 12)).Duration(), TimeSpan(0, 0, 2));

    EXPECT_EQ(ErrorText([] { TimeSpan::FromSeconds(std::nan("")); }),
              "System.ArgumentException: TimeSpan does not accept floating point Not-a-Number values.");
    EXPECT_EQ(ErrorText([] { TimeSpan::FromDays(1e300); }),
              "System.OverflowException: TimeSpan overflowed because the duration is too long.");
    EXPECT_THROW(TimeSpan::MaxValue() + TimeSpan(1), sys::OverflowException);
    // The lowest value is one tick further from zero than the highest, so it has no positive
    // counterpart and neither Duration nor Negate can return one.
    EXPECT_THROW(TimeSpan::MinValue().Duration(), sys::OverflowException);
    EXPECT_THROW(TimeSpan::MinValue().Negate(), sys::OverflowException);
}

TEST(Text, InvariantParsing) {
    EXPECT_EQ(sys::ParseInt32(" -2147483648 "), INT32_MIN);
    EXPECT_EQ(sys::ParseInt32("+17"), 17);
    EXPECT_EQ(sys::ParseInt64("9223372036854775807"), INT64_MAX);
    EXPECT_EQ(sys::ParseInt64("-9223372036854775808"), INT64_MIN);
    EXPECT_EQ(sys::ParseDouble("1.5E-07"), 1.5e-7);
    EXPECT_EQ(sys::ParseDouble(" -.5 "), -0.5);
    EXPECT_EQ(sys::ParseDouble("5."), 5.0);
    // A floating-point text that is too large gives infinity and one that is too small gives zero;
    // only the integer parsers raise an overflow error.
    EXPECT_EQ(sys::ParseDouble("1e400"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(sys::ParseDouble("-1e400"), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(sys::ParseDouble("1e-400"), 0.0);
    // The digits are all zero, so the huge exponent must not turn the result into infinity.
    EXPECT_EQ(sys::ParseDouble("0.0000e999"), 0.0);
    // Above the largest float, about 3.4E+38, although a double could still hold it.
    EXPECT_EQ(sys::ParseSingle("1e39"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(sys::ParseSingle("-Infinity"), -std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(sys::ParseDouble("NaN")));
    EXPECT_TRUE(std::signbit(sys::ParseDouble("-0")));

    const std::string bad = "System.FormatException: Input string was not in a correct format.";
    for (const char* text : {"", " ", "1 2", "0x10", "1,000", "12a", "+", "--1", "1.5"}) {
        EXPECT_EQ(ErrorText([&] { sys::ParseInt32(text); }), bad) << text;
    }
    // The C library's strtod would accept inf, nan(1) and the hexadecimal 0x1p3, so these rows
    // show that the parsers keep to a narrower grammar. Trailing characters are refused as well,
    // even after a complete number.
    for (const char* text : {"", ".", "e5", "1e", "1e+", "1,5", "inf", "nan(1)", "0x1p3", "1.5f", "Infinityx"}) {
        EXPECT_EQ(ErrorText([&] { sys::ParseDouble(text); }), bad) << text;
        EXPECT_EQ(ErrorText([&] { sys::ParseSingle(text); }), bad) << text;
    }
    // One more than the largest value: the text is a proper number, so the error is an overflow
    // and not a format error.
    EXPECT_EQ(ErrorText([] { sys::ParseInt32("2147483648"); }),
              "System.OverflowException: Value was either too large or too small for an Int32.");
    EXPECT_EQ(ErrorText([] { sys::ParseInt64("-9223372036854775809"); }),
              "System.OverflowException: Value was either too large or too small for an Int64.");
    // A value the parser would not produce by itself, so the check below shows that a failed
    // attempt leaves the caller's variable untouched.
    std::int32_t out = 99;
    EXPECT_FALSE(sys::TryParseInt32("x", out));
    EXPECT_EQ(out, 99);
}
