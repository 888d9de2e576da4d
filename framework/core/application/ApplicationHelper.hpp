#pragma once
// The build's configuration, read once from the built-in resource and kept for the process. A
// missing or unreadable asset keeps nothing, so the next read tries again.
#include <memory>
#include <string>

#include "engine/lang/errors.hpp"
#include "framework/core/application/ApplicationConfiguration.hpp"

namespace Quorvale {

using sys::MissingComponentException;

class ApplicationHelper {
public:
    static inline const char* const assetResourcesPath = "Resources/Configuration/AppConfig.asset";

    static ApplicationConfiguration::Platform CurrentPlatform();
    static int CurrentPlatformIndex();
    static std::string CurrentPlatformName();
    static std::string CurrentBranch();
    static std::string CurrentCommitHash();
    static std::string BundleIdentifier();
    static std::string BundleVersion();
    static std::string BuildNumber();

    // The kept configuration, loaded on first use: a MissingComponentException
    // "Failed to load application-configuration 'Configuration/AppConfig'." when the asset is
    // missing; a malformed one is the content layer's FormatException.
    static std::shared_ptr<ApplicationConfiguration> Configuration();
    // As Configuration, but a missing asset (a build without one) gives null rather than an error.
    static std::shared_ptr<ApplicationConfiguration> FindConfiguration();
    // Forgets the kept configuration (tests, and tools that switch content folders).
    static void ResetCache();
    // How many times the asset has been read (diagnostics).
    static int LoadCount();
};

}  // namespace Quorvale
