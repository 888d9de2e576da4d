// Productions and the collection of a junction's coins, on the sample town.
#include "tests/game/session/rules_sample.hpp"

namespace Fennmoor::SessionTests {
namespace {

using Mode = GameSessionManager::PurchaseMode;
using C = Common;

// Builds the collect, start and finish actions by hand and passes them to the session, then checks
// the recorded trace, the reserves or slots, and the balances. The session and the checks share
// the town the base holds, so a changed balance shows up there at once.
class ProductionRules : public WatchedRulesTest {
protected:
    // The amount and the bonus sit on the action itself, not in its command, so this one is filled
    // in directly instead of through With.
    std::shared_ptr<C::CollectJunctionAction> Collect(int junction, int amount, int bonus) {
        auto action = std::make_shared<C::CollectJunctionAction>();
        action->Command = std::make_shared<C::GameCompleteCommand>();
        action->Id = junction;
        action->Amount = amount;
        action->BonusCollected = bonus;
        return action;
    }
    std::shared_ptr<C::StartBuildingProductionAction> Start(int junction, int plot, const std::string& resource) {
        return With<C::StartBuildingProductionAction, C::StartBuildingProductionCommand>([&](auto& c) {
            c.junctionId = junction;
            c.location = plot;
            c.productionId = resource;
        });
    }
    std::shared_ptr<C::FinishBuildingProductionAction> Finish(int junction, int plot) {
        return With<C::FinishBuildingProductionAction, C::FinishBuildingProductionCommand>([&](auto& c) {
            c.junctionId = junction;
            c.location = plot;
        });
    }
};

// 10 from reserves of 7 and 5: 7 - 70 / 12 = 2 and 5 - 50 / 12 = 1; the player gets 10 and the bonus.
TEST_F(ProductionRules, ACollectionTakesEachBuildingsShareRoundedDown) {
    // Amount and bonus arrive as one Add of 13, so a listener sees a single change of balance,
    // from 100 to 113.
    session->CollectJunction(Collect(0, 10, 3));
    EXPECT_THAT(TakeTrace(), ElementsAre("CollectJunction.Before", "Add.Before soft 13", "Add.After soft 13", "CollectJunction.After"));
    // The shares taken are 5 and 4, one less than the 10 paid out, because each division drops its
    // remainder. The lost unit stays in the reserves: 12 held becomes 3, not 2.
    EXPECT_EQ(At(0, 0).reserve, 2);
    EXPECT_EQ(At(0, 1).reserve, 1);
    EXPECT_EQ(town->GetCurrency("soft"), 113);
}

TEST_F(ProductionRules, ACollectionBanksFirstAndRefusesMoreThanTheJunctionHolds) {
    now = SampleNow + 60;  // 22 and 11 more: 29 and 16
    // 45 is exactly 29 + 16, so each share is the building's whole reserve. The call succeeds only
    // if the minute's income is banked before the limit is checked, since the stored 12 alone
    // would not cover it.
    session->CollectJunction(Collect(0, 45, 0));
    EXPECT_EQ(At(0, 0).reserve, 0);
    EXPECT_EQ(At(0, 1).reserve, 0);
    // Taken after the first collection, so the comparison below covers the refused call alone. No
    // time passes in between, so there is no new income to bank.
    const std::string before = ProfileText(*town);
    // The bonus does not count towards the limit: the junction is empty, so even an amount of 1 is
    // refused.
    EXPECT_EQ(ErrorOf([&] { session->CollectJunction(Collect(0, 1, 5)); }), "Collect amount is more than the junction currently holds");
    EXPECT_EQ(ProfileText(*town), before);
    // The refusal falls between the Before event and any Add, so no currency event and no After
    // event follow it.
    EXPECT_EQ(TakeTrace().back(), "CollectJunction.Before");
}

// The shares are products of two 32-bit amounts.
TEST_F(ProductionRules, LargeReservesAreSharedWithoutOverflow) {
    // 1,000,000,000 * 2,000,000,000 is 2 * 10^18, which needs 64 bits, although both reserves and
    // their sum of 2,100,000,000 still fit in 32. Divided by that sum it gives 952,380,952 after
    // rounding down.
    At(0, 0).reserve = 2'000'000'000;
    At(0, 1).reserve = 100'000'000;
    session->CollectJunction(Collect(0, 1'000'000'000, 0));
    EXPECT_EQ(At(0, 0).reserve, 2'000'000'000 - 952'380'952);
    EXPECT_EQ(At(0, 1).reserve, 100'000'000 - 47'619'047);
}

TEST_F(ProductionRules, AProductionStartsNowAndIsPaidInSoftCurrency) {
    session->StartBuildingProduction(Start(0, 0, "bread"));
    EXPECT_THAT(TakeTrace(), ElementsAre("StartProduction.Before", "Deduct.Before soft 30", "Deduct.After soft 30", "StartProduction.After"));
    // An ASSERT, because front() on an empty list would be undefined behaviour.
    ASSERT_EQ(At(0, 0).Productions()->size(), 1u);
    EXPECT_EQ(At(0, 0).Productions()->front()->id, "bread");
    EXPECT_EQ(At(0, 0).Productions()->front()->endTime, SampleNow + 3600);
    EXPECT_EQ(town->GetCurrency("soft"), 70);
}

TEST_F(ProductionRules, AProductionShortOfSoftCurrencyIsToppedUp) {
    // Leaves 20 soft against a price of 30. One hard currency brings in 100 soft, so the player
    // ends with 20 + 100 - 30 = 90, more than before the purchase.
    town->RemoveCurrency("soft", 80);
    session->StartBuildingProduction(Start(0, 0, "bread"));
    EXPECT_EQ(town->GetCurrency("soft"), 90);
    EXPECT_EQ(town->GetCurrency("hard"), 9);
}

// An end time equal to now counts as finished: the row with 0 pays nothing, while the row with 1
// second left pays 1 hard before its reward, giving 10 - 1 + 2 = 11.
TEST_F(ProductionRules, FinishingCollectsForFreeOrRushesForHardCurrency) {
    struct Case {
        const char* name;
        std::string resource;
        int plot, endsIn;
        std::vector<std::string> trace;
        int hard, xp;
    } cases[] = {
        {"finished", "bread", 0, -1, {"FinishProduction.Before", "Add.Before hard 2", "Add.After hard 2", "FinishProduction.After"}, 12, 150},
        {"one second early", "bread", 0, 1,
         {"FinishProduction.Before", "Deduct.Before hard 1", "Deduct.After hard 1", "Add.Before hard 2", "Add.After hard 2",
          "FinishProduction.After"},
         11, 150},
        {"an experience reward", "flour", 1, 0,
         {"FinishProduction.Before", "AddXp.Before 40 shown", "AddXp.After 40 shown", "FinishProduction.After"}, 10, 190},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh town for each row, handed to the session as well, so that the rows' rewards do
        // not add up and the checks read the profile the session changes.
        town = SampleTown();
        session->SetOriginalPlayerProfile(town);
        // The slot is put in the list directly, so no price is paid, no start events enter the
        // trace and the end time can be set to the second.
        At(0, c.plot).Productions()->push_back(std::make_shared<Profile::Building::ProductionSlot>(c.resource, SampleNow + c.endsIn));
        session->FinishBuildingProduction(Finish(0, c.plot));
        EXPECT_EQ(TakeTrace(), c.trace);
        EXPECT_TRUE(At(0, c.plot).Productions()->empty());
        EXPECT_EQ(town->GetCurrency("hard"), c.hard);
        EXPECT_EQ(town->Xp(), c.xp);
    }
}

// A row holds a name, a change to the town, the query, the command and the error text, with
// nullptr where a step is not needed. The first three rows share one text although their causes
// differ, so the message alone does not tell which condition refused the start.
TEST_F(ProductionRules, RefusalsFollowTheirQueries) {
    ExpectRefusals({
        {"a second production",
         [](Profile& p) { p.GetBuilding(0, 0)->Productions()->push_back(std::make_shared<Profile::Building::ProductionSlot>("bread", SampleNow + 9)); },
         [&] { return session->CanAddProduction(At(0, 0), "bread", Mode::UseHard); }, [&] { session->StartBuildingProduction(Start(0, 0, "bread")); },
         "Production of resource: bread: cannot be started. Call CanAddProduction() first"},
        {"a locked production", nullptr, [&] { return session->CanAddProduction(At(0, 1), "bread", Mode::UseHard); },
         [&] { session->StartBuildingProduction(Start(0, 1, "bread")); },
         "Production of resource: bread: cannot be started. Call CanAddProduction() first"},
        {"no currency at all", [](Profile& p) { p.RemoveCurrency("soft", 100); p.RemoveCurrency("hard", 10); },
         [&] { return session->CanAddProduction(At(0, 0), "bread", Mode::UseHard); }, [&] { session->StartBuildingProduction(Start(0, 0, "bread")); },
         "Production of resource: bread: cannot be started. Call CanAddProduction() first"},
        {"finishing nothing", nullptr, nullptr, [&] { session->FinishBuildingProduction(Finish(0, 0)); },
         "Cannot finish production - no current production slots"},
        {"rushing without the hard currency",
         [](Profile& p) {
             // With no hard currency left, the price of the remaining 60 seconds cannot be paid.
             // Unlike a soft price, it is not topped up but ends in the currency error.
             p.RemoveCurrency("hard", 10);
             p.GetBuilding(0, 0)->Productions()->push_back(std::make_shared<Profile::Building::ProductionSlot>("bread", SampleNow + 60));
         },
         nullptr, [&] { session->FinishBuildingProduction(Finish(0, 0)); }, "Currency has gone negative"},
    });
}

}  // namespace
}  // namespace Fennmoor::SessionTests
