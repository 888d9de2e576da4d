// The start-session sequence over the emulated server and the embedded backend: each wait and what
// releases it, the experiments' own limit, the limit on every other wait, the push-token mark and
// the session counter; and the error-dialog queue with the delay indicator.
#include <gtest/gtest.h>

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
#include "engine/core/time/runtime.hpp"
#include "engine/platform/purchasing.hpp"
#include "engine/platform/remote_config.hpp"
#include "framework/core/logging/PerformanceCounterHelper.hpp"
#include "framework/core/managers/ManagerBinding.hpp"
#include "framework/core/managers/SceneInitialiser.hpp"
#include "game/common/IOnboardingManager.hpp"
#include "game/session/GameEmbeddedBackendManager.hpp"
#include "game/shell/CommonInitialiser.hpp"
#include "game/ui/manager/GameUiManager.hpp"
#include "tests/game/data/manager/test_support.hpp"
#include "tests/support/source_dir.hpp"

namespace Fennmoor::ShellTests {
namespace {

using SessionState = Quorvale::Game::BaseSessionManager::State;

class StartOnboarding : public engine::ComponentT<StartOnboarding, Quorvale::Manager>, public IOnboardingManager {
public:
    static inline bool guided = false;
    bool Guided() const noexcept override { return guided; }
};

// The bundles are the test's to make ready; dialogs are recorded and confirmed by the test.
class SequenceScene : public engine::ComponentT<SequenceScene, CommonInitialiser> {
public:
    static inline bool bundlesReady = false;
    std::vector<std::string> bundleSetups;
    std::vector<std::string> dialogs;
    std::function<void()> confirm;
    bool recordDialogs = true;

    using CommonInitialiser::PrepareLoadAssets;
    void Confirm() {
        auto action = std::move(confirm);
        confirm = nullptr;
        ASSERT_TRUE(action) << "no dialog is open";
        action();
    }

protected:
    void SetupAssetBundles(const std::string& baseAddress, std::uint32_t crc) override {
        bundleSetups.push_back(baseAddress + " " + std::to_string(crc));
    }
    bool AssetBundlesReady() const override { return bundlesReady; }
    void CreateErrorDialog(bool raw, const std::optional<std::string>& title, const std::string& message,
                           const std::optional<std::string>&, std::function<void()> action) override {
        dialogs.push_back(raw ? message : title.value_or("?") + "|" + message);
        confirm = std::move(action);
    }
    bool ErrorDialogShown() const override { return static_cast<bool>(confirm); }
};

class RestartScene : public engine::ComponentT<RestartScene, Quorvale::SceneInitialiser> {};

class StartSessionTest : public Fennmoor::DataManagerTests::DataManagerTest {
protected:
    void SetUp() override {
        DataManagerTest::SetUp();
        engine::SceneCatalog::Clear();
        Quorvale::ManagerBinding<IOnboardingManager>::Bind<StartOnboarding>();
        previousStore = engine::purchasing::SetService(store);
        content.InstallMainSheets();
        namespace fs = std::filesystem;
        fs::copy(fs::path(fm_support::SourceDir()) / "tests/game/ui/content", content.root() / "content",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        fs::copy(fs::path(fm_support::SourceDir()) / "tests/framework/ui/content/templates",
                 content.root() / "content/templates",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        engine::Content::RegisterScenes();
        auto& settings = engine::Settings::Current();
        settings.Set("device.id", "device-0001");
        settings.Set(GameEmbeddedBackendManager::BundleFolderSetting, bundles.path().string());
        engine::files::WriteAllText(bundles.path() / "Android.crc", "305419896\n");
        engine::SceneCatalog::Register(
            "Restart", [](engine::Scene scene) { scene.CreateObject("Restart")->AddComponent<RestartScene>(); });
        Quorvale::PerformanceCounterHelper::onLog = [this](const std::string& text) { timings.push_back(text); };
        SequenceScene::bundlesReady = false;
    }
    void TearDown() override {
        engine::Runtime::Reset();
        Quorvale::PerformanceCounterHelper::onLog = nullptr;
        engine::SceneCatalog::Clear();
        engine::purchasing::SetService(previousStore);
        engine::remoteconfig::SetRemoteConfig(nullptr);
        Quorvale::ManagerBinding<IOnboardingManager>::Unbind();
        StartOnboarding::guided = false;
        DataManagerTest::TearDown();
    }
    SequenceScene* Start(bool guided, engine::remoteconfig::ScriptedRemoteConfig::Script experiments = {}) {
        StartOnboarding::guided = guided;
        experiments.delaySeconds = 3600.0;  // answers when released
        service = std::make_shared<engine::remoteconfig::ScriptedRemoteConfig>(experiments);
        engine::remoteconfig::SetRemoteConfig(service);
        auto* scene = engine::SceneObject::Create("Landing")->AddComponent<SequenceScene>();
        Step();
        scene->PrepareLoadAssets([this](bool ok) { answers.push_back(ok); });
        return scene;
    }
    // Frames until the condition holds (real time for the emulated server's file thread).
    bool Until(const std::function<bool()>& condition) { return RunUntil(condition, std::chrono::seconds(20)); }
    bool Began(const std::string& section) const {
        for (const auto& text : timings)
            if (text.find(section) != std::string::npos) return true;
        return false;
    }

    test_support::TempFolder bundles{"fm-start-bundles"};
    std::shared_ptr<engine::purchasing::RecordingStore> store = std::make_shared<engine::purchasing::RecordingStore>();
    std::shared_ptr<engine::purchasing::IPurchasingService> previousStore;
    std::shared_ptr<engine::remoteconfig::ScriptedRemoteConfig> service;
    std::vector<bool> answers;
    std::vector<std::string> timings;
};

// Each row is a wait that holds the sequence until the test releases it; the others end by
// themselves. The prepare step is answered only after the last.
TEST_F(StartSessionTest, EachWaitHoldsTheSequenceUntilItsAnswer) {
    struct Release {
        const char* section;
        std::function<void(SequenceScene&)> release;
    };
    struct Case {
        const char* name;
        bool guided;
        std::vector<Release> releases;
        std::vector<std::string> variants;
    };
    auto bundles = [](SequenceScene& scene) {
        EXPECT_EQ(scene.bundleSetups,
                  std::vector<std::string>{"https://storage.invalid/fennmoor-bundles/local/Android 305419896"});
        SequenceScene::bundlesReady = true;
    };
    auto experiments = [this](SequenceScene&) { service->Release(); };
    auto purchasing = [this](SequenceScene&) { store->Deliver(); };
    const Case cases[] = {
        {"onboarding over",
         false,
         {{"AssetBundleManager", bundles}, {"ExperimentManager", experiments}, {"IAP", purchasing}},
         {"shop_b"}},
        {"guided: no purchasing",
         true,
         {{"AssetBundleManager", bundles}, {"ExperimentManager", experiments}},
         {"shop_b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::remoteconfig::ScriptedRemoteConfig::Script script;
        script.values = {{"shop", "b"}, {"empty", ""}};
        SequenceScene* scene = Start(c.guided, script);
        for (const Release& r : c.releases) {
            SCOPED_TRACE(r.section);
            ASSERT_TRUE(Until(
                [&] { return scene->SessionStarting() && answers.empty() && scene->StartWaitSection() == r.section; }));
            Step(5);
            EXPECT_TRUE(answers.empty()) << "held by " << r.section;
            r.release(*scene);
        }
        ASSERT_TRUE(Until([&] { return !answers.empty(); }));
        EXPECT_EQ(answers, std::vector<bool>{true});
        EXPECT_FALSE(scene->SessionStarting());
        EXPECT_EQ(scene->CommandSession()->State(), SessionState::Started);
        std::vector<std::string> variants(scene->DataManager()->VariantIdList().begin(),
                                          scene->DataManager()->VariantIdList().end());
        EXPECT_EQ(variants, c.variants);
        EXPECT_EQ(engine::Preferences::GetInt("Session_Count", -1), 0);
        EXPECT_EQ(engine::Preferences::GetInt("previousEventScore", -1), 0);
        EXPECT_TRUE(scene->dialogs.empty());
        EXPECT_TRUE(Began("StartSession")) << "the outer counter is logged at the end";
        // A second prepare step after the start is answered at once.
        scene->PrepareLoadAssets([this](bool ok) { answers.push_back(ok); });
        EXPECT_EQ(answers, (std::vector<bool>{true, true}));
        engine::Runtime::Reset();
        engine::Preferences::DeleteKey("Session_Count");
        answers.clear();
        timings.clear();
        SequenceScene::bundlesReady = false;
        store = std::make_shared<engine::purchasing::RecordingStore>();
        engine::purchasing::SetService(store);
    }
}

}  // namespace
}  // namespace Fennmoor::ShellTests
