#pragma once
// The heads-up display of a junction game, the panel "uiscene_game_hud": the money counter and
// progress bar, the start and back buttons, the player light's state, the lane-full warning, the
// icons that pop up for passing vehicles and bonuses, the cash-van icon, the almost-complete
// wobble, the outcome and the celebration effect of a won game. It writes only into the panel's
// data nodes.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/lang/event.hpp"
#include "framework/core/notifications/INotification.hpp"
#include "framework/ui/UiManager.hpp"
#include "game/junction/game/GameManager.hpp"

class UiDataStorageNodeSelectorMiniGameBonusType;

namespace Quorvale::Ui {
class UiDataStorageNodeAnimate;
class UiDataStorageNodeCell;
class UiDataStorageNodeList;
class UiDataStorageNodeTransform;
}  // namespace Quorvale::Ui

namespace Fennmoor {

class FennmoorAudioManager;
class UiDataPanelGameHud;

class GameHud : public GameManager::IGameHud, public Quorvale::NotificationManagement::INotificationListener {
public:
    static inline const Quorvale::DebugLogging::Category LogCategory{"Fennmoor.GameHud"};
    static inline const char* const PanelName = "uiscene_game_hud";
    static inline const char* const EventCurrencyPrefix = "\u2021";
    static constexpr int IconCount = 12;
    static constexpr float calmWobbleAnimationSpeed = 2.25f;
    static inline const char* const bonusAudioClipName = "bonus1";
    static constexpr float minBonusAudioClipSeparationTime = 0.2f;

    // An icon of one of the two lists: its cell and the cell's animation node. The cell's widget is
    // shown in its list from a play to the animation's end only, so idle icons cost no frame work.
    class AnimatedIcon {
    public:
        AnimatedIcon(std::shared_ptr<Quorvale::Ui::UiDataStorageNodeCell> cell,
                     std::shared_ptr<Quorvale::Ui::UiDataStorageNodeAnimate> animate,
                     std::shared_ptr<Quorvale::Ui::UiDataStorageNodeList> list = nullptr);
        // Playing while the animation runs forward.
        bool IsPlaying() const;
        void Play();
        std::shared_ptr<Quorvale::Ui::UiDataStorageNodeCell> cell;
        std::shared_ptr<Quorvale::Ui::UiDataStorageNodeAnimate> animateData;
        std::shared_ptr<Quorvale::Ui::UiDataStorageNodeList> list;
    };
    class PassedJunctionIcon : public AnimatedIcon {
    public:
        using AnimatedIcon::AnimatedIcon;
        void Play(const sys::Vector3& screenPosition);
        std::shared_ptr<Quorvale::Ui::UiDataStorageNodeTransform> transformData;
    };
    class BonusIcon : public AnimatedIcon {
    public:
        using AnimatedIcon::AnimatedIcon;
        void Play(BonusType bonusType);
        std::shared_ptr<::UiDataStorageNodeSelectorMiniGameBonusType> selectorData;
        BonusType CurrentBonusType = BonusType::Undefined;
    };

    // The notifications come from the owner's bus; the panel loads through the UI manager.
    GameHud(Quorvale::Manager& owner, Quorvale::Ui::UiManager* uiManager, FennmoorAudioManager* audio, bool eventGame,
            std::string eventCoinAsset = {}, std::string eventIconAsset = {});
    ~GameHud() override;

    sys::Event<> startButtonPressedEvent;
    sys::Event<> ContinueButtonPressedEvent;
    sys::Event<> BackButtonPressedEvent;

    void Load() override;
    void Close() override;
    void Update(float laneFullTimerProgress, int miniGameProgress) override;
    void UpdateTrafficLight(bool inGoState) override;
    void DisplayLaneFullTimer() override;
    void HideLaneFullTimer() override;
    void PlayPassedJunctionIcon(const sys::Vector3& worldPosition) override;
    void ShowCashVanIcon() override;
    void EnableAlmostCompleteWobbleMode(bool enable) override;
    void SetAlmostCompleteFraction(float fraction) override;
    void DisplayEndMainGameplay(GameState gameState) override;
    void HideMainGameplayHud() override;
    // The continue button slides in and then bounces; its press runs the continue step (the
    // event, then the button hides). Hiding removes the press handler.
    void DisplayFennMode() override;
    void HideFennMode() override;
    sys::Event<>* ContinueButtonEvent() override { return &ContinueButtonPressedEvent; }
    void LoadParticleAsset(const sys::Vector3& position) override { LoadParticleAsset(position, nullptr); }
    // The celebration effect at the position, its sound, then the completion (when given).
    void LoadParticleAsset(const sys::Vector3& position, std::function<void()> completionAction);

    // The main money shown; the statistics' figure is read each frame.
    void SetStatistics(const GameManager::ISessionStatistics* statistics) { sessionStatistics = statistics; }
    const std::shared_ptr<Quorvale::Ui::UiManager::Panel>& UiPanel() const noexcept { return uiPanel; }
    const std::shared_ptr<UiDataPanelGameHud>& PanelData() const noexcept { return panelData; }
    const std::vector<PassedJunctionIcon>& PassedJunctionIcons() const noexcept { return passedJunctionIcons; }
    const std::vector<BonusIcon>& BonusIcons() const noexcept { return bonusIcons; }
    int PreviousProgress() const noexcept { return previousProgress; }
    double TimeLastBonusAudioPlayed() const noexcept { return timeLastBonusAudioPlayed; }

private:
    void OnPanelLoaded(const std::shared_ptr<Quorvale::Ui::UiManager::Panel>& panel);
    void OnStartButton();
    void OnBonus(BonusType type);
    void OnContinueButton();

    Quorvale::Manager& owner;
    Quorvale::Ui::UiManager* uiManager;
    FennmoorAudioManager* audio;
    bool eventGame;
    std::string eventCoinAsset, eventIconAsset;
    const GameManager::ISessionStatistics* sessionStatistics = nullptr;
    std::shared_ptr<Quorvale::Ui::UiManager::Panel> uiPanel;
    std::shared_ptr<UiDataPanelGameHud> panelData;
    std::vector<PassedJunctionIcon> passedJunctionIcons;
    std::vector<BonusIcon> bonusIcons;
    bool calmWobbleAnimation = false;
    int previousProgress = 1;
    // Game time; far in the past so that the first bonus sounds.
    double timeLastBonusAudioPlayed = -1.0e9;
    bool startPressed = false;
    std::optional<sys::SubscriptionId> continueSubscription, continueSlideSubscription;
    // The light's state as last told: shown once the panel has loaded, which may be after the
    // scene's assets completed.
    std::optional<bool> trafficLightInGoState;
    std::optional<int> shownMainMoney;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace Fennmoor
