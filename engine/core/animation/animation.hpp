#pragma once
// Animation clips and the clip-playing component. A clip binds curves to properties of an object
// and its children and poses them when sampled at a time; the component holds clips as named
// states, advances the ones it plays every frame and samples them. Headless: the pose is what a
// renderer would draw.
//
// A binding names the object by its path below the animated object (child names joined by "/",
// empty for the object itself), the component by its registered full name, and the property:
//   "Engine.Transform": localPosition.x|y|z, localScale.x|y|z, localEulerAngles.x|y|z,
//                       localRotation.x|y|z|w
//   any registered component: a float member by its name ("alpha"), or one field of a
//                       Color / Vector2 / Vector3 / Vector4 member ("color.a", "offset.x").
// A binding whose object, component or property is not there is passed over, so one clip can pose
// objects that lack some of its targets.
//
// A clip's events name an operation the components of the animated object list
// (sys::Methods::Register), called with the event's int, float or text argument when playback passes
// the event's time: in time order, and on the frame a clip ends for the events at its end.
#include "engine/core/animation/animation_curve.hpp"
#include "engine/core/scene/component.hpp"
#include "engine/lang/enum.hpp"
#include "engine/lang/types.hpp"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class SceneObject;

// How a clip goes on after its end. Clamp is Once; Default takes the clip's mode, then the
// component's, then Once.
enum class WrapMode { Default = 0, Once = 1, Clamp = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

enum class PlayMode { StopSameLayer = 0, StopAll = 4 };

class AnimationClip {
public:
    static constexpr const char* TransformType = "Engine.Transform";

    struct Event {
        float time = 0.0f;
        std::string functionName;
        int intParameter = 0;
        float floatParameter = 0.0f;
        std::string stringParameter;
        friend bool operator==(const Event&, const Event&) = default;
        static void Describe(sys::TypeBuilder<Event>& t);
    };

    struct CurveBinding {
        std::string path;
        std::string type;
        std::string propertyName;
        AnimationCurve curve;
        friend bool operator==(const CurveBinding&, const CurveBinding&) = default;
        static void Describe(sys::TypeBuilder<CurveBinding>& t);
    };

    AnimationClip() = default;
    explicit AnimationClip(std::string name) : name_(std::move(name)) {}

    const std::string& name() const noexcept { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // Seconds: the latest last key of the clip's curves or event (0 for a clip without either).
    float length() const;
    float frameRate() const noexcept { return frameRate_; }
    void SetFrameRate(float fps) { frameRate_ = fps; }
    WrapMode wrapMode() const noexcept { return wrapMode_; }
    void SetWrapMode(WrapMode mode) { wrapMode_ = mode; }
    bool empty() const noexcept { return curves_.empty(); }

    const std::vector<CurveBinding>& curves() const noexcept { return curves_; }
    void SetCurves(std::vector<CurveBinding> curves) { curves_ = std::move(curves); }
    // Binds the curve, replacing the curve of the same binding; a null curve removes the binding.
    void SetCurve(const std::string& path, const std::string& type, const std::string& propertyName,
                  const AnimationCurve* curve);
    void SetCurve(const std::string& path, const std::string& type, const std::string& propertyName,
                  const AnimationCurve& curve) {
        SetCurve(path, type, propertyName, &curve);
    }
    void ClearCurves() { curves_.clear(); }

    // The events in time order (events of one time keep the order they were given in).
    const std::vector<Event>& events() const noexcept { return events_; }
    void SetEvents(std::vector<Event> events);
    void AddEvent(Event event);
    // Calls the events after `from` up to and including `to` (seconds; a `from` below 0 takes the
    // events at 0 too) on every component of the object that has the named operation. An event no
    // component answers is passed over.
    void FireEvents(SceneObject& root, float from, float to) const;

    // Poses the object (and its children) as the clip stands at the time in seconds, clamped to
    // the curves' ends.
    void SampleAnimation(SceneObject& root, float time) const;

    static void Describe(sys::TypeBuilder<AnimationClip>& t);

private:
    std::string name_;
    float frameRate_ = 60.0f;
    WrapMode wrapMode_ = WrapMode::Default;
    std::vector<CurveBinding> curves_;
    std::vector<Event> events_;
};

// One clip of an animation component under a name, with its playing state.
class AnimationState {
public:
    AnimationState(std::string name, std::shared_ptr<AnimationClip> clip) : name_(std::move(name)), clip_(std::move(clip)) {}

    const std::string& name() const noexcept { return name_; }
    const std::shared_ptr<AnimationClip>& clip() const noexcept { return clip_; }
    void SetClip(std::shared_ptr<AnimationClip> clip) { clip_ = std::move(clip); }
    // An enabled state is sampled; while its component plays, it also advances.
    bool enabled() const noexcept { return enabled_; }
    void SetEnabled(bool on) { enabled_ = on; }
    // Seconds since the state's start (beyond the length while it loops).
    float time() const noexcept { return time_; }
    void SetTime(float seconds) { time_ = seconds; }
    // time / length (0 for a clip of no length).
    float normalizedTime() const;
    void SetNormalizedTime(float t) { time_ = t * length(); }
    float speed() const noexcept { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    float normalizedSpeed() const;
    float weight() const noexcept { return weight_; }
    void SetWeight(float weight) { weight_ = weight; }
    WrapMode wrapMode() const noexcept { return wrapMode_; }
    void SetWrapMode(WrapMode mode) { wrapMode_ = mode; }
    float length() const { return clip_ ? clip_->length() : 0.0f; }
    // The clip time up to which its events have been called (below 0 before the first).
    float eventsFiredTo() const noexcept { return eventsFiredTo_; }
    void SetEventsFiredTo(float seconds) noexcept { eventsFiredTo_ = seconds; }

private:
    std::string name_;
    std::shared_ptr<AnimationClip> clip_;
    float eventsFiredTo_ = -1.0f;
    bool enabled_ = false;
    float time_ = 0.0f;
    float speed_ = 1.0f;
    float weight_ = 0.0f;
    WrapMode wrapMode_ = WrapMode::Default;
};

// The clip-playing component: named states over clips, a default clip, play and stop.
class Animation final : public ComponentT<Animation> {
public:
    Animation() = default;
    Animation(const Animation& other);

    // The default clip, played by Play() and, with playAutomatically, when the object is enabled.
    const std::shared_ptr<AnimationClip>& clip() const noexcept { return clip_; }
    void SetClip(std::shared_ptr<AnimationClip> clip) { clip_ = std::move(clip); }
    bool playAutomatically() const noexcept { return playAutomatically_; }
    void SetPlayAutomatically(bool on) { playAutomatically_ = on; }
    WrapMode wrapMode() const noexcept { return wrapMode_; }
    void SetWrapMode(WrapMode mode) { wrapMode_ = mode; }

    // Adds the clip as a state under the name (an existing state of that name takes the clip).
    // ArgumentNullException for a null clip.
    void AddClip(std::shared_ptr<AnimationClip> clip, const std::string& newName);
    void RemoveClip(const std::string& name);
    // Null when no state has the name.
    std::shared_ptr<AnimationClip> GetClip(const std::string& name) const;
    int GetClipCount() const noexcept { return static_cast<int>(states_.size()); }
    // The state of the name, or null.
    AnimationState* operator[](const std::string& name) const { return State(name); }
    AnimationState* State(const std::string& name) const;
    const std::vector<std::shared_ptr<AnimationState>>& states() const noexcept { return states_; }

    // Plays the default clip (adding its state under the clip's name when missing); false without one.
    bool Play(PlayMode mode = PlayMode::StopSameLayer);
    // Plays the named state, stopping the others (every state is on one layer); false when there is
    // no such state. A state that ran to its end starts again from the beginning.
    bool Play(const std::string& name, PlayMode mode = PlayMode::StopSameLayer);
    // Stops every state: disabled, rewound; the pose stays as it was last sampled.
    void Stop();
    void Stop(const std::string& name);
    void Rewind();
    void Rewind(const std::string& name);
    // Played and with an enabled state.
    bool isPlaying() const;
    bool IsPlaying(const std::string& name) const;
    // Poses the object from every enabled state of non-zero weight, in state order, at once.
    void Sample();

    void OnEnable() override;
    void Update() override;

    static void Describe(sys::TypeBuilder<Animation>& t);

private:
    std::shared_ptr<AnimationState> FindState(const std::string& name) const;
    WrapMode ResolvedWrap(const AnimationState& state) const;
    void SampleState(const AnimationState& state);
    // Calls the clip's events the state's last step passed.
    void FireStateEvents(AnimationState& state);

    std::shared_ptr<AnimationClip> clip_;
    std::vector<std::shared_ptr<AnimationState>> states_;
    bool playAutomatically_ = true;
    WrapMode wrapMode_ = WrapMode::Default;
    bool playing_ = false;
};

}  // namespace engine

SYS_ENUM(engine::WrapMode, "Engine.WrapMode", Default, Once, Loop, PingPong, ClampForever)
SYS_ENUM(engine::PlayMode, "Engine.PlayMode", StopSameLayer, StopAll)
