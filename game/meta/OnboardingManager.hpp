#pragma once
// Only the guided-flow switch for now: the data manager asks whether the flow is running. The
// enumerations the onboarding script's rows are written in are in game/common/MetaTypes.hpp.
#include "engine/core/scene/component.hpp"
#include "framework/core/managers/Manager.hpp"
#include "framework/core/managers/ManagerBinding.hpp"
#include "game/common/IOnboardingManager.hpp"
#include "game/common/MetaTypes.hpp"

namespace Fennmoor {

class OnboardingManager : public engine::ComponentT<OnboardingManager, Quorvale::Manager>, public IOnboardingManager {
public:
    using GuidedState = OnboardingGuidedState;
    using Mode = OnboardingMode;
    using HudState = OnboardingHudState;
    using PanelMode = OnboardingPanelMode;
    using WholeScreenBehaviour = OnboardingWholeScreenBehaviour;

    // The data manager finds the flow through IOnboardingManager.
    static void Bind() { Quorvale::ManagerBinding<IOnboardingManager>::Bind<OnboardingManager>(); }

    // The flow's step; Done once the player has finished it.
    GuidedState CurrentState() const noexcept { return currentState; }
    void SetCurrentState(GuidedState state) noexcept { currentState = state; }
    // True while the guided first-time flow is not finished.
    bool Guided() const noexcept override { return currentState != GuidedState::Done; }

private:
    // A new player starts at the introduction.
    GuidedState currentState = GuidedState::Introduction;
};

}  // namespace Fennmoor
