/*
 * Gives the hand-written selectors their behaviour and type descriptions, and registers the game's
 * selector types by listing them in one call. Two selectors deal with sound: the in/out one sends
 * a notification itself when a state starts, while the level-up one returns pointers to its
 * authored triggers through an override. Both extend DropReferences, calling the base version
 * before releasing their own audio data. The Describe methods tie C++ members to the field names
 * used in assets.
 */
#include "game/ui/selectors/GameSelectors.hpp"

#include "framework/audio/NotificationPlayAudioClip.hpp"

namespace Fennmoor {

// Lets the base handle the new state, then plays the clip authored for it, if there is one. "In"
// takes inAudio and "Out" takes outAudio; "None" leaves the pointer null and ends silently.
void UiDataStorageNodeSelectorInOutAnimation::OnStateStarted(const std::string& stateString) {
    UiDataStorageNodeSelectorAnimationEnumeration::OnStateStarted(stateString);
    // Points at the member reference instead of copying it, so null can mean that the state has no
    // sound at all.
    const ::Quorvale::Ui::NodeRef<::Quorvale::Ui::UiDataStorageNodeAudioClip>* clip = nullptr;
    if (stateString == "In") clip = &inAudio;
    else if (stateString == "Out") clip = &outAudio;
    // Two separate cases stop here: a state without a sound, and an In or Out state whose clip was
    // left empty. The order matters, as *clip may be read only once clip is known to be set.
    if (!clip || !*clip) return;
    // The aliasing constructor points at the properties inside the clip node but shares ownership
    // of the whole node, so the node stays alive for as long as the notification holds the
    // pointer. A plain shared_ptr to the member would try to delete part of a node.
    std::shared_ptr<::Quorvale::AudioManagement::AudioClipProperties> properties(*clip, &(*clip)->audioClipProperties);
    Host().TriggerNotification(::Quorvale::NotificationPlayAudioClip(std::move(properties), nullptr, 0.0f));
}

// Empties both clip references once the base has dropped its own; a state started afterwards gets
// past the base call and then returns without playing.
void UiDataStorageNodeSelectorInOutAnimation::DropReferences() {
    UiDataStorageNodeSelectorAnimationEnumeration::DropReferences();
    inAudio = nullptr;
    outAudio = nullptr;
}

void UiDataStorageNodeSelectorInOutAnimation::Describe(sys::TypeBuilder<UiDataStorageNodeSelectorInOutAnimation>& t) {
    t.Named("Fennmoor.UiDataStorageNodeSelectorInOutAnimation", "Fennmoor")
        .Base<::Quorvale::Ui::UiDataStorageNodeSelectorAnimationEnumeration<State>>();
    // The quoted names are the keys for the two clips in the described type, so renaming a member
    // need not change them, but changing a string does change the data format.
    t.Field("inAudio", &UiDataStorageNodeSelectorInOutAnimation::inAudio);
    t.Field("outAudio", &UiDataStorageNodeSelectorInOutAnimation::outAudio);
    t.Factory(&DataStorageNode::RowFactory<UiDataStorageNodeSelectorInOutAnimation>);
}

void UiDataStorageNodeSelectorBuildGridLocator::Describe(sys::TypeBuilder<UiDataStorageNodeSelectorBuildGridLocator>& t) {
    t.Named("Fennmoor.UiDataStorageNodeSelectorBuildGridLocator", "Fennmoor")
        .Base<::Quorvale::Ui::UiDataStorageNodeSelectorEnumeration<GridGroup>>();
    t.Factory(&DataStorageNode::RowFactory<UiDataStorageNodeSelectorBuildGridLocator>);
}

void UiDataStorageNodeSelectorTowerScroll::Describe(sys::TypeBuilder<UiDataStorageNodeSelectorTowerScroll>& t) {
    t.Named("Fennmoor.UiDataStorageNodeSelectorTowerScroll", "Fennmoor")
        .Base<::Quorvale::Ui::UiDataStorageNodeSelectorGeneric>();
    t.Factory(&DataStorageNode::RowFactory<UiDataStorageNodeSelectorTowerScroll>);
}

// Must run before a panel asset that names one of these types is read. A selector added to the
// header needs its own entry in this list.
void RegisterGameSelectorTypes() {
    // Some selectors live in Fennmoor and others at global scope, so the leading :: spells out
    // which one is meant from inside this namespace.
    sys::RegisterTypes<::Fennmoor::UiDataStorageNodeSelectorBuildGrid,
                       ::Fennmoor::UiDataStorageNodeSelectorOffers,
                       ::UiDataStorageNodeSelectorCashVanAnimation,
                       ::UiDataStorageNodeSelectorChestAnimation,
                       ::UiDataStorageNodeSelectorChestUnlock,
                       ::UiDataStorageNodeSelectorContinueButtonAnimation,
                       ::UiDataStorageNodeSelectorInfoUpgrade,
                       ::UiDataStorageNodeSelectorInIdleOutAnimation,
                       ::UiDataStorageNodeSelectorAchievementCell,
                       ::UiDataStorageNodeSelectorAffordability,
                       ::UiDataStorageNodeSelectorBuildCard,
                       ::UiDataStorageNodeSelectorBuildCardTags,
                       ::UiDataStorageNodeSelectorCardSubmenu,
                       ::UiDataStorageNodeSelectorDecorationMode,
                       ::UiDataStorageNodeSelectorFacebookImage,
                       ::UiDataStorageNodeSelectorInfoPanelState,
                       ::Fennmoor::UiDataStorageNodeSelectorJunctionState,
                       ::UiDataStorageNodeSelectorLevelBar,
                       ::UiDataStorageNodeSelectorLevelUpCard,
                       ::UiDataStorageNodeSelectorMissionRewardType,
                       ::UiDataStorageNodeSelectorPiggyAnimation,
                       ::Fennmoor::UiDataStorageNodeSelectorProduction,
                       ::UiDataStorageNodeSelectorRackUpScreenStage,
                       ::Fennmoor::UiDataStorageNodeSelectorRackupMoneyType,
                       ::UiDataStorageNodeSelectorRackupRing,
                       ::UiDataStorageNodeSelectorRackupStars,
                       ::Fennmoor::UiDataStorageNodeSelectorSettingType,
                       ::Fennmoor::UiDataStorageNodeSelectorStore,
                       ::UiDataStorageNodeSelectorTowerMenuTab,
                       ::UiDataStorageNodeSelectorTrafficLightState,
                       ::Fennmoor::UiDataStorageNodeSelectorMotdType,
                       ::Fennmoor::UiDataStorageNodeSelectorMapHudAnimation,
                       ::Fennmoor::UiDataStorageNodeSelectorBuildingSize,
                       ::Fennmoor::UiDataStorageNodeSelectorChestType,
                       ::Fennmoor::UiDataStorageNodeSelectorEventOnboarding,
                       ::Fennmoor::UiDataStorageNodeSelectorEventOnboardingPanel,
                       ::UiDataStorageNodeSelectorMiniGameBonusType,
                       ::Fennmoor::UiDataStorageNodeSelectorMiniGameOutcome,
                       ::UiDataStorageNodeSelectorNoChestDisplay,
                       ::Fennmoor::UiDataStorageNodeSelectorOnboarding,
                       ::Fennmoor::UiDataStorageNodeSelectorOnboardingPanel,
                       ::Fennmoor::UiDataStorageNodeSelectorRarity,
                       ::Fennmoor::UiDataStorageNodeSelectorOnboardingMiniGame,
                       ::Fennmoor::UiDataStorageNodeSelectorInOutAnimation,
                       ::Fennmoor::UiDataStorageNodeSelectorBuildGridLocator,
                       ::Fennmoor::UiDataStorageNodeSelectorTowerScroll,
                       ::UiDataStorageNodeSelectorLevelUpAnimation>();
}

}  // namespace Fennmoor

void UiDataStorageNodeSelectorLevelUpAnimation::Audio::Describe(sys::TypeBuilder<Audio>& t) {
    t.Named("UiDataStorageNodeSelectorLevelUpAnimation+Audio", "Fennmoor").Base<BaseAudio>();
}

// Empties the trigger list, which also invalidates pointers handed out earlier by
// BaseAudioTriggers.
void UiDataStorageNodeSelectorLevelUpAnimation::DropReferences() {
    UiDataStorageNodeSelectorAnimationEnumeration::DropReferences();
    audioTriggers.clear();
}

void UiDataStorageNodeSelectorLevelUpAnimation::Describe(sys::TypeBuilder<UiDataStorageNodeSelectorLevelUpAnimation>& t) {
    t.Named("UiDataStorageNodeSelectorLevelUpAnimation", "Fennmoor")
        .Base<::Quorvale::Ui::UiDataStorageNodeSelectorAnimationEnumeration<State>>();
    t.Field("audioTriggers", &UiDataStorageNodeSelectorLevelUpAnimation::audioTriggers);
    t.Factory(&DataStorageNode::RowFactory<UiDataStorageNodeSelectorLevelUpAnimation>);
}

// Builds a fresh list of pointers to the stored triggers, in authored order: three triggers give
// three pointers, and an empty list gives an empty result.
std::vector<const UiDataStorageNodeSelectorLevelUpAnimation::BaseAudio*>
UiDataStorageNodeSelectorLevelUpAnimation::BaseAudioTriggers() const {
    std::vector<const BaseAudio*> triggers;
    triggers.reserve(audioTriggers.size());
    // The loop variable has to be a reference. With a copy, the pushed address would be that of a
    // local that is gone after each pass.
    for (const auto& trigger : audioTriggers) triggers.push_back(&trigger);
    return triggers;
}
