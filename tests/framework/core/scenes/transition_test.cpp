// Scene changes through the scene manager: the new scene loads beside the old one, its initialiser
// takes the managers over, the old scene unloads, assets are released, then the new scene's
// prepare and load steps run and the transition is announced.
#include "tests/framework/core/scenes/test_support.hpp"

namespace Quorvale::testing {
namespace {

using ::testing::ElementsAre;

// Runs whole scene changes and compares the trace of initialiser steps, manager callbacks, bus
// messages and engine unloads with the exact expected order. The fixture starts a landing scene
// whose activation installs the message listeners, then a test asks the scene manager for another
// scene and steps frames until it is idle. Managers outlive the change, so one scene manager
// serves both scenes. The probe initialiser adds the name of the active scene to the same trace.
class ActiveSceneProbe : public engine::ComponentT<ActiveSceneProbe, TracingSceneInitialiser> {
protected:
    void OnInitialise() override {
        // The base step acquires the managers first, so the name recorded next is the active scene
        // as it stands at the end of initialisation.
        TracingSceneInitialiser::OnInitialise();
        Trace().push_back("active at OnInitialise: " + engine::Scenes::GetActiveScene().name());
    }
};

class SceneTransitionTest : public ScenesTest {
protected:
    void SetUp() override {
        ScenesTest::SetUp();
        RegisterInitialiserScene("Landing");
        // The second argument names an asset scene. Map's load step requests it additively through
        // the same scene manager, so it has to be registered as well.
        RegisterInitialiserScene("Map", "MapAssets");
        RegisterPlainScene("MapAssets");
    }
    // The optional action runs during Landing's activation, early enough to catch the messages of
    // the very first transition.
    void StartLanding(std::function<void()> then = nullptr) {
        StartFirstScene("Landing", std::move(then));
        ASSERT_NE(Scenes(), nullptr);
    }
    static std::vector<std::string> Steps(const std::vector<std::string>& trace) {
        return Only(trace, {"Landing.", "Map.", "Game.", "Notification", "unloaded", "releaseUnusedAssets",
                            "HoldingManager."});
    }
};

TEST_F(SceneTransitionTest, FirstSceneRunsItsStepsFromTheStartStepAndReportsNoPreviousScene) {
    StartLanding();
    StepUntilIdle();
    ASSERT_TRUE(reports.empty()) << reports.front();
    // The manager is already idle when the transition is announced, but
    // OnSceneInitialisationComplete follows in a later frame; without this step the last entry
    // would be missing.
    Step();
    EXPECT_THAT(Steps(TakeTrace()),
                ElementsAre("Landing.OnInitialise", "Landing.OnActivate", "Landing.PrepareLoadAssets",
                            "NotificationBeforeLoadSceneAssets",
                            "HoldingManager.OnLoadSceneAssets", "NotificationLoadSceneAssets",
                            "NotificationLoadSceneAssetsComplete busy=false",
                            "NotificationSceneTransitionComplete <null> -> Landing busy=false",
                            "Landing.OnSceneInitialisationComplete"));
    // After the announcement the property holds the scene that has just completed, ready to be the
    // previous one of the next change. The message itself still carried no previous scene.
    EXPECT_EQ(Scenes()->PreviousSceneName(), std::optional<std::string>("Landing"));
}

TEST_F(SceneTransitionTest, LandingToMapUnloadsLandingThenLoadsTheMapsAssetsInOrder) {
    StartLanding();
    StepUntilIdle();
    Step();
    engine::Ref<SceneManager> manager = Scenes();
    TakeTrace();

    manager->LoadScene("Map");
    // No frame has run yet: LoadScene sets the state and registers the name before it returns.
    EXPECT_TRUE(manager->Busy());
    EXPECT_EQ(manager->CurrentState(), SceneManager::State::LoadingScene);
    EXPECT_TRUE(manager->IsManagedSceneLoad("Map"));
    StepUntilIdle();
    Step();
    ASSERT_TRUE(reports.empty()) << reports.front();

    // The two initialisers overlap: Landing shuts down only after Map has activated. Map's asset
    // steps wait until Landing is unloaded and unused assets are released. Both closing messages
    // arrive with busy=false, so the manager is ready for new requests by then.
    EXPECT_THAT(Steps(TakeTrace()),
                ElementsAre("Landing.OnDeactivate", "Map.OnInitialise", "Map.OnActivate", "Landing.OnShutdown",
                            "unloaded Landing", "releaseUnusedAssets", "Map.PrepareLoadAssets",
                            "NotificationBeforeLoadSceneAssets", "HoldingManager.OnLoadSceneAssets",
                            "NotificationLoadSceneAssets", "HoldingManager.OnAssetSceneLoaded MapAssets",
                            "NotificationAssetSceneLoaded MapAssets", "NotificationLoadSceneAssetsComplete busy=false",
                            "NotificationSceneTransitionComplete Landing -> Map busy=false",
                            "Map.OnSceneInitialisationComplete"));
    // One scene manager for the whole run, now serving the map.
    EXPECT_EQ(Scenes(), manager.get());
    EXPECT_FALSE(engine::Scenes::GetSceneByName("Landing").IsValid());
    EXPECT_EQ(manager->CurrentScene().name(), "Map");
    // The name counts as a managed load only while the change runs, which frees it for later
    // requests.
    EXPECT_FALSE(manager->IsManagedSceneLoad("Map"));
    // The asset scene asked to be active.
    EXPECT_EQ(engine::Scenes::GetActiveScene().name(), "MapAssets");
    EXPECT_EQ(manager->PreviousSceneName(), std::optional<std::string>("Map"));
}

TEST_F(SceneTransitionTest, NewSceneIsActiveBeforeItsInitialiserStarts) {
    engine::SceneCatalog::Register("Game", [](engine::Scene scene) {
        // The label has to be set by hand because the scene is registered without the fixture's
        // helper, and it is the prefix of every traced step.
        scene.CreateObject("Game Initialiser")->AddComponent<ActiveSceneProbe>()->label = "Game";
    });
    StartLanding();
    StepUntilIdle();
    TakeTrace();
    Scenes()->LoadScene("Game");
    StepUntilIdle();
    ASSERT_TRUE(reports.empty()) << reports.front();
    // What the initialiser creates while it acquires lands in its own scene, not the old one.
    EXPECT_THAT(Only(TakeTrace(), {"active"}), ElementsAre("active at OnInitialise: Game"));
}

TEST_F(SceneTransitionTest, LoadStepHoldsTheManagerBusyAndRefusesAnotherChange) {
    StartLanding();
    StepUntilIdle();
    // Set only after Landing has finished, so that Map's load step is the one that opens a child
    // handle and stays pending until the test finishes it.
    HoldingManager::hold = true;
    Scenes()->LoadScene("Map");
    // The frame limit turns a state that is never reached into a failed check instead of an
    // endless loop.
    for (int i = 0; i < 20 && Scenes()->CurrentState() != SceneManager::State::LoadingAssets; ++i) Step();
    // Extra frames show that the load step does not end by itself while the child handle is open.
    Step(3);
    engine::Ref<SceneManager> manager = Scenes();
    EXPECT_EQ(manager->CurrentState(), SceneManager::State::LoadingAssets);
    try {
        manager->LoadScene("Landing");
        FAIL() << "no error";
    } catch (const sys::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Cannot load a scene when SceneManager is in state LoadingAssets");
    }
    TakeTrace();
    HoldingManager* holder = nullptr;
    ASSERT_TRUE(Registry()->TryGetManager(holder));
    ASSERT_NE(holder->child, nullptr);
    // Finishing the child completes the load step within this call: the manager is idle and both
    // messages have arrived without another frame. OnSceneInitialisationComplete is absent from
    // the list below for the same reason.
    holder->child->Finish();
    EXPECT_FALSE(manager->Busy());
    EXPECT_THAT(Steps(TakeTrace()), ElementsAre("NotificationLoadSceneAssetsComplete busy=false",
                                                "NotificationSceneTransitionComplete Landing -> Map busy=false"));
}

TEST_F(SceneTransitionTest, AListenerOfTheTransitionsEndMayStartTheNextOne) {
    RegisterInitialiserScene("Game");
    // Landing hands over to Map as soon as it is ready, Map hands over to Game.
    Listener chain;
    // Subscribing from the activation matters: Landing's own announcement is what starts the
    // chain, and a later subscription could miss it.
    StartLanding([&chain] {
        // Uses a listener of its own, apart from the fixture's, which records the same message.
        // Calling LoadScene from inside the handler is accepted because the manager is no longer
        // busy when it announces.
        Bus()->Listen<NotificationSceneTransitionComplete>(&chain, [](const NotificationSceneTransitionComplete& n) {
            if (n.LoadedScene == "Landing") Scenes()->LoadScene("Map");
            if (n.LoadedScene == "Map") Scenes()->LoadScene("Game");
        });
    });
    // The current scene becomes Game before its load steps are over, so the wait for idle after
    // this loop is needed to see the last announcement.
    for (int i = 0; i < 60 && Scenes()->CurrentScene().name() != "Game"; ++i) Step();
    StepUntilIdle();
    ASSERT_TRUE(reports.empty()) << reports.front();
    EXPECT_THAT(Only(TakeTrace(), {"NotificationSceneTransitionComplete", "unloaded"}),
                ElementsAre("NotificationSceneTransitionComplete <null> -> Landing busy=false", "unloaded Landing",
                            "NotificationSceneTransitionComplete Landing -> Map busy=false",
                            // The map's asset scene was an ordinary load of the scene manager: queued
                            // at its deactivation, unloaded at its activation, before the map itself.
                            "unloaded MapAssets", "unloaded Map",
                            "NotificationSceneTransitionComplete Map -> Game busy=false"));
    // Landing, Map and MapAssets have all been unloaded, which leaves one scene.
    EXPECT_EQ(engine::Scenes::sceneCount(), 1);
    EXPECT_EQ(engine::Scenes::GetSceneAt(0).name(), "Game");
}

TEST_F(SceneTransitionTest, FailedPrepareStepEndsTheTransitionQuietly) {
    // The false makes the initialiser's prepare step report failure to its completion action.
    RegisterInitialiserScene("Game", "", false);
    StartLanding();
    StepUntilIdle();
    Step();
    TakeTrace();
    Scenes()->LoadScene("Game");
    StepUntilIdle();
    Step(3);
    ASSERT_TRUE(reports.empty()) << reports.front();
    // The trace ends at the prepare step, even after three more frames: no load messages, no
    // announcement and no OnSceneInitialisationComplete. Landing is already gone by then, so the
    // failure does not bring the old scene back.
    EXPECT_THAT(Steps(TakeTrace()), ElementsAre("Landing.OnDeactivate", "Game.OnInitialise", "Game.OnActivate",
                                                "Landing.OnShutdown", "unloaded Landing", "releaseUnusedAssets",
                                                "Game.PrepareLoadAssets"));
    EXPECT_EQ(Scenes()->CurrentState(), SceneManager::State::Idle);
    // Nothing was announced, so the last completed transition is still the first one.
    EXPECT_EQ(Scenes()->PreviousSceneName(), std::optional<std::string>("Landing"));
}

TEST_F(SceneTransitionTest, AMissingSceneFailsTheChangeAndLeavesTheManagerReady) {
    StartLanding();
    StepUntilIdle();
    Step();
    engine::Ref<SceneManager> manager = Scenes();
    TakeTrace();
    manager->LoadScene("Nowhere");
    Step(5);
    ASSERT_TRUE(manager);
    EXPECT_EQ(manager->CurrentState(), SceneManager::State::Idle);
    EXPECT_FALSE(manager->IsManagedSceneLoad("Nowhere"));
    // The old initialiser is deactivated only once a new scene has arrived, so after a failed load
    // Landing is still current and untouched.
    EXPECT_EQ(manager->CurrentScene().name(), "Landing");
    EXPECT_THAT(Steps(TakeTrace()), ElementsAre());  // no scene left, no announcement
    // The next change goes ahead.
    manager->LoadScene("Map");
    StepUntilIdle();
    // Nothing cleared the reports since the start, so this also shows that the missing scene
    // raised none.
    ASSERT_TRUE(reports.empty()) << reports.front();
    EXPECT_EQ(manager->CurrentScene().name(), "Map");
    EXPECT_FALSE(engine::Scenes::GetSceneByName("Landing").IsValid());
}

TEST_F(SceneTransitionTest, RefusedRequests) {
    StartLanding();
    SceneManager* manager = Scenes();
    struct Case {
        // Names the case in the failure output, since all cases share one loop.
        const char* what;
        std::function<void()> call;
        std::string message;
    };
    // Landing's OnInitialise is over by now, and outside it both setters must refuse and say which
    // action was meant.
    const std::vector<Case> cases = {
        {"prepare step outside an acquisition", [&] { manager->SetPrepareLoadAssetsAction([](auto) {}); },
         "PrepareLoadAssetsAction can only be assigned from Initialiser.OnInitialise"},
        {"load step outside an acquisition", [&] { manager->SetLoadAssetsAction([](auto) {}); },
         "LoadAssetsAction can only be assigned from Initialiser.OnInitialise"},
    };
    for (const auto& c : cases) {
        try {
            c.call();
            // Unlike FAIL, this does not return, so the remaining cases still run.
            ADD_FAILURE() << c.what << ": no error";
        } catch (const sys::InvalidOperationException& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.what;
        }
    }
    // The manager must be idle first; otherwise the request would be refused for its state and
    // never reach the check on the scene's name.
    StepUntilIdle();
    try {
        manager->LoadScene("Landing");
        FAIL() << "no error";
    } catch (const sys::ArgumentException& e) {
        // Finding the text at position 0 means the message starts with it, so anything the
        // exception type adds after it is ignored.
        EXPECT_EQ(std::string(e.what()).rfind("Cannot load into a scene from within itself (Landing)", 0), 0u) << e.what();
    }
    // A refused request must leave the state alone, or every later change would be refused as
    // well.
    EXPECT_FALSE(manager->Busy());
}

}  // namespace
}  // namespace Quorvale::testing
