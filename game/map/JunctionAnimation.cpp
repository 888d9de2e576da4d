/*
 * Holds a set of clips, animators and particle systems still by setting their speed to zero, then
 * starts them together and reports back after a set time. OnCreate does the holding, Play restores
 * the speed and restarts the clock, and OnUpdate counts frame time until the stored completion is
 * due.
 */
#include "game/map/JunctionAnimation.hpp"

#include "engine/core/scene/scene_format.hpp"
#include "engine/core/scene/scene_refs.hpp"
#include "engine/core/time/runtime.hpp"
#include "engine/lang/json.hpp"

namespace Fennmoor {

using Quorvale::Execution::UpdateState;
using Quorvale::Execution::UpdateType;

// The timer and the pending completion are not copied, so a copy starts with no callback owed.
JunctionAnimation::JunctionAnimation(const JunctionAnimation& other)
    : ComponentT(other),
      startPaused(other.startPaused),
      duration(other.duration),
      animationList(other.animationList),
      animatorList(other.animatorList),
      particleSystemList(other.particleSystemList) {}

void JunctionAnimation::SetSpeed(float speed) {
    for (const auto& animation : animationList)
        if (animation)
            for (const auto& state : animation->states())
                if (state) state->SetSpeed(speed);
    for (const auto& animator : animatorList)
        if (animator) animator->SetSpeed(speed);
}

void JunctionAnimation::OnCreate() {
    KilnBehaviour::OnCreate();
    if (!startPaused) return;
    SetSpeed(0.0f);
    // A system below this object may not have woken yet: it must not start on its own either.
    for (const auto& particles : particleSystemList) {
        if (!particles) continue;
        // Pause deals with a system that is already awake, and clearing play-on-awake with one
        // that wakes later.
        particles->SetPlayOnAwake(false);
        particles->Pause();
    }
}

void JunctionAnimation::Play(std::function<void()> completion) {
    timer = 0.0f;
    // A call without a completion still resets the timer, so one already pending waits the full
    // duration again.
    if (completion) {
        completionAction = std::move(completion);
        if (duration > 0.0f && !IsRegisteredForUpdate(UpdateType::Update)) RegisterForUpdate(UpdateType::Update);
    }
    SetSpeed(1.0f);
    for (const auto& particles : particleSystemList)
        if (particles) particles->Play();
}

UpdateState JunctionAnimation::OnUpdate() {
    timer += static_cast<float>(engine::Time::deltaTime());
    // With a duration of 1.5 and frames of 0.5 s, the first two frames return Updating and the
    // third runs the completion.
    if (timer < duration) return UpdateState::Updating;
    // The callback is moved out and the member cleared before the call, so the member is already
    // empty while the callback runs.
    if (auto completion = std::move(completionAction)) {
        completionAction = nullptr;
        completion();
    }
    return UpdateState::Finished;
}

void JunctionAnimation::Describe(sys::TypeBuilder<JunctionAnimation>& t) {
    t.Named("Fennmoor.JunctionAnimation", "game_map");
    t.Field("startPaused", &JunctionAnimation::startPaused);
    t.Field("duration", &JunctionAnimation::duration);
    engine::DescribeRefList<JunctionAnimation, engine::Animation>(t, "animationList", &JunctionAnimation::animationList);
    engine::DescribeRefList<JunctionAnimation, engine::Animator>(t, "animatorList", &JunctionAnimation::animatorList);
    engine::DescribeRefList<JunctionAnimation, engine::ParticleSystem>(t, "particleSystemList", &JunctionAnimation::particleSystemList);
}

}  // namespace Fennmoor
