/*
 * Converts points between world, viewport and screen space, and keeps the list of enabled cameras.
 * The conversions live in CameraView, a plain snapshot that Camera::View fills from the transform,
 * the settings and the pixel rectangle. Viewport space is the hub: the world and screen
 * conversions and the screen rays pass through it. OnEnable adds a camera to the shared list that
 * main and allCameras read; disabling or destroying takes it out.
 */
#include "engine/core/camera/camera.hpp"

#include "engine/core/services/application.hpp"
#include "engine/core/scene/object.hpp"
#include "engine/core/scene/scene_format.hpp"
#include "engine/core/scene/transform.hpp"
#include "engine/lang/json.hpp"
#include "engine/lang/maths_json.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Equals the inverse rotation only for a unit quaternion, which the world-to-local step relies on.
sys::Quaternion Conjugate(const sys::Quaternion& q) { return {-q.x, -q.y, -q.z, q.w}; }

// Half the view's size at distance 1 (perspective) or absolute (orthographic).
struct Extent {
    float halfWidth;
    float halfHeight;
};

// In perspective the extents grow with distance: a field of view of 60 at distance 10 gives a half
// height of about 5.77, and an aspect of 0.5625 a half width of about 3.25. Orthographic views
// ignore the distance.
Extent ViewExtent(const CameraView& v, float distance) {
    float aspect = v.aspect();
    if (v.orthographic) return {v.orthographicSize * aspect, v.orthographicSize};
    float t = std::tan(v.fieldOfView * 0.5f * sys::Mathf::Deg2Rad) * distance;
    return {t * aspect, t};
}

// Unlisting takes constant time, so tearing down many cameras stays linear.
sys::OrderedRegistry<Camera>& Listed() {
    static sys::OrderedRegistry<Camera> cameras;
    return cameras;
}

}  // namespace

float CameraView::aspect() const {
    return pixelRect.height != 0.0f ? pixelRect.width / pixelRect.height : 1.0f;
}

sys::Vector3 CameraView::WorldToViewportPoint(const sys::Vector3& world) const {
    sys::Vector3 local = Conjugate(rotation) * (world - position);
    // Behind the camera local.z is negative, which makes both extents negative and mirrors the
    // point, so callers must check the returned z before using x and y.
    Extent e = ViewExtent(*this, orthographic ? 1.0f : local.z);
    // A point in the camera's own plane (z = 0) has no perspective image; it maps to infinity.
    float nx = local.x / e.halfWidth;
    float ny = local.y / e.halfHeight;
    return {(nx + 1.0f) * 0.5f, (ny + 1.0f) * 0.5f, local.z};
}

sys::Vector3 CameraView::ViewportToWorldPoint(const sys::Vector3& viewport) const {
    Extent e = ViewExtent(*this, orthographic ? 1.0f : viewport.z);
    // Undoes the mapping to 0..1: viewport x of 1 becomes +1 and lands on the right edge, 0.5
    // lands on the axis. In perspective, z also sets the extents.
    sys::Vector3 local{(viewport.x * 2.0f - 1.0f) * e.halfWidth, (viewport.y * 2.0f - 1.0f) * e.halfHeight,
                       viewport.z};
    return position + rotation * local;
}

sys::Vector3 CameraView::ScreenToViewportPoint(const sys::Vector3& screen) const {
    // An empty rectangle divides by 1 instead of 0, which keeps the result finite.
    float w = pixelRect.width != 0.0f ? pixelRect.width : 1.0f;
    float h = pixelRect.height != 0.0f ? pixelRect.height : 1.0f;
    return {(screen.x - pixelRect.x) / w, (screen.y - pixelRect.y) / h, screen.z};
}

sys::Vector3 CameraView::ViewportToScreenPoint(const sys::Vector3& viewport) const {
    return {pixelRect.x + viewport.x * pixelRect.width, pixelRect.y + viewport.y * pixelRect.height, viewport.z};
}

sys::Vector3 CameraView::WorldToScreenPoint(const sys::Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

sys::Vector3 CameraView::ScreenToWorldPoint(const sys::Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

sys::Ray CameraView::ViewportPointToRay(const sys::Vector3& viewport) const {
    sys::Vector3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    // Orthographic rays all run parallel to the forward axis. Perspective rays fan out from the
    // position, so nearClipPlane must not be 0 there, or the direction would have no length.
    sys::Vector3 direction = orthographic ? rotation * sys::Vector3(0.0f, 0.0f, 1.0f) : onNear - position;
    return sys::Ray(onNear, direction);
}

sys::Ray CameraView::ScreenPointToRay(const sys::Vector3& screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

// The list slot is deliberately left out: it belongs to the other camera's entry, and the copy
// gets its own when enabled.
Camera::Camera(const Camera& other)
    : ComponentT<Camera>(other),
      fieldOfView_(other.fieldOfView_),
      nearClipPlane_(other.nearClipPlane_),
      farClipPlane_(other.farClipPlane_),
      orthographic_(other.orthographic_),
      orthographicSize_(other.orthographicSize_),
      depthTextureMode_(other.depthTextureMode_),
      rect_(other.rect_) {}

// Keeps the list from holding a dangling pointer. The camera may already be unlisted or never have
// been enabled, so Remove has to accept an unused slot.
Camera::~Camera() { Listed().Remove(listed_); }

void Camera::OnEnable() { Listed().Add(this, listed_); }

void Camera::OnDisable() { Listed().Remove(listed_); }

void Camera::OnDestroy() { OnDisable(); }

Camera* Camera::main() {
    // Tags are compared at each call, so a retagged object counts from the next call on, at the
    // cost of a scan.
    for (Camera* c : Listed().Items()) {
        if (c->sceneObject().CompareTag(MainCameraTag)) return c;
    }
    return nullptr;
}

// Returns a copy, so cameras may be enabled or disabled while the caller walks it.
std::vector<Camera*> Camera::allCameras() { return Listed().Items(); }

int Camera::ScreenWidth() { return Device::ScreenWidth(); }
int Camera::ScreenHeight() { return Device::ScreenHeight(); }

sys::Rect Camera::pixelRect() const {
    float sw = static_cast<float>(ScreenWidth());
    float sh = static_cast<float>(ScreenHeight());
    // Clamps the edges rather than the size: a rect at x 0.5 with width 1 ends at 1, giving 540
    // pixels on a 1080 wide screen. The max below turns a negative size into an empty one.
    float x0 = std::clamp(rect_.xMin(), 0.0f, 1.0f), x1 = std::clamp(rect_.xMax(), 0.0f, 1.0f);
    float y0 = std::clamp(rect_.yMin(), 0.0f, 1.0f), y1 = std::clamp(rect_.yMax(), 0.0f, 1.0f);
    return sys::Rect::MinMaxRect(x0 * sw, y0 * sh, std::max(x0, x1) * sw, std::max(y0, y1) * sh);
}

void Camera::SetPixelRect(const sys::Rect& pixels) {
    float sw = static_cast<float>(ScreenWidth());
    float sh = static_cast<float>(ScreenHeight());
    // Without a screen size there is nothing to divide by, so the old rect stays.
    if (sw <= 0.0f || sh <= 0.0f) return;
    rect_ = sys::Rect(pixels.x / sw, pixels.y / sh, pixels.width / sw, pixels.height / sh);
}

// Rounds because fractions times the screen size may fall just short: 107.9999 must count as 108.
int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

float Camera::aspect() const {
    sys::Rect r = pixelRect();
    return r.height != 0.0f ? r.width / r.height : 1.0f;
}

void Camera::Describe(sys::TypeBuilder<Camera>& t) {
    t.Named("Engine.Camera", "engine_core");
    t.Property("fieldOfView", &Camera::fieldOfView, &Camera::SetFieldOfView);
    t.Property("nearClipPlane", &Camera::nearClipPlane, &Camera::SetNearClipPlane);
    t.Property("farClipPlane", &Camera::farClipPlane, &Camera::SetFarClipPlane);
    t.Property("orthographic", &Camera::orthographic, &Camera::SetOrthographic);
    t.Property("orthographicSize", &Camera::orthographicSize, &Camera::SetOrthographicSize);
    t.Property("rect", &Camera::rect, &Camera::SetRect);
}

// The result does not follow later changes to the camera. Each conversion on Camera builds a new
// view, so take one view when converting many points in a frame.
CameraView Camera::View() const {
    CameraView v;
    v.position = transform().position();
    v.rotation = transform().rotation();
    v.fieldOfView = fieldOfView_;
    v.nearClipPlane = nearClipPlane_;
    v.farClipPlane = farClipPlane_;
    v.orthographic = orthographic_;
    v.orthographicSize = orthographicSize_;
    v.pixelRect = pixelRect();
    return v;
}

}  // namespace engine

