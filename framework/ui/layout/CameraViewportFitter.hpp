#pragma once
// Sets a camera's viewport to the screen area a UI rectangle covers, every frame, so a 3D view
// shows exactly inside a panel's frame.
#include "engine/core/camera/camera.hpp"
#include "engine/core/scene/component.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"

namespace Quorvale::Ui {

class CameraViewportFitter : public engine::ComponentT<CameraViewportFitter> {
public:
    CameraViewportFitter() = default;
    CameraViewportFitter(const CameraViewportFitter&) = default;

    engine::Ref<engine::ui::RectTransform> rectTransform;
    engine::Ref<engine::ui::Canvas> canvas;
    engine::Ref<engine::Camera> targetCamera;

    // The bounding rectangle of the rectangle's corners on the screen, as fractions of the screen,
    // becomes the camera's viewport.
    void Refresh();

    // Switches itself off unless all three are set.
    void OnStart() override;
    void Update() override { Refresh(); }

    static void Describe(sys::TypeBuilder<CameraViewportFitter>& t);
};

}  // namespace Quorvale::Ui
