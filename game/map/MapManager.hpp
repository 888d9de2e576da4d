#pragma once
// The map's manager: builds the junction and plot model from the scene's markers, loads what the
// town needs (camera, buildings, event building, background, traffic-light template, selection
// highlights, decoration grid), places the town from the profile and runs the map's frame. The
// components forward their taps to it. The HUD, ambient traffic and junction dressing hang on the
// hooks named below.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene/ref.hpp"
#include "engine/core/time/routine.hpp"
#include "framework/core/helpers/ReleaseToken.hpp"
#include "framework/core/notifications/BaseNotification.hpp"
#include "framework/collections/generic/Dictionary.hpp"
#include "game/common/MapTypes.hpp"
#include "game/common/Profile.hpp"
#include "game/junction/shared/SharedManager.hpp"
#include "game/session/ShellNotifications.hpp"

namespace Quorvale {
class IAssetHandle;
class IScene;
}  // namespace Quorvale

namespace Fennmoor {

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
class MapEventBuilding;
class MapSceneRoot;
class MapWaitingTrafficController;

// NotificationReturnToMapFromApplicationPause, raised one frame after the application resumes on
// the map, is one of the shell's messages (game/session/ShellNotifications.hpp).

class MapManager : public engine::ComponentT<MapManager, SharedManager> {
public:
    class MapHud;
    class Interaction;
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

    // ---- taps (the selection rules come with the map's commands) ----
    virtual void OnBuildingLocatorTouched(BuildingLocator* /*locator*/) {}
    virtual void OnBuildingTouched(MapBuilding* /*building*/, bool /*pressureTouch*/, bool /*hadPressureTouch*/) {}
    virtual void OnBuildingHighlightTouched(BuildingHighlightAccessor* /*accessor*/, int /*location*/) {}
    virtual void EventBuildingPressed() {}
    virtual void OnDecorationTouched(MapDecoration* /*decoration*/) {}
    MapDecoration* SelectedDecoration() const noexcept { return selectedDecoration; }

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

    void LoadBuildingAsset(const std::shared_ptr<Profile::Building>& building, const std::shared_ptr<Quorvale::IAssetHandle>& parentHandle,
                           std::function<void(MapBuilding*)> completion);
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
    virtual void DeselectBuilding(bool /*force*/, bool /*reselect*/) {}
    virtual void DisableRadialTouchDismiss() {}
    virtual void DisableDecorationRadialTouchDismiss() {}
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
    virtual void BuildingDemolishButtonPressedListener() {}
    virtual void BuildingMoveButtonPressedListener() {}
    virtual void BuildingInfoButtonPressedListener() {}
    virtual void MapHud_BuildingRadialFullyHiddenEvent() {}
    virtual void DeselectBuilding() {}
    virtual void DeselectDecoration() {}
    virtual void CollectRetentionChest() {}
    virtual void DecorationDemolishButtonPressedListener() {}
    virtual void DecorationMoveButtonPressedListener() {}
    virtual void MapHud_DecorationRadialFullyHiddenEvent() {}
    virtual void DecorationConfirmMoveButtonPressedListener() {}
    virtual void DecorationRotatePressedListener() {}
    virtual void DisplayEventInfo() {}
    virtual void OpenCollectionMenu() {}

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
    // Logs the asset that did not arrive; the steps that expect it go on without it.
    void ReportAssetFailure(const std::string& name);
    const std::vector<std::string>& FailedAssets() const noexcept { return failedAssets; }

protected:
    // Clears the junction list.
    void OnDeactivate() override;
    // The profile the town is placed from.
    virtual std::shared_ptr<Profile> TownProfile() const { return PlayerProfile(); }

public:
    // A junction's unlock animation is loading or playing (the level-up panel ignores taps then).
    bool JunctionAnimationLoading() const noexcept { return junctionAnimationLoading; }
    bool junctionAnimationLoading = false;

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
    virtual void OnEventBuildingLoaded() {}
    virtual void HideLoadingScreen();
    virtual void CheckJunctionUnlock() {}

private:
    engine::Routine AnnounceReturnAfterFrame();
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
    MapDecoration* selectedDecoration = nullptr;
    bool loadingComplete = false;
    // The grid loads once the scene's content has given the junction list.
    bool gridWaiting = false;
    std::shared_ptr<Quorvale::IAssetHandle> gridParent;
    std::vector<std::string> failedAssets;
    std::shared_ptr<IHud> mapHud;
    int interactionCount = 0;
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
