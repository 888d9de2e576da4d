// The event onboarding: its stored state, the allowance to guide, the data-driven and coded moves,
// the league request, and its guide panel, HUD states and panel tips, over the event onboarding
// sheet of tests/game/meta/fixtures/event_onboarding.json (a row for every state but Done).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "framework/core/managers/IScene.hpp"
#include "framework/core/scenes/NotificationSceneTransitionComplete.hpp"
#include "framework/ui/nodes/UiInteractionNodes.hpp"
#include "framework/ui/nodes/UiTextNodes.hpp"
#include "game/common/OnboardingNotifications.hpp"
#include "game/junction/JunctionNotifications.hpp"
#include "game/meta/EventFtueManager.hpp"
#include "game/session/MetaNotifications.hpp"
#include "game/session/ShellNotifications.hpp"
#include "game/session/commands/GameCommands.hpp"
#include "game/ui/nodes/UiOnboardingNodes.hpp"
#include "game/ui/panels/UiDataPanels.hpp"
#include "tests/game/meta/meta_fixture.hpp"

namespace Fennmoor::MetaTests {
namespace {

using EventState = EventFtueManager::GuidedState;
using Animate = Quorvale::Ui::UiDataStorageNodeAnimate;

// The rules with a live event "fair" whose activity the test sets.
class EventSessionDouble : public SessionDouble {
public:
    bool active = true;
    // The two EventId functions differ in constness and return type and override two separate base
    // declarations. Both must name the same event, which is also the one whose sheets SetUp
    // installs.
    std::string EventId() const override { return "fair"; }
    std::optional<std::string> EventId() override { return std::string("fair"); }
    bool EventActive() override { return active; }
};

// Stands in for the scene's initialiser: it acquires the managers under test and hands out the
// sessions through ICommonInitialiser. AddComponent takes no arguments here, so a test passes the
// session and the map switch through the static members, which must be set before the scene is
// created.
class EventOnboardingInitialiser : public engine::ComponentT<EventOnboardingInitialiser, Quorvale::Initialiser>,
                                   public ICommonInitialiser {
public:
    static inline bool withMap = true;
    static inline std::shared_ptr<EventSessionDouble> session;

    Fennmoor::DataManager* data = nullptr;
    EventFtueManager* events = nullptr;
    MapDouble* map = nullptr;

    const std::shared_ptr<GameSessionManager::IGameCommandSession>& CommandSession() const override { return command; }
    const std::shared_ptr<GameSessionManager::IGameSessionAccessor>& GameSession() const override { return accessor; }
    bool OnboardingGuided() const override { return false; }
    Fennmoor::DataManager* DataManager() const noexcept override { return data; }

protected:
    // The session is put in place before the event manager is acquired, and the data manager comes
    // before it as well. The map double comes last and is left out when withMap is false.
    void OnInitialise() override {
        Quorvale::Initialiser::OnInitialise();
        command = session;
        accessor = session;
        // The session is static and serves several scenes of one test, so it is initialised only
        // while it has no manager yet.
        if (!session->Manager()) session->OnInitialise(AcquireManager<session_test::TestSessionManager>());
        data = AcquireManager<Fennmoor::DataManager>();
        Quorvale::ManagerBinding<IOnboardingManager>::Acquire(*this);
        events = AcquireManager<EventFtueManager>();
        // The double is registered under MapManager's type, so a lookup of the map manager finds
        // the double.
        if (withMap) map = AcquireManager<MapDouble>(typeid(MapManager));
    }

private:
    // The accessors return references to shared pointers of two interface types, so a pointer of
    // each type has to be stored. Both share ownership of the one session object.
    std::shared_ptr<GameSessionManager::IGameCommandSession> command;
    std::shared_ptr<GameSessionManager::IGameSessionAccessor> accessor;
};

// A test usually stores a state with StoreEvent, builds the scene with EnterScene, plays the
// arrival with Arrive where presentation matters, and then checks the stored state, the guide
// panel or the sent commands. The session, the preferences and the loaded data last across scenes
// of one test, while the guide panel is made anew by each EnterScene.
class EventOnboardingTest : public MetaSceneTest {
public:
    void SetUp() override {
        MetaSceneTest::SetUp();
        namespace fs = std::filesystem;
        content.InstallEventSheets("fair");
        // Copied after the event sheets are installed and allowed to overwrite, so the fixture's
        // rows are the ones in place when the data is loaded.
        fs::copy_file(fs::path(fm_support::SourceDir()) / "tests/game/meta/fixtures/event_onboarding.json",
                      content.root() / "content/Resources/Data/event_onboarding_metadata_storage.json",
                      fs::copy_options::overwrite_existing);
        EventOnboardingInitialiser::session = std::make_shared<EventSessionDouble>();
        // Commands go to the fake sender, where a test can count them and answer them by hand with
        // a chosen body and status.
        EventOnboardingInitialiser::session->SetSender(&sender);
        EventOnboardingInitialiser::withMap = true;
    }
    void TearDown() override {
        // The session is static and holds a pointer to this fixture's sender, so it must be
        // dropped before the fixture goes.
        EventOnboardingInitialiser::session.reset();
        MetaSceneTest::TearDown();
    }

    // A scene with the manager, the data and the event's data loaded, and a guide panel of nodes.
    EventFtueManager& EnterScene(bool eventData = true) {
        world = engine::SceneObject::Create("EventScene")->AddComponent<EventOnboardingInitialiser>();
        Step();
        // Whatever was reported while the scene initialised fails the test here, before later
        // checks could fail for a reason harder to trace.
        for (const auto& report : reports) ADD_FAILURE() << report;
        auto& events = *world->events;
        // The flag belongs to the fixture, so a second scene in the same test does not load the
        // common data again.
        if (!dataLoaded) {
            Await(world->data->LoadAssets(nullptr));
            dataLoaded = true;
        }
        if (eventData && !world->data->EventLoaded()) Await(world->data->LoadEventAssets("fair", nullptr));
        auto& rules = *EventOnboardingInitialiser::session;
        // The profile is made once per test. Scores and the league threshold of 50 therefore carry
        // over into a second scene.
        if (!rules.OriginalPlayerProfile()) {
            auto town = std::make_shared<Profile>();
            town->Reset(*world->data->OnboardingGlobals());
            town->EventData = std::make_shared<Profile::Event>();
            town->EventData->eventId = "fair";
            town->EventData->leagueThreshold = 50;
            rules.SetOriginalPlayerProfile(town);
            rules.SetDataManager(world->data);
        }
        // Shown and Speech read this object, so after a second EnterScene they describe the new
        // scene's panel. The nodes are filled in and attached before Setup runs.
        guide = std::make_shared<UiDataPanelEventOnboarding>();
        guide->fadeAnimate = std::make_shared<Animate>();
        guide->panelText = std::make_shared<Quorvale::Ui::UiDataStorageNodeText>();
        guide->eventNameText = std::make_shared<Quorvale::Ui::UiDataStorageNodeText>();
        guide->wholeScreenButton = std::make_shared<Quorvale::Ui::UiDataStorageNodeButton>();
        events.panel = std::make_shared<EventFtueManager::Panel>(nullptr, nullptr);
        events.panel->eventOnboardingData = guide;
        events.panel->Setup(&events);
        // A test may enter several scenes, and the manager may already have this listener. The
        // check keeps it registered once, which matters because tests compare the whole list of
        // steps.
        if (!events.IsListening<NotificationEventOnboardingStepCompleted>(&ear))
            events.Listen<NotificationEventOnboardingStepCompleted>(
                &ear, [this](const NotificationEventOnboardingStepCompleted& step) { eventSteps.push_back(step.stepName); });
        return events;
    }
    // The common initialiser's hand-over, the transition and the map's last interaction released.
    void Arrive() {
        // The order is that of a real arrival: the scene change, the completed transition, and
        // then the release of the player's interaction, for which the set-up waits. The three
        // steps at the end give the waiting routines frames to finish.
        world->events->ProcessSceneChange();
        world->events->Trigger(Quorvale::NotificationSceneTransitionComplete(std::nullopt, "Map"));
        Step();
        world->events->Trigger(NotificationPlayerInteracting(false));
        Step(3);
    }
    void LeaveScene() {
        // The destruction needs the following step to take effect. Afterwards world points at a
        // destroyed component, so nothing may go through it until EnterScene assigns a new one.
        engine::Destroy(&world->sceneObject());
        Step();
    }
    static void StoreEvent(EventState state) { engine::Preferences::SetInt(EventFtueManager::eventOnboardingKey, static_cast<int>(state)); }
    static EventState StoredEvent() {
        // Reads the preference directly and not through CurrentState, because CurrentState itself
        // stores a value when there is none. A missing key comes back as -1.
        return static_cast<EventState>(engine::Preferences::GetInt(EventFtueManager::eventOnboardingKey, -1));
    }
    void Score(int amount) {
        auto& town = *EventOnboardingInitialiser::session->PlayerProfile();
        // Sets an absolute score by adding the difference: going from 50 to 51 adds 1. The score
        // is held as a currency named after the event.
        town.AddCurrency("fair", amount - town.GetCurrency("fair"));
    }
    bool Shown() const { return guide->fadeAnimate->AnimateState() == Animate::State::Forward; }
    // This is the localisation key given to the text node, not the translated speech.
    std::string Speech() const { return std::string(guide->panelText->text.Value().Key()); }
    int LeagueRequests() const {
        int count = 0;
        for (const auto& sent : sender.sent)
            if (std::dynamic_pointer_cast<Common::GetLeagueCommand>(sent.message)) ++count;
        return count;
    }

    session_test::FakeSender sender;
    EventOnboardingInitialiser* world = nullptr;
    std::shared_ptr<UiDataPanelEventOnboarding> guide;
    bool dataLoaded = false;
    std::vector<std::string> eventSteps;
};

TEST_F(EventOnboardingTest, AFirstReadStoresNotUsingAndTheFirstMapEntryPresentsIt) {
    auto& events = EnterScene();
    // The key must be checked before the first CurrentState call, since that read writes it.
    ASSERT_FALSE(engine::Preferences::HasKey(EventFtueManager::eventOnboardingKey));
    EXPECT_EQ(events.CurrentState(), EventState::NotUsing);
    EXPECT_EQ(StoredEvent(), EventState::NotUsing) << "stored by the read";
    EXPECT_TRUE(events.Guided()) << "an active event with its data: the allowance of the activation holds";
    EXPECT_TRUE(events.AnalyticsIgnore()) << "the NotUsing row's";
    Arrive();
    // The state counts as processed even though its row shows no panel.
    EXPECT_TRUE(events.processedStateSet.count(EventState::NotUsing));
    EXPECT_FALSE(Shown()) << "the NotUsing row shows no panel";
}

TEST_F(EventOnboardingTest, AWithdrawnAllowanceStaysForTheSceneUntilTheEventBuildingOrTheNextActivation) {
    auto& events = EnterScene();
    auto& rules = *EventOnboardingInitialiser::session;
    // Activity and allowance are separate here. Asking Guided while the event is inactive
    // withdraws the allowance, and the event becoming active again does not bring it back, but
    // AllowGuided does.
    rules.active = false;
    EXPECT_FALSE(events.Guided());
    rules.active = true;
    EXPECT_FALSE(events.Guided()) << "one false answer withdraws the allowance";
    events.AllowGuided();
    EXPECT_TRUE(events.Guided());
    rules.active = false;
    EXPECT_FALSE(events.Guided());
    // The event is made active again before the scene goes, so the answer in the next scene
    // depends on the allowance alone.
    rules.active = true;
    LeaveScene();
    auto& again = EnterScene();
    EXPECT_TRUE(again.Guided()) << "renewed at the next activation";
    StoreEvent(EventState::Done);
    EXPECT_FALSE(again.Guided()) << "never in Done";
    again.AllowGuided();
    EXPECT_FALSE(again.Guided());
}

TEST_F(EventOnboardingTest, WithoutTheEventsDataNothingIsGuided) {
    // The session still calls the event active and the sheets are on disk. They are just not
    // loaded, which leaves the missing data as the sole reason for the refusal.
    auto& events = EnterScene(false);
    EXPECT_FALSE(events.Guided());
}

// One move: the stored state, what happens, the state after.
struct EventMove {
    const char* name;
    EventState from;
    std::function<void(EventFtueManager&)> event;
    EventState to;
};
// GoogleTest finds this function by argument-dependent lookup and prints the move's name, where it
// would otherwise dump the bytes of the struct.
void PrintTo(const EventMove& move, std::ostream* os) { *os << move.name; }

class EventMoves : public EventOnboardingTest, public ::testing::WithParamInterface<EventMove> {};

// The state is stored before the scene is built, so the manager starts from it. The result is read
// from the preferences, which proves that the move was saved and not merely held in memory.
TEST_P(EventMoves, MoveAsTheTableSays) {
    const EventMove& move = GetParam();
    StoreEvent(move.from);
    auto& events = EnterScene();
    events.ProcessSceneChange();
    move.event(events);
    EXPECT_EQ(StoredEvent(), move.to);
}

template <class TNotification>
std::function<void(EventFtueManager&)> Raise() {
    return [](EventFtueManager& events) { events.Trigger(TNotification()); };
}
std::function<void(EventFtueManager&)> GameComplete() {
    return [](EventFtueManager& events) {
        Common::GameCompleteAction action;
        action.mode = Common::ActionNotification::Mode::After;
        events.Trigger(action);
    };
}
std::function<void(EventFtueManager&)> Press() {
    return [](EventFtueManager& events) {
        // Show has to come first, because it arms the whole-screen button. A press on a panel that
        // was never shown would have no handler to run.
        events.panel->Show(EventFtueManager::PanelMode::BottomLeft, "loc_x", "", false, nullptr, true);
        events.panel->eventOnboardingData->wholeScreenButton->pressedAction.Raise();
    };
}

// Each row runs as a test of its own with a fresh fixture. The name doubles as the test's name, so
// it must be unique and made of letters, digits or underscores. Rows that keep their state matter
// as much as the others: they show that an event is ignored outside its own states.
INSTANTIATE_TEST_SUITE_P(
    Moves, EventMoves,
    ::testing::Values(
        EventMove{"TheEventBuildingStartsTheFlow", EventState::NotUsing,
                  [](EventFtueManager& e) { e.AllowGuided(); e.MoveToNextState(); }, EventState::Introduction},
        EventMove{"AWholeScreenPressMovesOn", EventState::Introduction, Press(), EventState::Minigame},
        EventMove{"TheEventGameEnds", EventState::Minigame, GameComplete(), EventState::FirstTowerMenu},
        EventMove{"TheEventPlayEnds", EventState::Minigame,
                  [](EventFtueManager& e) { e.Trigger(NotificationEventGamePlayEnded({})); }, EventState::FirstTowerMenu},
        EventMove{"AGameEndOutsideTheMinigameMovesNothing", EventState::FirstTowerMenu, GameComplete(), EventState::FirstTowerMenu},
        EventMove{"TheEventButtonOpensTheFirstTower", EventState::FirstTowerMenu, Raise<NotificationEventMenuPressed>(),
                  EventState::SecondTowerMenu},
        EventMove{"TheEventButtonInTheLeague", EventState::InLeague, Raise<NotificationEventMenuPressed>(), EventState::ThirdTowerMenu},
        EventMove{"TheEventButtonElsewhereMovesNothing", EventState::SecondTowerMenu, Raise<NotificationEventMenuPressed>(),
                  EventState::SecondTowerMenu},
        EventMove{"TheSecondTowerCloses", EventState::SecondTowerMenu, Raise<NotificationTowerMenuClosed>(), EventState::WaitingForLeague},
        EventMove{"TheThirdTowerCloses", EventState::ThirdTowerMenu, Raise<NotificationTowerMenuClosed>(), EventState::Exiting},
        EventMove{"TheFirstTowerClosingMovesNothing", EventState::FirstTowerMenu, Raise<NotificationTowerMenuClosed>(),
                  EventState::FirstTowerMenu},
        EventMove{"TheRowsPanelClosingMovesOn", EventState::SecondTowerMenu,
                  [](EventFtueManager& e) {
                      // The panel's name comes from its scene: the closing names the row's panel.
                      struct Scene : Quorvale::IScene {
                          std::string Name() const override { return "uiscene_small_popup_event_chest"; }
                          std::vector<engine::SceneObject*> RootGameObjectList() const override { return {}; }
                          void TransferRootGameObjects(const std::vector<engine::SceneObject*>&) override {}
                          engine::SceneObject* CreateGameObject() override { return nullptr; }
                          engine::SceneObject* CreateGameObject(const std::string&) override { return nullptr; }
                          void Unload(bool) override {}
                          void Persist() override {}
                      };
                      auto panel = std::make_shared<Quorvale::Ui::UiManager::Panel>(std::make_shared<Scene>(), nullptr);
                      // The same panel is opened and then closed, so the closing refers to a panel
                      // the manager has seen opening.
                      e.Trigger(Quorvale::Ui::NotificationUiPanel(panel, Quorvale::Ui::NotificationUiPanel::State::Opened));
                      e.Trigger(Quorvale::Ui::NotificationUiPanel(panel, Quorvale::Ui::NotificationUiPanel::State::Closed));
                  },
                  EventState::WaitingForLeague},
        EventMove{"QuittingInTheSecondTowerMovesOn", EventState::SecondTowerMenu,
                  [](EventFtueManager& e) { e.OnQuit(); }, EventState::WaitingForLeague},
        EventMove{"QuittingInTheThirdTowerMovesOn", EventState::ThirdTowerMenu, [](EventFtueManager& e) { e.OnQuit(); },
                  EventState::Exiting},
        EventMove{"QuittingElsewhereMovesNothing", EventState::WaitingForLeague, [](EventFtueManager& e) { e.OnQuit(); },
                  EventState::WaitingForLeague},
        EventMove{"AStateWithoutARowStays", EventState::Done, [](EventFtueManager& e) { e.MoveToNextState(); }, EventState::Done}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventOnboardingTest, ExitingBecomesDoneWhenTheSceneGoes) {
    StoreEvent(EventState::Exiting);
    EnterScene();
    // Exiting has no notification that ends it. Leaving the scene deactivates the manager, and
    // that step moves the state to Done.
    LeaveScene();
    EnterScene();
    EXPECT_EQ(StoredEvent(), EventState::Done) << "the scene change deactivated the manager";
}

TEST_F(EventOnboardingTest, AStateWithoutARowIgnoresNoAnalyticsAndMovesNothing) {
    StoreEvent(EventState::Done);
    auto& events = EnterScene();
    // The sheet has no row for Done, so there is nothing to read the flag from and the answer
    // falls back to false.
    EXPECT_FALSE(events.AnalyticsIgnore());
    events.MoveToNextState();
    EXPECT_EQ(StoredEvent(), EventState::Done);
}

TEST_F(EventOnboardingTest, TheLeagueIsAskedOnceAboveTheThresholdAndOnlyAnAnswerWithRowsMovesOn) {
    StoreEvent(EventState::WaitingForLeague);
    auto& events = EnterScene();
    Arrive();
    Score(50);
    // The camera notification is what makes the manager compare the score with the threshold. The
    // comparison is strict: 50 against 50 asks nothing, 51 does.
    events.Trigger(NotificationCameraLoaded());
    EXPECT_EQ(LeagueRequests(), 0) << "a score equal to the threshold";
    Score(51);
    events.Trigger(NotificationCameraLoaded());
    ASSERT_EQ(LeagueRequests(), 1);
    events.Trigger(NotificationCameraLoaded());
    EXPECT_EQ(LeagueRequests(), 1) << "once a run";
    sender.Answer({}, 204);
    EXPECT_EQ(StoredEvent(), EventState::WaitingForLeague) << "204: not in a league yet";

    // A later run asks again; an answer with rows places the player.
    LeaveScene();
    // The flag would otherwise still be set from the first request and block the second. Clearing
    // it by hand plays the part of a new run. The score of 51 is still in the profile.
    events.askedForLeague = false;
    auto& again = EnterScene();
    Arrive();
    again.Trigger(NotificationCameraLoaded());
    // The count is 1 again and not 2, so the answered request no longer counts among those sent.
    ASSERT_EQ(LeagueRequests(), 1);
    // Status 200 with a leagueSummary list is enough to move on, even though the list here is
    // empty.
    sender.Answer(R"({"leagueSummary": []})", 200);
    EXPECT_EQ(StoredEvent(), EventState::InLeague);
}

TEST_F(EventOnboardingTest, OneShowRegistersOnePressSoTwoShowsStillMoveOneState) {
    StoreEvent(EventState::Introduction);
    auto& events = EnterScene();
    auto& panel = *events.panel;
    // Showing, hiding and showing again must leave one handler on the button. A leftover from the
    // first Show would run together with the second one on a single press.
    panel.Show(EventFtueManager::PanelMode::BottomLeft, "loc_a", "", false, nullptr, true);
    panel.Hide();
    panel.Show(EventFtueManager::PanelMode::BottomLeft, "loc_b", "", false, nullptr, true);
    guide->wholeScreenButton->pressedAction.Raise();
    // Two registrations would have moved twice, past the Minigame state.
    EXPECT_EQ(StoredEvent(), EventState::Minigame);
    EXPECT_EQ(Speech(), "loc_eventonboarding_eventplay") << "the next state is shown, its press armed once";
    guide->wholeScreenButton->pressedAction.Raise();
    EXPECT_EQ(StoredEvent(), EventState::FirstTowerMenu);
}

TEST_F(EventOnboardingTest, AStateShowsItsSpeechTheEventTitleAndPointsAtItsTarget) {
    StoreEvent(EventState::Introduction);
    auto& events = EnterScene();
    Arrive();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Speech(), "loc_eventonboarding_eventwelcome");
    EXPECT_EQ(std::string(guide->eventNameText->text.Value().Key()), "loc_eventlocalisation_fair_event_title");
    // The whole list is compared, so a step reported twice would fail as well as a missing one.
    EXPECT_EQ(eventSteps, std::vector<std::string>{"fair_started"});
    const auto* row = events.FindStateRow();
    ASSERT_TRUE(row);
    EXPECT_EQ(row->pointAtJunction, 2);
    EXPECT_EQ(events.processedStateSet.count(EventState::Introduction), 1u);
    // Presented once a run: a second arrival shows nothing new.
    events.panel->Hide();
    Arrive();
    EXPECT_FALSE(Shown());
}

TEST_F(EventOnboardingTest, AStateAndATipOfOneTextUseDifferentSpeechKeys) {
    // The same text "league" gives two keys: the state's gets "event" put in front of it, the
    // tip's does not. Without that a state and a tip could share one speech.
    EXPECT_EQ(EventFtueManager::StateSpeechKey("league"), "loc_eventonboarding_eventleague");
    EXPECT_EQ(EventFtueManager::TipSpeechKey("league"), "loc_eventonboarding_league");
}

TEST_F(EventOnboardingTest, APanelTipWaitsForTheSceneThenShowsAndAPausedOneRestoresTheTimeScale) {
    StoreEvent(EventState::SecondTowerMenu);
    auto& events = EnterScene();
    auto tower = std::make_shared<Quorvale::Ui::UiManager::Panel>(nullptr, nullptr);
    events.ProcessSceneChange();
    events.Trigger(Quorvale::NotificationSceneTransitionComplete(std::nullopt, "Map"));
    events.CheckPanelTip(tower, "uiscene_tower", MiniGameAutoStage::None);
    // The screen is recorded as soon as the tip is checked, before anything is visible. The speech
    // itself has to wait for the scene set-up.
    EXPECT_EQ(events.tipPanelSet, (std::set<std::string>{"uiscene_tower"}));
    Step(3);
    EXPECT_FALSE(Shown()) << "the scene transition still waits for the map";
    events.Trigger(NotificationPlayerInteracting(false));
    Step(4);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Speech(), "loc_eventonboarding_league");
    EXPECT_EQ(engine::Time::timeScale(), 0.0) << "the tip pauses the game";
    EXPECT_EQ(eventSteps.back(), "tower_tip_seen");
    // Closing the screen the tip belongs to hides the panel and sets the time scale back from 0 to
    // 1. If that were missed, the game would stay paused.
    events.TipPanelClosed("uiscene_tower");
    EXPECT_FALSE(Shown());
    EXPECT_EQ(engine::Time::timeScale(), 1.0);
}

TEST_F(EventOnboardingTest, TheMapHudShowsTheStatesHudAndAStateWithoutARowIsAnError) {
    StoreEvent(EventState::Minigame);
    auto& events = EnterScene();
    events.mapHudEventOnboardingData = std::make_shared<UiDataStorageNodeEventOnboarding>();
    events.mapHudEventOnboardingData->onboardingSelector = std::make_shared<UiDataStorageNodeSelectorEventOnboarding>();
    events.gameHudEventOnboardingData = std::make_shared<UiDataStorageNodeEventOnboarding>();
    events.gameHudEventOnboardingData->miniGameSelector = std::make_shared<UiDataStorageNodeSelectorOnboardingMiniGame>();
    // One refresh sets both HUDs from the row of the stored state: the map's selector and the
    // game's selector.
    events.RefreshHudState();
    EXPECT_EQ(events.mapHudEventOnboardingData->onboardingSelector->CurrentState(), EventFtueManager::HudState::EventJunctionOnly);
    EXPECT_EQ(events.gameHudEventOnboardingData->miniGameSelector->CurrentState(), OnboardingMiniGameState::DisableBackButton);
    events.Trigger(NotificationMiniGameExit());
    EXPECT_EQ(events.gameHudEventOnboardingData->miniGameSelector->CurrentState(), OnboardingMiniGameState::Normal);
    // Here a missing row is an error that names the state, unlike in AnalyticsIgnore and
    // MoveToNextState, which accept Done quietly. Callers must not refresh the HUD in a state
    // without a row.
    StoreEvent(EventState::Done);
    try {
        events.RefreshHudState();
        ADD_FAILURE() << "no error";
    } catch (const sys::InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), "There is no data defined in the onboarding meta-data for state: Done");
    }
}

}  // namespace
}  // namespace Fennmoor::MetaTests
