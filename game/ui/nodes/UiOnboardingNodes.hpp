/*
 * Two node records that collect references to the HUD parts used by the onboarding flows. Both
 * derive from the shared reference record on the plain node base, not the panel base, and their
 * Fields() lists drive registration and release.
 */
#pragma once
// The nodes the guided onboarding and the event onboarding take from the map HUD's and the game
// HUD's data (one of each kind per collection): the parts of the HUD they switch and lock.
#include "framework/ui/nodes/UiInteractionNodes.hpp"
#include "game/ui/panels/UiDataPanelRecord.hpp"
#include "game/ui/panels/UiDataPanels.hpp"
#include "game/ui/selectors/GameSelectors.hpp"

namespace Fennmoor {

// Seven references, the first to a whole currencies record instead of a single node. Letting it go
// resets the reference and doesn't empty that record's own fields.
class UiDataStorageNodeOnboarding
    : public UiNodeReferenceRecord<UiDataStorageNodeOnboarding, ::Quorvale::Ui::UiDataStorageNode> {
public:
    static constexpr const char* FullName = "Fennmoor.UiDataStorageNodeOnboarding";
    NodeRef<UiDataPanelCurrencies> currenciesPanel;
    // Its type differs from the event node's selector of the same name, so the two can't be
    // handled through one typed reference.
    NodeRef<UiDataStorageNodeSelectorOnboarding> onboardingSelector;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeCanvasGroup> ringCanvasGroup;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeCanvasGroup> buttonCanvasGroup;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeCanvasGroup> chestsCanvasGroup;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeCanvasGroup> cardCanvasGroup;
    NodeRef<UiDataStorageNodeSelectorOnboardingMiniGame> miniGameSelector;

    // A member added above must be listed here too, or it is neither registered nor reset.
    static constexpr auto Fields() {
        using Self = UiDataStorageNodeOnboarding;
        return std::tuple{PanelField{"currenciesPanel", &Self::currenciesPanel},
                          PanelField{"onboardingSelector", &Self::onboardingSelector},
                          PanelField{"ringCanvasGroup", &Self::ringCanvasGroup},
                          PanelField{"buttonCanvasGroup", &Self::buttonCanvasGroup},
                          PanelField{"chestsCanvasGroup", &Self::chestsCanvasGroup},
                          PanelField{"cardCanvasGroup", &Self::cardCanvasGroup},
                          PanelField{"miniGameSelector", &Self::miniGameSelector}};
    }
};

// Six references: the guided node's set without currenciesPanel, in the same relative order. The
// two classes share no base that carries these fields, so a change to the common part has to be
// made in both.
class UiDataStorageNodeEventOnboarding
    : public UiNodeReferenceRecord<UiDataStorageNodeEventOnboarding, ::Quorvale::Ui::UiDataStorageNode> {
public:
    static constexpr const char* FullName = "Fennmoor.UiDataStorageNodeEventOnboarding";
    NodeRef<UiDataStorageNodeSelectorEventOnboarding> onboardingSelector;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeCanvasGroup> ringCanvasGroup;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeCanvasGroup> buttonCanvasGroup;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeCanvasGroup> chestsCanvasGroup;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeCanvasGroup> cardCanvasGroup;
    // Same selector type as in the guided node, unlike onboardingSelector.
    NodeRef<UiDataStorageNodeSelectorOnboardingMiniGame> miniGameSelector;

    static constexpr auto Fields() {
        using Self = UiDataStorageNodeEventOnboarding;
        // Entry 0 is the selector here, whereas the guided node's entry 0 is the currencies panel.
        return std::tuple{PanelField{"onboardingSelector", &Self::onboardingSelector},
                          PanelField{"ringCanvasGroup", &Self::ringCanvasGroup},
                          PanelField{"buttonCanvasGroup", &Self::buttonCanvasGroup},
                          PanelField{"chestsCanvasGroup", &Self::chestsCanvasGroup},
                          PanelField{"cardCanvasGroup", &Self::cardCanvasGroup},
                          PanelField{"miniGameSelector", &Self::miniGameSelector}};
    }
};

}  // namespace Fennmoor
