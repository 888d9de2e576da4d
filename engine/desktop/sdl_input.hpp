#pragma once
// The window's events as the engine's input events. The left mouse button is one finger (through
// the input state's mouse-as-touch); SDL touch fingers are fingers by their id; the wheel and a
// right-button drag move two synthetic fingers about the pointer, so the pinch and rotate gestures
// see what two real fingers would give them; Escape (and a device's back key) is Escape.
#include "engine/core/input/input.hpp"

#include <cstdint>
#include <deque>
#include <map>
#include <vector>

union SDL_Event;

namespace engine::desktop {

// How window coordinates (SDL's mouse events, y down) become pixels of the drawable (y up).
struct PixelMapping {
    int windowWidth = 0, windowHeight = 0;
    int drawableWidth = 0, drawableHeight = 0;
    sys::Vector2 FromWindow(float x, float y) const;
    // SDL touch positions are 0..1 across the window.
    sys::Vector2 FromNormalised(float x, float y) const;
};

class SdlInput final : public IInputSource {
public:
    static constexpr int kGestureFingerA = 1000;
    static constexpr int kGestureFingerB = 1001;
    // Half the distance between the synthetic fingers when they come down, in pixels.
    static constexpr float kGestureSpread = 100.0f;

    // Takes one event of the window (others are ignored).
    void Handle(const SDL_Event& event, const PixelMapping& mapping);
    // This frame's events; a wheel gesture's later steps come one frame at a time.
    void Poll(std::vector<InputEvent>& events) override;

private:
    void Gesture(InputEvent::Kind kind, sys::Vector2 centre, float spread, float angle, std::vector<InputEvent>& out);
    void Wheel(float steps, sys::Vector2 at);

    std::vector<InputEvent> pending_;
    std::deque<std::vector<InputEvent>> gestureFrames_;
    std::map<std::int64_t, int> fingers_;
    int nextFinger_ = 1;
    bool rightDrag_ = false;
    sys::Vector2 dragStart_{0.0f, 0.0f};
    sys::Vector2 mouse_{0.0f, 0.0f};
    float wheelSpread_ = kGestureSpread;
    sys::Vector2 wheelCentre_{0.0f, 0.0f};
};

}  // namespace engine::desktop
