#pragma once
// The framework's input module: the standard processing, preceded by the recognition of valid taps
// on UI objects (pressed and released on the same object, or below the same button), which it
// announces through validTapOnUiObjectEvent. Objects tagged "InvisibleUI" take no taps and do not
// count as UI under a pointer.
#include "engine/core/input/input.hpp"
#include "engine/lang/event.hpp"
#include "engine/ui/input_module.hpp"
#include "framework/collections/generic/List.hpp"
#include "framework/ui/nodes/IUiNodeHost.hpp"

#include <memory>

namespace Quorvale::Ui {

class StandaloneInputModuleExtended final
    : public engine::ComponentT<StandaloneInputModuleExtended, engine::ui::StandaloneInputModule> {
public:
    static constexpr const char* InvisibleUiTag = "InvisibleUI";
    static constexpr int TotalMaxTouches = 11;

    // The one form the nodes take too.
    using TouchedObjectInfo = Ui::TouchedObjectInfo;

    struct TouchUiInteractionInfo {
        TouchedObjectInfo OnTouchDownUiObject;
        int touchId = 0;
    };

    StandaloneInputModuleExtended() = default;
    StandaloneInputModuleExtended(const StandaloneInputModuleExtended& other) : ComponentT(other) {}

    sys::Event<const TouchedObjectInfo&>& validTapOnUiObjectEvent() { return validTapOnUiObjectEvent_; }

    void Process() override;
    // True when the module has data for the pointer, its entered object exists and is not tagged
    // "InvisibleUI".
    bool IsPointerOverGameObject(int pointerId) const override;

    // The object of the pointer's current ray cast and the button on it or its nearest parent
    // that has one.
    static TouchedObjectInfo GetPressedObjectInfo(const engine::ui::PointerEventData& data);
    static bool GetHasTouchedAndLiftedOnSameUiObject(const TouchedObjectInfo& down, const TouchedObjectInfo& up);

    // The presses waiting for their release; null before the first processing.
    const Collections::Generic::List<TouchUiInteractionInfo>* uiInteractionTouches() const {
        return uiInteractionTouches_.get();
    }

    static void Describe(sys::TypeBuilder<StandaloneInputModuleExtended>& t);

private:
    void OnTouchDown(const engine::ui::PointerEventData& data);
    void OnTouchUp(const engine::ui::PointerEventData& data);

    sys::Event<const TouchedObjectInfo&> validTapOnUiObjectEvent_;
    std::shared_ptr<Collections::Generic::List<TouchUiInteractionInfo>> uiInteractionTouches_;
};

}  // namespace Quorvale::Ui
