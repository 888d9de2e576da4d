#pragma once
// The map's manager: builds the junction and plot model from the scene's markers, loads what the
// town needs (camera, buildings, event building, background, traffic-light template, selection
// highlights, decoration grid), places the town from the profile and runs the map's frame. The
// components forward their taps to it. The HUD, ambient traffic and junction dressing hang on the
// hooks named below.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/scene/ref.hpp"
#include "engine/core/time/routine.hpp"
#include "framework/core/helpers/ReleaseToken.hpp"
#include "framework/core/notifications/BaseNotification.hpp"
#include "framework/core/touch/TouchManager.hpp"
#include "framework/collections/generic/Dictionary.hpp"
#include "framework/core/execution/IHandle.hpp"
#include "game/common/MapTypes.hpp"
#include "game/common/Profile.hpp"
#include "game/data/records/Rarity.hpp"
#include "game/junction/shared/SharedManager.hpp"
#include "game/session/GameSessionActions.hpp"
#include "game/session/MetaNotifications.hpp"
#include "game/session/ShellNotifications.hpp"
#include "game/ui/selectors/GameSelectors.hpp"

namespace Quorvale {
class IAssetHandle;
class IScene;
}  // namespace Quorvale

namespace Fennmoor {

class BaseJunctionLocator;
class BuildingHighlightAccessor;
class BuildingLocator;
class DataStorageBuilding;
class DecorationManager;
class EventBuildingLocator;
class EventJunctionLocator;
class JunctionLocator;
class MapBuilding;
class MapCamera;
class MapCameraInterpolator;
class MapDecoration;
class JunctionAnimation;
class MapEventBuilding;
class MapSceneRoot;
enum class MapVfxType;
class MapWaitingTrafficController;
class UiDataPanelBuildMenu;

// NotificationReturnToMapFromApplicationPause, raised one frame after the application resumes on
// the map, is one of the shell's messages (game/session/ShellNotifications.hpp).

class MapManager : public engine::ComponentT<MapManager, SharedManager> {
public:
    class MapHud;
    class Interaction;
    class LevelUpBlocker;
    using SessionCommon = GameSessionManager::GameSessionCommon;
    using BuildMenuCompletionMode = MapHudBuildMenuCompletionMode;
    using DestroyBuildingMode = MapHudDestroyBuildingMode;
    using SpendPanelMode = MapHudSpendPanelMode;
    using SpendPanelResult = MapHudSpendPanelResult;
    using PanelState = MapHudPanelState;
    using ChestOpeningMode = MapHudChestOpeningMode;
    using StoreSection = selector_states::Store;
    // What the map asks of its HUD. game/hud builds the HUD and installs the loader at its
    // registration, so the map never includes game/hud; without a loader the map has no HUD.
    class IHud {
    public:
        virtual ~IHud() = default;
        // The per-frame refresh, right after the map's shared-manager step.
        virtual void Refresh() = 0;
        virtual void OnClose() = 0;
        virtual float EventInfoYPosition() const = 0;
        virtual sys::Vector3 GetJunctionRingScreenPosition(int junctionId) const = 0;
        virtual sys::Vector3 GetEventRingScreenPosition() const = 0;
        virtual sys::Vector3 GetBuildMenuScreenPosition() const = 0;
        virtual bool Interactable() const = 0;
        virtual bool BuildingRadialInteractable() const = 0;
        // The openers and overlays the map's commands, taps and level-ups use; a HUD without one
        // of them ignores the call.
        virtual void ShowHud(MapHudHideMode /*mode*/) {}
        virtual void HideHud(MapHudHideMode /*mode*/) {}
        virtual void AnimateHudOn(MapHudHideMode /*mode*/) {}
        virtual void AnimateHudOff(MapHudHideMode /*mode*/) {}
        virtual void OpenBuildMenu(std::function<void(std::string, BuildMenuCompletionMode)> /*completion*/) {}
        virtual void OpenInfoPanel(const std::string& /*buildingId*/, BuildMenuCompletionMode /*mode*/,
                                   std::shared_ptr<UiDataPanelBuildMenu> /*buildPanelData*/,
                                   std::function<void(std::string, BuildMenuCompletionMode)> /*completion*/,
                                   std::function<void()> /*quit*/) {}
        virtual void OpenDestroyBuilding(std::function<void()> /*completion*/, DestroyBuildingMode /*mode*/) {}
        virtual void OpenPopupSpend(ReasonsForPurchasing /*reason*/, SpendPanelMode /*mode*/, int /*hardCost*/,
                                    int /*softExchangeAmount*/, int /*endTime*/, int /*hardDisplayOffset*/,
                                    int /*softDisplayOffset*/, const std::string& /*confirmText*/,
                                    const std::string& /*titleText*/, const std::string& /*bodyText*/,
                                    std::function<void(SpendPanelResult)> /*completion*/,
                                    std::function<void(StoreSection)> /*openStoreAction*/, int /*accumulatedHardCost*/,
                                    const std::string& /*itemText*/, const std::string& /*buildingId*/) {}
        virtual void OpenLevelUp(int /*cityLevel*/, std::function<void()> /*displayed*/, std::function<void()> /*completion*/) {}
        virtual void OpenTowerMenu(std::function<void(std::string)> /*completion*/) {}
        virtual void OpenPopupNextJunction(PanelState /*state*/) {}
        virtual void OpenReceivedChest(std::shared_ptr<Profile::CardCounts> /*cards*/, ChestOpeningMode /*mode*/,
                                       std::function<void()> /*completion*/) {}
        virtual void DisplayEventComingSoon() {}
        virtual void DisplayEventStarting() {}
        virtual void SetCanUpdateCityLevel(bool /*value*/) {}
        virtual void SetHasSeenDecorationMenu(bool /*value*/) {}
        virtual bool DecorationRadialInteractable() const { return false; }
        virtual void DisplayBuildingRadial(const std::shared_ptr<Profile::Building>& /*building*/, Rarity /*rarity*/) {}
        virtual void HideBuildingRadial() {}
        virtual void DisplayDecorationRadial(const std::shared_ptr<Profile::Decoration>& /*decoration*/) {}
        virtual void HideDecorationRadial() {}
        virtual void OpenProduction(const std::shared_ptr<Profile::Building>& /*building*/) {}
        virtual void CloseProduction() {}
        virtual bool ProductionPanelClosing() const { return false; }
        virtual void AddProductionIcon(const std::shared_ptr<Profile::Building>& /*building*/, const std::string& /*productionId*/) {}
        virtual void RemoveProductionIcon(const std::shared_ptr<Profile::Building>& /*building*/) {}
        virtual void AddJunctionRing(int /*junctionId*/) {}
        virtual void ActivateEventJunctionRing() {}
        virtual void OnEventBuildingLoaded(MapEventBuilding& /*eventBuilding*/) {}
        // The spend popup pricing the event junction's remaining repair; the completion gets
        // whether the player confirmed.
        virtual void OfferEventJunctionRepair(int /*endTime*/, std::function<void(bool)> /*completion*/) {}
    };
    using HudLoader = std::function<std::shared_ptr<Quorvale::IAssetHandle>(MapManager&, const std::shared_ptr<Quorvale::IAssetHandle>&)>;
    static void SetHudLoader(HudLoader loader);
    using BuildingSize = Fennmoor::BuildingSize;
    using ReasonsForPurchasing = Fennmoor::ReasonsForPurchasing;
    using ParameterMap = Quorvale::Collections::Generic::Dictionary<std::string, std::string>;
    using AssetArrival = std::function<void(engine::SceneObject*)>;

    static inline const Quorvale::DebugLogging::Category LogCategory{"MapManager"};
    static inline const char* const CameraAsset = "prefab_map_camera";
    static inline const char* const EmptyBuildingAsset = "prefab_building_empty";
    static inline const char* const EmptyEventBuildingAsset = "prefab_building_emptyevent";
    static inline const char* const EventRoadsAsset = "prefab_building_eventcarpark";
    static inline const char* const TrafficLightsAsset = "MapJunctionTrafficLights";
    static inline const char* const GridPieceAsset = "prefab_deco_grid";
    static inline const char* const SceneryTag = "SceneryObjects";
    static constexpr float DebrisDistance = 25.0f;

    MapManager() = default;
    MapManager(const MapManager& other) : Quorvale::NotificationManagement::INotificationListener(), ComponentT(other) {}

    // ---- taps, selection and highlights ----
    virtual void OnBuildingLocatorTouched(BuildingLocator* locator);
    virtual void OnBuildingTouched(MapBuilding* building, bool pressureTouch, bool hadPressureTouch);
    virtual void OnBuildingHighlightTouched(BuildingHighlightAccessor* accessor, int location);
    virtual void EventBuildingPressed();
    virtual void OnDecorationTouched(MapDecoration* decoration);
    void OnProductionIconTouched(const Profile::Building& building);
    MapDecoration* SelectedDecoration() const noexcept;
    MapBuilding* SelectedBuilding() const noexcept;
    MapBuilding* BuildingToMove() const noexcept;
    const std::optional<std::string>& QuickBuildId() const noexcept { return quickBuildId; }
    const std::vector<engine::Ref<BuildingHighlightAccessor>>& BuildingSelectionList() const noexcept { return buildingSelectionList; }
    engine::SceneObject* DecorationSelectedHighlight() const noexcept { return decorationSelectedHighlight.get(); }
    void DeselectDecoration(bool showHud) { DeselectDecoration(false, showHud); }
    void DeselectDecoration(bool force, bool showHud);
    void OpenBuildingInfoPanel(MapBuilding& building);
    void OpenBuildingRadialDisplay(MapBuilding& building);
    void OpenProductionMenu(MapBuilding& building);
    void ShowBuildingSelectedHighlight(const Profile::Building& building);
    void ShowBuildingSelectedMovableToHighlights(const Profile::Building& building);
    void ShowDecorationSelectedHighlight(MapDecoration& decoration);
    void ReleaseBuildingHighlights();
    void DecorationSelected(MapDecoration& decoration);
    bool BuildingProductionReady(const MapBuilding& building) const;
    void QuickBuildSelect(const std::string& id, UiPanel panel);
    void QuickBuild(BuildingLocator& locator);
    void CancelQuickBuild();
    std::shared_ptr<Profile::Building> FindBuilding(const std::string& id) const;
    std::shared_ptr<Profile::Building> FindUpgradableBuilding(const std::string& id, GameSessionManager::PurchaseMode mode,
                                                              bool ignoreCardCost) const;
    // The build menu's (and its info panel's) completion.
    void BuildMenuCompleted(const std::string& id, BuildMenuCompletionMode mode);
    bool DisableRadialDismiss() const noexcept { return disableRadialDismiss; }
    bool DisableDecorationRadialDismiss() const noexcept { return disableDecorationRadialDismiss; }

    // ---- junction and plot model ----
    // Builds the model from the scene's root objects; a scene without normal junctions, a gap in
    // the junction ids, duplicate plots and a second event junction or event plot are errors.
    void CollectJunctionAndBuildingLocators(const std::vector<engine::SceneObject*>& roots);
    void PlaceholderColourJunctions();
    BuildingLocator* GetBuildingLocator(int junctionId, int location) const;
    BuildingLocator* GetBuildingLocator(const Profile::Building& building) const;
    void RegisterBuilding(MapBuilding& model, const std::shared_ptr<Profile::Building>& building);
    void PlaceEmptyBuildings();
    void SetupTrafficLights();
    void InstantiateJunctionTrafficLights(int junctionId);
    // Hides the scenery of the background's "SceneryObjects" root near every plot's model.
    void DisableDebris();
    void SetupRoot(const std::vector<engine::SceneObject*>& roots);
    const std::vector<engine::Ref<JunctionLocator>>& JunctionLocatorList() const noexcept { return junctionLocatorList; }
    bool JunctionListPopulated() const noexcept { return junctionListPopulated; }
    EventJunctionLocator* EventJunction() const noexcept;
    EventBuildingLocator* EventPlot() const noexcept;
    const std::vector<engine::Ref<engine::SceneObject>>& TrafficLights() const noexcept { return mapTrafficLights; }
    // The junctions' waiting traffic, made when the scene's content has loaded.
    MapWaitingTrafficController* WaitingTraffic() const noexcept { return waitingTrafficController.get(); }

    // ---- start-up ----
    void OnLoadSceneAssets(const std::shared_ptr<Quorvale::IAssetHandle>& parentHandle) override;
    void OnAssetSceneLoaded(const std::shared_ptr<Quorvale::IScene>& scene,
                            const std::shared_ptr<Quorvale::IAssetHandle>& parentHandle) override;
    // The steps of the scene load: the scene's roots, then every asset the town needs; the
    // completion step places the town once all have arrived.
    void CollectScene(const std::vector<engine::SceneObject*>& roots);
    void LoadTownAssets(const std::shared_ptr<Quorvale::IAssetHandle>& parentHandle);
    void CompleteLoading();
    bool LoadingComplete() const noexcept { return loadingComplete; }

    // The finalise action runs once the load has ended, whether or not the model arrived.
    void LoadBuildingAsset(const std::shared_ptr<Profile::Building>& building, const std::shared_ptr<Quorvale::IAssetHandle>& parentHandle,
                           std::function<void(MapBuilding*)> completion, std::function<void()> finaliseAction = nullptr);
    void LoadEventBuildingAsset(const std::shared_ptr<Quorvale::IAssetHandle>& parentHandle);
    void LoadBackground(const std::shared_ptr<Quorvale::IAssetHandle>& parentHandle, bool nextLevel, std::function<void()> finaliseAction);
    // The level of the event building for the player's city level; 0 when no entry matches.
    int GetEventBuildingLevel() const;
    static std::string LevelText(int level);

    MapCamera* Camera() const noexcept;
    MapCameraInterpolator* CameraInterpolator() const noexcept;
    MapBuilding* EmptyBuilding() const noexcept;
    MapEventBuilding* EventBuilding() const noexcept;
    engine::SceneObject* Background() const noexcept { return background.get(); }
    engine::SceneObject* SelectionTemplate(const std::string& key) const;
    void LockCamera(bool locked);
    // ---- what the guides aim at and switch (the HUD overrides the HUD's parts) ----
    // The plot's touch handling, and its building's, on or off; an unknown plot is ignored.
    virtual void EnableBuildingInteraction(int junctionId, int location, bool enable);
    // The HUD's answers; false without a HUD.
    virtual bool HudInteractable() const;
    virtual bool BuildingRadialInteractable() const;
    virtual void DeselectBuilding(bool force, bool reselect);
    virtual void DisableRadialTouchDismiss() { disableRadialDismiss = true; }
    virtual void DisableDecorationRadialTouchDismiss() { disableDecorationRadialDismiss = true; }
    // In place of the shared manager's restart after a long pause: a resume is announced one
    // frame later; a pause does nothing (the camera stores its own transform).
    void OnPause(bool paused) override;
    // The map's frame, from the end of the completion step on: the shared manager's step.
    void Update() override;

    // Building models loaded for the profile, waiting to be placed.
    std::vector<std::pair<engine::Ref<MapBuilding>, std::shared_ptr<Profile::Building>>> loadedBuildingMap;
    engine::Ref<engine::SceneObject> gridPiece;
    engine::Ref<engine::SceneObject> mapTrafficLightObject;
    engine::Ref<engine::SceneObject> buildingSelectionMovableToPrefab;
    bool motdDisabled = false;
    // The ground point under the centre of the view when the decoration menu was opened.
    sys::Vector3 CameraPositionBeforeDecorationMenu{};

    // ---- the HUD ----
    IHud* CurrentHud() const noexcept { return mapHud.get(); }
    void SetMapHud(std::shared_ptr<IHud> hud) { mapHud = std::move(hud); }
    // Counted: the first handle raises NotificationPlayerInteracting(true), the last one's release (false).
    std::shared_ptr<Interaction> PlayerInteraction();
    int InteractionCount() const noexcept { return interactionCount; }
    // Screen points: the junction (ui true: the HUD's junction ring), a plot (the selection marker
    // when asked) and the HUD's build menu.
    virtual sys::Vector3 GetJunctionScreenPosition(int junctionId, bool ui) const;
    sys::Vector3 GetEventJunctionScreenPosition(bool ui) const;
    // The UI point of the plot chosen for a friend's gift (picked once, at random, the first time).
    sys::Vector3 GetGiftScreenPosition();
    virtual sys::Vector3 GetBuildMenuScreenPosition() const;
    // Junction id 10 is the event building: its plot's UI point raised by the HUD's event info height.
    virtual sys::Vector3 GetBuildingScreenPosition(int junctionId, int location, bool useSelectionNodeMarker) const;
    // Asset parameters: "ObjectType" "building", "Level" "levelNN" (artwork level + 1), "Building".
    void AddBuildingParameters(ParameterMap& parameters, const std::string& buildingId, int buildingLevel) const;
    static void AddRewardParameters(ParameterMap& parameters, const std::string& rewardId, const std::string& eventId);
    // Clones the reward's asset under the parent; the completion gets the copy. An unmapped reward
    // fails with an invalid-operation error; a copy that does not arrive is reported, not completed.
    void LoadRewardAsset(const std::string& rewardId, const std::string& eventId,
                         const std::shared_ptr<Quorvale::IAssetHandle>& parentHandle,
                         std::function<void(engine::SceneObject*)> completion);
    // "Building_Id", "Building_rarity", "Current_Xp", "New_Building_Level" (1 + the first placed
    // one's level, 0 without one) and, below the maximum city level, "XP_to_next_level".
    NotificationSendCustomAnalyticsEvent::Parameters GetBuildingAnalyticsParameters(const std::string& buildingType) const;
    // The HUD's events reach these; the map's taps, commands and level-ups fill them in.
    virtual void BuildingDemolishButtonPressedListener();
    virtual void BuildingMoveButtonPressedListener();
    virtual void BuildingInfoButtonPressedListener();
    virtual void MapHud_BuildingRadialFullyHiddenEvent();
    virtual void DeselectBuilding() { DeselectBuilding(false, false); }
    virtual void DeselectDecoration() { DeselectDecoration(false, true); }
    virtual void CollectRetentionChest();
    virtual void DecorationDemolishButtonPressedListener();
    virtual void DecorationMoveButtonPressedListener();
    virtual void MapHud_DecorationRadialFullyHiddenEvent() {}
    virtual void DecorationConfirmMoveButtonPressedListener();
    virtual void DecorationRotatePressedListener();
    virtual void DisplayEventInfo();
    virtual void OpenCollectionMenu();

    // ---- commands: each is created from the session in use, filled and sent; the scene changes
    // only in the reactions to the session's actions ----
    // Over a plot that holds a building the destroy confirmation asks first.
    void AddBuilding(BuildingLocator& locator, const std::string& buildingId);
    void AddBuildingCommand(BuildingLocator& locator, const std::string& buildingId);
    void MoveBuilding(MapBuilding& mapBuilding, BuildingLocator& destination);
    void UpgradeBuilding(const std::shared_ptr<Profile::Building>& building);
    void UpgradeInventoryBuilding(const std::string& id);
    // Null demolishes the selected building.
    void DemolishBuilding(MapBuilding* buildingToDestroy);
    void DemolishDecoration(MapDecoration& decoration);
    void StartProduction(const Profile::Building& building, const std::string& productionId);
    void FinishProduction(const Profile::Building& building);
    void UnlockJunction(JunctionLocator& junctionLocator);
    virtual void RepairEventJunction();
    void ReceivedGift(std::uint64_t friendId);
    // Listens for the session's actions once; the map's frame calls it on its first run.
    void RegisterSessionActions();
    bool SessionActionsRegistered() const noexcept { return sessionActionsRegistered; }

    // ---- steps of the reactions ----
    void LoadParticleAsset(const sys::Vector3& position, const std::shared_ptr<Quorvale::IAssetHandle>& parentHandle,
                           std::function<void(engine::SceneObject*)> completion);
    engine::Routine PlayUpgradeEffect(sys::Vector3 position, std::function<void()> completion);
    // A decoration added from the menu: the camera goes to it and it arrives selected, in move mode.
    void LoadDecorationAsset(const std::shared_ptr<Profile::Decoration>& decoration,
                             const std::shared_ptr<Quorvale::IAssetHandle>& parentHandle,
                             std::function<void(MapDecoration*)> completion);
    void RegisterDecoration(MapDecoration& model, const Profile::Decoration& decoration);
    // The source plot's model goes to the destination; the destination's own model moves first.
    void MoveMapBuilding(BuildingLocator& source, BuildingLocator& destination);
    void ReleaseBuilding(MapBuilding& model);

    // ---- level-up blockers ----
    std::shared_ptr<LevelUpBlocker> BlockLevelUp();
    // Runs at once without blockers, else once the last blocker is released.
    void DelayLevelUp(std::function<void()> action);
    int LevelUpBlockers() const noexcept { return levelUpBlockerCount; }
    int CityLevelIncrementCount() const noexcept { return cityLevelIncrementCount; }

    // ---- level-ups and junction unlock ----
    static inline const char* const HasSeenBuildMenuKey = "hasSeenBuildMenu";
    // Starts the unlock sequence of the first junction that can be unlocked at the level; false
    // when there is none. The completion runs once the sequence has sent the unlock.
    bool CheckJunctionUnlock(std::function<void()> completion);
    bool CheckJunctionUnlock(int cityLevel, std::function<void()> completion);
    bool CanUnlockJunction(int cityLevel, int& junctionId) const;
    void PlayUnlockJunction(int junctionId, std::function<void()> completion);
    // A request while the animation loads joins that load; a load that fails or is cancelled runs
    // the waiting completions without the animation.
    void LoadJunctionAnimation(int junctionId, std::function<void()> completion);
    bool JunctionAnimationLoading() const noexcept { return junctionAnimationLoading; }
    JunctionAnimation* LoadedJunctionAnimation() const noexcept;
    void SetFlowingTrafficLightToGo(int junctionId, bool go);
    void OnLevelUpLoaded(int level);
    void TriggerLevelUpAnalytics(int level);
    // Building adds announced and not yet placed (each holds its own blockers).
    int PendingBuildingAdds() const noexcept { return static_cast<int>(pendingAdds.size()); }

    bool fromMap = false;
    bool BuildingWasInInventory = false;
    bool quickBuildShowHud = false;
    static inline const char* const UpgradeEffectAsset = "prefab_vfx_building_upgrade";

    // The HUD's production calls (tests record them); they reach the commands and the taps.
    virtual void StartProduction(const std::shared_ptr<Profile::Building>& building, const std::string& resource) {
        if (building) StartProduction(*building, resource);
    }
    virtual void FinishProduction(const std::shared_ptr<Profile::Building>& building) {
        if (building) FinishProduction(*building);
    }
    virtual void OnProductionIconTouched(const std::shared_ptr<Profile::Building>& building) {
        if (building) OnProductionIconTouched(*building);
    }

    // ---- the hand-over to a junction game (game/map/MapJunctionPlay.cpp) ----
    static inline const char* const TransferSceneName = "transferscene_map";
    static inline const char* const GameSceneName = "Game";
    static constexpr float MusicFadeSeconds = 3.0f;
    // A ring's tap: plays the junction when the session allows it.
    virtual void OnJunctionSelected(int junctionId);
    // The event ring's tap: the repair offer while the junction cools down, else its game.
    virtual void OnEventJunctionSelected();
    void OnRepairEventJunctionSelected(int endTime);
    void PlayJunction(JunctionLocator* junctionLocator);
    void PlayEventJunction();
    // Once the loading screen covers the screen: the transfer scene, the hand-over record, "Game".
    void ShutdownMapAndMoveToGame();
    BaseJunctionLocator* JunctionLocatorToPlay() const noexcept;

    // ---- what the map reaches outside itself (tests and later features replace them) ----
    // The asset name the mapping gives for the parameters ("" when none).
    virtual std::string AssetName(const ParameterMap& parameters) const;
    // Loads (clone false) or clones an asset under the parent; a failure is reported by the
    // asset's name and leaves arrival uncalled.
    virtual void RequestAsset(const std::string& name, bool clone, const std::shared_ptr<Quorvale::IAssetHandle>& parentHandle,
                              AssetArrival arrival, std::function<void()> finaliseAction = nullptr);
    // Textures are named assets: the arrival gets the name to set on a material.
    virtual void LoadTexture(const std::string& name, std::function<void(const std::string&)> arrival);
    virtual std::optional<std::string> CurrentEventId() const;
    // The session's time and the profile's event end, seconds since 1970-01-01 UTC.
    virtual std::int64_t SessionTime() const;
    virtual std::int64_t EventEndTime() const;
    // An input-block handle of the UI manager (a hold of nothing without one).
    virtual std::shared_ptr<Quorvale::IHandle> BlockUiInput();
    // A free copy of a pooled map effect, null when none is free or there is no pool.
    virtual engine::SceneObject* VfxInstance(const std::optional<MapVfxType>& type);
    // Logs the asset that did not arrive; the steps that expect it go on without it.
    void ReportAssetFailure(const std::string& name);
    const std::vector<std::string>& FailedAssets() const noexcept { return failedAssets; }

protected:
    // A junction's unlock animation is loading (the level-up panel ignores taps then).
    bool junctionAnimationLoading = false;
    // Clears the junction list.
    void OnDeactivate() override;
    // The profile the town is placed from.
    virtual std::shared_ptr<Profile> TownProfile() const { return PlayerProfile(); }

protected:
    virtual bool Visiting() const;
    // The building's data record, null when the data has none.
    virtual std::shared_ptr<DataStorageBuilding> BuildingData(const std::string& type) const;
    virtual bool JunctionUnlocked(int junctionId) const;
    virtual bool EventMetaDataLoaded() const;
    virtual int EventUnlockLevel() const;
    virtual DecorationManager* Decorations() const;
    // The HUD (through the installed loader), the ambient traffic and the dressing take over from here.
    virtual std::shared_ptr<Quorvale::IAssetHandle> LoadHud(const std::shared_ptr<Quorvale::IAssetHandle>& parentHandle);
    // Stops the ambient cars of the junction's horizontal road at its flowing-traffic light.
    virtual void OnTrafficLightsCreated(int junctionId, engine::SceneObject& lights);
    virtual std::shared_ptr<MapWaitingTrafficController> CreateWaitingTrafficController();
    // Lets the HUD measure the event building.
    virtual void OnEventBuildingLoaded();
    virtual void HideLoadingScreen();
    // At the end of the load: every junction unlockable then is unlocked, one after the other.
    virtual void CheckJunctionUnlock();

    // The session reactions.
    void OnAddBuildingAction(const SessionCommon::AddBuildingAction& action);
    void OnMoveBuildingAction(const SessionCommon::MoveBuildingAction& action);
    void OnAddJunctionAction(const SessionCommon::AddJunctionAction& action);
    void OnUpgradeBuildingAction(const SessionCommon::UpgradeBuildingAction& action);
    void OnDemolishBuildingAction(const SessionCommon::DemolishBuildingAction& action);
    virtual void OnIncrementCityLevelAction(const SessionCommon::IncrementCityLevelAction& action);
    // A tap that touched nothing deselects; a pressure touch reaches the building under it.
    void SingleTouchAndLiftListener(const Quorvale::NotificationSingleTouchAndLift& notification);
    void SinglePressureTouchListener(const Quorvale::NotificationSinglePressureTouch& notification);
    // The building models under a pressure touch (the touch manager's hit test).
    virtual std::vector<MapBuilding*> PressureTouchedBuildings(const Quorvale::NotificationSinglePressureTouch& notification);
    virtual bool OnboardingGuided() const;
    void PlayClick();
    void OnAddDecorationAction(const SessionCommon::AddDecorationAction& action);
    void OnDemolishDecorationAction(const SessionCommon::DemolishDecorationAction& action);
    void OnStartBuildingProductionAction(const SessionCommon::StartBuildingProductionAction& action);
    void OnFinishBuildingProductionAction(const SessionCommon::FinishBuildingProductionAction& action);
    // What the hand-over reaches outside the map.
    virtual void StopAllMusic(float fadeSeconds);
    virtual void PlayMapMusic();
    // Shows the loading screen leading to the junction game.
    virtual void DisplayGameLoadingScreen();
    virtual void LoadGameScene();
    // The persistent "transferscene_map" holding the objects (the framework scene manager's).
    virtual std::shared_ptr<Quorvale::IScene> CreateTransferScene(const std::vector<engine::SceneObject*>& objects);

private:
    friend class LevelUpBlocker;
    // What one building add holds from its Before to its model's arrival.
    struct PendingAdd {
        std::shared_ptr<Quorvale::IHandle> levelUpBlocker;
        std::shared_ptr<Quorvale::IHandle> inputBlocker;
        bool fromInventory = false;
    };
    void BuildingAdded(const SessionCommon::AddBuildingAction& action, PendingAdd held);
    void PlaceAddedBuilding(MapBuilding& model, BuildingLocator& plot, const std::shared_ptr<Profile::Building>& building,
                            const PendingAdd& held);
    void PlaceDust(const std::string& size, const sys::Vector3& at);
    sys::Vector3 ScreenPoint(const sys::Vector3& world) const;
    sys::Vector3 CentreOf(const MapBuilding& model) const;
    int LevelXpReward(const std::string& type, int level) const;
    std::string BuildingSizeOf(const std::string& type) const;
    void ReleaseLevelUpBlocker();
    void OpenLevelUpPanel(int level, bool first);
    void LevelUpPanelClosed(int level);
    void NextLevelUp(int level);
    void FinishJunctionAnimationLoad();
    engine::Routine AnnounceReturnAfterFrame();
    // The hand-over's common steps once the played locator is set.
    void BeginHandOver(bool eventGame);
    void Load3dUiElements(const std::shared_ptr<Quorvale::IAssetHandle>& parentHandle);
    void LoadGrid(const std::shared_ptr<Quorvale::IAssetHandle>& parentHandle);
    void PlaceEventBuilding();
    void ParentToEventPlot(engine::SceneObject& object);

    std::vector<engine::Ref<JunctionLocator>> junctionLocatorList;
    bool junctionListPopulated = false;
    engine::Ref<EventJunctionLocator> eventJunctionLocator;
    engine::Ref<EventBuildingLocator> eventBuildingLocator;
    engine::Ref<MapCamera> mapCamera;
    engine::Ref<MapCameraInterpolator> mapCameraInterpolator;
    engine::Ref<MapBuilding> emptyBuilding;
    engine::Ref<engine::SceneObject> background;
    engine::Ref<MapEventBuilding> eventBuilding;
    engine::Ref<engine::SceneObject> eventBuildingRoads;
    std::vector<engine::Ref<engine::SceneObject>> mapTrafficLights;
    std::shared_ptr<MapWaitingTrafficController> waitingTrafficController;
    std::vector<std::pair<std::string, engine::Ref<engine::SceneObject>>> selectionTemplates;
    std::vector<engine::SceneObject*> sceneRoots;
    engine::Ref<MapDecoration> selectedDecoration;
    engine::Ref<MapBuilding> selectedBuilding;
    engine::Ref<MapBuilding> buildingToMove;
    std::optional<std::string> quickBuildId;
    engine::Ref<engine::SceneObject> decorationSelectedHighlight;
    std::vector<engine::Ref<BuildingHighlightAccessor>> buildingSelectionList;
    bool disableRadialDismiss = false;
    bool disableDecorationRadialDismiss = false;
    bool loadingComplete = false;
    // The grid loads once the scene's content has given the junction list.
    bool gridWaiting = false;
    std::shared_ptr<Quorvale::IAssetHandle> gridParent;
    std::vector<std::string> failedAssets;
    std::shared_ptr<IHud> mapHud;
    int interactionCount = 0;
    bool sessionActionsRegistered = false;
    // Keyed by the announcing action's command, so overlapping adds keep their own handles.
    std::map<const void*, PendingAdd> pendingAdds;
    int levelUpBlockerCount = 0;
    engine::Ref<BuildingLocator> randomBuildingLocator;
    std::vector<std::function<void()>> levelUpUnblocked;
    int cityLevelIncrementCount = 0;
    std::vector<std::shared_ptr<Interaction>> levelUpInteractions;
    engine::Ref<JunctionAnimation> junctionAnimation;
    std::vector<std::function<void()>> junctionAnimationWaiting;
    // The locator being handed over (held as a component: the locator classes are declared later).
    engine::Ref<engine::Component> junctionLocatorToPlay;
    bool handOverListening = false;
};

// A counted hold of the level-ups. Handed to the currency overlay, which releases it (Cancel) when
// its animation ends; Cancel releases once and answers false afterwards, a second Dispose is an error.
class MapManager::LevelUpBlocker : public Quorvale::IHandle {
public:
    explicit LevelUpBlocker(MapManager& map);
    void Dispose() { token.Dispose(); }
    bool Disposed() const noexcept { return token.Disposed(); }
    bool Cancel() override;

private:
    Quorvale::ReleaseToken token;
};

// One hold of the player-interacting state; disposing it twice is an error.
class MapManager::Interaction {
public:
    explicit Interaction(MapManager& map);
    void Dispose() { token.Dispose(); }
    bool Disposed() const noexcept { return token.Disposed(); }

private:
    Quorvale::ReleaseToken token;
};

}  // namespace Fennmoor
