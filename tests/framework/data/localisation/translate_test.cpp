// Localisation sheets: the device language, the fallback chain of language codes, missing keys
// and texts, and the lazily built maps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/time/runtime.hpp"
#include "framework/core/application/Locale.hpp"
#include "tests/framework/data/sheets/test_support.hpp"

namespace sheets_test {
namespace {

// Runs the localisation sheet from device locale to translated text. A sheet component takes its
// language from the locale when it is created, and Translate then walks from that language code to
// the bare language and on to the default, using maps that are built on the first lookup. The
// runtime and the locale cache are shared by the whole process, so the fixture resets both before
// and after each test. Tests that need texts attach a fixture asset and then overwrite the
// language by hand.
class LocalisationTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        Quorvale::Locale::ResetCache();
        RegisterRecordClasses();
    }
    void TearDown() override {
        engine::Runtime::Reset();
        Quorvale::Locale::ResetCache();
    }

    // A live sheet component over the fixture (its creation step has run).
    LocalisationDataStorage* Sheet(const std::string& fixture) {
        auto asset = Quorvale::KilnScriptableObject::CreateInstance<LocalisationDataStorageAsset>();
        asset->ReadSheet(FixtureJson(fixture), fixture);
        auto* sheet = engine::SceneObject::Create("Texts")->AddComponent<LocalisationDataStorage>();
        // The asset arrives after the creation step has run. That is early enough because the maps
        // are not built until the first lookup.
        sheet->asset = asset;
        return sheet;
    }

    ContentFolder content;
};

TEST_F(LocalisationTest, TextsFallBackFromTheCodeToTheLanguageToTheDefaultLanguage) {
    auto* sheet = Sheet("loc_texts.json");
    EXPECT_EQ(LocalisationDataStorage::DefaultLanguage(), "en-us");
    struct Case {
        const char* language;
        const char* key;
        const char* expected;
    };
    // The column decides the outcome at each step. "pt-BR" has no text of its own and finds one
    // under "pt"; "de-DE" passes "de" and ends at "en-us", which gives "Harbor". When "en-us" has
    // no text either, the answer names the language first asked for, not the last one tried.
    const std::vector<Case> cases = {
        {"en-GB", "loc_town_welcome", "Welcome, mayor"},
        {"en-US", "loc_town_welcome", "Welcome, Mayor"},
        {"fr-FR", "loc_town_welcome", "Bienvenue"},
        {"pt-BR", "loc_town_welcome", "Bem-vindo"},   // the language alone
        {"pt", "loc_town_welcome", "Bem-vindo"},
        // The default language is "en-us": it matches only a column headed in lower case.
        {"de-DE", "loc_town_harbour", "Harbor"},
        {"de", "loc_town_harbour", "Harbor"},
        {"en-US", "loc_town_harbour", "Harbor"},
        // A column headed "en-US" is never the default: a device language without a text of its
        // own ends at the missing text, not at the English one.
        {"de-DE", "loc_town_welcome", "Missing: de-DE: loc_town_welcome"},
        {"en-US", "loc_town_colour", "Missing: en-US: loc_town_colour"},
        {"en-GB", "loc_town_colour", "Colour"},
        // A key that no row holds comes back unchanged.
        {"en-GB", "loc_town_castle", "loc_town_castle"},
        {"en-GB", "LOC_TOWN_WELCOME", "LOC_TOWN_WELCOME"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.key);
        sheet->language = c.language;
        EXPECT_EQ(sheet->Translate(std::string(c.key)), std::optional<std::string>(c.expected));
    }

    EXPECT_EQ(sheet->Translate(std::nullopt), std::nullopt);
    // An empty language is an error for a real key. The null key above was tried while the last
    // table language was still set.
    sheet->language.clear();
    try {
        sheet->Translate(std::string("loc_town_welcome"));
        ADD_FAILURE() << "translated without a language";
    } catch (const sys::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "The language has not been set");
    }
}

TEST_F(LocalisationTest, FallbackCodes) {
    struct Case {
        const char* code;
        const char* fallback;
    };
    // The code is cut at its first hyphen, so "zh-Hant-TW" gives "zh" and skips "zh-Hant". A code
    // without a hyphen, the empty one included, goes to "en-us". The comparison with the default
    // is case-sensitive, so "EN-US" is cut to "EN" like any other code.
    const std::vector<Case> cases = {
        {"en-GB", "en"}, {"en-US", "en"}, {"pt-BR", "pt"}, {"zh-Hant-TW", "zh"},
        {"en", "en-us"}, {"fr", "en-us"}, {"", "en-us"}, {"EN-US", "EN"},
    };
    for (const auto& c : cases) {
        std::string fallback;
        EXPECT_TRUE(LocalisationDataStorage::TryGetFallbackLanguageCode(c.code, fallback)) << c.code;
        EXPECT_EQ(fallback, c.fallback) << c.code;
    }
    std::string fallback = "unchanged";
    try {
        // The default ends the chain. Cutting it like the others would give "en", whose fallback
        // is "en-us" again, and the walk would never stop.
        LocalisationDataStorage::TryGetFallbackLanguageCode("en-us", fallback);
        ADD_FAILURE() << "the default language has a fallback";
    } catch (const sys::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Trying to get the fallback language for the default language");
    }
}

TEST_F(LocalisationTest, TheSheetTakesTheDeviceLanguageWhenCreatedExceptFourThatGetEnglish) {
    struct Case {
        const char* locale;
        const char* language;
    };
    // The whole locale is matched, not its language part: "ru_RU" becomes "en-US" while "ru_UA"
    // becomes "ru-UA". In the same way "jp_JA" is replaced and "ja_JP" is kept. Locales outside
    // the four only have their underscore turned into a hyphen.
    const std::vector<Case> cases = {
        {"ru_RU", "en-US"}, {"ru_UA", "ru-UA"}, {"cn_CN", "en-US"}, {"jp_JA", "en-US"},
        {"kr_KR", "en-US"}, {"ja_JP", "ja-JP"}, {"en_GB", "en-GB"}, {"pt_BR", "pt-BR"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        content.settings().Set("locale", c.locale);
        // The cached locale has to be dropped before the component is created, since creation is
        // when the sheet reads it. No asset is needed for that.
        Quorvale::Locale::ResetCache();
        auto* sheet = engine::SceneObject::Create("Texts")->AddComponent<LocalisationDataStorage>();
        EXPECT_EQ(sheet->language, c.language);
    }
}

TEST_F(LocalisationTest, ARepeatedKeyOrLanguageFailsWhenTheMapIsFirstBuiltAndLeavesThePartFilled) {
    auto* sheet = Sheet("loc_duplicate_keys.json");
    sheet->language = "en-GB";
    try {
        // The key asked for is not the repeated one. The call fails because it is the first, and
        // so builds the whole map.
        sheet->Translate(std::string("loc_town_road"));
        ADD_FAILURE() << "a repeated key was accepted";
    } catch (const sys::ArgumentException& e) {
        EXPECT_NE(std::string(e.what()).find("Key name: 'loc_town_bridge'"), std::string::npos) << e.what();
    }
    // The map kept what was filled before the repeat.
    EXPECT_EQ(sheet->Translate(std::string("loc_town_road")), std::optional<std::string>("Road"));
    EXPECT_EQ(sheet->Translate(std::string("loc_town_bridge")), std::optional<std::string>("Bridge"));
    // This key did not get into the part-filled map, so it is treated as unknown and comes back
    // unchanged. The failed build is not tried again, or these calls would throw too.
    EXPECT_EQ(sheet->Translate(std::string("loc_town_river")), std::optional<std::string>("loc_town_river"));

    LocalisationDataStorageTown row;
    row.key = "loc_town_gate";
    row.localisationList = {{"en-GB", "Gate"}, {"fr-FR", "Porte"}, {"en-GB", "Gateway"}};
    // The row's language map behaves the same way: "en-GB" and "fr-FR" go in, the second "en-GB"
    // throws, and the next call returns the map with those two entries.
    EXPECT_THROW(row.Map(), sys::ArgumentException);
    EXPECT_EQ(row.Map()->Count(), 2);
    EXPECT_EQ(row.GetDisplayName(0, {}), "loc_town_gate");
}

}  // namespace
}  // namespace sheets_test
