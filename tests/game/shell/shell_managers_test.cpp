// The application shell's managers: the game's IAP catalogue from the data tables, the analytics
// manager's sinks, and local notifications around a pause.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/time/clock.hpp"
#include "engine/core/content/files.hpp"
#include "engine/core/time/runtime.hpp"
#include "engine/platform/analytics.hpp"
#include "engine/platform/notifications.hpp"
#include "engine/platform/purchasing.hpp"
#include "game/shell/AnalyticsManager.hpp"
#include "game/shell/FennmoorLocalNotificationManager.hpp"
#include "game/shell/FennmoorSocialManager.hpp"
#include "game/shell/GameIapManager.hpp"
#include "tests/game/data/manager/test_support.hpp"

namespace Fennmoor::ShellTests {
namespace {

using namespace std::chrono_literals;

class ShellInitialiser : public engine::ComponentT<ShellInitialiser, Quorvale::Initialiser> {
public:
    GameIapManager* iap = nullptr;
    AnalyticsManager* analytics = nullptr;
    FennmoorLocalNotificationManager* notifications = nullptr;
    FennmoorSocialManager* social = nullptr;

protected:
    void OnInitialise() override {
        Quorvale::Initialiser::OnInitialise();
        iap = AcquireManager<GameIapManager>();
        analytics = AcquireManager<AnalyticsManager>();
        notifications = AcquireManager<FennmoorLocalNotificationManager>();
        social = AcquireManager<FennmoorSocialManager>();
    }
};

class ShellTest : public Fennmoor::DataManagerTests::DataManagerTest {
protected:
    void SetUp() override {
        DataManagerTest::SetUp();
        previousStore = engine::purchasing::SetService(store);
        previousScheduler = engine::notifications::SetScheduler(scheduler);
        previousMobile = engine::analytics::SetMobileService(mobile);
        previousKiln = engine::analytics::SetEngineService(kiln);
        content.InstallMainSheets();
        // One offer bought through a purchase of its own.
        auto sheet = content.root() / "content" / "Resources" / "Data" / "metadata_storage.json";
        std::string text = engine::files::ReadAllText(sheet);
        const std::string starter = R"({ "id": "starter", "variant": "" })";
        text.replace(text.find(starter), starter.size(), R"({ "id": "starter", "variant": "", "iap": "offer_starter" })");
        engine::files::WriteAllText(sheet, text);
        data = StartScene();
        ASSERT_NE(data, nullptr);
        Await(data->LoadAssets(nullptr));
        shell = engine::SceneObject::Create("Shell")->AddComponent<ShellInitialiser>();
        Step();
        ASSERT_NE(shell->iap, nullptr);
    }
    void TearDown() override {
        engine::Runtime::Reset();
        engine::purchasing::SetService(previousStore);
        engine::notifications::SetScheduler(previousScheduler);
        engine::analytics::SetMobileService(previousMobile);
        engine::analytics::SetEngineService(previousKiln);
        DataManagerTest::TearDown();
    }

    std::shared_ptr<engine::purchasing::RecordingStore> store = std::make_shared<engine::purchasing::RecordingStore>();
    std::shared_ptr<engine::purchasing::IPurchasingService> previousStore;
    std::shared_ptr<engine::notifications::RecordingNotificationScheduler> scheduler =
        std::make_shared<engine::notifications::RecordingNotificationScheduler>();
    std::shared_ptr<engine::notifications::ILocalNotificationScheduler> previousScheduler;
    std::shared_ptr<engine::analytics::RecordingMobileAnalytics> mobile = std::make_shared<engine::analytics::RecordingMobileAnalytics>();
    std::shared_ptr<engine::analytics::RecordingEngineAnalytics> kiln = std::make_shared<engine::analytics::RecordingEngineAnalytics>();
    std::shared_ptr<engine::analytics::IMobileAnalyticsService> previousMobile;
    std::shared_ptr<engine::analytics::IEngineAnalyticsService> previousKiln;
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
    engine::ScopedClock clockScope{clock};
    DataManager* data = nullptr;
    ShellInitialiser* shell = nullptr;
};

TEST_F(ShellTest, TheCatalogueIsTheIapTableThenTheOffersThatHaveAPurchase) {
    GameIapManager& iap = *shell->iap;
    EXPECT_EQ(iap.DataManager(), data);
    EXPECT_FALSE(iap.Populated());
    iap.Populate();
    EXPECT_TRUE(iap.Populated());
    EXPECT_EQ(store->Calls(), std::vector<std::string>{"Initialize(gems_small,offer_starter)"});
    EXPECT_THROW(iap.Populate(), sys::InvalidOperationException) << "the catalogue goes over once";
}

TEST_F(ShellTest, CustomEventsReachBothSinksAndOnlyARealPlayerIdIsPassedOn) {
    AnalyticsManager& analytics = *shell->analytics;
    ASSERT_NE(analytics.Invites(), nullptr);
    analytics.SetPlayerId("");
    analytics.SetPlayerId("player-7");
    Quorvale::Analytics::EventData eventData;
    eventData.Add("level", sys::Any(3));
    analytics.LogCustomEvent("level_up", eventData);
    EXPECT_EQ(mobile->calls, (std::vector<std::string>{"SetUserId(player-7)", "LogEvent(level_up; level=3)"}));
    ASSERT_EQ(kiln->events.size(), 1u);
    EXPECT_EQ(kiln->events[0].name, "level_up");
}

TEST_F(ShellTest, NotificationsAreScheduledAtAPauseAndAllCancelledOnResume) {
    FennmoorLocalNotificationManager& notifications = *shell->notifications;
    ASSERT_TRUE(notifications.HasFullyInitialised());
    notifications.SetNotificationSource([] {
        return std::vector<Quorvale::LocalNotifications::LocalNotification>{
            Quorvale::LocalNotifications::LocalNotification(2h, 11, "Fennmoor", "Your bakery is done")};
    });
    engine::Runtime::Current().SetPaused(true);
    ASSERT_EQ(scheduler->scheduled.size(), 1u);
    EXPECT_EQ(scheduler->scheduled[0].id, 11);
    EXPECT_EQ(scheduler->cancelledAll, 0);
    engine::Runtime::Current().SetPaused(false);
    EXPECT_EQ(scheduler->cancelledAll, 1);
    EXPECT_EQ(scheduler->scheduled.size(), 1u);
}

}  // namespace
}  // namespace Fennmoor::ShellTests
