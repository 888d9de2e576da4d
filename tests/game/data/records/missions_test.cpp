/*
 * Checks the records for missions, triggers, messages of the day, achievements and challenges,
 * first on objects filled by hand and then on rows read from JSON. The message tests pass in the
 * function that maps a time onto an event's live window: first simple stand-alone lambdas, then
 * the mapping of the event globals, to show that the two records fit together. JSON rows come
 * through MetaRow for game-balance sheets or ApplicationRow for client settings, and the fixture
 * registers the types before each of those tests.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/lang/errors.hpp"
#include "engine/lang/json.hpp"
#include "game/data/records/MetaRecordTypes.hpp"
#include "game/data/records/event/DataStorageEventGlobals.hpp"
#include "game/data/records/metagame/DataStorageAchievementNode.hpp"
#include "game/data/records/metagame/DataStorageChallengeNode.hpp"
#include "game/data/records/metagame/DataStorageEventChallengeNode.hpp"
#include "game/data/records/metagame/DataStorageMissions.hpp"
#include "game/data/records/metagame/DataStorageMissionsTriggers.hpp"
#include "game/data/records/metagame/DataStorageMotd.hpp"
#include "game/data/records/metagame/DataStorageRateGameTriggers.hpp"
#include "tests/game/data/records/sheet_fixture.hpp"

namespace Fennmoor {
namespace {
using RecordTests::NewRow;
using RecordTests::MetaRow;
using RecordTests::ApplicationRow;

using Variable = EvaluatingVariable;

// ---- trigger variable names ---------------------------------------------------------------------

struct VariableNameCase {
    Variable variable;
    // Doubles as the case's printed name in failure messages.
    const char* expected;
};
void PrintTo(const VariableNameCase& c, std::ostream* os) { *os << c.expected; }

class TriggerTypeString : public ::testing::TestWithParam<VariableNameCase> {};

TEST_P(TriggerTypeString, IsTheLowerCaseName) {
    const VariableNameCase& c = GetParam();
    DataStorageMissionsTriggers mission;
    // Both sides get the same variable, and so does the second record below, so each case runs all
    // four getters. A later test gives the sides different variables.
    mission.leftType = c.variable;
    mission.rightType = c.variable;
    DataStorageRateGameTriggers rate;
    rate.leftType = c.variable;
    rate.rightType = c.variable;
    EXPECT_EQ(mission.GetLeftTypeString(), c.expected);
    EXPECT_EQ(mission.GetRightTypeString(), c.expected);
    EXPECT_EQ(rate.GetLeftTypeString(), c.expected);
    EXPECT_EQ(rate.GetRightTypeString(), c.expected);
}

// The text is the enumerator name in lower case with no separators between words, so
// UpgradeFiveBuildingsToLevel becomes one long word. The cast of 42 covers a value without an
// enumerator, which has to yield text and not fail.
INSTANTIATE_TEST_SUITE_P(Variables, TriggerTypeString,
                         ::testing::Values(VariableNameCase{Variable::CityLevel, "citylevel"},
                                           VariableNameCase{Variable::ChestCount, "chestcount"},
                                           VariableNameCase{Variable::Constant, "constant"},
                                           VariableNameCase{Variable::UpgradeFiveBuildingsToLevel,
                                                            "upgradefivebuildingstolevel"},
                                           // A value no name has is written as its number.
                                           VariableNameCase{static_cast<Variable>(42), "42"}),
                         [](const ::testing::TestParamInfo<VariableNameCase>& info) {
                             // Built from the number because a value such as 42 has no enumerator
                             // name to use. Two cases with the same number would clash, since test
                             // names must be unique.
                             return "Value" + std::to_string(static_cast<int>(info.param.variable));
                         });

TEST(TriggerTypeString, LeftAndRightAreIndependent) {
    DataStorageMissionsTriggers trigger;
    // Different values on the two sides catch a getter that reads the wrong field, which the table
    // above cannot see.
    trigger.leftType = Variable::Xp;
    trigger.rightType = Variable::Constant;
    EXPECT_EQ(trigger.GetLeftTypeString(), "xp");
    EXPECT_EQ(trigger.GetRightTypeString(), "constant");
}

// ---- messages of the day ------------------------------------------------------------------------

TEST(MotdId, EventMessagesArePrefixedWithTheirEvent) {
    struct Case {
        const char* eventId;
        const char* messageId;
        const char* expected;
    };
    // The event id, an underscore and the message id are joined. With no event there is no prefix
    // and no underscore, but an empty message id still leaves the underscore, giving e_.
    for (const Case& c :
         {Case{"harvest", "welcome", "harvest_welcome"}, Case{"", "welcome", "welcome"}, Case{"e", "", "e_"}}) {
        DataStorageMotd motd;
        motd.eventId = c.eventId;
        motd.messageId = c.messageId;
        EXPECT_EQ(motd.Id(), c.expected);
        // The display name has to be the full id, so equal message ids of different events can be
        // told apart.
        EXPECT_EQ(motd.GetDisplayName(0, {}), c.expected);
    }
}

class MotdAdjustedTime : public ::testing::Test {
protected:
    // GoogleTest makes a new fixture object for each test, so a test may change these times
    // without affecting the others.
    MotdAdjustedTime() {
        motd.messageId = "m";
        motd.eventId = "harvest";
        // Small times next to the live start of 50000 used below, so moved and unmoved results
        // cannot be confused.
        motd.startTime = 1000;
        motd.endTime = 2000;
    }
    DataStorageMotd motd;
    // Adds the live start so that a call is visible in the result.
    DataStorageMotd::AdjustTimeFunction shift = [](int eventStart, int, int time) { return eventStart + time; };
};

TEST_F(MotdAdjustedTime, OnlyTheCurrentEventsMessagesAreMoved) {
    struct Case {
        const char* name;
        const char* currentEventId;
        bool withFunction;
        int expectedStart;
        int expectedEnd;
    };
    // With the matching event the shift gives 50000 + 1000 = 51000 and 50000 + 2000 = 52000. In
    // the other three cases the stored times come back unchanged, including when no event is
    // current, even though a function was passed there.
    for (const Case& c :
         {Case{"current event", "harvest", true, 51000, 52000}, Case{"other event", "winter", true, 1000, 2000},
          Case{"no function", "harvest", false, 1000, 2000}, Case{"no current event", "", true, 1000, 2000}}) {
        // An empty function means that no mapping is available. It must lead to the stored time
        // and must never be called.
        const DataStorageMotd::AdjustTimeFunction function = c.withFunction ? shift : nullptr;
        EXPECT_EQ(motd.GetAdjustedStartTime(c.currentEventId, function, 50000, 60000), c.expectedStart) << c.name;
        EXPECT_EQ(motd.GetAdjustedEndTime(c.currentEventId, function, 50000, 60000), c.expectedEnd) << c.name;
    }
}

TEST_F(MotdAdjustedTime, PassesTheLiveWindowAndTheTime) {
    int seenStart = 0, seenEnd = 0, seenTime = 0;
    // Captures by reference so that the arguments can be checked after the call. That is sound
    // here because the call happens while the locals are alive.
    auto record = [&](int start, int end, int time) {
        seenStart = start;
        seenEnd = end;
        seenTime = time;
        // Unlike any argument, so getting 7 back shows that the function's result is returned as
        // it is.
        return 7;
    };
    // The time is handed in directly here and differs from the stored 1000 and 2000, so the value
    // seen must come from the argument.
    EXPECT_EQ(motd.GetAdjustedTime("harvest", record, 50000, 60000, 1234), 7);
    EXPECT_EQ(seenStart, 50000);
    EXPECT_EQ(seenEnd, 60000);
    EXPECT_EQ(seenTime, 1234);
}

TEST_F(MotdAdjustedTime, WithTheEventGlobalsMapping) {
    DataStorageEventGlobals globals;
    // A nominal window that starts at 0 makes each message time equal to its offset in the event.
    globals.startTime = 0;
    globals.endTime = 10 * 86400;
    motd.startTime = 2 * 86400;
    motd.endTime = 4 * 86400;
    // Matches the motd's function to the globals method, with the arguments in the same order:
    // live start, live end, time. It refers to the globals and does not copy them, so they have to
    // outlive it.
    const DataStorageMotd::AdjustTimeFunction mapping = [&globals](int start, int end, int time) {
        return globals.GetAdjustedTime(start, end, time);
    };
    const int liveStart = 1'700'000'000;
    // Ten nominal days shrink to five live ones, so day 2 becomes day 1 here and day 4 becomes day
    // 2 in the next check.
    EXPECT_EQ(motd.GetAdjustedStartTime("harvest", mapping, liveStart, liveStart + 5 * 86400), liveStart + 86400);
    EXPECT_EQ(motd.GetAdjustedEndTime("harvest", mapping, liveStart, liveStart + 5 * 86400), liveStart + 2 * 86400);
}

// ---- display names ------------------------------------------------------------------------------

TEST(MetaGameRecords, DisplayNames) {
    DataStorageMissions mission;
    mission.missionId = "m_build_3";
    DataStorageMissionsTriggers trigger;
    // A trigger has no name of its own and shows the mission it belongs to, so it reads the same
    // as the mission above.
    trigger.missionId = "m_build_3";
    DataStorageRateGameTriggers rate;
    rate.triggerId = "rate_after_win";
    DataStorageAchievementNode achievement;
    achievement.achievementId = "a_chests_10";
    DataStorageChallengeNode daily;
    daily.challengeId = "c_taxi_20";
    DataStorageEventChallengeNode eventChallenge;
    eventChallenge.challengeId = "ec_truck_5";

    EXPECT_EQ(mission.GetDisplayName(0, {}), "m_build_3");
    EXPECT_EQ(trigger.GetDisplayName(0, {}), "m_build_3");
    EXPECT_EQ(rate.GetDisplayName(0, {}), "rate_after_win");
    EXPECT_EQ(achievement.GetDisplayName(0, {}), "a_chests_10");
    EXPECT_EQ(daily.GetDisplayName(0, {}), "c_taxi_20");
    EXPECT_EQ(eventChallenge.GetDisplayName(0, {}), "ec_truck_5");
}

// ---- rows from JSON -----------------------------------------------------------------------------

class MetaGameRowsFromJson : public ::testing::Test {
protected:
    // Reading a row looks its class up by name, so registration has to come before any read. It
    // runs again for each test and must accept that.
    void SetUp() override { Records::RegisterMetaGameRecordTypes(); }
};

TEST_F(MetaGameRowsFromJson, MissionAndTriggerRows) {
    auto mission = MetaRow<DataStorageMissions>("Fennmoor.DataStorageMissions", sys::json::Parse(R"({
        "missionId": "m1", "rewardType": "hard", "rewardAmount": 5, "nextMissionId": "m2"})"));
    EXPECT_EQ(mission->rewardAmount, 5);
    EXPECT_EQ(mission->nextMissionId, "m2");

    // Triggers are client settings and need the application helper; the game-balance helper
    // refuses this class, as a later test shows.
    auto trigger =
        ApplicationRow<DataStorageMissionsTriggers>("Fennmoor.DataStorageMissionsTriggers", sys::json::Parse(R"({
        "missionId": "m1", "counter": true, "leftType": "UpgradeBuildingToLevel", "leftVariant": "motel",
        "condition": ">=", "rightType": 0, "constantValue": 3, "displayValue": 4})"));
    EXPECT_TRUE(trigger->counter);
    // The left variable is given by name and the right one as the number 0, so both spellings have
    // to be understood.
    EXPECT_EQ(trigger->leftType, Variable::UpgradeBuildingToLevel);
    EXPECT_EQ(trigger->rightType, Variable::Constant);
    EXPECT_EQ(trigger->leftVariant, "motel");
    EXPECT_EQ(trigger->displayValue, 4);

    auto rate =
        ApplicationRow<DataStorageRateGameTriggers>("Fennmoor.DataStorageRateGameTriggers", sys::json::Parse(R"({
        "triggerId": "r1", "askMoreThanOnce": true, "leftType": "CompletedJunction", "condition": "=",
        "constantValue": 1})"));
    EXPECT_TRUE(rate->askMoreThanOnce);
    // Read in mixed case and returned in lower case. Code that compares this text has to use the
    // lower-case form.
    EXPECT_EQ(rate->GetLeftTypeString(), "completedjunction");
}

TEST_F(MetaGameRowsFromJson, MotdTypeIsWrittenAsLowerCaseName) {
    auto motd = ApplicationRow<DataStorageMotd>("Fennmoor.DataStorageMotd", sys::json::Parse(R"({
        "messageId": "soon", "type": "comingsoon", "manual": true, "eventId": "", "startTime": 10, "endTime": 20,
        "image2Enabled": true, "image2Colour": {"r": 0.5, "g": 0.25, "b": 1, "a": 1}})"));
    // The row spells the type in lower case as a single word, which has to find the enumerator
    // ComingSoon.
    EXPECT_EQ(motd->type, DataStorageMotd::MessageType::ComingSoon);
    EXPECT_TRUE(motd->manual);
    EXPECT_TRUE(motd->image2Enabled);
    EXPECT_EQ(motd->image2Colour.g, 0.25f);

    // Changed to another type before writing, so the text below must come from the current value
    // and not from the row that was read.
    motd->type = DataStorageMotd::MessageType::Announcement;
    const sys::json::Json written = sys::json::ToJson(*motd);
    EXPECT_EQ(written["type"], "announcement");
    // This colour is part of the JSON form, unlike the colours of the event records, which are
    // left out of theirs.
    EXPECT_TRUE(written.contains("image2Colour"));
    // Pins the number behind the name. The text checks above would still pass if the enumerators
    // were renumbered.
    EXPECT_EQ(static_cast<int>(DataStorageMotd::MessageType::ComingSoon), 256);
}

TEST_F(MetaGameRowsFromJson, AchievementRow) {
    auto achievement = MetaRow<DataStorageAchievementNode>("Fennmoor.DataStorageAchievementNode", sys::json::Parse(R"({
        "achievementId": "a1", "achievementName": "Opener", "amount": 10, "amountDisplayed": 10, "xpReward": 50,
        "hardCurrencyReward": 3})"));
    // The name and the id are separate fields with different values in the row, so a mix-up would
    // show.
    EXPECT_EQ(achievement->achievementName, "Opener");
    EXPECT_EQ(achievement->hardCurrencyReward, 3);
}

TEST_F(MetaGameRowsFromJson, ChallengeRowsByTheirOwnClass) {
    // One text serves both challenge classes, so the class name given to MetaRow is the sole
    // difference between the reads. The shared base, tried last with the same text, is refused
    // although the fields would fit.
    constexpr const char* row = R"({
        "challengeId": "c1", "challengeName": "Taxi rush", "vehicleId": "taxi", "challengeDifficulty": 2,
        "numberOfVehiclesToPass": 20, "reward": 15, "minCityLevel": 1, "maxCityLevel": 5,
        "buildingClass": "garage", "minBuildingLevel": 2})";
    auto daily = MetaRow<DataStorageChallengeNode>("Fennmoor.DataStorageChallengeNode", sys::json::Parse(row));
    ASSERT_NE(daily, nullptr);
    EXPECT_EQ(daily->numberOfVehiclesToPass, 20);
    EXPECT_EQ(daily->buildingClass, "garage");
    // The identifier is the class name without the Fennmoor prefix that the row's key carries.
    EXPECT_EQ(daily->StorageIdentifier(), "DataStorageChallengeNode");

    auto event =
        MetaRow<DataStorageEventChallengeNode>("Fennmoor.DataStorageEventChallengeNode", sys::json::Parse(row));
    ASSERT_NE(event, nullptr);
    // The fields checked here differ from those of the daily challenge, so between them the two
    // reads cover more of the shared fields.
    EXPECT_EQ(event->maxCityLevel, 5);
    EXPECT_EQ(event->challengeDifficulty, 2);

    // The shared base is no row of its own.
    EXPECT_THROW(MetaRow<DataStorageBaseChallengeNode>("Fennmoor.DataStorageBaseChallengeNode", sys::json::Parse(row)),
                 sys::FormatException);
}

TEST_F(MetaGameRowsFromJson, RowOfUnregisteredClassIsRefused) {
    // The row is empty, so nothing but the unknown class name can cause the refusal.
    EXPECT_THROW(MetaRow<DataStorageMissions>("Fennmoor.DataStorageMissionsMissing", sys::json::Parse(R"({})")),
                 sys::FormatException);
    // Trigger rows are client settings: a game-balance sheet does not take them.
    EXPECT_THROW(MetaRow<DataStorageMissionsTriggers>("Fennmoor.DataStorageMissionsTriggers",
                                                      sys::json::Parse(R"({"missionId": "m1"})")),
                 sys::FormatException);
    // The trigger class is in this list, so it is registered. Its refusal above is therefore about
    // the kind of sheet and not about a missing registration.
    for (const char* name :
         {"Fennmoor.DataStorageMissions", "Fennmoor.DataStorageMissionsTriggers",
          "Fennmoor.DataStorageRateGameTriggers", "Fennmoor.DataStorageMotd", "Fennmoor.DataStorageAchievementNode",
          "Fennmoor.DataStorageChallengeNode", "Fennmoor.DataStorageEventChallengeNode"}) {
        // Streams the name so that a failure tells which class is not registered.
        EXPECT_NE(sys::TypeRegistry::Instance().FindByName(name), nullptr) << name;
    }
}

}  // namespace
}  // namespace Fennmoor
