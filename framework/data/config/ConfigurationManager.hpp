#pragma once
// Owns the one user configuration of the process. The framework's configuration initialiser
// acquires it in every scene, so it is made (and the configuration loaded, synchronously) when the
// first scene starts, and carried into every later scene. This module binds it as the
// initialiser's configuration manager when the program starts (see Bind).
#include <memory>

#include "engine/core/scene/component.hpp"
#include "framework/core/managers/ConfigurationInitialiser.hpp"
#include "framework/core/managers/Manager.hpp"
#include "framework/data/config/UserConfiguration.hpp"

namespace Quorvale::Configuration {

class ConfigurationManager final : public engine::ComponentT<ConfigurationManager, Manager>,
                                   public Utilities::Hierarchy::ConfigurationInitialiser::IConfigurationManager {
public:
    ConfigurationManager() = default;
    // A copy is not the live manager and holds no configuration.
    ConfigurationManager(const ConfigurationManager& other);

    // The live manager; null before the first one initialised and after its object is destroyed.
    static ConfigurationManager* Instance() noexcept;
    // Makes this the manager that ConfigurationInitialiser acquires. Done when the program starts
    // (if this file is linked); a program's start-up may call it again to be sure.
    static void Bind();
    // The configuration manager an initialiser acquired; null when none (or another class) is.
    static ConfigurationManager* Of(const Utilities::Hierarchy::ConfigurationInitialiser& initialiser) noexcept;

    const std::shared_ptr<UserConfiguration>& userConfiguration() const noexcept { return userConfiguration_; }

    // Destruction step: clears Instance, then the base step.
    void OnDestroy() override;

protected:
    // Once, when the manager is created: loads the configuration, then becomes Instance. A second
    // manager while one is live is an InvalidOperationException and gets no configuration; an
    // error while loading leaves here with userConfiguration and Instance unset.
    void OnInitialise() override;

private:
    std::shared_ptr<UserConfiguration> userConfiguration_;
};

}  // namespace Quorvale::Configuration
