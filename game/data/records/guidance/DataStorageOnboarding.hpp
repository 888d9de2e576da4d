/*
 * Models the flow as two flat lists of value types, with chests, currencies and buildings stored
 * by value inside a step, so copying a step copies all it holds. Steps and tips both carry an
 * OnboardingGuidedState, and it is this value that relates them, not their list positions. State
 * additionally has a JSON converter, declared at the end, that lets its reward chest be read under
 * a former key.
 */
#pragma once
// The guided first-time flow's script: one row, edited on its sheet asset, holding the steps and
// the panel tips shown inside them.
#include <string>
#include <vector>

#include "engine/lang/json.hpp"
#include "engine/lang/types.hpp"
#include "game/common/JunctionTypes.hpp"
#include "game/common/MapTypes.hpp"
#include "game/common/MetaTypes.hpp"
#include "game/common/UiDataStorageNodeSelectorOnboardingMiniGame.hpp"
#include "game/data/records/RecordSupport.hpp"

namespace Fennmoor {

class DataStorageOnboarding : public Quorvale::DataManagement::MetaDataStorageNode {
public:
    // Serves both as the type of State::rewardChest and as the base of Chest. Assigning a Chest to
    // a RewardChest object keeps the shared members and drops opening.
    class RewardChest {
    public:
        struct Card {
            std::string id;
            int count = 0;
            friend bool operator==(const Card&, const Card&) = default;
            static void Describe(sys::TypeBuilder<Card>& t);
        };

        std::string packId;
        std::vector<Card> cardList;
        int duration = 0;  // opening time, seconds

        // Virtual so that a Chest can be deleted through a RewardChest pointer. Declaring the
        // destructor also suppresses the implicit move operations, so moving a RewardChest copies
        // its string and card list.
        virtual ~RewardChest() = default;
        friend bool operator==(const RewardChest&, const RewardChest&) = default;
        static void Describe(sys::TypeBuilder<RewardChest>& t);
    };

    class Chest : public RewardChest {
    public:
        bool opening = false;
        // Compares the RewardChest part first and then opening. Through RewardChest references the
        // base operator is chosen instead, and two chests that differ only in opening compare
        // equal.
        friend bool operator==(const Chest&, const Chest&) = default;
        static void Describe(sys::TypeBuilder<Chest>& t);
    };

    struct Currency {
        std::string id;
        int amount = 0;
        friend bool operator==(const Currency&, const Currency&) = default;
        static void Describe(sys::TypeBuilder<Currency>& t);
    };

    class Building {
    public:
        struct Production {
            std::string id;    // resource id
            int duration = 0;  // seconds
            friend bool operator==(const Production&, const Production&) = default;
            static void Describe(sys::TypeBuilder<Production>& t);
        };

        std::string id;
        int level = 0;
        // Starts at 0, not at the -1 that State uses for "none", so a default-built building
        // already names junction 0.
        int junction = 0;
        int location = 0;  // plot index
        std::vector<Production> productionList;

        friend bool operator==(const Building&, const Building&) = default;

        static void Describe(sys::TypeBuilder<Building>& t);
    };

    // One step of the flow.
    class State {
    public:
        // Older sheets stored rewardChest under this name.
        static constexpr const char* FormerRewardChestName = "chest";

        // A default-built step has FirstMinigame both here and in nextState. An unset nextState
        // therefore cannot be told from one set to FirstMinigame on purpose.
        OnboardingGuidedState state = OnboardingGuidedState::FirstMinigame;
        OnboardingHudState hudState = OnboardingHudState::None;
        std::string analyticsEventForPreviousStep;
        bool ringsInteractable = false;
        bool buttonsInteractable = false;
        bool chestsInteractable = false;
        OnboardingMiniGameState miniGameSelectorState =
            OnboardingMiniGameState::Normal;
        OnboardingGuidedState nextState = OnboardingGuidedState::FirstMinigame;
        std::string nextStatePanel;
        // rewardChest below is a value and exists in every step, even if empty, so whether a chest
        // is to be awarded needs this flag of its own.
        bool awardChest = false;
        RewardChest rewardChest;
        std::string controllerAnimation;
        bool useFocusTarget = false;
        MapCameraTarget focusTarget;
        float minimumFocusDuration = 0.0f;
        bool pauseGame = false;
        OnboardingPanelMode panelMode = OnboardingPanelMode::None;
        float arrowRotation = 0.0f;
        std::string panelText;  // localisation key
        std::string panelCharacter;
        bool pointAtBuildMenu = false;
        int pointAtJunction = -1;  // -1 = none
        int pointAtBuilding = -1;  // -1 = none
        std::vector<Currency> currencyList;
        // These entries are Chest objects and carry the opening flag, unlike the single
        // rewardChest above.
        std::vector<Chest> chestList;
        std::vector<Building> buildingList;

        // Reaches into the nested lists too: they are equal only with the same number of elements,
        // equal pairwise and in the same order. Each nested type therefore needs its own
        // operator==.
        friend bool operator==(const State&, const State&) = default;

        static void Describe(sys::TypeBuilder<State>& t);
    };

    // A panel shown inside a step when a given UI screen opens.
    class Tip {
    public:
        std::string identifier;
        bool disabled = false;
        std::string analyticsEventForPreviousStep;
        // Starts at Done, while a step starts at FirstMinigame, so a tip meant for a particular
        // step has to be given that step's value.
        OnboardingGuidedState state = OnboardingGuidedState::Done;
        OnboardingPanelMode panelMode = OnboardingPanelMode::None;
        OnboardingWholeScreenBehaviour wholeScreenBehaviour =
            OnboardingWholeScreenBehaviour::NextState;
        float arrowRotation = 0.0f;
        std::string panelText;
        std::string panelCharacter;
        std::string uiScreen;
        std::string transformIdentifier;
        std::string transformCustomIdentifier;
        float offset = 0.0f;  // distance of the arrow from its target
        float delay = 0.0f;
        bool pointAtBuilding = false;
        bool animationHardCurrency = false;
        std::string disableCanvasIdentifier;
        std::string disableCanvasExcludeCustomIdentifer;
        std::string disableSecondaryCanvasIdentifier;
        std::string disableSecondaryCanvasExcludeCustomIdentifer;
        bool buttonsInteractable = false;
        std::string disableScrollViewIdentifier;
        std::string disableScrollViewExcludeCustomIdentifer;
        bool pauseGame = false;
        std::string dismissButtonIdentifier;
        std::string dismissButtonCustomIdentifier;
        std::string holdButtonIdentifier;
        std::string holdButtonCustomIdentifier;
        float holdButtonDuration = 0.0f;
        std::string selectorIdentifier;
        std::string selectorCustomIdentifier;
        std::string selectorValue;
        MiniGameAutoStage miniGameFtueState = MiniGameAutoStage::None;

        friend bool operator==(const Tip&, const Tip&) = default;

        static void Describe(sys::TypeBuilder<Tip>& t);
    };

    // Elements live inside the vectors, so adding to a list may move them and invalidate
    // references or pointers to steps and tips obtained earlier.
    std::vector<State> stateList;
    std::vector<Tip> tipList;

    std::string GetDisplayName(int index, const DataStorageNodeList& nodeList) const override;

    static void Describe(sys::TypeBuilder<DataStorageOnboarding>& t);
};

}  // namespace Fennmoor

// A step reads its members as usual; a sheet that still has the former name of rewardChest has it
// read as rewardChest (the current name wins when both are present).
template <>
struct sys::json::Converter<Fennmoor::DataStorageOnboarding::State> {
    // The specialisation has to be visible before any code converts a State; otherwise the primary
    // template would be picked there, and the former key would go unrecognised.
    static void Write(const Fennmoor::DataStorageOnboarding::State& value, Json& out, const Context& context);
    static void Read(const Json& in, Fennmoor::DataStorageOnboarding::State& value, const Context& context);
};
