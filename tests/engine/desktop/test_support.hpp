#pragma once
// The desktop tests' fixture: a display (Xvfb, tests/support/xvfb_display.hpp), fresh engine state
// and settings, a hidden window at a fixed step, and the scene pieces the pixel tests draw.
#include "engine/core/input/input.hpp"
#include "engine/core/scene/object.hpp"
#include "engine/core/services/application.hpp"
#include "engine/core/time/runtime.hpp"
#include "engine/desktop/desktop_driver.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/font.hpp"
#include "engine/ui/rect_transform.hpp"
#include "tests/support/xvfb_display.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace engine::desktop::test {

inline constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class DesktopTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        Input::Reset();
        previousSettings_ = Settings::SetCurrent(std::make_shared<Settings>());
        display_ = std::make_unique<test_support::XvfbDisplay>();
        if (!display_->ok()) {
            if (test_support::GlRequired()) GTEST_FAIL() << "no display for the GL tests: " << display_->error();
            GTEST_SKIP() << "no display for the GL tests (" << display_->error() << "); install xvfb";
        }
    }
    void TearDown() override {
        driver_.reset();
        Runtime::Reset();
        Input::Reset();
        ui::Font::ClearRegistry();
        Settings::SetCurrent(previousSettings_);
        display_.reset();
    }

    // A hidden window at a fixed step of 1/60 s; null (and the test failed or skipped) when no
    // OpenGL 3.3 context can be made.
    DesktopDriver* Open(int width, int height) {
        driver_.reset();
        DesktopOptions options;
        options.window.width = width;
        options.window.height = height;
        options.window.visible = false;
        options.window.vsync = false;
        options.sound = false;
        options.fixedFrameSeconds = 1.0 / 60.0;
        std::string error;
        driver_ = DesktopDriver::Create(options, error);
        if (!driver_) {
            if (test_support::GlRequired()) {
                ADD_FAILURE() << "no OpenGL window: " << error;
            } else {
                skipped_ = "no OpenGL window (" + error + ")";
            }
        }
        return driver_.get();
    }
    // The reason Open gave nothing on a machine that may skip.
    const std::string& skipped() const { return skipped_; }

    static ui::Canvas* MakeCanvas(const std::string& name) {
        SceneObject* o = SceneObject::Create(name);
        o->AddComponent<ui::RectTransform>();
        auto* canvas = o->AddComponent<ui::Canvas>();
        o->AddComponent<ui::GraphicRaycaster>();
        return canvas;
    }
    // A rectangle anchored and pivoted at its parent's bottom left, at `position` with `size`.
    static ui::RectTransform* MakeRect(const std::string& name, Component* parent, sys::Vector2 position,
                                       sys::Vector2 size) {
        SceneObject* o = SceneObject::Create(name);
        o->transform().SetParent(&parent->transform(), false);
        auto* rect = o->AddComponent<ui::RectTransform>();
        rect->SetAnchorMin({0.0f, 0.0f});
        rect->SetAnchorMax({0.0f, 0.0f});
        rect->SetPivot({0.0f, 0.0f});
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(position);
        return rect;
    }

    std::unique_ptr<DesktopDriver> driver_;

private:
    std::unique_ptr<test_support::XvfbDisplay> display_;
    std::shared_ptr<Settings> previousSettings_;
    std::string skipped_;
};

// Open or end the test: fail was already recorded, or skip with the reason.
#define FM_OPEN_OR_SKIP(driver, width, height)             \
    DesktopDriver* driver = Open(width, height);           \
    if (!driver) {                                         \
        if (!skipped().empty()) GTEST_SKIP() << skipped(); \
        return;                                            \
    }

}  // namespace engine::desktop::test
