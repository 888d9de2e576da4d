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

namespace engine {

class SceneObject;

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

}  // namespace engine
