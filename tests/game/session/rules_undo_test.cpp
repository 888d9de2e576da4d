// The all-or-nothing promise kept by the profile's undo record: every kind of change an action
// makes, failed after all of its work (its own After announcement throws), leaves the profile's
// saved form exactly as before and its town's records the same objects; the record's levels nest.
#include "tests/game/session/rules_sample.hpp"

namespace Fennmoor::SessionTests {
namespace {

using C = Common;

// Fixture for the table test: town, session and onAnnounce are inherited, while failAt and the
// helpers here let a case build the same town twice, run cleanly on the first and fail on the
// second.
class RulesUndo : public RulesSampleTest {
protected:
    // A fresh sample town with coins to spare and an achievement under way, in use by the session.
    void FreshTown(const std::function<void(Profile&)>& arrange) {
        // The order matters: the stock changes and arrange run before the session receives the
        // town, so they belong to the starting state and a later rollback must keep them.
        town = SampleTown();
        town->AddCurrency("soft", 2000);
        town->AchievementList = NewRecordList<Profile::Achievement>();
        town->AchievementList->push_back(std::make_shared<Profile::Achievement>("builder", 3, 0));
        // Calling an empty std::function throws std::bad_function_call, so cases with a null
        // arrange are skipped here.
        if (arrange) arrange(*town);
        session->SetOriginalPlayerProfile(town);
    }

    // Throws at the named announcement, once.
    void FailAt(const std::string& line) {
        // Kept in a member rather than in the lambda, so the test can see afterwards whether the
        // throw happened: a name still stored means the line never came.
        failAt = line;
        onAnnounce = [this](const std::string& seen) {
            if (seen != failAt) return;
            // Cleared before the throw, since nothing after it would run. A repeat of the same
            // line then passes through, which is what makes the failure happen once.
            failAt.clear();
            throw sys::InvalidOperationException("failed at the end");
        };
    }

    // Callers name both types, so nothing is deduced and a lambda converts to the std::function.
    // That is also why they can write auto& c: it becomes TCommand&.
    template <class TAction, class TCommand>
    static std::shared_ptr<TAction> Make(std::function<void(TCommand&)> fill) {
        return With<TAction, TCommand>(std::move(fill));
    }

    // Serves two cases that differ only in the target: (0, 1) to (1, 4) changes junction, while
    // (0, 0) to (0, 1) aims at an occupied plot and so swaps the two buildings.
    void Move(int fromJunction, int fromPlot, int toJunction, int toPlot) {
        session->MoveBuilding(Make<C::MoveBuildingAction, C::MoveBuildingCommand>([&](auto& c) {
            c.fromJunctionId = fromJunction;
            c.fromLocation = fromPlot;
            c.toJunctionId = toJunction;
            c.toLocation = toPlot;
        }));
    }

    std::string failAt;
};

// Used as an arrange step, so the slot is already part of the saved form when the text is taken.
// Storing the building or finishing the production must bring this slot back on failure.
void RunningBread(Profile& town) {
    town.GetBuilding(0, 0)->Productions()->push_back(std::make_shared<Profile::Building::ProductionSlot>("bread", SampleNow + 60));
}

// The clean run comes first to prove that the action really changes the town; without it a case
// that does nothing would pass the restore check for free.
TEST_F(RulesUndo, AnActionFailingAfterAllItsWorkLeavesTheProfileExactlyAsBefore) {
    // These labels form the first half of the announcement lines in the table, so the two must
    // agree: DemolishBuildingAction is watched as "StoreBuilding" and its case waits for
    // "StoreBuilding.After". A mismatch shows up as a failure that was not reached.
    Watch<C::AddBuildingAction>("AddBuilding");
    Watch<C::UpgradeBuildingAction>("UpgradeBuilding");
    Watch<C::UpgradeInventoryAction>("UpgradeInventory");
    Watch<C::DemolishBuildingAction>("StoreBuilding");
    Watch<C::MoveBuildingAction>("MoveBuilding");
    Watch<C::StartBuildingProductionAction>("StartProduction");
    Watch<C::FinishBuildingProductionAction>("FinishProduction");
    Watch<C::CollectJunctionAction>("CollectJunction");
    Watch<C::AddDecorationAction>("AddDecoration");
    Watch<C::MoveDecorationAction>("MoveDecoration");
    Watch<C::DemolishDecorationAction>("StoreDecoration");
    Watch<C::OpenChestAction>("OpenChest");
    Watch<C::PurchaseCardAction>("PurchaseCard");
    Watch<C::NameCityAction>("NameCity");
    // run captures the fixture by reference and holds no town of its own, so the same closure
    // works on whichever town FreshTown has just handed to the session.
    struct Case {
        const char* name;
        std::function<void(Profile&)> arrange;  // may be null
        std::function<void()> run;
        std::string announcement;
    } cases[] = {
        {"a stored building placed (inventory out, building in)", nullptr,
         [&] { session->AddBuilding(Make<C::AddBuildingAction, C::AddBuildingCommand>([](auto& c) { c.type = "tower"; c.junctionId = 0; c.location = 2; })); },
         "AddBuilding.After"},
        {"a building placed over another (the occupant stored)", nullptr,
         [&] { session->AddBuilding(Make<C::AddBuildingAction, C::AddBuildingCommand>([](auto& c) { c.type = "tower"; c.junctionId = 0; c.location = 1; })); },
         "AddBuilding.After"},
        {"an upgrade paid in coins, cards and experience", nullptr,
         [&] { session->UpgradeBuilding(Make<C::UpgradeBuildingAction, C::UpgradeBuildingCommand>([](auto& c) { c.junctionId = 0; c.location = 1; })); },
         "UpgradeBuilding.After"},
        {"a stored building upgraded", nullptr, [&] { session->UpgradeInventory(Make<C::UpgradeInventoryAction, C::UpgradeInventoryCommand>([](auto& c) { c.type = "tower"; })); },
         "UpgradeInventory.After"},
        {"a building stored with its production", RunningBread,
         [&] {
             // Filled by hand because the junction and the plot sit on the action itself, while
             // Make fills a command.
             auto store = std::make_shared<C::DemolishBuildingAction>();
             store->JunctionId = 0;
             store->Location = 0;
             session->StoreBuilding(store);
         },
         "StoreBuilding.After"},
        {"a building moved to another junction (reserves banked)", nullptr, [&] { Move(0, 1, 1, 4); }, "MoveBuilding.After"},
        {"two buildings swapped", nullptr, [&] { Move(0, 0, 0, 1); }, "MoveBuilding.After"},
        {"a production started", nullptr,
         [&] {
             session->StartBuildingProduction(Make<C::StartBuildingProductionAction, C::StartBuildingProductionCommand>([](auto& c) {
                 c.junctionId = 0;
                 c.location = 0;
                 c.productionId = "bread";
             }));
         },
         "StartProduction.After"},
        {"a production finished", RunningBread,
         [&] {
             session->FinishBuildingProduction(
                 Make<C::FinishBuildingProductionAction, C::FinishBuildingProductionCommand>([](auto& c) { c.junctionId = 0; c.location = 0; }));
         },
         "FinishProduction.After"},
        {"a junction's reserves collected", nullptr,
         [&] {
             // Here the id and the amounts are on the action as well, and the command is a bare
             // GameCompleteCommand.
             auto collect = std::make_shared<C::CollectJunctionAction>();
             collect->Command = std::make_shared<C::GameCompleteCommand>();
             collect->Id = 0;
             collect->Amount = 10;
             collect->BonusCollected = 3;
             session->CollectJunction(collect);
         },
         "CollectJunction.After"},
        {"a decoration placed from stock", nullptr,
         [&] {
             session->AddDecoration(Make<C::AddDecorationAction, C::AddDecorationCommand>([](auto& c) {
                 c.decorationId = "fountain";
                 c.x = 7;
                 c.y = 8;
             }));
         },
         "AddDecoration.After"},
        {"a decoration moved", nullptr,
         [&] {
             session->MoveDecoration(Make<C::MoveDecorationAction, C::MoveDecorationCommand>([](auto& c) {
                 // The command's own x and y match plot (1, 1), where the fountain is looked up
                 // further down; the new values 9, 4 and 90 travel in a separate Decoration.
                 c.x = 1;
                 c.y = 1;
                 c.decoration = std::make_shared<Profile::Decoration>();
                 c.decoration->x = 9;
                 c.decoration->y = 4;
                 c.decoration->r = 90;
             }));
         },
         "MoveDecoration.After"},
        {"decorations put back into stock", nullptr,
         [&] {
             session->StoreDecoration(Make<C::DemolishDecorationAction, C::DemolishDecorationCommand>([](auto& c) {
                 // Two removals in one action, so the rollback has to put back more than the last
                 // change.
                 c.decorations = {Profile::Coordinate(2, 2, true), Profile::Coordinate(1, 1, true)};
             }));
         },
         "StoreDecoration.After"},
        {"a chest opened at once", nullptr,
         [&] { session->OpenChest(Make<C::OpenChestAction, C::OpenChestCommand>([](auto& c) { c.index = 1; c.instant = true; })); },
         "OpenChest.After"},
        {"cards bought", nullptr,
         [&] { session->PurchaseCard(Make<C::PurchaseCardAction, C::PurchaseCardCommand>([](auto& c) { c.identifier = "bakery"; c.amount = 2; })); },
         "PurchaseCard.After"},
        {"the city named", nullptr, [&] { session->NameCity(Make<C::NameCityAction, C::NameCityCommand>([](auto& c) { c.cityName = "Reedby"; })); },
         "NameCity.After"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new town per case keeps one case's changes out of the next.
        FreshTown(c.arrange);
        const std::string before = ProfileText(*town);
        // The action itself succeeds and changes the town.
        EXPECT_EQ(ErrorOf(c.run), "(no error)");
        EXPECT_NE(ProfileText(*town), before) << "the case changes nothing";

        FreshTown(c.arrange);
        // The reference text came from the first town, so it is valid here only if FreshTown gives
        // the same result twice. ASSERT stops the test instead of comparing against a wrong
        // reference.
        ASSERT_EQ(ProfileText(*town), before);
        // Equal text cannot tell a restored record from an equal copy. These handles, taken before
        // the failure, let the checks below compare identity.
        const auto bakery = town->GetBuilding(0, 0);
        const auto mill = town->GetBuilding(0, 1);
        const auto stored = town->InventoryBuildingList->front();
        const auto fountain = town->GetDecoration(1, 1);
        // Armed after the town is built and the handles are taken, so just the action under test
        // can hit it.
        FailAt(c.announcement);
        // The exact message matters: an action refused early, for instance over a missing
        // building, would also leave the town unchanged but report a different error.
        EXPECT_EQ(ErrorOf(c.run), "failed at the end");
        EXPECT_TRUE(failAt.empty()) << "the failure was not reached";
        // Removes the hook so the next case's clean run starts without a handler.
        onAnnounce = nullptr;
        EXPECT_EQ(ProfileText(*town), before);
        // The same records, in place, and the caches rebuilt from the restored lists.
        EXPECT_EQ(town->GetBuilding(0, 0), bakery);
        // In the swap case both plots had changed hands, so this and the check above fail if the
        // buildings return but the plot lookup still shows them exchanged.
        EXPECT_EQ(town->GetBuilding(0, 1), mill);
        EXPECT_EQ(town->InventoryBuildingList->front(), stored);
        EXPECT_EQ(town->GetDecoration(1, 1), fountain);
        // The failed action must close its level too, or later changes would go on being recorded.
        EXPECT_FALSE(town->Recording());
    }
}

// A change of every kind on the profile itself, taken back at once; a kept change stays.
TEST(ProfileUndo, RollBackTakesBackEveryKindOfChangeAndEndUndoKeepsThem) {
    // Declared first and therefore destroyed last, so it covers each ProfileText call in the test.
    FixedLocale locale;
    auto profile = Profile::GetDefault(*SmallGlobals());
    // Added with no level open: the junction, park, stored tower and production slot are part of
    // the starting state and give the removals below something to take away.
    profile->AddJunction(std::make_shared<Profile::Junction>(5));
    profile->AddBuilding(std::make_shared<Profile::Building>("park", 1, 2, 0));
    profile->AddInventoryBuilding(std::make_shared<Profile::InventoryBuilding>("tower"));
    profile->GetBuilding(0, 0)->Productions()->push_back(std::make_shared<Profile::Building::ProductionSlot>("bread", 60));
    const std::string before = ProfileText(*profile);
    const auto bank = profile->GetBuilding(0, 0);
    const auto park = profile->GetBuilding(1, 2);

    // The rolled-back pass has to come first. It returns the profile to its start, so the second
    // pass can repeat the same steps; after a kept pass, junction 5 and the stored tower would be
    // gone.
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "kept" : "taken back");
        profile->BeginUndo();
        profile->AddCurrency("soft", 7);
        profile->AddCurrency("newcards", 2);
        profile->AddBuilding(std::make_shared<Profile::Building>("mill", 0, 3, 0));
        profile->MoveBuilding(profile->GetBuilding(0, 0), 1, 2);  // a swap with the park
        // After the swap the former occupant of (0, 0) stands at (1, 2) with its bread slot. Its
        // end time goes from 60 to 99 and the list is then cleared, so the undo must restore both
        // the list and the slot's old value.
        profile->GetBuilding(1, 2)->Productions()->front()->endTime = 99;
        profile->GetBuilding(1, 2)->Productions()->clear();
        for (const auto& b : profile->GetJunctionBuildingList(0)) b->reserve += 4;
        // Plot (0, 0) now holds the park, so this removes a building that was both moved and, in
        // the loop above, given 4 more reserve.
        profile->RemoveBuilding(profile->GetBuilding(0, 0));
        // Same pattern as the production slot: edited first, then removed from its list.
        profile->GetInventoryBuilding("tower")->level = 3;
        profile->RemoveInventoryBuilding(profile->GetInventoryBuilding("tower"));
        profile->MoveDecoration(profile->GetDecoration(14, 3), 1, 1, 90);
        profile->AddDecoration(std::make_shared<Profile::Decoration>(Profile::Coordinate(2, 2, true), "bench"));
        profile->RemoveDecoration(profile->GetDecorationById("mediumappletree"));
        profile->RemoveJunction(profile->JunctionMap().Item(5));
        profile->AddJunction(std::make_shared<Profile::Junction>(6));
        profile->RemoveChest(0);
        // From here on, values are written straight into records and fields without a Profile
        // method for the change, so the undo has to cover plain assignments as well.
        profile->DailyCards->cardMap->SetItem("motel", 4);
        profile->AchievementList->front()->amount = 9;
        profile->cityName = "Reedby";
        profile->Version = 1;
        profile->BuildingList->front()->level = 9;  // reached through the plot map above
        ASSERT_NE(ProfileText(*profile), before);
        // EndUndo closes the level without restoring anything, and the continue skips checks that
        // hold only after a rollback.
        if (keep) {
            profile->EndUndo();
            EXPECT_NE(ProfileText(*profile), before);
            EXPECT_FALSE(profile->Recording());
            continue;
        }
        profile->RollBack();
        EXPECT_EQ(ProfileText(*profile), before);
        EXPECT_EQ(profile->GetBuilding(0, 0), bank);
        EXPECT_EQ(profile->GetBuilding(1, 2), park);
        // The mill was added inside the level, so its plot must be empty again in the lookup and
        // not just in the saved text.
        EXPECT_EQ(profile->GetBuilding(0, 3), nullptr);
        EXPECT_TRUE(profile->JunctionMap().ContainsKey(5));
        EXPECT_FALSE(profile->JunctionMap().ContainsKey(6));
        EXPECT_FALSE(profile->Recording());
    }
}

// Traces one field through both levels: reserve becomes 3, then 8 in the inner level, 3 again
// after the first RollBack, 11, and finally its starting value after the second.
TEST(ProfileUndo, AnInnerLevelTakesBackOnlyItsOwnChanges) {
    FixedLocale locale;
    auto profile = Profile::GetDefault(*SmallGlobals());
    const std::string start = ProfileText(*profile);
    profile->BeginUndo();
    profile->AddCurrency("soft", 1);
    profile->GetBuilding(0, 0)->reserve = 3;
    // Taken while the outer level is open; this is the state the inner rollback must reach, with 1
    // extra soft and reserve 3, not the state at the start.
    const std::string outer = ProfileText(*profile);

    profile->BeginUndo();
    profile->AddCurrency("soft", 5);
    profile->GetBuilding(0, 0)->reserve = 8;  // touched again by the inner level
    profile->cityName = "Inner";
    profile->RollBack();
    EXPECT_EQ(ProfileText(*profile), outer);
    // One RollBack closes one level, so the outer one is still recording.
    EXPECT_TRUE(profile->Recording());

    // What the outer level changes after the inner one is still taken back.
    profile->GetBuilding(0, 0)->reserve = 11;
    // The outer level must remember the value from before its first write, not the 3 that the
    // inner rollback put back.
    profile->RollBack();
    EXPECT_EQ(ProfileText(*profile), start);
    EXPECT_FALSE(profile->Recording());
}

}  // namespace
}  // namespace Fennmoor::SessionTests
