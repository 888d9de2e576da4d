#pragma once
// Scene and template files: JSON descriptions of object trees (see docs/scene-format.md).
// Reading is two steps: Parse checks the whole file (shape, component type names against the
// run-time type registry, member names, references) and builds nothing; Build makes the objects.
// A component type named in a file must be registered (SceneComponents::Register<T>() in its
// module's registration function): a described class deriving from engine::Component. Nothing
// else is created from a file.
#include "engine/core/scene/object.hpp"
#include "engine/core/scene/scene.hpp"
#include "engine/lang/maths.hpp"
#include "engine/lang/types.hpp"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// The component classes that scene files may name, and the reference kinds their members may hold.
class SceneComponents {
public:
    struct Entry {
        const sys::Type* type;
        std::function<Component*(SceneObject&)> add;  // adds a default-made component
    };
    // Makes the member value of a Ref<T> member from the object a reference names; throws
    // InvalidOperationException when the object has no such component.
    using RefMaker = std::function<sys::Any(SceneObject& target)>;

    template <class T>
    static void Register();

    static const Entry* Find(const sys::Type& type);
    // Every registered component class, by full name.
    static std::vector<const sys::Type*> Types();
    static const RefMaker* FindRef(std::type_index refType);

private:
    static void Add(Entry entry, std::type_index refType, RefMaker makeRef);
};

template <class T>
void SceneComponents::Register() {
    static_assert(std::is_base_of_v<Component, T>, "a scene component must derive from engine::Component");
    static_assert(sys::Described<T>, "a scene component must describe itself for the type registry");
    static_assert(!std::is_abstract_v<T> && std::is_default_constructible_v<T>,
                  "a scene component must be concrete and default-constructible");
    // Plain functions (the unary +), so each class adds no std::function instantiation of its own.
    Add(Entry{&sys::TypeOf<T>(), +[](SceneObject& object) -> Component* { return object.AddComponent<T>(); }},
        typeid(Ref<T>), +[](SceneObject& target) -> sys::Any {
            T* component = target.GetComponent<T>();
            if (!component)
                throw sys::InvalidOperationException("The object '" + target.name() + "' has no component " +
                                                     sys::TypeOf<T>().FullName() + ".");
            return sys::Any(Ref<T>(component));
        });
}

// Registers a component class for scene files when the program starts, provided the linker keeps
// the object file: for a test's own classes. A module's classes go in its registration function.
#define ENGINE_REGISTER_COMPONENT(...)                                                               \
    namespace {                                                                                      \
    [[maybe_unused]] const bool SYS_REGISTER_TYPE_CAT_(engineSceneComponent_, __LINE__) =            \
        (::engine::SceneComponents::Register<__VA_ARGS__>(), true);                                  \
    }

struct SceneFileTransform {
    sys::Vector3 position{0.0f, 0.0f, 0.0f};
    sys::Quaternion rotation{0.0f, 0.0f, 0.0f, 1.0f};
    sys::Vector3 scale{1.0f, 1.0f, 1.0f};
};

struct SceneFileComponent {
    const SceneComponents::Entry* entry = nullptr;
    bool enabled = true;
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    std::string where;  // "Root/Child: components[1] (Game.Spinner)", for messages
};

struct SceneFileObject {
    std::string name;
    std::string id;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    SceneFileTransform transform;
    std::vector<SceneFileComponent> components;
    std::vector<SceneFileObject> children;
    std::string path;  // names from the root joined by "/"
};

struct SceneFile {
    std::string source;  // the file (or text) it came from, for messages
    std::vector<SceneFileObject> objects;
};

class SceneFormat {
public:
    // FormatException "<source>: <what is wrong>" for anything that is not a valid description,
    // including an unknown component type, member or reference.
    static SceneFile Parse(std::string_view text, const std::string& source);
    // As Parse on a file's contents; a missing file is a FileNotFoundException.
    static SceneFile ReadFile(const std::filesystem::path& path);

    // Makes the file's root objects in the scene (or, for templates, in the template area) and
    // returns them. A member value that does not fit its member is a FormatException; the objects
    // made so far are destroyed again.
    static std::vector<SceneObject*> Build(const SceneFile& file, const Scene& scene);
    static std::vector<SceneObject*> BuildTemplates(const SceneFile& file);
};

}  // namespace engine
