/*
 * Each selector here is built in up to three steps: a plain enum in selector_states, a SYS_ENUM
 * line that gives the enum its full name and value names, and a selector class over it. Most
 * classes come from the QUORVALE_UI_SELECTOR macro, which picks a family: plain, bitmask or
 * animation. Four are written by hand because they add sounds, accept a state by name, or have no
 * enum. Some macro selectors skip the first two steps and wrap enums from the included game
 * headers. RegisterGameSelectorTypes then makes the types known by name.
 */
#pragma once
// The game's selector types: one per kind of switchable panel element, each a selector family over
// one enumeration. The value names are the state strings the panel scenes' populator records name,
// and the numbers are what authored selectors hold, so both are part of the panel asset format.
// Types without a namespace in their full name are declared at global scope.
#include "engine/lang/json.hpp"
#include "framework/ui/selectors/UiDataStorageNodeSelector.hpp"
#include "game/common/ChestType.hpp"
#include "game/common/JunctionTypes.hpp"
#include "game/common/MapTypes.hpp"
#include "game/common/MetaTypes.hpp"
#include "game/common/UiDataStorageNodeSelectorOnboardingMiniGame.hpp"
#include "game/data/records/Rarity.hpp"
#include "game/data/records/metagame/DataStorageMotd.hpp"

namespace Fennmoor::selector_states {

// Single bits, because its selector belongs to the bitmask family: Available and Locked together
// make 1 | 4 = 5. A further value would need the next free bit, 8, since 3 already reads as
// Available plus Built.
enum class BuildGrid { Available = 1, Built = 2, Locked = 4 };
// One bit per value here too, so Gems with Decoration is 1 | 8 = 9. There is no zero value: a
// selector holding 0 names none of these contents.
enum class Offers { Gems = 1, Coins = 2, Chest = 4, Decoration = 8 };
// Zero is In, with no None to stand for rest, so a zeroed value already names a real state.
enum class CashVanAnimation { In = 0, Purchase = 1, Cancel = 2 };
// Bounce sits between Idle and Out, which makes Out 4 here against 3 in InIdleOutAnimation and 2
// in InOutAnimation. Convert between these enums by name, not by number.
enum class ChestAnimation { None = 0, In = 1, Idle = 2, Bounce = 3, Out = 4 };
// Its selector is of the animation family, although the name does not say so.
enum class ChestUnlock { Empty = 0, Inactive = 1, Selectable = 2, Opening = 3, Ready = 4 };
enum class ContinueButtonAnimation { Slide = 0, Bounce = 1 };
// Also drives an animation-family selector, whereas InfoPanelState drives a plain one.
enum class InfoUpgrade { Info = 0, Upgrade = 1 };
// The value 2 is Idle here but Out in InOutAnimation, so a cast from one to the other would turn a
// closing element into a resting one.
enum class InIdleOutAnimation { None = 0, In = 1, Idle = 2, Out = 3 };
// ShowCollect and Complete are separate states, so a test for Complete does not cover a cell whose
// reward can still be collected.
enum class AchievementCell { ShowProgress = 0, ShowCollect = 1, Complete = 2 };
// Three outcomes, not a yes or no: code that checks for Unaffordable must deal with Unable
// separately.
enum class Affordability { Affordable = 0, Unaffordable = 1, Unable = 2 };
// Four looks of three rarities each, so the number is look * 3 + (rarity - 1). GreyRarity2 is 1 *
// 3 + 1 = 4 and SilhouetteUnlockedRarity3 is 3 * 3 + 2 = 11. A fourth rarity would not fit without
// renumbering the later looks.
enum class BuildCard { Rarity1 = 0, Rarity2 = 1, Rarity3 = 2, GreyRarity1 = 3, GreyRarity2 = 4, GreyRarity3 = 5, SilhouetteRarity1 = 6, SilhouetteRarity2 = 7, SilhouetteRarity3 = 8, SilhouetteUnlockedRarity1 = 9, SilhouetteUnlockedRarity2 = 10, SilhouetteUnlockedRarity3 = 11 };
// Plain consecutive numbers, not bits, so tags cannot be combined: Information | Upgrade is 2 | 3
// = 3, which is just Upgrade.
enum class BuildCardTags { Disabled = 0, Greyed = 1, Information = 2, Upgrade = 3, Build = 4, NoCost = 5 };
// Not interchangeable with Affordability by number: 1 is Affordable here but Unaffordable there.
enum class CardSubmenu { Unavailable = 0, Affordable = 1, Unaffordable = 2 };
// The lower-case spelling is the state string itself, so "Nature" does not match nature.
enum class DecorationMode { nature = 0, structure = 1, flag = 2, special = 3 };
// The numbers agree with a bool that says whether an image is present: false is noImage, true is
// hasImage.
enum class FacebookImage { noImage = 0, hasImage = 1 };
// Build is 2 here but 4 in BuildCardTags, so the two must not share a number.
enum class InfoPanelState { Upgradable = 0, Unupgradable = 1, Build = 2 };
// Zero is Repairing and Off comes last as 4, so a zeroed value does not mean that the junction is
// off.
enum class JunctionState { Repairing = 0, Inactive = 1, Active = 2, Full = 3, Off = 4 };
// Values 0 to 2 match the first three of BuildCard and LevelUpCard, but 3 differs in each:
// UpgradableFull here, GreyRarity1 in BuildCard and JunctionUnlock in LevelUpCard.
enum class LevelBar { Rarity1 = 0, Rarity2 = 1, Rarity3 = 2, UpgradableFull = 3, Greyed = 4 };
// JunctionUnlock shares the number range with the rarities, so check for it before treating the
// value as a rarity index.
enum class LevelUpCard { Rarity1 = 0, Rarity2 = 1, Rarity3 = 2, JunctionUnlock = 3 };
// Soft comes before Hard, the reverse of Store, where HardCurrency is 2 and SoftCurrency is 3.
enum class MissionRewardType { Soft = 0, Hard = 1, Card = 2 };
// The number is not the building count: oneBuilding is 0, fourBuildings is 3 and noBuildings is 4.
// A count of 1 to 4 maps to count - 1, and a count of 0 needs its own branch. In spite of the
// name, its selector is of the plain enumeration family.
enum class PiggyAnimation { oneBuilding = 0, twoBuildings = 1, threeBuildings = 2, fourBuildings = 3, noBuildings = 4, junctionFull = 5, junctionDamaged = 6 };
// Here the number does match the word, from None = 0 to Three = 3.
enum class Production { None = 0, One = 1, Two = 2, Three = 3 };
// Stages are numbered in rising order from Hidden, so a later stage compares greater than an
// earlier one.
enum class RackUpScreenStage { Hidden = 0, IntroWipe = 1, MainElementsAppear = 2, ShowScore = 3 };
enum class RackupMoneyType { Main = 0, Bonus = 1 };
enum class RackupRing { Red = 0, Green = 1 };
// The number equals the star count, so 0 to 3 stars convert directly; a count above 3 has no
// value.
enum class RackupStars { NoStars = 0, OneStar = 1, TwoStars = 2, ThreeStars = 3 };
// Lower-case first letters are part of these state strings too, as in floatSlider.
enum class SettingType { toggle = 0, floatSlider = 1, enumSlider = 2 };
// Sections are plain numbers and exclude one another: Blueprints | Chests would be 1 | 4 = 5,
// which is Offers. OffersImage is a section of its own, so a test for Offers misses it.
enum class Store { None = 0, Blueprints = 1, HardCurrency = 2, SoftCurrency = 3, Chests = 4, Offers = 5, OffersImage = 6 };
// The capital B in GlobalLeaderBoard but not in Leaderboard is part of the names; a state string
// has to follow each spelling.
enum class TowerMenuTab { Leaderboard = 0, GlobalLeaderBoard = 1, Prizes = 2 };
// Go is 0, so a bool that means "may go" cannot be cast: true would become 1, which is Stop.
enum class TrafficLightState { Go = 0, Stop = 1 };
// UiDataStorageNodeSelectorInOutAnimation compares state strings with the literals "In" and "Out",
// so renaming either value here without changing OnStateStarted would silence its sound.
enum class InOutAnimation { None = 0, In = 1, Out = 2 };
// There is no None, so zero is Appear.
enum class LevelUpAnimation { Appear = 0, Idle = 1, Disappear = 2 };
// Same names as BuildGrid but consecutive numbers, as this selector shows one state at a time. The
// value 2 is Locked here and Built there, so pass the name between them, not the number.
enum class BuildGridLocator { Available = 0, Built = 1, Locked = 2 };
}  // namespace Fennmoor::selector_states

// These lines sit at global scope, after the enums they name. The text is the selector's full
// name, a plus sign and the nested name of the enum, such as CardState for BuildCard or Slot for
// Production; that nested name matches the fifth argument of the selector macro below. The prefix
// "Fennmoor." appears just where the selector class is in that namespace. Enumerators are listed
// again by hand, so adding or renaming a value means editing both the enum and its line here.
SYS_ENUM(Fennmoor::selector_states::BuildGrid, "Fennmoor.UiDataStorageNodeSelectorBuildGrid+GridGroup", Available, Built, Locked)
SYS_ENUM(Fennmoor::selector_states::Offers, "Fennmoor.UiDataStorageNodeSelectorOffers+Content", Gems, Coins, Chest, Decoration)
SYS_ENUM(Fennmoor::selector_states::CashVanAnimation, "UiDataStorageNodeSelectorCashVanAnimation+State", In, Purchase, Cancel)
SYS_ENUM(Fennmoor::selector_states::ChestAnimation, "UiDataStorageNodeSelectorChestAnimation+State", None, In, Idle, Bounce, Out)
SYS_ENUM(Fennmoor::selector_states::ChestUnlock, "UiDataStorageNodeSelectorChestUnlock+State", Empty, Inactive, Selectable, Opening, Ready)
SYS_ENUM(Fennmoor::selector_states::ContinueButtonAnimation, "UiDataStorageNodeSelectorContinueButtonAnimation+State", Slide, Bounce)
SYS_ENUM(Fennmoor::selector_states::InfoUpgrade, "UiDataStorageNodeSelectorInfoUpgrade+State", Info, Upgrade)
SYS_ENUM(Fennmoor::selector_states::InIdleOutAnimation, "UiDataStorageNodeSelectorInIdleOutAnimation+State", None, In, Idle, Out)
SYS_ENUM(Fennmoor::selector_states::AchievementCell, "UiDataStorageNodeSelectorAchievementCell+State", ShowProgress, ShowCollect, Complete)
SYS_ENUM(Fennmoor::selector_states::Affordability, "UiDataStorageNodeSelectorAffordability+State", Affordable, Unaffordable, Unable)
SYS_ENUM(Fennmoor::selector_states::BuildCard, "UiDataStorageNodeSelectorBuildCard+CardState", Rarity1, Rarity2, Rarity3, GreyRarity1, GreyRarity2, GreyRarity3, SilhouetteRarity1, SilhouetteRarity2, SilhouetteRarity3, SilhouetteUnlockedRarity1, SilhouetteUnlockedRarity2, SilhouetteUnlockedRarity3)
SYS_ENUM(Fennmoor::selector_states::BuildCardTags, "UiDataStorageNodeSelectorBuildCardTags+CardTagsState", Disabled, Greyed, Information, Upgrade, Build, NoCost)
SYS_ENUM(Fennmoor::selector_states::CardSubmenu, "UiDataStorageNodeSelectorCardSubmenu+State", Unavailable, Affordable, Unaffordable)
SYS_ENUM(Fennmoor::selector_states::DecorationMode, "UiDataStorageNodeSelectorDecorationMode+State", nature, structure, flag, special)
SYS_ENUM(Fennmoor::selector_states::FacebookImage, "UiDataStorageNodeSelectorFacebookImage+State", noImage, hasImage)
SYS_ENUM(Fennmoor::selector_states::InfoPanelState, "UiDataStorageNodeSelectorInfoPanelState+InfoState", Upgradable, Unupgradable, Build)
SYS_ENUM(Fennmoor::selector_states::JunctionState, "Fennmoor.UiDataStorageNodeSelectorJunctionState+State", Repairing, Inactive, Active, Full, Off)
SYS_ENUM(Fennmoor::selector_states::LevelBar, "UiDataStorageNodeSelectorLevelBar+State", Rarity1, Rarity2, Rarity3, UpgradableFull, Greyed)
SYS_ENUM(Fennmoor::selector_states::LevelUpCard, "UiDataStorageNodeSelectorLevelUpCard+CardState", Rarity1, Rarity2, Rarity3, JunctionUnlock)
SYS_ENUM(Fennmoor::selector_states::MissionRewardType, "UiDataStorageNodeSelectorMissionRewardType+State", Soft, Hard, Card)
SYS_ENUM(Fennmoor::selector_states::PiggyAnimation, "UiDataStorageNodeSelectorPiggyAnimation+State", oneBuilding, twoBuildings, threeBuildings, fourBuildings, noBuildings, junctionFull, junctionDamaged)
SYS_ENUM(Fennmoor::selector_states::Production, "Fennmoor.UiDataStorageNodeSelectorProduction+Slot", None, One, Two, Three)
SYS_ENUM(Fennmoor::selector_states::RackUpScreenStage, "UiDataStorageNodeSelectorRackUpScreenStage+State", Hidden, IntroWipe, MainElementsAppear, ShowScore)
SYS_ENUM(Fennmoor::selector_states::RackupMoneyType, "Fennmoor.UiDataStorageNodeSelectorRackupMoneyType+MoneyType", Main, Bonus)
SYS_ENUM(Fennmoor::selector_states::RackupRing, "UiDataStorageNodeSelectorRackupRing+State", Red, Green)
SYS_ENUM(Fennmoor::selector_states::RackupStars, "UiDataStorageNodeSelectorRackupStars+State", NoStars, OneStar, TwoStars, ThreeStars)
SYS_ENUM(Fennmoor::selector_states::SettingType, "Fennmoor.UiDataStorageNodeSelectorSettingType+Type", toggle, floatSlider, enumSlider)
SYS_ENUM(Fennmoor::selector_states::Store, "Fennmoor.UiDataStorageNodeSelectorStore+Section", None, Blueprints, HardCurrency, SoftCurrency, Chests, Offers, OffersImage)
SYS_ENUM(Fennmoor::selector_states::TowerMenuTab, "UiDataStorageNodeSelectorTowerMenuTab+State", Leaderboard, GlobalLeaderBoard, Prizes)
SYS_ENUM(Fennmoor::selector_states::TrafficLightState, "UiDataStorageNodeSelectorTrafficLightState+State", Go, Stop)
SYS_ENUM(Fennmoor::selector_states::InOutAnimation, "Fennmoor.UiDataStorageNodeSelectorInOutAnimation+State", None, In, Out)
SYS_ENUM(Fennmoor::selector_states::LevelUpAnimation, "UiDataStorageNodeSelectorLevelUpAnimation+State", Appear, Idle, Disappear)
SYS_ENUM(Fennmoor::selector_states::BuildGridLocator, "Fennmoor.UiDataStorageNodeSelectorBuildGridLocator+GridGroup", Available, Built, Locked)

namespace Fennmoor {

// Arguments are the class, its full name, the "Fennmoor" label, the selector family, the nested
// enum name and the enum itself. The family must suit the enum's numbers: BuildGrid, Offers and
// MotdType use the bitmask family, MapHudAnimation the animation family, and the rest of this
// group the plain one. From MotdType on, the enums belong to other game headers, so a change to
// their values there also changes what these selectors accept.
QUORVALE_UI_SELECTOR(UiDataStorageNodeSelectorBuildGrid, "Fennmoor.UiDataStorageNodeSelectorBuildGrid", "Fennmoor", UiDataStorageNodeSelectorBitmaskEnumeration, GridGroup, ::Fennmoor::selector_states::BuildGrid)
QUORVALE_UI_SELECTOR(UiDataStorageNodeSelectorOffers, "Fennmoor.UiDataStorageNodeSelectorOffers", "Fennmoor", UiDataStorageNodeSelectorBitmaskEnumeration, Content, ::Fennmoor::selector_states::Offers)
QUORVALE_UI_SELECTOR(UiDataStorageNodeSelectorJunctionState, "Fennmoor.UiDataStorageNodeSelectorJunctionState", "Fennmoor", UiDataStorageNodeSelectorEnumeration, State, ::Fennmoor::selector_states::JunctionState)
QUORVALE_UI_SELECTOR(UiDataStorageNodeSelectorProduction, "Fennmoor.UiDataStorageNodeSelectorProduction", "Fennmoor", UiDataStorageNodeSelectorEnumeration, Slot, ::Fennmoor::selector_states::Production)
QUORVALE_UI_SELECTOR(UiDataStorageNodeSelectorRackupMoneyType, "Fennmoor.UiDataStorageNodeSelectorRackupMoneyType", "Fennmoor", UiDataStorageNodeSelectorEnumeration, MoneyType, ::Fennmoor::selector_states::RackupMoneyType)
QUORVALE_UI_SELECTOR(UiDataStorageNodeSelectorSettingType, "Fennmoor.UiDataStorageNodeSelectorSettingType", "Fennmoor", UiDataStorageNodeSelectorEnumeration, Type, ::Fennmoor::selector_states::SettingType)
QUORVALE_UI_SELECTOR(UiDataStorageNodeSelectorStore, "Fennmoor.UiDataStorageNodeSelectorStore", "Fennmoor", UiDataStorageNodeSelectorEnumeration, Section, ::Fennmoor::selector_states::Store)
QUORVALE_UI_SELECTOR(UiDataStorageNodeSelectorMotdType, "Fennmoor.UiDataStorageNodeSelectorMotdType", "Fennmoor", UiDataStorageNodeSelectorBitmaskEnumeration, MessageType, ::Fennmoor::DataStorageMotd::MessageType)
QUORVALE_UI_SELECTOR(UiDataStorageNodeSelectorMapHudAnimation, "Fennmoor.UiDataStorageNodeSelectorMapHudAnimation", "Fennmoor", UiDataStorageNodeSelectorAnimationEnumeration, MapHudHideMode, ::Fennmoor::MapHudHideMode)
QUORVALE_UI_SELECTOR(UiDataStorageNodeSelectorBuildingSize, "Fennmoor.UiDataStorageNodeSelectorBuildingSize", "Fennmoor", UiDataStorageNodeSelectorEnumeration, BuildingSize, ::Fennmoor::BuildingSize)
QUORVALE_UI_SELECTOR(UiDataStorageNodeSelectorChestType, "Fennmoor.UiDataStorageNodeSelectorChestType", "Fennmoor", UiDataStorageNodeSelectorEnumeration, ChestType, ::Fennmoor::ChestType)
QUORVALE_UI_SELECTOR(UiDataStorageNodeSelectorEventOnboarding, "Fennmoor.UiDataStorageNodeSelectorEventOnboarding", "Fennmoor", UiDataStorageNodeSelectorEnumeration, HudState, ::Fennmoor::EventFtueHudState)
QUORVALE_UI_SELECTOR(UiDataStorageNodeSelectorEventOnboardingPanel, "Fennmoor.UiDataStorageNodeSelectorEventOnboardingPanel", "Fennmoor", UiDataStorageNodeSelectorEnumeration, PanelMode, ::Fennmoor::EventFtuePanelMode)
QUORVALE_UI_SELECTOR(UiDataStorageNodeSelectorMiniGameOutcome, "Fennmoor.UiDataStorageNodeSelectorMiniGameOutcome", "Fennmoor", UiDataStorageNodeSelectorEnumeration, GameState, ::Fennmoor::GameState)
QUORVALE_UI_SELECTOR(UiDataStorageNodeSelectorOnboardingMiniGame, "Fennmoor.UiDataStorageNodeSelectorOnboardingMiniGame", "Fennmoor", UiDataStorageNodeSelectorEnumeration, State, ::Fennmoor::OnboardingMiniGameState)
QUORVALE_UI_SELECTOR(UiDataStorageNodeSelectorOnboarding, "Fennmoor.UiDataStorageNodeSelectorOnboarding", "Fennmoor", UiDataStorageNodeSelectorEnumeration, HudState, ::Fennmoor::OnboardingHudState)
QUORVALE_UI_SELECTOR(UiDataStorageNodeSelectorOnboardingPanel, "Fennmoor.UiDataStorageNodeSelectorOnboardingPanel", "Fennmoor", UiDataStorageNodeSelectorEnumeration, PanelMode, ::Fennmoor::OnboardingPanelMode)
QUORVALE_UI_SELECTOR(UiDataStorageNodeSelectorRarity, "Fennmoor.UiDataStorageNodeSelectorRarity", "Fennmoor", UiDataStorageNodeSelectorEnumeration, Rarity, ::Fennmoor::DataStorage::Rarity)

// Plays its own in and out sounds at the start of those states, as authored (not made flat).
class UiDataStorageNodeSelectorInOutAnimation
    : public ::Quorvale::Ui::UiDataStorageNodeSelectorAnimationEnumeration<selector_states::InOutAnimation> {
public:
    using State = selector_states::InOutAnimation;
    ::Quorvale::Ui::NodeRef<::Quorvale::Ui::UiDataStorageNodeAudioClip> inAudio;
    ::Quorvale::Ui::NodeRef<::Quorvale::Ui::UiDataStorageNodeAudioClip> outAudio;

    // Receives the state as text, so the match is on exact names. The base version runs first in
    // each case, even when no sound follows.
    void OnStateStarted(const std::string& stateString) override;
    // Releases the two clip nodes held by this selector, in addition to what the base holds.
    void DropReferences() override;
    // Exposes both clips as fields, which is how an asset can fill them; a new clip member would
    // need a line there as well.
    static void Describe(sys::TypeBuilder<UiDataStorageNodeSelectorInOutAnimation>& t);
};

// The guided onboarding names its state by text, so this selector takes a name as its state string.
class UiDataStorageNodeSelectorBuildGridLocator
    : public ::Quorvale::Ui::UiDataStorageNodeSelectorEnumeration<selector_states::BuildGridLocator> {
public:
    using GridGroup = selector_states::BuildGridLocator;
    // Case-sensitive; an unknown name is the enumeration parse error and leaves the state.
    void SetCurrentStateString(const std::string& value) override { SetCurrentState(GetState(value)); }
    // Adds a name, a base and a factory, but no fields, since this class has no data of its own.
    static void Describe(sys::TypeBuilder<UiDataStorageNodeSelectorBuildGridLocator>& t);
};

// The id of the event tower's current tier, which the scroll view scrolls to.
class UiDataStorageNodeSelectorTowerScroll : public ::Quorvale::Ui::UiDataStorageNodeSelectorGeneric {
public:
    // Names the generic selector as base, so unlike its neighbours this type has no enum and no
    // fixed set of states.
    static void Describe(sys::TypeBuilder<UiDataStorageNodeSelectorTowerScroll>& t);
};

// Registers every game selector type, so that panel assets may name them.
void RegisterGameSelectorTypes();

}  // namespace Fennmoor

// Global-scope selectors, hence the full ::Fennmoor:: path to each enum. The first six, from
// CashVanAnimation to InIdleOutAnimation, use the animation family and the others the plain one.
// Do not judge the family by the class name: ChestUnlock and InfoUpgrade are animated,
// PiggyAnimation is not. The last two wrap BonusType and NoChestReason, which are not declared in
// selector_states.
QUORVALE_UI_SELECTOR(UiDataStorageNodeSelectorCashVanAnimation, "UiDataStorageNodeSelectorCashVanAnimation", "Fennmoor", UiDataStorageNodeSelectorAnimationEnumeration, State, ::Fennmoor::selector_states::CashVanAnimation)
QUORVALE_UI_SELECTOR(UiDataStorageNodeSelectorChestAnimation, "UiDataStorageNodeSelectorChestAnimation", "Fennmoor", UiDataStorageNodeSelectorAnimationEnumeration, State, ::Fennmoor::selector_states::ChestAnimation)
QUORVALE_UI_SELECTOR(UiDataStorageNodeSelectorChestUnlock, "UiDataStorageNodeSelectorChestUnlock", "Fennmoor", UiDataStorageNodeSelectorAnimationEnumeration, State, ::Fennmoor::selector_states::ChestUnlock)
QUORVALE_UI_SELECTOR(UiDataStorageNodeSelectorContinueButtonAnimation, "UiDataStorageNodeSelectorContinueButtonAnimation", "Fennmoor", UiDataStorageNodeSelectorAnimationEnumeration, State, ::Fennmoor::selector_states::ContinueButtonAnimation)
QUORVALE_UI_SELECTOR(UiDataStorageNodeSelectorInfoUpgrade, "UiDataStorageNodeSelectorInfoUpgrade", "Fennmoor", UiDataStorageNodeSelectorAnimationEnumeration, State, ::Fennmoor::selector_states::InfoUpgrade)
QUORVALE_UI_SELECTOR(UiDataStorageNodeSelectorInIdleOutAnimation, "UiDataStorageNodeSelectorInIdleOutAnimation", "Fennmoor", UiDataStorageNodeSelectorAnimationEnumeration, State, ::Fennmoor::selector_states::InIdleOutAnimation)
QUORVALE_UI_SELECTOR(UiDataStorageNodeSelectorAchievementCell, "UiDataStorageNodeSelectorAchievementCell", "Fennmoor", UiDataStorageNodeSelectorEnumeration, State, ::Fennmoor::selector_states::AchievementCell)
QUORVALE_UI_SELECTOR(UiDataStorageNodeSelectorAffordability, "UiDataStorageNodeSelectorAffordability", "Fennmoor", UiDataStorageNodeSelectorEnumeration, State, ::Fennmoor::selector_states::Affordability)
QUORVALE_UI_SELECTOR(UiDataStorageNodeSelectorBuildCard, "UiDataStorageNodeSelectorBuildCard", "Fennmoor", UiDataStorageNodeSelectorEnumeration, CardState, ::Fennmoor::selector_states::BuildCard)
QUORVALE_UI_SELECTOR(UiDataStorageNodeSelectorBuildCardTags, "UiDataStorageNodeSelectorBuildCardTags", "Fennmoor", UiDataStorageNodeSelectorEnumeration, CardTagsState, ::Fennmoor::selector_states::BuildCardTags)
QUORVALE_UI_SELECTOR(UiDataStorageNodeSelectorCardSubmenu, "UiDataStorageNodeSelectorCardSubmenu", "Fennmoor", UiDataStorageNodeSelectorEnumeration, State, ::Fennmoor::selector_states::CardSubmenu)
QUORVALE_UI_SELECTOR(UiDataStorageNodeSelectorDecorationMode, "UiDataStorageNodeSelectorDecorationMode", "Fennmoor", UiDataStorageNodeSelectorEnumeration, State, ::Fennmoor::selector_states::DecorationMode)
QUORVALE_UI_SELECTOR(UiDataStorageNodeSelectorFacebookImage, "UiDataStorageNodeSelectorFacebookImage", "Fennmoor", UiDataStorageNodeSelectorEnumeration, State, ::Fennmoor::selector_states::FacebookImage)
QUORVALE_UI_SELECTOR(UiDataStorageNodeSelectorInfoPanelState, "UiDataStorageNodeSelectorInfoPanelState", "Fennmoor", UiDataStorageNodeSelectorEnumeration, InfoState, ::Fennmoor::selector_states::InfoPanelState)
QUORVALE_UI_SELECTOR(UiDataStorageNodeSelectorLevelBar, "UiDataStorageNodeSelectorLevelBar", "Fennmoor", UiDataStorageNodeSelectorEnumeration, State, ::Fennmoor::selector_states::LevelBar)
QUORVALE_UI_SELECTOR(UiDataStorageNodeSelectorLevelUpCard, "UiDataStorageNodeSelectorLevelUpCard", "Fennmoor", UiDataStorageNodeSelectorEnumeration, CardState, ::Fennmoor::selector_states::LevelUpCard)
QUORVALE_UI_SELECTOR(UiDataStorageNodeSelectorMissionRewardType, "UiDataStorageNodeSelectorMissionRewardType", "Fennmoor", UiDataStorageNodeSelectorEnumeration, State, ::Fennmoor::selector_states::MissionRewardType)
QUORVALE_UI_SELECTOR(UiDataStorageNodeSelectorPiggyAnimation, "UiDataStorageNodeSelectorPiggyAnimation", "Fennmoor", UiDataStorageNodeSelectorEnumeration, State, ::Fennmoor::selector_states::PiggyAnimation)
QUORVALE_UI_SELECTOR(UiDataStorageNodeSelectorRackUpScreenStage, "UiDataStorageNodeSelectorRackUpScreenStage", "Fennmoor", UiDataStorageNodeSelectorEnumeration, State, ::Fennmoor::selector_states::RackUpScreenStage)
QUORVALE_UI_SELECTOR(UiDataStorageNodeSelectorRackupRing, "UiDataStorageNodeSelectorRackupRing", "Fennmoor", UiDataStorageNodeSelectorEnumeration, State, ::Fennmoor::selector_states::RackupRing)
QUORVALE_UI_SELECTOR(UiDataStorageNodeSelectorRackupStars, "UiDataStorageNodeSelectorRackupStars", "Fennmoor", UiDataStorageNodeSelectorEnumeration, State, ::Fennmoor::selector_states::RackupStars)
QUORVALE_UI_SELECTOR(UiDataStorageNodeSelectorTowerMenuTab, "UiDataStorageNodeSelectorTowerMenuTab", "Fennmoor", UiDataStorageNodeSelectorEnumeration, State, ::Fennmoor::selector_states::TowerMenuTab)
QUORVALE_UI_SELECTOR(UiDataStorageNodeSelectorTrafficLightState, "UiDataStorageNodeSelectorTrafficLightState", "Fennmoor", UiDataStorageNodeSelectorEnumeration, State, ::Fennmoor::selector_states::TrafficLightState)
QUORVALE_UI_SELECTOR(UiDataStorageNodeSelectorMiniGameBonusType, "UiDataStorageNodeSelectorMiniGameBonusType", "Fennmoor", UiDataStorageNodeSelectorEnumeration, BonusType, ::Fennmoor::BonusType)
QUORVALE_UI_SELECTOR(UiDataStorageNodeSelectorNoChestDisplay, "UiDataStorageNodeSelectorNoChestDisplay", "Fennmoor", UiDataStorageNodeSelectorEnumeration, NoChestReason, ::Fennmoor::NoChestReason)

// The level-up animation's sounds are whatever the panel asset lists.
class UiDataStorageNodeSelectorLevelUpAnimation
    : public ::Quorvale::Ui::UiDataStorageNodeSelectorAnimationEnumeration<::Fennmoor::selector_states::LevelUpAnimation> {
public:
    using State = ::Fennmoor::selector_states::LevelUpAnimation;
    // Adds no data to BaseAudio; it exists so that the trigger has its own type name nested under
    // this selector.
    struct Audio : BaseAudio {
        // Uses the plus-sign form for the nested name, as the SYS_ENUM lines do.
        static void Describe(sys::TypeBuilder<Audio>& t);
    };
    // Holds the triggers by value. Pointers from BaseAudioTriggers lead into this vector, so
    // adding, removing or clearing elements can leave them dangling.
    std::vector<Audio> audioTriggers;

    // Clears the list after the base has dropped its own references, so BaseAudioTriggers returns
    // an empty list from then on.
    void DropReferences() override;
    // Exposes the trigger list as one field, alongside whatever the animation base describes.
    static void Describe(sys::TypeBuilder<UiDataStorageNodeSelectorLevelUpAnimation>& t);

protected:
    // Lets code that knows just BaseAudio read the triggers. A vector of Audio cannot be passed as
    // a vector of BaseAudio, so pointers are returned; they are borrowed and must not be deleted
    // or kept past a change to the list.
    std::vector<const BaseAudio*> BaseAudioTriggers() const override;
};

