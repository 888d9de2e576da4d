#include "engine/core/scene/transform.hpp"

#include "engine/core/time/runtime.hpp"
#include "engine/lang/errors.hpp"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

float SafeInverse(float v) { return v == 0.0f ? 0.0f : 1.0f / v; }

sys::Vector3 InverseScale(const sys::Vector3& v, const sys::Vector3& scale) {
    return {v.x * SafeInverse(scale.x), v.y * SafeInverse(scale.y), v.z * SafeInverse(scale.z)};
}

// The change log; a destroyed transform leaves a null in its place.
std::vector<Transform*>& MovedLog() {
    static std::vector<Transform*> log;
    return log;
}
bool movedLogIncomplete = false;  // a note could not be stored: the reader must look at everything

}  // namespace

Transform::~Transform() {
    if (movedSlot_ >= 0) MovedLog()[static_cast<std::size_t>(movedSlot_)] = nullptr;
}

void Transform::NoteMoved() noexcept {
    auto& log = MovedLog();
    try {
        log.push_back(this);
    } catch (...) {
        movedLogIncomplete = true;
        return;
    }
    movedSlot_ = static_cast<int>(log.size()) - 1;
}

void Transform::SetChangeLogActive(bool active) noexcept {
    if (changeLogActive_ == active) return;
    changeLogActive_ = active;
    if (active) return;
    for (Transform* t : MovedLog())
        if (t) t->movedSlot_ = -1;
    MovedLog().clear();
    movedLogIncomplete = false;
}

bool Transform::TakeMoved(std::vector<Transform*>& out) {
    auto& log = MovedLog();
    out.clear();
    const bool complete = !std::exchange(movedLogIncomplete, false);
    for (Transform* t : log) {
        if (!t) continue;
        bool underAnother = false;
        for (const SceneObject* o = t->sceneObject().parent_; o && !underAnother; o = o->parent_)
            underAnother = o->transform_->movedSlot_ >= 0;
        if (!underAnother) out.push_back(t);
    }
    for (Transform* t : log)
        if (t) t->movedSlot_ = -1;
    log.clear();
    return complete;
}

void Transform::MarkSubtreeChanged() noexcept {
    static std::uint64_t clock = 0;
    if (!hasOwner()) return;
    const std::uint64_t stamp = ++clock;
    for (SceneObject* o = &sceneObject(); o; o = o->parent_) o->transform_->subtreeStamp_ = stamp;
}

Transform* Transform::parent() const noexcept {
    SceneObject* p = sceneObject().parent_;
    return p ? p->transform_ : nullptr;
}

Transform* Transform::root() const noexcept {
    const SceneObject* o = &sceneObject();
    while (o->parent_) o = o->parent_;
    return o->transform_;
}

int Transform::childCount() const noexcept { return static_cast<int>(sceneObject().children_.size()); }

Transform* Transform::GetChild(int index) const {
    const auto& children = sceneObject().children_;
    if (index < 0 || index >= static_cast<int>(children.size()))
        throw sys::ArgumentOutOfRangeException("index", "Transform child out of bounds");
    return children[static_cast<std::size_t>(index)]->transform_;
}

bool Transform::IsChildOf(const Transform& other) const noexcept {
    for (const SceneObject* o = &sceneObject(); o; o = o->parent_)
        if (o == &other.sceneObject()) return true;
    return false;
}

int Transform::GetSiblingIndex() const noexcept {
    SceneObject& o = sceneObject();
    if (!o.parent_) return o.scene_ ? std::max(o.scene_->roots.IndexOf(&o), 0) : 0;
    const auto& list = o.parent_->children_;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == &o) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    SceneObject& o = sceneObject();
    if (!o.parent_) {
        if (o.scene_) o.scene_->roots.Move(&o, index);
        return;
    }
    auto& list = o.parent_->children_;
    int from = GetSiblingIndex();
    int last = static_cast<int>(list.size()) - 1;
    int to = index < 0 ? 0 : (index > last ? last : index);
    if (from == to) return;
    auto moving = std::move(list[static_cast<std::size_t>(from)]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(moving));
    MarkSubtreeChanged();
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    SceneObject& o = sceneObject();
    if (!o.IsAlive()) throw sys::InvalidOperationException("Cannot re-parent a destroyed scene object.");
    if (newParent && !newParent->IsAlive()) throw sys::ArgumentException("The new parent has been destroyed.", "parent");
    if (newParent == parent()) return;
    if (newParent && newParent->IsChildOf(*this))
        throw sys::InvalidOperationException("Cannot make '" + o.name() + "' a child of itself or of one of its children.");
    sys::Vector3 worldPosition = position();
    sys::Quaternion worldRotation = rotation();
    sys::Vector3 worldScale = lossyScale();
    Runtime& rt = Runtime::Current();
    detail::SceneData* scene = o.scene_;
    auto owned = rt.DetachObject(&o);
    if (newParent) {
        SceneObject& p = newParent->sceneObject();
        o.parent_ = &p;
        p.children_.push_back(std::move(owned));
    } else {
        rt.AddRoot(scene, std::move(owned));
    }
    if (worldPositionStays) {
        SetPositionAndRotation(worldPosition, worldRotation);
        Transform* p = parent();
        localScale_ = p ? InverseScale(worldScale, p->lossyScale()) : worldScale;
    }
    MarkMoved();  // a new parent moves it even when the local values stay
    MarkSubtreeChanged();
    rt.MoveToScene(&o, newParent ? newParent->sceneObject().scene_ : scene);
}

sys::Vector3 Transform::position() const {
    Transform* p = parent();
    if (!p) return localPosition_;
    return p->rotation() * sys::Vector3::Scale(p->lossyScale(), localPosition_) + p->position();
}

void Transform::SetPosition(const sys::Vector3& value) {
    Transform* p = parent();
    if (!p) {
        SetLocalPosition(value);
        return;
    }
    SetLocalPosition(InverseScale(sys::Quaternion::Inverse(p->rotation()) * (value - p->position()), p->lossyScale()));
}

sys::Quaternion Transform::rotation() const {
    Transform* p = parent();
    return p ? p->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const sys::Quaternion& value) {
    Transform* p = parent();
    SetLocalRotation(p ? sys::Quaternion::Inverse(p->rotation()) * value : value);
}

void Transform::SetPositionAndRotation(const sys::Vector3& position, const sys::Quaternion& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

sys::Vector3 Transform::lossyScale() const {
    Transform* p = parent();
    return p ? sys::Vector3::Scale(p->lossyScale(), localScale_) : localScale_;
}

sys::Matrix4x4 Transform::localToWorldMatrix() const {
    sys::Matrix4x4 local = sys::Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    Transform* p = parent();
    return p ? p->localToWorldMatrix() * local : local;
}

sys::Matrix4x4 Transform::worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

std::unique_ptr<Component> Transform::Clone() const {
    // Transforms are copied with their object; a lone copy carries only the pose.
    auto copy = std::unique_ptr<Transform>(new Transform());
    copy->CopyPoseFrom(*this);
    return copy;
}

SceneObject* Instantiate(const SceneObject* original, const sys::Vector3& position, const sys::Quaternion& rotation) {
    SceneObject* copy = Instantiate(original);
    copy->transform().SetPositionAndRotation(position, rotation);
    return copy;
}

}  // namespace engine
