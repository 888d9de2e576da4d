#pragma once
// The guided first event: its state is the stored preference "EventOnboarding"; each state's row of
// the event onboarding sheet names its successor, the guide panel's speech and pointer and the HUD
// to expose. It guides while an event is active with its data and the state is not Done; the
// allowance is renewed at every activation and when the map builds the event building. A few moves
// are coded and fire on the event's notifications: the event game, the tower's openings and the
// backend's league answer. The enumerations are in game/common/MetaTypes.hpp.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/scene/component.hpp"
#include "framework/core/execution/CoroutineExecutor.hpp"
#include "framework/core/logging/DebugLogging.hpp"
#include "framework/core/managers/ManagerBinding.hpp"
#include "framework/ui/UiManager.hpp"
#include "game/common/CommonManager.hpp"
#include "game/common/IEventFtueManager.hpp"
#include "game/common/MetaTypes.hpp"
#include "game/data/records/guidance/DataStorageEventOnboarding.hpp"

namespace Quorvale::Ui {
class UiDataStorageNodeTransform;
}

namespace Fennmoor {

class DataManager;
class GameManager;
class ICommonInitialiser;
class MapManager;
class UiDataPanelEventOnboarding;
class UiDataStorageNodeEventOnboarding;

class EventFtueManager : public engine::ComponentT<EventFtueManager, CommonManager>, public IEventFtueManager {
public:
    using GuidedState = EventFtueGuidedState;
    using HudState = EventFtueHudState;
    using PanelMode = EventFtuePanelMode;
    enum class Mode { None = 0, Map = 1, Game = 2 };
    using UiPanel = std::shared_ptr<Quorvale::Ui::UiManager::Panel>;
    class Panel;

    static inline const Quorvale::DebugLogging::Category LogCategory{"EventOnboarding"};
    static inline const char* const eventOnboardingKey = "EventOnboarding";
    static inline const char* const MapHudDataAsset = "uidata_map_hud_event_onboarding";
    static inline const char* const GameHudDataAsset = "uidata_game_hud_event_onboarding";
    static inline const char* const PanelName = "uiscene_event_ftue_elements";
    static constexpr int NoLeagueStatus = 204;

    EventFtueManager() = default;
    EventFtueManager(const EventFtueManager& other);
    ~EventFtueManager() override;

    // The HUD and the map find the manager through IEventFtueManager.
    static void Bind() { Quorvale::ManagerBinding<IEventFtueManager>::Bind<EventFtueManager>(); }

    // The stored state; a first read without a stored value stores NotUsing and saves.
    GuidedState CurrentState() override;
    // Stored and saved at once.
    void SetCurrentState(GuidedState state);
    void AllowGuided() override { guidedAllowed = true; }
    // False once the allowance is withdrawn; else whether the event's data is loaded, the state is
    // not Done and the event is active. The answer becomes the allowance.
    bool Guided() override;
    // The current state's analyticsIgnore; false (logged) without a row.
    bool AnalyticsIgnore();
    // The state's name, or its number when the enumeration has no such value.
    static std::string StateName(GuidedState state);

    void ProcessSceneChange();
    // The guide panel hidden, the row's successor stored and presented; without a row nothing
    // moves (logged).
    void MoveToNextState() override;
    void InLeague();
    void ProcessState();

    // ---- guide panel, HUD states and panel tips ----
    void ProcessPanelState(const DataStorageEventOnboarding::State& row);
    void RefreshHudState();
    void ResetMiniGameOnboardingUiData();
    void CheckPanelTip(const UiPanel& uiPanel, const std::string& identifier, MiniGameAutoStage stage);
    void TipPanelClosed(const std::string& identifier);
    void PointArrowAt(const sys::Vector3& target, float rotation, float offset);
    // Speech keys: a state's and a panel tip's.
    static std::string StateSpeechKey(const std::string& panelText);
    static std::string TipSpeechKey(const std::string& panelText);
    static std::shared_ptr<UiDataStorageNodeEventOnboarding> FindEventOnboardingNode(const Quorvale::Ui::UiDataStorage& storage);

    // The state's row: the first of the state list for the state, or null.
    const DataStorageEventOnboarding::State* FindStateRow(GuidedState state);
    const DataStorageEventOnboarding::State* FindStateRow() { return FindStateRow(CurrentState()); }

    Fennmoor::DataManager* Data() const;
    ICommonInitialiser* Common() const;
    Quorvale::Ui::UiManager* Ui() const;
    Fennmoor::MapManager* MapManager() const noexcept { return mapManager; }
    Fennmoor::GameManager* GameManager() const noexcept { return gameManager; }
    // Whether the scene-transition routine is still setting the scene up.
    bool SceneTransitionRunning() const noexcept { return executor != nullptr; }

    Mode mode = Mode::None;
    std::map<std::string, UiPanel> uiPanelMap;
    std::shared_ptr<Panel> panel;
    std::set<std::string> tipPanelSet;
    std::set<GuidedState> processedStateSet;
    std::shared_ptr<UiDataStorageNodeEventOnboarding> mapHudEventOnboardingData;
    std::shared_ptr<UiDataStorageNodeEventOnboarding> gameHudEventOnboardingData;
    bool guidedAllowed = false;
    bool askedForLeague = false;
    std::optional<DataStorageEventOnboarding::Tip> currentTip;

    // The application quits: the second and third tower menus count as closed.
    void OnQuit() override;

protected:
    void OnRegister() override;
    void OnActivate(bool firstActivation) override;
    void OnDeactivate() override;
    void OnLoadSceneAssets(const std::shared_ptr<Quorvale::IAssetHandle>& parentHandle) override;

private:
    void ListenWholeLife();
    void ListenWhileActive();
    void StopWhileActive();
    void StartSceneTransition();
    void OnUiPanel(const UiPanel& uiPanel, bool opened);
    void StatePanelOpened(const std::string& name);
    void StatePanelClosed(const std::string& name);
    void MoveOnFrom(std::initializer_list<GuidedState> states);
    void RequestLeague();
    void HidePanel();
    void StartFocus(const DataStorageEventOnboarding::State& row);
    void StartTip(const UiPanel& uiPanel, const DataStorageEventOnboarding::Tip& row);
    std::unique_ptr<Quorvale::Ui::UiManager::InputBlocker> BlockInput() const;
    std::shared_ptr<Quorvale::CoroutineExecutor> StartManagerRoutine(engine::Routine routine);
    // Runs the step; an escaping error is logged and the flow keeps its state.
    template <class F>
    void Guarded(const char* what, F&& step) {
        try {
            step();
        } catch (const std::exception& error) {
            Quorvale::DebugLogging::LogError(LogCategory, std::string(what) + ": " + error.what());
        }
    }
    template <class TNotification, class F>
    void ListenOnce(F&& handler) {
        if (IsListening<TNotification>(this)) StopListener<TNotification>(this);
        Listen<TNotification>(this, std::function<void(const TNotification&)>(std::forward<F>(handler)));
    }

    Fennmoor::MapManager* mapManager = nullptr;
    Fennmoor::GameManager* gameManager = nullptr;
    std::shared_ptr<Quorvale::CoroutineExecutor> executor;
    std::unique_ptr<Quorvale::Ui::UiManager::InputBlocker> inputBlocker;
    std::vector<std::shared_ptr<Quorvale::CoroutineExecutor>> routines;
    bool started = false;
    bool whileActive = false;
    bool waitingForInteraction = false;
};

// The event guide panel over "uiscene_event_ftue_elements": speech, the event's title, an arrow
// and a whole-screen button that moves the flow on; one press for any number of shows.
class EventFtueManager::Panel : public Quorvale::Ui::UiManager::Panel {
public:
    Panel(std::shared_ptr<Quorvale::IScene> uiScene, Quorvale::Ui::UiDataStorage* uiData);

    void Setup(EventFtueManager* manager) { eventManager = manager; }
    void Show(PanelMode mode, const std::string& text, const std::string& character, bool pause,
              const std::shared_ptr<Quorvale::Ui::UiDataStorageNodeTransform>& transform, bool showArrow);
    void Hide();
    void SetArrowPosition(float x, float y, float z, float rotation, float offset);
    void WholeScreenButtonAction();
    bool Paused() const noexcept { return paused; }

    std::shared_ptr<UiDataPanelEventOnboarding> eventOnboardingData;

private:
    bool paused = false;
    bool pressRegistered = false;
    EventFtueManager* eventManager = nullptr;
};

}  // namespace Fennmoor

