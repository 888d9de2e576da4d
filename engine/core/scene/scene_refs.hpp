#pragma once
// References inside scene-file member values: a list of references, or a record that holds one.
// A member of type Ref<T> itself needs none of this (the builder sets it); a converter of a list
// or a record reads each {"$ref": "path"} or {"$ref": "#id"} it holds through SceneReferences,
// which works while a file is being built (see docs/scene-format.md).
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/scene/object.hpp"
#include "engine/core/scene/ref.hpp"
#include "engine/core/scene/transform.hpp"
#include "engine/lang/errors.hpp"
#include "engine/lang/json.hpp"

namespace engine {

class SceneReferences {
public:
    // The object a reference names in the file being built: FormatException for one that names
    // nothing there, InvalidOperationException when no file is being built.
    static SceneObject& Resolve(const nlohmann::ordered_json& ref);
    // {"$ref": "<names from the root joined by '/'>"}, or null for no target.
    static void Write(const Object* target, nlohmann::ordered_json& out);

    // null is an empty Ref; for a component class the target's first component of that class.
    template <class T>
    static Ref<T> Read(const nlohmann::ordered_json& in) {
        if (in.is_null()) return Ref<T>();
        SceneObject& object = Resolve(in);
        if constexpr (std::is_base_of_v<T, SceneObject>) {
            return Ref<T>(&object);
        } else if constexpr (std::is_same_v<T, Transform>) {
            return Ref<T>(&object.transform());
        } else {
            T* component = object.template GetComponent<T>();
            if (!component) {
                std::string name;
                if constexpr (sys::Described<T>) name = sys::TypeOf<T>().FullName();
                else name = sys::detail::CppTypeName<T>();
                throw sys::InvalidOperationException("The object '" + object.name() + "' has no component " + name + ".");
            }
            return Ref<T>(component);
        }
    }
};

// A list of references as one member value: a JSON array of references.
template <class T>
struct SceneRefList {
    std::vector<Ref<T>> items;
};

// The member `name` of T, a vector of references, authored as a JSON array of references.
template <class T, class V>
void DescribeRefList(sys::TypeBuilder<T>& t, const char* name, std::vector<Ref<V>> T::*member) {
    t.Property(
        name, [member](const T& x) { return SceneRefList<V>{x.*member}; },
        [member](T& x, SceneRefList<V> list) { x.*member = std::move(list.items); });
}

}  // namespace engine

template <class T>
struct sys::json::Converter<engine::SceneRefList<T>> {
    static void Write(const engine::SceneRefList<T>& value, Json& out, const Context&) {
        out = Json::array();
        for (const auto& ref : value.items) engine::SceneReferences::Write(ref.get(), out.emplace_back());
    }
    static void Read(const Json& in, engine::SceneRefList<T>& value, const Context&) {
        if (!in.is_array()) throw sys::FormatException("a list of references is a JSON array");
        value.items.clear();
        for (const auto& element : in) value.items.push_back(engine::SceneReferences::Read<T>(element));
    }
};
