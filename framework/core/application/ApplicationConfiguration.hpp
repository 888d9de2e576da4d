#pragma once
// What the build says about itself: written by the build into the built-in resource
// "Resources/Configuration/AppConfig.asset" (content/Resources/Configuration/AppConfig.json) and
// never written by code.
#include <string>

#include "engine/lang/enum.hpp"
#include "engine/lang/types.hpp"
#include "framework/core/execution/KilnScriptableObject.hpp"

namespace Quorvale {

class ApplicationConfiguration : public KilnScriptableObject {
public:
    enum class Platform { Android = 2, iOS = 3, OSX = 4, Windows = 5, Amazon = 6 };

    ApplicationConfiguration() = default;

    Platform CurrentPlatform = Platform::Android;
    int CurrentPlatformIndex = 0;
    std::string CurrentPlatformName;
    std::string bundleIdentififer;  // spelled so in the asset
    std::string bundleVersion;
    std::string buildNumber;
    std::string branch;
    std::string commitHash;

    // The object's debug text.
    std::string ToString() const override;

    static void Describe(sys::TypeBuilder<ApplicationConfiguration>& t);
};

}  // namespace Quorvale

SYS_ENUM(Quorvale::ApplicationConfiguration::Platform, "Quorvale.ApplicationConfiguration+Platform", Android, iOS,
         OSX, Windows, Amazon)
