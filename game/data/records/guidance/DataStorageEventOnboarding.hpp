/*
 * Keeps the flow as two flat lists rather than a tree. A step carries its own EventFtueGuidedState
 * and that of a following step, and a tip carries one as well, so the relation between entries
 * rests on these values and not on nesting. Both element types are plain values with member
 * defaults and memberwise equality.
 */
#pragma once
// The first event's guided flow: one row, edited on its sheet asset, holding the steps and the
// panel tips shown inside them.
#include <string>
#include <vector>

#include "engine/lang/types.hpp"
#include "game/common/JunctionTypes.hpp"
#include "game/common/MapTypes.hpp"
#include "game/common/MetaTypes.hpp"
#include "game/common/UiDataStorageNodeSelectorOnboardingMiniGame.hpp"
#include "game/data/records/RecordSupport.hpp"

namespace Fennmoor {

class DataStorageEventOnboarding : public Quorvale::DataManagement::MetaDataStorageNode {
public:
    class State {
    public:
        // Defaults to NotUsing, as nextState does, whereas a default-built Tip holds Done.
        EventFtueGuidedState state = EventFtueGuidedState::NotUsing;
        bool analyticsIgnore = false;  // normal analytics events keep their names in this step
        EventFtueHudState hudState = EventFtueHudState::None;
        std::string analyticsEventForPreviousStep;
        bool ringsInteractable = false;
        bool buttonsInteractable = false;
        bool chestsInteractable = false;
        OnboardingMiniGameState miniGameSelectorState =
            OnboardingMiniGameState::Normal;
        EventFtueGuidedState nextState = EventFtueGuidedState::NotUsing;
        std::string nextStatePanel;
        std::string controllerAnimation;
        // focusTarget is held by value and so exists in every step; this separate flag is what can
        // tell a chosen target from a default one.
        bool useFocusTarget = false;
        MapCameraTarget focusTarget;
        float minimumFocusDuration = 0.0f;
        EventFtuePanelMode panelMode = EventFtuePanelMode::None;
        float arrowRotation = 0.0f;
        std::string panelText;
        std::string panelCharacter;
        // The sentinel is negative, so 0 remains available as a real junction value;
        // pointAtBuilding follows the same rule.
        int pointAtJunction = -1;  // -1 = none
        int pointAtBuilding = -1;  // -1 = none

        // Compares every member, with floats compared exactly. A new member joins in without
        // further code, but its type must have an operator== of its own, otherwise this one
        // becomes deleted.
        friend bool operator==(const State&, const State&) = default;

        static void Describe(sys::TypeBuilder<State>& t);
    };

    class Tip {
    public:
        std::string identifier;
        EventFtueGuidedState state = EventFtueGuidedState::Done;
        EventFtuePanelMode panelMode = EventFtuePanelMode::None;
        std::string analyticsEventForPreviousStep;
        float arrowRotation = 0.0f;
        std::string panelText;
        std::string panelCharacter;
        std::string uiScreen;
        std::string transformIdentifier;
        std::string transformCustomIdentifier;
        float offset = 0.0f;
        float delay = 0.0f;
        std::string disableCanvasIdentifier;
        std::string disableCanvasExcludeCustomIdentifer;
        bool pauseGame = false;
        std::string dismissButtonIdentifier;
        std::string dismissButtonCustomIdentifier;
        MiniGameAutoStage miniGameFtueState = MiniGameAutoStage::None;

        friend bool operator==(const Tip&, const Tip&) = default;

        static void Describe(sys::TypeBuilder<Tip>& t);
    };

    std::vector<State> stateList;
    std::vector<Tip> tipList;

    std::string GetDisplayName(int index, const DataStorageNodeList& nodeList) const override;

    static void Describe(sys::TypeBuilder<DataStorageEventOnboarding>& t);
};

}  // namespace Fennmoor
