/*
 * Implements scene behaviours that share no state with one another. The two particle clean-ups end
 * differently: one takes finished systems off its list singly and then destroys its object, the
 * other waits for all its systems and then switches off or destroys the object as a whole.
 * Scrolling and rotation scale with frame time, so their speed does not depend on the frame rate.
 */
#include "game/junction/vfx/SmallBehaviours.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/scene/object.hpp"
#include "engine/core/scene/scene_format.hpp"
#include "engine/core/scene/transform.hpp"
#include "engine/core/time/runtime.hpp"
#include "engine/lang/errors.hpp"
#include "engine/lang/json.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/renderer.hpp"

void KillScript_Particles::Describe(sys::TypeBuilder<KillScript_Particles>& t) {
    t.Named("KillScript_Particles", "Fennmoor");
    t.Field("particleSystems", &KillScript_Particles::particleSystems);
}

void KillScript_Particles::Update() {
    // Checked before the search, so the object goes one update after its last system: three
    // systems that have all finished take three updates, and the fourth destroys the object.
    if (particleSystems.empty()) {
        engine::Destroy(&sceneObject());
        return;
    }
    // At most one a frame.
    auto finished = std::find_if(particleSystems.begin(), particleSystems.end(), [](const engine::Ref<engine::ParticleSystem>& system) {
        // A system whose emission is switched off stays in the list even when it has no live
        // particles.
        return system && !system->IsAlive() && system->emissionEnabled();
    });
    if (finished == particleSystems.end()) return;
    // The system is destroyed through the iterator first, because erase invalidates it.
    engine::Destroy(*finished);
    particleSystems.erase(finished);
}

void SmokeVfxFacingCorrection::Describe(sys::TypeBuilder<SmokeVfxFacingCorrection>& t) { t.Named("SmokeVfxFacingCorrection", "Fennmoor"); }

void SmokeVfxFacingCorrection::Update() {
    // World forward serves as the up hint, since world up would be parallel to the look direction.
    // Setting the world rotation each update overrides any turn inherited from a parent.
    transform().SetRotation(sys::Quaternion::LookRotation(sys::Vector3::up, sys::Vector3::forward));
}

void DisableRendererOnAwake::Describe(sys::TypeBuilder<DisableRendererOnAwake>& t) { t.Named("DisableRendererOnAwake", "Fennmoor"); }

void DisableRendererOnAwake::OnCreate() {
    if (auto* renderer = sceneObject().GetComponent<engine::ui::MeshRenderer>()) renderer->SetEnabled(false);
}

void IncrementRenderQueue::Describe(sys::TypeBuilder<IncrementRenderQueue>& t) { t.Named("IncrementRenderQueue", "Fennmoor"); }

namespace Fennmoor {

void DestroyOneShotParticles::Describe(sys::TypeBuilder<DestroyOneShotParticles>& t) {
    t.Named("Fennmoor.DestroyOneShotParticles", "Fennmoor");
    t.Field("particleSystems", &DestroyOneShotParticles::particleSystems);
    t.Field("dontDestroyMakeInactive", &DestroyOneShotParticles::dontDestroyMakeInactive);
}

void DestroyOneShotParticles::Update() {
    if (!particleSystems) throw sys::InvalidOperationException("Particle systems should not be null. Please run the VfxValidator");
    // Cleared references count as finished, and an empty list is finished at once; one system
    // short of its duration keeps the object going.
    const bool finished = std::all_of(particleSystems->begin(), particleSystems->end(), [](const engine::Ref<engine::ParticleSystem>& system) {
        return !system || system->time() >= system->duration();
    });
    if (!finished) return;
    if (dontDestroyMakeInactive) sceneObject().SetActive(false);
    else engine::Destroy(&sceneObject());
}

void MeshScroll::Describe(sys::TypeBuilder<MeshScroll>& t) {
    t.Named("Fennmoor.MeshScroll", "Fennmoor");
    t.Field("meshRenderer", &MeshScroll::meshRenderer);
    t.Field("shaderPropertyName", &MeshScroll::shaderPropertyName);
    t.Field("rate", &MeshScroll::rate);
    t.Field("overflow", &MeshScroll::overflow);
}

void MeshScroll::OnCreate() {
    if (meshRenderer) material = meshRenderer->material();
}

void MeshScroll::Update() {
    // The remainder is kept, not reset to zero, so the scroll does not jump: with overflow 1 and
    // rate 2, a value of 0.9 after a 0.1 second frame becomes 1.1 and wraps to 0.1. A negative
    // rate runs from 0 down towards -overflow.
    scrollValue = std::fmod(scrollValue + static_cast<float>(engine::Time::deltaTime()) * rate, overflow);
    if (material) material->SetFloat(shaderPropertyName, scrollValue);
}

void RotateObject::Describe(sys::TypeBuilder<RotateObject>& t) {
    t.Named("Fennmoor.RotateObject", "Fennmoor");
    t.Field("axis", &RotateObject::axis).EnumAsString();
    t.Field("speed", &RotateObject::speed);
}

void RotateObject::Update() {
    const float degrees = speed * static_cast<float>(engine::Time::deltaTime());
    const sys::Vector3 about = axis == Axis::X ? sys::Vector3::right : axis == Axis::Y ? sys::Vector3::up : sys::Vector3::forward;
    // The step is multiplied on the right, which turns about the object's own axis; on the left it
    // would turn about the parent's. At speed 10, a half-second frame adds 5 degrees.
    transform().SetLocalRotation(transform().localRotation() * sys::Quaternion::AngleAxis(degrees, about));
}

}  // namespace Fennmoor
