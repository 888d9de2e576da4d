#pragma once
// The hand-over record from the map to a junction game, kept across scenes: which junction is
// played, the transfer scene holding the map's scenery, and where the junctions stand on the map.
#include <memory>
#include <vector>

#include "engine/core/scene/ref.hpp"
#include "engine/lang/maths.hpp"
#include "framework/core/managers/IScene.hpp"
#include "framework/core/managers/Manager.hpp"

namespace Fennmoor {

class GameModeManager : public engine::ComponentT<GameModeManager, Quorvale::Manager> {
public:
    GameModeManager() = default;
    GameModeManager(const GameModeManager& other) : Quorvale::NotificationManagement::INotificationListener(), ComponentT(other) {}

    // The played junction's id and crash cameras come from its locator (the map passes them).
    void Reset(int junctionId, std::vector<engine::Ref<engine::Component>> crashCameras,
               std::shared_ptr<Quorvale::IScene> transferScene, const sys::Vector3& initialSceneObjectsShift,
               std::vector<sys::Vector3> junctionPositions);

    std::vector<engine::Ref<engine::Component>> CrashCameraList;
    int JunctionId = 0;
    // Written by the map just before the Game scene loads; Reset leaves it alone.
    bool eventGame = false;
    std::shared_ptr<Quorvale::IScene> scene;
    sys::Vector3 SceneObjectsShift{0.0f, 0.0f, 0.0f};
    std::vector<sys::Vector3> JunctionPositionList;

protected:
    // A held transfer scene is unloaded without destroying its roots first.
    void OnShutdown() override;
};

}  // namespace Fennmoor
