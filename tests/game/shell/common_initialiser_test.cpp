// The common initialiser: the fixed order of the game's managers, the error and delay handlers set
// before the sessions are acquired, the local session while guided and the remote one after.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/time/runtime.hpp"
#include "engine/platform/purchasing.hpp"
#include "framework/core/managers/ManagerBinding.hpp"
#include "game/common/IOnboardingManager.hpp"
#include "game/audio/FennmoorAudioManager.hpp"
#include "game/common/IAchievementManager.hpp"
#include "game/session/GameSessionCommon.hpp"
#include "game/meta/OnboardingManager.hpp"
#include "game/shell/AnalyticsManager.hpp"
#include "game/shell/CommonInitialiser.hpp"
#include "game/shell/FennmoorLocalNotificationManager.hpp"
#include "game/shell/FennmoorSocialManager.hpp"
#include "game/shell/GameIapManager.hpp"
#include "tests/game/data/manager/test_support.hpp"

namespace Fennmoor::ShellTests {
namespace {

// Guided as the test sets it before the scene starts.
class OnboardingDouble : public engine::ComponentT<OnboardingDouble, Quorvale::Manager>, public IOnboardingManager {
public:
    // Static because the binding creates the component. Start sets it before the scene exists, and
    // TearDown puts it back to false so that it doesn't leak into the next test.
    static inline bool guided = false;
    bool Guided() const noexcept override { return guided; }
};

// The rules with no sender: enough to answer queries and hold the meta-game's managers.
class SessionDouble : public GameSessionManager::GameSessionCommon {
public:
    // The name is the only thing that tells the local session from the remote one once both sit
    // behind the same accessor type.
    explicit SessionDouble(std::string name) : name(std::move(name)) {}
    void Close() override {}
    std::string EventId() const override { return ""; }
    using GameSessionCommon::EventId;
    std::string name;
};

// Only its address matters: the test checks that both sessions hand back this very object.
class AchievementsDouble : public IAchievementManager {
public:
    std::shared_ptr<DataStorageAchievementNode> GetCurrentAchievementData(AchievementType) override { return nullptr; }
    void CollectAchievementReward(AchievementType) override {}
};

// Runs the real start-up sequence with the two session hooks replaced, and notes each handler and
// hook in calls. The order of that list is what the test checks.
class TestInitialiser : public engine::ComponentT<TestInitialiser, CommonInitialiser> {
public:
    std::vector<std::string> calls;
    std::vector<Quorvale::BaseManager*> Order() const {
        std::vector<Quorvale::BaseManager*> order;
        for (auto* manager : AcquiredManagers()) order.push_back(manager);
        return order;
    }

protected:
    void OnDelay(Quorvale::Game::BaseSessionManager* manager, float delay) override {
        // A delay reported for any manager but the session manager is marked stray, which would
        // fail the comparison. The cast to int turns 3.0 into the text "delay 3".
        calls.push_back((manager == SessionManager() ? "delay " : "stray delay ") + std::to_string(int(delay)));
    }
    void OnError(Quorvale::Manager*, const std::string&, const std::string&, const std::string&,
                 std::function<void()>) override {
        calls.push_back("error");
    }
    void AcquireLocalSession(CommandSessionPtr&, SessionAccessor& accessor) override {
        // The handlers are in place before any session can fail.
        SessionManager()->HandleCommandDelay(3.0f);
        // Raised from inside the first acquisition, so "delay 3" and "error" come before "local"
        // in calls only if the handlers were already set.
        SessionManager()->HandleCommandError("http", 500, std::nullopt, "", nullptr);
        calls.push_back("local");
        accessor = std::make_shared<SessionDouble>("local");
    }
    // Fills in only the accessor, like the local hook, and leaves the command session as it was
    // passed.
    void AcquireRemoteSession(CommandSessionPtr&, SessionAccessor& accessor) override {
        calls.push_back("remote");
        accessor = std::make_shared<SessionDouble>("remote");
    }
};

// An empty accessor, or a session of another type, gives "none" and not a crash, so a wrong choice
// shows up as a readable mismatch.
std::string NameOf(const CommonInitialiser::SessionAccessor& accessor) {
    auto* session = dynamic_cast<SessionDouble*>(accessor.get());
    return session ? session->name : "none";
}

class CommonInitialiserTest : public Fennmoor::DataManagerTests::DataManagerTest {
protected:
    void SetUp() override {
        DataManagerTest::SetUp();
        Quorvale::ManagerBinding<IOnboardingManager>::Bind<OnboardingDouble>();
        // SetService returns the store it replaces, which is kept so that TearDown can put it
        // back.
        previousStore = engine::purchasing::SetService(store);
        content.InstallMainSheets();
    }
    void TearDown() override {
        // The scene goes first, while the store and the binding its managers were started with are
        // still in place.
        engine::Runtime::Reset();
        engine::purchasing::SetService(previousStore);
        Quorvale::ManagerBinding<IOnboardingManager>::Unbind();
        OnboardingDouble::guided = false;
        DataManagerTest::TearDown();
    }
    TestInitialiser* Start(bool guided) {
        // The flag has to be set before the component is added, because the initialiser picks its
        // session while the scene starts.
        OnboardingDouble::guided = guided;
        auto* initialiser = engine::SceneObject::Create("Initialiser")->AddComponent<TestInitialiser>();
        Step();
        return initialiser;
    }

    std::shared_ptr<engine::purchasing::RecordingStore> store = std::make_shared<engine::purchasing::RecordingStore>();
    std::shared_ptr<engine::purchasing::IPurchasingService> previousStore;
};

TEST_F(CommonInitialiserTest, TheHandlersAreInPlaceBeforeTheSessionsAndTheGuidedFlowChoosesTheSession) {
    struct Case {
        const char* name;
        bool guided;
        const char* session;
        bool notifications;
    };
    // Local notifications are expected only once the onboarding is over, so the guided case must
    // have no manager for them.
    const Case cases[] = {
        {"guided onboarding", true, "local", false},
        {"onboarding over", false, "remote", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestInitialiser* initialiser = Start(c.guided);
        ASSERT_NE(initialiser->SessionManager(), nullptr);
        EXPECT_EQ(initialiser->LocalNotificationManager() != nullptr, c.notifications);
        // Both sessions are acquired in either case and in the same order. The guided flag only
        // decides which of them GameSession returns.
        EXPECT_EQ(initialiser->calls, (std::vector<std::string>{"delay 3", "error", "local", "remote"}));
        EXPECT_EQ(NameOf(initialiser->GameSession()), c.session);
        // The rules reach the achievements through whichever session answers.
        AchievementsDouble achievements;
        // Set after both sessions exist, and it must reach each of them, not just the one in use.
        // The object is a local that outlives the runtime reset at the end of the iteration.
        initialiser->SetAchievementManager(&achievements);
        for (const auto& accessor : {initialiser->LocalSession(), initialiser->RemoteSession()}) {
            auto* session = dynamic_cast<SessionDouble*>(accessor.get());
            ASSERT_NE(session, nullptr);
            EXPECT_EQ(session->GetAchievementManager(), &achievements);
        }
        // Ends this case's scene so that the next one starts afresh; initialiser must not be used
        // after this.
        engine::Runtime::Reset();
        store = std::make_shared<engine::purchasing::RecordingStore>();
        // The returned store is ignored on purpose: previousStore must go on holding the one from
        // before the test.
        engine::purchasing::SetService(store);
    }
}

// Outside tests nothing else binds the guided flow: the initialiser binds the game's own, so the
// data manager sees it.
TEST_F(CommonInitialiserTest, TheGamesOnboardingManagerIsBoundWhenNothingElseIs) {
    // Removes the double that SetUp bound, leaving the initialiser to bind the game's own manager.
    // TearDown's Unbind then clears that one.
    Quorvale::ManagerBinding<IOnboardingManager>::Unbind();
    // The false reaches only the double, which is no longer bound. The guided answer below comes
    // from the real manager.
    TestInitialiser* initialiser = Start(false);
    auto* onboarding = dynamic_cast<OnboardingManager*>(initialiser->OnboardingManager());
    ASSERT_NE(onboarding, nullptr);
    EXPECT_EQ(initialiser->DataManager()->OnboardingManager(), onboarding);
    EXPECT_TRUE(initialiser->OnboardingGuided()) << "a new player starts guided";
    EXPECT_EQ(NameOf(initialiser->GameSession()), "local");
}

}  // namespace
}  // namespace Fennmoor::ShellTests
