#pragma once
// Particle systems, headless: no particles are simulated; the system keeps the playing state and
// the time a renderer would read. Play, Stop, Pause and Clear act on the system and, by default,
// on the particle systems below it.
#include "engine/core/scene/component.hpp"
#include "engine/lang/types.hpp"

namespace engine {

class ParticleSystem final : public ComponentT<ParticleSystem> {
public:
    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem& other);

    // Seconds of one cycle; at least 0.05.
    float duration() const noexcept { return duration_; }
    void SetDuration(float seconds);
    bool loop() const noexcept { return loop_; }
    void SetLoop(bool on) { loop_ = on; }
    // Plays when the object is first enabled.
    bool playOnAwake() const noexcept { return playOnAwake_; }
    void SetPlayOnAwake(bool on) { playOnAwake_ = on; }
    float simulationSpeed() const noexcept { return simulationSpeed_; }
    void SetSimulationSpeed(float speed) { simulationSpeed_ = speed; }

    bool isPlaying() const noexcept { return state_ == State::Playing; }
    bool isPaused() const noexcept { return state_ == State::Paused; }
    bool isStopped() const noexcept { return state_ == State::Stopped; }
    bool isEmitting() const noexcept { return isPlaying() && emissionEnabled_; }
    // Headless there are no particles: a system counts as alive until it is stopped (with
    // children: any of them).
    bool IsAlive(bool withChildren = true) const;

    // The emission module: its switch and a constant rate over time (particles per second).
    bool emissionEnabled() const noexcept { return emissionEnabled_; }
    void SetEmissionEnabled(bool on) { emissionEnabled_ = on; }
    float emissionRateOverTime() const noexcept { return emissionRate_; }
    // Negative rates are taken as 0.
    void SetEmissionRateOverTime(float rate) { emissionRate_ = rate > 0.0f ? rate : 0.0f; }
    // Seconds into the current cycle.
    float time() const noexcept { return time_; }
    // How often Play started the system from a stop (a renderer would restart its emission).
    int playCount() const noexcept { return playCount_; }

    // From a stop the cycle starts at 0; from a pause it goes on.
    void Play(bool withChildren = true);
    // Stops and rewinds.
    void Stop(bool withChildren = true);
    void Pause(bool withChildren = true);
    // Removes the particles (none here): the time is unchanged.
    void Clear(bool withChildren = true);

    void OnEnable() override;
    void Update() override;

    static void Describe(sys::TypeBuilder<ParticleSystem>& t);

private:
    enum class State { Stopped, Playing, Paused };
    template <class F>
    void ForEach(bool withChildren, F&& f);

    float duration_ = 5.0f;
    bool loop_ = true;
    bool playOnAwake_ = true;
    float simulationSpeed_ = 1.0f;
    bool emissionEnabled_ = true;
    float emissionRate_ = 10.0f;
    State state_ = State::Stopped;
    float time_ = 0.0f;
    int playCount_ = 0;
    bool awoken_ = false;
};

}  // namespace engine
