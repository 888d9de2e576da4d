// The chest confirmation popup from content/: its entries and the grid that fills one node a
// frame, the cost and confirm text each frame, and where confirming leads.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "framework/ui/nodes/UiDataStorageNodeList.hpp"
#include "game/data/records/economy/DataStorageCardPack.hpp"
#include "tests/game/hud/rewards/rewards_fixture.hpp"

namespace Fennmoor::HudTests {
namespace {

using Popup = Hud::PopupChestOpeningPanel;
using Result = Hud::ChestOpeningResult;
using Toggle = Quorvale::Ui::UiDataStorageNodeSelectorToggle::State;
constexpr int kWaiting = 0;  // the sample's waiting chest (pack_bronze)
constexpr int kOpening = 1;  // its opening chest, due in 600 s

// Each callback appends to results instead of setting a flag, so a test can tell no report, one
// report and a repeated report apart.
class ChestConfirmationTest : public RewardsTest {
protected:
    void SetUp() override {
        // The pack is changed after the base set-up and before a test opens a popup, so the popups
        // that read pack_bronze see these four groups.
        RewardsTest::SetUp();
        // A common group, a rare building and both currencies.
        initialiser->dataManager->CardPackMap().Item("pack_bronze")->groupList = {
            {"common", 5}, {"mill", 2}, {"soft", 100}, {"hard", 3}};
    }
    // The callback goes to the HUD before the load is awaited. The result is null when no popup is
    // open afterwards, which is why callers assert on it before using it.
    std::shared_ptr<Popup> OpenSlot(int index) {
        hud->OpenPopupChestOpening([this](Result r) { results.push_back(r); }, index);
        Loaded();
        return Open<Popup>();
    }
    void TearDown() override {
        // An open popup still holds its picture's load: it goes as it would on the map.
        while (auto popup = Open<Popup>()) {
            // Closing needs the settle that follows before the loop asks for an open popup again,
            // as the loop ends only when none is found.
            popup->Close();
            Settle();
        }
        // The base tear-down comes last because the loop above still works through the HUD.
        RewardsTest::TearDown();
    }
    static std::string Key(const std::shared_ptr<Quorvale::Ui::UiDataStorageNodeText>& node) {
        return std::string(node->text.Value().Key());
    }
    std::vector<Result> results;
};

// The first entry is the sum of the card groups, 5 common + 2 mill = 7. The mill's 2 then appear
// again as the rare entry. Adding the 100 soft and 3 hard to the sum would give 110.
TEST_F(ChestConfirmationTest, TheEntriesCountCardsApartFromTheCurrencies) {
    auto popup = OpenSlot(kWaiting);
    ASSERT_TRUE(popup);
    std::vector<std::pair<std::string, int>> entries;
    // Copying the entries into plain pairs lets one comparison check names, counts, order and
    // length together.
    for (const auto& e : popup->chestCellList) entries.emplace_back(e.cardRarity, e.numberOfCards);
    EXPECT_EQ(entries, (std::vector<std::pair<std::string, int>>{{"loc_chestopening_cards", 7},
                                                                  {"loc_chestopening_rare", 2},
                                                                  {"loc_store_soft_currency_title", 100},
                                                                  {"loc_store_hard_currency_title", 3}}))
        << "seven cards, not 110";
    // The pack's 100 soft is expected outside the grid as well, in its own text with its selector
    // switched on.
    EXPECT_EQ(popup->ChestOpeningPanelData->softCurrencySelector->CurrentState(), Toggle::On);
    EXPECT_EQ(popup->ChestOpeningPanelData->cardSoftCostText->text.Value(), "100");
    EXPECT_EQ(Key(popup->ChestOpeningPanelData->chestTypeText), "loc_chests_bronze");
}

TEST_F(ChestConfirmationTest, FourEntriesFillTheGridInSixFrames) {
    auto popup = OpenSlot(kWaiting);
    ASSERT_TRUE(popup);
    // An entry exists before its cell does, so counting list entries would give four from the
    // start. Only entries that already have a cell are counted.
    auto built = [&] {
        int cells = 0;
        for (const auto& e : popup->chestCellList) cells += e.cell ? 1 : 0;
        return std::make_pair(static_cast<int>(popup->rowList.size()), cells);
    };
    // Each pair is {rows, cells}. A new row takes a frame of its own and each cell takes another,
    // three cells to a row. The fourth entry therefore needs a second row: 2 rows + 4 cells = 6
    // steps between the seven states.
    const std::vector<std::pair<int, int>> frames{{0, 0}, {1, 0}, {1, 1}, {1, 2}, {1, 3}, {2, 3}, {2, 4}};
    // The HUD may already have refreshed the popup in the frame it opened.
    const auto start = std::find(frames.begin(), frames.end(), built());
    // The search may land on a later state than {0, 0}. It must land on one of them, since the
    // loop steps on from start and may not do so from the end.
    ASSERT_NE(start, frames.end());
    for (auto expected = start + 1; expected != frames.end(); ++expected) {
        popup->Refresh();
        // The number in the message is the index into frames, not the count of refreshes made
        // here. The two differ when the popup was already refreshed on opening.
        EXPECT_EQ(built(), *expected) << "frame " << (expected - frames.begin());
    }
    popup->Refresh();
    EXPECT_EQ(built(), frames.back()) << "nothing more once full";
    auto& second = *popup->rowList[1];
    // Three of the four entries fill the first row, which leaves one node for the second.
    EXPECT_EQ(second.nodeList.Count(), 1);
}

TEST_F(ChestConfirmationTest, ShortOfHardCurrencyTheStoreOpensAtHardAndNothingIsReported) {
    auto popup = OpenSlot(kOpening);
    ASSERT_TRUE(popup);
    // The cost is read from the session rather than written out, as it falls with the time left.
    // It must be above zero here, or cost - 1 would be negative and the popup would not be short
    // of currency.
    const int cost = session->GetChestUnlockCost(kOpening);
    ASSERT_GT(cost, 0);
    // One below the cost is the highest balance that still cannot pay, so this checks the
    // boundary.
    SetBalance("hard", cost - 1);
    // The popup is already open, so the new balance reaches its texts through a refresh.
    popup->Refresh();
    EXPECT_EQ(Key(popup->ChestOpeningPanelData->confirmText), "loc_popups_confirm_open_store");
    EXPECT_EQ(popup->ChestOpeningPanelData->hardCostText->text.Value(), std::to_string(cost));
    popup->ChestOpeningPanelData->confirmButton->pressedAction.Raise();
    Loaded();
    auto store = Open<Hud::StorePanel>();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->CurrentSection(), Hud::Section::HardCurrency);
    // Settling before the check gives a late report time to arrive, so the empty list covers the
    // move to the store as well.
    Settle();
    EXPECT_TRUE(results.empty());
}

TEST_F(ChestConfirmationTest, ACostThatReachesNothingHidesThePriceAndSucceedsWithoutHardCurrency) {
    auto popup = OpenSlot(kOpening);
    ASSERT_TRUE(popup);
    // With no hard currency at all even a cost of 1 could not be paid, so the success below can
    // only come from a cost of zero.
    SetBalance("hard", 0);
    // The chest is due at 600 s, and 601 puts the clock one second past that.
    session->now = SessionTests::SampleNow + 601;
    ASSERT_EQ(session->GetChestUnlockCost(kOpening), 0);
    popup->Refresh();
    EXPECT_EQ(popup->ChestOpeningPanelData->priceToggle->CurrentState(), Toggle::Off);
    EXPECT_EQ(Key(popup->ChestOpeningPanelData->confirmText), "loc_popups_chestopen_confirm");
    // The result is compared before Settle runs, which fixes the order: the report comes first,
    // and the popup is gone only after the settle.
    popup->ChestOpeningPanelData->confirmButton->pressedAction.Raise();
    EXPECT_EQ(results, std::vector<Result>{Result::Success}) << "reported as it starts closing";
    Settle();
    EXPECT_EQ(Open<Popup>(), nullptr);
}

TEST_F(ChestConfirmationTest, TheStoreAskedForSoftStillOpensAtHard) {
    auto popup = OpenSlot(kWaiting);
    ASSERT_TRUE(popup);
    // The store is asked for directly, without the confirm button, and with a section other than
    // the one expected, so the argument cannot be what selects it.
    popup->OpenStore(Hud::Section::SoftCurrency);
    Loaded();
    auto store = Open<Hud::StorePanel>();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->CurrentSection(), Hud::Section::HardCurrency);
}

struct PurchaseCase {
    const char* name;
    int hard;
    Result result;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in
// failures instead of the struct's raw bytes.
void PrintTo(const PurchaseCase& c, std::ostream* os) { *os << c.name; }
class PurchaseTable : public ChestConfirmationTest, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(PurchaseTable, APurchaseReportsWhetherItCanBePaid) {
    // The 5 passed with the chest lies between the two balances used: 10 covers it and 3 does not.
    // The balance is set before the popup opens, so no refresh is needed.
    SetBalance("hard", GetParam().hard);
    hud->OpenPopupBuyChest("chest_gold", 5, [this](Result r) { results.push_back(r); });
    Loaded();
    auto popup = Open<Popup>();
    ASSERT_TRUE(popup);
    EXPECT_EQ(Key(popup->ChestOpeningPanelData->chestTypeText), "loc_chests_chest_gold");
    popup->ChestOpeningPanelData->confirmButton->pressedAction.Raise();
    // Being short is reported through the callback here, unlike for a chest slot, where the store
    // opens and nothing is reported.
    EXPECT_EQ(results, std::vector<Result>{GetParam().result});
}

INSTANTIATE_TEST_SUITE_P(Purchase, PurchaseTable,
                         ::testing::Values(PurchaseCase{"Affordable", 10, Result::Success},
                                           PurchaseCase{"Short", 3, Result::CannotAfford}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChestConfirmationTest, AnEventPrizeWithoutAPackInRangeShowsNothing) {
    hud->OpenPopupEventChest([this](Result r) { results.push_back(r); }, "prize_far");
    Loaded();
    auto popup = Open<Popup>();
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->chestCellList.empty());
    const std::string title = Key(popup->ChestOpeningPanelData->chestTypeText);
    // The prefix is 22 characters long, hence the length given to substr. The check on the last
    // character covers the end of the key separately.
    EXPECT_EQ(title.substr(0, 22), "loc_eventlocalisation_");
    EXPECT_EQ(title.back(), '_');
    popup->ChestOpeningPanelData->confirmButton->pressedAction.Raise();
    // Confirming must still close the popup although it has no entries and reports nothing. Both
    // are checked after the settle, when a late report would have arrived.
    Settle();
    EXPECT_TRUE(results.empty()) << "an event chest reports nothing";
    EXPECT_EQ(Open<Popup>(), nullptr);
}

}  // namespace
}  // namespace Fennmoor::HudTests
