/*
 * Chooses which crash camera shows the action after damage, collisions and explosions. Each
 * notification becomes a request for the nearest camera whose focus box holds the point, with a
 * priority by kind of event. OnUpdate drops stale requests and switches to a stronger one once the
 * current camera has had its minimum time. The current request stays in the request list until
 * another replaces it, and its priority sinks as it is shown.
 */
#include "game/junction/camera/CrashCameraController.hpp"

#include <algorithm>

#include "engine/core/time/runtime.hpp"
#include "game/junction/JunctionNotifications.hpp"
#include "game/junction/TrafficNotifications.hpp"
#include "game/junction/damage/MiniGameObjectDamage.hpp"
#include "game/junction/game/GameManager.hpp"
#include "game/junction/vehicles/VehicleMiniGame.hpp"

namespace Fennmoor::MiniGame {

namespace {
// Request ages and viewing times use this real-time clock, while the priority decay in OnUpdate
// uses the frame's delta time.
float Now() { return static_cast<float>(engine::Time::realtimeSinceStartup()); }

constexpr float damagePriority = 1.0f;
// Above plain damage but below the lowest explosion priority, which is 3.
constexpr float collisionPriority = 2.0f;
}  // namespace

// Reversed on purpose for sorting: a request of priority 5 compared with one of 2 gives -1, so the
// strongest comes first.
int CrashCameraController::CameraRequest::CompareTo(const CameraRequest& other) const {
    return priority < other.priority ? 1 : (priority > other.priority ? -1 : 0);
}

float CrashCameraController::CameraRequest::TimeSinceCreation() const { return Now() - CreationTime; }
float CrashCameraController::CameraRequest::TimeSinceActivation() const { return Now() - ActivationTime; }

void CrashCameraController::CameraRequest::Activate() {
    if (Camera) Camera->Activate();
    ActivationTime = Now();
}

void CrashCameraController::CameraRequest::Deactivate() {
    if (Camera) Camera->Deactivate();
}

CrashCameraController::CrashCameraController(std::vector<engine::Ref<CrashCamera>> crashCameraList)
    : cameraList(std::move(crashCameraList)) {}

void CrashCameraController::Initialise() {
    for (const auto& camera : cameraList) {
        // Setup leaves each camera switched off at rest, before any notification can ask for one.
        if (camera) camera->Setup(Initialiser());
    }
    Listen<NotificationVehicleDamage>(this, [this](const NotificationVehicleDamage& damage) {
        AddRequest(damage.Position, damagePriority);
    });
    Listen<NotificationVehicleCollision>(this, [this](const NotificationVehicleCollision& collision) {
        // A collision has no position read from it here; the vehicle's current one is used, so a
        // message without a vehicle makes no request.
        if (collision.GameVehicle) AddRequest(collision.GameVehicle->sceneObject().transform().position(), collisionPriority);
    });
    Listen<NotificationMiniGameVehicleExploded>(this, [this](const NotificationMiniGameVehicleExploded& exploded) {
        if (exploded.VehicleDamage) {
            AddRequest(exploded.VehicleDamage->CenteredEffectPosition(), ExplosionPriority(exploded.VehicleDamage->ExplosionID()));
        }
    });
    RegisterForUpdate(Quorvale::Execution::UpdateType::Update);
}

void CrashCameraController::Deactivate() {
    cameraRequestList.clear();
    // The flag makes AddRequest ignore notifications that still arrive, which would otherwise fill
    // the list again.
    deactivated = true;
}

float CrashCameraController::ExplosionPriority(const std::string& explosionId) {
    if (explosionId == "Large") return 5.0f;
    if (explosionId == "Medium") return 4.0f;
    // Any other id, including an empty one or one in different case, gets the lowest explosion
    // priority.
    return 3.0f;
}

CrashCamera* CrashCameraController::ClosestCamera(const sys::Vector3& point) const {
    CrashCamera* closest = nullptr;
    float closestDistance = std::numeric_limits<float>::infinity();
    for (const auto& camera : cameraList) {
        float distance = 0.0f;
        if (!camera || !camera->TestWorldPoint(point, distance)) continue;
        // The strict comparison lets the camera that is earlier in the list win a tie.
        if (!closest || distance < closestDistance) {
            closest = camera.get();
            closestDistance = distance;
        }
    }
    return closest;
}

void CrashCameraController::AddRequest(const sys::Vector3& point, float priority) {
    if (deactivated) return;
    CrashCamera* camera = ClosestCamera(point);
    // An event outside every focus box is dropped, as no camera could show it.
    if (!camera) return;
    cameraRequestList.push_back(std::make_shared<CameraRequest>(camera, Now(), priority));
}

void CrashCameraController::Remove(const CameraRequest* request) {
    // Matches by address, so another request with the same camera and priority stays in the list.
    std::erase_if(cameraRequestList, [request](const std::shared_ptr<CameraRequest>& r) { return r.get() == request; });
}

void CrashCameraController::SwitchTo(CameraRequest* request) {
    // The wanted camera is already showing, so its drift goes on without a restart.
    if (currentRequest && currentRequest->Camera.get() == request->Camera.get()) return;
    auto next = std::find_if(cameraRequestList.begin(), cameraRequestList.end(),
                             [request](const std::shared_ptr<CameraRequest>& r) { return r.get() == request; });
    // The request must still be in the list, as the search result is used unchecked. The shared
    // pointer is copied before Remove, which erases from the same vector and would invalidate the
    // iterator.
    std::shared_ptr<CameraRequest> chosen = *next;
    if (currentRequest) {
        currentRequest->Deactivate();
        Remove(currentRequest.get());
    }
    currentRequest = std::move(chosen);
    currentRequest->Activate();
}

Quorvale::Execution::UpdateState CrashCameraController::OnUpdate() {
    // Plain pointers into the list: a request leaves the list only as the walk passes it, or as the
    // current one when the walk stops.
    const float now = Now();
    // The current request holds the screen for its minimum time however strong a newcomer is; the
    // newcomer waits in the list and may time out there.
    if (currentRequest && now - currentRequest->ActivationTime <= MinimumActiveTime) {
        // Nothing may replace the current request yet: the walk would only drop the timed-out ones.
        std::erase_if(cameraRequestList, [this, now](const std::shared_ptr<CameraRequest>& r) {
            return r != currentRequest && now - r->CreationTime > RequestTimeout;
        });
        currentRequest->priority -= PriorityDecreaseRate * static_cast<float>(engine::Time::deltaTime());
        return Quorvale::Execution::UpdateState::Updating;
    }
    sorted.clear();
    for (const auto& request : cameraRequestList) sorted.push_back(request.get());
    std::sort(sorted.begin(), sorted.end(), [](const CameraRequest* a, const CameraRequest* b) { return a->CompareTo(*b) < 0; });
    for (CameraRequest* request : sorted) {
        // The current request is exempt from the timeout, since its age says nothing about how
        // long it has been shown.
        if (request != currentRequest.get() && now - request->CreationTime > RequestTimeout) {
            Remove(request);
            continue;
        }
        // With nothing showing, the strongest live request is taken at once. Otherwise it must
        // beat the current priority as decayed so far: an explosion that began at 5 gives way to a
        // collision at 2 once it has sunk below 2.
        if (!currentRequest ||
            (request->priority > currentRequest->priority && now - currentRequest->ActivationTime > MinimumActiveTime)) {
            SwitchTo(request);
            // The walk goes from strongest to weakest, so later entries could not do better, and
            // SwitchTo may just have freed a request that is still in the sorted list.
            break;
        }
    }
    // Drops the plain pointers, which could outlive their requests by the next update.
    sorted.clear();
    if (currentRequest) currentRequest->priority -= PriorityDecreaseRate * static_cast<float>(engine::Time::deltaTime());
    return Quorvale::Execution::UpdateState::Updating;
}

}  // namespace Fennmoor::MiniGame
