// Value kinds of a data set, before and after a trip through its JSON form: what comes back as
// int64 or double, and what the typed getters make of it.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "tests/support/source_dir.hpp"
#include "engine/core/content/files.hpp"
#include "engine/lang/enum.hpp"
#include "engine/lang/json.hpp"
#include "framework/core/logging/DebugLogging.hpp"
#include "framework/data/config/DataSet.hpp"
#include "tests/support/error_capture.hpp"

using Quorvale::DebugLogging;
using Quorvale::Configuration::DataSet;

namespace dataset_test {
// Blue is 7 although it is the third name, so a value stored by position instead of by number
// would not survive the trip.
enum class Shade { Red = 0, Green = 1, Blue = 7 };
}
SYS_ENUM(dataset_test::Shade, "dataset_test.Shade", Red, Green, Blue)

namespace {

using dataset_test::Shade;

// Goes through the text form, not a copy, so the result holds the kinds the JSON reader chooses.
std::shared_ptr<DataSet> RoundTrip(const DataSet& set) { return DataSet::FromJsonText(set.ToJsonText()); }

std::string ErrorOf(const std::function<void()>& f) { return test_support::ErrorText(f); }

TEST(DataSetValues, KindsAfterAFileTrip) {
    DataSet set("Kinds");
    set.Add("int", 5);
    // Two to the power of 40 does not fit in 32 bits, so any narrowing on the way would change the
    // value.
    set.Add("long", std::int64_t{1} << 40);
    // One half is exact in binary, as are 2.25 and 1.5 elsewhere, so the comparisons do not depend
    // on rounding.
    set.Add("float", 0.5f);
    set.Add("double", 2.25);
    set.Add("bool", true);
    set.Add("text", std::string("develop"));
    set.Add("shade", Shade::Blue);
    set.Add("empty", std::string());

    auto back = RoundTrip(set);
    struct Case {
        const char* key;
        const char* typeAfter;
    };
    const Case cases[] = {
        {"int", "System.Int64"},   {"long", "System.Int64"}, {"float", "System.Double"},
        {"double", "System.Double"}, {"bool", "System.Boolean"}, {"text", "System.String"},
        {"shade", "System.Int64"}, {"empty", "System.String"},
    };
    // Asks the untyped value for its kind, because the typed getters below convert and would hide
    // a change of kind. Int and enumeration both come back as int64, float as double.
    for (const auto& c : cases) EXPECT_EQ(back->GetValue(c.key).TypeName(), c.typeAfter) << c.key;

    EXPECT_EQ(back->GetInt("int"), 5);
    EXPECT_EQ(back->GetValue<std::int64_t>("long"), std::int64_t{1} << 40);
    EXPECT_FLOAT_EQ(back->GetFloat("float"), 0.5f);
    EXPECT_DOUBLE_EQ(back->GetValue<double>("double"), 2.25);
    EXPECT_TRUE(back->GetBool("bool"));
    EXPECT_EQ(back->GetValue<std::string>("text"), "develop");
    // GetEnum accepts both forms: the number 7 read from the text here, and the stored enumeration
    // value on the next line.
    EXPECT_EQ(back->GetEnum<Shade>("shade"), Shade::Blue);
    EXPECT_EQ(set.GetEnum<Shade>("shade"), Shade::Blue);  // stored as the enumeration itself
    EXPECT_EQ(back->GetValue<std::string>("empty"), "");
}

TEST(DataSetValues, ConversionErrorsNameBothTypes) {
    DataSet set("Kinds");
    set.Add("int", 5);
    // The trip turns the int32 5 into an int64, which the first case needs. The two values added
    // afterwards have never been through text.
    auto back = RoundTrip(set);
    back->Add("whole", std::int64_t{3});
    back->Add("flag", true);
    struct Case {
        const char* what;
        std::function<void()> call;
        const char* message;
    };
    // GetInt and GetFloat name the wide kinds, Int64 and Double, in their errors although they
    // return narrower ones. A whole number is not widened to a fraction either, so a setting read
    // with GetFloat must be stored with a fraction part.
    const Case cases[] = {
        {"int64 read as int32", [&] { (void)back->GetValue<std::int32_t>("int"); },
         "Cannot convert data-set value from type System.Int64 to type System.Int32"},
        {"whole number as float", [&] { (void)back->GetFloat("whole"); },
         "Cannot convert data-set value from type System.Int64 to type System.Double"},
        {"bool as int", [&] { (void)back->GetInt("flag"); },
         "Cannot convert data-set value from type System.Boolean to type System.Int64"},
        {"bool as set", [&] { (void)back->GetValue<std::shared_ptr<DataSet>>("flag"); },
         "Cannot convert data-set value from type System.Boolean to type Quorvale.Configuration.DataSet"},
        {"enum from text", [&] { back->Add("t", std::string("Blue")); (void)back->GetEnum<Shade>("t"); },
         "Cannot convert data-set value from type System.String to type System.Int64"},
    };
    // Every call runs once, in order, on the same set. The last one adds its own key first, so
    // running it a second time would raise the duplicate-key error instead.
    for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.call), c.message) << c.what;
    EXPECT_THROW((void)back->GetValue<std::int32_t>("int"), sys::InvalidCastException);
    EXPECT_THROW((void)back->GetValue("missing"), sys::KeyNotFoundException);
    EXPECT_NE(ErrorOf([&] { (void)back->GetBool("missing"); }).find("Key name: 'missing'"), std::string::npos);
}

TEST(DataSetValues, GetIntKeepsTheLowThirtyTwoBitsOfALongValue) {
    DataSet set("Wide");
    // This is 4294967301. Its low 32 bits hold 5, and the upper part is dropped without an error,
    // unlike GetValue<std::int32_t>, which refuses any int64.
    set.Add("big", (std::int64_t{1} << 32) + 5);
    set.Add("negative", std::int64_t{-2});
    // Equal to 2147483648, one more than the largest int32. Kept as 32 bits, only the sign bit is
    // set, which reads as the smallest int32.
    set.Add("highBit", std::int64_t{0x80000000});
    EXPECT_EQ(set.GetInt("big"), 5);
    EXPECT_EQ(set.GetInt("negative"), -2);
    EXPECT_EQ(set.GetInt("highBit"), INT32_MIN);
}

TEST(DataSetValues, TryGetValue) {
    DataSet set("Try");
    set.Add("n", std::int64_t{9});
    // Starts at 1 so that the reset to 0 for an absent key can be seen; callers cannot rely on a
    // default they put in beforehand.
    std::int64_t n = 1;
    EXPECT_FALSE(set.TryGetValue("absent", n));
    EXPECT_EQ(n, 0);
    EXPECT_TRUE(set.TryGetValue("n", n));
    EXPECT_EQ(n, 9);
    bool b = true;
    // False means only that the key is absent. A present value of another kind still throws.
    EXPECT_THROW(set.TryGetValue("n", b), sys::InvalidCastException);
    // Starts non-null for the same reason: an absent key must clear the pointer.
    std::shared_ptr<DataSet> child = std::make_shared<DataSet>("x");
    EXPECT_FALSE(set.TryGetValue("absent", child));
    EXPECT_EQ(child, nullptr);
}

TEST(DataSetValues, NestedSetsAndLogTypeSetsComeBackAsTheirClasses) {
    DataSet set("Outer");
    auto inner = std::make_shared<DataSet>("Inner");
    inner->Add("deep", std::string("x"));
    set.Add("inner", inner);
    set.Add("flags", std::make_shared<DebugLogging::LogTypeFlags>(9u));

    auto back = RoundTrip(set);
    auto innerBack = back->GetValue<std::shared_ptr<DataSet>>("inner");
    // Stops the test here on null, because the lines below dereference the pointer.
    ASSERT_NE(innerBack, nullptr);
    EXPECT_EQ(innerBack->name(), "Inner");
    EXPECT_EQ(innerBack->GetValue<std::string>("deep"), "x");
    auto flags = back->GetValue<std::shared_ptr<DebugLogging::LogTypeFlags>>("flags");
    ASSERT_NE(flags, nullptr);
    EXPECT_EQ(flags->enabledLogTypeBits(), 9u);
}

TEST(DataSetValues, AHandWrittenFileWithEveryKind) {
    std::string text = engine::files::ReadAllText(std::string(fm_support::SourceDir()) + "/tests/framework/data/fixtures/dataset_kinds.json");
    auto set = DataSet::FromJsonText(text);
    EXPECT_EQ(set->name(), "Hand Written");
    EXPECT_EQ(set->GetInt("count"), -12);
    EXPECT_DOUBLE_EQ(set->GetValue<double>("ratio"), 0.125);
    // "1.0" has a fraction part in the text, so it is a double, not a whole number.
    EXPECT_EQ(set->GetValue("oneWithPoint").TypeName(), "System.Double");
    // The last two bytes are the UTF-8 form of an accented e, so text outside ASCII must pass
    // through unchanged.
    EXPECT_EQ(set->GetValue<std::string>("label"), "caf\xC3\xA9");
    EXPECT_FALSE(set->GetBool("off"));
    // The key exists but holds null. A missing key would have thrown instead, so the two cases
    // stay distinguishable.
    EXPECT_FALSE(set->GetValue("nothing").HasValue());
    // The type member stands last in this object; it is honoured anyway.
    auto nested = set->GetValue<std::shared_ptr<DataSet>>("nested");
    EXPECT_EQ(nested->name(), "Nested");
    EXPECT_EQ(nested->GetInt("x"), 1);
    EXPECT_EQ(set->GetValue<std::shared_ptr<DebugLogging::LogTypeFlags>>("flags")->enabledLogTypeBits(), 31u);
    // An object without a type member stays plain JSON, not a data set.
    EXPECT_THROW((void)set->GetValue<std::shared_ptr<DataSet>>("plainObject"), sys::InvalidCastException);
    EXPECT_EQ(set->GetValue("plainObject").TypeName().find("Quorvale"), std::string::npos);
    // numValues and allKeys are written but never read back; the values decide.
    EXPECT_EQ(set->numValues(), 9);
}

TEST(DataSetValues, ToStringListsEveryValue) {
    DataSet one("One");
    one.Add("k", true);
    // A count of one takes the singular "value"; zero, as below, takes the plural.
    EXPECT_EQ(one.ToString(), "One (1 value)\nk: True\n");

    DataSet empty("Empty");
    EXPECT_EQ(empty.ToString(), "Empty (0 values)\n");

    DataSet outer("Outer");
    auto inner = std::make_shared<DataSet>("Inner");
    inner->Add("a", 1.5);
    outer.Add("n", std::int64_t{3});
    outer.Add("inner", inner);
    outer.Add("flags", std::make_shared<DebugLogging::LogTypeFlags>());
    outer.Add("shade", Shade::Green);
    // A nested set prints its own heading after its key, and its values follow without
    // indentation. The outer count of 4 leaves out the inner value. Log type sets print as their
    // bits, enumerations as their number.
    EXPECT_EQ(outer.ToString(), "Outer (4 values)\nn: 3\ninner: Inner (1 value)\na: 1.5\nflags: 23\nshade: 1\n");
}

}  // namespace

namespace {

// A chain of sets, each the only value of the one before; two levels of JSON per set.
std::shared_ptr<DataSet> Chain(int sets) {
    auto root = std::make_shared<DataSet>("s0");
    // A plain pointer is enough for walking: each new set is owned by the one before it, through
    // Add, and root keeps the whole chain alive.
    DataSet* last = root.get();
    for (int i = 1; i < sets; ++i) {
        auto next = std::make_shared<DataSet>("s" + std::to_string(i));
        last->Add("c", next);
        last = next.get();
    }
    // Goes into the innermost set, so finding it after a trip proves that the last level arrived.
    last->Add("leaf", true);
    return root;
}

TEST(DataSetValues, TheDeepestChainTheDepthLimitAllowsGoesThroughEveryWalk) {
    // Reading, merging, sorting and writing recurse once per set; the parser's limit of 512 levels
    // bounds them to 256 sets.
    auto deep = DataSet::FromJsonText(Chain(256)->ToJsonText(false));
    // Merging the chain with itself finds a nested set on both sides at every level, which forces
    // the recursion all the way down.
    auto merged = deep->ApplyDeltas(*deep, false, "Merged");
    merged->Sort();
    auto back = DataSet::FromJsonText(merged->ToJsonText(false));
    const DataSet* set = back.get();
    int depth = 1;
    while (set->ContainsKey("c")) {
        // The temporary shared pointer ends with this statement, but the set stays valid because
        // its parent, held through back, still owns it.
        set = set->GetValue<std::shared_ptr<DataSet>>("c").get();
        ++depth;
    }
    EXPECT_EQ(depth, 256);
    EXPECT_TRUE(set->GetBool("leaf"));
    // One set more means 514 levels of JSON, past the limit of 512, and must end in an error
    // instead of a deeper recursion.
    EXPECT_THROW(DataSet::FromJsonText(Chain(257)->ToJsonText(false)), sys::FormatException);
}

}  // namespace
