#pragma once
// Widgets placed by a transform node: game code moves, turns and scales a widget through the
// node's slots, blended with the widget's own place by the node's weight, and every populator
// reports where its widget is under its own identifier (an instance of the node).
#include <memory>
#include <optional>
#include <string>

#include "engine/core/animation/animation_curve.hpp"
#include "engine/core/camera/camera.hpp"
#include "engine/core/scene/ref.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "framework/ui/nodes/UiInteractionNodes.hpp"
#include "framework/ui/populators/UiPopulator.hpp"

namespace Quorvale::Ui {

class UiBaseTransformPopulator : public UiPopulator {
public:
    std::shared_ptr<UiDataStorageNodeTransform> transformData;
    // Never move, turn or scale the widget; only report it.
    bool ignoreMovement = false;
    bool ignoreRotation = false;
    // The instance the widget is reported as; empty: not reported.
    std::string id;
    // Maps the distance-based scale; null or without keys: not applied.
    std::shared_ptr<engine::AnimationCurve> scaleCurve;
    // Refresh again after the frame, once other objects have moved.
    bool lateRefresh = true;
    std::optional<Vector3Value> screenPosition;
    std::optional<FloatValue> rotation;  // degrees

    UiDataStorageNode* Node() const override { return transformData.get(); }
    void Register(std::shared_ptr<UiDataStorageNode> node) override {
        transformData = CastNode<UiDataStorageNodeTransform>(node);
    }
    bool Setup() override;
    void Refresh() final { RefreshTransform(); }
    void OnAnimate() override;
    // Reports the widget as disabled, then cancels the updates.
    void OnDisable() override;
    void Shutdown() override;
    void RegisterForUpdate() override;
    void UnregisterForUpdate() override;
    using UiPopulator::RegisterForUpdate;
    using UiPopulator::UnregisterForUpdate;
    Execution::UpdateState OnLateUpdate() override;

    // ---- positional operations (screen points; the base works in world space) ----
    virtual sys::Vector3 DefaultScreenPosition() const;
    virtual float DefaultRotation() const;
    virtual sys::Vector3 CurrentScreenPosition() const;
    virtual void SetCurrentScreenPosition(const sys::Vector3& position);
    virtual sys::Rect CurrentScreenRectangle() const = 0;
    virtual void SetCurrentScreenRectangle(const sys::Rect& rectangle) = 0;
    // The z Euler angle of the world rotation, in degrees.
    virtual float CurrentRotation() const;
    // Keeps the x and y Euler angles.
    virtual void SetCurrentRotation(float degrees);
    virtual float Weight() const;
    virtual void RefreshTransform() = 0;
    // Moves, turns and scales the widget (unless told not to), then reports it.
    void RefreshTransform(bool allowMovement);

protected:
    // The members every transform populator shares.
    template <class T>
    static void DescribeBase(sys::TypeBuilder<T>& t) {
        DescribeNode(t, "transformData");
        t.Field("ignoreMovement", static_cast<bool T::*>(&T::ignoreMovement));
        t.Field("ignoreRotation", static_cast<bool T::*>(&T::ignoreRotation));
        t.Field("id", static_cast<std::string T::*>(&T::id));
        t.Field("scaleCurve", static_cast<std::shared_ptr<engine::AnimationCurve> T::*>(&T::scaleCurve));
        t.Field("lateRefresh", static_cast<bool T::*>(&T::lateRefresh));
    }
    UiBaseTransformPopulator() = default;
    UiBaseTransformPopulator(const UiBaseTransformPopulator& other) = default;
};

// A flat widget laid out by a rect transform, placed by a screen position or a screen rectangle.
class UiTransformPopulator final : public engine::ComponentT<UiTransformPopulator, UiBaseTransformPopulator> {
public:
    bool moveRectangle = false;
    // Converts between screen and world through its camera (none: world x and y are screen pixels).
    engine::Ref<engine::ui::Canvas> canvas;
    std::optional<RectangleValue> screenRectangle;

    engine::ui::RectTransform* RectangleTransform() const;
    static void Describe(sys::TypeBuilder<UiTransformPopulator>& t);

    bool Setup() override;
    void OnAnimate() override;
    // The widget's screen rectangle at the time of asking.
    virtual sys::Rect DefaultScreenRectangle() const;
    sys::Rect CurrentScreenRectangle() const override;
    void SetCurrentScreenRectangle(const sys::Rect& rectangle) override;
    // Moves the anchored position with the widget, since the layout places it from there.
    void SetCurrentScreenPosition(const sys::Vector3& position) override;
    using UiBaseTransformPopulator::RefreshTransform;
    void RefreshTransform() override;
};

// An object of a 3D scene seen through a camera; it reports a zero screen rectangle.
class Ui3dTransformPopulator final : public engine::ComponentT<Ui3dTransformPopulator, UiBaseTransformPopulator> {
public:
    engine::Ref<engine::Camera> ui3dCamera;
    static void Describe(sys::TypeBuilder<Ui3dTransformPopulator>& t);

    bool Setup() override;
    sys::Vector3 DefaultScreenPosition() const override;
    sys::Vector3 CurrentScreenPosition() const override;
    void SetCurrentScreenPosition(const sys::Vector3& position) override;
    sys::Rect CurrentScreenRectangle() const override { return sys::Rect{}; }
    void SetCurrentScreenRectangle(const sys::Rect&) override {}
    using UiBaseTransformPopulator::RefreshTransform;
    void RefreshTransform() override { RefreshTransform(true); }
};

}  // namespace Quorvale::Ui
