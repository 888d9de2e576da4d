// Every cost and eligibility query on the sample town, with the worked prices.
#include "tests/game/session/rules_sample.hpp"

namespace Fennmoor::SessionTests {
namespace {

using Queries = RulesSampleTest;
using Mode = GameSessionManager::PurchaseMode;

// One row of a query table. The answer is compared as text, so numbers, truth values, ids and the
// messages of failing queries all fit in one column. A row that expects a message therefore pins
// its exact wording, including the line break in the out-of-range one.
struct QueryCase {
    const char* name;
    // Runs after the town is installed in the session and the clock is reset, so it may change the
    // profile, the clock or both. Its changes are part of the starting state and do not count as
    // changes made by the query.
    std::function<void(Profile&)> arrange;  // on a fresh sample town; may be null
    std::function<std::string()> ask;
    std::string answer;
};

// Runs tables of queries against the sample town. Besides checking each answer, it checks that
// asking leaves the profile's text as it was, so a query that spends, repairs or caches something
// in the profile fails even when its answer is right.
class CostQueries : public RulesSampleTest {
protected:
    // Each row starts from a new town and the sample clock, so rows may stand in any order and a
    // row's arrangement cannot leak into the next. The checks are EXPECT, not ASSERT: a failing
    // row is reported under its name and the remaining rows still run.
    void Run(const std::vector<QueryCase>& cases) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            town = SampleTown();
            session->SetOriginalPlayerProfile(town);
            // Some rows move the clock, such as the one that sets it 601 seconds ahead to find
            // chest 1 ready. Without this reset the rows after them would be priced at the later
            // time.
            now = SampleNow;
            if (c.arrange) c.arrange(*town);
            // Taken after the arrangement and before the question. Taken any earlier, every row
            // that arranges a different balance would look like a query that changed the profile.
            const std::string before = ProfileText(*town);
            EXPECT_EQ(c.ask(), c.answer);
            EXPECT_EQ(ProfileText(*town), before) << "a query changed the profile";
        }
    }
    // Sets a balance to an exact amount by adding the signed difference, so the row need not know
    // what the sample town holds. With 100 soft in the sample, Hold(p, "soft", 20) adds -80;
    // raising a balance uses the same path with a positive difference.
    void Hold(Profile& p, const std::string& id, int amount) { p.AddCurrency(id, amount - p.GetCurrency(id)); }
};

// Delays the expression twice: the outer function runs when Run asks the row, after the
// arrangement, and the inner one lets Ask evaluate the query itself and turn its result into text.
// Writing the call directly would evaluate it while the table is being built, against the wrong
// town. Locals are captured by reference, which holds because Run returns before they go out of
// scope. A comma outside parentheses in the expression would be read as a second macro argument.
#define Q(expr) [&] { return Ask([&] { return expr; }); }

// Exchange prices are 100 soft to 1 hard, rounded up: 101 soft cost 2. Time is priced per day and
// rounded up too: at 48 a day one hard covers 1800 seconds, so an hour costs 2 and a single second
// 1. The event cool-down at 24 a day makes 12 hours cost 12, and the 150 % row raises that to 18;
// without a matching row the percentage is 100.
TEST_F(CostQueries, ExchangeTimeAndCashVanPrices) {
    // The extreme rows guard the arithmetic. Rounding INT_MAX up by adding 99 before the division
    // would pass 32 bits, while the right answer is 21474837. The far end leaves over two billion
    // seconds, which times 48 is far beyond 32 bits. In the other direction INT_MAX hard would buy
    // a hundred times INT_MAX soft, so the amount stops at INT_MAX.
    Run({
        {"1 soft costs 1 hard", nullptr, Q(session->GetSoftCurrencyExchangeCost(1)), "1"},
        {"100 soft cost 1 hard", nullptr, Q(session->GetSoftCurrencyExchangeCost(100)), "1"},
        {"101 soft cost 2 hard", nullptr, Q(session->GetSoftCurrencyExchangeCost(101)), "2"},
        {"0 soft cost nothing", nullptr, Q(session->GetSoftCurrencyExchangeCost(0)), "0"},
        {"the largest amount does not wrap", nullptr, Q(session->GetSoftCurrencyExchangeCost(INT_MAX)), "21474837"},
        {"3 hard buy 300 soft", nullptr, Q(session->GetHardCurrencyExchangeAmount(3)), "300"},
        {"a huge exchange is clamped", nullptr, Q(session->GetHardCurrencyExchangeAmount(INT_MAX)), std::to_string(INT_MAX)},
        {"one hour left at 48 a day", nullptr, Q(session->GetTimeCost(SampleNow + 3600, false)), "2"},
        {"one second left", nullptr, Q(session->GetTimeCost(SampleNow + 1, true)), "1"},
        {"an end in the past", nullptr, Q(session->GetTimeCost(SampleNow - 50, false)), "0"},
        {"a far end does not wrap", nullptr, Q(session->GetTimeCost(INT_MAX, false)), "1192491"},
        {"event cool-down, 12 h at 24 a day, 150 %", nullptr, Q(session->GetEventCoolDownTimeCost(SampleNow + 43200, false)), "18"},
        {"event cool-down, no matching row", [](Profile& p) { p.RemoveCurrency("citylevel", 1); },
         Q(session->GetEventCoolDownTimeCost(SampleNow + 43200, false)), "12"},
        {"event junction speed-up", nullptr, Q(session->GetEventJunctionSpeedUpCost()), "18"},
        {"event junction record missing", [](Profile& p) { p.EventsJunction = nullptr; }, Q(session->GetEventJunctionSpeedUpCost()),
         "Object reference not set to an instance of an object"},
        {"experiment row for the level", nullptr, Q(session->GetEventLevelExperimentPercentage("price")), "150"},
        {"experiment without a row", nullptr, Q(session->GetEventLevelExperimentPercentage("entry")), "100"},
        {"cash van 500: second row", nullptr, Q(session->GetCashVanPurchaseCost(500)), "25"},
        {"cash van 1500: first row", nullptr, Q(session->GetCashVanPurchaseCost(1500)), "150"},
    });
}

// A stored building is placed for free, which is why tower costs 0 and can be added with no
// currency at all. For other types the cards are needed in each mode, and the mode decides about
// the price: UseSoft needs all of it in soft, UseHard lets hard cover the shortfall, and BuyHard
// skips the price check. With 20 soft against a price of 50, the missing 30 round up to 1 hard.
TEST_F(CostQueries, PlacingAndStoredBuildings) {
    // Refusals come in two forms. Asking the price of a class without levels ends in a message
    // that points to CanAddBuilding, while CanAddBuilding itself answers false for it, even with 5
    // cards held. A type both stored and placed is a broken state and gives a message instead of
    // false. In the row that skips the price, the park card is held again after the currencies are
    // emptied, so that the price is the one thing missing.
    Run({
        {"placed count", nullptr, Q(session->GetBuildingCount("bakery")), "1"},
        {"placed count of a stored type", nullptr, Q(session->GetBuildingCount("tower")), "0"},
        {"maximum count reached", nullptr, Q(session->MaximumBuildingCountReached("bakery")), "true"},
        {"maximum count not reached", nullptr, Q(session->MaximumBuildingCountReached("park")), "false"},
        {"stored level", nullptr, Q(session->GetInventoryBuildingLevel("tower")), "2"},
        {"no stored building", nullptr, Q(session->GetInventoryBuildingLevel("park")), "0"},
        {"has a stored building", nullptr, Q(session->HasInventoryBuilding("tower")), "true"},
        {"add price", nullptr, Q(session->GetAddBuildingSoftCost("park")), "50"},
        {"add price of a stored type", nullptr, Q(session->GetAddBuildingSoftCost("tower")), "0"},
        {"add cards", nullptr, Q(session->GetAddBuildingCardCost("park")), "1"},
        {"add hard cost when the soft is enough", nullptr, Q(session->GetAddBuildingHardCost("park")), "0"},
        {"add hard cost of a 30 shortfall", [this](Profile& p) { Hold(p, "soft", 20); }, Q(session->GetAddBuildingHardCost("park")), "1"},
        {"class without levels", nullptr, Q(session->GetAddBuildingSoftCost("ruin")),
         "Building cannot be added - call CanAddBuilding first"},
        {"class without levels, cards", nullptr, Q(session->GetAddBuildingCardCost("ruin")),
         "Building cannot be added - call CanAddBuilding first"},
        {"can add: stored, with no currency at all", [](Profile& p) { EmptyCurrencies(p); },
         Q(session->CanAddBuilding("tower", Mode::UseSoft)), "true"},
        {"can add: stored and placed", [](Profile& p) { p.InventoryBuildingList->push_back(std::make_shared<Profile::InventoryBuilding>("bakery")); },
         Q(session->CanAddBuilding("bakery", Mode::BuyHard)), "Building exists in inventory and map"},
        {"can add: class without levels", [this](Profile& p) { Hold(p, "ruin", 5); }, Q(session->CanAddBuilding("ruin", Mode::BuyHard)), "false"},
        {"can add: no cards", nullptr, Q(session->CanAddBuilding("park", Mode::BuyHard)), "false"},
        {"can add: cards and soft", [this](Profile& p) { Hold(p, "park", 1); }, Q(session->CanAddBuilding("park", Mode::UseSoft)), "true"},
        {"can add: soft short", [this](Profile& p) { Hold(p, "park", 1); Hold(p, "soft", 20); },
         Q(session->CanAddBuilding("park", Mode::UseSoft)), "false"},
        {"can add: soft short, hard covers", [this](Profile& p) { Hold(p, "park", 1); Hold(p, "soft", 20); },
         Q(session->CanAddBuilding("park", Mode::UseHard)), "true"},
        {"can add: soft short, no hard", [this](Profile& p) { Hold(p, "park", 1); Hold(p, "soft", 20); Hold(p, "hard", 0); },
         Q(session->CanAddBuilding("park", Mode::UseHard)), "false"},
        {"can add: buying hard skips the price", [this](Profile& p) { Hold(p, "park", 1); EmptyCurrencies(p); Hold(p, "park", 1); },
         Q(session->CanAddBuilding("park", Mode::BuyHard)), "true"},
        {"can add: already placed", nullptr, Q(session->CanAddBuilding("bakery", Mode::BuyHard)), "false"},
    });
}

// The sample holds 100 soft, so the bakery's 400 leaves a shortfall of 300, or 3 hard, and holding
// 2 hard is refused. The last argument set to true waives the cards but nothing else: a building
// under construction or at level 4 is refused even when hard is being bought. The instant upgrade
// of the stored tower costs 600, so its shortfall of 500 takes 5 hard.
TEST_F(CostQueries, UpgradesOnTheMapAndInTheInventory) {
    // Looks the building up at each call, because Run replaces the town for every row and a
    // reference taken here would belong to an earlier one. The return type is spelled out since a
    // lambda's deduced type drops the reference, and the queries would then be given a copy.
    auto bakery = [this]() -> Profile::Building& { return At(0, 0); };
    // For a type never owned, the instant upgrade adds up levels 0 and 1, giving 350 soft and 70
    // experience for the tower. That is why park, a class with a single level, is refused even
    // with 9 cards: there is no second level to reach. A building on the map is refused as well,
    // with buying hard and ignored cards both allowed.
    Run({
        {"upgrade price", nullptr, Q(session->GetUpgradeBuildingSoftCost(bakery())), "400"},
        {"upgrade cards", nullptr, Q(session->GetUpgradeBuildingCardCost(bakery())), "4"},
        {"upgrade experience", nullptr, Q(session->GetUpgradeBuildingXpReward(bakery())), "80"},
        {"upgrade hard cost of a 300 shortfall", nullptr, Q(session->GetUpgradeBuildingHardCost(bakery())), "3"},
        {"can upgrade: soft short", nullptr, Q(session->CanUpgradeBuilding(bakery(), Mode::UseSoft, false)), "false"},
        {"can upgrade: hard covers", nullptr, Q(session->CanUpgradeBuilding(bakery(), Mode::UseHard, false)), "true"},
        {"can upgrade: hard short", [this](Profile& p) { Hold(p, "hard", 2); },
         Q(session->CanUpgradeBuilding(bakery(), Mode::UseHard, false)), "false"},
        {"can upgrade: buying hard", [](Profile& p) { p.RemoveCurrency("hard", 10); }, Q(session->CanUpgradeBuilding(bakery(), Mode::BuyHard, false)),
         "true"},
        {"can upgrade: cards short", [this](Profile& p) { Hold(p, "bakery", 3); },
         Q(session->CanUpgradeBuilding(bakery(), Mode::BuyHard, false)), "false"},
        {"can upgrade: cards ignored", [this](Profile& p) { Hold(p, "bakery", 3); },
         Q(session->CanUpgradeBuilding(bakery(), Mode::BuyHard, true)), "true"},
        {"can upgrade: under construction", [](Profile& p) { p.GetBuilding(0, 0)->constructionStartTime = SampleNow - 5; },
         Q(session->CanUpgradeBuilding(bakery(), Mode::BuyHard, true)), "false"},
        {"can upgrade: at the maximum level", [](Profile& p) { p.GetBuilding(0, 0)->level = 4; },
         Q(session->CanUpgradeBuilding(bakery(), Mode::BuyHard, true)), "false"},
        {"instant price of a stored building", nullptr, Q(session->GetInstantUpgradeBuildingSoftCost("tower")), "600"},
        {"instant cards of a stored building", nullptr, Q(session->GetInstantUpgradeBuildingCardCost("tower")), "5"},
        {"instant experience of a stored building", nullptr, Q(session->GetInstantUpgradeBuildingXpReward("tower")), "100"},
        {"instant hard cost", nullptr, Q(session->GetInstantUpgradeBuildingHardCost("tower")), "5"},
        {"instant price of a type never owned: levels 0 and 1", [](Profile& p) { p.InventoryBuildingList->clear(); },
         Q(session->GetInstantUpgradeBuildingSoftCost("tower")), "350"},
        {"instant experience of a type never owned", [](Profile& p) { p.InventoryBuildingList->clear(); },
         Q(session->GetInstantUpgradeBuildingXpReward("tower")), "70"},
        {"can upgrade instantly: hard covers", nullptr, Q(session->CanInstantUpgradeBuilding("tower", Mode::UseHard, false)), "true"},
        {"can upgrade instantly: soft only", nullptr, Q(session->CanInstantUpgradeBuilding("tower", Mode::UseSoft, false)), "false"},
        {"can upgrade instantly: on the map", nullptr, Q(session->CanInstantUpgradeBuilding("bakery", Mode::BuyHard, true)), "false"},
        {"can upgrade instantly: stored at the maximum", [](Profile& p) { (*p.InventoryBuildingList)[0]->level = 4; },
         Q(session->CanInstantUpgradeBuilding("tower", Mode::BuyHard, true)), "false"},
        {"can upgrade instantly: cards short", [this](Profile& p) { Hold(p, "tower", 4); },
         Q(session->CanInstantUpgradeBuilding("tower", Mode::BuyHard, false)), "false"},
        {"can upgrade instantly: a single-level class never owned", [this](Profile& p) { Hold(p, "park", 9); },
         Q(session->CanInstantUpgradeBuilding("park", Mode::BuyHard, false)), "false"},
    });
}

// Bread costs 30, so with 20 soft the missing 10 round up to 1 hard. The bakery has one slot, and
// a running production blocks another even when hard is being bought. A production whose end has
// passed but is still in its slot costs 0 to finish, whereas an empty slot gives a message, so
// callers must tell the two apart.
TEST_F(CostQueries, Productions) {
    auto bakery = [this]() -> Profile::Building& { return At(0, 0); };
    // Builds an arrangement that puts one bread production into the bakery. The end time is
    // captured by value because the parameter is gone by the time Run calls the returned function.
    auto producing = [](int endTime) {
        return [endTime](Profile& p) { p.GetBuilding(0, 0)->Productions()->push_back(std::make_shared<Profile::Building::ProductionSlot>("bread", endTime)); };
    };
    Run({
        {"unlocked at level 1", nullptr, Q(session->IsProductionUnlocked(bakery(), "bread")), "true"},
        {"locked below its level", nullptr, Q(session->IsProductionUnlocked(At(0, 1), "bread")), "false"},
        {"price", nullptr, Q(session->GetAddProductionSoftCost("bread")), "30"},
        {"hard cost of a 10 shortfall", [this](Profile& p) { Hold(p, "soft", 20); }, Q(session->GetAddProductionHardCost("bread")), "1"},
        {"can start", nullptr, Q(session->CanAddProduction(bakery(), "bread", Mode::UseSoft)), "true"},
        {"can start: locked", nullptr, Q(session->CanAddProduction(At(0, 1), "bread", Mode::BuyHard)), "false"},
        {"can start: one already running", producing(SampleNow + 60), Q(session->CanAddProduction(bakery(), "bread", Mode::BuyHard)), "false"},
        {"can start: soft short, hard covers", [this](Profile& p) { Hold(p, "soft", 20); },
         Q(session->CanAddProduction(bakery(), "bread", Mode::UseHard)), "true"},
        {"can start: soft short", [this](Profile& p) { Hold(p, "soft", 20); },
         Q(session->CanAddProduction(bakery(), "bread", Mode::UseSoft)), "false"},
        {"count", producing(SampleNow + 60), Q(session->GetBuildingProductionCount(bakery())), "1"},
        {"slots", nullptr, Q(session->GetMaximumBuildingProductionSlots(bakery())), "1"},
        {"finish: nothing running", nullptr, Q(session->GetProductionFinishCost(bakery())), "Building is not currently producing anything"},
        {"finish: an hour left", producing(SampleNow + 3600), Q(session->GetProductionFinishCost(bakery())), "2"},
        {"finish: one second left", producing(SampleNow + 1), Q(session->GetProductionFinishCost(bakery())), "1"},
        {"finish: done", producing(SampleNow - 1), Q(session->GetProductionFinishCost(bakery())), "0"},
    });
}

// Three bakery cards were bought today out of a maximum of 6. Two more cost 90 and three cost 150,
// which is 50 above the 100 soft held and so takes 1 hard; four would make 7 and are refused.
// Chest 1 opens at 600 seconds past the sample time, a third of what one hard covers, so unlocking
// it costs 1.
TEST_F(CostQueries, ChestsCardsAndDecorations) {
    // The same bad input is treated differently by different queries. IsChestAvailable answers
    // false for an index outside the list, while GetChestOpenTime gives a message. CanPurchaseCard
    // answers false above the daily maximum, yet gives a message for a card that is not on today's
    // list.
    Run({
        {"chest 1 available", nullptr, Q(session->IsChestAvailable(1)), "true"},
        {"chest 2 not available", nullptr, Q(session->IsChestAvailable(2)), "false"},
        {"a negative index is not available", nullptr, Q(session->IsChestAvailable(-1)), "false"},
        {"chest 0 not opening", nullptr, Q(session->IsChestOpening(0)), "false"},
        {"chest 1 opening", nullptr, Q(session->IsChestOpening(1)), "true"},
        {"chests opening", nullptr, Q(session->ChestOpeningCount()), "1"},
        {"chest 1 not ready", nullptr, Q(session->IsChestReady(1)), "false"},
        {"chest 1 ready later", [this](Profile&) { now = SampleNow + 601; }, Q(session->IsChestReady(1)), "true"},
        {"unlock ten minutes", nullptr, Q(session->GetChestUnlockCost(1)), "1"},
        {"unlock a chest not opening", nullptr, Q(session->GetChestUnlockCost(0)), "0"},
        {"open time", nullptr, Q(session->GetChestOpenTime(1)), std::to_string(SampleNow + 600)},
        {"pack", nullptr, Q(session->GetChestPackId(0)), "pack_bronze"},
        {"index outside the list", nullptr, Q(session->GetChestOpenTime(2)), "Argument is out of range.\nParameter name: index"},
        {"two cards after three today", nullptr, Q(session->GetCardPurchaseCost("bakery", 2)), "90"},
        {"a rare card", nullptr, Q(session->GetCardPurchaseCost("mill", 2)), "60"},
        {"over today's maximum", nullptr, Q(session->GetCardPurchaseCost("bakery", 4)),
         "Cannot add: 4: cards of type: bakery: as it would exceed the maximum: 6"},
        {"not a daily card", nullptr, Q(session->GetCardPurchaseCost("park", 1)), "cardId: park: is not a valid daily card"},
        {"card hard cost of a 50 shortfall", nullptr, Q(session->GetCardPurchaseHardCost("bakery", 3)), "1"},
        {"can buy", nullptr, Q(session->CanPurchaseCard("bakery", 2, Mode::UseSoft)), "true"},
        {"can buy: soft short", nullptr, Q(session->CanPurchaseCard("bakery", 3, Mode::UseSoft)), "false"},
        {"can buy: hard covers", nullptr, Q(session->CanPurchaseCard("bakery", 3, Mode::UseHard)), "true"},
        {"can buy: over the maximum", nullptr, Q(session->CanPurchaseCard("bakery", 4, Mode::BuyHard)), "false"},
        {"can buy: not a daily card", nullptr, Q(session->CanPurchaseCard("park", 1, Mode::BuyHard)),
         "cardId: park: is not a valid daily card"},
        {"decoration: two granted, one held, three placed", nullptr, Q(session->GetDecorationPurchaseCost("fountain")), "300"},
        {"decoration hard cost of a 200 shortfall", nullptr, Q(session->GetDecorationHardCost("fountain")), "2"},
        {"decoration never owned", nullptr, Q(session->GetDecorationPurchaseCost("statue")), "5"},
        {"decoration type", nullptr, Q(session->GetDecorationType("fountain")), "water"},
        {"decoration stock", nullptr, Q(session->GetAmountOfDecoration("fountain")), "1"},
        {"access through the data", nullptr, Q(session->CanAccessCurrency("xp")), "true"},
        {"access through the profile", nullptr, Q(session->CanAccessBuilding("bakery")), "true"},
        {"no access", nullptr, Q(session->CanAccessDecoration("statue")), "false"},
    });
}

// Junction 1 needs city level 2: it is refused at the sample's level 1 and allowed when 2 is
// passed in, and an unlocked junction cannot be unlocked again at any level tried. Event cards can
// be awarded once their event is no longer running: it is another event, its end has passed, or
// there is no event record. The record alone does not make an event active; its sheets must be
// loaded too.
TEST_F(CostQueries, JunctionsCityLevelAndTheLiveEvent) {
    // The sample town starts with both junctions unlocked, so the rows about a locked junction
    // first take the second one away.
    auto junctionZeroOnly = [](Profile& p) { p.RemoveJunction(p.JunctionMap()[1]); };
    Run({
        {"junction unlocked", nullptr, Q(session->JunctionUnlocked(1)), "true"},
        {"can play an unlocked junction", nullptr, Q(session->CanPlayJunction(0)), "true"},
        {"cannot unlock an unlocked junction", nullptr, Q(session->CanUnlockJunction(1, 4)), "false"},
        {"city level too low", junctionZeroOnly, Q(session->CanUnlockJunction(1)), "false"},
        {"city level given", junctionZeroOnly, Q(session->CanUnlockJunction(1, 2)), "true"},
        {"cannot play a locked junction", junctionZeroOnly, Q(session->CanPlayJunction(1)), "false"},
        {"city level", nullptr, Q(session->CityLevel()), "1"},
        {"experience", nullptr, Q(session->CurrentXp()), "150"},
        {"not at the maximum", nullptr, Q(session->MaximumCityLevel()), "false"},
        {"halfway to level 2", nullptr, Q(session->CityLevelProgress()), "0.500000"},
        {"progress at the maximum", [](Profile& p) { p.IncrementCityLevel(4); }, Q(session->CityLevelProgress()), "1.000000"},
        {"maximum", [](Profile& p) { p.IncrementCityLevel(4); }, Q(session->MaximumCityLevel()), "true"},
        {"event id", nullptr, Q(session->EventId().value_or("(none)")), "spring"},
        {"no event record", [](Profile& p) { p.EventData = nullptr; }, Q(session->EventId().value_or("(none)")), "(none)"},
        {"no event: not active", [](Profile& p) { p.EventData = nullptr; }, Q(session->EventActive()), "false"},
        {"event sheets not loaded: not active", nullptr, Q(session->EventActive()), "false"},
        {"no event cards to award", nullptr, Q(session->CanAwardEventPrizes()), "false"},
        {"cards of another event", [](Profile& p) { p.EventCards->eventId = "winter"; p.EventCards->serverEventId = "s0"; },
         Q(session->CanAwardEventPrizes()), "true"},
        {"cards of the running event", [](Profile& p) { p.EventCards->eventId = "spring"; p.EventCards->serverEventId = "s1"; },
         Q(session->CanAwardEventPrizes()), "false"},
        {"cards of the finished event", [this](Profile& p) { p.EventCards->eventId = "spring"; p.EventCards->serverEventId = "s1"; now = SampleNow + 86401; },
         Q(session->CanAwardEventPrizes()), "true"},
        {"cards and no event record", [](Profile& p) { p.EventCards->eventId = "spring"; p.EventData = nullptr; },
         Q(session->CanAwardEventPrizes()), "true"},
    });
}

// The visited town is made to differ from the own one in each value asked for: no bakery, no
// stored tower, no fountain in stock and 900 more soft. Each answer therefore shows which of the
// two towns it was read from.
TEST_F(Queries, WhileVisitingCountsAndStockComeFromTheOwnTown) {
    auto visited = SampleTown();
    visited->BuildingList->clear();
    // Emptying the list directly tells the profile nothing, so the change is reported by hand.
    visited->BuildingMapChanged(0);
    visited->InventoryBuildingList->clear();
    visited->RemoveCurrency("fountain", 1);
    visited->AddCurrency("soft", 900);
    session->SetVisitedPlayerProfile(visited);
    session->SetVisiting(true);
    EXPECT_EQ(session->GetBuildingCount("bakery"), 1);
    EXPECT_EQ(session->GetInventoryBuildingLevel("tower"), 2);
    EXPECT_EQ(session->GetAmountOfDecoration("fountain"), 1);
    // Every other query answers for the visited town.
    EXPECT_EQ(session->GetJunctionCapacity(0), 0);
    // The three cards cost 150. The own town's 100 soft would refuse them in this mode, so true
    // can come from the visited town's 1000 alone.
    EXPECT_TRUE(session->CanPurchaseCard("bakery", 3, Mode::UseSoft));
    // With one fountain fewer in stock the price falls from 300 to 150. An answer of 300 would
    // mean that the own town's stock had been used, although GetAmountOfDecoration does read it
    // from there.
    EXPECT_EQ(session->GetDecorationPurchaseCost("fountain"), 100 + 50 * 1);
}

}  // namespace
}  // namespace Fennmoor::SessionTests

namespace Fennmoor::SessionTests {
namespace {

// The window includes its start and excludes its end: the event is active 100 seconds before the
// sample time, where it begins, and no longer at 86400 seconds after it. The sheets are loaded
// once before the rows, since without them each row would answer false whatever its time or level.
TEST_F(Queries, TheEventIsActiveInsideItsWindowFromItsUnlockLevelOnceItsSheetsHaveLoaded) {
    content.InstallEventSheets("spring");
    Await(dataManager->LoadEventAssets("spring", nullptr));
    ASSERT_TRUE(dataManager->EventMetaDataLoaded());
    struct Case {
        const char* name;
        std::int64_t at;
        int cityLevel;
        bool active;
    } cases[] = {
        {"inside the window", SampleNow, 1, true},
        {"at its start", SampleNow - 100, 1, true},
        {"before its start", SampleNow - 101, 1, false},
        {"at its end", SampleNow + 86400, 1, false},
        {"below the unlock level", SampleNow, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        town = SampleTown();
        // The sample town is already at city level 1, so level 0 is reached by taking that one
        // away. A row with any other level would need its own step here, because the number is not
        // applied by itself.
        if (c.cityLevel == 0) town->RemoveCurrency("citylevel", 1);
        session->SetOriginalPlayerProfile(town);
        now = c.at;
        EXPECT_EQ(session->EventActive(), c.active);
    }
    town->EventData->eventId.clear();
    EXPECT_FALSE(session->EventActive());
}

}  // namespace
}  // namespace Fennmoor::SessionTests
