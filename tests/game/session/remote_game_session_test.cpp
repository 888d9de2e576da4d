// The game's remote session against the loopback HTTPS backend: made by the game session manager,
// it logs in through the backend sender, bootstraps, and sends game commands framed as the
// backend reads them; its player identity and time come from the backend.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/content/files.hpp"
#include "engine/net/http.hpp"
#include "framework/session/RizArozarSessionManager.hpp"
#include "game/session/GameSessionRizArozar.hpp"
#include "game/session/commands/GameCommands.hpp"
#include "tests/framework/network/backend_test_support.hpp"
#include "tests/framework/session/session_test_support.hpp"
#include "tests/game/data/manager/test_support.hpp"
#include "tests/game/session/manager_fixture.hpp"

namespace Fennmoor::SessionTests {
namespace {

using Quorvale::Game::BaseSessionManager;
using Quorvale::Game::RizArozarSessionManager;
using Remote = GameSessionManager::GameSessionRizArozar;
using C = GameSessionManager::GameSessionCommon;

// Runs the real session manager and remote session against a fake backend in the same process.
// SetUp puts configuration, certificate, addresses and the bootstrap reply in place before the
// first Step, and StartedSession then drives the frames until login and bootstrap are done.
class RemoteGameSessionTest : public DataManagerTests::DataManagerTest {
protected:
    void SetUp() override {
        DataManagerTest::SetUp();
        // Written after the base's SetUp, which prepares the content folder, and before the
        // ResetCache below, so that the platform and version are read from this file and not from
        // an earlier test's values.
        engine::files::WriteAllText(content.root() / "content/Resources/Configuration/AppConfig.json",
                                    R"({"CurrentPlatform": 2, "CurrentPlatformIndex": 2, "bundleVersion": "1.4.2"})");
        Quorvale::ApplicationHelper::ResetCache();
        // The loopback server uses a certificate of its own, so without this the HTTPS connections
        // would be refused.
        engine::HttpSettings::SetTrustedCertificateFile(loopback::Certificates::Get().TrustedCaFile());
        auto& settings = engine::Settings::Current();
        settings.Set(RizArozarSessionManager::CoreServicesUrlSetting, fake.AuthUrl());
        settings.Set(Remote::BaseGameUrlSetting, fake.GameUrl());
        settings.Set(Remote::PublicGameApiKeySetting, network_test::PublicKey);
        settings.Set("device.id", network_test::DeviceId);
        // The manifest is sent as text, and the session is expected to turn it into the number 42.
        fake.SetReply("bootstrap", {200, R"({"manifest":"42","metadata":"rev-1"})", "application/json", "", false});
        auto* initialiser = engine::SceneObject::Create("Initialiser")->AddComponent<GameSessionInitialiser>();
        // The initialiser's sessions are read after one frame has run, not right after the
        // component is added.
        Step();
        sessions = initialiser->sessions;
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // pointer unchecked.
        ASSERT_NE(sessions, nullptr);
    }
    void TearDown() override {
        DataManagerTest::TearDown();
        // The certificate setting is static and would otherwise carry over into later tests of the
        // same process.
        engine::HttpSettings::SetTrustedCertificateFile("");
    }
    // Replies are handled as frames run, so waiting means stepping. The condition is tested after
    // each step, at least once, and the steady clock keeps the ten-second limit free of changes to
    // the system time.
    bool RunUntil(const std::function<bool()>& condition) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            Step();
            if (condition()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. The result may
    // therefore be null, and callers have to check it first.
    std::shared_ptr<Remote> StartedSession() {
        std::shared_ptr<GameSessionManager::IGameCommandSession> session;
        std::shared_ptr<GameSessionManager::IGameSessionAccessor> accessor;
        sessions->AcquireSession<Remote, RizArozarSessionManager>(session, accessor);
        auto remote = std::dynamic_pointer_cast<Remote>(session);
        EXPECT_TRUE(remote);
        // The command session and the accessor are two interfaces of one object, not two sessions.
        EXPECT_EQ(std::dynamic_pointer_cast<Remote>(accessor), remote);
        EXPECT_TRUE(RunUntil([&] { return remote && remote->State() == BaseSessionManager::State::StartReady; }));
        return remote;
    }

    session_test::ScopedPreferences preferences;
    network_test::FakeBackend fake;
    // Taken from the initialiser component and not owned here, so it must not be deleted.
    GameSessionManager* sessions = nullptr;
};

TEST_F(RemoteGameSessionTest, LogsInThenBootstrapsWithThePlatform) {
    auto remote = StartedSession();
    ASSERT_TRUE(remote);
    EXPECT_EQ(remote->ManifestCrc(), 42u);
    EXPECT_EQ(remote->DataRevision(), "rev-1");
    auto requests = fake.Requests();
    // Exactly one login and one bootstrap, in that order, with no repeated request.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].path, "/auth-service/auth/anonymous");
    EXPECT_EQ(requests[1].path, "/game/bootstrap");
    // The 2 is CurrentPlatform from the configuration file written in SetUp.
    EXPECT_EQ(requests[1].body, R"({"platform":2})");
    EXPECT_EQ(requests[1].Header("X-Api-Key"), network_test::PublicKey);
    EXPECT_EQ(remote->PlayerIdentity(), "player-7");
    // The clock runs on after the backend has given its date, so a few seconds are allowed.
    EXPECT_NEAR(static_cast<double>(remote->CurrentTime()), network_test::ServerDateSeconds, 5.0);
}

TEST_F(RemoteGameSessionTest, CommandsReachTheBackendInTheirWireForm) {
    auto remote = StartedSession();
    ASSERT_TRUE(remote);
    auto counter = remote->CreateCommand<C::IncrementPlayerCounterCommand>();
    counter->name = "towns";
    counter->amount = 3;
    auto league = remote->CreateCommand<C::GetLeagueCommand>();
    // Both commands report to the same operation, so the count reaches 2 only when each has
    // completed.
    auto done = std::make_shared<Quorvale::Networking::SessionResponseOperation>();
    int completed = 0;
    done->completeAction.Subscribe([&](const auto&, const auto&) { ++completed; });
    remote->SendMessage(counter, done);
    remote->SendMessage(league, done);
    ASSERT_TRUE(RunUntil([&] { return completed == 2; }));
    auto requests = fake.Requests();
    // Two requests from the start and two from the commands, so the commands are found at 2 and 3
    // in the order they were sent.
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[2].method, "POST");
    EXPECT_EQ(requests[2].path, "/game/counters");
    // The counter's fields travel in the query and its POST body is an empty object, while the GET
    // below has no body at all.
    EXPECT_EQ(requests[2].query, "name=towns&amount=3");
    EXPECT_EQ(requests[2].body, "{}");
    // The clock may pass a second between the send and this check.
    const std::string sentTime = requests[2].Header("X-Client-Time");
    ASSERT_FALSE(sentTime.empty());
    EXPECT_NEAR(static_cast<double>(std::stoll(sentTime)), static_cast<double>(remote->CurrentTime()), 1.0) << sentTime;
    EXPECT_EQ(requests[3].method, "GET");
    EXPECT_EQ(requests[3].path, "/game/get-league-information");
    EXPECT_EQ(requests[3].body, "");
}

}  // namespace
}  // namespace Fennmoor::SessionTests
