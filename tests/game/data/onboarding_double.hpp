#pragma once
// The onboarding manager sits above the data layer; the data manager only asks it whether the
// guided flow runs, through IOnboardingManager. This double answers from a settable step.
#include "engine/core/scene/component.hpp"
#include "framework/core/managers/Manager.hpp"
#include "framework/core/managers/ManagerBinding.hpp"
#include "game/common/IOnboardingManager.hpp"
#include "game/common/MetaTypes.hpp"

namespace Fennmoor::DataTests {

class OnboardingManagerDouble : public engine::ComponentT<OnboardingManagerDouble, Quorvale::Manager>,
                                public IOnboardingManager {
public:
    void SetCurrentState(OnboardingGuidedState state) noexcept { currentState = state; }
    bool Guided() const noexcept override { return currentState != OnboardingGuidedState::Done; }

private:
    OnboardingGuidedState currentState = OnboardingGuidedState::Introduction;
};

// Binds the double for the fixture's lifetime.
struct OnboardingBinding {
    OnboardingBinding() { Quorvale::ManagerBinding<IOnboardingManager>::Bind<OnboardingManagerDouble>(); }
    ~OnboardingBinding() { Quorvale::ManagerBinding<IOnboardingManager>::Unbind(); }
    OnboardingBinding(const OnboardingBinding&) = delete;
    OnboardingBinding& operator=(const OnboardingBinding&) = delete;
};

}  // namespace Fennmoor::DataTests
