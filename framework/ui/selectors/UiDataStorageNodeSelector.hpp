#pragma once
// Selector nodes: a UI node that records which one of several named states an element of a panel
// is in. Game code sets the state through a typed operation; the selector populators poll the
// state string every frame, so the string is cached and rebuilt only when the state changes.
// See docs/framework-ui-selectors.md.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/lang/enum.hpp"
#include "engine/lang/errors.hpp"
#include "engine/lang/event.hpp"
#include "engine/lang/json.hpp"
#include "framework/audio/NotificationPlayAudioClip.hpp"
#include "framework/collections/generic/List.hpp"
#include "framework/core/logging/DebugLogging.hpp"
#include "framework/ui/nodes/UiDataStorageNode.hpp"
#include "framework/ui/nodes/UiInteractionNodes.hpp"

namespace Quorvale::Ui {

class UiDataStorageNodeSelector : public UiDataStorageNode {
public:
    // Marks the `state` field of a populator's per-state record, so that authoring offers the
    // bound selector's StateStringList; nothing reads it at run time.
    struct StateAttribute {};

    sys::Event<> stateSetAction;
    std::vector<NodeRef<UiDataStorageNode>> referenceList;

    // Every state string the selector can take (for authoring tools).
    virtual std::vector<std::string> StateStringList() const = 0;
    // The current state string; empty (no value) only for a generic selector not yet set.
    virtual const std::optional<std::string>& CurrentStateString() = 0;
    virtual void SetCurrentStateString(const std::string& value) = 0;
    virtual void OnStateStarted(const std::string& stateString) { (void)stateString; }
    virtual void OnStateComplete(const std::string& stateString) { (void)stateString; }

    void StateSet() {
        if (!stateSetAction.Empty()) stateSetAction.Raise();
    }

    void RemapReferences(const ReferenceMap& referenceMap) override;
    void DropReferences() override {
        UiDataStorageNode::DropReferences();
        referenceList.clear();
    }

    static void Describe(sys::TypeBuilder<UiDataStorageNodeSelector>& t);

protected:
    UiDataStorageNodeSelector() = default;
    static const DebugLogging::Category& LogCategory();
};

// A free string, set by code.
class UiDataStorageNodeSelectorGeneric : public UiDataStorageNodeSelector {
public:
    std::vector<std::string> StateStringList() const override { return {}; }
    const std::optional<std::string>& CurrentStateString() override { return currentStateString_; }
    // Never raises stateSetAction.
    void SetCurrentStateString(const std::string& value) override { currentStateString_ = value; }

    static void Describe(sys::TypeBuilder<UiDataStorageNodeSelectorGeneric>& t);

private:
    std::optional<std::string> currentStateString_;
};

namespace selector_detail {

// The names of an enumeration in ascending order of their values.
template <class E>
std::vector<std::string> StateNames() {
    std::vector<std::pair<std::int64_t, std::string>> entries;
    for (const auto& entry : sys::EnumEntries<E>()) {
        entries.emplace_back(static_cast<std::int64_t>(entry.value), std::string(entry.name));
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> names;
    names.reserve(entries.size());
    for (auto& entry : entries) names.push_back(std::move(entry.second));
    return names;
}

// Case-sensitive; decimal digits give the value of that number; anything else is the standard
// argument error of enumeration parsing.
template <class E>
E ParseState(const std::string& stateString) {
    return sys::EnumParse<E>(stateString, false);
}

// The text of a value: the name of a named value, else its decimal number (also for a
// combination of flags).
template <class E>
std::string StateText(E value) {
    if (sys::EnumIsDefined(value)) return std::string(sys::EnumName(value));
    return std::to_string(static_cast<std::int64_t>(static_cast<std::underlying_type_t<E>>(value)));
}

// The runtime's generic type name: "Quorvale.Ui.<family>`1[<enumeration>]".
template <class E>
std::string FamilyName(const char* family) {
    return std::string("Quorvale.Ui.") + family + "`1[" + std::string(sys::EnumFullName<E>()) + "]";
}

}  // namespace selector_detail

// One value of an enumeration at a time.
template <class TEnumeration>
class UiDataStorageNodeSelectorEnumeration : public UiDataStorageNodeSelector {
public:
    static_assert(sizeof(TEnumeration) == 4, "a selector's enumeration is over 32-bit integers");

    TEnumeration state{};
    std::optional<std::string> cachedStateString;

    TEnumeration CurrentState() const noexcept { return state; }
    // The same value again leaves the string and raises stateSetAction once more.
    void SetCurrentState(TEnumeration value) {
        if (value != state) {
            state = value;
            cachedStateString = selector_detail::StateText(value);
        }
        StateSet();
    }
    static TEnumeration GetState(const std::string& stateString) {
        return selector_detail::ParseState<TEnumeration>(stateString);
    }

    std::vector<std::string> StateStringList() const override { return selector_detail::StateNames<TEnumeration>(); }
    const std::optional<std::string>& CurrentStateString() override {
        if (!cachedStateString) cachedStateString = selector_detail::StateText(state);
        return cachedStateString;
    }
    void SetCurrentStateString(const std::string&) override {
        throw sys::InvalidOperationException("Set the state with 'CurrentState'");
    }

    static void Describe(sys::TypeBuilder<UiDataStorageNodeSelectorEnumeration>& t) {
        using Self = UiDataStorageNodeSelectorEnumeration;
        t.Named(selector_detail::FamilyName<TEnumeration>("UiDataStorageNodeSelectorEnumeration"), "Quorvale")
            .template Base<UiDataStorageNodeSelector>();
        t.Field("state", &Self::state);
        // Assets written before the field got its name hold it under "currentState": read, never written.
        t.Property("currentState", [](const Self& self) { return self.state; },
                   [](Self& self, TEnumeration value) { self.state = value; })
            .ShouldSerialize([](const Self&) { return false; });
    }
};

// A set of single-bit flags; the state string joins the names of the set flags with "|".
template <class TEnumeration>
class UiDataStorageNodeSelectorBitmaskEnumeration : public UiDataStorageNodeSelector {
public:
    static_assert(sizeof(TEnumeration) == 4, "a selector's enumeration is over 32-bit integers");

    TEnumeration bitmask{};
    std::optional<std::string> cachedStateString;

    // Adding flags that are all set already is an error.
    void AddState(TEnumeration flags) { SetState(flags, true); }
    // Adding flags that are all set already does nothing.
    void SetState(TEnumeration flags) { SetState(flags, false); }
    void RemoveState(TEnumeration flags) {
        const std::uint32_t f = ToInteger(flags);
        const std::uint32_t m = IntegerBitmask();
        if ((f & m) == 0) {
            throw sys::InvalidOperationException(
                "Cannot remove a bitmask of the state which is not already in the list: " + selector_detail::StateText(flags));
        }
        SetIntegerBitmask(m & ~f);
        cachedStateString = CreateBitmaskString();
        StateSet();
    }
    void ClearState() {
        SetIntegerBitmask(0);
        cachedStateString = CreateBitmaskString();
        StateSet();
    }
    static TEnumeration GetState(const std::string& stateString) {
        return selector_detail::ParseState<TEnumeration>(stateString);
    }

    std::vector<std::string> StateStringList() const override { return selector_detail::StateNames<TEnumeration>(); }
    const std::optional<std::string>& CurrentStateString() override {
        if (!cachedStateString) cachedStateString = CreateBitmaskString();
        return cachedStateString;
    }
    void SetCurrentStateString(const std::string&) override {
        throw sys::InvalidOperationException("Set the state with 'AddState() or RemoveState()'");
    }

    static void Describe(sys::TypeBuilder<UiDataStorageNodeSelectorBitmaskEnumeration>& t) {
        t.Named(selector_detail::FamilyName<TEnumeration>("UiDataStorageNodeSelectorBitmaskEnumeration"), "Quorvale")
            .template Base<UiDataStorageNodeSelector>();
        t.Field("bitmask", &UiDataStorageNodeSelectorBitmaskEnumeration::bitmask);
    }

private:
    static std::uint32_t ToInteger(TEnumeration value) noexcept { return static_cast<std::uint32_t>(value); }
    std::uint32_t IntegerBitmask() const noexcept { return ToInteger(bitmask); }
    void SetIntegerBitmask(std::uint32_t value) noexcept { bitmask = static_cast<TEnumeration>(value); }

    void SetState(TEnumeration flags, bool disallowSetState) {
        const std::uint32_t f = ToInteger(flags);
        const std::uint32_t m = IntegerBitmask();
        if ((f & m) != f) {
            SetIntegerBitmask(m | f);
            cachedStateString = CreateBitmaskString();
            StateSet();
        } else if (disallowSetState) {
            throw sys::InvalidOperationException(
                "Cannot add a bitmask of the state which is already in the list: " + selector_detail::StateText(flags));
        }
    }

    // Names in ascending bit order; a set bit without a name is its decimal number.
    std::string CreateBitmaskString() const {
        std::string text;
        std::uint32_t rest = IntegerBitmask();
        for (int position = 0; rest != 0; ++position) {
            const std::uint32_t bit = std::uint32_t{1} << position;
            if ((rest & bit) == 0) continue;
            rest &= ~bit;
            if (!text.empty()) text += '|';
            text += selector_detail::StateText(static_cast<TEnumeration>(bit));
        }
        return text;
    }
};

// An enumeration whose states are animations: the populators report each state's start and
// completion, which play the authored sounds and call the state-complete actions.
template <class TEnumeration>
class UiDataStorageNodeSelectorAnimationEnumeration : public UiDataStorageNodeSelectorEnumeration<TEnumeration> {
    using Family = UiDataStorageNodeSelectorEnumeration<TEnumeration>;

public:
    using StateCompleteAction = sys::Delegate<UiDataStorageNode::ActionState(TEnumeration)>;
    using ActionList = Collections::Generic::List<StateCompleteAction>;

    struct BaseAudio {
        enum class Phase { Started = 0, Complete = 1 };
        Phase phase = Phase::Started;
        NodeRef<UiDataStorageNodeAudioClip> clip;
        TEnumeration state{};
        float delay = 0.0f;  // authored; the sound is sent without delay

        friend bool operator==(const BaseAudio&, const BaseAudio&) = default;

        static void Describe(sys::TypeBuilder<BaseAudio>& t) {
            t.Named(selector_detail::FamilyName<TEnumeration>("UiDataStorageNodeSelectorAnimationEnumeration+BaseAudio"),
                    "Quorvale");
            t.Field("phase", &BaseAudio::phase);
            t.Field("clip", &BaseAudio::clip);
            t.Field("state", &BaseAudio::state);
            t.Field("delay", &BaseAudio::delay);
        }
    };

    // Null once the node has shut down.
    std::shared_ptr<ActionList> completeActionList = std::make_shared<ActionList>();
    std::shared_ptr<ActionList> completeActionIterateList = std::make_shared<ActionList>();

    // The same action added twice is called twice per completion.
    void AddStateCompleteAction(const StateCompleteAction& action) {
        if (!completeActionList) throw sys::NullReferenceException();
        completeActionList->Add(action);
    }

    void OnStateStarted(const std::string& stateString) override {
        Family::OnStateStarted(stateString);
        TriggerAudio(BaseAudio::Phase::Started, Family::GetState(stateString));
    }

    // An action added during the pass first runs at the next completion; one removed during the
    // pass still runs in it. An action's error ends the pass; removals made before it stay.
    void OnStateComplete(const std::string& stateString) override {
        Family::OnStateComplete(stateString);
        // A completion reported after shutdown has nothing left to call.
        if (!completeActionList || !completeActionIterateList) return;
        completeActionIterateList->Clear();
        for (const auto& action : *completeActionList) completeActionIterateList->Add(action);
        const TEnumeration state = Family::GetState(stateString);
        TriggerAudio(BaseAudio::Phase::Complete, state);
        const auto snapshot = completeActionIterateList;  // an action may shut the node down
        for (const auto& action : *snapshot) {
            if (action(state) == UiDataStorageNode::ActionState::Stop && completeActionList) {
                completeActionList->Remove(action);
            }
        }
    }

    void OnShutdown() override {
        completeActionList.reset();
        completeActionIterateList.reset();
        Family::OnShutdown();
    }

    static void Describe(sys::TypeBuilder<UiDataStorageNodeSelectorAnimationEnumeration>& t) {
        t.Named(selector_detail::FamilyName<TEnumeration>("UiDataStorageNodeSelectorAnimationEnumeration"), "Quorvale")
            .template Base<Family>();
    }

protected:
    // The sound triggers; none in the family.
    virtual std::vector<const BaseAudio*> BaseAudioTriggers() const { return {}; }

private:
    void TriggerAudio(typename BaseAudio::Phase phase, TEnumeration state) {
        for (const BaseAudio* trigger : BaseAudioTriggers()) {
            if (!trigger || trigger->phase != phase || trigger->state != state) continue;
            if (!trigger->clip) {
                DebugLogging::LogWarning(UiDataStorageNodeSelector::LogCategory(),
                                         "Selector '" + this->identifier + "' has a sound trigger without a clip for " +
                                             selector_detail::StateText(state));
                continue;
            }
            // Played flat; the setting stays on the clip node's own properties, which the
            // notification shares.
            trigger->clip->audioClipProperties.spatialBlend = 0.0f;
            std::shared_ptr<AudioManagement::AudioClipProperties> properties(trigger->clip,
                                                                             &trigger->clip->audioClipProperties);
            this->Host().TriggerNotification(NotificationPlayAudioClip(std::move(properties), nullptr, 0.0f));
        }
    }
};

// ---- the framework's own selectors ----

namespace selector_detail {
enum class ToggleState { On = 0, Off = 1 };
enum class Quadrant { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
enum class LeaderboardPlace { First = 0, Second = 1, Third = 2, Placed = 3 };
enum class TypeOfEvent { Music = 0, Film = 1, Book = 2, Other = 3 };
enum class BaseImage { common = 0, rare = 1, epic = 2, hard = 3, soft = 4, empty = 5 };
}  // namespace selector_detail

}  // namespace Quorvale::Ui

SYS_ENUM(Quorvale::Ui::selector_detail::ToggleState, "Quorvale.Ui.UiDataStorageNodeSelectorToggle+State", On, Off)
SYS_ENUM(Quorvale::Ui::selector_detail::Quadrant, "Quorvale.Ui.UiDataStorageNodeSelectorQuadrant+Quadrant",
         BottomLeft, TopLeft, TopRight, BottomRight)
SYS_ENUM(Quorvale::Ui::selector_detail::LeaderboardPlace, "Quorvale.Ui.UiDataStorageNodeSelectorLeaderboardPlace+State",
         First, Second, Third, Placed)
SYS_ENUM(Quorvale::Ui::selector_detail::TypeOfEvent, "Quorvale.Ui.UiDataStorageNodeSelectorTypeOfEvent+State",
         Music, Film, Book, Other)
SYS_ENUM(Quorvale::Ui::selector_detail::BaseImage, "Quorvale.Ui.UiDataStorageNodeSelectorBaseImage+State",
         common, rare, epic, hard, soft, empty)

// A concrete selector over a family and an enumeration declared beforehand; `Enumeration` is its
// nested name for the enumeration.
#define QUORVALE_UI_SELECTOR(Name, FullName, Module, Family, Enumeration, EnumType)  \
    class Name : public ::Quorvale::Ui::Family<EnumType> {                           \
    public:                                                                          \
        using Enumeration = EnumType;                                                \
        static void Describe(sys::TypeBuilder<Name>& t) {                            \
            t.Named(FullName, Module).template Base<::Quorvale::Ui::Family<EnumType>>(); \
            t.Factory(&::Quorvale::DataManagement::DataStorageNode::RowFactory<Name>); \
        }                                                                            \
    };

namespace Quorvale::Ui {

QUORVALE_UI_SELECTOR(UiDataStorageNodeSelectorToggle, "Quorvale.Ui.UiDataStorageNodeSelectorToggle", "Quorvale",
                     UiDataStorageNodeSelectorEnumeration, State, selector_detail::ToggleState)
QUORVALE_UI_SELECTOR(UiDataStorageNodeSelectorLeaderboardPlace, "Quorvale.Ui.UiDataStorageNodeSelectorLeaderboardPlace", "Quorvale",
                     UiDataStorageNodeSelectorEnumeration, State, selector_detail::LeaderboardPlace)
QUORVALE_UI_SELECTOR(UiDataStorageNodeSelectorTypeOfEvent, "Quorvale.Ui.UiDataStorageNodeSelectorTypeOfEvent", "Quorvale",
                     UiDataStorageNodeSelectorEnumeration, State, selector_detail::TypeOfEvent)
QUORVALE_UI_SELECTOR(UiDataStorageNodeSelectorBaseImage, "Quorvale.Ui.UiDataStorageNodeSelectorBaseImage", "Quorvale",
                     UiDataStorageNodeSelectorEnumeration, State, selector_detail::BaseImage)

class UiDataStorageNodeSelectorQuadrant : public UiDataStorageNodeSelectorEnumeration<selector_detail::Quadrant> {
public:
    using Quadrant = selector_detail::Quadrant;
    static Quadrant GetQuadrant(bool bottom, bool left) noexcept {
        if (left) return bottom ? Quadrant::BottomLeft : Quadrant::TopLeft;
        return bottom ? Quadrant::BottomRight : Quadrant::TopRight;
    }
    static void Describe(sys::TypeBuilder<UiDataStorageNodeSelectorQuadrant>& t) {
        t.Named("Quorvale.Ui.UiDataStorageNodeSelectorQuadrant", "Quorvale")
            .Base<UiDataStorageNodeSelectorEnumeration<Quadrant>>();
        t.Factory(&DataStorageNode::RowFactory<UiDataStorageNodeSelectorQuadrant>);
    }
};

// Registers the framework's selector classes, so that UI asset files may name them.
void RegisterUiSelectorTypes();

}  // namespace Quorvale::Ui
