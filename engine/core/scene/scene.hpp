#pragma once
// Scenes: named groups of root objects. A named scene is made by the builder registered for its
// name in the scene catalogue; loads and unloads are asynchronous operations that the runtime
// carries out one at a time, each on a later frame than it was asked for. Objects made persistent
// live in a separate area that no scene change touches and that is not listed among the scenes.
#include "engine/lang/event.hpp"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class SceneObject;
class Runtime;
namespace detail {
struct SceneData;
}

enum class LoadSceneMode { Single = 0, Additive = 1 };

// A handle to a scene; stays safe to hold after the scene is unloaded (then not valid).
class Scene {
public:
    Scene() = default;
    // Loaded (or being built) and not unloaded since.
    bool IsValid() const noexcept;
    bool isLoaded() const noexcept;
    const std::string& name() const noexcept;
    int rootCount() const noexcept;
    std::vector<SceneObject*> GetRootObjects() const;
    // A new root object in this scene.
    SceneObject* CreateObject(std::string name = "New Object") const;
    // Whether this is the persistent area.
    bool isPersistentArea() const noexcept;
    // The scene's index in the build's scene list (SceneCatalog::BuildIndex); -1 for a scene made
    // in code or an invalid handle.
    int buildIndex() const;
    friend bool operator==(const Scene& a, const Scene& b) noexcept { return a.data_ == b.data_; }
    const std::shared_ptr<detail::SceneData>& data() const noexcept { return data_; }

private:
    friend class Runtime;
    friend class SceneObject;
    friend class Scenes;
    explicit Scene(std::shared_ptr<detail::SceneData> data) : data_(std::move(data)) {}
    std::shared_ptr<detail::SceneData> data_;
};

// Fills a new scene with its objects. Objects made in the builder get their steps only after the
// builder returns, when the scene becomes live.
using SceneBuilder = std::function<void(Scene scene)>;

class SceneCatalog {
public:
    // Registers (or replaces) the builder of a scene name. An empty name or an empty builder is an
    // argument error.
    static void Register(const std::string& name, SceneBuilder builder);
    static bool Unregister(const std::string& name);
    static bool Contains(const std::string& name);
    static std::vector<std::string> Names();
    static void Clear();
    // The builder, or an empty function.
    static SceneBuilder Find(const std::string& name);

    // The build's scene list: every registered name in the order it was first registered (the
    // content folder registers its scenes sorted by name). Replacing a builder keeps the index.
    // -1 for a name not registered.
    static int BuildIndex(const std::string& name);
    static int sceneCountInBuild();
    // Empty for an index outside the list.
    static std::string NameAtBuildIndex(int buildIndex);
};

// An asynchronous scene load or unload.
class LoadOperation {
public:
    bool isDone() const noexcept { return done_; }
    // 0 when queued, 0.9 while held back by allowSceneActivation, 1 when done.
    float progress() const noexcept { return progress_; }
    // When false, a load stops at progress 0.9 (and holds the queue) until set true.
    bool allowSceneActivation() const noexcept { return allowActivation_; }
    void SetAllowSceneActivation(bool allow) noexcept { allowActivation_ = allow; }
    // Empty on success; the reason when the operation failed.
    const std::string& error() const noexcept { return error_; }
    bool failed() const noexcept { return done_ && !error_.empty(); }
    // The scene loaded (or unloaded).
    Scene scene() const { return scene_; }
    const std::string& sceneName() const noexcept { return sceneName_; }
    // Raised once, when the operation is done (successful or not). A handler that throws is
    // reported; the handlers after it are skipped for that raise.
    sys::Event<LoadOperation&> completed;

private:
    friend class Runtime;
    enum class Kind { Load, Unload };
    Kind kind_ = Kind::Load;
    LoadSceneMode mode_ = LoadSceneMode::Single;
    std::string sceneName_;
    Scene scene_;
    std::int64_t requestFrame_ = 0;
    bool done_ = false;
    float progress_ = 0.0f;
    bool allowActivation_ = true;
    std::string error_;
};

class Scenes {
public:
    static std::shared_ptr<LoadOperation> LoadSceneAsync(const std::string& name,
                                                         LoadSceneMode mode = LoadSceneMode::Single);
    // The scene at that index of the build's list; an index outside it fails as an unknown name.
    static std::shared_ptr<LoadOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<LoadOperation> UnloadSceneAsync(const Scene& scene);
    static std::shared_ptr<LoadOperation> UnloadSceneAsync(const std::string& name);
    // A new empty, live scene added to the loaded scenes. A name that is empty or already loaded is
    // an argument error.
    static Scene CreateScene(const std::string& name);
    // Moves a root object (with its tree) into another loaded scene.
    static void MoveObjectToScene(SceneObject* object, const Scene& scene);
    static Scene GetActiveScene();
    // False when the scene is not loaded.
    static bool SetActiveScene(const Scene& scene);
    // Loaded scenes in load order (the persistent area is not among them).
    static int sceneCount();
    static Scene GetSceneAt(int index);
    // The first loaded scene of that name, or an invalid scene.
    static Scene GetSceneByName(const std::string& name);
    static Scene PersistentArea();

    // Handlers that throw are reported (the later handlers of that raise are skipped).
    // Raised after a scene has loaded and its objects got their creation steps.
    static sys::Event<Scene, LoadSceneMode>& sceneLoaded();
    // Raised after a scene's objects were destroyed and it left the loaded scenes.
    static sys::Event<Scene>& sceneUnloaded();
};

}  // namespace engine
