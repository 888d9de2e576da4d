#pragma once
// What the data manager and the junction game ask of the guided first-time flow. The onboarding
// manager implements it and binds itself with ManagerBinding<IOnboardingManager>::Bind<OnboardingManager>().

namespace Fennmoor {

class IMiniGameOverrides;

class IOnboardingManager {
public:
    virtual ~IOnboardingManager() = default;
    // True while the guided first-time flow is not finished.
    virtual bool Guided() const noexcept = 0;
    // The Game scene's managers exist: while guided, the flow's step sets the game's overrides.
    virtual void OnGameManagersReady(IMiniGameOverrides& game) { (void)game; }
    // The new scene's initialiser has activated its managers.
    virtual void ProcessSceneChange() {}
};

}  // namespace Fennmoor
