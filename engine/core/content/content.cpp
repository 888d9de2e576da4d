/*
 * Maps asset names to files below one content root and loads them: resources as parsed JSON,
 * scenes as builders registered in the scene catalogue, templates as objects kept in a
 * process-wide cache. A name passes through CheckName before it is joined to the root, so its text
 * cannot climb out of the folder. The root is worked out afresh on each call, while a registered
 * builder keeps the path found at registration. The template cache is shared between threads
 * behind one mutex.
 */
#include "engine/core/content/content.hpp"

#include "engine/core/services/application.hpp"
#include "engine/core/content/files.hpp"
#include "engine/core/services/log.hpp"
#include "engine/core/scene/scene_format.hpp"
#include "engine/lang/errors.hpp"
#include "engine/lang/json.hpp"

#include <algorithm>
#include <map>
#include <mutex>
#include <unistd.h>

namespace fs = std::filesystem;

namespace engine {
namespace {

constexpr const char* kSceneSuffix = ".scene.json";
constexpr const char* kTemplateSuffix = ".template.json";

// Reads the Linux link to the running binary, so the working directory plays no part. An empty
// path means failure and makes Root skip its upward search.
fs::path ExecutableFolder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

// Checks a relative asset name: parts of letters, digits, "_", "-", "." and " " joined by "/";
// no empty part, no "." or ".." part, nothing absolute.
void CheckName(std::string_view name, const char* what) {
    auto fail = [&] {
        throw sys::ArgumentException(std::string("Not a valid ") + what + " name: '" + std::string(name) + "'.", "name");
    };
    if (name.empty()) fail();
    std::size_t start = 0;
    // The <= matters for a trailing slash: for "a/" the second round starts at 2, equal to the
    // size, finds an empty part and fails. With < that name would pass.
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") fail();
        for (char c : part) {
            bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                      c == '-' || c == '.' || c == ' ' || c == '+';
            if (!ok) fail();
        }
        start = end + 1;
    }
}

struct TemplateCache {
    std::mutex mutex;
    std::map<std::string, Ref<SceneObject>> templates;
};

// Allocated once and not deleted, so the cache outlives static destruction and can still be
// reached from other objects' destructors.
TemplateCache& Templates() {
    static TemplateCache* cache = new TemplateCache();
    return *cache;
}

}  // namespace

fs::path Content::Root() {
    if (auto value = Settings::Current().Get("content"); value && !value->empty()) return fs::path(*value);
    std::error_code ec;
    for (fs::path folder = ExecutableFolder(); !folder.empty(); folder = folder.parent_path()) {
        if (fs::is_directory(folder / "content", ec)) return folder / "content";
        // The parent of "/" is "/" again, so without this break the walk would not end.
        if (folder == folder.root_path()) break;
    }
    return fs::current_path(ec) / "content";
}

std::string Content::ResourceName(std::string_view resource) {
    std::string_view name = resource;
    if (name.starts_with("Resources/")) name.remove_prefix(10);
    // Drop the extension of the last part ("AppConfig.asset" -> "AppConfig").
    std::size_t slash = name.rfind('/');
    // Cuts at the last dot, and only inside the last part: "v1.2/App" stays whole and
    // "App.v2.asset" becomes "App.v2". A dot that opens the last part is kept, since cutting there
    // would leave an empty part.
    std::size_t dot = name.rfind('.');
    if (dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash) &&
        dot != (slash == std::string_view::npos ? 0 : slash + 1))
        name = name.substr(0, dot);
    CheckName(name, "resource");
    return std::string(name);
}

fs::path Content::ResourceFile(std::string_view resource) {
    return Root() / "Resources" / (ResourceName(resource) + ".json");
}

// A malformed name still throws ArgumentException here; false means a valid name without a regular
// file.
bool Content::ResourceExists(std::string_view resource) { return files::FileExists(ResourceFile(resource)); }

nlohmann::ordered_json Content::LoadResourceJson(std::string_view resource) {
    fs::path file = ResourceFile(resource);
    return sys::json::Parse(files::ReadAllText(file), file.string());
}

fs::path Content::SceneFile(std::string_view name) {
    CheckName(name, "scene");
    return Root() / "scenes" / (std::string(name) + kSceneSuffix);
}

fs::path Content::TemplateFile(std::string_view name) {
    CheckName(name, "template");
    return Root() / "templates" / (std::string(name) + kTemplateSuffix);
}

std::vector<std::string> Content::SceneNames() {
    std::vector<std::string> names;
    fs::path folder = Root() / "scenes";
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return names;
    const std::string suffix = kSceneSuffix;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        std::string file = entry.path().filename().string();
        // The size test drops a file called just ".scene.json", whose name would be empty.
        // Subfolders are not entered, so a scene such as "a/b" can be loaded by name but is not
        // listed.
        if (!entry.is_regular_file(ec) || file.size() <= suffix.size() || !file.ends_with(suffix)) continue;
        std::string name = file.substr(0, file.size() - suffix.size());
        try {
            CheckName(name, "scene");
            names.push_back(name);
        } catch (const sys::ArgumentException&) {
            Logger::Log(LogType::Warning, "engine.Content", "Ignoring the scene file '" + file + "': not a valid scene name.");
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> Content::RegisterScenes() {
    std::vector<std::string> names = SceneNames();
    for (const auto& name : names) {
        fs::path file = SceneFile(name);
        SceneCatalog::Register(name, [file](Scene scene) { SceneFormat::Build(SceneFormat::ReadFile(file), scene); });
    }
    return names;
}

SceneObject* Content::LoadTemplate(std::string_view name) {
    fs::path file = TemplateFile(name);
    auto& cache = Templates();
    // Held through reading and building, so two threads asking for one template build it once. The
    // mutex is not recursive: nothing called below may come back to LoadTemplate or
    // ForgetTemplates on this thread.
    std::lock_guard lock(cache.mutex);
    auto key = std::string(name);
    if (auto it = cache.templates.find(key); it != cache.templates.end()) {
        if (SceneObject* kept = it->second.get()) return kept;
        cache.templates.erase(it);  // the template area was torn down since
    }
    // The qualifier is needed because plain SceneFile means the member function inside Content.
    engine::SceneFile description = SceneFormat::ReadFile(file);
    if (description.objects.size() != 1)
        throw sys::FormatException(file.string() + ": a template file holds exactly one root object (found " +
                                   std::to_string(description.objects.size()) + ")");
    SceneObject* root = SceneFormat::BuildTemplates(description).front();
    // Stored only after the build succeeded, so a failed load leaves no entry and the next call
    // reads the file again.
    cache.templates[key] = Ref<SceneObject>(root);
    return root;
}

void Content::ForgetTemplates() {
    auto& cache = Templates();
    std::lock_guard lock(cache.mutex);
    cache.templates.clear();
}

}  // namespace engine
