#pragma once
// Keeps its object at the main camera's position, every frame while there is a main camera (the
// audio listener rides on it).
#include "engine/core/camera/camera.hpp"
#include "engine/core/scene/transform.hpp"
#include "framework/core/execution/KilnBehaviour.hpp"

namespace Quorvale::CameraManagement {

class FollowMainCamera : public engine::ComponentT<FollowMainCamera, KilnBehaviour> {
public:
    FollowMainCamera() = default;
    FollowMainCamera(const FollowMainCamera& other) : ComponentT(other) {}

    void OnCreate() override {
        KilnBehaviour::OnCreate();
        RegisterForUpdate(Execution::UpdateType::Update);
    }
    Execution::UpdateState OnUpdate() override {
        if (engine::Camera* camera = engine::Camera::main()) transform().SetPosition(camera->transform().position());
        return Execution::UpdateState::Updating;
    }
};

}  // namespace Quorvale::CameraManagement
