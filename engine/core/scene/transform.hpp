#pragma once
// The transform: every scene object's first component. It holds the object's place in the tree
// (parent, ordered children, sibling index) and its local position, rotation and scale; world
// values are worked out through the parents when asked (scale as the product of the local scales,
// ignoring the skew a rotated, unevenly scaled parent would give).
#include "engine/core/scene/component.hpp"
#include "engine/lang/maths.hpp"

#include <cstdint>
#include <vector>

namespace engine {

class Transform final : public Component {
public:
    Transform* parent() const noexcept;
    // Re-parents (null: to the root of the object's scene). With worldPositionStays the world
    // pose is kept, else the local values. A parent that is the object itself or one of its
    // children is an invalid-operation error; a destroyed parent an argument error.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const noexcept;
    int childCount() const noexcept;
    // Argument-out-of-range error outside 0..childCount()-1.
    Transform* GetChild(int index) const;
    // Place among its siblings (the scene's root objects for a root).
    int GetSiblingIndex() const noexcept;
    // Clamped to the valid range.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // True for itself and for any of its parents.
    bool IsChildOf(const Transform& other) const noexcept;

    const sys::Vector3& localPosition() const noexcept { return localPosition_; }
    void SetLocalPosition(const sys::Vector3& value) noexcept {
        if (!Same(localPosition_, value)) MarkSubtreeChanged();
        localPosition_ = value;
        MarkMoved();
    }
    const sys::Quaternion& localRotation() const noexcept { return localRotation_; }
    void SetLocalRotation(const sys::Quaternion& value) noexcept {
        if (!Same(localRotation_, value)) MarkSubtreeChanged();
        localRotation_ = value;
        MarkMoved();
    }
    const sys::Vector3& localScale() const noexcept { return localScale_; }
    void SetLocalScale(const sys::Vector3& value) noexcept {
        if (!Same(localScale_, value)) MarkSubtreeChanged();
        localScale_ = value;
        MarkMoved();
    }

    sys::Vector3 position() const;
    void SetPosition(const sys::Vector3& value);
    sys::Quaternion rotation() const;
    void SetRotation(const sys::Quaternion& value);
    void SetPositionAndRotation(const sys::Vector3& position, const sys::Quaternion& rotation);
    sys::Vector3 lossyScale() const;
    sys::Matrix4x4 localToWorldMatrix() const;
    sys::Matrix4x4 worldToLocalMatrix() const;

    std::unique_ptr<Component> Clone() const override;

    // The change log of poses: every transform whose pose, parent or object layer changed since the
    // last TakeMoved, once each (its children moved with it). Physics reads it to update only the
    // colliders that moved. MarkMoved notes something else a reader of the log must see.
    void MarkMoved() noexcept {
        if (movedSlot_ < 0 && changeLogActive_) NoteMoved();
    }
    // The log is kept only while a reader needs it (physics, while colliders are in the world);
    // switching it off forgets what it holds.
    static void SetChangeLogActive(bool active) noexcept;
    // Hands over the log and starts a new one: the top-most moved transforms (one whose parent
    // chain holds another logged transform is left out, as are destroyed ones). false when a note
    // was lost for want of memory: the reader must then treat every transform as moved.
    static bool TakeMoved(std::vector<Transform*>& out);

    // A stamp raised on a transform and on all its parents whenever something in its subtree
    // changes: a pose, a parent, the children or their order, an activation, a component (and
    // what other components call it for). A reader that keeps what it worked out from a subtree
    // sees from the stamp whether that still holds, without looking at the subtree.
    std::uint64_t subtreeStamp() const noexcept { return subtreeStamp_; }
    void MarkSubtreeChanged() noexcept;

    ~Transform() override;

private:
    friend class SceneObject;
    friend class Runtime;
    Transform() = default;
    // A copy carries the pose, not the place in the change log.
    Transform(const Transform& other)
        : Component(other),
          localPosition_(other.localPosition_),
          localRotation_(other.localRotation_),
          localScale_(other.localScale_) {}
    void CopyPoseFrom(const Transform& other) noexcept {
        localPosition_ = other.localPosition_;
        localRotation_ = other.localRotation_;
        localScale_ = other.localScale_;
        MarkMoved();
        MarkSubtreeChanged();
    }
    void NoteMoved() noexcept;
    // Exact comparisons: the maths types' own treat near values as equal.
    static bool Same(const sys::Vector3& a, const sys::Vector3& b) noexcept { return a.x == b.x && a.y == b.y && a.z == b.z; }
    static bool Same(const sys::Quaternion& a, const sys::Quaternion& b) noexcept {
        return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
    }

    sys::Vector3 localPosition_{};
    sys::Quaternion localRotation_{0.0f, 0.0f, 0.0f, 1.0f};
    sys::Vector3 localScale_{1.0f, 1.0f, 1.0f};
    int movedSlot_ = -1;  // place in the change log, -1 when not in it
    std::uint64_t subtreeStamp_ = 0;
    static inline bool changeLogActive_ = false;
};

// A copy at the root of the active scene with the given world pose.
SceneObject* Instantiate(const SceneObject* original, const sys::Vector3& position, const sys::Quaternion& rotation);
template <class T, class = std::enable_if_t<std::is_base_of_v<Component, T>>>
T* Instantiate(const T* original, const sys::Vector3& position, const sys::Quaternion& rotation) {
    T* copy = Instantiate(original);
    copy->transform().SetPositionAndRotation(position, rotation);
    return copy;
}

}  // namespace engine
