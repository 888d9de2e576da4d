// Window events as the engine's input: SDL mouse events pushed into SDL's queue click a button
// once and a drag over it does not; the wheel, a right-button drag, SDL touches and Escape give the
// fingers and keys a touch screen and a back key would.
#include "engine/core/time/runtime.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/input_module.hpp"
#include "engine/ui/widgets.hpp"
#include "tests/engine/desktop/test_support.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <ostream>

namespace engine::desktop::test {
namespace {

struct ClickCase {
    const char* name;
    int dragPixels;  // upwards, in moves of up to 10, between press and release
    int clicks;
};
void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

class ButtonClickTest : public DesktopTest, public ::testing::WithParamInterface<ClickCase> {
protected:
    void Push(Uint32 type, int x, int yFromTop) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = SDL_GetWindowID(driver_->window().handle());
            e.motion.x = x;
            e.motion.y = yFromTop;
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.windowID = SDL_GetWindowID(driver_->window().handle());
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = x;
            e.button.y = yFromTop;
        }
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
};

TEST_P(ButtonClickTest, PressAndReleaseOverAButtonClicksItOnceAndADragDoesNot) {
    FM_OPEN_OR_SKIP(driver, 320, 240)
    SceneObject* events = SceneObject::Create("EventSystem");
    events->AddComponent<ui::EventSystem>();
    events->AddComponent<ui::StandaloneInputModule>();
    ui::Canvas* canvas = MakeCanvas("Canvas");
    // A list: the button is a row of a scroll rect's content, as in a shop or a mission list.
    ui::RectTransform* viewport = MakeRect("List", canvas, {0.0f, 0.0f}, {320.0f, 240.0f});
    auto* scroll = viewport->sceneObject().AddComponent<ui::ScrollRect>();
    ui::RectTransform* content = MakeRect("Content", viewport, {0.0f, 0.0f}, {320.0f, 480.0f});
    scroll->SetContent(content);
    ui::RectTransform* row = MakeRect("Row", content, {100.0f, 80.0f}, {120.0f, 60.0f});
    row->sceneObject().AddComponent<ui::Image>();
    auto* button = row->sceneObject().AddComponent<ui::Button>();
    int clicks = 0;
    button->onClick().Subscribe([&] { ++clicks; });
    ASSERT_TRUE(driver->Step());

    // (160, 110) from the bottom is the row's middle; SDL counts rows from the top.
    const int x = 160, y = 240 - 110;
    Push(SDL_MOUSEBUTTONDOWN, x, y);
    ASSERT_TRUE(driver->Step());
    for (int moved = 0; moved < GetParam().dragPixels;) {
        moved = std::min(GetParam().dragPixels, moved + 10);
        Push(SDL_MOUSEMOTION, x, y - moved);
        ASSERT_TRUE(driver->Step());
    }
    Push(SDL_MOUSEBUTTONUP, x, y - GetParam().dragPixels);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(driver->Step());
    EXPECT_EQ(clicks, GetParam().clicks);
}

INSTANTIATE_TEST_SUITE_P(Pointer, ButtonClickTest, ::testing::Values(ClickCase{"tap", 4, 1}, ClickCase{"drag", 30, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

using WindowTest = DesktopTest;

TEST_F(WindowTest, ClosingTheWindowEndsTheLoopBeforeAnotherFrame) {
    FM_OPEN_OR_SKIP(driver, 64, 64)
    ASSERT_EQ(driver->Run(2), 2);
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    close.window.windowID = SDL_GetWindowID(driver->window().handle());
    ASSERT_EQ(SDL_PushEvent(&close), 1);
    const int before = Time::frameCount();
    EXPECT_EQ(driver->Run(), 0);
    EXPECT_EQ(Time::frameCount(), before);
    EXPECT_FALSE(driver->Step());
}

// The input state fed by SdlInput with hand-made SDL events, one list of events a frame.
class GestureTest : public ::testing::Test {
protected:
    void SetUp() override {
        state.SetSimulateTouchesWithMouse(true);
        state.SetSource(input);
    }
    void Frame(std::initializer_list<SDL_Event> events) {
        for (const SDL_Event& e : events) input->Handle(e, mapping);
        time += 1.0 / 60.0;
        state.BeginFrame(time);
    }
    static SDL_Event Mouse(Uint32 type, Uint8 button, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x, e.motion.y = y;
        } else {
            e.button.button = button, e.button.x = x, e.button.y = y;
        }
        return e;
    }
    static SDL_Event Wheel(int steps) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = steps;
        return e;
    }
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x, e.tfinger.y = y;
        e.tfinger.pressure = 1.0f;
        return e;
    }
    // Distance and angle (radians) between the two touches of the frame.
    float Spread() const {
        const auto d = state.GetTouch(1).position - state.GetTouch(0).position;
        return std::sqrt(d.x * d.x + d.y * d.y);
    }
    float Angle() const {
        const auto d = state.GetTouch(1).position - state.GetTouch(0).position;
        return std::atan2(d.y, d.x);
    }

    InputState state;
    std::shared_ptr<SdlInput> input = std::make_shared<SdlInput>();
    PixelMapping mapping{400, 300, 800, 600};  // a high-density screen: two pixels a window unit
    double time = 0.0;
};

TEST_F(GestureTest, TheWheelPinchesTwoFingersAboutThePointerOverThreeFrames) {
    Frame({Mouse(SDL_MOUSEMOTION, 0, 100, 100), Wheel(2)});
    ASSERT_EQ(state.TouchCount(), 2);
    EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_NEAR(Spread(), 2 * SdlInput::kGestureSpread, 0.01f);
    // Pixels of the drawable, y up: window (100, 100) is the middle of pixel (201, 399).
    const sys::Vector2 centre = (state.GetTouch(0).position + state.GetTouch(1).position) * 0.5f;
    EXPECT_NEAR(centre.x, 201.0f, 0.01f);
    EXPECT_NEAR(centre.y, 399.0f, 0.01f);
    Frame({});
    ASSERT_EQ(state.TouchCount(), 2);
    EXPECT_EQ(state.GetTouch(1).phase, TouchPhase::Moved);
    EXPECT_NEAR(Spread(), 2 * SdlInput::kGestureSpread * std::exp(0.2f), 0.01f);  // wheel up: apart
    Frame({});
    EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Ended);
    Frame({});
    EXPECT_EQ(state.TouchCount(), 0);
    EXPECT_FALSE(state.GetMouseButton(0)) << "the wheel presses no button";
}

TEST_F(GestureTest, ARightDragTurnsAndSpreadsTwoFingersAboutThePress) {
    Frame({Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 200, 150)});
    ASSERT_EQ(state.TouchCount(), 2);
    EXPECT_NEAR(Angle(), 0.0f, 1e-4f);
    // 50 window units right = 100 pixels: 1 radian; none up or down: the spread stays.
    Frame({Mouse(SDL_MOUSEMOTION, 0, 250, 150)});
    EXPECT_NEAR(Angle(), 1.0f, 1e-3f);
    EXPECT_NEAR(Spread(), 2 * SdlInput::kGestureSpread, 0.01f);
    Frame({Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 250, 150)});
    EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(state.GetTouch(1).phase, TouchPhase::Ended);
    EXPECT_TRUE(state.GetMouseButtonUp(1));
}

TEST_F(GestureTest, TouchesAreFingersByTheirSdlIdAndTheLeftButtonIsOneFinger) {
    Frame({Finger(SDL_FINGERDOWN, 77, 0.25f, 0.25f), Finger(SDL_FINGERDOWN, 12, 0.5f, 0.5f)});
    ASSERT_EQ(state.TouchCount(), 2);
    EXPECT_EQ(state.GetTouch(0).fingerId, 1);
    EXPECT_EQ(state.GetTouch(1).fingerId, 2);
    EXPECT_NEAR(state.GetTouch(0).position.x, 200.0f, 0.01f);
    EXPECT_NEAR(state.GetTouch(0).position.y, 450.0f, 0.01f);
    Frame({Finger(SDL_FINGERMOTION, 12, 0.75f, 0.5f), Finger(SDL_FINGERUP, 77, 0.25f, 0.25f)});
    EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(state.GetTouch(1).phase, TouchPhase::Moved);
    EXPECT_NEAR(state.GetTouch(1).position.x, 600.0f, 0.01f);
    Frame({Finger(SDL_FINGERUP, 12, 0.75f, 0.5f)});
    Frame({});
    EXPECT_EQ(state.TouchCount(), 0);
    // The mouse SDL makes from a touch is left out; the real left button is finger 0.
    SDL_Event fromTouch = Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10);
    fromTouch.button.which = SDL_TOUCH_MOUSEID;
    Frame({fromTouch});
    EXPECT_EQ(state.TouchCount(), 0);
    Frame({Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10)});
    ASSERT_EQ(state.TouchCount(), 1);
    EXPECT_EQ(state.GetTouch(0).fingerId, InputState::MouseFingerId);
}

TEST_F(GestureTest, EscapeAndTheBackKeyAreTheBackKey) {
    for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        SDL_Event down{};
        down.type = SDL_KEYDOWN;
        down.key.keysym.sym = key;
        SDL_Event up = down;
        up.type = SDL_KEYUP;
        Frame({down});
        EXPECT_TRUE(state.GetKeyDown(KeyCode::Escape)) << key;
        Frame({up});
        EXPECT_TRUE(state.GetKeyUp(KeyCode::Escape)) << key;
    }
}

}  // namespace
}  // namespace engine::desktop::test
