/*
 * Builds a script as a list of frames through chained calls, then plays it back. The event methods
 * fill in an InputEvent and pass it to Add, which appends to the last frame, so the order of calls
 * decides both an event's frame and its place there. Playback walks the frames with an index that
 * only moves forward.
 */
#include "engine/core/input/input_script.hpp"

namespace engine {
namespace {

InputEvent Make(InputEvent::Kind kind, int id, float x, float y) {
    InputEvent e;
    e.kind = kind;
    e.id = id;
    e.position = sys::Vector2(x, y);
    return e;
}

}  // namespace

std::vector<InputEvent>& InputScript::Current() {
    // The returned reference lasts only until another frame is appended, since that may move the
    // frames.
    if (frames_.empty()) frames_.emplace_back();
    return frames_.back();
}

InputScript& InputScript::Frame() {
    frames_.emplace_back();
    return *this;
}

// Later events join the last idle frame: TouchDown, Idle(2), TouchUp puts the lift in frame 2, so
// call Frame() before the lift to keep both idle frames empty.
InputScript& InputScript::Idle(int frames) {
    for (int i = 0; i < frames; ++i) frames_.emplace_back();
    return *this;
}

InputScript& InputScript::Add(const InputEvent& e) {
    Current().push_back(e);
    return *this;
}

InputScript& InputScript::TouchDown(int fingerId, float x, float y, float pressure) {
    InputEvent e = Make(InputEvent::Kind::TouchDown, fingerId, x, y);
    e.pressure = pressure;
    return Add(e);
}
InputScript& InputScript::TouchMove(int fingerId, float x, float y) {
    return Add(Make(InputEvent::Kind::TouchMove, fingerId, x, y));
}
InputScript& InputScript::TouchUp(int fingerId, float x, float y) {
    return Add(Make(InputEvent::Kind::TouchUp, fingerId, x, y));
}
InputScript& InputScript::TouchCancel(int fingerId, float x, float y) {
    return Add(Make(InputEvent::Kind::TouchCancel, fingerId, x, y));
}
InputScript& InputScript::MouseDown(int button, float x, float y) {
    return Add(Make(InputEvent::Kind::MouseDown, button, x, y));
}
InputScript& InputScript::MouseUp(int button, float x, float y) {
    return Add(Make(InputEvent::Kind::MouseUp, button, x, y));
}
InputScript& InputScript::MouseMove(float x, float y) {
    return Add(Make(InputEvent::Kind::MouseMove, 0, x, y));
}
InputScript& InputScript::KeyDown(KeyCode key) {
    InputEvent e;
    e.kind = InputEvent::Kind::KeyDown;
    e.key = key;
    return Add(e);
}
InputScript& InputScript::KeyUp(KeyCode key) {
    InputEvent e;
    e.kind = InputEvent::Kind::KeyUp;
    e.key = key;
    return Add(e);
}

void ScriptedInput::Poll(std::vector<InputEvent>& events) {
    if (next_ >= script_.FrameCount()) return;
    const auto& frame = script_.Frames()[next_++];
    // Appends, so events already in the caller's list stay ahead of these.
    events.insert(events.end(), frame.begin(), frame.end());
}

}  // namespace engine
