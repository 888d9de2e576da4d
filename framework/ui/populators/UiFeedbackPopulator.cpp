/*
 * Adds a late-update step to the populator life cycle, so that Feedback follows the updates of
 * each frame while the populator is registered.
 */
#include "framework/ui/populators/UiFeedbackPopulator.hpp"

namespace Quorvale::Ui {

// The base start step makes this virtual call too, so both phases begin together after Setup.
void UiFeedbackPopulator::RegisterForUpdate() {
    UiPopulator::RegisterForUpdate();
    KilnBehaviour::RegisterForUpdate(Execution::UpdateType::LateUpdate);
}

void UiFeedbackPopulator::UnregisterForUpdate() {
    UiPopulator::UnregisterForUpdate();
    KilnBehaviour::UnregisterForUpdate(Execution::UpdateType::LateUpdate);
}

void UiFeedbackPopulator::OnEnable() {
    if (!WasSetup()) return;
    RegisterForUpdate();
    Refresh();
    Feedback();
}

Execution::UpdateState UiFeedbackPopulator::OnLateUpdate() {
    Feedback();
    return Execution::UpdateState::Updating;
}

}  // namespace Quorvale::Ui
