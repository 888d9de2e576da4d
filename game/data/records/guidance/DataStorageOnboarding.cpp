/*
 * Registers the guided flow's types and reads steps from JSON, accepting a former name for one
 * member. The row describes its two lists, and each nested type describes itself, down to the
 * cards of a chest and the productions of a building. State also has its own JSON converter: Write
 * goes straight to the generic object writer, while Read checks the input, renames a key where
 * needed and then calls the generic reader. Both pass the reflected type along, so the Describe
 * functions supply the member names used there.
 */
#include "game/data/records/guidance/DataStorageOnboarding.hpp"

namespace Fennmoor {

void DataStorageOnboarding::RewardChest::Card::Describe(sys::TypeBuilder<Card>& t) {
    // Each level of nesting adds one "+" to the registered name, here row, chest and card.
    t.Named("Fennmoor.DataStorageOnboarding+RewardChest+Card", "Fennmoor");
    t.Field("id", &Card::id);
    t.Field("count", &Card::count);
}

void DataStorageOnboarding::RewardChest::Describe(sys::TypeBuilder<RewardChest>& t) {
    t.Named("Fennmoor.DataStorageOnboarding+RewardChest", "Fennmoor");
    t.Field("packId", &RewardChest::packId);
    t.Field("cardList", &RewardChest::cardList);
    t.Field("duration", &RewardChest::duration);
}

void DataStorageOnboarding::Chest::Describe(sys::TypeBuilder<Chest>& t) {
    // Base<RewardChest>() brings in packId, cardList and duration, which is why opening is the
    // only field added below.
    t.Named("Fennmoor.DataStorageOnboarding+Chest", "Fennmoor").Base<RewardChest>();
    t.Field("opening", &Chest::opening);
}

void DataStorageOnboarding::Currency::Describe(sys::TypeBuilder<Currency>& t) {
    t.Named("Fennmoor.DataStorageOnboarding+Currency", "Fennmoor");
    t.Field("id", &Currency::id);
    t.Field("amount", &Currency::amount);
}

void DataStorageOnboarding::Building::Production::Describe(sys::TypeBuilder<Production>& t) {
    t.Named("Fennmoor.DataStorageOnboarding+Building+Production", "Fennmoor");
    t.Field("id", &Production::id);
    t.Field("duration", &Production::duration);
}

void DataStorageOnboarding::Building::Describe(sys::TypeBuilder<Building>& t) {
    t.Named("Fennmoor.DataStorageOnboarding+Building", "Fennmoor");
    t.Field("id", &Building::id);
    t.Field("level", &Building::level);
    t.Field("junction", &Building::junction);
    t.Field("location", &Building::location);
    t.Field("productionList", &Building::productionList);
}

void DataStorageOnboarding::State::Describe(sys::TypeBuilder<State>& t) {
    t.Named("Fennmoor.DataStorageOnboarding+State", "Fennmoor");
    t.Field("state", &State::state);
    t.Field("hudState", &State::hudState);
    t.Field("analyticsEventForPreviousStep", &State::analyticsEventForPreviousStep);
    t.Field("ringsInteractable", &State::ringsInteractable);
    t.Field("buttonsInteractable", &State::buttonsInteractable);
    t.Field("chestsInteractable", &State::chestsInteractable);
    t.Field("miniGameSelectorState", &State::miniGameSelectorState);
    t.Field("nextState", &State::nextState);
    t.Field("nextStatePanel", &State::nextStatePanel);
    t.Field("awardChest", &State::awardChest);
    // This name is also spelled out in Converter::Read, which looks for it and writes it into the
    // renamed copy. The two places must change together, or sheets with the former name stop
    // filling this member.
    t.Field("rewardChest", &State::rewardChest);
    t.Field("controllerAnimation", &State::controllerAnimation);
    t.Field("useFocusTarget", &State::useFocusTarget);
    t.Field("focusTarget", &State::focusTarget);
    t.Field("minimumFocusDuration", &State::minimumFocusDuration);
    t.Field("pauseGame", &State::pauseGame);
    t.Field("panelMode", &State::panelMode);
    t.Field("arrowRotation", &State::arrowRotation);
    t.Field("panelText", &State::panelText);
    t.Field("panelCharacter", &State::panelCharacter);
    t.Field("pointAtBuildMenu", &State::pointAtBuildMenu);
    t.Field("pointAtJunction", &State::pointAtJunction);
    t.Field("pointAtBuilding", &State::pointAtBuilding);
    t.Field("currencyList", &State::currencyList);
    t.Field("chestList", &State::chestList);
    t.Field("buildingList", &State::buildingList);
}

void DataStorageOnboarding::Tip::Describe(sys::TypeBuilder<Tip>& t) {
    t.Named("Fennmoor.DataStorageOnboarding+Tip", "Fennmoor");
    t.Field("identifier", &Tip::identifier);
    t.Field("disabled", &Tip::disabled);
    t.Field("analyticsEventForPreviousStep", &Tip::analyticsEventForPreviousStep);
    t.Field("state", &Tip::state);
    t.Field("panelMode", &Tip::panelMode);
    t.Field("wholeScreenBehaviour", &Tip::wholeScreenBehaviour);
    t.Field("arrowRotation", &Tip::arrowRotation);
    t.Field("panelText", &Tip::panelText);
    t.Field("panelCharacter", &Tip::panelCharacter);
    t.Field("uiScreen", &Tip::uiScreen);
    t.Field("transformIdentifier", &Tip::transformIdentifier);
    t.Field("transformCustomIdentifier", &Tip::transformCustomIdentifier);
    t.Field("offset", &Tip::offset);
    t.Field("delay", &Tip::delay);
    t.Field("pointAtBuilding", &Tip::pointAtBuilding);
    t.Field("animationHardCurrency", &Tip::animationHardCurrency);
    t.Field("disableCanvasIdentifier", &Tip::disableCanvasIdentifier);
    t.Field("disableCanvasExcludeCustomIdentifer", &Tip::disableCanvasExcludeCustomIdentifer);
    t.Field("disableSecondaryCanvasIdentifier", &Tip::disableSecondaryCanvasIdentifier);
    t.Field("disableSecondaryCanvasExcludeCustomIdentifer", &Tip::disableSecondaryCanvasExcludeCustomIdentifer);
    t.Field("buttonsInteractable", &Tip::buttonsInteractable);
    t.Field("disableScrollViewIdentifier", &Tip::disableScrollViewIdentifier);
    t.Field("disableScrollViewExcludeCustomIdentifer", &Tip::disableScrollViewExcludeCustomIdentifer);
    t.Field("pauseGame", &Tip::pauseGame);
    t.Field("dismissButtonIdentifier", &Tip::dismissButtonIdentifier);
    t.Field("dismissButtonCustomIdentifier", &Tip::dismissButtonCustomIdentifier);
    t.Field("holdButtonIdentifier", &Tip::holdButtonIdentifier);
    t.Field("holdButtonCustomIdentifier", &Tip::holdButtonCustomIdentifier);
    t.Field("holdButtonDuration", &Tip::holdButtonDuration);
    t.Field("selectorIdentifier", &Tip::selectorIdentifier);
    t.Field("selectorCustomIdentifier", &Tip::selectorCustomIdentifier);
    t.Field("selectorValue", &Tip::selectorValue);
    t.Field("miniGameFtueState", &Tip::miniGameFtueState);
}

// The same text for any index, as the flow is stored in one row.
std::string DataStorageOnboarding::GetDisplayName(int, const DataStorageNodeList&) const { return "Onboarding"; }

void DataStorageOnboarding::Describe(sys::TypeBuilder<DataStorageOnboarding>& t) {
    t.Named("Fennmoor.DataStorageOnboarding", "Fennmoor")
        .Base<Quorvale::DataManagement::MetaDataStorageNode>()
        .Factory(&Quorvale::DataManagement::DataStorageNode::RowFactory<DataStorageOnboarding>);
    t.Field("stateList", &DataStorageOnboarding::stateList);
    t.Field("tipList", &DataStorageOnboarding::tipList);
}

}  // namespace Fennmoor

// Writes under the registered names only, so a step that was read with the former key is written
// back with rewardChest. It calls the object writer directly because going through the converter
// for State would lead back here.
void sys::json::Converter<Fennmoor::DataStorageOnboarding::State>::Write(
    const Fennmoor::DataStorageOnboarding::State& value, Json& out, const Context& context) {
    detail::WriteObject(sys::TypeOf<Fennmoor::DataStorageOnboarding::State>(), &value, out, context, false);
}

void sys::json::Converter<Fennmoor::DataStorageOnboarding::State>::Read(const Json& in,
                                                                        Fennmoor::DataStorageOnboarding::State& value,
                                                                        const Context& context) {
    using State = Fennmoor::DataStorageOnboarding::State;
    // Must stay a reference: the check below compares addresses, and a copy of the Type would
    // never match.
    const Type& type = sys::TypeOf<State>();
    // Rejects null, arrays and plain values first, so the key lookups further down can rely on an
    // object.
    if (!in.is_object()) detail::ThrowConvert(in, type.FullName());
    // The JSON may name a type of its own, but the target is an existing State held by value and
    // cannot become another type, so anything that resolves to a different Type is refused.
    if (&detail::ResolveReadType(in, type, context) != &type) {
        throw InvalidOperationException("Type specified in JSON '" + in[std::string(TypeMemberName)].dump() +
                                        "' cannot be read into a value of type '" + type.FullName() + "'.");
    }
    // Renaming is needed only when the former key is there and the current one is not. With
    // neither key, with rewardChest alone, or with both, the input goes to the reader unchanged;
    // given "chest": A and "rewardChest": B, the member is filled from B.
    if (!in.contains(State::FormerRewardChestName) || in.contains("rewardChest")) {
        detail::ReadObject(type, &value, in, context);
        return;
    }
    // The input is const, so the renamed form is built as a copy. It starts as JSON null and
    // becomes an object at the first keyed assignment, which is certain to happen because the
    // former key is known to be present.
    Json renamed;
    for (auto it = in.begin(); it != in.end(); ++it) {
        // Whole keys are compared, and only at the top level of the step: {"chest": {"packId":
        // "a"}, "chestList": []} becomes {"rewardChest": {"packId": "a"}, "chestList": []}. The
        // new key cannot overwrite another entry, since the test above established that
        // rewardChest is absent.
        renamed[it.key() == State::FormerRewardChestName ? std::string("rewardChest") : it.key()] = it.value();
    }
    detail::ReadObject(type, &value, renamed, context);
}
