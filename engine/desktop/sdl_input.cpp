/*
 * Translates SDL events into engine input events, which wait in pending_ until Poll hands them
 * over. Handle converts positions to drawable pixels and queues buttons, motion, keys and fingers
 * directly. A right drag adds two synthetic fingers to the same queue, while the wheel lays its
 * pinch out in gestureFrames_, one entry for each Poll. Drag and wheel use the same two finger
 * ids, so neither starts while the other is under way.
 */
#include "engine/desktop/sdl_input.hpp"

#include <SDL.h>

#include <cmath>

namespace engine::desktop {
namespace {

// 157 pixels across is about 1.57 radians, a quarter turn.
constexpr float kRadiansPerPixel = 0.01f;  // right drag across: rotate
// Used as an exponent: 100 pixels up gives 100 * e^0.5, a spread of about 165, and the same
// distance down about 61.
constexpr float kSpreadPerPixel = 0.005f;  // right drag down: pinch in, up: pinch out
constexpr float kSpreadPerWheelStep = 0.1f;

// Letters and digits map by offset, SDLK_c becoming KeyCode::A + 2, which needs both enumerations
// to number them consecutively. Handle drops a key that comes back as None.
KeyCode KeyOf(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        default:
            return KeyCode::None;
    }
}

// Handle relies on these numbers: 1 starts the right drag, and a negative result drops the event.
int ButtonOf(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

InputEvent Event(InputEvent::Kind kind, int id, sys::Vector2 position) {
    InputEvent e;
    e.kind = kind;
    e.id = id;
    e.position = position;
    return e;
}

}  // namespace

// With an 800 x 600 window on a 1600 x 1200 drawable, the top left (0, 0) becomes (1, 1199). A
// window without size scales by 1, which avoids a division by zero.
sys::Vector2 PixelMapping::FromWindow(float x, float y) const {
    const float sx = windowWidth > 0 ? static_cast<float>(drawableWidth) / static_cast<float>(windowWidth) : 1.0f;
    const float sy = windowHeight > 0 ? static_cast<float>(drawableHeight) / static_cast<float>(windowHeight) : 1.0f;
    // The centre of the pixel under the pointer.
    return {(x + 0.5f) * sx, static_cast<float>(drawableHeight) - (y + 0.5f) * sy};
}

// Fractions need no half-pixel shift: (0.25, 0.25) on 1600 x 1200 becomes (400, 900).
sys::Vector2 PixelMapping::FromNormalised(float x, float y) const {
    return {x * static_cast<float>(drawableWidth), (1.0f - y) * static_cast<float>(drawableHeight)};
}

// The fingers sit opposite each other, so their midpoint stays at the centre whatever the spread
// and angle. At (500, 300) with spread 100 and angle 0 they are at (400, 300) and (600, 300).
void SdlInput::Gesture(InputEvent::Kind kind, sys::Vector2 centre, float spread, float angle,
                       std::vector<InputEvent>& out) {
    const sys::Vector2 offset{spread * std::cos(angle), spread * std::sin(angle)};
    out.push_back(Event(kind, kGestureFingerA, centre - offset));
    out.push_back(Event(kind, kGestureFingerB, centre + offset));
}

void SdlInput::Wheel(float steps, sys::Vector2 at) {
    // Steps multiply the spread: one notch takes 100 to about 110.5, and a notch back during the
    // same pinch returns it to 100.
    const float spread = wheelSpread_ * std::exp(kSpreadPerWheelStep * steps);
    if (gestureFrames_.empty()) {
        // Down, spread, lift: one step a frame, as two fingers would move.
        std::vector<InputEvent> down, move, up;
        Gesture(InputEvent::Kind::TouchDown, at, kGestureSpread, 0.0f, down);
        Gesture(InputEvent::Kind::TouchMove, at, spread, 0.0f, move);
        Gesture(InputEvent::Kind::TouchUp, at, spread, 0.0f, up);
        gestureFrames_ = {down, move, up};
        wheelCentre_ = at;
    } else {
        // A pinch under way moves on before it lifts.
        std::vector<InputEvent> move, up;
        Gesture(InputEvent::Kind::TouchMove, wheelCentre_, spread, 0.0f, move);
        Gesture(InputEvent::Kind::TouchUp, wheelCentre_, spread, 0.0f, up);
        // The last entry is the lift, so it gives way to the new move and a later lift follows:
        // down, move, up becomes down, move, move, up. The first notch's centre is kept, so moving
        // the pointer does not shift the pinch.
        gestureFrames_.back() = move;
        gestureFrames_.push_back(up);
    }
    wheelSpread_ = spread;
}

void SdlInput::Handle(const SDL_Event& event, const PixelMapping& mapping) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) return;  // the finger events carry it
            const int button = ButtonOf(event.button.button);
            if (button < 0) return;
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            mouse_ = mapping.FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            pending_.push_back(Event(down ? InputEvent::Kind::MouseDown : InputEvent::Kind::MouseUp, button, mouse_));
            // While a wheel pinch is still playing, the press is queued as a mouse button only;
            // rightDrag_ stays false, so its release lifts no synthetic fingers.
            if (button == 1 && down && gestureFrames_.empty() && !rightDrag_) {
                rightDrag_ = true;
                dragStart_ = mouse_;
                Gesture(InputEvent::Kind::TouchDown, dragStart_, kGestureSpread, 0.0f, pending_);
            } else if (button == 1 && !down && rightDrag_) {
                rightDrag_ = false;
                const sys::Vector2 d = mouse_ - dragStart_;
                Gesture(InputEvent::Kind::TouchUp, dragStart_, kGestureSpread * std::exp(kSpreadPerPixel * d.y),
                        d.x * kRadiansPerPixel, pending_);
            }
            return;
        }
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;
            mouse_ = mapping.FromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            pending_.push_back(Event(InputEvent::Kind::MouseMove, 0, mouse_));
            if (rightDrag_) {
                // Taken from the press, not from the previous motion, so merged or skipped motion
                // events do not change the result.
                const sys::Vector2 d = mouse_ - dragStart_;
                Gesture(InputEvent::Kind::TouchMove, dragStart_, kGestureSpread * std::exp(kSpreadPerPixel * d.y),
                        d.x * kRadiansPerPixel, pending_);
            }
            return;
        }
        case SDL_MOUSEWHEEL:
            // Wheel events carry no position used here, so the pinch centres on the last mouse
            // position seen. Purely horizontal scrolling is ignored.
            if (!rightDrag_ && event.wheel.y != 0) Wheel(static_cast<float>(event.wheel.y), mouse_);
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const sys::Vector2 at = mapping.FromNormalised(event.tfinger.x, event.tfinger.y);
            const std::int64_t key = static_cast<std::int64_t>(event.tfinger.fingerId);
            auto it = fingers_.find(key);
            if (event.type == SDL_FINGERDOWN) {
                // SDL's ids are replaced by small numbers counted from 1; a repeated down for a
                // known finger keeps its number.
                if (it == fingers_.end()) it = fingers_.emplace(key, nextFinger_++).first;
                InputEvent e = Event(InputEvent::Kind::TouchDown, it->second, at);
                e.pressure = event.tfinger.pressure;
                pending_.push_back(e);
                return;
            }
            // A move or lift without a recorded down has no number to report, so it is dropped.
            if (it == fingers_.end()) return;
            pending_.push_back(Event(
                event.type == SDL_FINGERUP ? InputEvent::Kind::TouchUp : InputEvent::Kind::TouchMove, it->second, at));
            if (event.type == SDL_FINGERUP) fingers_.erase(it);
            // Numbering restarts only when no finger is left. If 1 and 2 are down and 1 lifts, the
            // next finger is 3, so it cannot be confused with 2.
            if (fingers_.empty()) nextFinger_ = 1;
            return;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat is dropped, so a held key yields a single KeyDown.
            if (event.key.repeat) return;
            const KeyCode key = KeyOf(event.key.keysym.sym);
            if (key == KeyCode::None) return;
            InputEvent e;
            e.kind = event.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
            e.key = key;
            pending_.push_back(e);
            return;
        }
        default:
            return;
    }
}

// Appends to the caller's list, direct events first, then at most one step of the wheel pinch.
void SdlInput::Poll(std::vector<InputEvent>& events) {
    events.insert(events.end(), pending_.begin(), pending_.end());
    pending_.clear();
    if (!gestureFrames_.empty()) {
        events.insert(events.end(), gestureFrames_.front().begin(), gestureFrames_.front().end());
        gestureFrames_.pop_front();
        // The pinch has lifted, so the next one starts from the standard spread instead of
        // continuing this one.
        if (gestureFrames_.empty()) wheelSpread_ = kGestureSpread;
    }
}

}  // namespace engine::desktop
