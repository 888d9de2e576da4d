#pragma once
// The content folder: the application's assets as files. Layout under the root:
//   scenes/<Name>.scene.json         scenes, registered into the scene catalogue by name
//   templates/<Name>.template.json   object templates, copied into scenes with Instantiate
//   Resources/<name>.json            built-in resources, loaded by resource name
// The root is the setting "content" (--content DIR, FENNMOOR_CONTENT), else the first "content"
// folder found walking up from the executable's folder, else ./content.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/lang/errors.hpp"
#include "engine/lang/json.hpp"

namespace engine {

class SceneObject;

// The two hooks of a data asset: just before it is stored and just after it has been read.
// Resources loaded with Content::LoadResource get OnAfterRead; OnBeforeStore is for the tools that
// write assets.
class ISerialisationHooks {
public:
    virtual ~ISerialisationHooks() = default;
    virtual void OnBeforeStore() = 0;
    virtual void OnAfterRead() = 0;
};

class Content {
public:
    static std::filesystem::path Root();

    // The file of a built-in resource. Both forms name the same file: the resource name
    // "Configuration/AppConfig" and the asset path "Resources/Configuration/AppConfig.asset" (the
    // "Resources/" prefix and any extension dropped) -> <root>/Resources/Configuration/AppConfig.json.
    // A name that could leave the folder ("..", absolute, "\", empty parts) is an ArgumentException.
    static std::filesystem::path ResourceFile(std::string_view resource);
    // "Resources/Configuration/AppConfig.asset" -> "Configuration/AppConfig".
    static std::string ResourceName(std::string_view resource);
    static bool ResourceExists(std::string_view resource);
    // The parsed JSON of a resource. A missing file is a FileNotFoundException, bad JSON a
    // FormatException; both name the file.
    static nlohmann::ordered_json LoadResourceJson(std::string_view resource);
    // A resource read into a registered class through its member table, then its after-read hook.
    // Errors as LoadResourceJson; a value that does not fit is a FormatException naming the file.
    template <class T>
    static T LoadResource(std::string_view resource, const sys::json::Options& options = {});

    // <root>/scenes/<name>.scene.json and <root>/templates/<name>.template.json. Names are
    // letters, digits, "_", "-", "." and "/" between parts; anything else is an ArgumentException.
    static std::filesystem::path SceneFile(std::string_view name);
    static std::filesystem::path TemplateFile(std::string_view name);
    // Names of the scene files present, sorted.
    static std::vector<std::string> SceneNames();

    // Registers every scene file into the scene catalogue under its name; the file is read when
    // the scene is built, so a broken file fails that load (with its reason) and nothing else.
    // Returns the names registered.
    static std::vector<std::string> RegisterScenes();

    // The template's root object in the template area, read on first use and kept for the run.
    // Errors name the file (FileNotFoundException, FormatException).
    static SceneObject* LoadTemplate(std::string_view name);
    // Forgets the templates read so far (they stay in the template area until it is torn down).
    static void ForgetTemplates();
};

template <class T>
T Content::LoadResource(std::string_view resource, const sys::json::Options& options) {
    nlohmann::ordered_json json = LoadResourceJson(resource);
    T value{};
    try {
        sys::json::Populate(value, json, options);
    } catch (const std::exception& e) {
        throw sys::FormatException(ResourceFile(resource).string() + ": " + e.what());
    }
    if constexpr (std::is_base_of_v<ISerialisationHooks, T>) value.OnAfterRead();
    return value;
}

}  // namespace engine
