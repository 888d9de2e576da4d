#pragma once
// The onboarding flows' step messages, raised by the guided and event onboarding and the intro
// screen and read by analytics; here so that every game folder can name them.
#include <any>
#include <map>
#include <string>

#include "framework/core/notifications/BaseNotification.hpp"

namespace Fennmoor {

class NotificationOnboardingStepCompleted : public Quorvale::BaseNotification {
public:
    NotificationOnboardingStepCompleted(std::string name, std::map<std::string, std::any> values)
        : stepName(std::move(name)), parameters(std::move(values)) {}
    std::string stepName;
    std::map<std::string, std::any> parameters;
};

class NotificationEventOnboardingStepCompleted : public Quorvale::BaseNotification {
public:
    NotificationEventOnboardingStepCompleted(std::string name, std::map<std::string, std::any> values)
        : stepName(std::move(name)), parameters(std::move(values)) {}
    std::string stepName;
    std::map<std::string, std::any> parameters;
};

}  // namespace Fennmoor
