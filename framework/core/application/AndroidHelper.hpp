#pragma once
// The application's storage folders as the Android activity gives them. Off Android the engine's
// persistent data folder stands in: the internal files folder is that folder, the external one
// its "external" subfolder unless the setting "android.externalPath" names another. Both are made
// on first use and kept.
#include <filesystem>

namespace Quorvale {

class AndroidHelper {
public:
    static inline const char* const ExternalPathSetting = "android.externalPath";

    static std::filesystem::path AndroidExternalPath();
    static std::filesystem::path AndroidInternalPath();
    // Forgets the kept folders (tests).
    static void ResetCache();
};

}  // namespace Quorvale
