// The analytics manager: game notifications become named events with the standard parameters on
// both recording sinks, the guided flows' prefixes and suppression, and the catalogue's rows.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/time/clock.hpp"
#include "engine/core/time/runtime.hpp"
#include "framework/core/application/PlayerPreferences.hpp"
#include "framework/core/managers/Initialiser.hpp"
#include "framework/core/managers/Manager.hpp"
#include "framework/core/managers/ManagerBinding.hpp"
#include "framework/platform/notifications/LocalNotificationManager.hpp"
#include "game/common/IEventFtueManager.hpp"
#include "game/common/OnboardingNotifications.hpp"
#include "game/common/Profile.hpp"
#include "game/junction/JunctionNotifications.hpp"
#include "game/session/MetaNotifications.hpp"
#include "game/session/RulesNotifications.hpp"
#include "game/session/ShellNotifications.hpp"
#include "game/shell/AnalyticsManager.hpp"
#include "tests/framework/core/execution/test_support.hpp"
#include "tests/game/shell/recorded_analytics.hpp"

namespace Fennmoor::AnalyticsTests {
namespace {

using Prefs = Quorvale::Utilities::PlayerPreferences;
using EventData = AnalyticsManager::EventData;
using Texts = std::vector<std::string>;

// The manager's window on the game, with plain fields a test can change between two triggers. The
// fixture and the manager share one instance, so a change shows in the next event without handing
// the sources over again.
struct FakeSources final : IAnalyticsSources {
    bool guided = false, eventGuided = false;
    std::string remoteId;
    // Seconds on the same scale as the stored FirstPlayStartTime. With 4000 stored, the default of
    // 5000 gives a Time_Played of 1000.
    std::int64_t now = 5000;
    std::shared_ptr<Profile> profile = std::make_shared<Profile>();
    std::vector<std::string> variants;
    std::optional<std::string> cohort;

    bool Guided() const override { return guided; }
    bool EventOnboardingCounts() const override { return eventGuided; }
    // An empty remoteId means no remote identity yet. The result is then false and the event goes
    // out without Player_Id.
    bool TryGetRemoteSessionIdentifier(std::string& id) const override {
        id = remoteId;
        return !remoteId.empty();
    }
    std::int64_t CurrentTime() const override { return now; }
    std::shared_ptr<const Profile> OwnProfile() const override { return profile; }
    std::vector<std::string> Variants() const override { return variants; }
    std::optional<std::string> Cohort() const override { return cohort; }
};

// The smallest initialiser that can run the analytics manager. The base's OnInitialise runs first,
// then the managers are acquired, and the pointer stays null until the scene has been stepped.
class AnalyticsInitialiser : public engine::ComponentT<AnalyticsInitialiser, Quorvale::Initialiser> {
public:
    AnalyticsManager* analytics = nullptr;

protected:
    void OnInitialise() override {
        Quorvale::Initialiser::OnInitialise();
        analytics = AcquireManager<AnalyticsManager>();
        Quorvale::ManagerBinding<IEventFtueManager>::Acquire(*this);  // a test's bound onboarding, if any
    }
};

// The event onboarding's answers, set by the test.
class ScriptedEventOnboarding : public engine::ComponentT<ScriptedEventOnboarding, Quorvale::Manager>, public IEventFtueManager {
public:
    // Static because the binding creates the component and the test never holds the instance. The
    // values outlive a test, so each case sets both before it triggers anything.
    static inline bool guided = false, ignore = false;
    bool Guided() override { return guided; }
    EventFtueGuidedState CurrentState() override { return EventFtueGuidedState::FirstTowerMenu; }
    bool AnalyticsIgnore() override { return ignore; }
};

// A running scene with the analytics manager in it, driven by a manual clock and fake sources. The
// recorded sinks kiln and mobile come from RecordedAnalytics. Tests raise a notification and then
// read what the sinks hold.
class AnalyticsTest : public Quorvale::testing::ExecutionTest, protected ShellTestSupport::RecordedAnalytics {
protected:
    void SetUp() override {
        ExecutionTest::SetUp();
        // Stored counters and the first play time feed the standard parameters, so values left by
        // another test would change the expected texts. They go before the manager is created.
        Prefs::DeleteAll();
        // Ninety seconds on the steady clock is what the first test reads back as the Time_Stamp
        // 00:01:30.
        clock->SetSteadyNow(std::chrono::seconds(90));
        shell = engine::SceneObject::Create("Shell")->AddComponent<AnalyticsInitialiser>();
        // The initialiser acquires the manager during this step, so shell->analytics can't be used
        // before it.
        Step();
        ASSERT_NE(shell->analytics, nullptr);
        // The fake sources replace the manager's own only after start-up, so whatever the manager
        // does while initialising doesn't see them.
        shell->analytics->SetSources(sources);
        sources->profile->AddCurrency(Profile::HardCurrency, 25);
        sources->profile->AddCurrency(Profile::SoftCurrency, 1300);
    }
    // The scene is torn down before the preferences are cleared, so anything a manager stores on
    // its way out is cleared as well. The base fixture, set up first, goes last.
    void TearDown() override {
        engine::Runtime::Reset();
        Prefs::DeleteAll();
        ExecutionTest::TearDown();
    }

    AnalyticsManager& Analytics() { return *shell->analytics; }
    // Event names in the order they were sent, read from the kiln sink alone. The first test
    // checks that the mobile sink gets the same event.
    Texts Names() const {
        Texts names;
        for (const auto& event : kiln->events) names.push_back(event.name);
        return names;
    }
    // The keys the last event carried after the standard ones, with the mobile sink's texts.
    std::vector<std::pair<std::string, std::string>> OwnOfLast() const {
        std::vector<std::pair<std::string, std::string>> own;
        // Reads the last event, so at least one must have been recorded. The catalogue test checks
        // for that before it calls this.
        const auto& data = kiln->events.back().eventData;
        for (const auto& [key, value] : data) {
            // Filters by key and not by position, and keeps the order of what is left. An own
            // parameter can't be hidden by this, because the manager refuses one that repeats a
            // standard key.
            if (!IsStandard(key)) own.emplace_back(key, Quorvale::Analytics::MobileAnalyticsController::TextOf(value));
        }
        return own;
    }
    // A standard parameter added to the manager must be added here too. Otherwise it turns up
    // among the own parameters of the catalogue rows and fails them.
    static bool IsStandard(const std::string& key) {
        for (const char* standard : {"Platform", "Device_Model", "Player_Id", "Time_Stamp", "Time_Played", "City_Level",
                                     "Currencies", "Session_Count", "Variants", "Cohort"}) {
            if (key == standard) return true;
        }
        return false;
    }
    // Looks only at the last recorded event, which must exist. The marker for a missing key keeps
    // it distinct from a key sent with empty text.
    std::string Value(const std::string& key) const {
        for (const auto& [k, v] : kiln->events.back().eventData) {
            if (k == key) return Quorvale::Analytics::MobileAnalyticsController::TextOf(v);
        }
        return "<absent>";
    }

    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
    // Takes the clock declared above it. Members are initialised in declaration order, so swapping
    // the two would pass an empty pointer.
    engine::ScopedClock clockScope{clock};
    std::shared_ptr<FakeSources> sources = std::make_shared<FakeSources>();
    AnalyticsInitialiser* shell = nullptr;
};

TEST_F(AnalyticsTest, StandardParametersComeFirstAndBothSinksGetTheSameEvent) {
    // Played time is the sources' current time less this value: 5000 - 4000 = 1000.
    Prefs::SetInt("FirstPlayStartTime", 4000);
    Prefs::SetInt("Session_Count", 3);
    sources->variants = {"v1", "v2"};
    sources->cohort = "otter";
    Analytics().Trigger(NotificationMissionPopupViewed("m7"));

    ASSERT_EQ(Names(), Texts{"Mission_Popup_Viewed"});
    // The whole key list is compared, so order counts as well as presence. Player_Id is missing
    // because remoteId is empty, and the event's own Mission_Id follows the standard keys.
    Texts keys;
    for (const auto& [key, value] : kiln->events[0].eventData) keys.push_back(key);
    EXPECT_EQ(keys, (Texts{"Platform", "Device_Model", "Time_Stamp", "Time_Played", "City_Level", "Currencies",
                           "Session_Count", "Variants", "Cohort", "Mission_Id"}));
    // Name and amount alternate in one text, from the 25 hard and 1300 soft added in SetUp.
    EXPECT_EQ(Value("Currencies"), "hard,25,soft,1300");
    EXPECT_EQ(Value("Time_Played"), "1000");
    EXPECT_EQ(Value("Time_Stamp"), "00:01:30");
    EXPECT_EQ(Value("Variants"), "v1, v2");
    EXPECT_EQ(Value("Cohort"), "otter");
    // The mobile sink: the same name, every value as text in the same order.
    ASSERT_EQ(mobile->calls.size(), 1u);
    // rfind with position 0 can only match at the very start, so a result of 0 means the call
    // begins with this text.
    EXPECT_EQ(mobile->calls[0].rfind("LogEvent(Mission_Popup_Viewed; Platform=", 0), 0u) << mobile->calls[0];
    // The closing bracket in the expected text shows that Mission_Id is the last parameter. Commas
    // inside Currencies and Variants aren't escaped, so the text can't be split back into
    // parameters at its commas.
    EXPECT_NE(mobile->calls[0].find("Currencies=hard,25,soft,1300, Session_Count=3, Variants=v1, v2, Cohort=otter, Mission_Id=m7)"),
              std::string::npos)
        << mobile->calls[0];
}

TEST_F(AnalyticsTest, StandardValuesKeepTheirLastKnownStateAndThePlayerIdNeverChanges) {
    auto profile = std::make_shared<Profile>();
    profile->AddCurrency(Profile::HardCurrency, 7);
    // Replaces the profile filled in SetUp, so its 25 hard and 1300 soft are out of the picture. A
    // currency the new profile lacks is still listed, with amount 0.
    sources->profile = profile;  // no soft currency at all
    sources->variants = {"v1"};
    Analytics().Trigger(NotificationFriendVisited());
    EXPECT_EQ(Value("Currencies"), "hard,7,soft,0");
    EXPECT_EQ(Value("Player_Id"), "<absent>") << "no remote identity yet";

    // The first event had no identity to send. This is the first one the manager sees, and the one
    // it keeps.
    sources->remoteId = "p-1";
    sources->variants.clear();
    Analytics().Trigger(NotificationFriendVisited());
    EXPECT_EQ(Value("Player_Id"), "p-1");
    EXPECT_EQ(Value("Variants"), "v1") << "an empty variant set leaves the last value";

    // A later identity doesn't replace the first: the event still carries p-1, so one run of the
    // manager reports a single player.
    sources->remoteId = "p-2";
    Analytics().Trigger(NotificationFriendVisited());
    EXPECT_EQ(Value("Player_Id"), "p-1");
}

// Which notifications leave the manager, under which name, while the flows are guided.
TEST_F(AnalyticsTest, GuidedFlowsSuppressOrPrefixOrdinaryEvents) {
    // The two flags are set on the fake sources before raise is called. An empty sent list means
    // that nothing may leave the manager.
    struct Case {
        const char* what;
        bool guided, eventGuided;
        std::function<void(AnalyticsManager&)> raise;
        Texts sent;
    };
    auto menu = [](AnalyticsManager& a) { a.Trigger(NotificationEventMenuPressed()); };
    // Step events carry the guided flow's own prefix, FT_ here and Event_FT_ for the event flow.
    // They are sent while both flags are set, unlike the ordinary menu event, which the main flow
    // holds back.
    auto step = [](AnalyticsManager& a) { a.Trigger(NotificationOnboardingStepCompleted("Tapped_Plot", {})); };
    auto eventStep = [](AnalyticsManager& a) { a.Trigger(NotificationEventOnboardingStepCompleted("Opened_Tower", {})); };
    // This and the failed download below keep their plain names with both flags set: they are
    // neither suppressed nor prefixed.
    auto facebook = [](AnalyticsManager& a) { a.Trigger(NotificationConnectedToFacebook()); };
    auto download = [](AnalyticsManager& a) { a.Trigger(Quorvale::NotificationDownloadOfAssetBundlesFailed()); };
    // The main flow silences an ordinary event, while the event flow lets it through with
    // Event_FT_Code_ in front. A step with an empty name sends nothing, even when no flow is
    // guided.
    const std::vector<Case> cases = {
        {"ordinary, free", false, false, menu, {"Event_Menu_Pressed"}},
        {"ordinary, guided", true, false, menu, {}},
        {"ordinary, guided event onboarding", false, true, menu, {"Event_FT_Code_Event_Menu_Pressed"}},
        {"step, guided", true, true, step, {"FT_Tapped_Plot"}},
        {"event step, guided", true, true, eventStep, {"Event_FT_Opened_Tower"}},
        {"empty step name", false, false, [](AnalyticsManager& a) { a.Trigger(NotificationOnboardingStepCompleted("", {})); }, {}},
        {"facebook, guided", true, true, facebook, {"Connected_to_Facebook"}},
        {"download failed, guided", true, true, download, {"Download_Of_Asset_Bundles_Failed"}},
    };
    for (const auto& c : cases) {
        // One manager serves the whole table, so without this the names from earlier cases would
        // pile up in the comparison.
        kiln->events.clear();
        sources->guided = c.guided;
        sources->eventGuided = c.eventGuided;
        c.raise(Analytics());
        EXPECT_EQ(Names(), c.sent) << c.what;
    }
}

// The default sources find the event onboarding through its binding.
class EventOnboardingAnalyticsTest : public AnalyticsTest {
protected:
    void SetUp() override {
        // Must come before the base SetUp, whose step makes the initialiser acquire whatever is
        // bound at that moment.
        Quorvale::ManagerBinding<IEventFtueManager>::Bind<ScriptedEventOnboarding>();
        AnalyticsTest::SetUp();
        // Null puts the manager back on its default sources, undoing the fakes the base SetUp has
        // just installed. Without it the scripted onboarding would never be asked.
        Analytics().SetSources(nullptr);
    }
    // The binding is removed only after the scene that used it is gone, the reverse of SetUp.
    void TearDown() override {
        AnalyticsTest::TearDown();
        Quorvale::ManagerBinding<IEventFtueManager>::Unbind();
    }
};

TEST_F(EventOnboardingAnalyticsTest, OnlyAGuidedStateThatCountsAnalyticsPrefixesOrdinaryEvents) {
    struct Case {
        bool guided, ignore;
        Texts sent;
    };
    // All four combinations of the two flags. Only guided without ignore prefixes the menu event;
    // ignore alone changes nothing. The step event reads Event_FT_Opened_Tower in each row, since
    // its prefix doesn't depend on these flags.
    const Case cases[] = {
        {false, false, {"Event_Menu_Pressed", "Event_FT_Opened_Tower"}},
        {false, true, {"Event_Menu_Pressed", "Event_FT_Opened_Tower"}},
        {true, false, {"Event_FT_Code_Event_Menu_Pressed", "Event_FT_Opened_Tower"}},
        {true, true, {"Event_Menu_Pressed", "Event_FT_Opened_Tower"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "guided " << c.guided << ", ignored " << c.ignore);
        kiln->events.clear();
        // The scene isn't rebuilt between cases, so the manager has to ask the onboarding afresh
        // for each event and not remember an earlier answer.
        ScriptedEventOnboarding::guided = c.guided;
        ScriptedEventOnboarding::ignore = c.ignore;
        Analytics().Trigger(NotificationEventMenuPressed());
        Analytics().Trigger(NotificationEventOnboardingStepCompleted("Opened_Tower", {}));
        EXPECT_EQ(Names(), c.sent);
    }
}

TEST_F(AnalyticsTest, ThePlayerIdOnlyPathCarriesNothingElse) {
    // With an identity set the event has exactly one parameter. The standard ones, such as
    // Platform and Currencies, are left out on this path.
    sources->remoteId = "p-9";
    Analytics().Trigger(Quorvale::NotificationDownloadOfAssetBundlesFailed());
    ASSERT_EQ(kiln->events.size(), 1u);
    ASSERT_EQ(kiln->events[0].eventData.size(), 1u);
    EXPECT_EQ(kiln->events[0].eventData[0].first, "Player_Id");
}

TEST_F(AnalyticsTest, AnOwnParameterRepeatingAStandardKeyIsLoggedAndDropped) {
    EventData own;
    own.Add("Currencies", sys::Any(std::string("mine")));
    // This call proves that the error is thrown and the one below checks its text. Both are
    // needed, because the try block alone would pass if nothing were thrown.
    EXPECT_THROW(Analytics().AddStandardParametersToParameters(own), sys::InvalidOperationException);
    try {
        Analytics().AddStandardParametersToParameters(own);
    } catch (const sys::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Parameter for Currencies Already exists and cannot be added again");
    }
    // Raised from a notification, the error stays in the manager: the raiser goes on.
    EXPECT_NO_THROW(Analytics().Trigger(NotificationSendCustomAnalyticsEvent("Levelled_Up", own)));
    // Neither sink may receive a partial event: the clash stops the whole event and not just the
    // repeated parameter.
    EXPECT_TRUE(kiln->events.empty());
    EXPECT_TRUE(mobile->calls.empty());
}

// The catalogue row by row: notification -> (name, own parameters in order, as the mobile sink's texts).
TEST_F(AnalyticsTest, EachNotificationBecomesItsCatalogueEvents) {
    using Own = std::vector<std::pair<std::string, std::string>>;
    // names lists everything the notification sends, in order, while own describes the last event
    // only. A row that sends two events therefore leaves the first one's parameters unchecked.
    struct Row {
        std::function<void(AnalyticsManager&)> raise;
        Texts names;
        Own own;  // of the last event
    };
    // These parameters are passed through under their own keys and in this order. The int 3 and
    // the double 12.5 arrive as the texts 3 and 12.5.
    AnalyticsParameters ended;
    ended.Add("Junction_Id", sys::Any(3));
    ended.Add("Game_Length", sys::Any(12.5));
    EventData custom;
    custom.Add("Level", sys::Any(4));
    // Some rows pin special cases. Dots in a product id become underscores, so a.b.c gives
    // IAP_a_b_c. An empty next mission adds a second event, the reason None sends nothing, and an
    // empty target building is reported as Empty. The refill parameters are missing when both van
    // flags are false, even though true and 50 are passed.
    const std::vector<Row> rows = {
        {[](auto& a) { a.Trigger(NotificationStoreOpened("HardCurrency")); }, {"HardCurrency_Store_Opened"}, {}},
        {[](auto& a) { a.Trigger(NotificationGemIapSuccess("a.b.c")); }, {"IAP_a_b_c"}, {}},
        {[](auto& a) { a.Trigger(NotificationDollarsBought(ReasonsForPurchasing::Card, 12, "bakery")); },
         {"Gems_Spent_On_Dollars_From_Card"}, {{"Hard_Cost", "12"}}},
        {[](auto& a) { a.Trigger(NotificationDollarsBought(ReasonsForPurchasing::Building, 12, "bakery")); },
         {"Gems_Spent_On_Dollars_From_Building"}, {{"Hard_Cost", "12"}, {"Building_Id", "bakery"}}},
        {[](auto& a) { a.Trigger(NotificationDollarsBought(ReasonsForPurchasing::None, 12, "")); }, {}, {}},
        {[](auto& a) { a.Trigger(NotificationMissionComplete("m1", "m2")); }, {"Mission_Complete"},
         {{"Completed_Id", "m1"}, {"Next_Id", "m2"}}},
        {[](auto& a) { a.Trigger(NotificationMissionComplete("m9", "")); }, {"Mission_Complete", "Mission_System_Complete"}, {}},
        {[](auto& a) { a.Trigger(NotificationRackupScreenConfirmed(false, false, true, 50, 0)); }, {"Rackup_Screen_Confirmed"},
         {{"Cash_Van_Present", "0"}, {"Cash_Van_Passed", "0"}}},
        {[](auto& a) { a.Trigger(NotificationRackupScreenConfirmed(true, true, true, 50, 0)); }, {"Rackup_Screen_Confirmed"},
         {{"Cash_Van_Present", "1"}, {"Cash_Van_Passed", "1"}, {"Paid_To_Refill_Pot", "1"}, {"Amount_Paid_To_Refill_Pot", "50"}}},
        {[](auto& a) { a.Trigger(NotificationChestRewarded(CardPackRank::Gold)); }, {"Chest_Rewarded_At_End_Of_MiniGame"},
         {{"Chest_Rank", "gold"}}},
        {[](auto& a) { a.Trigger(NotificationChestUnlockBought(CardPackRank::Silver, 30)); }, {"Gems_Spent_Unlocking_Chest"},
         {{"Chest_Rank", "silver"}, {"Unlock_Cost", "30"}}},
        {[](auto& a) { a.Trigger(NotificationCardBought(Rarity::Epic)); }, {"Blueprint_Bought"}, {{"Rank_or_Tier", "Epic"}}},
        {[](auto& a) { a.Trigger(NotificationJunctionUnlocked(3)); }, {"Junction3_Unlocked"}, {}},
        {[](auto& a) { a.Trigger(NotificationBuildingMoved("bakery", "")); }, {"Building_Relocated"},
         {{"Target_Building_Type", "Empty"}, {"Source_Building_Type", "bakery"}}},
        {[](auto& a) { a.Trigger(Quorvale::NotificationDecorationPurchased("d1", "Fountain", 5, 0)); }, {"Fountain_Dec_purchased"},
         {{"Id", "d1"}, {"Hard_Cost", "5"}, {"Soft_Cost", "0"}}},
        {[](auto& a) { a.Trigger(Quorvale::NotificationEventPrizeEarned("prize4", "gold", 1200)); },
         {"Event_Chest_Earned_gold_prize4"}, {{"Score", "1200"}}},
        {[](auto& a) { a.Trigger(NotificationOfferIapSuccess("Popup", 600)); }, {"Offer_IAP_Popup"}, {{"Time_Remaining", "600"}}},
        {[](auto& a) { a.Trigger(NotificationChallengeComplete("2", "c5")); }, {"Daily_Challenges_2"}, {{"Challenge_Id", "c5"}}},
        {[](auto& a) { a.Trigger(NotificationEventSocialLinkPressed("Twitter")); }, {"Event_Social_Link_Twitter"}, {}},
        {[](auto& a) { a.Trigger(Quorvale::LocalNotifications::NotificationLocalNotificationScheduled("t")); },
         {"Local_Notificaiton_Scheduled_"}, {}},
        {[ended](auto& a) { a.Trigger(NotificationGamePlayEnded(ended, GameState::Victory)); }, {"MiniGame_Completed"},
         {{"Junction_Id", "3"}, {"Game_Length", "12.5"}}},
        {[custom](auto& a) { a.Trigger(NotificationSendCustomAnalyticsEvent("Levelled_Up", custom)); }, {"Levelled_Up"},
         {{"Level", "4"}}},
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        kiln->events.clear();
        rows[i].raise(Analytics());
        EXPECT_EQ(Names(), rows[i].names) << "row " << i;
        // The row with the reason None records no event, and OwnOfLast would then read the back of
        // an empty list.
        if (!kiln->events.empty()) {
            EXPECT_EQ(OwnOfLast(), rows[i].own) << "row " << i;
        }
    }
}

TEST_F(AnalyticsTest, AnAchievementClaimSendsTheCollectedEventBeforeItsOwn) {
    EventData type;
    type.Add("Type", sys::Any(std::string("Builder")));
    // The claim is raised as two notifications. Each is sent within its own Trigger call, so the
    // events keep the raising order, and the second name is the achievement's id with _Achievement
    // added.
    Analytics().Trigger(NotificationSendCustomAnalyticsEvent("Achievment_Collected", type));
    Analytics().Trigger(NotificationAchievementComplete("builder_3"));
    EXPECT_EQ(Names(), (Texts{"Achievment_Collected", "builder_3_Achievement"}));
}

TEST_F(AnalyticsTest, TheFirstSceneStoresTheFirstPlayTimeOnce) {
    // SetUp cleared the preferences, so the first scene finds no stored time and writes 1234. The
    // second finds one and leaves it, although the clock now says 9999. Overwriting it would
    // restart the Time_Played count.
    sources->now = 1234;
    Analytics().OnAssetSceneLoaded(nullptr, nullptr);
    sources->now = 9999;
    Analytics().OnAssetSceneLoaded(nullptr, nullptr);
    EXPECT_EQ(Prefs::GetInt("FirstPlayStartTime"), 1234);
}

}  // namespace
}  // namespace Fennmoor::AnalyticsTests
