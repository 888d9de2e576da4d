/*
 * Runs the tower panel from opening to closing. Setup takes the event's record, works out which
 * tabs are open to the player, wires the buttons and sends the leaderboard requests; the answers
 * are stored in the session and turned into board cells. Refresh then advances the timer, badges
 * and cells a step at a time. Both ways of closing go through PlayClose, whose closing flag stops
 * Refresh and further closes. Callbacks hold a weak pointer to alive, so one that arrives after
 * the panel is destroyed does nothing.
 */
#include "game/hud/events/TowerMenuPanel.hpp"

#include <algorithm>
#include <cctype>

#include "engine/core/services/prefs.hpp"
#include "framework/core/logging/DebugLogging.hpp"
#include "framework/core/managers/ManagerBinding.hpp"
#include "framework/data/localisation/LocalisationHelper.hpp"
#include "framework/session/SessionResponseOperation.hpp"
#include "game/common/IEventFtueManager.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/data/records/economy/DataStorageEventCardPack.hpp"
#include "game/data/records/event/DataStorageEventLeaguePrize.hpp"
#include "game/data/records/event/DataStorageTowerMenu.hpp"
#include "game/data/records/event/DataStorageURL.hpp"
#include "game/hud/panels/PanelAnimation.hpp"
#include "game/session/MetaNotifications.hpp"
#include "game/session/ResponseRecords.hpp"
#include "game/session/ShellNotifications.hpp"
#include "game/session/commands/GameCommands.hpp"
#include "game/ui/panels/UiDataPanels.hpp"

namespace Fennmoor {

using Hud = MapManager::MapHud;
using Tower = Hud::TowerMenuPanel;
using Animate = Quorvale::Ui::UiDataStorageNodeAnimate;
using Toggle = Quorvale::Ui::UiDataStorageNodeSelectorToggle::State;
using Tab = selector_states::TowerMenuTab;
using Prefs = engine::Preferences;
using Common = GameSessionManager::GameSessionCommon;

namespace tower_detail {
// The call is made only to see whether it throws; its result is dropped. Exceptions of other types
// pass through to the caller.
bool HasEventSheets(DataManager& data) {
    try {
        data.towerData();
        return true;
    } catch (const sys::Exception&) {
        return false;
    }
}
}  // namespace tower_detail

namespace {
Quorvale::Localisation::LocalisationString LocKey(const std::string& unformatted) {
    return Quorvale::Localisation::LocalisationString(Quorvale::Localisation::LocalisationHelper::FormatLocalisationKey(unformatted));
}
// A missing toggle is skipped, so callers can pass panel nodes without checking them first.
void Set(const std::shared_ptr<Quorvale::Ui::UiDataStorageNodeSelectorToggle>& toggle, bool on) {
    if (toggle) toggle->SetCurrentState(on ? Toggle::On : Toggle::Off);
}
}  // namespace

Tower::TowerMenuPanel(std::shared_ptr<Quorvale::IScene> uiScene, Quorvale::Ui::UiDataStorage* uiData)
    : Panel(std::move(uiScene), uiData) {
    TowerPanelData = GetPanelData<UiDataPanelTowerMenu>();
}

// Gives an empty string when there is no owner, no session accessor or no running event id, so
// callers need no null handling of their own.
std::string Tower::EventId() const {
    auto* accessor = hud ? hud->GameSession() : nullptr;
    return accessor ? accessor->EventId().value_or("") : "";
}

// The event's tickets are kept in the profile as a currency under the event's id. Without a
// profile the score is 0.
int Tower::EventScore() const {
    auto profile = hud ? hud->PlayerProfile() : nullptr;
    return profile ? profile->GetCurrency(EventId()) : 0;
}

std::shared_ptr<Profile::Event> Tower::GetEventData() const {
    auto profile = hud ? hud->PlayerProfile() : nullptr;
    return profile ? profile->EventData : nullptr;
}

// Null is a normal answer here, so callers test the pointer before asking about the guided state.
IEventFtueManager* Tower::EventFtueManager() const {
    auto* initialiser = hud && hud->Map() ? hud->Map()->Initialiser() : nullptr;
    return initialiser ? Quorvale::ManagerBinding<IEventFtueManager>::Get(*initialiser) : nullptr;
}

// The order matters: eventData and prizeTabLocked must be set before the buttons, requests and
// tabs that read them, and the notQualified step comes last because it overrides the tab chosen by
// SetUpTabs.
void Tower::Setup(MapHud* owner, std::function<void(std::string)>) {
    Panel::Setup(owner);
    eventData = GetEventData();
    if (!eventData) {
        Quorvale::DebugLogging::LogError(MapHud::LogCategory, "The tower opened without the live event's record");
        // An empty record stands in, so the later reads of eventData need no null checks.
        eventData = std::make_shared<Profile::Event>();
    }
    const bool sheets = tower_detail::HasEventSheets(*hud->DataManager());
    auto* accessor = hud->GameSession();
    const bool active = accessor && accessor->EventActive();
    const int score = EventScore();
    // True only after the event has ended for a player below the threshold: with a threshold of
    // 100, a score of 80 qualifies for no league, while 100 does.
    notQualified = !active && score < eventData->leagueThreshold;
    auto* ftue = EventFtueManager();
    // The prizes tab is closed once the event is over, and also during the ThirdTowerMenu step of
    // the onboarding.
    prizeTabLocked = !active || (ftue && ftue->CurrentState() == EventFtueGuidedState::ThirdTowerMenu);

    // Without the event's sheets the tower shows no tiers, prizes, links or colours.
    if (sheets) {
        PopulatePrizeCell();
        PopulateLeaguePrizeCell();
        PopulateSocialCell();
        PopulateWebsiteCell();
    }
    auto& d = *TowerPanelData;
    // Switched off first, so the banner can be pressed only when there is exactly one link. With
    // none or several it stays off.
    if (d.bannerButton) d.bannerButton->pressEnabled.SetValue(false);
    if (d.bannerButton && sheets) {
        const auto& links = hud->DataManager()->urlData();
        if (links.Count() == 1) {
            d.bannerButton->pressEnabled.SetValue(true);
            std::weak_ptr<bool> live = alive;
            // The id and the address are copied into the handler, so a press does not depend on
            // the link rows still being in place.
            d.bannerButton->pressedAction.Subscribe([this, live, analytics = links[0]->analyticsId, url = links[0]->url]() {
                if (live.lock()) OpenUrl(analytics, url);
            });
        }
    }
    previousEventScore = Prefs::GetInt(previousEventScoreKey, 0);
    SetUpButtons();
    timer = d.timeLeft;
    // Cleared before the requests go out, because a 204 answer for the league may switch it on.
    Set(d.enteringLeaderBoard, false);
    RequestLeaderboards();
    if (sheets) SetUpLooks();
    if (d.tabSelector) d.tabSelector->SetCurrentState(prizeTabLocked ? Tab::Leaderboard : Tab::Prizes);
    if (d.playerNumberOfTickets) d.playerNumberOfTickets->text.SetValue(std::to_string(score));
    // Input stays off until PlayThen calls back, so nothing can be pressed while the panel is
    // opening.
    if (d.rootCanvasGroup) d.rootCanvasGroup->interactable.SetValue(false);
    std::weak_ptr<bool> live = alive;
    panels_detail::PlayThen(d.panelAnimate, Animate::State::Forward, [this, live]() {
        // A close may start before this callback arrives. Without the closing check the panel
        // would accept input again during its closing animation.
        if (!live.lock() || closing) return;
        auto& data = *TowerPanelData;
        if (data.rootCanvasGroup) data.rootCanvasGroup->interactable.SetValue(true);
        if (data.scrollSelector) data.scrollSelector->SetCurrentStateString(currentTierId());
    });
    // The podium shows the third league prize first; places the event has no prize for keep the
    // scene's pictures.
    const std::shared_ptr<Quorvale::Ui::UiDataStorageNodeImageReference> podium[] = {d.thirdPlaceImage, d.secondPlaceImage,
                                                                                     d.firstPlaceImage};
    const int podiumPrizes = sheets ? hud->DataManager()->leaguePrizeList().Count() : 0;
    // Stops at the shorter of the podium and the prize list: with two prizes only the third and
    // second place pictures are set.
    for (std::size_t i = 0; i < 3 && i < static_cast<std::size_t>(podiumPrizes); ++i) {
        const auto& prizes = hud->DataManager()->leaguePrizeList();
        std::string id = prizes[i]->id;
        // The cast to unsigned char is needed because std::tolower is undefined for negative char
        // values.
        std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (podium[i]) podium[i]->SetReference(hud->GetEventChestReference(EventId(), id));
    }
    SetUpTabs();
    SetUpGlobalPrize();
    // Has to follow SetUpTabs, which selects the league board whenever the prizes tab is locked.
    // Such a player is moved to the global board and the league tab is switched off.
    if (notQualified) {
        if (d.tabSelector) d.tabSelector->SetCurrentState(Tab::GlobalLeaderBoard);
        Set(d.leaderboardTabToggle, false);
    }
}

// Relies on prizeTabLocked being set already, since it decides whether the prizes tab gets a press
// handler at all.
void Tower::SetUpButtons() {
    auto& d = *TowerPanelData;
    std::weak_ptr<bool> live = alive;
    if (d.closeButton) d.closeButton->pressedAction.Subscribe([this, live]() {
        if (!live.lock() || closing) return;
        // The owner is copied first, so the notification after Close does not read the panel's own
        // field.
        MapHud* owner = hud;
        Close();
        if (owner && owner->Map()) owner->Map()->Trigger(NotificationTowerMenuClosed());
    });
    if (d.eventFtueButton) d.eventFtueButton->pressedAction.Subscribe([this, live]() {
        if (!live.lock() || closing) return;
        MapHud* owner = hud;
        Close();
        if (owner) owner->OpenEventFtuePopup(true, [](std::string) {});
    });
    if (prizeTabLocked) {
        Set(d.prizeTabSelector, false);
    } else if (d.prizesTabButton) {
        d.prizesTabButton->pressedAction.Subscribe([this, live]() {
            if (!live.lock()) return;
            Prefs::SetString(menuStateKey, inPrizeMenu);
            if (TowerPanelData->tabSelector) TowerPanelData->tabSelector->SetCurrentState(Tab::Prizes);
        });
    }
    if (d.leaderBoardTabButton) d.leaderBoardTabButton->pressedAction.Subscribe([this, live]() {
        if (!live.lock()) return;
        if (hud && hud->Map()) hud->Map()->Trigger(NotificationEventLeaderboardViewed());
        if (TowerPanelData->tabSelector) TowerPanelData->tabSelector->SetCurrentState(Tab::Leaderboard);
        // Marks the board as seen, which makes Refresh hide its badge until InitialiseLeagueCell
        // records a worse place. The menu name on the next line is what SetUpTabs reads to restore
        // the tab at the next opening.
        Prefs::SetInt(leaderboardSeenKey, 1);
        Prefs::SetString(menuStateKey, inLeaderboardMenu);
    });
    if (d.globalLeaderBoardTabButton) d.globalLeaderBoardTabButton->pressedAction.Subscribe([this, live]() {
        if (!live.lock()) return;
        if (TowerPanelData->tabSelector) TowerPanelData->tabSelector->SetCurrentState(Tab::GlobalLeaderBoard);
        // Only the badge is stored here, not the menu, so the next opening returns to whichever of
        // the other two tabs was pressed last.
        Prefs::SetInt(globalLeaderboardSeenKey, 1);
    });
}

// The global board is requested every time, the league board only for a score above the league
// threshold; otherwise the panel shows the tickets needed. Needs eventData from Setup, and throws
// when there is no command session.
void Tower::RequestLeaderboards() {
    auto* session = hud->Session();
    if (!session) throw sys::InvalidOperationException("The tower needs the command session");
    auto& d = *TowerPanelData;
    std::weak_ptr<bool> live = alive;
    // Failures are left to the session's error handling: the handlers answer false.
    auto operation = [](std::function<void(int, const RecordList<Profile::LeaguePlayer>*)> answer) {
        auto made = std::make_shared<Quorvale::Networking::SessionResponseOperation>();
        made->errorHandler.Subscribe([](const auto&, const auto&) { return false; });
        made->responseAction.Subscribe([answer](const auto&, const auto& transport, const auto& response) {
            const int status = transport ? transport->StatusCodeValue() : 0;
            // A 204 is answered by completeAction below; returning here keeps the answer from
            // being called twice.
            if (status == 204) return;
            // Points into the response object, so a receiver must copy the rows and not keep the
            // pointer. It stays null when the response is of neither type.
            const RecordList<Profile::LeaguePlayer>* rows = nullptr;
            if (auto league = std::dynamic_pointer_cast<LeaguePlayerSummaryResponse>(response)) rows = &league->leagueSummary;
            if (auto global = std::dynamic_pointer_cast<GlobalLeaguePlayerSummaryResponse>(response)) rows = &global->leagueSummary;
            answer(status, rows);
        });
        // A 204 carries no body: the sender completes without a response.
        made->completeAction.Subscribe([answer](const auto&, const auto& transport) {
            if (transport && transport->StatusCodeValue() == 204) answer(204, nullptr);
        });
        return made;
    };
    auto global = session->CreateCommand<Common::GetGlobalLeagueCommand>();
    session->SendMessageReceiveResponse<GlobalLeaguePlayerSummaryResponse>(
        global, operation([this, live](int status, const RecordList<Profile::LeaguePlayer>* rows) {
            if (live.lock()) OnGlobalAnswer(status, rows);
        }));
    const int score = EventScore();
    if (eventData->leagueThreshold < score) {
        Set(d.isLeaderboardAvailableSelector, true);
        auto leagueCommand = session->CreateCommand<Common::GetLeagueCommand>();
        session->SendMessageReceiveResponse<LeaguePlayerSummaryResponse>(
            leagueCommand, operation([this, live](int status, const RecordList<Profile::LeaguePlayer>* rows) {
                if (live.lock()) OnLeagueAnswer(status, rows);
            }));
    } else {
        Set(d.isLeaderboardAvailableSelector, false);
        if (d.ticketsToEnterLeague) d.ticketsToEnterLeague->text.SetValue(std::to_string(eventData->leagueThreshold));
    }
}

// Without rows the board stays unpopulated and Refresh leaves it alone. The rows are stored in the
// session first, because the populate step reads them from there.
void Tower::OnGlobalAnswer(int status, const RecordList<Profile::LeaguePlayer>* rows) {
    if (status == 204 || !rows) return;
    if (auto* common = dynamic_cast<Common*>(hud->Session())) common->SetGlobalLeaguePlayers(*rows);
    PopulateGlobalLeaderboardCell();
}

// A 204 means there is no league board to show yet, so the panel falls back to the ticket
// threshold.
void Tower::OnLeagueAnswer(int status, const RecordList<Profile::LeaguePlayer>* rows) {
    auto& d = *TowerPanelData;
    if (status == 204) {
        Set(d.isLeaderboardAvailableSelector, false);
        if (d.ticketsToEnterLeague) d.ticketsToEnterLeague->text.SetValue(std::to_string(eventData->leagueThreshold));
        Set(d.enteringLeaderBoard, false);
        // A player who has reached the threshold sees the entering state as well: with a threshold
        // of 100, a score of 100 or more switches it on.
        if (EventScore() >= eventData->leagueThreshold) Set(d.enteringLeaderBoard, true);
        return;
    }
    if (!rows) return;
    if (auto* common = dynamic_cast<Common*>(hud->Session())) common->SetLeaguePlayers(*rows);
    PopulateLeaderboardCell();
}

// Reads the event's tower rows, so Setup calls it only after HasEventSheets has answered true.
void Tower::SetUpLooks() {
    auto& d = *TowerPanelData;
    const std::string eventId = EventId();
    // The title and its shadow take the same key, so the two texts match in every language. An
    // event id "abc" gives "eventlocalisation_abc_tower_header" before formatting.
    if (d.titleText) d.titleText->text.SetValue(LocKey("eventlocalisation_" + eventId + "_tower_header"));
    if (d.titleShadowText) d.titleShadowText->text.SetValue(LocKey("eventlocalisation_" + eventId + "_tower_header"));
    for (const auto& row : hud->DataManager()->towerData()) {
        // The loop goes on after a match, so if several rows carry the event's id the last one
        // sets the colours.
        if (!row || row->eventId != eventId) continue;
        if (d.mainColorImage) d.mainColorImage->colour.SetValue(row->mainColor);
        if (d.backgroundColorImage) d.backgroundColorImage->colour.SetValue(row->backgroundColor);
        if (d.titleText) d.titleText->colour.SetValue(row->textColor);
        if (d.titleShadowText) d.titleShadowText->colour.SetValue(row->textShadowColor);
    }
    auto* data = hud->DataManager();
    if (d.bottomAdvert) d.bottomAdvert->SetReference(data->GetAssetName(hud->GetTowerSpriteParameters("advertbottom")));
    if (d.topRightImage) d.topRightImage->SetReference(data->GetAssetName(hud->GetTowerSpriteParameters("topright")));
    if (d.eventTypeImage) d.eventTypeImage->SetReference(data->GetAssetName(hud->GetTowerSpriteParameters("icon")));
}

// Chooses the opening tab. A locked prizes tab leads to the league board and returns before the
// stored menu is read, so an earlier choice of the prizes tab cannot reopen it.
void Tower::SetUpTabs() {
    auto& d = *TowerPanelData;
    auto* ftue = EventFtueManager();
    const bool guided = ftue && ftue->Guided();
    Set(d.prizeAwardSelector, prizeTabLocked && !guided);
    if (prizeTabLocked) {
        if (d.tabSelector) d.tabSelector->SetCurrentState(Tab::Leaderboard);
        auto* accessor = hud->GameSession();
        // A tab locked by the onboarding keeps its tier buttons, because the event's end time has
        // not passed in that case.
        if (accessor && accessor->CurrentTime() > eventData->endTime) Set(d.tierButtonToggle, false);
        return;
    }
    const std::string menu = Prefs::GetString(menuStateKey, "");
    // Any stored value other than the leaderboard's, including the empty default of a first visit,
    // opens the prizes tab.
    if (d.tabSelector) d.tabSelector->SetCurrentState(menu == inLeaderboardMenu ? Tab::Leaderboard : Tab::Prizes);
}

// Shows only the first entry of the prize information. Both toggles are switched off first, so the
// early return leaves the prize hidden.
void Tower::SetUpGlobalPrize() {
    auto& d = *TowerPanelData;
    Set(d.globalLeaderboardPrizeToggle, false);
    Set(d.globalPrizeAwardSelector, false);
    const auto& information = eventData->prizeInformation;
    if (!information || information->empty() || !information->front()) return;
    const auto& prize = *information->front();
    Set(d.globalLeaderboardPrizeToggle, true);
    auto* accessor = hud->GameSession();
    if (accessor && accessor->CurrentTime() > eventData->endTime) Set(d.globalPrizeAwardSelector, true);
    if (d.globalLeaderboardPrizeImage)
        d.globalLeaderboardPrizeImage->SetReference(
            hud->DataManager()->GetAssetName(hud->GetTowerSpriteParameters("globalLeaderboardPrize")));
    if (d.globalLeaderboardPrizePlaces)
        d.globalLeaderboardPrizePlaces->text.SetValue(
            prize.rangeStart == prize.rangeEnd ? ToOrdinal(prize.rangeStart)
                                               : ToOrdinal(prize.rangeStart) + " - " + ToOrdinal(prize.rangeEnd));
    if (d.globalLeaderboardPrizeName) d.globalLeaderboardPrizeName->text.SetValue(LocKey("eventlocalisation_" + prize.prizeId));
}

// Each call moves a populated board on by at most one clone, which spreads the cost of long lists
// over many frames.
void Tower::Refresh() {
    if (closing) return;
    auto& d = *TowerPanelData;
    auto* accessor = hud->GameSession();
    // The timer uses the profile's current record and not the one kept by Setup, so a changed end
    // time shows while the panel is open.
    auto current = GetEventData();
    if (timer && current && accessor) {
        timer->SetEndTime(current->endTime);
        timer->UpdateTimer(static_cast<int>(accessor->CurrentTime()));
    }
    RefreshPrizeCell();
    RefreshLeaguePrizeCell();
    RefreshSocialCell();
    RefreshWebsiteCell();
    // A flag that was never stored reads as 0, so the badge also shows before the tab's first
    // visit.
    Set(d.leagueNotificationSelector, Prefs::GetInt(leaderboardSeenKey, 0) == 0);
    Set(d.globalLeagueNotificationSelector, Prefs::GetInt(globalLeaderboardSeenKey, 0) == 0);
    if (league.populated) RefreshLeaderboardCell();
    if (global.populated) RefreshGlobalLeaderboardCell();
}

// The flag is set before anything else, so a second close, a refresh or the opening callback
// arriving from now on returns at once. The given action runs only if the panel still exists when
// PlayThen calls back.
void Tower::PlayClose(std::function<void()> atStart) {
    closing = true;
    Panel::Close();
    auto& d = *TowerPanelData;
    if (d.rootCanvasGroup) d.rootCanvasGroup->interactable.SetValue(false);
    std::weak_ptr<bool> live = alive;
    panels_detail::PlayThen(d.panelAnimate, Animate::State::Backward, [live, atStart]() {
        if (live.lock()) atStart();
    });
}

void Tower::Close() {
    if (closing) return;
    PlayClose([this]() { Unload(MapHudHideMode::Quick, false); });
}

// Hands a chest over to the rack-up. The cards, pack id and event id are copied before the
// animation starts, because the action runs later and cardMap is only a reference held by the
// caller.
void Tower::Close(bool, const std::string&, const Profile::EventCardMap& cardMap) {
    if (closing) return;
    std::map<std::string, int> cards;
    if (cardMap.cardMap)
        for (const auto& entry : *cardMap.cardMap) cards[entry.Key] = entry.Value;
    const std::string packId = cardMap.packId;
    MapHud* owner = hud;
    const std::string eventId = EventId();
    PlayClose([this, owner, cards, packId, eventId]() {
        Unload(MapHudHideMode::Quick, true);
        // After Unload only copied values are used. The completion captures the owner and not this
        // panel, which may be gone by the time the rack-up finishes.
        owner->OpenEventRackUp(cards, packId, eventId, [owner, cards, packId]() {
            auto* session = owner->Session();
            // Without a session neither the command nor the chest opening follows, so the chest is
            // not shown as opened when the command could not be sent.
            if (!session) return;
            auto command = session->CreateCommand<Common::OpenEventChestCommand>();
            command->index = 0;
            session->SendMessage(command);
            owner->OpenEventChest(cards, packId, [] {});
        }, false, false);
    });
}

// HasStoreRoute answers false for this panel, so a caller that asks first does not get here.
void Tower::OpenStore(Section) { throw sys::NotImplementedException(); }

}  // namespace Fennmoor
