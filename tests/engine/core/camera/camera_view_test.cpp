/*
 * Tests the camera's projection arithmetic on plain view values, with no scene or runtime behind
 * them. Most tests start from one portrait view, change a field or two, and compare rays and
 * converted points with results worked out by trigonometry or by converting back. Screen points
 * are pixels with z as the depth along the view direction, and rays start on the near plane.
 */
#include "engine/core/camera/camera.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

// Compares each axis separately, so a failure shows which one is off.
void ExpectNear(const sys::Vector3& got, const sys::Vector3& want, float tolerance = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}

// A portrait screen, 60 degrees vertical field of view, at (10, 20, 30) turned to look along +x.
CameraView Portrait() {
    CameraView v;
    v.position = {10.0f, 20.0f, 30.0f};
    v.rotation = sys::Quaternion::Euler(0.0f, 90.0f, 0.0f);
    v.fieldOfView = 60.0f;
    v.nearClipPlane = 0.5f;
    v.pixelRect = {0.0f, 0.0f, 1080.0f, 1920.0f};
    return v;
}

TEST(CameraView, RayThroughTheScreenCentrePointsForwardFromTheNearPlane) {
    CameraView v = Portrait();
    sys::Ray ray = v.ScreenPointToRay({540.0f, 960.0f, 0.0f});
    ExpectNear(ray.direction(), {1.0f, 0.0f, 0.0f});
    // The near plane is 0.5 ahead along +x, which moves the start from x 10 to 10.5.
    ExpectNear(ray.origin(), {10.5f, 20.0f, 30.0f});
}

TEST(CameraView, AxesAreLeftHandedWithYUp) {
    CameraView v;  // at the origin looking along +z
    v.pixelRect = {0.0f, 0.0f, 1000.0f, 1000.0f};
    sys::Vector3 right = v.WorldToScreenPoint({1.0f, 0.0f, 5.0f});
    sys::Vector3 up = v.WorldToScreenPoint({0.0f, 1.0f, 5.0f});
    EXPECT_GT(right.x, 500.0f);
    EXPECT_NEAR(right.y, 500.0f, 1e-3f);
    EXPECT_GT(up.y, 500.0f);  // screen y grows upwards
    // z is the plain distance in world units, not a value scaled to between 0 and 1.
    EXPECT_NEAR(up.z, 5.0f, 1e-4f);
}

TEST(CameraView, CornerRaysSpanTheFieldOfView) {
    CameraView v = Portrait();
    v.rotation = sys::Quaternion::identity;
    // Half of the 60 degree field of view; the tangent is the view's half height at distance 1.
    float t = std::tan(30.0f * sys::Mathf::Deg2Rad);
    float aspect = 1080.0f / 1920.0f;
    // A screen corner in pixels and the signs of the direction expected there.
    struct Corner {
        float sx, sy, dx, dy;
    };
    const Corner corners[] = {{0, 0, -1, -1}, {1080, 0, 1, -1}, {0, 1920, -1, 1}, {1080, 1920, 1, 1}};
    for (const auto& c : corners) {
        sys::Ray ray = v.ScreenPointToRay({c.sx, c.sy, 0.0f});
        // The field of view is vertical, so only the sideways part is scaled by the aspect.
        sys::Vector3 want = sys::Vector3(c.dx * t * aspect, c.dy * t, 1.0f).normalized();
        ExpectNear(ray.direction(), want, 1e-4f);
        // The top and bottom edges are half the field of view away from forward.
        float vertical = std::atan2(ray.direction().y, ray.direction().z) * sys::Mathf::Rad2Deg;
        EXPECT_NEAR(std::fabs(vertical), 30.0f, 1e-3f);
    }
}

TEST(CameraView, WorldToScreenAndBackRoundTrips) {
    // All lie beyond the near plane at x 10.5. The last is outside the perspective picture: at
    // depth 90 the half width is about 29, yet it is 40 to the side, so conversions must not clamp
    // to the screen.
    const sys::Vector3 points[] = {{20, 20, 30}, {25, 22, 27}, {15, 15, 35}, {100, 60, -10}};
    for (bool ortho : {false, true}) {
        CameraView v = Portrait();
        v.orthographic = ortho;
        v.orthographicSize = 12.0f;
        for (const auto& p : points) {
            sys::Vector3 screen = v.WorldToScreenPoint(p);
            EXPECT_NEAR(screen.z, p.x - 10.0f, 1e-3f);  // depth along forward (+x)
            ExpectNear(v.ScreenToWorldPoint(screen), p, 2e-3f);
            sys::Vector3 viewport = v.WorldToViewportPoint(p);
            ExpectNear(v.ViewportToWorldPoint(viewport), p, 2e-3f);
        }
    }
}

TEST(CameraView, ARayThroughAPointPassesThroughTheWorldPointBehindIt) {
    CameraView v = Portrait();
    sys::Vector3 world{40.0f, 27.0f, 21.0f};
    sys::Vector3 screen = v.WorldToScreenPoint(world);
    sys::Ray ray = v.ScreenPointToRay(screen);
    sys::Vector3 toWorld = world - ray.origin();
    // The direction has length 1, so the dot product is the distance to the spot on the ray
    // nearest the point. Had the ray missed, that spot would differ from the world point.
    float along = sys::Vector3::Dot(toWorld, ray.direction());
    ExpectNear(ray.GetPoint(along), world, 2e-3f);
}

TEST(CameraView, OrthographicRaysAreParallelAndSpanTheSize) {
    CameraView v = Portrait();
    v.rotation = sys::Quaternion::identity;
    v.orthographic = true;
    v.orthographicSize = 10.0f;
    sys::Ray centre = v.ScreenPointToRay({540.0f, 960.0f, 0.0f});
    sys::Ray corner = v.ScreenPointToRay({1080.0f, 1920.0f, 0.0f});
    ExpectNear(centre.direction(), {0, 0, 1});
    ExpectNear(corner.direction(), {0, 0, 1});
    ExpectNear(centre.origin(), {10.0f, 20.0f, 30.5f});
    // The size is the half height, so the corner is 10 up and 10 * 1080 / 1920 = 5.625 to the side
    // of the centre.
    ExpectNear(corner.origin(), {10.0f + 10.0f * 1080.0f / 1920.0f, 30.0f, 30.5f});
}

TEST(CameraView, AViewportRectangleOffsetsScreenPoints) {
    CameraView v;
    v.pixelRect = {100.0f, 200.0f, 400.0f, 400.0f};  // a square view inside the screen
    sys::Vector3 centre = v.WorldToScreenPoint({0.0f, 0.0f, 7.0f});
    // The middle of the rectangle, not of the screen: 100 + 200 = 300 across and 200 + 200 = 400
    // up.
    EXPECT_NEAR(centre.x, 300.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 400.0f, 1e-3f);
    // Pixel (100, 600) is the rectangle's top left corner, hence (0, 1); the depth passes through
    // unchanged.
    ExpectNear(v.ScreenToViewportPoint({100.0f, 600.0f, 3.0f}), {0.0f, 1.0f, 3.0f});
    ExpectNear(v.ViewportToScreenPoint({1.0f, 0.5f, 2.0f}), {500.0f, 400.0f, 2.0f});
}

}  // namespace
}  // namespace engine
