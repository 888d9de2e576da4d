// From "Landing" to the map: the first launch through the intro, a later launch straight to the
// map, and a start that fails into a dialog without recovery and restarts through "Restart".
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/content/content.hpp"
#include "engine/core/content/files.hpp"
#include "engine/core/scene/scene.hpp"
#include "engine/core/services/prefs.hpp"
#include "engine/core/services/quality.hpp"
#include "engine/core/time/runtime.hpp"
#include "engine/platform/purchasing.hpp"
#include "engine/platform/remote_config.hpp"
#include "framework/core/managers/ManagerBinding.hpp"
#include "framework/core/touch/TouchManager.hpp"
#include "game/common/OnboardingNotifications.hpp"
#include "game/meta/OnboardingManager.hpp"
#include "game/session/GameEmbeddedBackendManager.hpp"
#include "game/shell/IntroInitialiser.hpp"
#include "game/shell/LandingInitialisers.hpp"
#include "game/shell/RestartManager.hpp"
#include "tests/game/data/manager/test_support.hpp"
#include "tests/game/shell/start_content.hpp"
#include "tests/support/source_dir.hpp"

namespace Fennmoor::ShellTests {
namespace {

using SessionState = Quorvale::Game::BaseSessionManager::State;

// The landing scene with the bundles made ready by the test (or never), and its dialogs confirmed
// by the test.
class FlowLanding : public engine::ComponentT<FlowLanding, LandingInitialiser> {
public:
    static inline bool bundlesReady = true;
    static inline std::vector<std::string> dialogs;
    static inline std::function<void()> confirm;
    static inline std::vector<bool> answers;

protected:
    void SetupAssetBundles(const std::string&, std::uint32_t) override {}
    bool AssetBundlesReady() const override { return bundlesReady; }
    void CreateErrorDialog(bool, const std::optional<std::string>&, const std::string& message,
                           const std::optional<std::string>&, std::function<void()> action) override {
        dialogs.push_back(message);
        confirm = std::move(action);
    }
    void PrepareLoadAssets(std::function<void(bool)> completion) override {
        LandingInitialiser::PrepareLoadAssets([completion](bool ok) {
            answers.push_back(ok);
            if (completion) completion(ok);
        });
    }
};

class FlowMap : public engine::ComponentT<FlowMap, CommonInitialiser> {};

class StepEar : public Quorvale::NotificationManagement::INotificationListener {};

class LandingFlowTest : public Fennmoor::DataManagerTests::DataManagerTest {
protected:
    void SetUp() override {
        DataManagerTest::SetUp();
        // Every case starts as a fresh install.
        engine::Preferences::DeleteAll();
        // The game's own onboarding manager reads the stored state.
        Quorvale::ManagerBinding<IOnboardingManager>::Unbind();
        engine::SceneCatalog::Clear();
        previousStore = engine::purchasing::SetService(store);
        InstallStartContent(content, bundles.path());
        engine::SceneCatalog::Register("Landing",
                                       [](engine::Scene s) { s.CreateObject("Landing")->AddComponent<FlowLanding>(); });
        engine::SceneCatalog::Register(
            "IntroInitialiser", [](engine::Scene s) { s.CreateObject("Intro")->AddComponent<IntroInitialiser>(); });
        engine::SceneCatalog::Register("Map", [](engine::Scene s) { s.CreateObject("Map")->AddComponent<FlowMap>(); });
        engine::SceneCatalog::Register(
            "Restart", [](engine::Scene s) { s.CreateObject("Restart")->AddComponent<RestartInitialiser>(); });
        engine::QualitySettings::SetNames({"Fastest", "Default", "Fantastic"});
        service = std::make_shared<engine::remoteconfig::ScriptedRemoteConfig>(
            engine::remoteconfig::ScriptedRemoteConfig::Script{.values = {{"shop", "b"}}});
        engine::remoteconfig::SetRemoteConfig(service);
        FlowLanding::bundlesReady = true;
        FlowLanding::dialogs.clear();
        FlowLanding::confirm = nullptr;
        FlowLanding::answers.clear();
    }
    void TearDown() override {
        engine::Runtime::Reset();
        engine::SceneCatalog::Clear();
        engine::QualitySettings::Reset();
        engine::purchasing::SetService(previousStore);
        engine::remoteconfig::SetRemoteConfig(nullptr);
        FlowLanding::confirm = nullptr;
        DataManagerTest::TearDown();
    }
    std::string Active() { return engine::Scenes::GetActiveScene().name(); }
    bool SplashShown() { return engine::Scenes::GetSceneByName(RestartManager::SplashSceneName).IsValid(); }
    // Frames until the condition holds, delivering the store's answers on the way.
    bool Until(const std::function<bool()>& condition) {
        return RunUntil(
            [&] {
                store->Deliver();
                return condition();
            },
            std::chrono::seconds(20));
    }

    test_support::TempFolder bundles{"fm-landing-bundles"};
    std::shared_ptr<engine::purchasing::RecordingStore> store = std::make_shared<engine::purchasing::RecordingStore>();
    std::shared_ptr<engine::purchasing::IPurchasingService> previousStore;
    std::shared_ptr<engine::remoteconfig::ScriptedRemoteConfig> service;
    std::vector<std::string> steps;
    StepEar ear;
};

template <class T>
T* Find() {
    for (engine::SceneObject* root : engine::Scenes::GetActiveScene().GetRootObjects()) {
        if (auto* found = root->GetComponent<T>()) return found;
    }
    return nullptr;
}

TEST_F(LandingFlowTest, FirstLaunchPlaysTheIntroAndATapOpensTheMap) {
    engine::Scenes::LoadSceneAsync("Landing");
    bool splashDuringStart = false;
    ASSERT_TRUE(Until([&] {
        splashDuringStart = splashDuringStart || SplashShown();
        return !FlowLanding::answers.empty();
    }));
    EXPECT_TRUE(splashDuringStart);
    EXPECT_EQ(FlowLanding::answers, std::vector<bool>{true});
    EXPECT_EQ(engine::QualitySettings::CurrentName(), "Default");
    Step();
    EXPECT_FALSE(SplashShown()) << "gone at the session's start";
    EXPECT_EQ(engine::Preferences::GetInt("Session_Count", -1), 0);
    ASSERT_TRUE(Until([&] { return Active() == "IntroInitialiser"; }));
    EXPECT_EQ(engine::QualitySettings::CurrentName(), "Fastest");
    auto* intro = Find<IntroInitialiser>();
    ASSERT_NE(intro, nullptr);
    ASSERT_TRUE(Until([&] { return intro->IntroScreenManager() != nullptr; }));
    IntroScreenManager* screen = intro->IntroScreenManager();
    screen->Listen<NotificationOnboardingStepCompleted>(
        &ear, std::function<void(const NotificationOnboardingStepCompleted&)>(
                  [this](const NotificationOnboardingStepCompleted& n) {
                      steps.push_back(n.stepName +
                                      (std::any_cast<bool>(n.parameters.at("Skipped")) ? " skipped" : " watched"));
                  }));
    screen->Trigger(Quorvale::NotificationSingleTouchAndLift(nullptr, false));
    // The animation's end after the tap ends nothing a second time.
    IntroScreenWipeHelper helper;
    helper.IntroManager = screen;
    helper.LoadScene();
    EXPECT_EQ(engine::Preferences::GetInt("seenIntro", 0), 6);
    EXPECT_EQ(steps, std::vector<std::string>{"Intro_Movie skipped"});
    ASSERT_TRUE(Until([&] { return Active() == "Map"; }));
    for (const auto& report : reports) ADD_FAILURE() << report;
    EXPECT_TRUE(FlowLanding::dialogs.empty());
}

TEST_F(LandingFlowTest, ALaterLaunchGoesStraightToTheMapWithTheRemoteSession) {
    engine::Preferences::SetInt(OnboardingManager::onboardingKey,
                                static_cast<int>(OnboardingManager::GuidedState::Done));
    engine::Preferences::SetInt("seenIntro", 6);
    engine::Preferences::SetInt("Session_Count", 0);
    engine::Scenes::LoadSceneAsync("Landing");
    ASSERT_TRUE(Until([&] { return !FlowLanding::answers.empty(); }));
    EXPECT_EQ(FlowLanding::answers, std::vector<bool>{true});
    EXPECT_EQ(engine::Preferences::GetInt("Session_Count", -1), 1);
    auto* landing = Find<FlowLanding>();
    ASSERT_NE(landing, nullptr);
    EXPECT_FALSE(landing->OnboardingGuided());
    EXPECT_EQ(landing->CommandSession(),
              std::dynamic_pointer_cast<GameSessionManager::IGameCommandSession>(landing->RemoteSession()));
    EXPECT_EQ(landing->CommandSession()->State(), SessionState::Started);
    ASSERT_TRUE(Until([&] { return Active() == "Map"; }));
    for (const auto& report : reports) ADD_FAILURE() << report;
}

// A wait that runs out becomes a dialog without recovery: confirming it answers the prepare step
// with false and goes through "Restart" back to "Landing", whose second sequence succeeds; the
// splash stays up the whole way.
TEST_F(LandingFlowTest, AFailedStartRestartsThroughRestartAndTheSecondStartSucceeds) {
    engine::Settings::Current().Set(CommonInitialiser::StartWaitLimitSetting, "2");
    engine::Preferences::SetInt("seenIntro", 6);
    FlowLanding::bundlesReady = false;
    engine::Scenes::LoadSceneAsync("Landing");
    ASSERT_TRUE(Until([&] { return FlowLanding::confirm != nullptr; }));
    EXPECT_EQ(FlowLanding::dialogs, std::vector<std::string>{"network_general"});
    EXPECT_TRUE(SplashShown());
    FlowLanding::bundlesReady = true;
    auto confirm = std::move(FlowLanding::confirm);
    confirm();
    EXPECT_EQ(FlowLanding::answers, std::vector<bool>{false});
    ASSERT_TRUE(Until([&] { return Active() == "Restart"; }));
    EXPECT_TRUE(SplashShown());
    ASSERT_TRUE(Until([&] { return Active() == "Landing"; }));
    EXPECT_TRUE(SplashShown());
    int frames = 0;
    ASSERT_TRUE(Until([&] {
        ++frames;
        return FlowLanding::answers.size() == 2;
    }));
    EXPECT_LT(frames, 600) << "a bounded number of frames";
    EXPECT_EQ(FlowLanding::answers, (std::vector<bool>{false, true}));
    Step();
    EXPECT_FALSE(SplashShown());
    ASSERT_TRUE(Until([&] { return Active() == "Map"; }));
}

}  // namespace
}  // namespace Fennmoor::ShellTests
