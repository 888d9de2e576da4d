/*
 * Recognises taps by pairing a press with the later release of the same pointer id, then runs the
 * base module's processing. Process takes its input from the touches, or from the mouse when there
 * are none, and passes it to OnTouchDown and OnTouchUp. A press waits in uiInteractionTouches_
 * until its release takes it out, and a matching pair is announced with the object info of the
 * release.
 */
#include "framework/ui/StandaloneInputModuleExtended.hpp"

#include "engine/core/scene/scene_format.hpp"
#include "engine/lang/json.hpp"
#include "engine/ui/widgets.hpp"

namespace Quorvale::Ui {

namespace {
bool IsInvisible(const engine::Ref<engine::SceneObject>& object) {
    return object && object->CompareTag(StandaloneInputModuleExtended::InvisibleUiTag);
}
}  // namespace

void StandaloneInputModuleExtended::Process() {
    // OnTouchDown and OnTouchUp use the list without a null check, so they rely on this line
    // having run.
    if (!uiInteractionTouches_) uiInteractionTouches_ = std::make_shared<Collections::Generic::List<TouchUiInteractionInfo>>();
    if (engine::Input::TouchCount() == 0) {
        if (engine::Input::MousePresent()) {
            bool pressed = false, released = false;
            engine::ui::PointerEventData& data = GetMousePointerEventData(pressed, released);
            // Two separate tests, press first: a click that begins and ends within one pass is
            // recorded and then found by its own release.
            if (pressed) OnTouchDown(data);
            if (released) OnTouchUp(data);
        }
    } else {
        std::vector<engine::Touch> touches = engine::Input::State().Touches();
        for (const engine::Touch& touch : touches) {
            bool pressed = false, released = false;
            engine::ui::PointerEventData& data = GetTouchPointerEventData(touch, pressed, released);
            if (released)
                OnTouchUp(data);
            else if (pressed)
                OnTouchDown(data);
        }
    }
    StandaloneInputModule::Process();
}

bool StandaloneInputModuleExtended::IsPointerOverGameObject(int pointerId) const {
    engine::ui::PointerEventData* data = GetLastPointerEventData(pointerId);
    return data && data->pointerEnter && !IsInvisible(data->pointerEnter);
}

StandaloneInputModuleExtended::TouchedObjectInfo StandaloneInputModuleExtended::GetPressedObjectInfo(
    const engine::ui::PointerEventData& data) {
    TouchedObjectInfo info;
    info.touchedObject = data.pointerCurrentRaycast.gameObject;
    if (info.touchedObject)
        if (auto* button = info.touchedObject->GetComponentInParent<engine::ui::Button>())
            info.relatedPressableObject = engine::Ref<engine::SceneObject>(&button->sceneObject());
    return info;
}

bool StandaloneInputModuleExtended::GetHasTouchedAndLiftedOnSameUiObject(const TouchedObjectInfo& down,
                                                                         const TouchedObjectInfo& up) {
    // Without this, a press and a release that both hit nothing would compare as equal below.
    if (!down.HasObject()) return false;
    if (down.touchedObject == up.touchedObject) return true;
    // Pressing a button's label and releasing on its icon is a tap, as both lead to the same
    // button. Two different objects without a button would both have an empty one, so that case is
    // ruled out here.
    if (!down.IsPressable()) return false;
    return down.relatedPressableObject == up.relatedPressableObject;
}

void StandaloneInputModuleExtended::OnTouchDown(const engine::ui::PointerEventData& data) {
    uiInteractionTouches_->Add(TouchUiInteractionInfo{GetPressedObjectInfo(data), data.pointerId});
}

void StandaloneInputModuleExtended::OnTouchUp(const engine::ui::PointerEventData& data) {
    TouchedObjectInfo release = GetPressedObjectInfo(data);
    int index = uiInteractionTouches_->FindIndex(
        [&](const TouchUiInteractionInfo& entry) { return entry.touchId == data.pointerId; });
    if (index < 0) return;  // a release without a recorded press
    // Copied out and removed before the event is raised, so handlers see a list without this
    // press, and a release that is no tap clears its entry too.
    TouchUiInteractionInfo entry = uiInteractionTouches_->Item(index);
    uiInteractionTouches_->RemoveAt(index);
    if (GetHasTouchedAndLiftedOnSameUiObject(entry.OnTouchDownUiObject, release) && !IsInvisible(release.touchedObject))
        validTapOnUiObjectEvent_.Raise(release);
}

void StandaloneInputModuleExtended::Describe(sys::TypeBuilder<StandaloneInputModuleExtended>& t) {
    t.Named("Quorvale.Ui.StandaloneInputModuleExtended", "fw_ui");
}

}  // namespace Quorvale::Ui
