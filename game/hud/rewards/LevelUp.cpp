/*
 * Shows the level-up panel: it fades in, reveals a card for each building and junction the new
 * level unlocks, and fades out on a tap. Setup hooks up the handlers and starts the fade, whose
 * end leads to BuildCards; Refresh then starts the card animations one after another by their
 * delays. Close reverses the animations, and FinishClosing unloads the panel and runs the
 * completion action. The closing and finished flags make both closing steps happen once, whichever
 * of a tap, a failure or an animation event gets there first.
 */
#include "game/hud/rewards/LevelUp.hpp"

#include "framework/ui/nodes/UiDataStorageNodeList.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/data/records/settings/DataStorageGlobal.hpp"
#include "game/data/records/town/DataStorageBuilding.hpp"
#include "game/hud/panels/PanelAnimation.hpp"
#include "game/hud/rewards/ChestOpening.hpp"
#include "game/ui/panels/UiDataPanels.hpp"

namespace Fennmoor {

using Hud = MapManager::MapHud;
using Animate = Quorvale::Ui::UiDataStorageNodeAnimate;
using Banner = selector_states::LevelUpAnimation;
using CardState = selector_states::LevelUpCard;
using Cell = Quorvale::Ui::UiDataStorageNodeCell;
using ActionState = Quorvale::Ui::UiDataStorageNode::ActionState;

namespace {
// Cards start at 0.1, 1.1, 2.1 seconds and so on, with junction cards carrying on the same series
// after the buildings.
constexpr float kFirstCardDelay = 0.1f;
constexpr float kCardGap = 1.0f;

// The end flag picks the end of the playback to wait for: true goes with the forward fade in
// Setup, false with the backward fade in Close.
void Once(const std::shared_ptr<Animate>& animate, bool end, std::function<void()> action) {
    panels_detail::OnceAt(animate, end, std::move(action));
}

// A missing or zero-length animation is treated as one that will not report reaching its end, so
// callers go on at once instead of waiting for it.
bool Plays(const std::shared_ptr<Animate>& animate) { return animate && animate->AnimationLength() > 0.0f; }
}  // namespace

Hud::LevelUp::LevelUp(std::shared_ptr<Quorvale::IScene> uiScene, Quorvale::Ui::UiDataStorage* uiData)
    : Panel(std::move(uiScene), uiData) {
    LevelUpData = GetPanelData<UiDataPanelLevelUp>();
}

// The lower bound is exclusive and the upper inclusive: from 3 to 5 gives the buildings of tiers 4
// and 5. Without a data manager the result is empty.
std::vector<std::string> Hud::LevelUp::GetUnlockedCards(int previousLevel, int cityLevel) const {
    std::vector<std::string> unlocked;
    auto* data = hud ? hud->DataManager() : nullptr;
    if (!data) return unlocked;
    for (const auto& entry : data->BuildingMap())
        if (entry.Value && previousLevel < entry.Value->cardTier && entry.Value->cardTier <= cityLevel)
            unlocked.push_back(entry.Key);
    return unlocked;
}

void Hud::LevelUp::Setup(MapHud* owner, int cityLevel, std::function<void()> displayedAction) {
    Panel::Setup(owner);
    level = cityLevel;
    auto& d = *LevelUpData;
    // The handlers below may be called after the panel is gone; they test this token before they
    // touch any member.
    std::weak_ptr<bool> live = alive;
    if (d.rootButton)
        d.rootButton->pressedAction.Subscribe([this, live]() {
            // A junction's unlock animation plays over the panel: taps wait for it.
            if (live.lock() && hud && !hud->Map()->JunctionAnimationLoading()) Close();
        });
    if (d.levelUpAnimation) {
        // Held weakly because the banner stores this handler itself, and a strong pointer would
        // keep it alive for good.
        std::weak_ptr<UiDataStorageNodeSelectorLevelUpAnimation> weakBanner = d.levelUpAnimation;
        d.levelUpAnimation->AddStateCompleteAction([this, live, weakBanner, displayedAction](Banner state) {
            if (!live.lock()) return ActionState::Continue;
            if (state == Banner::Appear) {
                if (displayedAction) displayedAction();
                if (auto banner = weakBanner.lock()) banner->SetCurrentState(Banner::Idle);
            } else if (state == Banner::Disappear && LevelUpData->fadeAnimate) {
                LevelUpData->fadeAnimate->SetAnimateState(Animate::State::Backward);
            }
            return ActionState::Continue;
        });
    }
    // The level is counted from zero, so level 4 is shown as 5.
    if (d.cityLevelText) d.cityLevelText->text.SetValue(Quorvale::Localisation::LocalisationString(std::to_string(level + 1)));
    // With a span of one level only buildings whose tier equals the new level are listed.
    const auto buildings = GetUnlockedCards(level - 1, level);
    // Input stays blocked during the fade in; BuildCards lifts the block, and Close does so if it
    // comes first.
    if (auto* ui = Manager()) inputBlocker = ui->BlockInput();
    if (!Plays(d.fadeAnimate)) {
        // Nothing to play yet: shown at once, and faded back on close.
        if (d.fadeAnimate) d.fadeAnimate->SetAnimateState(Animate::State::End);
        BuildCards(buildings);
        return;
    }
    // Registered before the fade is started, so its end cannot be missed. A panel that began to
    // close during the fade builds no cards.
    Once(d.fadeAnimate, true, [this, live, buildings]() {
        if (live.lock() && !closing) BuildCards(buildings);
    });
    d.fadeAnimate->SetAnimateState(Animate::State::Forward);
}

// The card is queued with its timer at zero; its animation is started later by Refresh. A missing
// manager or list throws, which BuildCards catches.
std::shared_ptr<Cell> Hud::LevelUp::AddCard(float delay) {
    auto* ui = Manager();
    if (!ui || !LevelUpData->cardList) throw sys::NullReferenceException();
    auto cell = ui->CloneListElement<Cell>(*this, *LevelUpData->cardList, std::string(), false);
    cardList.push_back({cell, delay, 0.0f});
    return cell;
}

void Hud::LevelUp::BuildCards(const std::vector<std::string>& buildings) {
    // Lifted before anything that can throw, so a failure below does not leave the input blocked.
    inputBlocker.reset();
    auto& d = *LevelUpData;
    auto* data = hud->DataManager();
    float delay = kFirstCardDelay;
    try {
        if (!data) throw sys::NullReferenceException();
        for (const auto& id : buildings) {
            auto cell = AddCard(delay);
            delay += kCardGap;
            const auto& building = data->BuildingMap().Item(id);
            const int rarity = hud_rewards::UiRarity(*data->Globals(), building->cardRarity);
            // The rarity comes back as 0 to 2 and is cast directly, so the states for the three
            // rarities must keep those values in that order.
            if (auto selector = d.cardRaritySelector
                                    ? cell->FindNode<UiDataStorageNodeSelectorLevelUpCard>(d.cardRaritySelector.get())
                                    : nullptr)
                selector->SetCurrentState(static_cast<CardState>(rarity));
            if (auto name = d.cardName ? cell->FindNode<Quorvale::Ui::UiDataStorageNodeText>(d.cardName.get()) : nullptr)
                name->text.SetValue(Quorvale::Localisation::LocalisationString(building->LocalisationId()));
            if (auto image = d.cardImage
                                 ? cell->FindNode<Quorvale::Ui::UiDataStorageNodeImageReference>(d.cardImage.get())
                                 : nullptr)
                image->SetReference(data->GetAssetName(hud->GetBuildingSpriteParameters(id, 1)));
        }
        auto* accessor = hud->GameSession();
        // Without a game session there are no junction cards, but the building cards stay.
        for (int junction = 0; accessor && junction < data->MaximumJunctionCount(); ++junction) {
            if (!accessor->CanUnlockJunction(junction, level)) continue;
            auto cell = AddCard(delay);
            delay += kCardGap;
            if (auto selector = d.cardRaritySelector
                                    ? cell->FindNode<UiDataStorageNodeSelectorLevelUpCard>(d.cardRaritySelector.get())
                                    : nullptr)
                selector->SetCurrentState(CardState::JunctionUnlock);
        }
    } catch (const std::exception& error) {
        // The level stays reached; the panel goes rather than holding the map.
        Quorvale::DebugLogging::LogError(LogCategory, error.what());
        Close();
    }
}

void Hud::LevelUp::Refresh() {
    const float deltaTime = Manager() ? Manager()->DeltaTime() : 0.0f;
    for (auto& card : cardList) {
        // A timer past its delay marks a card already started, so each is started once. With a
        // delay of 0.1 and frames of 0.04 the timer reads 0.04, 0.08, 0.12, and the card starts on
        // the third.
        if (card.delayTimer > card.delayDuration) continue;
        card.delayTimer += deltaTime;
        if (card.delayTimer > card.delayDuration && LevelUpData->cardAnimate && card.cell)
            if (auto animate = card.cell->FindNode<Animate>(LevelUpData->cardAnimate.get()))
                animate->SetAnimateState(Animate::State::Forward);
    }
}

void Hud::LevelUp::OpenStore(Section) { throw sys::NotImplementedException(); }

void Hud::LevelUp::Close() {
    if (closing) return;
    closing = true;
    inputBlocker.reset();
    Panel::Close();
    auto& d = *LevelUpData;
    std::weak_ptr<bool> live = alive;
    // A fade still at its start has no way back to play, so waiting for it to reach the start
    // could leave the panel open; such a panel is finished directly.
    const bool fades = Plays(d.fadeAnimate) && d.fadeAnimate->NormalizedPlaybackTime() > 0.0f;
    if (fades)
        Once(d.fadeAnimate, false, [this, live]() {
            if (live.lock()) FinishClosing();
        });
    if (d.levelUpAnimation) d.levelUpAnimation->SetCurrentState(Banner::Disappear);
    if (d.fadeAnimate) d.fadeAnimate->SetAnimateState(Animate::State::Backward);
    for (const auto& card : cardList)
        if (card.cell && d.cardAnimate)
            if (auto animate = card.cell->FindNode<Animate>(d.cardAnimate.get()))
                animate->SetAnimateState(Animate::State::Backward);
    // Taps are shut off while the panel fades out.
    if (d.rootCanvasGroup) d.rootCanvasGroup->interactable.SetValue(false);
    // Kept as the last step, because FinishClosing unloads the panel that the lines above still
    // use.
    if (!fades) FinishClosing();
}

void Hud::LevelUp::FinishClosing() {
    if (finished) return;
    finished = true;
    // Taken out of the member first, so it can run after Unload without reading the panel, and the
    // caller goes on only once the unload has been requested.
    auto done = std::exchange(completionAction, nullptr);
    Unload(MapHudHideMode::Quick, false);
    if (done) done();
}

}  // namespace Fennmoor
