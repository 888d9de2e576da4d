#pragma once
// The root of a junction-unlock animation asset: its clips, animators and particles, held still at
// creation when asked, played together, with a completion once the set duration has passed.
#include <functional>
#include <vector>

#include "engine/core/animation/animation.hpp"
#include "engine/core/animation/animator.hpp"
#include "engine/core/animation/particles.hpp"
#include "engine/core/scene/ref.hpp"
#include "engine/lang/types.hpp"
#include "framework/core/execution/KilnBehaviour.hpp"

namespace Fennmoor {

class JunctionAnimation : public engine::ComponentT<JunctionAnimation, Quorvale::KilnBehaviour> {
public:
    JunctionAnimation() = default;
    JunctionAnimation(const JunctionAnimation& other);

    void OnCreate() override;
    // Restarts the timer; a completion replaces a pending one and, with a positive duration, the
    // animation counts its frames until it runs it once. Everything listed plays.
    void Play(std::function<void()> completion);
    Quorvale::Execution::UpdateState OnUpdate() override;

    static void Describe(sys::TypeBuilder<JunctionAnimation>& t);

    bool startPaused = false;
    float duration = 0.0f;
    std::vector<engine::Ref<engine::Animation>> animationList;
    std::vector<engine::Ref<engine::Animator>> animatorList;
    std::vector<engine::Ref<engine::ParticleSystem>> particleSystemList;
    std::function<void()> completionAction;
    float timer = 0.0f;

private:
    void SetSpeed(float speed);
};

}  // namespace Fennmoor
