// The store from content/ over the recording platform store: the hard-currency rows, the daily
// cards, buying packs (the receipt goes in the command, confirmed only once the command is taken),
// buying cards through the card popup, and the daily refresh held while the busy screen shows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "game/common/CommonManager.hpp"
#include "game/session/commands/GameCommands.hpp"
#include "tests/game/hud/store/store_fixture.hpp"

namespace Fennmoor::HudTests {
namespace {

using Result = Hud::StoreResult;

// Plays the player's side through button presses and the outside world's side by hand. The
// recording platform store answers when Deliver is called, and the command sender when Answer or
// Fail is called, so a test can stop between two steps and look at the busy screen, the calls made
// and the commands sent. What the store tells its caller collects in results, in order. Daily
// cards are stamped with the session's current time at set-up, so a refresh becomes due only when
// a test moves the clock.
class StorePanelTest : public PurchaseTest {
protected:
    std::shared_ptr<Hud::StorePanel> OpenStore(Section section = Section::Blueprints) {
        hud->OpenStore([this](Result r, std::string id, int n) { results.emplace_back(r, id, n); }, section);
        Loaded();
        return Open<Hud::StorePanel>();
    }
    // Packs sit two levels deep, in rows inside hardRowList, so each row is searched in turn.
    // Every row must be a List, as the cast is dereferenced unchecked; an unknown id gives null,
    // which Press and the tests assert on.
    std::shared_ptr<Cell> PackCell(Hud::StorePanel& store, const std::string& id) {
        for (const auto& row : store.StorePanelData->hardRowList->nodeList)
            if (auto cell = CellOf(*std::dynamic_pointer_cast<List>(row), id)) return cell;
        return nullptr;
    }

    // Result, id and amount as the store reported them; a plain close carries an empty id and 0.
    std::vector<std::tuple<Result, std::string, int>> results;
};

TEST_F(StorePanelTest, SevenPacksFillRowsOfThreeThreeAndOne) {
    auto store = OpenStore(Section::HardCurrency);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->CurrentSection(), Section::HardCurrency);
    std::vector<std::pair<std::string, int>> rows;
    for (const auto& node : store->StorePanelData->hardRowList->nodeList) {
        auto row = std::dynamic_pointer_cast<List>(node);
        ASSERT_TRUE(row);
        rows.emplace_back(row->customIdentifier, row->nodeList.Count());
    }
    // Rows are named by their index from 0, and the last one holds the remainder: 7 = 3 + 3 + 1.
    EXPECT_EQ(rows, (std::vector<std::pair<std::string, int>>{{"0", 3}, {"1", 3}, {"2", 1}}));
    auto cell = PackCell(*store, "gems.pack.2");
    ASSERT_TRUE(cell);
    auto& d = *store->StorePanelData;
    // The panel's data names the node and FindNode picks the one belonging to this cell. Pack 2
    // holds 5 soft and then 100 * 2 hard, so reading the first item regardless of currency would
    // show 5.
    EXPECT_EQ(cell->FindNode<Quorvale::Ui::UiDataStorageNodeRawText>(d.hardRewardText.get())->text.Value(), "200")
        << "the first hard item, not the soft one";
    // The fixture prices a pack by the number of its items, here one soft and one hard, so the 2
    // is not the pack's number.
    EXPECT_EQ(cell->FindNode<Quorvale::Ui::UiDataStorageNodeRawText>(d.hardCardCostText.get())->text.Value(), "$2");
}

TEST_F(StorePanelTest, APackIsConfirmedOnlyOnceItsCommandIsTaken) {
    auto store = OpenStore(Section::HardCurrency);
    ASSERT_TRUE(store);
    Press(PackCell(*store, "gems.pack.1"), store->StorePanelData->cardButton);
    EXPECT_TRUE(Busy()) << "the platform purchase runs under the busy screen";
    // Hands over the platform's answer. The busy screen goes at this point and not when the
    // backend answers, although the purchase is still unconfirmed.
    platform->Deliver();
    EXPECT_FALSE(Busy());
    auto sent = SentOf<Common::PurchaseIapCommand>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->receipt, "receipt-gems.pack.1-1") << "the receipt travels in the command";
    EXPECT_EQ(sent[0]->iap, "gems.pack.1");
    EXPECT_EQ(platform->Calls().back(), "InitiatePurchase(gems.pack.1)") << "pending until the backend takes it";
    EXPECT_TRUE(results.empty());
    // The backend takes the command, and that alone releases both the platform confirmation and
    // the report to the caller.
    sender.Answer();
    EXPECT_EQ(platform->Calls().back(), "ConfirmPendingPurchase(gems.pack.1)");
    EXPECT_EQ(results, (std::vector<std::tuple<Result, std::string, int>>{{Result::PurchasedCurrency, "hard", 100}}));
}

TEST_F(StorePanelTest, AFailedCommandLeavesThePurchasePendingAndACancelledOneSendsNothing) {
    auto store = OpenStore(Section::HardCurrency);
    ASSERT_TRUE(store);
    Press(PackCell(*store, "gems.pack.1"), store->StorePanelData->cardButton);
    platform->Deliver();
    ASSERT_EQ(SentOf<Common::PurchaseIapCommand>().size(), 1u);
    // A refused command must not confirm: the platform call list still ends with the initiation,
    // and the caller hears nothing.
    sender.Fail(500);
    EXPECT_EQ(platform->Calls().back(), "InitiatePurchase(gems.pack.1)") << "kept for the next start";
    EXPECT_TRUE(results.empty());

    // The answer is scripted before the press, ready for Deliver to hand over.
    platform->AnswerPurchase("gems.pack.2", {std::nullopt, engine::purchasing::PurchaseFailureReason::UserCancelled});
    Press(PackCell(*store, "gems.pack.2"), store->StorePanelData->cardButton);
    platform->Deliver();
    EXPECT_FALSE(Busy());
    // Nothing clears the list in this test, so it also relies on Fail having taken the first
    // pack's command off it.
    EXPECT_TRUE(sender.sent.empty());
}

TEST_F(StorePanelTest, AProductTheStoreDoesNotOfferReadsUnavailableAndItsTapOnlyLogs) {
    auto store = OpenStore(Section::HardCurrency);
    ASSERT_TRUE(store);
    auto cell = PackCell(*store, "gems.pack.3");
    ASSERT_TRUE(cell);
    auto& d = *store->StorePanelData;
    EXPECT_EQ(cell->FindNode<Quorvale::Ui::UiDataStorageNodeRawText>(d.hardCardCostText.get())->text.Value(),
              Localised("loc_store_unavailable"));
    // The count is taken after opening, so calls made while the store was set up do not blur the
    // comparison.
    const auto asked = platform->Calls().size();
    EXPECT_NO_THROW(Press(cell, d.cardButton));
    EXPECT_FALSE(Busy());
    EXPECT_EQ(platform->Calls().size(), asked) << "nothing asked of the platform store";
}

TEST_F(StorePanelTest, ACardAtItsDailyMaximumIsGreyedAndDisabled) {
    // Set before the store opens, so that the cells are built from the raised count.
    town->DailyCards->cardMap->SetItem("bakery", 6);
    auto store = OpenStore();
    ASSERT_TRUE(store);
    auto& d = *store->StorePanelData;
    using Card = selector_states::BuildCard;
    using Tags = selector_states::BuildCardTags;
    // Looks up the cell by building id, where at throws if the store made none, and returns card
    // look, tag and whether it can be pressed. The fixture ties the first UI rarity to Common and
    // the second to Rare, hence Rarity1 for the bakery and Rarity2 for the mill.
    auto look = [&](const std::string& id) {
        auto cell = store->buildingCellMap.at(id);
        return std::make_tuple(
            cell->FindNode<UiDataStorageNodeSelectorBuildCard>(d.blueprintCardSelector.get())->CurrentState(),
            cell->FindNode<UiDataStorageNodeSelectorBuildCardTags>(d.blueprintTags.get())->CurrentState(),
            cell->FindNode<Quorvale::Ui::UiDataStorageNodeButton>(d.blueprintButton.get())->pressEnabled.Value());
    };
    EXPECT_EQ(look("bakery"), std::make_tuple(Card::GreyRarity1, Tags::Greyed, false));
    EXPECT_EQ(look("mill"), std::make_tuple(Card::Rarity2, Tags::Build, true)) << "a rare card still on offer";
}

// The card popup gathers presses and sends them as one command when it closes, so the count is 2
// and not two commands of 1.
TEST_F(StorePanelTest, CardsAreReportedOnceWithTheWholeCountAndClosedComesLast) {
    SetBalance("soft", 1000);
    auto store = OpenStore();
    ASSERT_TRUE(store);
    Press(store->buildingCellMap.at("bakery"), store->StorePanelData->blueprintButton);
    Loaded();
    auto card = Open<Hud::PopupSpendPanelCard>();
    ASSERT_TRUE(card);
    EXPECT_EQ(card->intiallyAvailable, 3);
    card->SpendCardPanelData->buySingleButton->pressedAction.Raise();
    card->SpendCardPanelData->buySingleButton->pressedAction.Raise();
    EXPECT_TRUE(results.empty());
    card->SpendCardPanelData->closeButton->pressedAction.Raise();
    auto sent = SentOf<Common::PurchaseCardCommand>();
    ASSERT_EQ(sent.size(), 1u) << "one command for the whole count";
    EXPECT_EQ(sent[0]->amount, 2);
    // The command has not been answered yet, so the price is taken from the town at once: 40 and
    // 50 for the two cards, leaving 910.
    EXPECT_EQ(town->GetCurrency("soft"), 1000 - 40 - 50);
    // Lets the card popup finish closing before the store beneath it is closed.
    Settle();
    store->Close();
    EXPECT_EQ(results, (std::vector<std::tuple<Result, std::string, int>>{{Result::PurchasedBlueprint, "bakery", 2},
                                                                          {Result::Closed, "", 0}}));
}

TEST_F(StorePanelTest, TheDailyRefreshWaitsWhileTheBusyScreenShows) {
    auto store = OpenStore();
    ASSERT_TRUE(store);
    initialiser->ui->ShowBusyScreen();
    // One second past the midnight that follows the cards' creation, which makes them out of date.
    session->now = CommonManager::MidnightAfter(town->DailyCards->timeGenerated) + 1;
    store->Refresh();
    EXPECT_TRUE(SentOf<Common::RefreshDailyCardsCommand>().empty());
    initialiser->ui->HideBusyScreen();
    store->Refresh();
    EXPECT_EQ(SentOf<Common::RefreshDailyCardsCommand>().size(), 1u);
    EXPECT_TRUE(store->buildingCellMap.empty()) << "the old cards go";
    // The refresh puts up a busy screen of its own; the one raised by the test was hidden above.
    EXPECT_TRUE(Busy()) << "until the new cards come";
}

TEST_F(StorePanelTest, AFailedChestPurchaseGivesTheScreenBack) {
    SetBalance("hard", 1000);
    // The sample's one chest row, for the first slot of the town's city level.
    const auto& row = initialiser->dataManager->ChestPurchaseMap().Item("chest_gold");
    // Has to happen before the store opens, as the chest cards are chosen by city level.
    row->maximumCityLevel = town->CityLevel();
    auto store = OpenStore(Section::Chests);
    ASSERT_TRUE(store);
    auto& d = *store->StorePanelData;
    std::shared_ptr<Cell> chest;
    // Nodes that are not cells cast to null and are passed over; the first real cell ends the
    // search.
    for (const auto& node : d.chestCardList->nodeList)
        if ((chest = std::dynamic_pointer_cast<Cell>(node))) break;
    ASSERT_TRUE(chest);
    EXPECT_EQ(chest->customIdentifier, "chest_gold");
    Press(chest, d.cardButton);
    Loaded();
    auto confirm = Open<Hud::PopupChestOpeningPanel>();
    ASSERT_TRUE(confirm);
    // Drops whatever opening the panels sent, leaving the chest purchase as the command that Fail
    // will hit.
    sender.sent.clear();
    confirm->ChestOpeningPanelData->confirmButton->pressedAction.Raise();
    ASSERT_EQ(SentOf<Common::PurchaseChestCommand>().size(), 1u);
    EXPECT_TRUE(Busy()) << "waiting for the chest's answer";
    // False means the store did not claim the error, yet it must still take its busy screen down.
    EXPECT_FALSE(sender.Fail(500)) << "the error stays the session's to show";
    EXPECT_FALSE(Busy());
    EXPECT_TRUE(results.empty()) << "no chest, nothing reported";
}

// The refresh raises the busy screen while it waits for new cards, so a failure has to lower it
// too or the player would stay locked out.
TEST_F(StorePanelTest, AFailedDailyRefreshGivesTheScreenBack) {
    auto store = OpenStore();
    ASSERT_TRUE(store);
    sender.sent.clear();
    session->now = CommonManager::MidnightAfter(town->DailyCards->timeGenerated) + 1;
    store->Refresh();
    ASSERT_EQ(SentOf<Common::RefreshDailyCardsCommand>().size(), 1u);
    ASSERT_TRUE(Busy());
    EXPECT_FALSE(sender.Fail(500));
    EXPECT_FALSE(Busy());
}

}  // namespace
}  // namespace Fennmoor::HudTests
