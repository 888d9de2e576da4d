/*
 * Turns JSON descriptions of object trees into objects, and writes a reference to a live object
 * back out as a path. Parser takes the text apart into plain SceneFile structs, noting ids and
 * paths on the way, and then checks the component members against the registration table. Builder
 * walks those structs in four passes (objects, components, member values, active flags) and uses a
 * Parser of its own for the id and path lookups. Component types have to be registered before a
 * file that names them is parsed. While member values are read, a thread-local pointer to the
 * current Builder lets references nested inside a value find their objects.
 */
#include "engine/core/scene/scene_format.hpp"

#include <algorithm>

#include "engine/core/scene/scene_refs.hpp"

#include "engine/core/content/files.hpp"
#include "engine/core/time/runtime.hpp"
#include "engine/core/scene/transform.hpp"
#include "engine/lang/errors.hpp"
#include "engine/lang/json.hpp"

#include <cmath>
#include <map>
#include <mutex>
#include <set>

namespace engine {

using Json = nlohmann::ordered_json;

// ---- component registrations

namespace {

// Entries are keyed by the address of the type description, reference makers by the C++ type of
// the Ref member. SceneObject and Transform references are put in by the constructor, so members
// of those kinds work without any registration.
struct ComponentTable {
    std::mutex mutex;
    std::map<const sys::Type*, SceneComponents::Entry> entries;
    std::map<std::type_index, SceneComponents::RefMaker> refs;
    ComponentTable() {
        refs.emplace(typeid(Ref<SceneObject>), [](SceneObject& target) { return sys::Any(Ref<SceneObject>(&target)); });
        refs.emplace(typeid(Ref<Transform>),
                     [](SceneObject& target) { return sys::Any(Ref<Transform>(&target.transform())); });
    }
};

// Built on first use, so registrations that run during static initialisation find it ready
// whatever the order of the object files. It is not destroyed at exit, so lookups made by late
// destructors still work.
ComponentTable& Table() {
    static ComponentTable* table = new ComponentTable();
    return *table;
}

}  // namespace

// Registering a type again overwrites its entry in place, so pointers handed out earlier keep
// pointing at the current entry.
void SceneComponents::Add(Entry entry, std::type_index refType, RefMaker makeRef) {
    auto& table = Table();
    std::lock_guard lock(table.mutex);
    // std::move is just a cast here, so the key is read from entry before the assignment empties
    // it.
    table.entries[entry.type] = std::move(entry);
    table.refs[refType] = std::move(makeRef);
}

// The pointer outlives the lock: std::map nodes do not move when others are inserted, and nothing
// here erases one. Parsed components keep it in SceneFileComponent::entry until they are built.
const SceneComponents::Entry* SceneComponents::Find(const sys::Type& type) {
    auto& table = Table();
    std::lock_guard lock(table.mutex);
    auto it = table.entries.find(&type);
    return it == table.entries.end() ? nullptr : &it->second;
}

std::vector<const sys::Type*> SceneComponents::Types() {
    auto& table = Table();
    std::lock_guard lock(table.mutex);
    std::vector<const sys::Type*> types;
    for (const auto& [type, entry] : table.entries) types.push_back(type);
    // The map is ordered by address, which can differ from run to run; sorting by name gives
    // callers a stable order.
    std::sort(types.begin(), types.end(), [](const sys::Type* a, const sys::Type* b) { return a->FullName() < b->FullName(); });
    return types;
}

// Null means that the member type is not a reference kind. CheckValues and Builder::Fill both use
// that as the test for whether a member takes a "$ref".
const SceneComponents::RefMaker* SceneComponents::FindRef(std::type_index refType) {
    auto& table = Table();
    std::lock_guard lock(table.mutex);
    auto it = table.refs.find(refType);
    return it == table.refs.end() ? nullptr : &it->second;
}

// ---- parsing

namespace {

constexpr int kFormat = 1;
const sys::json::Options kJsonOptions{};

// Serves one file. ParseObject fills ids_ and pathCounts_, and the reference checks read them, so
// the whole tree has to be parsed before a reference is looked up.
class Parser {
public:
    explicit Parser(std::string source) : source_(std::move(source)) {}

    // With source "a.json" and where "'Root'", the text is "a.json: 'Root': ..."; an empty where
    // drops the middle part. Being noreturn, it lets callers go on without an else branch.
    [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
        throw sys::FormatException(source_ + ": " + (where.empty() ? "" : where + ": ") + what);
    }

    // The walks below recurse once per level of "children"; each level is two levels of JSON, so
    // the parser's depth limit bounds them (and the builder's) to half of it.
    SceneFile Run(std::string_view text) {
        // Outside the try block, so an exception from the parse itself reaches the caller
        // unchanged; the handler below covers the walk over the parsed tree.
        Json root = sys::json::Parse(text, source_);
        try {
            return Read(root);
        } catch (const nlohmann::json::exception& e) {
            Fail("", "not a scene description (error " + std::to_string(e.id) + ")");
        }
    }

private:
    SceneFile Read(Json& root) {
        if (!root.is_object()) Fail("", "the file must hold a JSON object");
        CheckKeys(root, {"format", "objects"}, "");
        // A missing "format" is accepted as the current one. The contains test has to come first,
        // here and below: operator[] on a mutable object would insert a null for a missing key,
        // and on a const object it is undefined.
        if (root.contains("format") && root["format"] != kFormat)
            Fail("", "unknown format " + root["format"].dump() + " (this program reads format 1)");
        if (!root.contains("objects") || !root["objects"].is_array()) Fail("", "\"objects\" must be an array");

        SceneFile file;
        file.source = source_;
        Json& objects = root["objects"];
        for (std::size_t i = 0; i < objects.size(); ++i)
            file.objects.push_back(ParseObject(objects[i], "", "objects[" + std::to_string(i) + "]"));
        // A second walk, because a reference may name an object that stands further down the file
        // than the component holding it.
        for (const auto& object : file.objects) CheckValues(object);
        return file;
    }

    // Refusing unknown keys turns a misspelt optional key, say "postion", into an error instead of
    // a silently kept default.
    void CheckKeys(const Json& object, std::initializer_list<const char*> allowed, const std::string& where) const {
        for (const auto& [key, value] : object.items()) {
            bool known = false;
            for (const char* a : allowed) known = known || key == a;
            if (!known) Fail(where, "unknown key \"" + key + "\"");
        }
    }

    static std::string Describe(const std::string& path, const std::string& fallback) {
        return path.empty() ? fallback : "'" + path + "'";
    }

    // The length must match exactly: Floats<3> refuses arrays of two or four numbers.
    template <std::size_t N>
    std::array<float, N> Floats(const Json& value, const std::string& where, const char* what) const {
        if (!value.is_array() || value.size() != N)
            Fail(where, std::string("\"") + what + "\" must be an array of " + std::to_string(N) + " numbers");
        std::array<float, N> out{};
        for (std::size_t i = 0; i < N; ++i) {
            if (!value[i].is_number()) Fail(where, std::string("\"") + what + "\" must hold numbers only");
            double d = value[i].get<double>();
            // The limit lies just below the largest float (about 3.4028e38), so the cast below
            // cannot overflow: 3.5e38 is refused although it fits a double.
            if (!std::isfinite(d) || std::fabs(d) > 3.4e38) Fail(where, std::string("\"") + what + "\" holds a number out of range");
            out[i] = static_cast<float>(d);
        }
        return out;
    }

    // Takes the description apart: component values are moved out, never copied.
    SceneFileObject ParseObject(Json& json, const std::string& parentPath, const std::string& at) {
        // Until the name is known, messages locate the object by parent and index, as in "'Root'
        // children[1]"; after that by its own path, as in "'Root/Arm'".
        std::string where = parentPath.empty() ? at : "'" + parentPath + "' " + at;
        if (!json.is_object()) Fail(where, "an object description must be a JSON object");
        SceneFileObject object;
        if (!json.contains("name") || !json["name"].is_string()) Fail(where, "\"name\" must be a text");
        object.name = json["name"].get<std::string>();
        object.path = parentPath.empty() ? object.name : parentPath + "/" + object.name;
        where = "'" + object.path + "'";
        CheckKeys(json, {"name", "id", "tag", "layer", "active", "transform", "components", "children"}, where);
        // The first object of a path makes the count 1, a sibling of the same name makes it 2.
        // Equal names are allowed; TargetPath refuses a reference by such a path.
        ++pathCounts_[object.path];
        if (json.contains("id")) {
            // An empty id is refused because the empty string in SceneFileObject::id stands for
            // "no id".
            if (!json["id"].is_string() || json["id"].get<std::string>().empty()) Fail(where, "\"id\" must be a non-empty text");
            object.id = json["id"].get<std::string>();
            // Ids are unique across the whole file, not just among siblings; emplace reports a
            // repeat by returning false.
            if (!ids_.emplace(object.id, object.path).second) Fail(where, "the id \"" + object.id + "\" is used twice");
        }
        if (json.contains("tag")) {
            if (!json["tag"].is_string()) Fail(where, "\"tag\" must be a text");
            object.tag = json["tag"].get<std::string>();
        }
        if (json.contains("layer")) {
            const Json& layer = json["layer"];
            // The integer test comes first because get would cut 3.5 down to 3. The range is
            // checked at 64 bits, before the narrowing to int, so a huge value cannot wrap into 0
            // to 31.
            if (!layer.is_number_integer() || layer.get<std::int64_t>() < 0 || layer.get<std::int64_t>() > 31)
                Fail(where, "\"layer\" must be a whole number from 0 to 31");
            object.layer = layer.get<int>();
        }
        if (json.contains("active")) {
            if (!json["active"].is_boolean()) Fail(where, "\"active\" must be true or false");
            object.active = json["active"].get<bool>();
        }
        if (json.contains("transform")) ParseTransform(json["transform"], where, object.transform);
        if (json.contains("components")) {
            Json& components = json["components"];
            if (!components.is_array()) Fail(where, "\"components\" must be an array");
            for (std::size_t i = 0; i < components.size(); ++i)
                object.components.push_back(ParseComponent(components[i], where + " components[" + std::to_string(i) + "]"));
        }
        if (json.contains("children")) {
            Json& children = json["children"];
            if (!children.is_array()) Fail(where, "\"children\" must be an array");
            // Passing this object's path down is what makes the child's path: "Root" and "Arm"
            // give "Root/Arm".
            for (std::size_t i = 0; i < children.size(); ++i)
                object.children.push_back(ParseObject(children[i], object.path, "children[" + std::to_string(i) + "]"));
        }
        return object;
    }

    // Keys left out keep the defaults already in out: position zero, no rotation, scale one.
    void ParseTransform(const Json& json, const std::string& where, SceneFileTransform& out) const {
        if (!json.is_object()) Fail(where, "\"transform\" must be a JSON object");
        CheckKeys(json, {"position", "rotation", "eulerAngles", "scale"}, where + " transform");
        if (json.contains("position")) {
            auto p = Floats<3>(json["position"], where, "position");
            out.position = {p[0], p[1], p[2]};
        }
        if (json.contains("rotation") && json.contains("eulerAngles"))
            Fail(where, "give \"rotation\" or \"eulerAngles\", not both");
        if (json.contains("rotation")) {
            auto r = Floats<4>(json["rotation"], where, "rotation");
            // The four numbers go to the constructor in file order and are not normalised here;
            // [0, 0, 0, 1] equals the default rotation.
            out.rotation = sys::Quaternion(r[0], r[1], r[2], r[3]);
        }
        if (json.contains("eulerAngles")) {
            auto e = Floats<3>(json["eulerAngles"], where, "eulerAngles");
            // Angles are converted at once, so the builder has a single form of rotation to apply.
            out.rotation = sys::Quaternion::Euler(sys::Vector3(e[0], e[1], e[2]));
        }
        if (json.contains("scale")) {
            auto s = Floats<3>(json["scale"], where, "scale");
            out.scale = {s[0], s[1], s[2]};
        }
    }

    SceneFileComponent ParseComponent(Json& json, const std::string& where) const {
        if (!json.is_object()) Fail(where, "a component description must be a JSON object");
        CheckKeys(json, {"type", "enabled", "values"}, where);
        if (!json.contains("type") || !json["type"].is_string()) Fail(where, "\"type\" must be a text");
        std::string typeName = json["type"].get<std::string>();
        // Two lookups with separate messages: the type registry may know a class that was not
        // registered as a scene component.
        const sys::Type* type = sys::TypeRegistry::Instance().FindByName(typeName);
        if (!type) Fail(where, "unknown component type '" + typeName + "'");
        SceneFileComponent component;
        component.entry = SceneComponents::Find(*type);
        if (!component.entry) Fail(where, "the type '" + typeName + "' is not a registered component type");
        // Stored with the component because Builder reports bad values later, when the JSON
        // position is gone.
        component.where = where + " (" + typeName + ")";
        if (json.contains("enabled")) {
            if (!json["enabled"].is_boolean()) Fail(component.where, "\"enabled\" must be true or false");
            component.enabled = json["enabled"].get<bool>();
        }
        if (json.contains("values")) {
            if (!json["values"].is_object()) Fail(component.where, "\"values\" must be a JSON object");
            // The move empties this part of the JSON tree, so a description can be parsed once.
            // Without "values" the component keeps its default empty object, and the loops over it
            // do nothing.
            component.values = std::move(json["values"]);
        }
        return component;
    }

    // Checks names and references, not whether a plain value fits its member; that shows up in
    // Builder::Fill. References nested inside a list or structure are not seen here either and are
    // resolved during the build.
    void CheckValues(const SceneFileObject& object) const {
        for (const auto& component : object.components) {
            const sys::Type& type = *component.entry->type;
            for (const auto& [key, value] : component.values.items()) {
                const sys::Member* member = FindMember(type, key);
                if (!member) Fail(component.where, "unknown member '" + key + "'");
                if (!member->CanWrite()) Fail(component.where, "the member '" + key + "' cannot be written");
                // Cases: {"$ref": "Root"} on a number member fails, 5 on a reference member fails,
                // and null on a reference member passes.
                bool isRef = SceneComponents::FindRef(member->ValueType()) != nullptr;
                bool refValue = value.is_object() && value.contains("$ref");
                if (refValue && !isRef) Fail(component.where, "the member '" + key + "' does not hold a reference");
                if (isRef && !refValue && !value.is_null())
                    Fail(component.where, "the member '" + key + "' takes {\"$ref\": \"path\"} or null");
                // The path is discarded; the call is made for its failure when the target is
                // unknown or ambiguous.
                if (refValue) ResolveTarget(value, component.where + " member '" + key + "'");
            }
        }
        for (const auto& child : object.children) CheckValues(child);
    }

public:
    // Serialised names take precedence: the type's own lookup is asked just when no member is
    // serialised under the key.
    static const sys::Member* FindMember(const sys::Type& type, const std::string& key) {
        for (const auto& member : type.Members())
            if (member.SerialisedName() == key) return &member;
        return type.FindMember(key);
    }

    // The path of the object a {"$ref": ...} names: "#id" or a path of names from a root.
    std::string ResolveTarget(const Json& ref, const std::string& where) const {
        std::string error;
        std::string path = TargetPath(ref, error);
        if (!error.empty()) Fail(where, error);
        return path;
    }
    // The same, with the reason in `error` when there is no such object.
    std::string TargetPath(const Json& ref, std::string& error) const {
        // The size test refuses extra keys next to "$ref", such as {"$ref": "Root", "x": 1}.
        if (!ref.is_object() || ref.size() != 1 || !ref.contains("$ref") || !ref["$ref"].is_string()) {
            error = "a reference is {\"$ref\": \"path\"} or {\"$ref\": \"#id\"}";
            return {};
        }
        std::string target = ref["$ref"].get<std::string>();
        // "#arm" is looked up as the id "arm", without the mark; text without the mark is taken as
        // a path.
        if (target.starts_with("#")) {
            auto it = ids_.find(target.substr(1));
            if (it == ids_.end()) error = "no object in this file has the id \"" + target.substr(1) + "\"";
            return it == ids_.end() ? std::string() : it->second;
        }
        auto it = pathCounts_.find(target);
        if (it == pathCounts_.end()) error = "no object in this file has the path '" + target + "'";
        else if (it->second > 1) error = "the path '" + target + "' names more than one object; give the target an id";
        // An ambiguous or unknown path is returned too, so callers have to test error and not the
        // result.
        return target;
    }

private:
    std::string source_;
    std::map<std::string, std::string> ids_;     // id -> path
    std::map<std::string, int> pathCounts_;      // path -> objects with it
    // Builder fills the tables itself from the parsed structs, without running a parse.
    friend class Builder;
};

// Makes the objects of one parsed file; a null scene means templates. It holds the file by
// reference and keys made_ and added_ by the addresses of its descriptions, so the file must stay
// alive and unmodified until Run returns.
class Builder {
public:
    Builder(const SceneFile& file, const Scene* scene) : file_(file), scene_(scene), parser_(file.source) {}

    std::vector<SceneObject*> Run() {
        // The parser's tables again, for the references.
        for (const auto& object : file_.objects) Index(object);
        std::vector<SceneObject*> roots;
        try {
            // Each pass covers the whole file before the next begins. Fill can then point at any
            // object, and ask it for any described component, regardless of their order in the
            // file.
            for (const auto& object : file_.objects) roots.push_back(Make(object, nullptr));
            for (const auto& object : file_.objects) AddComponents(object);
            for (const auto& object : file_.objects) Fill(object);
            for (const auto& object : file_.objects) Activate(object);
        } catch (...) {
            for (SceneObject* root : roots) DestroyImmediate(root);
            throw;
        }
        return roots;
    }

private:
    // Has to count paths the way ParseObject does, so that a reference accepted while parsing
    // resolves the same way here.
    void Index(const SceneFileObject& object) {
        ++parser_.pathCounts_[object.path];
        if (!object.id.empty()) parser_.ids_.emplace(object.id, object.path);
        for (const auto& child : object.children) Index(child);
    }

    SceneObject* Make(const SceneFileObject& description, SceneObject* parent) {
        // A child is created under its parent and takes no scene argument; a root goes into the
        // given scene or, without one, becomes a template.
        SceneObject* object = parent    ? Runtime::Current().CreateChild(description.name, *parent)
                              : scene_ ? SceneObject::Create(description.name, *scene_)
                                       : SceneObject::CreateTemplate(description.name);
        object->SetTag(description.tag);
        object->SetLayer(description.layer);
        Transform& transform = object->transform();
        transform.SetLocalPosition(description.transform.position);
        transform.SetLocalRotation(description.transform.rotation);
        transform.SetLocalScale(description.transform.scale);
        byPath_.emplace(description.path, object);
        made_.emplace(&description, object);
        for (const auto& child : description.children) Make(child, object);
        return object;
    }

    // Every component first, so that a reference may name a component further down the file.
    void AddComponents(const SceneFileObject& description) {
        SceneObject* object = made_.at(&description);
        // Keyed by description rather than by type, so two descriptions of one type on the same
        // object stay apart.
        for (const auto& component : description.components) added_.emplace(&component, component.entry->add(*object));
        for (const auto& child : description.children) AddComponents(child);
    }

    // The file whose member values are being read on this thread, for references inside them.
    static thread_local const Builder* filling_;

    void Fill(const SceneFileObject& description) {
        // The previous value is put back by a destructor, so it is restored when a value throws as
        // well. Recursion into children, or a build started while a value is read, therefore
        // returns to the right builder, and the outermost call leaves null.
        const Builder* outer = std::exchange(filling_, this);
        struct Restore {
            const Builder* outer;
            ~Restore() { filling_ = outer; }
        } restore{outer};
        for (const auto& component : description.components) {
            Component* added = added_.at(&component);
            // Casting to void yields the address of the complete object, which can differ from the
            // Component address when the class has several bases. The member accessors take an
            // untyped pointer, and the registered add function makes exactly the described class.
            void* instance = const_cast<void*>(dynamic_cast<const void*>(added));
            for (const auto& [key, value] : component.values.items()) {
                // Not tested for null: CheckValues has already refused files with unknown members,
                // so the file has to come from Parse.
                const sys::Member* member = Parser::FindMember(*component.entry->type, key);
                std::string where = component.where + " member '" + key + "'";
                const SceneComponents::RefMaker* makeRef = SceneComponents::FindRef(member->ValueType());
                try {
                    if (makeRef && value.is_null()) continue;  // an empty reference: the member's default
                    if (makeRef) {
                        SceneObject* target = byPath_.at(parser_.ResolveTarget(value, where));
                        // The maker throws when the target lacks the wanted component; the handler
                        // below turns that into a format error naming this member.
                        member->SetValue(instance, (*makeRef)(*target));
                    } else {
                        // References inside the value come back through SceneReferences::Resolve,
                        // which relies on filling_ being set.
                        member->ReadJson(instance, value, sys::json::Context{kJsonOptions, false});
                    }
                } catch (const std::exception& e) {
                    parser_.Fail(where, e.what());
                }
            }
            // Set after the values, so the component has its described members before the flag is
            // applied. For a component that is not a Behaviour, "enabled" has no effect.
            if (auto* behaviour = dynamic_cast<Behaviour*>(added)) behaviour->SetEnabled(component.enabled);
        }
        for (const auto& child : description.children) Fill(child);
    }

    // Runs last and works from the leaves up, so a parent is switched off after its children.
    // Objects described as active are left as they were created.
    void Activate(const SceneFileObject& description) {
        for (const auto& child : description.children) Activate(child);
        if (!description.active) made_.at(&description)->SetActive(false);
    }

public:
    // Its errors carry no location; Fill catches them and adds the source and member.
    static SceneObject& ResolveNested(const Json& ref) {
        if (!filling_) throw sys::InvalidOperationException("A reference is only read while a scene file is built.");
        std::string error;
        std::string path = filling_->parser_.TargetPath(ref, error);
        if (!error.empty()) throw sys::FormatException(error);
        return *filling_->byPath_.at(path);
    }

private:
    const SceneFile& file_;
    const Scene* scene_;
    Parser parser_;
    std::map<std::string, SceneObject*> byPath_;
    std::map<const SceneFileObject*, SceneObject*> made_;
    std::map<const SceneFileComponent*, Component*> added_;
};

// One per thread, so files built on different threads do not resolve references against each
// other.
thread_local const Builder* Builder::filling_ = nullptr;

}  // namespace

// Usable just during Builder::Fill on the same thread; at other times it throws
// InvalidOperationException.
SceneObject& SceneReferences::Resolve(const Json& ref) { return Builder::ResolveNested(ref); }

// A component is written as the path of the object it sits on, so which component was meant is not
// recorded; reading finds it again from the member's type. Null, or a target that is neither
// object nor component, becomes JSON null.
void SceneReferences::Write(const Object* target, Json& out) {
    const SceneObject* object = dynamic_cast<const SceneObject*>(target);
    if (auto* component = dynamic_cast<const Component*>(target)) object = &component->sceneObject();
    if (!object) {
        out = nullptr;
        return;
    }
    std::string path = object->name();
    // Names are put in front while climbing: "Arm", then "Body/Arm", then "Root/Body/Arm", the
    // same form that ParseObject gives paths.
    for (const Transform* parent = object->transform().parent(); parent; parent = parent->parent())
        path = parent->sceneObject().name() + "/" + path;
    out = Json::object();
    out["$ref"] = std::move(path);
}

SceneFile SceneFormat::Parse(std::string_view text, const std::string& source) { return Parser(source).Run(text); }

SceneFile SceneFormat::ReadFile(const std::filesystem::path& path) {
    // The path text becomes the source that error messages start with.
    return Parse(files::ReadAllText(path), path.string());
}

std::vector<SceneObject*> SceneFormat::Build(const SceneFile& file, const Scene& scene) {
    return Builder(file, &scene).Run();
}

// The null scene is what makes Builder::Make create templates for the roots.
std::vector<SceneObject*> SceneFormat::BuildTemplates(const SceneFile& file) { return Builder(file, nullptr).Run(); }

}  // namespace engine
