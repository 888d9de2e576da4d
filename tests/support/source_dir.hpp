#pragma once
// The checkout the test programs read their fixtures and content from. It is found at run time
// (FM_SOURCE_DIR in the environment, else the nearest folder above the program that holds the
// build presets and content/) rather than compiled in, so that two checkouts of one commit compile
// to the same objects and share the compiler cache.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace fm_support {

inline const std::string& SourceDir() {
    static const std::string dir = [] {
        if (const char* env = std::getenv("FM_SOURCE_DIR"); env != nullptr && *env != '\0') return std::string(env);
        namespace fs = std::filesystem;
        std::error_code ec;
        for (fs::path at = fs::read_symlink("/proc/self/exe", ec).parent_path(); !at.empty(); at = at.parent_path()) {
            if (fs::exists(at / "CMakePresets.json", ec) && fs::is_directory(at / "content", ec)) return at.string();
            if (at == at.root_path()) break;
        }
        return std::string(".");
    }();
    return dir;
}

}  // namespace fm_support
