// Localisation keys and strings bound to them.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/data/localisation/LocalisationHelper.hpp"
#include "framework/data/localisation/LocalisationString.hpp"

namespace {

using Quorvale::Localisation::ILocalisationConverter;
using Quorvale::Localisation::LocalisationHelper;
using Quorvale::Localisation::LocalisationString;

// Checks how localisation keys are formatted and how a bound string turns its key into text. The
// converter here looks keys up in a map and records every request, so the length of that record
// shows whether a text came from a conversion or from the string's cache. Formatting is checked as
// a plain table, while the string test is one sequence in which each step relies on the cache, key
// and converter left by the step before.
class CountingConverter : public ILocalisationConverter {
public:
    std::map<std::string, std::string> texts;
    std::vector<std::string> asked;
    std::string LanguageCode() override { return "en-GB"; }
    // A null key is recorded as "<null>" but looked up as "". A miss hands the key back unchanged,
    // so null stays null.
    std::optional<std::string> ConvertLocalisationText(const std::optional<std::string>& key) override {
        asked.push_back(key.value_or("<null>"));
        auto it = texts.find(key.value_or(""));
        return it == texts.end() ? key : std::optional<std::string>(it->second);
    }
};

TEST(LocalisationKeys, KeysAreThePrefixAndTheLowerCaseKeyAndTheSheetPartIsLeftAlone) {
    struct Case {
        const char* sheet;  // null: the one-argument form
        const char* key;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {nullptr, "Bakery_Name", "loc_bakery_name"},
        {nullptr, "MAP_HUD.Title", "loc_map_hud.title"},
        {nullptr, "", "loc_"},
        {nullptr, "already_lower", "loc_already_lower"},
        {"missionvariables", "Build_Count", "loc_missionvariables_build_count"},
        {"premiumprize", "GOLD", "loc_premiumprize_gold"},
        {"Mission Variables", "Build", "loc_Mission Variables_build"},
    };
    for (const auto& c : cases) {
        const std::string formatted = c.sheet ? LocalisationHelper::FormatLocalisationKey(c.sheet, c.key)
                                              : LocalisationHelper::FormatLocalisationKey(c.key);
        EXPECT_EQ(formatted, c.expected) << (c.sheet ? c.sheet : "") << " / " << c.key;
    }

    CountingConverter converter;
    converter.texts["loc_bakery"] = "Bakery";
    EXPECT_EQ(LocalisationHelper::LocaliseKey(converter, "BAKERY"), std::optional<std::string>("Bakery"));
    // The converter sees the formatted key: "BAKERY" reaches it as "loc_bakery", in one request.
    EXPECT_EQ(converter.asked, (std::vector<std::string>{"loc_bakery"}));
}

TEST(LocalisationStrings, ConvertOnceThroughTheirConverterAndAgainAfterTheKeyChanges) {
    LocalisationString text = "loc_bakery";
    // No converter: a starred key, not kept.
    EXPECT_EQ(text.Value(), "*loc_bakery");
    // The starred text must not stick, because the same string gets a converter next and then has
    // to yield "Bakery".
    EXPECT_FALSE(text.HasCachedValue());

    CountingConverter converter;
    converter.texts = {{"loc_bakery", "Bakery"}, {"loc_mill", "Mill"}};
    text.Initialise(&converter);
    EXPECT_EQ(text.Value(), "Bakery");
    EXPECT_EQ(static_cast<std::string>(text), "Bakery");
    // Value and the cast to std::string cost one request between them, so the second read came
    // from the cache.
    EXPECT_EQ(converter.asked.size(), 1u);

    text.SetKey("loc_mill");
    EXPECT_EQ(text.Value(), "Mill");
    EXPECT_EQ(converter.asked.size(), 2u);

    LocalisationString other("loc_bakery");
    other.Initialise(text);
    EXPECT_EQ(other.Converter(), &converter);
    text.Copy(other);
    EXPECT_EQ(text.Key(), "loc_bakery");
    EXPECT_EQ(text.Value(), "Bakery");
    // The third request comes from reading text after Copy gave it the key of other. The "Mill" it
    // held for the old key is not reused, and other adds no request because its own value is never
    // read.
    EXPECT_EQ(converter.asked, (std::vector<std::string>{"loc_bakery", "loc_mill", "loc_bakery"}));
    EXPECT_EQ(text.Converter(), &converter);
}

}  // namespace
