/*
 * Puts a switch in front of the engine's drag handling: while interaction is disabled, the
 * handlers return before the engine's code or the start event runs.
 */
#include "framework/ui/populators/ScrollRect.hpp"

namespace Quorvale::Ui {

void ScrollRect::SetInteractable(bool value) {
    interactionDisabled = !value;
    // OnEndDrag returns early while interaction is disabled, so without this line a drag cut off
    // here would leave the flag set.
    if (!value) dragging_ = false;
}

void ScrollRect::OnBeginDrag(engine::ui::PointerEventData& data) {
    if (interactionDisabled) return;
    engine::ui::ScrollRect::OnBeginDrag(data);
    if (!startedScrolling_.Empty()) startedScrolling_.Raise();
    if (data.button == engine::ui::InputButton::Left && isActiveAndEnabled()) dragging_ = true;
}

void ScrollRect::OnDrag(engine::ui::PointerEventData& data) {
    if (interactionDisabled) return;
    engine::ui::ScrollRect::OnDrag(data);
}

void ScrollRect::OnEndDrag(engine::ui::PointerEventData& data) {
    if (interactionDisabled) return;
    engine::ui::ScrollRect::OnEndDrag(data);
    if (data.button == engine::ui::InputButton::Left) dragging_ = false;
}

}  // namespace Quorvale::Ui
