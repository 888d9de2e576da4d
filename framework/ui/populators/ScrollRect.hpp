#pragma once
// The framework's scroll rect: the engine's, with a switch that makes it ignore drags, an event
// when the user starts scrolling, and whether the primary pointer is dragging the content (which
// a scroll view selector reads to give a glide up).
#include "engine/lang/event.hpp"
#include "engine/ui/widgets.hpp"

namespace Quorvale::Ui {

class ScrollRect final : public engine::ComponentT<ScrollRect, engine::ui::ScrollRect> {
public:
    ScrollRect() = default;
    ScrollRect(const ScrollRect& other) : ComponentT(other), interactionDisabled(other.interactionDisabled) {}

    // Raised when a drag begins while interaction is allowed.
    sys::Event<>& startedScrolling() { return startedScrolling_; }

    bool Interactable() const noexcept { return !interactionDisabled; }
    // Switching it off also ends a drag under way.
    void SetInteractable(bool value);
    // True while the primary pointer drags the content.
    bool Dragging() const noexcept { return dragging_; }

    void OnBeginDrag(engine::ui::PointerEventData& data) override;
    void OnDrag(engine::ui::PointerEventData& data) override;
    void OnEndDrag(engine::ui::PointerEventData& data) override;


    bool interactionDisabled = false;

    static void Describe(sys::TypeBuilder<ScrollRect>& t);

private:
    sys::Event<> startedScrolling_;
    bool dragging_ = false;
};

}  // namespace Quorvale::Ui
