// The rate prompt: a table of triggers, stored keys and session times against the invitation and
// the keys it leaves, the six-hour wait, the frame cap and what turns the checks off.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/data/records/metagame/DataStorageRateGameTriggers.hpp"
#include "game/junction/JunctionNotifications.hpp"
#include "tests/game/meta/meta_managers_fixture.hpp"

namespace Fennmoor::MetaTests {
namespace {

// Chosen so that T - 21600 stays positive and the value fits the int in which the preferences keep
// the time.
constexpr std::int64_t T = 2'000'000;

// Counts invitations from the rate manager on a map that is entered with the test's own trigger
// rows.
class RatePromptTest : public MetaManagersTest {
protected:
    // Call it once and first: scene->rate is reached only after EnterMap, and the rows have to be
    // in place before Setup. The listener comes last, so only invitations raised by the test are
    // counted.
    void UseTriggers(const Json& rows) {
        PatchSheet("data_application", "Fennmoor.DataStorageRateGameTriggers", rows);
        EnterMap();
        scene->rate->Setup();
        Hear<NotificationRateGameConditionMet>([this](const NotificationRateGameConditionMet&) { ++invitations; });
    }
    // One check: the map idle for just over two seconds.
    void Check() {
        // Marks the player as idle; 101 frames of 0.02 s then make 2.02 s, which takes the timer
        // just past the point where a check runs.
        Raise(NotificationPlayerInteracting(false));
        Step(101);
    }
    int invitations = 0;
};

// A: xp at least 100 (one-shot); B: city level at least 2 (one-shot); R: xp at least 150 (repeatable);
// C: a counter row, never evaluated.
const char* const TriggerRows = R"([
    {"triggerId": "A", "askMoreThanOnce": false, "counter": false, "leftType": "Xp", "condition": ">=", "constantValue": 100},
    {"triggerId": "B", "askMoreThanOnce": false, "counter": false, "leftType": "CityLevel", "condition": ">=", "constantValue": 2},
    {"triggerId": "R", "askMoreThanOnce": true, "counter": false, "leftType": "Xp", "condition": ">=", "constantValue": 150},
    {"triggerId": "C", "askMoreThanOnce": false, "counter": true, "leftType": "PlayMinigames", "condition": "=<", "constantValue": 1}])";

TEST_F(RatePromptTest, TriggersKeysAndTimesDecideTheInvitation) {
    struct Case {
        const char* name;
        int xp;
        int cityLevel;
        std::vector<std::string> storedBefore;
        std::optional<std::int64_t> askedAt;  // stored "timeAskedPreviously"
        bool invited;
        std::vector<std::string> storedAfter;  // of A, B, C
    };
    // The wait is 21600 s, so T - 21600 just passes and T - 21599 does not. An invitation uses up
    // every one-shot trigger that holds at that moment, as "both hold" shows. A refusal for time
    // uses up none, so they can still invite later. R leaves no key because it may ask again.
    const Case cases[] = {
        {"nothing holds", 0, 0, {}, std::nullopt, false, {}},
        {"first invitation, no time stored", 100, 0, {}, std::nullopt, true, {"A"}},
        {"A holds, B does not: only A is used", 100, 0, {}, T - 21600, true, {"A"}},
        {"B holds, A does not: only B is used", 0, 2, {}, T - 21600, true, {"B"}},
        {"both hold", 100, 2, {}, T - 21600, true, {"A", "B"}},
        {"A used already, nothing else holds", 100, 0, {"A"}, std::nullopt, false, {"A"}},
        {"the repeatable holds though A is used", 160, 0, {"A"}, std::nullopt, true, {"A"}},
        {"held but asked a second too recently: nothing is used", 100, 2, {}, T - 21599, false, {}},
        {"asked exactly six hours ago", 100, 0, {}, T - 21600, true, {"A"}},
    };
    UseTriggers(Json::parse(TriggerRows));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One manager serves all the rows, so what an earlier row left in the preferences has to
        // go first.
        for (const char* key : {"A", "B", "C", "timeAskedPreviously"}) engine::Preferences::DeleteKey(key);
        for (const auto& key : c.storedBefore) engine::Preferences::SetString(key, "asked");
        if (c.askedAt) engine::Preferences::SetInt("timeAskedPreviously", static_cast<int>(*c.askedAt));
        // Currency can only be added here, so the difference to the current amount is used. It is
        // negative when a row needs less: going from 100 to 0 adds -100.
        profile().AddCurrency(Profile::XpCurrency, c.xp - profile().Xp());
        profile().AddCurrency(Profile::CityLevelCurrency, c.cityLevel - profile().CityLevel());
        session().now = T;
        invitations = 0;
        Check();
        EXPECT_EQ(invitations, c.invited ? 1 : 0);
        std::vector<std::string> stored;
        for (const char* key : {"A", "B", "C"}) {
            if (engine::Preferences::HasKey(key)) {
                stored.push_back(key);
                EXPECT_EQ(engine::Preferences::GetString(key), "asked");
            }
        }
        EXPECT_EQ(stored, c.storedAfter);
        // The time moves to T only with an invitation. A refused check keeps the old value, or no
        // value, so it does not prolong the wait.
        const int expectedTime = c.invited ? static_cast<int>(T) : (c.askedAt ? static_cast<int>(*c.askedAt) : -1);
        EXPECT_EQ(engine::Preferences::GetInt("timeAskedPreviously", -1), expectedTime);
    }
}

TEST_F(RatePromptTest, NoRowsNeverInvite) {
    UseTriggers(Json::array());
    // 1000 xp would meet both A and R of the usual rows, so only the empty table keeps the prompt
    // away.
    profile().AddCurrency(Profile::XpCurrency, 1000);
    for (int i = 0; i < 5; ++i) Check();
    EXPECT_EQ(invitations, 0);
    EXPECT_FALSE(engine::Preferences::HasKey("timeAskedPreviously"));
}

TEST_F(RatePromptTest, ARepeatableTriggerInvitesEverySixHours) {
    UseTriggers(Json::parse(TriggerRows));
    // 160 xp meets A and R. The first invitation uses up A, so the second one rests on R alone.
    profile().AddCurrency(Profile::XpCurrency, 160);
    session().now = T;
    Check();
    // One second short of six hours. The refusal must leave the stored time at T, or the check a
    // second later would fail as well.
    session().now = T + 21599;
    Check();
    EXPECT_EQ(invitations, 1);
    session().now = T + 21600;
    Check();
    EXPECT_EQ(invitations, 2);
}

TEST_F(RatePromptTest, TheTimerAdvancesByAtMostAFifteenthOfASecondAFrame) {
    UseTriggers(Json::parse(TriggerRows));
    profile().AddCurrency(Profile::XpCurrency, 160);
    Raise(NotificationPlayerInteracting(false));
    const float before = scene->rate->completeCheckUpdateTimer;
    // A frame of 0.5 s is counted as 1/15 s, about 0.067, so a long stall cannot bring the prompt
    // up at once.
    driver.Step(0.5);
    EXPECT_NEAR(scene->rate->completeCheckUpdateTimer - before, 1.0 / 15.0, 1e-4);
    // With the frame above this makes 28 frames, 28/15 = 1.87 s on the timer, although 14 s have
    // been stepped. Three more give 31/15 = 2.07 s, clear of the rounding at exactly 30 frames.
    for (int i = 0; i < 27; ++i) driver.Step(0.5);  // 28 frames: under 2 s
    EXPECT_EQ(invitations, 0);
    for (int i = 0; i < 3; ++i) driver.Step(0.5);
    EXPECT_EQ(invitations, 1);
}

TEST_F(RatePromptTest, RatingVisitingAndTheMissionPopupStopTheChecks) {
    UseTriggers(Json::parse(TriggerRows));
    profile().AddCurrency(Profile::XpCurrency, 160);
    // Each obstacle is lifted before the next is set, so every zero has a single cause.
    Raise(NotificationInteractingWithMissions(true));
    Check();
    EXPECT_EQ(invitations, 0) << "mission popup open";
    Raise(NotificationInteractingWithMissions(false));

    session().SetVisiting(true);
    Check();
    EXPECT_EQ(invitations, 0) << "visiting";
    session().SetVisiting(false);

    // Deleting the key is enough to get an invitation again without another Setup, so the flag is
    // not held from the start. The invitation at the end also proves that the trigger held all
    // along and that the earlier zeros came from the obstacles.
    engine::Preferences::SetInt(scene->rate->hasPreviouslyPressedRateGameString, 1);
    Check();
    EXPECT_EQ(invitations, 0) << "rated";
    engine::Preferences::DeleteKey(scene->rate->hasPreviouslyPressedRateGameString);
    Check();
    EXPECT_EQ(invitations, 1);
}

TEST_F(RatePromptTest, WinsAndUpgradesRaiseTheFlagsOnce) {
    UseTriggers(Json::parse(R"([
        {"triggerId": "won", "askMoreThanOnce": true, "counter": false, "leftType": "CompletedJunction", "condition": "=", "constantValue": 1}])"));
    AnalyticsParameters none;
    Raise(NotificationGamePlayEnded(none, GameState::TrafficJam));
    session().now = T;
    Check();
    EXPECT_EQ(invitations, 0) << "a lost game";
    Raise(NotificationGamePlayEnded(none, GameState::Victory));
    // Two wins before one check still give one invitation, so the wins are not queued up.
    Raise(NotificationGamePlayEnded(none, GameState::Victory));
    Check();
    EXPECT_EQ(invitations, 1);
    // Twelve hours on, the wait can no longer be what holds the prompt back; only the used-up win
    // can.
    session().now = T + 2 * 21600;
    Check();
    EXPECT_EQ(invitations, 1) << "the flag was consumed";
    Raise(NotificationBuildingUpgraded());
    EXPECT_EQ(scene->rate->buildingUpgradedCount, 1);
}

TEST_F(RatePromptTest, ABadComparisonIsLoggedAndTheChecksGoOn) {
    UseTriggers(Json::parse(R"([
        {"triggerId": "bad", "askMoreThanOnce": true, "counter": false, "leftType": "Xp", "condition": "=<", "constantValue": 1}])"));
    // The second check shows that a row with "=<" does not stop the timer or the manager: neither
    // check invites, and nothing reaches reports.
    Check();
    Check();
    EXPECT_EQ(invitations, 0);
    EXPECT_TRUE(reports.empty());
}

}  // namespace
}  // namespace Fennmoor::MetaTests
