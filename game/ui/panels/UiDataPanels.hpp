/*
 * Gives game code typed access to the nodes of the panel scenes. Each record names its members
 * twice, as NodeRef fields and as entries of Fields(), and the shared base walks that list:
 * Describe() registers the entries in list order, and DropReferences() empties them before it
 * calls the base panel's version. A member missing from Fields() still compiles but is neither
 * registered nor let go. The compiler doesn't compare an entry's text with its member either, so a
 * mismatched pair builds too.
 */
#pragma once
// The game's panel records: one per panel scene, each pointing at the nodes the code reads and
// writes, in the order and under the names the panel scenes author them (misspellings included;
// they are data). Records that others embed (currencies, offers, transforms) come first. The
// error dialog's record has a header of its own.
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/nodes/UiDataStorageNode.hpp"
#include "framework/ui/nodes/UiDataStorageNodeList.hpp"
#include "framework/ui/nodes/UiInteractionNodes.hpp"
#include "framework/ui/nodes/UiTextNodes.hpp"
#include "framework/ui/nodes/UiValueNodes.hpp"
#include "framework/ui/selectors/UiDataStorageNodeSelector.hpp"
#include "game/ui/nodes/UiDataStorageNodeJunctionCoinDropAnimationUpdate.hpp"
#include "game/ui/panels/UiDataPanelErrorDialog.hpp"
#include "game/ui/panels/UiDataPanelRecord.hpp"
#include "game/ui/selectors/GameSelectors.hpp"

namespace Fennmoor {

// Ten references in two mirrored halves: entries 0 to 4 are for the soft currency and 5 to 9 for
// the hard one, with raw text, button, animate, number-count text and transform nodes in the same
// order. Six panel records in this header point here through currenciesPanel, as does the
// onboarding node, so a change to this record reaches all of them. When a holder lets go, it
// resets its own reference and doesn't call DropReferences() on this record.
class UiDataPanelCurrencies : public UiDataPanelRecord<UiDataPanelCurrencies> {
public:
    // Describe() registers the type under this text. It is separate from the C++ class name:
    // renaming the class leaves the registered name as it was, and editing the text changes it.
    static constexpr const char* FullName = "Fennmoor.UiDataPanelCurrencies";
    // This raw text and softCurrenyCountText below are separate nodes of different types for the
    // same currency. Code that writes one of them leaves the other as it was.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeRawText> softCurrencyRawText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> addSoftButton;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeAnimate> softCurrencyCountAnimate;
    // The missing "c" is part of the authored name and is repeated in the text in Fields().
    // Neighbouring softCurrencyCountAnimate and the hard twin hardCurrencyCountText are spelled in
    // full, so a search for the regular spelling misses this member.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeNumberCountText> softCurrenyCountText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeTransform> softCurrencyTransform;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeRawText> hardCurrencyRawText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> addHardButton;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeAnimate> hardCurrencyCountAnimate;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeNumberCountText> hardCurrencyCountText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeTransform> hardCurrencyTransform;

    // The base calls this from function bodies that are instantiated once the record is complete,
    // which is how a base class can use a list declared in its derived class. For the same reason
    // a record must pass itself as the template argument: DropReferences() casts to that type
    // before it applies the member pointers.
    static constexpr auto Fields() {
        using Self = UiDataPanelCurrencies;
        // Traced for entry 0: Describe() calls SharedField with "softCurrencyRawText" and the
        // pointer to that member, and DropReferences() calls Drop() on the member, which resets
        // it. The fold runs left to right, so entry 9, hardCurrencyTransform, comes last in both
        // walks.
        return std::tuple{PanelField{"softCurrencyRawText", &Self::softCurrencyRawText},
                          PanelField{"addSoftButton", &Self::addSoftButton},
                          PanelField{"softCurrencyCountAnimate", &Self::softCurrencyCountAnimate},
                          PanelField{"softCurrenyCountText", &Self::softCurrenyCountText},
                          PanelField{"softCurrencyTransform", &Self::softCurrencyTransform},
                          PanelField{"hardCurrencyRawText", &Self::hardCurrencyRawText},
                          PanelField{"addHardButton", &Self::addHardButton},
                          PanelField{"hardCurrencyCountAnimate", &Self::hardCurrencyCountAnimate},
                          PanelField{"hardCurrencyCountText", &Self::hardCurrencyCountText},
                          PanelField{"hardCurrencyTransform", &Self::hardCurrencyTransform}};
    }
};

// Nine references for an offer, used by two other records through offersPanel: the offers popup
// and the store menu. The record has a buy button but no close button, canvas or animate node; the
// popup that points at it supplies those itself.
class UiDataPanelOffers : public UiDataPanelRecord<UiDataPanelOffers> {
public:
    static constexpr const char* FullName = "Fennmoor.UiDataPanelOffers";
    // Shares its type with offersPlusSelector, so exchanging the two in Fields() would compile and
    // quietly cross them. The map HUD and the store menu also have a member called offersSelector,
    // but theirs is a toggle selector.
    NodeRef<UiDataStorageNodeSelectorOffers> offersSelector;
    NodeRef<UiDataStorageNodeSelectorOffers> offersPlusSelector;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> offerTitleText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> offerContentsText;
    // A raw text node, whereas the title and contents above it are text nodes. The price therefore
    // can't be passed to code that expects the type of its two neighbours.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeRawText> offerPriceText;
    // Despite the ending of its name this is a timer node, not one of the text types.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeTimer> offerTimerText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> buyButton;
    // Both rewards use number text nodes, unlike the price, which is raw text.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeNumberText> coinsRewardText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeNumberText> gemsRewardText;

    static constexpr auto Fields() {
        using Self = UiDataPanelOffers;
        return std::tuple{PanelField{"offersSelector", &Self::offersSelector},
                          PanelField{"offersPlusSelector", &Self::offersPlusSelector},
                          PanelField{"offerTitleText", &Self::offerTitleText},
                          PanelField{"offerContentsText", &Self::offerContentsText},
                          PanelField{"offerPriceText", &Self::offerPriceText},
                          PanelField{"offerTimerText", &Self::offerTimerText},
                          PanelField{"buyButton", &Self::buyButton},
                          PanelField{"coinsRewardText", &Self::coinsRewardText},
                          PanelField{"gemsRewardText", &Self::gemsRewardText}};
    }
};

// Three references that the map HUD reaches through transformsPanel; no other record in this
// header points here. One is a transform and the other two are counting nodes for the city level,
// so the class name covers only part of what it holds.
class UiDataPanelTransforms : public UiDataPanelRecord<UiDataPanelTransforms> {
public:
    static constexpr const char* FullName = "Fennmoor.UiDataPanelTransforms";
    NodeRef<::Quorvale::Ui::UiDataStorageNodeTransform> xpBarTransform;
    // A number-count progress node. The map HUD has its own cityLevelProgress of the plain
    // progress type, so that record and the one behind its transformsPanel give different nodes
    // under the same name.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeNumberCountProgress> cityLevelProgress;
    // The counting text that goes with the progress node above. The two are separate references,
    // and nothing in this record keeps their values in step.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeNumberCountText> cityLevelProgressText;

    static constexpr auto Fields() {
        using Self = UiDataPanelTransforms;
        return std::tuple{PanelField{"xpBarTransform", &Self::xpBarTransform},
                          PanelField{"cityLevelProgress", &Self::cityLevelProgress},
                          PanelField{"cityLevelProgressText", &Self::cityLevelProgressText}};
    }
};

// Nineteen references: panel-level nodes at both ends of the list and the parts of an achievement
// cell in between. The cell parts are single references, one per part however many cells the lists
// hold. Panel-level entries are rootCanvasGroup and the two lists at the start and panelFade,
// closeButton and panelTitleText at the end.
class UiDataPanelAchievementMenu : public UiDataPanelRecord<UiDataPanelAchievementMenu> {
public:
    static constexpr const char* FullName = "Fennmoor.UiDataPanelAchievementMenu";
    NodeRef<::Quorvale::Ui::UiDataStorageNodeCanvasGroup> rootCanvasGroup;
    // Both a vertical and a horizontal list are referenced, and they have the same node type. A
    // mix-up between the two is therefore not caught by the compiler.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeList> verticalList;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeList> horizontalList;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeCell> achievementCell;
    // The selector type is declared at global scope, hence the leading colons. The rack-up
    // screen's starSelector uses the same type, so the two share one set of states.
    NodeRef<::UiDataStorageNodeSelectorRackupStars> cellStarsSelector;
    // Not the same node as collectRewardValueText further down, although both are raw text. Code
    // that changes the reward has two references to consider.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeRawText> cellRewardValueText;
    // The description is a text node and its target, on the next line, a raw text node. They are
    // filled through different types even though their names differ by one word.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> cellDescriptionText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeRawText> cellDescriptionTargetText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeProgress> cellProgress;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> cellCollectButton;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeRawText> collectRewardValueText;
    // Same selector type as challengeCellState in the challenge menu, so a change to that type's
    // states affects both menus.
    NodeRef<::UiDataStorageNodeSelectorAchievementCell> cellStateSelector;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeTransform> cellTransform;
    // Three separate members instead of a vector, so each star has its own authored name and its
    // own entry in Fields(). Code that picks a star by number has to map that number to a member
    // itself.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeAnimate> starOneAnimate;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeAnimate> starTwoAnimate;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeAnimate> starThreeAnimate;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeAnimate> panelFade;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> closeButton;
    // Called panelTitleText here and in the challenge menu, while many other records use
    // titleText. The text is the authored field name, so making the names uniform in code alone
    // would mean changing just the member and not the quoted name.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> panelTitleText;

    static constexpr auto Fields() {
        using Self = UiDataPanelAchievementMenu;
        return std::tuple{PanelField{"rootCanvasGroup", &Self::rootCanvasGroup},
                          PanelField{"verticalList", &Self::verticalList},
                          PanelField{"horizontalList", &Self::horizontalList},
                          PanelField{"achievementCell", &Self::achievementCell},
                          PanelField{"cellStarsSelector", &Self::cellStarsSelector},
                          PanelField{"cellRewardValueText", &Self::cellRewardValueText},
                          PanelField{"cellDescriptionText", &Self::cellDescriptionText},
                          PanelField{"cellDescriptionTargetText", &Self::cellDescriptionTargetText},
                          PanelField{"cellProgress", &Self::cellProgress},
                          PanelField{"cellCollectButton", &Self::cellCollectButton},
                          PanelField{"collectRewardValueText", &Self::collectRewardValueText},
                          PanelField{"cellStateSelector", &Self::cellStateSelector},
                          PanelField{"cellTransform", &Self::cellTransform},
                          PanelField{"starOneAnimate", &Self::starOneAnimate},
                          PanelField{"starTwoAnimate", &Self::starTwoAnimate},
                          PanelField{"starThreeAnimate", &Self::starThreeAnimate},
                          PanelField{"panelFade", &Self::panelFade},
                          PanelField{"closeButton", &Self::closeButton},
                          PanelField{"panelTitleText", &Self::panelTitleText}};
    }
};

// The smallest record here, with one canvas reference. It has no button, text or animate node, so
// code that needs those can't get them from this record.
class UiDataPanelAndroidPanel : public UiDataPanelRecord<UiDataPanelAndroidPanel> {
public:
    static constexpr const char* FullName = "Fennmoor.UiDataPanelAndroidPanel";
    NodeRef<::Quorvale::Ui::UiDataStorageNodeCanvas> rootCanvas;

    static constexpr auto Fields() {
        using Self = UiDataPanelAndroidPanel;
        // With a single entry, std::tuple still deduces a one-element tuple of PanelField, because
        // the entry isn't itself a tuple. The base's fold then runs once, so the record needs no
        // special case.
        return std::tuple{PanelField{"rootCanvas", &Self::rootCanvas}};
    }
};

// Thirty-nine references: the currencies panel, panel-level nodes, three grid lists and one set of
// card parts. The three lists share a single set of card references, so the record itself doesn't
// tell which list a card part came from. The last six entries are the build and upgrade halves of
// the card's submenu.
class UiDataPanelBuildMenu : public UiDataPanelRecord<UiDataPanelBuildMenu> {
public:
    static constexpr const char* FullName = "Fennmoor.UiDataPanelBuildMenu";
    NodeRef<UiDataPanelCurrencies> currenciesPanel;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> closeButton;
    // The canvas and the canvas group on the next line are different node types with nearly the
    // same name. Several records have both, others just one of them, so the presence of one says
    // nothing about the other.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeCanvas> rootCanvas;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeCanvasGroup> rootCanvasGroup;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeAnimate> panelFade;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeAnimate> panelSwipe;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> titleText;
    // Three lists of the same type, for available, built and locked entries. Exchanging two of
    // them in Fields() would compile, and the panel would load with the lists crossed.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeList> availableGridList;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeList> builtGridList;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeList> lockedGridList;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> viewportButton;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> nameText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeTransform> cardTransform;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeTransform> cardPictureTransform;
    // The price is raw text and the price status below it a text node. cardPriceSelector is a
    // third, separate reference, so changing the price text doesn't by itself change the selector.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeRawText> cardPriceText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> cardPriceStatusText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeSelectorToggle> cardPriceSelector;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> cardButton;
    // Raw text here, as is requiredText, but the info panel declares members of the same two names
    // as text nodes. Code shared between the panels can't take them by one node type.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeRawText> ownedText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeRawText> requiredText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeProgress> cardProgressBar;
    // An image reference node, whereas cardRealImage next to it is an image node. They are
    // distinct references with distinct types, so setting one doesn't set the other.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeImageReference> cardImage;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeImage> cardRealImage;
    // Current, next and unlock level are three raw text nodes in a row. Since their types match,
    // the order and the quoted names in Fields() are what keep them apart.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeRawText> cardLevel;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeRawText> cardNextLevel;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeRawText> cardUnlockLevel;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> cardBuiltText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> cardInfoButton;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeSelectorToggle> cardBuiltSelector;
    // Uses the tag selector type that the store menu has as blueprintTags. The member name lacks
    // the word selector, so the declared type is the thing to go by.
    NodeRef<::UiDataStorageNodeSelectorBuildCardTags> buildTags;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeAnimate> barBounceAnimation;
    // A string value node, not a text node: the record reaches an authored string through it. The
    // info panel has a member with the same name and type, and the two are separate references.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeStringValue> softCurrencyPrefix;
    // A selector of its own type, not a fourth list, in spite of the word grid that it shares with
    // the three list members.
    NodeRef<UiDataStorageNodeSelectorBuildGrid> buildGrid;
    // Build and upgrade come in pairs from here on: two buttons, two selectors of one shared type,
    // then two costs. A change to one half usually has a counterpart in the other, and the
    // matching types mean that a crossed pair still compiles.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> cardSubMenuBuildButton;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> cardSubMenuUpgradeButton;
    NodeRef<::UiDataStorageNodeSelectorCardSubmenu> cardSubMenuBuildSelector;
    NodeRef<::UiDataStorageNodeSelectorCardSubmenu> cardSubMenuUpgradeSelector;
    // The pair isn't symmetrical here: the build cost is raw text and the upgrade cost a number
    // text node. Code that writes a formatted string to the first can't be reused unchanged for
    // the second.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeRawText> cardSubMenuBuildCost;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeNumberText> cardSubMenuUpgradeCost;

    static constexpr auto Fields() {
        using Self = UiDataPanelBuildMenu;
        return std::tuple{PanelField{"currenciesPanel", &Self::currenciesPanel},
                          PanelField{"closeButton", &Self::closeButton},
                          PanelField{"rootCanvas", &Self::rootCanvas},
                          PanelField{"rootCanvasGroup", &Self::rootCanvasGroup},
                          PanelField{"panelFade", &Self::panelFade},
                          PanelField{"panelSwipe", &Self::panelSwipe},
                          PanelField{"titleText", &Self::titleText},
                          PanelField{"availableGridList", &Self::availableGridList},
                          PanelField{"builtGridList", &Self::builtGridList},
                          PanelField{"lockedGridList", &Self::lockedGridList},
                          PanelField{"viewportButton", &Self::viewportButton},
                          PanelField{"nameText", &Self::nameText},
                          PanelField{"cardTransform", &Self::cardTransform},
                          PanelField{"cardPictureTransform", &Self::cardPictureTransform},
                          PanelField{"cardPriceText", &Self::cardPriceText},
                          PanelField{"cardPriceStatusText", &Self::cardPriceStatusText},
                          PanelField{"cardPriceSelector", &Self::cardPriceSelector},
                          PanelField{"cardButton", &Self::cardButton},
                          PanelField{"ownedText", &Self::ownedText},
                          PanelField{"requiredText", &Self::requiredText},
                          PanelField{"cardProgressBar", &Self::cardProgressBar},
                          PanelField{"cardImage", &Self::cardImage},
                          PanelField{"cardRealImage", &Self::cardRealImage},
                          PanelField{"cardLevel", &Self::cardLevel},
                          PanelField{"cardNextLevel", &Self::cardNextLevel},
                          PanelField{"cardUnlockLevel", &Self::cardUnlockLevel},
                          PanelField{"cardBuiltText", &Self::cardBuiltText},
                          PanelField{"cardInfoButton", &Self::cardInfoButton},
                          PanelField{"cardBuiltSelector", &Self::cardBuiltSelector},
                          PanelField{"buildTags", &Self::buildTags},
                          PanelField{"barBounceAnimation", &Self::barBounceAnimation},
                          PanelField{"softCurrencyPrefix", &Self::softCurrencyPrefix},
                          PanelField{"buildGrid", &Self::buildGrid},
                          PanelField{"cardSubMenuBuildButton", &Self::cardSubMenuBuildButton},
                          PanelField{"cardSubMenuUpgradeButton", &Self::cardSubMenuUpgradeButton},
                          PanelField{"cardSubMenuBuildSelector", &Self::cardSubMenuBuildSelector},
                          PanelField{"cardSubMenuUpgradeSelector", &Self::cardSubMenuUpgradeSelector},
                          PanelField{"cardSubMenuBuildCost", &Self::cardSubMenuBuildCost},
                          PanelField{"cardSubMenuUpgradeCost", &Self::cardSubMenuUpgradeCost}};
    }
};

// Sixteen references for a menu with a vertical list of challenges and no horizontal one. Cell
// parts and panel-level nodes are interleaved: collectButton, for one, stands between
// rootCanvasGroup and panelFade. The place of an entry in the list is therefore no guide to
// whether it belongs to the cell or to the panel.
class UiDataPanelChallengeMenu : public UiDataPanelRecord<UiDataPanelChallengeMenu> {
public:
    static constexpr const char* FullName = "Fennmoor.UiDataPanelChallengeMenu";
    NodeRef<::Quorvale::Ui::UiDataStorageNodeList> verticalList;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeCell> challengeCell;
    // Raw text, while rewardAmount on the next line is a text node. In the mission popup the
    // member called rewardAmount is raw text instead, so the type doesn't follow from the name.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeRawText> carName;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> rewardAmount;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeTimer> timeLeft;
    // An image reference node, as cardImage is in the build menu. The challenge cell has no plain
    // image node beside it.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeImageReference> carImage;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeProgress> challengeProgress;
    // Shares the achievement menu's cell selector type, so both menus draw on the same set of cell
    // states.
    NodeRef<::UiDataStorageNodeSelectorAchievementCell> challengeCellState;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeTransform> cellTransform;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> closeButton;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> panelTitleText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeCanvasGroup> rootCanvasGroup;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> collectButton;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeAnimate> panelFade;
    // This text and locNewChallengeText are separate from rewardAmount and panelTitleText. A
    // change of the reward amount goes to rewardAmount and doesn't touch these two.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> locRewardText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> locNewChallengeText;

    static constexpr auto Fields() {
        using Self = UiDataPanelChallengeMenu;
        return std::tuple{PanelField{"verticalList", &Self::verticalList},
                          PanelField{"challengeCell", &Self::challengeCell},
                          PanelField{"carName", &Self::carName},
                          PanelField{"rewardAmount", &Self::rewardAmount},
                          PanelField{"timeLeft", &Self::timeLeft},
                          PanelField{"carImage", &Self::carImage},
                          PanelField{"challengeProgress", &Self::challengeProgress},
                          PanelField{"challengeCellState", &Self::challengeCellState},
                          PanelField{"cellTransform", &Self::cellTransform},
                          PanelField{"closeButton", &Self::closeButton},
                          PanelField{"panelTitleText", &Self::panelTitleText},
                          PanelField{"rootCanvasGroup", &Self::rootCanvasGroup},
                          PanelField{"collectButton", &Self::collectButton},
                          PanelField{"panelFade", &Self::panelFade},
                          PanelField{"locRewardText", &Self::locRewardText},
                          PanelField{"locNewChallengeText", &Self::locNewChallengeText}};
    }
};

// Twenty-six references for the chest opening panel. It is the one record here with a vector among
// its fields, which is the reason the shared base has a second Drop() overload. The popup record
// with a similar name, UiDataPanelPopupChestOpening, is a different type with its own registered
// name; the two have no common base beyond the generic one.
class UiDataPanelChestOpening : public UiDataPanelRecord<UiDataPanelChestOpening> {
public:
    static constexpr const char* FullName = "Fennmoor.UiDataPanelChestOpening";
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> rootButton;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeCanvasGroup> rootCanvasGroup;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeAnimate> fadeAnimate;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeTransform> chestTransform;
    // The rack-up screen's receivedChestSelector has the same type, so both panels depend on the
    // same chest states.
    NodeRef<UiDataStorageNodeSelectorChestType> chestTypeSelector;
    // A toggle selector although the name ends in plain Toggle. The settings menu's settingToggle
    // has the other type, UiDataStorageNodeToggle, and the two aren't interchangeable.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeSelectorToggle> multiplierToggle;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeRawText> multiplierText;
    // A selector, not an animate node. The animate nodes of this record are fadeAnimate,
    // textBounceAnimation, barFilledAnimation and newCardAnimate, so the word animation in a name
    // doesn't settle the type.
    NodeRef<::UiDataStorageNodeSelectorChestAnimation> chestAnimation;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeSelectorToggle> chestEffectToggle;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeList> cardList;
    // Shares its type with the store menu's blueprintCardSelector and the card spending popup's
    // buildCardSelector.
    NodeRef<::UiDataStorageNodeSelectorBuildCard> cardState;
    NodeRef<UiDataStorageNodeSelectorInOutAnimation> cardInOutAnimation;
    // There are two level bar selectors of the same type in this record: this one is entry 12 and
    // levelBarSelector is entry 22. Each has its own authored name, so they can point at different
    // nodes, and code has to use the one it means.
    NodeRef<::UiDataStorageNodeSelectorLevelBar> cardLevelBar;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeRawText> cardLevelText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeRawText> cardNextLevelText;
    // Progress and owned count are counting nodes here, whereas cardRequired is raw text. In the
    // build menu the matching progress bar and owned text are the plain types, so helper code
    // written for one panel doesn't fit the other.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeNumberCountProgress> cardProgress;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeImageReference> cardImageReference;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> cardName;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeNumberCountText> cardOwned;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeRawText> cardRequired;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeAnimate> textBounceAnimation;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeAnimate> barFilledAnimation;
    NodeRef<::UiDataStorageNodeSelectorLevelBar> levelBarSelector;
    // Several references under one authored name. Drop() picks its vector overload for this member
    // and calls clear(), so after an unload the vector is empty and any index is out of range;
    // check the size before indexing. The spelling "Woosh" is part of the authored name.
    std::vector<NodeRef<::Quorvale::Ui::UiDataStorageNodeAudioClip>> cardWooshInByRarityAudio;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeAnimate> newCardAnimate;
    // A mesh node, a type that otherwise appears in this header just in the event win panel.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeMesh> eventMesh;

    static constexpr auto Fields() {
        using Self = UiDataPanelChestOpening;
        // The vector goes through the same PanelField and the same SharedField call as the single
        // references around it. The entry's type is deduced from the member pointer, so nothing in
        // the list marks it as different.
        return std::tuple{PanelField{"rootButton", &Self::rootButton},
                          PanelField{"rootCanvasGroup", &Self::rootCanvasGroup},
                          PanelField{"fadeAnimate", &Self::fadeAnimate},
                          PanelField{"chestTransform", &Self::chestTransform},
                          PanelField{"chestTypeSelector", &Self::chestTypeSelector},
                          PanelField{"multiplierToggle", &Self::multiplierToggle},
                          PanelField{"multiplierText", &Self::multiplierText},
                          PanelField{"chestAnimation", &Self::chestAnimation},
                          PanelField{"chestEffectToggle", &Self::chestEffectToggle},
                          PanelField{"cardList", &Self::cardList},
                          PanelField{"cardState", &Self::cardState},
                          PanelField{"cardInOutAnimation", &Self::cardInOutAnimation},
                          PanelField{"cardLevelBar", &Self::cardLevelBar},
                          PanelField{"cardLevelText", &Self::cardLevelText},
                          PanelField{"cardNextLevelText", &Self::cardNextLevelText},
                          PanelField{"cardProgress", &Self::cardProgress},
                          PanelField{"cardImageReference", &Self::cardImageReference},
                          PanelField{"cardName", &Self::cardName},
                          PanelField{"cardOwned", &Self::cardOwned},
                          PanelField{"cardRequired", &Self::cardRequired},
                          PanelField{"textBounceAnimation", &Self::textBounceAnimation},
                          PanelField{"barFilledAnimation", &Self::barFilledAnimation},
                          PanelField{"levelBarSelector", &Self::levelBarSelector},
                          PanelField{"cardWooshInByRarityAudio", &Self::cardWooshInByRarityAudio},
                          PanelField{"newCardAnimate", &Self::newCardAnimate},
                          PanelField{"eventMesh", &Self::eventMesh}};
    }
};

// Four references: a list, the image and transform of its currency item, and a canvas. The record
// has no button and no animate node of its own.
class UiDataPanelCurrencyOverlay : public UiDataPanelRecord<UiDataPanelCurrencyOverlay> {
public:
    static constexpr const char* FullName = "Fennmoor.UiDataPanelCurrencyOverlay";
    NodeRef<::Quorvale::Ui::UiDataStorageNodeList> currencyList;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeImageReference> currencyImage;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeTransform> currencyTransform;
    // Named canvas and not rootCanvas as in the other records with a canvas node. The quoted name
    // follows the member, so the regular name wouldn't match the authored field.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeCanvas> canvas;

    static constexpr auto Fields() {
        using Self = UiDataPanelCurrencyOverlay;
        // Laid out two to a line; the order runs along each line first, so currencyImage is entry
        // 1 and currencyTransform entry 2.
        return std::tuple{
            PanelField{"currencyList", &Self::currencyList}, PanelField{"currencyImage", &Self::currencyImage},
            PanelField{"currencyTransform", &Self::currencyTransform}, PanelField{"canvas", &Self::canvas}};
    }
};

// Thirty-two references: the currencies panel, panel-level nodes, two lists, the parts of a
// decoration card and four category buttons. Names follow no single pattern: toggle selectors
// appear with the prefix selector, as in selectorDecorationLocked, and without it, as in canPlace
// and sizeDisplayed. Read the declared type before using a member.
class UiDataPanelDecorationMenu : public UiDataPanelRecord<UiDataPanelDecorationMenu> {
public:
    static constexpr const char* FullName = "Fennmoor.UiDataPanelDecorationMenu";
    NodeRef<UiDataPanelCurrencies> currenciesPanel;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> closeButton;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeCanvas> rootCanvas;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeCanvasGroup> rootCanvasGroup;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeAnimate> panelFade;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> titleText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeList> horizontalList;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeList> verticalList;
    // The amount and the limit are two text nodes, so they are written separately. Updating one
    // leaves the other showing its earlier value.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> overallAmount;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> overallLimit;
    // The one selector of this record with a type of its own; the other selectors are toggles.
    NodeRef<::UiDataStorageNodeSelectorDecorationMode> selectorDecorationMode;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeSelectorToggle> selectorDecorationLocked;
    // A toggle selector behind a name that reads like a flag. It is a reference to a node, so
    // testing the member itself tells whether the reference is set and not what the node shows.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeSelectorToggle> canPlace;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeRawText> cardUnlockLevelText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> nameText;
    // Two price texts of the same type, this one and the unaffordable variant, next to each other.
    // selectorCanAfford at the end of the list is a separate reference, so filling a price doesn't
    // move the selector.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeRawText> cardPriceText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeRawText> cardPriceUnaffordableText;
    // The stored number is raw text and the owned number below it a text node. Two counts with
    // parallel names thus need different node types.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeRawText> numberStoredText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> numberOwnedText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeImageReference> cardImage;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> cardSelectButton;
    // The capital P is the authored spelling and is repeated in Fields(). Names are case-sensitive
    // in C++ and in JSON, so the usual lower-case form wouldn't match.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> PlaceText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeSelectorToggle> sizeDisplayed;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> sizeText;
    // A two-way toggle selector for the currency, separate from the two string values further
    // down. Changing it doesn't change those strings.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeSelectorToggle> selectorCurrencyType;
    // Four buttons of one type, for nature, ornament, structure and special. They are separate
    // members and not a vector, so a fifth category would need its own member and its own entry in
    // Fields().
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> natureButton;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> ornamentButton;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> structureButton;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> specialButton;
    // Starts with a small letter while its hard twin on the next line starts with a capital. The
    // pair has matching types, so the difference in case is the thing to watch when the names are
    // typed elsewhere.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeStringValue> softCurrencyString;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeStringValue> HardCurrencyString;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeSelectorToggle> selectorCanAfford;

    static constexpr auto Fields() {
        using Self = UiDataPanelDecorationMenu;
        return std::tuple{PanelField{"currenciesPanel", &Self::currenciesPanel},
                          PanelField{"closeButton", &Self::closeButton},
                          PanelField{"rootCanvas", &Self::rootCanvas},
                          PanelField{"rootCanvasGroup", &Self::rootCanvasGroup},
                          PanelField{"panelFade", &Self::panelFade},
                          PanelField{"titleText", &Self::titleText},
                          PanelField{"horizontalList", &Self::horizontalList},
                          PanelField{"verticalList", &Self::verticalList},
                          PanelField{"overallAmount", &Self::overallAmount},
                          PanelField{"overallLimit", &Self::overallLimit},
                          PanelField{"selectorDecorationMode", &Self::selectorDecorationMode},
                          PanelField{"selectorDecorationLocked", &Self::selectorDecorationLocked},
                          PanelField{"canPlace", &Self::canPlace},
                          PanelField{"cardUnlockLevelText", &Self::cardUnlockLevelText},
                          PanelField{"nameText", &Self::nameText},
                          PanelField{"cardPriceText", &Self::cardPriceText},
                          PanelField{"cardPriceUnaffordableText", &Self::cardPriceUnaffordableText},
                          PanelField{"numberStoredText", &Self::numberStoredText},
                          PanelField{"numberOwnedText", &Self::numberOwnedText},
                          PanelField{"cardImage", &Self::cardImage},
                          PanelField{"cardSelectButton", &Self::cardSelectButton},
                          PanelField{"PlaceText", &Self::PlaceText},
                          PanelField{"sizeDisplayed", &Self::sizeDisplayed},
                          PanelField{"sizeText", &Self::sizeText},
                          PanelField{"selectorCurrencyType", &Self::selectorCurrencyType},
                          PanelField{"natureButton", &Self::natureButton},
                          PanelField{"ornamentButton", &Self::ornamentButton},
                          PanelField{"structureButton", &Self::structureButton},
                          PanelField{"specialButton", &Self::specialButton},
                          PanelField{"softCurrencyString", &Self::softCurrencyString},
                          PanelField{"HardCurrencyString", &Self::HardCurrencyString},
                          PanelField{"selectorCanAfford", &Self::selectorCanAfford}};
    }
};

// Four references and the one method override in this header. The record is otherwise built like
// its neighbours, and the override returns what the base panel would return, so its display name
// is the same as without it.
class UiDataPanelEventFtue : public UiDataPanelRecord<UiDataPanelEventFtue> {
public:
    static constexpr const char* FullName = "Fennmoor.UiDataPanelEventFtue";
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> titleText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeAnimate> panelFade;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> closeButton;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeCanvasGroup> rootCanvasGroup;

    // Defined in the .cpp file as a direct call of the base panel's version, with index and
    // nodeList passed through unchanged. DataStorageNode needs no qualification here because the
    // name is found through the base classes.
    std::string GetDisplayName(int index, const std::vector<std::shared_ptr<DataStorageNode>>& nodeList) const override;

    static constexpr auto Fields() {
        using Self = UiDataPanelEventFtue;
        return std::tuple{PanelField{"titleText", &Self::titleText}, PanelField{"panelFade", &Self::panelFade},
                          PanelField{"closeButton", &Self::closeButton},
                          PanelField{"rootCanvasGroup", &Self::rootCanvasGroup}};
    }
};

// Eleven references. The first ten carry the same names in the same order as
// UiDataPanelOnboarding, and eventNameText is added at the end. The two records share no class
// that holds the common fields, so an addition to both panels has to be written twice.
class UiDataPanelEventOnboarding : public UiDataPanelRecord<UiDataPanelEventOnboarding> {
public:
    static constexpr const char* FullName = "Fennmoor.UiDataPanelEventOnboarding";
    NodeRef<::Quorvale::Ui::UiDataStorageNodeAnimate> fadeAnimate;
    // The single type difference from the guided onboarding record among the ten common fields:
    // there it is a selector for the guided panel, here one for the event panel. Code written for
    // both panels can share the other nine types.
    NodeRef<UiDataStorageNodeSelectorEventOnboardingPanel> panelSelector;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> panelText;
    // The arrow has a transform and, next to it, an animate node. They are separate references, so
    // code that places the arrow and code that animates it use different members.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeTransform> arrowTransform;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeAnimate> arrowAnimate;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> wholeScreenButton;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeImageReference> characterImage;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeTransform> tipTransform;
    // This selector type appears in this header just in the two onboarding records.
    // tipArrowSelector below is a plain toggle, so the tip is governed by two independent
    // selectors.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeSelectorQuadrant> quadrantSelector;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeSelectorToggle> tipArrowSelector;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> eventNameText;

    static constexpr auto Fields() {
        using Self = UiDataPanelEventOnboarding;
        return std::tuple{PanelField{"fadeAnimate", &Self::fadeAnimate},
                          PanelField{"panelSelector", &Self::panelSelector},
                          PanelField{"panelText", &Self::panelText},
                          PanelField{"arrowTransform", &Self::arrowTransform},
                          PanelField{"arrowAnimate", &Self::arrowAnimate},
                          PanelField{"wholeScreenButton", &Self::wholeScreenButton},
                          PanelField{"characterImage", &Self::characterImage},
                          PanelField{"tipTransform", &Self::tipTransform},
                          PanelField{"quadrantSelector", &Self::quadrantSelector},
                          PanelField{"tipArrowSelector", &Self::tipArrowSelector},
                          PanelField{"eventNameText", &Self::eventNameText}};
    }
};

// Eleven references for the event win panel. Titles are named with the kind first, textTitle and
// textSubTitle, where most records put the kind last. There are separate animate nodes for the
// panel and for the prize, so the two can be started at different times.
class UiDataPanelEventWin : public UiDataPanelRecord<UiDataPanelEventWin> {
public:
    static constexpr const char* FullName = "Fennmoor.UiDataPanelEventWin";
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> textTitle;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> textSubTitle;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeAnimate> panelAnimateIn;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> continueButton;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeTransform> modelTransform;
    // A text node; the prize is otherwise covered by prizeAnimateIn and the reward image
    // reference. There is no raw text in this record.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> prizeName;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeAnimate> prizeAnimateIn;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeImageReference> rewardImageReference;
    // The swapped letters in "horiztonal" are in the authored name and repeated in Fields(). Other
    // records spell their member horizontalList, so code copied from them needs this name changed.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeList> horiztonalList;
    // The names cell and mesh are as short in the authored data as here. Both are single
    // references, whatever the number of items in the list.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeCell> cell;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeMesh> mesh;

    static constexpr auto Fields() {
        using Self = UiDataPanelEventWin;
        return std::tuple{PanelField{"textTitle", &Self::textTitle},
                          PanelField{"textSubTitle", &Self::textSubTitle},
                          PanelField{"panelAnimateIn", &Self::panelAnimateIn},
                          PanelField{"continueButton", &Self::continueButton},
                          PanelField{"modelTransform", &Self::modelTransform},
                          PanelField{"prizeName", &Self::prizeName},
                          PanelField{"prizeAnimateIn", &Self::prizeAnimateIn},
                          PanelField{"rewardImageReference", &Self::rewardImageReference},
                          PanelField{"horiztonalList", &Self::horiztonalList},
                          PanelField{"cell", &Self::cell},
                          PanelField{"mesh", &Self::mesh}};
    }
};

// Six references forming two pairs, carry on and go back, plus a title and a body. Each of the two
// buttons has a text node of its own. The record has no close button and no animate node, so the
// two choices are the buttons it offers.
class UiDataPanelFacebookMigration : public UiDataPanelRecord<UiDataPanelFacebookMigration> {
public:
    static constexpr const char* FullName = "Fennmoor.UiDataPanelFacebookMigration";
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> carryOnButton;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> goBackButton;
    // The body comes before the title in this record, although most records list the title first.
    // Keep the order when editing, since it follows the authored one.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> bodyText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> titleText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> carryOnText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> goBackText;

    static constexpr auto Fields() {
        using Self = UiDataPanelFacebookMigration;
        // The entries are aligned in two columns but read along the lines: the order is
        // carryOnButton, goBackButton, bodyText, titleText, carryOnText, goBackText.
        return std::tuple{
            PanelField{"carryOnButton", &Self::carryOnButton}, PanelField{"goBackButton", &Self::goBackButton},
            PanelField{"bodyText", &Self::bodyText},           PanelField{"titleText", &Self::titleText},
            PanelField{"carryOnText", &Self::carryOnText},     PanelField{"goBackText", &Self::goBackText}};
    }
};

// Thirty-one references for the HUD of the junction game. It holds no currencies panel and no
// canvas; its score and buttons have their own slide animations. Two groups in the middle describe
// list items, one for passed junctions and one for bonus icons, with a single reference for each
// item part.
class UiDataPanelGameHud : public UiDataPanelRecord<UiDataPanelGameHud> {
public:
    static constexpr const char* FullName = "Fennmoor.UiDataPanelGameHud";
    NodeRef<::Quorvale::Ui::UiDataStorageNodeRawText> scoreText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> startButton;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> continueButton;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> backButton;
    // Start, score box, continue and back have one slide animate each, in an order that differs
    // from the buttons above. All are of the same type, so a crossed pair in Fields() would
    // compile and move the wrong element.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeAnimate> startButtonSlide;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeAnimate> scoreBoxSlide;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeAnimate> continueButtonSlide;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeAnimate> backButtonSlide;
    // An animate node for the traffic light; trafficLightState further down is the selector.
    // Fading the light and choosing its state go through different members.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeAnimate> trafficLightFade;
    // Two animate nodes for the full lane, timer and glow, with laneFullProgress as a third,
    // separate node. Starting one doesn't start the others.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeAnimate> laneFullTimerAnimateIn;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeAnimate> laneFullGlowAnimateIn;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeAnimate> scoreTextAnimate;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeAnimate> almostCompleteWobbleAnimate;
    // Puts the verb first, unlike the other animate members of this record. A search by the ending
    // Animate misses it.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeAnimate> animateCashVanBonusIcon;
    // coinImage and iconImage have the same type and stand on either side of piggyBankSelector.
    // They are different authored fields, so swapping them isn't caught when compiling.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeImageReference> coinImage;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeSelectorToggle> piggyBankSelector;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeImageReference> iconImage;
    // The list says junctionPassed and the cell parts below say passedJunction. Both word orders
    // are authored, and the quoted names repeat them.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeList> junctionPassedCellList;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeCell> passedJunctionCell;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeAnimate> passedJunctionAnimate;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeTransform> passedJunctionTransform;
    // The bonus list is called bonusIconCellList, its cell just bonusCell, and the cell's parts
    // bonusIconSelector and bonusIconAnimate. These four entries belong together in spite of the
    // uneven names.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeList> bonusIconCellList;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeCell> bonusCell;
    NodeRef<::UiDataStorageNodeSelectorMiniGameBonusType> bonusIconSelector;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeAnimate> bonusIconAnimate;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeProgress> laneFullProgress;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeProgress> scoreProgress;
    NodeRef<::UiDataStorageNodeSelectorTrafficLightState> trafficLightState;
    // The selector for the outcome is found through this namespace, whereas the traffic light and
    // button selectors around it are named at global scope. Moving one of those types between
    // namespaces means changing its mentions here.
    NodeRef<UiDataStorageNodeSelectorMiniGameOutcome> miniGameOutcomeSelector;
    // Both this and startAnimationSelector use the continue button's selector type. A state added
    // for the continue button therefore becomes available to the start button as well.
    NodeRef<::UiDataStorageNodeSelectorContinueButtonAnimation> continueAnimationSelector;
    NodeRef<::UiDataStorageNodeSelectorContinueButtonAnimation> startAnimationSelector;

    static constexpr auto Fields() {
        using Self = UiDataPanelGameHud;
        return std::tuple{PanelField{"scoreText", &Self::scoreText},
                          PanelField{"startButton", &Self::startButton},
                          PanelField{"continueButton", &Self::continueButton},
                          PanelField{"backButton", &Self::backButton},
                          PanelField{"startButtonSlide", &Self::startButtonSlide},
                          PanelField{"scoreBoxSlide", &Self::scoreBoxSlide},
                          PanelField{"continueButtonSlide", &Self::continueButtonSlide},
                          PanelField{"backButtonSlide", &Self::backButtonSlide},
                          PanelField{"trafficLightFade", &Self::trafficLightFade},
                          PanelField{"laneFullTimerAnimateIn", &Self::laneFullTimerAnimateIn},
                          PanelField{"laneFullGlowAnimateIn", &Self::laneFullGlowAnimateIn},
                          PanelField{"scoreTextAnimate", &Self::scoreTextAnimate},
                          PanelField{"almostCompleteWobbleAnimate", &Self::almostCompleteWobbleAnimate},
                          PanelField{"animateCashVanBonusIcon", &Self::animateCashVanBonusIcon},
                          PanelField{"coinImage", &Self::coinImage},
                          PanelField{"piggyBankSelector", &Self::piggyBankSelector},
                          PanelField{"iconImage", &Self::iconImage},
                          PanelField{"junctionPassedCellList", &Self::junctionPassedCellList},
                          PanelField{"passedJunctionCell", &Self::passedJunctionCell},
                          PanelField{"passedJunctionAnimate", &Self::passedJunctionAnimate},
                          PanelField{"passedJunctionTransform", &Self::passedJunctionTransform},
                          PanelField{"bonusIconCellList", &Self::bonusIconCellList},
                          PanelField{"bonusCell", &Self::bonusCell},
                          PanelField{"bonusIconSelector", &Self::bonusIconSelector},
                          PanelField{"bonusIconAnimate", &Self::bonusIconAnimate},
                          PanelField{"laneFullProgress", &Self::laneFullProgress},
                          PanelField{"scoreProgress", &Self::scoreProgress},
                          PanelField{"trafficLightState", &Self::trafficLightState},
                          PanelField{"miniGameOutcomeSelector", &Self::miniGameOutcomeSelector},
                          PanelField{"continueAnimationSelector", &Self::continueAnimationSelector},
                          PanelField{"startAnimationSelector", &Self::startAnimationSelector}};
    }
};

// Forty-four references, the third longest list in this header. They fall into panel nodes,
// building picture and 3D model, costs and time, rates and capacity, advert, car list, affinity
// list, and level progress. The two lists have single references for the parts of their cells.
class UiDataPanelInfoPanel : public UiDataPanelRecord<UiDataPanelInfoPanel> {
public:
    static constexpr const char* FullName = "Fennmoor.UiDataPanelInfoPanel";
    NodeRef<UiDataPanelCurrencies> currenciesPanel;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> closeButton;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeAnimate> panelFade;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeAnimate> panelSwipe;
    // Called canvasGroup here, where other records say rootCanvasGroup. The type is the same, but
    // the authored name isn't, so the member can't simply be renamed together with its text.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeCanvasGroup> canvasGroup;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> titleText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> confirmButton;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> confirmText;
    // The map HUD's buildingRadialRarity uses the same selector type, so both places show a rarity
    // from one set of states.
    NodeRef<UiDataStorageNodeSelectorRarity> raritySelector;
    NodeRef<::UiDataStorageNodeSelectorInfoPanelState> stateSelector;
    // The flat picture of the building; the prefab references below are its 3D counterparts.
    // building3dSelector is a separate toggle, so filling a prefab reference doesn't by itself
    // change what that toggle selects.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeImageReference> buildingImage;
    NodeRef<UiDataStorageNodeSelectorBuildingSize> buildingSizeSelector;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeSelectorToggle> building3dSelector;
    // Prefab reference nodes occur in this header just here and on the next line. The extra
    // reference is a second prefab with its own authored field, not a fallback that the record
    // applies by itself.
    NodeRef<::Quorvale::Ui::UiDataStorageNodePrefabReference> building3dReference;
    NodeRef<::Quorvale::Ui::UiDataStorageNodePrefabReference> building3dExtraReference;
    // A toggle selector and not a timer; the timer is timeText two entries after upgradeCostText.
    // The two names are easily mistaken for each other.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeSelectorToggle> timeAppearing;
    // A number text node, while costText beside it is a text node. The upgrade cost and the plain
    // cost are therefore written through different types.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeNumberText> upgradeCostText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> costText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeTimer> timeText;
    // Rate and capacity come as pairs of a current value and an upgrade value, all four raw text.
    // Because the types match, exchanging a value with its upgrade would compile.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeRawText> hourlyRateText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeRawText> hourlyRateUpgradeText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeRawText> capacityText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeRawText> capacityUpgradeText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> newText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> uniqueText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> junctionBonusesText;
    // Four advert members follow one another: this toggle, two texts and an image reference. The
    // toggle is independent of the contents, so they need to be set separately.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeSelectorToggle> advertSelector;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> advertUnlock;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> advertVehicleName;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeImageReference> advertVehicleImageReference;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeList> carList;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeCell> carCell;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeImageReference> carImageReference;
    // The affinity group has a list, a cell, a text and a tick toggle, and the car group above it
    // a list, a cell and an image reference. In both groups the cell parts are single members next
    // to the list, not collections.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeList> affinityList;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeCell> affinityCell;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> affinityText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeSelectorToggle> affinityTicked;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeProgress> progressBar;
    // Owned, required, level and next level are text nodes here. The build menu and the card
    // spending popup use raw text for the matching values, so code that fills those panels doesn't
    // fit this one.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> ownedText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> requiredText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> levelText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> nextLevelText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeStringValue> softCurrencyPrefix;
    // The last entry and the sole member of this record for affordability. It is separate from
    // upgradeCostText, so a change of cost needs both to be updated.
    NodeRef<::UiDataStorageNodeSelectorAffordability> upgradeAffordabilitySelector;

    static constexpr auto Fields() {
        using Self = UiDataPanelInfoPanel;
        return std::tuple{PanelField{"currenciesPanel", &Self::currenciesPanel},
                          PanelField{"closeButton", &Self::closeButton},
                          PanelField{"panelFade", &Self::panelFade},
                          PanelField{"panelSwipe", &Self::panelSwipe},
                          PanelField{"canvasGroup", &Self::canvasGroup},
                          PanelField{"titleText", &Self::titleText},
                          PanelField{"confirmButton", &Self::confirmButton},
                          PanelField{"confirmText", &Self::confirmText},
                          PanelField{"raritySelector", &Self::raritySelector},
                          PanelField{"stateSelector", &Self::stateSelector},
                          PanelField{"buildingImage", &Self::buildingImage},
                          PanelField{"buildingSizeSelector", &Self::buildingSizeSelector},
                          PanelField{"building3dSelector", &Self::building3dSelector},
                          PanelField{"building3dReference", &Self::building3dReference},
                          PanelField{"building3dExtraReference", &Self::building3dExtraReference},
                          PanelField{"timeAppearing", &Self::timeAppearing},
                          PanelField{"upgradeCostText", &Self::upgradeCostText},
                          PanelField{"costText", &Self::costText},
                          PanelField{"timeText", &Self::timeText},
                          PanelField{"hourlyRateText", &Self::hourlyRateText},
                          PanelField{"hourlyRateUpgradeText", &Self::hourlyRateUpgradeText},
                          PanelField{"capacityText", &Self::capacityText},
                          PanelField{"capacityUpgradeText", &Self::capacityUpgradeText},
                          PanelField{"newText", &Self::newText},
                          PanelField{"uniqueText", &Self::uniqueText},
                          PanelField{"junctionBonusesText", &Self::junctionBonusesText},
                          PanelField{"advertSelector", &Self::advertSelector},
                          PanelField{"advertUnlock", &Self::advertUnlock},
                          PanelField{"advertVehicleName", &Self::advertVehicleName},
                          PanelField{"advertVehicleImageReference", &Self::advertVehicleImageReference},
                          PanelField{"carList", &Self::carList},
                          PanelField{"carCell", &Self::carCell},
                          PanelField{"carImageReference", &Self::carImageReference},
                          PanelField{"affinityList", &Self::affinityList},
                          PanelField{"affinityCell", &Self::affinityCell},
                          PanelField{"affinityText", &Self::affinityText},
                          PanelField{"affinityTicked", &Self::affinityTicked},
                          PanelField{"progressBar", &Self::progressBar},
                          PanelField{"ownedText", &Self::ownedText},
                          PanelField{"requiredText", &Self::requiredText},
                          PanelField{"levelText", &Self::levelText},
                          PanelField{"nextLevelText", &Self::nextLevelText},
                          PanelField{"softCurrencyPrefix", &Self::softCurrencyPrefix},
                          PanelField{"upgradeAffordabilitySelector", &Self::upgradeAffordabilitySelector}};
    }
};

// Eleven references: canvas, whole-panel button, canvas group and animate, then the level text and
// the parts of a card list. There is no close button; rootButton is the record's one button.
class UiDataPanelLevelUp : public UiDataPanelRecord<UiDataPanelLevelUp> {
public:
    static constexpr const char* FullName = "Fennmoor.UiDataPanelLevelUp";
    NodeRef<::Quorvale::Ui::UiDataStorageNodeCanvas> rootCanvas;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> rootButton;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeCanvasGroup> rootCanvasGroup;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeAnimate> fadeAnimate;
    // A selector that chooses an animation state, next to fadeAnimate, which is an animate node.
    // The two have different types and are driven in different ways.
    NodeRef<::UiDataStorageNodeSelectorLevelUpAnimation> levelUpAnimation;
    // A text node here and in the visiting HUD, but raw text in the player's own map HUD. The
    // shared name doesn't mean a shared type.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> cityLevelText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeList> cardList;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> cardName;
    // Named after rarity, yet its type is the level-up card selector and not
    // UiDataStorageNodeSelectorRarity. The states are those of the former.
    NodeRef<::UiDataStorageNodeSelectorLevelUpCard> cardRaritySelector;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeAnimate> cardAnimate;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeImageReference> cardImage;

    static constexpr auto Fields() {
        using Self = UiDataPanelLevelUp;
        return std::tuple{PanelField{"rootCanvas", &Self::rootCanvas},
                          PanelField{"rootButton", &Self::rootButton},
                          PanelField{"rootCanvasGroup", &Self::rootCanvasGroup},
                          PanelField{"fadeAnimate", &Self::fadeAnimate},
                          PanelField{"levelUpAnimation", &Self::levelUpAnimation},
                          PanelField{"cityLevelText", &Self::cityLevelText},
                          PanelField{"cardList", &Self::cardList},
                          PanelField{"cardName", &Self::cardName},
                          PanelField{"cardRaritySelector", &Self::cardRaritySelector},
                          PanelField{"cardAnimate", &Self::cardAnimate},
                          PanelField{"cardImage", &Self::cardImage}};
    }
};

// The longest list in this header, with 121 references, entries 0 to 120. It points at two other
// records, for currencies and for the counting city level nodes, and holds the rest directly: the
// menu buttons, two radial menus, the chest row, junction rings, event ring, building icons,
// badges, missions, event information and production. List items have one reference per part, so a
// ring or chest part named here stands for the item's authored part and not for all items shown.
class UiDataPanelMapHud : public UiDataPanelRecord<UiDataPanelMapHud> {
public:
    static constexpr const char* FullName = "Fennmoor.UiDataPanelMapHud";
    NodeRef<UiDataPanelCurrencies> currenciesPanel;
    // Points at the record with the XP bar transform and the two counting nodes for the city
    // level. Those are reached as members of that record and aren't repeated in this one.
    NodeRef<UiDataPanelTransforms> transformsPanel;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> quitButton;
    // Raw text, followed by a text node for the city name. In the naming panel the member
    // cityNameText is raw text instead, so the type has to be checked per panel.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeRawText> cityLevelText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> cityNameText;
    // The plain progress type. The record behind transformsPanel has a member with this same name
    // of the number-count type, so choose between them with care: both are reachable from this
    // HUD.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeProgress> cityLevelProgress;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> cityNameButton;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> achievementMenuButton;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> socialButton;
    // The daily and the retention chest buttons are separate members, and further down
    // dailyChestTransform and retentionChestTimer are separate again. Nothing in the record links
    // a button with its timer or transform.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> dailyButton;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> retentionChestButton;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> decorationButton;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> buildingsButton;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeCanvasGroup> rootCanvasGroup;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeAnimate> fadeAnimate;
    // The building radial menu isn't one unbroken run: entries 15 to 18 are here, with
    // buildingInfoButton among them, and its title, level and rarity follow at 28 to 30. A change
    // to the radial menu has to cover both places.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeCanvasGroup> buildingRadialCanvasGroup;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeAnimate> buildingRadialAnimate;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> buildingInfoButton;
    // Selects an in or out animation, while buildingRadialAnimate is an animate node. The
    // decoration radial menu has the same pair of members with the same two types.
    NodeRef<UiDataStorageNodeSelectorInOutAnimation> buildingRadialSelectorAnimation;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> moveBuildingButton;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> nextLevelInformationButton;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> settingsMenuButton;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> demolishBuildingButton;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> shopButton;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> offersButton;
    // The store menu has a toggle selector of this name as well, but in the offers record the name
    // belongs to another selector type. This one stands beside offersButton and offerTimer, and
    // the three are set independently.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeSelectorToggle> offersSelector;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeTimer> offerTimer;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeSelectorToggle> shopBadgeSelector;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> buildingRadialTitleText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeRawText> buildingRadialLevelText;
    NodeRef<UiDataStorageNodeSelectorRarity> buildingRadialRarity;
    // The decoration radial menu runs from entry 31 to entry 39 without a break. It matches the
    // building menu in canvas group, animate, in-out selector and title, and adds buttons to
    // rotate and confirm and a confirm toggle. It has no level text or rarity.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeCanvasGroup> decorationRadialCanvasGroup;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeAnimate> decorationRadialAnimate;
    NodeRef<UiDataStorageNodeSelectorInOutAnimation> decorationRadialSelectorAnimation;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> moveDecorationButton;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> demolishDecorationButton;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> decorationRadialTitleText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> rotateDecorationButton;
    // The button and decorationRadialSelectorConfirm two entries later are different references.
    // Changing the toggle selector doesn't go through the button, and the other way round.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> confirmDecorationButton;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeSelectorToggle> decorationRadialSelectorConfirm;
    // The notification has a text and, on the next line, a toggle selector whose name is the same
    // without the ending. Code that sets the text still has to set the toggle separately.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> chestNotificationText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeSelectorToggle> chestNotification;
    // From the list to chestHardCurrency the members describe a chest item, with one exception in
    // the middle: dailyChestTransform has the daily chest in its name and shares a type with
    // chestTransform, so the compiler can't tell a mix-up.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeList> chestList;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeTimer> chestTimer;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> chestButton;
    // Chest unlocking and the piggy animation on the next line use separate selector types, both
    // declared at global scope.
    NodeRef<::UiDataStorageNodeSelectorChestUnlock> chestUnlockSelector;
    NodeRef<::UiDataStorageNodeSelectorPiggyAnimation> piggyAnimationSelector;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeTransform> chestTransform;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeTransform> dailyChestTransform;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeImageReference> chestImage;
    // A text node, whereas chestHardCurrency below is raw text. Progress and price of a chest
    // therefore take different calls.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> chestProgressText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeRawText> chestHardCurrency;
    // The ring list and the parts of a ring fill entries 52 to 60. Parts are single references, so
    // the record doesn't hold the number of rings or an index by junction.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeList> junctionRingList;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> junctionButton;
    // Shares its type with eventJunctionRingSelector, so ordinary rings and the event ring have
    // one set of states. A state added for the event would exist for the ordinary rings too.
    NodeRef<UiDataStorageNodeSelectorJunctionState> junctionRingSelector;
    // Two progress nodes of the same type for one ring, minimum and current. The event ring
    // further down has a current progress and no minimum, so code for ordinary rings can't be
    // applied to it unchanged.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeProgress> junctionRingMinimumProgress;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeProgress> junctionRingCurrentProgress;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeTransform> junctionRingTransform;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeRawText> junctionCurrencyText;
    // Reports the stages of the ring's coin-drop animation. Its junctionId starts at 0 and isn't
    // in its Describe() list, so it has to be set in code; until then events name junction 0. With
    // junctionId 7, a call of OnAnimationStage(2) raises an update with junction 7 and building
    // locator index 2.
    NodeRef<UiDataStorageNodeJunctionCoinDropAnimationUpdate> junctionCoinDropAnimationUpdate;
    // A number text node, unlike junctionCurrencyText two entries earlier, which is raw text. The
    // event ring's speed-up cost has this same number type.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeNumberText> junctionRepairCost;
    // The event ring and the event information share entries 61 to 72, and this toggle comes
    // first. It is separate from eventInfoSelector, so the two can differ.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeSelectorToggle> eventEnabledSelector;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> eventJunctionRingButton;
    NodeRef<UiDataStorageNodeSelectorJunctionState> eventJunctionRingSelector;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeTransform> eventJunctionRingTransform;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeProgress> eventJunctionRingCurrentProgress;
    // Not the same as eventJunctionRingImage five entries later, although both are image
    // references and the names are close. Since the types match, a mix-up would compile.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeImageReference> eventJunctionImageReference;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeTimer> eventJunctionRepairTimer;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeSelectorToggle> eventInfoSelector;
    // The event information continues at entry 109 with images, timer and texts. An edit to that
    // part of the HUD has to cover both runs of members.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeTransform> eventInfoTransform;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> eventInfoButton;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeImageReference> eventJunctionRingImage;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeNumberText> eventJunctionSpeedUpCost;
    // Two groups of the same outline follow: a cell list, a cell and a transform, first for
    // upgrade icons and then for coin icons. The fourth member differs, a toggle selector for the
    // upgrade icon and an animate node for the coin.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeList> upgradeBuildingIconCellList;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeCell> upgradeBuildingIconCell;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeTransform> upgradeBuildingIconTransform;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeSelectorToggle> upgradeBuildingSelectorToggle;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeList> buildingCoinIconCellList;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeCell> buildingCoinIconCell;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeTransform> buildingCoinIconTransform;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeAnimate> buildingCoinAnimate;
    // Four selectors of one type for information and upgrade, achievements, gifts and challenges.
    // A crossed pair among them would compile and change the wrong badge. The visiting HUD has
    // collectGiftAvailableSelector with this type too.
    NodeRef<::UiDataStorageNodeSelectorInfoUpgrade> infoUpgradeSelector;
    NodeRef<::UiDataStorageNodeSelectorInfoUpgrade> collectAchievementRewardSelector;
    NodeRef<::UiDataStorageNodeSelectorInfoUpgrade> collectGiftAvailableSelector;
    NodeRef<::UiDataStorageNodeSelectorInfoUpgrade> collectChallengeRewardSelector;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeSelectorToggle> decorationToUseSelector;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeSelectorToggle> buildingToUseSelector;
    // "Availble" is the authored spelling and appears again in Fields().
    // collectGiftAvailableSelector a few entries earlier has the regular form, so a search for
    // Available finds that one and misses this.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeSelectorToggle> retentionChestAvailbleSelector;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeTimer> retentionChestTimer;
    // Concerns the HUD as a whole, whereas fadeAnimate near the start is an animate node. The
    // selector type is found through this namespace.
    NodeRef<UiDataStorageNodeSelectorMapHudAnimation> mapHudAnimationSelector;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeAnimate> chestFlipAnimate;
    // A text, a button, a transform and a toggle selector for the unlocks of the next level. The
    // first three share the stem nextLevelJunctionUnlocks, and the toggle drops the word Unlocks.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> nextLevelJunctionUnlocksText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> nextLevelJunctionUnlocksButton;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeTransform> nextLevelJunctionUnlocksTransform;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeSelectorToggle> nextLevelJunctionSelector;
    // Four text nodes and one raw text node describe the current mission. The mission popup
    // repeats missionDescription, missionNeeded and missionTypeNeeded with the same type; those
    // are references of another record, so filling one panel leaves the other unchanged.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> missionDescription;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> missionNeeded;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> missionTypeNeeded;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> missionCollected;
    // Raw text, unlike the mission members before it. The selector after it picks the kind of
    // reward and is set separately from the amount.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeRawText> missionReward;
    NodeRef<::UiDataStorageNodeSelectorMissionRewardType> missionRewardSelector;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeSelectorToggle> missionAmountSelector;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> missionButton;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeTransform> collectionTransform;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> eventBuildingUnlockLevel;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeSelectorToggle> eventBuildingUnlocked;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> eventBuildingUnlockButton;
    // A toggle selector named just missionsToggle, in the plural. missionAmountSelector above has
    // the same type but concerns another authored field.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeSelectorToggle> missionsToggle;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> merchButton;
    // The second run of event information, entries 109 to 113: two image references, a timer, a
    // text and a selector. The first run is at 68 to 70.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeImageReference> eventInfoMainImage;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeImageReference> eventInfoSecondImage;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeTimer> eventInfoTimer;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> eventInfoStartEndText;
    // Declared with the general selector type and not as a toggle or a specific one; it is the
    // sole member of that type in this header. Code gets just the general selector interface
    // through this reference.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeSelector> eventInfoTimerSelector;
    // Production takes the last seven entries, 114 to 120: canvas group, animate, list, and the
    // parts of its item. The separate production panel has a record of its own and doesn't share
    // these references.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeCanvasGroup> productionCanvasGroup;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeAnimate> productionAnimate;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeList> productionList;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeTransform> productionTransform;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> productionButton;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeImageReference> productionImage;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeSelectorToggle> productionActiveSelector;

    static constexpr auto Fields() {
        using Self = UiDataPanelMapHud;
        // With this many entries the quoted name and the member pointer are the sole link between
        // data and code. Add a field in the same place in both lists, since registration follows
        // this order and not that of the declarations.
        return std::tuple{PanelField{"currenciesPanel", &Self::currenciesPanel},
                          PanelField{"transformsPanel", &Self::transformsPanel},
                          PanelField{"quitButton", &Self::quitButton},
                          PanelField{"cityLevelText", &Self::cityLevelText},
                          PanelField{"cityNameText", &Self::cityNameText},
                          PanelField{"cityLevelProgress", &Self::cityLevelProgress},
                          PanelField{"cityNameButton", &Self::cityNameButton},
                          PanelField{"achievementMenuButton", &Self::achievementMenuButton},
                          PanelField{"socialButton", &Self::socialButton},
                          PanelField{"dailyButton", &Self::dailyButton},
                          PanelField{"retentionChestButton", &Self::retentionChestButton},
                          PanelField{"decorationButton", &Self::decorationButton},
                          PanelField{"buildingsButton", &Self::buildingsButton},
                          PanelField{"rootCanvasGroup", &Self::rootCanvasGroup},
                          PanelField{"fadeAnimate", &Self::fadeAnimate},
                          PanelField{"buildingRadialCanvasGroup", &Self::buildingRadialCanvasGroup},
                          PanelField{"buildingRadialAnimate", &Self::buildingRadialAnimate},
                          PanelField{"buildingInfoButton", &Self::buildingInfoButton},
                          PanelField{"buildingRadialSelectorAnimation", &Self::buildingRadialSelectorAnimation},
                          PanelField{"moveBuildingButton", &Self::moveBuildingButton},
                          PanelField{"nextLevelInformationButton", &Self::nextLevelInformationButton},
                          PanelField{"settingsMenuButton", &Self::settingsMenuButton},
                          PanelField{"demolishBuildingButton", &Self::demolishBuildingButton},
                          PanelField{"shopButton", &Self::shopButton},
                          PanelField{"offersButton", &Self::offersButton},
                          PanelField{"offersSelector", &Self::offersSelector},
                          PanelField{"offerTimer", &Self::offerTimer},
                          PanelField{"shopBadgeSelector", &Self::shopBadgeSelector},
                          PanelField{"buildingRadialTitleText", &Self::buildingRadialTitleText},
                          PanelField{"buildingRadialLevelText", &Self::buildingRadialLevelText},
                          PanelField{"buildingRadialRarity", &Self::buildingRadialRarity},
                          PanelField{"decorationRadialCanvasGroup", &Self::decorationRadialCanvasGroup},
                          PanelField{"decorationRadialAnimate", &Self::decorationRadialAnimate},
                          PanelField{"decorationRadialSelectorAnimation", &Self::decorationRadialSelectorAnimation},
                          PanelField{"moveDecorationButton", &Self::moveDecorationButton},
                          PanelField{"demolishDecorationButton", &Self::demolishDecorationButton},
                          PanelField{"decorationRadialTitleText", &Self::decorationRadialTitleText},
                          PanelField{"rotateDecorationButton", &Self::rotateDecorationButton},
                          PanelField{"confirmDecorationButton", &Self::confirmDecorationButton},
                          PanelField{"decorationRadialSelectorConfirm", &Self::decorationRadialSelectorConfirm},
                          PanelField{"chestNotificationText", &Self::chestNotificationText},
                          PanelField{"chestNotification", &Self::chestNotification},
                          PanelField{"chestList", &Self::chestList},
                          PanelField{"chestTimer", &Self::chestTimer},
                          PanelField{"chestButton", &Self::chestButton},
                          PanelField{"chestUnlockSelector", &Self::chestUnlockSelector},
                          PanelField{"piggyAnimationSelector", &Self::piggyAnimationSelector},
                          PanelField{"chestTransform", &Self::chestTransform},
                          PanelField{"dailyChestTransform", &Self::dailyChestTransform},
                          PanelField{"chestImage", &Self::chestImage},
                          PanelField{"chestProgressText", &Self::chestProgressText},
                          PanelField{"chestHardCurrency", &Self::chestHardCurrency},
                          PanelField{"junctionRingList", &Self::junctionRingList},
                          PanelField{"junctionButton", &Self::junctionButton},
                          PanelField{"junctionRingSelector", &Self::junctionRingSelector},
                          PanelField{"junctionRingMinimumProgress", &Self::junctionRingMinimumProgress},
                          PanelField{"junctionRingCurrentProgress", &Self::junctionRingCurrentProgress},
                          PanelField{"junctionRingTransform", &Self::junctionRingTransform},
                          PanelField{"junctionCurrencyText", &Self::junctionCurrencyText},
                          PanelField{"junctionCoinDropAnimationUpdate", &Self::junctionCoinDropAnimationUpdate},
                          PanelField{"junctionRepairCost", &Self::junctionRepairCost},
                          PanelField{"eventEnabledSelector", &Self::eventEnabledSelector},
                          PanelField{"eventJunctionRingButton", &Self::eventJunctionRingButton},
                          PanelField{"eventJunctionRingSelector", &Self::eventJunctionRingSelector},
                          PanelField{"eventJunctionRingTransform", &Self::eventJunctionRingTransform},
                          PanelField{"eventJunctionRingCurrentProgress", &Self::eventJunctionRingCurrentProgress},
                          PanelField{"eventJunctionImageReference", &Self::eventJunctionImageReference},
                          PanelField{"eventJunctionRepairTimer", &Self::eventJunctionRepairTimer},
                          PanelField{"eventInfoSelector", &Self::eventInfoSelector},
                          PanelField{"eventInfoTransform", &Self::eventInfoTransform},
                          PanelField{"eventInfoButton", &Self::eventInfoButton},
                          PanelField{"eventJunctionRingImage", &Self::eventJunctionRingImage},
                          PanelField{"eventJunctionSpeedUpCost", &Self::eventJunctionSpeedUpCost},
                          PanelField{"upgradeBuildingIconCellList", &Self::upgradeBuildingIconCellList},
                          PanelField{"upgradeBuildingIconCell", &Self::upgradeBuildingIconCell},
                          PanelField{"upgradeBuildingIconTransform", &Self::upgradeBuildingIconTransform},
                          PanelField{"upgradeBuildingSelectorToggle", &Self::upgradeBuildingSelectorToggle},
                          PanelField{"buildingCoinIconCellList", &Self::buildingCoinIconCellList},
                          PanelField{"buildingCoinIconCell", &Self::buildingCoinIconCell},
                          PanelField{"buildingCoinIconTransform", &Self::buildingCoinIconTransform},
                          PanelField{"buildingCoinAnimate", &Self::buildingCoinAnimate},
                          PanelField{"infoUpgradeSelector", &Self::infoUpgradeSelector},
                          PanelField{"collectAchievementRewardSelector", &Self::collectAchievementRewardSelector},
                          PanelField{"collectGiftAvailableSelector", &Self::collectGiftAvailableSelector},
                          PanelField{"collectChallengeRewardSelector", &Self::collectChallengeRewardSelector},
                          PanelField{"decorationToUseSelector", &Self::decorationToUseSelector},
                          PanelField{"buildingToUseSelector", &Self::buildingToUseSelector},
                          PanelField{"retentionChestAvailbleSelector", &Self::retentionChestAvailbleSelector},
                          PanelField{"retentionChestTimer", &Self::retentionChestTimer},
                          PanelField{"mapHudAnimationSelector", &Self::mapHudAnimationSelector},
                          PanelField{"chestFlipAnimate", &Self::chestFlipAnimate},
                          PanelField{"nextLevelJunctionUnlocksText", &Self::nextLevelJunctionUnlocksText},
                          PanelField{"nextLevelJunctionUnlocksButton", &Self::nextLevelJunctionUnlocksButton},
                          PanelField{"nextLevelJunctionUnlocksTransform", &Self::nextLevelJunctionUnlocksTransform},
                          PanelField{"nextLevelJunctionSelector", &Self::nextLevelJunctionSelector},
                          PanelField{"missionDescription", &Self::missionDescription},
                          PanelField{"missionNeeded", &Self::missionNeeded},
                          PanelField{"missionTypeNeeded", &Self::missionTypeNeeded},
                          PanelField{"missionCollected", &Self::missionCollected},
                          PanelField{"missionReward", &Self::missionReward},
                          PanelField{"missionRewardSelector", &Self::missionRewardSelector},
                          PanelField{"missionAmountSelector", &Self::missionAmountSelector},
                          PanelField{"missionButton", &Self::missionButton},
                          PanelField{"collectionTransform", &Self::collectionTransform},
                          PanelField{"eventBuildingUnlockLevel", &Self::eventBuildingUnlockLevel},
                          PanelField{"eventBuildingUnlocked", &Self::eventBuildingUnlocked},
                          PanelField{"eventBuildingUnlockButton", &Self::eventBuildingUnlockButton},
                          PanelField{"missionsToggle", &Self::missionsToggle},
                          PanelField{"merchButton", &Self::merchButton},
                          PanelField{"eventInfoMainImage", &Self::eventInfoMainImage},
                          PanelField{"eventInfoSecondImage", &Self::eventInfoSecondImage},
                          PanelField{"eventInfoTimer", &Self::eventInfoTimer},
                          PanelField{"eventInfoStartEndText", &Self::eventInfoStartEndText},
                          PanelField{"eventInfoTimerSelector", &Self::eventInfoTimerSelector},
                          PanelField{"productionCanvasGroup", &Self::productionCanvasGroup},
                          PanelField{"productionAnimate", &Self::productionAnimate},
                          PanelField{"productionList", &Self::productionList},
                          PanelField{"productionTransform", &Self::productionTransform},
                          PanelField{"productionButton", &Self::productionButton},
                          PanelField{"productionImage", &Self::productionImage},
                          PanelField{"productionActiveSelector", &Self::productionActiveSelector}};
    }
};

// Twenty-three references. Besides texts, buttons and selectors, the record reaches authored
// values: three colours and three icon strings, which are nodes to read from and not elements on
// the screen. The claim button is described by two images and those colours.
class UiDataPanelMissionPopup : public UiDataPanelRecord<UiDataPanelMissionPopup> {
public:
    static constexpr const char* FullName = "Fennmoor.UiDataPanelMissionPopup";
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> closeButton;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeCanvasGroup> rootCanvasGroup;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeAnimate> rootAnimate;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> titleText;
    // Six text nodes for the mission in a row, counting claimText, followed by a raw text for the
    // reward. The overview and the description are different authored fields.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> missionOverview;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> missionDescription;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> missionAmount;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> missionNeeded;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> missionTypeNeeded;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> claimText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeRawText> rewardAmount;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> collectRewardButton;
    // Front and shadow of the claim button are image nodes of the same type. A change of the
    // button's look has to reach both, since nothing in the record ties them together.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeImage> claimButtonFront;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeImage> claimButtonShadow;
    // Front and shadow have a colour value each, but there is a single grey one. Colour value
    // nodes occur in this header in this record alone.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeColourValue> claimButtonFrontColour;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeColourValue> claimButtonShadowColour;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeColourValue> claimButtonGreyColour;
    // Two toggles side by side, completion and fraction. They have the same type, so their quoted
    // names are what keeps them apart.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeSelectorToggle> missionCompleteSelector;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeSelectorToggle> fractionSelector;
    // Hard, soft and card currency each have an icon as a string value node. The order is hard
    // first, the reverse of the currencies record, where the soft currency leads.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeStringValue> hardCurrencyIcon;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeStringValue> softCurrencyIcon;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeStringValue> cardCurrencyIcon;
    // The small "b" in "button" is the authored spelling. The member is a transform; the record
    // has no button called accept, its buttons being closeButton and collectRewardButton.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeTransform> acceptbuttonTransform;

    static constexpr auto Fields() {
        using Self = UiDataPanelMissionPopup;
        return std::tuple{PanelField{"closeButton", &Self::closeButton},
                          PanelField{"rootCanvasGroup", &Self::rootCanvasGroup},
                          PanelField{"rootAnimate", &Self::rootAnimate},
                          PanelField{"titleText", &Self::titleText},
                          PanelField{"missionOverview", &Self::missionOverview},
                          PanelField{"missionDescription", &Self::missionDescription},
                          PanelField{"missionAmount", &Self::missionAmount},
                          PanelField{"missionNeeded", &Self::missionNeeded},
                          PanelField{"missionTypeNeeded", &Self::missionTypeNeeded},
                          PanelField{"claimText", &Self::claimText},
                          PanelField{"rewardAmount", &Self::rewardAmount},
                          PanelField{"collectRewardButton", &Self::collectRewardButton},
                          PanelField{"claimButtonFront", &Self::claimButtonFront},
                          PanelField{"claimButtonShadow", &Self::claimButtonShadow},
                          PanelField{"claimButtonFrontColour", &Self::claimButtonFrontColour},
                          PanelField{"claimButtonShadowColour", &Self::claimButtonShadowColour},
                          PanelField{"claimButtonGreyColour", &Self::claimButtonGreyColour},
                          PanelField{"missionCompleteSelector", &Self::missionCompleteSelector},
                          PanelField{"fractionSelector", &Self::fractionSelector},
                          PanelField{"hardCurrencyIcon", &Self::hardCurrencyIcon},
                          PanelField{"softCurrencyIcon", &Self::softCurrencyIcon},
                          PanelField{"cardCurrencyIcon", &Self::cardCurrencyIcon},
                          PanelField{"acceptbuttonTransform", &Self::acceptbuttonTransform}};
    }
};

// Twenty-three references that serve several kinds of message in one panel. After the common nodes
// come a maintenance group, a coming-soon group, an announcement group and an event group, each
// with its own members, and messageSelector chooses among message types. The groups aren't equal
// in size: maintenance has two texts, the announcement three texts and three images.
class UiDataPanelMotd : public UiDataPanelRecord<UiDataPanelMotd> {
public:
    static constexpr const char* FullName = "Fennmoor.UiDataPanelMotd";
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> closeButton;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeCanvas> rootCanvas;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeCanvasGroup> rootCanvasGroup;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeAnimate> panelAnimate;
    // One selector for the whole panel. Filling the texts of a group doesn't change the selector,
    // so both have to be set to agree.
    NodeRef<UiDataStorageNodeSelectorMotdType> messageSelector;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeRawText> townName;
    // A date-time node, the sole one in this header. timeUntilEvent further down is a timer, a
    // different type.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeDateTime> date;
    // The spelling "maintenence" is authored and appears in both names of this pair and in
    // Fields(). A correction in the quoted text would no longer match the authored field.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> maintenenceHeadline;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> maintenenceMessage;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> comingSoonHeadline;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> comingSoonMessage;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> announcementHeadline;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> announcementSubHeadline;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> announcementMessage;
    // Three image references for the announcement: the picture, a backing and a foreground. They
    // are listed in that order, which isn't an order from back to front.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeImageReference> announcementImage;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeImageReference> announcementImageBacking;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeImageReference> announcementImageForeground;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> eventHeadline;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> eventSubHeadline;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeTimer> timeUntilEvent;
    // Left and right image have the same type, so exchanging them would compile. eventStartOrEnd
    // below is a text node that stands apart from the timer, so both need an update when the event
    // changes phase.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeImageReference> eventImageLeft;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeImageReference> eventImageRight;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> eventStartOrEnd;

    static constexpr auto Fields() {
        using Self = UiDataPanelMotd;
        return std::tuple{PanelField{"closeButton", &Self::closeButton},
                          PanelField{"rootCanvas", &Self::rootCanvas},
                          PanelField{"rootCanvasGroup", &Self::rootCanvasGroup},
                          PanelField{"panelAnimate", &Self::panelAnimate},
                          PanelField{"messageSelector", &Self::messageSelector},
                          PanelField{"townName", &Self::townName},
                          PanelField{"date", &Self::date},
                          PanelField{"maintenenceHeadline", &Self::maintenenceHeadline},
                          PanelField{"maintenenceMessage", &Self::maintenenceMessage},
                          PanelField{"comingSoonHeadline", &Self::comingSoonHeadline},
                          PanelField{"comingSoonMessage", &Self::comingSoonMessage},
                          PanelField{"announcementHeadline", &Self::announcementHeadline},
                          PanelField{"announcementSubHeadline", &Self::announcementSubHeadline},
                          PanelField{"announcementMessage", &Self::announcementMessage},
                          PanelField{"announcementImage", &Self::announcementImage},
                          PanelField{"announcementImageBacking", &Self::announcementImageBacking},
                          PanelField{"announcementImageForeground", &Self::announcementImageForeground},
                          PanelField{"eventHeadline", &Self::eventHeadline},
                          PanelField{"eventSubHeadline", &Self::eventSubHeadline},
                          PanelField{"timeUntilEvent", &Self::timeUntilEvent},
                          PanelField{"eventImageLeft", &Self::eventImageLeft},
                          PanelField{"eventImageRight", &Self::eventImageRight},
                          PanelField{"eventStartOrEnd", &Self::eventStartOrEnd}};
    }
};

// Six references: canvas, canvas group, animate, the name and two buttons. There is no close
// button and no text input node in the record; it offers a button to confirm and one to change the
// name.
class UiDataPanelNameTown : public UiDataPanelRecord<UiDataPanelNameTown> {
public:
    static constexpr const char* FullName = "Fennmoor.UiDataPanelNameTown";
    NodeRef<::Quorvale::Ui::UiDataStorageNodeCanvas> rootCanvas;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeCanvasGroup> rootCanvasGroup;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeAnimate> panelAnimate;
    // Raw text here, a text node in both map HUDs. The same town name is therefore set through
    // different types on different panels.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeRawText> cityNameText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> confirmButton;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> changeNameButton;

    static constexpr auto Fields() {
        using Self = UiDataPanelNameTown;
        // Two entries to a line, read along the line: panelAnimate is entry 2 and cityNameText
        // entry 3.
        return std::tuple{
            PanelField{"rootCanvas", &Self::rootCanvas},       PanelField{"rootCanvasGroup", &Self::rootCanvasGroup},
            PanelField{"panelAnimate", &Self::panelAnimate},   PanelField{"cityNameText", &Self::cityNameText},
            PanelField{"confirmButton", &Self::confirmButton}, PanelField{"changeNameButton", &Self::changeNameButton}};
    }
};

// Eight references: a close button, five number texts and two toggle selectors. The record has no
// title, canvas or animate node.
class UiDataPanelNextLevelInformation : public UiDataPanelRecord<UiDataPanelNextLevelInformation> {
public:
    static constexpr const char* FullName = "Fennmoor.UiDataPanelNextLevelInformation";
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> closeButton;
    // Current and required experience are two number text nodes. The record has no progress node,
    // so a share such as 30 of 120 is given here as two numbers and not as a bar.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeNumberText> currentXp;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeNumberText> nextLevelXp;
    // Two toggles, one for a junction being available and one for several. They are independent
    // references, so the states for none, one and many have to be set on both.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeSelectorToggle> junctionAvailableToUnlock;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeSelectorToggle> multipleJunctionsAvailableToUnlock;
    // The three counts for junctions, buildings and decorations share one type and nearly the same
    // name. A crossed entry would compile and show a count under the wrong heading.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeNumberText> numberOfJunctionsAvailableToUnlock;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeNumberText> numberOfBuildingsAvailableToUnlock;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeNumberText> numberOfDecorationsAvailableToUnlock;

    static constexpr auto Fields() {
        using Self = UiDataPanelNextLevelInformation;
        return std::tuple{
            PanelField{"closeButton", &Self::closeButton},
            PanelField{"currentXp", &Self::currentXp},
            PanelField{"nextLevelXp", &Self::nextLevelXp},
            PanelField{"junctionAvailableToUnlock", &Self::junctionAvailableToUnlock},
            PanelField{"multipleJunctionsAvailableToUnlock", &Self::multipleJunctionsAvailableToUnlock},
            PanelField{"numberOfJunctionsAvailableToUnlock", &Self::numberOfJunctionsAvailableToUnlock},
            PanelField{"numberOfBuildingsAvailableToUnlock", &Self::numberOfBuildingsAvailableToUnlock},
            PanelField{"numberOfDecorationsAvailableToUnlock", &Self::numberOfDecorationsAvailableToUnlock}};
    }
};

// A thin frame around an offers record: the offer's texts, timer and buy button are reached
// through offersPanel, while the close button, animate and canvas nodes are members here.
class UiDataPanelOffersPopup : public UiDataPanelRecord<UiDataPanelOffersPopup> {
public:
    static constexpr const char* FullName = "Fennmoor.UiDataPanelOffersPopup";
    // The store menu points at an offers record in the same way. Letting go of this popup resets
    // the reference to the record; the offers record empties its own references in its own
    // DropReferences().
    NodeRef<UiDataPanelOffers> offersPanel;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> closeButton;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeAnimate> rootAnimate;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeCanvas> rootCanvas;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeCanvasGroup> rootCanvasGroup;

    static constexpr auto Fields() {
        using Self = UiDataPanelOffersPopup;
        return std::tuple{PanelField{"offersPanel", &Self::offersPanel}, PanelField{"closeButton", &Self::closeButton},
                          PanelField{"rootAnimate", &Self::rootAnimate}, PanelField{"rootCanvas", &Self::rootCanvas},
                          PanelField{"rootCanvasGroup", &Self::rootCanvasGroup}};
    }
};

// Ten references, the same names in the same order as the start of the event onboarding record.
// The panel has one button, wholeScreenButton, so a tap on a particular part of the screen isn't
// told apart by this record.
class UiDataPanelOnboarding : public UiDataPanelRecord<UiDataPanelOnboarding> {
public:
    static constexpr const char* FullName = "Fennmoor.UiDataPanelOnboarding";
    NodeRef<::Quorvale::Ui::UiDataStorageNodeAnimate> fadeAnimate;
    // The type is specific to the guided onboarding; the event record has its own. This is the
    // field to change when the two panels are handled by common code.
    NodeRef<UiDataStorageNodeSelectorOnboardingPanel> panelSelector;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> panelText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeTransform> arrowTransform;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeAnimate> arrowAnimate;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> wholeScreenButton;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeImageReference> characterImage;
    // Position of the tip, with the quadrant selector and the arrow toggle after it. Moving the
    // tip changes neither selector, so all three have to be kept in step.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeTransform> tipTransform;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeSelectorQuadrant> quadrantSelector;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeSelectorToggle> tipArrowSelector;

    static constexpr auto Fields() {
        using Self = UiDataPanelOnboarding;
        return std::tuple{PanelField{"fadeAnimate", &Self::fadeAnimate},
                          PanelField{"panelSelector", &Self::panelSelector},
                          PanelField{"panelText", &Self::panelText},
                          PanelField{"arrowTransform", &Self::arrowTransform},
                          PanelField{"arrowAnimate", &Self::arrowAnimate},
                          PanelField{"wholeScreenButton", &Self::wholeScreenButton},
                          PanelField{"characterImage", &Self::characterImage},
                          PanelField{"tipTransform", &Self::tipTransform},
                          PanelField{"quadrantSelector", &Self::quadrantSelector},
                          PanelField{"tipArrowSelector", &Self::tipArrowSelector}};
    }
};

// Five references. The class and the registered name write PopUp with a capital U, while the other
// popup records write Popup, so a search for one form doesn't find the other.
class UiDataPanelPopUpNextJunction : public UiDataPanelRecord<UiDataPanelPopUpNextJunction> {
public:
    static constexpr const char* FullName = "Fennmoor.UiDataPanelPopUpNextJunction";
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> closeButton;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeAnimate> rootAnimate;
    // The body comes first, then the unlock level, then the title. All three are text nodes, so an
    // entry in the wrong place isn't noticed when compiling.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> bodyText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> levelUnlockText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> titleText;

    static constexpr auto Fields() {
        using Self = UiDataPanelPopUpNextJunction;
        return std::tuple{PanelField{"closeButton", &Self::closeButton}, PanelField{"rootAnimate", &Self::rootAnimate},
                          PanelField{"bodyText", &Self::bodyText},
                          PanelField{"levelUnlockText", &Self::levelUnlockText},
                          PanelField{"titleText", &Self::titleText}};
    }
};

// Twenty-three references for the popup shown about a chest, with the currencies panel among them.
// It is not the record of the opening itself, UiDataPanelChestOpening, whose members and
// registered name are different. Costs, card counts and the list of contents are separate groups
// here.
class UiDataPanelPopupChestOpening : public UiDataPanelRecord<UiDataPanelPopupChestOpening> {
public:
    static constexpr const char* FullName = "Fennmoor.UiDataPanelPopupChestOpening";
    NodeRef<UiDataPanelCurrencies> currenciesPanel;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeCanvas> rootCanvas;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeCanvasGroup> rootCanvasGroup;
    // Same name and type as in the store menu. Other records call their animate node panelFade,
    // fadeAnimate, panelAnimate or rootAnimate, so shared code can't find it by one name.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeAnimate> rootPanelFade;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> closeButton;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> confirmText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> confirmButton;
    // The hard cost and cardSoftCostText are raw text nodes of the same type, three entries apart.
    // Neither is tied to priceToggle or softCurrencySelector, which have to be set to match the
    // cost in use.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeRawText> hardCostText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeTransform> confirmTransform;
    // The card count and the best card count are raw text, while the rarity that goes with them is
    // a text node.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeRawText> cardCountText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeRawText> cardSoftCostText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeRawText> bestCardCountText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> cardRarityText;
    // One of three toggles in this record; the others are atLeastSelector and priceToggle at the
    // end. They have the same type and independent states.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeSelectorToggle> softCurrencySelector;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeImageReference> chestImage;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeList> verticalList;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeList> horizontalList;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeCell> chestContentCell;
    // An image node for the content cell, whereas chestImage is an image reference.
    // baseImageSelector next to it is a selector, so the cell's look has two separate members.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeImage> cellImage;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeSelectorBaseImage> baseImageSelector;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> chestTypeText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeSelectorToggle> atLeastSelector;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeSelectorToggle> priceToggle;

    static constexpr auto Fields() {
        using Self = UiDataPanelPopupChestOpening;
        return std::tuple{PanelField{"currenciesPanel", &Self::currenciesPanel},
                          PanelField{"rootCanvas", &Self::rootCanvas},
                          PanelField{"rootCanvasGroup", &Self::rootCanvasGroup},
                          PanelField{"rootPanelFade", &Self::rootPanelFade},
                          PanelField{"closeButton", &Self::closeButton},
                          PanelField{"confirmText", &Self::confirmText},
                          PanelField{"confirmButton", &Self::confirmButton},
                          PanelField{"hardCostText", &Self::hardCostText},
                          PanelField{"confirmTransform", &Self::confirmTransform},
                          PanelField{"cardCountText", &Self::cardCountText},
                          PanelField{"cardSoftCostText", &Self::cardSoftCostText},
                          PanelField{"bestCardCountText", &Self::bestCardCountText},
                          PanelField{"cardRarityText", &Self::cardRarityText},
                          PanelField{"softCurrencySelector", &Self::softCurrencySelector},
                          PanelField{"chestImage", &Self::chestImage},
                          PanelField{"verticalList", &Self::verticalList},
                          PanelField{"horizontalList", &Self::horizontalList},
                          PanelField{"chestContentCell", &Self::chestContentCell},
                          PanelField{"cellImage", &Self::cellImage},
                          PanelField{"baseImageSelector", &Self::baseImageSelector},
                          PanelField{"chestTypeText", &Self::chestTypeText},
                          PanelField{"atLeastSelector", &Self::atLeastSelector},
                          PanelField{"priceToggle", &Self::priceToggle}};
    }
};

// Seven references: two choices with a button and a text each, an animate node, a title and a
// body. The quit panel has the same make-up with other names, but the two classes have no common
// type that would let code treat their fields alike.
class UiDataPanelPopupDestroyBuilding : public UiDataPanelRecord<UiDataPanelPopupDestroyBuilding> {
public:
    static constexpr const char* FullName = "Fennmoor.UiDataPanelPopupDestroyBuilding";
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> destroyButton;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> cancelButton;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeAnimate> rootAnimate;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> titleText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> bodyText;
    // The captions of the two buttons, in the same order as the buttons at the top. Both are text
    // nodes, so crossing them would compile and label the destroy button as cancel.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> destroyText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> cancelText;

    static constexpr auto Fields() {
        using Self = UiDataPanelPopupDestroyBuilding;
        return std::tuple{
            PanelField{"destroyButton", &Self::destroyButton}, PanelField{"cancelButton", &Self::cancelButton},
            PanelField{"rootAnimate", &Self::rootAnimate},     PanelField{"titleText", &Self::titleText},
            PanelField{"bodyText", &Self::bodyText},           PanelField{"destroyText", &Self::destroyText},
            PanelField{"cancelText", &Self::cancelText}};
    }
};

// Eleven references for a confirmation of spending: two buttons, panel nodes, four text nodes and
// two raw texts for amounts. It has no currencies panel, so the player's balance isn't reached
// through this record.
class UiDataPanelPopupSpend : public UiDataPanelRecord<UiDataPanelPopupSpend> {
public:
    static constexpr const char* FullName = "Fennmoor.UiDataPanelPopupSpend";
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> closeButton;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> confirmButton;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeAnimate> rootAnimate;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeCanvas> rootCanvas;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeCanvasGroup> rootCanvasGroup;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> titleText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> bodyText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> confirmText;
    // The hard cost and the soft exchange amount are raw text and sit next to each other. The
    // remaining texts are text nodes, itemText after them included.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeRawText> hardCostText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeRawText> softExchangeText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> itemText;

    static constexpr auto Fields() {
        using Self = UiDataPanelPopupSpend;
        return std::tuple{PanelField{"closeButton", &Self::closeButton},
                          PanelField{"confirmButton", &Self::confirmButton},
                          PanelField{"rootAnimate", &Self::rootAnimate},
                          PanelField{"rootCanvas", &Self::rootCanvas},
                          PanelField{"rootCanvasGroup", &Self::rootCanvasGroup},
                          PanelField{"titleText", &Self::titleText},
                          PanelField{"bodyText", &Self::bodyText},
                          PanelField{"confirmText", &Self::confirmText},
                          PanelField{"hardCostText", &Self::hardCostText},
                          PanelField{"softExchangeText", &Self::softExchangeText},
                          PanelField{"itemText", &Self::itemText}};
    }
};

// Twenty-one references. Beyond the panel nodes there are two ways to buy, single and all, and the
// parts of the card on offer. In contrast to the general spending popup there is no confirmButton;
// the two buy buttons take that place.
class UiDataPanelPopupSpendCard : public UiDataPanelRecord<UiDataPanelPopupSpendCard> {
public:
    static constexpr const char* FullName = "Fennmoor.UiDataPanelPopupSpendCard";
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> closeButton;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeAnimate> rootAnimate;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeCanvas> rootCanvas;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeCanvasGroup> rootCanvasGroup;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> titleText;
    // Each way of buying has a button, a caption and a cost, listed as three pairs with the single
    // purchase first. Within a pair the types match, so the quoted names are the guard against
    // charging text for one appearing on the other.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> buySingleButton;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> buyAllButton;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> buySingleButtonText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> buyAllButtonText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeRawText> buySingleCostText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeRawText> buyAllCostText;
    // A number text for the quantity, present for the purchase of all and not for the single one.
    // The costs before it are raw text.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeNumberText> buyAllCount;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> nameText;
    // Owned and required are raw text, and cardProgressBar is a plain progress node. These match
    // the build menu's types for the same values, so code for that card can be reused for these
    // members.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeRawText> ownedText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeRawText> requiredText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeProgress> cardProgressBar;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeImageReference> cardImage;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeRawText> cardLevel;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeRawText> cardNextLevel;
    // The card selector and the level bar selector are types shared with the store's blueprint
    // cards and the chest opening panel.
    NodeRef<::UiDataStorageNodeSelectorBuildCard> buildCardSelector;
    NodeRef<::UiDataStorageNodeSelectorLevelBar> levelBarSelector;

    static constexpr auto Fields() {
        using Self = UiDataPanelPopupSpendCard;
        return std::tuple{PanelField{"closeButton", &Self::closeButton},
                          PanelField{"rootAnimate", &Self::rootAnimate},
                          PanelField{"rootCanvas", &Self::rootCanvas},
                          PanelField{"rootCanvasGroup", &Self::rootCanvasGroup},
                          PanelField{"titleText", &Self::titleText},
                          PanelField{"buySingleButton", &Self::buySingleButton},
                          PanelField{"buyAllButton", &Self::buyAllButton},
                          PanelField{"buySingleButtonText", &Self::buySingleButtonText},
                          PanelField{"buyAllButtonText", &Self::buyAllButtonText},
                          PanelField{"buySingleCostText", &Self::buySingleCostText},
                          PanelField{"buyAllCostText", &Self::buyAllCostText},
                          PanelField{"buyAllCount", &Self::buyAllCount},
                          PanelField{"nameText", &Self::nameText},
                          PanelField{"ownedText", &Self::ownedText},
                          PanelField{"requiredText", &Self::requiredText},
                          PanelField{"cardProgressBar", &Self::cardProgressBar},
                          PanelField{"cardImage", &Self::cardImage},
                          PanelField{"cardLevel", &Self::cardLevel},
                          PanelField{"cardNextLevel", &Self::cardNextLevel},
                          PanelField{"buildCardSelector", &Self::buildCardSelector},
                          PanelField{"levelBarSelector", &Self::levelBarSelector}};
    }
};

// Six references: title, message and a yes and a no pair. The texts of the pair are listed before
// the buttons. There is no animate or canvas node.
class UiDataPanelPreNotificationMenu : public UiDataPanelRecord<UiDataPanelPreNotificationMenu> {
public:
    static constexpr const char* FullName = "Fennmoor.UiDataPanelPreNotificationMenu";
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> titleText;
    // A text node. In the push notification and error dialog records the member messageText is raw
    // text, so code for those can't be applied here.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> messageText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> yesText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> noText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> yesButton;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> noButton;

    static constexpr auto Fields() {
        using Self = UiDataPanelPreNotificationMenu;
        return std::tuple{PanelField{"titleText", &Self::titleText}, PanelField{"messageText", &Self::messageText},
                          PanelField{"yesText", &Self::yesText},     PanelField{"noText", &Self::noText},
                          PanelField{"yesButton", &Self::yesButton}, PanelField{"noButton", &Self::noButton}};
    }
};

// Fifteen references for a prize with an accept and a reject pair, an extra button and an optional
// close button. Two animate nodes of the same type are held, one for the panel and one for a
// bounce.
class UiDataPanelPremiumPrize : public UiDataPanelRecord<UiDataPanelPremiumPrize> {
public:
    static constexpr const char* FullName = "Fennmoor.UiDataPanelPremiumPrize";
    NodeRef<::Quorvale::Ui::UiDataStorageNodeCanvas> rootCanvas;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeCanvasGroup> rootCanvasGroup;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeAnimate> panelAnimate;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeAnimate> panelAnimateBounce;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeImageReference> prizeImage;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> bodyText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> acceptButton;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> acceptText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> rejectButton;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> rejectText;
    // The settings menu has a button of the same name together with a text tcButtonText. Here the
    // button has no text member, so its caption can't be changed through this record.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> tcButton;
    // A toggle selector for the close button, listed just before the button itself. Setting the
    // toggle and listening to the button are done on two different references.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeSelectorToggle> closeButtonToggle;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> closeButton;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> titleText;
    // Named like a picture but declared as a toggle selector. The picture is prizeImage, an image
    // reference.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeSelectorToggle> smallImage;

    static constexpr auto Fields() {
        using Self = UiDataPanelPremiumPrize;
        return std::tuple{PanelField{"rootCanvas", &Self::rootCanvas},
                          PanelField{"rootCanvasGroup", &Self::rootCanvasGroup},
                          PanelField{"panelAnimate", &Self::panelAnimate},
                          PanelField{"panelAnimateBounce", &Self::panelAnimateBounce},
                          PanelField{"prizeImage", &Self::prizeImage},
                          PanelField{"bodyText", &Self::bodyText},
                          PanelField{"acceptButton", &Self::acceptButton},
                          PanelField{"acceptText", &Self::acceptText},
                          PanelField{"rejectButton", &Self::rejectButton},
                          PanelField{"rejectText", &Self::rejectText},
                          PanelField{"tcButton", &Self::tcButton},
                          PanelField{"closeButtonToggle", &Self::closeButtonToggle},
                          PanelField{"closeButton", &Self::closeButton},
                          PanelField{"titleText", &Self::titleText},
                          PanelField{"smallImage", &Self::smallImage}};
    }
};

// Twenty-seven references in four groups after the panel nodes: resources in a list, slots, a
// popup inside the panel and a blocker. The prefixes resource, slot, popup and blocker mark the
// groups. There is a single list, and it belongs to the resources; slot members are single
// references with no list of their own.
class UiDataPanelProduction : public UiDataPanelRecord<UiDataPanelProduction> {
public:
    static constexpr const char* FullName = "Fennmoor.UiDataPanelProduction";
    NodeRef<::Quorvale::Ui::UiDataStorageNodeCanvas> rootCanvas;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeCanvasGroup> rootCanvasGroup;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeAnimate> panelAnimate;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeList> resourceList;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> resourceButton;
    // An image node for the frame; resourceImage after it is an image reference for the picture.
    // The two types take different values.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeImage> resourceFrameImage;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeImageReference> resourceImage;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeTransform> resourceTransform;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> slotButton;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeImageReference> slotImage;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeTimer> slotTimer;
    // A toggle selector in spite of the short name, with the same type as popupUnlockedSelector.
    // It is not the interactive toggle type that the settings menu uses.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeSelectorToggle> slotToggle;
    // Costs, reward and level in this record are number text nodes, so they take numbers instead
    // of prepared strings.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeNumberText> slotCost;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeTransform> slotTransform;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeAnimate> slotAnimate;
    // The popup's own state selector, with a type used by this record alone in this header. The
    // slot's toggle is independent of it.
    NodeRef<UiDataStorageNodeSelectorProduction> popupSlotSelector;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> popupTitle;
    // Slot and popup have a timer each. When both show the same production, both have to be set,
    // since neither reads from the other.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeTimer> popupTimer;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> popupBuilding;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeNumberText> popupCost;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeNumberText> popupReward;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeNumberText> popupLevel;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> popupButton;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeTransform> popupTransform;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeSelectorToggle> popupUnlockedSelector;
    // The blocker consists of a canvas group and a button, separate from rootCanvasGroup. A change
    // to the group of the whole panel is not a change to the blocker.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeCanvasGroup> blockerCanvasGroup;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> blockerButton;

    static constexpr auto Fields() {
        using Self = UiDataPanelProduction;
        return std::tuple{PanelField{"rootCanvas", &Self::rootCanvas},
                          PanelField{"rootCanvasGroup", &Self::rootCanvasGroup},
                          PanelField{"panelAnimate", &Self::panelAnimate},
                          PanelField{"resourceList", &Self::resourceList},
                          PanelField{"resourceButton", &Self::resourceButton},
                          PanelField{"resourceFrameImage", &Self::resourceFrameImage},
                          PanelField{"resourceImage", &Self::resourceImage},
                          PanelField{"resourceTransform", &Self::resourceTransform},
                          PanelField{"slotButton", &Self::slotButton},
                          PanelField{"slotImage", &Self::slotImage},
                          PanelField{"slotTimer", &Self::slotTimer},
                          PanelField{"slotToggle", &Self::slotToggle},
                          PanelField{"slotCost", &Self::slotCost},
                          PanelField{"slotTransform", &Self::slotTransform},
                          PanelField{"slotAnimate", &Self::slotAnimate},
                          PanelField{"popupSlotSelector", &Self::popupSlotSelector},
                          PanelField{"popupTitle", &Self::popupTitle},
                          PanelField{"popupTimer", &Self::popupTimer},
                          PanelField{"popupBuilding", &Self::popupBuilding},
                          PanelField{"popupCost", &Self::popupCost},
                          PanelField{"popupReward", &Self::popupReward},
                          PanelField{"popupLevel", &Self::popupLevel},
                          PanelField{"popupButton", &Self::popupButton},
                          PanelField{"popupTransform", &Self::popupTransform},
                          PanelField{"popupUnlockedSelector", &Self::popupUnlockedSelector},
                          PanelField{"blockerCanvasGroup", &Self::blockerCanvasGroup},
                          PanelField{"blockerButton", &Self::blockerButton}};
    }
};

// Four references, with a list, a canvas, an animate node and a cancel button. The parts of a list
// item aren't referenced, so they have to be reached by some way other than this record.
class UiDataPanelPurchaseDialog : public UiDataPanelRecord<UiDataPanelPurchaseDialog> {
public:
    static constexpr const char* FullName = "Fennmoor.UiDataPanelPurchaseDialog";
    // The authored name is just list, without a word for the direction as in verticalList
    // elsewhere.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeList> list;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeCanvas> rootCanvas;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeAnimate> fadeAnimate;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> cancelButton;

    static constexpr auto Fields() {
        using Self = UiDataPanelPurchaseDialog;
        return std::tuple{PanelField{"list", &Self::list}, PanelField{"rootCanvas", &Self::rootCanvas},
                          PanelField{"fadeAnimate", &Self::fadeAnimate},
                          PanelField{"cancelButton", &Self::cancelButton}};
    }
};

// Two references, a raw text for the message and a close button. Nothing here carries a title, so
// the message is the sole text that can be set through the record.
class UiDataPanelPushNotification : public UiDataPanelRecord<UiDataPanelPushNotification> {
public:
    static constexpr const char* FullName = "Fennmoor.UiDataPanelPushNotification";
    NodeRef<::Quorvale::Ui::UiDataStorageNodeRawText> messageText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> closeButton;

    static constexpr auto Fields() {
        using Self = UiDataPanelPushNotification;
        return std::tuple{PanelField{"messageText", &Self::messageText}, PanelField{"closeButton", &Self::closeButton}};
    }
};

// Seven references, in the same arrangement as the panel for destroying a building: two buttons,
// animate, title, body and two captions.
class UiDataPanelQuitGame : public UiDataPanelRecord<UiDataPanelQuitGame> {
public:
    static constexpr const char* FullName = "Fennmoor.UiDataPanelQuitGame";
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> quitButton;
    // Written without the ending Button, though it is one. Its caption is rejectText, and the
    // caption of quitButton is acceptText, so the names of buttons and texts don't match up here.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> backToGame;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeAnimate> rootAnimate;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> titleText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> bodyText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> acceptText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> rejectText;

    static constexpr auto Fields() {
        using Self = UiDataPanelQuitGame;
        return std::tuple{PanelField{"quitButton", &Self::quitButton},   PanelField{"backToGame", &Self::backToGame},
                          PanelField{"rootAnimate", &Self::rootAnimate}, PanelField{"titleText", &Self::titleText},
                          PanelField{"bodyText", &Self::bodyText},       PanelField{"acceptText", &Self::acceptText},
                          PanelField{"rejectText", &Self::rejectText}};
    }
};

// Thirty-two references for the screen after a game. The first twelve are all animate nodes, then
// come a transform, three buttons, the counting nodes, and the selectors and texts. The screen has
// several steps, so the separate animate members let code start each movement on its own, and
// screenStageSelector holds the step chosen.
class UiDataPanelRackUpScreen : public UiDataPanelRecord<UiDataPanelRackUpScreen> {
public:
    static constexpr const char* FullName = "Fennmoor.UiDataPanelRackUpScreen";
    NodeRef<::Quorvale::Ui::UiDataStorageNodeAnimate> screenWipeAnimation;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeAnimate> mainElementsAppearAnimation;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeAnimate> currencyAnimateIn;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeAnimate> scoreAnimateOut;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeAnimate> chestsFullAnimateIn;
    // The 3D member is written with a small d and the 2D one on the next line with a capital D.
    // Both spellings are authored, and since the types match, it is just the names that tell them
    // apart.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeAnimate> receivedChest3dAnimateIn;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeAnimate> receivedChest2DAnimateIn;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeAnimate> continueButtonAnimateIn;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeAnimate> chestBannerAnimateIn;
    // The cash van has three animate nodes: the van, the other parts and the lights.
    // cashVanAnimatorSelector near the end is a selector of its own type and not a fourth one of
    // these.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeAnimate> cashVanAnimateVan;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeAnimate> cashVanAnimateOtherIn;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeAnimate> cashVanAnimateLightsIn;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeTransform> currencyTransform;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> continueButton;
    // Confirm and cancel are for the cash van offer, while continueButton before them belongs to
    // the screen as a whole. All three have the same type.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> confirmCashVanButton;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> cancelCashVanButton;
    // Three counting texts, for the money of the stage, the total money and the hard currency,
    // with a counting progress after them. They are independent nodes, so values that should run
    // together have to be started together.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeNumberCountText> stageMoneyNumberCountText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeNumberCountText> playerTotalMoneyNumberCountText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeNumberCountText> playerHardCurrencyNumberCountText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeNumberCountProgress> moneyProgressBarNumberCountProgress;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> chestBannerText;
    // Holds the reason for there being no chest, apart from receivedChestSelector, which holds a
    // chest type. Code that switches from one case to the other has both to consider.
    NodeRef<::UiDataStorageNodeSelectorNoChestDisplay> noChestReasonSelector;
    NodeRef<::UiDataStorageNodeSelectorRackUpScreenStage> screenStageSelector;
    // The same star selector type as in the achievement cells. The type writes Rackup and the
    // class RackUp, so searches have to allow for both.
    NodeRef<::UiDataStorageNodeSelectorRackupStars> starSelector;
    NodeRef<UiDataStorageNodeSelectorChestType> receivedChestSelector;
    NodeRef<UiDataStorageNodeSelectorRackupMoneyType> gameMoneyTypeSelector;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> currencyEarnedText;
    // The value and the cost of the van are number text nodes, placed next to each other and easy
    // to exchange.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeNumberText> cashVanValueNumberText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeNumberText> cashVanCostNumberText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeSelectorToggle> cashVanSelectorToggle;
    NodeRef<::UiDataStorageNodeSelectorCashVanAnimation> cashVanAnimatorSelector;
    // A second plain toggle besides cashVanSelectorToggle. The kind of money has its own selector,
    // gameMoneyTypeSelector.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeSelectorToggle> coinSelector;

    static constexpr auto Fields() {
        using Self = UiDataPanelRackUpScreen;
        return std::tuple{PanelField{"screenWipeAnimation", &Self::screenWipeAnimation},
                          PanelField{"mainElementsAppearAnimation", &Self::mainElementsAppearAnimation},
                          PanelField{"currencyAnimateIn", &Self::currencyAnimateIn},
                          PanelField{"scoreAnimateOut", &Self::scoreAnimateOut},
                          PanelField{"chestsFullAnimateIn", &Self::chestsFullAnimateIn},
                          PanelField{"receivedChest3dAnimateIn", &Self::receivedChest3dAnimateIn},
                          PanelField{"receivedChest2DAnimateIn", &Self::receivedChest2DAnimateIn},
                          PanelField{"continueButtonAnimateIn", &Self::continueButtonAnimateIn},
                          PanelField{"chestBannerAnimateIn", &Self::chestBannerAnimateIn},
                          PanelField{"cashVanAnimateVan", &Self::cashVanAnimateVan},
                          PanelField{"cashVanAnimateOtherIn", &Self::cashVanAnimateOtherIn},
                          PanelField{"cashVanAnimateLightsIn", &Self::cashVanAnimateLightsIn},
                          PanelField{"currencyTransform", &Self::currencyTransform},
                          PanelField{"continueButton", &Self::continueButton},
                          PanelField{"confirmCashVanButton", &Self::confirmCashVanButton},
                          PanelField{"cancelCashVanButton", &Self::cancelCashVanButton},
                          PanelField{"stageMoneyNumberCountText", &Self::stageMoneyNumberCountText},
                          PanelField{"playerTotalMoneyNumberCountText", &Self::playerTotalMoneyNumberCountText},
                          PanelField{"playerHardCurrencyNumberCountText", &Self::playerHardCurrencyNumberCountText},
                          PanelField{"moneyProgressBarNumberCountProgress", &Self::moneyProgressBarNumberCountProgress},
                          PanelField{"chestBannerText", &Self::chestBannerText},
                          PanelField{"noChestReasonSelector", &Self::noChestReasonSelector},
                          PanelField{"screenStageSelector", &Self::screenStageSelector},
                          PanelField{"starSelector", &Self::starSelector},
                          PanelField{"receivedChestSelector", &Self::receivedChestSelector},
                          PanelField{"gameMoneyTypeSelector", &Self::gameMoneyTypeSelector},
                          PanelField{"currencyEarnedText", &Self::currencyEarnedText},
                          PanelField{"cashVanValueNumberText", &Self::cashVanValueNumberText},
                          PanelField{"cashVanCostNumberText", &Self::cashVanCostNumberText},
                          PanelField{"cashVanSelectorToggle", &Self::cashVanSelectorToggle},
                          PanelField{"cashVanAnimatorSelector", &Self::cashVanAnimatorSelector},
                          PanelField{"coinSelector", &Self::coinSelector}};
    }
};

// Four references: canvas group, animate and two buttons, one to rate and one to decline for now.
// No text node is held, so the wording can't be set through this record.
class UiDataPanelRateGamePopup : public UiDataPanelRecord<UiDataPanelRateGamePopup> {
public:
    static constexpr const char* FullName = "Fennmoor.UiDataPanelRateGamePopup";
    NodeRef<::Quorvale::Ui::UiDataStorageNodeCanvasGroup> rootCanvasGroup;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeAnimate> rootAnimate;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> rateGameButton;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> notNowButton;

    static constexpr auto Fields() {
        using Self = UiDataPanelRateGamePopup;
        return std::tuple{
            PanelField{"rootCanvasGroup", &Self::rootCanvasGroup}, PanelField{"rootAnimate", &Self::rootAnimate},
            PanelField{"rateGameButton", &Self::rateGameButton}, PanelField{"notNowButton", &Self::notNowButton}};
    }
};

// Twenty-one references. One list holds the settings, and one set of references covers the cell
// with both of its possible controls, a slider and a toggle. The rest are the buttons for support,
// terms, privacy and the social account, with their texts.
class UiDataPanelSettingsMenu : public UiDataPanelRecord<UiDataPanelSettingsMenu> {
public:
    static constexpr const char* FullName = "Fennmoor.UiDataPanelSettingsMenu";
    NodeRef<::Quorvale::Ui::UiDataStorageNodeCanvasGroup> rootCanvasGroup;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> closeButton;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeAnimate> panelFade;
    // Chooses the kind of setting shown by the cell. The slider and the toggle below are both
    // referenced whichever kind is chosen, so having a reference says nothing about which control
    // is in use.
    NodeRef<UiDataStorageNodeSelectorSettingType> settingType;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeList> settingsList;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeSlider> settingFloatSlider;
    // A toggle node, the sole one in this header, listed after the sole slider.
    // facebookButtonToggle at the end has the other type, a toggle selector.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeToggle> settingToggle;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeCell> settingCell;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> supportButton;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> tcButton;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> facebookButton;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> privacyButton;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> menuTitleText;
    // Raw text with the same name and type as in the error dialog record. Both panels can show the
    // player id, each through its own reference.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeRawText> playerIdText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeRawText> buildNumberText;
    // The caption is called privacyPolicyButtonText and its button privacyButton. For support and
    // tc the caption is the button's name with Text added, so this pair breaks the pattern.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> privacyPolicyButtonText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> tcButtonText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> supportButtonText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> settingCellText;
    // There is no facebookButtonText; this text and the toggle after it are the members next to
    // that button's theme. They are separate references and have to be kept in agreement by code.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> connectText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeSelectorToggle> facebookButtonToggle;

    static constexpr auto Fields() {
        using Self = UiDataPanelSettingsMenu;
        return std::tuple{PanelField{"rootCanvasGroup", &Self::rootCanvasGroup},
                          PanelField{"closeButton", &Self::closeButton},
                          PanelField{"panelFade", &Self::panelFade},
                          PanelField{"settingType", &Self::settingType},
                          PanelField{"settingsList", &Self::settingsList},
                          PanelField{"settingFloatSlider", &Self::settingFloatSlider},
                          PanelField{"settingToggle", &Self::settingToggle},
                          PanelField{"settingCell", &Self::settingCell},
                          PanelField{"supportButton", &Self::supportButton},
                          PanelField{"tcButton", &Self::tcButton},
                          PanelField{"facebookButton", &Self::facebookButton},
                          PanelField{"privacyButton", &Self::privacyButton},
                          PanelField{"menuTitleText", &Self::menuTitleText},
                          PanelField{"playerIdText", &Self::playerIdText},
                          PanelField{"buildNumberText", &Self::buildNumberText},
                          PanelField{"privacyPolicyButtonText", &Self::privacyPolicyButtonText},
                          PanelField{"tcButtonText", &Self::tcButtonText},
                          PanelField{"supportButtonText", &Self::supportButtonText},
                          PanelField{"settingCellText", &Self::settingCellText},
                          PanelField{"connectText", &Self::connectText},
                          PanelField{"facebookButtonToggle", &Self::facebookButtonToggle}};
    }
};

// Three references, two buttons and an animate node. closeButton and continueButton have the same
// type, so a crossed pair in Fields() would compile.
class UiDataPanelSocialDecorationPopup : public UiDataPanelRecord<UiDataPanelSocialDecorationPopup> {
public:
    static constexpr const char* FullName = "Fennmoor.UiDataPanelSocialDecorationPopup";
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> closeButton;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> continueButton;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeAnimate> rootAnimate;

    static constexpr auto Fields() {
        using Self = UiDataPanelSocialDecorationPopup;
        return std::tuple{PanelField{"closeButton", &Self::closeButton},
                          PanelField{"continueButton", &Self::continueButton},
                          PanelField{"rootAnimate", &Self::rootAnimate}};
    }
};

// Twenty-seven references: panel nodes, a login part, and the parts of a friend cell, for which
// there are a horizontal and a vertical list. Pictures come in three node types: image, raw image
// and image reference. Code that sets a picture has to use the one that fits its source.
class UiDataPanelSocialMenu : public UiDataPanelRecord<UiDataPanelSocialMenu> {
public:
    static constexpr const char* FullName = "Fennmoor.UiDataPanelSocialMenu";
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> closeButton;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> facebookLoginButton;
    // The misspelling "Butoon" is authored and repeated in Fields(). The caption that goes with
    // visiting, locVisitText, has the regular word.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> visitButoon;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> cellButton;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeCanvas> rootCanvas;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeCanvasGroup> rootCanvasGroup;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeAnimate> panelFade;
    // A second animate node besides panelFade, for the login part. The two have the same type and
    // are started separately.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeAnimate> facebookFade;
    // One of three toggle selectors, with buttonSelector and inviteCellSelector. The name alone
    // doesn't show that it is a selector.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeSelectorToggle> giftOnOff;
    // Four text nodes follow: name, town, level and user name. nameText and userNameText are
    // different authored fields in spite of their likeness.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> nameText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> townNameText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> friendLevelText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> userNameText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeList> horizontalList;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeList> verticalList;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> titleText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> inviteButton;
    // An image node, while profileImage on the next line is a raw image. The two profile pictures
    // aren't interchangeable in code, and facebookSelector is a third member that is set apart
    // from both.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeImage> fakeFriendProfileImage;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeRawImage> profileImage;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeRawImage> giftImage;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeSelectorToggle> buttonSelector;
    NodeRef<::UiDataStorageNodeSelectorFacebookImage> facebookSelector;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> locVisitText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> locConnectText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> locMessageText;
    // The third picture type of this record, an image reference.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeImageReference> customImage;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeSelectorToggle> inviteCellSelector;

    static constexpr auto Fields() {
        using Self = UiDataPanelSocialMenu;
        return std::tuple{PanelField{"closeButton", &Self::closeButton},
                          PanelField{"facebookLoginButton", &Self::facebookLoginButton},
                          PanelField{"visitButoon", &Self::visitButoon},
                          PanelField{"cellButton", &Self::cellButton},
                          PanelField{"rootCanvas", &Self::rootCanvas},
                          PanelField{"rootCanvasGroup", &Self::rootCanvasGroup},
                          PanelField{"panelFade", &Self::panelFade},
                          PanelField{"facebookFade", &Self::facebookFade},
                          PanelField{"giftOnOff", &Self::giftOnOff},
                          PanelField{"nameText", &Self::nameText},
                          PanelField{"townNameText", &Self::townNameText},
                          PanelField{"friendLevelText", &Self::friendLevelText},
                          PanelField{"userNameText", &Self::userNameText},
                          PanelField{"horizontalList", &Self::horizontalList},
                          PanelField{"verticalList", &Self::verticalList},
                          PanelField{"titleText", &Self::titleText},
                          PanelField{"inviteButton", &Self::inviteButton},
                          PanelField{"fakeFriendProfileImage", &Self::fakeFriendProfileImage},
                          PanelField{"profileImage", &Self::profileImage},
                          PanelField{"giftImage", &Self::giftImage},
                          PanelField{"buttonSelector", &Self::buttonSelector},
                          PanelField{"facebookSelector", &Self::facebookSelector},
                          PanelField{"locVisitText", &Self::locVisitText},
                          PanelField{"locConnectText", &Self::locConnectText},
                          PanelField{"locMessageText", &Self::locMessageText},
                          PanelField{"customImage", &Self::customImage},
                          PanelField{"inviteCellSelector", &Self::inviteCellSelector}};
    }
};

// Thirty-six references: the currencies panel, panel nodes, and four sections for hard currency,
// soft currency, blueprints and chests, each with its own list. At the end come the offers, as a
// toggle and a reference to an offers record. cardButton and cardImage carry no section name and
// stand before the sections.
class UiDataPanelStoreMenu : public UiDataPanelRecord<UiDataPanelStoreMenu> {
public:
    static constexpr const char* FullName = "Fennmoor.UiDataPanelStoreMenu";
    NodeRef<UiDataPanelCurrencies> currenciesPanel;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeCanvasGroup> rootCanvasGroup;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeAnimate> rootPanelFade;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> closeButton;
    // Selects a scroll position from a type made for the store. The tower menu has a member of the
    // same name with another selector type.
    NodeRef<UiDataStorageNodeSelectorStore> scrollSelector;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> cardButton;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeImageReference> cardImage;
    // The hard section calls its list a row list, whereas the other three sections have card
    // lists. The node type is the same for all.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeList> hardRowList;
    // Raw text for the hard cost, but a string value node for the soft cost below, although both
    // names end in CostText. A string value is reached differently from a text on the screen, so
    // the two can't share code by type.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeRawText> hardCardCostText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeRawText> hardRewardText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeTransform> hardTransform;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeList> softCardList;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeStringValue> softCardCostText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeRawText> softRewardText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeTransform> softTransform;
    // The blueprint section is the longest, from this timer to blueprintCardBuilt. It is also the
    // one section with a timer; offers have theirs inside the offers record.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeTimer> blueprintTimer;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeList> blueprintCardList;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> blueprintCardName;
    // Card selector and level bar selector are the types used by the card spending popup, so a
    // blueprint card has the same states there.
    NodeRef<::UiDataStorageNodeSelectorBuildCard> blueprintCardSelector;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeImageReference> blueprintCardImage;
    NodeRef<::UiDataStorageNodeSelectorLevelBar> blueprintLevelBarSelector;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeProgress> blueprintLevelBarProgress;
    // Owned and required amounts, levels and cost are raw text in this section. They are separate
    // from blueprintLevelBarProgress, so a purchase changes several references at once.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeRawText> blueprintLevelBarOwned;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeRawText> blueprintLevelBarRequired;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeRawText> blueprintLevelText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeRawText> blueprintNextLevelText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeRawText> blueprintCost;
    NodeRef<::UiDataStorageNodeSelectorBuildCardTags> blueprintTags;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> blueprintButton;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeSelectorToggle> blueprintCardBuilt;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeList> chestCardList;
    // A string value node, in contrast to chestCostText two entries later, which is raw text. Both
    // are costs of the chest section and have similar names, so check the type before choosing
    // one.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeStringValue> chestCardCostText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> chestNameText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeRawText> chestCostText;
    // Not the selector of the offers themselves: it is a toggle, and the record on the next line
    // has its own offersSelector of another type. The two are reached as offersSelector and as a
    // member of offersPanel.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeSelectorToggle> offersSelector;
    NodeRef<UiDataPanelOffers> offersPanel;

    static constexpr auto Fields() {
        using Self = UiDataPanelStoreMenu;
        return std::tuple{PanelField{"currenciesPanel", &Self::currenciesPanel},
                          PanelField{"rootCanvasGroup", &Self::rootCanvasGroup},
                          PanelField{"rootPanelFade", &Self::rootPanelFade},
                          PanelField{"closeButton", &Self::closeButton},
                          PanelField{"scrollSelector", &Self::scrollSelector},
                          PanelField{"cardButton", &Self::cardButton},
                          PanelField{"cardImage", &Self::cardImage},
                          PanelField{"hardRowList", &Self::hardRowList},
                          PanelField{"hardCardCostText", &Self::hardCardCostText},
                          PanelField{"hardRewardText", &Self::hardRewardText},
                          PanelField{"hardTransform", &Self::hardTransform},
                          PanelField{"softCardList", &Self::softCardList},
                          PanelField{"softCardCostText", &Self::softCardCostText},
                          PanelField{"softRewardText", &Self::softRewardText},
                          PanelField{"softTransform", &Self::softTransform},
                          PanelField{"blueprintTimer", &Self::blueprintTimer},
                          PanelField{"blueprintCardList", &Self::blueprintCardList},
                          PanelField{"blueprintCardName", &Self::blueprintCardName},
                          PanelField{"blueprintCardSelector", &Self::blueprintCardSelector},
                          PanelField{"blueprintCardImage", &Self::blueprintCardImage},
                          PanelField{"blueprintLevelBarSelector", &Self::blueprintLevelBarSelector},
                          PanelField{"blueprintLevelBarProgress", &Self::blueprintLevelBarProgress},
                          PanelField{"blueprintLevelBarOwned", &Self::blueprintLevelBarOwned},
                          PanelField{"blueprintLevelBarRequired", &Self::blueprintLevelBarRequired},
                          PanelField{"blueprintLevelText", &Self::blueprintLevelText},
                          PanelField{"blueprintNextLevelText", &Self::blueprintNextLevelText},
                          PanelField{"blueprintCost", &Self::blueprintCost},
                          PanelField{"blueprintTags", &Self::blueprintTags},
                          PanelField{"blueprintButton", &Self::blueprintButton},
                          PanelField{"blueprintCardBuilt", &Self::blueprintCardBuilt},
                          PanelField{"chestCardList", &Self::chestCardList},
                          PanelField{"chestCardCostText", &Self::chestCardCostText},
                          PanelField{"chestNameText", &Self::chestNameText},
                          PanelField{"chestCostText", &Self::chestCostText},
                          PanelField{"offersSelector", &Self::offersSelector},
                          PanelField{"offersPanel", &Self::offersPanel}};
    }
};

// Ninety references, entries 0 to 89, the second longest list here. The panel brings together the
// prizes of the tower, a league board and a global board, with thirteen lists among the members.
// Names keep the groups apart by prefix, but capitals vary: leaderBoard and leaderboard both
// occur. Copy a name from here instead of typing it from memory.
class UiDataPanelTowerMenu : public UiDataPanelRecord<UiDataPanelTowerMenu> {
public:
    static constexpr const char* FullName = "Fennmoor.UiDataPanelTowerMenu";
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> closeButton;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeCanvas> rootCanvas;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeCanvasGroup> rootCanvasGroup;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeAnimate> panelAnimate;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> titleText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeTimer> timeLeft;
    // Ten lists in a row, of one type. They differ by subject, namely reward, league, global
    // league, prize, social and website, and by direction. A wrong pairing in Fields() would
    // compile and put cells in another part of the panel.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeList> rewardVerticalList;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeList> leagueRewardVerticalList;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeList> leagueVerticalList;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeList> globalLeagueVerticalList;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeList> rewardHorizontalList;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeList> leagueHorizontalList;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeList> prizeHorizontalList;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeList> leaguePrizeHorizontalList;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeList> socialVerticalList;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeList> websiteHorizontalList;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> playerNumberOfTickets;
    // An image node, while bottomAdvert two entries later is an image reference. The adverts are
    // therefore set through different types.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeImage> advertImage;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> ticketsToEnterLeague;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeImageReference> bottomAdvert;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeImageReference> topRightImage;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeImageReference> eventTypeImage;
    // Two image nodes named for colour, main and background. They are images and not colour value
    // nodes like those of the mission popup.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeImage> mainColorImage;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeImage> backgroundColorImage;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> timeLeftText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> yourTotalText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> websiteText;
    // The small "b" of "body" is authored, whereas noEntryBottomBody has a capital. Both belong to
    // the texts for a player without an entry.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> noEntrybody;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> youNeedText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> noEntryBottomBody;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> noEntryEventEnds;
    // A toggle selector, listed among texts and without the word selector in its name. joiningText
    // after it is a separate text.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeSelectorToggle> enteringLeaderBoard;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> joiningText;
    // A second title node for the shadow. Since it is its own reference, a new title has to be
    // written to titleText and to this one.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> titleShadowText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> eventFtueButton;
    // Three images and three lists for the first three places, as separate members and not as
    // vectors. Code that goes by a place number has to map it: place 2 is secondPlaceImage and
    // secondPlaceVerticalList.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeImageReference> firstPlaceImage;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeImageReference> secondPlaceImage;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeImageReference> thirdPlaceImage;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeList> firstPlaceVerticalList;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeList> secondPlaceVerticalList;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeList> thirdPlaceVerticalList;
    // A reward toggle and a reward image exist for the first place and not for the second or
    // third. The image below is written firstplace with a small p, unlike the members around it.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeSelectorToggle> firstPlaceHasReward;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeImageReference> firstplaceRewardImage;
    // Three tab buttons and one selector for the tab shown. A button reports the press; the
    // selector is a separate node, so a change of tab has to be passed on to it.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> leaderBoardTabButton;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> prizesTabButton;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> globalLeaderBoardTabButton;
    NodeRef<::UiDataStorageNodeSelectorTowerMenuTab> tabSelector;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeSelectorTypeOfEvent> typeOfEventSelector;
    // The small "n" in playername is authored. Name, position and tickets are the texts of a row
    // on the board, held once and not per row.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> playernameText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> playerPositionText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> amountOfTickets;
    // The selector for a place on the board, with a framework type, followed by a toggle for
    // whether the board is available. The two are independent.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeSelectorLeaderboardPlace> leaderboardPositionSelector;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeSelectorToggle> isLeaderboardAvailableSelector;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> ticketPrizeAmountNeeded;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeImageReference> prizeImage;
    // A counting progress node, like cardProgress of the chest opening panel, and not the plain
    // progress type.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeNumberCountProgress> prizeProgress;
    // Claiming has a toggle selector, a button and a second toggle for claimed. With two
    // independent toggles the states of not ready, ready and claimed need both to be set.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeSelectorToggle> claimSelector;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> claimButton;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeSelectorToggle> claimedToggle;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeAnimate> barFillAnimation;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> chestButton;
    // The extra prize has a text and an image of its own, apart from prizeImage. Filling the
    // normal prize leaves these as they were.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> extraPrizeNameText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeImageReference> extraPrizeImage;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeImageReference> socialMediaImageReference;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> socialMediaButton;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> websiteButton;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeImage> websiteImage;
    // Prize image, chest button, reward image and background for the league repeat parts of the
    // tower's own prize section. They have the prefix league and are separate references.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeImageReference> leaguePrizeImage;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> leaguePrizeChestButton;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeImageReference> leagueRewardImage;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeImage> leaguePrizeBackGround;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> leaguePosition;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeImage> leagueCellBackingImage;
    // The sole scroll view node in this header. scrollSelector further down is a selector, so the
    // two are different ways to reach the scrolling.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeScrollView> prizeScrollView;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeSelectorToggle> prizeTabSelector;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> tierNumber;
    // Position texts for the league and for the global board, of one type. leaguePosition five
    // entries earlier is a third, different text.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> leaguePositionInTower;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> globalPositionInTower;
    // Notifications and prize awards have one toggle each for the league and for the global board,
    // and the four share a type. They are listed in two pairs with scrollSelector between them.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeSelectorToggle> leagueNotificationSelector;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeSelectorToggle> globalLeagueNotificationSelector;
    NodeRef<UiDataStorageNodeSelectorTowerScroll> scrollSelector;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeSelectorToggle> prizeAwardSelector;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeSelectorToggle> globalPrizeAwardSelector;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeSelectorToggle> leaderboardTabToggle;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> bannerButton;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeSelectorToggle> tierButtonToggle;
    // The last four entries describe the prize on the global board: a toggle, an image reference
    // and two texts. The toggle doesn't follow from the contents, so all four need to be set
    // together.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeSelectorToggle> globalLeaderboardPrizeToggle;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeImageReference> globalLeaderboardPrizeImage;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> globalLeaderboardPrizePlaces;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> globalLeaderboardPrizeName;

    static constexpr auto Fields() {
        using Self = UiDataPanelTowerMenu;
        // The order here is the registration order for all ninety fields. When a field is added,
        // insert it at its authored place and not simply at the end.
        return std::tuple{PanelField{"closeButton", &Self::closeButton},
                          PanelField{"rootCanvas", &Self::rootCanvas},
                          PanelField{"rootCanvasGroup", &Self::rootCanvasGroup},
                          PanelField{"panelAnimate", &Self::panelAnimate},
                          PanelField{"titleText", &Self::titleText},
                          PanelField{"timeLeft", &Self::timeLeft},
                          PanelField{"rewardVerticalList", &Self::rewardVerticalList},
                          PanelField{"leagueRewardVerticalList", &Self::leagueRewardVerticalList},
                          PanelField{"leagueVerticalList", &Self::leagueVerticalList},
                          PanelField{"globalLeagueVerticalList", &Self::globalLeagueVerticalList},
                          PanelField{"rewardHorizontalList", &Self::rewardHorizontalList},
                          PanelField{"leagueHorizontalList", &Self::leagueHorizontalList},
                          PanelField{"prizeHorizontalList", &Self::prizeHorizontalList},
                          PanelField{"leaguePrizeHorizontalList", &Self::leaguePrizeHorizontalList},
                          PanelField{"socialVerticalList", &Self::socialVerticalList},
                          PanelField{"websiteHorizontalList", &Self::websiteHorizontalList},
                          PanelField{"playerNumberOfTickets", &Self::playerNumberOfTickets},
                          PanelField{"advertImage", &Self::advertImage},
                          PanelField{"ticketsToEnterLeague", &Self::ticketsToEnterLeague},
                          PanelField{"bottomAdvert", &Self::bottomAdvert},
                          PanelField{"topRightImage", &Self::topRightImage},
                          PanelField{"eventTypeImage", &Self::eventTypeImage},
                          PanelField{"mainColorImage", &Self::mainColorImage},
                          PanelField{"backgroundColorImage", &Self::backgroundColorImage},
                          PanelField{"timeLeftText", &Self::timeLeftText},
                          PanelField{"yourTotalText", &Self::yourTotalText},
                          PanelField{"websiteText", &Self::websiteText},
                          PanelField{"noEntrybody", &Self::noEntrybody},
                          PanelField{"youNeedText", &Self::youNeedText},
                          PanelField{"noEntryBottomBody", &Self::noEntryBottomBody},
                          PanelField{"noEntryEventEnds", &Self::noEntryEventEnds},
                          PanelField{"enteringLeaderBoard", &Self::enteringLeaderBoard},
                          PanelField{"joiningText", &Self::joiningText},
                          PanelField{"titleShadowText", &Self::titleShadowText},
                          PanelField{"eventFtueButton", &Self::eventFtueButton},
                          PanelField{"firstPlaceImage", &Self::firstPlaceImage},
                          PanelField{"secondPlaceImage", &Self::secondPlaceImage},
                          PanelField{"thirdPlaceImage", &Self::thirdPlaceImage},
                          PanelField{"firstPlaceVerticalList", &Self::firstPlaceVerticalList},
                          PanelField{"secondPlaceVerticalList", &Self::secondPlaceVerticalList},
                          PanelField{"thirdPlaceVerticalList", &Self::thirdPlaceVerticalList},
                          PanelField{"firstPlaceHasReward", &Self::firstPlaceHasReward},
                          PanelField{"firstplaceRewardImage", &Self::firstplaceRewardImage},
                          PanelField{"leaderBoardTabButton", &Self::leaderBoardTabButton},
                          PanelField{"prizesTabButton", &Self::prizesTabButton},
                          PanelField{"globalLeaderBoardTabButton", &Self::globalLeaderBoardTabButton},
                          PanelField{"tabSelector", &Self::tabSelector},
                          PanelField{"typeOfEventSelector", &Self::typeOfEventSelector},
                          PanelField{"playernameText", &Self::playernameText},
                          PanelField{"playerPositionText", &Self::playerPositionText},
                          PanelField{"amountOfTickets", &Self::amountOfTickets},
                          PanelField{"leaderboardPositionSelector", &Self::leaderboardPositionSelector},
                          PanelField{"isLeaderboardAvailableSelector", &Self::isLeaderboardAvailableSelector},
                          PanelField{"ticketPrizeAmountNeeded", &Self::ticketPrizeAmountNeeded},
                          PanelField{"prizeImage", &Self::prizeImage},
                          PanelField{"prizeProgress", &Self::prizeProgress},
                          PanelField{"claimSelector", &Self::claimSelector},
                          PanelField{"claimButton", &Self::claimButton},
                          PanelField{"claimedToggle", &Self::claimedToggle},
                          PanelField{"barFillAnimation", &Self::barFillAnimation},
                          PanelField{"chestButton", &Self::chestButton},
                          PanelField{"extraPrizeNameText", &Self::extraPrizeNameText},
                          PanelField{"extraPrizeImage", &Self::extraPrizeImage},
                          PanelField{"socialMediaImageReference", &Self::socialMediaImageReference},
                          PanelField{"socialMediaButton", &Self::socialMediaButton},
                          PanelField{"websiteButton", &Self::websiteButton},
                          PanelField{"websiteImage", &Self::websiteImage},
                          PanelField{"leaguePrizeImage", &Self::leaguePrizeImage},
                          PanelField{"leaguePrizeChestButton", &Self::leaguePrizeChestButton},
                          PanelField{"leagueRewardImage", &Self::leagueRewardImage},
                          PanelField{"leaguePrizeBackGround", &Self::leaguePrizeBackGround},
                          PanelField{"leaguePosition", &Self::leaguePosition},
                          PanelField{"leagueCellBackingImage", &Self::leagueCellBackingImage},
                          PanelField{"prizeScrollView", &Self::prizeScrollView},
                          PanelField{"prizeTabSelector", &Self::prizeTabSelector},
                          PanelField{"tierNumber", &Self::tierNumber},
                          PanelField{"leaguePositionInTower", &Self::leaguePositionInTower},
                          PanelField{"globalPositionInTower", &Self::globalPositionInTower},
                          PanelField{"leagueNotificationSelector", &Self::leagueNotificationSelector},
                          PanelField{"globalLeagueNotificationSelector", &Self::globalLeagueNotificationSelector},
                          PanelField{"scrollSelector", &Self::scrollSelector},
                          PanelField{"prizeAwardSelector", &Self::prizeAwardSelector},
                          PanelField{"globalPrizeAwardSelector", &Self::globalPrizeAwardSelector},
                          PanelField{"leaderboardTabToggle", &Self::leaderboardTabToggle},
                          PanelField{"bannerButton", &Self::bannerButton},
                          PanelField{"tierButtonToggle", &Self::tierButtonToggle},
                          PanelField{"globalLeaderboardPrizeToggle", &Self::globalLeaderboardPrizeToggle},
                          PanelField{"globalLeaderboardPrizeImage", &Self::globalLeaderboardPrizeImage},
                          PanelField{"globalLeaderboardPrizePlaces", &Self::globalLeaderboardPrizePlaces},
                          PanelField{"globalLeaderboardPrizeName", &Self::globalLeaderboardPrizeName}};
    }
};

// Thirteen references for the HUD shown on a visit, a much smaller set than the 121 of the
// player's own map HUD. It has no currencies panel and none of the building, junction or mission
// members. The two classes aren't related beyond the generic base, so code for the full HUD can't
// take this record.
class UiDataPanelVisitMapHud : public UiDataPanelRecord<UiDataPanelVisitMapHud> {
public:
    static constexpr const char* FullName = "Fennmoor.UiDataPanelVisitMapHud";
    // A text node, where the full map HUD has raw text under the same name. cityNameText is a text
    // node in both.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> cityLevelText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> cityNameText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> playerName;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> homeButton;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> socialButton;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeAnimate> fadeAnimate;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeCanvasGroup> rootCanvasGroup;
    // A raw image, as in the social menu, and facebookSelector at the end has the type used there
    // too. The picture and the selector are set separately.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeRawImage> profileImage;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> giftButton;
    // Transforms for the gift and the chest, next to giftButton. They have the same type, so
    // exchanging them would compile and use the wrong position.
    NodeRef<::Quorvale::Ui::UiDataStorageNodeTransform> giftTransform;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeTransform> chestTransform;
    // Same name and type as in the full map HUD, so the gift badge has the same states on both.
    // The references are separate, and each is let go with its own panel.
    NodeRef<::UiDataStorageNodeSelectorInfoUpgrade> collectGiftAvailableSelector;
    NodeRef<::UiDataStorageNodeSelectorFacebookImage> facebookSelector;

    static constexpr auto Fields() {
        using Self = UiDataPanelVisitMapHud;
        return std::tuple{PanelField{"cityLevelText", &Self::cityLevelText},
                          PanelField{"cityNameText", &Self::cityNameText},
                          PanelField{"playerName", &Self::playerName},
                          PanelField{"homeButton", &Self::homeButton},
                          PanelField{"socialButton", &Self::socialButton},
                          PanelField{"fadeAnimate", &Self::fadeAnimate},
                          PanelField{"rootCanvasGroup", &Self::rootCanvasGroup},
                          PanelField{"profileImage", &Self::profileImage},
                          PanelField{"giftButton", &Self::giftButton},
                          PanelField{"giftTransform", &Self::giftTransform},
                          PanelField{"chestTransform", &Self::chestTransform},
                          PanelField{"collectGiftAvailableSelector", &Self::collectGiftAvailableSelector},
                          PanelField{"facebookSelector", &Self::facebookSelector}};
    }
};

}  // namespace Fennmoor
