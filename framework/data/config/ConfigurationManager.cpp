/*
 * Keeps a process-wide pointer to the single live manager and ties the class to the initialiser
 * through a static initialiser that runs Bind. OnInitialise publishes the pointer last, so whoever
 * finds it also finds the configuration already loaded, and OnDestroy withdraws it.
 */
#include "framework/data/config/ConfigurationManager.hpp"

#include <atomic>

#include "engine/lang/errors.hpp"
#include "framework/core/managers/ManagerBinding.hpp"

namespace Quorvale::Configuration {

namespace {
std::atomic<ConfigurationManager*> instance{nullptr};

[[maybe_unused]] const bool boundAtStart = (ConfigurationManager::Bind(), true);
}  // namespace

void ConfigurationManager::Bind() {
    ManagerBinding<Utilities::Hierarchy::ConfigurationInitialiser::IConfigurationManager>::Bind<ConfigurationManager>();
}

ConfigurationManager* ConfigurationManager::Of(const Utilities::Hierarchy::ConfigurationInitialiser& initialiser) noexcept {
    return dynamic_cast<ConfigurationManager*>(initialiser.ConfigurationManager());
}

ConfigurationManager::ConfigurationManager(const ConfigurationManager& other)
    : engine::ComponentT<ConfigurationManager, Manager>(other) {}

ConfigurationManager* ConfigurationManager::Instance() noexcept { return instance.load(); }

void ConfigurationManager::OnInitialise() {
    if (instance.load() != nullptr) {
        throw sys::InvalidOperationException("A ConfigurationManager is already live; there is one per process.");
    }
    userConfiguration_ = std::make_shared<UserConfiguration>();
    instance.store(this);
}

void ConfigurationManager::OnDestroy() {
    ConfigurationManager* self = this;
    // Clears the pointer only if it still names this object, so destroying a manager that was
    // refused in OnInitialise leaves the live one in place.
    instance.compare_exchange_strong(self, nullptr);
    Manager::OnDestroy();
}

}  // namespace Quorvale::Configuration
