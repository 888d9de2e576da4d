/*
 * Turns an animate node's state and time into widget poses. Setup subscribes to the node, sends it
 * the animation length and poses once; each update then repeats the last two steps through the
 * concrete class's TotalAnimationTime and RefreshAnimate. State changes come separately, through
 * the subscription, and decide whether the object is active. The listener captures this, so a
 * failed Setup and Shutdown both end the subscription.
 */
#include "framework/ui/populators/UiAnimatePopulators.hpp"

#include "engine/core/scene/object.hpp"
#include "engine/core/scene/transform.hpp"
#include "engine/lang/errors.hpp"

namespace Quorvale::Ui {

// ---- base ----

UiAnimatePopulator::UiAnimatePopulator(const UiAnimatePopulator& other)
    : UiPopulator(other),
      animationData(other.animationData),
      allowDisableObjectOnState(other.allowDisableObjectOnState),
      disableObjectState(other.disableObjectState) {}

bool UiAnimatePopulator::Setup() {
    if (!animationData) return false;
    try {
        Initialise();
        DataUpdate();
        RefreshAnimate();
    } catch (...) {
        // Not set up, so no shutdown follows: the node must not keep calling a populator that goes.
        Unsubscribe();
        throw;
    }
    // A missing mesh renderer is caught here, because its RefreshAnimate tolerates null and the
    // earlier steps succeed without it.
    if (HasRequiredReferences()) return true;
    Unsubscribe();
    return false;
}

void UiAnimatePopulator::Initialise() {
    allowDisableObjectState.emplace(
        SlotOf(animationData, &UiDataStorageNodeAnimate::allowDisableObjectState), allowDisableObjectOnState);
    // Ends the subscription of an earlier set-up first; its id is about to be overwritten, and the
    // old listener could not be removed afterwards.
    Unsubscribe();
    // Dispatches to the concrete class's override.
    stateSubscription_ =
        animationData->stateHasChangedEvent.Subscribe([this](bool inconsequential) { StateHasChangedListener(inconsequential); });
    // Remembers which node issued the id, since Register can replace animationData. Null means no
    // subscription, so Unsubscribe can be called repeatedly.
    subscribedNode_ = animationData.get();
}

void UiAnimatePopulator::Unsubscribe() {
    if (subscribedNode_) subscribedNode_->stateHasChangedEvent.Unsubscribe(stateSubscription_);
    subscribedNode_ = nullptr;
}

void UiAnimatePopulator::Shutdown() { Unsubscribe(); }

float UiAnimatePopulator::NormalizedPlaybackTime() const {
    switch (animationData->AnimateState()) {
        case State::Start: return 0.0f;
        case State::End: return 1.0f;
        default: return animationData->NormalizedPlaybackTime();
    }
}

// Repeated on every update, so a curve or clip replaced at run time changes the length by the next
// frame.
void UiAnimatePopulator::DataUpdate() { animationData->SetAnimationTimeValues(TotalAnimationTime()); }

// Reads the last applied switch value, not the node's slot. With the switch on and
// disableObjectState at Start, the object is inactive in Start and active in every other state.
// With the switch off, the active flag is left as it stands.
void UiAnimatePopulator::UpdateObjectActiveStateFromData() {
    if (!allowDisableObjectOnState) return;
    sceneObject().SetActive(animationData->AnimateState() != disableObjectState);
}

void UiAnimatePopulator::Refresh() {
    const bool allow = allowDisableObjectState->Value();
    if (allow == allowDisableObjectOnState) return;
    // Must be stored before the call below, which reads this field.
    allowDisableObjectOnState = allow;
    UpdateObjectActiveStateFromData();
}

void UiAnimatePopulator::StateHasChangedListener(bool inconsequential) {
    if (!inconsequential) UpdateObjectActiveStateFromData();
}

void UiAnimatePopulator::OnEnable() {
    UiPopulator::OnEnable();
    // Enabling can come before set-up, when there may be no node for DataUpdate to use.
    if (!WasSetup()) return;
    DataUpdate();
    RefreshAnimate();
}

Execution::UpdateState UiAnimatePopulator::OnUpdate() {
    UiPopulator::OnUpdate();
    DataUpdate();
    RefreshAnimate();
    return Execution::UpdateState::Updating;
}

// ---- curves ----

float UiAnimatePopulatorCurve::TotalAnimationTime() const {
    if (!curve) throw sys::NullReferenceException();
    return curve->LastKey().time;
}

// With the last key at 2 s and the node halfway, the curve is read at 0.5 * 2 = 1 s.
float UiAnimatePopulatorCurve::CurrentCurveValue() const {
    return curve->Evaluate(NormalizedPlaybackTime() * TotalAnimationTime());
}

void UiAnimatePopulatorAlpha::RefreshAnimate() {
    const float value = CurrentCurveValue();
    if (canvasRenderer) canvasRenderer->SetCanvasRendererAlpha(value);
    if (canvasGroup) canvasGroup->SetAlpha(value);
}

void UiAnimatePopulatorScale::Initialise() {
    UiAnimatePopulatorCurve::Initialise();
    // Read during Initialise because Setup calls RefreshAnimate afterwards, and that overwrites
    // the local scale.
    initialScale = transform().localScale();
}

void UiAnimatePopulatorScale::RefreshAnimate() {
    transform().SetLocalScale(sys::Vector3::Lerp(sys::Vector3(0.0f, 0.0f, 0.0f), initialScale, CurrentCurveValue()));
}

void UiAnimatePopulatorShaderFloatProperty::OnCreate() {
    UiAnimatePopulatorCurve::OnCreate();
    if (!maskableGraphic) return;
    // This widget's own copy, so the animated property changes nothing else that shares the material.
    const auto& shared = maskableGraphic->material();
    material = shared ? std::make_shared<engine::ui::Material>(*shared) : std::make_shared<engine::ui::Material>();
    maskableGraphic->SetMaterial(material);
}

void UiAnimatePopulatorShaderFloatProperty::OnDestroy() {
    // Detaches the copy only while the graphic still uses it; a material assigned by other code in
    // the meantime stays.
    if (maskableGraphic && maskableGraphic->material() == material) maskableGraphic->SetMaterial(nullptr);
    material.reset();
    UiAnimatePopulatorCurve::OnDestroy();
}

void UiAnimatePopulatorShaderFloatProperty::RefreshAnimate() {
    const float value = CurrentCurveValue();
    if (material) material->SetFloat(shaderPropertyName, value);
}

void Ui3dAnimatePopulatorShaderFloatProperty::RefreshAnimate() {
    const float value = CurrentCurveValue();
    if (meshRenderer) meshRenderer->material()->SetFloat(shaderPropertyName, value);
}

// ---- single clip ----

float UiAnimatePopulatorSingleClip::TotalAnimationTime() const {
    if (!cachedAnimation->clip()) throw sys::NullReferenceException();
    return cachedAnimation->clip()->length();
}

const std::string& UiAnimatePopulatorSingleClip::ClipName() const {
    if (!cachedAnimation->clip()) throw sys::NullReferenceException();
    return cachedAnimation->clip()->name();
}

void UiAnimatePopulatorSingleClip::AddClip(std::shared_ptr<engine::AnimationClip> clip, const std::string& name) {
    cachedAnimation->AddClip(std::move(clip), name);
}

void UiAnimatePopulatorSingleClip::SetClip(std::shared_ptr<engine::AnimationClip> clip) {
    cachedAnimation->SetClip(std::move(clip));
    DataUpdate();
    RefreshAnimate();
}

// The component is checked before the base set-up, which dereferences it through
// TotalAnimationTime. The flag is set even when set-up fails, so OnEnable has to ask WasSetup as
// well.
bool UiAnimatePopulatorSingleClip::Setup() {
    hasCalledSetup = true;
    if (!cachedAnimation) return false;
    return UiAnimatePopulator::Setup();
}

void UiAnimatePopulatorSingleClip::OnEnable() {
    UiAnimatePopulator::OnEnable();
    // Only after a set-up that worked: a populator whose set-up failed stays inert.
    if (!hasCalledSetup || !WasSetup()) return;
    // The base OnEnable may have skipped sampling because a resting pose was already marked as
    // done. Clearing the flag makes the next call sample again.
    skipAnimationUpdate = false;
    RefreshAnimate();
    UpdateObjectActiveStateFromData();
}

void UiAnimatePopulatorSingleClip::StateHasChangedListener(bool inconsequential) {
    UiAnimatePopulator::StateHasChangedListener(inconsequential);
    // The new state may need another pose, so the next RefreshAnimate has to sample.
    skipAnimationUpdate = false;
}

void UiAnimatePopulatorSingleClip::RefreshAnimate() {
    // The populator alone drives the pose.
    if (cachedAnimation->isPlaying()) cachedAnimation->Stop();
    if (!skipAnimationUpdate) {
        const std::string& name = ClipName();
        // A current clip that was never added gets its state under its own name.
        if (!cachedAnimation->State(name)) cachedAnimation->AddClip(cachedAnimation->clip(), name);
        engine::AnimationState* state = cachedAnimation->State(name);
        state->SetEnabled(true);
        // Time and weight are set before Sample, so the pose is taken at the node's present time.
        // The time is normalised, so the clip's length is not needed here.
        state->SetNormalizedTime(NormalizedPlaybackTime());
        state->SetWeight(1.0f);
        cachedAnimation->Sample();
    }
    const State state = animationData->AnimateState();
    // Marked only after sampling, so a resting pose is taken once. On entering End the listener
    // clears the flag, the next refresh samples at 1 and sets it, and later refreshes merely keep
    // the component stopped.
    if (state == State::Start || state == State::End) skipAnimationUpdate = true;
}

}  // namespace Quorvale::Ui
