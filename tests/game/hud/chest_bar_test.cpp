// The chest bar over the HUD fixture's town, four slots: the sample's chests are a waiting bronze
// chest (slot 0, 600 s) and a gold chest opening until SampleNow + 600 (slot 1). Slot states over
// session times, what a tap does, and the reveal that flies from the first slot.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "framework/core/notifications/BaseNotification.hpp"
#include "game/data/records/settings/DataStorageGlobal.hpp"
#include "game/session/commands/GameCommands.hpp"
#include "tests/game/hud/hud_fixture.hpp"

namespace Fennmoor::HudTests {
namespace {

using ChestState = selector_states::ChestUnlock;
using BarToggle = Quorvale::Ui::selector_detail::ToggleState;
using BarAnimate = Quorvale::Ui::UiDataStorageNodeAnimate;
constexpr int kBarWaiting = 0;
constexpr int kBarOpening = 1;
// The last second at which the chest still counts as opening; it is ready from the next one. The
// tests use both sides of this edge.
constexpr int kBarOpensAt = SessionTests::SampleNow + 600;

class ChestBarTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        // Set after the base SetUp, which provides the data manager, and before a test calls
        // Arrive and reads the cells. With the sample's two chests this leaves two slots empty.
        initialiser->dataManager->Globals()->maximumChestCount = 4;
    }
    void TearDown() override {
        // Open popups still hold their pictures' loads: they go as they would on the map.
        for (int round = 0; round < 4 && !hud->panelList.empty(); ++round) {
            // Walks a copy, since closing a panel may change the list. A close can also lead to
            // another panel, so a few rounds are made, each settled before the next.
            for (const auto& open : std::vector(hud->panelList)) open->Close();
            Settle();
        }
        HudTest::TearDown();
    }
    template <class T>
    std::shared_ptr<T> Slot(int index, const std::shared_ptr<T>& templateNode) {
        // The nodes in panelData are templates shared by the slots, so a slot's own node is looked
        // up in its cell by the template. An index outside the bar throws from at.
        return hud_detail::InCell(*hud->chestCellList.at(static_cast<std::size_t>(index)), templateNode);
    }
    ChestState State(int index) { return Slot(index, hud->panelData->chestUnlockSelector)->CurrentState(); }
    std::vector<ChestState> States() {
        std::vector<ChestState> states;
        for (int i = 0; i < static_cast<int>(hud->chestCellList.size()); ++i) states.push_back(State(i));
        return states;
    }
    std::string Cost(int index) { return Slot(index, hud->panelData->chestHardCurrency)->text.Value(); }
    BarToggle Hint() { return hud->panelData->chestNotification->CurrentState(); }
    // Raises the button's action directly, with no touch or screen position involved.
    void Press(int index) { Slot(index, hud->panelData->chestButton)->pressedAction.Raise(); }
    // Frames until the HUD has no pending loads.
    void Loaded() { EXPECT_TRUE(Frames([&] { return hud->panelHandleList.empty(); })); }
    int Chests() const { return static_cast<int>(town->ChestList->size()); }
    // Keeps only the commands that open a chest of the bar, written as slot and manner: "0 start"
    // begins the countdown of slot 0, "1 instant" opens slot 1 at once. Other messages in the
    // sender are passed over.
    std::vector<std::string> SentCommands() const {
        std::vector<std::string> sent;
        for (const auto& m : sender.sent)
            if (auto open = std::dynamic_pointer_cast<Common::OpenChestCommand>(m.message))
                sent.push_back(std::to_string(open->index) + (open->instant ? " instant" : " start"));
        return sent;
    }
};

struct ChestBarCase {
    const char* name;
    // The sample's opening chest is changed first: its open time (0: waiting), or chests added.
    int openTime;
    int extraChests;
    std::int64_t now;
    // One state for each of the four slots, from the first on.
    std::vector<ChestState> states;
    std::string openingCost;  // the opening slot's price text, when one opens
    BarToggle hint;
};
// GoogleTest finds this by the argument's type and shows the case's name in its messages in place
// of raw bytes.
void PrintTo(const ChestBarCase& c, std::ostream* os) { *os << c.name; }

class ChestBarTable : public ChestBarTest, public ::testing::WithParamInterface<ChestBarCase> {};

TEST_P(ChestBarTable, SlotsFollowTheChestsAndTheClock) {
    const ChestBarCase& c = GetParam();
    (*town->ChestList)[kBarOpening]->openTime = c.openTime;
    for (int i = 0; i < c.extraChests; ++i) town->AddChest(std::make_shared<Profile::Chest>(nullptr, "pack_bronze", 60));
    // Clock and chests are both changed before Arrive, so the first states the bar shows already
    // follow from them.
    session->now = c.now;
    Arrive();
    EXPECT_EQ(States(), c.states);
    EXPECT_EQ(Hint(), c.hint);
    // An empty text skips the price check, also where a chest is opening, as in the first case.
    if (!c.openingCost.empty()) {
        EXPECT_EQ(Cost(kBarOpening), c.openingCost);
    }
    for (int i = 0; i < Chests(); ++i)
        EXPECT_FALSE(Slot(i, hud->panelData->chestImage)->imageReference.Value().empty()) << "slot " << i;
}

using S = ChestState;
// The second and third cases sit on either side of the open time: at it the chest is still opening
// at a price of 0, one second later it is ready. A ready chest still keeps the waiting one
// inactive, and the hint shows only while no chest has been started. The function at the end turns
// each case's name into its test name, so names may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    ChestBar, ChestBarTable,
    ::testing::Values(
        ChestBarCase{"OneOpeningMakesTheOthersInactive", kBarOpensAt, 0, SessionTests::SampleNow,
                     {S::Inactive, S::Opening, S::Empty, S::Empty}, "", BarToggle::Off},
        ChestBarCase{"AtTheOpenTimeItStillOpensAtNoCost", kBarOpensAt, 0, kBarOpensAt,
                     {S::Inactive, S::Opening, S::Empty, S::Empty}, "0", BarToggle::Off},
        ChestBarCase{"ASecondLaterItIsReady", kBarOpensAt, 0, kBarOpensAt + 1,
                     {S::Inactive, S::Ready, S::Empty, S::Empty}, "", BarToggle::Off},
        ChestBarCase{"NoneOpeningAllAreSelectableWithTheHint", 0, 0, SessionTests::SampleNow,
                     {S::Selectable, S::Selectable, S::Empty, S::Empty}, "", BarToggle::On},
        ChestBarCase{"AFullBarHasNoEmptySlot", 0, 2, SessionTests::SampleNow,
                     {S::Selectable, S::Selectable, S::Selectable, S::Selectable}, "", BarToggle::On}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChestBarTest, NoChestsShowsEmptySlotsAndNoHint) {
    town->ChestList->clear();
    Arrive();
    // The number of slots follows maximumChestCount and not the list, so an empty list still shows
    // four.
    EXPECT_EQ(States(), (std::vector<ChestState>(4, S::Empty)));
    EXPECT_EQ(Hint(), BarToggle::Off);
    Press(0);
    EXPECT_TRUE(SentCommands().empty()) << "an empty slot does nothing";
}

TEST_F(ChestBarTest, TappingAChestWithNoneOpeningStartsItAndTheOthersTurnInactive) {
    (*town->ChestList)[kBarOpening]->openTime = 0;
    Arrive();
    // Taken before the press, so that the turn caused by the tap is seen on this node.
    auto flip = Slot(kBarWaiting, hud->panelData->chestFlipAnimate);
    Press(kBarWaiting);
    EXPECT_EQ(SentCommands(), (std::vector<std::string>{"0 start"}));
    // The open time is the session's now plus the chest's own 600 seconds.
    EXPECT_EQ((*town->ChestList)[kBarWaiting]->openTime, SessionTests::SampleNow + 600);
    EXPECT_EQ(States(), (std::vector<ChestState>{S::Opening, S::Inactive, S::Empty, S::Empty}))
        << "refreshed on the open-chest action";
    EXPECT_EQ(Hint(), BarToggle::Off);
    EXPECT_EQ(Open<Hud::ChestOpening>(), nullptr) << "nothing to reveal yet";
    // The flip turns back, forward at its start, and rests at its end.
    EXPECT_EQ(flip->AnimateState(), BarAnimate::State::Backward);
    // The playback events are raised by hand, so the turn is followed without running frames.
    flip->reachedStartOfPlaybackEvent.Raise();
    EXPECT_EQ(flip->AnimateState(), BarAnimate::State::Forward);
    flip->reachedEndOfPlaybackEvent.Raise();
    EXPECT_EQ(flip->AnimateState(), BarAnimate::State::End);
}

TEST_F(ChestBarTest, TappingAWaitingChestWhileAnotherOpensOffersToFinishTheOpeningOne) {
    Arrive();
    Press(kBarWaiting);
    Loaded();
    auto popup = Open<Hud::PopupChestOpeningPanel>();
    ASSERT_TRUE(popup);
    // The popup is about slot 1, which is opening, and not about slot 0, which was tapped. No
    // command goes out until the player confirms.
    EXPECT_EQ(popup->index, kBarOpening);
    EXPECT_TRUE(SentCommands().empty());
}

TEST_F(ChestBarTest, FinishingTheOpeningChestForHardCurrencyRevealsItAndFreesItsSlot) {
    SetBalance(Profile::HardCurrency, 1000);
    Arrive();
    // Read before the purchase, because the chest and its price are gone afterwards.
    const int price = session->GetChestUnlockCost(kBarOpening);
    // With a price of 0 the balance check below could not tell a payment from none.
    ASSERT_GT(price, 0);
    Press(kBarOpening);
    Loaded();
    auto popup = Open<Hud::PopupChestOpeningPanel>();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->index, kBarOpening);
    popup->ChestOpeningPanelData->confirmButton->pressedAction.Raise();
    EXPECT_EQ(SentCommands(), (std::vector<std::string>{"1 instant"}));
    EXPECT_EQ(town->GetCurrency(Profile::HardCurrency), 1000 - price);
    EXPECT_EQ(Chests(), 1);
    // With the gold chest gone nothing is opening, so the bronze chest in slot 0 turns from
    // inactive to selectable and slot 1 becomes empty.
    EXPECT_EQ(States(), (std::vector<ChestState>{S::Selectable, S::Empty, S::Empty, S::Empty}));
    // The reveal is a panel with loads of its own, started by the confirmation, so they are waited
    // for again.
    Loaded();
    auto reveal = Open<Hud::ChestOpening>();
    ASSERT_TRUE(reveal);
    EXPECT_EQ(reveal->mode, Hud::ChestOpeningMode::Normal);
}

TEST_F(ChestBarTest, AtItsOpenTimeATapOpensTheChestForNothing) {
    SetBalance(Profile::HardCurrency, 5);
    session->now = kBarOpensAt;
    Arrive();
    Press(kBarOpening);
    EXPECT_EQ(SentCommands(), (std::vector<std::string>{"1 instant"}));
    // The slot still counts as opening at this second, but its price is 0, so the tap skips the
    // popup and the balance stays at 5.
    EXPECT_EQ(town->GetCurrency(Profile::HardCurrency), 5);
    EXPECT_EQ(Chests(), 1);
    Loaded();
    EXPECT_TRUE(Open<Hud::ChestOpening>());
    EXPECT_EQ(Open<Hud::PopupChestOpeningPanel>(), nullptr);
}

TEST_F(ChestBarTest, ASlotTurnsReadyWhenItsTimerRunsOutUnlessTimeStandsStill) {
    Arrive();
    session->now = kBarOpensAt + 1;
    // The session time is already past the open time in both checks; only the time scale differs,
    // which shows that a scale of 0 holds the slot back.
    engine::Time::SetTimeScale(0.0);
    hud->Refresh();
    // An EXPECT lets the test go on after a failure, so the static time scale is still set back to
    // 1.
    EXPECT_EQ(State(kBarOpening), S::Opening) << "paused";
    engine::Time::SetTimeScale(1.0);
    hud->Refresh();
    EXPECT_EQ(State(kBarOpening), S::Ready);
}

TEST_F(ChestBarTest, TheRevealOfTheBarFliesFromTheFirstSlotAndItsCloseRefreshesTheSlots) {
    (*town->ChestList)[kBarOpening]->openTime = kBarOpensAt;
    session->now = kBarOpensAt + 1;
    Arrive();
    // Gives slot 0 a known screen place. The tap goes to slot 1, so finding 25 and 70 on the
    // reveal's chest proves that it starts from the first slot.
    Slot(0, hud->panelData->chestTransform)->RegisterInstance("slot0", true, {25, 70, 0}, {});
    Press(kBarOpening);
    Loaded();
    auto reveal = Open<Hud::ChestOpening>();
    ASSERT_TRUE(reveal);
    // Runs until the animation timer falls below 1, with 200 frames as the limit should it never
    // do so.
    for (int frame = 0; frame < 200 && reveal->chestAnimationTimer >= 1.0f; ++frame) {
        Step();
        hud->Refresh();
    }
    auto& chest = *reveal->ChestOpeningData->chestTransform;
    EXPECT_EQ(chest.screenPosition.Value().x, 25.0f);
    EXPECT_EQ(chest.screenPosition.Value().y, 70.0f);
    EXPECT_GT(chest.screenPositionWeight, 0.5f);
    // A chest the bar has not refreshed for: the reveal's close shows it.
    town->AddChest(std::make_shared<Profile::Chest>(nullptr, "pack_gold", 60));
    // One chest is left after the opening, so the added one belongs in slot 1. Adding it to the
    // town does not refresh the bar by itself.
    EXPECT_EQ(State(1), S::Empty);
    reveal->Close();
    Settle();
    EXPECT_EQ(State(1), S::Selectable);
}

TEST_F(ChestBarTest, ClaimingAnEventChestSendsItsSlotAndAnnouncesThePrize) {
    Arrive();
    town->EventCards->eventId = "spring";
    town->EventCards->cardMapList->push_back(std::make_shared<Profile::EventCardMap>());
    // The event's score is the balance kept under the event's id, which is how the 42 reaches the
    // notification.
    SetBalance("spring", 42);
    std::vector<std::string> prizes;
    // Serves as the key for ending the subscription. The handler refers to the local list, so
    // StopListener must be called before the test returns.
    Quorvale::NotificationManagement::INotificationListener listener;
    map->Listen<Quorvale::NotificationEventPrizeEarned>(
        &listener, std::function<void(const Quorvale::NotificationEventPrizeEarned&)>(
                  [&](const Quorvale::NotificationEventPrizeEarned& n) {
                      prizes.push_back(n.id + " " + n.rank + " " + std::to_string(n.score));
                  }));
    hud->OpenEventChest(0, "prize_1", "gold");
    map->StopListener(&listener);
    // Checked first, because back on an empty list is undefined.
    ASSERT_FALSE(sender.sent.empty());
    auto sent = std::dynamic_pointer_cast<Common::OpenEventChestCommand>(sender.sent.back().message);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->index, 0);
    EXPECT_EQ(prizes, (std::vector<std::string>{"prize_1 gold 42"}));
    EXPECT_TRUE(town->EventCards->cardMapList->empty()) << "claimed";
}

}  // namespace
}  // namespace Fennmoor::HudTests
