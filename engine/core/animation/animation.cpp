/*
 * Turns clip time into writes on scene objects and into calls of named operations. Update steps
 * each enabled state, then samples its clip, then fires the events the step crossed. Sampling runs
 * from SampleState through SampleAnimation to Apply, which resolves path, component and property
 * by name for each binding every time, so a clip holds no pointers into the scene. The states
 * carry the shared playback data: time, enabled flag, weight and the mark up to which events have
 * fired. Play has to set the weight and that mark before Update can pose the object and call
 * events at time 0.
 */
#include "engine/core/animation/animation.hpp"

#include "engine/core/animation/animator.hpp"

#include "engine/core/scene/object.hpp"
#include "engine/core/time/runtime.hpp"
#include "engine/core/scene/scene_format.hpp"
#include "engine/core/scene/transform.hpp"
#include "engine/lang/errors.hpp"
#include "engine/lang/json.hpp"
#include "engine/lang/maths.hpp"
#include "engine/lang/maths_json.hpp"
#include "engine/lang/methods.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <typeindex>

namespace engine {

namespace {

// The object at a path of child names below the root ("" is the root); null when absent.
SceneObject* FindPath(SceneObject& root, std::string_view path) {
    SceneObject* at = &root;
    while (!path.empty() && at) {
        // For "arm/hand" the first turn looks for "arm" and leaves "hand". Among siblings of one
        // name the first wins, and the search never goes back to try a later one.
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        SceneObject* next = nullptr;
        for (const auto& child : at->children())
            if (child->name() == part) {
                next = child.get();
                break;
            }
        at = next;
        // With no slash left the rest becomes empty, which ends the loop. A trailing slash does
        // the same, so "arm/" finds the same object as "arm".
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return at;
}

// The field of a vector-like value by its one-letter name; null for another name.
float* Field(sys::Vector2& v, std::string_view f) { return f == "x" ? &v.x : f == "y" ? &v.y : nullptr; }
float* Field(sys::Vector3& v, std::string_view f) {
    return f == "x" ? &v.x : f == "y" ? &v.y : f == "z" ? &v.z : nullptr;
}
float* Field(sys::Vector4& v, std::string_view f) {
    return f == "x" ? &v.x : f == "y" ? &v.y : f == "z" ? &v.z : f == "w" ? &v.w : nullptr;
}
float* Field(sys::Quaternion& v, std::string_view f) {
    return f == "x" ? &v.x : f == "y" ? &v.y : f == "z" ? &v.z : f == "w" ? &v.w : nullptr;
}
float* Field(sys::Color& v, std::string_view f) {
    return f == "r" ? &v.r : f == "g" ? &v.g : f == "b" ? &v.b : f == "a" ? &v.a : nullptr;
}

// Splits "member.field" into its two parts (the field empty when there is none).
std::pair<std::string_view, std::string_view> SplitProperty(std::string_view property) {
    std::size_t dot = property.find('.');
    if (dot == std::string_view::npos) return {property, {}};
    return {property.substr(0, dot), property.substr(dot + 1)};
}

// The setters take whole values, so one field is changed in a copy that is then written back,
// leaving the other fields as they were. An unknown member or field writes nothing.
void SetTransform(Transform& t, std::string_view property, float value) {
    auto [member, field] = SplitProperty(property);
    if (member == "localPosition") {
        sys::Vector3 v = t.localPosition();
        // The comma keeps the store and the setter under the same condition, so an unknown field
        // does not even call the setter.
        if (float* f = Field(v, field)) *f = value, t.SetLocalPosition(v);
    } else if (member == "localScale") {
        sys::Vector3 v = t.localScale();
        if (float* f = Field(v, field)) *f = value, t.SetLocalScale(v);
    } else if (member == "localEulerAngles") {
        // The rotation is turned into angles, one is replaced and the rotation rebuilt. Bindings
        // for x, y and z therefore run as three separate conversions, each starting from the
        // result of the one before.
        sys::Vector3 v = t.localRotation().eulerAngles();
        if (float* f = Field(v, field)) *f = value, t.SetLocalRotation(sys::Quaternion::Euler(v));
    } else if (member == "localRotation") {
        sys::Quaternion q = t.localRotation();
        if (float* f = Field(q, field)) *f = value, t.SetLocalRotation(q);
    }
}

// The result tells whether the member has type V, not whether a value was written. A matching type
// with an unknown field still returns true, so the caller stops trying other types.
template <class V>
bool SetVectorMember(const sys::Member& m, void* object, std::string_view field, float value) {
    // This test must come before the typed Get and Set, which are only meaningful for the member's
    // own type.
    if (m.ValueType() != std::type_index(typeid(V))) return false;
    V v = m.Get<V>(object);
    float* f = Field(v, field);
    if (!f) return true;
    *f = value;
    m.Set<V>(object, v);
    return true;
}

// The registered type of a component's run-time class (null when not registered).
const sys::Type* TypeOfComponent(const Component& c) { return sys::TypeRegistry::Instance().Find(typeid(c)); }

// Handles "alpha" as a whole float member and "color.a" as one field of a vector-like member.
// Unregistered components, unknown or read-only members and other value types are left untouched.
void SetComponentMember(Component& c, std::string_view property, float value) {
    const sys::Type* type = TypeOfComponent(c);
    if (!type) return;
    auto [name, field] = SplitProperty(property);
    const sys::Member* m = type->FindMember(name);
    if (!m || !m->CanWrite()) return;
    // Casting to void* yields the address of the complete object, which goes with the type looked
    // up from the run-time class. A plain Component pointer could point at a base part inside it.
    void* target = dynamic_cast<void*>(&c);
    if (field.empty()) {
        if (m->ValueType() == std::type_index(typeid(float))) m->Set<float>(target, value);
        return;
    }
    // The chain stops at the first type that matches, so at most one of the four writes.
    SetVectorMember<sys::Color>(*m, target, field, value) || SetVectorMember<sys::Vector2>(*m, target, field, value) ||
        SetVectorMember<sys::Vector3>(*m, target, field, value) ||
        SetVectorMember<sys::Vector4>(*m, target, field, value);
}

void Apply(SceneObject& root, const AnimationClip::CurveBinding& b, float time) {
    SceneObject* target = FindPath(root, b.path);
    if (!target) return;
    float value = b.curve.Evaluate(time);
    // The transform is reached directly from the object and its properties by fixed names, so this
    // case needs no registry lookup.
    if (b.type == AnimationClip::TransformType) {
        SetTransform(target->transform(), b.propertyName, value);
        return;
    }
    const sys::Type* wanted = sys::TypeRegistry::Instance().FindByName(b.type);
    if (!wanted) return;
    for (Component* c : target->GetComponents<Component>()) {
        const sys::Type* type = TypeOfComponent(*c);
        // A binding may name a base type, as any component whose type derives from it matches.
        // Only the first match on the object is written.
        if (type && wanted->IsAssignableFrom(*type)) {
            SetComponentMember(*c, b.propertyName, value);
            return;
        }
    }
}

}  // namespace

// ---- AnimationClip ----------------------------------------------------------------------------

void AnimationClip::CurveBinding::Describe(sys::TypeBuilder<CurveBinding>& t) {
    t.Named("Engine.AnimationClip+CurveBinding", "engine_core");
    t.Field("path", &CurveBinding::path);
    t.Field("type", &CurveBinding::type);
    t.Field("propertyName", &CurveBinding::propertyName);
    t.Field("curve", &CurveBinding::curve);
}

// The maximum starts at 0, so an empty clip has length 0. Curves ending at 1 and 1.5 with a last
// event at 2 give 2.
float AnimationClip::length() const {
    float end = 0.0f;
    for (const CurveBinding& b : curves_)
        if (b.curve.length() > 0) end = std::max(end, b.curve.LastKey().time);
    // Looking at the last event alone is enough because SetEvents and AddEvent keep the list
    // sorted by time.
    if (!events_.empty()) end = std::max(end, events_.back().time);
    return end;
}

void AnimationClip::Event::Describe(sys::TypeBuilder<Event>& t) {
    t.Named("Engine.AnimationEvent", "engine_core");
    t.Field("time", &Event::time);
    t.Field("functionName", &Event::functionName);
    t.Field("intParameter", &Event::intParameter);
    t.Field("floatParameter", &Event::floatParameter);
    t.Field("stringParameter", &Event::stringParameter);
}

void AnimationClip::SetEvents(std::vector<Event> events) {
    events_ = std::move(events);
    // The sort must be stable so that events of equal time keep their given order. FireEvents and
    // length rely on this ordering.
    std::stable_sort(events_.begin(), events_.end(), [](const Event& a, const Event& b) { return a.time < b.time; });
}

void AnimationClip::AddEvent(Event event) {
    // The upper bound lies after all events of the same time, so a new event at 1 follows those
    // already at 1.
    auto at = std::upper_bound(events_.begin(), events_.end(), event.time,
                               [](float time, const Event& e) { return time < e.time; });
    events_.insert(at, std::move(event));
}

// The range excludes `from` and includes `to`, so consecutive calls such as 0 to 0.5 and 0.5 to 1
// fire an event at 0.5 exactly once. A reversed range fires nothing.
void AnimationClip::FireEvents(SceneObject& root, float from, float to) const {
    if (events_.empty() || to < from) return;
    // A copy: an operation may change the clip or the object's components.
    const std::vector<Event> events = events_;
    for (const Event& e : events) {
        if (e.time <= from) continue;
        // Later events cannot be in range either, since the list is sorted.
        if (e.time > to) break;
        const sys::MethodArgument argument{e.intParameter, e.floatParameter, e.stringParameter};
        // The components are fetched anew for each event, so a change made by one event's
        // operation is seen by the next. Only the root's own components are asked, not those of
        // its children.
        for (Component* c : root.GetComponents<Component>()) {
            if (const sys::Type* type = TypeOfComponent(*c)) sys::Methods::Invoke(*type, dynamic_cast<void*>(c), e.functionName, argument);
        }
    }
}

void AnimationClip::SetCurve(const std::string& path, const std::string& type, const std::string& propertyName,
                             const AnimationCurve* curve) {
    // Path, type and property name together identify a binding. SetCurve keeps one curve for each
    // such triple, and removing one that is absent does nothing.
    auto same = [&](const CurveBinding& b) { return b.path == path && b.type == type && b.propertyName == propertyName; };
    auto it = std::find_if(curves_.begin(), curves_.end(), same);
    if (!curve) {
        if (it != curves_.end()) curves_.erase(it);
    } else if (it != curves_.end()) {
        it->curve = *curve;
    } else {
        curves_.push_back({path, type, propertyName, *curve});
    }
}

void AnimationClip::SampleAnimation(SceneObject& root, float time) const {
    // Bindings are applied in list order, so where two write the same property the later one
    // stands.
    for (const CurveBinding& b : curves_) Apply(root, b, time);
}

void AnimationClip::Describe(sys::TypeBuilder<AnimationClip>& t) {
    t.Named("Engine.AnimationClip", "engine_core");
    t.Property("name", &AnimationClip::name, &AnimationClip::SetName);
    t.Property("frameRate", &AnimationClip::frameRate, &AnimationClip::SetFrameRate);
    t.Property("wrapMode", &AnimationClip::wrapMode, &AnimationClip::SetWrapMode).EnumAsString("", false);
    t.Property("curves", &AnimationClip::curves, &AnimationClip::SetCurves);
    // Going through SetEvents means events assigned by way of this property are sorted as well.
    t.Property("events", &AnimationClip::events, &AnimationClip::SetEvents);
}

// ---- AnimationState ---------------------------------------------------------------------------

float AnimationState::normalizedTime() const {
    float l = length();
    return l > 0.0f ? time_ / l : 0.0f;
}

// Clip lengths played per second: speed 1 on a clip of 2 seconds gives 0.5. A clip of no length
// gives 0 instead of a division by zero.
float AnimationState::normalizedSpeed() const {
    float l = length();
    return l > 0.0f ? speed_ / l : 0.0f;
}

// ---- Animation --------------------------------------------------------------------------------

Animation::Animation(const Animation& other)
    : ComponentT<Animation>(other),
      clip_(other.clip_),
      playAutomatically_(other.playAutomatically_),
      wrapMode_(other.wrapMode_) {
    // States are copied one by one because sharing the pointers would make both components advance
    // the same time. The clips themselves stay shared. The copy starts with its states disabled
    // and at 0, and with playing_ false.
    for (const auto& s : other.states_) {
        auto copy = std::make_shared<AnimationState>(*s);
        copy->SetEnabled(false);
        copy->SetTime(0.0f);
        states_.push_back(std::move(copy));
    }
}

std::shared_ptr<AnimationState> Animation::FindState(const std::string& name) const {
    for (const auto& s : states_)
        if (s->name() == name) return s;
    return nullptr;
}

// The pointer is borrowed from the shared state. RemoveClip, or assigning the "animations"
// property, can leave it dangling.
AnimationState* Animation::State(const std::string& name) const { return FindState(name).get(); }

void Animation::AddClip(std::shared_ptr<AnimationClip> clip, const std::string& newName) {
    if (!clip) throw sys::ArgumentNullException("clip");
    if (auto existing = FindState(newName)) {
        // Only the clip is swapped; the state's time, speed, weight and enabled flag carry on.
        existing->SetClip(std::move(clip));
        return;
    }
    states_.push_back(std::make_shared<AnimationState>(newName, std::move(clip)));
}

void Animation::RemoveClip(const std::string& name) {
    std::erase_if(states_, [&](const auto& s) { return s->name() == name; });
}

std::shared_ptr<AnimationClip> Animation::GetClip(const std::string& name) const {
    auto s = FindState(name);
    return s ? s->clip() : nullptr;
}

bool Animation::Play(PlayMode mode) {
    if (!clip_) return false;
    // A state already under the clip's name is played with whichever clip it holds.
    if (!FindState(clip_->name())) AddClip(clip_, clip_->name());
    return Play(clip_->name(), mode);
}

bool Animation::Play(const std::string& name, PlayMode) {
    auto state = FindState(name);
    if (!state) return false;
    // Only enabled states are rewound here; a disabled one keeps the time it was given.
    for (const auto& s : states_)
        if (s != state && s->enabled()) {
            s->SetEnabled(false);
            s->SetTime(0.0f);
        }
    WrapMode wrap = ResolvedWrap(*state);
    // Covers a disabled state whose time stands at or past the end, for instance set there by
    // hand. A state that is still enabled, or stands mid-clip, goes on from its present time.
    if (!state->enabled() && (wrap == WrapMode::Once || wrap == WrapMode::ClampForever) &&
        state->time() >= state->length())
        state->SetTime(0.0f);
    // A start from the beginning puts the mark below 0, because FireEvents excludes its lower
    // bound and a mark of 0 would skip events at time 0.
    if (state->time() <= 0.0f) state->SetEventsFiredTo(-1.0f);
    state->SetEnabled(true);
    // New states have weight 0, which SampleState passes over, so without this the state would
    // advance without posing anything.
    state->SetWeight(1.0f);
    playing_ = true;
    return true;
}

void Animation::Stop() {
    for (const auto& s : states_) {
        s->SetEnabled(false);
        s->SetTime(0.0f);
        s->SetEventsFiredTo(-1.0f);
    }
    playing_ = false;
}

// playing_ is left alone since other states may still run; the next Update clears it if none is
// enabled.
void Animation::Stop(const std::string& name) {
    if (auto s = FindState(name)) {
        s->SetEnabled(false);
        s->SetTime(0.0f);
    }
}

void Animation::Rewind() {
    for (const auto& s : states_) s->SetTime(0.0f);
}

void Animation::Rewind(const std::string& name) {
    if (auto s = FindState(name)) s->SetTime(0.0f);
}

bool Animation::isPlaying() const {
    return playing_ && std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->enabled(); });
}

bool Animation::IsPlaying(const std::string& name) const {
    auto s = FindState(name);
    return playing_ && s && s->enabled();
}

// The most specific setting wins: state, then clip, then component. A state on Default with a clip
// set to Loop loops even if the component says Once.
WrapMode Animation::ResolvedWrap(const AnimationState& state) const {
    if (state.wrapMode() != WrapMode::Default) return state.wrapMode();
    if (state.clip() && state.clip()->wrapMode() != WrapMode::Default) return state.clip()->wrapMode();
    if (wrapMode_ != WrapMode::Default) return wrapMode_;
    return WrapMode::Once;
}

// Weight only decides whether the state is sampled; 0.5 poses the object just as 1 does. With a
// length of 2, time 5 is sampled at 1 under Loop, and time 3 at 1 under PingPong.
void Animation::SampleState(const AnimationState& state) {
    if (!state.clip() || state.weight() <= 0.0f) return;
    float length = state.length();
    float t = state.time();
    switch (ResolvedWrap(state)) {
        case WrapMode::Loop: t = length > 0.0f ? sys::Mathf::Repeat(t, length) : 0.0f; break;
        case WrapMode::PingPong: t = length > 0.0f ? sys::Mathf::PingPong(t, length) : 0.0f; break;
        default: t = sys::Mathf::Clamp(t, 0.0f, length); break;
    }
    state.clip()->SampleAnimation(sceneObject(), t);
}

void Animation::Sample() {
    for (const auto& s : states_)
        if (s->enabled()) SampleState(*s);
}

void Animation::OnEnable() {
    // Play does not rewind a state standing mid-clip, so enabling again resumes from the time it
    // kept.
    if (playAutomatically_ && clip_) Play();
}

void Animation::FireStateEvents(AnimationState& state) {
    const auto clip = state.clip();
    // Playing backwards calls no events and leaves the mark where it was.
    if (!clip || clip->events().empty() || state.speed() < 0.0f) return;
    const float length = state.length();
    const float from = state.eventsFiredTo();
    if (ResolvedWrap(state) == WrapMode::Loop && length > 0.0f) {
        // The looping time runs on past the length: each pass calls its part of the clip, a new
        // pass from the clip's start.
        const float to = state.time();
        // A mark of -1 is raised to 0 here, as it would otherwise land in pass -1. With length 2,
        // a mark of 1.5 and a time of 4.5, the passes run from 0 to 2.
        const int first = static_cast<int>(std::floor(std::max(from, 0.0f) / length));
        const int last = static_cast<int>(std::floor(to / length));
        for (int pass = first; pass <= last; ++pass) {
            const float start = static_cast<float>(pass) * length;
            // In that example pass 0 fires after 1.5 up to 2, pass 1 the whole clip, and pass 2 up
            // to 0.5. Later passes start from -1 so that events at time 0 fire again on every
            // turn.
            const float passFrom = pass == first ? from - (from < 0.0f ? 0.0f : start) : -1.0f;
            const float passTo = pass == last ? to - start : length;
            clip->FireEvents(sceneObject(), passFrom, passTo);
        }
        state.SetEventsFiredTo(to);
        return;
    }
    // Once the mark has reached the length, further steps give an empty range, so a ClampForever
    // state held at its end does not repeat its last events.
    const float to = std::min(state.time(), length);
    clip->FireEvents(sceneObject(), from, to);
    state.SetEventsFiredTo(to);
}

void Animation::Update() {
    if (!playing_) return;
    float dt = static_cast<float>(Time::deltaTime());
    // A copy: a sampled property may belong to a component whose step changes the list.
    auto states = states_;
    for (const auto& s : states) {
        if (!s->enabled()) continue;
        // The order from here on matters: the pose is written before the events, so their
        // operations see the new pose, and both come before the rewind below. With length 1, a
        // step from 0.95 to 1.05 poses the object at 1 and calls events up to 1 before the state
        // is disabled.
        s->SetTime(s->time() + dt * s->speed());
        SampleState(*s);
        FireStateEvents(*s);
        WrapMode wrap = ResolvedWrap(*s);
        // A state running backwards ends at 0 instead of at its length. Only Once acts on this;
        // the other modes stay enabled.
        bool ended = s->speed() >= 0.0f ? s->time() >= s->length() : s->time() <= 0.0f;
        if (wrap == WrapMode::Once && ended) {
            s->SetEnabled(false);
            s->SetTime(0.0f);
        }
    }
    // After this, enabling a state by hand no longer makes it advance; Play has to be called
    // again.
    if (!isPlaying()) playing_ = false;
}

void Animation::Describe(sys::TypeBuilder<Animation>& t) {
    t.Named("Engine.Animation", "engine_core");
    t.Property("clip", &Animation::clip, &Animation::SetClip);
    // The states' clips, each under its own name.
    t.Property(
        "animations",
        [](const Animation& a) {
            std::vector<std::shared_ptr<AnimationClip>> clips;
            for (const auto& s : a.states_) clips.push_back(s->clip());
            return clips;
        },
        [](Animation& a, std::vector<std::shared_ptr<AnimationClip>> clips) {
            // Assigning replaces all states, so their times and settings are lost. Null clips are
            // skipped, and of several clips with one name the last takes the state.
            a.states_.clear();
            for (auto& c : clips)
                if (c) a.AddClip(c, c->name());
        });
    t.Property("playAutomatically", &Animation::playAutomatically, &Animation::SetPlayAutomatically);
    t.Property("wrapMode", &Animation::wrapMode, &Animation::SetWrapMode).EnumAsString("", false);
}

// ---- Animator (described here so that its registration is linked with the clip player's) ------

void Animator::Describe(sys::TypeBuilder<Animator>& t) {
    t.Named("Engine.Animator", "engine_core");
    t.Property("runtimeAnimatorController", &Animator::runtimeAnimatorController,
               &Animator::SetRuntimeAnimatorController);
    t.Property("speed", &Animator::speed, &Animator::SetSpeed);
}

}  // namespace engine

