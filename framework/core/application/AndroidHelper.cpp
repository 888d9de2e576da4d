/*
 * Works out two storage folders on first use and hands out copies of the kept paths. The getters
 * and the reset share one process-wide cache and hold its mutex for the whole call, so
 * simultaneous first callers compute a folder once. After ResetCache the next getter call queries
 * the engine again.
 */
#include "framework/core/application/AndroidHelper.hpp"

#include <mutex>
#include <optional>

#include "engine/core/content/files.hpp"
#include "engine/core/services/application.hpp"

namespace Quorvale {
namespace {

struct FolderCache {
    std::mutex mutex;
    std::optional<std::filesystem::path> external;
    std::optional<std::filesystem::path> internal;
};

FolderCache& TheCache() {
    static FolderCache cache;
    return cache;
}

}  // namespace

// A failing query (no data folder) propagates and keeps nothing.
std::filesystem::path AndroidHelper::AndroidExternalPath() {
    FolderCache& cache = TheCache();
    std::lock_guard lock(cache.mutex);
    if (!cache.external) {
        const std::string setting = engine::Settings::Current().GetString(ExternalPathSetting, "");
        // A relative setting is resolved against the working directory here, so a later directory
        // change does not move the kept path.
        std::filesystem::path folder = std::filesystem::absolute(
            setting.empty() ? engine::Application::PersistentDataPath() / "external" : std::filesystem::path(setting));
        engine::files::EnsureDirectory(folder);
        // Stored only after EnsureDirectory has returned, so an exception there leaves the cache
        // empty.
        cache.external = folder;
    }
    return *cache.external;
}

std::filesystem::path AndroidHelper::AndroidInternalPath() {
    FolderCache& cache = TheCache();
    std::lock_guard lock(cache.mutex);
    if (!cache.internal) cache.internal = std::filesystem::absolute(engine::Application::PersistentDataPath());
    return *cache.internal;
}

void AndroidHelper::ResetCache() {
    FolderCache& cache = TheCache();
    std::lock_guard lock(cache.mutex);
    cache.external.reset();
    cache.internal.reset();
}

}  // namespace Quorvale
