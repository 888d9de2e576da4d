// Local notifications through the recording scheduler, the analytics sinks through the recording
// services, the invites controller's subscriptions and the spreadsheet asset's fetch action.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/time/clock.hpp"
#include "engine/core/services/log.hpp"
#include "engine/platform/analytics.hpp"
#include "engine/platform/invites.hpp"
#include "engine/platform/notifications.hpp"
#include "framework/core/notifications/NotificationManager.hpp"
#include "framework/platform/analytics/AnalyticsControllers.hpp"
#include "framework/platform/notifications/LocalNotificationManager.hpp"
#include "framework/platform/sheets/GoogleSheetsDataStorageAsset.hpp"
#include "tests/framework/core/managers/test_support.hpp"

namespace notifications_test {
namespace {

using namespace Quorvale::LocalNotifications;
using namespace std::chrono_literals;

// Exercises local notifications, analytics sinks, deep-link invites and the sheet asset's fetch
// actions against recording services that keep what they were given. The notification tests run in
// a scene whose manager can be made to find no service, one or several, with a manual clock so
// that delays are exact. The other tests need no scene: they create the object directly and, where
// it uses a process-wide service, install a recorder first and put the previous one back at the
// end.
class TownNotificationManager : public engine::ComponentT<TownNotificationManager, LocalNotificationManager> {
public:
    // Static because the initialiser creates the manager, so a test has no instance to configure
    // beforehand. SetUp puts it back to 1.
    static inline int serviceCount = 1;

protected:
    std::vector<const sys::Type*> ServiceTypes() const override {
        auto types = LocalNotificationManager::ServiceTypes();
        std::vector<const sys::Type*> some;
        // Repeats the first real service type: 0 gives an empty list, 1 the normal case, and 2 the
        // same type twice, which the manager treats as two implementations.
        for (int i = 0; i < serviceCount; ++i) some.push_back(types.front());
        return some;
    }
};

// Adds nothing to its bases; the bus needs a listener that is both a component and an
// INotificationListener.
class Listener : public engine::ComponentT<Listener, Quorvale::KilnBehaviour>,
                 public virtual Quorvale::NotificationManagement::INotificationListener {};

class NotificationsTest : public Quorvale::testing::ManagersTest {
protected:
    void SetUp() override {
        ManagersTest::SetUp();
        TownNotificationManager::serviceCount = 1;
        // Installed before the scene is started, so the manager's calls land in the recorder.
        previous = engine::notifications::SetScheduler(scheduler);
        RegisterScene("Town", [this](Quorvale::testing::ScriptedInitialiser& initialiser) {
            initialiserSeen = &initialiser;
            manager = initialiser.AcquireManager<TownNotificationManager>();
        });
    }
    void TearDown() override {
        engine::notifications::SetScheduler(previous);
        ManagersTest::TearDown();
    }

    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
    // Makes the manual clock the current one for the fixture's lifetime; it is declared after
    // clock because it takes the finished object.
    engine::ScopedClock clockScope{clock};
    std::shared_ptr<engine::notifications::RecordingNotificationScheduler> scheduler =
        std::make_shared<engine::notifications::RecordingNotificationScheduler>();
    std::shared_ptr<engine::notifications::ILocalNotificationScheduler> previous;
    TownNotificationManager* manager = nullptr;
    Quorvale::testing::ScriptedInitialiser* initialiserSeen = nullptr;
};

TEST_F(NotificationsTest, ScheduledNotificationsCarryTheTimeLeftAndAreAnnounced) {
    FirstScene("Town");
    ASSERT_TRUE(manager->HasFullyInitialised());
    std::vector<std::string> announced;
    // The bus belongs to the initialiser, so it can be fetched only after FirstScene has filled
    // initialiserSeen.
    auto* bus = initialiserSeen->NotificationManager();
    ASSERT_NE(bus, nullptr);
    auto* listener = engine::SceneObject::Create("Listener")->AddComponent<Listener>();
    bus->Listen<NotificationLocalNotificationScheduled>(
        listener, [&](const NotificationLocalNotificationScheduled& n) { announced.push_back(n.title); });

    // Built from a time span, whereas the second notification is built from a point in time; both
    // end up as a delay at the scheduler.
    LocalNotification reward(2h, 7, "Your chest is ready", "Come back to open it");
    clock->Advance(5s);  // time passes between building and scheduling
    manager->ScheduleNotification(reward);
    // Now is read after the clock has moved and the clock then stands still, so the delay is the
    // full 30 minutes.
    manager->ScheduleNotification(LocalNotification(LocalNotification::Now() + 30min, 8, "Coins", "Collect"));
    manager->CancelNotification(7);
    manager->CancelAllNotifications();

    // The recorder keeps scheduled entries after a cancel and lists cancels separately, so both
    // notifications are still here.
    ASSERT_EQ(scheduler->scheduled.size(), 2u);
    const auto& first = scheduler->scheduled[0];
    EXPECT_EQ(first.id, 7);
    // The notification remembers when it is due, not how long to wait: 2 hours less the 5 seconds
    // gone by is 7195 seconds, or 7195000 milliseconds.
    EXPECT_EQ(first.delay, std::chrono::milliseconds(2h - 5s));
    EXPECT_EQ(first.title, "Your chest is ready");
    EXPECT_EQ(first.message, "Come back to open it");
    EXPECT_TRUE(first.vibrate);
    EXPECT_EQ(first.vibrationPattern, (std::vector<std::int64_t>{800, 200}));
    EXPECT_EQ(first.mode, engine::notifications::ScheduleMode::Inexact);
    EXPECT_EQ(first.smallIcon, LocalNotificationServicesAndroid::SmallIcon);
    EXPECT_TRUE(first.sound);  // the scheduler's defaults stay
    EXPECT_EQ(scheduler->scheduled[1].delay, std::chrono::milliseconds(30min));
    EXPECT_EQ(announced, (std::vector<std::string>{"Your chest is ready", "Coins"}));
    // Cancelling everything is counted on its own and does not add ids to this list.
    EXPECT_EQ(scheduler->cancelled, std::vector<int>{7});
    EXPECT_EQ(scheduler->cancelledAll, 1);
}

TEST_F(NotificationsTest, NoneOrSeveralServicesAreReportedAndCallsAreDropped) {
    struct Case {
        int services;
        std::string report;
    };
    const Case cases[] = {
        {0, "No implementation of ILocalNotificationServices found. All calls to NotificationManager will error"},
        {2,
         "More than one implementation of ILocalNotificationServices found. Only one implementation of "
         "ILocalNotificationServices should be available per platform"},
    };
    for (const Case& c : cases) {
        // Each round needs a new runtime so that the manager is built again with the new count;
        // the scene registered in SetUp can still be started.
        engine::Runtime::Reset();
        engine::ScopedLogCapture capture;
        TownNotificationManager::serviceCount = c.services;
        // Cleared so that the null check below proves the manager was acquired in this round, not
        // left from the one before.
        manager = nullptr;
        FirstScene("Town");
        // The error is logged; the manager still comes up.
        ASSERT_NE(manager, nullptr) << c.report;
        EXPECT_FALSE(manager->HasFullyInitialised());
        // Exactly one exception entry with this text: the fault is reported once at start-up and
        // not again for each dropped call.
        EXPECT_EQ(capture.Count(engine::LogType::Exception, c.report), 1u) << c.report;
        // Registering raises without a usable service, while scheduling and cancelling below
        // return quietly and reach no scheduler.
        EXPECT_THROW(manager->RegisterForNotifications(), sys::ApplicationException);
        manager->ScheduleNotification(LocalNotification(1h, 1, "t", "m"));
        manager->CancelAllNotifications();
        EXPECT_TRUE(scheduler->scheduled.empty());
        EXPECT_EQ(scheduler->cancelledAll, 0);
    }
}

TEST(AnalyticsTest, SinksForwardEventsToTheirServices) {
    auto mobile = std::make_shared<engine::analytics::RecordingMobileAnalytics>();
    auto kiln = std::make_shared<engine::analytics::RecordingEngineAnalytics>();
    // The recorders go in before the sinks are created and used, and the previous services are
    // kept for the end of the test.
    auto previousMobile = engine::analytics::SetMobileService(mobile);
    auto previousKiln = engine::analytics::SetEngineService(kiln);
    auto mobileSink = Quorvale::KilnScriptableObject::CreateInstance<Quorvale::Analytics::MobileAnalyticsController>();
    auto kilnSink = Quorvale::KilnScriptableObject::CreateInstance<Quorvale::Analytics::KilnAnalyticsController>();

    // One value of each kind, in an order that matters: the mobile recorder prints them as added,
    // with the boolean as True.
    Quorvale::Analytics::EventData data;
    data.Add("level", sys::Any(5));
    data.Add("building", sys::Any(std::string("mill")));
    data.Add("boosted", sys::Any(true));
    data.Add("ratio", sys::Any(0.5));
    for (Quorvale::Analytics::IAnalyticsController* sink :
         std::vector<Quorvale::Analytics::IAnalyticsController*>{mobileSink.get(), kilnSink.get()}) {
        sink->SetPlayerId("player-1");
        sink->LogCustomEvent("building_upgraded", data);
        // With no data the recorded line is the bare event name, without the semicolon and list.
        sink->LogCustomEvent("session_start", {});
    }
    EXPECT_EQ(mobile->calls, (std::vector<std::string>{
                                 "SetUserId(player-1)",
                                 "LogEvent(building_upgraded; level=5, building=mill, boosted=True, ratio=0.5)",
                                 "LogEvent(session_start)",
                             }));
    // Setting the player id is not an event, so only the two logged events are counted.
    ASSERT_EQ(kiln->events.size(), 2u);
    // The engine sink passes the value on with its type: the first pair still holds the integer 5,
    // not text.
    EXPECT_EQ(kiln->events[0].eventData[0].second, sys::Any(5));
    EXPECT_TRUE(kiln->events[1].eventData.empty());

    kilnSink->LogTransaction("coins_small", 0.99, "EUR", "receipt", "signature");
    ASSERT_EQ(kiln->sales.size(), 1u);
    EXPECT_TRUE(kiln->sales[0].hadReceipt);
    // The mobile sink has no transactions and raises, so a caller has to send sales to the engine
    // sink.
    EXPECT_THROW(mobileSink->LogTransaction("coins_small", 0.99, "EUR", "receipt", "signature"),
                 sys::InvalidOperationException);

    engine::analytics::SetMobileService(previousMobile);
    engine::analytics::SetEngineService(previousKiln);
}

TEST(InvitesTest, TheControllerReadsDeepLinksAndUnsubscribesWhenGone) {
    auto invites = std::make_shared<engine::invites::RecordingInvites>();
    auto previousInvites = engine::invites::SetService(invites);
    {
        // The inner block ends the controller's life before the final counts, which is what shows
        // that it unsubscribes.
        auto controller =
            Quorvale::KilnScriptableObject::CreateInstance<Quorvale::Analytics::DeepLinkInvitesController>();
        controller->Setup();
        invites->inviteReceived.Raise("fennmoor://visit/42");
        invites->inviteNotReceived.Raise();
        invites->errorReceived.Raise("no network");
        // The later no-invite and error events leave the last link as it was.
        EXPECT_EQ(controller->LastDeepLink(), "fennmoor://visit/42");
        EXPECT_EQ(invites->inviteReceived.Count(), 1u);
        controller->Setup();  // again: still one subscription each
        EXPECT_EQ(invites->inviteReceived.Count(), 1u);
    }
    // The recorder outlives the controller, so a subscription left behind would still be counted
    // here and would call into a destroyed object.
    EXPECT_EQ(invites->inviteReceived.Count(), 0u);
    EXPECT_EQ(invites->errorReceived.Count(), 0u);
    engine::invites::SetService(previousInvites);
}

}  // namespace
}  // namespace notifications_test

namespace notifications_test {
namespace {

TEST(SheetsAssetTest, TheFetchActionIsReplacedAddedAndRemoved) {
    auto asset = Quorvale::KilnScriptableObject::CreateInstance<Quorvale::Data::GoogleSheetsDataStorageAsset>();
    std::vector<std::string> ran;
    asset->FetchSheet();  // nothing installed: nothing runs
    // The returned handle is what removes this action later; the second action's handle is not
    // kept.
    auto first = asset->AddFetchSheetAction([&] { ran.push_back("first"); });
    asset->AddFetchSheetAction([&] { ran.push_back("second"); });
    asset->FetchSheet();
    // Takes out only the first action, so the next fetch runs the second alone.
    asset->RemoveFetchSheetAction(first);
    asset->FetchSheet();
    // Set replaces whatever is installed, unlike Add, so the second action is gone without being
    // removed by handle.
    asset->SetFetchSheetAction([&] { ran.push_back("only"); });
    asset->FetchSheet();
    // Three fetches give four entries: first and second together, then second, then only. Added
    // actions run in the order they were added.
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "second", "only"}));
}

}  // namespace
}  // namespace notifications_test
