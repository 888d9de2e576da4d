// The daily challenges: when they renew (UTC midnights of the session's time), which rows are
// candidates, what counts, the cache across a renewal and a difficulty without candidates.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "game/data/records/metagame/DataStorageChallengeNode.hpp"
#include "game/junction/JunctionNotifications.hpp"
#include "tests/game/meta/meta_managers_fixture.hpp"
#include "tests/support/log_capture.hpp"

namespace Fennmoor::MetaTests {
namespace {

using ::testing::ElementsAre;

// A vehicle of which only the type matters; the other answers are constants, such as being in the
// player's lane and never a near miss. VehicleTypeId returns a reference to the member, so it is
// valid only while the vehicle lives.
struct TestVehicle : IMiniGameVehicle {
    explicit TestVehicle(std::string id) : type(std::move(id)) {}
    const std::string& VehicleTypeId() const override { return type; }
    bool InPlayerLane() const override { return true; }
    int LaneId() const override { return 0; }
    float TotalStationaryTime() const override { return 0; }
    bool NearMiss() const override { return false; }
    int TrafficLightGoWave() const override { return 0; }
    std::string type;
};

// Runs the daily challenge manager on a small fixed sheet, with a seeded generator and a session
// time that the tests set themselves. Tests either let the manager draw the day's ids or fix them
// with SetToday, then move progress with Pass or by writing to the entries. The sheet is patched
// before the map is entered.
class ChallengesTest : public MetaManagersTest {
protected:
    void SetUp() override {
        MetaManagersTest::SetUp();
        // Difficulty 2 offers the van again (never with the van of difficulty 1) and a mid-town row.
        PatchSheet("metadata_storage", "Fennmoor.DataStorageChallengeNode", Json::parse(R"([
            {"challengeId": "vans", "vehicleId": "van", "challengeDifficulty": 1, "numberOfVehiclesToPass": 10, "reward": 100, "minCityLevel": 0, "maxCityLevel": 9, "buildingClass": "Shop", "minBuildingLevel": 0},
            {"challengeId": "cars", "vehicleId": "car", "challengeDifficulty": 1, "numberOfVehiclesToPass": 10, "reward": 100, "minCityLevel": 0, "maxCityLevel": 9, "buildingClass": "Shop", "minBuildingLevel": 0},
            {"challengeId": "more_vans", "vehicleId": "van", "challengeDifficulty": 2, "numberOfVehiclesToPass": 20, "reward": 200, "minCityLevel": 0, "maxCityLevel": 9, "buildingClass": "Shop", "minBuildingLevel": 0},
            {"challengeId": "more_cars", "vehicleId": "car", "challengeDifficulty": 2, "numberOfVehiclesToPass": 20, "reward": 200, "minCityLevel": 0, "maxCityLevel": 9, "buildingClass": "Shop", "minBuildingLevel": 0},
            {"challengeId": "mid_buses", "vehicleId": "bus", "challengeDifficulty": 2, "numberOfVehiclesToPass": 20, "reward": 200, "minCityLevel": 2, "maxCityLevel": 4, "buildingClass": "Shop", "minBuildingLevel": 0},
            {"challengeId": "trucks", "vehicleId": "truck", "challengeDifficulty": 3, "numberOfVehiclesToPass": 30, "reward": 300, "minCityLevel": 0, "maxCityLevel": 9, "buildingClass": "Shop", "minBuildingLevel": 0},
            {"challengeId": "mill_trucks", "vehicleId": "tractor", "challengeDifficulty": 3, "numberOfVehiclesToPass": 30, "reward": 300, "minCityLevel": 0, "maxCityLevel": 9, "buildingClass": "Industry", "minBuildingLevel": 0}])"));
        EnterMap();
        session().SetChallengeManager(scene->challenges);
        // A level 1 bakery is the building this setup adds, and the Shop rows can be drawn with
        // it. The Industry row "mill_trucks" is there to be left out.
        auto bakery = std::make_shared<Profile::Building>("bakery", 0, 0, 0);
        bakery->level = 1;
        profile().AddBuilding(bakery);
        // The tests dereference DailyChallenges without a check, so it is created if the profile
        // has none.
        if (!profile().DailyChallenges) profile().DailyChallenges = std::make_shared<Profile::Challenge>();
        challenges().random = std::make_shared<sys::RandomGenerator>(7);
    }
    DailyChallengeManager& challenges() { return *scene->challenges; }
    std::vector<std::string> Ids() {
        std::vector<std::string> ids;
        for (const auto& entry : *profile().DailyChallenges->challengeList) ids.push_back(entry->challengeId);
        return ids;
    }
    // The notification carries a pointer to a local vehicle, which is gone once Pass returns, so a
    // listener may use it only during the Raise.
    void Pass(const std::string& vehicle) {
        TestVehicle passing(vehicle);
        Raise(NotificationVehiclePassedJunction(&passing, {}));
    }
    // Fixes the day's list without a random draw. The clock is moved first, so the list is set at
    // the given time.
    void SetToday(std::vector<std::string> ids, std::int64_t at) {
        session().now = at;
        challenges().SetChallenges(ids);
    }
};

TEST_F(ChallengesTest, RenewalIsDueAtTheNextUtcMidnight) {
    constexpr std::int64_t day = 86400;
    // A whole number of days since the epoch, and therefore a UTC midnight. At 1,728,000,000 it
    // still fits the 32-bit int that timeGenerated is cast to below.
    constexpr std::int64_t midnight = 20'000 * day;
    struct Case {
        const char* name;
        std::int64_t generated;
        std::int64_t now;
        bool renewed;
    };
    // What counts is crossing a midnight, not the time elapsed: one second is enough from midnight
    // - 1 to midnight, while 86,399 seconds from one midnight to just before the next are not.
    const Case cases[] = {
        {"a second before midnight, at midnight", midnight - 1, midnight, true},
        {"a second before midnight, a second before", midnight - 1, midnight - 1, false},
        {"at midnight, just before the next", midnight, midnight + day - 1, false},
        {"at midnight, the next", midnight, midnight + day, true},
        {"never generated", 0, midnight, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        profile().DailyChallenges->timeGenerated = static_cast<int>(c.generated);
        profile().DailyChallenges->challengeList = NewRecordList<Profile::DailyChallenge>();
        // A leftover count as a marker: a renewal has to clear it, and a call that renews nothing
        // has to keep it.
        challenges().challengeAmounts.SetItem("vans", 3);
        // The cases share one sender, so earlier messages are dropped before counting this case's.
        sender.sent.clear();
        session().now = c.now;
        challenges().GenerateChallenges();
        EXPECT_EQ(sender.sent.size(), c.renewed ? 1u : 0u);
        EXPECT_EQ(challenges().challengeAmounts.Count(), c.renewed ? 0 : 1);
        if (c.renewed) {
            EXPECT_EQ(profile().DailyChallenges->timeGenerated, c.now);
            EXPECT_EQ(Ids().size(), 3u);
        }
    }
}

TEST_F(ChallengesTest, EachDayNamesThreeVehiclesOneADifficultyWithinTheCityLevel) {
    const auto& rows = scene->data->ChallengeNodeList();
    for (int cityLevel : {0, 1, 2, 3, 4, 5}) {
        // Adds the difference to the present level, so the profile lands exactly on cityLevel;
        // going from 2 to 3 adds 1.
        profile().AddCurrency(Profile::CityLevelCurrency, cityLevel - profile().CityLevel());
        // A single draw may miss a candidate, so the second ids of all 40 seeds are gathered and
        // the check is made on the set.
        std::set<std::string> seenSecond;
        for (std::uint32_t seed = 0; seed < 40; ++seed) {
            challenges().random = std::make_shared<sys::RandomGenerator>(seed);
            const auto ids = challenges().GenerateChallengeIds(rows);
            ASSERT_EQ(ids.size(), 3u);
            std::set<std::string> vehicles;
            for (std::size_t d = 0; d < ids.size(); ++d) {
                const auto row = scene->data->ChallengeNodeMap().Item(ids[d]);
                // The position gives the difficulty: index 0 holds difficulty 1, index 2 holds
                // difficulty 3.
                EXPECT_EQ(row->challengeDifficulty, static_cast<int>(d) + 1);
                vehicles.insert(row->vehicleId);
            }
            // The vehicle, not the id, must differ: after "vans" the second pick cannot be
            // "more_vans", which leaves "more_cars" and, at the right city level, "mid_buses".
            EXPECT_EQ(vehicles.size(), 3u) << "three different vehicles";
            EXPECT_EQ(ids[2], "trucks") << "no mill is built";
            seenSecond.insert(ids[1]);
        }
        SCOPED_TRACE(cityLevel);
        // Both limits are inclusive. The row runs from 2 to 4, so it turns up at 2, 3 and 4 but
        // not at 0, 1 or 5.
        EXPECT_EQ(seenSecond.count("mid_buses") > 0, cityLevel >= 2 && cityLevel <= 4);
    }
    // The same seed gives the same day.
    challenges().random = std::make_shared<sys::RandomGenerator>(11);
    const auto first = challenges().GenerateChallengeIds(rows);
    // A fresh generator is needed, since the first draw has already advanced the other one.
    challenges().random = std::make_shared<sys::RandomGenerator>(11);
    EXPECT_EQ(challenges().GenerateChallengeIds(rows), first);
}

TEST_F(ChallengesTest, ADifficultyWithoutCandidatesIsADataErrorAndTheOthersAreSent) {
    DailyChallengeManager::Rows rows;
    for (const auto& row : scene->data->ChallengeNodeList()) {
        if (row->challengeDifficulty != 2) rows.Add(row);
    }
    // The capture has to exist before the ids are generated, or the error would not be in it.
    test_support::LogCapture log;
    const auto ids = challenges().GenerateChallengeIds(rows);
    // A difficulty without candidates is skipped and leaves no empty slot, so here index 1 holds
    // the difficulty 3 row and the position no longer gives the difficulty.
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(scene->data->ChallengeNodeMap().Item(ids[0])->challengeDifficulty, 1);
    EXPECT_EQ(ids[1], "trucks");
    EXPECT_TRUE(log.Contains("No daily challenge of difficulty 2"));
}

// Two conditions are lifted one after the other: first Active is off, then a mission is current. A
// van passing under either one leaves no count at all.
TEST_F(ChallengesTest, VehiclesCountOnlyWhenActiveAndNoMissionIsCurrent) {
    SetToday({"vans", "more_cars", "trucks"}, 1'000'000);
    Pass("van");
    EXPECT_EQ(challenges().challengeAmounts.Count(), 0) << "not active";
    challenges().Active = true;
    profile().currentMissionId = "m1";  // a mission of the data manager's sheet
    ASSERT_TRUE(scene->missions->MissionsSystemActive());
    Pass("van");
    EXPECT_EQ(challenges().challengeAmounts.Count(), 0) << "a mission is current";
    profile().currentMissionId = "endmissions";
    Pass("van");
    Pass("van");
    Pass("car");
    Pass("bus");
    // Vehicles are matched to the day's rows and counted under the challenge id: two vans go to
    // "vans" and one car to "more_cars". The bus belongs to none of the three.
    EXPECT_EQ(challenges().challengeAmounts.Item("vans"), 2);
    EXPECT_EQ(challenges().challengeAmounts.Item("more_cars"), 1);
    // A challenge without progress has no entry, rather than an entry of 0.
    EXPECT_FALSE(challenges().challengeAmounts.ContainsKey("trucks"));

    // The game-complete command carries them into the profile.
    session().CompleteGame(1, 0, 0, 50, challenges().challengeAmounts);
    EXPECT_EQ(challenges().GetProfileChallenge("vans")->amount, 2);
    EXPECT_EQ(challenges().GetProfileChallenge("more_cars")->amount, 1);
}

TEST_F(ChallengesTest, FractionsReadinessAndTheClaim) {
    SetToday({"vans", "more_cars", "trucks"}, 1'000'000);
    // 12 of the 10 vehicles wanted would be 1.2, which shows the upper limit of the fraction.
    challenges().GetProfileChallenge("vans")->amount = 12;
    EXPECT_FLOAT_EQ(challenges().GetChallengeCompleteFraction("vans"), 1.0f) << "clamped";
    EXPECT_TRUE(challenges().IsAChallengeReadyToCollect());
    const int soft = profile().GetCurrency(Profile::SoftCurrency);
    auto claim = session().CreateCommand<Common::ClaimChallengeCommand>();
    claim->challengeId = "vans";
    session().SendMessage(claim);
    EXPECT_TRUE(challenges().GetProfileChallenge("vans")->claimed);
    EXPECT_EQ(profile().GetCurrency(Profile::SoftCurrency), soft + 100);
    // "vans" is claimed and the other two have no progress, so nothing is left to collect.
    EXPECT_FALSE(challenges().IsAChallengeReadyToCollect());
}

TEST_F(ChallengesTest, ARenewalReplacesTheCachedEntries) {
    SetToday({"vans", "more_cars", "trucks"}, 1'000'000);
    auto yesterday = challenges().GetProfileChallenge("vans");
    yesterday->amount = 10;
    yesterday->claimed = true;
    // The same ids one day later, so an entry cached by id alone would still be yesterday's, with
    // its 10 vehicles and its claim.
    SetToday({"vans", "more_cars", "trucks"}, 1'000'000 + 86400);
    auto today = challenges().GetProfileChallenge("vans");
    EXPECT_NE(today, yesterday);
    EXPECT_EQ(today->amount, 0);
    EXPECT_FALSE(today->claimed);
    today->amount = 10;
    EXPECT_TRUE(challenges().IsAChallengeReadyToCollect()) << "the new day's entry is the profile's";
    // The amount was written through the manager's entry and is read here from the profile's list,
    // which shows that both are one object. "vans" is at the front because it is the first id
    // given.
    EXPECT_EQ(profile().DailyChallenges->challengeList->front()->amount, 10);
}

}  // namespace
}  // namespace Fennmoor::MetaTests
