/*
 * Keeps one queue object per junction in step with that junction's production. LoadRequiredPrefabs
 * asks for the templates, each arrival is filed by group and stage, and the last one expected runs
 * the first placement and raises isReadyToRefresh. From then on RefreshWaitingTraffic compares the
 * shown stage with the wanted one and swaps queues that are out of sight. Both paths place queues
 * through UpdateJunctionToStage, which needs the group draws made in OnInitialise, so
 * initialisation has to come before the templates arrive.
 */
#include "game/map/MapWaitingTraffic.hpp"

#include <string>

#include "engine/core/scene/object.hpp"
#include "engine/core/scene/scene_format.hpp"
#include "engine/core/services/application.hpp"
#include "engine/lang/json.hpp"
#include "framework/core/logging/DebugLogging.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/map/MapCamera.hpp"
#include "game/map/MapLocators.hpp"

namespace Fennmoor {

// ---- one queue ----

std::vector<sys::Vector3> MapWaitingTraffic::GetVisiblePointsLocalPositions() const {
    std::vector<sys::Vector3> points;
    // An empty list means nothing can be seen: AnyOnScreen then returns false, and such a queue
    // may be swapped at any moment.
    if (!visibleMarkersParent) return points;
    for (int i = 0; i < visibleMarkersParent->childCount(); ++i) points.push_back(visibleMarkersParent->GetChild(i)->localPosition());
    return points;
}

// The stage is data of the template, not set by the controller. RefreshWaitingTraffic reads it
// back from the shown copy, so it has to equal the stage the template was requested for; otherwise
// the junction looks out of date at each refresh.
void MapWaitingTraffic::Describe(sys::TypeBuilder<MapWaitingTraffic>& t) {
    t.Named("Fennmoor.MapWaitingTraffic", "game_map");
    t.Field("waitingTrafficStage", &MapWaitingTraffic::waitingTrafficStage);
    t.Field("visibleMarkersParent", &MapWaitingTraffic::visibleMarkersParent);
}

// ---- the controller ----

MapWaitingTrafficController::~MapWaitingTrafficController() = default;

void MapWaitingTrafficController::OnInitialise(MapManager* owner) {
    ManagedObject::OnInitialise(owner);
    junctionWaitingTraffic.clear();
    junctionTrafficHonking.clear();
    trafficVariantsByJunction.clear();
    // The slots are counted from the map's markers, while the later loops count the profile's
    // junctions. The two lengths may differ, which is why users of trafficVariantsByJunction check
    // its size first.
    const int count = owner ? static_cast<int>(owner->JunctionLocatorList().size()) : 0;
    for (int j = 0; j < count; ++j) {
        junctionWaitingTraffic[j] = nullptr;
        junctionTrafficHonking[j] = nullptr;
        // Group 4 is loaded but never chosen.
        trafficVariantsByJunction.push_back(random->Range(0, 4));
    }
}

void MapWaitingTrafficController::OnShutdown() {
    // RefreshWaitingTraffic does nothing from here on, since only InitialSetup raises the flag.
    isReadyToRefresh = false;
    ManagedObject::OnShutdown();
}

MapManager::ParameterMap MapWaitingTrafficController::GetAssetParameters(int group, int stage) {
    auto parameters = DataManager::GetDefaultAssetParameters();
    parameters.Add("ObjectType", "traffic");
    parameters.Add("Group", std::to_string(group));
    parameters.Add("Stage", std::to_string(stage));
    return parameters;
}

void MapWaitingTrafficController::LoadRequiredPrefabs(const std::shared_ptr<Quorvale::IAssetHandle>& parentHandle) {
    MapManager* map = Manager();
    if (map == nullptr) return;
    // An arrival after the controller has gone changes nothing.
    MapWaitingTrafficController* self = this;
    // The weak pointer watches the controller's own lifetime member and expires when the
    // controller is destroyed. Each callback tests it before touching the raw self pointer.
    std::weak_ptr<int> owner = lifetime;
    map->RequestAsset(HonkingAsset, false, parentHandle, [self, owner](engine::SceneObject* object) {
        if (owner.expired()) return;
        self->loadedTrafficHonkingObject = object;
        // The template itself stays hidden; UpdateJunctionToStage activates the copies it makes.
        if (object) object->SetActive(false);
    });
    for (int group = 0; group < totalTrafficVariants; ++group) {
        for (int stage = 0; stage < waitingTrafficStages; ++stage) {
            const std::string name = map->AssetName(GetAssetParameters(group, stage));
            if (name.empty()) {
                // The queues never set up without every template: say which one is missing.
                map->ReportAssetFailure("traffic group " + std::to_string(group) + " stage " + std::to_string(stage));
                // Going on to the next stage lets the remaining templates be requested and any
                // other missing name be reported too.
                continue;
            }
            // Group, stage and name are captured by value because the callback may run after this
            // loop has moved on.
            map->RequestAsset(name, false, parentHandle, [self, owner, group, stage, name](engine::SceneObject* object) {
                if (owner.expired()) return;
                auto* prefab = object ? object->GetComponent<MapWaitingTraffic>() : nullptr;
                // A failed arrival is logged but not counted, so its group stays incomplete and
                // InitialSetup does not run.
                if (prefab == nullptr) {
                    Quorvale::DebugLogging::LogError(MapManager::LogCategory, "The asset " + name + " has no MapWaitingTraffic");
                    return;
                }
                object->SetActive(false);
                self->OnTemplateArrived(group, stage, *prefab);
            });
        }
    }
}

// Counts arrivals on two levels. The fifth template of group 2 brings arrivedPerGroup[2] to 5 and
// adds one to loadedGroups; when that reaches 5 as well, all groups are complete and the set-up
// runs inside this very callback.
void MapWaitingTrafficController::OnTemplateArrived(int group, int stage, MapWaitingTraffic& prefab) {
    auto& infos = trafficStagePrefabInfos[group];
    // All five slots are made at once, so templates can arrive in any stage order and still land
    // at their own index.
    if (infos.empty()) infos.resize(waitingTrafficStages);
    // The marker points are stored now so that a refresh can test a queue's visibility before any
    // copy of it exists.
    infos[static_cast<std::size_t>(stage)] = WaitingTrafficPrefabInfo(&prefab, prefab.GetVisiblePointsLocalPositions());
    if (++arrivedPerGroup[group] != waitingTrafficStages) return;
    if (++loadedGroups == totalTrafficVariants) InitialSetup();
}

// The first placement ignores the camera, as there is no earlier queue to swap in view. Junctions
// below 20 percent stay empty.
void MapWaitingTrafficController::InitialSetup() {
    const int junctions = JunctionsAvailable();
    for (int j = 0; j < junctions; ++j) UpdateJunctionToStage(j, StageForProduction(JunctionProductionPercentage(j)));
    isReadyToRefresh = true;
}

// The highest threshold is tested first, so 79 falls through to stage 2 and 130 still gives 4.
// Since -1 means no change, a junction falling from 45 to 10 percent keeps its stage 1 queue.
int MapWaitingTrafficController::StageForProduction(int percentage) {
    if (percentage >= 100) return 4;
    if (percentage >= 80) return 3;
    if (percentage >= 60) return 2;
    if (percentage >= 40) return 1;
    if (percentage >= 20) return 0;
    return -1;
}

int MapWaitingTrafficController::JunctionsAvailable() const {
    MapManager* map = Manager();
    auto profile = map ? map->PlayerProfile() : nullptr;
    return profile && profile->JunctionList ? static_cast<int>(profile->JunctionList->size()) : 0;
}

int MapWaitingTrafficController::JunctionProductionPercentage(int junction) const {
    MapManager* map = Manager();
    const auto& session = map ? map->GameSession() : nullptr;
    // Without a session the percentage is 0, which maps to stage -1 and leaves the junction as it
    // is.
    return session ? session->GetJunctionProductionPercentage(junction) : 0;
}

bool MapWaitingTrafficController::IsOnScreen(const sys::Vector3& worldPoint) const {
    MapManager* map = Manager();
    MapCamera* camera = map ? map->Camera() : nullptr;
    // With no camera each point counts as out of sight, so queues can change freely. The
    // comparisons below are strict: a point exactly on the screen's edge is also out.
    if (camera == nullptr) return false;
    const sys::Vector3 screen = camera->TransformPosition(worldPoint);
    return screen.x > 0.0f && screen.y > 0.0f && screen.x < static_cast<float>(engine::Device::ScreenWidth()) &&
           screen.y < static_cast<float>(engine::Device::ScreenHeight());
}

engine::Transform* MapWaitingTrafficController::JunctionTransform(int junction) const {
    MapManager* map = Manager();
    if (map == nullptr || junction < 0 || junction >= static_cast<int>(map->JunctionLocatorList().size())) return nullptr;
    const auto& locator = map->JunctionLocatorList()[static_cast<std::size_t>(junction)];
    return locator ? &locator->transform() : nullptr;
}

// The result points into the stored vector and is not owned by the caller. A slot whose template
// has not arrived is still returned, with an empty TrafficPrefab, so callers check that too.
const MapWaitingTrafficController::WaitingTrafficPrefabInfo* MapWaitingTrafficController::PrefabInfo(int group, int stage) const {
    auto found = trafficStagePrefabInfos.find(group);
    if (found == trafficStagePrefabInfos.end() || stage < 0 || stage >= static_cast<int>(found->second.size())) return nullptr;
    return &found->second[static_cast<std::size_t>(stage)];
}

// Null covers both a junction without a slot and one whose slot is empty; the lookup adds no
// entry.
MapWaitingTraffic* MapWaitingTrafficController::JunctionQueue(int junction) const {
    auto found = junctionWaitingTraffic.find(junction);
    return found == junctionWaitingTraffic.end() ? nullptr : found->second.get();
}

engine::SceneObject* MapWaitingTrafficController::JunctionHonking(int junction) const {
    auto found = junctionTrafficHonking.find(junction);
    return found == junctionTrafficHonking.end() ? nullptr : found->second.get();
}

void MapWaitingTrafficController::DestroyQueue(int junction) {
    // The whole scene object goes, not just the component on it.
    if (MapWaitingTraffic* queue = JunctionQueue(junction)) engine::Destroy(&queue->sceneObject());
    junctionWaitingTraffic[junction] = nullptr;
}

void MapWaitingTrafficController::DestroyHonking(int junction) {
    if (engine::SceneObject* honking = JunctionHonking(junction)) engine::Destroy(honking);
    junctionTrafficHonking[junction] = nullptr;
}

void MapWaitingTrafficController::UpdateJunctionToStage(int junction, int stage) {
    if (stage < 0) return;
    engine::Transform* at = JunctionTransform(junction);
    // JunctionTransform has already refused a negative junction, so the index cast below cannot
    // wrap. Every check comes before DestroyQueue, so a refused update leaves the old queue
    // standing.
    if (at == nullptr || junction >= static_cast<int>(trafficVariantsByJunction.size())) return;
    const WaitingTrafficPrefabInfo* info = PrefabInfo(trafficVariantsByJunction[static_cast<std::size_t>(junction)], stage);
    if (info == nullptr || !info->TrafficPrefab) return;
    DestroyQueue(junction);
    MapWaitingTraffic* prefab = info->TrafficPrefab.get();
    MapWaitingTraffic* queue = engine::Instantiate(prefab, at->position(), prefab->transform().rotation());
    queue->sceneObject().SetActive(true);
    if (MapManager* map = Manager()) map->RegisterManagedBehaviour(queue);
    junctionWaitingTraffic[junction] = queue;
    if (stage < 3) {
        DestroyHonking(junction);
        return;
    }
    // An effect that is already there survives a move between stages 3 and 4. The honking template
    // is not part of the arrival count, so a queue may be placed without it; a later update to
    // stage 3 or 4 then adds the effect.
    if (JunctionHonking(junction) != nullptr || !loadedTrafficHonkingObject) return;
    engine::SceneObject* honking =
        engine::Instantiate(loadedTrafficHonkingObject.get(), at->position(), loadedTrafficHonkingObject->transform().rotation());
    // The offset is negative, so the effect moves 25 units backwards along its own facing
    // direction.
    honking->transform().SetPosition(honking->transform().position() +
                                     honking->transform().rotation() * sys::Vector3::forward * trafficHonkingForwardOffset);
    honking->SetActive(true);
    junctionTrafficHonking[junction] = honking;
}

bool MapWaitingTrafficController::AnyOnScreen(int junction, const std::vector<sys::Vector3>& points) const {
    engine::Transform* at = JunctionTransform(junction);
    if (at == nullptr) return false;
    // Only the marker's position is added to the points: a marker at (100, 0, 50) and a point (3,
    // 0, -8) give (103, 0, 42).
    const sys::Vector3 origin = at->position();
    for (const sys::Vector3& point : points)
        if (IsOnScreen(origin + point)) return true;
    return false;
}

void MapWaitingTrafficController::RefreshWaitingTraffic() {
    if (!isReadyToRefresh) return;
    const int junctions = JunctionsAvailable();
    for (int j = 0; j < junctions; ++j) {
        const MapWaitingTraffic* shown = JunctionQueue(j);
        // An empty slot counts as stage -1, so any real stage differs from it and gets placed.
        const int current = shown ? shown->WaitingTrafficStage() : -1;
        const int stage = StageForProduction(JunctionProductionPercentage(j));
        // At 85 percent the wanted stage is 3: a junction showing 2 goes on, one already showing 3
        // is skipped. A junction held back by the visibility tests below needs no bookkeeping,
        // because its stage still differs at the next call.
        if (stage == current || stage < 0 || j >= static_cast<int>(trafficVariantsByJunction.size())) continue;
        // The junction's own queue, the one it shows and the one it would show, must both be out of
        // sight.
        if (shown != nullptr && AnyOnScreen(j, shown->GetVisiblePointsLocalPositions())) continue;
        const WaitingTrafficPrefabInfo* next = PrefabInfo(trafficVariantsByJunction[static_cast<std::size_t>(j)], stage);
        if (next != nullptr && AnyOnScreen(j, next->StageVisiblePoints)) continue;
        UpdateJunctionToStage(j, stage);
    }
}

}  // namespace Fennmoor
