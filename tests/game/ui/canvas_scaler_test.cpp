// The game's canvas scaler on screens of several resolutions and physical sizes.
#include "engine/core/scene/object.hpp"
#include "engine/core/time/runtime.hpp"
#include "engine/core/scene/scene.hpp"
#include "engine/core/scene/scene_format.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/ui/layout/FennmoorCanvasScaler.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace Fennmoor {
namespace {

using engine::ui::ScreenMatchMode;

// Checks the scale factor the scaler gives its canvas: a screen-to-reference ratio chosen by the
// match mode, times a multiplier read from a curve over the screen's diagonal in inches. Each
// scaling test fakes a screen through the size and dpi overrides, calls Refresh, then reads the
// result from the canvas, not from the scaler. MakeScaler builds the objects in code, while the
// last test loads them from scene text to show which members win over the creation defaults.
class CanvasScalerTest : public ::testing::Test {
protected:
    // The runtime is global and some tests leave their objects alive, so it is reset on both sides
    // of each test.
    void SetUp() override { engine::Runtime::Reset(); }
    void TearDown() override { engine::Runtime::Reset(); }

    // A root canvas with the scaler, on a screen of the size and diagonal given (inches <= 0: a
    // screen that reports 0 dots per inch).
    FennmoorCanvasScaler* MakeScaler(sys::Vector2 screen, float inches, ScreenMatchMode mode, float match = 0.5f) {
        engine::SceneObject* o = engine::SceneObject::Create("Canvas");
        o->AddComponent<engine::ui::RectTransform>();
        canvas = o->AddComponent<engine::ui::Canvas>();
        auto* scaler = o->AddComponent<FennmoorCanvasScaler>();
        scaler->SetScreenSizeOverride(screen);
        // Dpi is the diagonal in pixels over the diagonal in inches: 1334 x 750 is about 1530
        // pixels corner to corner, so 4.7 in gives about 326 dpi.
        float diagonal = std::sqrt(screen.x * screen.x + screen.y * screen.y);
        scaler->SetScreenDpiOverride(inches > 0.0f ? diagonal / inches : 0.0f);
        scaler->SetScreenMatchMode(mode);
        scaler->SetMatchWidthOrHeight(match);
        return scaler;
    }

    // Not owned: it belongs to the scene object and is valid only while that lives. MakeScaler
    // repoints it at each new canvas.
    engine::ui::Canvas* canvas = nullptr;
};

TEST_F(CanvasScalerTest, ScalesByResolutionAndPhysicalSize) {
    using M = ScreenMatchMode;
    struct Case {
        const char* name;
        sys::Vector2 screen;
        float inches;
        M mode;
        float scale;
    };
    // With match 0.5 and ratios 1 and 2 the blend is 2^(0.5 x 0 + 0.5 x 1), about 1.414; a plain
    // average would give 1.5. Diagonals outside 3.5 to 12.9 in keep the end key's multiplier, so
    // 20 in still gives 2 x 0.6.
    const Case cases[] = {
        {"reference screen, match", {1334, 750}, 4.7f, M::MatchWidthOrHeight, 1.0f},
        {"reference screen, expand", {1334, 750}, 4.7f, M::Expand, 1.0f},
        {"reference screen, shrink", {1334, 750}, 4.7f, M::Shrink, 1.0f},
        {"double resolution at 12.9 in: 2 x 0.6", {2668, 1500}, 12.9f, M::MatchWidthOrHeight, 1.2f},
        {"double resolution at 12.9 in, expand", {2668, 1500}, 12.9f, M::Expand, 1.2f},
        {"larger than the largest key", {2668, 1500}, 20.0f, M::Shrink, 1.2f},
        {"3.5 in", {1334, 750}, 3.5f, M::MatchWidthOrHeight, 1.2f},
        {"smaller than the smallest key", {1334, 750}, 2.0f, M::MatchWidthOrHeight, 1.2f},
        // Half way from 4.7 to 12.9 in: 1 + (0.6 - 1) x (3/4 - 2/8).
        {"between the keys (zero tangents)", {1334, 750}, 8.8f, M::MatchWidthOrHeight, 0.8f},
        // No dots per inch: an infinite diagonal, the last key's multiplier.
        {"dpi 0", {1334, 750}, 0.0f, M::MatchWidthOrHeight, 0.6f},
        // Width ratio 1, height ratio 2.
        {"expand takes the smaller ratio", {1334, 1500}, 4.7f, M::Expand, 1.0f},
        {"shrink takes the larger ratio", {1334, 1500}, 4.7f, M::Shrink, 2.0f},
        {"match 0.5 blends in log space", {1334, 1500}, 4.7f, M::MatchWidthOrHeight, std::sqrt(2.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FennmoorCanvasScaler* scaler = MakeScaler(c.screen, c.inches, c.mode);
        scaler->Refresh();
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f);
        engine::DestroyImmediate(&scaler->sceneObject());
    }
}

TEST_F(CanvasScalerTest, CreationSetsTheDefaults) {
    FennmoorCanvasScaler* scaler = MakeScaler({1334, 750}, 4.7f, ScreenMatchMode::MatchWidthOrHeight);
    EXPECT_EQ(scaler->uiScaleMode(), engine::ui::ScaleMode::ScaleWithScreenSize);
    EXPECT_EQ(scaler->referenceResolution().x, 1334.0f);
    EXPECT_EQ(scaler->referenceResolution().y, 750.0f);
    const auto& keys = scaler->scaleScreenSizeCurve.keys();
    ASSERT_EQ(keys.size(), 3u);
    // A key holds inches, multiplier and two tangents. Zero tangents make the curve flat at its
    // keys and eased between them, which the 8.8 in case depends on.
    EXPECT_EQ(keys[0], engine::Keyframe(3.5f, 1.2f, 0, 0));
    EXPECT_EQ(keys[1], engine::Keyframe(4.7f, 1.0f, 0, 0));
    EXPECT_EQ(keys[2], engine::Keyframe(12.9f, 0.6f, 0, 0));
    EXPECT_NEAR(scaler->PhysicalScreenSizeInInches(), 4.7f, 1e-4f);
}

TEST_F(CanvasScalerTest, WithoutPhysicalAdjustmentTheMatchedScaleAlone) {
    FennmoorCanvasScaler* scaler = MakeScaler({2668, 1500}, 12.9f, ScreenMatchMode::MatchWidthOrHeight);
    // With the adjustment on, 12.9 in would give 2 x 0.6 = 1.2, so a result of 2.0 shows that the
    // multiplier is left out.
    scaler->adjustScaleFromPhysicalScreenSize = false;
    scaler->SetReferencePixelsPerUnit(64);
    scaler->Refresh();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);
    EXPECT_FLOAT_EQ(canvas->referencePixelsPerUnit(), 64.0f);
}

// A scaler authored in a scene file keeps its authored members over the creation defaults.
TEST_F(CanvasScalerTest, AnAuthoredScalerScalesByItsAuthoredMembers) {
    const char* const scene = R"({ "format": 1, "objects": [ { "name": "Canvas", "components": [
        { "type": "Engine.UI.RectTransform" },
        { "type": "Engine.UI.Canvas" },
        { "type": "FennmoorCanvasScaler", "values": { "screenMatchMode": "Shrink", "referencePixelsPerUnit": 50,
            "adjustScaleFromPhysicalScreenSize": false } } ] } ] })";
    engine::SceneObject* root = nullptr;
    engine::SceneCatalog::Register("uiscene_scaler", [&root, scene](engine::Scene s) {
        root = engine::SceneFormat::Build(engine::SceneFormat::Parse(scene, "scaler.scene.json"), s).at(0);
    });
    engine::HeadlessDriver driver(0.02);
    auto load = engine::Scenes::LoadSceneAsync("uiscene_scaler", engine::LoadSceneMode::Additive);
    // Bounded, so a load that never completes fails the assertion below instead of hanging the
    // test.
    for (int i = 0; i < 5 && !load->isDone(); ++i) driver.Step();
    // Cleared ahead of the assertions, since a failed ASSERT returns at once and would leave a
    // registered callback holding a reference to the local root.
    engine::SceneCatalog::Clear();
    ASSERT_TRUE(load->isDone());
    ASSERT_NE(root, nullptr);
    auto* scaler = root->GetComponent<FennmoorCanvasScaler>();
    canvas = root->GetComponent<engine::ui::Canvas>();
    ASSERT_NE(scaler, nullptr);
    // The creation defaults, then the authored members.
    EXPECT_EQ(scaler->uiScaleMode(), engine::ui::ScaleMode::ScaleWithScreenSize);
    EXPECT_EQ(scaler->referenceResolution().x, 1334.0f);
    EXPECT_EQ(scaler->screenMatchMode(), ScreenMatchMode::Shrink);
    EXPECT_FALSE(scaler->adjustScaleFromPhysicalScreenSize);

    // Width ratio 1, height ratio 2: shrink takes the larger, with no physical-size multiplier.
    scaler->SetScreenSizeOverride(sys::Vector2{1334, 1500});
    // Makes the diagonal 12.9 in, where the curve gives 0.6. Were the authored false ignored, the
    // scale would be 1.2 and not 2.0.
    scaler->SetScreenDpiOverride(std::sqrt(1334.0f * 1334.0f + 1500.0f * 1500.0f) / 12.9f);
    scaler->Refresh();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);
    EXPECT_FLOAT_EQ(canvas->referencePixelsPerUnit(), 50.0f);
}

}  // namespace
}  // namespace Fennmoor
