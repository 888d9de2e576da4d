/*
 * Loads the build configuration from a JSON resource into a described object and serves its values
 * from one shared instance. FindConfiguration does the loading and caching under a mutex;
 * Configuration turns its null into an exception, and the single-value accessors go through
 * Configuration. Describe ties the fields to the names that the JSON layer and the debug text use.
 */
#include "framework/core/application/ApplicationHelper.hpp"

#include <atomic>
#include <mutex>

#include "engine/core/content/content.hpp"
#include "engine/lang/json.hpp"
#include "framework/collections/types/TypeHelper.hpp"

namespace Quorvale {

// A field left out here is unknown to the type description, and the strings must keep the asset's
// spelling even if a C++ member is renamed.
void ApplicationConfiguration::Describe(sys::TypeBuilder<ApplicationConfiguration>& t) {
    t.Named("Quorvale.ApplicationConfiguration", "Quorvale");
    t.Field("CurrentPlatform", &ApplicationConfiguration::CurrentPlatform);
    t.Field("CurrentPlatformIndex", &ApplicationConfiguration::CurrentPlatformIndex);
    t.Field("CurrentPlatformName", &ApplicationConfiguration::CurrentPlatformName);
    t.Field("bundleIdentififer", &ApplicationConfiguration::bundleIdentififer);
    t.Field("bundleVersion", &ApplicationConfiguration::bundleVersion);
    t.Field("buildNumber", &ApplicationConfiguration::buildNumber);
    t.Field("branch", &ApplicationConfiguration::branch);
    t.Field("commitHash", &ApplicationConfiguration::commitHash);
}

std::string ApplicationConfiguration::ToString() const { return TypeHelper::GetDebugString(*this); }

namespace {

// The mutex guards the pointer; the counter is atomic because LoadCount reads it without the lock.
struct Cache {
    std::mutex mutex;
    std::shared_ptr<ApplicationConfiguration> configuration;
    std::atomic<int> loads{0};
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

}  // namespace

std::shared_ptr<ApplicationConfiguration> ApplicationHelper::Configuration() {
    auto configuration = FindConfiguration();
    // Null means only that the resource is absent; a failure to read or parse it has already
    // thrown.
    if (!configuration) {
        throw MissingComponentException("Failed to load application-configuration '" +
                                        engine::Content::ResourceName(assetResourcesPath) + "'.");
    }
    return configuration;
}

// The lock is held through the load, so simultaneous first callers share one read. They receive
// the kept object itself, not a copy, so a change made through the pointer shows up for later
// readers.
std::shared_ptr<ApplicationConfiguration> ApplicationHelper::FindConfiguration() {
    Cache& cache = TheCache();
    std::lock_guard lock(cache.mutex);
    if (cache.configuration) return cache.configuration;
    if (!engine::Content::ResourceExists(assetResourcesPath)) return nullptr;
    nlohmann::ordered_json json = engine::Content::LoadResourceJson(assetResourcesPath);
    auto configuration = KilnScriptableObject::CreateInstance<ApplicationConfiguration>();
    // Fills a local object first; if a member fails to convert, the half-filled object is dropped
    // and the cache stays empty.
    try {
        sys::json::Populate(*configuration, json);
    } catch (const std::exception& e) {
        throw sys::FormatException(engine::Content::ResourceFile(assetResourcesPath).string() + ": " + e.what());
    }
    ++cache.loads;
    cache.configuration = std::move(configuration);
    return cache.configuration;
}

// Pointers handed out earlier keep the old object alive, and the load count goes on from its
// current value.
void ApplicationHelper::ResetCache() {
    Cache& cache = TheCache();
    std::lock_guard lock(cache.mutex);
    cache.configuration.reset();
}

int ApplicationHelper::LoadCount() { return TheCache().loads.load(); }

ApplicationConfiguration::Platform ApplicationHelper::CurrentPlatform() { return Configuration()->CurrentPlatform; }
int ApplicationHelper::CurrentPlatformIndex() { return Configuration()->CurrentPlatformIndex; }
std::string ApplicationHelper::CurrentPlatformName() { return Configuration()->CurrentPlatformName; }
std::string ApplicationHelper::CurrentBranch() { return Configuration()->branch; }
std::string ApplicationHelper::CurrentCommitHash() { return Configuration()->commitHash; }
std::string ApplicationHelper::BundleIdentifier() { return Configuration()->bundleIdentififer; }
std::string ApplicationHelper::BundleVersion() { return Configuration()->bundleVersion; }
std::string ApplicationHelper::BuildNumber() { return Configuration()->buildNumber; }

}  // namespace Quorvale
