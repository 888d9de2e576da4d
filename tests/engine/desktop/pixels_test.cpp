// Frames drawn under Xvfb and read back: the 3D view, UI images under the canvas scaler, text,
// scroll-rect clipping and canvas-group alpha land on the pixels they should.
#include "engine/core/camera/camera.hpp"
#include "engine/core/services/screen_capture.hpp"
#include "engine/core/scene/transform.hpp"
#include "engine/core/scene/mesh_filter.hpp"
#include "engine/render/scene_renderer.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/renderer.hpp"
#include "engine/ui/widgets.hpp"
#include "tests/engine/desktop/test_support.hpp"
#include "tests/support/unit_cube.hpp"

#include <cstdlib>
#include <ostream>

namespace engine::desktop::test {
namespace {

using PixelsTest = DesktopTest;

// Plain ints rather than bytes, so that a difference of two channels can go below zero before its
// absolute value is taken.
struct Rgb {
    int r, g, b;
};
// Images hold their top row first, while the tests count from the bottom as the UI does. In a
// frame 240 high, yFromBottom 0 reads row 239 and 239 reads row 0. The caller keeps both
// coordinates inside the image.
Rgb PixelAt(const render::RgbaImage& image, int x, int yFromBottom) {
    const std::uint8_t* p = image.At(x, image.height - 1 - yFromBottom);
    return {p[0], p[1], p[2]};
}
// Rounds each float channel to the nearest of 0 to 255, which keeps the expected background tied
// to the renderer's constant. Alpha is dropped.
Rgb ClearRgb() {
    const sys::Color c = render::SceneRenderer::kClearColor;
    return {static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
            static_cast<int>(std::lround(c.b * 255))};
}
::testing::AssertionResult Near(Rgb got, Rgb want, int tolerance = 3) {
    if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
        std::abs(got.b - want.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << got.r << ", " << got.g << ", " << got.b << "), want ("
                                         << want.r << ", " << want.g << ", " << want.b << ") within " << tolerance;
}

// The bounding box, in pixels from the bottom left, of the pixels the predicate picks; x1/y1 past
// the last. Empty (x0 > x1) when none.
struct Box {
    // The starting corners are extreme the wrong way round, so the first picked pixel replaces all
    // four.
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    int count = 0;
};
template <class Pick>
Box Find(const render::RgbaImage& image, Pick pick) {
    Box box;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (pick(PixelAt(image, x, y))) {
                box.x0 = std::min(box.x0, x), box.y0 = std::min(box.y0, y);
                // The upper edges are exclusive: a single pixel at x = 5 gives x0 = 5 and x1 = 6,
                // so x1 - x0 is a width and can be compared with a rectangle's right edge.
                box.x1 = std::max(box.x1, x + 1), box.y1 = std::max(box.y1, y + 1);
                ++box.count;
            }
    return box;
}

// The tag is what lets a test find this camera again through Camera::main(). The orthographic size
// is set in both modes, but matters just for the orthographic one.
Camera* MakeCamera(sys::Vector3 position, bool orthographic) {
    SceneObject* o = SceneObject::Create("Main Camera");
    o->SetTag(Camera::MainCameraTag);
    o->transform().SetPosition(position);
    auto* camera = o->AddComponent<Camera>();
    camera->SetOrthographic(orthographic);
    camera->SetOrthographicSize(2.0f);
    return camera;
}

// Each box gets a material of its own, so setting one box's colour cannot change another's.
void MakeBox(const std::string& name, sys::Vector3 position, const sys::Color& color) {
    SceneObject* o = SceneObject::Create(name);
    o->transform().SetPosition(position);
    o->AddComponent<MeshFilter>()->SetSharedMesh(test_support::UnitCube());
    auto material = std::make_shared<ui::Material>("Box");
    material->SetColor("_Color", color);
    o->AddComponent<ui::MeshRenderer>()->SetSharedMaterial(material);
}

struct CameraCase {
    const char* name;
    bool orthographic;
};
void PrintTo(const CameraCase& c, std::ostream* os) { *os << c.name; }

// Runs the same box under both projections; the expected edges come from the camera, so no pixel
// numbers are needed per case.
class BoxPixelsTest : public DesktopTest, public ::testing::WithParamInterface<CameraCase> {};

TEST_P(BoxPixelsTest, ARedBoxFillsTheCentreAndTheCornersKeepTheClearColour) {
    FM_OPEN_OR_SKIP(driver, 320, 240)
    MakeCamera({0.0f, 0.0f, -5.0f}, GetParam().orthographic);
    MakeBox("Box", {0.0f, 0.0f, 0.0f}, sys::Color::red);
    ASSERT_TRUE(driver->Step());
    const render::RgbaImage frame = driver->Capture();
    ASSERT_EQ(frame.width, 320);
    ASSERT_EQ(frame.height, 240);
    const Rgb centre = PixelAt(frame, 160, 120);
    // Just a lower bound for red, far below 255, so a darkened face still passes; the tight limits
    // on green and blue are what rule out the background or another colour.
    EXPECT_GT(centre.r, 110) << "centre " << centre.r << " " << centre.g << " " << centre.b;
    EXPECT_LT(centre.g, 10);
    EXPECT_LT(centre.b, 10);
    for (auto [x, y] : {std::pair{0, 0}, {319, 0}, {0, 239}, {319, 239}})
        EXPECT_TRUE(Near(PixelAt(frame, x, y), ClearRgb()));
    // The box lies where the camera's own conversion puts its corners.
    const Box red = Find(frame, [](Rgb p) { return p.r > 100 && p.g < 10 && p.b < 10; });
    // This is the left edge of the cube's front face. The camera looks from z = -5, so the face at
    // z = -0.5 is nearest and appears largest in perspective, which makes it the outline of the
    // red area. The right edge is its mirror image in a frame 320 wide.
    const sys::Vector3 left = Camera::main()->WorldToScreenPoint({-0.5f, 0.0f, -0.5f});
    EXPECT_NEAR(red.x0, left.x, 1.5f);
    EXPECT_NEAR(red.x1, 320.0f - left.x, 1.5f);
}

INSTANTIATE_TEST_SUITE_P(Cameras, BoxPixelsTest,
                         ::testing::Values(CameraCase{"perspective", false}, CameraCase{"orthographic", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PixelsTest, ANearerBoxHidesAFartherOneAndAViewportDrawsOnlyItsPart) {
    FM_OPEN_OR_SKIP(driver, 320, 240)
    Camera* camera = MakeCamera({0.0f, 0.0f, -5.0f}, false);
    // Seven units from the camera against five for the red box, and on the same axis, so the two
    // overlap at the viewport's centre.
    MakeBox("Far", {0.0f, 0.0f, 2.0f}, sys::Color::green);
    MakeBox("Near", {0.0f, 0.0f, 0.0f}, sys::Color::red);
    // The rectangle is in fractions of the screen: x from 0.5 with width 0.5 is pixels 160 to 319
    // of 320, whose middle is 240.
    camera->SetRect(sys::Rect(0.5f, 0.0f, 0.5f, 1.0f));
    ASSERT_TRUE(driver->Step());
    const render::RgbaImage frame = driver->Capture();
    const Rgb centre = PixelAt(frame, 240, 120);  // the right half's centre
    EXPECT_GT(centre.r, 110);
    EXPECT_LT(centre.g, 10);
    EXPECT_TRUE(Near(PixelAt(frame, 80, 120), ClearRgb())) << "the left half is outside the viewport";
}

// One screen size with the image's expected edges, lower ones inclusive and upper ones exclusive,
// as Find reports them.
struct ScreenCase {
    int width, height;
    // The image's pixels: reference 800 x 600, matched on the width.
    int x0, y0, x1, y1;
};
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.width << "x" << c.height; }

class ImagePixelsTest : public DesktopTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(ImagePixelsTest, AnImageCoversItsRectangleUnderTheCanvasScaler) {
    const ScreenCase& c = GetParam();
    FM_OPEN_OR_SKIP(driver, c.width, c.height)
    ui::Canvas* canvas = MakeCanvas("Canvas");
    auto* scaler = canvas->sceneObject().AddComponent<ui::CanvasScaler>();
    scaler->SetUiScaleMode(ui::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({800.0f, 600.0f});
    // Zero matches the width alone, so the factor is the screen's width over 800. At 400 x 300 it
    // is 0.5: the image at (100, 50) sized 200 x 100 covers 50 to 150 across and 25 to 75 up.
    scaler->SetMatchWidthOrHeight(0.0f);
    auto* image = MakeRect("Image", canvas, {100.0f, 50.0f}, {200.0f, 100.0f})->sceneObject().AddComponent<ui::Image>();
    image->SetColor(sys::Color::green);
    ASSERT_TRUE(driver->Step());
    ASSERT_TRUE(driver->Step());  // the scaler's factor of the first frame is in place
    const render::RgbaImage frame = driver->Capture();
    const Box green = Find(frame, [](Rgb p) { return p.g > 200 && p.r < 30 && p.b < 30; });
    EXPECT_NEAR(green.x0, c.x0, 1);
    EXPECT_NEAR(green.y0, c.y0, 1);
    EXPECT_NEAR(green.x1, c.x1, 1);
    EXPECT_NEAR(green.y1, c.y1, 1);
    // The UI's hit test agrees at the rectangle's inner edges.
    ui::PointerEventData data;
    std::vector<ui::RaycastResult> hits;
    auto* raycaster = canvas->sceneObject().GetComponent<ui::GraphicRaycaster>();
    // One pixel in from the bottom left corner; the second ray goes one pixel out from it.
    // Together they hold the hit area to the same scaled corner as the drawn one.
    data.position = {static_cast<float>(c.x0) + 1.0f, static_cast<float>(c.y0) + 1.0f};
    raycaster->Raycast(data, hits);
    EXPECT_EQ(hits.size(), 1u);
    // Emptied so that the last check sees nothing left from the first ray.
    hits.clear();
    data.position = {static_cast<float>(c.x0) - 1.0f, static_cast<float>(c.y0) - 1.0f};
    raycaster->Raycast(data, hits);
    EXPECT_TRUE(hits.empty());
}

INSTANTIATE_TEST_SUITE_P(Screens, ImagePixelsTest,
                         ::testing::Values(ScreenCase{800, 600, 100, 50, 300, 150},
                                           ScreenCase{400, 300, 50, 25, 150, 75}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST_F(PixelsTest, AskedForTheFrameTheDriverHoldsWhatItDrew) {
    FM_OPEN_OR_SKIP(driver, 64, 48)
    MakeCamera({0.0f, 0.0f, -5.0f}, false);
    MakeBox("Box", {0.0f, 0.0f, 0.0f}, sys::Color::red);
    // The held frame is static state, so one kept from an earlier test would spoil the check that
    // nothing was read back.
    ScreenCapture::Clear();
    ASSERT_TRUE(driver->Step());
    EXPECT_TRUE(ScreenCapture::Frame().empty()) << "nobody asked: no read-back";
    ScreenCapture::AddRequest();
    ASSERT_TRUE(driver->Step());
    ScreenCapture::RemoveRequest();
    // Taken by value, before Clear empties the holder, and compared below byte for byte with a
    // fresh read of the same drawn frame.
    const HeldFrame held = ScreenCapture::Frame();
    ScreenCapture::Clear();
    const render::RgbaImage drawn = driver->Capture();
    ASSERT_EQ(held.width, 64);
    ASSERT_EQ(held.height, 48);
    EXPECT_EQ(held.pixels, drawn.pixels);
}

TEST_F(PixelsTest, TextInkStaysInsideItsRectangle) {
    FM_OPEN_OR_SKIP(driver, 320, 240)
    ui::Canvas* canvas = MakeCanvas("Canvas");
    auto* text = MakeRect("Label", canvas, {100.0f, 80.0f}, {120.0f, 60.0f})->sceneObject().AddComponent<ui::Text>();
    text->SetFont(ui::Font::Load(kDejaVuSans, 40));
    text->SetFontSize(40);
    text->SetColor(sys::Color::black);
    text->SetAlignment(ui::TextAnchor::MiddleCenter);
    text->SetText("OK");
    ASSERT_TRUE(driver->Step());
    const render::RgbaImage frame = driver->Capture();
    // Picks the solid part of the glyphs; lighter pixels at their smoothed edges do not count. The
    // limits must stay darker than the clear colour, or the background would be taken for ink.
    const Box dark = Find(frame, [](Rgb p) { return p.r < 40 && p.g < 40 && p.b < 60; });
    // Has to stop the test: with no ink the box keeps its starting values, and x0 = 1 << 30 with
    // x1 = -1 would pass all four edge checks below.
    ASSERT_GT(dark.count, 100);
    EXPECT_GE(dark.x0, 100);
    EXPECT_GE(dark.y0, 80);
    EXPECT_LE(dark.x1, 220);
    EXPECT_LE(dark.y1, 140);
    // Centred: the ink's middle is the rectangle's middle within a few pixels.
    EXPECT_NEAR((dark.x0 + dark.x1) / 2.0, 160.0, 4.0);
}

TEST_F(PixelsTest, AScrollRectClipsItsContentAtTheViewportsEdge) {
    FM_OPEN_OR_SKIP(driver, 320, 240)
    ui::Canvas* canvas = MakeCanvas("Canvas");
    ui::RectTransform* viewport = MakeRect("Viewport", canvas, {50.0f, 50.0f}, {100.0f, 100.0f});
    auto* scroll = viewport->sceneObject().AddComponent<ui::ScrollRect>();
    // Placed from the viewport's corner, the content spans 20 to 220 on both axes, past the
    // viewport's 50 to 150 on every side, so each edge has something to clip.
    ui::RectTransform* content = MakeRect("Content", viewport, {-30.0f, -30.0f}, {200.0f, 200.0f});
    scroll->SetContent(content);
    content->sceneObject().AddComponent<ui::Image>()->SetColor(sys::Color::green);
    // A sibling outside the scroll rect is not clipped.
    MakeRect("Outside", canvas, {200.0f, 10.0f}, {100.0f, 20.0f})
        ->sceneObject()
        .AddComponent<ui::Image>()
        ->SetColor(sys::Color::green);
    ASSERT_TRUE(driver->Step());
    const render::RgbaImage frame = driver->Capture();
    // The box spans both green images. Its left edge comes from the clipped content, which would
    // start near 20 without clipping; its bottom at 10 and right edge at 300 come from the
    // sibling, and would be lost if that were clipped too.
    const Box clipped = Find(frame, [](Rgb p) { return p.g > 200 && p.r < 30; });
    EXPECT_NEAR(clipped.x0, 50, 1);
    EXPECT_NEAR(clipped.y0, 10, 1);
    EXPECT_NEAR(clipped.x1, 300, 1);
    // Inside the viewport everything is content; just past its top and right edges nothing is.
    EXPECT_TRUE(Near(PixelAt(frame, 148, 148), {0, 255, 0}));
    // One pixel beyond the viewport's edge at 150, where the content would still reach if it were
    // not clipped.
    EXPECT_TRUE(Near(PixelAt(frame, 151, 120), ClearRgb()));
    EXPECT_TRUE(Near(PixelAt(frame, 120, 151), ClearRgb()));
}

TEST_F(PixelsTest, ACanvasGroupsAlphaBlendsItsGraphics) {
    FM_OPEN_OR_SKIP(driver, 320, 240)
    ui::Canvas* canvas = MakeCanvas("Canvas");
    ui::RectTransform* panel = MakeRect("Panel", canvas, {0.0f, 0.0f}, {320.0f, 240.0f});
    // The alpha sits on the parent, which draws nothing itself, so the blend seen below can only
    // have come down to the child image.
    panel->sceneObject().AddComponent<ui::CanvasGroup>()->SetAlpha(0.5f);
    MakeRect("Image", panel, {0.0f, 0.0f}, {100.0f, 100.0f})
        ->sceneObject()
        .AddComponent<ui::Image>()
        ->SetColor(sys::Color::white);
    ASSERT_TRUE(driver->Step());
    const render::RgbaImage frame = driver->Capture();
    const Rgb clear = ClearRgb();
    // Half white over the background is the mean of the two: a background channel of 55 would give
    // (55 + 255) / 2 = 155. Near's tolerance takes up the rounding.
    EXPECT_TRUE(Near(PixelAt(frame, 50, 50), {(clear.r + 255) / 2, (clear.g + 255) / 2, (clear.b + 255) / 2}));
}

}  // namespace
}  // namespace engine::desktop::test
