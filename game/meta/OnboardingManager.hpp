#pragma once
// The guided first-time flow: its step is the stored preference "Onboarding"; each step's row of
// the onboarding sheet names its successor, the guide panel's speech and pointer, the HUD to
// expose and the profile the local session is rebuilt to on every map entry. A few moves are coded
// and fire on game events. The same manager shows the panel tips of the sheet and the contextual
// tips of the tips sheet, for every player. The enumerations are in game/common/MetaTypes.hpp.
#include <any>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/scene/component.hpp"
#include "engine/lang/maths.hpp"
#include "framework/core/execution/CoroutineExecutor.hpp"
#include "framework/core/logging/DebugLogging.hpp"
#include "framework/core/managers/ManagedObject.hpp"
#include "framework/core/managers/Manager.hpp"
#include "framework/core/managers/ManagerBinding.hpp"
#include "framework/ui/UiManager.hpp"
#include "game/common/IMiniGameOverrides.hpp"
#include "game/common/IOnboardingManager.hpp"
#include "game/common/MetaTypes.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/data/records/guidance/DataStorageOnboarding.hpp"
#include "game/data/records/guidance/DataStorageTip.hpp"
#include "game/meta/ConditionReads.hpp"

namespace Quorvale::Ui {
class UiDataStorage;
class UiDataStorageNodeTransform;
}

namespace Fennmoor {

class GameManager;
class ICommonInitialiser;
class MapManager;
class UiDataPanelOnboarding;
class UiDataStorageNodeOnboarding;

class OnboardingManager : public engine::ComponentT<OnboardingManager, Quorvale::Manager>, public IOnboardingManager {
    friend struct GuidedFlowSupport;

public:
    using GuidedState = OnboardingGuidedState;
    using Mode = OnboardingMode;
    using HudState = OnboardingHudState;
    using PanelMode = OnboardingPanelMode;
    using WholeScreenBehaviour = OnboardingWholeScreenBehaviour;
    using UiPanel = std::shared_ptr<Quorvale::Ui::UiManager::Panel>;
    class Panel;
    class Tip;
    class TipEvaluator;

    static inline const Quorvale::DebugLogging::Category LogCategory{"Onboarding"};
    // The stored preference that keeps the flow's step as an integer.
    static inline const char* const onboardingKey = "Onboarding";
    static inline const char* const CompleteKey = "OnboardingComplete";
    static inline const char* const MapHudDataAsset = "uidata_map_hud_onboarding";
    static inline const char* const GameHudDataAsset = "uidata_game_hud_onboarding";
    static inline const char* const PanelName = "uiscene_ftue_elements";
    static inline const char* const PopupClip = "tutorial";
    static inline const char* const RadialSuffix = "/radial";
    static constexpr float QuickBuildTipDelay = 1.0f;

    OnboardingManager() = default;
    OnboardingManager(const OnboardingManager& other);
    ~OnboardingManager() override;

    // The data manager finds the flow through IOnboardingManager.
    static void Bind() { Quorvale::ManagerBinding<IOnboardingManager>::Bind<OnboardingManager>(); }

    // The stored step; a first read without a stored value stores the introduction and saves.
    // Any stored integer is used as it is.
    GuidedState CurrentState() const;
    // Stored and saved at once; Done also stores "OnboardingComplete" in the same save.
    void SetCurrentState(GuidedState state);
    bool Guided() const noexcept override;
    // True once after the scene change that finished the flow (Exiting became Done).
    bool TakeCompletion() noexcept { return std::exchange(completedAtSceneChange, false); }
    // The step's name, or its number when the enumeration has no such value.
    static std::string StateName(GuidedState state);

    // While guided: the extended complete command, the step's scripted game and its chest.
    void OnGameManagersReady(IMiniGameOverrides& game) override;
    // The scene's managers are active: which kind of scene it is; a map entry seeds the profile.
    void ProcessSceneChange() override;

    // Seconds of engine real time since the last camera drag (since start-up before any).
    double TimeSinceDragCamera() const;
    // The guide panel's whole-screen press: the step row's successor, presented. Once Done it
    // does nothing, so a press can never bring the local session back.
    void MoveToNextState();
    void ProcessState();
    void RefreshHudState();
    void RefreshCurrency();

    // ---- guide panel and panel tips ----
    void ProcessPanelState(const DataStorageOnboarding::State& row);
    void CheckPanelTip(const UiPanel& uiPanel, const std::string& identifier, MiniGameAutoStage stage);
    void CheckPanelTip(const UiPanel& uiPanel, MiniGameAutoStage stage);
    void TipPanelClosed(const std::string& identifier);
    void PlayPopupAudio();
    // The guide panel's arrow at a screen point, through the panel when one is loaded.
    void PointArrowAt(const sys::Vector3& target, float rotation, float offset);

    // The single onboarding node of a HUD's onboarding collection, or null.
    static std::shared_ptr<UiDataStorageNodeOnboarding> FindOnboardingNode(const Quorvale::Ui::UiDataStorage& storage);

    // ---- contextual tips ----
    void SetupTipEvaluation();
    void ProcessTips(int numTipsPerFrame);
    void DismissTip();

    Mode mode = Mode::None;
    std::shared_ptr<UiDataStorageNodeOnboarding> mapHudOnboardingData;
    std::shared_ptr<UiDataStorageNodeOnboarding> gameHudOnboardingData;
    std::shared_ptr<Panel> panel;
    std::set<std::string> tipPanelSet;
    std::set<GuidedState> processedStateSet;
    std::map<const DataStorageOnboarding::Chest*, std::shared_ptr<Profile::Chest>> chestMap;
    std::shared_ptr<TipEvaluator> tipVariableEvaluator;
    // In the tips sheet's key order.
    std::vector<std::pair<std::string, std::shared_ptr<Tip>>> tipMap;
    int processTipIndex = 0;
    std::shared_ptr<Tip> triggeredTip;
    float tipTimer = 0.0f;
    std::map<std::string, UiPanel> uiPanelMap;
    double previousDragCameraTime = 0.0;
    std::optional<DataStorageOnboarding::Tip> currentTip;

    // The scene's services, as this manager reaches them.
    Fennmoor::MapManager* MapManager() const noexcept { return mapManager; }
    Fennmoor::GameManager* GameManager() const noexcept { return gameManager; }
    Fennmoor::DataManager* Data() const;
    ICommonInitialiser* Common() const;
    std::shared_ptr<Profile> PlayerProfile() const;
    std::int64_t CurrentTime() const;
    Quorvale::Ui::UiManager* Ui() const;
    // The step's row: the first of the state list for the state, or null.
    const DataStorageOnboarding::State* FindStateRow(GuidedState state) const;
    const DataStorageOnboarding::State* FindStateRow() const { return FindStateRow(CurrentState()); }

    Quorvale::Execution::UpdateState OnUpdate() override;
    // A routine run on this manager (ended with its other routines when it deactivates).
    void StartManagerRoutine(engine::Routine routine);

protected:
    void OnCreate() override;
    void OnQuit() override;
    void OnRegister() override;
    void OnActivate(bool firstActivation) override;
    void OnDeactivate() override;
    void OnLoadSceneAssets(const std::shared_ptr<Quorvale::IAssetHandle>& parentHandle) override;

private:
    void ListenWholeLife();
    void ListenWhileActive();
    void StopWhileActive();
    void InitialiseMap();
    static std::shared_ptr<Profile::Chest> ConvertRewardChest(const DataStorageOnboarding::RewardChest& row);
    std::shared_ptr<Profile::Chest> ConvertChest(const DataStorageOnboarding::Chest& row) const;
    void FreezeTimers();
    void StepAnalytics(const std::string& suffix, const std::map<GuidedState, std::string>& steps,
                       const std::map<std::string, std::any>& parameters = {});
    void TrafficLightGreen();
    void OnGameComplete();
    void OnUiPanel(const UiPanel& uiPanel, bool opened);
    void HidePanel();
    void StartTip(const UiPanel& uiPanel, const DataStorageOnboarding::Tip& row);
    void RefreshTipCanvasGroup(const UiPanel& uiPanel, const std::string& identifier, const std::string& excluded);
    void RefreshTipScrollView(const UiPanel& uiPanel, const std::string& identifier, const std::string& excluded);
    // Runs the step; an escaping error is logged and the flow keeps its state.
    template <class F>
    void Guarded(const char* what, F&& step) {
        try {
            step();
        } catch (const std::exception& error) {
            Quorvale::DebugLogging::LogError(LogCategory, std::string(what) + ": " + error.what());
        }
    }
    std::unique_ptr<Quorvale::Ui::UiManager::InputBlocker> BlockInput() const;
    // One subscription a type, also when a step runs twice (a registration in every scene).
    template <class TNotification, class F>
    void ListenOnce(F&& handler) {
        if (IsListening<TNotification>(this)) StopListener<TNotification>(this);
        Listen<TNotification>(this, std::function<void(const TNotification&)>(std::forward<F>(handler)));
    }

    Fennmoor::MapManager* mapManager = nullptr;
    Fennmoor::GameManager* gameManager = nullptr;
    std::vector<std::shared_ptr<Quorvale::CoroutineExecutor>> routines;
    bool whileActive = false;
    bool completedAtSceneChange = false;
};

// The guide panel over the UI scene "uiscene_ftue_elements": speech, arrow and a whole-screen
// button; a panel that paused the game restores the time scale when hidden.
class OnboardingManager::Panel : public Quorvale::Ui::UiManager::Panel {
public:
    Panel(std::shared_ptr<Quorvale::IScene> uiScene, Quorvale::Ui::UiDataStorage* uiData);

    void Setup(OnboardingManager* manager) { onboardingManager = manager; }
    void Show(PanelMode mode, const std::string& text, const std::string& character, bool pause,
              const std::shared_ptr<Quorvale::Ui::UiDataStorageNodeTransform>& transform, bool showArrow,
              WholeScreenBehaviour behaviour);
    void Hide();
    void SetArrowPosition(float x, float y, float z, float rotation, float offset);
    // What a press anywhere does now (the last Show's), none after a press or Hide.
    void PressWholeScreen();
    bool Paused() const noexcept { return paused; }

    std::shared_ptr<UiDataPanelOnboarding> OnboardingData;
    // Set by a contextual tip after its Show: a press then only dismisses the tip.
    bool dismissOnPress = false;

private:
    std::optional<WholeScreenBehaviour> pressBehaviour;
    bool paused = false;
    OnboardingManager* onboardingManager = nullptr;
};

// One row of the tips sheet: when it holds, waits its delay and shows in the guide panel next to
// its element; every dismissal after a display counts towards its showCount.
class OnboardingManager::Tip {
public:
    static constexpr float DelayDuration = 1.0f;

    Tip(OnboardingManager* manager, std::shared_ptr<DataStorageTip> data) : Manager(manager), Data(std::move(data)) {}
    ~Tip();
    Tip(const Tip&) = delete;
    Tip& operator=(const Tip&) = delete;

    bool Evaluate();
    void Show();
    void Dismiss();
    int TimesShown() const;
    void SetTimesShown(int value) const;
    float DisplayDelay() const { return Data->delay; }
    bool ShowArrow() const { return Data->arrow; }
    bool Shown() const noexcept { return shown; }

    OnboardingManager* Manager;
    std::shared_ptr<DataStorageTip> Data;
    std::shared_ptr<Quorvale::Ui::UiDataStorageNodeTransform> nodeTransform;
    float delayTimer = 0.0f;

private:
    void Forget();
    bool shown = false;
    sys::SubscriptionId shutdownSubscription{};
};

// The value source of the tips' triggers; the upgradable-building count is cached until a card,
// building or demolition action changes it.
class OnboardingManager::TipEvaluator : public Quorvale::ManagedObject<OnboardingManager> {
public:
    int Evaluate(const std::string& variable);
    int UpgradableBuildingCount();
    bool Cached() const noexcept { return cachedUpgradableBuildingCount.Cached(); }
    void ClearCache() noexcept { cachedUpgradableBuildingCount.Clear(); }

    void OnInitialise(OnboardingManager* ownerManager) override;
    void OnShutdown() override;

private:
    struct Ear : Quorvale::NotificationManagement::INotificationListener {};
    ConditionReads::CachedCount cachedUpgradableBuildingCount;
    Ear ear;
};

}  // namespace Fennmoor
