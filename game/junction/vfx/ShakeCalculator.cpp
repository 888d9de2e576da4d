/*
 * Runs each shake as a routine that raises one random offset a frame and a completion at its end.
 * The transform shake listens to its own events, places itself at its rest position plus the
 * offset, and returns there on completion. Overlapping shakes share the events, the random stream
 * and that rest position. Star slams reach the rack-up shake through SlamEvent.
 */
#include "game/junction/vfx/ShakeCalculator.hpp"

#include <algorithm>

#include "engine/audio/source.hpp"
#include "engine/core/scene/object.hpp"
#include "engine/core/scene/scene_format.hpp"
#include "engine/core/scene/scene_refs.hpp"
#include "engine/core/scene/transform.hpp"
#include "engine/core/time/routine.hpp"
#include "engine/core/time/runtime.hpp"
#include "engine/lang/json.hpp"
#include "engine/lang/methods.hpp"

void ShakeCalculator::Describe(sys::TypeBuilder<ShakeCalculator>& t) {
    t.Named("ShakeCalculator", "Fennmoor");
    t.Field("duration", &ShakeCalculator::duration);
    t.Field("magnitude", &ShakeCalculator::magnitude);
}

void ShakeCalculator::StartShake() { StartRoutine(Shake()); }

// With a duration of zero or less the loop is skipped, so nothing is divided by it and just the
// completion is raised.
engine::Routine ShakeCalculator::Shake() {
    float elapsed = 0.0f;
    while (elapsed < duration) {
        // Time is added before the offset is worked out, so the last pass has p at 1 or above and
        // raises a zero offset. With a duration of 2, an elapsed time of 1.75 gives p = 0.875 and
        // a damper of 0.5.
        elapsed += static_cast<float>(engine::Time::deltaTime());
        const float p = elapsed / duration;
        // Full strength for three quarters of the shake, then down to nothing at its end.
        const float damper = 1.0f - std::clamp(4.0f * p - 3.0f, 0.0f, 1.0f);
        // x is drawn before y; changing the order or number of draws changes what a seeded run
        // replays.
        const float x = (2.0f * random->value() - 1.0f) * magnitude * damper;
        const float y = (2.0f * random->value() - 1.0f) * magnitude * damper;
        if (!ShakeUpdatedAction.Empty()) ShakeUpdatedAction.Raise(sys::Vector3(x, y, 0.0f));
        co_yield nullptr;
    }
    if (!CompletedShakeAction.Empty()) CompletedShakeAction.Raise();
}

void TransformShake::Describe(sys::TypeBuilder<TransformShake>& t) {
    t.Named("TransformShake", "Fennmoor").Base<ShakeCalculator>();
}

void TransformShake::StartShake() {
    // During a shake the local position includes an offset, so recording it then would shift the
    // rest position for good.
    if (activeShakes == 0) originalTransformPos = transform().localPosition();
    ++activeShakes;
    // Subscribing again on a later shake would lower activeShakes twice for one completion. It
    // comes before the routine starts, so the listeners are there for its first event.
    if (!hasSubcribedToShakeEvents) {
        ShakeUpdatedAction.Subscribe([this](sys::Vector3 offset) { transform().SetLocalPosition(originalTransformPos + offset); });
        CompletedShakeAction.Subscribe([this] {
            --activeShakes;
            // If another shake is still running, the transform rests here just until that shake's
            // next offset.
            transform().SetLocalPosition(originalTransformPos);
        });
        hasSubcribedToShakeEvents = true;
    }
    ShakeCalculator::StartShake();
}

void StarSlamEventListener::Describe(sys::TypeBuilder<StarSlamEventListener>& t) {
    t.Named("StarSlamEventListener", "Fennmoor");
    t.Field("particles", &StarSlamEventListener::particles);
    t.Field("audioSourceComponent", &StarSlamEventListener::audioSourceComponent);
    sys::Methods::Register("OnStarSlam", &StarSlamEventListener::OnStarSlam);
    sys::Methods::Register("EnableParticles", &StarSlamEventListener::EnableParticles);
}

void StarSlamEventListener::OnCreate() {
    if (particles) particles->SetActive(false);
}

void StarSlamEventListener::EnableParticles() {
    if (particles) particles->SetActive(true);
}

void StarSlamEventListener::OnStarSlam() {
    EnableParticles();
    if (!SlamEvent.Empty()) SlamEvent.Raise();
    if (audioSourceComponent) audioSourceComponent->Play();
}

void RackupTransformShake::Describe(sys::TypeBuilder<RackupTransformShake>& t) {
    t.Named("RackupTransformShake", "Fennmoor").Base<TransformShake>();
    engine::DescribeRefList(t, "starSlamEventListeners", &RackupTransformShake::starSlamEventListeners);
}

// Slams may overlap: each starts one more shake through the inherited StartShake, which counts it.
// Empty list entries are skipped.
void RackupTransformShake::OnCreate() {
    for (const auto& listener : starSlamEventListeners)
        if (listener) listener->SlamEvent.Subscribe([this] { StartShake(); });
}
