/*
 * Implements scene handles, the catalog of scene builders and the scene calls that go to the
 * current Runtime. A Scene shares its data and may be empty, so its queries test for that first.
 * The catalog is a map from name to builder plus a list giving the build order; Register,
 * Unregister and Clear change both together, so the two hold the same names. Loading by index
 * turns the index into a name and then follows the path by name.
 */
#include "engine/core/scene/scene.hpp"

#include "engine/core/time/runtime.hpp"
#include "engine/lang/errors.hpp"

#include <algorithm>

namespace engine {

// ---- Scene ----

bool Scene::IsValid() const noexcept { return data_ && data_->loaded && !data_->templateArea; }
// Stricter than IsValid: a scene still being built is valid but not yet live, so it does not count
// as loaded.
bool Scene::isLoaded() const noexcept { return data_ && data_->loaded && data_->live && !data_->templateArea; }

const std::string& Scene::name() const noexcept {
    // Static, so the returned reference stays good after the call for a handle without data.
    static const std::string none;
    return data_ ? data_->name : none;
}

int Scene::rootCount() const noexcept { return data_ ? static_cast<int>(data_->roots.size()) : 0; }

std::vector<SceneObject*> Scene::GetRootObjects() const {
    std::vector<SceneObject*> out;
    if (!data_) return out;
    // Roots no longer alive are left out, while rootCount() takes the whole list's size.
    for (const auto& r : data_->roots)
        if (r->IsAlive()) out.push_back(r.get());
    return out;
}

SceneObject* Scene::CreateObject(std::string name) const { return SceneObject::Create(std::move(name), *this); }

bool Scene::isPersistentArea() const noexcept { return data_ && data_->persistentArea; }

// ---- SceneCatalog ----

namespace {
// Built on first use, so a registration made during static initialization finds it ready. The map
// sorts by name, so Names() returns alphabetical order, not build order.
std::map<std::string, SceneBuilder>& Catalog() {
    static std::map<std::string, SceneBuilder> catalog;
    return catalog;
}
// Names in the order they were first registered: the build's scene list.
std::vector<std::string>& BuildOrder() {
    static std::vector<std::string> order;
    return order;
}
}  // namespace

void SceneCatalog::Register(const std::string& name, SceneBuilder builder) {
    if (name.empty()) throw sys::ArgumentException("A scene name cannot be empty.", "name");
    if (!builder) throw sys::ArgumentNullException("builder");
    // Registering a name again replaces its builder but keeps its place. Registering "Menu",
    // "Game" and "Menu" again leaves "Menu" at 0 and "Game" at 1.
    auto [it, added] = Catalog().insert_or_assign(name, std::move(builder));
    if (added) BuildOrder().push_back(name);
}

bool SceneCatalog::Unregister(const std::string& name) {
    // Later scenes move down one: removing index 0 of three turns 1 and 2 into 0 and 1, so a build
    // index should not be kept across this call.
    std::erase(BuildOrder(), name);
    return Catalog().erase(name) > 0;
}
bool SceneCatalog::Contains(const std::string& name) { return Catalog().count(name) > 0; }

std::vector<std::string> SceneCatalog::Names() {
    std::vector<std::string> out;
    for (const auto& [name, builder] : Catalog()) out.push_back(name);
    return out;
}

void SceneCatalog::Clear() {
    Catalog().clear();
    BuildOrder().clear();
}

int SceneCatalog::BuildIndex(const std::string& name) {
    const auto& order = BuildOrder();
    auto it = std::find(order.begin(), order.end(), name);
    return it == order.end() ? -1 : static_cast<int>(it - order.begin());
}

int SceneCatalog::sceneCountInBuild() { return static_cast<int>(BuildOrder().size()); }

std::string SceneCatalog::NameAtBuildIndex(int buildIndex) {
    const auto& order = BuildOrder();
    // Register refuses empty names, so an empty result can only mean an index outside the list.
    if (buildIndex < 0 || buildIndex >= static_cast<int>(order.size())) return {};
    return order[static_cast<std::size_t>(buildIndex)];
}

// Also -1 for a valid scene whose name is not in the catalog.
int Scene::buildIndex() const { return IsValid() ? SceneCatalog::BuildIndex(name()) : -1; }

std::shared_ptr<LoadOperation> Scenes::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    // With three scenes registered, index 7 gives an empty name here and is queued as "#7".
    std::string name = SceneCatalog::NameAtBuildIndex(buildIndex);
    // An index outside the build fails as an unknown name does, with the index in the reason.
    return LoadSceneAsync(name.empty() ? "#" + std::to_string(buildIndex) : name, mode);
}

SceneBuilder SceneCatalog::Find(const std::string& name) {
    auto it = Catalog().find(name);
    // Returns a copy, which stays usable if the entry is later replaced or removed. An unknown
    // name gives an empty builder, which must be tested before it is called.
    return it == Catalog().end() ? SceneBuilder() : it->second;
}

// ---- Scenes ----

std::shared_ptr<LoadOperation> Scenes::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    return Runtime::Current().QueueLoad(name, mode);
}

std::shared_ptr<LoadOperation> Scenes::UnloadSceneAsync(const Scene& scene) {
    return Runtime::Current().QueueUnload(scene.name(), scene.data());
}

std::shared_ptr<LoadOperation> Scenes::UnloadSceneAsync(const std::string& name) {
    // When no loaded scene has the name, the handle is empty, and the name is still passed so that
    // the request says what was asked for.
    Scene scene = GetSceneByName(name);
    return Runtime::Current().QueueUnload(name, scene.data());
}

Scene Scenes::CreateScene(const std::string& name) { return Runtime::Current().CreateScene(name); }

void Scenes::MoveObjectToScene(SceneObject* object, const Scene& scene) {
    if (!object || !object->IsAlive()) throw sys::ArgumentNullException("object");
    // A child is owned by its parent, not by a scene's root list, so it cannot be moved alone.
    if (object->parent()) throw sys::ArgumentException("Only root objects can be moved to another scene.", "object");
    if (!scene.IsValid() || scene.isPersistentArea())
        throw sys::ArgumentException("The target scene is not a loaded scene.", "scene");
    Runtime::Current().MoveToScene(object, scene.data().get());
}

Scene Scenes::GetActiveScene() { return Runtime::Current().ActiveScene(); }
bool Scenes::SetActiveScene(const Scene& scene) { return Runtime::Current().SetActiveScene(scene); }

int Scenes::sceneCount() { return static_cast<int>(Runtime::Current().loadedScenes().size()); }

Scene Scenes::GetSceneAt(int index) {
    const auto& scenes = Runtime::Current().loadedScenes();
    if (index < 0 || index >= static_cast<int>(scenes.size()))
        throw sys::ArgumentOutOfRangeException("index", "The scene index is out of range.");
    return Scene(scenes[static_cast<std::size_t>(index)]);
}

// The first match in the loaded list wins when several scenes share the name.
Scene Scenes::GetSceneByName(const std::string& name) {
    for (const auto& s : Runtime::Current().loadedScenes())
        if (s->name == name) return Scene(s);
    return Scene();
}

Scene Scenes::PersistentArea() { return Scene(Runtime::Current().persistentArea()); }

sys::Event<Scene, LoadSceneMode>& Scenes::sceneLoaded() { return Runtime::Current().sceneLoaded; }
sys::Event<Scene>& Scenes::sceneUnloaded() { return Runtime::Current().sceneUnloaded; }

}  // namespace engine
