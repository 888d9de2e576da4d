// Push messaging: tokens reported by the cloud-messaging stand-in are stored with their "sent"
// flag once the local notifications are ready, and a stored token is registered at the next start.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/time/runtime.hpp"
#include "engine/platform/messaging.hpp"
#include "framework/core/application/PlayerPreferences.hpp"
#include "framework/core/managers/Initialiser.hpp"
#include "game/session/ShellNotifications.hpp"
#include "game/shell/CloudMessagingManager.hpp"
#include "tests/framework/core/execution/test_support.hpp"

namespace Fennmoor::PushTests {
namespace {

using Prefs = Quorvale::Utilities::PlayerPreferences;

// Acquires this one manager only, which keeps the push tests free of scenes, sessions and the rest
// of the game's set.
class PushInitialiser : public engine::ComponentT<PushInitialiser, Quorvale::Initialiser> {
public:
    // Not owned by this class; it goes away with the runtime's reset in TearDown.
    CloudMessagingManager* messaging = nullptr;

protected:
    void OnInitialise() override {
        Quorvale::Initialiser::OnInitialise();
        messaging = AcquireManager<CloudMessagingManager>();
    }
};

class PushTest : public Quorvale::testing::ExecutionTest {
protected:
    void SetUp() override {
        ExecutionTest::SetUp();
        // Stored preferences would outlast a test. A token left by an earlier one would make
        // Flag() start at 0 or 1 and not at -1.
        Prefs::DeleteAll();
        // Installed before the manager is created, so that the manager meets the recording service
        // from its first use.
        previous = engine::messaging::SetService(service);
        shell = engine::SceneObject::Create("Shell")->AddComponent<PushInitialiser>();
        Step();
        ASSERT_NE(shell->messaging, nullptr);
        // The request is answered by the test, in its own time.
        shell->messaging->SetRegistrationSender([this](const std::string& token, std::function<void(bool)> done) {
            sent.push_back(token);
            answer = std::move(done);
        });
    }
    void TearDown() override {
        // The sender set above captures the fixture, so the manager that holds it has to go while
        // the fixture is still alive.
        engine::Runtime::Reset();
        engine::messaging::SetService(previous);
        Prefs::DeleteAll();
        ExecutionTest::TearDown();
    }
    CloudMessagingManager& Messaging() { return *shell->messaging; }
    void Ready() { Messaging().Trigger(NotificationRegisteredForNotifications()); }
    // Gives -1 when no flag is stored, which keeps "nothing stored yet" apart from 0, a token
    // stored but not yet sent.
    int Flag() const { return Prefs::HasKey("SentPushToken") ? Prefs::GetInt("SentPushToken") : -1; }

    std::shared_ptr<engine::messaging::RecordingCloudMessaging> service = std::make_shared<engine::messaging::RecordingCloudMessaging>();
    std::shared_ptr<engine::messaging::ICloudMessagingService> previous;
    PushInitialiser* shell = nullptr;
    std::vector<std::string> sent;
    std::function<void(bool)> answer;
};

TEST_F(PushTest, NoTokenIsKeptBeforeTheLocalNotificationsAreReady) {
    service->tokenReceived.Raise("tok-1");
    EXPECT_FALSE(Prefs::HasKey("PushToken"));
    Ready();
    Ready();  // subscribing happens once: one token is one store
    EXPECT_TRUE(Messaging().HasFullyInitialised());
    // Raised a second time because the report before Ready() left nothing in the preferences.
    service->tokenReceived.Raise("tok-1");
    EXPECT_EQ(Prefs::GetString("PushToken"), "tok-1");
    EXPECT_EQ(Flag(), 0);
    service->messageReceived.Raise(engine::messaging::PushMessage{"Hello", "Come back", {{"k", "v"}}});
    EXPECT_EQ(Prefs::GetString("PushToken"), "tok-1") << "a push message changes nothing";
}

// Token reports, the start's send and the backend's answer, step by step.
TEST_F(PushTest, TheSentFlagFollowsTheTokenAndTheAnswer) {
    // The flag and the number of sends are those expected right after the action, with sends
    // counted from the start of the test.
    struct Stage {
        const char* what;
        std::function<void()> act;
        int flag;
        std::size_t sends;
    };
    // The stages build on each other, so their order matters. A refusal leaves the flag at 0 and
    // the next start sends again, making 2 sends. Acceptance sets it to 1, and the same token
    // reported again keeps it there. A different token puts it back to 0 without sending anything,
    // so the count stays at 2.
    const std::vector<Stage> steps = {
        {"new token", [this] { service->tokenReceived.Raise("tok-1"); }, 0, 0},
        {"start while guided", [this] { EXPECT_FALSE(Messaging().SendStoredTokenAtStart(true)); }, 0, 0},
        {"start", [this] { EXPECT_TRUE(Messaging().SendStoredTokenAtStart(false)); }, 0, 1},
        {"refused", [this] { answer(false); }, 0, 1},
        {"next start retries", [this] { EXPECT_TRUE(Messaging().SendStoredTokenAtStart(false)); }, 0, 2},
        {"accepted", [this] { answer(true); }, 1, 2},
        {"same token again", [this] { service->tokenReceived.Raise("tok-1"); }, 1, 2},
        {"start with nothing new", [this] { EXPECT_FALSE(Messaging().SendStoredTokenAtStart(false)); }, 1, 2},
        {"a different token", [this] { service->tokenReceived.Raise("tok-2"); }, 0, 2},
    };
    Ready();
    for (const auto& step : steps) {
        step.act();
        EXPECT_EQ(Flag(), step.flag) << step.what;
        EXPECT_EQ(sent.size(), step.sends) << step.what;
    }
    // Both sends carry the first token: the original request and the retry after the refusal. The
    // second token is stored but waits for a later start.
    EXPECT_EQ(sent, (std::vector<std::string>{"tok-1", "tok-1"}));
}

TEST_F(PushTest, AnAnswerForAnOlderTokenDoesNotMarkTheNewOneSent) {
    Ready();
    service->tokenReceived.Raise("tok-1");
    ASSERT_TRUE(Messaging().SendStoredTokenAtStart(false));
    // Arrives while the request for the first token is still open, so the answer below speaks for
    // a token that is no longer the stored one.
    service->tokenReceived.Raise("tok-2");
    answer(true);
    EXPECT_EQ(Flag(), 0);
    EXPECT_EQ(Prefs::GetString("PushToken"), "tok-2");
}

}  // namespace
}  // namespace Fennmoor::PushTests
