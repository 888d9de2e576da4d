#pragma once
// Cameras and their point conversions.
//
// Conventions: screen points are pixels with the origin at the bottom left, y up; a screen or
// viewport point's z is the distance in front of the camera along its forward axis (world
// units). Viewport points run 0..1 across the camera's own rectangle. The camera looks along +z
// of its transform (left-handed axes, y up), with +x to the right of the picture.
#include "engine/core/scene/component.hpp"
#include "engine/lang/maths.hpp"
#include "engine/lang/ordered_registry.hpp"
#include "engine/lang/types.hpp"

#include <string>
#include <vector>

namespace engine {

// A camera's view, separate from the component so the conversions can be used on any pose.
struct CameraView {
    sys::Vector3 position{0.0f, 0.0f, 0.0f};
    sys::Quaternion rotation{0.0f, 0.0f, 0.0f, 1.0f};
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view's height in world units
    sys::Rect pixelRect{0.0f, 0.0f, 1080.0f, 1920.0f};

    float aspect() const;

    sys::Vector3 WorldToViewportPoint(const sys::Vector3& world) const;
    sys::Vector3 ViewportToWorldPoint(const sys::Vector3& viewport) const;
    sys::Vector3 WorldToScreenPoint(const sys::Vector3& world) const;
    sys::Vector3 ScreenToWorldPoint(const sys::Vector3& screen) const;
    sys::Vector3 ScreenToViewportPoint(const sys::Vector3& screen) const;
    sys::Vector3 ViewportToScreenPoint(const sys::Vector3& viewport) const;
    // Rays start on the near plane; z of the point is ignored.
    sys::Ray ViewportPointToRay(const sys::Vector3& viewport) const;
    sys::Ray ScreenPointToRay(const sys::Vector3& screen) const;
};

// The camera component. Each enabled camera on an active object is listed; the main camera is the
// first listed camera whose object carries the tag "MainCamera".
class Camera final : public ComponentT<Camera> {
public:
    static constexpr const char* MainCameraTag = "MainCamera";

    Camera() = default;
    Camera(const Camera& other);
    ~Camera() override;

    // The main camera, or null when there is none.
    static Camera* main();
    // Every enabled camera on an active object, in the order they were enabled.
    static std::vector<Camera*> allCameras();

    float fieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
    float nearClipPlane() const { return nearClipPlane_; }
    void SetNearClipPlane(float distance) { nearClipPlane_ = distance; }
    float farClipPlane() const { return farClipPlane_; }
    void SetFarClipPlane(float distance) { farClipPlane_ = distance; }
    bool orthographic() const { return orthographic_; }
    void SetOrthographic(bool on) { orthographic_ = on; }
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float halfHeight) { orthographicSize_ = halfHeight; }

    // Which depth textures the camera would render (flags); kept for the renderer to come.
    enum DepthTextureMode : int { None = 0, Depth = 1, DepthNormals = 2, MotionVectors = 4 };
    int depthTextureMode() const { return depthTextureMode_; }
    void SetDepthTextureMode(int flags) { depthTextureMode_ = flags; }

    // The viewport rectangle as fractions of the screen (default 0, 0, 1, 1).
    const sys::Rect& rect() const { return rect_; }
    void SetRect(const sys::Rect& normalised) { rect_ = normalised; }
    // The viewport in pixels: rect (clamped to the screen) times the screen size.
    sys::Rect pixelRect() const;
    // Sets rect from pixels of the current screen.
    void SetPixelRect(const sys::Rect& pixels);
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    // The current view: the transform's world pose with this camera's settings.
    CameraView View() const;

    sys::Vector3 WorldToScreenPoint(const sys::Vector3& world) const { return View().WorldToScreenPoint(world); }
    sys::Vector3 ScreenToWorldPoint(const sys::Vector3& screen) const { return View().ScreenToWorldPoint(screen); }
    sys::Vector3 WorldToViewportPoint(const sys::Vector3& world) const { return View().WorldToViewportPoint(world); }
    sys::Vector3 ViewportToWorldPoint(const sys::Vector3& viewport) const {
        return View().ViewportToWorldPoint(viewport);
    }
    sys::Vector3 ScreenToViewportPoint(const sys::Vector3& screen) const {
        return View().ScreenToViewportPoint(screen);
    }
    sys::Vector3 ViewportToScreenPoint(const sys::Vector3& viewport) const {
        return View().ViewportToScreenPoint(viewport);
    }
    sys::Ray ScreenPointToRay(const sys::Vector3& screen) const { return View().ScreenPointToRay(screen); }
    sys::Ray ViewportPointToRay(const sys::Vector3& viewport) const { return View().ViewportPointToRay(viewport); }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Screen size in pixels, from the device settings (default 1080 x 1920).
    static int ScreenWidth();
    static int ScreenHeight();

    // For scene files ("Engine.Camera"): the projection settings and the viewport rectangle
    // ("rect", fractions of the screen).
    static void Describe(sys::TypeBuilder<Camera>& t);

private:
    float fieldOfView_ = 60.0f;
    float nearClipPlane_ = 0.3f;
    float farClipPlane_ = 1000.0f;
    bool orthographic_ = false;
    float orthographicSize_ = 5.0f;
    int depthTextureMode_ = None;
    sys::Rect rect_{0.0f, 0.0f, 1.0f, 1.0f};
    sys::OrderedRegistry<Camera>::Slot listed_;
};

}  // namespace engine
