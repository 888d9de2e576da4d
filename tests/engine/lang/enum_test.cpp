/*
 * Checks the enumeration reflection of sys, in which a macro line or a hand-written trait gives an
 * enumeration its names and values, and the other functions turn values into text and text into
 * values from that table. The sample enumerations each bring a difficulty, such as unordered
 * values, a shared value, flags, or flags with no name for zero. Static assertions use the typed
 * functions at compile time; the tests then cover formatting, parsing, error texts and the
 * type-erased view. The trait specializations must stay ahead of the code that uses them.
 */
#include "engine/lang/enum.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace enumtest {
enum class Rarity { Common = 0, Rare = 1, Epic = 2 };
// Nested two deep so that the registered full name has plus signs between its parts; the short
// name is the part after the last one.
struct MapManager {
    struct MapHud {
        enum TypeOfSocialMedia { Facebook = 0, Twitter = 1, Instagram = 2, Youtube = 3 };
    };
};
// Explicit, unordered values and an alias sharing a value.
enum class Stage : std::int16_t { None = 0, Late = 40, Early = -3, Middle = 7, Default = 0 };
// All is exactly 1 + 2 + 4 + 8, so 15 has a name of its own, while a value with bit 16 set is
// covered by no entry.
enum class Mask : std::uint8_t { None = 0, Error = 1, Assert = 2, Warning = 4, Log = 8, All = 15 };
enum class Bits : unsigned { A = 1, B = 2 };  // flags without a zero name
// Has no macro line and no trait, so it stands for a type the reflection must report as unknown.
enum class Unreflected { X = 5 };
enum class ByHand { First = 1, Second = 2 };
}  // namespace enumtest

// The long form, for names the macro cannot take; it registers on first typed use.
template <>
struct sys::EnumTraits<enumtest::ByHand> {
    static constexpr bool reflected = true;
    static constexpr bool isFlags = false;
    static constexpr std::string_view fullName = "Fennmoor.ByHand";
    static constexpr sys::EnumEntry<enumtest::ByHand> entries[] = {{"First", enumtest::ByHand::First},
                                                                   {"Second", enumtest::ByHand::Second}};
};

// The enumerators are listed again here in the order in which EnumEntries must return them.
SYS_ENUM(enumtest::Rarity, "Rarity", Common, Rare, Epic)
SYS_ENUM(enumtest::MapManager::MapHud::TypeOfSocialMedia, "MapManager+MapHud+TypeOfSocialMedia", Facebook, Twitter,
         Instagram, Youtube)
SYS_ENUM(enumtest::Stage, "Fennmoor.Tests.Stage", None, Late, Early, Middle, Default)
SYS_FLAGS_ENUM(enumtest::Mask, "Quorvale.Mask", None, Error, Assert, Warning, Log, All)
SYS_FLAGS_ENUM(enumtest::Bits, "Bits", A, B)

using namespace enumtest;

// Usable at compile time.
static_assert(sys::EnumName(Rarity::Epic) == "Epic");
// A value without an entry gives an empty name here, where EnumToString falls back to the number.
static_assert(sys::EnumName(static_cast<Rarity>(9)).empty());
static_assert(sys::EnumFullName<MapManager::MapHud::TypeOfSocialMedia>() == "MapManager+MapHud+TypeOfSocialMedia");
// Five entries for four distinct values: the alias Default keeps an entry of its own beside None.
static_assert(sys::EnumEntries<Stage>().size() == 5);
static_assert(!sys::ReflectedEnum<Unreflected>);
// The parser writes through a reference, so a lambda called on the spot gives it a local to fill
// during constant evaluation.
static_assert([] {
    Stage s{};
    return sys::EnumTryParse("Early", s) && s == Stage::Early;
}());

// Sorting by value would put Early, which is -3, first, so the expected lists tell declaration
// order from value order.
TEST(Enum, EntriesKeepDeclarationOrderAndTheEnumerationsOwnValues) {
    std::vector<std::string> names;
    std::vector<int> values;
    for (const auto& e : sys::EnumEntries<Stage>()) {
        names.emplace_back(e.name);
        values.push_back(static_cast<int>(e.value));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"None", "Late", "Early", "Middle", "Default"}));
    EXPECT_EQ(values, (std::vector<int>{0, 40, -3, 7, 0}));
    EXPECT_FALSE(sys::EnumIsFlags<Stage>());
    EXPECT_TRUE(sys::EnumIsFlags<Mask>());
}

// A flags value with its own entry gives that single name, so 15 is All. Otherwise it is split
// into bits: 13 is 1 + 4 + 8 and gives three names. With 17 the bit 16 has no name, so the whole
// value is printed as a number and Error is not mentioned.
TEST(Enum, TextOfValues) {
    struct Case {
        std::string text;
        std::string expected;
    };
    // The texts are made while the table is built, which lets values of different enumeration
    // types share one array.
    const Case cases[] = {
        {sys::EnumToString(Rarity::Rare), "Rare"},
        {sys::EnumToString(MapManager::MapHud::Youtube), "Youtube"},
        {sys::EnumToString(static_cast<Rarity>(5)), "5"},           // no name: the number
        {sys::EnumToString(static_cast<Stage>(-8)), "-8"},
        {sys::EnumToString(Stage::Default), "None"},                // shared value: first name
        {sys::EnumToString(Mask::None), "None"},                    // flags zero: its name
        {sys::EnumToString(static_cast<Bits>(0)), "0"},             // flags zero without a name
        {sys::EnumToString(Mask::Warning), "Warning"},
        {sys::EnumToString(static_cast<Mask>(1 | 4 | 8)), "Error, Warning, Log"},  // ascending
        {sys::EnumToString(static_cast<Mask>(15)), "All"},          // a named combination wins
        {sys::EnumToString(static_cast<Mask>(16 | 1)), "17"},       // unnamed bit: the number
        {sys::EnumToString(static_cast<Bits>(3)), "A, B"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.text, c.expected);
}

// Stage is stored in std::int16_t, so 32767 and -32768 are the last numbers accepted and one step
// past either fails. A number needs no entry, as 99 shows. A list combines its values even though
// Stage is not a flags enumeration: 7 and 40 share no bit and give 47.
TEST(Enum, ParseAcceptsNamesListsAndSignedNumbers) {
    struct Case {
        const char* text;
        bool ok;
        int value;
    };
    const Case cases[] = {
        {"Late", true, 40},      {"  Early ", true, -3},  {"-3", true, -3},       {"+12", true, 12},
        {"99", true, 99},        {"late", false, 0},      {"", false, 0},         {"   ", false, 0},
        {"Late,", false, 0},     {"4x", false, 0},        {"-", false, 0},        {"32767", true, 32767},
        {"32768", false, 0},     {"-32768", true, -32768}, {"-32769", false, 0}, {"99999999999999999999", false, 0},
        {"Middle, Late", true, 47},
    };
    for (const auto& c : cases) {
        // Starting from Middle, which is 7, shows whether a failed parse wrote anything, be it
        // only a zero.
        Stage out = Stage::Middle;
        EXPECT_EQ(sys::EnumTryParse(c.text, out), c.ok) << c.text;
        EXPECT_EQ(static_cast<int>(out), c.ok ? c.value : 7) << c.text;  // untouched on failure
    }
    Stage ignoring{};
    // The third argument makes the parser ignore case; without it, late is refused in the table
    // above.
    EXPECT_TRUE(sys::EnumTryParse("lATE", ignoring, true));
    EXPECT_EQ(ignoring, Stage::Late);
    EXPECT_EQ(sys::EnumParse<Mask>("Error, Log"), static_cast<Mask>(9));
    EXPECT_EQ(sys::EnumParse<Mask>("1"), Mask::Error);
    Mask m{};
    EXPECT_FALSE(sys::EnumTryParse("-1", m));  // unsigned underlying type
    // One past 255, the largest value a std::uint8_t holds.
    EXPECT_FALSE(sys::EnumTryParse("256", m));
}

TEST(Enum, ParseFailuresRaiseArgumentErrorsWithTheRuntimeTexts) {
    // Hands back the message so that the exact text can be compared. Only ArgumentException is
    // caught; an exception of another kind leaves the lambda and fails the test.
    auto textOf = [](auto&& call) -> std::string {
        try {
            call();
        } catch (const sys::ArgumentException& e) {
            return e.what();
        }
        return "no error";
    };
    EXPECT_EQ(textOf([] { sys::EnumParse<Rarity>("rare"); }), "Requested value 'rare' was not found.");
    EXPECT_EQ(textOf([] { sys::EnumParse<Rarity>(" "); }), "Must specify valid information for parsing in the string.");
    // The message names the type by its registered full name, not by its C++ name enumtest::Mask.
    EXPECT_EQ(textOf([] { sys::EnumParse<Mask>("300"); }),
              "Value '300' is outside the range of the underlying type of 'Quorvale.Mask'.");
}

TEST(Enum, TypeErasedViewIsFoundByTypeAndAgreesWithTheTypedOne) {
    // Registered at start-up by the declaration, without any typed use first.
    const sys::EnumInfo* info = sys::EnumInfo::Find(typeid(MapManager::MapHud::TypeOfSocialMedia));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->FullName(), "MapManager+MapHud+TypeOfSocialMedia");
    EXPECT_EQ(info->Name(), "TypeOfSocialMedia");
    // Compares addresses: the lookup by type and the typed access must lead to the same object.
    EXPECT_EQ(info, &sys::EnumInfo::Of<MapManager::MapHud::TypeOfSocialMedia>());
    EXPECT_EQ(info->Type(), std::type_index(typeid(MapManager::MapHud::TypeOfSocialMedia)));
    EXPECT_EQ(sys::EnumInfo::Find(typeid(Unreflected)), nullptr);
    EXPECT_EQ(sys::EnumInfo::Find(typeid(int)), nullptr);

    const sys::EnumInfo& stage = sys::EnumInfo::Of<Stage>();
    // The values are widened to std::int64_t, so -3 has to keep its sign, and 0 appears twice, for
    // None and for Default.
    EXPECT_EQ(std::vector<std::int64_t>(stage.Values().begin(), stage.Values().end()),
              (std::vector<std::int64_t>{0, 40, -3, 7, 0}));
    EXPECT_EQ(stage.Names()[2], "Early");
    EXPECT_EQ(stage.GetName(-3), "Early");
    EXPECT_EQ(stage.GetName(1), "");
    EXPECT_TRUE(stage.IsDefined(7));
    EXPECT_EQ(stage.ToString(41), "41");

    const sys::EnumInfo& mask = sys::EnumInfo::Of<Mask>();
    EXPECT_TRUE(mask.IsFlags());
    EXPECT_EQ(mask.ToString(6), "Assert, Warning");
    std::int64_t v = -1;
    EXPECT_TRUE(mask.TryParse("warning", v, true));
    EXPECT_EQ(v, 4);
    // Case counts again without the third argument, and the failed call must leave the 4 from the
    // call before.
    EXPECT_FALSE(mask.TryParse("warning", v));
    EXPECT_EQ(v, 4);
    EXPECT_THROW(mask.Parse("Nope"), sys::ArgumentException);

    // This typed use comes before the Find below because ByHand has no macro line to register it
    // at start-up.
    EXPECT_EQ(sys::EnumToString(ByHand::Second), "Second");
    const sys::EnumInfo& byHand = sys::EnumInfo::Of<ByHand>();
    EXPECT_EQ(sys::EnumInfo::Find(typeid(ByHand)), &byHand);
}
