#pragma once
// Touch, mouse and key input of the current frame.
//
// Screen positions are pixels with the origin at the bottom left of the screen, y growing upwards.
// Input advances once per frame: the frame loop calls Input::BeginFrame(unscaledTime) at the start
// of every frame, before any component's per-frame call; everything read during the frame then
// describes that frame. Events come from one installed IInputSource (a window, or ScriptedInput in
// tests), which is asked for the events of each frame in BeginFrame.
//
// Main thread only.
#include "engine/lang/maths.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

enum class TouchType { Direct = 0, Indirect = 1, Stylus = 2 };

// One touch as the frame sees it. Values follow the platform's touch reports; the ones a plain
// touch screen does not report keep their defaults (pressure 1 of 1, radius 0, angles 0).
struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    sys::Vector2 position{0.0f, 0.0f};
    sys::Vector2 rawPosition{0.0f, 0.0f};   // where the touch came down
    sys::Vector2 deltaPosition{0.0f, 0.0f}; // position minus the previous frame's; zero when Began
    float deltaTime = 0.0f;                 // seconds since the touch last changed
    int tapCount = 1;
    float pressure = 1.0f;
    float maximumPossiblePressure = 1.0f;
    float radius = 0.0f;
    float radiusVariance = 0.0f;
    TouchType type = TouchType::Direct;
    float altitudeAngle = 0.0f;
    float azimuthAngle = 0.0f;
};

// The keys the program reads. Printable keys carry their ASCII code.
enum class KeyCode : int {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,  // also the device's back key
    Space = 32,
    Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    UpArrow = 256,
    DownArrow,
    RightArrow,
    LeftArrow,
};

// "Escape", "A", "Alpha1", "UpArrow", ... ("None" for unknown values).
std::string KeyCodeName(KeyCode key);

// One raw event of a frame, as a source reports it.
struct InputEvent {
    enum class Kind { TouchDown, TouchMove, TouchUp, TouchCancel, MouseDown, MouseUp, MouseMove, KeyDown, KeyUp };
    Kind kind = Kind::TouchMove;
    int id = 0;  // finger id for touches, button (0 left, 1 right, 2 middle) for the mouse
    sys::Vector2 position{0.0f, 0.0f};
    KeyCode key = KeyCode::None;
    float pressure = 1.0f;
    float maximumPossiblePressure = 1.0f;
    float radius = 0.0f;
    float radiusVariance = 0.0f;
    TouchType type = TouchType::Direct;
    float altitudeAngle = 0.0f;
    float azimuthAngle = 0.0f;
};

// Where events come from. Poll appends the events that arrived since the last call, in order.
class IInputSource {
public:
    virtual ~IInputSource() = default;
    virtual void Poll(std::vector<InputEvent>& events) = 0;
};

// Successive taps count up (tapCount 2, 3, ...) when the earlier touch was a tap (lasted at most
// `interval` and stayed within `distance` of where it came down) and the new touch comes down at
// most `interval` after the earlier lifted, within `distance` of where the earlier came down.
struct TapSettings {
    float interval = 0.5f;   // seconds
    float distance = 50.0f;  // pixels
};

// The input state machine behind Input; usable on its own in tests.
class InputState {
public:
    InputState();
    ~InputState();
    InputState(const InputState&) = delete;
    InputState& operator=(const InputState&) = delete;

    void SetSource(std::shared_ptr<IInputSource> source);
    std::shared_ptr<IInputSource> Source() const;

    // Advances to the next frame: drops the touches that ended in the previous frame, clears the
    // per-frame key and button edges, then applies the source's events. A touch that comes down
    // and lifts within one frame is reported Began in that frame and Ended in the next, so no tap
    // is lost. A source that throws is logged and the frame goes on with the events it gave.
    void BeginFrame(double unscaledTime);
    // Applies events as if the source had reported them in this frame (for tools and tests).
    void Apply(const std::vector<InputEvent>& events);

    int TouchCount() const;
    // Touches in the order they came down; sys::ArgumentOutOfRangeException outside 0..count-1.
    const Touch& GetTouch(int index) const;
    const std::vector<Touch>& Touches() const { return touches_; }

    // Pixels; z is 0.
    sys::Vector3 MousePosition() const;
    bool MousePresent() const { return mousePresent_; }
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;

    bool GetKey(KeyCode key) const;
    bool GetKeyDown(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;
    bool AnyKey() const;

    // "Mouse X" / "Mouse Y": this frame's mouse movement in pixels × 0.1; "Horizontal" /
    // "Vertical": -1, 0 or 1 from the arrow keys and A/D, S/W. Another name is an
    // sys::ArgumentException.
    float GetAxis(std::string_view axisName) const;

    // When on, the left mouse button acts as a touch with finger id MouseFingerId (only while no
    // real touch is down when it is pressed). Off by default; a desktop window switches it on.
    bool SimulateTouchesWithMouse() const { return simulateTouches_; }
    void SetSimulateTouchesWithMouse(bool on);
    static constexpr int MouseFingerId = 0;

    const TapSettings& GetTapSettings() const { return tapSettings_; }
    void SetTapSettings(const TapSettings& settings) { tapSettings_ = settings; }

    // The unscaled time of the current frame, as given to BeginFrame.
    double FrameTime() const { return now_; }

    // Back to the state of a fresh start (no touches, keys or source; settings kept).
    void Reset();

private:
    struct TouchRecord;
    struct RecentTap;
    void ApplyOne(const InputEvent& e);
    void TouchDown(const InputEvent& e);
    void TouchMoveOrEnd(const InputEvent& e, bool end, bool cancel);
    TouchRecord* Find(int fingerId);
    int NextTapCount(const sys::Vector2& position);
    void Publish();

    std::shared_ptr<IInputSource> source_;
    std::vector<TouchRecord> records_;
    std::vector<RecentTap> recentTaps_;
    std::vector<Touch> touches_;
    std::vector<InputEvent> pending_;  // events held over to the next frame
    std::vector<InputEvent> polled_;
    double now_ = 0.0;
    TapSettings tapSettings_;
    bool simulateTouches_ = false;
    bool mouseTouchActive_ = false;

    sys::Vector2 mousePosition_{0.0f, 0.0f};
    sys::Vector2 mouseFramePosition_{0.0f, 0.0f};  // at the start of the frame
    bool mousePresent_ = false;
    std::uint8_t mouseHeld_ = 0, mouseDown_ = 0, mouseUp_ = 0;  // bit per button

    std::vector<bool> keysHeld_, keysDown_, keysUp_;
};

// The process-wide input, read by components and the framework.
class Input {
public:
    static InputState& State();

    static void BeginFrame(double unscaledTime) { State().BeginFrame(unscaledTime); }
    static void SetSource(std::shared_ptr<IInputSource> source) { State().SetSource(std::move(source)); }
    static void Reset() { State().Reset(); }

    static int TouchCount() { return State().TouchCount(); }
    static const Touch& GetTouch(int index) { return State().GetTouch(index); }
    // Whether the screen reports touch pressure; plain touch screens here do not.
    static bool TouchPressureSupported() { return false; }

    static sys::Vector3 MousePosition() { return State().MousePosition(); }
    static bool MousePresent() { return State().MousePresent(); }
    static bool GetMouseButton(int button) { return State().GetMouseButton(button); }
    static bool GetMouseButtonDown(int button) { return State().GetMouseButtonDown(button); }
    static bool GetMouseButtonUp(int button) { return State().GetMouseButtonUp(button); }

    static bool GetKey(KeyCode key) { return State().GetKey(key); }
    static bool GetKeyDown(KeyCode key) { return State().GetKeyDown(key); }
    static bool GetKeyUp(KeyCode key) { return State().GetKeyUp(key); }
    static bool AnyKey() { return State().AnyKey(); }
    static float GetAxis(std::string_view axisName) { return State().GetAxis(axisName); }

    static bool SimulateTouchesWithMouse() { return State().SimulateTouchesWithMouse(); }
    static void SetSimulateTouchesWithMouse(bool on) { State().SetSimulateTouchesWithMouse(on); }
};

// The UI's answer to "is this pointer over a UI object?". The UI framework installs its own; until
// then every pointer is over no UI.
class IPointerOverUi {
public:
    virtual ~IPointerOverUi() = default;
    virtual bool IsPointerOverUi(int pointerId) = 0;
};

class PointerOverUi {
public:
    // Installs the process-wide test and returns the previous one; null puts the default back.
    static std::shared_ptr<IPointerOverUi> Install(std::shared_ptr<IPointerOverUi> test);
    static std::shared_ptr<IPointerOverUi> Installed();
    // The installed test's answer; false when it throws (the error is logged).
    static bool IsPointerOverUi(int pointerId);
};

}  // namespace engine
