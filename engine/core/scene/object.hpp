#pragma once
// Scene objects: a name, tag, layer, active flag, a transform (always its first component) with
// ordered children, and components. The scene (or the persistent or template area) owns its root
// objects; each object owns its children and components. Code holds plain pointers for the moment
// and Ref<T> for anything it keeps.
#include "engine/core/scene/component.hpp"
#include "engine/core/scene/engine_object.hpp"
#include "engine/core/scene/ref.hpp"

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

class Transform;
class Scene;
class Runtime;
namespace detail {
struct SceneData;
class RootList;
}  // namespace detail

class SceneObject final : public Object {
public:
    ~SceneObject() override;
    SceneObject(const SceneObject&) = delete;

    // A new root object in the active scene (while a scene is being built: in that scene).
    static SceneObject* Create(std::string name = "New Object");
    // A new root object in the given loaded scene.
    static SceneObject* Create(std::string name, const Scene& scene);
    // A new root object in the template area: never updated and never given steps; Instantiate
    // copies it into a scene.
    static SceneObject* CreateTemplate(std::string name);

    const std::string& name() const override { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const noexcept { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }
    int layer() const noexcept { return layer_; }
    // 0..31, else an argument-out-of-range error.
    void SetLayer(int layer);

    bool activeSelf() const noexcept { return activeSelf_; }
    // Active itself and every parent active.
    bool activeInHierarchy() const noexcept { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& transform() const noexcept { return *transform_; }
    // The scene it belongs to (invalid for templates).
    Scene scene() const;
    // Whether its scene is running (not the template area, not a scene still being built).
    bool isLive() const noexcept;

    template <class T, class... Args>
    T* AddComponent(Args&&... args);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // Itself first, then its children depth-first; objects not active in hierarchy are skipped
    // (with their children) unless includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // Itself first, then each parent up to the root.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // All components in order (the transform first).
    const std::vector<std::unique_ptr<Component>>& components() const noexcept { return components_; }
    const std::vector<std::unique_ptr<SceneObject>>& children() const noexcept { return children_; }
    SceneObject* parent() const noexcept { return parent_; }

    template <class F>
    void VisitDepthFirst(F&& f, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        f(*this);
        for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->VisitDepthFirst(f, includeInactive);
    }

private:
    friend class Runtime;
    friend class Transform;
    friend class detail::RootList;
    explicit SceneObject(std::string name);

    void AttachComponent(std::unique_ptr<Component> component);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    bool destroyPending_ = false;
    Transform* transform_ = nullptr;
    SceneObject* parent_ = nullptr;
    int rootSlot_ = -1;  // place in its scene's root list while a root
    detail::SceneData* scene_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<SceneObject>> children_;
};

// Destroys at the end of the frame (after the after-frame calls): the object with its children
// and components, or one component. Null or already destroyed: nothing.
void Destroy(Object* object);
template <class T>
void Destroy(const Ref<T>& ref) {
    Destroy(static_cast<Object*>(ref.get()));
}
// Destroys at once: disable steps, then destroy steps, then every Ref reads null.
void DestroyImmediate(Object* object);
template <class T>
void DestroyImmediate(const Ref<T>& ref) {
    DestroyImmediate(static_cast<Object*>(ref.get()));
}

// Copies an object tree (or the tree of a component's object, returning the copy's matching
// component). Refs inside the tree are pointed at the copy's own objects; others stay.
SceneObject* InstantiateObject(const SceneObject* original, SceneObject* parent, bool worldPositionStays);
Component* CopyComponentTree(const Component* original, SceneObject* parent, bool worldPositionStays);

// Keeps the object's root (and so the object) across every scene change.
void MakePersistent(SceneObject* object);

// ---- templates ----

template <class T, class... Args>
T* SceneObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a component type");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    static_cast<Component*>(raw)->phases_ = Component::DetectPhases<T>();
    AttachComponent(std::move(component));
    return raw;
}

namespace detail {
// A final class is its objects' exact class: comparing the class is enough, and far cheaper than a
// cast that walks the hierarchy of every component it passes.
template <class T>
T* ComponentAs(Component* component) {
    if constexpr (std::is_final_v<T>)
        return typeid(*component) == typeid(T) ? static_cast<T*>(component) : nullptr;
    else
        return dynamic_cast<T*>(component);
}
}  // namespace detail

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& c : components_)
        if (!c->destroyed_)
            if (T* t = detail::ComponentAs<T>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (!c->destroyed_)
            if (T* t = detail::ComponentAs<T>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children_)
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    VisitDepthFirst(
        [&out](const SceneObject& o) {
            for (const auto& c : o.components_)
                if (!c->destroyed_)
                    if (T* t = detail::ComponentAs<T>(c.get())) out.push_back(t);
        },
        includeInactive);
    return out;
}

template <class T>
T* SceneObject::GetComponentInParent(bool includeInactive) const {
    for (const SceneObject* o = this; o; o = o->parent_) {
        if (!includeInactive && !o->activeInHierarchy_) continue;
        if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return owner_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return owner_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return owner_->GetComponentInParent<T>(includeInactive);
}

// Instantiate(original): a copy at the root of the active scene, with the original's pose.
// Instantiate(original, parent, worldPositionStays): a copy under parent (null: scene root);
// worldPositionStays keeps the original's world pose, else its local values are kept.
inline SceneObject* Instantiate(const SceneObject* original, SceneObject* parent = nullptr,
                                bool worldPositionStays = false) {
    return InstantiateObject(original, parent, worldPositionStays);
}
template <class T, class = std::enable_if_t<std::is_base_of_v<Component, T>>>
T* Instantiate(const T* original, SceneObject* parent = nullptr, bool worldPositionStays = false) {
    return static_cast<T*>(CopyComponentTree(original, parent, worldPositionStays));
}

}  // namespace engine

#include "engine/core/scene/transform.hpp"
