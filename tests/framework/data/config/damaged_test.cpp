// A user-deltas file that cannot be parsed is kept aside, never written over; a data folder that
// cannot be written is logged and loading goes on; values of the wrong kind still stop loading.
#include "tests/framework/data/config/test_support.hpp"

#include <string>
#include <vector>

namespace {

using config_test::ConfigTest;
using config_test::Fixture;
using Quorvale::DebugLogging;
using Quorvale::Configuration::DataSet;
using Quorvale::Configuration::UserConfiguration;
using SetPtr = std::shared_ptr<DataSet>;

// Each round leaves an unreadable file in place and builds a configuration. The old bytes must
// turn up under the next free name, a fresh empty set must take their place, and exactly one
// warning must name the new file.
TEST_F(ConfigTest, AMalformedUserDeltasFileIsKeptAsideBeforeAFreshOneIsWritten) {
    struct Case {
        const char* what;
        const char* fixture;  // or the text below
        std::string text;
    };
    // Valid JSON up to the place of one value, with four braces still open. Each case that uses it
    // adds a value and "}}}}", so the value is the only thing wrong with the text.
    const std::string audio = R"({"name":"User Deltas","valuesByKey":{"Audio":{"objectTypeJsonParser":)"
                              R"("Quorvale.Configuration.DataSet, Quorvale","name":"Audio","valuesByKey":{"muteMusicKey":)";
    // 1e400 lies beyond the largest double, about 1.8e308, and 18446744073709551615 is 2^64 - 1,
    // more than a signed 64-bit integer can hold.
    const Case cases[] = {
        {"truncated text", "user_deltas_truncated.json", ""},
        {"a type that a data set may not hold", "user_deltas_foreign_type.json", ""},
        {"not an object", nullptr, "[true]"},
        {"empty file", nullptr, ""},
        {"nesting 100,000 deep", nullptr, audio + std::string(100000, '[') + std::string(100000, ']') + "}}}}"},
        {"a number beyond a double", nullptr, audio + "1e400}}}}"},
        {"a whole number beyond 64 bits", nullptr, audio + "18446744073709551615}}}}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::files::EnsureDirectory(UserDeltasFile().parent_path());
        // An older damaged file stays where it is; the new one takes the next free name.
        const auto older = UserDeltasFile().string() + ".damaged-1";
        engine::files::WriteAllText(older, "older damage");
        if (c.fixture) PutUserDeltas(c.fixture);
        else engine::files::WriteAllText(UserDeltasFile(), c.text);
        // Read before the configuration is built, since the constructor moves this file and writes
        // a new one under the same name.
        const std::string before = UserDeltasText();
        // The log is shared by all rounds, so the counts are compared with their values from
        // before the constructor ran.
        const std::size_t warningsBefore = log_.Count(engine::LogType::Warning);
        const std::size_t namedBefore = log_.Count(engine::LogType::Warning, "UserConfigDeltas.json.damaged-2");

        UserConfiguration config;

        EXPECT_EQ(engine::files::ReadAllText(UserDeltasFile().string() + ".damaged-2"), before);
        EXPECT_EQ(engine::files::ReadAllText(older), "older damage");
        EXPECT_EQ(UserDeltasOnDisk()->name(), "User Deltas");
        EXPECT_EQ(UserDeltasOnDisk()->numValues(), 0);
        EXPECT_EQ(log_.Count(engine::LogType::Warning) - warningsBefore, 1u);
        EXPECT_EQ(log_.Count(engine::LogType::Warning, "UserConfigDeltas.json.damaged-2") - namedBefore, 1u);
        // The reason is named, the file's contents are not.
        EXPECT_EQ(log_.Count(engine::LogType::Warning, "muteMusicKey"), 0u);
        // With both kept files gone, the next round again starts with ".damaged-1" as the one name
        // taken and expects ".damaged-2".
        engine::files::Delete(UserDeltasFile().string() + ".damaged-2");
        engine::files::Delete(older);
        ResetSwitches();
    }
}

TEST_F(ConfigTest, AnUnwritableDataFolderIsLoggedAndLoadingGoesOn) {
    // The category handler's own files are made before the folder is closed...
    auto handler = DebugLogging::RegisterHandler();
    // The callback's return value comes back as rc, so each failed check has a number of its own:
    // 2 if a deltas file exists after all, 3 for the wrong data set, 4 if the warning is missing
    // or repeated.
    int rc = config_test::RunWithoutWriteAccess(data_.path(), [&] {
        UserConfiguration config;
        if (engine::files::Exists(UserDeltasFile())) return 2;
        if (config.dataSet()->name() != "Combined User Deltas") return 3;
        if (log_.Count(engine::LogType::Warning, "Could not save the user configuration deltas") != 1) return 4;
        return 0;
    });
    EXPECT_EQ(rc, 0);
}

TEST_F(ConfigTest, WithoutTheCategoryHandlerTheSwitchesStillLoad) {
    // ...or cannot be made at all: the engine's own log stays in place.
    UseContent("layers");
    int rc = config_test::RunWithoutWriteAccess(data_.path(), [&] {
        UserConfiguration config;
        if (log_.Count(engine::LogType::Warning, "category log handler could not be installed") != 1) return 2;
        if (log_.Count(engine::LogType::Warning, "Could not save the user configuration deltas") != 1) return 3;
        if (!DebugLogging::logAllMessagesToFile) return 4;  // from the default file
        auto& logging = UserConfiguration::Manipulator::GetManipulator<UserConfiguration::DebugLoggingManipulator>(config);
        // Without the handler there is no manipulator behind this object, so the pointer is null
        // and asking about a category must throw. Code 6 is returned only if it does not.
        if (logging.debugLoggingManipulator() != nullptr) return 5;
        try {
            (void)logging.IsDebugLoggingEnabled("UserConfiguration", engine::LogType::Log);
            return 6;
        } catch (const sys::InvalidOperationException&) {
        }
        return 0;
    });
    EXPECT_EQ(rc, 0);
}

TEST_F(ConfigTest, AMalformedFileThatCannotBeMovedAsideIsLeftAsItIs) {
    auto handler = DebugLogging::RegisterHandler();
    PutUserDeltas("user_deltas_truncated.json");
    const std::string before = UserDeltasText();
    // Closing the file's own folder blocks both the rename and a fresh file, while the damaged one
    // can still be read. Loading has to go on with the combined set and leave the bytes alone.
    int rc = config_test::RunWithoutWriteAccess(UserDeltasFile().parent_path(), [&] {
        UserConfiguration config;
        if (config.dataSet()->name() != "Combined User Deltas") return 2;
        if (log_.Count(engine::LogType::Warning, "nor moved aside") != 1) return 3;
        return 0;
    });
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(UserDeltasText(), before);
    // The exact listing rules out a half-made copy or a temporary file left beside the original.
    EXPECT_EQ(config_test::TempFolderEntries(UserDeltasFile().parent_path()),
              std::vector<std::string>{"UserConfigDeltas.json"});
}

// These texts parse without error but hold a value of the wrong type: a boolean for a set, a text
// for a switch, a number for a foldout. Unlike a malformed file, they make the constructor throw,
// and nothing is moved aside or rewritten.
TEST_F(ConfigTest, ValuesOfTheWrongKindStopLoading) {
    struct Case {
        const char* what;
        const char* text;
    };
    const Case cases[] = {
        {"a child set that is a plain value", R"({"name":"U","valuesByKey":{"Audio":true}})"},
        {"a switch that is a text",
         R"({"name":"U","valuesByKey":{"Git Branching":{"objectTypeJsonParser":"Quorvale.Configuration.DataSet, Quorvale","name":"Git Branching","valuesByKey":{"forceBranch":"yes"}}}})"},
        {"a foldout that is a number",
         R"({"name":"U","valuesByKey":{"Foldouts":{"objectTypeJsonParser":"Quorvale.Configuration.DataSet, Quorvale","name":"Foldouts","valuesByKey":{"Inspector":1}}}})"},
    };
    for (const auto& c : cases) {
        engine::files::EnsureDirectory(UserDeltasFile().parent_path());
        engine::files::WriteAllText(UserDeltasFile(), c.text);
        EXPECT_THROW(UserConfiguration(), sys::InvalidCastException) << c.what;
        // Well-formed: the file is the player's and stays.
        EXPECT_EQ(UserDeltasText(), c.text) << c.what;
        // The constructor may have set some switches before it threw, so they are reset to keep
        // the next case independent.
        ResetSwitches();
    }
}

}  // namespace
