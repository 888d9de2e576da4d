// Stored preferences through the typed helper: values of each kind round trip through a save and
// a fresh store, plain getters refuse missing keys, defaults are not stored, and the secrets kept
// there (stored login, social token) reach no log, log file or error text.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <sys/stat.h>

#include "engine/core/services/prefs.hpp"
#include "framework/core/application/PlayerPreferences.hpp"
#include "tests/framework/core/logging/test_support.hpp"

using Quorvale::Utilities::PlayerPreferences;

namespace {

// Writes preferences through the static helper, which works on whichever store is in scope, and
// reads them back. Reopen puts a second store over the same folder in scope, so values read after
// it come from what Save wrote and not from the first object's memory. The other tests cover
// missing keys, defaults, deletion, and a search of log output, log files and error text for two
// marked secrets.
class PreferencesTest : public logging_test::LoggingFixture {
protected:
    std::shared_ptr<engine::PreferenceStore> NewStore() {
        return std::make_shared<engine::PreferenceStore>(folder_.path());
    }
    std::shared_ptr<engine::PreferenceStore> store = NewStore();
    std::unique_ptr<engine::ScopedPreferenceStore> scope = std::make_unique<engine::ScopedPreferenceStore>(store);

    void Reopen() {
        // Assigning straight away would build the new scope while the old one was still active and
        // destroy the old one afterwards. Resetting first keeps the two from overlapping.
        scope.reset();
        store = NewStore();
        scope = std::make_unique<engine::ScopedPreferenceStore>(store);
    }
};

TEST_F(PreferencesTest, TypedValuesRoundTripThroughSave) {
    // Both ends of the int range are included, and zero, which must not be taken for a missing
    // key.
    struct IntCase {
        const char* key;
        int value;
    } ints[] = {{"seenIntro", 1}, {"motd_seen_7", 1'700'000'000}, {"min", std::numeric_limits<int>::min()},
                {"max", std::numeric_limits<int>::max()}, {"zero", 0}};
    // These are compared exactly below, so the saved form must keep full float precision. A fixed
    // number of decimals would turn 1e-30 into 0, and 3.4e38 lies just under the largest float.
    struct FloatCase {
        const char* key;
        float value;
    } floats[] = {{"volume", 0.75f}, {"tiny", 1e-30f}, {"negative", -2.5f}, {"big", 3.4e38f}};
    // Quotes, a backslash, a line break and non-ASCII text are what a text file format has to
    // escape or encode; the empty string must still count as a stored value.
    struct StringCase {
        const char* key;
        std::string value;
    } strings[] = {{"SessionIdentity", "3f2a-9c"}, {"empty", ""}, {"unicode", "Zoë \u2013 \u6771\u4eac"},
                   {"json", R"({"a":[1,2],"b":"x\"y"})"}, {"tip_welcome", "line\nbreak"}};
    for (const auto& c : ints) PlayerPreferences::SetInt(c.key, c.value);
    for (const auto& c : floats) PlayerPreferences::SetFloat(c.key, c.value);
    for (const auto& c : strings) PlayerPreferences::SetString(c.key, c.value);
    PlayerPreferences::Save();
    Reopen();
    for (const auto& c : ints) {
        EXPECT_TRUE(PlayerPreferences::HasKey(c.key)) << c.key;
        EXPECT_EQ(PlayerPreferences::GetInt(c.key), c.value) << c.key;
        // The fallback -1 differs from each stored value, so an answer from the default would show
        // up as a mismatch. The float and string loops do the same with -1.0f and "?".
        EXPECT_EQ(PlayerPreferences::GetIntOrSetDefault(c.key, -1), c.value) << c.key;
    }
    for (const auto& c : floats) {
        EXPECT_EQ(PlayerPreferences::GetFloat(c.key), c.value) << c.key;
        EXPECT_EQ(PlayerPreferences::GetFloatOrSetDefault(c.key, -1.0f), c.value) << c.key;
    }
    for (const auto& c : strings) {
        EXPECT_EQ(PlayerPreferences::GetString(c.key), c.value) << c.key;
        EXPECT_EQ(PlayerPreferences::GetStringOrSetDefault(c.key, "?"), c.value) << c.key;
    }
    // A successful round trip logs nothing.
    EXPECT_TRUE(capture_.Entries().empty());
}

TEST_F(PreferencesTest, DefaultsAreAnsweredNotStored) {
    EXPECT_EQ(PlayerPreferences::GetIntOrSetDefault("k", 5), 5);
    EXPECT_EQ(PlayerPreferences::GetFloatOrSetDefault("f", 0.5f), 0.5f);
    EXPECT_EQ(PlayerPreferences::GetStringOrSetDefault("s", "d"), "d");
    // Since the key stays absent, a later call with another default gets that other default.
    EXPECT_FALSE(PlayerPreferences::HasKey("k"));
    EXPECT_FALSE(PlayerPreferences::HasKey("f"));
    EXPECT_FALSE(PlayerPreferences::HasKey("s"));
}

TEST_F(PreferencesTest, PlainGettersRefuseAMissingKey) {
    PlayerPreferences::SetInt("gone", 1);
    PlayerPreferences::DeleteKey("gone");
    // Three ways to be missing: deleted, not set at all, and the empty key, whose message reads
    // "Key [] was not found".
    for (const char* key : {"gone", "never", ""}) {
        try {
            (void)PlayerPreferences::GetString(key);
            ADD_FAILURE() << key;
        } catch (const sys::KeyNotFoundException& e) {
            EXPECT_EQ(std::string(e.what()), std::string("Key [") + key + "] was not found in the player preferences!");
        }
        EXPECT_THROW((void)PlayerPreferences::GetInt(key), sys::KeyNotFoundException);
        EXPECT_THROW((void)PlayerPreferences::GetFloat(key), sys::KeyNotFoundException);
    }
    PlayerPreferences::SetInt("a", 1);
    PlayerPreferences::SetString("b", "x");
    PlayerPreferences::DeleteAll();
    PlayerPreferences::Save();
    Reopen();
    EXPECT_FALSE(PlayerPreferences::HasKey("a"));
    EXPECT_FALSE(PlayerPreferences::HasKey("b"));
}

TEST_F(PreferencesTest, SecretsStayInTheOwnerOnlyFileAndReachNoLog) {
    // Both values contain the word SECRET, so one search at the end covers them. A secret added
    // here needs the word too.
    const std::string login = R"({"token":"LOGIN-SECRET-7731","playerId":"p1"})";
    const std::string social = "FB-TOKEN-SECRET-5519";
    Register();  // the category handler and its files are in front of the engine's log
    PlayerPreferences::SetString("RizArozar.Manager.Client.Session", login);
    PlayerPreferences::SetString("socialmanager_facebooktoken", social);
    PlayerPreferences::Save();

    const auto file = store->FilePath();
    struct stat st{};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    // The mask drops the file type bits of st_mode. 0600 lets the owner read and write and gives
    // group and others nothing.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // Failures on the way: a text the store refuses, a save with nowhere to go, missing keys.
    PlayerPreferences::SetString("socialmanager_facebooktoken", social + "\xff");
    {
        // An empty path leaves this store no folder to save to. It is in scope only inside the
        // block; the read further down goes to the first store again.
        engine::ScopedPreferenceStore nowhere(std::make_shared<engine::PreferenceStore>(std::filesystem::path()));
        PlayerPreferences::SetString("RizArozar.Manager.Client.Session", login);
        PlayerPreferences::Save();
    }
    std::string errors;
    try {
        (void)PlayerPreferences::GetInt("socialmanager_facebooktoken_missing");
    } catch (const std::exception& e) {
        errors += e.what();
    }
    EXPECT_EQ(PlayerPreferences::GetString("socialmanager_facebooktoken"), social);  // the bad write changed nothing

    std::string everything = errors;
    for (const auto& line : Passed()) everything += line + "\n";
    for (const char* name : {Quorvale::DebugLogging::SelectedFileName, Quorvale::DebugLogging::AllFileName,
                             Quorvale::DebugLogging::AllWithCallstackFileName}) {
        everything += logging_test::ReadText(File(name));
    }
    // Guards the search below, which would also pass if nothing had been logged. The two entries
    // are the refused text and the failed save; the missing key throws instead.
    EXPECT_EQ(capture_.Count(engine::LogType::Error, "failed"), 2u);  // both failures were reported
    EXPECT_EQ(everything.find("SECRET"), std::string::npos) << everything;
}

}  // namespace
