/*
 * Describes the event flow's row and its two nested element types to the reflection system, member
 * by member. The row registers the step list and the tip list, and the element types supply their
 * own descriptions. State and Tip register no base or factory, since they are held by value inside
 * the row's vectors rather than being rows themselves.
 */
#include "game/data/records/guidance/DataStorageEventOnboarding.hpp"

namespace Fennmoor {

// The "+" marks a nested type, as in .NET type names. The outer part is needed to keep this apart
// from the State of DataStorageOnboarding, which is registered in the same namespace.
void DataStorageEventOnboarding::State::Describe(sys::TypeBuilder<State>& t) {
    t.Named("Fennmoor.DataStorageEventOnboarding+State", "Fennmoor");
    // The string is the registered name and is independent of the C++ identifier. A member added
    // to the class stays unknown to reflection until it gets a line here, although the defaulted
    // operator== takes it into account at once.
    t.Field("state", &State::state);
    t.Field("analyticsIgnore", &State::analyticsIgnore);
    t.Field("hudState", &State::hudState);
    t.Field("analyticsEventForPreviousStep", &State::analyticsEventForPreviousStep);
    t.Field("ringsInteractable", &State::ringsInteractable);
    t.Field("buttonsInteractable", &State::buttonsInteractable);
    t.Field("chestsInteractable", &State::chestsInteractable);
    t.Field("miniGameSelectorState", &State::miniGameSelectorState);
    t.Field("nextState", &State::nextState);
    t.Field("nextStatePanel", &State::nextStatePanel);
    t.Field("controllerAnimation", &State::controllerAnimation);
    t.Field("useFocusTarget", &State::useFocusTarget);
    t.Field("focusTarget", &State::focusTarget);
    t.Field("minimumFocusDuration", &State::minimumFocusDuration);
    t.Field("panelMode", &State::panelMode);
    t.Field("arrowRotation", &State::arrowRotation);
    t.Field("panelText", &State::panelText);
    t.Field("panelCharacter", &State::panelCharacter);
    t.Field("pointAtJunction", &State::pointAtJunction);
    t.Field("pointAtBuilding", &State::pointAtBuilding);
}

void DataStorageEventOnboarding::Tip::Describe(sys::TypeBuilder<Tip>& t) {
    t.Named("Fennmoor.DataStorageEventOnboarding+Tip", "Fennmoor");
    t.Field("identifier", &Tip::identifier);
    t.Field("state", &Tip::state);
    t.Field("panelMode", &Tip::panelMode);
    t.Field("analyticsEventForPreviousStep", &Tip::analyticsEventForPreviousStep);
    t.Field("arrowRotation", &Tip::arrowRotation);
    t.Field("panelText", &Tip::panelText);
    t.Field("panelCharacter", &Tip::panelCharacter);
    t.Field("uiScreen", &Tip::uiScreen);
    t.Field("transformIdentifier", &Tip::transformIdentifier);
    t.Field("transformCustomIdentifier", &Tip::transformCustomIdentifier);
    t.Field("offset", &Tip::offset);
    t.Field("delay", &Tip::delay);
    t.Field("disableCanvasIdentifier", &Tip::disableCanvasIdentifier);
    t.Field("disableCanvasExcludeCustomIdentifer", &Tip::disableCanvasExcludeCustomIdentifer);
    t.Field("pauseGame", &Tip::pauseGame);
    t.Field("dismissButtonIdentifier", &Tip::dismissButtonIdentifier);
    t.Field("dismissButtonCustomIdentifier", &Tip::dismissButtonCustomIdentifier);
    t.Field("miniGameFtueState", &Tip::miniGameFtueState);
}

// Index and node list are ignored: a fixed text is enough because the sheet holds a single row.
std::string DataStorageEventOnboarding::GetDisplayName(int, const DataStorageNodeList&) const { return "Event Ftue"; }

void DataStorageEventOnboarding::Describe(sys::TypeBuilder<DataStorageEventOnboarding>& t) {
    t.Named("Fennmoor.DataStorageEventOnboarding", "Fennmoor")
        .Base<Quorvale::DataManagement::MetaDataStorageNode>()
        .Factory(&Quorvale::DataManagement::DataStorageNode::RowFactory<DataStorageEventOnboarding>);
    t.Field("stateList", &DataStorageEventOnboarding::stateList);
    t.Field("tipList", &DataStorageEventOnboarding::tipList);
}

}  // namespace Fennmoor
