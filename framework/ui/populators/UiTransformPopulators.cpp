#include "framework/ui/populators/UiTransformPopulators.hpp"

#include <cmath>

#include "engine/core/scene/transform.hpp"
#include "framework/ui/RectTransformExtensions.hpp"

namespace Quorvale::Ui {

using Execution::UpdateType;

// ---- base ----

bool UiBaseTransformPopulator::Setup() {
    if (!transformData) return false;
    screenPosition.emplace(SlotOf(transformData, &UiDataStorageNodeTransform::screenPosition),
                                                    DefaultScreenPosition());
    rotation.emplace(SlotOf(transformData, &UiDataStorageNodeTransform::rotation), DefaultRotation());
    return true;
}

void UiBaseTransformPopulator::OnAnimate() {
    // The defaults follow the widget while something else moves it (only while unassigned).
    screenPosition->UpdateDefault(DefaultScreenPosition());
    rotation->UpdateDefault(DefaultRotation());
}

void UiBaseTransformPopulator::OnDisable() {
    if (WasSetup() && !id.empty())
        transformData->RegisterInstance(id, false, CurrentScreenPosition(), CurrentScreenRectangle());
    UiPopulator::OnDisable();
}

void UiBaseTransformPopulator::Shutdown() { transformData->UnregisterInstance(id); }

void UiBaseTransformPopulator::RegisterForUpdate() {
    UiPopulator::RegisterForUpdate();
    if (lateRefresh) RegisterForUpdate(UpdateType::LateUpdate);
}

void UiBaseTransformPopulator::UnregisterForUpdate() {
    UiPopulator::UnregisterForUpdate();
    if (IsRegisteredForUpdate(UpdateType::LateUpdate)) UnregisterForUpdate(UpdateType::LateUpdate);
}

Execution::UpdateState UiBaseTransformPopulator::OnLateUpdate() {
    RefreshTransform();
    return Execution::UpdateState::Updating;
}

sys::Vector3 UiBaseTransformPopulator::DefaultScreenPosition() const { return transform().position(); }

float UiBaseTransformPopulator::DefaultRotation() const { return CurrentRotation(); }

sys::Vector3 UiBaseTransformPopulator::CurrentScreenPosition() const { return transform().position(); }

void UiBaseTransformPopulator::SetCurrentScreenPosition(const sys::Vector3& position) { transform().SetPosition(position); }

float UiBaseTransformPopulator::CurrentRotation() const { return transform().rotation().eulerAngles().z; }

void UiBaseTransformPopulator::SetCurrentRotation(float degrees) {
    sys::Vector3 euler = transform().rotation().eulerAngles();
    // Unchanged: a rotation rebuilt from its angles would only drift.
    if (euler.z == degrees) return;
    euler.z = degrees;
    transform().SetRotation(sys::Quaternion::Euler(euler));
}

float UiBaseTransformPopulator::Weight() const { return transformData->screenPositionWeight; }

void UiBaseTransformPopulator::RefreshTransform(bool allowMovement) {
    if (!ignoreMovement && allowMovement) {
        const sys::Vector3 target = screenPosition->Value();
        const sys::Vector3& own = screenPosition->Default();
        const float weight = sys::Mathf::Clamp01(Weight());
        SetCurrentScreenPosition(sys::Vector3{sys::Mathf::Lerp(own.x, target.x, weight), sys::Mathf::Lerp(own.y, target.y, weight),
                                              sys::Mathf::Lerp(own.z, target.z, weight)});
        if (!ignoreRotation) SetCurrentRotation(sys::Mathf::Lerp(rotation->Default(), rotation->Value(), weight));

        const engine::Camera* scaleCamera =
            transformData->scaleCamera ? transformData->scaleCamera->GetComponent<engine::Camera>() : nullptr;
        if (scaleCamera) {
            // The scale of the target itself, not of the blended position.
            const sys::Vector3 w1 = scaleCamera->ScreenToWorldPoint(target);
            const sys::Vector3 w2 = scaleCamera->ScreenToWorldPoint(target + transformData->scaleOffset);
            float s = 1.0f / (w2 - w1).magnitude();
            if (scaleCurve && scaleCurve->length() > 0) s = scaleCurve->Evaluate(s);
            s = transformData->scaleMultiplier * s;
            // Only 0 times an infinite scale (no distance) falls back.
            if (std::isnan(s)) s = 1.0f;
            transform().SetLocalScale(sys::Vector3{s, s, 1.0f});
        }
    }
    // A widget without an instance id is not reported: its place is not worked out for nothing.
    if (!id.empty()) transformData->RegisterInstance(id, true, CurrentScreenPosition(), CurrentScreenRectangle());
}

// ---- flat widgets ----

engine::ui::RectTransform* UiTransformPopulator::RectangleTransform() const {
    return sceneObject().GetComponent<engine::ui::RectTransform>();
}

bool UiTransformPopulator::Setup() {
    if (!RectangleTransform() || !UiBaseTransformPopulator::Setup()) return false;
    screenRectangle.emplace(SlotOf(transformData, &UiDataStorageNodeTransform::screenRectangle),
                                                       DefaultScreenRectangle());
    return true;
}

void UiTransformPopulator::OnAnimate() {
    UiBaseTransformPopulator::OnAnimate();
    screenRectangle->UpdateDefault(DefaultScreenRectangle());
}

// The widget's own place on screen, in the same coordinates as the slot: an unassigned rectangle
// slot leaves a rectangle-placed widget where it is (its local rectangle would be read as screen
// coordinates and move it).
sys::Rect UiTransformPopulator::DefaultScreenRectangle() const { return CurrentScreenRectangle(); }

sys::Rect UiTransformPopulator::CurrentScreenRectangle() const {
    return RectTransformExtensions::GetScreenRectangle(*RectangleTransform(), canvas.get());
}

void UiTransformPopulator::SetCurrentScreenRectangle(const sys::Rect& rectangle) {
    RectTransformExtensions::SetScreenRectangle(*RectangleTransform(), canvas.get(), rectangle);
}

void UiTransformPopulator::SetCurrentScreenPosition(const sys::Vector3& position) {
    engine::ui::RectTransform* rect = RectangleTransform();
    // A root rectangle keeps its transform as set; any other is placed from its anchored position
    // at the next geometry read, which would undo the move.
    if (!rect->parentRect()) {
        UiBaseTransformPopulator::SetCurrentScreenPosition(position);
        return;
    }
    rect->SyncChain();
    // Already there (the usual frame): re-placing it would only add rounding to its anchors.
    const sys::Vector3 at = transform().position();
    if (at.x == position.x && at.y == position.y && at.z == position.z) return;
    const sys::Vector3 before = transform().localPosition();
    UiBaseTransformPopulator::SetCurrentScreenPosition(position);
    const sys::Vector3 after = transform().localPosition();
    rect->SetAnchoredPosition(rect->anchoredPosition() + sys::Vector2{after.x - before.x, after.y - before.y});
}

void UiTransformPopulator::RefreshTransform() {
    if (!ignoreMovement && moveRectangle) SetCurrentScreenRectangle(screenRectangle->Value());
    // A rectangle-placed widget is not moved by position, turned or scaled, but still reported.
    RefreshTransform(!moveRectangle);
}

// ---- 3D objects ----

bool Ui3dTransformPopulator::Setup() {
    if (!ui3dCamera) return false;
    return UiBaseTransformPopulator::Setup();
}

sys::Vector3 Ui3dTransformPopulator::DefaultScreenPosition() const {
    return ui3dCamera->WorldToScreenPoint(transform().position());
}

sys::Vector3 Ui3dTransformPopulator::CurrentScreenPosition() const { return DefaultScreenPosition(); }

void Ui3dTransformPopulator::SetCurrentScreenPosition(const sys::Vector3& position) {
    transform().SetPosition(ui3dCamera->ScreenToWorldPoint(position));
}

}  // namespace Quorvale::Ui
