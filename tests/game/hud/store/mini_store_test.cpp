// The shared HUD's mini store from content/ over the recording platform store: the packs in rows of
// three, a purchase that completes the opener's request once the player holds what it asked for,
// a failed or cancelled purchase, the close button, and the reports the opener refuses.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "game/hud/store/MiniStorePanel.hpp"
#include "game/session/commands/GameCommands.hpp"
#include "tests/game/hud/store/store_fixture.hpp"
#include "tests/support/error_capture.hpp"

namespace Fennmoor::HudTests {
namespace {

using MiniStore = SharedManager::SharedHud::MiniStorePanel;

// The map registers and removes handlers by listener address, so this object serves both as the
// key for `Listen` and `StopListener` and as the place where the reported ids are kept.
class GemRecorder : public Quorvale::NotificationManagement::INotificationListener {
public:
    std::vector<std::string> ids;
};

// Drives a purchase in the steps the real one takes: a press starts it, `platform->Deliver()`
// brings the store's result, and `sender.Answer()` or `Fail()` gives the backend's verdict. Tests
// look at the state between those steps.
class MiniStoreTest : public PurchaseTest {
protected:
    void SetUp() override {
        PurchaseTest::SetUp();
        map->Listen<NotificationGemIapSuccess>(
            &gems, std::function<void(const NotificationGemIapSuccess&)>(
                       [this](const NotificationGemIapSuccess& n) { gems.ids.push_back(n.id); }));
    }
    // A store left open by a test is closed and allowed to fade while the listener is still
    // registered. The listener must then go before the fixture does, because its handler captures
    // `this`.
    void TearDown() override {
        if (auto store = Shown()) store->Close();
        Settle();
        map->StopListener(&gems);
        PurchaseTest::TearDown();
    }
    SharedManager::SharedHud& Shared() { return map->Hud(); }
    // Searches the shared HUD's own panels, not those of `hud`, and gives null when no mini store
    // is among them.
    std::shared_ptr<MiniStore> Shown() {
        for (const auto& panel : Shared().panelList)
            if (auto store = std::dynamic_pointer_cast<MiniStore>(panel)) return store;
        return nullptr;
    }
    // `required` is the total the player should end up holding, not the amount to buy. The
    // callback counts completions, so a test can tell none from one and one from two.
    std::shared_ptr<MiniStore> OpenMiniStore(int required) {
        Shared().OpenMiniStore(required, [this] { ++completed; });
        EXPECT_TRUE(Frames([&] { return Shared().panelHandleList.empty(); }));
        return Shown();
    }
    // The list is nested: each node of `hardRowList` is itself a list holding up to three packs,
    // so the rows are searched in turn. Null means that no row has the pack.
    std::shared_ptr<Cell> PackCell(MiniStore& store, const std::string& id) {
        for (const auto& row : store.StorePanelData->hardRowList->nodeList)
            if (auto cell = CellOf(*std::dynamic_pointer_cast<List>(row), id)) return cell;
        return nullptr;
    }

    GemRecorder gems;
    int completed = 0;
};

TEST_F(MiniStoreTest, SevenPacksFillRowsOfThreeThreeAndOneWithTheirRewardAndPrice) {
    auto store = OpenMiniStore(10);
    ASSERT_TRUE(store);
    auto& d = *store->StorePanelData;
    std::vector<std::pair<std::string, int>> rows;
    for (const auto& node : d.hardRowList->nodeList) {
        auto row = std::dynamic_pointer_cast<List>(node);
        ASSERT_TRUE(row);
        rows.emplace_back(row->customIdentifier, row->nodeList.Count());
    }
    // Seven packs split as 3 + 3 + 1, and each row's identifier is its index as text, counted from
    // "0".
    EXPECT_EQ(rows, (std::vector<std::pair<std::string, int>>{{"0", 3}, {"1", 3}, {"2", 1}}));
    // The panel's data names a node once, while each pack shows its own text, so the node is
    // looked up inside that pack's cell.
    auto text = [&](const std::string& id, const auto& node) {
        return std::string(
            PackCell(*store, id)->FindNode<Quorvale::Ui::UiDataStorageNodeRawText>(node.get())->text.Value());
    };
    EXPECT_EQ(text("gems.pack.4", d.hardRewardText), "400") << "the hard item, not the soft one";
    EXPECT_EQ(text("gems.pack.4", d.hardCardCostText), "$2");
    // This pack has no product in the platform store, so its price gives way to the localised
    // "unavailable" text.
    EXPECT_EQ(text("gems.pack.3", d.hardCardCostText), Localised("loc_store_unavailable"));
}

// What the player holds, what the opener asked for, and the pack bought.
struct CompletionCase {
    const char* name;
    int balance;
    int required;
    const char* pack;
    bool completes;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
// instead of its raw bytes.
void PrintTo(const CompletionCase& c, std::ostream* os) { *os << c.name; }
class MiniStoreCompletion : public MiniStoreTest, public ::testing::WithParamInterface<CompletionCase> {};

TEST_P(MiniStoreCompletion, TheRequestCompletesOnceThePlayerHoldsTheAmountAskedFor) {
    const CompletionCase& c = GetParam();
    SetBalance("hard", c.balance);
    auto store = OpenMiniStore(c.required);
    ASSERT_TRUE(store);
    Press(PackCell(*store, c.pack), store->StorePanelData->cardButton);
    EXPECT_TRUE(Busy());
    platform->Deliver();
    auto sent = SentOf<Common::PurchaseIapCommand>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->iap, c.pack);
    EXPECT_EQ(sent[0]->receipt, std::string("receipt-") + c.pack + "-1") << "the receipt travels in the command";
    // The last platform call is still the purchase itself. Confirming before the backend has
    // accepted the receipt would end the purchase on the platform while the player might get
    // nothing for it.
    EXPECT_EQ(platform->Calls().back(), std::string("InitiatePurchase(") + c.pack + ")") << "pending until taken";
    EXPECT_EQ(completed, 0);
    // This one answer releases the screen, confirms the purchase, reports the gems and, if the
    // balance now suffices, completes the request and starts closing the store.
    sender.Answer();
    EXPECT_FALSE(Busy());
    EXPECT_EQ(platform->Calls().back(), std::string("ConfirmPendingPurchase(") + c.pack + ")");
    EXPECT_EQ(gems.ids, std::vector<std::string>{"gems_pack_1"}) << "dots reported as underscores";
    EXPECT_EQ(completed, c.completes ? 1 : 0);
    EXPECT_EQ(store->Closing(), c.completes);
    EXPECT_EQ(Shared().MiniStoreOpen(), !c.completes);
    Settle();
    EXPECT_EQ(Shown() == nullptr, c.completes) << "a completed request's store fades out and goes";
}

// The first pack brings 100 hard. A balance of 50 becomes 150, which covers 120, although the pack
// alone would not; a balance of 10 becomes 110, which falls short, so the store stays open for
// another purchase.
INSTANTIATE_TEST_SUITE_P(Packs, MiniStoreCompletion,
                         ::testing::Values(CompletionCase{"ExactlyTheRequiredAmount", 0, 100, "gems.pack.1", true},
                                           CompletionCase{"APackCoveringOnlyTheShortfall", 50, 120, "gems.pack.1",
                                                          true},
                                           CompletionCase{"APackShortOfTheShortfall", 10, 120, "gems.pack.1", false}),
                         [](const ::testing::TestParamInfo<CompletionCase>& info) { return info.param.name; });

TEST_F(MiniStoreTest, AFailedCommandStaysPendingAndACancelledPurchaseSendsNothing) {
    auto store = OpenMiniStore(100);
    ASSERT_TRUE(store);
    Press(PackCell(*store, "gems.pack.1"), store->StorePanelData->cardButton);
    platform->Deliver();
    ASSERT_EQ(SentOf<Common::PurchaseIapCommand>().size(), 1u);
    // `Fail` returns false when the command's sender leaves the error to the session.
    EXPECT_FALSE(sender.Fail(500)) << "the session's error dialog follows";
    EXPECT_FALSE(Busy());
    EXPECT_EQ(platform->Calls().back(), "InitiatePurchase(gems.pack.1)") << "kept for the next start";
    EXPECT_TRUE(gems.ids.empty());
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(store->Closing());

    // The outcome has to be set before the press. An empty receipt with `UserCancelled` means
    // there is nothing to send to the backend, so the screen is released on delivery.
    platform->AnswerPurchase("gems.pack.2", {std::nullopt, engine::purchasing::PurchaseFailureReason::UserCancelled});
    Press(PackCell(*store, "gems.pack.2"), store->StorePanelData->cardButton);
    EXPECT_TRUE(Busy());
    platform->Deliver();
    EXPECT_FALSE(Busy());
    EXPECT_TRUE(sender.sent.empty());
    EXPECT_FALSE(store->Closing()) << "the store stays open";

    // Counted before the tap, so that an unchanged count proves the platform was not asked at all.
    const auto asked = platform->Calls().size();
    EXPECT_NO_THROW(Press(PackCell(*store, "gems.pack.3"), store->StorePanelData->cardButton));
    EXPECT_FALSE(Busy());
    EXPECT_EQ(platform->Calls().size(), asked) << "a product the store does not offer: the tap only logs";
}

TEST_F(MiniStoreTest, TheCloseButtonClosesWithoutCompletingAndTheHostMayOpenItAgain) {
    auto store = OpenMiniStore(100);
    ASSERT_TRUE(store);
    store->StorePanelData->closeButton->pressedAction.Raise();
    // The store counts as closed at once, before `Settle()` has let it fade out.
    EXPECT_FALSE(Shared().MiniStoreOpen());
    Settle();
    EXPECT_FALSE(Shown());
    // 1000 is well above the 100 asked for, so only the closing can be the reason that nothing
    // completes.
    EXPECT_FALSE(Shared().MiniStorePurchased(1000)) << "a closed store completes nothing";
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(OpenMiniStore(100));
}

TEST_F(MiniStoreTest, TheOpenerRefusesAnythingButHardCurrency) {
    using Result = MiniStore::StoreResult;
    struct Report {
        Result result;
        const char* currency;
        const char* error;
    };
    // The first row has an accepted result with the wrong currency, and the second the right
    // currency with the wrong result, so each half of the condition is tested by itself.
    const Report reports[] = {
        {Result::PurchasedCurrency, "soft", "Mini-Store managed to allow purchase of: soft: which is not supported"},
        {Result::PurchasedChest, "hard", "Mini-Store managed to perform: PurchasedChest: which is not supported"},
        {Result::Closed, "", "Mini-Store managed to perform: Closed: which is not supported"},
    };
    // All three reports go to this one open store. Each must throw without closing it or
    // completing its request, which the last two checks confirm.
    ASSERT_TRUE(OpenMiniStore(100));
    for (const Report& r : reports)
        EXPECT_EQ(test_support::ErrorTextOf<sys::InvalidOperationException>(
                      [&] { hud_store::MiniStoreResult(Shared(), r.result, r.currency, 1000); }),
                  r.error);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(Shared().MiniStoreOpen());
}

}  // namespace
}  // namespace Fennmoor::HudTests
