// From "Landing" to the map: the first launch through the intro, a later launch straight to the
// map, and a start that fails into a dialog without recovery and restarts through "Restart". Each
// run answers its remote session from the embedded backend and from a backend on the loopback
// HTTPS server, whose request log shows what the start sent.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/content/content.hpp"
#include "engine/core/content/files.hpp"
#include "engine/core/scene/scene.hpp"
#include "engine/core/services/prefs.hpp"
#include "engine/core/services/quality.hpp"
#include "engine/core/time/runtime.hpp"
#include "engine/net/http.hpp"
#include "engine/platform/purchasing.hpp"
#include "engine/platform/remote_config.hpp"
#include "engine/ui/renderer.hpp"
#include "framework/core/managers/ManagerBinding.hpp"
#include "framework/core/touch/TouchManager.hpp"
#include "framework/session/RizArozarSessionManager.hpp"
#include "game/common/OnboardingNotifications.hpp"
#include "game/meta/OnboardingManager.hpp"
#include "game/session/GameEmbeddedBackendManager.hpp"
#include "game/session/GameSessionRizArozar.hpp"
#include "game/shell/IntroInitialiser.hpp"
#include "game/shell/LandingInitialisers.hpp"
#include "game/shell/RestartManager.hpp"
#include "tests/framework/network/backend_test_support.hpp"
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
    // The scene catalogue creates the component, so the test steers and reads it through statics.
    // They outlast a single landing: after a restart the new landing adds its answer to the list
    // that already holds the first one's. SetUp resets them, so no case sees values left by
    // another.
    static inline bool bundlesReady = true;
    static inline std::vector<std::string> dialogs;
    // The action of the latest dialog, held back until the test calls it. A non-null value is how
    // the restart case notices that a dialog has come up.
    static inline std::function<void()> confirm;
    static inline std::vector<bool> answers;

protected:
    // Starts nothing, so readiness depends on bundlesReady alone and a wait for the bundles can be
    // made to run out by leaving it false.
    void SetupAssetBundles(const std::string&, std::uint32_t) override {}
    bool AssetBundlesReady() const override { return bundlesReady; }
    // Keeps the message for comparison and stores the action instead of running it, so the landing
    // stays in its failed state for as long as the test wants to look at it.
    void CreateErrorDialog(bool, const std::optional<std::string>&, const std::string& message,
                           const std::optional<std::string>&, std::function<void()> action) override {
        dialogs.push_back(message);
        confirm = std::move(action);
    }
    // Wraps the real step to note its answer before passing it on, so the answer is already
    // recorded when the landing reacts to it. The completion is captured by value because the
    // answer can come frames after this call returns, and it may be empty.
    void PrepareLoadAssets(std::function<void(bool)> completion) override {
        LandingInitialiser::PrepareLoadAssets([completion](bool ok) {
            answers.push_back(ok);
            if (completion) completion(ok);
        });
    }
};

// Adds no behaviour to CommonInitialiser; the cases only check that the scene named "Map" becomes
// the active one.
class FlowMap : public engine::ComponentT<FlowMap, CommonInitialiser> {};

// Has no handler of its own: Listen takes it as the listener's identity and the callback as a
// separate argument.
class StepEar : public Quorvale::NotificationManagement::INotificationListener {};

enum class Backend { Embedded, Loopback };

// The loopback backend's start answer: a new player's wallet.
constexpr const char* kLoopbackProfile =
    R"({"version":1,"currencyList":[{"currencyId":"hard","amount":25},{"currencyId":"soft","amount":1300}]})";

// Each case runs once per backend. SetUp prepares empty preferences, the scene factories and the
// scripted services without loading a scene; the case then stores what an earlier run would have
// left, loads "Landing" and drives frames with Until. With the embedded backend `fake` stays null,
// which Requests and ExpectedRequests turn into an empty log.
class LandingFlowTest : public Fennmoor::DataManagerTests::DataManagerTest,
                        public ::testing::WithParamInterface<Backend> {
protected:
    void SetUp() override {
        DataManagerTest::SetUp();
        if (GetParam() == Backend::Loopback) UseLoopbackBackend();
        // Every case starts as a fresh install.
        engine::Preferences::DeleteAll();
        // The game's own onboarding manager reads the stored state.
        Quorvale::ManagerBinding<IOnboardingManager>::Unbind();
        engine::SceneCatalog::Clear();
        // SetService hands back the service it replaces. It is kept for TearDown, which still
        // restores the right one when a case installs further stores of its own.
        previousStore = engine::purchasing::SetService(store);
        InstallStartContent(content, bundles.path());
        // The factory builds the scene's content on each load, so the return to "Landing" after a
        // restart gets a new FlowLanding and not the failed one.
        engine::SceneCatalog::Register("Landing",
                                       [](engine::Scene s) { s.CreateObject("Landing")->AddComponent<FlowLanding>(); });
        // assetSceneName names the scene registered next; the intro brings it in beside its own
        // scene, and the first-launch case looks it up under that name.
        engine::SceneCatalog::Register("IntroInitialiser", [](engine::Scene s) {
            s.CreateObject("Intro")->AddComponent<IntroInitialiser>()->assetSceneName = "IntroAssets";
        });
        // The intro's assets: its root with a title to localise.
        engine::SceneCatalog::Register("IntroAssets", [](engine::Scene s) {
            engine::SceneObject* root = s.CreateObject("IntroRoot");
            engine::SceneObject* title = s.CreateObject("Title");
            title->transform().SetParent(&root->transform());
            auto* text = title->AddComponent<IntroScreenTextLocalisation>();
            text->textMesh = title->AddComponent<engine::ui::TextMesh>();
            // A marker text: as long as the title still reads "placeholder", localisation has not
            // reached it. The key below is expected to turn it into "Platform all".
            text->textMesh->SetText("placeholder");
            text->localisationKey = "global_all";
            root->AddComponent<IntroScreenRoot>()->textLocalisation = text;
        });
        engine::SceneCatalog::Register("Map", [](engine::Scene s) { s.CreateObject("Map")->AddComponent<FlowMap>(); });
        engine::SceneCatalog::Register(
            "Restart", [](engine::Scene s) { s.CreateObject("Restart")->AddComponent<RestartInitialiser>(); });
        // The first-launch case expects "Default" at the end of the landing and "Fastest" in the
        // intro, so both names have to exist here.
        engine::QualitySettings::SetNames({"Fastest", "Default", "Fantastic"});
        // The one scripted value reaches the backend as a variant made of key and value: "shop"
        // with "b" is expected as "shop_b" in the body of the remote start.
        service = std::make_shared<engine::remoteconfig::ScriptedRemoteConfig>(
            engine::remoteconfig::ScriptedRemoteConfig::Script{.values = {{"shop", "b"}}});
        engine::remoteconfig::SetRemoteConfig(service);
        FlowLanding::bundlesReady = true;
        FlowLanding::dialogs.clear();
        FlowLanding::confirm = nullptr;
        FlowLanding::answers.clear();
    }
    // Replaces `fake`, and with it the request log, so a case that calls this again counts only
    // the requests made from then on. The settings have to be in place before "Landing" is loaded,
    // and TearDown unsets the same four keys.
    void UseLoopbackBackend() {
        fake = std::make_unique<network_test::FakeBackend>();
        // The loopback server's certificate is issued by the tests' own authority, which the HTTP
        // client does not know by itself; without this line the HTTPS requests would fail at the
        // handshake.
        engine::HttpSettings::SetTrustedCertificateFile(loopback::Certificates::Get().TrustedCaFile());
        auto& settings = engine::Settings::Current();
        settings.Set(GameSessionManager::BackendModeSetting, "remote");
        settings.Set(Quorvale::Game::RizArozarSessionManager::CoreServicesUrlSetting, fake->AuthUrl());
        settings.Set(GameSessionManager::GameSessionRizArozar::BaseGameUrlSetting, fake->GameUrl());
        settings.Set(GameSessionManager::GameSessionRizArozar::PublicGameApiKeySetting, network_test::PublicKey);
        fake->SetReply("bootstrap",
                       {200, R"({"manifest":"305419896","metadata":"local"})", "application/json", "", false});
        // The hard currency amount of 25 in this answer is what the later-launch case reads back
        // to prove that the player profile came from this server.
        fake->SetReply("start", {200, kLoopbackProfile, "application/json", "", false});
    }
    // The loopback backend's request log: method, path and body (empty with the embedded one).
    std::vector<std::string> Requests() const {
        std::vector<std::string> log;
        if (!fake) return log;
        for (const auto& seen : fake->Requests()) {
            // Only start requests keep their body, giving a line such as POST /game/start
            // {"variants":["shop_b"]}. The others are cut to method and path, so the log can be
            // compared as whole strings.
            log.push_back(seen.method + " " + seen.path +
                          (seen.path.starts_with("/game/start") ? " " + seen.body : ""));
        }
        return log;
    }
    // What the start sends, by backend: the login and bootstrap of the remote session, and its
    // start once the onboarding is over.
    std::vector<std::string> ExpectedRequests(bool remoteStart) const {
        if (GetParam() == Backend::Embedded) return {};
        // The order matters, since the cases compare the complete log. A guided start ends after
        // these two entries; a remote start adds the third.
        std::vector<std::string> log{"POST /auth-service/auth/anonymous", "POST /game/bootstrap"};
        if (remoteStart) log.push_back(R"(POST /game/start {"variants":["shop_b"]})");
        return log;
    }
    void TearDown() override {
        // Comes first, so that no scene of the case is still running when the server, the scene
        // factories and the services it uses are taken away below.
        engine::Runtime::Reset();
        engine::HttpSettings::SetTrustedCertificateFile("");
        for (const char* key :
             {GameSessionManager::BackendModeSetting, Quorvale::Game::RizArozarSessionManager::CoreServicesUrlSetting,
              GameSessionManager::GameSessionRizArozar::BaseGameUrlSetting,
              GameSessionManager::GameSessionRizArozar::PublicGameApiKeySetting})
            engine::Settings::Current().Unset(key);
        fake.reset();
        engine::SceneCatalog::Clear();
        engine::QualitySettings::Reset();
        engine::purchasing::SetService(previousStore);
        engine::remoteconfig::SetRemoteConfig(nullptr);
        // The stored action may keep objects of the ended landing alive through its captures, so
        // it is dropped here and not left to the next SetUp.
        FlowLanding::confirm = nullptr;
        DataManagerTest::TearDown();
    }
    std::string Active() { return engine::Scenes::GetActiveScene().name(); }
    // The splash is a scene of its own that can be loaded beside the active one, so it is looked
    // up by name; the lookup gives an invalid scene when it is not loaded.
    bool SplashShown() { return engine::Scenes::GetSceneByName(RestartManager::SplashSceneName).IsValid(); }
    // Frames until the condition holds, delivering the store's answers on the way.
    bool Until(const std::function<bool()>& condition) {
        // The condition is evaluated again and again, and cases build on that: one remembers
        // whether the splash was ever seen, one replays a purchase at the right moment, one counts
        // its calls. If 20 seconds pass first, the result is false and the caller's ASSERT_TRUE
        // ends the case.
        return RunUntil(
            [&] {
                // Delivered before the check, so the condition already sees what the answers
                // caused. The member is read anew each time, which lets a case swap in another
                // store between two waits.
                store->Deliver();
                return condition();
            },
            std::chrono::seconds(20));
    }

    std::unique_ptr<network_test::FakeBackend> fake;
    test_support::TempFolder bundles{"fm-landing-bundles"};
    std::shared_ptr<engine::purchasing::RecordingStore> store = std::make_shared<engine::purchasing::RecordingStore>();
    std::shared_ptr<engine::purchasing::IPurchasingService> previousStore;
    std::shared_ptr<engine::remoteconfig::ScriptedRemoteConfig> service;
    // This list and the listener below are members and not locals of the case: the callback
    // registered with the intro writes here and is never unregistered, so both have to last until
    // TearDown resets the runtime.
    std::vector<std::string> steps;
    StepEar ear;
};

// Takes the scene as an argument because the intro's assets are not in the active scene, and
// searches below each root object because the title is a child of the intro's root. Gives null
// when nothing matches.
template <class T>
T* FindIn(const engine::Scene& scene) {
    for (engine::SceneObject* root : scene.GetRootObjects()) {
        if (auto* found = root->GetComponentInChildren<T>(true)) return found;
    }
    return nullptr;
}

// Looks at the active scene only, and only at the root objects themselves. The result changes with
// the active scene: a search for the landing finds nothing once "Map" has taken over.
template <class T>
T* Find() {
    for (engine::SceneObject* root : engine::Scenes::GetActiveScene().GetRootObjects()) {
        if (auto* found = root->GetComponent<T>()) return found;
    }
    return nullptr;
}

TEST_P(LandingFlowTest, FirstLaunchPlaysTheIntroAndATapOpensTheMap) {
    engine::Scenes::LoadSceneAsync("Landing");
    bool splashDuringStart = false;
    ASSERT_TRUE(Until([&] {
        // Remembered across the frames, because the splash is gone again shortly after the answer
        // and a single look at the end could not show that it had been there.
        splashDuringStart = splashDuringStart || SplashShown();
        return !FlowLanding::answers.empty();
    }));
    EXPECT_TRUE(splashDuringStart);
    EXPECT_EQ(FlowLanding::answers, std::vector<bool>{true});
    EXPECT_EQ(engine::QualitySettings::CurrentName(), "Default");
    // The splash is still allowed at the moment of the answer; the frames run here give the start
    // the chance to remove it.
    Step();
    EXPECT_FALSE(SplashShown()) << "gone at the session's start";
    // The default of -1 tells a missing value from a stored zero: the first session is numbered 0,
    // and the later-launch case expects 1 after a stored 0.
    EXPECT_EQ(engine::Preferences::GetInt("Session_Count", -1), 0);
    ASSERT_TRUE(Until([&] { return Active() == "IntroInitialiser"; }));
    EXPECT_EQ(engine::QualitySettings::CurrentName(), "Fastest");
    auto* intro = Find<IntroInitialiser>();
    ASSERT_NE(intro, nullptr);
    // The scene becomes active before its screen manager exists, so the pointer is waited for and
    // not just read once.
    ASSERT_TRUE(Until([&] { return intro->IntroScreenManager() != nullptr; }));
    IntroScreenManager* screen = intro->IntroScreenManager();
    // The intro's title is localised once its assets are in.
    ASSERT_TRUE(Until([&] {
        // While the asset scene is still loading there is no title to look at; null then counts as
        // not yet localised and the wait goes on.
        auto* title = engine::Scenes::GetSceneByName("IntroAssets").IsValid()
                          ? FindIn<engine::ui::TextMesh>(engine::Scenes::GetSceneByName("IntroAssets"))
                          : nullptr;
        return title && title->text() != "placeholder";
    }));
    EXPECT_EQ(FindIn<engine::ui::TextMesh>(engine::Scenes::GetSceneByName("IntroAssets"))->text(), "Platform all")
        << "the platform's text of the key";
    // Registered before the tap, since the step's completion is reported in reaction to it and
    // would otherwise be missed.
    screen->Listen<NotificationOnboardingStepCompleted>(
        &ear, std::function<void(const NotificationOnboardingStepCompleted&)>(
                  [this](const NotificationOnboardingStepCompleted& n) {
                      // A missing "Skipped" parameter or one that is not a bool throws here, so a
                      // changed payload fails the case and does not pass as "watched".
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
    // Reports gathered during the run become failures one by one, each with its own text, even
    // though the map was reached.
    for (const auto& report : reports) ADD_FAILURE() << report;
    EXPECT_TRUE(FlowLanding::dialogs.empty());
    EXPECT_EQ(Requests(), ExpectedRequests(false)) << "guided: the local session starts";
}

TEST_P(LandingFlowTest, ALaterLaunchGoesStraightToTheMapWithTheRemoteSession) {
    // Written after SetUp has wiped the preferences and before the scene loads. Together these
    // values describe a player whose onboarding is done, who has seen the intro and whose last
    // session was number 0.
    engine::Preferences::SetInt(OnboardingManager::onboardingKey,
                                static_cast<int>(OnboardingManager::GuidedState::Done));
    engine::Preferences::SetInt("seenIntro", 6);
    engine::Preferences::SetInt("Session_Count", 0);
    engine::Scenes::LoadSceneAsync("Landing");
    ASSERT_TRUE(Until([&] { return !FlowLanding::answers.empty(); }))
        << (Find<FlowLanding>() ? Find<FlowLanding>()->StartWaitSection() : "no landing") << ", "
        << ::testing::PrintToString(Requests()) << ::testing::PrintToString(reports);
    EXPECT_EQ(FlowLanding::answers, std::vector<bool>{true});
    EXPECT_EQ(engine::Preferences::GetInt("Session_Count", -1), 1);
    // The landing is examined before any further frames run. Once "Map" is active, Find no longer
    // reaches it and the pointer must not be used.
    auto* landing = Find<FlowLanding>();
    ASSERT_NE(landing, nullptr);
    EXPECT_FALSE(landing->OnboardingGuided());
    // The session that takes the commands has to be the very object of the remote session, not a
    // local stand-by; the cast brings both pointers to the same interface for the comparison.
    EXPECT_EQ(landing->CommandSession(),
              std::dynamic_pointer_cast<GameSessionManager::IGameCommandSession>(landing->RemoteSession()));
    EXPECT_EQ(landing->CommandSession()->State(), SessionState::Started);
    ASSERT_NE(landing->CommandSession()->PlayerProfile(), nullptr);
    if (GetParam() == Backend::Loopback) {
        // Checked for the loopback backend only, because 25 comes from its canned answer; the
        // embedded backend fills the wallet by its own rules.
        EXPECT_EQ(landing->CommandSession()->PlayerProfile()->GetCurrency(Profile::HardCurrency), 25)
            << "the backend's";
    }
    EXPECT_EQ(Requests(), ExpectedRequests(true));
    ASSERT_TRUE(Until([&] { return Active() == "Map"; }));
    for (const auto& report : reports) ADD_FAILURE() << report;
}

// A stored push token and a purchase of an earlier run go out once the session has started: the
// token as the authentication service's registration, the receipt in a purchase command. Each is
// marked done (flag 1, the purchase confirmed at the store) only when the backend took it; a
// refusal shows no dialog and leaves it for the next start. The embedded backend takes the token
// and refuses purchases (it has no store behind it).
TEST_P(LandingFlowTest, ALaterLaunchRegistersTheStoredTokenAndDeliversAReceiptOfAnEarlierRun) {
    // One launch with its expected end state: `flag` is the value SentPushToken should have
    // afterwards, `confirmed` whether the store should have been told to confirm the purchase. The
    // embedded row's status of 0 is never used.
    struct Case {
        const char* name;
        int backendStatus;  // the loopback backend's answer to both requests
        int flag;
        bool confirmed;
    };
    const bool loopback = GetParam() == Backend::Loopback;
    const std::vector<Case> cases = loopback ? std::vector<Case>{{"accepted", 200, 1, true}, {"refused", 500, 0, false}}
                                             : std::vector<Case>{{"embedded", 0, 1, false}};
    // Several launches share one test body, so each round repeats the part of SetUp it depends on:
    // preferences, store, backend and recorded answers.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Preferences::DeleteAll();
        engine::Preferences::SetInt(OnboardingManager::onboardingKey,
                                    static_cast<int>(OnboardingManager::GuidedState::Done));
        engine::Preferences::SetInt("seenIntro", 6);
        engine::Preferences::SetString("PushToken", "tok-7");
        engine::Preferences::SetInt("SentPushToken", 0);
        // A new store starts with an empty call list. With the old one, the confirmation from the
        // "accepted" round would still be found in the "refused" round.
        store = std::make_shared<engine::purchasing::RecordingStore>();
        engine::purchasing::SetService(store);
        store->Know("gems_small", {"0.99"});
        std::vector<std::string> registrations;
        std::mutex registrationMutex;
        if (loopback) {
            UseLoopbackBackend();
            fake->SetReply("purchase-iap", {c.backendStatus, "{}", "application/json", "", false});
            // The registration gets a handler of its own that keeps the bodies, so the token sent
            // can be compared. The status is copied into the handler, while the list is shared
            // with the round.
            fake->server.server.Post(
                "/auth-service/push-notifications/register-push-token",
                [&, status = c.backendStatus](const httplib::Request& request, httplib::Response& response) {
                    std::lock_guard lock(registrationMutex);
                    registrations.push_back(request.body);
                    response.status = status;
                    response.set_content("{}", "application/json");
                });
        }
        FlowLanding::answers.clear();
        engine::Scenes::LoadSceneAsync("Landing");
        bool replayed = false;
        ASSERT_TRUE(Until([&] {
            // The store replays the earlier purchase once it has initialised.
            if (!replayed && !store->Calls().empty()) {
                store->ReplayPurchase("gems_small", "receipt-of-an-earlier-run");
                replayed = true;
            }
            return !FlowLanding::answers.empty();
        })) << (Find<FlowLanding>() ? Find<FlowLanding>()->StartWaitSection() : "no landing");
        EXPECT_EQ(FlowLanding::answers, std::vector<bool>{true}) << "the receipt did not hold the start";
        const auto confirmed = [&] {
            const auto& calls = store->Calls();
            return std::find(calls.begin(), calls.end(), "ConfirmPendingPurchase(gems_small)") != calls.end();
        };
        // In the refused round the flag is 0 and nothing is confirmed from the outset, so those
        // two alone would end the wait at once. The request counts make it wait for the attempts:
        // login, bootstrap and start are three requests, the purchase is the fourth, and the
        // registration is counted by its handler.
        ASSERT_TRUE(Until([&] {
            return engine::Preferences::GetInt("SentPushToken", -1) == c.flag && confirmed() == c.confirmed &&
                   (!loopback || (registrations.size() == 1 && fake->Requests().size() >= 4));
        })) << "flag "
            << engine::Preferences::GetInt("SentPushToken", -1) << ", confirmed " << confirmed();
        // Further frames after the goal is reached, so that a late change of the flag, a late
        // confirmation or a repeated request would show up in the checks below.
        Step(10);
        EXPECT_EQ(engine::Preferences::GetInt("SentPushToken", -1), c.flag);
        EXPECT_EQ(confirmed(), c.confirmed);
        EXPECT_TRUE(FlowLanding::dialogs.empty()) << "a refusal waits for the next start";
        if (loopback) {
            EXPECT_EQ(registrations, std::vector<std::string>{R"({"pushToken":"tok-7"})"});
            int purchases = 0;
            for (const auto& seen : fake->Requests()) {
                if (seen.path != "/game/purchase-iap") continue;
                ++purchases;
                EXPECT_NE(seen.body.find("receipt-of-an-earlier-run"), std::string::npos);
            }
            EXPECT_EQ(purchases, 1);
        }
        // Same order as in TearDown: the running scenes go before the server. The server in turn
        // goes before the round's locals, which its registration handler refers to.
        engine::Runtime::Reset();
        fake.reset();
    }
}

// A wait that runs out becomes a dialog without recovery: confirming it answers the prepare step
// with false and goes through "Restart" back to "Landing", whose second sequence succeeds; the
// splash stays up the whole way.
TEST_P(LandingFlowTest, AFailedStartRestartsThroughRestartAndTheSecondStartSucceeds) {
    // A short limit, so that the landing gives up long before Until's own 20 seconds are over.
    engine::Settings::Current().Set(CommonInitialiser::StartWaitLimitSetting, "2");
    engine::Preferences::SetInt("seenIntro", 6);
    FlowLanding::bundlesReady = false;
    engine::Scenes::LoadSceneAsync("Landing");
    ASSERT_TRUE(Until([&] { return FlowLanding::confirm != nullptr; }));
    EXPECT_EQ(FlowLanding::dialogs, std::vector<std::string>{"network_general"});
    EXPECT_TRUE(SplashShown());
    // Has to be set before the confirmation: the landing created after the restart reads the same
    // flag and would run into the limit again.
    FlowLanding::bundlesReady = true;
    // Moved into a local first, so the running action cannot be overwritten if another dialog
    // stores its own meanwhile. The answer of false is checked without a frame in between, so it
    // has to come during this call.
    auto confirm = std::move(FlowLanding::confirm);
    confirm();
    EXPECT_EQ(FlowLanding::answers, std::vector<bool>{false});
    // The scenes are awaited one after the other, so a flow that returned to "Landing" without
    // passing through "Restart" would time out here.
    ASSERT_TRUE(Until([&] { return Active() == "Restart"; }));
    EXPECT_TRUE(SplashShown());
    ASSERT_TRUE(Until([&] { return Active() == "Landing"; }));
    EXPECT_TRUE(SplashShown());
    int frames = 0;
    ASSERT_TRUE(Until([&] {
        // Counts the checks made by Until as a measure of frames. The list reaches size 2 because
        // the first landing's false is still in it.
        ++frames;
        return FlowLanding::answers.size() == 2;
    }));
    EXPECT_LT(frames, 600) << "a bounded number of frames";
    EXPECT_EQ(FlowLanding::answers, (std::vector<bool>{false, true}));
    Step();
    EXPECT_FALSE(SplashShown());
    ASSERT_TRUE(Until([&] { return Active() == "Map"; }));
    if (GetParam() == Backend::Loopback) {
        // Each landing logs in and bootstraps again (the restart shut the sessions down).
        const auto log = Requests();
        EXPECT_EQ(std::count(log.begin(), log.end(), "POST /game/bootstrap"), 2);
    }
}

// Runs each case once per backend, and the generator ends the test names in "Embedded" or
// "Loopback" where a bare index would stand.
INSTANTIATE_TEST_SUITE_P(Backends, LandingFlowTest, ::testing::Values(Backend::Embedded, Backend::Loopback),
                         [](const auto& info) { return info.param == Backend::Embedded ? "Embedded" : "Loopback"; });

}  // namespace
}  // namespace Fennmoor::ShellTests
