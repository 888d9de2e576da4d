/*
 * Acquires the configuration manager after the base scene initialiser's own step and keeps a plain
 * pointer to it. A copy starts with null until its own OnInitialise runs.
 */
#include "framework/core/managers/ConfigurationInitialiser.hpp"

#include "framework/core/managers/ManagerBinding.hpp"

namespace Quorvale::Utilities::Hierarchy {

ConfigurationInitialiser::ConfigurationInitialiser(const ConfigurationInitialiser& other)
    : NotificationManagement::INotificationListener(), SceneInitialiser(other) {}

void ConfigurationInitialiser::OnInitialise() {
    SceneInitialiser::OnInitialise();
    configurationManager_ = ManagerBinding<IConfigurationManager>::Acquire(*this);
}

}  // namespace Quorvale::Utilities::Hierarchy
