// Loading screens on the panel fixtures of tests/framework/ui/content (uiscene_loading and
// uiscene_loading_other): a real UI manager, asset manager and scene manager, the screen's
// transition stepped through frames of 0.02 s. Callbacks and notifications go into one trace.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/source_dir.hpp"
#include "engine/core/services/application.hpp"
#include "engine/core/content/content.hpp"
#include "engine/core/services/exception_report.hpp"
#include "engine/core/scene/scene.hpp"
#include "framework/assets/AssetManager.hpp"
#include "framework/core/logging/IError.hpp"
#include "framework/core/managers/Initialiser.hpp"
#include "framework/core/scenes/SceneManager.hpp"
#include "framework/ui/loading/LoadingScreenManager.hpp"
#include "tests/framework/core/execution/test_support.hpp"
#include "tests/framework/ui/ui_manager_fixture.hpp"

namespace Quorvale::Ui {
namespace {

namespace fs = std::filesystem;
using Flags = LoadingScreen::DisplayFlags;
using State = UiDataStorageNodeAnimate::State;

// Points the manager's default screen at the panel scene of the fixtures; the rest of the manager
// is used as it is.
class TestLoadingScreenManager : public engine::ComponentT<TestLoadingScreenManager, LoadingScreenManager> {
public:
    std::string LoadingScreenSceneName() const override { return "uiscene_loading"; }
};

using LoadingInitialiser = panel_test::PanelSceneInitialiser<TestLoadingScreenManager>;

// Brings up the content settings, the scenes and a manager acquired by a scene initialiser, then
// records handlers and notifications in one trace. The tests step frames and compare that trace,
// so they check order and number together.
class LoadingScreenTest : public testing::ExecutionTest {
protected:
    void SetUp() override {
        // The lookup handed in finds no value for any name, so the content folder has to be set
        // explicitly on the next line.
        settings = std::make_shared<engine::Settings>([](const std::string&) { return std::nullopt; });
        settings->Set("content", (fs::path(fm_support::SourceDir()) / "tests/framework/ui/content").string());
        // Put in force before the scenes are registered below, so that the content folder is
        // already set by then.
        scope = std::make_unique<engine::ScopedSettings>(settings);
        ExecutionTest::SetUp();
        engine::Content::RegisterScenes();
        // Gives the scene change test a scene to move to. It has an initialiser of the same type,
        // which can take over the managers.
        engine::SceneCatalog::Register("Next", [](engine::Scene scene) {
            scene.CreateObject("Next Initialiser")->AddComponent<LoadingInitialiser>();
        });
        auto* initialiser = engine::SceneObject::Create("Initialiser")->AddComponent<LoadingInitialiser>();
        // The initialiser acquires its manager during this frame; its pointer is not read before
        // that.
        Step();
        loading = initialiser->manager;
        ASSERT_NE(loading, nullptr);
        ui = loading->GetUiManager();
        ASSERT_NE(ui, nullptr);
        Listen();
    }
    void TearDown() override {
        // The reverse of the setup: the running scene goes first, while its catalogue and settings
        // still exist, and the settings go last.
        ExecutionTest::TearDown();
        engine::SceneCatalog::Clear();
        scope.reset();
    }

    void Listen() {
        // Notifications may carry no screen, and "-" then takes the place of the name. The
        // handlers made by Record, in contrast, need a screen.
        auto name = [](const std::shared_ptr<LoadingScreen>& screen) { return screen ? screen->Name() : std::string("-"); };
        ui->Listen<NotificationLoadingScreenStart>(
            &listener, [this, name](const NotificationLoadingScreenStart& n) { trace.push_back("start " + name(n.loadingScreen)); });
        ui->Listen<NotificationOnLoadingScreenFullyVisible>(&listener, [this, name](const NotificationOnLoadingScreenFullyVisible& n) {
            trace.push_back("visible " + name(n.loadingScreen));
        });
        ui->Listen<NotificationOnLoadingScreenFullyHidden>(&listener, [this, name](const NotificationOnLoadingScreenFullyHidden& n) {
            trace.push_back("hidden " + name(n.loadingScreen));
        });
    }
    // A handler that records its label and the screen it was called with.
    LoadingScreen::ScreenAction Record(const std::string& label) {
        // The label is captured by value because the handler runs frames later, when the caller's
        // string may be gone.
        return [this, label](std::shared_ptr<LoadingScreen> screen) { trace.push_back(label + " " + screen->Name()); };
    }
    // Frames until the condition holds (at most forty).
    void StepUntil(const std::function<bool()>& condition) {
        // The condition is tested before each frame, so one that already holds costs no frame.
        // Running out of frames reports nothing here; the caller's next check has to notice it.
        for (int frame = 0; frame < 40 && !condition(); ++frame) Step();
    }
    // The transition takes 0.09 s: it ends in the fifth frame.
    static void Prepare(LoadingScreen& screen) {
        // A failed ASSERT leaves just this function, not the test that called it.
        ASSERT_TRUE(screen.Ready());
        // Four frames reach 0.08 s and the fifth 0.10 s. With the end in the middle of a frame,
        // rounding cannot move it to another one.
        screen.PanelData()->mainLoadingTransition->SetAnimationTimeValues(0.09f);
    }
    std::shared_ptr<LoadingScreen> InitialiseDefault(bool displayWhenLoaded = false) {
        loading->Initialise(displayWhenLoaded);
        StepUntil([this] { return loading->Ready(); });
        EXPECT_TRUE(loading->Ready());
        // ASSERT cannot be used in a function that returns a value, so a failed load yields null
        // and the tests assert on that before going on.
        if (!loading->Ready()) return nullptr;
        Prepare(*loading->DefaultScreen());
        return loading->DefaultScreen();
    }
    bool CanvasDisabled(const LoadingScreen& screen) const { return screen.PanelData()->canvas->disabled.Value(); }
    State TransitionOf(const LoadingScreen& screen) const { return screen.PanelData()->mainLoadingTransition->AnimateState(); }
    // Hands the trace over and leaves it empty, so the next comparison sees just what happened
    // since this one.
    std::vector<std::string> Take() { return std::exchange(trace, {}); }
    // Frames until the trace holds the entry.
    void StepUntilTraced(const std::string& entry) {
        // Compares whole entries, label and screen name together. An entry left from an earlier
        // step ends the wait at once, so the trace should be taken before waiting for a repeat.
        StepUntil([&] { return std::find(trace.begin(), trace.end(), entry) != trace.end(); });
    }

    std::shared_ptr<engine::Settings> settings;
    std::unique_ptr<engine::ScopedSettings> scope;
    TestLoadingScreenManager* loading = nullptr;
    UiManager* ui = nullptr;
    struct Listener : NotificationManagement::INotificationListener {} listener;
    std::vector<std::string> trace;
};

TEST_F(LoadingScreenTest, DisplayAndHideRunTheirHandlersAndNotificationsOnceEach) {
    auto screen = InitialiseDefault();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->Name(), "uiscene_loading");
    EXPECT_TRUE(screen->Panel()->Persistent());
    EXPECT_TRUE(CanvasDisabled(*screen));  // loaded switched off
    EXPECT_EQ(loading->CurrentScreen(), nullptr);

    // The manager's current screen, the canvas and the start notification all change within this
    // call; no frame is stepped before they are checked.
    loading->Display(Flags::None, Record("onVisible"));
    EXPECT_EQ(loading->CurrentScreen(), screen);
    EXPECT_FALSE(CanvasDisabled(*screen));
    EXPECT_EQ(TransitionOf(*screen), State::Forward);
    EXPECT_EQ(Take(), (std::vector<std::string>{"start uiscene_loading"}));
    Step(4);
    EXPECT_TRUE(trace.empty()) << "fully visible before the transition ended";
    Step();
    // The caller's handler runs before the notification that goes to all listeners, and both
    // belong to the same frame.
    EXPECT_EQ(Take(), (std::vector<std::string>{"onVisible uiscene_loading", "visible uiscene_loading"}));
    // As many frames again as the whole transition took, to show that nothing is reported twice.
    Step(5);
    EXPECT_TRUE(Take().empty());

    loading->Hide(Record("onHidden"));
    EXPECT_EQ(TransitionOf(*screen), State::Backward);
    Step(5);
    EXPECT_EQ(Take(), (std::vector<std::string>{"onHidden uiscene_loading", "hidden uiscene_loading"}));
    // Switching the canvas off and clearing the current screen belong to the end of the fade, not
    // to the call of Hide.
    EXPECT_TRUE(CanvasDisabled(*screen));
    EXPECT_EQ(loading->CurrentScreen(), nullptr);
    EXPECT_TRUE(screen->Ready());  // kept for the next scene change

    // The handlers ran once and were dropped: the next cycle has only its notifications.
    loading->Display(Flags::None, nullptr);
    Step(5);
    loading->Hide(nullptr);
    Step(5);
    EXPECT_EQ(Take(), (std::vector<std::string>{"start uiscene_loading", "visible uiscene_loading", "hidden uiscene_loading"}));

    try {
        // Caught by hand instead of with EXPECT_THROW because the message is compared too. The
        // refused call must leave the first default screen in place.
        loading->Initialise(false);
        ADD_FAILURE() << "a second default screen was made";
    } catch (const sys::InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), "Loading screen is already loaded/loading");
    }
    EXPECT_EQ(loading->DefaultScreen(), screen);
    EXPECT_THROW(loading->Hide(nullptr), sys::NullReferenceException);  // nothing is current
}

TEST_F(LoadingScreenTest, AHandlerWaitsForTheNextEventOfItsKindWhenTheTransitionTurns) {
    auto screen = InitialiseDefault();
    ASSERT_NE(screen, nullptr);

    // Hidden while still fading in: the transition turns back, the display's handler stays.
    loading->Display(Flags::None, Record("onVisible"));
    // Two frames in, the transition stands at 0.04 of 0.09 s, so the screen has not been fully
    // visible and onVisible has not run.
    Step(2);
    loading->Hide(Record("onHidden"));
    StepUntilTraced("hidden uiscene_loading");
    EXPECT_EQ(Take(), (std::vector<std::string>{"start uiscene_loading", "onHidden uiscene_loading", "hidden uiscene_loading"}));
    // No new handler is given, yet onVisible appears below: it is the one left from the first
    // display, which a null handler does not clear.
    loading->Display(Flags::None, nullptr);
    StepUntilTraced("visible uiscene_loading");
    EXPECT_EQ(Take(), (std::vector<std::string>{"start uiscene_loading", "onVisible uiscene_loading", "visible uiscene_loading"}));

    // Shown again while fading out: forward from where it stands; the hide's handler stays.
    loading->Hide(Record("onHidden"));
    // The fade out has gone from 0.09 back to 0.05 s. Three frames forward add 0.06, which passes
    // the end, so the entry "visible" comes after three frames.
    Step(2);
    loading->Show(screen, Flags::None, nullptr);
    EXPECT_EQ(TransitionOf(*screen), State::Forward);
    Step(3);  // two frames back, three forward are past the end (from the start it would take five)
    EXPECT_EQ(Take(), (std::vector<std::string>{"start uiscene_loading", "visible uiscene_loading"}));
    // Again without a handler: the onHidden traced here was given to the hide that had been turned
    // round.
    loading->Hide(nullptr);
    StepUntilTraced("hidden uiscene_loading");
    EXPECT_EQ(Take(), (std::vector<std::string>{"onHidden uiscene_loading", "hidden uiscene_loading"}));
}

TEST_F(LoadingScreenTest, ShowingASecondScreenHidesTheFirstWithoutItsCallback) {
    auto first = InitialiseDefault();
    ASSERT_NE(first, nullptr);
    auto completed = std::make_shared<DefaultAsynchronousOperation<std::shared_ptr<LoadingScreen>>>(
        [this](std::shared_ptr<LoadingScreen> screen) { trace.push_back("loaded " + screen->Name()); });
    // Made directly and not through the manager, which keeps its own default screen. The second
    // screen stays unknown to the manager until Show is called with it.
    auto second = LoadingScreen::Create<LoadingScreen>(loading->Initialiser(), ui, "uiscene_loading_other", completed, nullptr);
    StepUntil([&] { return second->Ready(); });
    ASSERT_TRUE(second->Ready());
    Prepare(*second);
    EXPECT_EQ(Take(), (std::vector<std::string>{"loaded uiscene_loading_other"}));

    loading->Display(Flags::None, nullptr);
    StepUntilTraced("visible uiscene_loading");
    loading->Hide(Record("firstHidden"));  // the manager's hide, overtaken by the second screen
    // The first screen is still fading out at this point. The manager takes the second as current
    // at once, and the two transitions run side by side.
    loading->Show(second, Flags::None, Record("secondVisible"));
    EXPECT_EQ(loading->CurrentScreen(), second);
    Step(5);
    // Both transitions end within these five frames. The handler given to the first hide still
    // runs, once, and the entries of the first screen come before those of the second.
    EXPECT_EQ(Take(), (std::vector<std::string>{"start uiscene_loading", "visible uiscene_loading", "start uiscene_loading_other",
                                                "firstHidden uiscene_loading", "hidden uiscene_loading",
                                                "secondVisible uiscene_loading_other", "visible uiscene_loading_other"}));
    // The first screen's late hide did not take the second off the manager.
    EXPECT_EQ(loading->CurrentScreen(), second);
    EXPECT_TRUE(CanvasDisabled(*first));
    EXPECT_FALSE(CanvasDisabled(*second));
    // The test created this screen itself, so it also disposes it.
    second->Dispose();
}

TEST_F(LoadingScreenTest, FlagsChangeHowADisplayBeginsAndHowItEnds) {
    auto screen = InitialiseDefault();
    ASSERT_NE(screen, nullptr);
    // Counted with the default screen's panel open, so the count must be one lower once that
    // screen has been disposed.
    const int panelsBefore = ui->Panels().Count();

    // Instant: at the end of the transition at once, so fully visible at once.
    loading->Display(Flags::Instant, Record("onVisible"));
    // No frame is stepped before these checks, so the handler and both notifications must have run
    // inside Display.
    EXPECT_EQ(TransitionOf(*screen), State::End);
    EXPECT_EQ(Take(), (std::vector<std::string>{"start uiscene_loading", "onVisible uiscene_loading", "visible uiscene_loading"}));

    // Disposed when hidden: after the hidden notification the panel is closed.
    loading->Display(Flags::DisposeWhenHidden, nullptr);
    Step(5);
    loading->Hide(Record("onHidden"));
    Step(5);
    EXPECT_EQ(Take(), (std::vector<std::string>{"start uiscene_loading", "visible uiscene_loading", "onHidden uiscene_loading",
                                                "hidden uiscene_loading"}));
    EXPECT_FALSE(screen->Ready());
    // Disposing the default screen makes the manager not ready as well, since it has no other
    // default screen.
    EXPECT_FALSE(loading->Ready());
    EXPECT_EQ(ui->Panels().Count(), panelsBefore - 1);
    // A disposed screen must not be displayed again; the call throws instead of being ignored.
    EXPECT_THROW(screen->Display(Flags::None, nullptr), sys::NullReferenceException);
    Step(2);
    // The message after << is evaluated only on failure, so front() is not called on an empty
    // list.
    EXPECT_TRUE(reports.empty()) << reports.front();
}

TEST_F(LoadingScreenTest, AScreenShownWhenLoadedDisplaysOnArrival) {
    // Called directly and not through InitialiseDefault, because the state before the panel
    // arrives is part of the test.
    loading->Initialise(true);
    EXPECT_FALSE(loading->Ready());
    EXPECT_TRUE(loading->DefaultScreen()->Loading());
    // Nobody calls Display here; the start notification comes from the arrival of the panel, and
    // the screen is then already the current one.
    StepUntilTraced("start uiscene_loading");
    EXPECT_TRUE(loading->Ready());
    EXPECT_EQ(loading->CurrentScreen(), loading->DefaultScreen());
    EXPECT_FALSE(loading->DefaultScreen()->Loading());
}

// Covers three ways to end without a usable screen: a scene that does not exist, a panel that
// opens without the needed record, and a screen disposed while loading.
TEST_F(LoadingScreenTest, APanelThatCannotServeReachesTheCallersFailureAndTheScreenStaysNotReady) {
    struct FailureCase {
        const char* scene;
        const char* outcome;
    };
    const std::vector<FailureCase> cases = {
        {"uiscene_loading_missing", "failed"},
        {"uiscene_loading_norecord",
         "raised System.InvalidOperationException: The panel has no loading screen record with a transition and a canvas: uiscene_loading_norecord"},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.scene);
        std::vector<std::string> outcomes;
        auto callbacks = std::make_shared<DefaultAsynchronousOperation<std::shared_ptr<LoadingScreen>>>(
            [&](std::shared_ptr<LoadingScreen>) { outcomes.push_back("completed"); });
        callbacks->failedAction += [&](std::shared_ptr<IError>) { outcomes.push_back("failed"); };
        // The description holds the type and the message of the exception, so the comparison with
        // the case's outcome covers both.
        callbacks->exceptionAction += [&](std::exception_ptr e) { outcomes.push_back("raised " + engine::DescribeException(e)); };
        callbacks->cancelAction += [&] { outcomes.push_back("cancelled"); };
        auto screen = LoadingScreen::Create<LoadingScreen>(loading->Initialiser(), ui, c.scene, callbacks, nullptr);
        StepUntil([&] { return !outcomes.empty(); });
        // All four outcomes are recorded, so comparing with a list of one entry also rules out a
        // second report.
        EXPECT_EQ(outcomes, (std::vector<std::string>{c.outcome}));
        EXPECT_FALSE(screen->Ready());
        EXPECT_FALSE(screen->Loading());
        // No default screen is initialised in this test, so zero means that the panel without a
        // record does not stay open either.
        EXPECT_EQ(ui->Panels().Count(), 0);
    }

    // Disposed while its panel loads: the load is cancelled and nothing opens.
    std::vector<std::string> outcomes;
    auto callbacks = std::make_shared<DefaultAsynchronousOperation<std::shared_ptr<LoadingScreen>>>(
        [&](std::shared_ptr<LoadingScreen>) { outcomes.push_back("completed"); });
    callbacks->cancelAction += [&] { outcomes.push_back("cancelled"); };
    auto screen = LoadingScreen::Create<LoadingScreen>(loading->Initialiser(), ui, "uiscene_loading", callbacks, nullptr);
    // Disposed before any frame is stepped, while the load is still under way.
    screen->Dispose();
    // Leaves time for a load that had not stopped to complete and show up in the outcomes or the
    // panel count.
    Step(5);
    EXPECT_EQ(outcomes, (std::vector<std::string>{"cancelled"}));
    EXPECT_EQ(ui->Panels().Count(), 0);
}

TEST_F(LoadingScreenTest, TheScreenOutlivesASceneChangeThatClosesOrdinaryPanels) {
    auto screen = InitialiseDefault();
    ASSERT_NE(screen, nullptr);
    auto popup = std::make_shared<DefaultAsynchronousOperation<std::shared_ptr<UiManager::Panel>>>(
        [this](std::shared_ptr<UiManager::Panel> panel) { trace.push_back("opened " + panel->Name()); });
    // An ordinary panel next to the persistent one of the loading screen: the scene change must
    // close the first and keep the second.
    ui->Load<UiManager::Panel>("uiscene_popup", popup, nullptr, nullptr, false);
    StepUntilTraced("opened uiscene_popup");
    ASSERT_EQ(ui->Panels().Count(), 2);
    loading->Display(Flags::None, nullptr);
    Step(5);
    Take();

    // The next scene takes the managers over; the old one goes.
    engine::Scene previous = engine::Scenes::GetActiveScene();
    // Loaded additively, so the old scene is still there while the new one starts and the managers
    // can pass from one to the other.
    auto load = engine::Scenes::LoadSceneAsync("Next", engine::LoadSceneMode::Additive);
    StepUntil([&] { return load->isDone(); });
    engine::Scenes::SetActiveScene(load->scene());
    // The new scene's initialiser gets a frame to acquire the managers before the old scene is
    // unloaded; unloading first would leave them without a holder in between.
    Step();
    auto unload = engine::Scenes::UnloadSceneAsync(previous);
    StepUntil([&] { return unload->isDone(); });
    Step();

    ASSERT_EQ(ui->Panels().Count(), 1);
    // Compares the panel itself, not its name, so a closed and reloaded copy would not pass.
    EXPECT_EQ(ui->Panels()[0], screen->Panel());
    EXPECT_TRUE(loading->Ready());
    EXPECT_EQ(loading->DefaultScreen(), screen);
    // The screen was shown before the change and is hidden after it, then shown once more, which
    // proves that its transition and the listeners still work under the new scene.
    loading->Hide(Record("onHidden"));
    StepUntilTraced("hidden uiscene_loading");
    EXPECT_EQ(Take(), (std::vector<std::string>{"onHidden uiscene_loading", "hidden uiscene_loading"}));
    loading->Display(Flags::None, nullptr);
    StepUntilTraced("visible uiscene_loading");
    EXPECT_TRUE(reports.empty()) << reports.front();
}

}  // namespace
}  // namespace Quorvale::Ui
