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
#include "game/session/GameSessionActions.hpp"
#include "game/shell/GameIapManager.hpp"
#include "game/shell/LocalNotificationSchedule.hpp"
#include "tests/game/data/manager/test_support.hpp"
#include "tests/game/shell/recorded_analytics.hpp"

namespace Fennmoor::ShellTests {
namespace {

using namespace std::chrono_literals;

// Acquires the four managers under test and keeps plain pointers to them. They are null until
// OnInitialise has run, so the fixture steps a frame after adding the component and asserts on iap
// before a test goes on.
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

// Puts a recording store and a recording notification scheduler in place of the installed
// services, loads the edited sheets and then brings up the shell, so a test can check what the
// managers sent out.
class ShellTest : public Fennmoor::DataManagerTests::DataManagerTest, protected ShellTestSupport::RecordedAnalytics {
protected:
    // The order matters: the recording services go in before the shell acquires its managers, and
    // the sheets are edited on disk before LoadAssets reads them. A fatal assertion here keeps the
    // test body from running.
    void SetUp() override {
        DataManagerTest::SetUp();
        previousStore = engine::purchasing::SetService(store);
        previousScheduler = engine::notifications::SetScheduler(scheduler);
        content.InstallMainSheets();
        // One offer bought through a purchase of its own.
        auto sheet = content.root() / "content" / "Resources" / "Data" / "metadata_storage.json";
        std::string text = engine::files::ReadAllText(sheet);
        const std::string starter = R"({ "id": "starter", "variant": "" })";
        // replace throws std::out_of_range when find returns npos, so a sheet without this exact
        // text, spaces included, stops the set-up instead of leaving the offer without its
        // purchase.
        text.replace(text.find(starter), starter.size(), R"({ "id": "starter", "variant": "", "iap": "offer_starter" })");
        engine::files::WriteAllText(sheet, text);
        EditSheets();
        data = StartScene();
        ASSERT_NE(data, nullptr);
        Await(data->LoadAssets(nullptr));
        shell = engine::SceneObject::Create("Shell")->AddComponent<ShellInitialiser>();
        Step();
        ASSERT_NE(shell->iap, nullptr);
    }
    // Hook for derived fixtures. SetUp calls it after the starter offer is written and before the
    // scene starts, so what it changes is in the loaded data.
    virtual void EditSheets() {}
    // Undoes SetUp in reverse: the runtime is reset while the recording services are still
    // installed, and the earlier services go back after that.
    void TearDown() override {
        engine::Runtime::Reset();
        engine::purchasing::SetService(previousStore);
        engine::notifications::SetScheduler(previousScheduler);
        DataManagerTest::TearDown();
    }

    std::shared_ptr<engine::purchasing::RecordingStore> store = std::make_shared<engine::purchasing::RecordingStore>();
    std::shared_ptr<engine::purchasing::IPurchasingService> previousStore;
    std::shared_ptr<engine::notifications::RecordingNotificationScheduler> scheduler =
        std::make_shared<engine::notifications::RecordingNotificationScheduler>();
    std::shared_ptr<engine::notifications::ILocalNotificationScheduler> previousScheduler;
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
    // Declared after clock because members are initialised in this order and the scope is built
    // from it.
    engine::ScopedClock clockScope{clock};
    DataManager* data = nullptr;
    ShellInitialiser* shell = nullptr;
};

// gems_small comes from the IAP table and offer_starter from the offer that SetUp gave a purchase;
// both go to the store in one Initialize call.
TEST_F(ShellTest, TheCatalogueIsTheIapTableThenTheOffersThatHaveAPurchase) {
    GameIapManager& iap = *shell->iap;
    EXPECT_EQ(iap.DataManager(), data);
    EXPECT_FALSE(iap.Populated());
    iap.Populate();
    EXPECT_TRUE(iap.Populated());
    EXPECT_EQ(store->Calls(), std::vector<std::string>{"Initialize(gems_small,offer_starter)"});
    EXPECT_THROW(iap.Populate(), sys::InvalidOperationException) << "the catalogue goes over once";
}

// The empty id leaves no trace: the first call mobile records is SetUserId(player-7). The calls
// and the event count are compared in full, so a second copy of the event would fail too.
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

// The reminders' rows and texts: "chestslotsfull" has no row, "forgottoopenunlockedchest" no text.
class ReminderTest : public ShellTest {
protected:
    void EditSheets() override {
        const auto folder = content.root() / "content" / "Resources" / "Data";
        // The existing returntogame row is replaced by a fuller one with five more behind it. The
        // three ready-to-play rows have an id and no delay, which is enough for cancelling them.
        Edit(folder / "data_application.json", R"({ "key": "returntogame" })",
             R"({ "key": "returntogame", "notificationId": 1, "delay": 3600 },
                { "key": "first_production_finished", "notificationId": 5, "delay": 60 },
                { "key": "forgottoopenunlockedchest", "notificationId": 7, "delay": 600 },
                { "key": "notification_readytoplay1", "notificationId": 21 },
                { "key": "notification_readytoplay2", "notificationId": 22 },
                { "key": "notification_readytoplay3", "notificationId": 23 })");
        std::string texts;
        // Every row ends with a comma because the block goes right behind the array's opening
        // bracket, ahead of what is already there. The flour row fills {resource_name}, and
        // {other}, which gets no value, comes out empty.
        for (const auto& [key, text] : std::vector<std::pair<std::string, std::string>>{
                 {"notifications_notificationtitle", "Fenn Moor"},
                 {"notifications_localnotificationreturntogame", "Come back"},
                 {"notifications_localnotificationfirst_production_finished", "Your {resource_name} is ready{other}"},
                 {"buildingresources_flour", "flour"}}) {
            texts += R"({ "key": "loc_)" + key + R"(", "localisationList": [ { "language": "en-us", "translation": ")" + text +
                     R"(" } ] },)";
        }
        Edit(folder / "localisationdata_storage.json", R"("key": "Fennmoor.LocalisationDataStorageGlobal",
      "value": [)",
             R"("key": "Fennmoor.LocalisationDataStorageGlobal",
      "value": [)" + texts);
    }
    // ShellTest::SetUp calls the overridden EditSheets, so the reminder rows are already loaded
    // here. The facts source returns a copy of the member at each call, so a test may change facts
    // later.
    void SetUp() override {
        ShellTest::SetUp();
        notifications = shell->notifications;
        notifications->SetDataManager(data);
        notifications->SetFactsSource([this] { return facts; });
    }
    // Replaces the first match. A missing pattern fails with the file's name and returns before
    // anything is written; the return type is void because ASSERT_NE needs that.
    static void Edit(const std::filesystem::path& file, const std::string& from, const std::string& to) {
        std::string text = engine::files::ReadAllText(file);
        const auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << file;
        text.replace(at, from.size(), to);
        engine::files::WriteAllText(file, text);
    }
    std::vector<int> ScheduledIds() const {
        std::vector<int> ids;
        for (const auto& n : scheduler->scheduled) ids.push_back(n.id);
        return ids;
    }
    FennmoorLocalNotificationManager* notifications = nullptr;
    ReminderFacts facts;
};

TEST_F(ReminderTest, NothingHappensBeforeActivationThenEachPauseSchedulesAndEachResumeCancels) {
    ASSERT_TRUE(notifications->HasFullyInitialised());
    facts.now = 1000;
    facts.maximumChestCount = 4;
    facts.ownChestCount = 4;   // "chestslotsfull": no row, left out, the rest goes on
    facts.ownChestReady = true;  // a row without a text: nothing scheduled
    // The flour is done at 1120, which is 120 s after now, and the delay expected below is that
    // 120 s, not the 60 in the row.
    facts.productions = {{"flour", 1000 + 120}};
    engine::Runtime::Current().SetPaused(true);
    engine::Runtime::Current().SetPaused(false);
    EXPECT_TRUE(scheduler->scheduled.empty());
    EXPECT_EQ(scheduler->cancelledAll, 0);

    // Activate cancels once by itself; the pause and resume that follow bring the count to 2.
    notifications->Activate();
    EXPECT_EQ(scheduler->cancelledAll, 1);
    engine::Runtime::Current().SetPaused(true);
    EXPECT_EQ(ScheduledIds(), (std::vector<int>{1, 5}));
    ASSERT_EQ(scheduler->scheduled.size(), 2u);
    EXPECT_EQ(scheduler->scheduled[0].delay, 3600s) << "the row's own delay";
    EXPECT_EQ(scheduler->scheduled[0].title, "Fenn Moor");
    EXPECT_EQ(scheduler->scheduled[1].delay, 120s);
    EXPECT_EQ(scheduler->scheduled[1].message, "Your flour is ready");
    engine::Runtime::Current().SetPaused(false);
    EXPECT_EQ(scheduler->cancelledAll, 2);
}

// Activate is not called here, so this cancel does not depend on it. The ids come from the rows
// EditSheets adds and are cancelled one by one, not by clearing everything.
TEST_F(ReminderTest, AnEventJunctionRepairCancelsTheThreeReadyToPlayReminders) {
    GameSessionManager::GameSessionCommon::RepairEventJunctionAction repair;
    repair.mode = GameSessionManager::GameSessionCommon::RepairEventJunctionAction::Mode::After;
    notifications->Trigger(repair);
    EXPECT_EQ(scheduler->cancelled, (std::vector<int>{21, 22, 23}));
}

// The callback runs within the call, as no frame is stepped before the check. A null callback is
// accepted, and completed stays at 1 from the first call.
TEST_F(ReminderTest, TheArrivalChainAlwaysCompletes) {
    int completed = 0;
    notifications->CheckForNotificationRequest([&] { ++completed; });
    notifications->CheckForNotificationRequest(nullptr);
    EXPECT_EQ(completed, 1);
}

}  // namespace
}  // namespace Fennmoor::ShellTests
