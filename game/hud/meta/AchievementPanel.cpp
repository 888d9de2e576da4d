/*
 * Lists every achievement type in a cell of its own and lets the player collect finished stages.
 * Setup creates a record for each type, clones its cell and draws it through InitialiseCell. A
 * press on a collect button passes through the record's event to Claim, which sends the command
 * and redraws the cell. The star is played separately, by AnimateStar, when the map reports that
 * the claim action has been carried out. Close sets a flag that blocks further claims and unloads
 * the panel after its fade.
 */
#include "game/hud/meta/AchievementPanel.hpp"

#include <algorithm>

#include "framework/core/managers/ManagerBinding.hpp"
#include "framework/ui/nodes/UiDataStorageNodeList.hpp"
#include "framework/ui/nodes/UiInteractionNodes.hpp"
#include "framework/ui/nodes/UiTextNodes.hpp"
#include "framework/ui/nodes/UiValueNodes.hpp"
#include "game/data/records/metagame/DataStorageAchievementNode.hpp"
#include "game/hud/meta/MetaPanelSupport.hpp"
#include "game/hud/overlay/MapHudOverlay.hpp"
#include "game/hud/panels/PanelAnimation.hpp"
#include "game/hud/social/SocialPanelSupport.hpp"
#include "game/junction/shared/SharedNotifications.hpp"
#include "game/session/GameSessionActions.hpp"
#include "game/session/ShellNotifications.hpp"
#include "game/session/commands/GameCommands.hpp"
#include "game/ui/panels/UiDataPanels.hpp"

namespace Fennmoor {

using Achievements = MapManager::MapHud::AchievementPanel;
using Animate = Quorvale::Ui::UiDataStorageNodeAnimate;
using CellState = selector_states::AchievementCell;
using Stars = selector_states::RackupStars;
using Common = GameSessionManager::GameSessionCommon;
using hud_detail::InCell;

namespace {
// Counts the types from the last enum value, so values must run from zero without gaps and
// BigSpender must stay last. A type added after it would get neither a record nor a cell.
constexpr int kTypeCount = static_cast<int>(AchievementType::BigSpender) + 1;
}

// The map was given this panel's raw pointer as listener, so it must be taken off before the panel
// goes. If set-up ended before listening began, there is no map recorded and nothing to stop.
Achievements::~AchievementPanel() {
    if (auto* map = listeningOn.get()) map->StopListener(this);
}

// Throws when the hud, map, initialiser or manager is absent, so callers use the result without a
// test. Setup checks the binding itself first, because there a missing manager is an expected
// case.
IAchievementManager* Achievements::AchievementManager() const {
    auto* initialiser = hud && hud->Map() ? hud->Map()->Initialiser() : nullptr;
    auto* manager = initialiser ? Quorvale::ManagerBinding<IAchievementManager>::Get(*initialiser) : nullptr;
    if (!manager) throw sys::NullReferenceException();
    return manager;
}

void Achievements::Setup(MapHud* owner) {
    Panel::Setup(owner);
    auto* initialiser = hud && hud->Map() ? hud->Map()->Initialiser() : nullptr;
    const bool managed = initialiser && Quorvale::ManagerBinding<IAchievementManager>::Get(*initialiser);
    // Runs before any cell is drawn, as the cells read their stage and progress from the manager.
    if (managed) AchievementManager()->RefreshInfo();
    AchievementPanelData = GetPanelData<UiDataPanelAchievementMenu>();
    if (!AchievementPanelData) throw sys::NullReferenceException();
    auto& d = *AchievementPanelData;
    auto self = std::static_pointer_cast<AchievementPanel>(Self());
    hud_social::Bind<AchievementPanel>(d.closeButton, self, [](AchievementPanel& p) { p.Close(); });
    // Input stays off until the fade-in ends. The handler holds only the canvas group, so it does
    // not need the panel to be alive.
    auto group = d.rootCanvasGroup;
    if (group) group->interactable.SetValue(false);
    panels_detail::PlayThen(d.panelFade, Animate::State::Forward, [group]() {
        if (group) group->interactable.SetValue(true);
    });
    hud_social::SetKey(d.panelTitleText, hud_social::LocKey("achievements_title"));
    if (!managed) {
        // Nothing to list: the panel still opens and closes, and says why it is empty.
        Quorvale::DebugLogging::LogError(MapHud::LogCategory, "The achievements cannot be shown: no achievement manager");
        return;
    }
    std::weak_ptr<AchievementPanel> weak = self;
    achievementCells.clear();
    // All records are made before the first cell is cloned, so the loop below can index the map by
    // type. The handler holds the panel weakly because the panel owns the records; a strong
    // pointer would keep both alive for good.
    for (int value = 0; value < kTypeCount; ++value) {
        const auto type = static_cast<AchievementType>(value);
        auto record = std::make_shared<AchievementCell>(type);
        record->PressedAction.Subscribe([weak](AchievementType pressed) {
            if (auto p = weak.lock()) p->Claim(pressed);
        });
        achievementCells[type] = record;
    }
    hud->Map()->Trigger(NotificationAchievmentsTabOpened());
    auto* ui = Manager();
    if (!ui || !d.verticalList) throw sys::NullReferenceException();
    rowList.clear();
    // Each type gets its own row in the vertical list, and its cell is cloned into that row. The
    // cell's name is the enum name of the type.
    for (int value = 0; value < kTypeCount; ++value) {
        const auto type = static_cast<AchievementType>(value);
        auto row = ui->CloneListElement<Quorvale::Ui::UiDataStorageNodeList>(*this, *d.verticalList, "", false);
        if (!row) throw sys::NullReferenceException();
        rowList.push_back(row);
        achievementCells[type]->cell =
            ui->CloneListElement<Quorvale::Ui::UiDataStorageNodeCell>(*this, *row, std::string(sys::EnumName(type)), false);
        InitialiseCell(type, false, true);
    }
    // Kept so that the destructor can stop the listener on the same map, without going through
    // hud.
    listeningOn = engine::Ref<MapManager>(hud->Map());
    hud->Map()->Listen<Common::ClaimAchievmentAction>(
        this, std::function<void(const Common::ClaimAchievmentAction&)>([this](const Common::ClaimAchievmentAction& action) {
            // Only the After notification counts, because AnimateStar reads the claimed number
            // from the profile and needs the claim to be included in it.
            if (action.mode == Common::ActionNotification::Mode::After && action.Command)
                AnimateStar(action.Command->type);
        }));
}

// Draws one cell from the manager's current state. With animateStars false, stars already earned
// jump to the end of their animation; with true they are left alone so that AnimateStar can play
// the new one. With withCollectAction false, the collect button gets no handler here.
void Achievements::InitialiseCell(AchievementType type, bool animateStars, bool withCollectAction) {
    auto record = achievementCells.at(type);
    if (!record->cell || !AchievementPanelData) return;
    auto& cell = *record->cell;
    auto& d = *AchievementPanelData;
    auto* manager = AchievementManager();
    // Complete means the whole type is done, ready means just the current stage is. Complete takes
    // precedence, so a finished type does not offer a collect button.
    const bool complete = manager->IsAchievementTypeComplete(type);
    const bool ready = !complete && manager->IsCurrentAchievementStageComplete(type);
    const auto row = manager->GetCurrentAchievementData(type);
    const auto entry = manager->GetProfileAchievement(type);
    if (!row || !entry) throw sys::NullReferenceException();
    // A finished type shows three stars whatever the profile says; otherwise the claimed number is
    // used, so one claimed stage gives one star. The clamp below keeps the cast within the
    // selector's states.
    const int stars = complete ? 3 : entry->claimed;
    if (auto selector = InCell(cell, d.cellStarsSelector)) selector->SetCurrentState(static_cast<Stars>(std::clamp(stars, 0, 3)));
    if (!animateStars) {
        const std::shared_ptr<Animate> starNodes[] = {d.starOneAnimate, d.starTwoAnimate, d.starThreeAnimate};
        for (int star = 0; star < std::min(stars, 3); ++star)
            if (auto animate = InCell(cell, starNodes[star])) animate->SetAnimateState(Animate::State::End);
    }
    if (auto state = InCell(cell, d.cellStateSelector))
        state->SetCurrentState(complete ? CellState::Complete : ready ? CellState::ShowCollect : CellState::ShowProgress);
    hud_social::SetKey(InCell(cell, d.cellDescriptionText), hud_social::LocKey(LocalisationSheet, row->achievementId));
    auto progress = InCell(cell, d.cellProgress);
    // The collect layout has its own reward text and takes its target from amountDisplayed, while
    // the other two states use amount. A finished type has its bar fixed at full instead of asking
    // for the current stage's fraction.
    if (!ready) {
        if (auto reward = InCell(cell, d.cellRewardValueText)) reward->text.SetValue(std::to_string(row->hardCurrencyReward));
        if (auto target = InCell(cell, d.cellDescriptionTargetText)) target->text.SetValue(std::to_string(row->amount));
        if (progress) progress->SetProgress(complete ? 1.0f : manager->GetAchievementCurrentStageCompleteFraction(type));
        return;
    }
    if (auto reward = InCell(cell, d.collectRewardValueText)) reward->text.SetValue(std::to_string(row->hardCurrencyReward));
    if (auto target = InCell(cell, d.cellDescriptionTargetText)) target->text.SetValue(std::to_string(row->amountDisplayed));
    if (progress) progress->SetProgress(manager->GetAchievementCurrentStageCompleteFraction(type));
    if (!withCollectAction) return;
    if (auto button = InCell(cell, d.cellCollectButton)) {
        std::weak_ptr<AchievementCell> weakRecord = record;
        // Cleared first, because the cell can be drawn more than once and a second handler would
        // send the claim twice for one press.
        button->ClearPressedActionList();
        button->pressedAction.Subscribe([weakRecord]() {
            if (auto pressed = weakRecord.lock()) pressed->CollectButtonPressed();
        });
    }
}

// Sends the claim, starts the currency animation from the cell and redraws it. A press that
// arrives while the panel is closing is ignored.
void Achievements::Claim(AchievementType type) {
    if (closing || !hud) return;
    auto* manager = AchievementManager();
    // The stage being collected, read before the command collects it.
    const auto stage = manager->GetCurrentAchievementData(type);
    auto* session = hud->Session();
    if (!session || !stage) throw sys::NullReferenceException();
    auto command = session->CreateCommand<Common::ClaimAchievementCommand>();
    command->achievementType = IAchievementManager::GetAchievementTypeKey(type);
    command->type = type;
    session->SendMessage(command);
    auto record = achievementCells.at(type);
    auto transform = record->cell && AchievementPanelData ? InCell(*record->cell, AchievementPanelData->cellTransform) : nullptr;
    // The amount comes from the stage read at the top, since after the command the manager may
    // already report the next one.
    hud->Map()->Trigger(NotificationCurrencyAnimateToTarget("hard", hud_meta::StartOf(transform), stage->hardCurrencyReward,
                                                            false, nullptr, nullptr));
    // Dropping the handlers stops a further press on this button from claiming again.
    if (auto button = record->cell && AchievementPanelData ? InCell(*record->cell, AchievementPanelData->cellCollectButton)
                                                           : nullptr)
        button->ClearPressedActionList();
    InitialiseCell(type, true, false);
}

// Plays the star that matches the number of claimed stages: if a claim raises it from 1 to 2, the
// second star plays. A number outside 1 to 3 picks no star, and a type without a cell is passed
// over quietly.
void Achievements::AnimateStar(AchievementType type) {
    auto found = achievementCells.find(type);
    if (found == achievementCells.end() || !found->second->cell || !AchievementPanelData) return;
    const auto entry = AchievementManager()->GetProfileAchievement(type);
    if (!entry) return;
    auto& d = *AchievementPanelData;
    std::shared_ptr<Animate> star;
    if (entry->claimed == 1) star = d.starOneAnimate;
    if (entry->claimed == 2) star = d.starTwoAnimate;
    if (entry->claimed == 3) star = d.starThreeAnimate;
    if (auto animate = star ? InCell(*found->second->cell, star) : nullptr) animate->SetAnimateState(Animate::State::Forward);
}

void Achievements::OpenStore(Section section) {
    // The owner is copied before Close, so opening the store does not depend on what closing does
    // to the member.
    MapHud* owner = hud;
    Close();
    if (owner) owner->OpenStore(nullptr, section);
}

// The flag makes a second call do nothing, so the fade-out and the unload are started once. Input
// is turned off at once, while the unload waits for the fade and happens only if the panel still
// exists by then.
void Achievements::Close() {
    if (closing || hud == nullptr) return;
    closing = true;
    Panel::Close();
    if (AchievementPanelData && AchievementPanelData->rootCanvasGroup)
        AchievementPanelData->rootCanvasGroup->interactable.SetValue(false);
    std::weak_ptr<Panel> weak = Self();
    panels_detail::PlayThen(AchievementPanelData ? AchievementPanelData->panelFade : nullptr, Animate::State::Backward,
                            [weak]() {
                                if (auto self = weak.lock()) self->Unload(MapHudHideMode::Quick, false);
                            });
}

}  // namespace Fennmoor
