// One session on the sample town through the rules' actions: build, upgrade, collect, open a
// chest and apply a game result, with the profile and the announcements after each step.
#include "tests/game/session/rules_sample.hpp"

namespace Fennmoor::SessionTests {
namespace {

using C = Common;

class RulesFlow : public WatchedRulesTest {};

TEST_F(RulesFlow, BuildUpgradeCollectOpenAChestAndApplyAGameResult) {
    town->AddCurrency("park", 1);

    // A park on junction 1: 50 soft, one card, 5 experience.
    session->AddBuilding(With<C::AddBuildingAction, C::AddBuildingCommand>([](auto& c) {
        c.type = "park";
        c.junctionId = 1;
        c.location = 0;
    }));
    EXPECT_THAT(TakeTrace(), ElementsAre("AddBuilding.Before", "AddXp.Before 5", "AddXp.After 5", "Deduct.Before soft 50", "Deduct.After soft 50",
                                         "DeductCards.Before park 1", "DeductCards.After park 1", "AddBuilding.After"));
    EXPECT_EQ(At(1, 0).type, "park");
    EXPECT_EQ(town->GetCurrency("soft"), 50);
    EXPECT_EQ(town->Xp(), 155);

    // The mill to level 1: 250 soft with 50 held, so 2 hard are exchanged; 50 experience reach level 2.
    now += 5;
    session->UpgradeBuilding(With<C::UpgradeBuildingAction, C::UpgradeBuildingCommand>([](auto& c) {
        c.junctionId = 0;
        c.location = 1;
    }));
    EXPECT_THAT(TakeTrace(), ElementsAre("UpgradeBuilding.Before", "Exchange.Before 2 hard for 200 soft", "Deduct.Before hard 2",
                                         "Deduct.After hard 2", "Add.Before soft 200", "Add.After soft 200", "Exchange.After 2 hard for 200 soft",
                                         "AddXp.Before 50", "CityLevel.Before 2", "CityLevel.After 2", "AddXp.After 50", "Deduct.Before soft 250",
                                         "Deduct.After soft 250", "DeductCards.Before mill 3", "DeductCards.After mill 3", "UpgradeBuilding.After"));
    EXPECT_EQ(town->GetCurrency("soft"), 0);
    EXPECT_EQ(town->GetCurrency("hard"), 8);
    EXPECT_EQ(town->CityLevel(), 2);
    EXPECT_EQ(At(0, 1).level, 1);

    // A junction game on junction 0 won 10 coins and a bonus of 3.
    auto collect = std::make_shared<C::CollectJunctionAction>();
    collect->Id = 0;
    collect->Amount = 10;
    collect->BonusCollected = 3;
    session->CollectJunction(collect);
    EXPECT_THAT(TakeTrace(), ElementsAre("CollectJunction.Before", "Add.Before soft 13", "Add.After soft 13", "CollectJunction.After"));
    // Five seconds of production were banked first: the bakery made 1 (22 a minute), the mill
    // (still working at level 0) none; 10 of 13 leave in proportion.
    EXPECT_EQ(At(0, 0).reserve, 8 - 80 / 13);
    EXPECT_EQ(At(0, 1).reserve, 5 - 50 / 13);
    EXPECT_EQ(town->GetCurrency("soft"), 13);

    // The gold chest with ten minutes left, opened at once for 1 hard.
    session->OpenChest(With<C::OpenChestAction, C::OpenChestCommand>([](auto& c) {
        c.index = 1;
        c.instant = true;
    }));
    EXPECT_THAT(TakeTrace(), ElementsAre("OpenChest.Before", "AddCards.Before park 1", "AddCards.After park 1", "ChestUnlockBought Gold 1",
                                         "Deduct.Before hard 1", "Deduct.After hard 1", "OpenChest.After"));
    EXPECT_EQ(town->GetCurrency("hard"), 7);
    EXPECT_EQ(town->GetCurrency("park"), 1);
    EXPECT_EQ(town->ChestList->size(), 1u);

    // The game's answer brings a new chest.
    auto result = std::make_shared<C::GameCompleteAction>();
    result->StatusCode = 200;
    result->Response = std::make_shared<C::ChestResponse>(Profile::Chest(Cards({{"tower", 2}}), "pack_bronze", 900));
    session->GameComplete(result);
    EXPECT_THAT(TakeTrace(), ElementsAre("GameComplete.Before", "AddChest.Before", "AddChest.After", "GameComplete.After"));
    ASSERT_EQ(town->ChestList->size(), 2u);
    EXPECT_EQ(town->ChestList->back()->packId, "pack_bronze");
    EXPECT_FALSE(session->IsChestOpening(1));
}

}  // namespace
}  // namespace Fennmoor::SessionTests
