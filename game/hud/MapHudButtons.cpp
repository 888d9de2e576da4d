// The HUD's buttons, badges and mission strip, the Facebook login of the settings and friends
// popups, the city level bar's experience count and the stored flags they read.
#include <memory>
#include <string>

#include "engine/core/services/browser.hpp"
#include "engine/core/services/prefs.hpp"
#include "framework/core/logging/DebugLogging.hpp"
#include "framework/core/managers/ManagerBinding.hpp"
#include "framework/core/scenes/SceneManager.hpp"
#include "framework/data/localisation/LocalisationHelper.hpp"
#include "framework/data/localisation/LocalisationString.hpp"
#include "framework/platform/social/SocialPlatform.hpp"
#include "game/common/IAchievementReadiness.hpp"
#include "game/common/IFennmoorSocialManager.hpp"
#include "game/common/IMissionManager.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/data/records/metagame/DataStorageMissions.hpp"
#include "game/data/records/metagame/DataStorageMissionsTriggers.hpp"
#include "game/data/records/settings/DataStorageGlobal.hpp"
#include "game/hud/MapHud.hpp"
#include "game/hud/MapHudPopups.hpp"
#include "game/hud/MapHudWiring.hpp"
#include "game/junction/shared/SharedManager.hpp"
#include "game/map/DecorationManager.hpp"
#include "game/session/GameSessionCommon.hpp"
#include "game/ui/loading/GameLoadingScreenManager.hpp"
#include "game/ui/panels/UiDataPanels.hpp"

namespace Fennmoor {

using Hud = MapManager::MapHud;
using Toggle = Quorvale::Ui::selector_detail::ToggleState;
using Badge = selector_states::InfoUpgrade;
using Animate = Quorvale::Ui::UiDataStorageNodeAnimate;

namespace {
// Subscribes an action to a button's press and guards it with the HUD's liveness token. The
// actions passed in capture the raw HUD pointer, so the token is checked at press time: once it
// has expired the press does nothing. A null button is skipped, which lets a panel leave a button
// out.
void OnPress(const std::shared_ptr<Quorvale::Ui::UiDataStorageNodeButton>& button, std::weak_ptr<bool> live,
             std::function<void()> action) {
    if (!button) return;
    button->pressedAction.Subscribe([live, action = std::move(action)]() {
        if (live.lock()) action();
    });
}
}  // namespace

// ---- stored flags ----

bool Hud::HasSeenDecorationMenu() { return engine::Preferences::GetInt(HasSeenDecorationMenuKey, 0) != 0; }

// Writes 1 or 0, which HasSeenDecorationMenu reads back as non-zero or zero. Save follows at once,
// so the flag does not wait for a later save by other code.
void Hud::StoreHasSeenDecorationMenu(bool value) {
    engine::Preferences::SetInt(HasSeenDecorationMenuKey, value ? 1 : 0);
    engine::Preferences::Save();
}

// One flag covers all messages: after the first refusal, later calls log nothing, even with a
// different text. This keeps repeated presses on a button with a bad address from filling the log.
void Hud::LogRefusedAddress(const std::string& message) {
    if (refusedAddressLogged) return;
    refusedAddressLogged = true;
    Quorvale::DebugLogging::LogWarning(LogCategory, message);
}

// ---- the managers above the HUD ----

IFennmoorSocialManager* Hud::SocialManager() const {
    // Both the map and its initialiser can be absent, and either case gives null, as does a
    // missing binding. Callers must check the result before use, as ShowNotifications' neighbours
    // in this class do.
    auto* owner = Map() ? Map()->Initialiser() : nullptr;
    return owner ? Quorvale::ManagerBinding<IFennmoorSocialManager>::Get(*owner) : nullptr;
}

IMissionManager* Hud::MissionManager() const {
    auto* owner = Map() ? Map()->Initialiser() : nullptr;
    return owner ? Quorvale::ManagerBinding<IMissionManager>::Get(*owner) : nullptr;
}

// ---- buttons ----

void Hud::WireOwnTownButtons() {
    // The panel data is dereferenced without a check, so it must be set before the buttons are
    // wired. Each call adds new subscriptions, so wiring the same panel twice would run an action
    // twice per press.
    auto& data = *panelData;
    std::weak_ptr<bool> live = alive;
    // The town name button passes a null completion, so NameTownPanel's Setup has to accept an
    // empty function. The social button passes a callable that does nothing instead.
    OnPress(data.cityNameButton, live, [this] { OpenNameTown(nullptr); });
    OnPress(data.quitButton, live, [this] { OnQuitPressed(); });
    OnPress(data.socialButton, live, [this] { OpenSocialMenu([](std::string) {}); });
    OnPress(data.achievementMenuButton, live, [this] { OpenAchievementMenu(); });
    OnPress(data.dailyButton, live, [this] { OpenChallengeMenu(); });
    OnPress(data.eventBuildingUnlockButton, live, [this] { OpenPopupNextJunction(PanelState::EventUnlock); });
    OnPress(data.merchButton, live, [this] { OnMerchPressed(); });
    // This button reacts to pressedUpAction rather than pressedAction, so it cannot go through
    // OnPress and repeats the null check and the liveness check by hand.
    if (data.nextLevelJunctionUnlocksButton)
        data.nextLevelJunctionUnlocksButton->pressedUpAction.Subscribe([this, live]() {
            if (live.lock()) OpenPopupNextJunction(PanelState::NextJunction);
        });
}

// The counterpart of WireOwnTownButtons for another player's town. It reads visitPanelData, which
// must be set before the call, and wires just the social, home and gift buttons.
void Hud::WireVisitingButtons() {
    auto& data = *visitPanelData;
    std::weak_ptr<bool> live = alive;
    OnPress(data.socialButton, live, [this] { OpenSocialMenu([](std::string) {}); });
    OnPress(data.homeButton, live, [this] { OnHomeButtonPressed(); });
    OnPress(data.giftButton, live, [this] { OnGiftButtonPressed(); });
}

void Hud::OnQuitPressed() {
    MapManager* map = Map();
    if (!map) return;
    // Quit works in two stages. With a building or decoration selected, the press just clears the
    // selection; the quit popup opens on a press made with nothing selected.
    if (map->SelectedBuilding() == nullptr && map->SelectedDecoration() == nullptr) {
        OpenQuitGame(DecisionMode::QuitGame, [] {});
        return;
    }
    map->DeselectBuilding(false, false);
    map->DeselectDecoration(false, true);
}

void Hud::OnMerchPressed() {
    auto* data = DataManager();
    // The address comes from the game data and is empty when the data manager or its globals are
    // missing. It must pass IsOpenable before it is handed to the browser, since a data row can
    // hold text that is not a usable address.
    const std::string url = data && data->Globals() ? data->Globals()->merchStoreUrl : std::string();
    if (!engine::Browser::IsOpenable(url)) {
        LogRefusedAddress("The merchandise store address is not an https address");
        return;
    }
    engine::Browser::OpenUrl(url);
}

void Hud::OnHomeButtonPressed() {
    // Leaves the visit first, then requests the landing scene, then covers the change with the
    // loading screen. Each step checks its own manager, so a missing one skips that step and the
    // others still run.
    if (auto* session = Session()) session->Return();
    if (auto* scenes = Map() ? Map()->SceneManager() : nullptr) scenes->LoadScene("Landing");
    if (auto* loading = Map() ? Map()->AcquiredManager<GameLoadingScreenManager>() : nullptr)
        loading->Display(GameLoadingScreenManager::LoadedToState::Map,
                         Quorvale::Ui::LoadingScreenManager::DisplayFlags::None, nullptr);
}

void Hud::OnGiftButtonPressed() {
    auto* session = Session();
    if (!session || !Map()) return;
    // The visited id is read once before the gift is reported, so the report and the zero test
    // below work on the same player even if handling the gift changes the session.
    const auto visited = session->VisitedPlayerId();
    Map()->ReceivedGift(visited);
    auto* social = SocialManager();
    if (social) ++social->friendsChestsUsedThisSession;
    // Disabling the button stops a second press from claiming the same gift. It comes before the
    // early return for a missing social manager, so the button is disabled in that case too.
    if (visitPanelData && visitPanelData->giftButton) visitPanelData->giftButton->pressEnabled.SetValue(false);
    if (!social) return;
    // Id 0 is the one case that clears giftChestReadyToCollect, the flag RefreshNotificationIcons
    // reads for the gift badge. For another id that badge keeps its state and just the visited
    // town's own flag is cleared.
    if (visited == 0) social->giftChestReadyToCollect = false;
    social->visitingTownHasGift = false;
}

// ---- badges ----

void Hud::ShowNotifications() {
    if (!panelData) return;
    // The badge is on until the decoration menu's flag is stored. The build menu's badge below
    // uses a slightly different test: a stored value of zero or less counts as unseen, so -1 would
    // show that badge, while the decoration flag takes any non-zero value as seen.
    if (panelData->decorationToUseSelector)
        panelData->decorationToUseSelector->SetCurrentState(HasSeenDecorationMenu() ? Toggle::Off : Toggle::On);
    if (panelData->buildingToUseSelector)
        panelData->buildingToUseSelector->SetCurrentState(engine::Preferences::GetInt("hasSeenBuildMenu", 0) <= 0
                                                              ? Toggle::On
                                                              : Toggle::Off);
}

void Hud::RefreshNotificationIcons() {
    if (!panelData) return;
    auto& data = *panelData;
    // A dynamic_cast of a null pointer gives null, so a missing session and a session of another
    // type end the same way: both manager pointers stay null and their badges fall back to Info.
    auto* rules = dynamic_cast<GameSessionManager::GameSessionCommon*>(Session());
    auto* achievements = rules ? dynamic_cast<IAchievementReadiness*>(rules->GetAchievementManager()) : nullptr;
    auto* challenges = rules ? rules->GetChallengeManager() : nullptr;
    auto* social = SocialManager();
    const auto badge = [](bool collect) { return collect ? Badge::Upgrade : Badge::Info; };
    if (data.collectAchievementRewardSelector)
        data.collectAchievementRewardSelector->SetCurrentState(
            badge(achievements && achievements->IsAnAchievementReadyToCollect()));
    if (data.collectChallengeRewardSelector)
        data.collectChallengeRewardSelector->SetCurrentState(
            badge(challenges && challenges->IsAChallengeReadyToCollect()));
    if (data.collectGiftAvailableSelector)
        data.collectGiftAvailableSelector->SetCurrentState(badge(social && social->giftChestReadyToCollect));
    // The value read before a reset decides this frame; a reset shows from the next.
    const int seen = engine::Preferences::GetInt(MapHudWiring::SeenStoreMenuKey, 0);
    auto* accessor = GameSession();
    // A missing timestamp reads as 0, so any positive current time counts as past it. The
    // timestamp itself is not moved here: once it has passed, each refresh writes 0 again until a
    // later one is stored. With a stored 1 and a passed timestamp, the badge is off in this call
    // and on in the next.
    if (accessor && engine::Preferences::GetInt(MapHudWiring::ShopBadgeRefreshTimeStampKey, 0) < accessor->CurrentTime())
        engine::Preferences::SetInt(MapHudWiring::SeenStoreMenuKey, 0);
    if (data.shopBadgeSelector) data.shopBadgeSelector->SetCurrentState(seen == 0 ? Toggle::On : Toggle::Off);
}

// ---- the mission strip ----

namespace {
// Scans the whole list without stopping, so with several rows for one mission the last in list
// order wins. Null rows are skipped and no match gives null. The result is a borrowed pointer into
// the data, so callers read it at once and do not keep it.
const DataStorageMissionsTriggers* LastTrigger(DataManager& data, const std::string& missionId) {
    const DataStorageMissionsTriggers* last = nullptr;
    for (const auto& row : data.MissionsTriggersList())
        if (row && row->missionId == missionId) last = row.get();
    return last;
}
}  // namespace

// Returns 0 both when the data or the row is missing and when the row really holds 0, so a caller
// cannot tell these apart. The display value getter does the same, and the variant getter returns
// an empty string.
int Hud::GetMissionTriggerConstantValue(const std::string& missionId) const {
    auto* data = DataManager();
    const auto* row = data ? LastTrigger(*data, missionId) : nullptr;
    return row ? row->constantValue : 0;
}

int Hud::GetMissionTriggerDisplayValue(const std::string& missionId) const {
    auto* data = DataManager();
    const auto* row = data ? LastTrigger(*data, missionId) : nullptr;
    return row ? row->displayValue : 0;
}

std::string Hud::GetMissionTriggerLeftVariant(const std::string& missionId) const {
    auto* data = DataManager();
    const auto* row = data ? LastTrigger(*data, missionId) : nullptr;
    return row ? row->leftVariant : std::string();
}

// A fraction is shown from 2 upwards: a constant of 1 gives false, 2 gives true, and a mission
// without rows reads as 0 and gives false. RefreshMissionInformation applies the same limit to
// missionAmountSelector, so the two must change together.
bool Hud::GetShowFractionOfMissionComplete(const std::string& missionId) const {
    return GetMissionTriggerConstantValue(missionId) > 1;
}

bool Hud::MissionStripActive() const {
    // Guided onboarding hides the strip whatever the mission manager says. The manager's answer
    // comes next, and the HUD's own MissionsSystemActive is the fallback used when there is no
    // manager.
    if (OnboardingGuided()) return false;
    if (auto* missions = MissionManager()) return missions->MissionsSystemActive();
    return MissionsSystemActive();
}

void Hud::RefreshMissionInformation() {
    auto profile = PlayerProfile();
    auto* dataManager = DataManager();
    if (!panelData || !profile || !profile->currentMissionId || !dataManager) return;
    auto& data = *panelData;
    const std::string id = *profile->currentMissionId;
    // A stored mission the data no longer has, or one without conditions, has nothing to show
    // against: the strip stays as it was.
    if (!dataManager->MissionsMap().ContainsKey(id) || !dataManager->MissionsMap()[id]) {
        // insert reports true just the first time an id is added, so a mission is logged once
        // although the refresh may run often. The missing trigger case below shares this set, so a
        // mission already logged here is not logged again there.
        if (missingTriggerMissions.insert(id).second)
            Quorvale::DebugLogging::LogError(LogCategory, "The mission " + id + " is not in the data");
        return;
    }
    const auto mission = dataManager->MissionsMap()[id];
    const auto triggers = dataManager->GetTriggersForMission(id);
    // Two rows feed the strip. The first decides the currency prefix and the city level
    // correction; the last gives the amount, the variant and the fraction. With a single row in
    // both lists they are the same one.
    const DataStorageMissionsTriggers* last = LastTrigger(*dataManager, id);
    if (triggers.Count() == 0 || !triggers[0] || !last) {
        if (missingTriggerMissions.insert(id).second)
            Quorvale::DebugLogging::LogError(LogCategory, "The mission " + id + " has no trigger rows");
        return;
    }
    const auto& first = *triggers[0];
    using Quorvale::Localisation::LocalisationHelper;
    using Quorvale::Localisation::LocalisationString;
    if (data.missionNeeded) {
        std::string prefix;
        const auto soft = data.currenciesPanel ? data.currenciesPanel->softCurrencyRawText : nullptr;
        // The prefix is copied from the soft currency display so both show the same sign. When the
        // mission is not about soft currency an empty prefix is still written, which removes the
        // one left by an earlier mission.
        if (first.leftVariant == "soft" && soft && soft->prefix.Assigned()) prefix = soft->prefix.Value();
        data.missionNeeded->prefix.SetValue(prefix);
        data.missionNeeded->text.SetValue(LocalisationString(std::to_string(last->displayValue)));
    }
    if (data.missionDescription)
        data.missionDescription->text.SetValue(
            LocalisationString(LocalisationHelper::FormatLocalisationKey("missions_" + id + "_objective")));
    if (data.missionTypeNeeded) {
        std::string variant = last->leftVariant;
        // The variant is lowered because it becomes part of a localisation key. The cast to
        // unsigned char is required: std::tolower is undefined for negative values other than EOF,
        // which a plain char can hold.
        for (char& c : variant) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        data.missionTypeNeeded->text.SetValue(
            LocalisationString(LocalisationHelper::FormatLocalisationKey("missionvariables", variant)));
    }
    if (data.missionCollected) {
        auto* missions = MissionManager();
        int collected = missions ? missions->GetCurrentMissionAmountCollected(id) : 0;
        // City level missions show one more than the manager's count: a count of 4 is shown as 5,
        // and with no manager the 0 is shown as 1.
        if (first.leftType == EvaluatingVariable::CityLevel) ++collected;
        data.missionCollected->text.SetValue(LocalisationString(std::to_string(collected)));
    }
    if (data.missionAmountSelector)
        data.missionAmountSelector->SetCurrentState(last->constantValue < 2 ? Toggle::Off : Toggle::On);
    if (data.missionReward) data.missionReward->text.SetValue(std::to_string(mission->rewardAmount));
    if (data.missionRewardSelector) {
        using Reward = selector_states::MissionRewardType;
        // The comparison is exact and case sensitive. A type other than "soft" or "hard",
        // including an empty or misspelt one, falls through to the card picture.
        data.missionRewardSelector->SetCurrentState(mission->rewardType == "soft"   ? Reward::Soft
                                                    : mission->rewardType == "hard" ? Reward::Hard
                                                                                    : Reward::Card);
    }
}

// ---- Facebook login ----

void Hud::FacebookLogin(std::function<void(bool)> outcome) {
    // The old association is reset before the platform is checked, so it is gone even when the
    // login then fails at once for lack of a platform or local user.
    if (auto* social = SocialManager()) social->ResetFacebookAssociation();
    auto* platform = facebookSocialPlatform;
    if (!platform || !platform->LocalUser()) {
        if (outcome) outcome(false);
        return;
    }
    // The login can finish after the HUD is gone. The token then skips the scene load and the
    // session update, while outcome is still called so that the caller learns the result.
    std::weak_ptr<bool> live = alive;
    platform->Authenticate(platform->LocalUser(), [this, live, platform, outcome](bool success) {
        // A failed login keeps the session's friend and loads nothing: the popup shows the failure.
        if (success && live.lock()) {
            if (auto* scenes = Map() ? Map()->SceneManager() : nullptr) scenes->LoadScene(SharedManager::RestartScene);
            const auto* user = dynamic_cast<const Quorvale::Social::IQuorvaleUserProfile*>(platform->LocalUser());
            if (auto* session = Session(); session && user) {
                session->SetFriendImage(user->image());
                session->SetFriendName(user->userName());
            }
        }
        // Runs last on purpose: on success the friend's name and image are already in the session
        // when the caller hears of it.
        if (outcome) outcome(success);
    });
}

// ---- the city level bar ----

void Hud::AddXpListener(const Common::AddXpAction& action) {
    if (!action.DisplayExperienceGain || !transformsData || !transformsData->cityLevelProgressText) return;
    auto* accessor = GameSession();
    if (!accessor) return;
    auto& count = *transformsData->cityLevelProgressText;
    const float progress = accessor->CityLevelProgress();
    // Counts from the progress stored at the end of the last playback to the current one. With
    // 0.25 stored and 0.6 now, the text runs from 0.25 to 0.6; with nothing stored it starts at 0.
    count.SetCountValues(engine::Preferences::GetFloat(PreviousCityLevelProgressKey, 0.0f), progress);
    auto& animate = count.animateCountDataStorage;
    if (!animate) return;
    animate->SetAnimateState(Animate::State::Start);
    animate->SetAnimateState(Animate::State::Forward);
    std::weak_ptr<bool> live = alive;
    // Subscribe returns its id after the callback has been built, so the callback cannot capture
    // the id by value. The shared holder is filled by the assignment below and read when playback
    // ends.
    auto once = std::make_shared<sys::SubscriptionId>();
    // The node owns the event and the event owns the callback, so a strong pointer here would make
    // the node keep itself alive.
    std::weak_ptr<Animate> weak = animate;
    *once = animate->reachedEndOfPlaybackEvent.Subscribe([this, live, once, weak]() {
        // The callback removes itself, so each experience gain stores its result once. Without
        // this, subscriptions would pile up on the node with each gain.
        if (auto node = weak.lock()) node->reachedEndOfPlaybackEvent.Unsubscribe(*once);
        auto* session = live.lock() ? GameSession() : nullptr;
        if (!session) return;
        // Progress is read again here instead of reusing the value from the start, so a gain that
        // arrived during playback is included. If the HUD goes away before the end, nothing is
        // stored and the next count starts from the older value.
        engine::Preferences::SetFloat(PreviousCityLevelProgressKey, session->CityLevelProgress());
        engine::Preferences::SetInt(PreviousLevelKey, session->CityLevel());
    });
}

}  // namespace Fennmoor
