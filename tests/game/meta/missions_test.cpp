// The mission chain: counters fetched and counted, the idle check, skip-ahead, the claim's
// requests in order, and the start never held up by missing counters.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/game/meta/meta_managers_fixture.hpp"

namespace Fennmoor::MetaTests {
namespace {

using ::testing::ElementsAre;
using Rank = DataStorageCardPack::Rank;

// Runs the mission manager on four small rows instead of the shipped sheets. build, level and
// chest form a chain through nextMissionId, and the empty id after chest ends it. No row leads to
// coins, so a test has to put the profile on it with StartAt.
class MissionsTest : public MetaManagersTest {
protected:
    void SetUp() override {
        MetaManagersTest::SetUp();
        PatchSheet("metadata_storage", "Fennmoor.DataStorageMissions",
                   Json::parse(R"([
            {"missionId": "build", "rewardType": "soft", "rewardAmount": 200, "nextMissionId": "level"},
            {"missionId": "level", "rewardType": "hard", "rewardAmount": 10, "nextMissionId": "chest"},
            {"missionId": "chest", "rewardType": "soft", "rewardAmount": 50, "nextMissionId": ""},
            {"missionId": "coins", "rewardType": "soft", "rewardAmount": 5, "nextMissionId": ""}])"));
        // The counter trigger's "<" is there to show that counters ignore their condition.
        PatchSheet("data_application", "Fennmoor.DataStorageMissionsTriggers",
                   Json::parse(R"([
            {"missionId": "build", "counter": true, "leftType": "BuildBuildings", "leftVariant": "any", "condition": "<", "constantValue": 3, "displayValue": 3},
            {"missionId": "level", "counter": false, "leftType": "CityLevel", "leftVariant": "citylevel", "condition": ">=", "constantValue": 2, "displayValue": 3},
            {"missionId": "chest", "counter": true, "leftType": "OpenChests", "leftVariant": "bronze|gold", "condition": ">=", "constantValue": 1, "displayValue": 1},
            {"missionId": "chest", "counter": false, "leftType": "Xp", "leftVariant": "any", "condition": ">=", "constantValue": 1000, "displayValue": 1000},
            {"missionId": "coins", "counter": true, "leftType": "EarnCurrency", "leftVariant": "soft", "condition": ">=", "constantValue": 10, "displayValue": 10}])"));
        // The map is entered only after both sheets are patched, so the scene's managers start
        // with these rows in place.
        EnterMap();
        // An empty next id leaves the arrow bare: the last mission of the chain is recorded as
        // "chest>".
        Hear<NotificationMissionComplete>([this](const NotificationMissionComplete& n) { completions.push_back(n.completedId + ">" + n.nextId); });
    }
    MissionManager& missions() { return *scene->missions; }
    // Puts the profile on a mission and answers its counter request, so Ready no longer waits. The
    // mission needs a counter row, because Setup must have sent something to answer. The sent list
    // is cleared so a test can index its own requests from 0. A failed ASSERT here leaves only
    // this helper, not the calling test.
    void StartAt(const std::string& id, const std::string& countersAnswer) {
        profile().currentMissionId = id;
        missions().Setup();
        ASSERT_FALSE(sender.sent.empty());
        sender.Answer(countersAnswer);
        sender.sent.clear();
    }
    // Stands for the press of the reward button. Both ids come from the caller, so they must match
    // the pair the completion announced, such as build and chest after a skip.
    void Claim(const std::string& completed, const std::string& next) {
        Raise(NotificationClaimMissionRewardButtonPressed(completed, next));
    }
    // Grows over the whole test; StartAt does not clear it, so a test with several phases compares
    // the full list or clears it itself.
    std::vector<std::string> completions;
};

TEST_F(MissionsTest, TheChainRunsFromCountersToClaimsAndEnds) {
    profile().currentMissionId = "build";
    profile().AddCurrency(Profile::CityLevelCurrency, 2);  // the next mission is already met
    // Balances are noted first because rewards are checked as differences: build must add 200
    // soft, and the passed-over level must not add its 10 hard.
    const int soft = profile().GetCurrency(Profile::SoftCurrency);
    const int hard = profile().GetCurrency(Profile::HardCurrency);
    missions().Setup();
    ASSERT_THAT(Requests(), ElementsAre("counters/multi"));
    auto query = SentAt<Common::GetMultiplePlayerCountersCommand>(0);
    ASSERT_TRUE(query);
    // The sheet has three counter rows, but only the current mission's is fetched. Its name is
    // leftType and leftVariant joined in lower case: BuildBuildings and any give
    // buildbuildingsany.
    EXPECT_EQ(query->counterParameters.Count(), 1);
    EXPECT_EQ(query->counterParameters[0], (std::pair<std::string, std::string>{"name[]", "buildbuildingsany"}));
    EXPECT_FALSE(missions().Ready());
    sender.Answer(R"({"items":[{"n":"buildbuildingsany","c":2}]})");
    EXPECT_TRUE(missions().Ready());
    sender.sent.clear();

    // The fetched count is 2, so this building makes it 3, the goal of build. The request carries
    // the step of 1, not the new total.
    Raise(NotificationBuildingBuilt("bakery"));
    ASSERT_THAT(Requests(), ElementsAre("counters"));
    auto increment = SentAt<Common::IncrementPlayerCounterCommand>(0);
    EXPECT_EQ(increment->name, "buildbuildingsany");
    EXPECT_EQ(increment->amount, 1);
    // The increment has not been answered at this point, so the 3 is the fetched 2 plus 1 counted
    // locally.
    EXPECT_EQ(missions().GetCurrentMissionAmountCollected("build"), 3);
    EXPECT_EQ(missions().GetCurrentMissionAmountCollected("level"), 0) << "not the current mission";

    Idle(99);  // 1.98 s
    EXPECT_TRUE(completions.empty());
    // Three more frames of 0.02 s make 2.04 s, past the two-second wait. build has 3 of 3, which a
    // literal "<" would reject. level asks for city level 2, which the profile already has, so
    // chest is announced as next.
    Step(3);
    ASSERT_THAT(completions, ElementsAre("build>chest")) << "the met mission after it is passed over";
    // Another 4 s would be room for two more checks. The manager stays quiet, or the same
    // completion would be announced again.
    Step(200);
    EXPECT_EQ(completions.size(), 1u) << "no check until the claim";

    sender.sent.clear();
    Claim("build", "chest");
    // The finished mission's counter is deleted before the completion is sent. The order is part
    // of the expectation, as ElementsAre compares position by position.
    ASSERT_THAT(Requests(), ElementsAre("counters/delete-multi", "missions/complete"));
    auto clear = SentAt<Common::DeleteZeroMultiplePlayerCounters>(0);
    EXPECT_EQ(clear->counterParameters[0].second, "buildbuildingsany");
    auto complete = SentAt<Common::MissionCompleteCommand>(1);
    EXPECT_EQ(complete->currentMisssionId, "build");
    EXPECT_EQ(complete->nextMissionId, "chest");
    // Neither request has been answered here: the claim itself moves the profile to chest and pays
    // the reward.
    EXPECT_EQ(profile().currentMissionId, std::optional<std::string>("chest"));
    EXPECT_EQ(profile().GetCurrency(Profile::SoftCurrency), soft + 200);
    EXPECT_EQ(profile().GetCurrency(Profile::HardCurrency), hard) << "the skipped mission pays nothing";

    // The next mission's counters start at 0 locally; a Silver chest is not in its variant.
    sender.sent.clear();
    // The variant "bronze|gold" lists the accepted ranks, so Silver sends nothing while Gold
    // counts 1. The bar is dropped from the counter name: openchestsbronzegold.
    Raise(NotificationChestUnlockBought(Rank::Silver, 5));
    EXPECT_TRUE(sender.sent.empty());
    Raise(NotificationChestUnlockWaited(Rank::Gold));
    ASSERT_THAT(Requests(), ElementsAre("counters"));
    EXPECT_EQ(SentAt<Common::IncrementPlayerCounterCommand>(0)->name, "openchestsbronzegold");
    Idle(102);
    ASSERT_THAT(completions, ElementsAre("build>chest", "chest>"));

    sender.sent.clear();
    Claim("chest", "");
    ASSERT_THAT(Requests(), ElementsAre("counters/delete-multi", "missions/complete"));
    // The empty next id of the last row is sent as "endmissions", not as an empty string.
    EXPECT_EQ(SentAt<Common::MissionCompleteCommand>(1)->nextMissionId, "endmissions");
    EXPECT_FALSE(missions().MissionsSystemActive());
    Idle(200);
    EXPECT_EQ(completions.size(), 2u);
}

TEST_F(MissionsTest, ReadyDoesNotWaitForwardWithoutMissionsOrAfterAFailedRequest) {
    // With no current mission there is nothing to fetch, so Setup sends no request and Ready holds
    // at once.
    profile().currentMissionId = std::nullopt;
    missions().Setup();
    EXPECT_TRUE(missions().Ready()) << "no mission";
    EXPECT_TRUE(sender.sent.empty());

    profile().currentMissionId = "build";
    missions().Setup();
    ASSERT_THAT(Requests(), ElementsAre("counters/multi"));
    EXPECT_FALSE(missions().Ready());
    // A failed request ends the wait just as an answer does; the count then reads 0 instead of
    // blocking the start.
    sender.Fail(503);
    EXPECT_TRUE(missions().Ready());
    EXPECT_EQ(missions().GetCurrentMissionAmountCollected("build"), 0);
}

TEST_F(MissionsTest, OnlyAfterAnnouncementsWithAPositiveAmountOfTheVariantCount) {
    StartAt("coins", R"({"items":[{"n":"earncurrencysoft","c":0}]})");
    struct Case {
        const char* name;
        Common::ActionNotification::Mode mode;
        const char* type;
        int amount;
        int total;
    };
    // The rows share one running counter, so their order matters: total is the sum so far, 0, 0,
    // 0, then 4, then 4 + 7 = 11. The last value also shows that the count is not cut off at the
    // goal of 10.
    const Case cases[] = {
        {"before", Common::ActionNotification::Mode::Before, "soft", 4, 0},
        {"amount 0", Common::ActionNotification::Mode::After, "soft", 0, 0},
        {"another currency", Common::ActionNotification::Mode::After, "hard", 4, 0},
        {"after", Common::ActionNotification::Mode::After, "soft", 4, 4},
        {"after again", Common::ActionNotification::Mode::After, "soft", 7, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Common::AddCurrencyAction action;
        action.Type = c.type;
        action.Amount = c.amount;
        Announce(action, c.mode);
        EXPECT_EQ(missions().GetCurrentMissionAmountCollected("coins"), c.total);
    }
}

TEST_F(MissionsTest, EitherTriggerCompletes) {
    StartAt("chest", R"({"items":[{"n":"openchestsbronzegold","c":0}]})");
    // The chest counter stays at 0, below its goal of 1, so only the Xp row can complete the
    // mission: 1000 meets ">= 1000". The Xp row comes second in the sheet, which is why the amount
    // reads 1000 and not 0.
    profile().AddCurrency(Profile::XpCurrency, 1000);
    EXPECT_EQ(missions().GetCurrentMissionAmountCollected("chest"), 1000) << "the last trigger's value";
    Idle(102);
    EXPECT_THAT(completions, ElementsAre("chest>"));
}

TEST_F(MissionsTest, AnOpenPanelOrAVisitStopsTheCheckAndClosingRestartsTheWait) {
    StartAt("build", R"({"items":[{"n":"buildbuildingsany","c":3}]})");
    // The count of 3 already meets the goal, so from here only the wait decides.
    Idle(80);  // 1.6 s
    Raise(NotificationPlayerInteracting(true));
    Step(200);
    EXPECT_TRUE(completions.empty()) << "panel open";
    // Had the first 1.6 s been kept, 0.4 s more would have completed the mission, so the silence
    // after 1.8 s proves the restart. The 12 frames that follow bring it to 2.04 s.
    Idle(90);  // 1.8 s from zero again
    EXPECT_TRUE(completions.empty());
    Step(12);
    EXPECT_THAT(completions, ElementsAre("build>level"));

    completions.clear();
    Claim("build", "level");
    session().SetVisiting(true);
    Idle(200);
    EXPECT_TRUE(completions.empty()) << "visiting";
}

}  // namespace
}  // namespace Fennmoor::MetaTests
