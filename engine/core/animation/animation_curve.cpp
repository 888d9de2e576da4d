/*
 * Holds a curve as keys sorted by time, no two at the same time, and blends neighbouring keys with
 * cubic Hermite weights. The constructor and SetKeys establish that order through Sorted, and
 * AddKey inserts at the place that preserves it. Evaluate relies on both properties: its binary
 * search needs the order, and its division needs a gap between keys.
 */
#include "engine/core/animation/animation_curve.hpp"

#include "engine/lang/errors.hpp"
#include "engine/lang/json.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

void CheckIndex(int index, std::size_t size) {
    if (index < 0 || static_cast<std::size_t>(index) >= size) throw sys::IndexOutOfRangeException();
}

bool ByTime(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

// Sorted by time, the first of equal times kept.
std::vector<Keyframe> Sorted(std::vector<Keyframe> keys) {
    // The sort must be stable so that unique keeps the key given first: times 2, 1, 2 become 1, 2
    // with the first 2's value.
    std::stable_sort(keys.begin(), keys.end(), ByTime);
    keys.erase(std::unique(keys.begin(), keys.end(),
                           [](const Keyframe& a, const Keyframe& b) { return a.time == b.time; }),
               keys.end());
    return keys;
}

}  // namespace

void Keyframe::Describe(sys::TypeBuilder<Keyframe>& t) {
    t.Named("Engine.Keyframe", "engine_core");
    t.Field("time", &Keyframe::time);
    t.Field("value", &Keyframe::value);
    t.Field("inTangent", &Keyframe::inTangent);
    t.Field("outTangent", &Keyframe::outTangent);
}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(Sorted(std::move(keys))) {}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // Equal times would make the slope below a division by zero.
    if (timeStart == timeEnd) return AnimationCurve{Keyframe(timeStart, valueStart)};
    float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve{Keyframe(timeStart, valueStart, 0.0f, slope), Keyframe(timeEnd, valueEnd, slope, 0.0f)};
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve{Keyframe(timeStart, valueStart)};
    return AnimationCurve{Keyframe(timeStart, valueStart), Keyframe(timeEnd, valueEnd)};
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return AnimationCurve{Keyframe(timeStart, value), Keyframe(timeEnd, value)};
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) { keys_ = Sorted(std::move(keys)); }

const Keyframe& AnimationCurve::operator[](int index) const {
    CheckIndex(index, keys_.size());
    return keys_[static_cast<std::size_t>(index)];
}

const Keyframe& AnimationCurve::LastKey() const {
    if (keys_.empty()) throw sys::IndexOutOfRangeException();
    return keys_.back();
}

int AnimationCurve::AddKey(const Keyframe& key) {
    // Finds the first key not earlier than the new one, so a single comparison shows whether the
    // time is taken: with keys at 0, 1, 3, adding 1 gives -1.
    auto at = std::lower_bound(keys_.begin(), keys_.end(), key, ByTime);
    if (at != keys_.end() && at->time == key.time) return -1;
    return static_cast<int>(keys_.insert(at, key) - keys_.begin());
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    CheckIndex(index, keys_.size());
    // The old key goes first; otherwise a key that keeps its time would collide with itself in
    // AddKey.
    keys_.erase(keys_.begin() + index);
    int added = AddKey(key);
    return added >= 0 ? added : index;
}

void AnimationCurve::RemoveKey(int index) {
    CheckIndex(index, keys_.size());
    keys_.erase(keys_.begin() + index);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    // NaN fails both range tests below, and the search would then return end, which must not be
    // dereferenced.
    if (std::isnan(time)) return keys_.front().value;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The time now lies strictly between the end keys, so the first later key exists and has a
    // predecessor.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    float dt = b.time - a.time;
    // Must come before the blend, where an infinite tangent would turn the sum infinite or NaN.
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
    float u = (time - a.time) / dt;
    float u2 = u * u;
    float u3 = u2 * u;
    // Tangents are per second, so dt scales them to the segment. EaseInOut(0, 0, 2, 10) at 0.5 has
    // u = 0.25 and h01 = 0.15625, giving 1.5625; Linear with the same arguments gives 2.5.
    float h00 = 2.0f * u3 - 3.0f * u2 + 1.0f;
    float h10 = u3 - 2.0f * u2 + u;
    float h01 = -2.0f * u3 + 3.0f * u2;
    float h11 = u3 - u2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

void AnimationCurve::Describe(sys::TypeBuilder<AnimationCurve>& t) {
    t.Named("Engine.AnimationCurve", "engine_core");
    t.Property("keys", &AnimationCurve::keys, &AnimationCurve::SetKeys);
}

}  // namespace engine
