// The evaluating manager's comparisons and variables over a small profile.
#include <gtest/gtest.h>

#include "engine/lang/errors.hpp"
#include "game/data/records/settings/DataStorageGlobal.hpp"
#include "tests/game/meta/meta_fixture.hpp"
#include "tests/support/error_capture.hpp"

namespace Fennmoor::MetaTests {
namespace {

// The table puts equal operands against the strict and the inclusive operators, where they differ:
// 3 > 3 is false while 3 >= 3 is true. The last row, -5 < -4, shows that the numbers are compared
// with their signs.
TEST(EvaluateComparison, TheSixTextsAreMatchedExactly) {
    struct Case {
        int left;
        const char* condition;
        int right;
        bool result;
    };
    const Case cases[] = {
        {3, "=", 3, true},   {3, "=", 4, false},  {3, "!=", 4, true}, {3, "!=", 3, false}, {4, ">", 3, true},
        {3, ">", 3, false},  {3, ">=", 3, true},  {2, ">=", 3, false}, {2, "<", 3, true},  {3, "<", 3, false},
        {3, "<=", 3, true},  {4, "<=", 3, false}, {-5, "<", -4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.left) + " " + c.condition + " " + std::to_string(c.right));
        EXPECT_EQ(EvaluatingManager::EvaluateComparison(c.left, c.condition, c.right), c.result);
    }
    // An unknown text must raise an error instead of counting as false. The match takes the text
    // as a whole, so a trailing space or a doubled sign is refused, and the message repeats both
    // operands: "==" gives "Cannot evaluate: 1 == 2".
    for (const char* bad : {"=<", "= ", "==", "", "GT"}) {
        SCOPED_TRACE(bad);
        try {
            EvaluatingManager::EvaluateComparison(1, bad, 2);
            // Reached when the call returns without throwing. ADD_FAILURE does not end the test,
            // so the remaining texts are still tried.
            ADD_FAILURE() << "no error";
        } catch (const sys::NotImplementedException& error) {
            EXPECT_EQ(std::string(error.what()), std::string("Cannot evaluate: 1 ") + bad + " 2");
        }
    }
}

class EvaluatingTest : public MetaSceneTest {
protected:
    // The expected numbers in the tests below come from this profile, so a change here changes
    // them too. The stored state and the map switch are set before Enter, and the profile is
    // filled after the arrival.
    void SetUp() override {
        MetaSceneTest::SetUp();
        Store(State::Done);
        MetaInitialiser::withMap = true;
        Enter(true);
        ArriveInScene();
        auto& p = profile();
        // A new list drops whatever chests the profile held, so the two added below account for
        // the whole expected ChestCount of 2.
        p.ChestList = NewRecordList<Profile::Chest>();
        p.AddChest(std::make_shared<Profile::Chest>("bronzepack"));
        auto opening = std::make_shared<Profile::Chest>("silverpack");
        // A set openTime is what makes a chest count as opening: of the two chests this one
        // counts, which gives OpeningChests 1.
        opening->openTime = 999;
        p.AddChest(opening);
        p.AddCurrency(Profile::XpCurrency, 70);
        // bakery placed at 3 and stored at 1; mill placed at 0 then at 2.
        Place("bakery", 0, 0, 3);
        // The order of the two mills matters. The first one, at level 0, is what the level
        // variables read, so swapping these lines would change the expected results for mill.
        Place("mill", 0, 1, 0);
        Place("mill", 0, 2, 2);
        auto stored = std::make_shared<Profile::InventoryBuilding>("bakery");
        stored->level = 1;
        // The list may be null, and it has to exist before the push_back below goes through it.
        if (!p.InventoryBuildingList) p.InventoryBuildingList = NewRecordList<Profile::InventoryBuilding>();
        p.InventoryBuildingList->push_back(stored);
    }
    void Place(const std::string& type, int junction, int location, int level) {
        auto building = std::make_shared<Profile::Building>(type, junction, location, 0);
        building->level = level;
        profile().AddBuilding(building);
    }
    int Read(Variable variable, const std::string& variant = EvaluatingManager::AnyVariant) {
        return scene->evaluating->EvaluateVariable(variable, variant);
    }
};

TEST_F(EvaluatingTest, VariablesReadTheProfileInUseAndTheirSources) {
    // The two flags are set to opposite values, so a mix-up of the HUD and radial variables would
    // show as a swapped 1 and 0.
    scene->map->hud = true;
    scene->map->radial = false;
    session().upgradablePlaced = {"mill@2"};
    session().upgradableStored = {"bakery"};
    struct Case {
        const char* name;
        Variable variable;
        const char* variant;
        int value;
    };
    // UpgradeFiveBuildingsToLevel gives 2 in this way: the first bakery, at 3, counts, the first
    // mill, at 0, does not, and the stored bakery at 1 adds the second. A value outside the
    // enumeration reads as 0 and raises no error.
    const Case cases[] = {
        {"constant", Variable::Constant, "any", 0},
        {"mode: the map", Variable::Mode, "any", 1},
        {"chests", Variable::ChestCount, "any", 2},
        {"opening chests", Variable::OpeningChests, "any", 1},
        {"experience", Variable::Xp, "any", 70},
        {"map HUD", Variable::MapHudInteractable, "any", 1},
        {"radial", Variable::BuildingRadialInteractable, "any", 0},
        {"upgradable types: mill placed, bakery stored", Variable::UpgradableBuildings, "any", 2},
        {"a type placed at 3 and stored at 1", Variable::UpgradeBuildingToLevel, "bakery", 1},
        {"a type placed only: its first building", Variable::UpgradeBuildingToLevel, "mill", 0},
        {"a type neither placed nor stored", Variable::UpgradeBuildingToLevel, "tower", 0},
        {"first placed of each type at 1 or more, plus stored", Variable::UpgradeFiveBuildingsToLevel, "any", 2},
        {"server counter", Variable::PlayMinigames, "any", 0},
        {"outside the enumeration", static_cast<Variable>(77), "any", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Read(c.variable, c.variant), c.value);
    }
    EXPECT_EQ(scene->evaluating->GetNumberOfBuildingsBuiltOfClassAboveLevel("Shop", 2), 1);
    EXPECT_EQ(scene->evaluating->GetNumberOfBuildingsBuiltOfClassAboveLevel("Shop", 3), 0) << "strictly above";
    EXPECT_EQ(scene->evaluating->GetNumberOfBuildingsBuiltOfClassAboveLevel("Industry", 0), 0) << "the first mill is at 0";
}

TEST_F(EvaluatingTest, TheRetentionChestIsAvailableOnlyStrictlyAfterItsCooldown) {
    scene->data->Globals()->freeChestCooldown = 3600;
    profile().RetentionChestCards = std::make_shared<Profile::RetentionCardPack>();
    profile().RetentionChestCards->lastCollected = 10'000;
    // The chest was last collected at 10000 and the cooldown is 3600, so the border is 13600. At
    // exactly 13600 the chest is still unavailable, and one second later it is there.
    const std::pair<std::int64_t, int> cases[] = {{13'599, 0}, {13'600, 0}, {13'601, 1}};
    for (const auto& [now, available] : cases) {
        SCOPED_TRACE(now);
        session().now = now;
        EXPECT_EQ(Read(Variable::TimedChestsAvailable), available);
    }
}

TEST_F(EvaluatingTest, TimeSinceTheDragIsTruncated) {
    // About 2.9 seconds have passed at the read. Truncation gives 2, where rounding would give 3.
    scene->onboarding->previousDragCameraTime = engine::Time::realtimeSinceStartup() - 2.9;
    EXPECT_EQ(Read(Variable::TimeSinceDragCamera), 2);
}

TEST_F(EvaluatingTest, TheRatePromptsFlagsReadOneOnceAndZeroWithoutThePrompt) {
    // The counts differ, 2 and 1, yet both variables read 1: they report that something happened,
    // not how often. The first read clears the count, so code that needs the answer twice must
    // keep it.
    scene->rate->completedJunctionCount = 2;
    scene->rate->buildingUpgradedCount = 1;
    EXPECT_EQ(Read(Variable::CompletedJunction), 1);
    EXPECT_EQ(Read(Variable::CompletedJunction), 0) << "consumed";
    EXPECT_EQ(Read(Variable::BuildingUpgraded), 1);
    EXPECT_EQ(Read(Variable::BuildingUpgraded), 0);
}

TEST_F(EvaluatingTest, VisitingReadsTheFriendsProfile) {
    // The friend's profile differs from the player's own in each value read below: 900 experience
    // against 70, no chests against 2, and no bakery against one stored at level 1. A read from
    // the wrong profile therefore fails.
    auto friendProfile = std::make_shared<Profile>();
    friendProfile->Reset(*scene->data->OnboardingGlobals());
    friendProfile->AddCurrency(Profile::XpCurrency, 900);
    session().SetVisitedPlayerProfile(friendProfile);
    session().SetVisiting(true);
    EXPECT_EQ(Read(Variable::Xp), 900);
    EXPECT_EQ(Read(Variable::ChestCount), 0);
    EXPECT_EQ(Read(Variable::UpgradeBuildingToLevel, "bakery"), 0);
    // Ending the visit is enough to bring the player's own 70 back, although the visited profile
    // is still set in the session.
    session().SetVisiting(false);
    EXPECT_EQ(Read(Variable::Xp), 70);
}

}  // namespace
}  // namespace Fennmoor::MetaTests
