// The spend confirmation popup from content/: the hard cost it shows and asks for (the caller's,
// the exchange fixed at set-up, the time cost each frame), the confirm text, and where confirming
// leads in each mode.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/game/hud/store/store_fixture.hpp"

namespace Fennmoor::HudTests {
namespace {

using Popup = Hud::PopupSpendPanel;
using Mode = Hud::SpendPanelMode;
using Result = Hud::SpendPanelResult;

// Opens the popup through the HUD and reads back its text nodes, the results handed to the
// callback and the purchase notifications caught by the fixture's recorder. A table row holds one
// opening, from the balances to the expected texts, result and store section, and one
// parameterised test takes the row through open, refresh, confirm and settle. The tests after it
// cover what a row cannot hold: a moving clock, a balance that changes while the popup is open,
// and closes that do not come from the confirm button. Panels load over frames, so Loaded has to
// run before a popup is looked up.
struct SpendCase {
    std::string name;
    Mode mode;
    int hard, soft;                     // balances
    int hardCost, exchange, accumulated, softOffset;
    int endIn;                          // seconds from now; 0: no time cost
    ReasonsForPurchasing reason;
    std::string shownHard;              // "" for the free text
    std::string shownSoft;
    bool short_;
    Result result;
    std::optional<Section> store;       // opened on confirming
};
void PrintTo(const SpendCase& c, std::ostream* os) { *os << c.name; }

class SpendTableTest : public StoreTest, public ::testing::WithParamInterface<SpendCase> {};

TEST_P(SpendTableTest, ShowsTheCostAndConfirmsAsTheBalanceAllows) {
    const auto& c = GetParam();
    SetBalance("hard", c.hard);
    SetBalance("soft", c.soft);
    std::vector<Result> results;
    // The row's end is relative but the popup takes an absolute time in whole seconds. Zero stays
    // zero, because now + 0 would be a real end time and not the absence of one.
    const int endTime = c.endIn ? static_cast<int>(session->now) + c.endIn : 0;
    hud->OpenPopupSpend(c.reason, c.mode, c.hardCost, c.exchange, endTime, 0, c.softOffset, "loc_x_confirm", "loc_x_title",
                        "loc_x_body", [&](Result r) { results.push_back(r); }, nullptr, c.accumulated, "loc_x_item", "mill");
    Loaded();
    auto popup = Open<Popup>();
    ASSERT_TRUE(popup);
    popup->Refresh();
    auto& d = *popup->SpendPanelData;
    EXPECT_EQ(Key(*d.titleText), "loc_x_title");
    EXPECT_EQ(Key(*d.confirmText), c.short_ ? "loc_popups_confirm_open_store" : "loc_x_confirm");
    if (c.shownHard.empty()) {
        EXPECT_EQ(d.hardCostText->text.Value(), Localised("loc_popups_cost_free"));
        // Assigned and empty is not the same as untouched: the free text has to blank the scene's
        // prefix, which is meant to stand before a number.
        ASSERT_TRUE(d.hardCostText->prefix.Assigned());
        EXPECT_EQ(d.hardCostText->prefix.Value(), "");
    } else {
        EXPECT_EQ(d.hardCostText->text.Value(), c.shownHard);
        EXPECT_FALSE(d.hardCostText->prefix.Assigned()) << "a number keeps the scene's prefix";
    }
    EXPECT_EQ(d.softExchangeText->text.Value(), c.shownSoft);
    d.confirmButton->pressedAction.Raise();
    // No frame has run since the press, so the report must come from within Raise itself.
    // Comparing the whole vector also catches a second report.
    EXPECT_EQ(results, std::vector<Result>{c.result}) << "reported as it starts closing";
    // Confirming may have asked for the store, which has to finish loading before its presence or
    // absence means anything.
    Loaded();
    auto store = Open<Hud::StorePanel>();
    if (c.store) {
        ASSERT_TRUE(store);
        EXPECT_EQ(store->CurrentSection(), *c.store);
    } else {
        EXPECT_FALSE(store);
    }
    // The popup is still closing at this point; its absence can be checked only after the close
    // has run out.
    Settle();
    EXPECT_FALSE(Open<Popup>());
}

constexpr auto kBuild = ReasonsForPurchasing::Building;
// The rows are positional: after the mode come the hard and soft balances, hardCost, exchange,
// accumulated, softOffset and endIn. In the committed row 4 + 7 = 11 exceeds the balance of 10, so
// it is short although it shows 4. In the repair row half a day at 24 is 12, and 150 % of that is
// 18, one more than the 17 held. In the pack row 540 less the 40 held shows 500. Names become test
// name suffixes, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Spend, SpendTableTest,
    ::testing::Values(
        SpendCase{"ExactlyEnoughIsEnough", Mode::Default, 5, 0, 5, 0, 0, 0, 0, kBuild, "5", "0", false, Result::Success, {}},
        SpendCase{"ShortInDefaultOpensTheStore", Mode::Default, 4, 0, 5, 0, 0, 0, 0, kBuild, "5", "0", true,
                  Result::Closed, Section::HardCurrency},
        SpendCase{"ShortOverAPanelOpensTheStore", Mode::Overlapping, 4, 0, 5, 0, 0, 0, 0, kBuild, "5", "0", true,
                  Result::Closed, Section::HardCurrency},
        SpendCase{"ShortOverTheStoreFails", Mode::OverlappingStore, 4, 0, 5, 0, 0, 0, 0, ReasonsForPurchasing::Card, "5",
                  "0", true, Result::Failure, {}},
        // 170 soft short: two bundles of 100.
        SpendCase{"TheSoftShortfallIsExchangedInWholeBundles", Mode::Default, 2, 250, 0, 420, 0, 0, 0, kBuild, "2",
                  "170", false, Result::Success, {}},
        SpendCase{"CommittedHardCountsButIsNotShown", Mode::OverlappingStore, 10, 0, 4, 0, 7, 0, 0,
                  ReasonsForPurchasing::Card, "4", "0", true, Result::Failure, {}},
        SpendCase{"NothingToPayReadsFree", Mode::Default, 0, 0, 0, 0, 0, 0, 0, kBuild, "", "0", false, Result::Success, {}},
        // Half a day at 48 a day.
        SpendCase{"TheTimeLeftIsCharged", Mode::Default, 24, 0, 0, 0, 0, 0, 43200, ReasonsForPurchasing::Production,
                  "24", "0", false, Result::Success, {}},
        // 24 a day, at the sample's event price of 150 %.
        SpendCase{"TheRepairHasItsOwnRate", Mode::Default, 17, 0, 0, 0, 0, 0, 43200, ReasonsForPurchasing::EventCoolDown,
                  "18", "0", true, Result::Closed, Section::HardCurrency},
        // The store's soft pack shows its reward as the soft amount.
        SpendCase{"ThePackShowsItsReward", Mode::OverlappingStore, 9, 40, 8, 0, 0, 540, 0, ReasonsForPurchasing::DollarPack,
                  "8", "500", false, Result::Success, {}}),
    [](const ::testing::TestParamInfo<SpendCase>& info) { return info.param.name; });

class SpendPopupTest : public StoreTest {
protected:
    // Unlike a table row's endIn, endTime is absolute here, with 0 for no time cost. The result
    // can be null, so callers assert on it before use.
    std::shared_ptr<Popup> OpenSpend(ReasonsForPurchasing reason, int hardCost, int exchange, int endTime) {
        hud->OpenPopupSpend(reason, Mode::Default, hardCost, exchange, endTime, 0, 0, "loc_x_confirm", "loc_x_title",
                            "loc_x_body", [this](Result r) { results.push_back(r); }, nullptr, 0, "", "");
        Loaded();
        return Open<Popup>();
    }
    // A member and not a local of OpenSpend, because the popup calls back long after that method
    // has returned.
    std::vector<Result> results;
};

// At 48 a day the 43200 seconds left cost 24 and 21600 cost 12. One second left is a tiny fraction
// of a unit and still costs 1, so the cost is rounded up; at the end and after it the text reads
// free.
TEST_F(SpendPopupTest, TheTimeCostFallsAsTheEndNearsAndIsNothingOncePassed) {
    SetBalance("hard", 100);
    auto popup = OpenSpend(ReasonsForPurchasing::Production, 0, 0, static_cast<int>(session->now) + 43200);
    ASSERT_TRUE(popup);
    auto& cost = *popup->SpendPanelData->hardCostText;
    std::vector<std::string> shown;
    for (int at : {0, 21600, 43199, 43200, 50000}) {
        // Offsets count from SampleNow and not from the last reading, so they do not add up from
        // one pass to the next.
        session->now = SessionTests::SampleNow + at;
        popup->Refresh();
        shown.push_back(cost.text.Value());
    }
    const std::string free = Localised("loc_popups_cost_free");
    EXPECT_EQ(shown, (std::vector<std::string>{"24", "12", "1", free, free}));
}

// With 100 soft against 350 the shortfall is 250, which takes three bundles of 100. At 340 soft
// only 10 are missing and one bundle would do, yet the hard cost stays 3 while the soft text drops
// to 10.
TEST_F(SpendPopupTest, TheExchangeIsFixedAtSetUpWhileTheSoftAmountFollowsTheBalance) {
    SetBalance("hard", 100);
    SetBalance("soft", 100);
    auto popup = OpenSpend(ReasonsForPurchasing::Building, 0, 350, 0);
    ASSERT_TRUE(popup);
    popup->Refresh();
    EXPECT_EQ(popup->hardCost, 3);
    SetBalance("soft", 340);
    popup->Refresh();
    EXPECT_EQ(popup->hardCost, 3) << "not priced again";
    EXPECT_EQ(popup->SpendPanelData->hardCostText->text.Value(), "3");
    EXPECT_EQ(popup->SpendPanelData->softExchangeText->text.Value(), "10");
}

// The popup opens with a hard cost of 0, so the 18 reported can come only from the time cost: half
// a day at 24 is 12, raised to 150 %.
TEST_F(SpendPopupTest, ARepairReportsTheHardCurrencyConfirmedWithItsTimeCost) {
    SetBalance("hard", 100);
    auto popup = OpenSpend(ReasonsForPurchasing::EventCoolDown, 0, 0, static_cast<int>(session->now) + 43200);
    ASSERT_TRUE(popup);
    popup->Refresh();
    popup->SpendPanelData->confirmButton->pressedAction.Raise();
    EXPECT_EQ(results, std::vector<Result>{Result::Success});
    EXPECT_EQ(recorder.dollars, (std::vector<std::pair<ReasonsForPurchasing, int>>{{ReasonsForPurchasing::EventCoolDown, 18}}))
        << "the time cost was paid, so it is reported";
}

TEST_F(SpendPopupTest, TheHudsOwnCloseReportsNothing) {
    auto popup = OpenSpend(ReasonsForPurchasing::Building, 1, 0, 0);
    ASSERT_TRUE(popup);
    popup->Close();
    EXPECT_TRUE(results.empty()) << "a close the HUD forces reports nothing";
    // The popup has an OpenStore method but refuses it by throwing; the way from here to the store
    // is confirming while short.
    EXPECT_THROW(popup->OpenStore(Section::HardCurrency), sys::NotImplementedException);
    Settle();
    EXPECT_TRUE(hud->Interactable()) << "a plain close of a Default popup gives the HUD back";
}

// The close button goes first and the confirm press lands on a popup that is already closing. That
// press must add neither a second result nor a purchase notification.
TEST_F(SpendPopupTest, APopupClosesOnceAndReportsOnce) {
    auto popup = OpenSpend(ReasonsForPurchasing::Building, 1, 0, 0);
    ASSERT_TRUE(popup);
    // Held: an unloaded panel drops its nodes.
    std::shared_ptr<Quorvale::Ui::UiDataStorageNodeButton> confirm = popup->SpendPanelData->confirmButton;
    popup->SpendPanelData->closeButton->pressedAction.Raise();
    confirm->pressedAction.Raise();
    EXPECT_EQ(results, std::vector<Result>{Result::Closed}) << "one close, one report";
    Settle();
    EXPECT_TRUE(recorder.dollars.empty());
}

}  // namespace
}  // namespace Fennmoor::HudTests
