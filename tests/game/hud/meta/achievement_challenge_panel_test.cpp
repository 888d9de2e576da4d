// The achievements and the daily challenges panels opened by the HUD: each cell's state, target,
// reward and progress; a claim's command, coins and the cell it leaves; and the challenges
// renewed by the open panel at UTC midnight.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/common/CommonManager.hpp"
#include "game/junction/shared/SharedNotifications.hpp"
#include "game/session/ShellNotifications.hpp"
#include "game/session/commands/GameCommands.hpp"
#include "tests/game/hud/meta/meta_panels_fixture.hpp"

namespace Fennmoor::HudTests {
namespace {

using CellState = selector_states::AchievementCell;
using Stars = selector_states::RackupStars;
using Animate = Quorvale::Ui::UiDataStorageNodeAnimate;
using hud_detail::InCell;

// The achievement data comes from static members of AchievementsDouble: stages holds the rows of
// the sheet and entries the player's progress. Tests fill entries before they open the panel,
// because the cells are drawn from them on opening.
class AchievementPanelTest : public MetaPanelTest {
protected:
    void SetUp() override {
        MetaPanelTest::SetUp();
        // Three stages a type: 1, 5 and 20 (Builder 5, 20 and 50), shown as the amount plus 100.
        for (int value = 0; value <= static_cast<int>(AchievementType::BigSpender); ++value) {
            // The loop runs over the enum by value, so it relies on BigSpender being the last type
            // and on the values having no gaps.
            const auto type = static_cast<AchievementType>(value);
            const bool builder = type == AchievementType::Builder;
            const int targets[3] = {builder ? 5 : 1, builder ? 20 : 5, builder ? 50 : 20};
            for (int stage = 0; stage < 3; ++stage) {
                auto row = std::make_shared<DataStorageAchievementNode>();
                // Stages are numbered from 0, so the second Builder stage has the suffix 1. The
                // description keys in the tests end in the same way.
                row->achievementId = IAchievementManager::GetAchievementTypeKey(type) + std::to_string(stage);
                row->amount = targets[stage];
                // Made different from the amount so that the tests can tell which one a cell
                // shows. A cell ready to collect shows this one, 105 for a target of 5, while a
                // cell in progress or complete shows the plain amount, such as 20.
                row->amountDisplayed = targets[stage] + 100;
                // Rewards of 1, 2 and 3 by stage, so the reward also tells which stage a cell is
                // on.
                row->hardCurrencyReward = stage + 1;
                AchievementsDouble::stages[type].push_back(row);
            }
        }
    }
    // The claimed number counts the stages already collected and therefore is also the index of
    // the stage to show next. A type without an entry is drawn as 0 progress on its first stage.
    void Entry(AchievementType type, int amount, int claimed) {
        AchievementsDouble::entries[type] =
            std::make_shared<Profile::Achievement>(IAchievementManager::GetAchievementTypeKey(type), amount, claimed);
    }
    std::shared_ptr<Hud::AchievementPanel> OpenPanel() {
        Arrive();
        hud->OpenAchievementMenu();
        return Loaded<Hud::AchievementPanel>();
    }
    struct Shown {
        CellState state;
        Stars stars;
        std::string target;
        std::string reward;  // the reward text of the cell's state
        float progress;
        std::string description;
    };
    // The panel's data names the nodes of a cell, and InCell finds the matching node within one
    // particular cell. A missing type throws from at() instead of yielding an empty result.
    Shown CellOf(Hud::AchievementPanel& panel, AchievementType type) {
        auto& d = *panel.AchievementPanelData;
        auto& cell = *panel.achievementCells.at(type)->cell;
        const auto state = InCell(cell, d.cellStateSelector)->CurrentState();
        // The card has separate reward texts for collecting and for the other states, so the state
        // has to be read first to pick the one that applies.
        const auto& reward = state == CellState::ShowCollect ? d.collectRewardValueText : d.cellRewardValueText;
        return {state,
                InCell(cell, d.cellStarsSelector)->CurrentState(),
                InCell(cell, d.cellDescriptionTargetText)->text.Value(),
                InCell(cell, reward)->text.Value(),
                InCell(cell, d.cellProgress)->Progress(),
                KeyOf(InCell(cell, d.cellDescriptionText))};
    }
    // Stars are counted from 1 to 3 here, hence the subtraction for the array.
    std::shared_ptr<Animate> StarOf(Hud::AchievementPanel& panel, AchievementType type, int star) {
        auto& d = *panel.AchievementPanelData;
        const std::shared_ptr<Animate> stars[] = {d.starOneAnimate, d.starTwoAnimate, d.starThreeAnimate};
        return InCell(*panel.achievementCells.at(type)->cell, stars[star - 1]);
    }
};

// Progress, ready and complete cells; Collector is recounted before the cells are drawn.
TEST_F(AchievementPanelTest, EachCellShowsItsStage) {
    // One stage claimed puts Builder on its second stage, with a target of 20 and a reward of 2.
    // The progress is 7 / 20 = 0.35 and one star is lit.
    Entry(AchievementType::Builder, 7, 1);
    Entry(AchievementType::PowerPlayer, 5, 1);
    // All three stages are claimed, so the cell stays on the last one. 40 of 20 is shown as 1.0,
    // not 2.0: achievement progress stops at full.
    Entry(AchievementType::Festivals, 40, 3);
    // Collector has no entry until this callback adds one during the refresh. Its cell can be
    // ready to collect only if the panel recounts before it draws.
    AchievementsDouble::onRefresh = [this] { Entry(AchievementType::Collector, 1, 0); };
    bool opened = false;
    // Registered before the panel opens, since the notification is sent in the course of opening.
    Hear<NotificationAchievmentsTabOpened>([&](const NotificationAchievmentsTabOpened&) { opened = true; });
    auto panel = OpenPanel();
    ASSERT_TRUE(panel && panel->AchievementPanelData);
    EXPECT_TRUE(opened);
    EXPECT_EQ(panel->achievementCells.size(), 16u);
    EXPECT_EQ(panel->rowList.size(), 16u) << "one row a type";
    struct Case {
        AchievementType type;
        CellState state;
        Stars stars;
        const char* target;
        const char* reward;
        float progress;
        const char* description;
    };
    const Case cases[] = {
        {AchievementType::Builder, CellState::ShowProgress, Stars::OneStar, "20", "2", 0.35f, "loc_achievements_builder1"},
        {AchievementType::PowerPlayer, CellState::ShowCollect, Stars::OneStar, "105", "2", 1.0f,
         "loc_achievements_powerplayer1"},
        {AchievementType::Festivals, CellState::Complete, Stars::ThreeStars, "20", "3", 1.0f,
         "loc_achievements_festivals2"},
        {AchievementType::Collector, CellState::ShowCollect, Stars::NoStars, "101", "1", 1.0f,
         "loc_achievements_collector0"},
        {AchievementType::Social, CellState::ShowProgress, Stars::NoStars, "1", "1", 0.0f, "loc_achievements_social0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(sys::EnumName(c.type));
        const Shown shown = CellOf(*panel, c.type);
        EXPECT_EQ(shown.state, c.state);
        EXPECT_EQ(shown.stars, c.stars);
        EXPECT_EQ(shown.target, c.target);
        EXPECT_EQ(shown.reward, c.reward);
        EXPECT_FLOAT_EQ(shown.progress, c.progress);
        EXPECT_EQ(shown.description, c.description);
    }
    EXPECT_EQ(StarOf(*panel, AchievementType::Festivals, 3)->AnimateState(), Animate::State::End)
        << "stars already collected are shown without playing";
}

// A claim sends the command (applied at once), flies the collected stage's hard currency from the
// cell, shows the next stage and plays the star it earned; the last stage leaves it complete.
TEST_F(AchievementPanelTest, ClaimingShowsTheNextStageAndPlaysItsStar) {
    // What one claim starts from, the coins it must release, the cell it leaves and the number of
    // the star that plays.
    struct Case {
        AchievementType type;
        int amount, claimed;
        int coins;
        Shown after;
        int star;
    };
    // PowerPlayer claims its second stage for 2 coins and moves to the third, where 5 / 20 = 0.25.
    // Social claims its third and last for 3 coins and has nowhere to go, so it keeps that stage's
    // target and description and reads complete.
    const Case cases[] = {
        {AchievementType::PowerPlayer, 5, 1, 2, {CellState::ShowProgress, Stars::TwoStars, "20", "3", 0.25f,
                                                 "loc_achievements_powerplayer2"}, 2},
        {AchievementType::Social, 20, 2, 3, {CellState::Complete, Stars::ThreeStars, "20", "3", 1.0f,
                                             "loc_achievements_social2"}, 3},
    };
    for (const Case& c : cases) Entry(c.type, c.amount, c.claimed);
    std::vector<std::string> coins;
    Hear<NotificationCurrencyAnimateToTarget>([&](const NotificationCurrencyAnimateToTarget& n) {
        coins.push_back(n.currencyType + " " + std::to_string(n.numberToSpawn));
    });
    auto panel = OpenPanel();
    ASSERT_TRUE(panel && panel->AchievementPanelData);
    for (const Case& c : cases) {
        SCOPED_TRACE(sys::EnumName(c.type));
        // Both cases use the same panel and listener, so the coins of the previous claim are
        // cleared. The sent commands are not cleared, and for that reason they are counted from
        // sentBefore.
        coins.clear();
        const std::size_t sentBefore = sender.sent.size();
        auto& cell = *panel->achievementCells.at(c.type)->cell;
        Press(InCell(cell, panel->AchievementPanelData->cellCollectButton));
        ASSERT_EQ(sender.sent.size(), sentBefore + 1);
        auto claim = std::dynamic_pointer_cast<GameSessionManager::GameSessionCommon::ClaimAchievementCommand>(
            sender.sent.back().message);
        ASSERT_TRUE(claim);
        EXPECT_EQ(claim->achievementType, IAchievementManager::GetAchievementTypeKey(c.type));
        // No frame runs between the press and these checks, so the profile, the coins and the cell
        // must all have changed within the press itself.
        EXPECT_EQ(AchievementsDouble::entries[c.type]->claimed, c.claimed + 1) << "applied at once";
        EXPECT_EQ(coins, std::vector<std::string>{"hard " + std::to_string(c.coins)});
        const Shown shown = CellOf(*panel, c.type);
        EXPECT_EQ(shown.state, c.after.state);
        EXPECT_EQ(shown.stars, c.after.stars);
        EXPECT_EQ(shown.target, c.after.target);
        EXPECT_FLOAT_EQ(shown.progress, c.after.progress);
        EXPECT_EQ(shown.description, c.after.description);
        // Forward means that the star is playing now. Stars collected before the panel opened
        // stand at End, as the test above checks.
        EXPECT_EQ(StarOf(*panel, c.type, c.star)->AnimateState(), Animate::State::Forward);
        // The pressed button is spent: a second press claims nothing.
        Press(InCell(cell, panel->AchievementPanelData->cellCollectButton));
        EXPECT_EQ(sender.sent.size(), sentBefore + 1);
    }
}

class ChallengePanelTest : public MetaPanelTest {
protected:
    // Replaces the profile's challenges as a whole. The first argument is the time of generation
    // in seconds, which decides whether the set still belongs to the current day; each entry gives
    // the id, the count so far and whether it was claimed.
    void Challenges(int generated, std::vector<Profile::DailyChallenge> entries) {
        auto list = NewRecordList<Profile::DailyChallenge>();
        for (auto& entry : entries) list->push_back(std::make_shared<Profile::DailyChallenge>(entry));
        town->DailyChallenges = std::make_shared<Profile::Challenge>(generated, list);
    }
    std::shared_ptr<Hud::ChallengePanel> OpenPanel() {
        Arrive();
        hud->OpenChallengeMenu();
        return Loaded<Hud::ChallengePanel>();
    }
    struct Shown {
        CellState state;
        std::string name;  // the count after the vehicle's name
        float progress;
    };
    Shown CellOf(Hud::ChallengePanel& panel, const std::string& id) {
        auto& d = *panel.ChallengePanelData;
        auto& cell = *panel.challengeCells.at(id)->cell;
        const std::string name = InCell(cell, d.carName)->text.Value();
        // Takes what follows the last space, such as "10/10". Without a space rfind returns npos,
        // npos + 1 wraps to 0 and the whole text is returned, which then fails the comparison
        // visibly.
        return {InCell(cell, d.challengeCellState)->CurrentState(), name.substr(name.rfind(' ') + 1),
                InCell(cell, d.challengeProgress)->Progress()};
    }
    // 23:59:59 UTC of the sample's day.
    std::int64_t LastSecondOfTheDay() const { return CommonManager::MidnightAfter(session->now) - 1; }
};

// Reached, over the target, under it and claimed; progress is not clamped here.
TEST_F(ChallengePanelTest, EachCellShowsItsCountAndState) {
    // Generated now, so opening the panel has no reason to renew them. The counts give 10 / 10 =
    // 1.0, 12 / 10 = 1.2 and 1 / 4 = 0.25.
    Challenges(static_cast<int>(session->now), {{"vans", 10, false, ""}, {"cars", 12, true, ""}, {"buses", 1, false, ""}});
    auto panel = OpenPanel();
    ASSERT_TRUE(panel && panel->ChallengePanelData);
    EXPECT_EQ(panel->rowList.size(), 1u) << "all cells in one row";
    struct Case {
        const char* id;
        Shown shown;
    };
    const Case cases[] = {
        {"vans", {CellState::ShowCollect, "10/10", 1.0f}},
        {"cars", {CellState::Complete, "12/10", 1.2f}},
        {"buses", {CellState::ShowProgress, "1/4", 0.25f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const Shown shown = CellOf(*panel, c.id);
        EXPECT_EQ(shown.state, c.shown.state);
        EXPECT_EQ(shown.name, c.shown.name);
        EXPECT_FLOAT_EQ(shown.progress, c.shown.progress);
    }
    EXPECT_EQ(panel->timer->endTime, CommonManager::MidnightAfter(session->now)) << "counts down to the renewal";
}

// The claim is sent and applied at once, the soft coins fly from the cell and it is complete.
TEST_F(ChallengePanelTest, ClaimingCompletesTheCellAndFliesTheCoins) {
    Challenges(static_cast<int>(session->now), {{"vans", 10, false, ""}, {"cars", 0, false, ""}, {"buses", 0, false, ""}});
    std::vector<std::string> coins;
    Hear<NotificationCurrencyAnimateToTarget>([&](const NotificationCurrencyAnimateToTarget& n) {
        coins.push_back(n.currencyType + " " + std::to_string(n.numberToSpawn));
    });
    auto panel = OpenPanel();
    ASSERT_TRUE(panel && panel->ChallengePanelData);
    // Read after the panel has opened and just before the press, so the difference of 30 is due to
    // the claim alone.
    const int soft = town->GetCurrency("soft");
    Press(InCell(*panel->challengeCells.at("vans")->cell, panel->ChallengePanelData->collectButton));
    // back() on an empty vector is undefined behaviour. With nothing sent, the cast gets a null
    // pointer and the assertion below fails in an orderly way.
    auto claim = std::dynamic_pointer_cast<GameSessionManager::GameSessionCommon::ClaimChallengeCommand>(
        sender.sent.empty() ? nullptr : sender.sent.back().message);
    ASSERT_TRUE(claim);
    EXPECT_EQ(claim->challengeId, "vans");
    EXPECT_TRUE(challenges->GetProfileChallenge("vans")->claimed);
    EXPECT_EQ(town->GetCurrency("soft"), soft + 30);
    // The number of coins that fly equals the amount added to the balance, and they are released
    // by a single notification.
    EXPECT_EQ(coins, std::vector<std::string>{"soft 30"});
    EXPECT_EQ(CellOf(*panel, "vans").state, CellState::Complete);
}

// Open across UTC midnight: nothing changes at 23:59:59; at 00:00:00 the cells are replaced by
// the new day's at 0 and the countdown runs to the next midnight.
TEST_F(ChallengePanelTest, APanelOpenAcrossMidnightShowsTheNewDay) {
    const std::int64_t generated = LastSecondOfTheDay();
    Challenges(static_cast<int>(generated), {{"vans", 10, true, ""}, {"cars", 4, false, ""}, {"buses", 2, false, ""}});
    // The next day brings the same three ids in another order. Cells kept by id would still show
    // the old counts and the claimed vans, so the zeros below prove that they were rebuilt.
    ChallengesDouble::nextIds = {"buses", "cars", "vans"};
    // The clock is set before the panel opens, so the first Refresh runs in the final second of
    // the old day and must not renew.
    session->now = generated;
    auto panel = OpenPanel();
    ASSERT_TRUE(panel);
    panel->Refresh();
    EXPECT_EQ(ChallengesDouble::renewals, 0);
    // One second later it is exactly midnight, which already belongs to the new day. A comparison
    // off by one second would fail here or at the check before.
    session->now = generated + 1;
    panel->Refresh();
    EXPECT_EQ(ChallengesDouble::renewals, 1);
    // Three cells, not six: the old ones are removed before the new ones are added, and they still
    // share one row.
    ASSERT_EQ(panel->challengeCells.size(), 3u);
    EXPECT_EQ(panel->rowList.size(), 1u);
    for (const char* id : {"buses", "cars", "vans"}) {
        SCOPED_TRACE(id);
        const Shown shown = CellOf(*panel, id);
        EXPECT_EQ(shown.state, CellState::ShowProgress);
        // The targets differ by vehicle, for example 10 for vans and 4 for buses, so just the
        // count before the slash is compared.
        EXPECT_EQ(shown.name.substr(0, 2), "0/");
        EXPECT_FLOAT_EQ(shown.progress, 0.0f);
    }
    // generated + 1 is the midnight just reached, and a day of 86,400 seconds later is the next
    // one. A timer left on the old end time would already have run out.
    EXPECT_EQ(panel->timer->endTime, generated + 1 + 86400);
}

}  // namespace
}  // namespace Fennmoor::HudTests
