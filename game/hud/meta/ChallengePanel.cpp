/*
 * Shows the player's daily challenges with their progress, lets finished ones be collected and
 * replaces the whole set when the timer runs out. SetupChallenges reads the profile, makes a
 * record and a cell for each challenge and has FillCell draw it; it runs at opening and again
 * after each renewal. A collect press goes through the record's event to Claim, which sends the
 * command and redraws that cell without a handler. Refresh polls the timer and rebuilds in a fixed
 * order: remove, generate, set up.
 */
#include "game/hud/meta/ChallengePanel.hpp"

#include "framework/core/managers/ManagerBinding.hpp"
#include "framework/ui/nodes/UiDataStorageNodeList.hpp"
#include "framework/ui/nodes/UiInteractionNodes.hpp"
#include "framework/ui/nodes/UiTextNodes.hpp"
#include "framework/ui/nodes/UiValueNodes.hpp"
#include "game/common/CommonManager.hpp"
#include "game/common/IDailyChallengeManager.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/data/records/metagame/DataStorageChallengeNode.hpp"
#include "game/data/records/town/DataStorageVehicle.hpp"
#include "game/hud/meta/MetaPanelSupport.hpp"
#include "game/hud/overlay/MapHudOverlay.hpp"
#include "game/hud/panels/PanelAnimation.hpp"
#include "game/hud/social/SocialPanelSupport.hpp"
#include "game/junction/shared/SharedNotifications.hpp"
#include "game/session/ShellNotifications.hpp"
#include "game/session/commands/GameCommands.hpp"
#include "game/ui/panels/UiDataPanels.hpp"

namespace Fennmoor {

using Challenges = MapManager::MapHud::ChallengePanel;
using Animate = Quorvale::Ui::UiDataStorageNodeAnimate;
using CellState = selector_states::AchievementCell;
using Common = GameSessionManager::GameSessionCommon;
using Cell = Quorvale::Ui::UiDataStorageNodeCell;
using hud_detail::InCell;

namespace {

// Prefers the game session's clock and falls back to the session manager's. With neither it gives
// 0, so the caller always has a number to pass to the timer.
std::int64_t Now(MapManager::MapHud& hud) {
    if (auto* accessor = hud.GameSession()) return accessor->CurrentTime();
    auto* session = hud.Session();
    return session ? session->CurrentTime() : 0;
}

}  // namespace

// A vehicle picture still loading and its loader hold each other (and so the cloned cell and the
// panel's asset): let go of the loader when the panel goes. Only the handle is dropped, since the
// asset manager may already be gone.
Challenges::~ChallengePanel() {
    if (!ChallengePanelData) return;
    for (auto& [id, record] : challengeCells)
        if (record->cell)
            if (auto image = InCell(*record->cell, ChallengePanelData->carImage)) image->handle.reset();
}

// Throws if any link in the chain is absent. Setup therefore tests the binding itself before it
// calls SetupChallenges, which relies on this method through FillCell.
IDailyChallengeManager* Challenges::ChallengeManager() const {
    auto* initialiser = hud && hud->Map() ? hud->Map()->Initialiser() : nullptr;
    auto* manager = initialiser ? Quorvale::ManagerBinding<IDailyChallengeManager>::Get(*initialiser) : nullptr;
    if (!manager) throw sys::NullReferenceException();
    return manager;
}

void Challenges::Setup(MapHud* owner) {
    Panel::Setup(owner);
    ChallengePanelData = GetPanelData<UiDataPanelChallengeMenu>();
    if (!ChallengePanelData) throw sys::NullReferenceException();
    auto& d = *ChallengePanelData;
    hud_social::SetKey(d.panelTitleText, hud_social::LocKey("missions_incomplete_title"));
    // Kept as a member because Refresh polls it; a panel without this node never renews its
    // challenges while open.
    timer = d.timeLeft;
    auto self = std::static_pointer_cast<ChallengePanel>(Self());
    hud_social::Bind<ChallengePanel>(d.closeButton, self, [](ChallengePanel& p) { p.Close(); });
    // The block on input lasts as long as this handle is held. It is released when the fade-in
    // ends, or by Close if the panel is closed before that.
    if (auto* ui = Manager()) inputBlocker = ui->BlockInput();
    std::weak_ptr<ChallengePanel> weak = self;
    panels_detail::PlayThen(d.panelFade, Animate::State::Forward, [weak]() {
        if (auto p = weak.lock()) p->inputBlocker.reset();
    });
    auto* initialiser = hud->Map() ? hud->Map()->Initialiser() : nullptr;
    if (initialiser && Quorvale::ManagerBinding<IDailyChallengeManager>::Get(*initialiser))
        SetupChallenges();
    else  // Nothing to list: the panel still opens and closes, and says why it is empty.
        Quorvale::DebugLogging::LogError(MapHud::LogCategory, "The daily challenges cannot be shown: no challenge manager");
    hud->Map()->Trigger(NotificationChallengeMenuOpened());
}

// Builds the list from the profile as it stands. On a renewal, RemoveCells must have run first, or
// the old cells would stay in the list beside the new ones.
void Challenges::SetupChallenges() {
    auto& d = *ChallengePanelData;
    auto profile = hud->PlayerProfile();
    if (!profile) throw sys::NullReferenceException();
    const auto& daily = profile->DailyChallenges;
    // The set ends at the midnight after it was generated, so one made in the afternoon lasts only
    // for the rest of that day. Without daily data the calculation starts from 0.
    if (timer) timer->SetEndTime(static_cast<int>(CommonManager::MidnightAfter(daily ? daily->timeGenerated : 0)));
    // The ids are gathered in profile order and used by both loops, so the cells appear in that
    // order whatever order the record map has.
    std::vector<std::string> ids;
    if (daily && daily->challengeList)
        for (const auto& entry : *daily->challengeList)
            if (entry) ids.push_back(entry->challengeId);
    std::weak_ptr<ChallengePanel> weak = std::static_pointer_cast<ChallengePanel>(Self());
    for (const auto& id : ids) {
        auto record = std::make_shared<ChallengeCell>(id);
        record->PressedAction.Subscribe([weak](std::string pressed) {
            if (auto p = weak.lock()) p->Claim(pressed);
        });
        challengeCells[id] = record;
    }
    auto* ui = Manager();
    if (!ui || !d.verticalList) throw sys::NullReferenceException();
    for (const auto& id : ids) {
        auto record = challengeCells.at(id);
        // An id that occurs twice in the profile has one record, because the second replaces the
        // first in the map. This test then keeps it to one cell as well.
        if (record->cell) continue;
        // All cells share a single row, made when the first one is needed. With no challenges
        // there is no row at all.
        if (rowList.empty()) {
            auto row = ui->CloneListElement<Quorvale::Ui::UiDataStorageNodeList>(*this, *d.verticalList, "", false);
            if (!row) throw sys::NullReferenceException();
            rowList.push_back(row);
        }
        record->cell = ui->CloneListElement<Cell>(*this, *rowList.front(), id, false);
        if (record->cell) FillCell(*record->cell, id, record);
    }
    hud_social::SetKey(d.locRewardText, hud_social::LocKey("dailychallenges_reward"));
    hud_social::SetKey(d.locNewChallengeText, hud_social::LocKey("dailychallenges_new_challenge"));
}

// Draws one challenge from its data row and the player's entry, and throws if either is missing.
// The collect record is optional: with null, the state and texts are still set but the button gets
// no handler.
void Challenges::FillCell(Cell& cell, const std::string& id, std::shared_ptr<ChallengeCell> collect) {
    auto& d = *ChallengePanelData;
    auto* manager = ChallengeManager();
    auto* data = hud->DataManager();
    const auto row = manager->GetChallengeData(id);
    const auto entry = manager->GetProfileChallenge(id);
    if (!row || !entry || !data) throw sys::NullReferenceException();
    if (auto image = InCell(cell, d.carImage))
        image->SetReference(data->GetAssetName(hud->GetVehicleSpriteParameters(row->vehicleId)));
    // Not clamped: 12 of 10 passes 1.2.
    if (auto progress = InCell(cell, d.challengeProgress))
        progress->SetProgress(row->numberOfVehiclesToPass != 0
                                  ? static_cast<float>(entry->amount) / static_cast<float>(row->numberOfVehiclesToPass)
                                  : 0.0f);
    if (auto name = InCell(cell, d.carName)) {
        // A vehicle without a record gives an empty key, and a key without a translation is shown
        // as it is. With 3 of 10 passed, the text is the name followed by "3/10".
        const auto& vehicle = data->VehicleMap().Item(row->vehicleId);
        const std::string key = vehicle ? vehicle->LocalisationId() : std::string();
        name->text.SetValue(data->ConvertLocalisationText(key).value_or(key) + " " + std::to_string(entry->amount) + "/" +
                            std::to_string(row->numberOfVehiclesToPass));
    }
    hud_meta::SetNumber(InCell(cell, d.rewardAmount), row->reward);
    auto state = InCell(cell, d.challengeCellState);
    auto button = InCell(cell, d.collectButton);
    // Claimed is tested before complete, since a claimed challenge has normally met its target too
    // and would otherwise offer its reward again.
    if (entry->claimed) {
        if (state) state->SetCurrentState(CellState::Complete);
        return;
    }
    if (!manager->IsCurrentChallengeComplete(id)) {
        if (state) state->SetCurrentState(CellState::ShowProgress);
        return;
    }
    if (state) state->SetCurrentState(CellState::ShowCollect);
    if (collect && button) {
        // The record holds the cell and the cell's button holds this handler, so a strong pointer
        // would close a circle and neither would be freed.
        std::weak_ptr<ChallengeCell> weakRecord = collect;
        // Clearing first leaves one handler on the button however often the cell is drawn, so one
        // press sends one claim.
        button->ClearPressedActionList();
        button->pressedAction.Subscribe([weakRecord]() {
            if (auto pressed = weakRecord.lock()) pressed->CollectButtonPressed();
        });
    }
}

// Sends the claim for one challenge and updates its cell at once. An id that is no longer in the
// map, for instance after a renewal, is ignored, as is any press while the panel is closing.
void Challenges::Claim(const std::string& challengeId) {
    if (closing || !hud) return;
    auto found = challengeCells.find(challengeId);
    if (found == challengeCells.end() || !found->second->cell) return;
    auto* session = hud->Session();
    const auto row = ChallengeManager()->GetChallengeData(challengeId);
    if (!session || !row) throw sys::NullReferenceException();
    auto command = session->CreateCommand<Common::ClaimChallengeCommand>();
    command->challengeId = challengeId;
    session->SendMessage(command);
    auto& cell = *found->second->cell;
    hud->Map()->Trigger(NotificationCurrencyAnimateToTarget(
        "soft", hud_meta::StartOf(InCell(cell, ChallengePanelData->cellTransform)), row->reward, false, nullptr, nullptr));
    if (auto button = InCell(cell, ChallengePanelData->collectButton)) button->ClearPressedActionList();
    if (auto state = InCell(cell, ChallengePanelData->challengeCellState)) state->SetCurrentState(CellState::Complete);
    // Passing null for the record redraws the cell without putting back the handler just removed.
    FillCell(cell, challengeId, nullptr);
}

// Takes the cells out of their row before the row leaves the vertical list, and only then clears
// the records, because the removal calls need the pointers they hold.
void Challenges::RemoveCells() {
    auto* ui = Manager();
    if (!ui || !ChallengePanelData || !ChallengePanelData->verticalList) return;
    for (auto& [id, record] : challengeCells)
        if (record->cell && !rowList.empty()) ui->RemoveListElement(*this, *rowList.front(), record->cell);
    for (auto& row : rowList) ui->RemoveListElement(*this, *ChallengePanelData->verticalList, row);
    challengeCells.clear();
    rowList.clear();
}

void Challenges::Refresh() {
    if (closing || !hud || !timer) return;
    // The map is empty when there was no manager at set-up or the profile had no challenges. The
    // test comes first, so in those cases the timer is not advanced and ChallengeManager, which
    // throws without a manager, is not reached.
    if (challengeCells.empty() || !timer->UpdateTimer(static_cast<int>(Now(*hud)))) return;
    RemoveCells();
    // New challenges must be generated before the set-up, which reads the list and its generation
    // time from the profile and sets the timer's next end from them.
    ChallengeManager()->GenerateChallenges();
    SetupChallenges();
}

void Challenges::OpenStore(Section section) {
    // Copied before Close, so the store can be opened without relying on the member afterwards.
    MapHud* owner = hud;
    Close();
    if (owner) owner->OpenStore(nullptr, section);
}

// Works once: the flag turns later calls away and also stops Refresh and Claim during the
// fade-out. The unload waits for the backward fade and holds the panel weakly, so it is skipped if
// the panel has gone by then.
void Challenges::Close() {
    if (closing || hud == nullptr) return;
    closing = true;
    inputBlocker.reset();
    Panel::Close();
    if (ChallengePanelData && ChallengePanelData->rootCanvasGroup)
        ChallengePanelData->rootCanvasGroup->interactable.SetValue(false);
    std::weak_ptr<Panel> weak = Self();
    panels_detail::PlayThen(ChallengePanelData ? ChallengePanelData->panelFade : nullptr, Animate::State::Backward,
                            [weak]() {
                                if (auto self = weak.lock()) self->Unload(MapHudHideMode::Quick, false);
                            });
}

}  // namespace Fennmoor
