/*
 * Carries out the creation, activation, destruction and copying of scene objects and their
 * components, handing whatever touches scenes, frames or routines to the current Runtime. An
 * Object holds one count on its control block, through which Refs learn that it is gone. A copy
 * runs in three steps that must keep their order: CopyTree builds the new tree while copied Refs
 * record themselves in the current CloneContext, CopyWithRefs retargets those that pointed into
 * the original, and PlaceCopy puts the finished tree under its parent.
 */
#include "engine/core/scene/object.hpp"

#include "engine/core/time/runtime.hpp"
#include "engine/core/scene/transform.hpp"
#include "engine/lang/errors.hpp"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <unordered_map>
#include <unordered_set>

namespace engine {

namespace detail {

// The state of one copy run. refs holds the addresses of Refs created or assigned while it is
// current; a Ref destroyed meanwhile removes itself, so no dead address is left to retarget.
struct CloneContext {
    std::unordered_set<RefBase*> refs;
    std::unordered_map<const Object*, Object*> copies;  // original -> copy
};

// Both need currentClone to be set; the Ref code tests it before calling. Recording the same Ref
// twice leaves one entry.
void RecordClonedRef(RefBase* ref) { currentClone->refs.insert(ref); }
void ForgetClonedRef(RefBase* ref) noexcept { currentClone->refs.erase(ref); }

std::string TypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates the result with malloc, hence the free below, which accepts null.
    // When it fails, the mangled name is used.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    return out;
}

void ThrowNullRef(const std::type_info& type, bool wasSet) {
    // The control block outlives its object while a Ref holds it, so a Ref with a block but no
    // target was set once, and one without a block points at nothing.
    if (wasSet)
        throw sys::NullReferenceException("The " + TypeName(type) +
                                          " this reference points to has been destroyed, but it is still being used.");
    throw sys::NullReferenceException("A reference to " + TypeName(type) + " was used without being set.");
}

}  // namespace detail

// ---- Object ----

namespace {
std::int64_t nextInstanceId = 0;
}

// The count starts at 1 for the living object itself. The id is incremented before use, so the
// first object gets 1 and 0 is never the first id.
Object::Object() : cb_(new detail::ControlBlock{this, 1}), id_(++nextInstanceId) {}
// Delegates to the default constructor, so a copy gets its own control block and id; Refs to the
// original do not count as Refs to the copy.
Object::Object(const Object&) : Object() {}
Object::~Object() {
    // The target is cleared before the object's count is given up: Refs still holding the block
    // then read null, and the last of them deletes it.
    cb_->target = nullptr;
    detail::Release(cb_);
}

// ---- Component ----

Component::Component(const Component& other) : Object(other), enabled_(other.enabled_), phases_(other.phases_) {}

Component::~Component() = default;

Transform& Component::transform() const noexcept { return owner_->transform(); }
const std::string& Component::name() const { return owner_->name(); }
const std::string& Component::tag() const { return owner_->tag(); }
bool Component::CompareTag(const std::string& tag) const { return owner_->CompareTag(tag); }

void Behaviour::SetEnabled(bool enabled) {
    // Setting the same value again does nothing, so the runtime is told only about real changes.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (IsAlive()) Runtime::Current().SyncComponent(this);
}

bool Behaviour::isActiveAndEnabled() const noexcept {
    return enabled_ && IsAlive() && sceneObject().activeInHierarchy() && sceneObject().isLive();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    return Runtime::Current().StartRoutine(*this, std::move(routine));
}
void Behaviour::StopRoutine(const RoutineHandle& handle) { Runtime::Current().StopRoutine(*this, handle); }
void Behaviour::StopAllRoutines() { Runtime::Current().StopAllRoutines(*this); }

// ---- SceneObject ----

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {
    auto transform = std::unique_ptr<Transform>(new Transform());
    // The transform goes in directly, not through AttachComponent, and takes slot 0. The
    // destructor relies on that place to remove it last.
    transform_ = transform.get();
    transform_->owner_ = this;
    components_.push_back(std::move(transform));
}

// Components are popped one by one because a vector's own destruction promises no element order.
// Popping from the back leaves slot 0, the transform, for the end, so the other components can
// still reach it while they go.
SceneObject::~SceneObject() {
    // Children first, then the components, the transform last.
    children_.clear();
    while (!components_.empty()) components_.pop_back();
}

SceneObject* SceneObject::Create(std::string name) {
    Runtime& rt = Runtime::Current();
    // The constructor is private, so std::make_unique could not call it. The raw pointer is taken
    // before the move empties the owner.
    std::unique_ptr<SceneObject> object(new SceneObject(std::move(name)));
    SceneObject* raw = object.get();
    rt.AddRoot(rt.CreationTarget(), std::move(object));
    return raw;
}

SceneObject* SceneObject::Create(std::string name, const Scene& scene) {
    if (!scene.IsValid()) throw sys::ArgumentException("The scene is not loaded.", "scene");
    std::unique_ptr<SceneObject> object(new SceneObject(std::move(name)));
    SceneObject* raw = object.get();
    Runtime::Current().AddRoot(scene.data().get(), std::move(object));
    return raw;
}

SceneObject* SceneObject::CreateTemplate(std::string name) {
    Runtime& rt = Runtime::Current();
    std::unique_ptr<SceneObject> object(new SceneObject(std::move(name)));
    SceneObject* raw = object.get();
    // Null in place of a scene sends the root to the template area.
    rt.AddRoot(nullptr, std::move(object));
    return raw;
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31)
        throw sys::ArgumentOutOfRangeException("layer", "A layer must be between 0 and 31.");
    if (layer_ == layer) return;
    layer_ = layer;
    if (transform_) transform_->MarkMoved();  // the colliders' ray-cast layer follows
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (transform_) transform_->MarkSubtreeChanged();
    // activeSelf_ is already updated here; activeInHierarchy_ is not set in this method. A
    // destroyed object keeps the new flag without a refresh.
    if (!destroyed_) Runtime::Current().RefreshHierarchy(this);
}

// scene_ is a plain pointer, while a Scene handle needs the shared one. The owner is found by
// comparing addresses, first with the persistent area and then with each loaded scene; a scene in
// neither place gives an invalid handle.
Scene SceneObject::scene() const {
    if (!scene_ || scene_->templateArea) return Scene();
    Runtime& rt = Runtime::Current();
    if (rt.persistentArea().get() == scene_) return Scene(rt.persistentArea());
    for (const auto& s : rt.loadedScenes())
        if (s.get() == scene_) return Scene(s);
    return Scene();
}

bool SceneObject::isLive() const noexcept { return scene_ && scene_->live && !destroyed_; }

void SceneObject::AttachComponent(std::unique_ptr<Component> component) {
    if (destroyed_)
        throw sys::InvalidOperationException("Cannot add a component to the destroyed scene object '" + name_ + "'.");
    Component* raw = component.get();
    // The owner must be set before the runtime sees the component, since name(), tag() and
    // transform() read through it. On the throw above, the unique_ptr parameter still frees the
    // component.
    raw->owner_ = this;
    components_.push_back(std::move(component));
    if (transform_) transform_->MarkSubtreeChanged();
    Runtime::Current().SyncComponent(raw);
}

// ---- destroy ----

void Destroy(Object* object) {
    if (!object || !object->IsAlive()) return;
    Runtime::Current().DestroyLater(object);
}

void DestroyImmediate(Object* object) {
    if (!object || !object->IsAlive()) return;
    Runtime& rt = Runtime::Current();
    if (auto* o = dynamic_cast<SceneObject*>(object)) rt.DestroyObjectNow(o);
    else if (auto* c = dynamic_cast<Component*>(object)) rt.DestroyComponentNow(c);
}

void MakePersistent(SceneObject* object) {
    if (!object || !object->IsAlive()) throw sys::ArgumentNullException("object");
    // Scenes list only roots, so the whole tree moves: for C under B under A, passing C moves A
    // with everything below it.
    SceneObject* root = object;
    while (root->parent()) root = root->parent();
    Runtime& rt = Runtime::Current();
    rt.MoveToScene(root, rt.persistentArea().get());
}

// ---- copies ----

namespace {

// Makes a context current for the length of a block. The previous one is put back even on a throw,
// so a copy started inside another copy does not end the outer recording.
class CloneScope {
public:
    explicit CloneScope(detail::CloneContext& context) : previous_(detail::currentClone) {
        detail::currentClone = &context;
    }
    ~CloneScope() { detail::currentClone = previous_; }

private:
    detail::CloneContext* previous_;
};

std::unique_ptr<SceneObject> CopyWithRefs(const SceneObject& original, detail::CloneContext& context) {
    std::unique_ptr<SceneObject> copy;
    {
        CloneScope scope(context);
        copy = Runtime::Current().CopyTree(original, context);
        // Refs into the original tree now point at the copy; the rest stay as they were.
        for (detail::RefBase* ref : context.refs) {
            // An unset or destroyed target gives null, which is not a key, so that Ref stays as it
            // is. With A holding Refs to its child B and to an outside C, copies maps B to B', so
            // the first moves to B' and the second still points at C. Retarget does not record, so
            // the set is not changed during the loop.
            auto it = context.copies.find(ref->object());
            if (it != context.copies.end()) ref->Retarget(detail::ControlBlockOf(it->second));
        }
    }
    return copy;
}

}  // namespace

SceneObject* InstantiateObject(const SceneObject* original, SceneObject* parent, bool worldPositionStays) {
    // Both arguments are checked before anything is copied, so a bad parent leaves no half-placed
    // tree.
    if (!original || !original->IsAlive()) throw sys::ArgumentNullException("original");
    if (parent && !parent->IsAlive()) throw sys::ArgumentNullException("parent");
    detail::CloneContext context;
    auto copy = CopyWithRefs(*original, context);
    return Runtime::Current().PlaceCopy(std::move(copy), parent, &original->transform(), worldPositionStays);
}

Component* CopyComponentTree(const Component* original, SceneObject* parent, bool worldPositionStays) {
    if (!original || !original->IsAlive()) throw sys::ArgumentNullException("original");
    if (parent && !parent->IsAlive()) throw sys::ArgumentNullException("parent");
    detail::CloneContext context;
    auto copy = CopyWithRefs(original->sceneObject(), context);
    // The map leads from the original component to its copy. The static cast holds because
    // CopyTree only records clones of the same exact type, and the pointer survives the move
    // below, which hands over ownership without moving the object.
    auto* result = static_cast<Component*>(context.copies.at(original));
    Runtime::Current().PlaceCopy(std::move(copy), parent, &original->transform(), worldPositionStays);
    return result;
}

// Copies depth-first, recording each object and component in context.copies. Scene and root slot
// keep their defaults, as does the top copy's parent, until the tree is placed.
std::unique_ptr<SceneObject> Runtime::CopyTree(const SceneObject& original, detail::CloneContext& context) {
    std::unique_ptr<SceneObject> copy(new SceneObject(original.name_));
    copy->tag_ = original.tag_;
    copy->layer_ = original.layer_;
    copy->activeSelf_ = original.activeSelf_;
    context.copies[&original] = copy.get();
    for (const auto& c : original.components_) {
        // Skipped components and children get no map entry, so Refs to them are not retargeted.
        if (c->destroyed_) continue;
        if (c.get() == original.transform_) {
            // The new object's constructor has already made a transform, so only the pose is
            // copied; cloning it would give the object two.
            copy->transform_->CopyPoseFrom(*original.transform_);
            context.copies[c.get()] = copy->transform_;
            continue;
        }
        std::unique_ptr<Component> clone = c->Clone();
        // Plain references: typeid of a call expression evaluates it, which clang warns about.
        const Component& source = *c;
        const Component* made = clone.get();
        // A class that inherits Clone from its base would yield a base object without its own
        // fields. Comparing exact types turns that into an error.
        if (!made || typeid(*made) != typeid(source))
            throw sys::InvalidOperationException("The component " + detail::TypeName(typeid(source)) +
                                                 " cannot be copied: derive it from engine::ComponentT<" +
                                                 detail::TypeName(typeid(source)) + ", Base>.");
        // Set directly, not through AttachComponent, so the runtime is not told of a component
        // whose Refs may still point into the original.
        clone->owner_ = copy.get();
        context.copies[c.get()] = clone.get();
        copy->components_.push_back(std::move(clone));
    }
    for (const auto& child : original.children_) {
        if (child->destroyed_) continue;
        auto childCopy = CopyTree(*child, context);
        childCopy->parent_ = copy.get();
        copy->children_.push_back(std::move(childCopy));
    }
    return copy;
}

}  // namespace engine
