/*
 * Checks the development aids: the frame-rate estimate and its text, the quality buttons, two
 * debug cameras, the particle keys and the screenshot key. The counting and formatting tests work
 * on plain values. The others build scene objects on a shared fixture, and where input is needed
 * they hand a script to Play and advance the driver by as many steps as the script has frames.
 * Results are then read from public fields, the recorded GUI entries or the written PNG, so the
 * steps must come before the checks.
 */
#include <gtest/gtest.h>

#include "engine/core/animation/particles.hpp"
#include "engine/core/scene/object.hpp"
#include "engine/render/png_file.hpp"
#include "engine/core/services/screen_capture.hpp"
#include "game/devtools/DebugCameras.hpp"
#include "game/devtools/DevToolsSetup.hpp"
#include "game/devtools/FpsDisplay.hpp"
#include "tests/game/devtools/devtools_fixture.hpp"
#include "tests/support/near.hpp"

namespace {

using devtools_test::DevToolsTest;
using Fennmoor::FpsDisplay;

TEST(FpsDisplayCount, SlidesTheEstimateByOneSecondOfFrames) {
    FpsDisplay display;
    // 59 frames add up to 0.98 s, just short of the full second needed for a first estimate, so
    // fps must still be 0.
    for (int i = 0; i < 59; ++i) display.CountFrame(0.98f / 59.0f);
    EXPECT_EQ(display.fps, 0.0f) << "no estimate before a full second";
    display.CountFrame(0.04f);
    // The 60th frame brings the total to 1.02 s, giving 60 / 1.02 = 58.82 fps. One second and the
    // 58.82 frames that belong to it are then taken off, so 0.02 s and about 1.18 frames carry
    // over into the next estimate.
    EXPECT_NEAR(display.fps, 60.0f / 1.02f, 1e-3f);
    EXPECT_NEAR(display.time, 0.02f, 1e-5f);
    EXPECT_NEAR(display.frameCount, 60.0f - 60.0f / 1.02f, 1e-3f);
}

TEST(FpsDisplayCount, FormatsWithAtMostTwoDecimals) {
    // Trailing zeros are dropped, and so is a lone zero before the point: 0.5 becomes ".5", and 0
    // leaves no digits at all, so a caller must cope with empty text.
    const std::pair<float, const char*> cases[] = {{58.8235f, "58.82"}, {60.0f, "60"}, {0.5f, ".5"}, {0.0f, ""}, {12.1f, "12.1"}};
    for (auto [value, text] : cases) EXPECT_EQ(Fennmoor::DevTools::FormatHashes(value), text) << value;
}

class FpsDisplayGui : public DevToolsTest {};

TEST_F(FpsDisplayGui, DrawsTheRateAndOneButtonPerLevelAndSwitchesOnPress) {
    // Fantastic sits at index 1, between two others, so level 1 after registration can come
    // neither from the starting level 0 nor from taking the last name.
    engine::QualitySettings::SetNames({"Fastest", "Fantastic", "Simple"});
    auto* display = engine::SceneObject::Create("FPSDisplay")->AddComponent<FpsDisplay>();
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 0);
    auto* manager = engine::SceneObject::Create("demo")->AddComponent<Fennmoor::DemoManager>();
    manager->RegisterManagedBehaviour(display);
    EXPECT_EQ(display->Manager(), manager);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 1) << "registration picks the level named Fantastic";
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    display->showFps = true;
    display->showQuality = true;
    // Set by hand to give the label a known value, which must survive the single step before the
    // records are read.
    display->fps = 58.8235f;
    driver.Step();
    const auto& records = engine::GUI::Records();
    // One label plus three buttons. This is an assertion because the checks below index the
    // records directly.
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].kind, engine::GuiRecord::Kind::Label);
    EXPECT_EQ(records[0].text, "FPS: 58.82");
    EXPECT_EQ(records[0].color, sys::Color::black);
    EXPECT_EQ(records[0].style.alignment, engine::GuiAlignment::MiddleCenter);
    // A strip 20 high along the bottom of a screen 1000 wide and 800 high: 800 - 20 = 780.
    EXPECT_EQ(records[0].rect, sys::Rect(0.0f, 780.0f, 1000.0f, 20.0f));
    for (std::size_t i = 1; i < 4; ++i) {
        EXPECT_EQ(records[i].kind, engine::GuiRecord::Kind::Button);
        EXPECT_EQ(records[i].style.name, "button");
        EXPECT_EQ(records[i].style.fontSize, 40);  // 800 / 20
        EXPECT_EQ(records[i].color, sys::Color::white) << "the label's colour was put back";
        // Record 0 is the label, so button i stands for level i - 1. The yellow text at i == 2
        // therefore marks level 1, the current one.
        EXPECT_EQ(records[i].contentColor, i == 2 ? sys::Color::yellow : sys::Color::white) << records[i].text;
    }
    EXPECT_EQ(engine::GUI::skin().label.alignment, engine::GuiAlignment::UpperLeft) << "alignment put back";

    engine::GUI::Press("Simple");
    // The press is picked up by the step that follows it. The record count waits for one more
    // step, which draws with showQuality already false.
    driver.Step();
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 2);
    EXPECT_TRUE(engine::QualitySettings::appliedExpensiveChanges());
    EXPECT_FALSE(display->showQuality);
    driver.Step();
    EXPECT_EQ(engine::GUI::Records().size(), 1u) << "the buttons are gone";
}

class DebugCameraTest : public DevToolsTest {};

TEST_F(DebugCameraTest, FlyCameraKeepsItsPitchWithinAQuarterTurn) {
    auto* fly = engine::SceneObject::Create("fly")->AddComponent<Fennmoor::FlyCamera>();
    engine::InputScript script;
    // Mouse positions are absolute, so this frame fixes the starting point. Five moves then climb
    // to 2500 and ten fall to 2500 - 10000 = -7500, far enough to reach both limits. The 1 + 5 +
    // 10 frames match the 16 steps below.
    script.Frame().MouseMove(0.0f, 0.0f);
    for (int i = 1; i <= 5; ++i) script.Frame().MouseMove(0.0f, 500.0f * static_cast<float>(i));
    for (int i = 1; i <= 10; ++i) script.Frame().MouseMove(0.0f, 2500.0f - 1000.0f * static_cast<float>(i));
    Play(script);
    float highest = 0.0f, lowest = 0.0f;
    for (int i = 0; i < 16; ++i) {
        driver.Step();
        // The extremes are followed on every step, because a look at the final pitch alone would
        // miss an overshoot on the way.
        highest = std::max(highest, fly->rotationY);
        lowest = std::min(lowest, fly->rotationY);
    }
    EXPECT_EQ(highest, 90.0f);
    EXPECT_EQ(lowest, -90.0f);
}

TEST_F(DebugCameraTest, FlyCameraReleaseOfRTogglesMouseLook) {
    auto* fly = engine::SceneObject::Create("fly")->AddComponent<Fennmoor::FlyCamera>();
    engine::InputScript script;
    script.Frame().KeyDown(engine::KeyCode::R);
    script.Frame().KeyUp(engine::KeyCode::R);
    // The move comes one frame after the key is released, when the toggle has already taken
    // effect.
    script.Frame().MouseMove(0.0f, 100.0f);
    Play(script);
    driver.Run(3);
    EXPECT_FALSE(fly->mouselook);
    EXPECT_EQ(fly->rotationY, 0.0f) << "the mouse no longer looks";
}

TEST_F(DebugCameraTest, TouchCameraPinchZoomsWithinItsLimits) {
    struct Case {
        float distance, spread, expected;
    };
    // The spread is how far the fingers move apart, and it comes off the distance: 40 - 10 = 30.
    // The other two meet the limits: 12 - 10 = 2 is held at 10, and 70 + 10 = 80 is held at 75.
    const Case cases[] = {{40.0f, 10.0f, 30.0f}, {12.0f, 10.0f, 10.0f}, {70.0f, -10.0f, 75.0f}};
    for (const Case& c : cases) {
        engine::Runtime::Reset();
        auto* rig = engine::SceneObject::Create("rig");
        auto* zoom = engine::SceneObject::Create("zoom");
        zoom->transform().SetParent(&rig->transform(), false);
        // The zoom object sits behind the rig, so a distance of 40 is stored as a local z of -40.
        zoom->transform().SetLocalPosition({0.0f, 0.0f, -c.distance});
        auto* camera = rig->AddComponent<Fennmoor::TouchCamera>();
        camera->zoomTransform = engine::Ref<engine::Transform>(&zoom->transform());
        engine::InputScript script;
        script.Frame().TouchDown(1, 100.0f, 100.0f).TouchDown(2, 200.0f, 100.0f);
        script.Frame().TouchMove(2, 200.0f + c.spread, 100.0f);
        Play(script);
        driver.Run(2);
        EXPECT_FLOAT_EQ(camera->Distance(), c.expected) << c.distance << " spread " << c.spread;
    }
}

TEST_F(DebugCameraTest, ParticleTestChangesTheRateByKeyAndNeverBelowZero) {
    auto* root = engine::SceneObject::Create("particles");
    auto* child = engine::SceneObject::Create("child");
    child->transform().SetParent(&root->transform(), false);
    auto* system = child->AddComponent<engine::ParticleSystem>();
    // A marker value that differs from every rate the test sets, so any write to the system shows
    // up.
    system->SetEmissionRateOverTime(7.0f);
    auto* test = root->AddComponent<Fennmoor::ParticleTestTobrin>();
    driver.Step();
    EXPECT_EQ(test->rate, 100.0f);
    // Changing the field does not touch the particle system by itself; the system still reports 7
    // until W is released.
    test->rate = 0.0f;
    // Plays a press and a release on two successive frames and runs both, so each call amounts to
    // one complete keystroke.
    auto release = [this](engine::KeyCode key) {
        engine::InputScript script;
        script.Frame().KeyDown(key);
        script.Frame().KeyUp(key);
        Play(script);
        driver.Run(2);
    };
    release(engine::KeyCode::S);
    EXPECT_EQ(test->rate, 0.0f);
    EXPECT_EQ(system->emissionRateOverTime(), 7.0f) << "S at rate 0 changes nothing";
    release(engine::KeyCode::W);
    EXPECT_EQ(test->rate, 1.0f);
    EXPECT_EQ(system->emissionRateOverTime(), 1.0f);
    release(engine::KeyCode::A);
    EXPECT_FALSE(system->emissionEnabled());
    release(engine::KeyCode::P);
    EXPECT_TRUE(system->emissionEnabled());
}

TEST_F(DebugCameraTest, ScreenshotKeyWritesTheHeldFrameAtTheSizeMultiple) {
    settings->Set("screen.width", "4");
    settings->Set("screen.height", "2");
    // Two RGBA pixels side by side, red then blue, four bytes each.
    engine::HeldFrame frame{2, 1, {255, 0, 0, 255, 0, 0, 255, 255}};
    engine::ScreenCapture::Hold(frame);
    auto* shot = engine::SceneObject::Create("shot")->AddComponent<Fennmoor::SuperSizeScreenShot>();
    // The output is the screen size times this factor: 4 x 2 becomes 8 x 4, so each held pixel
    // covers a block 4 wide and 4 high.
    shot->screenshotSuperSizer = 2;
    engine::InputScript script;
    script.Frame().KeyDown(engine::KeyCode::Space);
    Play(script);
    driver.Step();
    // The held frame is shared state outside the fixture's objects, so it is dropped once the step
    // has used it and cannot reach a later test.
    engine::ScreenCapture::Clear();
    const auto file = folder.path() / "data" / Fennmoor::SuperSizeScreenShot::kFileName;
    ASSERT_TRUE(std::filesystem::exists(file));
    const engine::render::RgbaImage image = engine::render::ReadPng(file);
    EXPECT_EQ(image.width, 8);
    EXPECT_EQ(image.height, 4);
    EXPECT_EQ(image.At(0, 0)[0], 255);  // the left half is the held frame's red pixel
    EXPECT_EQ(image.At(7, 3)[2], 255);  // the right half its blue one
    EXPECT_EQ(image.At(7, 3)[0], 0);
}

TEST_F(DebugCameraTest, ScreenshotWithoutAHeldFrameIsBlank) {
    settings->Set("screen.width", "3");
    settings->Set("screen.height", "2");
    engine::ScreenCapture::Clear();
    auto* shot = engine::SceneObject::Create("shot")->AddComponent<Fennmoor::SuperSizeScreenShot>();
    shot->screenshotSuperSizer = 0;
    engine::InputScript script;
    script.Frame().KeyDown(engine::KeyCode::Space);
    Play(script);
    driver.Step();
    const auto image = engine::render::ReadPng(folder.path() / "data" / Fennmoor::SuperSizeScreenShot::kFileName);
    EXPECT_EQ(image.width, 3) << "a factor below 1 counts as 1";
    // The last pixel of the 3 x 2 image: blank means black with full alpha, not transparent.
    EXPECT_EQ(image.At(2, 1)[0], 0);
    EXPECT_EQ(image.At(2, 1)[3], 255);
}

}  // namespace
