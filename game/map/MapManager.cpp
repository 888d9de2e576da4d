#include "game/map/MapManager.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/core/scene/object.hpp"
#include "engine/core/scene/transform.hpp"
#include "framework/assets/AssetManager.hpp"
#include "framework/core/execution/DefaultAsynchronousOperation.hpp"
#include "framework/core/managers/SceneInitialiser.hpp"
#include "framework/core/scenes/NotificationSceneTransitionComplete.hpp"
#include "framework/core/touch/TouchManager.hpp"
#include "framework/io/json/JsonDrossikHelper.hpp"
#include "framework/ui/loading/LoadingScreenManager.hpp"
#include "game/data/records/event/DataStorageEventGlobals.hpp"
#include "game/data/records/settings/DataStorageGlobal.hpp"
#include "game/data/records/town/DataStorageBuilding.hpp"
#include "game/map/DecorationManager.hpp"
#include "game/map/EventManager.hpp"
#include "game/map/MapBuilding.hpp"
#include "game/map/MapCamera.hpp"
#include "game/map/MapDecoration.hpp"
#include "game/map/MapJunctionTrafficLights.hpp"
#include "game/map/MapLocators.hpp"
#include "game/map/MapSceneRoot.hpp"
#include "game/map/MapWaitingTraffic.hpp"
#include "game/map/RoadManagerMap.hpp"

namespace Fennmoor {

namespace {

void ParentAtZero(engine::SceneObject& object, engine::Transform& parent) {
    object.transform().SetParent(&parent, false);
    object.transform().SetLocalPosition({});
    object.transform().SetLocalRotation(sys::Quaternion::identity);
}

}  // namespace

std::string MapManager::LevelText(int level) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", level);
    return text;
}

EventJunctionLocator* MapManager::EventJunction() const noexcept { return eventJunctionLocator.get(); }
EventBuildingLocator* MapManager::EventPlot() const noexcept { return eventBuildingLocator.get(); }
MapCamera* MapManager::Camera() const noexcept { return mapCamera.get(); }
MapCameraInterpolator* MapManager::CameraInterpolator() const noexcept { return mapCameraInterpolator.get(); }
MapBuilding* MapManager::EmptyBuilding() const noexcept { return emptyBuilding.get(); }
MapEventBuilding* MapManager::EventBuilding() const noexcept { return eventBuilding.get(); }

// ---- junction and plot model ----

void MapManager::CollectJunctionAndBuildingLocators(const std::vector<engine::SceneObject*>& roots) {
    Quorvale::Collections::Generic::Dictionary<int, engine::Ref<JunctionLocator>> junctions;
    for (engine::SceneObject* root : roots) {
        if (root == nullptr) continue;
        auto* junction = root->GetComponent<JunctionLocator>();
        auto* eventJunction = root->GetComponent<EventJunctionLocator>();
        if (junction != nullptr) {
            RegisterManagedBehaviour(junction);
            junctions.Add(junction->JunctionId(), junction);
            const auto plots = root->GetComponentsInChildren<BuildingLocator>(true);
            int greatest = 0;
            for (auto* plot : plots) greatest = std::max(greatest, plot->BuildingId());
            std::vector<engine::Ref<BuildingLocator>> slots(static_cast<std::size_t>(greatest) + 1);
            for (auto* plot : plots) {
                const int id = plot->BuildingId();
                if (id < 0)
                    throw sys::InvalidOperationException("Building inside junction " + std::to_string(junction->JunctionId() + 1) +
                                                         " has a negative ID (" + std::to_string(id) + ")");
                auto& slot = slots[static_cast<std::size_t>(id)];
                if (slot)
                    throw sys::InvalidOperationException("Two buildings inside junction " + std::to_string(junction->JunctionId() + 1) +
                                                         " exist with the same ID (" + std::to_string(id) + ")");
                plot->junctionLocator = junction;
                slot = plot;
                RegisterManagedBehaviour(plot);
            }
            junction->buildingLocators = std::move(slots);
        } else if (eventJunction != nullptr) {
            if (eventJunctionLocator) throw sys::InvalidOperationException("COMPUTER SAYS NO: There can only be one Event Junction");
            eventJunctionLocator = eventJunction;
            const auto plots = root->GetComponentsInChildren<EventBuildingLocator>(true);
            if (plots.size() >= 2) throw sys::InvalidOperationException("COMPUTER SAYS NO: There can only be one Event Building");
            eventJunction->buildingLocators.clear();
            // A scene without an event plot shows no event building.
            eventBuildingLocator = plots.empty() ? nullptr : plots.front();
            if (plots.empty()) Quorvale::DebugLogging::LogWarning(LogCategory, "The event junction has no event building plot");
            RegisterManagedBehaviour(eventJunction);
        }
    }
    if (junctions.Count() == 0) throw sys::InvalidOperationException("The map scene has no junction locator");
    int greatest = 0;
    for (const auto& entry : junctions) greatest = std::max(greatest, entry.Key);
    std::vector<engine::Ref<JunctionLocator>> list(static_cast<std::size_t>(greatest) + 1);
    for (const auto& entry : junctions) {
        if (entry.Key < 0) throw sys::InvalidOperationException("A junction locator has a negative ID (" + std::to_string(entry.Key) + ")");
        list[static_cast<std::size_t>(entry.Key)] = entry.Value;
    }
    // The operations walk the list without testing for empty slots, so a gap fails here.
    for (std::size_t id = 0; id < list.size(); ++id)
        if (!list[id]) throw sys::InvalidOperationException("The map scene has no junction with the ID " + std::to_string(id));
    junctionLocatorList = std::move(list);
    junctionListPopulated = true;
}

void MapManager::PlaceholderColourJunctions() {
    for (const auto& junction : junctionLocatorList) {
        if (!junction || !junction->placeholderMarker) continue;
        junction->placeholderMarker->SetSharedMaterial(JunctionUnlocked(junction->JunctionId()) ? junction->placeholderMaterial
                                                                                          : junction->placeholderBlockedMaterial);
    }
}

BuildingLocator* MapManager::GetBuildingLocator(int junctionId, int location) const {
    if (junctionId < 0 || junctionId >= static_cast<int>(junctionLocatorList.size())) return nullptr;
    const auto& plots = junctionLocatorList[static_cast<std::size_t>(junctionId)]->buildingLocators;
    if (location < 0 || location >= static_cast<int>(plots.size())) return nullptr;
    return plots[static_cast<std::size_t>(location)].get();
}

BuildingLocator* MapManager::GetBuildingLocator(const Profile::Building& building) const {
    return GetBuildingLocator(building.junctionId, building.location);
}

void MapManager::RegisterBuilding(MapBuilding& model, const std::shared_ptr<Profile::Building>& building) {
    BuildingLocator* plot = building ? GetBuildingLocator(*building) : nullptr;
    if (plot == nullptr) {
        Quorvale::DebugLogging::LogError(LogCategory, "A building stands on a plot the map does not have: junction " +
                                                          std::to_string(building ? building->junctionId : -1) + ", plot " +
                                                          std::to_string(building ? building->location : -1));
        return;
    }
    plot->mapBuilding = &model;
    ParentAtZero(model.sceneObject(), plot->transform());
    model.SetLocation(plot->BuildingId());
    model.sceneObject().SetActive(true);
}

void MapManager::PlaceEmptyBuildings() {
    if (!emptyBuilding) return;
    for (const auto& junction : junctionLocatorList) {
        if (!JunctionUnlocked(junction->JunctionId())) continue;
        for (const auto& plot : junction->buildingLocators) {
            if (!plot || plot->mapBuilding) continue;
            MapBuilding* copy = engine::Instantiate(emptyBuilding.get());
            copy->sceneObject().SetActive(false);
            RegisterManagedBehaviour(copy);
            plot->mapBuilding = copy;
            ParentAtZero(copy->sceneObject(), plot->transform());
            copy->SetLocation(plot->BuildingId());
            copy->sceneObject().SetActive(true);
            copy->PlayAnimation(MapBuildingBase::AnimationType::Build);
        }
    }
}

void MapManager::SetupTrafficLights() {
    auto profile = TownProfile();
    const int count = profile && profile->JunctionList ? static_cast<int>(profile->JunctionList->size()) : 0;
    for (int id = 0; id < count; ++id)
        if (id == static_cast<int>(mapTrafficLights.size())) InstantiateJunctionTrafficLights(id);
}

void MapManager::InstantiateJunctionTrafficLights(int junctionId) {
    if (!mapTrafficLightObject || junctionId < 0 || junctionId >= static_cast<int>(junctionLocatorList.size())) return;
    engine::SceneObject* lights = engine::Instantiate(mapTrafficLightObject.get(), junctionLocatorList[static_cast<std::size_t>(junctionId)]->transform().position(),
                                                      mapTrafficLightObject->transform().rotation());
    lights->SetActive(true);
    mapTrafficLights.emplace_back(lights);
    OnTrafficLightsCreated(junctionId, *lights);
}

void MapManager::DisableDebris() {
    if (!background) return;
    engine::Transform* scenery = nullptr;
    std::vector<engine::Transform*> pending{&background->transform()};
    while (!pending.empty() && scenery == nullptr) {
        engine::Transform* at = pending.back();
        pending.pop_back();
        if (at->sceneObject().CompareTag(SceneryTag)) {
            scenery = at;
            break;
        }
        for (int i = at->childCount() - 1; i >= 0; --i) pending.push_back(at->GetChild(i));
    }
    if (scenery == nullptr) return;  // a background without scenery has nothing to hide
    std::vector<sys::Vector3> centres;
    for (const auto& junction : junctionLocatorList)
        for (const auto& plot : junction->buildingLocators)
            if (plot && plot->mapBuilding) {
                MapBuilding& model = *plot->mapBuilding;
                const bool hasQuadrant = model.location >= 0 && model.location < static_cast<int>(model.mapBuildingQuadrants.size()) &&
                                         model.mapBuildingQuadrants[static_cast<std::size_t>(model.location)];
                centres.push_back(hasQuadrant ? model.BuildingCenterPosition() : model.transform().position());
            }
    std::vector<engine::Transform*> walk{scenery};
    while (!walk.empty()) {
        engine::Transform* at = walk.back();
        walk.pop_back();
        for (int i = 0; i < at->childCount(); ++i) walk.push_back(at->GetChild(i));
        const sys::Vector3 p = at->position();
        if (p.sqrMagnitude() < 1e-10f) continue;
        for (const sys::Vector3& centre : centres) {
            if (std::fabs(p.x - centre.x) <= DebrisDistance && std::fabs(p.z - centre.z) <= DebrisDistance) {
                at->sceneObject().SetActive(false);
                break;
            }
        }
    }
}

void MapManager::SetupRoot(const std::vector<engine::SceneObject*>& roots) {
    for (engine::SceneObject* root : roots) {
        if (root == nullptr) continue;
        if (auto* sceneRoot = root->GetComponent<MapSceneRoot>()) {
            RegisterManagedBehaviour(sceneRoot);
            return;
        }
    }
}

// ---- start-up ----

void MapManager::OnAssetSceneLoaded(const std::shared_ptr<Quorvale::IScene>& scene, const std::shared_ptr<Quorvale::IAssetHandle>& parentHandle) {
    SharedManager::OnAssetSceneLoaded(scene, parentHandle);
    CollectScene(scene ? scene->RootGameObjectList() : std::vector<engine::SceneObject*>{});
    waitingTrafficController = CreateWaitingTrafficController();
    if (waitingTrafficController) waitingTrafficController->LoadRequiredPrefabs(parentHandle);
}

std::shared_ptr<MapWaitingTrafficController> MapManager::CreateWaitingTrafficController() {
    return CreateManagedObject<MapWaitingTrafficController>();
}

void MapManager::OnTrafficLightsCreated(int junctionId, engine::SceneObject& lights) {
    auto* dressing = lights.GetComponent<MapJunctionTrafficLights>();
    auto* roads = AcquiredManager<RoadManagerMap>();
    if (dressing == nullptr) return;
    RegisterManagedBehaviour(dressing);
    if (roads != nullptr) dressing->AttachToRoad(*roads, *junctionLocatorList[static_cast<std::size_t>(junctionId)]);
}

void MapManager::CollectScene(const std::vector<engine::SceneObject*>& roots) {
    sceneRoots = roots;
    CollectJunctionAndBuildingLocators(roots);
    PlaceholderColourJunctions();
    if (gridWaiting) {
        gridWaiting = false;
        LoadGrid(std::exchange(gridParent, nullptr));
    }
}

void MapManager::OnLoadSceneAssets(const std::shared_ptr<Quorvale::IAssetHandle>& parentHandle) {
    SharedManager::OnLoadSceneAssets(parentHandle);
    Listen<Quorvale::NotificationLoadSceneAssetsComplete>(this, [this](const Quorvale::NotificationLoadSceneAssetsComplete&) {
        StopListener<Quorvale::NotificationLoadSceneAssetsComplete>(this);
        CompleteLoading();
    });
    LoadTownAssets(parentHandle);
}

void MapManager::LoadTownAssets(const std::shared_ptr<Quorvale::IAssetHandle>& parentHandle) {
    engine::Ref<MapManager> self(this);
    RequestAsset(CameraAsset, true, parentHandle, [self](engine::SceneObject* object) {
        auto* camera = object ? object->GetComponent<MapCamera>() : nullptr;
        if (!self || camera == nullptr) {
            Quorvale::DebugLogging::LogError(LogCategory, std::string("The asset ") + CameraAsset + " has no MapCamera");
            return;
        }
        self->mapCamera = camera;
        self->RegisterManagedBehaviour(camera);
        if (auto* interpolator = object->GetComponent<MapCameraInterpolator>()) {
            self->mapCameraInterpolator = interpolator;
            self->RegisterManagedBehaviour(interpolator);
        }
        camera->RestoreCameraTransform(Quorvale::Json::JsonDrossikHelper::JsonDrossikHelperObject());
        self->Trigger(NotificationCameraLoaded());
    });
    RequestAsset(EmptyBuildingAsset, false, parentHandle, [self](engine::SceneObject* object) {
        if (self && object) self->emptyBuilding = object->GetComponent<MapBuilding>();
    });
    loadedBuildingMap.clear();
    auto profile = TownProfile();
    if (profile && profile->BuildingList) {
        for (const auto& building : *profile->BuildingList) {
            if (!building) continue;
            LoadBuildingAsset(building, parentHandle, [self, building](MapBuilding* model) {
                if (self) self->loadedBuildingMap.emplace_back(model, building);
            });
        }
    }
    if (!Visiting()) LoadEventBuildingAsset(parentHandle);
    LoadBackground(parentHandle, false, nullptr);
    RequestAsset(TrafficLightsAsset, false, parentHandle, [self](engine::SceneObject* object) {
        if (!self || !object) return;
        self->mapTrafficLightObject = object;
        object->SetActive(false);
    });
    LoadHud(parentHandle);
    Load3dUiElements(parentHandle);
}

void MapManager::LoadBuildingAsset(const std::shared_ptr<Profile::Building>& building, const std::shared_ptr<Quorvale::IAssetHandle>& parentHandle,
                                   std::function<void(MapBuilding*)> completion, std::function<void()> finaliseAction) {
    int artwork = building->level;
    const auto record = BuildingData(building->type);
    if (record && building->level >= 0 && building->level < static_cast<int>(record->artworkLevel.size()))
        artwork = record->artworkLevel[static_cast<std::size_t>(building->level)];
    auto parameters = DataManager::GetDefaultAssetParameters();
    parameters.Add("ObjectType", "building");
    parameters.Add("Level", "level" + LevelText(artwork + 1));
    parameters.Add("Building", building->type);
    const std::string name = AssetName(parameters);
    if (name.empty())
        throw sys::InvalidOperationException("Asset mapping for building " + building->type + " level " + std::to_string(building->level) +
                                             " could not be found");
    engine::Ref<MapManager> self(this);
    RequestAsset(name, true, parentHandle, [self, building, completion, name](engine::SceneObject* object) {
        auto* model = object ? object->GetComponent<MapBuilding>() : nullptr;
        if (!self || model == nullptr) {
            Quorvale::DebugLogging::LogError(LogCategory, "The asset " + name + " has no MapBuilding");
            return;
        }
        object->SetActive(false);
        self->RegisterManagedBehaviour(model);
        if (auto* touch = self->AcquiredManager<Quorvale::TouchManager>()) touch->RegisterAsset(object);
        model->profileBuilding = building;
        if (completion) completion(model);
    }, std::move(finaliseAction));
}

int MapManager::GetEventBuildingLevel() const {
    auto* data = DataManager();
    auto profile = TownProfile();
    if (!data || !profile || !data->EventGlobals()) return 0;
    for (const auto& arena : data->EventGlobals()->eventArenaLevelList)
        if (arena.cityLevel <= profile->CityLevel()) return arena.buildingLevel;
    return 0;
}

void MapManager::LoadEventBuildingAsset(const std::shared_ptr<Quorvale::IAssetHandle>& parentHandle) {
    const auto eventId = CurrentEventId();
    auto profile = TownProfile();
    const int cityLevel = profile ? profile->CityLevel() : 0;
    std::string name = EmptyEventBuildingAsset;
    std::string roads;
    if (eventId && !eventId->empty() && EventMetaDataLoaded() && cityLevel >= EventUnlockLevel()) {
        auto parameters = DataManager::GetDefaultAssetParameters();
        EventManager::AddAssetMappingParameters(parameters, "level" + LevelText(GetEventBuildingLevel() + 1), *eventId);
        name = AssetName(parameters);
        if (name.empty()) throw sys::InvalidOperationException("Asset mapping for event building " + *eventId + " could not be found");
        roads = EventRoadsAsset;
    }
    engine::Ref<MapManager> self(this);
    RequestAsset(name, true, parentHandle, [self, name](engine::SceneObject* object) {
        auto* model = object ? object->GetComponent<MapEventBuilding>() : nullptr;
        if (!self || model == nullptr) {
            Quorvale::DebugLogging::LogError(LogCategory, "The asset " + name + " has no MapEventBuilding");
            return;
        }
        if (self->eventBuilding) self->eventBuilding->sceneObject().SetActive(false);
        self->eventBuilding = model;
        self->RegisterManagedBehaviour(model);
        if (auto* touch = self->AcquiredManager<Quorvale::TouchManager>()) touch->RegisterAsset(object);
        object->SetActive(true);
        self->ParentToEventPlot(*object);
        model->PlayAnimation(MapBuildingBase::AnimationType::Build);
        self->OnEventBuildingLoaded();
    });
    if (roads.empty()) return;
    RequestAsset(roads, true, parentHandle, [self](engine::SceneObject* object) {
        if (!self || !object) return;
        if (self->eventBuildingRoads) self->eventBuildingRoads->SetActive(false);
        self->eventBuildingRoads = object;
        self->ParentToEventPlot(*object);
        object->SetActive(true);
    });
}

void MapManager::ParentToEventPlot(engine::SceneObject& object) {
    if (eventJunctionLocator) object.transform().SetPosition(eventJunctionLocator->transform().position());
    if (eventBuildingLocator) object.transform().SetParent(&eventBuildingLocator->transform(), true);
}

void MapManager::LoadBackground(const std::shared_ptr<Quorvale::IAssetHandle>& parentHandle, bool nextLevel, std::function<void()> finaliseAction) {
    auto profile = TownProfile();
    const int level = (profile && profile->JunctionList ? static_cast<int>(profile->JunctionList->size()) : 0) + (nextLevel ? 1 : 0);
    auto parameters = DataManager::GetDefaultAssetParameters();
    parameters.Add("ObjectType", "background");
    parameters.Add("Level", LevelText(level));
    const std::string name = AssetName(parameters);
    if (name.empty()) {
        Quorvale::DebugLogging::LogError(LogCategory, "Asset mapping for background level " + LevelText(level) + " could not be found");
        // What waits for the background goes on without it.
        if (finaliseAction) finaliseAction();
        return;
    }
    engine::Ref<MapManager> self(this);
    RequestAsset(
        name, true, parentHandle,
        [self](engine::SceneObject* object) {
            if (!self || !object) return;
            if (self->background) engine::Destroy(self->background.get());
            self->background = object;
        },
        std::move(finaliseAction));
}

void MapManager::Load3dUiElements(const std::shared_ptr<Quorvale::IAssetHandle>& parentHandle) {
    selectionTemplates.clear();
    static const std::pair<const char*, const char*> kTemplates[] = {
        {"prefab_building_selection_selected_large", "Large"}, {"prefab_deco_selected_x3", "3"},
        {"prefab_building_selection_selected_medium", "Medium"}, {"prefab_deco_selected_x2", "2"},
        {"prefab_building_selection_selected_small", "Small"}, {"prefab_deco_selected_x1", "1"},
    };
    engine::Ref<MapManager> self(this);
    for (const auto& [asset, key] : kTemplates) {
        std::string stored = key;
        RequestAsset(asset, false, parentHandle, [self, stored](engine::SceneObject* object) {
            if (self && object) self->selectionTemplates.emplace_back(stored, object);
        });
    }
    RequestAsset("prefab_building_selection_unselected_large", false, parentHandle, [self](engine::SceneObject* object) {
        if (self && object) self->buildingSelectionMovableToPrefab = object;
    });
    // The grid needs the junction list, which the scene's content gives.
    if (junctionListPopulated) LoadGrid(parentHandle);
    else {
        gridWaiting = true;
        gridParent = parentHandle;
    }
}

engine::SceneObject* MapManager::SelectionTemplate(const std::string& key) const {
    for (const auto& [stored, object] : selectionTemplates)
        if (stored == key) return object.get();
    return nullptr;
}

void MapManager::LoadGrid(const std::shared_ptr<Quorvale::IAssetHandle>& parentHandle) {
    engine::Ref<MapManager> self(this);
    std::shared_ptr<Quorvale::IAssetHandle> parent = parentHandle;
    RequestAsset(GridPieceAsset, false, parentHandle, [self, parent](engine::SceneObject* piece) {
        if (!self) return;
        self->gridPiece = piece;
        DecorationManager* decorations = self->Decorations();
        auto profile = self->TownProfile();
        if (decorations == nullptr || !profile) return;
        for (const auto& locator : self->junctionLocatorList) {
            if (!profile->JunctionList) break;
            for (const auto& junction : *profile->JunctionList)
                if (junction && junction->id == locator->JunctionId()) decorations->CreateGrid(locator->transform().position(), junction->id);
        }
        decorations->loadedDecorationMap =
            std::make_shared<Quorvale::Collections::Generic::Dictionary<MapDecoration*, std::shared_ptr<Profile::Decoration>>>();
        if (!profile->DecorationList) return;
        for (const auto& decoration : *profile->DecorationList) {
            if (!decoration) continue;
            try {
                decorations->LoadDecorationAsset(decoration, parent, nullptr);
            } catch (const std::exception& error) {
                Quorvale::DebugLogging::LogError(LogCategory, error.what());
            }
        }
    });
}

void MapManager::CompleteLoading() {
    SetupRoot(sceneRoots);
    for (const auto& [model, building] : loadedBuildingMap)
        if (model) RegisterBuilding(*model, building);
    PlaceEmptyBuildings();
    if (!Visiting()) PlaceEventBuilding();
    HideLoadingScreen();
    SetupTrafficLights();
    CheckJunctionUnlock();
    loadingComplete = true;
    DisableDebris();
    DecorationManager* decorations = Decorations();
    if (decorations != nullptr && !gridPiece) {
        Quorvale::DebugLogging::LogWarning(LogCategory, "The decoration grid did not load: the plots are not reserved");
    } else if (decorations != nullptr) {
        decorations->GetBuildingCoordinates(nullptr);
        decorations->GetEmptyBuildingCoordinates();
    }
}

void MapManager::PlaceEventBuilding() {
    if (eventBuilding) {
        ParentToEventPlot(eventBuilding->sceneObject());
        eventBuilding->sceneObject().SetActive(true);
    }
    if (eventBuildingRoads) {
        ParentToEventPlot(*eventBuildingRoads);
        eventBuildingRoads->SetActive(true);
    }
}

void MapManager::Update() {
    if (!sessionActionsRegistered) {
        RegisterSessionActions();
        Listen<Quorvale::NotificationSingleTouchAndLift>(
            this, std::function<void(const Quorvale::NotificationSingleTouchAndLift&)>(
                      [this](const Quorvale::NotificationSingleTouchAndLift& n) { SingleTouchAndLiftListener(n); }));
        Listen<Quorvale::NotificationSinglePressureTouch>(
            this, std::function<void(const Quorvale::NotificationSinglePressureTouch&)>(
                      [this](const Quorvale::NotificationSinglePressureTouch& n) { SinglePressureTouchListener(n); }));
    }
    if (!loadingComplete) return;
    SharedManager::Update();
    for (const auto& object : mapTrafficLights)
        if (auto* lights = object ? object->GetComponent<MapJunctionTrafficLights>() : nullptr; lights && !lights->DisableLock())
            lights->SetState(MapJunctionTrafficLights::State::Working);
    if (waitingTrafficController && !Visiting()) waitingTrafficController->RefreshWaitingTraffic();
    if (mapHud) mapHud->Refresh();
}

void MapManager::OnDeactivate() {
    junctionLocatorList.clear();
    junctionListPopulated = false;
    loadingComplete = false;
    SharedManager::OnDeactivate();
}

void MapManager::OnPause(bool paused) {
    if (!paused) StartCoroutine(AnnounceReturnAfterFrame());
}

engine::Routine MapManager::AnnounceReturnAfterFrame() {
    co_yield nullptr;
    Trigger(NotificationReturnToMapFromApplicationPause());
}

void MapManager::LockCamera(bool isLocked) {
    if (mapCamera) mapCamera->locked = isLocked;
}

void MapManager::EnableBuildingInteraction(int junctionId, int location, bool enable) {
    BuildingLocator* locator = GetBuildingLocator(junctionId, location);
    if (!locator) return;
    locator->SetEnabled(enable);
    if (locator->mapBuilding) locator->mapBuilding->SetEnabled(enable);
}

bool MapManager::HudInteractable() const { return mapHud && mapHud->Interactable(); }

bool MapManager::BuildingRadialInteractable() const { return mapHud && mapHud->BuildingRadialInteractable(); }

// ---- outside services ----

std::string MapManager::AssetName(const ParameterMap& parameters) const {
    auto* data = DataManager();
    return data ? data->GetAssetName(parameters) : std::string();
}

void MapManager::RequestAsset(const std::string& name, bool clone, const std::shared_ptr<Quorvale::IAssetHandle>& parentHandle,
                              AssetArrival arrival, std::function<void()> finaliseAction) {
    auto* scene = dynamic_cast<Quorvale::SceneInitialiser*>(Initialiser());
    auto* assets = scene ? dynamic_cast<Quorvale::AssetManagement::AssetManager*>(scene->AssetManager()) : nullptr;
    if (assets == nullptr) {
        ReportAssetFailure(name);
        return;
    }
    auto operation = std::make_shared<Quorvale::DefaultAsynchronousOperation<engine::SceneObject*>>(std::move(arrival));
    engine::Ref<MapManager> self(this);
    operation->failedAction += [self, name](std::shared_ptr<Quorvale::IError>) {
        if (self) self->ReportAssetFailure(name);
    };
    operation->exceptionAction += [self, name](std::exception_ptr) {
        if (self) self->ReportAssetFailure(name);
    };
    if (clone) assets->CloneAsset<engine::SceneObject>(name, operation, parentHandle, std::move(finaliseAction));
    else assets->LoadAsset<engine::SceneObject>(name, operation, parentHandle, std::move(finaliseAction));
}

void MapManager::ReportAssetFailure(const std::string& name) {
    failedAssets.push_back(name);
    Quorvale::DebugLogging::LogError(LogCategory, "The asset " + name + " could not be loaded");
}

bool MapManager::Visiting() const {
    const auto& session = Session();
    return session && session->Visiting();
}

std::shared_ptr<DataStorageBuilding> MapManager::BuildingData(const std::string& type) const {
    std::shared_ptr<DataStorageBuilding> record;
    if (auto* data = DataManager()) data->BuildingMap().TryGetValue(type, record);
    return record;
}

bool MapManager::JunctionUnlocked(int junctionId) const {
    const auto& accessor = GameSession();
    return accessor && accessor->JunctionUnlocked(junctionId);
}

std::optional<std::string> MapManager::CurrentEventId() const {
    const auto& accessor = GameSession();
    return accessor ? accessor->EventId() : std::nullopt;
}

void MapManager::LoadTexture(const std::string& name, std::function<void(const std::string&)> arrival) {
    if (arrival) arrival(name);
}

std::int64_t MapManager::SessionTime() const {
    const auto& session = Session();
    return session ? session->CurrentTime() : 0;
}

std::int64_t MapManager::EventEndTime() const {
    auto profile = TownProfile();
    return profile && profile->EventData ? profile->EventData->endTime : 0;
}

bool MapManager::EventMetaDataLoaded() const {
    auto* data = DataManager();
    return data && data->EventMetaDataLoaded();
}

int MapManager::EventUnlockLevel() const {
    auto* data = DataManager();
    return data && data->Globals() ? data->Globals()->eventUnlockLevel : 0;
}

DecorationManager* MapManager::Decorations() const { return AcquiredManager<DecorationManager>(); }

void MapManager::HideLoadingScreen() {
    if (auto* loading = AcquiredManager<Quorvale::Ui::LoadingScreenManager>()) loading->Hide(nullptr);
}

}  // namespace Fennmoor
