/*
 * Checks where rectangles land on screen, given their anchors, pivot, size and canvas scale, and
 * whether screen points map back into them. Most tests build a canvas and a box with the fixture's
 * helpers and compare world corners with numbers worked out by hand. Under an overlay canvas world
 * units are screen pixels; under a camera canvas they are units of the world, and the camera turns
 * them into pixels. The scaler tests step a frame before they read the factor or build on it.
 */
#include "engine/core/camera/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "tests/engine/ui/ui_fixture.hpp"
#include "tests/support/near.hpp"

#include <cmath>

namespace engine::ui::test {
namespace {

using RectTransformTest = UiTest;

// One row of input and its two opposite corners. In the scale 2 row the position (10, 20) becomes
// pixel (20, 40), and the size 100 x 50 covers 200 x 100 pixels, so the top right is (220, 140).
// In a stretched row the size is added to the anchored span: 1080 - 20 = 1060 wide, from 10 to
// 1070.
struct CornerCase {
    const char* name;
    float scale;
    sys::Vector2 anchorMin, anchorMax, pivot, size, position;
    sys::Vector2 bottomLeft, topRight;  // screen pixels, worked out by hand
};

// The screen is 1080 x 1920; the canvas's centre sits at (540, 960) and its rectangle is the
// screen divided by the scale.
const CornerCase kCornerCases[] = {
    {"centred", 1.0f, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {490, 935}, {590, 985}},
    {"bottom left anchor and pivot, scale 2", 2.0f, {0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, {20, 40}, {220, 140}},
    {"stretched with a margin", 1.0f, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {0, 0}, {10, 20}, {1070, 1900}},
    {"top right anchor and pivot, scale 0.5", 0.5f, {1, 1}, {1, 1}, {1, 1}, {200, 100}, {-10, -10}, {975, 1865}, {1075, 1915}},
    {"stretched across the top, pivot at the top", 1.0f, {0, 1}, {1, 1}, {0.5f, 1}, {0, 200}, {0, -100}, {0, 1620}, {1080, 1820}},
    {"off-centre pivot moves the box, not the anchor", 1.0f, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.25f, 0.75f}, {80, 40}, {0, 0}, {520, 930}, {600, 970}},
};

TEST_F(RectTransformTest, WorldCornersMatchHandWorkedCases) {
    for (const auto& c : kCornerCases) {
        SCOPED_TRACE(c.name);
        // Clears the canvas of the previous row, since the fixture resets the runtime only around
        // the whole test.
        Runtime::Reset();
        Canvas* canvas = MakeCanvas("Canvas", c.scale);
        RectTransform* rect = MakeRect("Box", canvas, c.size, c.position, c.anchorMin, c.anchorMax, c.pivot);
        // The corners run clockwise from the bottom left: bottom left, top left, top right, bottom
        // right. Two corners per row are therefore enough to check the four.
        auto corners = rect->GetWorldCorners();
        EXPECT_TRUE(test_support::Near(corners[0], sys::Vector3{c.bottomLeft.x, c.bottomLeft.y, 0}));
        EXPECT_TRUE(test_support::Near(corners[1], sys::Vector3{c.bottomLeft.x, c.topRight.y, 0}));
        EXPECT_TRUE(test_support::Near(corners[2], sys::Vector3{c.topRight.x, c.topRight.y, 0}));
        EXPECT_TRUE(test_support::Near(corners[3], sys::Vector3{c.topRight.x, c.bottomLeft.y, 0}));
    }
}

TEST_F(RectTransformTest, NestedRectanglesFollowTheirParentWhenItIsResized) {
    Canvas* canvas = MakeCanvas("Canvas");
    // Parent: 400 x 200 from the screen centre up and right.
    RectTransform* parent = MakeRect("Panel", canvas, {400, 200}, {0, 0}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0});
    // Child: centred on the parent's bottom right corner.
    RectTransform* child = MakeRect("Badge", parent, {50, 50}, {0, 0}, {1, 0}, {1, 0});
    // The parent spans x 540 to 940 and y 960 to 1160, so its bottom right corner is (940, 960).
    // Half the badge's 50 lies on either side: 915 to 965 and 935 to 985.
    auto corners = child->GetWorldCorners();
    EXPECT_TRUE(test_support::Near(corners[0], sys::Vector3{915, 935, 0}));
    EXPECT_TRUE(test_support::Near(corners[2], sys::Vector3{965, 985, 0}));

    // The parent's pivot is its left edge, so widening it by 200 moves the right edge to 1140 and
    // the badge's left to 1115. No frame is stepped: corners must be worked out from the parent's
    // current size.
    parent->SetSizeDelta({600, 200});
    corners = child->GetWorldCorners();
    EXPECT_TRUE(test_support::Near(corners[0], sys::Vector3{1115, 935, 0}));
    // The local rectangle is measured from the child's own pivot, so the parent's new width leaves
    // it alone.
    EXPECT_EQ(child->rect(), sys::Rect(-25, -25, 50, 50));
}

TEST_F(RectTransformTest, CameraCanvasFillsTheCameraView) {
    SceneObject* cameraObject = SceneObject::Create("Camera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetOrthographic(true);
    // The orthographic size is half the view's height, so 960 gives 1920 units over 1920 pixels.
    camera->SetOrthographicSize(960.0f);  // one world unit per pixel
    cameraObject->transform().SetPosition({0, 0, -10});
    Canvas* canvas = MakeCanvas("Canvas");
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    // The camera stands at z = -10 and looks along z, so a plane 10 away lies at z = 0, where the
    // corners are expected. World (-50, -50) is then pixel (540 - 50, 960 - 50) = (490, 910).
    canvas->SetPlaneDistance(10.0f);
    RectTransform* box = MakeRect("Box", canvas, {100, 100});

    auto corners = box->GetWorldCorners();
    EXPECT_TRUE(test_support::Near(corners[0], sys::Vector3{-50, -50, 0}));
    EXPECT_TRUE(Near(RectTransformUtility::WorldToScreenPoint(camera, corners[0]), sys::Vector2{490, 910}));
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*box, {540, 960}, camera));
    // This point is 60 pixels right of the centre, past the box's half width of 50.
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*box, {600, 960}, camera));
}

TEST_F(RectTransformTest, ScreenPointsConvertToLocalPoints) {
    Canvas* canvas = MakeCanvas("Canvas", 2.0f);
    RectTransform* box = MakeRect("Box", canvas, {100, 100}, {0, 0}, {0, 0}, {0, 0}, {0, 0});
    sys::Vector2 local;
    // The null camera stands for an overlay canvas. At scale 2 the pixel (100, 60) is divided by 2
    // to give (50, 30), measured from the box's pivot at its bottom left.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*box, {100, 60}, nullptr, local));
    EXPECT_TRUE(Near(local, sys::Vector2{50, 30}));
    // Minimum edges are inside, maximum edges outside.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*box, {0, 0}, nullptr));
    // The box covers 200 x 200 pixels, so x = 200 lies on its right edge while y = 100 is well
    // inside; the x edge alone decides the answer.
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*box, {200, 100}, nullptr));
}

TEST_F(RectTransformTest, ARectangleScaledToNothingContainsNoPoint) {
    Canvas* canvas = MakeCanvas("Canvas", 1.0f);
    RectTransform* box = MakeRect("Box", canvas, {100, 100}, {0, 0}, {0, 0}, {0, 0}, {0, 0});
    // A zero scale has no inverse, so a screen point cannot be carried back into the box. Both
    // utilities must report false instead of handing on a meaningless local point.
    box->transform().SetLocalScale({0, 0, 1});
    sys::Vector2 local;
    // Far from the collapsed box, and on its very origin.
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*box, {600, 400}, nullptr));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*box, {0, 0}, nullptr));
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*box, {0, 0}, nullptr, local));
}

// The match value weighs the two ratios of screen to reference as powers: 0 takes width, 1 takes
// height. For 1600 x 600 over 800 x 600 the ratios are 2 and 1, so a match of 0.5 gives 2^0.5 x
// 1^0.5, the square root of 2.
struct ScaleCase {
    const char* name;
    ScaleMode mode;
    sys::Vector2 reference, screen;
    float match, constant, expected;
};

const ScaleCase kScaleCases[] = {
    {"constant pixel size keeps its factor", ScaleMode::ConstantPixelSize, {800, 600}, {1600, 600}, 0.0f, 1.5f, 1.5f},
    {"match width", ScaleMode::ScaleWithScreenSize, {800, 600}, {1600, 600}, 0.0f, 1.0f, 2.0f},
    {"match height", ScaleMode::ScaleWithScreenSize, {800, 600}, {1600, 600}, 1.0f, 1.0f, 1.0f},
    {"half way is the geometric mean", ScaleMode::ScaleWithScreenSize, {800, 600}, {1600, 600}, 0.5f, 1.0f, std::sqrt(2.0f)},
    {"portrait reference", ScaleMode::ScaleWithScreenSize, {540, 960}, {1080, 1920}, 0.5f, 1.0f, 2.0f},
};

TEST_F(RectTransformTest, CanvasScalerFactorsFromTheOverriddenScreen) {
    for (const auto& c : kScaleCases) {
        SCOPED_TRACE(c.name);
        Runtime::Reset();
        Canvas* canvas = MakeCanvas("Canvas");
        auto* scaler = canvas->sceneObject().AddComponent<CanvasScaler>();
        scaler->SetUiScaleMode(c.mode);
        scaler->SetReferenceResolution(c.reference);
        scaler->SetMatchWidthOrHeight(c.match);
        scaler->SetScaleFactor(c.constant);
        scaler->SetScreenSizeOverride(c.screen);
        // The scaler hands its factor to the canvas during a frame, so the factor is read after
        // this step.
        Step();
        EXPECT_NEAR(canvas->scaleFactor(), c.expected, 1e-5f);
    }
}

TEST_F(RectTransformTest, ScalerFactorSizesTheCanvasRectangle) {
    Canvas* canvas = MakeCanvas("Canvas");
    auto* scaler = canvas->sceneObject().AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(ScaleMode::ScaleWithScreenSize);
    // Both ratios are 2 on the default screen, so the result does not depend on the match value,
    // which is left unset here.
    scaler->SetReferenceResolution({540, 960});
    Step();
    RectTransform* full = MakeRect("Full", canvas, {0, 0}, {0, 0}, {0, 0}, {1, 1});
    // Stretched anchors with a zero size fill the canvas: 1080 / 2 by 1920 / 2 in local units,
    // while the world corner below stays in pixels.
    EXPECT_EQ(full->rect().size(), (sys::Vector2{540, 960}));
    auto corners = full->GetWorldCorners();
    EXPECT_TRUE(test_support::Near(corners[2], sys::Vector3{1080, 1920, 0}));
}

}  // namespace
}  // namespace engine::ui::test
