// Three seeded games against the emulated server, with the real statistics, HUD and results
// panels: never tapping ends in a jam, one tap over an empty crossing road wins, tapping into dense
// crossing traffic crashes. The traffic is a seeded script that raises the game's passing,
// lane-full and collision inputs (the physics of the game's lanes come with their own part); each
// game checks its analytics payload key by key and the complete command's answer. Then the
// endings' edge cases: nothing after an ending, the exit once, the van's cost, the stars.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "tests/game/shell/game_endings_fixture.hpp"

namespace Fennmoor::ShellTests {
namespace {

namespace fs = std::filesystem;
using Animate = Quorvale::Ui::UiDataStorageNodeAnimate;


// One game from its script to what is expected of it. The taps are frame numbers for PlayUntil,
// and the chest flag tells which of its two answers the server should give.
struct SeededGame {
    const char* what;
    std::uint32_t seed;
    float crossingPerSecond;
    std::vector<int> taps;
    GameState ending;
    int stars;
    bool chest;
};

TEST_F(GameEndingsTest, ThreeSeededGamesEndAndReportTheirOutcome) {
    // Untapped, six vehicles need five drawn intervals of 0.3 to 0.9 s, so the lane fills after
    // 1.5 to 4.5 s and jams 5 s later with nothing scored. In the third game green comes at 1 s:
    // two vehicles pass, 0.3 s apart, before the crash at 0.4 s, which gives a low score above
    // zero and so one star.
    const SeededGame games[] = {
        {"never tapping jams after the 5 s timer", 11, 0.0f, {}, GameState::TrafficJam, 0, true},
        {"one tap over an empty crossing road wins", 12, 0.0f, {50}, GameState::Victory, 3, false},
        {"tapping into dense crossing traffic crashes", 13, 50.0f, {50}, GameState::CrashedVehicle, 1, true},
    };
    for (const SeededGame& g : games) {
        SCOPED_TRACE(g.what);
        // The framework has already set the fixture up once and will tear it down after the test,
        // so tearing down first and setting up again keeps the calls paired and gives each game a
        // fresh profile, junction and listeners.
        TearDown();
        SetUp();
        Open(g.seed, g.crossingPerSecond);
        int completeAnswers = 0, chests = 0, noChests = 0;
        using Common = GameSessionManager::GameSessionCommon;
        game->Listen<Common::GameCompleteAction>(&ear, std::function<void(const Common::GameCompleteAction&)>([&](const Common::GameCompleteAction& a) {
                                                     // An action is announced in more than one mode, so
                                                     // only the notice after it has been applied counts;
                                                     // otherwise one answer could be counted twice.
                                                     if (a.mode == Common::ActionNotification::Mode::After) ++completeAnswers;
                                                 }));
        game->Listen<Common::AddChestAction>(&ear, std::function<void(const Common::AddChestAction&)>([&](const Common::AddChestAction& a) {
                                                 // An applied action without a chest in it is not
                                                 // counted as a chest.
                                                 if (a.mode == Common::ActionNotification::Mode::After && a.Chest) ++chests;
                                             }));
        game->Listen<Common::NoChestReceivedAction>(&ear, std::function<void(const Common::NoChestReceivedAction&)>(
                                                              [&](const Common::NoChestReceivedAction& a) {
                                                                  if (a.mode == Common::ActionNotification::Mode::After) ++noChests;
                                                              }));
        std::shared_ptr<Common::GameCompleteCommand> sent;
        game->Listen<Common::CollectJunctionAction>(&ear, std::function<void(const Common::CollectJunctionAction&)>(
                                                              [&](const Common::CollectJunctionAction& a) {
                                                                  // The cast gives null for any other kind of
                                                                  // collecting command, and a later notice replaces an
                                                                  // earlier one. Sharing ownership keeps the command
                                                                  // readable after the dispatch is over.
                                                                  sent = std::dynamic_pointer_cast<Common::GameCompleteCommand>(a.Command);
                                                              }));
        Press(Hud()->PanelData()->startButton);
        ASSERT_EQ(game->State(), GameState::PlayingGame);
        junction->IgnoreUserControl(false);  // the start gives the player the light
        ASSERT_TRUE(PlayUntil([&] { return game->State() != GameState::PlayingGame; }, g.taps)) << "no ending";
        EXPECT_EQ(game->State(), g.ending);
        // The ending reports synchronously, so the payload is already there in the frame that
        // changed the state, and there must be exactly one.
        ASSERT_EQ(payloads.size(), 1u);
        std::vector<std::string> keys;
        for (const auto& entry : payloads[0]) keys.push_back(entry.Key);
        // Comparing whole lists fixes the order and the exact spelling of the keys as well as
        // their presence, so a renamed, added or moved key fails here.
        EXPECT_EQ(keys, (std::vector<std::string>{"Junction_Id", "Buidlings_on_Junction", "Junction_fullness_Percentage_at_start",
                                                  "End_State", "Crashed_Vehicle_Ids", "Game_Length", "Score",
                                                  "CashCollectedIgnoringBonuses", "BonusCashCollected"}));
        auto* stats = initialiser->GameSessionStatisticsManager();
        // The payload carries text even for numbers, hence the comparison with converted values.
        // The expected numbers come from the statistics themselves, so this checks that they agree
        // and not how they were reckoned.
        EXPECT_EQ(payloads[0]["End_State"].Get<std::string>(), std::string(sys::EnumName(g.ending)));
        EXPECT_EQ(payloads[0]["Score"].Get<std::string>(), std::to_string(stats->Score()));
        EXPECT_EQ(payloads[0]["CashCollectedIgnoringBonuses"].Get<std::string>(), std::to_string(stats->CashCollectedIgnoringBonuses()));
        EXPECT_EQ(payloads[0]["BonusCashCollected"].Get<std::string>(), std::to_string(stats->BonusCashCollected()));
        EXPECT_EQ(payloads[0]["Crashed_Vehicle_Ids"].Get<std::string>(), g.ending == GameState::CrashedVehicle ? "van" : "");
        ASSERT_TRUE(sent) << "the complete command was applied";
        EXPECT_EQ(sent->id, 0);
        // The command must send the same amounts that the analytics report, main and bonus money
        // kept apart.
        EXPECT_EQ(sent->collected, stats->CashCollectedIgnoringBonuses());
        EXPECT_EQ(sent->bonusCollected, stats->BonusCashCollected());
        EXPECT_EQ(sent->collectedPercentage, stats->MiniGameProgressPercentage());
        if (g.ending == GameState::Victory) {
            EXPECT_EQ(sent->collectedPercentage, 100);
        }
        EXPECT_EQ(GameManager::StarsFor(stats->Score(), stats->MiniGameProgressPercentageAsFraction()), g.stars);
        // The results open 2 s of game time after the ending.
        const double endedAt = engine::Time::time();
        EXPECT_FALSE(game->ResultsShown());
        ASSERT_TRUE(PlayUntil([&] { return game->ResultsShown(); }));
        // The state is sampled once a frame, so the measured delay can be off by a frame of 0.02
        // s; the tolerance allows for that and a little rounding.
        EXPECT_NEAR(engine::Time::time() - endedAt, 2.0, 0.03);
        // The emulated server answers the complete command: a chest or no content.
        ASSERT_TRUE(PumpUntil([&] { return completeAnswers == 1; }));
        // The two answers exclude each other, so exactly one of the counters may have moved.
        EXPECT_EQ(chests + noChests, 1);
        EXPECT_EQ(chests == 1, g.chest) << "chests " << chests << ", none " << noChests;
        // The chain goes on to its continue button, which leaves once.
        ASSERT_TRUE(PlayUntil([&] { return !Results()->ListeningForTaps(); })) << "the chain never reached the continue step";
        // Two presses of one button and one of the HUD's back button all ask to leave, and
        // together they may confirm only once.
        Press(Results()->PanelData()->continueButton);
        Press(Results()->PanelData()->continueButton);
        Press(Hud()->PanelData()->backButton);
        EXPECT_EQ(confirmed, 1);
    }
}


TEST_F(GameEndingsTest, AfterAnEndingNothingChangesAndTheAnswersReachTheResults) {
    Open(21, 0.0f);
    Press(Hud()->PanelData()->startButton);
    // The vehicle lives on the test's stack, and the collision is raised directly, so the ending
    // does not depend on the junction's traffic.
    ScriptedVehicle crashing;
    game->Trigger(NotificationVehicleCollision(&crashing));
    ASSERT_EQ(game->State(), GameState::CrashedVehicle);
    // A second collision, a jam and a target change nothing.
    game->Trigger(NotificationVehicleCollision(&crashing));
    game->OnLaneFullTimerExpired();
    game->Trigger(NotificationTargetScoreReached(true));
    EXPECT_EQ(game->State(), GameState::CrashedVehicle);
    EXPECT_EQ(payloads.size(), 1u);
    // Score 0 and no chest: the server had none to give.
    using Common = GameSessionManager::GameSessionCommon;
    Common::NoChestReceivedAction none;
    // The notice is built by hand as if the action had been applied. With a score of 0 the results
    // blame the server; the next test sends the same notice after scoring and gets the other
    // reason.
    none.mode = Common::ActionNotification::Mode::After;
    game->Trigger(none);
    EXPECT_EQ(Results()->ReasonNoChestReceived(), NoChestReason::NoChestFromServer);
    // Traffic keeps spawning for 2 s of game time; then the results open.
    EXPECT_TRUE(junction->outsideRules);
    const double endedAt = engine::Time::time();
    ASSERT_TRUE(PlayUntil([&] { return game->ResultsShown(); }));
    EXPECT_NEAR(engine::Time::time() - endedAt, 2.0, 0.03);
}

// Three passing vehicles give a score above zero, which turns a missing chest into full slots. The
// same three passes take the progress over the van's threshold.
TEST_F(GameEndingsTest, AScoredGameWithoutAChestHasFullSlotsAndTheVanComesOnceAndIsNeverFree) {
    Open(22, 0.0f);
    Press(Hud()->PanelData()->startButton);
    game->cashVanIsInPool = true;
    // The threshold is a percentage of the target. The progress stays above it on later passes, so
    // the single entry in the forced list shows that the van is asked for once and not on every
    // pass.
    game->returnCashVanAtPercentageComplete = 10;
    ScriptedVehicle passing;
    for (int i = 0; i < 3; ++i) game->Trigger(NotificationVehiclePassedJunction(&passing, {}));
    EXPECT_EQ(junction->forced, (std::vector<std::string>{GameManager::cashVanId}));
    EXPECT_GE(game->CashVanCost(), 1);
    // Lane-full at go starts nothing; at stop it starts the timer.
    junction->go = true;
    game->Trigger(NotificationLaneFull());
    EXPECT_FALSE(junction->timerRunning);
    junction->go = false;
    game->Trigger(NotificationLaneFull());
    EXPECT_TRUE(junction->timerRunning);
    game->OnLaneFullTimerExpired();
    ASSERT_EQ(game->State(), GameState::TrafficJam);
    using Common = GameSessionManager::GameSessionCommon;
    Common::NoChestReceivedAction none;
    none.mode = Common::ActionNotification::Mode::After;
    // The state is the same no-chest answer as after a game without score, so the score alone
    // makes the difference in the reason.
    game->Trigger(none);
    EXPECT_EQ(Results()->ReasonNoChestReceived(), NoChestReason::ChestSlotsFull);
}

TEST_F(GameEndingsTest, StarsCountTheTargetFractionStrictly) {
    struct Case {
        int score;
        float fraction;
        int stars;
    };
    // Any score earns one star, and a fraction above 0.33 and another above 0.66 add one each. So
    // 0.33 gives 1, 0.34 gives 2, 0.66 still gives 2 and 0.67 gives 3, while a score of 0 gives
    // none even at the full fraction.
    for (const Case& c : {Case{0, 1.0f, 0}, Case{1, 0.66f, 2}, Case{1, 0.33f, 1}, Case{1, 0.67f, 3}, Case{1, 0.0f, 1}, Case{5, 0.34f, 2}})
        EXPECT_EQ(GameManager::StarsFor(c.score, c.fraction), c.stars) << c.score << " " << c.fraction;
}

TEST_F(GameEndingsTest, TheHudPlaysTwelveIconsAtMostAndOneBonusSoundIn02Seconds) {
    Open(23, 0.0f);
    ScriptedVehicle passing;
    passing.stationary = 1.0f;  // no bonus icons of their own
    // One vehicle more than there are icons: the thirteenth must neither enlarge the pool nor
    // write past its end.
    for (int i = 0; i < 13; ++i) game->Trigger(NotificationVehiclePassedJunction(&passing, {1.0f, 0.0f, 2.0f}));
    const auto& icons = Hud()->PassedJunctionIcons();
    ASSERT_EQ(icons.size(), 12u);
    EXPECT_TRUE(std::all_of(icons.begin(), icons.end(), [](const GameHud::PassedJunctionIcon& icon) { return icon.IsPlaying(); }));
    auto* stats = initialiser->GameSessionStatisticsManager();
    // The bonuses are raised on the statistics manager, which is where the HUD hears of them.
    stats->Trigger(NotificationMiniGameBonus(BonusType::NonStop));
    const double firstSound = Hud()->TimeLastBonusAudioPlayed();
    Step(5);  // 0.1 s
    stats->Trigger(NotificationMiniGameBonus(BonusType::RushHour));
    const auto& bonuses = Hud()->BonusIcons();
    // The sound limit does not hold the picture back: the second bonus takes the next free icon,
    // at index 1, although it stays silent.
    EXPECT_EQ(std::count_if(bonuses.begin(), bonuses.end(), [](const GameHud::BonusIcon& icon) { return icon.IsPlaying(); }), 2);
    EXPECT_EQ(bonuses[1].CurrentBonusType, BonusType::RushHour);
    EXPECT_EQ(Hud()->TimeLastBonusAudioPlayed(), firstSound) << "the second bonus within 0.2 s is silent";
    // Ten more frames bring the gap to 0.1 + 0.2 = 0.3 s since the first sound, beyond the limit
    // of 0.2 s, so the third bonus may be heard.
    Step(10);
    stats->Trigger(NotificationMiniGameBonus(BonusType::NearMiss));
    EXPECT_GT(Hud()->TimeLastBonusAudioPlayed(), firstSound);
    // A second press of the start button does nothing.
    int starts = 0;
    // Counting the HUD's own event, rather than looking at the game's state, shows a second press
    // even where the game would ignore it.
    Hud()->startButtonPressedEvent.Subscribe([&] { ++starts; });
    Press(Hud()->PanelData()->startButton);
    Press(Hud()->PanelData()->startButton);
    EXPECT_EQ(starts, 1);
}

TEST_F(GameEndingsTest, TheHudPopsTheScoreOnceAFrameAndAnEventGameShowsItsPrefix) {
    // The mode and the profile's event are set before the panel opens, since the HUD sets its
    // prefix and selector from them.
    mode->eventGame = true;
    profile->EventData = std::make_shared<Profile::Event>();
    profile->EventData->gamePoints = 100;
    Open(24, 0.0f);
    EXPECT_EQ(Hud()->PanelData()->scoreText->prefix.Value(), "\u2021");
    EXPECT_EQ(Hud()->PanelData()->piggyBankSelector->CurrentState(), Quorvale::Ui::selector_detail::ToggleState::Off);
    // A jump from 1 to 5 pops on four frames, never ahead of the progress.
    std::vector<int> popped;
    // The shown progress starts at 1 and rises by one per update: 2, 3, 4, 5. The last two updates
    // check that it rests once it has caught up.
    for (int frame = 0; frame < 6; ++frame) {
        Hud()->Update(0.0f, 5);
        popped.push_back(Hud()->PreviousProgress());
    }
    EXPECT_EQ(popped, (std::vector<int>{2, 3, 4, 5, 5, 5}));
}

// The last two flags describe the path through the screen: whether the total's counting animation
// has run to its end by the time the screen waits for the answer, and whether the chest step was
// played at all.
struct ResultsCase {
    const char* what;
    int main, bonus;
    bool failed;
    bool countWaited, chestStep;
};

TEST_F(GameEndingsTest, TheResultsCountHoldForALateAnswerAndGoOnWithoutOneThatFailed) {
    const ResultsCase cases[] = {
        {"no money skips the count waits", 0, 0, false, false, true},
        {"main money counts, then waits for the answer", 100, 0, false, true, true},
        {"main and bonus money count", 100, 20, false, true, true},
        {"a failed command goes on without a chest", 100, 0, true, true, false},
    };
    for (const ResultsCase& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        Open(31, 0.0f);
        RackUpScreenControl* results = Results();
        // Only the opening total of 500 and the two amounts enter the final count: 100 and 20 end
        // at 620. The star count follows the main money, so the case without any checks the path
        // with no stars too.
        results->InitialiseRackUpData(500, 7, c.main, c.bonus, 1000, c.main > 0 ? 2 : 0, 0.33f);
        results->Display();
        // A failure reaches the session manager and the results screen in two calls. No wait for
        // the chest is expected here, because the failure itself is an answer.
        if (c.failed) {
            initialiser->SessionManager()->Trigger(NotificationGameCompleteFailed());
            results->CompleteFailed();
        } else {
            // The screen starts to wait for the answer only when its counts are over, so this is
            // the moment to see whether a count was played.
            ASSERT_TRUE(PlayUntil([&] { return results->IsDelayingChestReveal(); })) << "the last count never ended";
            const auto total = results->PanelData()->playerTotalMoneyNumberCountText->animateCountDataStorage;
            EXPECT_EQ(total->AnimateState() == Animate::State::End, c.countWaited) << "the wait follows the count's end";
            // Half a second, 25 frames of 0.02 s, without an answer: the screen must not go on by
            // itself.
            Step(25);
            EXPECT_TRUE(results->IsDelayingChestReveal()) << "a late answer holds the screen";
            results->LiftChestDelay();
            // Lifting the delay only clears the way; the waiting step notices it on its next
            // frame.
            Step();
            EXPECT_FALSE(results->IsDelayingChestReveal()) << "the frame after the answer goes on";
        }
        ASSERT_TRUE(PlayUntil([&] { return !results->ListeningForTaps(); })) << "no continue step";
        const auto& p = *results->PanelData();
        // The animation's end state remains after it has played, so it can still be read at the
        // continue step. After a failed command it was never run.
        EXPECT_EQ(p.chestsFullAnimateIn->AnimateState() == Animate::State::End, c.chestStep);
        // The money is counted up in full even where the command failed; only the chest step is
        // left out.
        EXPECT_EQ(results->CurrentPlayerMoneyCount(), 500 + c.main + c.bonus);
        EXPECT_EQ(results->LastStarDisplayed(), c.main > 0 ? 2 : 0);
    }
}

TEST_F(GameEndingsTest, ATapFinishesTheRunningAnimationsAndTheExitRunsOnce) {
    Open(32, 0.0f);
    RackUpScreenControl* results = Results();
    results->InitialiseRackUpData(0, 0, 300, 0, 1000, 3, 0.33f);
    // The delay is lifted before the screen is shown, so the chain runs through to the continue
    // step without holding for an answer.
    results->LiftChestDelay();
    results->Display();
    // Two frames let the first animation start; a tap before that would find nothing to finish.
    Step(2);
    ASSERT_FALSE(results->CurrentPlayingAnimations().empty());
    // The tap finishes the running animation at once, within the call. It must not skip what
    // follows, which the three stars further down confirm.
    results->Trigger(Quorvale::NotificationFirstTouchBegunOverUi(nullptr));
    EXPECT_EQ(results->PanelData()->screenWipeAnimation->AnimateState(), Animate::State::End);
    ASSERT_TRUE(PlayUntil([&] { return !results->ListeningForTaps(); }));
    EXPECT_EQ(results->LastStarDisplayed(), 3);
    int exits = 0;
    game->Listen<NotificationMiniGameExit>(&ear, std::function<void(const NotificationMiniGameExit&)>([&](const NotificationMiniGameExit&) { ++exits; }));
    Press(results->PanelData()->continueButton);
    Press(Hud()->PanelData()->backButton);
    EXPECT_EQ(confirmed, 1);
    // The notice is sent by hand instead of waiting for the loading screen. Leaving is tied to it,
    // and a second one must not leave again.
    game->Trigger(Quorvale::Ui::NotificationOnLoadingScreenFullyVisible(nullptr));
    game->Trigger(Quorvale::Ui::NotificationOnLoadingScreenFullyVisible(nullptr));
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(Hud()->UiPanel()) << "the exit closes the HUD";
}

TEST_F(GameEndingsTest, FennModeWaitsForTheHudsContinueButtonWhichReactsOnce) {
    using ButtonAnimation = selector_states::ContinueButtonAnimation;
    // The mode's object exists before Open, which passes it on as one of the scene's roots; the
    // flag is set first as well, so the game finds both when its scene loads.
    auto* fenn = engine::SceneObject::Create("FennMode")->AddComponent<FennModeController>();
    game->enabledFennMode = true;
    Open(7, 0.0f, {&fenn->sceneObject()});
    int continued = 0;
    Hud()->ContinueButtonPressedEvent.Subscribe([&] { ++continued; });
    // A reference into the open panel's data, good only while the HUD stays open, which it does to
    // the end of this test.
    const auto& panel = *Hud()->PanelData();
    Press(panel.continueButton);
    // Until the mode runs, the button may be pressed but must not raise its event.
    EXPECT_EQ(continued, 0) << "the continue button before the mode";

    game->OnStartButtonPressed();
    // No taps are scripted, so the game ends in a jam, and in this mode the ending leads to the
    // continue button instead of the results.
    ASSERT_TRUE(PlayUntil([&] { return game->State() != GameState::PlayingGame; }));
    ASSERT_EQ(game->State(), GameState::TrafficJam);
    EXPECT_TRUE(fenn->ModeEnabled());
    // The button slides in, then bounces; the results wait for it.
    EXPECT_TRUE(PlayUntil([&] { return panel.continueButtonSlide->looping; })) << "the button never bounced";
    EXPECT_EQ(panel.continueAnimationSelector->CurrentState(), ButtonAnimation::Bounce);
    EXPECT_EQ(panel.continueButtonSlide->AnimateState(), Animate::State::Forward);
    EXPECT_FALSE(game->ResultsShown());

    // The first press ends the mode, shows the results and puts the button's animation back within
    // the call, without a frame between. The second finds the button already spent.
    Press(panel.continueButton);
    Press(panel.continueButton);
    EXPECT_EQ(continued, 1);
    EXPECT_TRUE(game->ResultsShown());
    EXPECT_FALSE(fenn->ModeEnabled());
    EXPECT_EQ(panel.continueAnimationSelector->CurrentState(), ButtonAnimation::Slide);
    EXPECT_FALSE(panel.continueButtonSlide->looping);
}

TEST_F(GameEndingsTest, TheHudShowsTheLightToldBeforeItsPanelOpenedAndItsIconsEndOnTheirWidgets) {
    // The scene's assets complete before the panel has loaded, with the player's light at stop.
    Open(41, 0.0f);
    // The selector holds the state as soon as it is told, while the widgets follow on a frame;
    // both are checked, so a state that never reached its widgets would show.
    Step();
    const auto& light = Hud()->PanelData()->trafficLightState;
    EXPECT_EQ(light->CurrentState(), selector_states::TrafficLightState::Stop);
    ASSERT_NE(HudObject("Stop"), nullptr);
    EXPECT_TRUE(HudObject("Stop")->activeSelf());
    EXPECT_FALSE(HudObject("Go")->activeSelf());
    // The junction's flag and the notice are set together, so the game gets the same answer
    // whether it is told of the light or asks for it.
    junction->go = true;
    game->OnUserLightStateToggled(true);
    Step();
    EXPECT_EQ(light->CurrentState(), selector_states::TrafficLightState::Go);
    EXPECT_TRUE(HudObject("Go")->activeSelf());
    EXPECT_FALSE(HudObject("Stop")->activeSelf());

    // Each icon has a widget of its own, whose animation ends and frees the icon.
    ScriptedVehicle passing;
    passing.stationary = 1.0f;
    for (int i = 0; i < 13; ++i) game->Trigger(NotificationVehiclePassedJunction(&passing, {1.0f, 0.0f, 2.0f}));
    initialiser->GameSessionStatisticsManager()->Trigger(NotificationMiniGameBonus(BonusType::RushHour));
    // The rows shown: those of the icons playing.
    const auto shown = [&](const char* list) {
        engine::SceneObject* widgets = HudObject(list);
        int rows = 0;
        for (int i = 0; widgets && i < widgets->transform().childCount(); ++i)
            rows += widgets->transform().GetChild(i)->sceneObject().activeSelf();
        return rows;
    };
    Step();
    EXPECT_EQ(shown("junctionPassedCellList"), GameHud::IconCount);
    EXPECT_EQ(shown("bonusIconCellList"), 1);
    const auto& icons = Hud()->PassedJunctionIcons();
    const auto playing = [&] { return std::count_if(icons.begin(), icons.end(), [](const GameHud::PassedJunctionIcon& i) { return i.IsPlaying(); }); };
    EXPECT_EQ(playing(), 12);
    // Not only must the animations end, each must also report back to its icon; an icon that
    // missed its end would count as playing for ever and be lost to the pool.
    ASSERT_TRUE(PlayUntil([&] { return playing() == 0 && !Hud()->BonusIcons()[0].IsPlaying(); })) << "the icons never ended";
    Step();
    EXPECT_EQ(shown("junctionPassedCellList"), 0) << "an ended icon's widget is hidden";
    EXPECT_EQ(shown("bonusIconCellList"), 0);
    // With the pool used up once, a new vehicle can only be shown by an icon that has become free
    // again.
    game->Trigger(NotificationVehiclePassedJunction(&passing, {1.0f, 0.0f, 2.0f}));
    EXPECT_EQ(playing(), 1) << "an ended icon plays again";
    Step();
    EXPECT_EQ(shown("junctionPassedCellList"), 1);
}

TEST_F(GameEndingsTest, EachStarShownSlamsOnceAndTheScoreShakesBackToRest) {
    Open(42, 0.0f);
    RackUpScreenControl* results = Results();
    auto* stars = InPanel<StarSlamEventListener>(*results->RackupPanel());
    auto* shake = InPanel<RackupTransformShake>(*results->RackupPanel());
    ASSERT_NE(stars, nullptr);
    ASSERT_NE(shake, nullptr);
    int slams = 0;
    stars->SlamEvent.Subscribe([&] { ++slams; });
    // The resting place is read before anything shakes, because a shake moves this very position.
    const sys::Vector3 rest = shake->transform().localPosition();
    results->InitialiseRackUpData(0, 0, 300, 0, 1000, 3, 0.33f);
    // Lifted before the display, so the chain does not stop for a server answer that this test
    // never sends.
    results->LiftChestDelay();
    results->Display();
    ASSERT_TRUE(PlayUntil([&] { return results->LastStarDisplayed() == 3; }));
    // A slam comes from an event in the star's animation, so the last can follow some frames after
    // the star is counted as displayed.
    ASSERT_TRUE(PlayUntil([&] { return slams == 3; })) << "slams: " << slams;
    // Another second of frames gives a repeated slam time to show and the shakes time to run out.
    Step(50);
    EXPECT_EQ(slams, 3) << "three slams, then rest";
    EXPECT_EQ(shake->activeShakes, 0);
    // The comparison is with the exact starting position: small leftovers would add up over
    // repeated shakes.
    EXPECT_EQ(shake->transform().localPosition(), rest);
}

TEST_F(GameEndingsTest, TheLoadingScreenGoesWhenTheAssetsAreCompleteAndCoversTheWayBackToTheMap) {
    // The map shows the screen on its way into the game.
    loading->Display(GameLoadingScreenManager::LoadedToState::MiniGame, Quorvale::Ui::LoadingScreen::DisplayFlags::Instant, nullptr);
    ASSERT_TRUE(loading->CurrentScreen());
    Open(43, 0.0f);
    // Nothing in the test closes the screen; the game has to do so when it hears that its assets
    // are complete.
    ASSERT_TRUE(PumpUntil([&] { return !loading->CurrentScreen(); })) << "the screen stayed over the game";
    int exits = 0;
    game->Listen<NotificationMiniGameExit>(&ear, std::function<void(const NotificationMiniGameExit&)>([&](const NotificationMiniGameExit&) { ++exits; }));
    Press(Hud()->PanelData()->backButton);
    // The confirmation comes with the press, but the exit waits for the screen, so the player does
    // not see the scene being taken down.
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(exits, 0) << "the game leaves only once the screen covers it";
    EXPECT_EQ(loading->CurrentScreen(), loading->DefaultScreen());
    ASSERT_TRUE(PumpUntil([&] { return exits == 1; }));
    EXPECT_FALSE(Hud()->UiPanel());
}

// The store is told the size of the pack sold, and the van's purchase waits behind it until a pack
// is large enough or the store is closed.
TEST_F(GameEndingsTest, TheMiniStoreBuysTheVanOnlyForAPackThatCoversItAndAnOverlayThatFailsRunsNothing) {
    Open(44, 0.0f);
    Press(Hud()->PanelData()->startButton);
    auto& shared = game->Hud();
    // The overlay's panel does not exist: its completion never runs and the HUD may ask again.
    int overlays = 0;
    shared.OpenCurrencyOverlay([&] { ++overlays; });
    Step(5);
    EXPECT_FALSE(shared.CurrencyOverlayOpen());
    EXPECT_EQ(overlays, 0);

    // Not enough hard currency: the van waits for the store.
    profile->AlterCurrency("hard", -profile->GetCurrency("hard"));
    game->OnBuyCashVanButtonPressed();
    const int cost = game->CashVanCost();
    EXPECT_FALSE(game->paidToRefillPot);
    ASSERT_TRUE(PumpUntil([&] { return shared.MiniStoreShown(); }));
    // One less than the cost is the largest pack that must fail. The store stays open after it, so
    // the waiting purchase is still there for the next pack.
    shared.MiniStorePurchased(cost - 1);
    EXPECT_FALSE(game->paidToRefillPot) << "a pack short of the cost buys nothing";
    EXPECT_TRUE(shared.MiniStoreShown());
    // The balance is still zero, so the pack's currency goes in first; the notice only reports the
    // amount sold.
    profile->AddCurrency("hard", cost);  // the pack the store sold
    shared.MiniStorePurchased(cost);
    EXPECT_TRUE(game->paidToRefillPot);
    EXPECT_EQ(game->amountPaidToRefillPot, cost);
    EXPECT_FALSE(shared.MiniStoreOpen());
    EXPECT_FALSE(shared.MiniStoreShown()) << "the store closes after the purchase";
    // Closing without a purchase runs nothing.
    game->paidToRefillPot = false;
    profile->AlterCurrency("hard", -profile->GetCurrency("hard"));
    game->OnBuyCashVanButtonPressed();
    ASSERT_TRUE(PumpUntil([&] { return shared.MiniStoreShown(); }));
    shared.MiniStoreClosed();
    // The amount would cover the cost, so only the closing before it can be the reason that
    // nothing is bought: closing drops the waiting purchase.
    shared.MiniStorePurchased(cost);
    EXPECT_FALSE(game->paidToRefillPot);
}

TEST_F(GameEndingsTest, TheCelebrationRunsItsCompletionEvenWhenItsSoundFails) {
    // The celebration effect's template, which the content leaves to the application's assets.
    fs::create_directories(content.root() / "content/templates");
    std::ofstream(content.root() / "content/templates/prefab_vfx_building_upgrade.template.json")
        << R"({ "format": 1, "objects": [ { "name": "prefab_vfx_building_upgrade" } ] })";
    Open(45, 0.0f);
    // The test data has no game mixer, so the audio manager refuses the fireworks.
    test_support::LogCapture log;
    int done = 0;
    Hud()->LoadParticleAsset({5.0f, 0.0f, 7.0f}, [&] { ++done; });
    // Waiting for any count above zero, and then checking for exactly one, tells a completion that
    // ran twice from one that never came. The failed sound is logged and must not keep the
    // completion from running.
    ASSERT_TRUE(PumpUntil([&] { return done > 0; })) << ::testing::PrintToString(log.Texts());
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(log.Contains("The celebration did not sound")) << ::testing::PrintToString(log.Texts());
}

}  // namespace
}  // namespace Fennmoor::ShellTests
