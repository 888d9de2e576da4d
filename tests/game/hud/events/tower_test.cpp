// The event tower over scripted leaderboard answers: which requests go out for a score at and
// above the league threshold, the tabs an ended or a running event opens on, the rows built two
// frames each with shared places and the own row, the badge, the prize track and the links.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/services/prefs.hpp"
#include "tests/game/hud/events/events_fixture.hpp"
#include "framework/session/models/SessionIdentityStorage.hpp"
#include "tests/support/log_capture.hpp"

namespace Fennmoor::HudTests {
namespace {

using Tower = Hud::TowerMenuPanel;
using Tab = selector_states::TowerMenuTab;
using Toggle = Quorvale::Ui::UiDataStorageNodeSelectorToggle::State;
using League = Common::GetLeagueCommand;
using Global = Common::GetGlobalLeagueCommand;

// ---- pure parts ----

TEST(TowerOrdinals, EnglishSuffixesByTheLastTwoDigits) {
    // 11 to 13 take th although they end in 1 to 3, and so do 111 and 112, as 111 % 100 = 11; 101
    // % 100 = 1 gives st. Zero and negative numbers fall through to th.
    const std::vector<std::pair<int, const char*>> cases{
        {1, "1st"},   {2, "2nd"},   {3, "3rd"},     {4, "4th"},     {11, "11th"},   {12, "12th"},   {13, "13th"},
        {21, "21st"}, {22, "22nd"}, {23, "23rd"},   {101, "101st"}, {111, "111th"}, {112, "112th"}, {0, "0th"},
        {-1, "-1th"}};
    for (const auto& [n, text] : cases) EXPECT_EQ(Tower::ToOrdinal(n), text) << n;
}

TEST(TowerPlaces, EqualScoresShareThePlaceOfTheFirstOfThem) {
    const std::vector<std::pair<std::vector<int>, std::vector<int>>> cases{
        {{100, 90, 90, 80}, {1, 2, 2, 4}},
        {{50, 40, 40, 40, 10}, {1, 2, 2, 2, 5}},
        {{50, 50, 50}, {1, 1, 1}},
        {{0, 0}, {1, 1}},  // a first score of 0 still takes place 1
    };
    for (const auto& [scores, places] : cases) {
        Tower::TieState tie;
        std::vector<int> got;
        // The third argument is the place without ties. In 100, 90, 90, 80 the third row passes 3
        // and gets 2, while the fourth passes 4 and keeps it.
        for (std::size_t i = 0; i < scores.size(); ++i) got.push_back(Tower::Place(tie, scores[i], static_cast<int>(i) + 1));
        EXPECT_EQ(got, places);
    }
}

TEST(TowerLeaderboardRows, TheOwnRowCarriesTheCurrentScoreAndSortsByIt) {
    auto rows = std::make_shared<std::vector<std::shared_ptr<Profile::LeaguePlayer>>>();
    rows->push_back(std::make_shared<Profile::LeaguePlayer>("Ann", 30, 5.0));
    // The player's own row, known by id 42: its name and score of 10 are out of date and get
    // replaced by Fennbridge and 40 before sorting. 40, 30, 20 then puts it first, where 10 would
    // have put it last.
    rows->push_back(std::make_shared<Profile::LeaguePlayer>("old name", 10, 42.0));
    rows->push_back(std::make_shared<Profile::LeaguePlayer>("Bo", 20, 7.0));
    const sys::Color own{0.2f, 0.9f, 0.1f, 1.0f};
    auto cells = Tower::BuildLeaderboard(rows, 42.0, 40, "Fennbridge", own);
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[0].playerName, "Fennbridge");
    EXPECT_EQ(cells[0].playerScore, 40);
    EXPECT_EQ(cells[0].playerColor, own);
    EXPECT_EQ(cells[1].playerName, "Ann");
    EXPECT_EQ(cells[2].playerColor, (sys::Color{0, 0, 0, 0}));
    EXPECT_TRUE(Tower::BuildLeaderboard(nullptr, 42.0, 40, "x", own).empty());
}

TEST(TowerPrizeTrackParts, TheCurrentTierIsTheFirstThresholdAboveTheScore) {
    const std::vector<std::pair<std::string, int>> tiers{{"a", 100}, {"b", 250}, {"c", 500}};
    // Strictly above: 99 still works towards a, exactly 100 has reached it and moves on to b. Past
    // the last threshold there is no next tier, so 600 stays on c.
    const std::vector<std::pair<int, const char*>> cases{{0, "a"}, {99, "a"}, {100, "b"}, {250, "c"}, {499, "c"}, {600, "c"}};
    for (const auto& [score, id] : cases) EXPECT_EQ(Tower::TierIdFor(tiers, score), id) << score;
    EXPECT_EQ(Tower::TierIdFor({}, 10), "");
}

TEST(TowerPrizeTrackParts, TheShownScoreReachesTheScoreWithinTwoPointEightFiveSeconds) {
    int shown = 100;
    float counter = 0.0f;
    float seconds = 0.0f;
    // The 10 s limit ends a count that never arrives, so that the checks below fail in place of an
    // endless loop.
    while (shown < 300 && seconds < 10.0f) {
        shown = Tower::CountUp(shown, 300, counter, 0.02f);
        seconds += 0.02f;
    }
    EXPECT_EQ(shown, 300);
    // 200 points in 2.85 s means about 1.4 points a frame, so fractions must not be lost. The
    // limit of 2.891 s lets 144 frames of 0.02 s pass; 145 would be too many.
    EXPECT_LE(seconds, 2.85f + 0.041f) << "two frames either side of 2.85 s";
    EXPECT_GT(seconds, 1.0f) << "it counts, it does not jump";
}

TEST(TowerPrizeTrackParts, LeaguePrizeLabels) {
    struct Case {
        std::vector<int> ranks;
        std::vector<std::string> labels;
    };
    // Each row names the last place of its prize, and its range starts one after the row before: 3
    // then 10 gives 4th - 10th. A range of one place shortens to a single ordinal, but the last
    // row is written out in full, hence 1st - 1st.
    const std::vector<Case> cases{{{1, 2, 3, 10, 50}, {"1st", "2nd", "3rd", "4th - 10th", "11th - 50th"}},
                                  {{3, 10}, {"1st - 3rd", "4th - 10th"}},
                                  {{1}, {"1st - 1st"}}};
    for (const auto& c : cases) {
        std::vector<std::string> got;
        int first = 1;
        for (std::size_t i = 0; i < c.ranks.size(); ++i) {
            got.push_back(Tower::LeaguePositionText(first, c.ranks[i], i + 1 == c.ranks.size()));
            first = c.ranks[i] + 1;
        }
        EXPECT_EQ(got, c.labels);
    }
}

// ---- the panel ----

class TowerTest : public EventsTest {
protected:
    std::shared_ptr<Tower> OpenTower() {
        hud->OpenTowerMenu(nullptr);
        Loaded();
        return Open<Tower>();
    }
    void TearDown() override {
        // Closes a tower left over from a test that stopped early; Settle() lets each closing
        // finish, without which Open() could keep finding the same panel.
        while (auto tower = Open<Tower>()) {
            tower->Close();
            Settle();
        }
        EventsTest::TearDown();
    }
    static std::string Key(const std::shared_ptr<Quorvale::Ui::UiDataStorageNodeText>& node) {
        return std::string(node->text.Value().Key());
    }
    // The texts of one leaderboard's built cells: name, score, place.
    std::vector<std::vector<std::string>> Rows(const Tower& tower, const Tower::Leaderboard& board) const {
        auto& d = *tower.TowerPanelData;
        std::vector<std::vector<std::string>> rows;
        for (const auto& entry : board.cells) {
            // A row is listed before its cell exists, so the result can be shorter than
            // board.cells.
            if (!entry.cell) continue;
            auto text = [&](const auto& node) {
                return std::string(entry.cell->FindNode<Quorvale::Ui::UiDataStorageNodeText>(node.get())->text.Value().Key());
            };
            rows.push_back({text(d.playernameText), text(d.amountOfTickets), text(d.playerPositionText)});
        }
        return rows;
    }
};

TEST_F(TowerTest, AScoreEqualToTheThresholdAsksOnlyForTheGlobalLeaderboard) {
    // 50 is the league threshold itself, which is not enough: the league is asked for from 51 on,
    // as the next test shows.
    SetScore(50);
    auto tower = OpenTower();
    ASSERT_TRUE(tower);
    EXPECT_EQ(Requests<Global>().size(), 1u);
    EXPECT_TRUE(Requests<League>().empty());
    auto& d = *tower->TowerPanelData;
    EXPECT_EQ(Key(d.ticketsToEnterLeague), "50");
    EXPECT_EQ(d.isLeaderboardAvailableSelector->CurrentState(), Toggle::Off);
}

TEST_F(TowerTest, OneAboveAsksForBothAndANoContentLeagueAnswerShowsTheJoiningState) {
    SetScore(51);
    auto tower = OpenTower();
    ASSERT_TRUE(tower);
    ASSERT_EQ(Requests<Global>().size(), 1u);
    ASSERT_EQ(Requests<League>().size(), 1u);
    auto& d = *tower->TowerPanelData;
    EXPECT_EQ(d.isLeaderboardAvailableSelector->CurrentState(), Toggle::On);
    EXPECT_EQ(d.enteringLeaderBoard->CurrentState(), Toggle::Off);
    // The server has no league for the player yet: no rows may be built from this, and the tower
    // falls back to its joining state.
    Answer<League>("", 204);
    EXPECT_EQ(d.enteringLeaderBoard->CurrentState(), Toggle::On);
    EXPECT_EQ(d.isLeaderboardAvailableSelector->CurrentState(), Toggle::Off);
    // Still 50 with a score of 51, so the text is the threshold and not the tickets left to win.
    EXPECT_EQ(Key(d.ticketsToEnterLeague), "50");
    EXPECT_FALSE(tower->league.populated);
}

TEST_F(TowerTest, AnEndedEventBelowTheThresholdOpensOnTheGlobalTabWithTheOthersOff) {
    SetScore(10);
    session->eventActive = false;
    auto tower = OpenTower();
    ASSERT_TRUE(tower);
    auto& d = *tower->TowerPanelData;
    EXPECT_EQ(d.tabSelector->CurrentState(), Tab::GlobalLeaderBoard);
    EXPECT_EQ(d.leaderboardTabToggle->CurrentState(), Toggle::Off);
    EXPECT_EQ(d.prizeTabSelector->CurrentState(), Toggle::Off);
    EXPECT_EQ(d.prizeAwardSelector->CurrentState(), Toggle::On);
    d.prizesTabButton->OnPressed();
    EXPECT_EQ(d.tabSelector->CurrentState(), Tab::GlobalLeaderBoard) << "the locked prize tab has no handler";
}

TEST_F(TowerTest, AnEndedEventAtTheThresholdOpensOnTheLeagueTab) {
    // 50 is enough for the opening tab, though the league request on a running event needs 51; the
    // two comparisons differ at exactly this score.
    SetScore(50);
    session->eventActive = false;
    session->now = town->EventData->endTime + 1;
    auto tower = OpenTower();
    ASSERT_TRUE(tower);
    auto& d = *tower->TowerPanelData;
    EXPECT_EQ(d.tabSelector->CurrentState(), Tab::Leaderboard);
    EXPECT_EQ(d.prizeAwardSelector->CurrentState(), Toggle::On);
    EXPECT_EQ(d.tierButtonToggle->CurrentState(), Toggle::Off);
}

TEST_F(TowerTest, TheLeagueTabPressedOnceKeepsLaterOpeningsThereUntilThePrizeTab) {
    SetScore(100);
    std::vector<Tab> opening;
    // Returns nothing because ASSERT_TRUE leaves by a plain return, which ends only this lambda
    // and not the test.
    auto reopen = [&](const char* press) {
        auto tower = OpenTower();
        ASSERT_TRUE(tower);
        auto& d = *tower->TowerPanelData;
        // Taken before the press, so each entry shows what the visit before left behind: the
        // league press of visit one turns up in visits two and three, the prize press of visit
        // three in visit four.
        opening.push_back(d.tabSelector->CurrentState());
        if (std::string(press) == "league") d.leaderBoardTabButton->OnPressed();
        if (std::string(press) == "prizes") d.prizesTabButton->OnPressed();
        tower->Close();
        Settle();
    };
    reopen("league");
    reopen("");
    reopen("prizes");
    reopen("");
    EXPECT_EQ(opening, (std::vector<Tab>{Tab::Prizes, Tab::Leaderboard, Tab::Leaderboard, Tab::Prizes}));
}

TEST_F(TowerTest, TheCloseButtonRaisesTheClosedMessageOnce) {
    EventListener listener;
    int closed = 0;
    map->Listen<NotificationTowerMenuClosed>(
        &listener, std::function<void(const NotificationTowerMenuClosed&)>([&](const auto&) { ++closed; }));
    auto tower = OpenTower();
    ASSERT_TRUE(tower);
    Run(20);  // the opening animation
    tower->TowerPanelData->closeButton->OnPressed();
    // No frame lies between the presses, so the second meets a panel that is already closing and
    // must not count again.
    tower->TowerPanelData->closeButton->OnPressed();
    Settle();
    // listener and closed are locals of this test; the map must let go of them before they go out
    // of scope.
    map->StopListener(&listener);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(Open<Tower>());
}

TEST_F(TowerTest, AnswersInEitherOrderBuildRowsTwoFramesEachWithTheOwnRowFirst) {
    // The own row is found by this id, so it has to be stored before the answer arrives.
    Quorvale::Game::SessionIdentityStorage::StoreSessionIdentity("42");
    SetScore(95);
    // Place 1 was the stored one and the tab was seen, so arriving at place 2 counts as worse and
    // lights the badge.
    engine::Preferences::SetInt(Tower::leaguePreviousPositionKey, 1);
    engine::Preferences::SetInt(Tower::leaderboardSeenKey, 1);
    auto tower = OpenTower();
    ASSERT_TRUE(tower);
    Answer<League>(R"({"league":[{"playerName":"Ann","amount":100,"playerId":5},)"
                   R"({"playerName":"stale","amount":1,"playerId":42},{"playerName":"Bo","amount":90,"playerId":7},)"
                   R"({"playerName":"Cy","amount":80,"playerId":8}]})");
    EXPECT_TRUE(tower->league.populated);
    EXPECT_FALSE(tower->global.populated);
    // Single refreshes show the two steps of one row: the first adds the entry, the second its
    // cell. The league builds without waiting for the global answer.
    tower->Refresh();
    EXPECT_EQ(tower->league.rows.size(), 1u);
    EXPECT_TRUE(Rows(*tower, tower->league).empty()) << "the row list first, its cell a frame later";
    tower->Refresh();
    EXPECT_EQ(Rows(*tower, tower->league).size(), 1u);
    Run(3);
    Answer<Global>(R"({"globalLeaderboard":[{"playerName":"Di","amount":7,"playerId":9}]})");
    // Enough for what is left: three league rows and one global row at two frames each need at
    // most 8.
    for (int i = 0; i < 10; ++i) tower->Refresh();
    // The answer gave the own row an amount of 1; with the current 95 it stands between 100 and 90
    // and takes place 2.
    EXPECT_EQ(Rows(*tower, tower->league),
              (std::vector<std::vector<std::string>>{
                  {"Ann", "100", "1"}, {"Fennbridge", "95", "2"}, {"Bo", "90", "3"}, {"Cy", "80", "4"}}));
    EXPECT_EQ(Rows(*tower, tower->global), (std::vector<std::vector<std::string>>{{"Di", "7", "1"}}));
    auto& d = *tower->TowerPanelData;
    EXPECT_EQ(Key(d.leaguePositionInTower), "2nd");
    // Worse than ever before: the badge lights and the place is kept.
    EXPECT_EQ(engine::Preferences::GetInt(Tower::leaderboardSeenKey), 0);
    EXPECT_EQ(engine::Preferences::GetInt(Tower::leaguePreviousPositionKey), 2);
    EXPECT_EQ(d.leagueNotificationSelector->CurrentState(), Toggle::On);
    d.leaderBoardTabButton->OnPressed();
    tower->Refresh();
    EXPECT_EQ(d.leagueNotificationSelector->CurrentState(), Toggle::Off);
    // The league rows take their prize's backing, the own row its highlight.
    auto backing = [&](std::size_t i) {
        return tower->league.cells[i].cell->FindNode<Quorvale::Ui::UiDataStorageNodeImage>(d.leagueCellBackingImage.get())
            ->colour.Value();
    };
    EXPECT_EQ(backing(0), (sys::Color{1, 0.8f, 0.2f, 1}));
    EXPECT_EQ(backing(1), (sys::Color{0.2f, 0.9f, 0.1f, 1}));
    EXPECT_EQ(backing(3), (sys::Color{0.3f, 0.6f, 0.9f, 1}));
}

TEST_F(TowerTest, ABetterPlaceThanBeforeLeavesTheBadgeOut) {
    Quorvale::Game::SessionIdentityStorage::StoreSessionIdentity("42");
    SetScore(200);
    engine::Preferences::SetInt(Tower::leaguePreviousPositionKey, 3);
    engine::Preferences::SetInt(Tower::leaderboardSeenKey, 1);
    auto tower = OpenTower();
    ASSERT_TRUE(tower);
    // The own amount of 0 gives way to the score of 200, which beats Ann's 100 and makes place 1.
    Answer<League>(R"({"league":[{"playerName":"Ann","amount":100,"playerId":5},{"playerName":"me","amount":0,"playerId":42}]})");
    for (int i = 0; i < 6; ++i) tower->Refresh();
    EXPECT_EQ(engine::Preferences::GetInt(Tower::leaderboardSeenKey), 1);
    // Stays 3 although the place is now 1: a better place does not overwrite the stored one, while
    // the worse one in the test before did.
    EXPECT_EQ(engine::Preferences::GetInt(Tower::leaguePreviousPositionKey), 3);
    EXPECT_EQ(Key(tower->TowerPanelData->leaguePositionInTower), "1st");
}

TEST_F(TowerTest, AScoreOf250ReachesTwoTiersAndWorksTowardsTheThird) {
    SetScore(250);
    engine::Preferences::SetInt(Tower::previousEventScoreKey, 250);
    auto tower = OpenTower();
    ASSERT_TRUE(tower);
    Run(30);
    EXPECT_EQ(tower->currentTierId(), "tier_grand");
    EXPECT_EQ(tower->TowerPanelData->scrollSelector->CurrentStateString(), "tier_grand");
    std::vector<float> bars;
    for (const auto& prize : tower->prizeCellList) {
        ASSERT_TRUE(prize.cell);
        bars.push_back(
            prize.cell->FindNode<Quorvale::Ui::UiDataStorageNodeNumberCountProgress>(tower->TowerPanelData->prizeProgress.get())
                ->Progress());
    }
    // The third bar is empty at 250, so a bar measures from the tier before and not from 0.
    EXPECT_EQ(bars, (std::vector<float>{1.0f, 1.0f, 0.0f}));
}

TEST_F(TowerTest, TheShownScoreCountsUpAndTheRealScoreIsStoredAtOnce) {
    SetScore(300);
    engine::Preferences::SetInt(Tower::previousEventScoreKey, 100);
    auto tower = OpenTower();
    ASSERT_TRUE(tower);
    EXPECT_EQ(tower->previousEventScore, 100);
    StepUntil([&] { return tower->TowerPanelData->rootCanvasGroup->interactable.Value(); });
    Run(1);
    // Storing the real score first means that a tower closed halfway through does not count the
    // same points again next time.
    EXPECT_EQ(engine::Preferences::GetInt(Tower::previousEventScoreKey), 300);
    EXPECT_LT(tower->previousEventScore, 300);
    Run(150);  // 3 s of 0.02 s frames
    EXPECT_EQ(tower->previousEventScore, 300);
}

TEST_F(TowerTest, SocialRowsOfOneTypeOpenTheLastAddressAndAnUnknownTypeIsSkipped) {
    test_support::LogCapture log;
    // Has to exist before the tower opens, as the unknown row is reported while the cells are
    // being set up.
    auto tower = OpenTower();
    ASSERT_TRUE(tower);
    EXPECT_TRUE(log.Contains("Carrier Pigeon")) << "the skipped row is reported";
    ASSERT_EQ(tower->socialCellList.size(), 3u) << "Twitter, Twitter, Youtube";
    Run(5);
    auto& d = *tower->TowerPanelData;
    // Three presses open two addresses: both Twitter cells lead to the second Twitter row's
    // address, the Youtube one to none.
    for (const auto& entry : tower->socialCellList) {
        ASSERT_TRUE(entry.cell);
        entry.cell->FindNode<Quorvale::Ui::UiDataStorageNodeButton>(d.socialMediaButton.get())->OnPressed();
        Run(1);  // one press a frame
    }
    // The plain-http address from data is refused.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/second", "https://example.com/second"}));
    d.bannerButton->OnPressed();
    EXPECT_EQ(opened.back(), "https://example.com/tower/programme") << "one promotion row: the banner opens it";
}

TEST_F(TowerTest, TheGlobalPrizeShowsItsRangeAsOrdinals) {
    auto prize = std::make_shared<Profile::PrizeInfo>();
    prize->prizeId = "golden_ticket";
    prize->rangeStart = 1;
    prize->rangeEnd = 3;
    town->EventData->prizeInformation = std::make_shared<std::vector<std::shared_ptr<Profile::PrizeInfo>>>();
    town->EventData->prizeInformation->push_back(prize);
    auto tower = OpenTower();
    ASSERT_TRUE(tower);
    auto& d = *tower->TowerPanelData;
    EXPECT_EQ(d.globalLeaderboardPrizeToggle->CurrentState(), Toggle::On);
    EXPECT_EQ(Key(d.globalLeaderboardPrizePlaces), "1st - 3rd");
    EXPECT_EQ(Key(d.globalLeaderboardPrizeName), "loc_eventlocalisation_golden_ticket");
}

}  // namespace
}  // namespace Fennmoor::HudTests
