/*
 * Runs a small state machine of stopped, playing and paused, with a clock for the current cycle.
 * Play, Stop and Pause change the state through ForEach, which picks either this system alone or
 * those found through its scene object. Update advances the clock only while playing, then wraps
 * it or stops the system at the end of a cycle. OnEnable can start playback once per instance.
 */
#include "engine/core/animation/particles.hpp"

#include "engine/core/scene/object.hpp"
#include "engine/core/time/runtime.hpp"
#include "engine/core/scene/scene_format.hpp"
#include "engine/lang/json.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

// Copies the settings only. State, time, play count and awoken_ keep their defaults, so a copy
// begins stopped and can still play on its own first enable.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : ComponentT<ParticleSystem>(other),
      duration_(other.duration_),
      loop_(other.loop_),
      playOnAwake_(other.playOnAwake_),
      simulationSpeed_(other.simulationSpeed_),
      emissionEnabled_(other.emissionEnabled_),
      emissionRate_(other.emissionRate_) {}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (!withChildren || !hasOwner()) return state_ != State::Stopped;
    for (const ParticleSystem* p : sceneObject().GetComponentsInChildren<ParticleSystem>(true))
        if (p->state_ != State::Stopped) return true;
    return false;
}

// The lower bound also keeps the divisor of fmod in Update away from zero.
void ParticleSystem::SetDuration(float seconds) { duration_ = std::max(seconds, 0.05f); }

template <class F>
void ParticleSystem::ForEach(bool withChildren, F&& f) {
    if (!withChildren || !hasOwner()) {
        f(*this);
        return;
    }
    for (ParticleSystem* p : sceneObject().GetComponentsInChildren<ParticleSystem>(true)) f(*p);
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) {
        // Only a start from Stopped rewinds and counts; resuming a paused system or calling Play
        // on a running one leaves time_ and playCount_ alone.
        if (p.state_ == State::Stopped) {
            p.time_ = 0.0f;
            ++p.playCount_;
        }
        p.state_ = State::Playing;
    });
}

void ParticleSystem::Stop(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) {
        p.state_ = State::Stopped;
        p.time_ = 0.0f;
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) {
        // A stopped system stays stopped, so the next Play still counts as a new start.
        if (p.state_ == State::Playing) p.state_ = State::Paused;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem&) {});
}

void ParticleSystem::OnEnable() {
    // The flag is set even when playOnAwake_ is off, so switching that on later does not start the
    // system at a re-enable. Play(false) leaves the children to their own setting.
    if (awoken_) return;
    awoken_ = true;
    if (playOnAwake_) Play(false);
}

void ParticleSystem::Update() {
    if (state_ != State::Playing) return;
    time_ += static_cast<float>(Time::deltaTime()) * simulationSpeed_;
    if (time_ < duration_) return;
    if (loop_) {
        // Carries the overshoot into the next cycle: with a duration of 5, a time of 5.2 becomes
        // 0.2, even if a long frame spans several cycles.
        time_ = std::fmod(time_, duration_);
    } else {
        state_ = State::Stopped;
        time_ = 0.0f;
    }
}

void ParticleSystem::Describe(sys::TypeBuilder<ParticleSystem>& t) {
    t.Named("Engine.ParticleSystem", "engine_core");
    t.Property("duration", &ParticleSystem::duration, &ParticleSystem::SetDuration);
    t.Property("loop", &ParticleSystem::loop, &ParticleSystem::SetLoop);
    t.Property("playOnAwake", &ParticleSystem::playOnAwake, &ParticleSystem::SetPlayOnAwake);
    t.Property("emissionEnabled", &ParticleSystem::emissionEnabled, &ParticleSystem::SetEmissionEnabled);
    t.Property("emissionRateOverTime", &ParticleSystem::emissionRateOverTime, &ParticleSystem::SetEmissionRateOverTime);
    t.Property("simulationSpeed", &ParticleSystem::simulationSpeed, &ParticleSystem::SetSimulationSpeed);
}

}  // namespace engine

