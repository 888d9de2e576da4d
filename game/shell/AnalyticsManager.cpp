/*
 * Turns game notifications into named analytics events. A listener builds a name and parameters, a
 * send path decides whether the event goes out and under which name, and both sinks then receive
 * it in turn. Values that accompany ordinary events live in one shared parameter set, which is
 * refreshed just before a send and copied into the event. Game state is read through a replaceable
 * source object, so the send paths never touch the session directly. Building and sending run
 * inside a guard that logs a failure instead of passing it back to the code that raised the
 * notification.
 */
#include "game/shell/AnalyticsManager.hpp"

#include <any>
#include <cctype>
#include <chrono>
#include <exception>

#include "engine/core/services/application.hpp"
#include "engine/core/time/clock.hpp"
#include "engine/lang/enum.hpp"
#include "engine/lang/errors.hpp"
#include "engine/lang/text.hpp"
#include "framework/core/application/PlayerPreferences.hpp"
#include "framework/core/managers/Initialiser.hpp"
#include "framework/core/managers/ManagerBinding.hpp"
#include "framework/core/notifications/BaseNotification.hpp"
#include "framework/core/notifications/BaseNotificationObject.hpp"
#include "framework/platform/notifications/LocalNotificationManager.hpp"
#include "game/common/IEventFtueManager.hpp"
#include "game/common/IOnboardingManager.hpp"
#include "game/common/OnboardingNotifications.hpp"
#include "game/common/Profile.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/data/records/economy/DataStorageCohort.hpp"
#include "game/junction/JunctionNotifications.hpp"
#include "game/session/MetaNotifications.hpp"
#include "game/session/RulesNotifications.hpp"
#include "game/session/ShellNotifications.hpp"
#include "game/shell/CommonInitialiser.hpp"

namespace Fennmoor {
namespace {

using Prefs = Quorvale::Utilities::PlayerPreferences;
using EventData = AnalyticsManager::EventData;

// The collaborators as the common initialiser holds them; each is optional.
class CommonSources final : public IAnalyticsSources {
public:
    explicit CommonSources(const AnalyticsManager& owner) : manager(owner) {}
    // Without a common initialiser this answers false, so ordinary events are let through instead
    // of being dropped.
    bool Guided() const override {
        auto* common = manager.CommonInitialiser();
        return common && common->OnboardingGuided();
    }
    bool EventOnboardingCounts() const override {
        // The event onboarding manager is looked up on each call, so one that is bound later is
        // still found. With no initialiser or no binding the answer is false and event names stay
        // unprefixed.
        auto* initialiser = manager.Initialiser();
        auto* onboarding = initialiser ? Quorvale::ManagerBinding<IEventFtueManager>::Get(*initialiser) : nullptr;
        return onboarding && onboarding->Guided() && !onboarding->AnalyticsIgnore();
    }
    bool TryGetRemoteSessionIdentifier(std::string& id) const override {
        auto* common = manager.CommonInitialiser();
        return common && common->TryGetRemoteSessionIdentifier(id);
    }
    std::int64_t CurrentTime() const override {
        auto* common = manager.CommonInitialiser();
        // Answers 0 when there is no session, so callers need no separate check.
        return common && common->CommandSession() ? common->CommandSession()->CurrentTime() : 0;
    }
    std::shared_ptr<const Profile> OwnProfile() const override {
        auto* common = manager.CommonInitialiser();
        if (!common || !common->CommandSession()) return nullptr;
        return common->CommandSession()->OriginalPlayerProfile();
    }
    std::vector<std::string> Variants() const override {
        std::vector<std::string> ids;
        auto* common = manager.CommonInitialiser();
        if (common && common->DataManager()) {
            // The ids keep the data manager's order, which becomes their order in the joined
            // "Variants" text. An empty result means there is nothing to report.
            for (const auto& id : common->DataManager()->VariantIdList()) ids.push_back(id);
        }
        return ids;
    }
    std::optional<std::string> Cohort() const override {
        auto* common = manager.CommonInitialiser();
        if (!common || !common->DataManager()) return std::nullopt;
        const auto& cohorts = common->DataManager()->CohortList();
        // Only the first cohort counts. An empty list or a null first entry gives no value, and
        // the caller then leaves "Cohort" untouched.
        if (cohorts.Count() == 0 || !cohorts[0]) return std::nullopt;
        return cohorts[0]->animal;
    }

private:
    // A plain reference, valid because the manager owns this object. The manager's copy
    // constructor does not copy its sources, so a copied manager builds its own object and never
    // reads through another manager.
    const AnalyticsManager& manager;
};

// The steady clock (time since boot) as a time span's text.
std::string SteadyText() { return sys::TimeSpan::FromTicks(engine::Clocks::SteadyNow().count() / 100).ToString(); }

std::string LowerRank(CardPackRank rank) {
    std::string name = sys::EnumToString(rank);
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char can hold.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

// The onboarding messages carry plain values in std::any; the sinks take the ones they know.
EventData FromStepParameters(const std::map<std::string, std::any>& values) {
    EventData data;
    for (const auto& [key, value] : values) {
        // any_cast matches the exact stored type and converts nothing. A long or an unsigned value
        // therefore matches no branch: it is logged and left out while the rest of the event is
        // kept. A float is widened to double, and a C string is copied into an owned string.
        if (const auto* b = std::any_cast<bool>(&value)) data.Add(key, sys::Any(*b));
        else if (const auto* i = std::any_cast<int>(&value)) data.Add(key, sys::Any(*i));
        else if (const auto* d = std::any_cast<double>(&value)) data.Add(key, sys::Any(*d));
        else if (const auto* f = std::any_cast<float>(&value)) data.Add(key, sys::Any(static_cast<double>(*f)));
        else if (const auto* s = std::any_cast<std::string>(&value)) data.Add(key, sys::Any(*s));
        else if (const auto* c = std::any_cast<const char*>(&value)) data.Add(key, sys::Any(std::string(*c)));
        else Quorvale::DebugLogging::LogError(AnalyticsManager::LogCategory, "A step parameter of an unknown kind is left out: " + key);
    }
    return data;
}

EventData Parameters(std::initializer_list<std::pair<const char*, sys::Any>> entries) {
    EventData data;
    for (const auto& [key, value] : entries) data.Add(key, value);
    return data;
}

}  // namespace

// Listening starts before the sinks exist. That works because SendToSinks skips a sink that is
// still null, so an event raised in between reaches nobody and does not crash.
void AnalyticsManager::OnInitialise() {
    CommonManager::OnInitialise();
    ListenToCatalogue();
    using Controllers = Quorvale::BaseNotificationObject<>;
    Quorvale::Initialiser* owner = Initialiser();
    kilnAnalytics = Controllers::Create<Quorvale::Analytics::KilnAnalyticsController>(owner);
    mobileAnalytics = Controllers::Create<Quorvale::Analytics::MobileAnalyticsController>(owner);
    invites = Controllers::Create<Quorvale::Analytics::DeepLinkInvitesController>(owner);
    invites->Setup();
    // Starting from an empty set also forgets a player id cached by an earlier initialisation, so
    // CacheId looks it up again. The two device values below are set here once and are not
    // refreshed per event.
    standardParameters = EventData();
    standardParameters.Add("Platform", sys::Any(engine::Application::Platform()));
    standardParameters.Add("Device_Model", sys::Any(engine::Device::Model()));
}

void AnalyticsManager::OnShutdown() {
    // The list holds plain pointers and owns nothing, so disposing has to come before the resets
    // below. Entries are null if initialisation never made the controllers.
    for (auto* controller : std::initializer_list<Quorvale::KilnScriptableObject*>{kilnAnalytics.get(), mobileAnalytics.get(),
                                                                                  invites.get()}) {
        if (controller) controller->Dispose();
    }
    // Once these are null, a late event still runs through the send paths but SendToSinks has
    // nowhere to deliver it.
    kilnAnalytics.reset();
    mobileAnalytics.reset();
    invites.reset();
    CommonManager::OnShutdown();
}

void AnalyticsManager::OnAssetSceneLoaded(const std::shared_ptr<Quorvale::IScene>& scene,
                                          const std::shared_ptr<Quorvale::IAssetHandle>& parentHandle) {
    CommonManager::OnAssetSceneLoaded(scene, parentHandle);
    // A failure here is logged and goes no further, so analytics cannot break the loading of a
    // scene.
    try {
        std::string id;
        if (Sources().TryGetRemoteSessionIdentifier(id)) SetPlayerId(id);
        // The key's presence is what marks the first play as recorded. Later scenes skip this
        // block, which keeps the starting point of "Time_Played" fixed.
        if (!Prefs::HasKey(FirstPlayStartTimeKey)) {
            Prefs::SetInt(FirstPlayStartTimeKey, static_cast<int>(Sources().CurrentTime()));
            Prefs::Save();
        }
    } catch (const std::exception& e) {
        Quorvale::DebugLogging::LogError(LogCategory, std::string("The scene's analytics set-up failed: ") + e.what());
    }
}

const IAnalyticsSources& AnalyticsManager::Sources() {
    // Built on first use, and again after SetSources was given null. The returned reference lasts
    // only until the sources are replaced, so it should not be kept between calls.
    if (!sources) sources = std::make_shared<CommonSources>(*this);
    return *sources;
}

void AnalyticsManager::SetPlayerId(const std::string& playerId) {
    if (mobileAnalytics && !playerId.empty()) mobileAnalytics->SetPlayerId(playerId);
}

void AnalyticsManager::LogCustomEvent(const std::string& eventName, const EventData& eventData) { SendToSinks(eventName, eventData); }

void AnalyticsManager::SendToSinks(const std::string& eventName, const EventData& eventData) {
    // Each sink is tested on its own, so one can work without the other. An exception from the
    // first keeps the event from the second; on a guarded path it is then logged as dropped.
    if (kilnAnalytics) kilnAnalytics->LogCustomEvent(eventName, eventData);
    if (mobileAnalytics) mobileAnalytics->LogCustomEvent(eventName, eventData);
}

// The callable must do all the building inside itself: arguments worked out before the call to
// Guarded are outside the try. Exceptions not derived from std::exception still pass through. The
// name given here is used only in the log text.
template <class F>
void AnalyticsManager::Guarded(const std::string& eventName, F&& send) {
    // Raisers run inside the rules and the UI: an event that cannot be built must not reach them.
    try {
        send();
    } catch (const std::exception& e) {
        Quorvale::DebugLogging::LogError(LogCategory, "The event " + eventName + " is dropped: " + e.what());
    }
}

void AnalyticsManager::CacheId() {
    // Once an id is cached it is kept until the next initialisation, even if the session's id
    // changes. Until then every call tries again, so events sent before a session simply lack
    // "Player_Id".
    if (standardParameters.ContainsKey("Player_Id")) return;
    std::string id;
    if (Sources().TryGetRemoteSessionIdentifier(id) && !id.empty()) standardParameters.Add("Player_Id", sys::Any(id));
}

// Refreshes the shared set in place, then merges the event's own parameters into a copy. Values
// that are unavailable now are handled in two ways: city level and currencies fall back to 0,
// while session count, variants, cohort and player id keep whatever was stored earlier, or stay
// absent.
EventData AnalyticsManager::AddStandardParametersToParameters(const EventData& newParameters) {
    const IAnalyticsSources& from = Sources();
    CacheId();
    standardParameters.SetItem("Time_Stamp", sys::Any(SteadyText()));
    // A missing key counts as 0, which makes "Time_Played" the session time itself. With a stored
    // start of 1000 and a current time of 1090 the value is 90 seconds.
    const std::int64_t firstPlay = Prefs::HasKey(FirstPlayStartTimeKey) ? Prefs::GetInt(FirstPlayStartTimeKey) : 0;
    standardParameters.SetItem("Time_Played", sys::Any(static_cast<std::int32_t>(from.CurrentTime() - firstPlay)));
    const auto profile = from.OwnProfile();
    const int cityLevel = profile ? profile->CityLevel() : 0;
    const int hard = profile ? profile->GetCurrency(Profile::HardCurrency) : 0;
    const int soft = profile ? profile->GetCurrency(Profile::SoftCurrency) : 0;
    sys::Any known;
    // The level is written only when it is absent, held as another type, or different. GetIf gives
    // null on a type mismatch, so that test has to come before the dereference.
    if (!standardParameters.TryGetValue("City_Level", known) || known.GetIf<std::int32_t>() == nullptr ||
        *known.GetIf<std::int32_t>() != cityLevel) {
        standardParameters.SetItem("City_Level", sys::Any(static_cast<std::int32_t>(cityLevel)));
    }
    // Both balances travel as one text: 5 hard and 120 soft become "hard,5,soft,120".
    standardParameters.SetItem("Currencies", sys::Any("hard," + std::to_string(hard) + ",soft," + std::to_string(soft)));
    if (Prefs::HasKey(SessionCountKey)) {
        standardParameters.SetItem(SessionCountKey, sys::Any(static_cast<std::int32_t>(Prefs::GetInt(SessionCountKey))));
    }
    if (const auto variants = from.Variants(); !variants.empty()) {
        std::string joined;
        // The separator is chosen before the append, so the first id gets none: "a" and "b" give
        // "a", then "a, b".
        for (const auto& id : variants) joined += (joined.empty() ? "" : ", ") + id;
        standardParameters.SetItem("Variants", sys::Any(joined));
    }
    if (const auto cohort = from.Cohort()) standardParameters.SetItem("Cohort", sys::Any(*cohort));

    // Working on a copy keeps the event's own keys out of the shared set. Otherwise the second
    // event with the same key would collide with the first.
    EventData merged(standardParameters);
    for (const auto& entry : newParameters) {
        if (merged.ContainsKey(entry.Key)) {
            // An own key never overrides a standard one. An event that brings "Platform", for
            // example, fails here, and on the guarded send paths it is logged and not sent at all.
            // New standard keys must therefore be checked against the keys used in
            // ListenToCatalogue.
            throw sys::InvalidOperationException("Parameter for " + entry.Key + " Already exists and cannot be added again");
        }
        merged.Add(entry.Key, entry.Value);
    }
    return merged;
}

// There is no test for the guided flow here, because these events describe that flow and must go
// out while it runs. A step "Intro" is sent as "FT_Intro".
void AnalyticsManager::SendOnboardingAnalyticsCustomEvent(const std::string& eventName, const EventData& parameters) {
    Guarded("FT_" + eventName, [&] { SendToSinks("FT_" + eventName, AddStandardParametersToParameters(parameters)); });
}

// Works like the path above but with its own prefix, and likewise sends whether or not the guided
// flow is running.
void AnalyticsManager::SendEventOnboardingAnalyticsCustomEvent(const std::string& eventName, const EventData& parameters) {
    Guarded("Event_FT_" + eventName,
            [&] { SendToSinks("Event_FT_" + eventName, AddStandardParametersToParameters(parameters)); });
}

void AnalyticsManager::SendAnalyticsCustomEventWithStandardParameters(const std::string& eventName, const EventData& parameters) {
    Guarded(eventName, [&] {
        // Leaves only the lambda. The test comes before any parameters are built, so a suppressed
        // event does not refresh the shared set either.
        if (Sources().Guided()) return;
        // While the event onboarding counts, the same event gets another name: "Friend_Visited"
        // becomes "Event_FT_Code_Friend_Visited". The log in Guarded still shows the unprefixed
        // name.
        const std::string name = Sources().EventOnboardingCounts() ? "Event_FT_Code_" + eventName : eventName;
        SendToSinks(name, AddStandardParametersToParameters(parameters));
    });
}

void AnalyticsManager::SendAnalyticsCustomEventWithOnlyPlayerId(const std::string& eventName, bool sendDuringOnBoarding,
                                                                const EventData& parameters) {
    Guarded(eventName, [&] {
        if (!sendDuringOnBoarding && Sources().Guided()) return;
        EventData data(parameters);
        std::string id;
        // Asks the sources directly and not the cached id, so it follows a changed session.
        // SetItem replaces a "Player_Id" the caller supplied; without an id the event goes out
        // with the caller's parameters as they are.
        if (Sources().TryGetRemoteSessionIdentifier(id) && !id.empty()) data.SetItem("Player_Id", sys::Any(id));
        SendToSinks(eventName, data);
    });
}

// Registers the listeners, mostly through two local helpers. The notification type cannot be
// deduced from the helpers' arguments, which is why it is named explicitly through operator().
void AnalyticsManager::ListenToCatalogue() {
    auto plain = [this]<class T>(const char* eventName) {
        // The listener keeps only the pointer to the name, so the name must outlive it. String
        // literals do.
        Listen<T>(this, [this, eventName](const T&) { SendAnalyticsCustomEventWithStandardParameters(eventName, {}); });
    };
    auto ordinary = [this]<class T>(auto build) {
        Listen<T>(this, [this, build](const T& n) {
            // This guard covers the builder, which runs before the send path and its own guard.
            // The event's name is not known yet at that point, hence the general wording in the
            // log.
            Guarded("an event", [&] {
                auto [name, data] = build(n);
                // An empty name is the builder's way of saying that nothing should be sent.
                if (!name.empty()) SendAnalyticsCustomEventWithStandardParameters(name, data);
            });
        });
    };
    using Built = std::pair<std::string, EventData>;

    // Step events bypass the helpers because those lead to the path that is silent during the
    // guided flow. Steps without a name are ignored.
    Listen<NotificationOnboardingStepCompleted>(this, [this](const NotificationOnboardingStepCompleted& n) {
        if (!n.stepName.empty()) SendOnboardingAnalyticsCustomEvent(n.stepName, FromStepParameters(n.parameters));
    });
    Listen<NotificationEventOnboardingStepCompleted>(this, [this](const NotificationEventOnboardingStepCompleted& n) {
        if (!n.stepName.empty()) SendEventOnboardingAnalyticsCustomEvent(n.stepName, FromStepParameters(n.parameters));
    });
    // Name and parameters come straight from the raiser, yet the usual rules apply: an empty name
    // sends nothing, the guided flow suppresses it and standard keys may not be repeated.
    ordinary.operator()<NotificationSendCustomAnalyticsEvent>(
        [](const NotificationSendCustomAnalyticsEvent& n) { return Built{n.eventName(), n.parameters()}; });
    plain.operator()<NotificationGamePlayStarted>("Start_MiniGame");
    // The notification's parameters are passed on whole, so whoever fills them must avoid the
    // standard keys or the event is lost.
    ordinary.operator()<NotificationGamePlayEnded>(
        [](const NotificationGamePlayEnded& n) { return Built{"MiniGame_Completed", n.parameters}; });
    ordinary.operator()<NotificationChestRewarded>([](const NotificationChestRewarded& n) {
        return Built{"Chest_Rewarded_At_End_Of_MiniGame", Parameters({{"Chest_Rank", sys::Any(LowerRank(n.packRank))}})};
    });
    ordinary.operator()<NotificationJunctionUnlocked>([](const NotificationJunctionUnlocked& n) {
        // The id is part of the name, so each junction has its own event: id 3 gives
        // "Junction3_Unlocked".
        return Built{"Junction" + std::to_string(n.junctionId) + "_Unlocked", {}};
    });
    ordinary.operator()<NotificationBuildingMoved>([](const NotificationBuildingMoved& n) {
        // A move without a target building type is reported as "Empty", so the parameter never
        // holds an empty text.
        const std::string target = n.tragetBuildingType.empty() ? "Empty" : n.tragetBuildingType;
        return Built{"Building_Relocated", Parameters({{"Target_Building_Type", sys::Any(target)},
                                                       {"Source_Building_Type", sys::Any(n.sourceBuildingType)}})};
    });
    plain.operator()<NotificationAchievmentsTabOpened>("Achievments_Tab_Selected");
    plain.operator()<NotificationBuildMenuOpened>("Card_Collection_Screen");
    plain.operator()<NotificationSocialMenuOpened>("Friends_Tab_Selected");
    // Sent directly, so it goes out even during the guided flow and never gets the event
    // onboarding prefix. Only the player id and time stamp are brought up to date; the other
    // standard values are those of the last ordinary refresh, or absent if there was none.
    Listen<NotificationConnectedToFacebook>(this, [this](const NotificationConnectedToFacebook&) {
        Guarded("Connected_to_Facebook", [&] {
            CacheId();
            standardParameters.SetItem("Time_Stamp", sys::Any(SteadyText()));
            SendToSinks("Connected_to_Facebook", standardParameters);
        });
    });
    plain.operator()<NotificationSettingsMenuOpened>("Settings_Tab_Selected");
    ordinary.operator()<NotificationStoreOpened>(
        [](const NotificationStoreOpened& n) { return Built{n.section + "_Store_Opened", {}}; });
    plain.operator()<NotificationFriendVisited>("Friend_Visited");
    plain.operator()<NotificationDecorationMenuOpened>("Decoration_Tab_Selected");
    plain.operator()<NotificationChallengeMenuOpened>("Daily_Challenges_Viewed");
    ordinary.operator()<Quorvale::NotificationDecorationPurchased>([](const Quorvale::NotificationDecorationPurchased& n) {
        return Built{n.type + "_Dec_purchased", Parameters({{"Id", sys::Any(n.id)},
                                                            {"Hard_Cost", sys::Any(static_cast<std::int32_t>(n.hardCost))},
                                                            {"Soft_Cost", sys::Any(static_cast<std::int32_t>(n.softCost))}})};
    });
    ordinary.operator()<NotificationChallengeComplete>([](const NotificationChallengeComplete& n) {
        return Built{"Daily_Challenges_" + n.difficulty, Parameters({{"Challenge_Id", sys::Any(n.challengId)}})};
    });
    ordinary.operator()<NotificationAchievementComplete>(
        [](const NotificationAchievementComplete& n) { return Built{n.id + "_Achievement", {}}; });
    ordinary.operator()<NotificationDollarsBought>([](const NotificationDollarsBought& n) {
        // Returns an empty name, so a purchase without a reason produces no event.
        if (n.why == ReasonsForPurchasing::None) return Built{};
        // The cost is sent as text here, while the other "Hard_Cost" parameters in this catalogue
        // are 32-bit integers.
        EventData data = Parameters({{"Hard_Cost", sys::Any(std::to_string(n.amount))}});
        // The building id is added only for the two reasons that concern a building; for other
        // reasons the key is absent, not empty.
        if (n.why == ReasonsForPurchasing::Upgrading || n.why == ReasonsForPurchasing::Building) {
            data.Add("Building_Id", sys::Any(n.buildingId));
        }
        return Built{"Gems_Spent_On_Dollars_From_" + sys::EnumToString(n.why), data};
    });
    ordinary.operator()<NotificationOfferIapSuccess>([](const NotificationOfferIapSuccess& n) {
        return Built{"Offer_IAP_" + n.reason, Parameters({{"Time_Remaining", sys::Any(static_cast<std::int32_t>(n.time))}})};
    });
    ordinary.operator()<NotificationGemIapSuccess>([](const NotificationGemIapSuccess& n) { return Built{"IAP_" + n.id, {}}; });
    ordinary.operator()<NotificationChestBought>([](const NotificationChestBought& n) {
        return Built{"Chest_Bought", Parameters({{"Rank_or_Tier", sys::Any(n.rank)}})};
    });
    ordinary.operator()<NotificationCardBought>([](const NotificationCardBought& n) {
        return Built{"Blueprint_Bought", Parameters({{"Rank_or_Tier", sys::Any(n.rarity)}})};
    });
    ordinary.operator()<NotificationChestUnlockBought>([](const NotificationChestUnlockBought& n) {
        return Built{"Gems_Spent_Unlocking_Chest", Parameters({{"Chest_Rank", sys::Any(LowerRank(n.chestRank))},
                                                               {"Unlock_Cost", sys::Any(static_cast<std::int32_t>(n.hardCost))}})};
    });
    ordinary.operator()<NotificationChestUnlockWaited>([](const NotificationChestUnlockWaited& n) {
        return Built{"Chest_Unlocked_With_Time", Parameters({{"Chest_Rank", sys::Any(LowerRank(n.chestRank))}})};
    });
    plain.operator()<NotificaitonTownNameChanged>("Town_Name_Changed");
    // The parameters grow with the outcome. No van gives the two van flags only; a van that passed
    // adds the refill flag; a paid refill of 5 adds the amount 5 as a fourth. A missing refill key
    // thus means the choice did not arise, which differs from a 0.
    ordinary.operator()<NotificationRackupScreenConfirmed>([](const NotificationRackupScreenConfirmed& n) {
        auto flag = [](bool b) { return sys::Any(static_cast<std::int32_t>(b ? 1 : 0)); };
        EventData data = Parameters({{"Cash_Van_Present", flag(n.cashVanPresent)}, {"Cash_Van_Passed", flag(n.cashVanPassed)}});
        if (n.cashVanPresent && n.cashVanPassed) {
            data.Add("Paid_To_Refill_Pot", flag(n.refilledPot));
            if (n.refilledPot) data.Add("Amount_Paid_To_Refill_Pot", sys::Any(static_cast<std::int32_t>(n.amountPaidToRefill)));
        }
        return Built{"Rackup_Screen_Confirmed", data};
    });
    plain.operator()<Quorvale::LocalNotifications::NotificationLocalNotificationScheduled>("Local_Notificaiton_Scheduled_");
    // One notification can produce two events, which a builder returning a single pair cannot
    // express. Each send guards itself, so a failure of the first does not stop the second.
    Listen<NotificationMissionComplete>(this, [this](const NotificationMissionComplete& n) {
        SendAnalyticsCustomEventWithStandardParameters(
            "Mission_Complete", Parameters({{"Completed_Id", sys::Any(n.completedId)}, {"Next_Id", sys::Any(n.nextId)}}));
        // An empty next id marks the last mission. "Mission_Complete" has already been sent by
        // then, with an empty "Next_Id".
        if (n.nextId.empty()) SendAnalyticsCustomEventWithStandardParameters("Mission_System_Complete", {});
    });
    ordinary.operator()<NotificationMissionPopupViewed>([](const NotificationMissionPopupViewed& n) {
        return Built{"Mission_Popup_Viewed", Parameters({{"Mission_Id", sys::Any(n.missionId)}})};
    });
    ordinary.operator()<Quorvale::NotificationEventPrizeEarned>([](const Quorvale::NotificationEventPrizeEarned& n) {
        // Rank and id both go into the name, so rank "gold" and id "e1" give
        // "Event_Chest_Earned_gold_e1". The score travels as text.
        return Built{"Event_Chest_Earned_" + n.rank + "_" + n.id, Parameters({{"Score", sys::Any(std::to_string(n.score))}})};
    });
    plain.operator()<NotificationEventGamePlayStarted>("Start_Event_MiniGame");
    ordinary.operator()<NotificationEventGamePlayEnded>(
        [](const NotificationEventGamePlayEnded& n) { return Built{"Event_MiniGame_Completed", n.parameters}; });
    plain.operator()<NotificationEventMenuPressed>("Event_Menu_Pressed");
    ordinary.operator()<NotificationEventJunctionRepaired>([](const NotificationEventJunctionRepaired& n) {
        return Built{"Event_Junction_Repaired_Using_Gems", Parameters({{"Hard_Cost", sys::Any(static_cast<std::int32_t>(n.cost))}})};
    });
    ordinary.operator()<NotificationEventSocialLinkPressed>(
        [](const NotificationEventSocialLinkPressed& n) { return Built{"Event_Social_Link_" + n.type, {}}; });
    ordinary.operator()<NotificationEventPromotionLinkPressed>(
        [](const NotificationEventPromotionLinkPressed& n) { return Built{"Event_Promo_Link_" + n.id, {}}; });
    plain.operator()<NotificationEventLeaderboardViewed>("Event_Leaderboard_Viewed");
    Listen<Quorvale::NotificationDownloadOfAssetBundlesFailed>(this, [this](const Quorvale::NotificationDownloadOfAssetBundlesFailed&) {
        // The flag lets this failure be reported during the guided flow too. The path does not
        // read the profile, variants or cohort.
        SendAnalyticsCustomEventWithOnlyPlayerId("Download_Of_Asset_Bundles_Failed", true, {});
    });
}

}  // namespace Fennmoor
