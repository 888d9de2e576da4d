/*
 * Takes over the map's hand-over values in Reset, replacing the previous ones, and lets go of the
 * transfer scene at shutdown.
 */
#include "game/junction/GameModeManager.hpp"

namespace Fennmoor {

void GameModeManager::Reset(int junctionId, std::vector<engine::Ref<engine::Component>> crashCameras,
                            std::shared_ptr<Quorvale::IScene> transferScene, const sys::Vector3& initialSceneObjectsShift,
                            std::vector<sys::Vector3> junctionPositions) {
    JunctionId = junctionId;
    CrashCameraList = std::move(crashCameras);
    scene = std::move(transferScene);
    SceneObjectsShift = initialSceneObjectsShift;
    JunctionPositionList = std::move(junctionPositions);
}

void GameModeManager::OnShutdown() {
    // Skipped when no scene is held; otherwise the scene goes before the base class shuts down.
    if (scene) {
        scene->Unload(false);
        scene.reset();
    }
    Manager::OnShutdown();
}

}  // namespace Fennmoor
