// The game's panel records, walked through the run-time type registry against the lists the panel
// scenes are authored to: every record (and the onboarding nodes, which hold references the same
// way) is registered by its full name and derives from its base, and each authored field is there
// in order under its name, typed with its node class, and reads and writes as a reference.
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/time/runtime.hpp"
#include "framework/ui/nodes/UiNodeReference.hpp"
#include "game/ui/nodes/UiDataStorageNodeJunctionCoinDropAnimationUpdate.hpp"
#include "game/ui/panels/UiDataPanels.hpp"
#include "game/ui/panels/UiDataPanelsRegistration.hpp"
#include "tests/support/error_capture.hpp"

using namespace Quorvale::Ui;

namespace {

// One authored field. Rows are matched to a record's registered members by position, so the name
// and the type at index i describe the member at index i; putting a row in the wrong place fails
// just like misspelling it. Both pointers refer to string literals, so nothing here owns or frees
// text.
struct FieldRow {
    // Serves as the expected member name and the expected serialised name alike, and it also
    // builds the identifier of the node the field is pointed at. Capitals count: "PlaceText" and
    // "HardCurrencyString" stand in the table with a leading capital because that is the form to
    // be matched.
    const char* name;
    // The node class without the "UiDataStorageNode" prefix, or a record's name; " array" for a list.
    const char* type;
};

// One record type with all its own fields. To add a field, register it in the record, insert its
// row at the same position and raise the count; to add a panel, register the type and add a row
// here, since the end of the catalogue test looks for registered panels that have no row.
struct RecordRow {
    // The registry name, with dots between namespaces, as in "Fennmoor.UiDataPanelOffers". The
    // lookup uses the whole string, so the namespace matters: the loading screen is listed under
    // "Quorvale.Ui." while the other rows start with "Fennmoor.".
    const char* fullName;
    // Written by hand beside the list on purpose redundant with its size: a row lost or doubled
    // while editing the table then shows up as a mistake in the table, before the record itself is
    // compared. For UiDataPanelErrorDialog it is 5, and five rows follow.
    std::size_t fieldCount;
    // The record's own fields in registration order. Members inherited from a base do not belong
    // here, because the test filters them out before it counts and compares.
    std::vector<FieldRow> fields;
};

// clang-format off
const RecordRow kRecords[] = {
    {"Fennmoor.UiDataPanelAchievementMenu", 19, {{"rootCanvasGroup", "CanvasGroup"}, {"verticalList", "List"},
        {"horizontalList", "List"}, {"achievementCell", "Cell"}, {"cellStarsSelector", "SelectorRackupStars"},
        {"cellRewardValueText", "RawText"}, {"cellDescriptionText", "Text"}, {"cellDescriptionTargetText", "RawText"},
        {"cellProgress", "Progress"}, {"cellCollectButton", "Button"}, {"collectRewardValueText", "RawText"},
        {"cellStateSelector", "SelectorAchievementCell"}, {"cellTransform", "Transform"},
        {"starOneAnimate", "Animate"}, {"starTwoAnimate", "Animate"}, {"starThreeAnimate", "Animate"},
        {"panelFade", "Animate"}, {"closeButton", "Button"}, {"panelTitleText", "Text"}}},
    {"Fennmoor.UiDataPanelAndroidPanel", 1, {{"rootCanvas", "Canvas"}}},
    {"Fennmoor.UiDataPanelBuildMenu", 39, {{"currenciesPanel", "UiDataPanelCurrencies"}, {"closeButton", "Button"},
        {"rootCanvas", "Canvas"}, {"rootCanvasGroup", "CanvasGroup"}, {"panelFade", "Animate"},
        {"panelSwipe", "Animate"}, {"titleText", "Text"}, {"availableGridList", "List"}, {"builtGridList", "List"},
        {"lockedGridList", "List"}, {"viewportButton", "Button"}, {"nameText", "Text"},
        {"cardTransform", "Transform"}, {"cardPictureTransform", "Transform"}, {"cardPriceText", "RawText"},
        {"cardPriceStatusText", "Text"}, {"cardPriceSelector", "SelectorToggle"}, {"cardButton", "Button"},
        {"ownedText", "RawText"}, {"requiredText", "RawText"}, {"cardProgressBar", "Progress"},
        {"cardImage", "ImageReference"}, {"cardRealImage", "Image"}, {"cardLevel", "RawText"},
        {"cardNextLevel", "RawText"}, {"cardUnlockLevel", "RawText"}, {"cardBuiltText", "Text"},
        {"cardInfoButton", "Button"}, {"cardBuiltSelector", "SelectorToggle"}, {"buildTags", "SelectorBuildCardTags"},
        {"barBounceAnimation", "Animate"}, {"softCurrencyPrefix", "StringValue"}, {"buildGrid", "SelectorBuildGrid"},
        {"cardSubMenuBuildButton", "Button"}, {"cardSubMenuUpgradeButton", "Button"},
        {"cardSubMenuBuildSelector", "SelectorCardSubmenu"}, {"cardSubMenuUpgradeSelector", "SelectorCardSubmenu"},
        {"cardSubMenuBuildCost", "RawText"}, {"cardSubMenuUpgradeCost", "NumberText"}}},
    {"Fennmoor.UiDataPanelChallengeMenu", 16, {{"verticalList", "List"}, {"challengeCell", "Cell"},
        {"carName", "RawText"}, {"rewardAmount", "Text"}, {"timeLeft", "Timer"}, {"carImage", "ImageReference"},
        {"challengeProgress", "Progress"}, {"challengeCellState", "SelectorAchievementCell"},
        {"cellTransform", "Transform"}, {"closeButton", "Button"}, {"panelTitleText", "Text"},
        {"rootCanvasGroup", "CanvasGroup"}, {"collectButton", "Button"}, {"panelFade", "Animate"},
        {"locRewardText", "Text"}, {"locNewChallengeText", "Text"}}},
    {"Fennmoor.UiDataPanelChestOpening", 26, {{"rootButton", "Button"}, {"rootCanvasGroup", "CanvasGroup"},
        {"fadeAnimate", "Animate"}, {"chestTransform", "Transform"}, {"chestTypeSelector", "SelectorChestType"},
        {"multiplierToggle", "SelectorToggle"}, {"multiplierText", "RawText"},
        {"chestAnimation", "SelectorChestAnimation"}, {"chestEffectToggle", "SelectorToggle"}, {"cardList", "List"},
        {"cardState", "SelectorBuildCard"}, {"cardInOutAnimation", "SelectorInOutAnimation"},
        {"cardLevelBar", "SelectorLevelBar"}, {"cardLevelText", "RawText"}, {"cardNextLevelText", "RawText"},
        {"cardProgress", "NumberCountProgress"}, {"cardImageReference", "ImageReference"}, {"cardName", "Text"},
        {"cardOwned", "NumberCountText"}, {"cardRequired", "RawText"}, {"textBounceAnimation", "Animate"},
        {"barFilledAnimation", "Animate"}, {"levelBarSelector", "SelectorLevelBar"},
        {"cardWooshInByRarityAudio", "AudioClip array"}, {"newCardAnimate", "Animate"}, {"eventMesh", "Mesh"}}},
    {"Fennmoor.UiDataPanelCurrencies", 10, {{"softCurrencyRawText", "RawText"}, {"addSoftButton", "Button"},
        {"softCurrencyCountAnimate", "Animate"}, {"softCurrenyCountText", "NumberCountText"},
        {"softCurrencyTransform", "Transform"}, {"hardCurrencyRawText", "RawText"}, {"addHardButton", "Button"},
        {"hardCurrencyCountAnimate", "Animate"}, {"hardCurrencyCountText", "NumberCountText"},
        {"hardCurrencyTransform", "Transform"}}},
    {"Fennmoor.UiDataPanelCurrencyOverlay", 4, {{"currencyList", "List"}, {"currencyImage", "ImageReference"},
        {"currencyTransform", "Transform"}, {"canvas", "Canvas"}}},
    {"Fennmoor.UiDataPanelDecorationMenu", 32, {{"currenciesPanel", "UiDataPanelCurrencies"},
        {"closeButton", "Button"}, {"rootCanvas", "Canvas"}, {"rootCanvasGroup", "CanvasGroup"},
        {"panelFade", "Animate"}, {"titleText", "Text"}, {"horizontalList", "List"}, {"verticalList", "List"},
        {"overallAmount", "Text"}, {"overallLimit", "Text"}, {"selectorDecorationMode", "SelectorDecorationMode"},
        {"selectorDecorationLocked", "SelectorToggle"}, {"canPlace", "SelectorToggle"},
        {"cardUnlockLevelText", "RawText"}, {"nameText", "Text"}, {"cardPriceText", "RawText"},
        {"cardPriceUnaffordableText", "RawText"}, {"numberStoredText", "RawText"}, {"numberOwnedText", "Text"},
        {"cardImage", "ImageReference"}, {"cardSelectButton", "Button"}, {"PlaceText", "Text"},
        {"sizeDisplayed", "SelectorToggle"}, {"sizeText", "Text"}, {"selectorCurrencyType", "SelectorToggle"},
        {"natureButton", "Button"}, {"ornamentButton", "Button"}, {"structureButton", "Button"},
        {"specialButton", "Button"}, {"softCurrencyString", "StringValue"}, {"HardCurrencyString", "StringValue"},
        {"selectorCanAfford", "SelectorToggle"}}},
    {"Fennmoor.UiDataPanelErrorDialog", 5, {{"titleText", "Text"}, {"messageText", "RawText"},
        {"confirmText", "Text"}, {"retryButton", "Button"}, {"playerIdText", "RawText"}}},
    {"Fennmoor.UiDataPanelEventFtue", 4, {{"titleText", "Text"}, {"panelFade", "Animate"}, {"closeButton", "Button"},
        {"rootCanvasGroup", "CanvasGroup"}}},
    {"Fennmoor.UiDataPanelEventOnboarding", 11, {{"fadeAnimate", "Animate"},
        {"panelSelector", "SelectorEventOnboardingPanel"}, {"panelText", "Text"}, {"arrowTransform", "Transform"},
        {"arrowAnimate", "Animate"}, {"wholeScreenButton", "Button"}, {"characterImage", "ImageReference"},
        {"tipTransform", "Transform"}, {"quadrantSelector", "SelectorQuadrant"},
        {"tipArrowSelector", "SelectorToggle"}, {"eventNameText", "Text"}}},
    {"Fennmoor.UiDataPanelEventWin", 11, {{"textTitle", "Text"}, {"textSubTitle", "Text"},
        {"panelAnimateIn", "Animate"}, {"continueButton", "Button"}, {"modelTransform", "Transform"},
        {"prizeName", "Text"}, {"prizeAnimateIn", "Animate"}, {"rewardImageReference", "ImageReference"},
        {"horiztonalList", "List"}, {"cell", "Cell"}, {"mesh", "Mesh"}}},
    {"Fennmoor.UiDataPanelFacebookMigration", 6, {{"carryOnButton", "Button"}, {"goBackButton", "Button"},
        {"bodyText", "Text"}, {"titleText", "Text"}, {"carryOnText", "Text"}, {"goBackText", "Text"}}},
    {"Fennmoor.UiDataPanelGameHud", 31, {{"scoreText", "RawText"}, {"startButton", "Button"},
        {"continueButton", "Button"}, {"backButton", "Button"}, {"startButtonSlide", "Animate"},
        {"scoreBoxSlide", "Animate"}, {"continueButtonSlide", "Animate"}, {"backButtonSlide", "Animate"},
        {"trafficLightFade", "Animate"}, {"laneFullTimerAnimateIn", "Animate"}, {"laneFullGlowAnimateIn", "Animate"},
        {"scoreTextAnimate", "Animate"}, {"almostCompleteWobbleAnimate", "Animate"},
        {"animateCashVanBonusIcon", "Animate"}, {"coinImage", "ImageReference"},
        {"piggyBankSelector", "SelectorToggle"}, {"iconImage", "ImageReference"}, {"junctionPassedCellList", "List"},
        {"passedJunctionCell", "Cell"}, {"passedJunctionAnimate", "Animate"},
        {"passedJunctionTransform", "Transform"}, {"bonusIconCellList", "List"}, {"bonusCell", "Cell"},
        {"bonusIconSelector", "SelectorMiniGameBonusType"}, {"bonusIconAnimate", "Animate"},
        {"laneFullProgress", "Progress"}, {"scoreProgress", "Progress"},
        {"trafficLightState", "SelectorTrafficLightState"}, {"miniGameOutcomeSelector", "SelectorMiniGameOutcome"},
        {"continueAnimationSelector", "SelectorContinueButtonAnimation"},
        {"startAnimationSelector", "SelectorContinueButtonAnimation"}}},
    {"Fennmoor.UiDataPanelInfoPanel", 44, {{"currenciesPanel", "UiDataPanelCurrencies"}, {"closeButton", "Button"},
        {"panelFade", "Animate"}, {"panelSwipe", "Animate"}, {"canvasGroup", "CanvasGroup"}, {"titleText", "Text"},
        {"confirmButton", "Button"}, {"confirmText", "Text"}, {"raritySelector", "SelectorRarity"},
        {"stateSelector", "SelectorInfoPanelState"}, {"buildingImage", "ImageReference"},
        {"buildingSizeSelector", "SelectorBuildingSize"}, {"building3dSelector", "SelectorToggle"},
        {"building3dReference", "PrefabReference"}, {"building3dExtraReference", "PrefabReference"},
        {"timeAppearing", "SelectorToggle"}, {"upgradeCostText", "NumberText"}, {"costText", "Text"},
        {"timeText", "Timer"}, {"hourlyRateText", "RawText"}, {"hourlyRateUpgradeText", "RawText"},
        {"capacityText", "RawText"}, {"capacityUpgradeText", "RawText"}, {"newText", "Text"}, {"uniqueText", "Text"},
        {"junctionBonusesText", "Text"}, {"advertSelector", "SelectorToggle"}, {"advertUnlock", "Text"},
        {"advertVehicleName", "Text"}, {"advertVehicleImageReference", "ImageReference"}, {"carList", "List"},
        {"carCell", "Cell"}, {"carImageReference", "ImageReference"}, {"affinityList", "List"},
        {"affinityCell", "Cell"}, {"affinityText", "Text"}, {"affinityTicked", "SelectorToggle"},
        {"progressBar", "Progress"}, {"ownedText", "Text"}, {"requiredText", "Text"}, {"levelText", "Text"},
        {"nextLevelText", "Text"}, {"softCurrencyPrefix", "StringValue"},
        {"upgradeAffordabilitySelector", "SelectorAffordability"}}},
    {"Fennmoor.UiDataPanelLevelUp", 11, {{"rootCanvas", "Canvas"}, {"rootButton", "Button"},
        {"rootCanvasGroup", "CanvasGroup"}, {"fadeAnimate", "Animate"},
        {"levelUpAnimation", "SelectorLevelUpAnimation"}, {"cityLevelText", "Text"}, {"cardList", "List"},
        {"cardName", "Text"}, {"cardRaritySelector", "SelectorLevelUpCard"}, {"cardAnimate", "Animate"},
        {"cardImage", "ImageReference"}}},
    {"Quorvale.Ui.UiDataPanelLoadingScreen", 3, {{"mainLoadingTransition", "Animate"}, {"canvas", "Canvas"},
        {"tipText", "Text"}}},
    {"Fennmoor.UiDataPanelMapHud", 121, {{"currenciesPanel", "UiDataPanelCurrencies"},
        {"transformsPanel", "UiDataPanelTransforms"}, {"quitButton", "Button"}, {"cityLevelText", "RawText"},
        {"cityNameText", "Text"}, {"cityLevelProgress", "Progress"}, {"cityNameButton", "Button"},
        {"achievementMenuButton", "Button"}, {"socialButton", "Button"}, {"dailyButton", "Button"},
        {"retentionChestButton", "Button"}, {"decorationButton", "Button"}, {"buildingsButton", "Button"},
        {"rootCanvasGroup", "CanvasGroup"}, {"fadeAnimate", "Animate"}, {"buildingRadialCanvasGroup", "CanvasGroup"},
        {"buildingRadialAnimate", "Animate"}, {"buildingInfoButton", "Button"},
        {"buildingRadialSelectorAnimation", "SelectorInOutAnimation"}, {"moveBuildingButton", "Button"},
        {"nextLevelInformationButton", "Button"}, {"settingsMenuButton", "Button"},
        {"demolishBuildingButton", "Button"}, {"shopButton", "Button"}, {"offersButton", "Button"},
        {"offersSelector", "SelectorToggle"}, {"offerTimer", "Timer"}, {"shopBadgeSelector", "SelectorToggle"},
        {"buildingRadialTitleText", "Text"}, {"buildingRadialLevelText", "RawText"},
        {"buildingRadialRarity", "SelectorRarity"}, {"decorationRadialCanvasGroup", "CanvasGroup"},
        {"decorationRadialAnimate", "Animate"}, {"decorationRadialSelectorAnimation", "SelectorInOutAnimation"},
        {"moveDecorationButton", "Button"}, {"demolishDecorationButton", "Button"},
        {"decorationRadialTitleText", "Text"}, {"rotateDecorationButton", "Button"},
        {"confirmDecorationButton", "Button"}, {"decorationRadialSelectorConfirm", "SelectorToggle"},
        {"chestNotificationText", "Text"}, {"chestNotification", "SelectorToggle"}, {"chestList", "List"},
        {"chestTimer", "Timer"}, {"chestButton", "Button"}, {"chestUnlockSelector", "SelectorChestUnlock"},
        {"piggyAnimationSelector", "SelectorPiggyAnimation"}, {"chestTransform", "Transform"},
        {"dailyChestTransform", "Transform"}, {"chestImage", "ImageReference"}, {"chestProgressText", "Text"},
        {"chestHardCurrency", "RawText"}, {"junctionRingList", "List"}, {"junctionButton", "Button"},
        {"junctionRingSelector", "SelectorJunctionState"}, {"junctionRingMinimumProgress", "Progress"},
        {"junctionRingCurrentProgress", "Progress"}, {"junctionRingTransform", "Transform"},
        {"junctionCurrencyText", "RawText"}, {"junctionCoinDropAnimationUpdate", "JunctionCoinDropAnimationUpdate"},
        {"junctionRepairCost", "NumberText"}, {"eventEnabledSelector", "SelectorToggle"},
        {"eventJunctionRingButton", "Button"}, {"eventJunctionRingSelector", "SelectorJunctionState"},
        {"eventJunctionRingTransform", "Transform"}, {"eventJunctionRingCurrentProgress", "Progress"},
        {"eventJunctionImageReference", "ImageReference"}, {"eventJunctionRepairTimer", "Timer"},
        {"eventInfoSelector", "SelectorToggle"}, {"eventInfoTransform", "Transform"}, {"eventInfoButton", "Button"},
        {"eventJunctionRingImage", "ImageReference"}, {"eventJunctionSpeedUpCost", "NumberText"},
        {"upgradeBuildingIconCellList", "List"}, {"upgradeBuildingIconCell", "Cell"},
        {"upgradeBuildingIconTransform", "Transform"}, {"upgradeBuildingSelectorToggle", "SelectorToggle"},
        {"buildingCoinIconCellList", "List"}, {"buildingCoinIconCell", "Cell"},
        {"buildingCoinIconTransform", "Transform"}, {"buildingCoinAnimate", "Animate"},
        {"infoUpgradeSelector", "SelectorInfoUpgrade"}, {"collectAchievementRewardSelector", "SelectorInfoUpgrade"},
        {"collectGiftAvailableSelector", "SelectorInfoUpgrade"},
        {"collectChallengeRewardSelector", "SelectorInfoUpgrade"}, {"decorationToUseSelector", "SelectorToggle"},
        {"buildingToUseSelector", "SelectorToggle"}, {"retentionChestAvailbleSelector", "SelectorToggle"},
        {"retentionChestTimer", "Timer"}, {"mapHudAnimationSelector", "SelectorMapHudAnimation"},
        {"chestFlipAnimate", "Animate"}, {"nextLevelJunctionUnlocksText", "Text"},
        {"nextLevelJunctionUnlocksButton", "Button"}, {"nextLevelJunctionUnlocksTransform", "Transform"},
        {"nextLevelJunctionSelector", "SelectorToggle"}, {"missionDescription", "Text"}, {"missionNeeded", "Text"},
        {"missionTypeNeeded", "Text"}, {"missionCollected", "Text"}, {"missionReward", "RawText"},
        {"missionRewardSelector", "SelectorMissionRewardType"}, {"missionAmountSelector", "SelectorToggle"},
        {"missionButton", "Button"}, {"collectionTransform", "Transform"}, {"eventBuildingUnlockLevel", "Text"},
        {"eventBuildingUnlocked", "SelectorToggle"}, {"eventBuildingUnlockButton", "Button"},
        {"missionsToggle", "SelectorToggle"}, {"merchButton", "Button"}, {"eventInfoMainImage", "ImageReference"},
        {"eventInfoSecondImage", "ImageReference"}, {"eventInfoTimer", "Timer"}, {"eventInfoStartEndText", "Text"},
        {"eventInfoTimerSelector", "Selector"}, {"productionCanvasGroup", "CanvasGroup"},
        {"productionAnimate", "Animate"}, {"productionList", "List"}, {"productionTransform", "Transform"},
        {"productionButton", "Button"}, {"productionImage", "ImageReference"},
        {"productionActiveSelector", "SelectorToggle"}}},
    {"Fennmoor.UiDataPanelMissionPopup", 23, {{"closeButton", "Button"}, {"rootCanvasGroup", "CanvasGroup"},
        {"rootAnimate", "Animate"}, {"titleText", "Text"}, {"missionOverview", "Text"},
        {"missionDescription", "Text"}, {"missionAmount", "Text"}, {"missionNeeded", "Text"},
        {"missionTypeNeeded", "Text"}, {"claimText", "Text"}, {"rewardAmount", "RawText"},
        {"collectRewardButton", "Button"}, {"claimButtonFront", "Image"}, {"claimButtonShadow", "Image"},
        {"claimButtonFrontColour", "ColourValue"}, {"claimButtonShadowColour", "ColourValue"},
        {"claimButtonGreyColour", "ColourValue"}, {"missionCompleteSelector", "SelectorToggle"},
        {"fractionSelector", "SelectorToggle"}, {"hardCurrencyIcon", "StringValue"},
        {"softCurrencyIcon", "StringValue"}, {"cardCurrencyIcon", "StringValue"},
        {"acceptbuttonTransform", "Transform"}}},
    {"Fennmoor.UiDataPanelMotd", 23, {{"closeButton", "Button"}, {"rootCanvas", "Canvas"},
        {"rootCanvasGroup", "CanvasGroup"}, {"panelAnimate", "Animate"}, {"messageSelector", "SelectorMotdType"},
        {"townName", "RawText"}, {"date", "DateTime"}, {"maintenenceHeadline", "Text"},
        {"maintenenceMessage", "Text"}, {"comingSoonHeadline", "Text"}, {"comingSoonMessage", "Text"},
        {"announcementHeadline", "Text"}, {"announcementSubHeadline", "Text"}, {"announcementMessage", "Text"},
        {"announcementImage", "ImageReference"}, {"announcementImageBacking", "ImageReference"},
        {"announcementImageForeground", "ImageReference"}, {"eventHeadline", "Text"}, {"eventSubHeadline", "Text"},
        {"timeUntilEvent", "Timer"}, {"eventImageLeft", "ImageReference"}, {"eventImageRight", "ImageReference"},
        {"eventStartOrEnd", "Text"}}},
    {"Fennmoor.UiDataPanelNameTown", 6, {{"rootCanvas", "Canvas"}, {"rootCanvasGroup", "CanvasGroup"},
        {"panelAnimate", "Animate"}, {"cityNameText", "RawText"}, {"confirmButton", "Button"},
        {"changeNameButton", "Button"}}},
    {"Fennmoor.UiDataPanelNextLevelInformation", 8, {{"closeButton", "Button"}, {"currentXp", "NumberText"},
        {"nextLevelXp", "NumberText"}, {"junctionAvailableToUnlock", "SelectorToggle"},
        {"multipleJunctionsAvailableToUnlock", "SelectorToggle"},
        {"numberOfJunctionsAvailableToUnlock", "NumberText"}, {"numberOfBuildingsAvailableToUnlock", "NumberText"},
        {"numberOfDecorationsAvailableToUnlock", "NumberText"}}},
    {"Fennmoor.UiDataPanelOffers", 9, {{"offersSelector", "SelectorOffers"}, {"offersPlusSelector", "SelectorOffers"},
        {"offerTitleText", "Text"}, {"offerContentsText", "Text"}, {"offerPriceText", "RawText"},
        {"offerTimerText", "Timer"}, {"buyButton", "Button"}, {"coinsRewardText", "NumberText"},
        {"gemsRewardText", "NumberText"}}},
    {"Fennmoor.UiDataPanelOffersPopup", 5, {{"offersPanel", "UiDataPanelOffers"}, {"closeButton", "Button"},
        {"rootAnimate", "Animate"}, {"rootCanvas", "Canvas"}, {"rootCanvasGroup", "CanvasGroup"}}},
    {"Fennmoor.UiDataPanelOnboarding", 10, {{"fadeAnimate", "Animate"}, {"panelSelector", "SelectorOnboardingPanel"},
        {"panelText", "Text"}, {"arrowTransform", "Transform"}, {"arrowAnimate", "Animate"},
        {"wholeScreenButton", "Button"}, {"characterImage", "ImageReference"}, {"tipTransform", "Transform"},
        {"quadrantSelector", "SelectorQuadrant"}, {"tipArrowSelector", "SelectorToggle"}}},
    {"Fennmoor.UiDataPanelPopUpNextJunction", 5, {{"closeButton", "Button"}, {"rootAnimate", "Animate"},
        {"bodyText", "Text"}, {"levelUnlockText", "Text"}, {"titleText", "Text"}}},
    {"Fennmoor.UiDataPanelPopupChestOpening", 23, {{"currenciesPanel", "UiDataPanelCurrencies"},
        {"rootCanvas", "Canvas"}, {"rootCanvasGroup", "CanvasGroup"}, {"rootPanelFade", "Animate"},
        {"closeButton", "Button"}, {"confirmText", "Text"}, {"confirmButton", "Button"}, {"hardCostText", "RawText"},
        {"confirmTransform", "Transform"}, {"cardCountText", "RawText"}, {"cardSoftCostText", "RawText"},
        {"bestCardCountText", "RawText"}, {"cardRarityText", "Text"}, {"softCurrencySelector", "SelectorToggle"},
        {"chestImage", "ImageReference"}, {"verticalList", "List"}, {"horizontalList", "List"},
        {"chestContentCell", "Cell"}, {"cellImage", "Image"}, {"baseImageSelector", "SelectorBaseImage"},
        {"chestTypeText", "Text"}, {"atLeastSelector", "SelectorToggle"}, {"priceToggle", "SelectorToggle"}}},
    {"Fennmoor.UiDataPanelPopupDestroyBuilding", 7, {{"destroyButton", "Button"}, {"cancelButton", "Button"},
        {"rootAnimate", "Animate"}, {"titleText", "Text"}, {"bodyText", "Text"}, {"destroyText", "Text"},
        {"cancelText", "Text"}}},
    {"Fennmoor.UiDataPanelPopupSpend", 11, {{"closeButton", "Button"}, {"confirmButton", "Button"},
        {"rootAnimate", "Animate"}, {"rootCanvas", "Canvas"}, {"rootCanvasGroup", "CanvasGroup"},
        {"titleText", "Text"}, {"bodyText", "Text"}, {"confirmText", "Text"}, {"hardCostText", "RawText"},
        {"softExchangeText", "RawText"}, {"itemText", "Text"}}},
    {"Fennmoor.UiDataPanelPopupSpendCard", 21, {{"closeButton", "Button"}, {"rootAnimate", "Animate"},
        {"rootCanvas", "Canvas"}, {"rootCanvasGroup", "CanvasGroup"}, {"titleText", "Text"},
        {"buySingleButton", "Button"}, {"buyAllButton", "Button"}, {"buySingleButtonText", "Text"},
        {"buyAllButtonText", "Text"}, {"buySingleCostText", "RawText"}, {"buyAllCostText", "RawText"},
        {"buyAllCount", "NumberText"}, {"nameText", "Text"}, {"ownedText", "RawText"}, {"requiredText", "RawText"},
        {"cardProgressBar", "Progress"}, {"cardImage", "ImageReference"}, {"cardLevel", "RawText"},
        {"cardNextLevel", "RawText"}, {"buildCardSelector", "SelectorBuildCard"},
        {"levelBarSelector", "SelectorLevelBar"}}},
    {"Fennmoor.UiDataPanelPreNotificationMenu", 6, {{"titleText", "Text"}, {"messageText", "Text"},
        {"yesText", "Text"}, {"noText", "Text"}, {"yesButton", "Button"}, {"noButton", "Button"}}},
    {"Fennmoor.UiDataPanelPremiumPrize", 15, {{"rootCanvas", "Canvas"}, {"rootCanvasGroup", "CanvasGroup"},
        {"panelAnimate", "Animate"}, {"panelAnimateBounce", "Animate"}, {"prizeImage", "ImageReference"},
        {"bodyText", "Text"}, {"acceptButton", "Button"}, {"acceptText", "Text"}, {"rejectButton", "Button"},
        {"rejectText", "Text"}, {"tcButton", "Button"}, {"closeButtonToggle", "SelectorToggle"},
        {"closeButton", "Button"}, {"titleText", "Text"}, {"smallImage", "SelectorToggle"}}},
    {"Fennmoor.UiDataPanelProduction", 27, {{"rootCanvas", "Canvas"}, {"rootCanvasGroup", "CanvasGroup"},
        {"panelAnimate", "Animate"}, {"resourceList", "List"}, {"resourceButton", "Button"},
        {"resourceFrameImage", "Image"}, {"resourceImage", "ImageReference"}, {"resourceTransform", "Transform"},
        {"slotButton", "Button"}, {"slotImage", "ImageReference"}, {"slotTimer", "Timer"},
        {"slotToggle", "SelectorToggle"}, {"slotCost", "NumberText"}, {"slotTransform", "Transform"},
        {"slotAnimate", "Animate"}, {"popupSlotSelector", "SelectorProduction"}, {"popupTitle", "Text"},
        {"popupTimer", "Timer"}, {"popupBuilding", "Text"}, {"popupCost", "NumberText"},
        {"popupReward", "NumberText"}, {"popupLevel", "NumberText"}, {"popupButton", "Button"},
        {"popupTransform", "Transform"}, {"popupUnlockedSelector", "SelectorToggle"},
        {"blockerCanvasGroup", "CanvasGroup"}, {"blockerButton", "Button"}}},
    {"Fennmoor.UiDataPanelPurchaseDialog", 4, {{"list", "List"}, {"rootCanvas", "Canvas"}, {"fadeAnimate", "Animate"},
        {"cancelButton", "Button"}}},
    {"Fennmoor.UiDataPanelPushNotification", 2, {{"messageText", "RawText"}, {"closeButton", "Button"}}},
    {"Fennmoor.UiDataPanelQuitGame", 7, {{"quitButton", "Button"}, {"backToGame", "Button"},
        {"rootAnimate", "Animate"}, {"titleText", "Text"}, {"bodyText", "Text"}, {"acceptText", "Text"},
        {"rejectText", "Text"}}},
    {"Fennmoor.UiDataPanelRackUpScreen", 32, {{"screenWipeAnimation", "Animate"},
        {"mainElementsAppearAnimation", "Animate"}, {"currencyAnimateIn", "Animate"}, {"scoreAnimateOut", "Animate"},
        {"chestsFullAnimateIn", "Animate"}, {"receivedChest3dAnimateIn", "Animate"},
        {"receivedChest2DAnimateIn", "Animate"}, {"continueButtonAnimateIn", "Animate"},
        {"chestBannerAnimateIn", "Animate"}, {"cashVanAnimateVan", "Animate"}, {"cashVanAnimateOtherIn", "Animate"},
        {"cashVanAnimateLightsIn", "Animate"}, {"currencyTransform", "Transform"}, {"continueButton", "Button"},
        {"confirmCashVanButton", "Button"}, {"cancelCashVanButton", "Button"},
        {"stageMoneyNumberCountText", "NumberCountText"}, {"playerTotalMoneyNumberCountText", "NumberCountText"},
        {"playerHardCurrencyNumberCountText", "NumberCountText"},
        {"moneyProgressBarNumberCountProgress", "NumberCountProgress"}, {"chestBannerText", "Text"},
        {"noChestReasonSelector", "SelectorNoChestDisplay"}, {"screenStageSelector", "SelectorRackUpScreenStage"},
        {"starSelector", "SelectorRackupStars"}, {"receivedChestSelector", "SelectorChestType"},
        {"gameMoneyTypeSelector", "SelectorRackupMoneyType"}, {"currencyEarnedText", "Text"},
        {"cashVanValueNumberText", "NumberText"}, {"cashVanCostNumberText", "NumberText"},
        {"cashVanSelectorToggle", "SelectorToggle"}, {"cashVanAnimatorSelector", "SelectorCashVanAnimation"},
        {"coinSelector", "SelectorToggle"}}},
    {"Fennmoor.UiDataPanelRateGamePopup", 4, {{"rootCanvasGroup", "CanvasGroup"}, {"rootAnimate", "Animate"},
        {"rateGameButton", "Button"}, {"notNowButton", "Button"}}},
    {"Fennmoor.UiDataPanelSettingsMenu", 21, {{"rootCanvasGroup", "CanvasGroup"}, {"closeButton", "Button"},
        {"panelFade", "Animate"}, {"settingType", "SelectorSettingType"}, {"settingsList", "List"},
        {"settingFloatSlider", "Slider"}, {"settingToggle", "Toggle"}, {"settingCell", "Cell"},
        {"supportButton", "Button"}, {"tcButton", "Button"}, {"facebookButton", "Button"},
        {"privacyButton", "Button"}, {"menuTitleText", "Text"}, {"playerIdText", "RawText"},
        {"buildNumberText", "RawText"}, {"privacyPolicyButtonText", "Text"}, {"tcButtonText", "Text"},
        {"supportButtonText", "Text"}, {"settingCellText", "Text"}, {"connectText", "Text"},
        {"facebookButtonToggle", "SelectorToggle"}}},
    {"Fennmoor.UiDataPanelSocialDecorationPopup", 3, {{"closeButton", "Button"}, {"continueButton", "Button"},
        {"rootAnimate", "Animate"}}},
    {"Fennmoor.UiDataPanelSocialMenu", 27, {{"closeButton", "Button"}, {"facebookLoginButton", "Button"},
        {"visitButoon", "Button"}, {"cellButton", "Button"}, {"rootCanvas", "Canvas"},
        {"rootCanvasGroup", "CanvasGroup"}, {"panelFade", "Animate"}, {"facebookFade", "Animate"},
        {"giftOnOff", "SelectorToggle"}, {"nameText", "Text"}, {"townNameText", "Text"}, {"friendLevelText", "Text"},
        {"userNameText", "Text"}, {"horizontalList", "List"}, {"verticalList", "List"}, {"titleText", "Text"},
        {"inviteButton", "Button"}, {"fakeFriendProfileImage", "Image"}, {"profileImage", "RawImage"},
        {"giftImage", "RawImage"}, {"buttonSelector", "SelectorToggle"},
        {"facebookSelector", "SelectorFacebookImage"}, {"locVisitText", "Text"}, {"locConnectText", "Text"},
        {"locMessageText", "Text"}, {"customImage", "ImageReference"}, {"inviteCellSelector", "SelectorToggle"}}},
    {"Fennmoor.UiDataPanelStoreMenu", 36, {{"currenciesPanel", "UiDataPanelCurrencies"},
        {"rootCanvasGroup", "CanvasGroup"}, {"rootPanelFade", "Animate"}, {"closeButton", "Button"},
        {"scrollSelector", "SelectorStore"}, {"cardButton", "Button"}, {"cardImage", "ImageReference"},
        {"hardRowList", "List"}, {"hardCardCostText", "RawText"}, {"hardRewardText", "RawText"},
        {"hardTransform", "Transform"}, {"softCardList", "List"}, {"softCardCostText", "StringValue"},
        {"softRewardText", "RawText"}, {"softTransform", "Transform"}, {"blueprintTimer", "Timer"},
        {"blueprintCardList", "List"}, {"blueprintCardName", "Text"}, {"blueprintCardSelector", "SelectorBuildCard"},
        {"blueprintCardImage", "ImageReference"}, {"blueprintLevelBarSelector", "SelectorLevelBar"},
        {"blueprintLevelBarProgress", "Progress"}, {"blueprintLevelBarOwned", "RawText"},
        {"blueprintLevelBarRequired", "RawText"}, {"blueprintLevelText", "RawText"},
        {"blueprintNextLevelText", "RawText"}, {"blueprintCost", "RawText"},
        {"blueprintTags", "SelectorBuildCardTags"}, {"blueprintButton", "Button"},
        {"blueprintCardBuilt", "SelectorToggle"}, {"chestCardList", "List"}, {"chestCardCostText", "StringValue"},
        {"chestNameText", "Text"}, {"chestCostText", "RawText"}, {"offersSelector", "SelectorToggle"},
        {"offersPanel", "UiDataPanelOffers"}}},
    {"Fennmoor.UiDataPanelTowerMenu", 90, {{"closeButton", "Button"}, {"rootCanvas", "Canvas"},
        {"rootCanvasGroup", "CanvasGroup"}, {"panelAnimate", "Animate"}, {"titleText", "Text"}, {"timeLeft", "Timer"},
        {"rewardVerticalList", "List"}, {"leagueRewardVerticalList", "List"}, {"leagueVerticalList", "List"},
        {"globalLeagueVerticalList", "List"}, {"rewardHorizontalList", "List"}, {"leagueHorizontalList", "List"},
        {"prizeHorizontalList", "List"}, {"leaguePrizeHorizontalList", "List"}, {"socialVerticalList", "List"},
        {"websiteHorizontalList", "List"}, {"playerNumberOfTickets", "Text"}, {"advertImage", "Image"},
        {"ticketsToEnterLeague", "Text"}, {"bottomAdvert", "ImageReference"}, {"topRightImage", "ImageReference"},
        {"eventTypeImage", "ImageReference"}, {"mainColorImage", "Image"}, {"backgroundColorImage", "Image"},
        {"timeLeftText", "Text"}, {"yourTotalText", "Text"}, {"websiteText", "Text"}, {"noEntrybody", "Text"},
        {"youNeedText", "Text"}, {"noEntryBottomBody", "Text"}, {"noEntryEventEnds", "Text"},
        {"enteringLeaderBoard", "SelectorToggle"}, {"joiningText", "Text"}, {"titleShadowText", "Text"},
        {"eventFtueButton", "Button"}, {"firstPlaceImage", "ImageReference"}, {"secondPlaceImage", "ImageReference"},
        {"thirdPlaceImage", "ImageReference"}, {"firstPlaceVerticalList", "List"},
        {"secondPlaceVerticalList", "List"}, {"thirdPlaceVerticalList", "List"},
        {"firstPlaceHasReward", "SelectorToggle"}, {"firstplaceRewardImage", "ImageReference"},
        {"leaderBoardTabButton", "Button"}, {"prizesTabButton", "Button"}, {"globalLeaderBoardTabButton", "Button"},
        {"tabSelector", "SelectorTowerMenuTab"}, {"typeOfEventSelector", "SelectorTypeOfEvent"},
        {"playernameText", "Text"}, {"playerPositionText", "Text"}, {"amountOfTickets", "Text"},
        {"leaderboardPositionSelector", "SelectorLeaderboardPlace"},
        {"isLeaderboardAvailableSelector", "SelectorToggle"}, {"ticketPrizeAmountNeeded", "Text"},
        {"prizeImage", "ImageReference"}, {"prizeProgress", "NumberCountProgress"},
        {"claimSelector", "SelectorToggle"}, {"claimButton", "Button"}, {"claimedToggle", "SelectorToggle"},
        {"barFillAnimation", "Animate"}, {"chestButton", "Button"}, {"extraPrizeNameText", "Text"},
        {"extraPrizeImage", "ImageReference"}, {"socialMediaImageReference", "ImageReference"},
        {"socialMediaButton", "Button"}, {"websiteButton", "Button"}, {"websiteImage", "Image"},
        {"leaguePrizeImage", "ImageReference"}, {"leaguePrizeChestButton", "Button"},
        {"leagueRewardImage", "ImageReference"}, {"leaguePrizeBackGround", "Image"}, {"leaguePosition", "Text"},
        {"leagueCellBackingImage", "Image"}, {"prizeScrollView", "ScrollView"},
        {"prizeTabSelector", "SelectorToggle"}, {"tierNumber", "Text"}, {"leaguePositionInTower", "Text"},
        {"globalPositionInTower", "Text"}, {"leagueNotificationSelector", "SelectorToggle"},
        {"globalLeagueNotificationSelector", "SelectorToggle"}, {"scrollSelector", "SelectorTowerScroll"},
        {"prizeAwardSelector", "SelectorToggle"}, {"globalPrizeAwardSelector", "SelectorToggle"},
        {"leaderboardTabToggle", "SelectorToggle"}, {"bannerButton", "Button"},
        {"tierButtonToggle", "SelectorToggle"}, {"globalLeaderboardPrizeToggle", "SelectorToggle"},
        {"globalLeaderboardPrizeImage", "ImageReference"}, {"globalLeaderboardPrizePlaces", "Text"},
        {"globalLeaderboardPrizeName", "Text"}}},
    {"Fennmoor.UiDataPanelTransforms", 3, {{"xpBarTransform", "Transform"},
        {"cityLevelProgress", "NumberCountProgress"}, {"cityLevelProgressText", "NumberCountText"}}},
    {"Fennmoor.UiDataPanelVisitMapHud", 13, {{"cityLevelText", "Text"}, {"cityNameText", "Text"},
        {"playerName", "Text"}, {"homeButton", "Button"}, {"socialButton", "Button"}, {"fadeAnimate", "Animate"},
        {"rootCanvasGroup", "CanvasGroup"}, {"profileImage", "RawImage"}, {"giftButton", "Button"},
        {"giftTransform", "Transform"}, {"chestTransform", "Transform"},
        {"collectGiftAvailableSelector", "SelectorInfoUpgrade"}, {"facebookSelector", "SelectorFacebookImage"}}},
    {"Fennmoor.UiDataStorageNodeOnboarding", 7, {{"currenciesPanel", "UiDataPanelCurrencies"},
        {"onboardingSelector", "SelectorOnboarding"}, {"ringCanvasGroup", "CanvasGroup"},
        {"buttonCanvasGroup", "CanvasGroup"}, {"chestsCanvasGroup", "CanvasGroup"},
        {"cardCanvasGroup", "CanvasGroup"}, {"miniGameSelector", "SelectorOnboardingMiniGame"}}},
    {"Fennmoor.UiDataStorageNodeEventOnboarding", 6, {{"onboardingSelector", "SelectorEventOnboarding"},
        {"ringCanvasGroup", "CanvasGroup"}, {"buttonCanvasGroup", "CanvasGroup"},
        {"chestsCanvasGroup", "CanvasGroup"}, {"cardCanvasGroup", "CanvasGroup"},
        {"miniGameSelector", "SelectorOnboardingMiniGame"}}},
};
// clang-format on

class PanelCatalogue : public ::testing::Test {
protected:
    // Googletest builds a new fixture and calls this before each test, so neither test relies on
    // the other having run first. Both look types up by name, and those names have to be
    // registered by the time this returns.
    void SetUp() override {
        // The reset comes before the registration, so the types are registered into the runtime as
        // the reset leaves it, not into whatever an earlier test in the same process left behind.
        engine::Runtime::Reset();
        // Everything the tests look up must be known after this call: the records, the node
        // classes their fields are typed with, and the coin drop node. A type left out of the
        // registration appears later as a null lookup, not as an error here.
        Fennmoor::RegisterGamePanelTypes();
    }
    // Runs even when a fatal assertion has ended the test body early, so a failing test does not
    // hand its runtime state on to the next suite in the process.
    void TearDown() override { engine::Runtime::Reset(); }

    // The registered node class a table type names; null when none or more than one has that name.
    static const sys::Type* NodeType(std::string name) {
        // rfind with position 0 can match only at the start, so this is a "starts with" test.
        // "Button" becomes "UiDataStorageNodeButton", while "UiDataPanelCurrencies" is already a
        // class name and stays as it is. The parameter is taken by value because it is rewritten
        // here.
        if (name.rfind("UiDataPanel", 0) != 0) name = "UiDataStorageNode" + name;
        // Remembers the first match while the search goes on; stopping at the first hit would hide
        // a second class of the same name.
        const sys::Type* found = nullptr;
        // A walk over all types is needed because the table gives names without a namespace, and
        // the matching classes live in more than one: the currencies panel is a Fennmoor class,
        // while the node base comes from Quorvale::Ui.
        for (const sys::Type* type : sys::TypeRegistry::Instance().All()) {
            // The short name alone is not enough. Requiring descent from the node base keeps a
            // type of the same name outside the node tree from being taken, or from making the
            // name look ambiguous.
            if (type->Name() != name || !type->IsSubclassOf(sys::TypeOf<UiDataStorageNode>())) continue;
            // A second match gives null instead of a pick by registry order, which would make the
            // result depend on the order of registration. The caller asserts on null and prints
            // the table's type name, so an ambiguous name is reported in the same way as an
            // unknown one.
            if (found) return nullptr;
            found = type;
        }
        // Still null when nothing matched, for example when a type in the table is misspelled or
        // its class is not registered.
        return found;
    }
    // Creates a node through the registry and names it. The type must be one that can be created;
    // the catalogue test swaps an abstract field type for a concrete subclass before it calls
    // this.
    static std::shared_ptr<UiDataStorageNode> MakeNode(const sys::Type& type, const std::string& identifier) {
        auto node = type.CreateInstance<UiDataStorageNode>();
        // The identifier has to be set before the node is used as a reference target, because it
        // is the text a field writes when it is serialised outside an asset.
        node->identifier = identifier;
        return node;
    }
};

// Each table row is checked in stages: the type and its direct base, the number of its own
// members, then per field the name, the type, a refused reference, an accepted one and the text
// written back, and last the release of all references. A final pass goes the other way, from
// registry to table. The ASSERT checks guard later pointer and index use; a failing one leaves the
// whole test, so the remaining records and the final pass are not reached.
TEST_F(PanelCatalogue, EveryRecordHoldsItsAuthoredReferencesInOrderWithTheirNodeTypes) {
    const auto& registry = sys::TypeRegistry::Instance();
    // Designated initialisers leave the options not named here at their defaults. The reads and
    // the writes below share these options, so the text a field produces is judged under the same
    // settings as the text it accepted.
    const sys::json::Options options{.typeHandling = true, .assetForm = true};
    // One context serves every record and field. It carries no node ids: those come from the
    // reference scope opened around the reads.
    const sys::json::Context context{options, false};
    // A node of no field's type: every field must refuse it by naming its own type.
    auto stranger = MakeNode(sys::TypeOf<UiDataStorageNodePanel>(), "stranger");

    // Names of all the rows visited, kept for the closing pass. The loop below shows that whatever
    // is in the table is registered; this set is what allows the opposite question, whether
    // whatever is registered is in the table.
    std::set<std::string> listed;
    for (const auto& row : kRecords) {
        // Adds the record's name to each failure message raised in this iteration, including those
        // from the inner loop, where a second trace adds the field. Without them a failure would
        // show only values, not which of the many fields they belong to.
        SCOPED_TRACE(row.fullName);
        listed.insert(row.fullName);
        // Compares the table with itself first. Together with the later check of the member count
        // against the same number it also proves that indexing the rows by member index stays in
        // range, which is why both are fatal checks.
        ASSERT_EQ(row.fields.size(), row.fieldCount) << "the table's own count";
        // Looks up by full name, namespace included, and gives null for an unregistered one. The
        // pointer is dereferenced from here on, so the next check must end the test rather than
        // merely record a failure.
        const sys::Type* type = registry.FindByName(row.fullName);
        ASSERT_NE(type, nullptr);
        // Tells the two kinds of record apart by short name: "UiDataPanelOffers" starts with the
        // prefix and counts as a panel, "UiDataStorageNodeOnboarding" does not and is expected to
        // derive straight from the plain node.
        const bool isPanel = std::string(type->Name()).rfind("UiDataPanel", 0) == 0;
        // Compares the direct base by the address of its type object. This is stricter than asking
        // for a subclass: a record that gained a class between itself and the expected base would
        // still be a subclass, but would fail here.
        EXPECT_EQ(type->BaseType(),
                  isPanel ? &sys::TypeOf<UiDataStorageNodePanel>() : &sys::TypeOf<UiDataStorageNode>());

        // Pointers to the members the record itself declares, in the order the type lists them.
        // This list is used twice, for the round trip of each field and again after the references
        // have been dropped.
        std::vector<const sys::Member*> own;
        // Members declared by a base are left out, since they would shift the index and break the
        // match with the rows. The loop variable must be a reference: its address is kept, and a
        // copy would be gone after each turn of the loop.
        for (const auto& member : type->Members())
            if (&member.DeclaringType() == type) own.push_back(&member);
        // Checked before the loop so that a missing or extra field is reported as a count, not as
        // a long run of shifted names. For UiDataPanelTransforms exactly 3 own members are needed.
        ASSERT_EQ(own.size(), row.fieldCount);

        // One instance serves all the fields of the row. It is held untyped because the record
        // class is known only at run time; the members work on the raw pointer, and before a node
        // method is called the pointer goes through the type's own cast, since a void pointer
        // knows nothing of its base classes.
        std::shared_ptr<void> record = type->CreateInstance();
        // The references read in are left in place from field to field, so by the end of this loop
        // every field of the record is filled. The release check after it depends on that: a field
        // that was never filled would look released without having been.
        for (std::size_t i = 0; i < own.size(); ++i) {
            const sys::Member& member = *own[i];
            const std::string typeName = row.fields[i].type;
            SCOPED_TRACE(row.fields[i].name);
            // This is where the order is tested, as both sides use the same index. If two
            // neighbouring fields were swapped in the registration, both positions would fail. The
            // check is not fatal, so the other fields of the record are still examined.
            EXPECT_EQ(member.Name(), row.fields[i].name);
            // Checked apart from the member name because the two are separate properties of a
            // member. The serialised name is the one tied to stored data, so a field renamed in
            // code alone would pass one check and fail the other.
            EXPECT_EQ(member.SerialisedName(), row.fields[i].name);
            // The suffix marks a field that holds a list of references. It changes both the type
            // name to look up and the JSON shape that is read and expected back.
            const bool isArray = typeName.ends_with(" array");
            // Cuts off the six characters of " array". "AudioClip array" has 15, so substr(0, 9)
            // leaves "AudioClip", which the lookup turns into "UiDataStorageNodeAudioClip".
            const sys::Type* fieldType = NodeType(isArray ? typeName.substr(0, typeName.size() - 6) : typeName);
            // Fatal because the type is dereferenced straight after. The printed name is the
            // table's own wording, suffix included, so it can be searched for in the table.
            ASSERT_NE(fieldType, nullptr) << typeName;

            // An abstract field type (the plain selector) takes any of its concrete classes.
            const sys::Type* targetType = fieldType;
            // Only the node to create changes here; fieldType keeps the declared type, which the
            // expected error text needs. A field such as "eventInfoTimerSelector", typed with the
            // plain "Selector", relies on this. The first concrete subclass is as good as another,
            // but there has to be at least one registered.
            if (!targetType->CanCreate()) targetType = registry.ConcreteSubclassesOf(*fieldType).at(0);
            // The identifier is different for each field of a record, "target-retryButton" for
            // "retryButton", so the text written back proves that this field holds its own node
            // and not one left over from a neighbour.
            auto target = MakeNode(*targetType, std::string("target-") + row.fields[i].name);
            // Builds a reference in the shape the field expects, {"$ref": "#target"} for a single
            // one and [{"$ref": "#target"}] for a list. The same helper makes the input and the
            // expected output, so the two cannot drift apart in shape.
            const auto refTo = [isArray](const std::string& ref) {
                // The double braces matter: nlohmann's library reads a list of pairs that each
                // begin with a string as an object, so this is an object with one key and not an
                // array.
                nlohmann::ordered_json one = {{"$ref", ref}};
                // Calling array() states the list form outright instead of leaving it to the
                // library's guess from the braces. Both branches have the same JSON type, as the
                // conditional operator and the single return type of the lambda need.
                return isArray ? nlohmann::ordered_json::array({one}) : one;
            };
            {
                // The references in the input are resolved through the ids added to this scope, so
                // it has to be alive during both reads. The enclosing block ends it before the
                // write, so the text written back is produced without these ids at hand.
                NodeReferenceScope scope;
                // Ids are added without the leading hash, while the references carry it:
                // "#stranger" in the JSON stands for the id "stranger". This node is a plain
                // UiDataStorageNodePanel, so even a field typed with a specific panel must refuse
                // it, because a base object is not an instance of the derived class.
                scope.AddId("stranger", stranger);
                // The id is the same for every field while the node behind it is new each time; a
                // new scope per field keeps one field's target from being found by the next.
                scope.AddId("target", target);
                // Compares the whole message, which has to name the declared field type. For
                // "offersPanel" it reads: the node "#stranger" is not a
                // Fennmoor.UiDataPanelOffers. A field registered with too general a type would
                // accept the node or name another class, and either fails here.
                EXPECT_EQ(test_support::ErrorTextOf<sys::FormatException>(
                              [&] { member.ReadJson(record.get(), refTo("#stranger"), context); }),
                          "the node \"#stranger\" is not a " + fieldType->FullName());
                // Comes after the refused read on the same field, so it also shows that a failed
                // read leaves the field usable. Not throwing says nothing about what was stored;
                // that is left to the comparison of the written text below.
                EXPECT_NO_THROW(member.ReadJson(record.get(), refTo("#target"), context));
            }
            // Written outside an asset, a reference names its node's identifier.
            nlohmann::ordered_json written;
            // The value starts as null and is filled through the reference parameter, so what is
            // compared next comes from this call alone.
            member.WriteJson(record.get(), written, context);
            // The expected text differs from the input on purpose. The field was read from
            // "#target" but must write the identifier, {"$ref": "target-retryButton"} for
            // "retryButton", without a hash. A field that merely kept its input text would fail.
            EXPECT_EQ(written, refTo(target->identifier));
        }
        // Unloading lets go of every reference.
        static_cast<UiDataStorageNode*>(type->CastTo(sys::TypeOf<UiDataStorageNode>(), record.get()))->DropReferences();
        // A second loop is needed because the release works on the whole record at once. Done
        // inside the first loop, it would have to be repeated per field and could not show that
        // one call empties all of them.
        for (const sys::Member* member : own) {
            // A new value for each member, so that text written by the previous one cannot be
            // mistaken for this one's.
            nlohmann::ordered_json written;
            member->WriteJson(record.get(), written, context);
            // An empty single reference is expected as null and an empty list as []. Both forms
            // are accepted for every member, as the check is about nothing being held and not
            // about the shape. Anything still holding "$ref" fails, and the member's name is added
            // to the message.
            EXPECT_TRUE(written.is_null() || written == nlohmann::ordered_json::array()) << member->Name();
        }
    }
    // Nothing the game registers as a record is missing from the table.
    for (const sys::Type* type : registry.ConcreteSubclassesOf(sys::TypeOf<UiDataStorageNodePanel>())) {
        // Panels from the framework's own namespace need no row, although one of them, the loading
        // screen, has one and is checked above. The prefix includes the dot, so only the namespace
        // itself matches.
        if (type->FullName().rfind("Quorvale.", 0) == 0) continue;
        // Fails for a game panel that was registered without a row, which would otherwise go
        // unchecked. The loop visits panel classes only: a record that derives straight from the
        // plain node, like the two onboarding ones, is not asked for here, so its row must be
        // remembered when such a class is added.
        EXPECT_TRUE(listed.count(type->FullName())) << type->FullName();
    }
}

// The node turns each OnAnimationStage call into one event that pairs its current junctionId with
// the stage number, carried as buildingLocatorIndex. The test drives the stages by hand, so no
// animation has to run.
TEST_F(PanelCatalogue, TheCoinDropNodeReportsEachStageWithItsJunction) {
    // Created by full name through the registry, so its registration is tested along the way, but
    // asked for as its concrete class because the test needs junctionId and the event, which the
    // node base type would not offer.
    auto node =
        sys::TypeRegistry::Instance().CreateInstance<Fennmoor::UiDataStorageNodeJunctionCoinDropAnimationUpdate>(
            "Fennmoor.UiDataStorageNodeJunctionCoinDropAnimationUpdate");
    // Made before the subscription on purpose. Besides not failing without listeners, the call
    // must not be stored and delivered later: the expected list at the end has no entry for it.
    node->OnAnimationStage(0);  // nobody listens yet: nothing happens
    // Keeps the pairs in the order they arrive, so the final comparison covers their number and
    // order as well as their values. The handler captures this list by reference, so no stage may
    // be raised once it has gone out of scope.
    std::vector<std::pair<int, int>> stages;
    node->AnimationUpdated.Subscribe(
        [&](const auto& info) { stages.emplace_back(info.junctionId, info.buildingLocatorIndex); });
    // Set only after subscribing, yet expected in both pairs, so the node has to read the id when
    // a stage is reported and not when the listener is added.
    node->junctionId = 12;
    // A stage other than 0 comes first, so that a node which always reported 0, or its own count
    // of calls, would be noticed.
    node->OnAnimationStage(3);
    // Stage 0 is an ordinary value and must be reported too. Going from 3 back to 0 also shows
    // that stages are passed on as they come, with no demand that they rise.
    node->OnAnimationStage(0);
    // Three calls were made but two pairs are expected: the first call had no listener, the second
    // gives {12, 3} and the third {12, 0}.
    EXPECT_EQ(stages, (std::vector<std::pair<int, int>>{{12, 3}, {12, 0}}));
}

}  // namespace
