#pragma once
// The guided-flow switch the data manager asks, kept in the stored preference "Onboarding", and
// the Game-scene hook: while guided, the current step's row sets the junction game's overrides. The enumerations the onboarding script's rows are
// written in are in game/common/MetaTypes.hpp.
#include <memory>

#include "engine/core/scene/component.hpp"
#include "engine/core/services/prefs.hpp"
#include "framework/core/managers/Manager.hpp"
#include "framework/core/managers/ManagerBinding.hpp"
#include "game/common/IMiniGameOverrides.hpp"
#include "game/common/IOnboardingManager.hpp"
#include "game/common/MetaTypes.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/data/records/guidance/DataStorageOnboarding.hpp"

namespace Fennmoor {

class OnboardingManager : public engine::ComponentT<OnboardingManager, Quorvale::Manager>, public IOnboardingManager {
public:
    using GuidedState = OnboardingGuidedState;
    using Mode = OnboardingMode;
    using HudState = OnboardingHudState;
    using PanelMode = OnboardingPanelMode;
    using WholeScreenBehaviour = OnboardingWholeScreenBehaviour;

    // The stored preference that keeps the flow's step as an integer.
    static inline const char* const onboardingKey = "Onboarding";

    // The data manager finds the flow through IOnboardingManager.
    static void Bind() { Quorvale::ManagerBinding<IOnboardingManager>::Bind<OnboardingManager>(); }

    // The flow's step; Done once the player has finished it.
    GuidedState CurrentState() const noexcept { return currentState; }
    // Stored and saved at once.
    void SetCurrentState(GuidedState state) {
        currentState = state;
        engine::Preferences::SetInt(onboardingKey, static_cast<int>(state));
        engine::Preferences::Save();
    }
    // True while the guided first-time flow is not finished.
    bool Guided() const noexcept override { return currentState != GuidedState::Done; }
    // While guided: the extended complete command, the step's scripted game and, when the step
    // awards one, its chest. A step the data lacks sets nothing.
    void OnGameManagersReady(IMiniGameOverrides& game) override;
    // The flow's scene handling comes with the meta-game.
    void ProcessSceneChange() override {}

protected:
    // The stored step; a new player's (none stored) is stored as the introduction.
    void OnInitialise() override {
        Manager::OnInitialise();
        if (engine::Preferences::HasKey(onboardingKey)) {
            currentState = static_cast<GuidedState>(engine::Preferences::GetInt(onboardingKey));
        } else {
            SetCurrentState(GuidedState::Introduction);
        }
    }

private:
    Fennmoor::DataManager* Data() const {
        Quorvale::BaseManager* found = nullptr;
        if (auto* initialiser = Initialiser()) initialiser->TryGetManagerByType(typeid(Fennmoor::DataManager), found);
        return dynamic_cast<Fennmoor::DataManager*>(found);
    }

    // A new player starts at the introduction.
    GuidedState currentState = GuidedState::Introduction;
};

inline void OnboardingManager::OnGameManagersReady(IMiniGameOverrides& game) {
    if (!Guided()) return;
    Fennmoor::DataManager* data = Data();
    const auto& flow = data ? data->Onboarding() : nullptr;
    if (!flow) return;
    for (const auto& step : flow->stateList) {
        if (step.state != currentState) continue;
        game.SetOverrideChest(true);
        game.SetControllerAnimation(step.controllerAnimation);
        if (step.awardChest) {
            auto cards = std::make_shared<Profile::CardCounts>();
            for (const auto& card : step.rewardChest.cardList) cards->SetItem(card.id, card.count);
            game.SetOverriddenChest(std::make_shared<Profile::Chest>(cards, step.rewardChest.packId, step.rewardChest.duration));
        }
        return;
    }
}

}  // namespace Fennmoor
