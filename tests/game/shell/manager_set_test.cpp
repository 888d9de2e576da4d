// The game's manager set across scene changes: the fixed order, the three managers that wait for
// the end of the guided onboarding, carry-over through Landing, Map and Game and the fresh set after
// "Restart"; the session choice on every read; the handlers; the store-services check.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene/scene.hpp"
#include "engine/core/services/prefs.hpp"
#include "engine/core/time/runtime.hpp"
#include "engine/lang/errors.hpp"
#include "engine/platform/play_services.hpp"
#include "engine/platform/purchasing.hpp"
#include "framework/assets/AssetBundleManager.hpp"
#include "framework/core/logging/DebugManager.hpp"
#include "framework/core/managers/ManagerBinding.hpp"
#include "framework/core/managers/SceneInitialiser.hpp"
#include "framework/core/time/TimingManager.hpp"
#include "game/audio/FennmoorAudioManager.hpp"
#include "game/junction/GameModeManager.hpp"
#include "game/junction/vfx/VehicleVfxManager.hpp"
#include "game/meta/AchievementManager.hpp"
#include "game/meta/DailyChallengeManager.hpp"
#include "game/meta/EvaluatingManager.hpp"
#include "game/meta/EventFtueManager.hpp"
#include "game/meta/ExperimentManager.hpp"
#include "game/meta/MissionManager.hpp"
#include "game/meta/OnboardingManager.hpp"
#include "game/meta/RateGameManager.hpp"
#include "game/session/MetaNotifications.hpp"
#include "game/session/GameEmbeddedBackendManager.hpp"
#include "game/session/GameLocalSessionManager.hpp"
#include "game/shell/AnalyticsManager.hpp"
#include "game/shell/CloudMessagingManager.hpp"
#include "game/shell/CommonInitialiser.hpp"
#include "game/shell/FennmoorLocalNotificationManager.hpp"
#include "game/shell/FennmoorSocialManager.hpp"
#include "game/shell/GameIapManager.hpp"
#include "game/ui/loading/GameLoadingScreenManager.hpp"
#include "game/ui/manager/GameUiManager.hpp"
#include "tests/game/data/manager/test_support.hpp"

namespace Fennmoor::ManagerSetTests {
namespace {

using State = Quorvale::Game::BaseSessionManager::State;

// The game's onboarding manager, counting its initialisations.
class CountingOnboarding : public engine::ComponentT<CountingOnboarding, OnboardingManager> {
public:
    // One counter for the whole process, since it is static. Resetting the runtime does not touch
    // it, so the fixture's set-up and each case of the scene sequence put it back to zero
    // themselves.
    static inline int initialised = 0;

protected:
    void OnInitialise() override {
        // Counted before the base class does its work, so an initialisation that fails part way is
        // counted as well.
        ++initialised;
        OnboardingManager::OnInitialise();
    }
};

// The tests start the sessions by hand; the prepare step waits for that.
class SceneInit : public engine::ComponentT<SceneInit, CommonInitialiser> {
public:
    using CommonInitialiser::PrepareLoadAssets;

protected:
    bool RunsStartSessionSequence() const override { return false; }
};

// "Restart" acquires none of the game's managers.
class RestartInit : public engine::ComponentT<RestartInit, Quorvale::SceneInitialiser> {};

// Serves only as a second address to offer to SetCommandErrorHandler. Both overloads drop the
// error and never run the callback they are given.
class HandlerDouble : public Quorvale::BaseManager::IErrorHandler {
public:
    void OnError(Quorvale::Manager*, const std::string&, std::function<void()>) override {}
    void OnError(Quorvale::Manager*, const std::string&, const std::string&, const std::string&, std::function<void()>) override {}
};

// The 23 managers in the order of acquisition (null where not acquired).
std::vector<Quorvale::BaseManager*> ManagerSet(const CommonInitialiser& i) {
    // Tests refer to managers by their place in this list: 5 is the debug manager, and 18 to 20
    // are the local notification, mission and rate-game managers that wait for the onboarding.
    // Moving or inserting an entry means changing those numbers too. A manager that is not
    // acquired keeps its slot as null, so the places hold in every scene.
    return {i.AudioManager(),         i.DataManager(),          i.AnalyticsManager(),
            i.EvaluatingManager(),    i.SessionManager(),       i.DebugManager(),
            i.UiManager(),            i.LoadingScreenManager(), dynamic_cast<Quorvale::BaseManager*>(i.OnboardingManager()),
            i.FennmoorSocialManager(), i.GameModeManager(),     i.ChallengeManager(),
            i.EventFtueManager(),     i.CloudMessagingManager(), i.AchievementManager(),
            i.IapManager(),           i.TimingManager(),        i.VehicleVfxManager(),
            i.LocalNotificationManager(), i.MissionManager(),   i.RateGameManager(),
            i.AssetBundleManager(),   i.ExperimentManager()};
}

// Turns the list into engine references, which can still be asked after a scene change whether the
// manager is alive; a plain pointer would dangle by then. A null manager gives an empty reference,
// so both lists share the same indices.
std::vector<engine::Ref<engine::Component>> Refs(const CommonInitialiser& initialiser) {
    std::vector<engine::Ref<engine::Component>> refs;
    for (auto* manager : ManagerSet(initialiser)) refs.emplace_back(dynamic_cast<engine::Component*>(manager));
    return refs;
}

// Every test starts without a registered scene of its own making, with recording doubles for the
// store and the native alert. What was installed before is kept and handed back at the end.
class ManagerSetTest : public Fennmoor::DataManagerTests::DataManagerTest {
protected:
    void SetUp() override {
        DataManagerTest::SetUp();
        engine::SceneCatalog::Clear();
        // Bound before any scene loads, because the initialisers acquire IOnboardingManager
        // through this binding and the counter would otherwise stay at zero.
        Quorvale::ManagerBinding<IOnboardingManager>::Bind<CountingOnboarding>();
        CountingOnboarding::initialised = 0;
        // The setter returns the service it replaces, which is kept so that TearDown can put it
        // back.
        previousStore = engine::purchasing::SetService(store);
        previousAlert = engine::playservices::SetNativeAlert(alert);
        content.InstallMainSheets();
        auto& settings = engine::Settings::Current();
        // The test of the session choice derives the expected remote player identity from this
        // very value.
        settings.Set("device.id", "device-0001");
        // Points the embedded backend at the temporary folder that receives the checksum file
        // next, so the tests do not depend on a folder outside the fixture.
        settings.Set(GameEmbeddedBackendManager::BundleFolderSetting, bundles.path().string());
        engine::files::WriteAllText(bundles.path() / "Android.crc", "305419896\n");
        // The three game scenes differ in name alone. Each load creates a new SceneInit, so
        // anything that stays the same between them was carried over by the managers and not by
        // the initialiser.
        for (const char* name : {"Landing", "Map", "Game"}) {
            engine::SceneCatalog::Register(name, [](engine::Scene scene) { scene.CreateObject("Initialiser")->AddComponent<SceneInit>(); });
        }
        // The root object here holds no SceneInit, which is why Current() gives null in this
        // scene.
        engine::SceneCatalog::Register("Restart", [](engine::Scene scene) { scene.CreateObject("Initialiser")->AddComponent<RestartInit>(); });
    }
    void TearDown() override {
        // The runtime goes first, while the doubles and the binding are still in place, so that
        // nothing its objects do on their way out reaches the services restored below.
        engine::Runtime::Reset();
        engine::SceneCatalog::Clear();
        engine::purchasing::SetService(previousStore);
        engine::playservices::SetNativeAlert(previousAlert);
        Quorvale::ManagerBinding<IOnboardingManager>::Unbind();
        DataManagerTest::TearDown();
    }
    // Loads the scene beside the current one, runs its initialiser's start, unloads the previous.
    void ChangeScene(const std::string& name) {
        // Read before the load, because SetActiveScene below replaces the active scene and the old
        // one could no longer be found for unloading.
        engine::Scene previous = engine::Scenes::GetActiveScene();
        // Additive loading leaves both scenes open for a while. The new initialiser can then take
        // over living managers before the old one lets go of them.
        auto load = engine::Scenes::LoadSceneAsync(name, engine::LoadSceneMode::Additive);
        // Limited to ten steps, so a load that never finishes cannot hang the test run.
        for (int i = 0; i < 10 && !load->isDone(); ++i) Step();
        engine::Scenes::SetActiveScene(load->scene());
        // This step lets the new initialiser start while the previous scene still exists;
        // unloading before it would take away the overlap that the carry-over needs.
        Step();
        // With no valid scene before this one there is nothing to unload.
        if (previous.IsValid()) {
            auto unload = engine::Scenes::UnloadSceneAsync(previous);
            for (int i = 0; i < 10 && !unload->isDone(); ++i) Step();
        }
    }
    // Looks at root objects only, which is where the fixture puts its initialisers. The pointer
    // belongs to the scene and must be fetched again after every ChangeScene.
    SceneInit* Current() {
        for (engine::SceneObject* root : engine::Scenes::GetActiveScene().GetRootObjects()) {
            if (auto* found = root->GetComponent<SceneInit>()) return found;
        }
        return nullptr;
    }
    // Both sessions started, so that the scene's prepare step is answered (as the start-up does).
    void StartSessions(SceneInit& scene) {
        // The data is loaded before the wait for StartReady, in the same order as in the prepare
        // test below.
        Await(scene.DataManager()->LoadAssets(nullptr));
        for (const auto& accessor : {scene.LocalSession(), scene.RemoteSession()}) {
            auto session = std::dynamic_pointer_cast<GameSessionManager::GameSessionLocal>(accessor);
            // A failed ASSERT leaves only this helper. The calling test carries on, with the
            // failure recorded.
            ASSERT_TRUE(session);
            // Sessions carried over from an earlier scene are already running. Without this line
            // the wait below would look for a StartReady state that has passed.
            if (session->State() == State::Started) continue;
            ASSERT_TRUE(RunUntil([&] { return session->State() == State::StartReady; }));
            session->Start<Profile>({});
            ASSERT_TRUE(RunUntil([&] { return session->State() == State::Started; }));
        }
        // Started sessions are not enough: the scene's own prepare step has to be answered too,
        // which may take further steps.
        ASSERT_TRUE(RunUntil([&] { return !scene.SessionStarting(); }));
    }
    // Writes the stored state straight into the preferences. The tests call it before the first
    // scene loads, so that the onboarding manager begins from this state.
    static void StoreOnboarding(OnboardingManager::GuidedState state) {
        engine::Preferences::SetInt(OnboardingManager::onboardingKey, static_cast<int>(state));
    }

    test_support::TempFolder bundles{"fm-manager-set-bundles"};
    // Shared between the fixture and the engine, so the double lives as long as either of them
    // uses it.
    std::shared_ptr<engine::purchasing::RecordingStore> store = std::make_shared<engine::purchasing::RecordingStore>();
    std::shared_ptr<engine::purchasing::IPurchasingService> previousStore;
    // The fixture keeps its own pointer to the alert in order to read the dialogs recorded in it.
    std::shared_ptr<engine::playservices::RecordingNativeAlert> alert = std::make_shared<engine::playservices::RecordingNativeAlert>();
    std::shared_ptr<engine::playservices::INativeAlert> previousAlert;
};

TEST_F(ManagerSetTest, TheManagersAreAcquiredInTheirFixedOrder) {
    // With the onboarding done all 23 managers exist; in a guided state three entries would be
    // null and the check in the loop would stop the test.
    StoreOnboarding(OnboardingManager::GuidedState::Done);
    ChangeScene("Landing");
    SceneInit* landing = Current();
    ASSERT_NE(landing, nullptr);
    const auto set = ManagerSet(*landing);
    std::vector<Quorvale::BaseManager*> order;
    for (auto* manager : landing->managerRoot()->MappedManagers()) order.push_back(manager);
    // Starts below the first index, so a manager at position 0 passes the strict comparison.
    std::ptrdiff_t last = -1;
    for (std::size_t i = 0; i < set.size(); ++i) {
        ASSERT_NE(set[i], nullptr) << "manager " << i + 1;
        // The debug manager comes with the scene initialiser's own managers, before the list.
        if (set[i] == landing->DebugManager()) continue;
        const auto at = std::find(order.begin(), order.end(), set[i]) - order.begin();
        // Only the relative order counts. Positions 2, 3, 5 pass, with some other manager at 4,
        // while 2, 5, 3 fail at the third.
        EXPECT_GT(at, last) << "manager " << i + 1;
        last = at;
    }
}

// Landing, Map and Game carry one set; "Restart" shuts it all down and the next Landing builds it
// again. The three late managers appear in the first scene initialised after the onboarding ended.
TEST_F(ManagerSetTest, SceneSequenceCarriesTheSetAndRestartRebuildsIt) {
    // Inside this test the name hides the fixture's Step() function; time is moved on through
    // ChangeScene and StartSessions instead.
    struct Step {
        const char* scene;
        std::size_t present;   // of the 23
        bool sameAsBefore;     // every manager of the previous game scene is the same object
        int initialised;       // the onboarding manager's initialisations so far
    };
    struct Case {
        const char* name;
        OnboardingManager::GuidedState stored;
        bool finishInMap;
        std::vector<Step> steps;
    };
    // A carried set leaves the initialisation count at 1 through all three game scenes, and the
    // set rebuilt after "Restart" raises it to 2. In the last case the onboarding ends while Map
    // is running, so Map still shows 20 managers and Game is the first with 20 + 3 = 23.
    const std::vector<Case> cases{
        {"onboarding done", OnboardingManager::GuidedState::Done, false,
         {{"Landing", 23, false, 1}, {"Map", 23, true, 1}, {"Game", 23, true, 1}, {"Restart", 0, false, 1}, {"Landing", 23, false, 2}}},
        {"guided", OnboardingManager::GuidedState::Introduction, false,
         {{"Landing", 20, false, 1}, {"Map", 20, true, 1}, {"Game", 20, true, 1}, {"Restart", 0, false, 1}, {"Landing", 20, false, 2}}},
        {"onboarding ends on the map", OnboardingManager::GuidedState::ThirdMinigame, true,
         {{"Landing", 20, false, 1}, {"Map", 20, true, 1}, {"Game", 23, true, 1}, {"Restart", 0, false, 1}, {"Landing", 23, false, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case begins without scenes or managers from the one before, so its first Landing
        // has to build the whole set.
        engine::Runtime::Reset();
        CountingOnboarding::initialised = 0;
        StoreOnboarding(c.stored);
        // Holds the managers of the previous game scene. It is empty at the first step, so the
        // comparisons below have nothing to run over.
        std::vector<engine::Ref<engine::Component>> before;
        for (const Step& step : c.steps) {
            SCOPED_TRACE(step.scene);
            ChangeScene(step.scene);
            SceneInit* scene = Current();
            // Whatever the fixture collected during the change fails the test. Clearing the list
            // afterwards keeps a report from being blamed on later scenes as well.
            for (const auto& report : reports) ADD_FAILURE() << report;
            reports.clear();
            EXPECT_EQ(CountingOnboarding::initialised, step.initialised);
            if (std::string(step.scene) == "Restart") {
                EXPECT_EQ(scene, nullptr);
                // The debug manager is the framework's: every scene initialiser acquires it.
                for (std::size_t i = 0; i < before.size(); ++i) {
                    // Place 5 in ManagerSet is the debug manager, the one entry that may live on
                    // here. An empty reference for the others means that the object is gone, not
                    // merely unmapped.
                    if (i != 5) {
                        EXPECT_FALSE(before[i]) << "manager " << i + 1 << " outlived Restart";
                    }
                }
                // The next Landing builds new managers, so nothing from before "Restart" may be
                // left to compare with.
                before.clear();
                continue;
            }
            ASSERT_NE(scene, nullptr);
            StartSessions(*scene);
            const auto refs = Refs(*scene);
            // An engine reference converts to true only while its object lives, so this counts the
            // managers that really exist in the scene.
            EXPECT_EQ(static_cast<std::size_t>(std::count_if(refs.begin(), refs.end(), [](const auto& r) { return bool(r); })),
                      step.present);
            const bool guided = scene->OnboardingGuided();
            // These are the three late managers. They must appear together: with 20 present all
            // three are missing, with 23 all three are there.
            for (std::size_t i = 18; i < 21; ++i) EXPECT_EQ(bool(refs[i]), step.present == 23) << "manager " << i + 1;
            for (std::size_t i = 0; i < before.size() && step.sameAsBefore; ++i) {
                // A manager missing from the previous scene has no identity to keep. This matters
                // for the step from Map to Game in the last case, where three managers are new.
                if (before[i]) {
                    EXPECT_EQ(before[i].get(), refs[i].get()) << "manager " << i + 1;
                }
            }
            before = refs;
            if (c.finishInMap && std::string(step.scene) == "Map") {
                ASSERT_TRUE(guided);
                // The third game's junction: Exiting, which becomes Done when this scene goes.
                auto* flow = dynamic_cast<OnboardingManager*>(scene->OnboardingManager());
                // From the stored ThirdMinigame state this one notification moves the flow to
                // Exiting. That still counts as guided, so the late managers do not turn up before
                // the next scene.
                flow->Trigger(NotificationPlayJunction(0));
                EXPECT_EQ(flow->CurrentState(), OnboardingManager::GuidedState::Exiting);
                EXPECT_TRUE(scene->OnboardingGuided());
            }
        }
    }
}

TEST_F(ManagerSetTest, TheSessionInUseFollowsTheOnboardingOnEveryRead) {
    // Exiting is the last state that still counts as guided, so the local session is in use at
    // first.
    StoreOnboarding(OnboardingManager::GuidedState::Exiting);
    auto* scene = engine::SceneObject::Create("Initialiser")->AddComponent<SceneInit>();
    // Filled with a value beforehand, to show that a failed read empties the text and does not
    // leave it as it was.
    std::string id = "unchanged";
    EXPECT_FALSE(scene->TryGetRemoteSessionIdentifier(id)) << "before activation";
    EXPECT_EQ(id, "");
    // The component is activated by this step; until then it has no managers and no session to
    // ask.
    Step();
    ASSERT_TRUE(scene->OnboardingGuided());
    ASSERT_TRUE(scene->LocalSession());
    EXPECT_EQ(scene->CommandSession(), std::dynamic_pointer_cast<GameSessionManager::IGameCommandSession>(scene->LocalSession()));
    ASSERT_TRUE(scene->TryGetRemoteSessionIdentifier(id)) << "the remote session's identity, also while guided";
    EXPECT_EQ(id, GameEmbeddedBackendManager::PlayerIdOf("device-0001"));
    // The state changes with no step in between, so the next reads pass only if the session is
    // chosen afresh each time and not remembered from the guided state.
    dynamic_cast<OnboardingManager*>(scene->OnboardingManager())->SetCurrentState(OnboardingManager::GuidedState::Done);
    EXPECT_EQ(scene->CommandSession(), std::dynamic_pointer_cast<GameSessionManager::IGameCommandSession>(scene->RemoteSession()));
    EXPECT_EQ(scene->GameSession(), scene->RemoteSession());
}

TEST_F(ManagerSetTest, PrepareCompletesAtOnceOnceTheSessionHasStarted) {
    StoreOnboarding(OnboardingManager::GuidedState::Introduction);
    ChangeScene("Landing");
    SceneInit* landing = Current();
    ASSERT_NE(landing, nullptr);
    Await(landing->DataManager()->LoadAssets(nullptr));
    // While guided, the session for commands is the local one, and that is the session whose start
    // the prepare step waits for.
    auto local = std::dynamic_pointer_cast<GameSessionManager::GameSessionLocal>(landing->CommandSession());
    ASSERT_TRUE(local);
    ASSERT_TRUE(RunUntil([&] { return local->State() == State::StartReady; }));
    std::vector<bool> answers;
    landing->PrepareLoadAssets([&](bool ok) { answers.push_back(ok); });
    EXPECT_TRUE(answers.empty()) << "waits for the start";
    EXPECT_TRUE(landing->SessionStarting());
    // Only the local session is started here. The prepare step is answered all the same, so it
    // does not wait for the remote one.
    local->Start<Profile>({});
    ASSERT_TRUE(RunUntil([&] { return !answers.empty(); }));
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_FALSE(landing->SessionStarting());
    // No step follows this call, so the second answer must arrive before the call returns.
    landing->PrepareLoadAssets([&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(answers, (std::vector<bool>{true, true})) << "after the start: at once";
}

TEST_F(ManagerSetTest, AbortingTheStartAnswersThePrepareStepWithFalse) {
    ChangeScene("Landing");
    SceneInit* landing = Current();
    ASSERT_NE(landing, nullptr);
    std::vector<bool> answers;
    landing->PrepareLoadAssets([&](bool ok) { answers.push_back(ok); });
    // The abort answers the waiting callback within the call itself. The comparison with a single
    // false also shows that the callback is not run twice.
    landing->AbortStartSession();
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_FALSE(landing->SessionStarting());
}

TEST_F(ManagerSetTest, OneCommandErrorHandlerAtATime) {
    ChangeScene("Landing");
    SceneInit* landing = Current();
    ASSERT_NE(landing, nullptr);
    StartSessions(*landing);
    GameSessionManager* sessions = landing->SessionManager();
    EXPECT_EQ(sessions->CommandErrorHandler(), landing);
    EXPECT_EQ(landing->AssetBundleManager()->DownloadErrorHandler(), landing);
    HandlerDouble other;
    // Written out as try and catch because the message is checked as well as the type.
    try {
        sessions->SetCommandErrorHandler(&other);
        ADD_FAILURE() << "a second handler was accepted";
    } catch (const sys::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Command error handler has already been set");
    }
    // The landing's initialiser goes away with its scene and must not be used after this. The
    // session manager is carried over, so the pointer to it stays good.
    ChangeScene("Map");
    SceneInit* map = Current();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->SessionManager(), sessions);
    EXPECT_EQ(sessions->CommandErrorHandler(), map) << "the landing's deactivation made room";
    EXPECT_EQ(map->AssetBundleManager()->DownloadErrorHandler(), map);
}

TEST_F(ManagerSetTest, MissingStoreServicesShowTheQuitDialogAndInitialisationGoesOn) {
    struct Case {
        int status;
        bool dialog;
    };
    // Status 0 passes without a dialog, while 1 and 9 both bring up the same one.
    for (const Case c : {Case{0, false}, Case{1, true}, Case{9, true}}) {
        SCOPED_TRACE(c.status);
        // The check belongs to building the managers, so each status needs a runtime that starts
        // from nothing.
        engine::Runtime::Reset();
        // The same recording alert serves all three cases; without clearing it, status 9 would
        // count the dialog of status 1 too.
        alert->shown.clear();
        engine::Settings::Current().Set(engine::playservices::StatusSetting, std::to_string(c.status));
        ChangeScene("Landing");
        SceneInit* landing = Current();
        ASSERT_NE(landing, nullptr);
        // An ASSERT and not an EXPECT, since the first entry is read right after it.
        ASSERT_EQ(alert->shown.size(), c.dialog ? 1u : 0u);
        if (c.dialog) {
            EXPECT_EQ(alert->shown[0].message, "Your device requires updates to play Fenn Moor");
            EXPECT_EQ(alert->shown[0].buttonText, "Quit");
        }
        // This manager closes the order of acquisition, so its presence shows that the dialog did
        // not cut the sequence short.
        EXPECT_NE(landing->ExperimentManager(), nullptr) << "the last manager is still acquired";
    }
}

}  // namespace
}  // namespace Fennmoor::ManagerSetTests

namespace Fennmoor::ManagerSetTests {
namespace {

// Derives from the framework's initialiser directly, so that a game manager can be acquired where
// no CommonInitialiser exists.
class OtherInit : public engine::ComponentT<OtherInit, Quorvale::Initialiser> {
public:
    EvaluatingManager* evaluating = nullptr;

protected:
    void OnInitialise() override {
        Quorvale::Initialiser::OnInitialise();
        evaluating = AcquireManager<EvaluatingManager>();
    }
};

// A game manager reaches the others through its common initialiser; under another kind of
// initialiser there is none, and the UI manager is a null reference.
TEST_F(ManagerSetTest, AGameManagerReachesItsCommonInitialiser) {
    ChangeScene("Landing");
    SceneInit* landing = Current();
    ASSERT_NE(landing, nullptr);
    EvaluatingManager* evaluating = landing->EvaluatingManager();
    EXPECT_EQ(evaluating->CommonInitialiser(), landing);
    EXPECT_EQ(evaluating->UiManager(), landing->UiManager());
    // Destroys the landing and its managers, so the two pointers above are not used from here on.
    engine::Runtime::Reset();
    auto* other = engine::SceneObject::Create("Other")->AddComponent<OtherInit>();
    Step();
    ASSERT_NE(other->evaluating, nullptr);
    EXPECT_EQ(other->evaluating->CommonInitialiser(), nullptr);
    EXPECT_THROW(other->evaluating->UiManager(), sys::NullReferenceException);
}

}  // namespace
}  // namespace Fennmoor::ManagerSetTests
