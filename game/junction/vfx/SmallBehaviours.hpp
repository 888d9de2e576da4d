#pragma once
// Small scene behaviours of effects and scenery: clean-up of one-shot particles, scrolling
// material values, spinning objects, smoke that faces up, a renderer switched off at creation and
// an empty render-queue marker. Plain scene components configured in the scenes.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/animation/particles.hpp"
#include "engine/core/scene/component.hpp"
#include "engine/core/scene/ref.hpp"
#include "engine/lang/types.hpp"

namespace engine::ui {
class Material;
class MeshRenderer;
}  // namespace engine::ui

// Removes one finished, emitting system a frame; with none left, its own object.
class KillScript_Particles : public engine::ComponentT<KillScript_Particles, engine::Behaviour> {
public:
    std::vector<engine::Ref<engine::ParticleSystem>> particleSystems;
    void Update() override;
    static void Describe(sys::TypeBuilder<KillScript_Particles>& t);
};

class SmokeVfxFacingCorrection : public engine::ComponentT<SmokeVfxFacingCorrection, engine::Behaviour> {
public:
    // Its forward axis points straight up in world space.
    void Update() override;
    static void Describe(sys::TypeBuilder<SmokeVfxFacingCorrection>& t);
};

class DisableRendererOnAwake : public engine::ComponentT<DisableRendererOnAwake, engine::Behaviour> {
public:
    void OnCreate() override;
    static void Describe(sys::TypeBuilder<DisableRendererOnAwake>& t);
};

class IncrementRenderQueue : public engine::ComponentT<IncrementRenderQueue, engine::Behaviour> {
public:
    static void Describe(sys::TypeBuilder<IncrementRenderQueue>& t);
};

namespace Fennmoor {

// Once every system has played its main duration, its object goes off (a pooled effect copy is
// free again) or, when asked, is destroyed.
class DestroyOneShotParticles : public engine::ComponentT<DestroyOneShotParticles, engine::Behaviour> {
public:
    std::optional<std::vector<engine::Ref<engine::ParticleSystem>>> particleSystems;
    bool dontDestroyMakeInactive = true;
    // No list at all: the invalid-operation error the validator's message names.
    void Update() override;
    static void Describe(sys::TypeBuilder<DestroyOneShotParticles>& t);
};

// A material float that runs on by rate per second, modulo overflow (the sign of the dividend).
class MeshScroll : public engine::ComponentT<MeshScroll, engine::Behaviour> {
public:
    engine::Ref<engine::ui::MeshRenderer> meshRenderer;
    std::string shaderPropertyName;
    float rate = 1.0f;
    float overflow = 1.0f;
    std::shared_ptr<engine::ui::Material> material;
    float scrollValue = 0.0f;
    void OnCreate() override;
    void Update() override;
    static void Describe(sys::TypeBuilder<MeshScroll>& t);
};

class RotateObject : public engine::ComponentT<RotateObject, engine::Behaviour> {
public:
    enum class Axis { X = 0, Y = 1, Z = 2 };
    Axis axis = Axis::X;
    // Degrees per second, about the object's own axis.
    float speed = 10.0f;
    void Update() override;
    static void Describe(sys::TypeBuilder<RotateObject>& t);
};

}  // namespace Fennmoor

SYS_ENUM(Fennmoor::RotateObject::Axis, "Fennmoor.RotateObject+Axis", X, Y, Z)
