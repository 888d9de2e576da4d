#pragma once
// Populators that give an animate node its length and pose their widget from the node's
// normalised time: through a curve (alpha, scale, a material float on a flat graphic or on a 3D
// mesh) or by sampling an animation clip. Each can also switch its object off while the node
// rests in a chosen state.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/animation/animation.hpp"
#include "engine/core/animation/animation_curve.hpp"
#include "engine/core/scene/ref.hpp"
#include "engine/lang/event.hpp"
#include "engine/lang/maths.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/renderer.hpp"
#include "framework/ui/nodes/UiInteractionNodes.hpp"
#include "framework/ui/populators/UiPopulator.hpp"

namespace Quorvale::Ui {

class UiAnimatePopulator : public UiPopulator {
public:
    using State = UiDataStorageNodeAnimate::State;

    std::shared_ptr<UiDataStorageNodeAnimate> animationData;
    // Authored: the default of the switch below, and afterwards the value last applied.
    bool allowDisableObjectOnState = false;
    std::optional<BooleanValue> allowDisableObjectState;
    // The state in which the object is switched off.
    State disableObjectState = State::Start;

    UiDataStorageNode* Node() const override { return animationData.get(); }
    void Register(std::shared_ptr<UiDataStorageNode> node) override {
        animationData = CastNode<UiDataStorageNodeAnimate>(node);
    }
    // False without the node; otherwise Initialise, DataUpdate, RefreshAnimate, then whether the
    // concrete kind has what it requires.
    bool Setup() override;
    // Applies a change of the switch.
    void Refresh() override;
    void Shutdown() override;
    void OnEnable() override;
    // The base update, then DataUpdate and RefreshAnimate: the length is sent every frame.
    Execution::UpdateState OnUpdate() override;

    // Poses the widget from NormalizedPlaybackTime.
    virtual void RefreshAnimate() = 0;
    // Seconds.
    virtual float TotalAnimationTime() const = 0;
    // Creates the switch's element value and subscribes the state-change listener.
    virtual void Initialise();
    virtual void StateHasChangedListener(bool inconsequential);

    // 0 in Start, 1 in End, else the node's normalised time.
    float NormalizedPlaybackTime() const;
    // Gives the node the length, the speed 1 / length and lets it tick.
    void DataUpdate();
    // With the switch on, the object is active exactly when the node is not in disableObjectState.
    void UpdateObjectActiveStateFromData();

protected:
    UiAnimatePopulator() = default;
    UiAnimatePopulator(const UiAnimatePopulator& other);
    // The authored references a kind needs besides the node, checked at the end of set-up.
    virtual bool HasRequiredReferences() const { return true; }
    // The scene-file members every kind has: the node, the switch and the state it acts in.
    template <class T>
    static void DescribeAnimate(sys::TypeBuilder<T>& t, const char* name) {
        t.Named(name, "fw_ui");
        DescribeNode(t, "animationData");
        t.Field("allowDisableObjectOnState", static_cast<bool T::*>(&T::allowDisableObjectOnState));
        t.Field("disableObjectState", static_cast<State T::*>(&T::disableObjectState));
    }

private:
    void Unsubscribe();
    sys::SubscriptionId stateSubscription_{};
    UiDataStorageNodeAnimate* subscribedNode_ = nullptr;
};

// A curve over seconds; the length is its last key's time.
class UiAnimatePopulatorCurve : public UiAnimatePopulator {
public:
    std::shared_ptr<engine::AnimationCurve> curve;

    // NullReferenceException without a curve, IndexOutOfRangeException for one without keys.
    float TotalAnimationTime() const override;
    // The curve at NormalizedPlaybackTime x TotalAnimationTime.
    float CurrentCurveValue() const;
protected:
    bool HasRequiredReferences() const override { return curve != nullptr; }
    template <class T>
    static void DescribeCurve(sys::TypeBuilder<T>& t, const char* name) {
        DescribeAnimate(t, name);
        t.Field("curve", static_cast<std::shared_ptr<engine::AnimationCurve> T::*>(&T::curve));
    }

    UiAnimatePopulatorCurve() = default;
    UiAnimatePopulatorCurve(const UiAnimatePopulatorCurve&) = default;
};

class UiAnimatePopulatorAlpha final : public engine::ComponentT<UiAnimatePopulatorAlpha, UiAnimatePopulatorCurve> {
public:
    // Each optional.
    engine::Ref<engine::ui::Graphic> canvasRenderer;
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;

    void RefreshAnimate() override;
    static void Describe(sys::TypeBuilder<UiAnimatePopulatorAlpha>& t);
};

class UiAnimatePopulatorScale final : public engine::ComponentT<UiAnimatePopulatorScale, UiAnimatePopulatorCurve> {
public:
    // The local scale read at set-up.
    sys::Vector3 initialScale{1.0f, 1.0f, 1.0f};

    void Initialise() override;
    // From nothing to the initial scale by the value, clamped to 0..1.
    void RefreshAnimate() override;
    static void Describe(sys::TypeBuilder<UiAnimatePopulatorScale>& t);
};

// A float property of the flat graphic's own material copy, made when the object is created.
class UiAnimatePopulatorShaderFloatProperty final
    : public engine::ComponentT<UiAnimatePopulatorShaderFloatProperty, UiAnimatePopulatorCurve> {
public:
    engine::Ref<engine::ui::Graphic> maskableGraphic;
    std::shared_ptr<engine::ui::Material> material;
    std::string shaderPropertyName;

    void OnCreate() override;
    void OnDestroy() override;
    void RefreshAnimate() override;
    static void Describe(sys::TypeBuilder<UiAnimatePopulatorShaderFloatProperty>& t);
};

// A float property of the mesh renderer's own material.
class Ui3dAnimatePopulatorShaderFloatProperty final
    : public engine::ComponentT<Ui3dAnimatePopulatorShaderFloatProperty, UiAnimatePopulatorCurve> {
public:
    engine::Ref<engine::ui::MeshRenderer> meshRenderer;
    std::string shaderPropertyName;

    void RefreshAnimate() override;
    static void Describe(sys::TypeBuilder<Ui3dAnimatePopulatorShaderFloatProperty>& t);

protected:
    bool HasRequiredReferences() const override {
        return UiAnimatePopulatorCurve::HasRequiredReferences() && meshRenderer;
    }
};

// Samples the clip-animation component's current clip at the node's time; the component itself
// never plays, so the clip is evaluated once per pose.
class UiAnimatePopulatorSingleClip final : public engine::ComponentT<UiAnimatePopulatorSingleClip, UiAnimatePopulator> {
public:
    engine::Ref<engine::Animation> cachedAnimation;
    // Set once a resting pose (Start, End) has been sampled; cleared by every state change.
    bool skipAnimationUpdate = false;
    bool hasCalledSetup = false;

    // The length of the component's current clip; NullReferenceException without one.
    float TotalAnimationTime() const override;
    const std::string& ClipName() const;
    UiDataStorageNodeAnimate* AnimationDataStorageNode() const { return animationData.get(); }

    void AddClip(std::shared_ptr<engine::AnimationClip> clip, const std::string& name);
    // Makes the clip the component's current one, then DataUpdate and RefreshAnimate.
    void SetClip(std::shared_ptr<engine::AnimationClip> clip);

    bool Setup() override;
    void OnEnable() override;
    void StateHasChangedListener(bool inconsequential) override;
    void RefreshAnimate() override;
    static void Describe(sys::TypeBuilder<UiAnimatePopulatorSingleClip>& t);
};

}  // namespace Quorvale::Ui
