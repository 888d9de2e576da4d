#pragma once
// The results screen after a junction game (panel "uiscene_rackup"): it counts the money earned
// into the player's total, slams the stars, offers the cash van, reveals the chest (or says why
// there is none) and shows the continue button. Each step starts panel animations and goes on
// when one of them reaches its end (or its start); a tap finishes the running animations at once.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/lang/event.hpp"
#include "framework/core/managers/ManagedBehaviour.hpp"
#include "framework/ui/UiManager.hpp"
#include "game/junction/game/GameManager.hpp"

namespace Quorvale::AudioManagement {
class IAudioHandle;
}
namespace Quorvale::Ui {
class UiDataStorageNodeAnimate;
class UiDataStorageNodeNumberCountText;
}

namespace Fennmoor {

class FennmoorAudioManager;
class UiDataPanelRackUpScreen;

class RackUpScreenControl : public engine::ComponentT<RackUpScreenControl, Quorvale::ManagedBehaviour<GameManager>>,
                            public GameManager::IResultsScreen {
public:
    using Animate = Quorvale::Ui::UiDataStorageNodeAnimate;
    static inline const Quorvale::DebugLogging::Category LogCategory{"Fennmoor.RackUpScreenControl"};
    static inline const char* const PanelName = "uiscene_rackup";

    RackUpScreenControl() = default;
    RackUpScreenControl(const RackUpScreenControl& other);

    sys::Event<> ContinueButtonPressedEvent;
    sys::Event<> OnBuyCashVanButtonPressedAction;

    // The UI manager and the audio manager it works through; the event game's money texts.
    void SetServices(Quorvale::Ui::UiManager* ui, FennmoorAudioManager* audioManager, bool event);

    void Load() override;
    void Close() override;
    void SetCashVanValues(int softValue, int hardValue) override;
    void SetReceivedChest(ChestType chestType) override;
    void SetNoChestReason(NoChestReason reason) override;
    void LiftChestDelay() override { delayChestReveal = false; }
    void SkipChestReveal() override { skipChestReveal = true; }
    // No answer will come: the screen goes on to its continue step without a chest.
    void CompleteFailed() override;
    void InitialiseRackUpData(int playerMoneyBefore, int playerHardCurrencyBefore, int mainMoneyEarnt, int bonusMoneyEarnt,
                              int junctionMaxEarnings, int starsEarned, float displayStarProgressBarInterval) override;
    void Display() override;
    void OnSuccessfulCashVanPurchase(float animateDelay) override;

    Quorvale::Execution::UpdateState OnUpdate() override;

    const std::shared_ptr<UiDataPanelRackUpScreen>& PanelData() const noexcept { return panelData; }
    const std::shared_ptr<Quorvale::Ui::UiManager::Panel>& RackupPanel() const noexcept { return rackupPanel; }
    const std::vector<std::shared_ptr<Animate>>& CurrentPlayingAnimations() const noexcept { return currentPlayingAnimations; }
    bool IsDelayingChestReveal() const noexcept { return isDelayingChestReveal; }
    int LastStarDisplayed() const noexcept { return lastStarDisplayed; }
    int CurrentPlayerMoneyCount() const noexcept { return currentPlayerMoneyCount; }
    bool ListeningForTaps() const noexcept { return listeningForTaps; }
    NoChestReason ReasonNoChestReceived() const noexcept { return reasonNoChestReceived; }
    bool HasReceivedChest() const noexcept { return hasReceivedChest; }
    // The first touch: finishes the running animations.
    void TapSkip();

    static void Describe(sys::TypeBuilder<RackUpScreenControl>& t);

    // A setting of the scene object: how early a star starts before its count point.
    float starAnimationLength = 0.0f;

private:
    void OnPanelLoaded(const std::shared_ptr<Quorvale::Ui::UiManager::Panel>& panel);
    // Plays the set the next frame: each to Backward when it stands at its end, else Forward.
    void PlayRequest(std::vector<std::shared_ptr<Animate>> animations);
    // Runs the action once, at the animation's end (or start).
    void AtEnd(const std::shared_ptr<Animate>& animate, std::function<void()> action);
    void AtStart(const std::shared_ptr<Animate>& animate, std::function<void()> action);
    void Once(const std::shared_ptr<Animate>& animate, sys::Event<> Animate::*event, std::function<void()> action);
    bool LastMoneyTypeShown() const;
    // The money bar spans 0 to the junction maximum.
    void SpanMoneyBar();
    // The count runs from one figure to the other, its animation back at its start.
    static void CountFromStart(const std::shared_ptr<Quorvale::Ui::UiDataStorageNodeNumberCountText>& text, int from, int to);
    bool MoneyTypeIsBonus() const;
    void WipeEnd();
    void CountUp();
    void CountEnd();
    void ScoreOut();
    void HideScore();
    void ScoreOutEnd();
    void BonusMoney();
    void Chest();
    void ContinueStep();
    void CashVan();
    void CashVanIn();
    void CashVanConfirm();
    void CashVanCancel();
    void CashVanOut();
    void ShowStars(int stars);
    void StopTapListening();
    void PlayClip(const std::string& name);

    Quorvale::Ui::UiManager* uiManager = nullptr;
    FennmoorAudioManager* audio = nullptr;
    bool eventGame = false;
    std::shared_ptr<Quorvale::Ui::UiManager::Panel> rackupPanel;
    std::shared_ptr<UiDataPanelRackUpScreen> panelData;
    std::shared_ptr<Quorvale::AudioManagement::IAudioHandle> cashVanSirenHandle;
    int currentPlayerMoneyCount = 0;
    int currentPlayerHardCurrencyCount = 0;
    int displayMainMoneyEarnt = 0;
    int displayBonusMoneyEarnt = 0;
    int displayMaxJunctionEarnings = 0;
    bool displayCashVan = false;
    int cashVanSoftValue = 0, cashVanHardPrice = 0;
    bool monitorForStars = false;
    int totalStarsEarned = 0, lastStarDisplayed = 0;
    float displayStarProgressInterval = 0.33f;
    bool hasReceivedChest = false;
    ChestType receivedChestType = ChestType::None;
    NoChestReason reasonNoChestReceived = NoChestReason::Undefined;
    bool delayChestReveal = true;
    bool isDelayingChestReveal = false;
    int previousValue = 0;
    bool skipChestReveal = false;
    bool completeFailed = false;
    bool listeningForTaps = false;
    std::vector<std::shared_ptr<Animate>> currentPlayingAnimations;
    // Play requests made this frame, started the next.
    std::vector<std::vector<std::shared_ptr<Animate>>> pendingPlays;
    std::vector<std::function<void()>> pendingCalls;
    double purchaseAt = -1.0;
};

}  // namespace Fennmoor
