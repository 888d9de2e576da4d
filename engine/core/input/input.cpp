/*
 * Turns raw touch, mouse and key events into per-frame state that can be queried. BeginFrame opens
 * a frame: it drops the previous frame's edges and ended touches, replays events held back from
 * it, polls the source and publishes; Apply adds events to the frame already open. Events change
 * the private records_, and Publish derives from them the touches_ list that GetTouch serves.
 * Mouse button 0 can also drive a simulated touch through the same path. The pointer-over-UI test
 * at the end is a separate, replaceable hook with its own static.
 */
#include "engine/core/input/input.hpp"

#include "engine/core/services/log.hpp"
#include "engine/lang/errors.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr int kKeySlots = 512;
constexpr int kMouseButtons = 3;

// Gives -1 for a key without a slot: codes of 0 or below and codes from 512 up. Callers test for
// it before indexing, so such a key is ignored on input and reads as not pressed.
int KeyIndex(KeyCode key) {
    int k = static_cast<int>(key);
    return (k > 0 && k < kKeySlots) ? k : -1;
}

float Distance(const sys::Vector2& a, const sys::Vector2& b) {
    float dx = a.x - b.x;
    float dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

bool Same(const sys::Vector2& a, const sys::Vector2& b) { return a.x == b.x && a.y == b.y; }

sys::Vector2 Minus(const sys::Vector2& a, const sys::Vector2& b) {
    return sys::Vector2(a.x - b.x, a.y - b.y);
}

}  // namespace

// Letter and digit codes equal their ASCII characters, letters in lower case: 'a' gives "A" and
// '7' gives "Alpha7". A key outside these ranges and the list below gives "None".
std::string KeyCodeName(KeyCode key) {
    int k = static_cast<int>(key);
    if (k >= 'a' && k <= 'z') return std::string(1, static_cast<char>(k - 'a' + 'A'));
    if (k >= '0' && k <= '9') return "Alpha" + std::string(1, static_cast<char>(k));
    switch (key) {
        case KeyCode::Backspace: return "Backspace";
        case KeyCode::Tab: return "Tab";
        case KeyCode::Return: return "Return";
        case KeyCode::Escape: return "Escape";
        case KeyCode::Space: return "Space";
        case KeyCode::UpArrow: return "UpArrow";
        case KeyCode::DownArrow: return "DownArrow";
        case KeyCode::RightArrow: return "RightArrow";
        case KeyCode::LeftArrow: return "LeftArrow";
        default: return "None";
    }
}

// A touch as published plus the bookkeeping behind it. Events write the record during the frame;
// Publish works out phase and deltas by comparing touch.position with framePosition.
struct InputState::TouchRecord {
    Touch touch;
    sys::Vector2 framePosition{0.0f, 0.0f};  // position at the start of this frame
    sys::Vector2 startPosition{0.0f, 0.0f};
    double startTime = 0.0;
    // Time of the last published move or lift, at first the time of the down; deltaTime is
    // measured from it.
    double lastChangeTime = 0.0;
    float farthest = 0.0f;        // greatest distance from the start position so far
    bool began = false;           // came down in this frame
    bool ended = false;           // lifted or cancelled in this frame
    bool canceled = false;
    bool fromMouse = false;
};

// A finished tap that a following down may continue. The position is where the finger came down,
// not where it lifted.
struct InputState::RecentTap {
    sys::Vector2 position;
    double liftTime;
    int tapCount;
};

InputState::InputState()
    : keysHeld_(kKeySlots, false), keysDown_(kKeySlots, false), keysUp_(kKeySlots, false) {}

// Defined here because TouchRecord and RecentTap are complete types only in this file, and
// destroying containers of them needs that.
InputState::~InputState() = default;

void InputState::SetSource(std::shared_ptr<IInputSource> source) { source_ = std::move(source); }

std::shared_ptr<IInputSource> InputState::Source() const { return source_; }

// Clears input and detaches the source, but leaves tapSettings_ and simulateTouches_ as
// configured.
void InputState::Reset() {
    source_.reset();
    records_.clear();
    recentTaps_.clear();
    touches_.clear();
    pending_.clear();
    now_ = 0.0;
    mouseTouchActive_ = false;
    mousePosition_ = mouseFramePosition_ = sys::Vector2(0.0f, 0.0f);
    mousePresent_ = false;
    mouseHeld_ = mouseDown_ = mouseUp_ = 0;
    std::fill(keysHeld_.begin(), keysHeld_.end(), false);
    std::fill(keysDown_.begin(), keysDown_.end(), false);
    std::fill(keysUp_.begin(), keysUp_.end(), false);
}

void InputState::SetSimulateTouchesWithMouse(bool on) {
    if (!on && mouseTouchActive_) {
        // End the simulated touch rather than leave it hanging.
        InputEvent cancel;
        cancel.kind = InputEvent::Kind::TouchCancel;
        cancel.id = MouseFingerId;
        cancel.position = mousePosition_;
        // Queued rather than applied, so the touch shows up as Canceled in the frame the next
        // BeginFrame opens and not in the middle of this one.
        pending_.push_back(cancel);
        mouseTouchActive_ = false;
    }
    simulateTouches_ = on;
}

void InputState::BeginFrame(double unscaledTime) {
    now_ = unscaledTime;
    // Ended touches are dropped here and not at the lift, so their Ended or Canceled phase stays
    // visible for the whole frame.
    std::erase_if(records_, [](const TouchRecord& r) { return r.ended; });
    for (auto& r : records_) {
        r.began = false;
        // Fixes the reference point for this frame's movement, so it must run before new events
        // are applied.
        r.framePosition = r.touch.position;
    }
    std::erase_if(recentTaps_, [&](const RecentTap& t) {
        return now_ - t.liftTime > static_cast<double>(tapSettings_.interval);
    });
    mouseDown_ = mouseUp_ = 0;
    mouseFramePosition_ = mousePosition_;
    std::fill(keysDown_.begin(), keysDown_.end(), false);
    std::fill(keysUp_.begin(), keysUp_.end(), false);

    std::vector<InputEvent> held;
    // Emptied by swapping because ApplyOne can push to pending_, which would invalidate a loop
    // running over it.
    held.swap(pending_);
    // Held lifts go before polled events. Otherwise a new down of the same finger would find the
    // old touch still down and be treated as a move.
    for (const auto& e : held) ApplyOne(e);

    polled_.clear();
    if (source_) {
        try {
            source_->Poll(polled_);
        } catch (...) {
            Debug::LogException(std::current_exception(), "Input.BeginFrame");
        }
    }
    // Runs even after Poll threw, so events the source delivered before the failure still count.
    for (const auto& e : polled_) ApplyOne(e);
    Publish();
}

// Starts no new frame: down and up flags add to those already set, and a touch that began in this
// frame stays Began.
void InputState::Apply(const std::vector<InputEvent>& events) {
    for (const auto& e : events) ApplyOne(e);
    Publish();
}

InputState::TouchRecord* InputState::Find(int fingerId) {
    for (auto& r : records_) {
        // Ended records are skipped so a finger number can be reused at once. If finger 0 lifts
        // and comes down again in one frame, two records carry the number: one Ended, one Began.
        if (r.touch.fingerId == fingerId && !r.ended) return &r;
    }
    return nullptr;
}

// Continues an earlier tap that is recent and near enough, else starts at 1. With an interval of
// 0.5 and a single tap lifted at 10.0, a down nearby at 10.4 gets 2 and one at 10.6 gets 1.
int InputState::NextTapCount(const sys::Vector2& position) {
    for (auto it = recentTaps_.begin(); it != recentTaps_.end(); ++it) {
        if (now_ - it->liftTime <= static_cast<double>(tapSettings_.interval) &&
            Distance(it->position, position) <= tapSettings_.distance) {
            int count = it->tapCount + 1;
            // The earlier tap is used up, so it cannot also count for another finger. If the new
            // touch turns into a drag, the chain ends there.
            recentTaps_.erase(it);
            return count;
        }
    }
    return 1;
}

void InputState::ApplyOne(const InputEvent& e) {
    using K = InputEvent::Kind;
    switch (e.kind) {
        case K::TouchDown: TouchDown(e); break;
        case K::TouchMove: TouchMoveOrEnd(e, false, false); break;
        case K::TouchUp: TouchMoveOrEnd(e, true, false); break;
        case K::TouchCancel: TouchMoveOrEnd(e, true, true); break;
        case K::MouseMove:
        case K::MouseDown:
        case K::MouseUp: {
            mousePresent_ = true;
            mousePosition_ = e.position;
            if (e.kind != K::MouseMove) {
                // For mouse events id is the button number. An unknown button has still updated
                // the position above, but must not reach the shift below.
                if (e.id < 0 || e.id >= kMouseButtons) break;
                auto bit = static_cast<std::uint8_t>(1u << e.id);
                if (e.kind == K::MouseDown) {
                    // A down for a held button sets no new edge. Button 2 uses bit 1 << 2 = 4. A
                    // press and release in one frame sets both edges and leaves the button not
                    // held; unlike a touch lift, nothing is put off.
                    if (!(mouseHeld_ & bit)) mouseDown_ |= bit;
                    mouseHeld_ |= bit;
                } else {
                    if (mouseHeld_ & bit) mouseUp_ |= bit;
                    mouseHeld_ &= static_cast<std::uint8_t>(~bit);
                }
            }
            if (!simulateTouches_) break;
            // A copy, because id becomes the finger number for the touch functions while the tests
            // below still need the button number in e.id.
            InputEvent t = e;
            t.id = MouseFingerId;
            if (e.kind == K::MouseDown && e.id == 0 && !mouseTouchActive_) {
                // The button state above is already recorded. As mouseTouchActive_ stays false,
                // the later moves and release of this press create no touch either.
                if (std::any_of(records_.begin(), records_.end(), [](const TouchRecord& r) { return !r.ended; }))
                    break;  // a real touch is down: the mouse does not join it
                t.kind = K::TouchDown;
                TouchDown(t);
                if (auto* r = Find(MouseFingerId)) r->fromMouse = true;
                mouseTouchActive_ = true;
            } else if (e.kind == K::MouseMove && mouseTouchActive_) {
                t.kind = K::TouchMove;
                TouchMoveOrEnd(t, false, false);
            } else if (e.kind == K::MouseUp && e.id == 0 && mouseTouchActive_) {
                t.kind = K::TouchUp;
                TouchMoveOrEnd(t, true, false);
                // Cleared even when the lift was put off to the next frame: the queued event is a
                // plain TouchUp carrying the finger number and does not come through this mouse
                // branch again.
                mouseTouchActive_ = false;
            }
            break;
        }
        case K::KeyDown: {
            int k = KeyIndex(e.key);
            if (k < 0) break;
            // Key repeat sends further downs for a held key; only the change from up to down sets
            // the edge.
            if (!keysHeld_[k]) keysDown_[k] = true;
            keysHeld_[k] = true;
            break;
        }
        case K::KeyUp: {
            int k = KeyIndex(e.key);
            if (k < 0) break;
            if (keysHeld_[k]) keysUp_[k] = true;
            keysHeld_[k] = false;
            break;
        }
    }
}

void InputState::TouchDown(const InputEvent& e) {
    if (Find(e.id) != nullptr) {
        // A second down for a finger that is still down: the platform lost the lift. Treat it
        // as a move so the finger keeps one touch.
        InputEvent move = e;
        move.kind = InputEvent::Kind::TouchMove;
        TouchMoveOrEnd(move, false, false);
        return;
    }
    TouchRecord r;
    r.touch.fingerId = e.id;
    r.touch.phase = TouchPhase::Began;
    r.touch.position = r.touch.rawPosition = e.position;
    // The count is settled at the down and stays with the touch; whether this touch is itself a
    // tap is known only at its lift.
    r.touch.tapCount = NextTapCount(e.position);
    r.touch.pressure = e.pressure;
    r.touch.maximumPossiblePressure = e.maximumPossiblePressure;
    r.touch.radius = e.radius;
    r.touch.radiusVariance = e.radiusVariance;
    r.touch.type = e.type;
    r.touch.altitudeAngle = e.altitudeAngle;
    r.touch.azimuthAngle = e.azimuthAngle;
    r.framePosition = r.startPosition = e.position;
    r.startTime = r.lastChangeTime = now_;
    r.began = true;
    records_.push_back(r);
}

void InputState::TouchMoveOrEnd(const InputEvent& e, bool end, bool cancel) {
    TouchRecord* r = Find(e.id);
    if (r == nullptr) return;  // a finger we never saw come down
    if (end && r->began) {
        // Down and up in one frame: show Began now and the lift next frame.
        r->touch.position = e.position;
        // The event is queued unchanged, so a cancel stays a cancel. By then BeginFrame has
        // cleared began, and the replay takes the normal path below.
        pending_.push_back(e);
        return;
    }
    if (r->began && !end) {
        r->touch.position = e.position;  // still Began, with no delta
        // Travel in the first frame gives no delta but still counts towards farthest, so a quick
        // swipe is not mistaken for a tap.
        r->farthest = std::max(r->farthest, Distance(r->startPosition, e.position));
        return;
    }
    r->touch.position = e.position;
    r->touch.pressure = e.pressure;
    r->touch.radius = e.radius;
    r->touch.radiusVariance = e.radiusVariance;
    r->touch.altitudeAngle = e.altitudeAngle;
    r->touch.azimuthAngle = e.azimuthAngle;
    // Keeps the greatest distance, not the current one: a finger dragged 50 away and back to its
    // start still has 50 and fails a smaller tap limit.
    r->farthest = std::max(r->farthest, Distance(r->startPosition, e.position));
    if (end) {
        r->ended = true;
        r->canceled = cancel;
        // A tap is an uncancelled touch that was short and stayed near its start. A lift held over
        // from the previous frame is timed with the new frame's now_.
        if (!cancel && now_ - r->startTime <= static_cast<double>(tapSettings_.interval) &&
            r->farthest <= tapSettings_.distance) {
            recentTaps_.push_back({r->startPosition, now_, r->touch.tapCount});
        }
    }
}

void InputState::Publish() {
    touches_.clear();
    touches_.reserve(records_.size());
    for (auto& r : records_) {
        Touch& t = r.touch;
        // Tested first, so a finger that moved in its first frame is still reported as Began. The
        // next frame measures from the position shown here, so no movement is lost to a reader
        // adding up deltas.
        if (r.began) {
            t.phase = TouchPhase::Began;
            t.deltaPosition = sys::Vector2(0.0f, 0.0f);
            t.deltaTime = 0.0f;
            touches_.push_back(t);
            continue;
        }
        // Compares the frame's start with its latest position: from (10, 10) to (13, 14) is Moved
        // with delta (3, 4), while a move out and back within one frame is Stationary.
        bool moved = !Same(t.position, r.framePosition);
        if (r.ended) t.phase = r.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
        else t.phase = moved ? TouchPhase::Moved : TouchPhase::Stationary;
        t.deltaPosition = Minus(t.position, r.framePosition);
        t.deltaTime = static_cast<float>(now_ - r.lastChangeTime);
        // Must follow the deltaTime line. With moves at 1.0 and 1.2 and a still frame at 1.1,
        // deltaTime is 0.1 in the still frame and 0.2 at the second move.
        if (moved || r.ended) r.lastChangeTime = now_;
        touches_.push_back(t);
    }
}

int InputState::TouchCount() const { return static_cast<int>(touches_.size()); }

// The reference points into touches_, which BeginFrame, Apply and Reset clear; copy the touch to
// keep it longer.
const Touch& InputState::GetTouch(int index) const {
    if (index < 0 || index >= TouchCount()) throw sys::ArgumentOutOfRangeException("index");
    return touches_[static_cast<std::size_t>(index)];
}

sys::Vector3 InputState::MousePosition() const {
    return sys::Vector3(mousePosition_.x, mousePosition_.y, 0.0f);
}

bool InputState::GetMouseButton(int button) const {
    // The range test comes first because shifting by a negative count is undefined.
    return button >= 0 && button < kMouseButtons && (mouseHeld_ & (1u << button));
}
bool InputState::GetMouseButtonDown(int button) const {
    return button >= 0 && button < kMouseButtons && (mouseDown_ & (1u << button));
}
bool InputState::GetMouseButtonUp(int button) const {
    return button >= 0 && button < kMouseButtons && (mouseUp_ & (1u << button));
}

bool InputState::GetKey(KeyCode key) const {
    int k = KeyIndex(key);
    return k >= 0 && keysHeld_[k];
}
bool InputState::GetKeyDown(KeyCode key) const {
    int k = KeyIndex(key);
    return k >= 0 && keysDown_[k];
}
bool InputState::GetKeyUp(KeyCode key) const {
    int k = KeyIndex(key);
    return k >= 0 && keysUp_[k];
}
bool InputState::AnyKey() const {
    // Held mouse buttons count as keys here; touches do not.
    return mouseHeld_ != 0 || std::find(keysHeld_.begin(), keysHeld_.end(), true) != keysHeld_.end();
}

float InputState::GetAxis(std::string_view axisName) const {
    auto key = [this](KeyCode a, KeyCode b) { return GetKey(a) || GetKey(b); };
    // Movement since BeginFrame times 0.1: 25 units to the right give 2.5.
    if (axisName == "Mouse X") return (mousePosition_.x - mouseFramePosition_.x) * 0.1f;
    if (axisName == "Mouse Y") return (mousePosition_.y - mouseFramePosition_.y) * 0.1f;
    // Each direction adds 1 or takes 1 away, so left alone gives -1 and both together give 0.
    // There is no smoothing between values.
    if (axisName == "Horizontal")
        return (key(KeyCode::RightArrow, KeyCode::D) ? 1.0f : 0.0f) -
               (key(KeyCode::LeftArrow, KeyCode::A) ? 1.0f : 0.0f);
    if (axisName == "Vertical")
        return (key(KeyCode::UpArrow, KeyCode::W) ? 1.0f : 0.0f) -
               (key(KeyCode::DownArrow, KeyCode::S) ? 1.0f : 0.0f);
    throw sys::ArgumentException("Input axis '" + std::string(axisName) + "' is not set up", "axisName");
}

InputState& Input::State() {
    static InputState state;
    return state;
}

namespace {

// Default that answers false. It stands in for null, so the installed pointer can be called
// without a check.
class NoUi final : public IPointerOverUi {
public:
    bool IsPointerOverUi(int) override { return false; }
};

std::shared_ptr<IPointerOverUi>& InstalledPointerTest() {
    static std::shared_ptr<IPointerOverUi> test = std::make_shared<NoUi>();
    return test;
}

}  // namespace

std::shared_ptr<IPointerOverUi> PointerOverUi::Install(std::shared_ptr<IPointerOverUi> test) {
    // auto makes a copy of the shared pointer here; a reference would show the new test after the
    // assignment below. The caller can pass the returned test back to Install to restore it.
    auto previous = InstalledPointerTest();
    InstalledPointerTest() = test ? std::move(test) : std::make_shared<NoUi>();
    return previous;
}

std::shared_ptr<IPointerOverUi> PointerOverUi::Installed() { return InstalledPointerTest(); }

bool PointerOverUi::IsPointerOverUi(int pointerId) {
    auto test = InstalledPointerTest();  // a copy: the test may replace itself
    try {
        return test->IsPointerOverUi(pointerId);
    } catch (...) {
        Debug::LogException(std::current_exception(), "PointerOverUi.IsPointerOverUi");
        // A test that throws is logged and counts as not over the UI, so the caller's input
        // handling goes on.
        return false;
    }
}

}  // namespace engine
