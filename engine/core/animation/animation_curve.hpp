#pragma once
// Animation curves: keys of time, value and in and out tangents, evaluated as cubic Hermite
// segments. Before the first key and after the last the curve keeps the end key's value.
#include "engine/lang/types.hpp"

#include <initializer_list>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;   // slope arriving at the key (value per second)
    float outTangent = 0.0f;  // slope leaving the key

    constexpr Keyframe() = default;
    constexpr Keyframe(float time_, float value_) : time(time_), value(value_) {}
    constexpr Keyframe(float time_, float value_, float in, float out)
        : time(time_), value(value_), inTangent(in), outTangent(out) {}

    friend bool operator==(const Keyframe&, const Keyframe&) = default;
    static void Describe(sys::TypeBuilder<Keyframe>& t);
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // The keys in any order; they are kept sorted by time (a later key of an equal time is dropped).
    explicit AnimationCurve(std::vector<Keyframe> keys);
    AnimationCurve(std::initializer_list<Keyframe> keys) : AnimationCurve(std::vector<Keyframe>(keys)) {}

    // A straight line between two keys (tangents the slope between them); constant for equal times.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // A smooth step between two keys (zero tangents).
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // One key holding the value.
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    const std::vector<Keyframe>& keys() const noexcept { return keys_; }
    void SetKeys(std::vector<Keyframe> keys);
    int length() const noexcept { return static_cast<int>(keys_.size()); }
    // IndexOutOfRangeException outside 0..length - 1.
    const Keyframe& operator[](int index) const;
    // The key with the largest time; IndexOutOfRangeException for a curve without keys.
    const Keyframe& LastKey() const;

    // Inserts a key in time order; -1 (and nothing added) when a key of that time exists.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
    // Replaces the key at the index (re-sorting when its time moved); returns its new index.
    int MoveKey(int index, const Keyframe& key);
    void RemoveKey(int index);

    // The value at a time in seconds; 0 for a curve without keys. An infinite tangent on either
    // side of a segment holds the first key's value over it (a step).
    float Evaluate(float time) const;

    friend bool operator==(const AnimationCurve&, const AnimationCurve&) = default;
    static void Describe(sys::TypeBuilder<AnimationCurve>& t);

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
