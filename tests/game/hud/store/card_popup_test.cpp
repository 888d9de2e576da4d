// The card-buying popup from content/ over today's bakery cards (3 of 6 bought, 10 more soft a
// card: the next three cost 40, 50 and 60): the prices it shows, the cards it gathers in soft and
// through the spend popup, and what its close reports.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "game/data/records/settings/DataStorageGlobal.hpp"
#include "tests/game/hud/store/store_fixture.hpp"

namespace Fennmoor::HudTests {
namespace {

using Card = Hud::PopupSpendPanelCard;
using Spend = Hud::PopupSpendPanel;
using State = Hud::SpendCardState;

class CardPopupTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        auto* data = initialiser->dataManager;
        data->Globals()->uiRarity1 = Rarity::Common;
        data->Globals()->uiRarity2 = Rarity::Rare;
        data->Globals()->uiRarity3 = Rarity::Epic;
    }
    std::shared_ptr<Card> OpenCards(int available = 3) {
        hud->OpenPopupSpendCard("bakery", available, [this](State s, int n) { reports.emplace_back(s, n); });
        Loaded();
        return Open<Card>();
    }
    // Runs the taps: 'S' one card, 'A' all, 'C' confirms the spend popup then open, 'X' closes.
    void Tap(Card& card, char tap) {
        auto& d = *card.SpendCardPanelData;
        switch (tap) {
            case 'S': d.buySingleButton->pressedAction.Raise(); break;
            case 'A': d.buyAllButton->pressedAction.Raise(); break;
            case 'X': d.closeButton->pressedAction.Raise(); break;
            case 'C': {
                auto spend = Open<Spend>();
                ASSERT_TRUE(spend) << "no spend popup to confirm";
                spendCosts.push_back(spend->hardCost);
                spend->Refresh();
                spend->SpendPanelData->confirmButton->pressedAction.Raise();
                break;
            }
        }
        Loaded();
    }
    std::vector<std::pair<State, int>> reports;
    std::vector<int> spendCosts;
};

TEST_F(CardPopupTest, WithNothingGatheredThePricesAreOneCardAndAllOfThem) {
    auto card = OpenCards();
    ASSERT_TRUE(card);
    card->Refresh();
    auto& d = *card->SpendCardPanelData;
    EXPECT_EQ(d.buySingleCostText->text.Value(), "40");
    EXPECT_EQ(d.buyAllCostText->text.Value(), "150");
    EXPECT_EQ(d.buyAllCount->number, 3);
    EXPECT_EQ(Key(*d.titleText), "loc_store_spend_card_title");
}

struct CardCase {
    std::string name;
    int soft, hard;
    std::string taps;
    int gathered;                              // when the taps are done
    std::vector<int> spendCosts;               // hard cost of each spend popup confirmed
    std::vector<std::pair<State, int>> reports;
};
void PrintTo(const CardCase& c, std::ostream* os) { *os << c.name; }

class CardScenarioTest : public CardPopupTest, public ::testing::WithParamInterface<CardCase> {};

TEST_P(CardScenarioTest, GathersCardsAndReportsOnClose) {
    const auto& c = GetParam();
    SetBalance("soft", c.soft);
    SetBalance("hard", c.hard);
    auto card = OpenCards();
    ASSERT_TRUE(card);
    for (char tap : c.taps) Tap(*card, tap);
    card->Refresh();  // the next frame
    EXPECT_EQ(card->purchaseCount, c.gathered);
    EXPECT_EQ(spendCosts, c.spendCosts);
    EXPECT_EQ(reports, c.reports);
    EXPECT_EQ(town->GetCurrency("soft"), c.soft) << "the popup itself spends nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Cards, CardScenarioTest,
    ::testing::Values(
        CardCase{"CloseReportsTheCardsGathered", 1000, 0, "SSX", 2, {}, {{State::Finished, 2}}},
        CardCase{"TheLastCardClosesAtTheNextFrame", 1000, 0, "A", 3, {}, {{State::Finished, 3}}},
        // 10 soft short of the first card: one hard, which the player lacks.
        CardCase{"ShortOfHardEndsWithBuyHard", 30, 0, "SC", 0, {1}, {{State::BuyHard, 0}}},
        // The hard currency bought 100 soft for a 40 card: 60 over pay the next 50 card in soft.
        CardCase{"SoftLeftFromAnExchangePaysTheNextCard", 30, 5, "SCSX", 2, {1}, {{State::Finished, 2}}},
        // All three need 2 hard in all, 1 already committed: 2 held is enough.
        CardCase{"BuyingAllAfterAnExchangeCountsTheCommittedHardOnce", 30, 2, "SCAC", 3, {1, 1},
                 {{State::Finished, 3}}}),
    [](const ::testing::TestParamInfo<CardCase>& info) { return info.param.name; });

TEST_F(CardPopupTest, TheHudsOwnCloseReportsNothing) {
    auto card = OpenCards();
    ASSERT_TRUE(card);
    card->SpendCardPanelData->buySingleButton->pressedAction.Raise();
    card->Close();
    Settle();
    EXPECT_TRUE(reports.empty());
    EXPECT_FALSE(Open<Card>());
    EXPECT_THROW(card->OpenStore(Section::HardCurrency), sys::NotImplementedException);
}

}  // namespace
}  // namespace Fennmoor::HudTests
