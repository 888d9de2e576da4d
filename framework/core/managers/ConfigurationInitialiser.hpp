#pragma once
// The base of the application's scene initialisers: a scene initialiser that also acquires the
// user configuration manager. That manager comes with the data layer, which binds its class with
// ManagerBinding<ConfigurationInitialiser::IConfigurationManager>.
#include "framework/core/managers/SceneInitialiser.hpp"

namespace Quorvale::Utilities::Hierarchy {

class ConfigurationInitialiser : public SceneInitialiser {
public:
    // Implemented by the user configuration manager.
    class IConfigurationManager {
    public:
        virtual ~IConfigurationManager() = default;
    };

    // Null while no configuration manager class is bound.
    IConfigurationManager* ConfigurationManager() const noexcept { return configurationManager_; }

protected:
    ConfigurationInitialiser() = default;
    ConfigurationInitialiser(const ConfigurationInitialiser& other);

    // The scene initialiser's, then the configuration manager.
    void OnInitialise() override;

private:
    IConfigurationManager* configurationManager_ = nullptr;
};

}  // namespace Quorvale::Utilities::Hierarchy
