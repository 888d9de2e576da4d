#pragma once
// The base of populators that also act after the frame's updates: Feedback runs in the
// after-frame phase, once the frame's input and refreshes are done (buttons turn their queued
// pointer events into node calls there).
#include "framework/ui/populators/UiPopulator.hpp"

namespace Quorvale::Ui {

class UiFeedbackPopulator : public UiPopulator {
public:
    static void Describe(sys::TypeBuilder<UiFeedbackPopulator>& t) {
        t.Named("Quorvale.Ui.UiFeedbackPopulator", "fw_ui").Base<UiPopulator>();
    }

    // The after-frame step.
    virtual void Feedback() = 0;

    // Both the per-frame and the after-frame phase.
    void RegisterForUpdate() override;
    void UnregisterForUpdate() override;
    using UiPopulator::RegisterForUpdate;
    using UiPopulator::UnregisterForUpdate;

    // Once set up: registers, refreshes and gives feedback at once.
    void OnEnable() override;
    Execution::UpdateState OnLateUpdate() override;

protected:
    UiFeedbackPopulator() = default;
    UiFeedbackPopulator(const UiFeedbackPopulator& other) : UiPopulator(other) {}
};

}  // namespace Quorvale::Ui
