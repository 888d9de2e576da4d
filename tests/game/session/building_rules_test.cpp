// The top-up step, experience and city level, and placing, upgrading, storing and moving
// buildings, on the sample town.
#include "tests/game/session/rules_sample.hpp"

namespace Fennmoor::SessionTests {
namespace {

using Mode = GameSessionManager::PurchaseMode;
using C = Common;

// Runs the session's building operations on the sample town and checks both the order of their
// announcements and the profile they leave behind. The helpers wrap a plot or a type into the
// action an operation expects; the session changes town, and TakeTrace hands over the lines
// announced since it was last called. Time comes from now, which a test moves forward by hand to
// let construction or production advance. The expected numbers rest on the sample's holdings: 100
// soft, 10 hard, 150 experience, six tower cards and three mill cards. A change to that sample
// therefore shifts results in several tests at once.
class BuildingRules : public WatchedRulesTest {
protected:
    // The same action serves a new building and a stored one: only the type is named, and the
    // session looks in the inventory to decide whether a price is due.
    std::shared_ptr<C::AddBuildingAction> Add(const std::string& type, int junction, int plot) {
        return With<C::AddBuildingAction, C::AddBuildingCommand>([&](auto& c) {
            c.type = type;
            c.junctionId = junction;
            c.location = plot;
        });
    }
    std::shared_ptr<C::UpgradeBuildingAction> Upgrade(int junction, int plot) {
        return With<C::UpgradeBuildingAction, C::UpgradeBuildingCommand>([&](auto& c) {
            c.junctionId = junction;
            c.location = plot;
        });
    }
    // A stored building has no plot, so it is addressed by its type alone. This works because a
    // type is refused when it would be owned twice.
    std::shared_ptr<C::UpgradeInventoryAction> UpgradeStored(const std::string& type) {
        return With<C::UpgradeInventoryAction, C::UpgradeInventoryCommand>([&](auto& c) { c.type = type; });
    }
    std::shared_ptr<C::MoveBuildingAction> Move(int fromJunction, int fromPlot, int toJunction, int toPlot) {
        return With<C::MoveBuildingAction, C::MoveBuildingCommand>([&](auto& c) {
            c.fromJunctionId = fromJunction;
            c.fromLocation = fromPlot;
            c.toJunctionId = toJunction;
            c.toLocation = toPlot;
        });
    }
};

// 250 soft needed with 100 held: 2 hard buy 200 soft, the upgrade takes 250, 50 are left.
TEST_F(BuildingRules, AnUpgradeCoveredByHardCurrencyExchangesTheShortfallFirst) {
    session->UpgradeBuilding(Upgrade(0, 1));
    // The exchange runs as a complete unit inside the upgrade, with its own deduction and
    // addition. Experience is granted before the price is taken, and the 50 points lift the
    // sample's 150 to 200, which is the threshold of city level 2.
    EXPECT_THAT(TakeTrace(), ElementsAre("UpgradeBuilding.Before", "Exchange.Before 2 hard for 200 soft", "Deduct.Before hard 2",
                                         "Deduct.After hard 2", "Add.Before soft 200", "Add.After soft 200",
                                         "Exchange.After 2 hard for 200 soft", "AddXp.Before 50", "CityLevel.Before 2",
                                         "CityLevel.After 2", "AddXp.After 50", "Deduct.Before soft 250", "Deduct.After soft 250",
                                         "DeductCards.Before mill 3", "DeductCards.After mill 3", "UpgradeBuilding.After"));
    EXPECT_EQ(town->GetCurrency("soft"), 50);
    EXPECT_EQ(town->GetCurrency("hard"), 8);
    EXPECT_EQ(town->GetCurrency("mill"), 0);
    EXPECT_EQ(town->CityLevel(), 2);
    const auto& mill = At(0, 1);
    EXPECT_EQ(mill.level, 1);
    // The new level is written at once and previousLevel keeps the old one; the pair tells the
    // session which level still works during construction.
    EXPECT_EQ(mill.previousLevel, 0);
    EXPECT_EQ(mill.constructionStartTime, SampleNow);
    // It keeps working at level 0 while level 1 is built.
    EXPECT_TRUE(session->IsBuildingUnderConstruction(mill));
    EXPECT_EQ(session->GetActiveBuildingLevel(mill), 0);
}

TEST_F(BuildingRules, AnExchangeThatLeavesTheSoftCheckFailingIsAnError) {
    // The hook acts in the middle of the operation. After the exchange the town holds 100 + 200 =
    // 300 soft, so removing 300 empties it and the second check of the price of 250 fails.
    onAnnounce = [&](const std::string& line) {
        if (line.rfind("Exchange.After", 0) == 0) town->RemoveCurrency("soft", 300);
    };
    const std::string before = ProfileText(*town);
    EXPECT_EQ(ErrorOf([&] { session->UpgradeBuilding(Upgrade(0, 1)); }), "Error exchanging currency");
    EXPECT_THAT(TakeTrace(), ::testing::Contains("Exchange.After 2 hard for 200 soft"));
    // By now the exchange and the hook's removal have both changed currencies, so equal text means
    // the failed upgrade left neither of them behind.
    EXPECT_EQ(ProfileText(*town), before);
}

TEST_F(BuildingRules, ExperienceRaisesTheCityLevelOnePairPerLevel) {
    struct Case {
        const char* name;
        int startXp, startLevel, added;
        std::vector<std::string> levels;
        int endLevel;
    } cases[] = {
        {"just short", 150, 1, 49, {}, 1},
        {"exactly the next level", 150, 1, 50, {"CityLevel.After 2"}, 2},
        {"three levels at once", 150, 1, 250, {"CityLevel.After 2", "CityLevel.After 3", "CityLevel.After 4"}, 4},
        {"at the maximum", 400, 4, 1000, {}, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        town = SampleTown();
        // Only the difference to the wanted start is added, so a case does not depend on the
        // experience the sample comes with. The first case starts at 150 and ends at 199, one
        // short of level 2 at 200.
        town->AddXp(c.startXp - town->Xp());
        // The argument is the level to reach, not a number of steps: the case at the maximum
        // passes 4 and stays at 4.
        if (c.startLevel > 1) town->IncrementCityLevel(c.startLevel);
        // A fresh town was built for this case, so the session has to be pointed at it; otherwise
        // it would go on changing the previous one.
        session->SetOriginalPlayerProfile(town);
        session->AddMetaCurrency(nullptr, "xp", c.added, false);
        std::vector<std::string> levels;
        for (const auto& line : TakeTrace()) {
            // Before and After are both announced for a level, so only the After lines are
            // collected, which gives one entry per level gained. From 150, adding 250 reaches 400
            // and yields levels 2, 3 and 4 in order.
            if (line.rfind("CityLevel.After", 0) == 0) levels.push_back(line);
            if (line.rfind("AddXp.Before", 0) == 0) {
                EXPECT_EQ(line, "AddXp.Before " + std::to_string(c.added) + " shown");
            }
        }
        EXPECT_EQ(levels, c.levels);
        EXPECT_EQ(town->CityLevel(), c.endLevel);
        // Experience keeps growing at the maximum level: 400 + 1000 is stored as 1400 although the
        // level stays at 4.
        EXPECT_EQ(town->Xp(), c.startXp + c.added);
    }
}

TEST_F(BuildingRules, ANewBuildingCostsItsFirstLevelAndStartsItsConstruction) {
    // The sample keeps a tower in the inventory. Without this line that one would be placed for
    // free and no price would be announced.
    town->InventoryBuildingList->clear();
    session->AddBuilding(Add("tower", 0, 2));
    // No city level line is expected here, since 150 + 20 = 170 stays below 200.
    EXPECT_THAT(TakeTrace(), ElementsAre("AddBuilding.Before", "AddXp.Before 20", "AddXp.After 20", "Deduct.Before soft 100",
                                         "Deduct.After soft 100", "DeductCards.Before tower 2", "DeductCards.After tower 2",
                                         "AddBuilding.After"));
    const auto& tower = At(0, 2);
    EXPECT_EQ(tower.level, 0);
    // A previousLevel of -1 means there is no earlier level to fall back on, so the tower is
    // inactive until its first construction ends 60 seconds later.
    EXPECT_EQ(tower.previousLevel, -1);
    EXPECT_EQ(tower.constructionStartTime, SampleNow);
    EXPECT_EQ(tower.reserveCollectTime, SampleNow);
    EXPECT_FALSE(session->IsBuildingActive(tower));
    EXPECT_EQ(town->GetCurrency("soft"), 0);
    EXPECT_EQ(town->GetCurrency("tower"), 4);
    now = SampleNow + 60;
    EXPECT_TRUE(session->IsBuildingActive(tower));
}

TEST_F(BuildingRules, AStoredBuildingIsPlacedForFreeAndRebuilt) {
    // With nothing to spend, a successful placement proves that no price is asked. The emptying
    // also resets experience, which is why 0 is expected at the end.
    EmptyCurrencies(*town);
    session->AddBuilding(Add("tower", 0, 2));
    EXPECT_THAT(TakeTrace(), ElementsAre("AddBuilding.Before", "AddBuilding.After"));
    const auto& tower = At(0, 2);
    // Equal level and previousLevel mark a rebuild of a finished building rather than an upgrade
    // still to be built.
    EXPECT_EQ(tower.level, 2);
    EXPECT_EQ(tower.previousLevel, 2);
    // Under construction for exactly level 2's rebuild time, and working meanwhile at level 1.
    EXPECT_EQ(session->GetBuildingConstructionTimeRemaining(tower), 50);
    EXPECT_EQ(session->GetActiveBuildingLevel(tower), 1);
    EXPECT_TRUE(town->InventoryBuildingList->empty());
    EXPECT_EQ(town->Xp(), 0);
}

TEST_F(BuildingRules, PlacingOnAnOccupiedPlotStoresTheOccupantFirst) {
    session->AddBuilding(Add("tower", 0, 1));
    // The swap is announced inside the placement, after AddBuilding.Before, so a listener hears of
    // the stored mill before the tower is complete.
    EXPECT_THAT(TakeTrace(), ElementsAre("AddBuilding.Before", "StoreBuilding.Before swap", "StoreBuilding.After swap", "AddBuilding.After"));
    EXPECT_EQ(At(0, 1).type, "tower");
    // The count stays at one: the tower left the inventory and the mill took its place.
    ASSERT_EQ(town->InventoryBuildingList->size(), 1u);
    const auto& mill = *(*town->InventoryBuildingList)[0];
    EXPECT_EQ(mill.type, "mill");
    EXPECT_EQ(mill.level, 0);
    EXPECT_EQ(mill.previousLevel, 0);
}

TEST_F(BuildingRules, InstantUpgradesAreBuiltWhenTheBuildingIsPlacedAgain) {
    town->AddCurrency("soft", 2000);
    session->UpgradeInventory(UpgradeStored("tower"));
    // The stored tower goes from level 2 to 3 for 600 soft and 5 cards. Its 100 points lift
    // experience from 150 to 250, past 200, hence the city level pair inside.
    EXPECT_THAT(TakeTrace(), ElementsAre("UpgradeInventory.Before", "AddXp.Before 100 shown", "CityLevel.Before 2",
                                         "CityLevel.After 2", "AddXp.After 100 shown",
                                         "Deduct.Before soft 600", "Deduct.After soft 600", "DeductCards.Before tower 5",
                                         "DeductCards.After tower 5", "UpgradeInventory.After"));
    // The first upgrade left 6 - 5 = 1 tower card, so more are needed before the second.
    town->AddCurrency("tower", 6);
    session->UpgradeInventory(UpgradeStored("tower"));
    const auto& stored = *(*town->InventoryBuildingList)[0];
    EXPECT_EQ(stored.level, 4);
    // Both upgrades raise level but leave previousLevel at 2, the last level really built. That
    // gap is what makes the later rebuild longer than that of an untouched building.
    EXPECT_EQ(stored.previousLevel, 2);
    EXPECT_EQ(session->GetRebuildTime(stored), 70 + 240 + 300);
    session->AddBuilding(Add("tower", 1, 0));
    // Placing starts the clock with the whole rebuild time, 70 + 240 + 300 = 610 seconds.
    EXPECT_EQ(session->GetBuildingConstructionTimeRemaining(At(1, 0)), 610);
}

TEST_F(BuildingRules, AnInstantUpgradeOfATypeNeverOwnedChargesItsFirstTwoLevels) {
    town->InventoryBuildingList->clear();
    // This makes 350 soft, exactly the first two levels together: 100 for level 0, as for a new
    // tower, and 250 for level 1.
    town->AddCurrency("soft", 250);
    session->UpgradeInventory(UpgradeStored("tower"));
    ASSERT_EQ(town->InventoryBuildingList->size(), 1u);
    const auto& stored = *(*town->InventoryBuildingList)[0];
    EXPECT_EQ(stored.level, 1);
    // Level 1 is paid for but nothing has been built yet, so previousLevel is -1 as for a new
    // building.
    EXPECT_EQ(stored.previousLevel, -1);
    EXPECT_EQ(town->GetCurrency("soft"), 0);
    // Two cards for level 0 and three for level 1 leave 6 - 5 = 1.
    EXPECT_EQ(town->GetCurrency("tower"), 1);
    // 150 held, plus 20 for level 0 and 50 for level 1.
    EXPECT_EQ(town->Xp(), 220);
}

TEST_F(BuildingRules, StoringDropsTheReserveAndTheRunningProduction) {
    // Gives the bakery a production that is still running, so that storing it has something to
    // drop.
    At(0, 0).Productions()->push_back(std::make_shared<Profile::Building::ProductionSlot>("bread", SampleNow + 60));
    auto store = std::make_shared<C::DemolishBuildingAction>();
    store->JunctionId = 0;
    store->Location = 0;
    session->StoreBuilding(store);
    EXPECT_THAT(TakeTrace(), ElementsAre("StoreBuilding.Before store", "StoreBuilding.After store"));
    EXPECT_EQ(town->GetBuilding(0, 0), nullptr);
    // The sample's tower is already in the inventory; a newly stored building is appended, so it
    // is the last entry.
    const auto& stored = *town->InventoryBuildingList->back();
    EXPECT_EQ(stored.type, "bakery");
    EXPECT_EQ(stored.level, 1);
    EXPECT_EQ(stored.previousLevel, 1);
    // Placed again, it has no reserve and no production.
    session->AddBuilding(Add("bakery", 1, 3));
    EXPECT_EQ(At(1, 3).reserve, 0);
    EXPECT_TRUE(At(1, 3).Productions()->empty());
}

TEST_F(BuildingRules, MovingBanksTheJunctionsAndSwapsWithTheTarget) {
    now = SampleNow + 60;  // the bakery has made 22, the mill 11
    session->MoveBuilding(Move(0, 0, 0, 1));
    EXPECT_THAT(TakeTrace(), ElementsAre("MoveBuilding.Before", "BuildingMoved bakery mill", "MoveBuilding.After"));
    EXPECT_EQ(At(0, 1).type, "bakery");
    EXPECT_EQ(At(0, 0).type, "mill");
    // What was made so far is banked before the swap and travels with the building: the bakery had
    // 7 and made 22, the mill had 5 and made 11.
    EXPECT_EQ(At(0, 1).reserve, 29);
    EXPECT_EQ(At(0, 0).reserve, 16);
    // The collect time moves to the moment of banking, otherwise the same 60 seconds would be
    // counted again at the next collection.
    EXPECT_EQ(At(0, 0).reserveCollectTime, SampleNow + 60);

    now = SampleNow + 120;
    session->MoveBuilding(Move(0, 1, 1, 4));
    EXPECT_THAT(TakeTrace(), ElementsAre("MoveBuilding.Before", "BuildingMoved bakery Empty", "MoveBuilding.After"));
    EXPECT_EQ(At(1, 4).type, "bakery");
    // Only the second minute is added, 29 + 22 = 51, which confirms that the first was not banked
    // twice.
    EXPECT_EQ(At(1, 4).reserve, 29 + 22);
    EXPECT_EQ(town->GetBuilding(0, 1), nullptr);
}

// Each operation refuses exactly where its query says no; a refused operation changes nothing.
TEST_F(BuildingRules, RefusalsFollowTheirQueries) {
    // A row holds a name, an optional change to the profile, the query that should say no, the
    // operation and its error text. The query is null where it would not foresee the refusal or
    // where none is compared. The row at the maximum level also empties the currencies, to show
    // that the level is checked before the price. For the locked junction the inventory is
    // cleared, so the tower takes the priced path and is refused only by the profile.
    ExpectRefusals({
        {"a second building of a type", nullptr, [&] { return session->CanAddBuilding("bakery", Mode::UseHard); },
         [&] { session->AddBuilding(Add("bakery", 1, 0)); }, "Not able to add this building"},
        {"a building without its cards", nullptr, [&] { return session->CanAddBuilding("park", Mode::UseHard); },
         [&] { session->AddBuilding(Add("park", 1, 0)); }, "Not able to add this building"},
        {"a stored building also on the map",
         [](Profile& p) { p.InventoryBuildingList->push_back(std::make_shared<Profile::InventoryBuilding>("mill")); }, nullptr,
         [&] { session->AddBuilding(Add("mill", 1, 0)); }, "Building exists in inventory and map"},
        // The price is fine; the profile refuses the junction.
        {"a locked junction", [](Profile& p) { p.InventoryBuildingList->clear(); }, nullptr,
         [&] { session->AddBuilding(Add("tower", 3, 0)); }, "Cannot add building to junction 3 as the junction does not exist"},
        {"an upgrade at the maximum level, before any price", [](Profile& p) { p.GetBuilding(0, 0)->level = 4; EmptyCurrencies(p); },
         [&] { return session->CanUpgradeBuilding(At(0, 0), Mode::UseHard, false); }, [&] { session->UpgradeBuilding(Upgrade(0, 0)); },
         "Building is already at or over the maximum level"},
        {"an upgrade hard cannot cover", [](Profile& p) { p.RemoveCurrency("hard", 8); },
         [&] { return session->CanUpgradeBuilding(At(0, 0), Mode::UseHard, false); }, [&] { session->UpgradeBuilding(Upgrade(0, 0)); },
         "Building type: bakery: cannot be upgraded. Call CanUpgradeBuilding() first"},
        {"an upgrade under construction", [](Profile& p) { p.GetBuilding(0, 0)->constructionStartTime = SampleNow; },
         [&] { return session->CanUpgradeBuilding(At(0, 0), Mode::UseHard, false); }, [&] { session->UpgradeBuilding(Upgrade(0, 0)); },
         "Building type: bakery: cannot be upgraded. Call CanUpgradeBuilding() first"},
        {"an upgrade of an empty plot", nullptr, nullptr, [&] { session->UpgradeBuilding(Upgrade(1, 9)); },
         "Object reference not set to an instance of an object"},
        {"an instant upgrade of a placed type", nullptr, [&] { return session->CanInstantUpgradeBuilding("mill", Mode::UseHard, false); },
         [&] { session->UpgradeInventory(UpgradeStored("mill")); },
         "Building type: mill: cannot be upgraded instantly. Call CanInstantUpgradeBuilding() first"},
        {"an instant upgrade without the cards", [](Profile& p) { p.RemoveCurrency("tower", 6); },
         [&] { return session->CanInstantUpgradeBuilding("tower", Mode::UseHard, false); }, [&] { session->UpgradeInventory(UpgradeStored("tower")); },
         "Building type: tower: cannot be upgraded instantly. Call CanInstantUpgradeBuilding() first"},
        {"moving a building under construction", [](Profile& p) { p.GetBuilding(0, 0)->constructionStartTime = SampleNow; },
         [&] { return session->CanMoveBuilding(At(0, 0)); }, [&] { session->MoveBuilding(Move(0, 0, 1, 0)); }, "Cannot move source building"},
        {"moving onto a building under construction", [](Profile& p) { p.GetBuilding(0, 1)->constructionStartTime = SampleNow; },
         [&] { return session->CanMoveBuilding(At(0, 1)); }, [&] { session->MoveBuilding(Move(0, 0, 0, 1)); }, "Cannot move target building"},
    });
}

}  // namespace
}  // namespace Fennmoor::SessionTests
