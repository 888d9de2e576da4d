#pragma once
// The game manager's play scene over the real components: the player's light, the lane-full timer
// and horns, the game roads, the game pool and the game camera. Each call goes to the component
// that owns it; a missing component makes its calls do nothing (and reads give the idle answer).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene/ref.hpp"
#include "engine/lang/event.hpp"
#include "engine/lang/random.hpp"
#include "game/junction/camera/GameCameraControl.hpp"
#include "game/junction/game/GameManager.hpp"
#include "game/junction/game/GameRoadsAndPool.hpp"
#include "game/junction/game/PlayerTrafficLight.hpp"

namespace engine {
class SceneObject;
}

namespace Fennmoor {

class GamePlayScene : public GameManager::IPlayScene {
public:
    // Finds the scene components under the roots (the first of each kind; the light, timer and
    // camera on inactive objects too); the game roads are the acquired RoadManagerGame, else the
    // given road manager when it is one, and the pool theirs. Components without an owner are
    // registered with the game manager. The light's toggles and the timer's expiry go back to the
    // game manager; user control starts off.
    GamePlayScene(GameManager& game, const std::vector<engine::SceneObject*>& roots, RoadManager* roadManager,
                  std::shared_ptr<sys::RandomGenerator> random);
    ~GamePlayScene() override;
    GamePlayScene(const GamePlayScene&) = delete;
    GamePlayScene& operator=(const GamePlayScene&) = delete;

    // Ends the two subscriptions (once).
    void Shutdown();

    void IgnoreUserControl(bool ignore) override;
    bool IsPlayerLightInGoState() const override;
    void SetPlayerLightToGo(bool go) override;
    void SetBothSetsOfLightsToGo(bool go) override;
    void EnableLaneFullTimer() override;
    void DisableLaneFullTimer() override;
    float LaneFullTimerNormalizedTime() const override;
    void BeginHonking() override;
    void EndHonking() override;
    void DisableCollisionsOnSpawnOnIntersectingRoad() override;
    void DisablePlayerRoad() override;
    void ForceRandomLaneToSpawnVehicle(const std::string& vehicleId) override;
    void ApplyOutsideOfNormalGameRulesToSpawnedVehicles() override;
    void EnableAlmostCompleteMode(bool enable) override;
    void AlmostCompleteZoom(float fraction) override;
    void EnterVictoryMode() override;
    engine::Camera* GameCamera() const override;

    GameTrafficLightControl* Light() const { return light.get(); }
    LaneFullTimer* Timer() const { return timer.get(); }
    LaneFullHornController* Horns() const { return horns.get(); }
    RoadManagerGame* Roads() const { return roads.get(); }
    VehiclePoolManagerGame* Pool() const { return pool.get(); }
    MiniGame::GameCameraControl* Camera() const { return camera.get(); }

private:
    engine::Ref<GameTrafficLightControl> light;
    engine::Ref<LaneFullTimer> timer;
    engine::Ref<LaneFullHornController> horns;
    engine::Ref<RoadManagerGame> roads;
    engine::Ref<VehiclePoolManagerGame> pool;
    engine::Ref<MiniGame::GameCameraControl> camera;
    std::shared_ptr<sys::RandomGenerator> random;
    sys::SubscriptionId toggledSubscription{};
    sys::SubscriptionId expiredSubscription{};
    bool subscribed = false;
};

}  // namespace Fennmoor
