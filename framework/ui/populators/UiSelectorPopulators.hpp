#pragma once
// Populators that show what was authored for a selector's current state: one record per state
// string, looked up by exact, case-sensitive equality (the first record of a string wins, except
// for the enable populator, which uses them all). They switch objects on and off, start and stop
// particle systems, play a clip per state, and restyle an image or a text.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/animation/animation.hpp"
#include "engine/core/scene/object.hpp"
#include "engine/core/animation/particles.hpp"
#include "engine/core/scene/ref.hpp"
#include "engine/lang/event.hpp"
#include "engine/ui/graphic.hpp"
#include "framework/collections/generic/HashSet.hpp"
#include "framework/ui/nodes/UiTextNodes.hpp"
#include "framework/ui/nodes/UiValueNodes.hpp"
#include "framework/ui/populators/UiAnimatePopulators.hpp"
#include "framework/ui/populators/UiPopulator.hpp"
#include "framework/ui/populators/ScrollViewSelector.hpp"
#include "framework/ui/selectors/UiDataStorageNodeSelector.hpp"

namespace Quorvale::Ui {

class UiSelectorPopulator : public UiPopulator {
public:
    using ObjectSet = Collections::Generic::HashSet<engine::SceneObject*>;
    using ComponentSet = Collections::Generic::HashSet<engine::Component*>;

    std::shared_ptr<UiDataStorageNodeSelector> selectorData;

    UiDataStorageNode* Node() const override { return selectorData.get(); }
    void Register(std::shared_ptr<UiDataStorageNode> node) override {
        selectorData = CastNode<UiDataStorageNodeSelector>(node);
    }
    bool Setup() override { return selectorData != nullptr; }
    // Called by the template trimmer with the objects about to be destroyed and their components.
    // Only the enable populator implements it; the others raise NotImplementedException.
    virtual void Dereference(const ObjectSet& dereferenceObjectSet, const ComponentSet& componentList);

protected:
    UiSelectorPopulator() = default;
    UiSelectorPopulator(const UiSelectorPopulator&) = default;
    // The selector's current string (none for a generic selector not yet set).
    const std::optional<std::string>& CurrentStateString() const { return selectorData->CurrentStateString(); }
};

// Switches groups of objects on and off; "a|b" shows the objects of both states.
class UiSelectorPopulatorEnable final : public engine::ComponentT<UiSelectorPopulatorEnable, UiSelectorPopulator> {
public:
    struct State {
        std::string state;
        std::vector<engine::Ref<engine::SceneObject>> enableList;
        friend bool operator==(const State&, const State&) = default;
        static void Describe(sys::TypeBuilder<State>& t);
    };

    std::vector<State> stateList;
    std::optional<std::string> previousState;

    // Acts only on a new string: shows the objects of every named state, then hides every other
    // listed object.
    void Refresh() override;
    // Each record's list loses the objects of the set; a list that lost any is rebuilt from a set
    // (first occurrences in order, so repeated entries go too).
    void Dereference(const ObjectSet& dereferenceObjectSet, const ComponentSet& componentList) override;
    void ReplaceAllInstancesOfObjectWith(const engine::SceneObject* replaceObject, engine::SceneObject* withObject);
    static void Describe(sys::TypeBuilder<UiSelectorPopulatorEnable>& t);
};

// Starts the particle systems of the current state (the whole string) and stops every other one.
class UiParticleSelectorActivatePopulator final
    : public engine::ComponentT<UiParticleSelectorActivatePopulator, UiSelectorPopulator> {
public:
    struct State {
        std::string state;
        std::vector<engine::Ref<engine::ParticleSystem>> activateParticleSystemList;
        friend bool operator==(const State&, const State&) = default;
        static void Describe(sys::TypeBuilder<State>& t);
    };

    std::vector<State> stateList;
    std::optional<std::string> previousState;

    void Refresh() override;
    static void Describe(sys::TypeBuilder<UiParticleSelectorActivatePopulator>& t);
};

// Plays a clip per state, on a clip-animation component or through a single-clip animate
// populator, and reports each state's start and end to the selector.
class UiSelectorPopulatorAnimation final : public engine::ComponentT<UiSelectorPopulatorAnimation, UiSelectorPopulator> {
public:
    struct State {
        std::string state;
        std::shared_ptr<engine::AnimationClip> animation;
        friend bool operator==(const State&, const State&) = default;
        static void Describe(sys::TypeBuilder<State>& t);
    };

    std::vector<State> stateList;
    engine::Ref<engine::Animation> animationObject;
    engine::Ref<UiAnimatePopulatorSingleClip> animateSingleClip;
    // The record shown; null when created or when the current string has no record.
    const State* currentState = nullptr;
    bool playing = false;

    UiSelectorPopulatorAnimation() = default;
    // A copy shows nothing yet.
    UiSelectorPopulatorAnimation(const UiSelectorPopulatorAnimation& other);

    // Adds every record's clip under its own name to the component or the single-clip populator;
    // false with neither.
    bool Setup() override;
    void Refresh() override;
    void Shutdown() override;
    static void Describe(sys::TypeBuilder<UiSelectorPopulatorAnimation>& t);

private:
    void OnAnimateStateChanged();
    UiDataStorageNodeAnimate* pendingNode_ = nullptr;
    sys::SubscriptionId pendingCompletion_{};
};

// Restyles one image per state; the image's own sprite and colour otherwise.
class UiSelectorPopulatorImage final : public engine::ComponentT<UiSelectorPopulatorImage, UiSelectorPopulator> {
public:
    struct State {
        std::string state;
        std::shared_ptr<UiDataStorageNodeImage> imageData;
        std::shared_ptr<SpriteValue> spriteValue;
        std::shared_ptr<ColourValue> colourValue;
        bool Valid() const { return imageData != nullptr; }
        friend bool operator==(const State&, const State&) = default;
        static void Describe(sys::TypeBuilder<State>& t);
    };

    engine::Ref<engine::ui::Image> image;
    std::shared_ptr<Sprite> defaultSprite;
    sys::Color defaultColour;
    std::vector<State> stateList;

    // Binds the selector, then points each record at the node of the selector's references with
    // the record's node identifier (an authored record names its image node by identifier).
    void Register(std::shared_ptr<UiDataStorageNode> node) override;
    bool Setup() override;
    // Every frame, without comparing strings.
    void Refresh() override;
    static void Describe(sys::TypeBuilder<UiSelectorPopulatorImage>& t);
};

// The two text populators: a text widget restyled per state from the record's text node.
template <class TNodeText, class TDataValue>
class UiSelectorPopulatorTextCommon : public UiSelectorPopulator {
public:
    class State {
    public:
        virtual ~State() = default;
        std::string state;
        std::shared_ptr<ColourValue> colourValue;
        std::shared_ptr<TNodeText> textData;
        // The record's text: the raw value, or the localised text of the value.
        virtual std::string TextValue() = 0;
        // The element values over the text node's slots, the widget's text and colour as defaults.
        // NullReferenceException for a record without its text node.
        virtual void Initialise(UiSelectorPopulatorTextCommon& selectorText);
        friend bool operator==(const State&, const State&) = default;
    };

    engine::Ref<engine::ui::Text> text;
    std::string defaultText;
    sys::Color defaultColour;

    // The concrete populator's records.
    virtual std::vector<State*> StateList() = 0;

    // Binds the selector, then points each record at the node of the selector's references with
    // its text node's class and identifier (a selector copied for a list element drives the copied
    // text nodes).
    void Register(std::shared_ptr<UiDataStorageNode> node) override;
    bool Setup() override;
    // Every frame: the first record of the current string, else the widget's own text and colour.
    void Refresh() override;

protected:
    UiSelectorPopulatorTextCommon() = default;
    UiSelectorPopulatorTextCommon(const UiSelectorPopulatorTextCommon&) = default;
    // The scene-file members of both kinds: the selector, the text widget and the records.
    template <class T>
    static void DescribeText(sys::TypeBuilder<T>& t, const char* name) {
        t.Named(name, "fw_ui");
        UiPopulator::DescribeNode(t, "selectorData");
        t.Field("text", static_cast<engine::Ref<engine::ui::Text> T::*>(&T::text));
        t.Field("stateList", &T::stateList);
    }
};

class UiSelectorPopulatorText final
    : public engine::ComponentT<UiSelectorPopulatorText,
                                UiSelectorPopulatorTextCommon<UiDataStorageNodeText, UiPopulator::LocalisationValue>> {
public:
    class ConcreteState : public State {
    public:
        std::shared_ptr<LocalisationValue> text;
        std::string TextValue() override { return text->Text(); }
        void Initialise(UiSelectorPopulatorTextCommon& selectorText) override;
        friend bool operator==(const ConcreteState&, const ConcreteState&) = default;
        static void Describe(sys::TypeBuilder<ConcreteState>& t);
    };

    std::vector<ConcreteState> stateList;
    std::vector<State*> StateList() override;
    static void Describe(sys::TypeBuilder<UiSelectorPopulatorText>& t);
};

class UiSelectorPopulatorRawText final
    : public engine::ComponentT<UiSelectorPopulatorRawText,
                                UiSelectorPopulatorTextCommon<UiDataStorageNodeRawText, UiPopulator::StringValue>> {
public:
    class ConcreteState : public State {
    public:
        std::shared_ptr<StringValue> text;
        std::string TextValue() override { return text->Value(); }
        void Initialise(UiSelectorPopulatorTextCommon& selectorText) override;
        friend bool operator==(const ConcreteState&, const ConcreteState&) = default;
        static void Describe(sys::TypeBuilder<ConcreteState>& t);
    };

    std::vector<ConcreteState> stateList;
    std::vector<State*> StateList() override;
    static void Describe(sys::TypeBuilder<UiSelectorPopulatorRawText>& t);
};

// Scrolls a list to the locator the current state names; a request the scroll view selector is not
// ready for is repeated each frame until it is accepted.
class UiSelectorPopulatorScrollView final : public engine::ComponentT<UiSelectorPopulatorScrollView, UiSelectorPopulator> {
public:
    engine::Ref<ScrollViewSelector> scrollViewSelector;
    std::optional<std::string> previousState;

    UiSelectorPopulatorScrollView() = default;
    // A copy has no subscription of its own until its set-up.
    UiSelectorPopulatorScrollView(const UiSelectorPopulatorScrollView& other);

    // The base and the scroll view selector; subscribes OnStateSet to the node's stateSetAction.
    bool Setup() override;
    void Refresh() override;
    void Shutdown() override;
    // Every state set, even of the same string, scrolls again.
    void OnStateSet() { previousState.reset(); }
    static void Describe(sys::TypeBuilder<UiSelectorPopulatorScrollView>& t);

private:
    UiDataStorageNodeSelector* subscribedNode_ = nullptr;
    sys::SubscriptionId stateSetSubscription_{};
};

extern template class UiSelectorPopulatorTextCommon<UiDataStorageNodeText, UiPopulator::LocalisationValue>;
extern template class UiSelectorPopulatorTextCommon<UiDataStorageNodeRawText, UiPopulator::StringValue>;

}  // namespace Quorvale::Ui
