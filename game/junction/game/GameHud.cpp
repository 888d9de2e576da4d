/*
 * Drives the junction game's HUD by writing states and values into the data nodes of a panel that
 * loads asynchronously. Once the panel arrives, the buttons are wired, two pools of icons are
 * cloned and any traffic light state told earlier is applied; until then, calls that need the
 * panel return without effect. The game feeds figures in through Update, and button presses go
 * back out as events. Callbacks that wait on loading hold a weak token, so they do nothing once
 * the HUD is gone.
 */
#include "game/junction/game/GameHud.hpp"

#include <cmath>

#include "engine/core/camera/camera.hpp"
#include "engine/core/scene/object.hpp"
#include "engine/core/scene/transform.hpp"
#include "engine/core/time/runtime.hpp"
#include "engine/lang/maths.hpp"
#include "framework/assets/AssetManager.hpp"
#include "framework/audio/AudioClipProperties.hpp"
#include "framework/audio/NotificationPlayAudioClip.hpp"
#include "framework/core/execution/DefaultAsynchronousOperation.hpp"
#include "framework/core/managers/SceneInitialiser.hpp"
#include "framework/ui/nodes/UiDataStorageNodeList.hpp"
#include "game/audio/FennmoorAudioManager.hpp"
#include "game/junction/JunctionNotifications.hpp"
#include "game/ui/panels/UiDataPanels.hpp"

namespace Fennmoor {

namespace {

using Animate = Quorvale::Ui::UiDataStorageNodeAnimate;
using State = Animate::State;
using Toggle = Quorvale::Ui::selector_detail::ToggleState;

// Finds the clone's counterpart of a node in the template cell, so that each icon animates its own
// nodes and not the template's. The first match is taken, and null is returned when there is none,
// which the icons tolerate.
template <class T>
std::shared_ptr<T> Match(const Quorvale::Ui::UiDataStorageNodeCell& cell, const std::shared_ptr<T>& templateNode) {
    auto found = cell.FindNodes<T>(templateNode.get());
    return found.Count() > 0 ? found[0] : nullptr;
}

// Panel nodes are optional, so a missing animation is skipped.
void SetState(const std::shared_ptr<Animate>& animate, State state) {
    if (animate) animate->SetAnimateState(state);
}

}  // namespace

GameHud::AnimatedIcon::AnimatedIcon(std::shared_ptr<Quorvale::Ui::UiDataStorageNodeCell> iconCell,
                                    std::shared_ptr<Animate> animate, std::shared_ptr<Quorvale::Ui::UiDataStorageNodeList> iconList)
    : cell(std::move(iconCell)), animateData(std::move(animate)), list(std::move(iconList)) {
    // Without all three parts no end handler is set, and the icon's cell is then not hidden when
    // its animation ends.
    if (!animateData || !list || !cell) return;
    // The handler is stored in the animation node, so strong pointers could keep the cell and list
    // alive through their own node. The icon itself is not captured because it is moved into a
    // vector after construction, which would leave the pointer dangling.
    std::weak_ptr<Quorvale::Ui::UiDataStorageNodeList> weakList = list;
    std::weak_ptr<Quorvale::Ui::UiDataStorageNodeCell> weakCell = cell;
    animateData->reachedEndOfPlaybackEvent.Subscribe([weakList, weakCell] {
        auto shown = weakList.lock();
        auto own = weakCell.lock();
        if (shown && own) shown->DisableNode(own);
    });
}

// The searches for a free icon depend on this: an icon can be reused as soon as its node has left
// the forward state.
bool GameHud::AnimatedIcon::IsPlaying() const { return animateData && animateData->AnimateState() == State::Forward; }

void GameHud::AnimatedIcon::Play() {
    if (list && cell) list->EnableNode(cell);
    // Rewinds first, so a reused icon plays from the beginning.
    SetState(animateData, State::Start);
    SetState(animateData, State::Forward);
}

// This hides the base Play and is not virtual, so it must be called on the derived type for the
// position to be set.
void GameHud::PassedJunctionIcon::Play(const sys::Vector3& screenPosition) {
    AnimatedIcon::Play();
    if (transformData) transformData->screenPosition.SetValue(screenPosition);
}

void GameHud::BonusIcon::Play(BonusType bonusType) {
    AnimatedIcon::Play();
    if (selectorData) selectorData->SetCurrentState(bonusType);
    CurrentBonusType = bonusType;
}

GameHud::GameHud(Quorvale::Manager& ownerManager, Quorvale::Ui::UiManager* ui, FennmoorAudioManager* audioManager,
                 bool event, std::string coinAsset, std::string iconAsset)
    : owner(ownerManager),
      uiManager(ui),
      audio(audioManager),
      eventGame(event),
      eventCoinAsset(std::move(coinAsset)),
      eventIconAsset(std::move(iconAsset)) {
    // Listening starts before the panel is loaded; a bonus that arrives earlier finds an empty
    // icon pool and is dropped.
    owner.Listen<NotificationMiniGameBonus>(this, [this](const NotificationMiniGameBonus& bonus) { OnBonus(bonus.BonusType); });
    if (audio != nullptr) {
        // Cached up front under the name that OnBonus later plays it by.
        auto clip = std::make_shared<Quorvale::AudioManagement::AudioClipProperties>(bonusAudioClipName, 0.0f, false);
        clip->volume = 0.5f;
        audio->CacheClip(clip, IconCount);
    }
}

GameHud::~GameHud() {
    *alive = false;
    // An exception that leaves a destructor ends the program, so it has to be caught here.
    try {
        owner.StopListener(this);
    } catch (const sys::Exception&) {
        // The scene's bus is gone already: nothing listens any more.
    }
}

void GameHud::Load() {
    if (uiManager == nullptr) return;
    // Expires together with the HUD, so a panel that finishes loading later does not reach a
    // destroyed object through the captured this.
    std::weak_ptr<bool> live = alive;
    auto operation = std::make_shared<Quorvale::DefaultAsynchronousOperation<std::shared_ptr<Quorvale::Ui::UiManager::Panel>>>(
        [this, live](std::shared_ptr<Quorvale::Ui::UiManager::Panel> panel) {
            if (live.lock()) OnPanelLoaded(panel);
        });
    uiManager->Load<Quorvale::Ui::UiManager::Panel>(PanelName, operation, nullptr, nullptr, false);
}

void GameHud::OnPanelLoaded(const std::shared_ptr<Quorvale::Ui::UiManager::Panel>& panel) {
    // Kept even when the record turns out to be missing, so that Close can still close the panel.
    uiPanel = panel;
    panelData = panel ? panel->GetPanelData<UiDataPanelGameHud>() : nullptr;
    if (!panelData) {
        Quorvale::DebugLogging::LogError(LogCategory, "The game HUD panel has no UiDataPanelGameHud record");
        return;
    }
    if (panelData->startButton) panelData->startButton->pressedAction.Subscribe([this] { OnStartButton(); });
    if (panelData->backButton) panelData->backButton->pressedAction.Subscribe([this] { BackButtonPressedEvent.Raise(); });
    // Builds both pools once, with cells named "passed0" to "passed11" and "bonus0" to "bonus11",
    // so nothing is cloned during play. A cell that can't be cloned is left out and its pool is
    // simply smaller.
    for (int i = 0; i < IconCount; ++i) {
        if (panelData->junctionPassedCellList) {
            auto cell = uiManager->CloneListElement<Quorvale::Ui::UiDataStorageNodeCell>(
                *uiPanel, *panelData->junctionPassedCellList, "passed" + std::to_string(i), true);
            if (cell) {
                PassedJunctionIcon icon(cell, Match(*cell, panelData->passedJunctionAnimate), panelData->junctionPassedCellList);
                icon.transformData = Match(*cell, panelData->passedJunctionTransform);
                passedJunctionIcons.push_back(std::move(icon));
            }
        }
        if (panelData->bonusIconCellList) {
            auto cell = uiManager->CloneListElement<Quorvale::Ui::UiDataStorageNodeCell>(
                *uiPanel, *panelData->bonusIconCellList, "bonus" + std::to_string(i), true);
            if (cell) {
                BonusIcon icon(cell, Match(*cell, panelData->bonusIconAnimate), panelData->bonusIconCellList);
                icon.selectorData = Match(*cell, panelData->bonusIconSelector);
                bonusIcons.push_back(std::move(icon));
            }
        }
    }
    if (trafficLightInGoState) UpdateTrafficLight(*trafficLightInGoState);
    if (panelData->startAnimationSelector) panelData->startAnimationSelector->SetCurrentState(selector_states::ContinueButtonAnimation::Bounce);
    if (auto slide = panelData->startButtonSlide) {
        // Bounces until OnStartButton turns the looping off.
        slide->looping = true;
        slide->SetAnimateState(State::Forward);
    }
    // An ordinary game only switches the piggy bank on; an event game switches it off and puts in
    // its own coin, icon and currency prefix.
    if (!eventGame) {
        if (panelData->piggyBankSelector) panelData->piggyBankSelector->SetCurrentState(Toggle::On);
        return;
    }
    if (panelData->coinImage) panelData->coinImage->imageReference.SetValue(eventCoinAsset);
    if (panelData->iconImage) panelData->iconImage->imageReference.SetValue(eventIconAsset);
    if (panelData->piggyBankSelector) panelData->piggyBankSelector->SetCurrentState(Toggle::Off);
    if (panelData->scoreText) panelData->scoreText->prefix.SetValue(EventCurrencyPrefix);
}

void GameHud::OnStartButton() {
    // The first press only.
    if (startPressed) return;
    // Set before the event, so a handler that leads back here can't start the game twice.
    startPressed = true;
    startButtonPressedEvent.Raise();
    // Checked after the event because a handler may have closed the HUD, which drops the panel
    // data.
    if (!panelData) return;
    if (panelData->startAnimationSelector) panelData->startAnimationSelector->SetCurrentState(selector_states::ContinueButtonAnimation::Slide);
    if (auto slide = panelData->startButtonSlide) {
        // Looping must end first, or the slide would repeat instead of running once from its
        // start.
        slide->looping = false;
        slide->SetAnimateState(State::Start);
        slide->SetAnimateState(State::Forward);
    }
    // Run opposite to the end of the game, where HideMainGameplayHud and DisplayEndMainGameplay
    // play the score box and the light forward.
    SetState(panelData->scoreBoxSlide, State::Backward);
    SetState(panelData->trafficLightFade, State::Backward);
    SetState(panelData->backButtonSlide, State::Backward);
}

void GameHud::DisplayFennMode() {
    if (!panelData) return;
    using Animation = selector_states::ContinueButtonAnimation;
    if (panelData->continueAnimationSelector) panelData->continueAnimationSelector->SetCurrentState(Animation::Slide);
    if (auto slide = panelData->continueButtonSlide) {
        slide->looping = false;
        // The slide in is the slide out played in reverse: jump to the end, then run backward.
        // Arriving at the start therefore means that the button is in place.
        slide->SetAnimateState(State::End);
        // Slid in: the button bounces.
        if (!continueSlideSubscription) {
            continueSlideSubscription = slide->reachedStartOfPlaybackEvent.Subscribe([this] {
                auto& button = *panelData->continueButtonSlide;
                // Removes itself before the bounce begins, because the bounce loops on this same
                // node and must not run the handler again.
                if (continueSlideSubscription) button.reachedStartOfPlaybackEvent.Unsubscribe(*continueSlideSubscription);
                continueSlideSubscription.reset();
                if (auto selector = panelData->continueAnimationSelector) selector->SetCurrentState(Animation::Bounce);
                button.looping = true;
                button.SetAnimateState(State::Forward);
            });
        }
        slide->SetAnimateState(State::Backward);
    }
    // The stored subscription keeps a repeated display from adding a second handler, which would
    // raise the continue event twice for one press.
    if (panelData->continueButton && !continueSubscription)
        continueSubscription = panelData->continueButton->pressedAction.Subscribe([this] { OnContinueButton(); });
}

void GameHud::OnContinueButton() {
    // FennModeController's handler already calls HideFennMode through this event. The call below
    // then finds both subscriptions gone and only replays the slide; it also hides the button when
    // no controller is listening.
    ContinueButtonPressedEvent.Raise();
    HideFennMode();
}

void GameHud::HideFennMode() {
    if (!panelData) return;
    if (panelData->continueAnimationSelector)
        panelData->continueAnimationSelector->SetCurrentState(selector_states::ContinueButtonAnimation::Slide);
    auto slide = panelData->continueButtonSlide;
    if (slide) {
        // When hidden during the slide in, the pending bounce has to be cancelled before the node
        // is moved to its start, the very point that handler waits for.
        if (continueSlideSubscription) slide->reachedStartOfPlaybackEvent.Unsubscribe(*continueSlideSubscription);
        continueSlideSubscription.reset();
        slide->looping = false;
        slide->SetAnimateState(State::Start);
    }
    if (panelData->continueButton && continueSubscription)
        panelData->continueButton->pressedAction.Unsubscribe(*continueSubscription);
    // Emptied so that the next DisplayFennMode subscribes again.
    continueSubscription.reset();
    // Comes after the rewind above, so the button slides out from its resting place.
    if (slide) slide->SetAnimateState(State::Forward);
}

void GameHud::Update(float laneFullTimerProgress, int miniGameProgress) {
    if (!panelData) return;
    // Shows 0 as long as no statistics have been set.
    const int main = sessionStatistics ? sessionStatistics->CashCollectedIgnoringBonuses() : 0;
    // The text is written when the money changes, not every frame.
    if (panelData->scoreText && main != shownMainMoney) {
        panelData->scoreText->text.SetValue(std::to_string(main));
        // Empty until the first write, and an empty optional differs from every number, so a
        // starting sum of 0 is written too.
        shownMainMoney = main;
    }
    if (panelData->laneFullProgress) panelData->laneFullProgress->SetProgress(laneFullTimerProgress);
    // Progress comes in percent, so 45 fills the bar to 0.45.
    if (panelData->scoreProgress) panelData->scoreProgress->SetProgress(static_cast<float>(miniGameProgress) / 100.0f);
    // One pop a frame, so a jump of several points pops on several frames.
    if (miniGameProgress >= previousProgress + 1) {
        // Counting starts at 1, so progress 0 or 1 pops nothing. A jump from 1 to 4 pops on three
        // frames in a row, as the counter goes to 2, 3 and 4.
        ++previousProgress;
        if (auto pop = panelData->scoreTextAnimate) {
            pop->SetAnimateState(State::Forward);
            // The node is the same for each pop, so without this a further handler would pile up
            // every time. It removes any other subscriber to this event as well.
            pop->reachedEndOfPlaybackEvent.Clear();
            // Weak because the node stores the handler, and a strong pointer would make the node
            // own itself.
            std::weak_ptr<Animate> weak = pop;
            pop->reachedEndOfPlaybackEvent.Subscribe([weak] {
                if (auto node = weak.lock()) node->SetAnimateState(State::Start);
            });
        }
    }
    if (calmWobbleAnimation) {
        if (auto wobble = panelData->almostCompleteWobbleAnimate) {
            const float dt = static_cast<float>(engine::Time::deltaTime());
            // Moves the speed a share of the way to zero each frame, for a gradual calming. At a
            // frame time of 0.02 the share is 0.02 * 2.25 = 0.045, so a speed of 1 becomes 0.955.
            wobble->SetAnimationTimeScale(sys::Mathf::Lerp(wobble->animationTimeScale(), 0.0f, dt * calmWobbleAnimationSpeed));
        }
    }
}

void GameHud::UpdateTrafficLight(bool inGoState) {
    // Stored before the panel is checked, so that OnPanelLoaded can apply a state told too early.
    trafficLightInGoState = inGoState;
    if (panelData && panelData->trafficLightState)
        panelData->trafficLightState->SetCurrentState(inGoState ? selector_states::TrafficLightState::Go
                                                                : selector_states::TrafficLightState::Stop);
}

void GameHud::DisplayLaneFullTimer() {
    if (!panelData) return;
    SetState(panelData->laneFullTimerAnimateIn, State::Forward);
    SetState(panelData->laneFullGlowAnimateIn, State::Forward);
}

void GameHud::HideLaneFullTimer() {
    if (!panelData) return;
    // Jumps back to the start instead of playing backward, so the warning goes at once.
    SetState(panelData->laneFullTimerAnimateIn, State::Start);
    SetState(panelData->laneFullGlowAnimateIn, State::Start);
}

void GameHud::PlayPassedJunctionIcon(const sys::Vector3& worldPosition) {
    // Uses the first idle icon; when all of them are playing, this vehicle gets none.
    for (PassedJunctionIcon& icon : passedJunctionIcons) {
        if (icon.IsPlaying()) continue;
        engine::Camera* camera = engine::Camera::main();
        icon.Play(camera ? camera->WorldToScreenPoint(worldPosition) : worldPosition);
        return;
    }
}

void GameHud::OnBonus(BonusType type) {
    for (BonusIcon& icon : bonusIcons) {
        if (icon.IsPlaying()) continue;
        icon.Play(type);
        const double now = engine::Time::time();
        // Limits the sound, not the icon. For bonuses at 10.0, 10.1 and 10.3 seconds the first and
        // third sound: the silent one does not move the stored time, so 0.3 seconds have passed by
        // the third.
        if (now - timeLastBonusAudioPlayed > minBonusAudioClipSeparationTime) {
            if (audio != nullptr) audio->PlayCachedClip(bonusAudioClipName, 0.0f);
            timeLastBonusAudioPlayed = now;
        }
        return;
    }
}

void GameHud::ShowCashVanIcon() {
    if (panelData) SetState(panelData->animateCashVanBonusIcon, State::Forward);
}

void GameHud::EnableAlmostCompleteWobbleMode(bool enable) {
    if (!panelData) return;
    if (!enable) {
        // Does not stop the wobble but leaves it to Update to slow it down frame by frame.
        calmWobbleAnimation = true;
        return;
    }
    if (auto wobble = panelData->almostCompleteWobbleAnimate) {
        wobble->SetAnimateState(State::Forward);
        // The wobble is started but held still; SetAlmostCompleteFraction then gives it speed, so
        // it should be called after enabling.
        wobble->SetAnimationTimeScale(0.0f);
    }
}

void GameHud::SetAlmostCompleteFraction(float fraction) {
    // The fraction is the playback speed itself: 0.5 wobbles at half speed.
    if (panelData && panelData->almostCompleteWobbleAnimate) panelData->almostCompleteWobbleAnimate->SetAnimationTimeScale(fraction);
}

// Leaves the score box alone, which goes only with HideMainGameplayHud.
void GameHud::DisplayEndMainGameplay(GameState gameState) {
    if (!panelData) return;
    SetState(panelData->trafficLightFade, State::Forward);
    SetState(panelData->animateCashVanBonusIcon, State::Backward);
    if (panelData->miniGameOutcomeSelector) panelData->miniGameOutcomeSelector->SetCurrentState(gameState);
    HideLaneFullTimer();
}

void GameHud::HideMainGameplayHud() {
    if (panelData) SetState(panelData->scoreBoxSlide, State::Forward);
}

void GameHud::LoadParticleAsset(const sys::Vector3& position, std::function<void()> completionAction) {
    auto* initialiser = owner.Initialiser();
    auto* scene = dynamic_cast<Quorvale::SceneInitialiser*>(initialiser);
    auto* assets = scene ? dynamic_cast<Quorvale::AssetManagement::AssetManager*>(scene->AssetManager()) : nullptr;
    // Without an asset manager there is no effect, and the completion is not run either.
    if (assets == nullptr) return;
    Quorvale::Manager* bus = &owner;
    // The callback reaches the owner's bus through a plain pointer, so it checks this token before
    // using it.
    std::weak_ptr<bool> live = alive;
    auto placed = [bus, live, position, completion = std::move(completionAction)](engine::SceneObject* copy) {
        // A failed clone ends here too, without sound or completion.
        if (!live.lock() || copy == nullptr) return;
        // Placed while still inactive, so the effect does not appear at another spot first.
        copy->transform().SetPosition(position);
        copy->SetActive(true);
        auto clip = std::make_shared<Quorvale::AudioManagement::AudioClipProperties>("fireworks1", 0.0f, false);
        clip->volume = 1.0f;
        try {
            bus->Trigger(Quorvale::NotificationPlayAudioClip(clip, nullptr, 0.0f));
        } catch (const sys::Exception& e) {
            // A mixer missing from the data: the effect stands and the completion runs all the same.
            Quorvale::DebugLogging::LogError(LogCategory, std::string("The celebration did not sound: ") + e.what());
        }
        if (completion) completion();
    };
    assets->template CloneAsset<engine::SceneObject>(
        "prefab_vfx_building_upgrade",
        std::make_shared<Quorvale::DefaultAsynchronousOperation<engine::SceneObject*>>(std::move(placed)), nullptr);
}

void GameHud::Close() {
    // Must come before the reset, since the manager needs the panel to close it.
    if (uiManager != nullptr && uiPanel) uiManager->Close(uiPanel);
    uiPanel.reset();
    panelData.reset();
    // Forgotten so that a newly loaded panel gets its money text even if the sum is unchanged.
    shownMainMoney.reset();
    // The icons share ownership of the closed panel's nodes, so they are released with it; a later
    // load builds new pools.
    passedJunctionIcons.clear();
    bonusIcons.clear();
}

}  // namespace Fennmoor
