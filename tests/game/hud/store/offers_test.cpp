// The special offer from content/ over the recording platform store: the contents and plus sets
// of each mix of rewards, the reservation (412 goes on, any other failure gives the screen back),
// the purchase that opens the answer's chest first, and what the popup and the store do at its end.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "game/data/records/economy/DataStorageOffer.hpp"
#include "game/hud/store/Offers.hpp"
#include "game/session/commands/GameCommands.hpp"
#include "tests/game/hud/store/store_fixture.hpp"

namespace Fennmoor::HudTests {
namespace {

// Also the `iap` of the offer's data row. The platform store must know this product before a
// purchase of it can start.
constexpr const char* kProduct = "offer.bundle";
constexpr int kDuration = 3600;

class OfferRecorder : public Quorvale::NotificationManagement::INotificationListener {
public:
    // Where the offer was bought ("Popup" or "Store") and the seconds it still had left at that
    // moment.
    std::vector<std::pair<std::string, int>> successes;
};

// A purchase takes two commands with the platform in between: the reservation is answered, the
// platform delivers a receipt, and the receipt goes out in a second command whose answer ends the
// purchase. Tests must feed these steps in that order.
class OffersTest : public PurchaseTest {
protected:
    void SetUp() override {
        // Set before the base `SetUp()`, which prepares the platform store; added later, the
        // product would come too late for it.
        extraProducts = {kProduct};
        PurchaseTest::SetUp();
        map->Listen<NotificationOfferIapSuccess>(
            &offerRecorder,
            std::function<void(const NotificationOfferIapSuccess&)>([this](const NotificationOfferIapSuccess& n) {
                offerRecorder.successes.emplace_back(n.reason, n.time);
            }));
        Shop({{"hard", 50}, {"soft", 500}}, "pack_bronze");
    }
    void TearDown() override {
        map->StopListener(&offerRecorder);
        PurchaseTest::TearDown();
    }
    // The town's current offer "deal", started now, with these rewards.
    void Shop(std::vector<DataStorageOffer::ItemGroup> items, const std::string& chest) {
        // An offer needs two halves joined by the id "deal": this data row, which says what it
        // contains and how long it lasts, and the town's record further down, which says when it
        // began.
        auto row = std::make_shared<DataStorageOffer>();
        row->id = "deal";
        row->iap = kProduct;
        row->duration = kDuration;
        row->rewardCardPack = chest;
        row->rewardItemList = std::move(items);
        // The map is handed out as const, and the cast lets a test put in its own row. Calling
        // `Shop` again replaces "deal", which the contents table relies on, since `SetUp()` has
        // already stored one.
        auto& offers = const_cast<DataManager::Map<DataStorageOffer>&>(initialiser->dataManager->OfferMap());
        offers.SetItem(row->id, row);
        town->OfferList->clear();
        auto offer = std::make_shared<Profile::Offer>();
        offer->offerId = "deal";
        // The offer runs from the session's clock, so tests age it by moving `session->now` rather
        // than by waiting.
        offer->offerDate = static_cast<int>(session->now);
        town->OfferList->push_back(offer);
    }
    // `continued` counts the popup's completion callback, which comes after the fade-out and not
    // at the moment of purchase.
    std::shared_ptr<Hud::OffersPanel> OpenPopup() {
        hud->OpenOffers(*town->CurrentOffer(), [this] { ++continued; });
        Loaded();
        return Open<Hud::OffersPanel>();
    }
    // Works for both hosts, since the popup and the store's offer section each hold an `Offers`
    // with the same button.
    void Buy(Hud::Offers& offers) { offers.OffersPanelData->buyButton->pressedAction.Raise(); }
    static std::string ChestAnswer() { return R"({"cardMap":{"bakery":2},"packId":"pack_bronze","duration":0})"; }

    OfferRecorder offerRecorder;
    int continued = 0;
};

struct ContentsCase {
    const char* name;
    std::vector<DataStorageOffer::ItemGroup> items;
    const char* chest;
    // One bit for each kind of content. Soft alone gives 2 and hard with soft gives 3, so hard is
    // 1 and soft is 2; the chest and the decoration share 4 and 8.
    unsigned contents;
    // The contents without their highest bit, as no plus follows the last one shown. 13 is 8 + 4 +
    // 1, which leaves 5; a single content or none leaves 0.
    unsigned plus;
};
void PrintTo(const ContentsCase& c, std::ostream* os) { *os << c.name; }
class ContentsTable : public OffersTest, public ::testing::WithParamInterface<ContentsCase> {};

TEST_P(ContentsTable, EveryContentButTheLastCarriesAPlus) {
    Shop(GetParam().items, GetParam().chest);
    auto popup = OpenPopup();
    ASSERT_TRUE(popup);
    ASSERT_TRUE(popup->offers);
    auto& d = *popup->offers->OffersPanelData;
    EXPECT_EQ(static_cast<unsigned>(d.offersSelector->bitmask), GetParam().contents);
    EXPECT_EQ(static_cast<unsigned>(d.offersPlusSelector->bitmask), GetParam().plus);
}

INSTANTIATE_TEST_SUITE_P(
    Offers, ContentsTable,
    ::testing::Values(ContentsCase{"SoftOnly", {{"soft", 500}}, "", 2, 0},
                      ContentsCase{"HardAndSoft", {{"hard", 50}, {"soft", 500}}, "", 3, 1},
                      ContentsCase{"AllFour", {{"hard", 50}, {"soft", 500}, {"fountain", 1}}, "pack_bronze", 15, 7},
                      ContentsCase{"HardChestDecoration", {{"hard", 50}, {"fountain", 1}}, "pack_bronze", 13, 5},
                      ContentsCase{"Nothing", {}, "", 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OffersTest, AReservationAnswered412GoesOnLikeASuccess) {
    auto popup = OpenPopup();
    ASSERT_TRUE(popup);
    Buy(*popup->offers);
    EXPECT_TRUE(Busy());
    ASSERT_EQ(SentOf<Common::ReserveOfferCommand>().size(), 1u);
    // True means that the failure was dealt with here and does not reach the session, so the
    // purchase starts just as it would after a success.
    EXPECT_TRUE(sender.Fail(412));
    EXPECT_EQ(platform->Calls().back(), std::string("InitiatePurchase(") + kProduct + ")");
}

TEST_F(OffersTest, AFailedReservationGivesTheScreenBackAndBuysNothing) {
    auto popup = OpenPopup();
    ASSERT_TRUE(popup);
    Buy(*popup->offers);
    // Taken after the tap, so an unchanged count later shows that the failed reservation started
    // no platform purchase.
    const auto asked = platform->Calls().size();
    EXPECT_FALSE(sender.Fail(500)) << "the error stays the session's to show";
    EXPECT_FALSE(Busy());
    EXPECT_EQ(platform->Calls().size(), asked);
}

TEST_F(OffersTest, AnAnswerWithoutAChestEndsNoChestAndClosesThePopup) {
    auto popup = OpenPopup();
    ASSERT_TRUE(popup);
    Buy(*popup->offers);
    // Answers the reservation. Only then is the platform asked, so there is something for
    // `Deliver()` to bring.
    sender.Answer();
    platform->Deliver();
    auto sent = SentOf<Common::PurchaseIapOfferCommand>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->receipt, std::string("receipt-") + kProduct + "-1") << "the receipt travels in the command";
    EXPECT_EQ(platform->Calls().back(), std::string("InitiatePurchase(") + kProduct + ")") << "pending until taken";
    // Time passes while the receipt command is still out, and the refresh lets the popup see it:
    // 3600 - 100 leaves the 3500 seconds reported below.
    session->now += 100;
    popup->Refresh();
    // The offer's row does name a chest, but this answer carries none. The answer decides, so no
    // chest opens and the popup closes straight away.
    sender.Answer();
    EXPECT_EQ(platform->Calls().back(), std::string("ConfirmPendingPurchase(") + kProduct + ")");
    EXPECT_FALSE(Busy());
    EXPECT_EQ(offerRecorder.successes, (std::vector<std::pair<std::string, int>>{{"Popup", kDuration - 100}}))
        << "the seconds left at completion";
    EXPECT_TRUE(popup->Closing());
    Settle();
    EXPECT_EQ(continued, 1) << "the on-arrival chain goes on once it has faded out";
}

TEST_F(OffersTest, AnAnswerWithAChestOpensItFirstAndClosesTheStore) {
    std::vector<Hud::StoreResult> results;
    hud->OpenStore([&](Hud::StoreResult r, std::string, int) { results.push_back(r); }, Section::Offers);
    Loaded();
    auto store = Open<Hud::StorePanel>();
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->offers);
    sender.sent.clear();  // the store's own refresh of today's cards
    Buy(*store->offers);
    sender.Answer();
    platform->Deliver();
    // This time the answer carries the cards of a chest, so the store closes to make way for the
    // opening.
    sender.Answer(ChestAnswer());
    ASSERT_EQ(offerRecorder.successes.size(), 1u);
    EXPECT_EQ(offerRecorder.successes[0].first, "Store");
    EXPECT_EQ(platform->Calls().back(), std::string("ConfirmPendingPurchase(") + kProduct + ")");
    EXPECT_FALSE(Busy());
    // The store's opener hears a plain `Closed`; the purchase itself is reported through the
    // notification recorded above.
    EXPECT_EQ(results, std::vector<Hud::StoreResult>{Hud::StoreResult::Closed});
    Loaded();
    EXPECT_TRUE(Open<Hud::ChestOpening>()) << "the offer's chest opens";
}

TEST_F(OffersTest, AnOfferThatRunsOutClosesThePopupButOnlyHidesTheStoresSection) {
    auto popup = OpenPopup();
    ASSERT_TRUE(popup);
    // One second past the end. The offer's end is noticed in `Refresh()`, so moving the clock
    // alone would change nothing on the screen.
    session->now += kDuration + 1;
    popup->Refresh();
    EXPECT_TRUE(popup->Closing());
    Settle();

    // Turns the clock back to the start of the same offer, so that it is running again when the
    // store opens.
    session->now = town->CurrentOffer()->offerDate;
    hud->OpenStore(nullptr, Section::Offers);
    Loaded();
    auto store = Open<Hud::StorePanel>();
    ASSERT_TRUE(store);
    using Toggle = Quorvale::Ui::UiDataStorageNodeSelectorToggle::State;
    EXPECT_EQ(store->StorePanelData->offersSelector->CurrentState(), Toggle::On);
    session->now += kDuration + 1;
    store->Refresh();
    EXPECT_EQ(store->StorePanelData->offersSelector->CurrentState(), Toggle::Off);
    // The store has other sections to show, so it stays open where the popup, which holds only the
    // offer, had to close.
    EXPECT_FALSE(store->Closing());
}

}  // namespace
}  // namespace Fennmoor::HudTests
