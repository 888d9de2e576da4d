#pragma once
// The queue of waiting cars at each junction of the map, in five stages that follow the junction's
// production, with a honking effect at the two highest. The 25 queue templates (five groups of
// five stages) are loaded once; each junction shows one group, chosen at random, and its queue
// changes only while none of its marker points is on screen.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene/ref.hpp"
#include "engine/core/scene/transform.hpp"
#include "engine/lang/maths.hpp"
#include "engine/lang/random.hpp"
#include "engine/lang/types.hpp"
#include "framework/collections/generic/Dictionary.hpp"
#include "framework/core/managers/ManagedBehaviour.hpp"
#include "framework/core/managers/ManagedObject.hpp"
#include "game/map/MapManager.hpp"

namespace Quorvale {
class IAssetHandle;
}

namespace Fennmoor {

class MapWaitingTraffic : public engine::ComponentT<MapWaitingTraffic, Quorvale::ManagedBehaviour<MapManager>> {
public:
    MapWaitingTraffic() = default;
    MapWaitingTraffic(const MapWaitingTraffic&) = default;

    int WaitingTrafficStage() const noexcept { return waitingTrafficStage; }
    // The local positions of the markers' children, in child order.
    std::vector<sys::Vector3> GetVisiblePointsLocalPositions() const;

    static void Describe(sys::TypeBuilder<MapWaitingTraffic>& t);

    int waitingTrafficStage = 0;
    engine::Ref<engine::Transform> visibleMarkersParent;
};

class MapWaitingTrafficController : public Quorvale::ManagedObject<MapManager> {
public:
    static constexpr int totalTrafficVariants = 5;
    static constexpr int waitingTrafficStages = 5;
    static constexpr float trafficHonkingForwardOffset = -25.0f;
    static inline const char* const HonkingAsset = "MapTrafficHonking";

    class WaitingTrafficPrefabInfo {
    public:
        WaitingTrafficPrefabInfo() = default;
        WaitingTrafficPrefabInfo(MapWaitingTraffic* prefab, std::vector<sys::Vector3> points)
            : TrafficPrefab(prefab), StageVisiblePoints(std::move(points)) {}
        void SetTrafficPrefab(MapWaitingTraffic* prefab) { TrafficPrefab = prefab; }
        void SetStageVisiblePoints(std::vector<sys::Vector3> points) { StageVisiblePoints = std::move(points); }

        engine::Ref<MapWaitingTraffic> TrafficPrefab;
        std::vector<sys::Vector3> StageVisiblePoints;
    };

    MapWaitingTrafficController() = default;
    ~MapWaitingTrafficController() override;

    // Every junction marker gets an empty queue and honking slot and a group drawn from 0 to 3.
    void OnInitialise(MapManager* owner) override;
    void OnShutdown() override;
    // The honking template and the 25 queue templates; the set-up runs once all have arrived.
    void LoadRequiredPrefabs(const std::shared_ptr<Quorvale::IAssetHandle>& parentHandle);
    // Once set up: every junction whose stage has changed and none of whose marker points is on
    // screen shows its new stage.
    void RefreshWaitingTraffic();
    // The stage for a production percentage: 4 from 100, 3 from 80, 2 from 60, 1 from 40, 0 from
    // 20, else -1 (no change).
    static int StageForProduction(int percentage);
    // Replaces the junction's queue by the stage's (nothing for -1) and adds or removes the honking.
    void UpdateJunctionToStage(int junction, int stage);
    virtual int JunctionsAvailable() const;
    static MapManager::ParameterMap GetAssetParameters(int group, int stage);

    bool IsReadyToRefresh() const noexcept { return isReadyToRefresh; }
    MapWaitingTraffic* JunctionQueue(int junction) const;
    engine::SceneObject* JunctionHonking(int junction) const;
    // The draws of the junctions' groups (seeded, so a run replays); set before registration.
    void SetRandom(std::shared_ptr<sys::RandomGenerator> generator) { random = std::move(generator); }

    // What the queues depend on (tests give their own): the session's production percentage of a
    // junction and a world point's place on the screen through the map camera.
    virtual int JunctionProductionPercentage(int junction) const;
    virtual bool IsOnScreen(const sys::Vector3& worldPoint) const;

    std::map<int, std::vector<WaitingTrafficPrefabInfo>> trafficStagePrefabInfos;
    std::map<int, engine::Ref<MapWaitingTraffic>> junctionWaitingTraffic;
    std::map<int, engine::Ref<engine::SceneObject>> junctionTrafficHonking;
    engine::Ref<engine::SceneObject> loadedTrafficHonkingObject;
    std::vector<int> trafficVariantsByJunction;
    bool isReadyToRefresh = false;
    int currentTrafficStage = -1;

private:
    void OnTemplateArrived(int group, int stage, MapWaitingTraffic& prefab);
    void InitialSetup();
    // Whether any of the points (local to the junction marker) is on screen.
    bool AnyOnScreen(int junction, const std::vector<sys::Vector3>& points) const;
    const WaitingTrafficPrefabInfo* PrefabInfo(int group, int stage) const;
    engine::Transform* JunctionTransform(int junction) const;
    void DestroyQueue(int junction);
    void DestroyHonking(int junction);

    std::shared_ptr<sys::RandomGenerator> random = std::make_shared<sys::RandomGenerator>(0);
    std::shared_ptr<int> lifetime = std::make_shared<int>(0);
    std::map<int, int> arrivedPerGroup;
    int loadedGroups = 0;
};

}  // namespace Fennmoor
