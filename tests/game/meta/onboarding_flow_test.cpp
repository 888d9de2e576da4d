// The guided flow's stored step, its coded moves, the profile seeded on map entry, the timer
// freeze while a guide panel pauses the game, and the step analytics.
#include <gtest/gtest.h>

#include "game/junction/JunctionNotifications.hpp"
#include "game/junction/TrafficNotifications.hpp"
#include "game/session/MetaNotifications.hpp"
#include "tests/game/meta/meta_fixture.hpp"
#include "tests/support/log_capture.hpp"

namespace Fennmoor::MetaTests {
namespace {

using Mode = Common::ActionNotification::Mode;

class OnboardingFlowTest : public MetaSceneTest {};

TEST_F(OnboardingFlowTest, TheStoredStepIsReadAsStoredAndANewPlayerStartsAtTheIntroduction) {
    struct Case {
        const char* name;
        std::optional<int> stored;
        int read;
        bool guided;
        const char* shownAs;
    };
    // Only 8 ends the guided flow. A number outside the enumeration is kept, not replaced by the
    // introduction, and is shown as its digits: 42 reads back as 42 and is named "42".
    const Case cases[] = {
        {"no key: stored as the introduction", std::nullopt, 9, true, "Introduction"},
        {"done", 8, 8, false, "Done"},
        {"exiting is still guided", 7, 7, true, "Exiting"},
        {"outside the enumeration", 42, 42, true, "42"},
        {"negative", -3, -3, true, "-3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous row stored; the first row depends on the key being absent.
        engine::Preferences::DeleteAll();
        if (c.stored) engine::Preferences::SetInt(OnboardingManager::onboardingKey, *c.stored);
        // A new manager for each row, so the step can only come from the preferences.
        OnboardingManager manager;
        EXPECT_EQ(static_cast<int>(manager.CurrentState()), c.read);
        EXPECT_EQ(Stored(OnboardingManager::onboardingKey), c.read) << "the first read stores the introduction";
        EXPECT_EQ(manager.Guided(), c.guided);
        EXPECT_EQ(OnboardingManager::StateName(manager.CurrentState()), c.shownAs);
    }
    // The first read's value is saved, not only set: a fresh store from the same folder has it.
    engine::Preferences::DeleteAll();
    // The emptied store is saved first, so a 9 found in the folder afterwards can only come from
    // the read on the next line.
    engine::Preferences::Save();
    (void)OnboardingManager().CurrentState();
    engine::PreferenceStore reread(preferences.folder);
    EXPECT_EQ(reread.GetInt(OnboardingManager::onboardingKey, -1), 9);
}

// One row per coded move: the step before, the event, the step after.
TEST_F(OnboardingFlowTest, CodedMoves) {
    struct Case {
        const char* name;
        State from;
        // Takes the fixture as an argument because the scene is entered anew for each row; the
        // event must act on the one that is current when it runs.
        std::function<void(OnboardingFlowTest&)> event;
        State to;
    };
    // Where from and to are equal, the event must leave the step alone. The third game's junction
    // leads to Exiting and not to Done, because the last move belongs to the scene change.
    const Case cases[] = {
        {"first game complete", State::FirstMinigame, [](auto& t) { t.Announce(Common::GameCompleteAction{}); }, State::BuildFirstBuilding},
        {"game complete announced before the change", State::FirstMinigame,
         [](auto& t) { t.Announce(Common::GameCompleteAction{}, Mode::Before); }, State::FirstMinigame},
        {"second game complete", State::SecondMinigame, [](auto& t) { t.Announce(Common::GameCompleteAction{}); }, State::FirstOpenChest},
        {"game complete once done", State::Done, [](auto& t) { t.Announce(Common::GameCompleteAction{}); }, State::Done},
        {"unexpected game complete keeps the step", State::UpgradeBuilding,
         [](auto& t) { t.Announce(Common::GameCompleteAction{}); }, State::UpgradeBuilding},
        {"first building", State::BuildFirstBuilding, [](auto& t) { t.Announce(Common::AddBuildingAction{}); }, State::SecondMinigame},
        {"a building in another step", State::SecondMinigame, [](auto& t) { t.Announce(Common::AddBuildingAction{}); },
         State::SecondMinigame},
        {"first chest", State::FirstOpenChest, [](auto& t) { t.Announce(Common::OpenChestAction{}); }, State::SecondOpenChest},
        {"a chest before the change", State::FirstOpenChest, [](auto& t) { t.Announce(Common::OpenChestAction{}, Mode::Before); },
         State::FirstOpenChest},
        {"third game's junction", State::ThirdMinigame,
         [](auto& t) { t.scene->onboarding->Trigger(NotificationPlayJunction(0)); }, State::Exiting},
        {"a junction in another step", State::SecondMinigame,
         [](auto& t) { t.scene->onboarding->Trigger(NotificationPlayJunction(0)); }, State::SecondMinigame},
        {"whole-screen press moves along the data's chain", State::SecondOpenChest,
         [](auto& t) { t.scene->onboarding->MoveToNextState(); }, State::ThirdMinigame},
        {"a press once done does nothing", State::Done, [](auto& t) { t.scene->onboarding->MoveToNextState(); }, State::Done},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Preferences::DeleteAll();
        // The step is stored before the scene is entered, so the manager arrives already standing
        // on it.
        Store(c.from);
        Enter(true);
        ArriveInScene();
        // Capturing starts after arrival, so only what the event itself logs is searched.
        test_support::LogCapture log;
        c.event(*this);
        EXPECT_EQ(scene->onboarding->CurrentState(), c.to);
        // No row goes from another step to Done, so the flag must stay unstored, read as -1,
        // throughout the table. ExitingBecomesDoneAtTheSceneChange checks the write.
        EXPECT_EQ(Stored(OnboardingManager::CompleteKey), c.to == State::Done && c.from != State::Done ? 1 : -1);
        if (std::string(c.name) == "unexpected game complete keeps the step") {
            EXPECT_TRUE(log.Contains("Not expecting a game complete while in state: UpgradeBuilding"));
        }
        // The table enters the map once per row inside a single test. The runtime is reset and
        // loaded cleared so that the next Enter starts from nothing and not from this row's scene.
        engine::Runtime::Reset();
        (void)Loop();
        Step();
        loaded = false;
    }
}

// Exiting becomes Done when the scene change deactivates the manager, so the next scene already
// gets the backend session; the flag for the map HUD goes in the same save.
TEST_F(OnboardingFlowTest, ExitingBecomesDoneAtTheSceneChange) {
    Store(State::ThirdMinigame);
    Enter(true);
    ArriveInScene();
    scene->onboarding->Trigger(NotificationPlayJunction(0));
    // The junction press only moves the step to Exiting, which still counts as guided, so the
    // scene being left keeps its guided state to the end.
    EXPECT_TRUE(scene->onboarding->Guided());
    ChangeScene(false);
    EXPECT_FALSE(scene->onboarding->Guided()) << "the next scene gets the backend session";
    EXPECT_EQ(Stored(OnboardingManager::onboardingKey), 8);
    EXPECT_EQ(Stored(OnboardingManager::CompleteKey), 1);
    // A second store opened on the same folder sees what was written to disk, not what the running
    // store holds in memory.
    engine::PreferenceStore reread(preferences.folder);
    EXPECT_EQ(reread.GetInt(OnboardingManager::CompleteKey, 0), 1) << "saved with the step";
}

TEST_F(OnboardingFlowTest, MapEntrySeedsTheStepsProfileAndReentryOnlySeedsAgain) {
    Store(State::Introduction);
    Enter(true);
    // Set before arrival because the seeded times count from this clock: the chests take 600 and
    // 900 s and give 5600 and 5900, the production takes 60 s and gives 5060.
    session().now = 5000;
    ArriveInScene();
    Profile& seeded = profile();
    EXPECT_TRUE(scene->map->motdDisabled);
    // The first arrival sets the balance to exactly 200, whatever the reset gave. Entering again
    // behaves differently: there the 200 is added to the reset amount.
    EXPECT_EQ(seeded.GetCurrency("soft"), 200) << "pinned to the step's amount";
    EXPECT_EQ(seeded.GetCurrency("hard"), 10);
    ASSERT_EQ(seeded.ChestList->size(), 2u);
    EXPECT_EQ(seeded.ChestList->at(0)->openTime, 5600) << "an opening chest: now + duration";
    EXPECT_EQ(seeded.ChestList->at(1)->openTime, 5900) << "the paused frames hold every seeded chest at its full time";
    EXPECT_EQ(seeded.ChestList->at(0)->cardMap->Item("bakery"), 2);
    auto building = seeded.GetBuilding(0, 0);
    ASSERT_TRUE(building);
    EXPECT_EQ(building->type, "bakery");
    EXPECT_EQ(building->level, 1);
    EXPECT_EQ(building->previousLevel, 1);
    ASSERT_EQ(building->Productions()->size(), 1u);
    EXPECT_EQ(building->Productions()->at(0)->endTime, 5060);
    EXPECT_EQ(engine::Time::timeScale(), 0.0) << "the introduction's panel pauses";
    // Presented steps are remembered here, and this is why the second arrival below shows no
    // panel.
    EXPECT_TRUE(scene->onboarding->processedStateSet.count(State::Introduction));

    // Re-entry: the profile is rebuilt, nothing is presented again.
    scene->map->motdDisabled = false;
    // Three values are moved before the second arrival so that its effects show: the extra 1000
    // must be gone, while a time scale still at 1.0 and an empty call list mean that nothing was
    // presented.
    profile().AddCurrency("soft", 1000);
    engine::Time::SetTimeScale(1.0);
    scene->map->calls.clear();
    ArriveInScene();
    // A profile reset from the same globals serves as the reference, so the expected sum does not
    // depend on the sheet's starting amount.
    Profile reset;
    reset.Reset(*scene->data->OnboardingGlobals());
    EXPECT_EQ(profile().GetCurrency("soft"), reset.GetCurrency("soft") + 200) << "reset and seeded, not pinned";
    EXPECT_EQ(profile().ChestList->size(), 2u);
    EXPECT_EQ(engine::Time::timeScale(), 1.0) << "no panel shown again";
    EXPECT_TRUE(scene->map->calls.empty());
}

TEST_F(OnboardingFlowTest, MapEntryWhileDoneTouchesNothing) {
    Store(State::Done);
    Enter(true);
    // The 1000 works as a marker: a reset on arrival would wipe it, so finding it on top of the
    // reference amount shows the profile was left alone.
    profile().AddCurrency("soft", 1000);
    ArriveInScene();
    EXPECT_FALSE(scene->map->motdDisabled);
    Profile reset;
    reset.Reset(*scene->data->OnboardingGlobals());
    EXPECT_EQ(profile().GetCurrency("soft"), reset.GetCurrency("soft") + 1000);
}

TEST_F(OnboardingFlowTest, PausedGameKeepsSeededChestsAndProductionsAtTheirFullTime) {
    Store(State::Introduction);
    Enter(true);
    session().now = 5000;
    ArriveInScene();
    ASSERT_EQ(engine::Time::timeScale(), 0.0);
    // The clock moves 400 s while the time scale is 0, and one frame carries each end time along:
    // 5400 + 600 = 6000, 5400 + 900 = 6300 and 5400 + 60 = 5460. Without this a chest could finish
    // while the player reads the panel.
    session().now = 5400;
    Step();
    EXPECT_EQ(profile().ChestList->at(0)->openTime, 6000);
    EXPECT_EQ(profile().ChestList->at(1)->openTime, 6300) << "also a chest the data does not open";
    EXPECT_EQ(profile().GetBuilding(0, 0)->Productions()->at(0)->endTime, 5460);
    // Running again, the times stay where they were left.
    engine::Time::SetTimeScale(1.0);
    // At 5500 a frozen chest would move on to 6100; staying at 6000 shows that the countdown runs
    // again.
    session().now = 5500;
    Step();
    EXPECT_EQ(profile().ChestList->at(0)->openTime, 6000);
}

TEST_F(OnboardingFlowTest, StepAnalyticsAreRaisedOncePerKey) {
    Store(State::FirstMinigame);
    Enter(false);
    ArriveInScene();
    auto& bus = *scene->onboarding;
    bus.Trigger(NotificationMiniGameLaunched());
    // The repeated launch must add no second entry to the list below.
    bus.Trigger(NotificationMiniGameLaunched());
    // Three greens raise only two steps, One and Two, and the stored count stops at 2.
    for (int i = 0; i < 3; ++i) bus.Trigger(NotificationTrafficLightGreen(i + 1));
    bus.Trigger(NotificationTrafficLightRed());
    EXPECT_EQ(steps, (std::vector<std::string>{"Launched_First_Minigame", "Guided_Minigame_Changed_Light_To_Green_One",
                                               "Guided_Minigame_Changed_Light_To_Green_Two", "Guided_Minigame_Changed_Light_To_Red"}));
    // The key is the step's name followed by the event's, so the same event is counted separately
    // in each step.
    EXPECT_EQ(Stored("FirstMinigameMiniGameLaunched"), 1);
    EXPECT_EQ(Stored("FirstMinigameTrafficLightGreen"), 2);

    // The game-complete move comes before the results screen is confirmed.
    steps.clear();
    // Completing the second game has already moved the step to FirstOpenChest, so a results screen
    // confirmed in that step belongs to the second game.
    Store(State::FirstOpenChest);
    bus.Trigger(NotificationRackupScreenConfirmed(false, false, false, 0, 0));
    bus.Trigger(NotificationTrafficLightGreen(1));
    EXPECT_EQ(steps, (std::vector<std::string>{"Confirmed_Second_Rackup_Screen"}));
    EXPECT_EQ(Stored("FirstOpenChestTrafficLightGreen"), -1) << "green counts in the first game only";

    // A key is stored whatever the step, also when no step is raised.
    steps.clear();
    Store(State::UpgradeBuilding);
    bus.Trigger(NotificationGamePlayStarted());
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(Stored("UpgradeBuildingGamePlayStarted"), 1);
}

}  // namespace
}  // namespace Fennmoor::MetaTests
