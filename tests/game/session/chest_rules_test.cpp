// Chests, daily cards, decorations, store purchases and offers, on the sample town.
#include "tests/game/session/rules_sample.hpp"

namespace Fennmoor::SessionTests {
namespace {

using Mode = GameSessionManager::PurchaseMode;
using C = Common;

// Runs chests, daily cards, decorations and store purchases through the session and compares the
// announced steps and the resulting holdings with worked numbers. The helpers fill a command and
// wrap it in its action; the session applies it to town, which the test reads directly. Where
// announcements are checked, TakeTrace returns what has gathered since its last call, so a test
// that skips some lines has to take them first. Table-driven tests build a new town per case and
// hand it to the session before acting. The amounts start from 100 soft, 10 hard, five bakery
// cards and one fountain in stock.
class ChestRules : public WatchedRulesTest {
protected:
    // The flag picks one of two operations: true opens the chest and pays out its cards, false
    // only starts its timer.
    std::shared_ptr<C::OpenChestAction> Open(int index, bool instant) {
        return With<C::OpenChestAction, C::OpenChestCommand>([&](auto& c) {
            c.index = index;
            c.instant = instant;
        });
    }
    std::shared_ptr<C::PurchaseCardAction> BuyCards(const std::string& card, int amount) {
        return With<C::PurchaseCardAction, C::PurchaseCardCommand>([&](auto& c) {
            c.identifier = card;
            c.amount = amount;
        });
    }
    std::shared_ptr<C::AddDecorationAction> Place(const std::string& id, int x, int y) {
        return With<C::AddDecorationAction, C::AddDecorationCommand>([&](auto& c) {
            c.decorationId = id;
            c.x = x;
            c.y = y;
        });
    }
    std::shared_ptr<C::PurchaseDecorationAction> BuyDecoration(const std::string& id, int amount) {
        return With<C::PurchaseDecorationAction, C::PurchaseDecorationCommand>([&](auto& c) {
            c.decorationId = id;
            c.amount = amount;
        });
    }
    std::shared_ptr<C::PurchaseOfferAction> BuyOffer(const std::string& id) {
        return With<C::PurchaseOfferAction, C::PurchaseOfferCommand>([&](auto& c) { c.offerId = id; });
    }
};

// Chest 1 (gold, one park card) is opening with ten minutes left.
TEST_F(ChestRules, InstantOpeningIsFreeOnceReadyAndPricedByTheTimeLeftBefore) {
    struct Case {
        const char* name;
        // Seconds from the fixed sample time: -1 puts the opening time just in the past, so the
        // chest is ready and free, while 600 leaves ten minutes to be bought for 1 hard.
        int openTimeFromNow;
        std::vector<std::string> trace;
        int hard;
    } cases[] = {
        {"ready", -1,
         {"OpenChest.Before", "AddCards.Before park 1", "AddCards.After park 1", "ChestUnlockWaited Gold", "OpenChest.After"}, 10},
        {"ten minutes left", 600,
         {"OpenChest.Before", "AddCards.Before park 1", "AddCards.After park 1", "ChestUnlockBought Gold 1", "Deduct.Before hard 1",
          "Deduct.After hard 1", "OpenChest.After"},
         9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        town = SampleTown();
        // Has to follow the new town, since the session would otherwise open a chest of the
        // previous case.
        session->SetOriginalPlayerProfile(town);
        (*town->ChestList)[1]->openTime = SampleNow + c.openTimeFromNow;
        session->OpenChest(Open(1, true));
        // The cards are added before the hard currency is deducted. The unlock is reported as
        // waited or as bought, the latter with its price.
        EXPECT_EQ(TakeTrace(), c.trace);
        EXPECT_EQ(town->ChestList->size(), 1u);
        EXPECT_EQ(town->GetCurrency("park"), 1);
        EXPECT_EQ(town->GetCurrency("hard"), c.hard);
    }
}

TEST_F(ChestRules, StartingAChestSetsItsTimerWithinTheLimitOfChestsOpening) {
    // Chest 1 is already opening in the sample, so with one allowed, starting chest 0 goes over
    // the limit. The second row raises the limit to 2, which lets the request get past the count
    // and reach the check for a chest already opening.
    ExpectRefusals({
        {"a second chest with one allowed", nullptr, nullptr, [&] { session->OpenChest(Open(0, false)); },
         "More than the maximum number of chests being opened"},
        {"a chest already opening", [&](Profile&) { dataManager->Globals()->maximumOpenChests = 2; }, nullptr,
         [&] { session->OpenChest(Open(1, false)); }, "Chest is already opening"},
    });
    (*town->ChestList)[1]->openTime = 0;
    session->OpenChest(Open(0, false));
    // The opening time is the moment the chest will be ready, not its duration: start plus 600
    // seconds.
    EXPECT_EQ((*town->ChestList)[0]->openTime, SampleNow + 600);
    // Chest 1 was reset to 0, which means not opening, so only chest 0 counts.
    EXPECT_EQ(session->ChestOpeningCount(), 1);
}

TEST_F(ChestRules, ChestsAddedBoughtAndCollectedPayOutTheirCards) {
    // The event chest is built here and added to the profile, and as the test opens index 0, it
    // relies on the list having no other entry before it.
    auto eventChest = std::make_shared<Profile::EventCardMap>();
    eventChest->cardMap = Cards({{"mill", 2}});
    town->EventCards->cardMapList->push_back(eventChest);
    session->OpenEventChest(With<C::OpenEventChestAction, C::OpenEventChestCommand>([](auto& c) { c.index = 0; }));
    EXPECT_THAT(TakeTrace(), ElementsAre("OpenEventChest.Before", "AddCards.Before mill 2", "AddCards.After mill 2", "OpenEventChest.After"));
    EXPECT_TRUE(town->EventCards->cardMapList->empty());
    // Three mill cards from the sample and two from the chest.
    EXPECT_EQ(town->GetCurrency("mill"), 5);

    session->CollectRetentionChest(std::make_shared<C::CollectRetentionChestAction>());
    // The retention chest is reported before its cards are added, while a friend's card below is
    // reported between the Before and After of the addition.
    EXPECT_THAT(TakeTrace(), ElementsAre("ChestUnlockWaited Retention", "AddCards.Before park 2", "AddCards.After park 2"));
    EXPECT_EQ(town->RetentionChestCards->lastCollected, SampleNow);

    session->AddReceivedCards(std::make_shared<C::AddCardsAction>("tower", 1));
    EXPECT_THAT(TakeTrace(), ElementsAre("AddCards.Before tower 1", "ChestUnlockWaited Friend", "AddCards.After tower 1"));

    // The chest costs 20 and the town holds 10, so this makes 30 and leaves 10 after the purchase.
    town->AddCurrency("hard", 20);
    // Buying takes the price only. The cards arrive in a second step, when the response with the
    // chest's contents is handed to PurchaseChestComplete.
    session->PurchaseChest(With<C::PurchaseChestAction, C::PurchaseChestCommand>([](auto& c) { c.identifier = "chest_gold"; }));
    EXPECT_EQ(town->GetCurrency("hard"), 10);
    auto bought = std::make_shared<C::PurchaseChestCompeteAction>();
    // 200 is the HTTP status for success, so the response is treated as a completed purchase.
    bought->StatusCode = 200;
    bought->Response = std::make_shared<C::ChestResponse>(Profile::Chest(Cards({{"bakery", 4}}), "pack_gold", 0));
    session->PurchaseChestComplete(bought);
    // Five cards held plus the four in the response.
    EXPECT_EQ(town->GetCurrency("bakery"), 9);
}

// Two cards with increment 10 when 3 were bought today: 10 × (15 - 6) = 90.
TEST_F(ChestRules, BuyingDailyCardsPaysTheRisingPriceAndCountsThem) {
    // The nth card of the day costs n times the increment. With three bought, the next two are the
    // fourth and fifth, 40 + 50 = 90, the same as the difference of the sums 15 and 6.
    session->PurchaseCard(BuyCards("bakery", 2));
    EXPECT_THAT(TakeTrace(), ElementsAre("PurchaseCard.Before", "CardBought Common", "Deduct.Before soft 90", "Deduct.After soft 90",
                                         "AddPurchasedCards.Before bakery 2", "AddCards.Before bakery 2", "AddCards.After bakery 2",
                                         "AddPurchasedCards.After bakery 2", "PurchaseCard.After"));
    EXPECT_EQ(town->GetCurrency("soft"), 10);
    EXPECT_EQ(town->GetCurrency("bakery"), 7);
    // Today's count rises from 3 to 5 along with the holdings, and the next price is worked out
    // from it.
    EXPECT_EQ((*town->DailyCards->cardMap)["bakery"], 5);
}

TEST_F(ChestRules, ACardPurchaseShortOfSoftCurrencyIsToppedUp) {
    // Cards four to six cost 40 + 50 + 60. The one hard brings 100 soft, so 100 + 100 - 150 leaves
    // 50. The count reaches 6, exactly the daily maximum, which is still allowed.
    session->PurchaseCard(BuyCards("bakery", 3));  // 150 with 100 held: 1 hard
    EXPECT_EQ(town->GetCurrency("soft"), 50);
    EXPECT_EQ(town->GetCurrency("hard"), 9);
}

TEST_F(ChestRules, CardRefusalsFollowTheirQuery) {
    // Four more cards would make 3 + 4 = 7 against a maximum of 6, so that row fails on the count.
    // The last row stays within it but removes all hard currency, which leaves the 50 missing soft
    // uncovered.
    ExpectRefusals({
        {"over today's maximum", nullptr, [&] { return session->CanPurchaseCard("bakery", 4, Mode::UseHard); },
         [&] { session->PurchaseCard(BuyCards("bakery", 4)); }, "Cannot add: 4: cards of type: bakery: as it would exceed the maximum: 6"},
        {"not a daily card", nullptr, nullptr, [&] { session->PurchaseCard(BuyCards("park", 1)); }, "cardId: park: is not a valid daily card"},
        {"hard cannot cover", [](Profile& p) { p.RemoveCurrency("hard", 10); },
         [&] { return session->CanPurchaseCard("bakery", 3, Mode::UseHard); }, [&] { session->PurchaseCard(BuyCards("bakery", 3)); },
         "Cannot purchase: 3: bakery: cards. Call CanPurchaseCard() first"},
    });
}

TEST_F(ChestRules, DecorationsComeFromStockOrArePlacedAndThenCharged) {
    // Raises soft to 1000, enough to pay 550 for the second fountain without an exchange that
    // would add lines to the trace.
    town->AddCurrency("soft", 900);
    auto fromStock = Place("fountain", 5, 6);
    session->AddDecoration(fromStock);
    EXPECT_THAT(TakeTrace(), ElementsAre("AddDecoration.Before", "AddDecoration.After"));
    // The action itself records where the decoration came from: set when it was taken from stock,
    // unset when it was paid for.
    ASSERT_TRUE(fromStock->profileDecoration);
    EXPECT_EQ(town->GetCurrency("fountain"), 0);
    // None left: placed first, so the price counts it: 5 placed - 2 granted = 3, 100 + 50 × 9.
    auto bought = Place("fountain", 7, 8);
    session->AddDecoration(bought);
    EXPECT_THAT(TakeTrace(), ElementsAre("AddDecoration.Before", "Deduct.Before soft 550", "Deduct.After soft 550", "AddDecoration.After"));
    EXPECT_FALSE(bought->profileDecoration);
    EXPECT_EQ(town->DecorationList->size(), 5u);
    // 1000 - 550; the first fountain took one from stock and cost nothing.
    EXPECT_EQ(town->GetCurrency("soft"), 450);
    auto placed = town->GetDecoration(7, 8);
    ASSERT_TRUE(placed);
    // A newly placed decoration starts with r at 0, as the add command carries no value for it.
    EXPECT_EQ(placed->r, 0);
}

TEST_F(ChestRules, DecorationPurchasesExchangeOnlyForASoftShortfall) {
    struct Case {
        const char* name;
        std::string id;
        int amount, extraSoft;
        std::vector<std::string> trace;
        int soft, hard, stock;
    } cases[] = {
        {"soft, short of 300 by 200", "fountain", 2, 0,
         {"PurchaseDecoration.Before", "Exchange.Before 2 hard for 200 soft", "Deduct.Before hard 2", "Deduct.After hard 2",
          "Add.Before soft 200", "Add.After soft 200", "Exchange.After 2 hard for 200 soft", "DecorationPurchased fountain water 2 0",
          "Deduct.Before soft 300", "Deduct.After soft 300", "PurchaseDecoration.Before", "PurchaseDecoration.After",
          "PurchaseDecoration.After"},
         0, 8, 3},
        {"soft, enough held", "fountain", 1, 200,
         {"PurchaseDecoration.Before", "Deduct.Before soft 300", "Deduct.After soft 300", "PurchaseDecoration.Before",
          "PurchaseDecoration.After", "PurchaseDecoration.After"},
         0, 10, 2},
        {"hard", "statue", 1, 0,
         {"PurchaseDecoration.Before", "Deduct.Before hard 5", "Deduct.After hard 5", "DecorationPurchased statue art 5 0",
          "PurchaseDecoration.Before", "PurchaseDecoration.After", "PurchaseDecoration.After"},
         100, 5, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        town = SampleTown();
        // Added before the town is handed over. In the second row it makes exactly 300, the price,
        // which tests the boundary where no exchange is needed.
        town->AddCurrency("soft", c.extraSoft);
        session->SetOriginalPlayerProfile(town);
        session->PurchaseDecoration(BuyDecoration(c.id, c.amount));
        EXPECT_EQ(TakeTrace(), c.trace);
        EXPECT_EQ(town->GetCurrency("soft"), c.soft);
        EXPECT_EQ(town->GetCurrency("hard"), c.hard);
        EXPECT_EQ(town->GetCurrency(c.id), c.stock);
    }
}

TEST_F(ChestRules, DecorationsMoveAndGoBackIntoStock) {
    // The command's x and y name the decoration to move, while the nested decoration carries the
    // target position and the new r.
    auto move = With<C::MoveDecorationAction, C::MoveDecorationCommand>([](auto& c) {
        c.x = 1;
        c.y = 1;
        c.decoration = std::make_shared<Profile::Decoration>();
        c.decoration->x = 9;
        c.decoration->y = 4;
        c.decoration->r = 90;
    });
    session->MoveDecoration(move);
    const auto moved = town->GetDecoration(9, 4);
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->r, 90);
    auto store = With<C::DemolishDecorationAction, C::DemolishDecorationCommand>([](auto& c) {
        // Both positions hold fountains in the sample, so storing them takes the stock from 1 to 3
        // and leaves one of three decorations on the map.
        c.decorations = {Profile::Coordinate(2, 2, true), Profile::Coordinate(3, 3, true)};
    });
    session->StoreDecoration(store);
    EXPECT_EQ(town->DecorationList->size(), 1u);
    EXPECT_EQ(town->GetCurrency("fountain"), 3);
    // The same action again finds nothing at those positions, and the missing decoration surfaces
    // as a null reference error.
    EXPECT_EQ(ErrorOf([&] { session->StoreDecoration(store); }), "Object reference not set to an instance of an object");
}

TEST_F(ChestRules, StorePurchasesExchangesAndOffersPayOutTheirRows) {
    // Local commands give the purchase only an identifier and a resource, which select the row to
    // pay out.
    struct GemsCommand : C::PurchaseCommand {
        std::string Id() const override { return "gems_small"; }
        std::string Resource() const override { return "purchase-exchange"; }
    };
    struct CoinsCommand : C::PurchaseCommand {
        std::string Id() const override { return "coins_small"; }
        std::string Resource() const override { return "purchase-exchange"; }
    };
    auto purchase = std::make_shared<C::PurchaseAction>();
    purchase->Command = std::make_shared<GemsCommand>();
    session->Purchase(purchase);
    // The row pays 50 hard on top of 10, and two bakery cards on top of five.
    EXPECT_EQ(town->GetCurrency("hard"), 60);
    EXPECT_EQ(town->GetCurrency("bakery"), 7);
    auto exchange = std::make_shared<C::DeductExchangeAction>();
    exchange->Command = std::make_shared<CoinsCommand>();
    // This step only takes the price of 10 hard. Soft stays at 100, as the 600 after the starter
    // offer's 500 shows further down.
    session->DeductExchange(exchange);
    EXPECT_EQ(town->GetCurrency("hard"), 50);
    // Drops the announcements of the two purchases above, so the next comparison sees the offer's
    // lines alone.
    TakeTrace();

    // A free offer pays out and is removed; a priced one takes its price first.
    session->PurchaseOffer(BuyOffer("starter"));
    EXPECT_THAT(TakeTrace(), ElementsAre("PurchaseOffer.Before", "Add.Before soft 500", "Add.After soft 500", "AddDecorationCurrency.Before",
                                         "AddDecorationCurrency.After", "PurchaseOffer.After"));
    EXPECT_EQ(town->GetCurrency("soft"), 600);
    EXPECT_EQ(town->GetCurrency("fountain"), 2);
    EXPECT_TRUE(town->OfferList->empty());
    // The offer list is empty by now, so this offer is found without an entry in the profile's
    // list. Its price of 5 hard is taken before the cards are added.
    session->PurchaseOffer(BuyOffer("deal"));
    EXPECT_THAT(TakeTrace(), ElementsAre("PurchaseOffer.Before", "Deduct.Before hard 5", "Deduct.After hard 5", "AddCards.Before bakery 3",
                                         "AddCards.After bakery 3", "PurchaseOffer.After"));
    EXPECT_EQ(town->GetCurrency("bakery"), 10);
}

TEST_F(ChestRules, RefreshedDailyCardsReplaceTodaysList) {
    auto refresh = std::make_shared<C::RefreshDailyCardsAction>();
    refresh->Response = std::make_shared<C::RefreshDailyCardsResponse>();
    refresh->Response->dailyCards = std::make_shared<Profile::DailyCardPack>();
    refresh->Response->dailyCards->cardMap = Cards({{"tower", 0}});
    session->RefreshDailyCards(refresh);
    // Compares the pointers, so the profile must hold the very pack from the response and not a
    // copy of its cards.
    EXPECT_EQ(town->DailyCards, refresh->Response->dailyCards);
    // Nothing of the new pack has been bought today, so the first card costs one increment, 10 ×
    // (1 - 0).
    EXPECT_EQ(session->GetCardPurchaseCost("tower", 1), 10);
}

}  // namespace
}  // namespace Fennmoor::SessionTests
