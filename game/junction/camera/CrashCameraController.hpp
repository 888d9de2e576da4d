#pragma once
// Shows collisions, damage and explosions through the crash camera that covers them best; requests
// compete by priority, and a camera just switched on stays on for a while.
#include <memory>
#include <vector>

#include "engine/core/scene/ref.hpp"
#include "engine/lang/maths.hpp"
#include "framework/core/managers/ManagedObject.hpp"
#include "game/junction/camera/CrashCamera.hpp"

namespace Fennmoor {
class GameManager;
}

namespace Fennmoor::MiniGame {

class CrashCameraController : public Quorvale::ManagedObject<GameManager> {
public:
    static constexpr float RequestTimeout = 2.0f;
    static constexpr float MinimumActiveTime = 2.0f;
    static constexpr float PriorityDecreaseRate = 0.5f;

    // Times are real seconds since start, unaffected by the game's time scale.
    class CameraRequest {
    public:
        CameraRequest(CrashCamera* camera, float creationTime, float requestPriority)
            : Camera(camera), CreationTime(creationTime), priority(requestPriority) {}
        // Highest priority first.
        int CompareTo(const CameraRequest& other) const;
        float TimeSinceCreation() const;
        float TimeSinceActivation() const;
        void Activate();
        void Deactivate();

        engine::Ref<CrashCamera> Camera;
        float CreationTime = 0.0f;
        float priority = 0.0f;
        float ActivationTime = 0.0f;
    };

    explicit CrashCameraController(std::vector<engine::Ref<CrashCamera>> crashCameraList);

    // Sets up every camera (all start switched off), listens for damage, collisions and
    // explosions, and registers for the per-frame update.
    void Initialise();
    // No request is accepted any more; the camera shown stays on.
    void Deactivate();
    // A request for the camera covering the point best; none when no camera covers it.
    void AddRequest(const sys::Vector3& point, float priority);
    // The priority of an explosion id: "Medium" 4, "Large" 5, anything else 3.
    static float ExplosionPriority(const std::string& explosionId);

    Quorvale::Execution::UpdateState OnUpdate() override;

    const CameraRequest* CurrentRequest() const { return currentRequest.get(); }
    const std::vector<std::shared_ptr<CameraRequest>>& Requests() const { return cameraRequestList; }
    bool IsDeactivated() const noexcept { return deactivated; }

private:
    CrashCamera* ClosestCamera(const sys::Vector3& point) const;
    void SwitchTo(CameraRequest* request);
    void Remove(const CameraRequest* request);

    std::vector<engine::Ref<CrashCamera>> cameraList;
    std::vector<std::shared_ptr<CameraRequest>> cameraRequestList;
    std::shared_ptr<CameraRequest> currentRequest;
    bool deactivated = false;
    std::vector<CameraRequest*> sorted;  // the per-frame walk's copy, kept for its storage
};

}  // namespace Fennmoor::MiniGame
