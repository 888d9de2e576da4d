#pragma once
// The results screen's shakes: a shake generator whose routines raise damped random offsets for a
// duration, a transform that shakes around its rest position while any of its shakes runs, the
// results screen's variant that shakes on every star slam, and the star-slam relay the star's
// animation calls.
#include <memory>

#include "engine/core/scene/component.hpp"
#include "engine/core/scene/ref.hpp"
#include "engine/lang/event.hpp"
#include "engine/lang/maths.hpp"
#include "engine/lang/random.hpp"
#include "engine/lang/types.hpp"

namespace engine {
class AudioSource;
class SceneObject;
}  // namespace engine

class ShakeCalculator : public engine::ComponentT<ShakeCalculator, engine::Behaviour> {
public:
    ShakeCalculator() = default;
    ShakeCalculator(const ShakeCalculator& other) : ComponentT(other), duration(other.duration), magnitude(other.magnitude) {}

    sys::Event<sys::Vector3> ShakeUpdatedAction;
    sys::Event<> CompletedShakeAction;
    float duration = 1.0f;
    float magnitude = 1.0f;

    // Starts one shake routine; several may run at once.
    virtual void StartShake();
    // The offsets' random stream (seeded, so a run replays).
    void SetRandom(std::shared_ptr<sys::RandomGenerator> generator) { random = std::move(generator); }

    static void Describe(sys::TypeBuilder<ShakeCalculator>& t);

private:
    engine::Routine Shake();
    std::shared_ptr<sys::RandomGenerator> random = std::make_shared<sys::RandomGenerator>(0);
};

class TransformShake : public engine::ComponentT<TransformShake, ShakeCalculator> {
public:
    TransformShake() = default;
    TransformShake(const TransformShake& other) : ComponentT(other), originalTransformPos(other.originalTransformPos) {}

    sys::Vector3 originalTransformPos{0.0f, 0.0f, 0.0f};
    int activeShakes = 0;
    bool hasSubcribedToShakeEvents = false;

    // Records the rest position when none runs, subscribes its listeners once, then shakes.
    void StartShake() override;

    static void Describe(sys::TypeBuilder<TransformShake>& t);
};

class StarSlamEventListener : public engine::ComponentT<StarSlamEventListener, engine::Behaviour> {
public:
    StarSlamEventListener() = default;
    // A copy has no subscribers.
    StarSlamEventListener(const StarSlamEventListener& other)
        : ComponentT(other), particles(other.particles), audioSourceComponent(other.audioSourceComponent) {}

    sys::Event<> SlamEvent;
    engine::Ref<engine::SceneObject> particles;
    engine::Ref<engine::AudioSource> audioSourceComponent;

    // Called by the star's animation: particles on, the slam, the sound.
    void OnStarSlam();
    void EnableParticles();
    void OnCreate() override;

    static void Describe(sys::TypeBuilder<StarSlamEventListener>& t);
};

class RackupTransformShake : public engine::ComponentT<RackupTransformShake, TransformShake> {
public:
    RackupTransformShake() = default;
    RackupTransformShake(const RackupTransformShake& other) : ComponentT(other), starSlamEventListeners(other.starSlamEventListeners) {}

    std::vector<engine::Ref<StarSlamEventListener>> starSlamEventListeners;

    // Every star slam shakes it.
    void OnCreate() override;

    static void Describe(sys::TypeBuilder<RackupTransformShake>& t);
};
