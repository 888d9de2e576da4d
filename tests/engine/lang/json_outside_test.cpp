// The entry point for JSON from outside and the range checks of the typed reader, with the damaged
// inputs that once crashed or lost data.
#include "engine/lang/json.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace jsonoutside {

struct Numbers {
    std::int64_t big = 0;
    std::int32_t small = 0;
    std::uint32_t count = 0;
    std::uint64_t huge = 0;
    float ratio = 0;
    double precise = 0;
    std::vector<float> ratios;
    static void Describe(sys::TypeBuilder<Numbers>& t) {
        t.Named("Fennmoor.Tests.OutsideNumbers", "FennmoorTests");
        t.Field("big", &Numbers::big);
        t.Field("small", &Numbers::small);
        t.Field("count", &Numbers::count);
        t.Field("huge", &Numbers::huge);
        t.Field("ratio", &Numbers::ratio);
        t.Field("precise", &Numbers::precise);
        t.Field("ratios", &Numbers::ratios);
    }
};

// Wraps inner in depth pairs of brackets, so Nested(2) gives [[1]]. inner is pasted in unquoted
// and must be valid JSON itself. depth must not be negative, since the cast to size_t would turn
// it into a huge length.
std::string Nested(int depth, const std::string& inner = "1") {
    return std::string(static_cast<std::size_t>(depth), '[') + inner + std::string(static_cast<std::size_t>(depth), ']');
}

// Turns the outcome into a string that can be compared. A text that parses by mistake gives
// (parsed), which matches no expected message, and an exception of another type escapes and fails
// the test.
std::string Message(std::string_view text, std::string_view source) {
    try {
        (void)sys::json::Parse(text, source);
    } catch (const sys::FormatException& e) {
        return e.what();
    }
    return "(parsed)";
}

TEST(JsonParse, DamagedTextIsAFormatErrorNamingTheSourceAndNeverQuotingIt) {
    struct Case {
        const char* name;
        std::string text;
        std::string message;
    };
    // Byte positions count from 1, and a text that ends too early is reported one past its end:
    // the cut-short case has 17 bytes and gives byte 18, the empty one gives byte 1. Nested(513)
    // is the first depth refused, as 512 still parses in the next test.
    const Case cases[] = {
        {"cut short", R"({"token": "s3cr3t)", "prefs.json: not valid JSON (byte 18)"},
        {"a number beyond a double", R"({"token": "s3cr3t", "volume": 1e400})",
         "prefs.json: not valid JSON (a number out of range)"},
        {"a negative number beyond a double", "[-1e400]", "prefs.json: not valid JSON (a number out of range)"},
        {"deep nesting followed by another key", R"({"a": )" + Nested(100000) + R"(, "b": 1})",
         "prefs.json: JSON text is nested deeper than 512 levels"},
        {"deep objects", std::string(600, '{'), "prefs.json: JSON text is nested deeper than 512 levels"},
        {"one level too deep", Nested(513), "prefs.json: JSON text is nested deeper than 512 levels"},
        {"not UTF-8", "[\"\xff\"]", "prefs.json: not valid JSON (byte 3)"},
        {"empty", "", "prefs.json: not valid JSON (byte 1)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string message = Message(c.text, "prefs.json");
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(message.find("s3cr3t"), std::string::npos);
    }
    EXPECT_EQ(Message("[", ""), "not valid JSON (byte 2)");
}

TEST(JsonParse, BracketsInsideTextsDoNotCountTowardsTheDepth) {
    const std::vector<std::string> fine = {
        Nested(512),
        // Brackets and escaped quotes inside strings are text, not nesting.
        "[\"" + std::string(1000, '[') + "\"]",
        R"(["\"[[[[", "\\", "{{{{"])" + std::string(),
        "{\"k\": " + Nested(511) + "}",
    };
    for (const auto& text : fine) {
        SCOPED_TRACE(text.substr(0, 40));
        EXPECT_NO_THROW((void)sys::json::Parse(text));
    }
    auto json = sys::json::Parse(R"(["a\"]b", "[["])");
    EXPECT_EQ(json[0], "a\"]b");
    EXPECT_EQ(json[1], "[[");
}

TEST(JsonTyped, NumbersAreRangeCheckedIntoTheMembersType) {
    struct Case {
        const char* text;
        const char* message;  // empty: reads
    };
    // For several values a plain cast would give a believable number: 18446744071562067968 is 2^64
    // - 2^31, whose low 32 bits read as -2147483648, and 4294967296 would become 0 as a uint32.
    // 3.4028235e38 is the largest float and reads, while 1e39 is beyond it.
    const Case cases[] = {
        {R"({"big": 9223372036854775807})", ""},
        {R"({"big": 18446744073709551615})",
         "Error converting value 18446744073709551615 to type 'System.Int64'."},
        {R"({"small": 18446744071562067968})",
         "Error converting value 18446744071562067968 to type 'System.Int32'."},
        {R"({"small": -2147483649})", "Error converting value -2147483649 to type 'System.Int32'."},
        {R"({"count": -1})", "Error converting value -1 to type 'System.UInt32'."},
        {R"({"count": 4294967296})", "Error converting value 4294967296 to type 'System.UInt32'."},
        {R"({"huge": 18446744073709551615})", ""},
        {R"({"ratio": 1e39})", "Error converting value 1e+39 to type 'System.Single'."},
        {R"({"ratio": -1e39})", "Error converting value -1e+39 to type 'System.Single'."},
        {R"({"ratio": 3.4028235e38})", ""},
        {R"({"ratios": [1, 2, 1e39]})", "Error converting value 1e+39 to type 'System.Single'."},
        {R"({"precise": 1e300})", ""},
        {R"({"ratio": "fast"})", "Error converting value \"fast\" to type 'System.Single'."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            auto value = sys::json::FromText<Numbers>(c.text);
            EXPECT_STREQ(c.message, "");
            EXPECT_TRUE(std::isfinite(value.ratio));
        } catch (const sys::FormatException& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(JsonTyped, ValuesThatAreNotFiniteRoundTripAsTextsNeverAsNull) {
    Numbers n;
    n.ratio = std::numeric_limits<float>::infinity();
    n.precise = -std::numeric_limits<double>::infinity();
    // The largest finite float sits beside NaN to show that the range check on the way back does
    // not refuse it.
    n.ratios = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::max()};
    std::string text = sys::json::ToText(n);
    EXPECT_EQ(text.find("null"), std::string::npos) << text;
    auto back = sys::json::FromText<Numbers>(text);
    EXPECT_EQ(back.ratio, std::numeric_limits<float>::infinity());
    EXPECT_EQ(back.precise, -std::numeric_limits<double>::infinity());
    ASSERT_EQ(back.ratios.size(), 2u);
    EXPECT_TRUE(std::isnan(back.ratios[0]));
    EXPECT_EQ(back.ratios[1], std::numeric_limits<float>::max());
    // NaN is not equal to itself, so comparing the objects could not prove the round trip;
    // comparing the two texts covers each member.
    EXPECT_EQ(sys::json::ToText(back), text);
}

TEST(JsonTyped, TheConversionErrorQuotesADeepValueOnlyUpToItsCut) {
    // Wrong type deep inside: the message is cut at 80 characters without the whole value being
    // written first (which recursed as deep as the value).
    std::string deep = Nested(500, R"({"x": ")" + std::string(200, 'y') + R"("})");
    try {
        (void)sys::json::FromText<Numbers>(R"({"ratios": )" + deep + "}");
        ADD_FAILURE();
    } catch (const sys::FormatException& e) {
        // ratios takes the outermost array as itself, and its first element, an array, is what
        // cannot become a float. The quote is 77 brackets and three dots, 80 characters.
        std::string expected = std::string("Error converting value ") + std::string(77, '[') +
                               "... to type 'System.Single'.";
        EXPECT_EQ(e.what(), expected);
    }
    // Built by hand because the parser refuses more than 512 levels. Moving the tree into each new
    // array keeps a step cheap, where copying would walk all the levels built so far.
    sys::json::Json built = 1;
    for (int i = 0; i < 200000; ++i) {
        sys::json::Json outer = sys::json::Json::array();
        outer.push_back(std::move(built));
        built = std::move(outer);
    }
    try {
        sys::json::detail::ThrowConvert(built, "System.Int32");
    } catch (const sys::FormatException& e) {
        EXPECT_EQ(std::string(e.what()).size(), std::string("Error converting value  to type 'System.Int32'.").size() + 80);
    }
    // A short value is quoted whole, as before.
    try {
        // The quote is the compact form, without the spaces of the input. It has 22 characters,
        // well under the cut.
        sys::json::detail::ThrowConvert(sys::json::Parse(R"({"a": [1, "b"], "c": null})"), "X");
    } catch (const sys::FormatException& e) {
        EXPECT_STREQ(e.what(), R"(Error converting value {"a":[1,"b"],"c":null} to type 'X'.)");
    }
}

}  // namespace jsonoutside

SYS_REGISTER_TYPE(jsonoutside::Numbers)
