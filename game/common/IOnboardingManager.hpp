#pragma once
// What the data manager asks of the guided first-time flow. The onboarding manager implements it
// and binds itself with ManagerBinding<IOnboardingManager>::Bind<OnboardingManager>().

namespace Fennmoor {

class IOnboardingManager {
public:
    virtual ~IOnboardingManager() = default;
    // True while the guided first-time flow is not finished.
    virtual bool Guided() const noexcept = 0;
};

}  // namespace Fennmoor
