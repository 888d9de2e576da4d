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
#include "engine/lang/json.hpp"
#include "engine/platform/purchasing.hpp"
#include "engine/platform/remote_config.hpp"
#include "framework/core/logging/PerformanceCounterHelper.hpp"
#include "framework/core/managers/ManagerBinding.hpp"
#include "framework/core/managers/SceneInitialiser.hpp"
#include "game/common/IOnboardingManager.hpp"
#include "game/meta/AchievementManager.hpp"
#include "game/meta/DailyChallengeManager.hpp"
#include "game/meta/ExperimentManager.hpp"
#include "game/meta/MissionManager.hpp"
#include "game/meta/RateGameManager.hpp"
#include "game/session/GameEmbeddedBackendManager.hpp"
#include "game/session/GameSessionCommon.hpp"
#include "game/shell/CommonInitialiser.hpp"
#include "game/ui/manager/GameUiManager.hpp"
#include "tests/game/data/manager/test_support.hpp"
#include "tests/game/shell/start_content.hpp"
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

    // Where the prepare step's answers go (the scene manager asks for it at the scene's start).
    static inline std::vector<bool>* answers = nullptr;
    void PrepareLoadAssets(std::function<void(bool)> completion) override {
        CommonInitialiser::PrepareLoadAssets([completion](bool ok) {
            if (answers) answers->push_back(ok);
            if (completion) completion(ok);
        });
    }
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
        // Every case starts as a fresh install.
        engine::Preferences::DeleteAll();
        engine::SceneCatalog::Clear();
        Quorvale::ManagerBinding<IOnboardingManager>::Bind<StartOnboarding>();
        previousStore = engine::purchasing::SetService(store);
        InstallStartContent(content, bundles.path());
        engine::SceneCatalog::Register(
            "Restart", [](engine::Scene scene) { scene.CreateObject("Restart")->AddComponent<RestartScene>(); });
        Quorvale::PerformanceCounterHelper::onLog = [this](const std::string& text) { timings.push_back(text); };
        SequenceScene::bundlesReady = false;
    }
    void TearDown() override {
        engine::Runtime::Reset();
        SequenceScene::answers = nullptr;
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
        SequenceScene::answers = &answers;
        auto* scene = engine::SceneObject::Create("Landing")->AddComponent<SequenceScene>();
        Step();
        return scene;
    }
    // Frames until the condition holds (real time for the emulated server's file thread).
    bool Until(const std::function<bool()>& condition) { return RunUntil(condition, std::chrono::seconds(20)); }
    // Frames (at most twenty) until "Restart" is the active scene.
    bool Restarted() {
        for (int frame = 0; frame < 20; ++frame) {
            Step();
            if (engine::Scenes::GetActiveScene().name() == "Restart") return true;
        }
        return false;
    }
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
        scene->PrepareLoadAssets(nullptr);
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

// The experiments answer after 6 s: given up at 5 s, the start carries no variant and the late
// answer changes nothing.
TEST_F(StartSessionTest, ExperimentsLaterThanFiveSecondsAreGivenUp) {
    engine::remoteconfig::ScriptedRemoteConfig::Script script;
    script.values = {{"shop", "b"}};
    SequenceScene* scene = Start(true, script);
    SequenceScene::bundlesReady = true;
    ASSERT_TRUE(Until([&] { return scene->StartWaitSection() == "ExperimentManager"; }));
    const double began = engine::Time::realtimeSinceStartup();
    ASSERT_TRUE(Until([&] { return scene->StartWaitSection() != "ExperimentManager"; }));
    const double waited = engine::Time::realtimeSinceStartup() - began;
    EXPECT_GT(waited, 5.0);
    EXPECT_LT(waited, 5.1);
    ASSERT_TRUE(Until([&] { return !answers.empty(); }));
    EXPECT_EQ(answers, std::vector<bool>{true});
    service->Release();
    service->Drain();
    Step(3);
    EXPECT_EQ(scene->ExperimentManager()->CurrentState(), ExperimentManager::State::Uninitialised);
    EXPECT_EQ(scene->DataManager()->VariantIdList().Count(), 0);
}

// A wait that never ends (here the bundles) becomes the general network dialog without recovery;
// confirming it answers the prepare step with false and loads Restart. A second sequence in a new
// scene starts from the beginning and succeeds.
TEST_F(StartSessionTest, AWaitPastItsLimitRestartsThroughTheDialog) {
    engine::Settings::Current().Set(CommonInitialiser::StartWaitLimitSetting, "2");
    SequenceScene* scene = Start(false);
    ASSERT_TRUE(Until([&] { return !scene->dialogs.empty(); }));
    EXPECT_EQ(scene->dialogs, std::vector<std::string>{"network_general_title|network_general"});
    EXPECT_TRUE(scene->SessionStarting()) << "held until confirmed";
    EXPECT_GE(engine::Time::realtimeSinceStartup(), 2.0);
    Step(10);
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(scene->dialogs.size(), 1u) << "reported once";
    scene->Confirm();
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_FALSE(scene->SessionStarting());
    EXPECT_EQ(scene->ErrorMessages(), nullptr);
    EXPECT_TRUE(Restarted());
}

TEST_F(StartSessionTest, TheSessionCountAndThePushTokenMark) {
    struct Case {
        const char* name;
        std::optional<int> storedCount;
        std::optional<std::string> token;  // with "SentPushToken" 0
        int count;
        bool markKept;
    };
    const Case cases[] = {
        {"first start", std::nullopt, std::nullopt, 0, false},
        {"second start", 0, std::nullopt, 1, false},
        {"an unsent mark without a token is dropped", 4, "", 5, false},
        {"a token waits to be sent", 4, "token-1", 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Preferences::DeleteKey("Session_Count");
        engine::Preferences::DeleteKey("SentPushToken");
        if (c.storedCount) engine::Preferences::SetInt("Session_Count", *c.storedCount);
        if (c.token) {
            engine::Preferences::SetInt("SentPushToken", 0);
            engine::Preferences::SetString("PushToken", *c.token);
        }
        SequenceScene::bundlesReady = true;
        SequenceScene* scene = Start(false);
        service->Release();
        ASSERT_TRUE(Until([&] { return scene->StartWaitSection() == "IAP"; }));
        store->Deliver();
        ASSERT_TRUE(Until([&] { return !answers.empty(); }));
        EXPECT_EQ(answers, std::vector<bool>{true});
        EXPECT_EQ(engine::Preferences::GetInt("Session_Count", -1), c.count);
        EXPECT_EQ(engine::Preferences::HasKey("SentPushToken"), c.markKept);
        EXPECT_TRUE(scene->dialogs.empty());
        engine::Runtime::Reset();
        answers.clear();
        store = std::make_shared<engine::purchasing::RecordingStore>();
        engine::purchasing::SetService(store);
    }
}

// The queue shows one dialog at a time: a recovery shows the next; an error without recovery drops
// the waiting ones and restarts; a recovery that reports again shows that error once.
TEST_F(StartSessionTest, ErrorsQueueOneDialogAtATime) {
    struct Report {
        const char* message;
        bool recovery;
    };
    struct Case {
        const char* name;
        std::vector<Report> reports;
        int confirmations;
        std::vector<std::string> dialogs;
        std::vector<std::string> recovered;
        bool restarted;
    };
    const Case cases[] = {
        {"two in one frame", {{"a", true}, {"b", true}}, 2, {"a", "b"}, {"a", "b"}, false},
        {"one without recovery discards the rest", {{"a", false}, {"b", true}, {"c", true}}, 1, {"a"}, {}, true},
        {"a recovery that reports again", {{"again", true}}, 1, {"again", "again"}, {"again"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SequenceScene::bundlesReady = true;
        SequenceScene* scene = Start(true);
        service->Release();
        ASSERT_TRUE(Until([&] { return !answers.empty(); }));
        std::vector<std::string> recovered;
        bool reported = false;
        for (const Report& r : c.reports) {
            std::function<void()> recovery;
            if (r.recovery) {
                recovery = [&, scene, message = std::string(r.message)] {
                    recovered.push_back(message);
                    if (message == "again" && !reported) {
                        reported = true;
                        scene->OnError(nullptr, "again", [&] { recovered.push_back("again 2"); });
                    }
                };
            }
            scene->OnError(nullptr, r.message, recovery);
        }
        EXPECT_EQ(scene->dialogs.size(), 1u) << "one dialog at a time";
        for (int i = 0; i < c.confirmations; ++i) scene->Confirm();
        EXPECT_EQ(scene->dialogs, c.dialogs);
        EXPECT_EQ(recovered, c.recovered);
        if (c.name == std::string("a recovery that reports again")) {
            ASSERT_NE(scene->ErrorMessages(), nullptr);
            EXPECT_EQ(scene->ErrorMessages()->Count(), 1);
        } else {
            EXPECT_EQ(scene->ErrorMessages(), nullptr);
        }
        EXPECT_EQ(Restarted(), c.restarted);
        engine::Runtime::Reset();
        answers.clear();
    }
}

// The delay indicator shows on the first report and hides on the first frame more than 5 s after
// the last one.
TEST_F(StartSessionTest, TheDelayIndicatorHidesFiveSecondsAfterTheLastReport) {
    SequenceScene::bundlesReady = true;
    SequenceScene* scene = Start(true);
    service->Release();
    ASSERT_TRUE(Until([&] { return !answers.empty(); }));
    GameUiManager* ui = scene->UiManager();
    scene->OnDelay(nullptr, 9.0f);
    EXPECT_TRUE(ui->NetworkDelayShown());
    for (const auto& report : reports) ADD_FAILURE() << report;
    const double last = engine::Time::time();
    Step(100);  // 2 s
    scene->OnDelay(nullptr, 11.0f);
    const double second = engine::Time::time();
    EXPECT_GT(second - last, 1.9);
    while (engine::Time::time() - second < 4.999) {
        EXPECT_TRUE(ui->NetworkDelayShown()) << "at " << engine::Time::time() - second << " s";
        Step();
    }
    Step(2);  // past 5 s
    EXPECT_FALSE(ui->NetworkDelayShown());
}

}  // namespace
}  // namespace Fennmoor::ShellTests

namespace Fennmoor::ShellTests {
namespace {

// After the onboarding the start ends with the meta-game: the challenges of the day are chosen
// and counted, the rate prompt and the missions are set up, and the routine ends only once the
// missions' counters are in (after the prepare step was answered); a player without a current
// mission does not hold it. While guided none of that runs. Either way the rules hold the
// achievements and the challenges.
TEST_F(StartSessionTest, TheMetaGameIsSetUpAfterTheStartOnlyOnceTheOnboardingIsOver) {
    struct Case {
        const char* name;
        bool guided;
        bool firstMissionInData;
    };
    const Case cases[] = {
        {"onboarding over", false, true},
        {"onboarding over, no current mission", false, false},
        {"guided", true, true},
    };
    // The fixture's missions do not include the new player's first one; a case that wants it current
    // adds it, with a counter trigger whose value the start fetches.
    const std::filesystem::path folder = content.root() / "content/Resources/Data";
    const std::string missions = engine::files::ReadAllText(folder / "metadata_storage.json");
    const std::string triggers = engine::files::ReadAllText(folder / "data_application.json");
    auto patched = [](const std::string& text, const std::string& key, const char* rows) {
        auto data = nlohmann::ordered_json::parse(text);
        for (auto& entry : data["mapEntryList"])
            if (entry["key"] == key) entry["value"] = nlohmann::ordered_json::parse(rows);
        return data.dump();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::files::WriteAllText(folder / "metadata_storage.json",
                                    c.firstMissionInData ? patched(missions, "Fennmoor.DataStorageMissions",
                                                                   R"([{"missionId": "buildings1", "rewardType": "soft",
                                                                        "rewardAmount": 10, "nextMissionId": ""}])")
                                                         : missions);
        engine::files::WriteAllText(folder / "data_application.json",
                                    c.firstMissionInData ? patched(triggers, "Fennmoor.DataStorageMissionsTriggers",
                                                                   R"([{"missionId": "buildings1", "counter": true,
                                                                        "leftType": "BuildBuildings", "leftVariant": "any",
                                                                        "condition": ">=", "constantValue": 3,
                                                                        "displayValue": 3}])")
                                                         : triggers);
        SequenceScene::bundlesReady = true;
        SequenceScene* scene = Start(c.guided);
        service->Release();
        if (!c.guided) {
            ASSERT_TRUE(Until([&] { return scene->StartWaitSection() == "IAP"; }));
            store->Deliver();
        }
        // The missions' wait is the last; while guided the routine ends before it.
        ASSERT_TRUE(Until([&] { return !answers.empty() && Began(c.guided ? "StartSession" : "Missions"); }))
            << "the routine ended";
        EXPECT_EQ(answers, std::vector<bool>{true});
        EXPECT_EQ(Began("Missions"), !c.guided);
        auto common = std::dynamic_pointer_cast<GameSessionManager::GameSessionCommon>(scene->GameSession());
        ASSERT_NE(common, nullptr);
        EXPECT_EQ(common->GetAchievementManager(), static_cast<IAchievementManager*>(scene->AchievementManager()));
        EXPECT_EQ(common->GetChallengeManager(), static_cast<IDailyChallengeManager*>(scene->ChallengeManager()));
        ASSERT_NE(scene->ChallengeManager(), nullptr);
        EXPECT_EQ(scene->ChallengeManager()->Active, !c.guided);
        const auto& profile = scene->CommandSession()->PlayerProfile();
        ASSERT_NE(profile, nullptr);
        // The fixture's challenges need buildings a new player lacks: none is chosen, but the day's
        // renewal has run.
        const auto& challenges = profile->DailyChallenges;
        EXPECT_EQ(challenges && challenges->timeGenerated > 0, !c.guided) << "the day's challenges were renewed";
        if (c.guided) {
            EXPECT_EQ(scene->MissionManager(), nullptr);
            EXPECT_EQ(scene->RateGameManager(), nullptr);
        } else {
            ASSERT_NE(scene->RateGameManager(), nullptr);
            EXPECT_TRUE(scene->RateGameManager()->IsRegisteredForUpdate(Quorvale::Execution::UpdateType::Update))
                << "the rate prompt is set up";
            ASSERT_NE(scene->MissionManager(), nullptr);
            EXPECT_TRUE(scene->MissionManager()->Ready());
            EXPECT_EQ(scene->MissionManager()->listening, c.firstMissionInData)
                << "only a current mission is followed";
            EXPECT_EQ(scene->MissionManager()->MissionsSystemActive(), c.firstMissionInData);
        }
        EXPECT_TRUE(scene->dialogs.empty());
        engine::Runtime::Reset();
        answers.clear();
        timings.clear();
        store = std::make_shared<engine::purchasing::RecordingStore>();
        engine::purchasing::SetService(store);
    }
}

}  // namespace
}  // namespace Fennmoor::ShellTests
