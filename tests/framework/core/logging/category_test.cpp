// Category logging: the filter, the line format, the three files, registration and the table.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "engine/lang/json.hpp"
#include "framework/core/logging/DebugLogging.hpp"
#include "framework/core/logging/IError.hpp"
#include "tests/framework/core/logging/test_support.hpp"

using namespace Quorvale;
using logging_test::LoggingFixture;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

namespace {

// Categories as the classes of the program declare them.
struct SceneManagerLike {
    // Declaring the object is enough to make the category known: the table tests find this name
    // without handing the object over.
    static inline const DebugLogging::Category LogCategory{"Quorvale.SceneManager"};
};
struct PreferencesLike {
    static inline const DebugLogging::Category LogCategory{"Quorvale.Utilities.PlayerPreferences"};
};

// Classes that log under their own type name.
class SessionLogger : public IDebugLogType {
public:
    static void Describe(sys::TypeBuilder<SessionLogger>& t) {
        // The name given here becomes the category, and the base type marks the class as one that
        // logs under its own name.
        t.Named("Quorvale.Tests.SessionLogger", "Tests").Base<IDebugLogType>();
    }
};
class OuterLogger {
public:
    class Inner : public IDebugLogType {
    public:
        static void Describe(sys::TypeBuilder<Inner>& t) {
            // A plus sign joins a nested class to its outer class in the full name.
            t.Named("Quorvale.Tests.OuterLogger+Inner", "Tests").Base<IDebugLogType>();
        }
    };
};
template <class T>
class GenericLogger : public IDebugLogType {
public:
    static void Describe(sys::TypeBuilder<GenericLogger>& t) {
        // The name is given without its arity; the category lookup appends it as `1. The word
        // template is needed because the builder's type depends on T.
        t.NamedGeneric("Quorvale.Tests.GenericLogger", "Tests", {&sys::TypeOf<T>()}).template Base<IDebugLogType>();
    }
};

// Counts how often it is turned into text.
struct CountedArgument {
    // A pointer, so that copies of the argument count into the same place and the const ToString
    // can raise it.
    int* count;
    std::string ToString() const {
        ++*count;
        return "counted";
    }
};

}  // namespace

// ---- the filter and the files ------------------------------------------------------------------

struct FilterCase {
    const char* name;
    std::function<void()> log;
    std::vector<std::string> passed;    // what the engine's log behind the handler receives
    std::vector<std::string> selected;  // "SelectedDebugLogging.log"
};
void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.name; }

// Takes the parameter interface alone, because LoggingFixture already brings the GoogleTest base
// class and TestWithParam would add a second one.
class LoggingFilterTest : public LoggingFixture, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(LoggingFilterTest, PassesAndWritesByCategoryAndType) {
    Register();
    // Drops anything captured while registering, so that Passed holds just what the case logs.
    capture_.Log().Clear();
    GetParam().log();
    EXPECT_EQ(Passed(), GetParam().passed);
    EXPECT_EQ(Selected(), GetParam().selected);
}

// By default a category lets through errors, asserts, warnings and exceptions but not plain logs,
// with or without a category name. The engine's log and the selected file get the same text, and
// the file puts the type in brackets.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoggingFilterTest,
    ::testing::Values(
        FilterCase{"KnownCategoryLogSuppressed",
                   [] { DebugLogging::Log(SceneManagerLike::LogCategory, "loaded"); }, {}, {}},
        FilterCase{"KnownCategoryWarningPassed",
                   [] { DebugLogging::LogWarning(SceneManagerLike::LogCategory, "text"); },
                   {"Warning Quorvale.SceneManager: text"},
                   {"[Warning] Quorvale.SceneManager: text"}},
        FilterCase{"CategoryGivenAsText",
                   [] { DebugLogging::Log("Quorvale.SceneManager", LogType::Assert, "broken"); },
                   {"Assert Quorvale.SceneManager: broken"},
                   {"[Assert] Quorvale.SceneManager: broken"}},
        FilterCase{"UncategorisedLogSuppressed", [] { engine::Debug::Log("plain"); }, {}, {}},
        FilterCase{"UncategorisedErrorPassed", [] { engine::Debug::LogError("plain"); },
                   {"Error plain"}, {"[Error] plain"}},
        FilterCase{"FormattedTypeException", [] {
                       // The type is just a label here: no exception object is involved, and the
                       // arguments are put into the text as usual.
                       DebugLogging::LogFormat(SceneManagerLike::LogCategory, LogType::Exception, "{0} of {1}", 2, 3);
                   },
                   {"Exception Quorvale.SceneManager: 2 of 3"},
                   {"[Exception] Quorvale.SceneManager: 2 of 3"}},
        FilterCase{"PlaceholdersInTheMessageStayVerbatim",
                   [] { DebugLogging::LogWarning(SceneManagerLike::LogCategory, "{0} {1} {x}"); },
                   {"Warning Quorvale.SceneManager: {0} {1} {x}"},
                   {"[Warning] Quorvale.SceneManager: {0} {1} {x}"}},
        FilterCase{"UnknownCategoryWarnedOnceThenDefault",
                   [] {
                       // The first message triggers the notice about the category but is itself
                       // dropped as a plain log. The second is a warning and passes without
                       // another notice. The notice reaches the engine's log but not the selected
                       // file.
                       DebugLogging::Log("Game.Unknown", LogType::Log, "first");
                       DebugLogging::Log("Game.Unknown", LogType::Warning, "second");
                   },
                   {"Warning Ignoring invalid category 'Game.Unknown'.", "Warning Game.Unknown: second"},
                   {"[Warning] Game.Unknown: second"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoggingFixture, AllThreeFilesAreCreatedEmptyOverwritingThoseOfTheLastRun) {
    for (const char* name : {DebugLogging::SelectedFileName, DebugLogging::AllFileName,
                             DebugLogging::AllWithCallstackFileName}) {
        // The temporary stream closes at the end of the statement, so the old text is on disk
        // before registering opens the files.
        std::ofstream(File(name)) << "last run\n";
    }
    Register();
    for (const char* name : {DebugLogging::SelectedFileName, DebugLogging::AllFileName,
                             DebugLogging::AllWithCallstackFileName}) {
        ASSERT_TRUE(std::filesystem::exists(File(name))) << name;
        // All three files are created whatever the switches say. The complete file stays empty
        // although registering logs a line, because its switch is off here.
        EXPECT_EQ(logging_test::ReadText(File(name)), "") << name;
    }
}

TEST_F(LoggingFixture, TheCompleteFilesHoldWhatTheFilterDrops) {
    // Set before registering, or the handler's own first line would be missing from the complete
    // file.
    DebugLogging::logAllMessagesToFile = true;
    Register();
    EXPECT_THAT(All(), ElementsAre("[Log] Quorvale.DebugLogging: Registered handler"));
    DebugLogging::Log(SceneManagerLike::LogCategory, "loaded");
    DebugLogging::LogWarning(PreferencesLike::LogCategory, "missing key");
    // The unknown category adds its notice ahead of the message. The complete file shows both, the
    // selected file just the message.
    DebugLogging::Log("Nobody.Knows", LogType::Error, "oops");
    EXPECT_THAT(Selected(), ElementsAre("[Warning] Quorvale.Utilities.PlayerPreferences: missing key",
                                        "[Error] Nobody.Knows: oops"));
    EXPECT_THAT(All(), ElementsAre("[Log] Quorvale.DebugLogging: Registered handler",
                                   "[Log] Quorvale.SceneManager: loaded",
                                   "[Warning] Quorvale.Utilities.PlayerPreferences: missing key",
                                   "[Warning] Ignoring invalid category 'Nobody.Knows'.",
                                   "[Error] Nobody.Knows: oops"));
    // Each complete file has its own switch, and this one was not turned on.
    EXPECT_THAT(AllWithCallstack(), IsEmpty());
}

TEST_F(LoggingFixture, TheCallstackFileFollowsEachLineWithItsStack) {
    Register();
    // Turned on after registering, so the handler's own line is absent and the first line is the
    // test's message.
    DebugLogging::logAllMessagesWithCallstackToFile = true;
    DebugLogging::Log(SceneManagerLike::LogCategory, "loaded");
    DebugLogging::LogException(sys::InvalidOperationException("bad state"));
    const auto lines = AllWithCallstack();
    // Guards the indexing below. The depth of the stack varies, so the exception is looked up from
    // the end of the file.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "[Log] Quorvale.SceneManager: loaded");
    EXPECT_THAT(lines[1], StartsWith("  at "));
    // An exception has no stack of its own here: its line is followed by an empty one.
    EXPECT_EQ(lines[lines.size() - 2], "[Exception] bad state");
    EXPECT_EQ(lines.back(), "");
    EXPECT_THAT(All(), IsEmpty());  // its own switch is off
}

TEST_F(LoggingFixture, ExceptionsReachTheSelectedFileWhateverTheirCategory) {
    Register();
    // Clears every type for the default category; the false replaces the stored flags instead of
    // adding to them. The exception below has no category and still gets through.
    handler_->EnableCategory(DebugLogging::defaultCategory, std::make_shared<DebugLogging::LogTypeFlags>(0u), false);
    engine::Debug::LogException(std::make_exception_ptr(sys::IOException("disk full")));
    EXPECT_THAT(Selected(), ElementsAre("[Exception] disk full"));
    // The engine's log names the exception type, while the file holds the bare message.
    EXPECT_THAT(Passed(), ElementsAre("Exception System.IO.IOException: disk full"));
}

TEST_F(LoggingFixture, SelectedSwitchOffWritesNothingButStillPasses) {
    Register();
    // Changed after registering and still obeyed, so the switch counts at the time of the message.
    // It governs the file alone, not what passes on.
    DebugLogging::logSelectedMessagesToFile = false;
    DebugLogging::LogWarning(SceneManagerLike::LogCategory, "text");
    EXPECT_THAT(Selected(), IsEmpty());
    EXPECT_THAT(Passed(), ElementsAre("Warning Quorvale.SceneManager: text"));
}

TEST_F(LoggingFixture, RegisteringTwiceKeepsTheHandlerAndTheFiles) {
    Register();
    DebugLogging::LogWarning(SceneManagerLike::LogCategory, "kept");
    // Creating the files again would wipe them, so the line written before this call shows that
    // they were left alone.
    EXPECT_EQ(DebugLogging::RegisterHandler(), handler_);
    EXPECT_EQ(engine::Logger::GetLogHandler(), handler_);
    EXPECT_THAT(Selected(), ElementsAre("[Warning] Quorvale.SceneManager: kept"));
}

TEST_F(LoggingFixture, UnregisteredMessagesGoToTheEnginesHandlerUnfiltered) {
    DebugLogging::Log(SceneManagerLike::LogCategory, "before");
    // A plain log gets through because no filter is installed yet. The category prefix is there
    // all the same, so it does not depend on the handler.
    EXPECT_THAT(Passed(), ElementsAre("Log Quorvale.SceneManager: before"));
    EXPECT_FALSE(std::filesystem::exists(File(DebugLogging::SelectedFileName)));
}

TEST_F(LoggingFixture, AFileThatCannotBeMadeLeavesTheEnginesHandlerInPlace) {
    // A file where the data folder should be.
    auto blocked = folder_.path() / "blocked";
    // A regular file at this path means that no log file can be created below it.
    std::ofstream(blocked) << "x";
    engine::ScopedSettings settings(logging_test::SettingsWithData(blocked));
    EXPECT_THROW(DebugLogging::RegisterHandler(), sys::IOException);
    // The new handler must not be installed before its files are open; otherwise a failure here
    // would leave logging broken.
    EXPECT_EQ(engine::Logger::GetLogHandler().get(), &capture_.Log());
    // Logging an error object normally registers the handler; with that impossible, the message
    // still has to reach the engine's log.
    LogError("Quorvale.Tests", "still reported").Log();
    EXPECT_EQ(capture_.Count(LogType::Error, "Quorvale.Tests: still reported"), 1u);
}

TEST_F(LoggingFixture, AHandlerPutInFrontDecidesForItself) {
    Register();
    // Replaces the registered handler while in scope, so a plain log that the filter would drop
    // arrives here.
    engine::ScopedLogCapture front;
    DebugLogging::Log(SceneManagerLike::LogCategory, "seen by the front handler");
    EXPECT_EQ(front.Count(LogType::Log, "seen by the front handler"), 1u);
}

TEST_F(LoggingFixture, AFilteredMessageIsNeverFormatted) {
    Register();
    int count = 0;
    DebugLogging::LogFormat(SceneManagerLike::LogCategory, LogType::Log, "{0}", CountedArgument{&count});
    // The text is built on demand, so a dropped message costs no formatting and the argument is
    // not touched.
    EXPECT_EQ(count, 0);
    DebugLogging::LogFormat(SceneManagerLike::LogCategory, LogType::Warning, "{0}", CountedArgument{&count});
    // The warning goes to both the engine's log and the selected file, yet its text is built once.
    EXPECT_EQ(count, 1);
    // The complete file needs every text.
    DebugLogging::logAllMessagesToFile = true;
    // The filter still drops this one, but the complete file has to write it, so the count rises
    // again.
    DebugLogging::LogFormat(SceneManagerLike::LogCategory, LogType::Log, "{0}", CountedArgument{&count});
    EXPECT_EQ(count, 2);
    EXPECT_THAT(All(), ElementsAre("[Log] Quorvale.SceneManager: counted"));
}

// ---- time stamps ----------------------------------------------------------------------------------

struct ElapsedCase {
    std::uint32_t milliseconds;
    const char* text;
};
void PrintTo(const ElapsedCase& c, std::ostream* os) { *os << c.milliseconds << " ms"; }

class ElapsedFormatTest : public ::testing::TestWithParam<ElapsedCase> {};

TEST_P(ElapsedFormatTest, TimeSpanForm) {
    EXPECT_EQ(DebugLogging::FormatElapsed(GetParam().milliseconds), GetParam().text);
}

// The fraction has seven digits and is left out when it is zero; days appear once there is at
// least one. 90,061,001 ms is one day, hour, minute, second and millisecond. The largest 32-bit
// count is 49 days (4,233,600,000 ms) plus 61,367,295 ms, which is 17 h, 2 min and 47.295 s.
INSTANTIATE_TEST_SUITE_P(Cases, ElapsedFormatTest,
                         ::testing::Values(ElapsedCase{0, "00:00:00"}, ElapsedCase{62'500, "00:01:02.5000000"},
                                           ElapsedCase{1, "00:00:00.0010000"},
                                           ElapsedCase{86'399'999, "23:59:59.9990000"},
                                           ElapsedCase{86'400'000, "1.00:00:00"},
                                           ElapsedCase{90'061'001, "1.01:01:01.0010000"},
                                           ElapsedCase{4'294'967'295u, "49.17:02:47.2950000"}));

TEST_F(LoggingFixture, TimeStampsPrefixTheLinesAndTheEnginesLogWithoutTheType) {
    std::uint32_t now = 4'294'967'000u;  // the tick count wraps during the run
    auto categories = DebugLogging::Categories();
    // Built directly instead of through RegisterHandler so that the test can supply the clock. The
    // clock reads now by reference, and its value at this point is the start from which time is
    // measured.
    auto handler = std::make_shared<DebugLogging::Handler>(categories, [&now] { return now; });
    engine::ScopedLogHandler scope(handler);
    DebugLogging::logWithTimeStamp = true;
    // The sum passes 4,294,967,296 and wraps to 62,204. Unsigned subtraction of the start wraps
    // back to 62,500 ms, so the stamp reads 1 min 2.5 s.
    now += 62'500;
    DebugLogging::LogWarning(SceneManagerLike::LogCategory, "late");
    EXPECT_THAT(Selected(), ElementsAre("[00:01:02.5000000] [Warning] Quorvale.SceneManager: late"));
    EXPECT_THAT(Passed(), ElementsAre("Warning [00:01:02.5000000] Quorvale.SceneManager: late"));
}

// ---- the category table ---------------------------------------------------------------------------

TEST_F(LoggingFixture, ManipulatorGivesTheStoredFlagsThemselves) {
    // Nothing else in this test registers a handler, so building a manipulator without one has to
    // put it in place.
    DebugLogging::Manipulator manipulator;
    auto flags = manipulator.GetLogTypeFlagsForCategory("Quorvale.SceneManager");
    // 23 is 1 + 2 + 4 + 16: every type except plain logs, whose bit is 8.
    EXPECT_EQ(flags->enabledLogTypeBits(), 23u);
    // Changes the stored object itself, so the next message sees it without the flags being set
    // again.
    flags->Set(LogType::Log, true);
    DebugLogging::Log(SceneManagerLike::LogCategory, "now shown");
    EXPECT_THAT(Selected(), ElementsAre("[Log] Quorvale.SceneManager: now shown"));
    EXPECT_TRUE(manipulator.allCategories.Contains("Quorvale.SceneManager"));
}

TEST_F(LoggingFixture, ReplacedFlagsTakeEffectAtTheNextMessage) {
    DebugLogging::Manipulator manipulator;
    DebugLogging::Log(SceneManagerLike::LogCategory, "dropped");  // caches the stored flags
    // Puts a different object in the table, so the one remembered from the message above must no
    // longer be used. The value 8 allows plain logs alone, which is why the warning is dropped
    // afterwards.
    manipulator.SetLogTypeFlagsForCategory("Quorvale.SceneManager", std::make_shared<DebugLogging::LogTypeFlags>(8u));
    DebugLogging::Log(SceneManagerLike::LogCategory, "shown");
    DebugLogging::LogWarning(SceneManagerLike::LogCategory, "dropped too");
    EXPECT_THAT(Selected(), ElementsAre("[Log] Quorvale.SceneManager: shown"));
}

TEST_F(LoggingFixture, UnknownCategoriesInTheTableAreKeyNotFound) {
    DebugLogging::Manipulator manipulator;
    try {
        manipulator.GetLogTypeFlagsForCategory("Game.Missing");
        FAIL() << "no error";
    } catch (const sys::KeyNotFoundException& e) {
        // Just the end of the message is compared, the part that names the key.
        EXPECT_THAT(e.what(), ::testing::EndsWith(" Key name: 'Game.Missing'"));
    }
    // With true the flags are added to those already stored, so the category has to exist.
    EXPECT_THROW(manipulator.handler->EnableCategory("Game.Missing", std::make_shared<DebugLogging::LogTypeFlags>(), true),
                 sys::KeyNotFoundException);
    // With false the flags are stored even for a new category. The next call can then add to them,
    // and 1 and 8 make 9.
    manipulator.handler->EnableCategory("Game.Missing", std::make_shared<DebugLogging::LogTypeFlags>(1u), false);
    manipulator.handler->EnableCategory("Game.Missing", std::make_shared<DebugLogging::LogTypeFlags>(8u), true);
    EXPECT_EQ(manipulator.GetLogTypeFlagsForCategory("Game.Missing")->enabledLogTypeBits(), 9u);
}

TEST_F(LoggingFixture, AnUnknownCategoryIsStoredUnderThePrefixedKeyAndAnnounced) {
    Register();
    std::vector<std::string> announced;
    auto id = DebugLogging::onMissingCategoryAdded().Subscribe([&](const std::string& key) { announced.push_back(key); });
    DebugLogging::Log("Game.Late", LogType::Log, "a");
    DebugLogging::Log("Game.Late", LogType::Log, "b");
    // The callback holds a reference to a local vector, so it must be removed before the test
    // ends.
    DebugLogging::onMissingCategoryAdded().Unsubscribe(id);
    // Two messages, one announcement: the second finds the category already stored.
    EXPECT_THAT(announced, ElementsAre("<Uncategorised>.Game.Late"));
    DebugLogging::Handler::Manipulator manipulator(handler_);
    // The stored flags start as the default ones, looked up by the prefixed key and not by the
    // name used when logging.
    EXPECT_EQ(manipulator.GetLogTypeFlagsForCategory("<Uncategorised>.Game.Late")->enabledLogTypeBits(), 23u);
}

TEST_F(LoggingFixture, CategoriesHoldDeclaredAndTypeNamedOnesAndRefuseMisdeclaredOnes) {
    // Classes that log under their own name have no category object, so they are found through
    // type registration.
    sys::RegisterTypes<SessionLogger, OuterLogger::Inner, GenericLogger<int>>();
    // The two reserved names and the generic type below are declared before the table is asked
    // for, so that it has to deal with them.
    const DebugLogging::Category misdeclaredDefault{"<Uncategorised>"};
    const DebugLogging::Category misdeclaredInternal{"Quorvale.DebugLogging"};
    const auto misdeclaredGeneric = DebugLogging::Category::OnGenericType("Quorvale.Tests.Pool`1", "Quorvale.Tests.Pool");
    const auto categories = DebugLogging::Categories();
    for (const char* name : {"<Uncategorised>", "Quorvale.DebugLogging", "Quorvale.SceneManager",
                             "Quorvale.Utilities.PlayerPreferences", "Quorvale.IDebugLogType",
                             "Quorvale.Tests.SessionLogger", "Quorvale.Tests.OuterLogger+Inner"}) {
        EXPECT_TRUE(categories.Contains(name)) << name;
    }
    // Generic types are left out whether they declare a category or log under their own name.
    EXPECT_FALSE(categories.Contains("Quorvale.Tests.Pool"));
    EXPECT_FALSE(categories.Contains("Quorvale.Tests.GenericLogger`1"));
    EXPECT_EQ(capture_.Count(LogType::Error, "Cannot specify category on a generic type (Quorvale.Tests.Pool`1)"), 1u);
    // The reserved names are in the table anyway; declaring one is reported and does not remove
    // it.
    EXPECT_EQ(capture_.Count(LogType::Error, "Cannot use <Uncategorised> as a category name"), 1u);
    EXPECT_EQ(capture_.Count(LogType::Error, "Cannot use Quorvale.DebugLogging as a category name"), 1u);
}

TEST(LoggingCategoryName, FullNamesNestedWithPlusGenericWithArity) {
    EXPECT_EQ(DebugLogging::GetLogCategory<SessionLogger>(), "Quorvale.Tests.SessionLogger");
    EXPECT_EQ(DebugLogging::GetLogCategory<OuterLogger::Inner>(), "Quorvale.Tests.OuterLogger+Inner");
    EXPECT_EQ(DebugLogging::GetLogCategory<GenericLogger<int>>(), "Quorvale.Tests.GenericLogger`1");
    OuterLogger::Inner inner;
    // The category follows the object's real type, not the type of the reference it is seen
    // through.
    const IDebugLogType& seenAsBase = inner;
    EXPECT_EQ(DebugLogging::GetLogCategory(seenAsBase), "Quorvale.Tests.OuterLogger+Inner");
}

// ---- flags ------------------------------------------------------------------------------------------

TEST(LoggingTypeFlags, BitsPerLogType) {
    DebugLogging::LogTypeFlags flags;
    EXPECT_EQ(flags.ToString(), "23");
    EXPECT_TRUE(flags.Get(LogType::Error));
    EXPECT_TRUE(flags.Get(LogType::Exception));
    EXPECT_FALSE(flags.Get(LogType::Log));
    flags.Set(LogType::Log, true);
    flags.Set(LogType::Error, false);
    // Starting from 23, the log bit adds 8 and clearing the error bit takes away 1, which gives
    // 30.
    EXPECT_EQ(flags.enabledLogTypeBits(), 30u);
    // Adds the error bit back to the others: 30 becomes 31.
    flags.Add(DebugLogging::LogTypeFlags(1u));
    EXPECT_EQ(flags.enabledLogTypeBits(), 31u);
    auto clone = flags.Clone();
    EXPECT_TRUE(clone->Equals(flags));
    EXPECT_EQ(clone->GetHashCode(), flags.GetHashCode());
    // Changing the copy must leave the original alone, as the last check shows.
    clone->Set(LogType::Assert, false);
    EXPECT_FALSE(clone->Equals(flags));
    EXPECT_TRUE(flags.Get(LogType::Assert));
}

TEST(LoggingTypeFlags, JsonHoldsTheBitsUnderTheirName) {
    EXPECT_EQ(sys::json::ToText(DebugLogging::LogTypeFlags(9u)), R"({"enabledLogTypeBits":9})");
    // The value read replaces the default 23 instead of being combined with it.
    auto read = sys::json::FromText<DebugLogging::LogTypeFlags>(R"({"enabledLogTypeBits":8})");
    EXPECT_EQ(read.enabledLogTypeBits(), 8u);
}

// ---- error objects ----------------------------------------------------------------------------------

TEST_F(LoggingFixture, ErrorObjectsLogThemselves) {
    LogError("Quorvale.SceneManager", "Failed to load scene: 'Map'.").Log();  // registers the handler
    // Has no category, so its line in the file is the bare message without a prefix or the
    // exception's type name.
    ExceptionError(std::make_exception_ptr(sys::FormatException("bad json"))).Log();
    EXPECT_THAT(Selected(), ElementsAre("[Error] Quorvale.SceneManager: Failed to load scene: 'Map'.",
                                        "[Exception] bad json"));
}
