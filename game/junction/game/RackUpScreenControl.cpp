/*
 * Drives the results panel through a chain of callbacks: Display starts the wipe, then come the
 * count, the van offer, an optional bonus round through the same count code, the chest and the
 * continue button. A step queues animations with PlayRequest and hooks the next step with AtEnd or
 * AtStart; OnUpdate starts the queue a frame later, so the chain stands still without updates. The
 * current round is read from the panel's money type selector, not from a field. SetServices must
 * come before Load, and the panel must have arrived before Display. An event game leaves out the
 * van and the chest.
 */
#include "game/junction/game/RackUpScreenControl.hpp"

#include <algorithm>

#include "engine/core/camera/camera.hpp"
#include "engine/core/scene/scene_format.hpp"
#include "engine/core/time/runtime.hpp"
#include "framework/audio/AudioClipProperties.hpp"
#include "framework/audio/AudioSourceHandle.hpp"
#include "framework/core/execution/DefaultAsynchronousOperation.hpp"
#include "framework/core/touch/TouchManager.hpp"
#include "framework/data/localisation/LocalisationHelper.hpp"
#include "game/audio/FennmoorAudioManager.hpp"
#include "game/junction/MiniGameSceneSoundController.hpp"
#include "game/junction/game/GameHud.hpp"
#include "game/junction/shared/SharedNotifications.hpp"
#include "game/ui/panels/UiDataPanels.hpp"

namespace Fennmoor {

namespace {

using State = Quorvale::Ui::UiDataStorageNodeAnimate::State;
using Toggle = Quorvale::Ui::selector_detail::ToggleState;
using Stars = selector_states::RackupStars;
using MoneyType = selector_states::RackupMoneyType;
using Stage = selector_states::RackUpScreenStage;
using VanAnimation = selector_states::CashVanAnimation;

}  // namespace

// Of this class's own fields only the scene setting is copied; panel, figures, queues and event
// subscribers start afresh. The listener base is named because a virtual base is constructed by
// the most derived class.
RackUpScreenControl::RackUpScreenControl(const RackUpScreenControl& other)
    : Quorvale::NotificationManagement::INotificationListener(), ComponentT(other), starAnimationLength(other.starAnimationLength) {}

void RackUpScreenControl::Describe(sys::TypeBuilder<RackUpScreenControl>& t) {
    t.Named("Fennmoor.RackUpScreenControl", "Fennmoor");
    t.Field("starAnimationLength", &RackUpScreenControl::starAnimationLength);
}

void RackUpScreenControl::SetServices(Quorvale::Ui::UiManager* ui, FennmoorAudioManager* audioManager, bool event) {
    uiManager = ui;
    audio = audioManager;
    eventGame = event;
}

// Does nothing without a UI manager. The update registration is tested first, so a second Load
// does not register twice.
void RackUpScreenControl::Load() {
    if (uiManager == nullptr) return;
    engine::Ref<RackUpScreenControl> self(this);
    auto operation = std::make_shared<Quorvale::DefaultAsynchronousOperation<std::shared_ptr<Quorvale::Ui::UiManager::Panel>>>(
        [self](std::shared_ptr<Quorvale::Ui::UiManager::Panel> panel) {
            // The panel may arrive after this component is gone; the Ref then tests false and the
            // answer is dropped.
            if (self) self->OnPanelLoaded(panel);
        });
    uiManager->Load<Quorvale::Ui::UiManager::Panel>(PanelName, operation, nullptr, nullptr, false);
    if (!IsRegisteredForUpdate(Quorvale::Execution::UpdateType::Update)) RegisterForUpdate(Quorvale::Execution::UpdateType::Update);
}

// A missing panel or one without the expected record leaves panelData null. Display and the steps
// that touch the panel test for that and return, so the screen stays idle rather than failing.
void RackUpScreenControl::OnPanelLoaded(const std::shared_ptr<Quorvale::Ui::UiManager::Panel>& panel) {
    rackupPanel = panel;
    panelData = panel ? panel->GetPanelData<UiDataPanelRackUpScreen>() : nullptr;
    if (!panelData) {
        Quorvale::DebugLogging::LogError(LogCategory, "The results panel has no UiDataPanelRackUpScreen record");
        return;
    }
    if (panelData->screenStageSelector) panelData->screenStageSelector->SetCurrentState(Stage::Hidden);
    if (audio == nullptr) return;
    // The clips are cached here because PlayClip and the van's siren play from the cache. Only the
    // siren loop gets true as its last argument; it runs until its handle is cancelled.
    for (const char* name : {"cash_van_siren_loop", "cash_van_siren_short", "cash_van_siren_off", "chest1"}) {
        auto clip = std::make_shared<Quorvale::AudioManagement::AudioClipProperties>(name, 0.0f, std::string(name) == "cash_van_siren_loop");
        audio->CacheClip(clip, 1);
    }
}

void RackUpScreenControl::Close() {
    StopTapListening();
    if (uiManager != nullptr && rackupPanel) uiManager->Close(rackupPanel);
    // Dropping panelData also halts steps such as CountUp and Chest that an animation may still
    // call, since they test it first.
    rackupPanel.reset();
    panelData.reset();
    currentPlayingAnimations.clear();
    pendingPlays.clear();
}

// Takes effect when the main count ends, so it must be called before then. The soft value is what
// a purchase adds to the player's money, the hard value what it costs.
void RackUpScreenControl::SetCashVanValues(int softValue, int hardValue) {
    displayCashVan = true;
    cashVanSoftValue = softValue;
    cashVanHardPrice = hardValue;
}

void RackUpScreenControl::SetReceivedChest(ChestType chestType) {
    hasReceivedChest = true;
    receivedChestType = chestType;
}

void RackUpScreenControl::SetNoChestReason(NoChestReason reason) { reasonNoChestReceived = reason; }

void RackUpScreenControl::CompleteFailed() {
    completeFailed = true;
    // Lifting the delay lets a screen waiting in HideScore go on at its next update. Chest tests
    // completeFailed before the received chest, so the failure wins even if a chest was set.
    delayChestReveal = false;
}

void RackUpScreenControl::PlayClip(const std::string& name) {
    if (audio != nullptr) audio->PlayCachedClip(name, 0.0f);
}

// Only queues the set. Because playback starts in a later OnUpdate, a step can call AtEnd after
// PlayRequest and still not miss the end event.
void RackUpScreenControl::PlayRequest(std::vector<std::shared_ptr<Animate>> animations) {
    pendingPlays.push_back(std::move(animations));
}

// Subscribes to one of the node's events for a single firing. The handler needs its own
// subscription id, which exists only after Subscribe returns, hence the shared holder filled in
// afterwards. The node is held weakly, as a strong pointer stored in its own event would keep it
// alive.
void RackUpScreenControl::Once(const std::shared_ptr<Animate>& animate, sys::Event<> Animate::*event, std::function<void()> action) {
    if (!animate) {
        // A panel without the node: the chain goes on rather than stop.
        pendingCalls.push_back(std::move(action));
        return;
    }
    auto id = std::make_shared<sys::SubscriptionId>();
    std::weak_ptr<Animate> weak = animate;
    *id = ((*animate).*event).Subscribe([weak, event, id, action] {
        // Unsubscribing comes before the action, so the action can hook the same event again
        // without this handler firing a second time.
        if (auto node = weak.lock()) ((*node).*event).Unsubscribe(*id);
        action();
    });
}

void RackUpScreenControl::AtEnd(const std::shared_ptr<Animate>& animate, std::function<void()> action) {
    Once(animate, &Animate::reachedEndOfPlaybackEvent, std::move(action));
}

void RackUpScreenControl::AtStart(const std::shared_ptr<Animate>& animate, std::function<void()> action) {
    Once(animate, &Animate::reachedStartOfPlaybackEvent, std::move(action));
}

void RackUpScreenControl::SpanMoneyBar() {
    if (!panelData || !panelData->moneyProgressBarNumberCountProgress) return;
    panelData->moneyProgressBarNumberCountProgress->minimumValue = 0.0f;
    panelData->moneyProgressBarNumberCountProgress->maximumValue = static_cast<float>(displayMaxJunctionEarnings);
}

// Resetting the animation to its start matters because PlayRequest picks the direction from the
// state it finds. A count left at its end by the main round would otherwise run backward in the
// bonus round.
void RackUpScreenControl::CountFromStart(const std::shared_ptr<Quorvale::Ui::UiDataStorageNodeNumberCountText>& text, int from, int to) {
    if (!text) return;
    text->SetCountValues(from, to);
    if (auto count = text->animateCountDataStorage) count->SetAnimateState(State::Start);
}

bool RackUpScreenControl::MoneyTypeIsBonus() const {
    return panelData && panelData->gameMoneyTypeSelector && panelData->gameMoneyTypeSelector->CurrentState() == MoneyType::Bonus;
}

// True when no further count follows: either there is no bonus, or the bonus round is already on
// show.
bool RackUpScreenControl::LastMoneyTypeShown() const { return displayBonusMoneyEarnt == 0 || MoneyTypeIsBonus(); }

// Must run before Display, which adds the main money to the starting figure given here.
void RackUpScreenControl::InitialiseRackUpData(int playerMoneyBefore, int playerHardCurrencyBefore, int mainMoneyEarnt,
                                               int bonusMoneyEarnt, int junctionMaxEarnings, int starsEarned,
                                               float displayStarProgressBarInterval) {
    currentPlayerMoneyCount = playerMoneyBefore;
    currentPlayerHardCurrencyCount = playerHardCurrencyBefore;
    displayMainMoneyEarnt = mainMoneyEarnt;
    displayBonusMoneyEarnt = bonusMoneyEarnt;
    displayMaxJunctionEarnings = junctionMaxEarnings;
    totalStarsEarned = starsEarned;
    displayStarProgressInterval = displayStarProgressBarInterval;
}

void RackUpScreenControl::Display() {
    currentPlayingAnimations.clear();
    if (!panelData) return;
    auto& p = *panelData;
    if (p.currencyEarnedText)
        p.currencyEarnedText->text.SetValue(
            Quorvale::Localisation::LocalisationHelper::FormatLocalisationKey(eventGame ? "rackup_ticket_earned" : "rackup_earned"));
    if (p.playerTotalMoneyNumberCountText) p.playerTotalMoneyNumberCountText->SetNumber(currentPlayerMoneyCount);
    // Equal start and end values show the hard currency as it stands; only a van purchase gives
    // this text a different target.
    CountFromStart(p.playerHardCurrencyNumberCountText, currentPlayerHardCurrencyCount, currentPlayerHardCurrencyCount);
    listeningForTaps = true;
    // Touches over the UI come as a separate notification, so both kinds are needed for a tap
    // anywhere to skip.
    Listen<Quorvale::NotificationFirstTouchBegun>(this, [this](const Quorvale::NotificationFirstTouchBegun&) { TapSkip(); });
    Listen<Quorvale::NotificationFirstTouchBegunOverUi>(this, [this](const Quorvale::NotificationFirstTouchBegunOverUi&) { TapSkip(); });
    if (p.screenStageSelector) p.screenStageSelector->SetCurrentState(Stage::IntroWipe);
    PlayRequest({p.screenWipeAnimation});
    AtEnd(p.screenWipeAnimation, [this] { WipeEnd(); });
    if (p.stageMoneyNumberCountText) p.stageMoneyNumberCountText->SetCountValues(0, displayMainMoneyEarnt);
    CountFromStart(p.playerTotalMoneyNumberCountText, currentPlayerMoneyCount, currentPlayerMoneyCount + displayMainMoneyEarnt);
    // The running total moves on at once, while the text is still counting. With 500 before and
    // 120 earned, the text is set to count from 500 to 620 and the field already holds 620, the
    // start for a bonus or a van.
    currentPlayerMoneyCount += displayMainMoneyEarnt;
    if (!eventGame) {
        if (p.coinSelector) p.coinSelector->SetCurrentState(Toggle::On);
        return;
    }
    if (p.stageMoneyNumberCountText) p.stageMoneyNumberCountText->prefix.SetValue(GameHud::EventCurrencyPrefix);
    if (p.playerTotalMoneyNumberCountText) p.playerTotalMoneyNumberCountText->prefix.SetValue(GameHud::EventCurrencyPrefix);
    if (p.coinSelector) p.coinSelector->SetCurrentState(Toggle::Off);
}

// First step after the wipe. The main elements and the currency come in together, but only the end
// of the main elements starts the count.
void RackUpScreenControl::WipeEnd() {
    if (!panelData) return;
    auto& p = *panelData;
    if (p.screenStageSelector) p.screenStageSelector->SetCurrentState(Stage::MainElementsAppear);
    PlayRequest({p.mainElementsAppearAnimation, p.currencyAnimateIn});
    AtEnd(p.mainElementsAppearAnimation, [this] { CountUp(); });
    SpanMoneyBar();
    engine::Camera* camera = engine::Camera::main();
    try {
        Trigger(MiniGame::NotificationPlayMiniGameSceneSound(MiniGame::MiniGameSceneSoundType::ExplosionMedium,
                                                             camera ? &camera->sceneObject() : nullptr, 0.0f));
    } catch (const sys::Exception& e) {
        // A sound the data lacks: the screen goes on in silence.
        Quorvale::DebugLogging::LogError(LogCategory, std::string("No results sound: ") + e.what());
    }
}

// Serves both rounds. The selector tells them apart: the main round turns on the star timing and
// sends the main amount to the currency animation, the bonus round sends the bonus amount.
void RackUpScreenControl::CountUp() {
    if (!panelData) return;
    auto& p = *panelData;
    auto stageCount = p.stageMoneyNumberCountText ? p.stageMoneyNumberCountText->animateCountDataStorage : nullptr;
    auto totalCount = p.playerTotalMoneyNumberCountText ? p.playerTotalMoneyNumberCountText->animateCountDataStorage : nullptr;
    PlayRequest({stageCount, totalCount});
    int amount = displayBonusMoneyEarnt;
    if (!MoneyTypeIsBonus()) {
        monitorForStars = true;
        amount = displayMainMoneyEarnt;
    }
    sys::Vector2 start;
    // Only a placed instance gives the flying currency a start point; otherwise the default vector
    // is used.
    if (p.currencyTransform && p.currencyTransform->InstanceCount() > 0) {
        const sys::Vector3 at = p.currencyTransform->FirstInstancePosition();
        start = {at.x, at.y};
    }
    Trigger(NotificationCurrencyAnimateToTarget(eventGame ? "event" : "soft", start, amount, false, nullptr, nullptr));
    // No money: nothing to count.
    if (displayMainMoneyEarnt != 0) AtEnd(totalCount, [this] { CountEnd(); });
    else CountEnd();
}

// Branch point after a count, also run again by OnUpdate once a delayed chest is released. An
// event game goes straight to the continue button or to its bonus round. In a normal game the van
// comes between the main count and the bonus, and only while displayCashVan is set.
void RackUpScreenControl::CountEnd() {
    if (eventGame) {
        if (LastMoneyTypeShown()) ContinueStep();
        else ScoreOut();
        return;
    }
    if (MoneyTypeIsBonus() || !displayCashVan) HideScore();
    else CashVan();
}

void RackUpScreenControl::ScoreOut() {
    if (!panelData) return;
    // Forward is set at once so that the request, which reads the state a frame later, does not
    // find an old end state and play the score back in.
    if (panelData->scoreAnimateOut) panelData->scoreAnimateOut->SetAnimateState(State::Forward);
    PlayRequest({panelData->scoreAnimateOut});
    AtEnd(panelData->scoreAnimateOut, [this] { ScoreOutEnd(); });
}

// The chest delay and the skip count only when no bonus round is still to come; before a bonus the
// score simply animates out.
void RackUpScreenControl::HideScore() {
    if (delayChestReveal && LastMoneyTypeShown()) {
        // The complete answer has not come: the frame after it arrives the count end runs again.
        isDelayingChestReveal = true;
    } else if (LastMoneyTypeShown() && skipChestReveal) {
        ContinueStep();
    } else {
        ScoreOut();
    }
    ShowStars(totalStarsEarned);
}

// Reached once per round. After the main money it tries the bonus; after the bonus, nothing but
// the chest or the continue button is left.
void RackUpScreenControl::ScoreOutEnd() {
    if (MoneyTypeIsBonus()) {
        if (eventGame) ContinueStep();
        else Chest();
        return;
    }
    BonusMoney();
}

void RackUpScreenControl::BonusMoney() {
    // A zero or negative bonus has no round of its own, so the chain goes directly to the chest,
    // or to the continue button in an event game.
    if (displayBonusMoneyEarnt <= 0) {
        if (eventGame) ContinueStep();
        else Chest();
        return;
    }
    if (!panelData) return;
    auto& p = *panelData;
    CountFromStart(p.stageMoneyNumberCountText, 0, displayBonusMoneyEarnt);
    CountFromStart(p.playerTotalMoneyNumberCountText, currentPlayerMoneyCount, currentPlayerMoneyCount + displayBonusMoneyEarnt);
    // Continues the running total: at 620 with a bonus of 50, the text gets 620 to 670 and the
    // field becomes 670.
    currentPlayerMoneyCount += displayBonusMoneyEarnt;
    // The stage figure starts again from 0, so the coin sound's counter must too; it waits for the
    // value one above itself.
    previousValue = 0;
    // The score stands at its end, so the request plays it backward and brings it back.
    PlayRequest({p.scoreAnimateOut});
    AtStart(p.scoreAnimateOut, [this] { CountUp(); });
    SpanMoneyBar();
    // From here on MoneyTypeIsBonus is true, which makes the next CountUp, CountEnd and
    // ScoreOutEnd take their bonus branches.
    if (p.gameMoneyTypeSelector) p.gameMoneyTypeSelector->SetCurrentState(MoneyType::Bonus);
}

void RackUpScreenControl::Chest() {
    if (!panelData) return;
    auto& p = *panelData;
    if (completeFailed) {
        ContinueStep();
        return;
    }
    if (hasReceivedChest) {
        if (p.receivedChestSelector) p.receivedChestSelector->SetCurrentState(receivedChestType);
        PlayRequest({p.receivedChest3dAnimateIn, p.receivedChest2DAnimateIn});
        // The 3D chest alone decides when the continue button comes; the 2D animation merely plays
        // in the same set.
        AtEnd(p.receivedChest3dAnimateIn, [this] { ContinueStep(); });
        // Set directly rather than requested, so the banner is not in the set that a tap finishes.
        if (p.chestBannerAnimateIn) p.chestBannerAnimateIn->SetAnimateState(State::Forward);
        PlayClip("chest1");
        return;
    }
    if (p.noChestReasonSelector) p.noChestReasonSelector->SetCurrentState(reasonNoChestReceived);
    PlayRequest({p.chestsFullAnimateIn});
    AtEnd(p.chestsFullAnimateIn, [this] { ContinueStep(); });
}

void RackUpScreenControl::ContinueStep() {
    if (!panelData) return;
    auto& p = *panelData;
    if (p.continueButton) {
        // Clearing first leaves a single handler however often this step runs, so one press raises
        // the event once.
        p.continueButton->pressedAction.Clear();
        p.continueButton->pressedAction.Subscribe([this] { ContinueButtonPressedEvent.Raise(); });
    }
    PlayRequest({p.continueButtonAnimateIn});
    // Taps stay active until the button is fully in, so that its own animation can still be
    // skipped.
    AtEnd(p.continueButtonAnimateIn, [this] { StopTapListening(); });
}

void RackUpScreenControl::CashVan() {
    if (!panelData) return;
    auto& p = *panelData;
    // The handle is kept because the loop has to be cancelled when the player confirms or cancels.
    if (audio != nullptr) cashVanSirenHandle = audio->PlayCachedClip("cash_van_siren_loop", 0.0f);
    if (p.cashVanSelectorToggle) p.cashVanSelectorToggle->SetCurrentState(Toggle::On);
    if (p.cashVanValueNumberText) p.cashVanValueNumberText->SetNumber(cashVanSoftValue);
    if (p.cashVanCostNumberText) p.cashVanCostNumberText->SetNumber(cashVanHardPrice);
    PlayRequest({p.cashVanAnimateVan});
    AtEnd(p.cashVanAnimateVan, [this] { CashVanIn(); });
    SpanMoneyBar();
    if (p.cashVanAnimateLightsIn) p.cashVanAnimateLightsIn->SetAnimateState(State::Forward);
}

// The buttons get their handlers only once the van has arrived. No next step is hooked here: the
// chain waits until the offer is cancelled or a purchase is reported.
void RackUpScreenControl::CashVanIn() {
    if (!panelData) return;
    auto& p = *panelData;
    if (p.confirmCashVanButton) p.confirmCashVanButton->pressedAction.Subscribe([this] { CashVanConfirm(); });
    if (p.cancelCashVanButton) p.cancelCashVanButton->pressedAction.Subscribe([this] { CashVanCancel(); });
    PlayRequest({p.cashVanAnimateOtherIn});
}

// Does not take the van away itself. It raises the event and ends the siren loop; the offer leaves
// when OnSuccessfulCashVanPurchase is called.
void RackUpScreenControl::CashVanConfirm() {
    OnBuyCashVanButtonPressedAction.Raise();
    PlayClip("cash_van_siren_short");
    if (cashVanSirenHandle) cashVanSirenHandle->Cancel();
    // With the handle gone, a second press finds nothing to cancel.
    cashVanSirenHandle.reset();
}

void RackUpScreenControl::CashVanCancel() {
    PlayClip("cash_van_siren_off");
    if (cashVanSirenHandle) cashVanSirenHandle->Cancel();
    cashVanSirenHandle.reset();
    if (panelData && panelData->cashVanAnimatorSelector) panelData->cashVanAnimatorSelector->SetCurrentState(VanAnimation::Cancel);
    CashVanOut();
}

// Runs in two passes when a delay is given: the first only disarms the buttons and notes the time,
// then OnUpdate calls it again with 0 to book the money.
void RackUpScreenControl::OnSuccessfulCashVanPurchase(float animateDelay) {
    if (!panelData) return;
    auto& p = *panelData;
    if (animateDelay > 0.0f) {
        // While the delay runs, the offer can be neither confirmed again nor cancelled.
        if (p.confirmCashVanButton) p.confirmCashVanButton->pressedAction.Clear();
        if (p.cancelCashVanButton) p.cancelCashVanButton->pressedAction.Clear();
        purchaseAt = engine::Time::time() + animateDelay;
        return;
    }
    const int before = currentPlayerMoneyCount;
    // With a total of 620 and a van worth 200 the field becomes 820, so a bonus round that follows
    // starts from 820.
    currentPlayerMoneyCount += cashVanSoftValue;
    if (p.playerTotalMoneyNumberCountText) p.playerTotalMoneyNumberCountText->SetCountValues(before, currentPlayerMoneyCount);
    CountFromStart(p.playerHardCurrencyNumberCountText, currentPlayerHardCurrencyCount, currentPlayerHardCurrencyCount - cashVanHardPrice);
    if (p.cashVanAnimatorSelector) p.cashVanAnimatorSelector->SetCurrentState(VanAnimation::Purchase);
    std::shared_ptr<Animate> stage = p.stageMoneyNumberCountText ? p.stageMoneyNumberCountText->animateCountDataStorage : nullptr;
    if (stage) stage->SetAnimateState(State::Start);
    // The van's money goes on top of the stage figure: 120 earned and a van of 200 give a count
    // from 120 to 320.
    if (p.stageMoneyNumberCountText) p.stageMoneyNumberCountText->SetCountValues(displayMainMoneyEarnt, displayMainMoneyEarnt + cashVanSoftValue);
    PlayRequest({p.playerTotalMoneyNumberCountText ? p.playerTotalMoneyNumberCountText->animateCountDataStorage : nullptr,
                 p.playerHardCurrencyNumberCountText ? p.playerHardCurrencyNumberCountText->animateCountDataStorage : nullptr, stage});
    CashVanOut();
}

void RackUpScreenControl::CashVanOut() {
    if (!panelData) return;
    auto& p = *panelData;
    if (p.confirmCashVanButton) p.confirmCashVanButton->pressedAction.Clear();
    if (p.cancelCashVanButton) p.cancelCashVanButton->pressedAction.Clear();
    // Must be cleared before the chain goes on: a delayed chest runs CountEnd again, which would
    // otherwise offer the van a second time.
    displayCashVan = false;
    // The two states steer the coming request: the van at its start plays forward, the other
    // elements at their end play backward and leave.
    if (p.cashVanAnimateVan) p.cashVanAnimateVan->SetAnimateState(State::Start);
    if (p.cashVanAnimateOtherIn) p.cashVanAnimateOtherIn->SetAnimateState(State::End);
    PlayRequest({p.cashVanAnimateVan, p.cashVanAnimateOtherIn});
    AtEnd(p.cashVanAnimateVan, [this] {
        HideScore();
        if (panelData && panelData->cashVanAnimateLightsIn) panelData->cashVanAnimateLightsIn->SetAnimateState(State::Backward);
    });
}

void RackUpScreenControl::ShowStars(int stars) {
    if (!panelData || !panelData->starSelector) return;
    // The number doubles as the selector state, so it is held to 0 to 3: 5 shows as 3 and -1 as 0.
    panelData->starSelector->SetCurrentState(static_cast<Stars>(std::clamp(stars, 0, 3)));
}

void RackUpScreenControl::StopTapListening() {
    // The flag makes repeated calls do nothing; both the continue step and Close come through
    // here.
    if (!listeningForTaps) return;
    listeningForTaps = false;
    if (Manager() == nullptr) return;
    StopListenerType(this, typeid(Quorvale::NotificationFirstTouchBegun));
    StopListenerType(this, typeid(Quorvale::NotificationFirstTouchBegunOverUi));
}

void RackUpScreenControl::TapSkip() {
    if (!panelData) return;
    // In the main round a tap shows the full star count, and lastStarDisplayed moves along so that
    // the timing in OnUpdate does not start again from a lower star.
    if (!MoneyTypeIsBonus()) {
        ShowStars(totalStarsEarned);
        lastStarDisplayed = totalStarsEarned;
    }
    // A copy: an end handler may start the next set.
    const auto playing = currentPlayingAnimations;
    for (const auto& animate : playing) {
        // Animations that are neither running forward nor backward are left alone. A set still
        // queued is not in this list, so a tap cannot finish it before it starts.
        if (!animate) continue;
        if (animate->AnimateState() == State::Forward) animate->ReachedEndOfPlayback();
        else if (animate->AnimateState() == State::Backward) animate->ReachedStartOfPlayback();
    }
}

Quorvale::Execution::UpdateState RackUpScreenControl::OnUpdate() {
    // Requests of the last frame start now; calls queued for missing nodes run.
    auto plays = std::move(pendingPlays);
    // A moved-from vector has unspecified contents, so it is cleared. Working on the moved list
    // means that a request made while it is handled waits for the next frame.
    pendingPlays.clear();
    for (auto& set : plays) {
        // When several sets are waiting they all start, but only the last one is remembered as the
        // set a tap can finish.
        currentPlayingAnimations = set;
        for (const auto& animate : set)
            if (animate) animate->SetAnimateState(animate->AnimateState() == State::End ? State::Backward : State::Forward);
    }
    auto calls = std::move(pendingCalls);
    pendingCalls.clear();
    // A step whose node is missing thus costs one frame instead of its animation time, and calls
    // queued by these calls wait for the next update.
    for (auto& call : calls) call();
    if (purchaseAt >= 0.0 && engine::Time::time() >= purchaseAt) {
        // A negative time means no purchase is waiting. It is reset before the call so the
        // purchase is booked once.
        purchaseAt = -1.0;
        OnSuccessfulCashVanPurchase(0.0f);
    }
    if (!panelData) return Quorvale::Execution::UpdateState::Updating;
    auto& p = *panelData;
    if (p.stageMoneyNumberCountText && static_cast<int>(p.stageMoneyNumberCountText->CurrentValue()) == previousValue + 1) {
        PlayClip(GameManager::coinAudioClipName);
        ++previousValue;
    }
    if (monitorForStars && lastStarDisplayed < totalStarsEarned) {
        auto total = p.playerTotalMoneyNumberCountText ? p.playerTotalMoneyNumberCountText->animateCountDataStorage : nullptr;
        // Without a total count to follow, the playback counts as finished and the stars come one
        // per frame.
        const float t = total ? total->NormalizedPlaybackTime() : 1.0f;
        // With an interval of 0.33 and a star length of 0.1, the first star is due at once, the
        // second at 0.23 and the third at 0.56 of the count.
        if (t >= static_cast<float>(lastStarDisplayed) * displayStarProgressInterval - starAnimationLength) {
            ++lastStarDisplayed;
            ShowStars(lastStarDisplayed);
            if (lastStarDisplayed == 3) monitorForStars = false;
        }
    }
    // Both flags are needed: one says the chain is parked in HideScore, the other that the delay
    // has been lifted.
    if (isDelayingChestReveal && !delayChestReveal) {
        isDelayingChestReveal = false;
        CountEnd();
    }
    return Quorvale::Execution::UpdateState::Updating;
}

}  // namespace Fennmoor
