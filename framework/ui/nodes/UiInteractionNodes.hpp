/*
 * Connects widget callbacks to game code through plain data nodes. A binding calls an On...
 * operation on a node, which writes the new value into a value slot where there is one and raises
 * the matching event for the subscribers. The static Describe functions give the type system the
 * stored name and base of a row type, its fields and the factory that makes a row. Links between
 * nodes are NodeRef when they are read from the asset and own their target, and weak pointers when
 * they arise at run time. DropReferences lets go of the owning links.
 */
#pragma once
// What moves and what the player touches: the animate node that plays a normalised time and
// drives other nodes' animation, sounds, buttons, toggles, sliders, scroll views, canvas groups and
// transform nodes. The widget bindings call the On... operations; game code subscribes to the
// events.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/content/content.hpp"
#include "engine/lang/enum.hpp"
#include "framework/audio/AudioClipProperties.hpp"
#include "framework/collections/generic/Dictionary.hpp"
#include "framework/core/notifications/BaseNotification.hpp"
#include "framework/ui/nodes/UiDataStorageNode.hpp"

namespace engine::ui {
// A forward declaration is enough because the nodes handle pointer data by pointer alone; a member
// or parameter that held it by value would need the full engine header here.
class PointerEventData;
}

namespace Quorvale::Ui {

// The pointer data of a widget event; the nodes only pass it on.
using PointerEventData = engine::ui::PointerEventData;

// A sound is a row of its own, so that several buttons and animations of one asset can refer to
// the same clip instead of each holding a copy of its properties.
class UiDataStorageNodeAudioClip : public UiDataStorageNode {
public:
    AudioManagement::AudioClipProperties audioClipProperties;

    static void Describe(sys::TypeBuilder<UiDataStorageNodeAudioClip>& t) {
        t.Named("Quorvale.Ui.UiDataStorageNodeAudioClip", "Quorvale").Base<UiDataStorageNode>();
        t.Field("audioClipProperties", &UiDataStorageNodeAudioClip::audioClipProperties);
        // The factory is instantiated for this exact class. A derived row type registers its own,
        // as the draggable button does although its base already has one.
        t.Factory(&DataStorageNode::RowFactory<UiDataStorageNodeAudioClip>);
    }
};

// Holds the playback position, direction and speed of one animation together with the nodes that
// depend on it. Other nodes read the position through NormalizedPlaybackTime; the counting number
// text, for example, uses it as the fraction between its start and target values.
class UiDataStorageNodeAnimate : public UiDataStorageNode {
public:
    enum class State { Start = 0, Forward = 1, End = 2, Backward = 3 };

    sys::Event<> reachedEndOfPlaybackEvent;
    sys::Event<> reachedStartOfPlaybackEvent;
    sys::Event<bool> stateHasChangedEvent;  // inconsequential
    BooleanValue allowDisableObjectState;
    // An owning reference, like backwardAudio: the clip stays alive until DropReferences resets
    // it.
    NodeRef<UiDataStorageNodeAudioClip> forwardAudio;
    NodeRef<UiDataStorageNodeAudioClip> backwardAudio;
    bool hasHadEssentialValuesSet = false;
    float normalizedPlaybackTime = 0.0f;
    // The length is handed in from outside through SetAnimationTimeValues and is zero until then.
    // A counting text passes a length that it works out from its own duration and range.
    float exteriorSetAnimationLength = 0.0f;
    float playbackSpeed = 0.0f;
    bool startedAnimators = false;
    State animateState = State::Start;
    State previousState = State::Start;
    bool looping = false;
    float animationSpeedScale = 1.0f;
    // Not owned: the nodes unregister at their shutdown.
    std::vector<std::weak_ptr<UiDataStorageNode>> affectedNodeList;

    void SetAnimationTimeValues(float animationLength);
    State AnimateState() const noexcept { return animateState; }
    void SetAnimateState(State state);
    float NormalizedPlaybackTime() const noexcept;
    // Stores the time as given: no clamping, no change of state and no event. The caller has to
    // keep it within the normalised range.
    void SetNormalizedPlaybackTime(float time) noexcept { normalizedPlaybackTime = time; }
    float AnimationLength() const noexcept { return exteriorSetAnimationLength; }
    float animationTimeScale() const noexcept { return animationSpeedScale; }
    void SetAnimationTimeScale(float scale) noexcept { animationSpeedScale = scale; }
    void ReachedEndOfPlayback();
    void ReachedStartOfPlayback();
    // A node listed twice is counted twice.
    void RegisterAffectedNode(const std::shared_ptr<UiDataStorageNode>& node);
    // Takes a plain pointer so that a node can pass itself during its own shutdown, without
    // needing a shared_ptr to itself.
    void UnregisterAffectedNode(const UiDataStorageNode* node);

    void OnInitialise() override;
    void OnShutdown() override;
    // NodeRef is a shared_ptr, so nodes that refer to each other in a ring would keep one another
    // alive. Resetting the references here breaks such a ring, and a new NodeRef member has to be
    // reset here as well. The affected nodes need no such step because they are held weakly.
    void DropReferences() override {
        UiDataStorageNode::DropReferences();
        forwardAudio.reset();
        backwardAudio.reset();
    }
    // The per-frame tick.
    Execution::UpdateState OnUpdate() override;

    static void Describe(sys::TypeBuilder<UiDataStorageNodeAnimate>& t);

private:
    void ReleaseAnimators();
    void PlayAudio(const NodeRef<UiDataStorageNodeAudioClip>& clip);
};

class UiButtonNotification;

// Turns widget presses, releases and holds into events. It implements the serialisation hooks
// because a stored row may still carry the older flag, which can only be converted when the fields
// have been read.
class UiDataStorageNodeButton : public UiDataStorageNode, public engine::ISerialisationHooks {
public:
    enum class BackButtonMode { None = 0, Back = 1, BackOnly = 2 };

    bool singleTouch = true;
    bool backButton = false;
    BackButtonMode backButtonMode = BackButtonMode::None;
    BooleanValue pressEnabled;
    ColourValue colour;
    FloatValue holdDuration;
    NodeRef<UiDataStorageNodeAudioClip> yesAudio;
    NodeRef<UiDataStorageNodeAudioClip> noAudio;
    sys::Event<> pressedAction;
    sys::Event<> pressedDownAction;
    sys::Event<> pressedUpAction;
    sys::Event<> heldAction;
    // The two WithData events carry the pointer data for subscribers that need it; the plain
    // events above spare the others an argument they would ignore.
    sys::Event<const PointerEventData*> pressedUpActionWithData;
    sys::Event<const PointerEventData*> pressedDownActionWithData;

    void OnPressed();
    void OnPressedDown(const PointerEventData* data);
    void OnPressedUp(const PointerEventData* data);
    // Looks at neither pressEnabled nor holdDuration, so the caller decides when a hold is
    // complete and allowed before it calls this.
    void OnHeld() { heldAction.Raise(); }
    // The claim is kept by the host and not by this button, which is why the method can be const
    // and why buttons on the same host compete for one touch.
    bool AcquireSingleTouch() const { return Host().AcquireSingleTouch(); }
    // Each of these Clear operations removes all handlers of its one event, including those that
    // other code subscribed. The WithData events are separate and keep their handlers.
    void ClearPressedActionList() { pressedAction.Clear(); }
    void ClearHeldActionList() { heldAction.Clear(); }
    void ClearPressedDownActionList() { pressedDownAction.Clear(); }
    void ClearPressedUpActionList() { pressedUpAction.Clear(); }
    void ClearAllActions();
    // Releases the two clips after the base has released its own references. A subclass with
    // further NodeRef members extends this in the same way.
    void DropReferences() override {
        UiDataStorageNode::DropReferences();
        yesAudio.reset();
        noAudio.reset();
    }

    // The hook interface asks for this operation, but a button has nothing to prepare before it is
    // stored.
    void OnBeforeStore() override {}
    // The older back-button flag becomes the mode.
    void OnAfterRead() override;

    static void Describe(sys::TypeBuilder<UiDataStorageNodeButton>& t);
};

// A button that also reports drags. Its stored fields come from the button's description through
// Base, so it registers just its own name and factory.
class UiDataStorageNodeDraggableButton : public UiDataStorageNodeButton {
public:
    sys::Event<const PointerEventData*> dragAction;
    // Passes the pointer on unchecked and keeps no copy; a null reaches the handlers as null.
    void OnDrag(const PointerEventData* data) { dragAction.Raise(data); }
    static void Describe(sys::TypeBuilder<UiDataStorageNodeDraggableButton>& t) {
        t.Named("Quorvale.Ui.UiDataStorageNodeDraggableButton", "Quorvale").Base<UiDataStorageNodeButton>();
        t.Factory(&DataStorageNode::RowFactory<UiDataStorageNodeDraggableButton>);
    }
};

// The ticked slot is stored with the row, while tickedAction exists at run time only and starts
// without subscribers.
class UiDataStorageNodeToggle : public UiDataStorageNode {
public:
    BooleanValue ticked;
    sys::Event<bool> tickedAction;
    void OnTickedChanged(bool value);
    static void Describe(sys::TypeBuilder<UiDataStorageNodeToggle>& t) {
        t.Named("Quorvale.Ui.UiDataStorageNodeToggle", "Quorvale").Base<UiDataStorageNode>();
        t.Field("ticked", &UiDataStorageNodeToggle::ticked);
        t.Factory(&DataStorageNode::RowFactory<UiDataStorageNodeToggle>);
    }
};

// Keeps the limits and the current value in separate slots. Nothing in this class forces the value
// to lie between the limits or the minimum to lie below the maximum.
class UiDataStorageNodeSlider : public UiDataStorageNode {
public:
    BooleanValue pressEnabled;
    FloatValue maximumValue;
    FloatValue minimumValue;
    FloatValue value;
    sys::Event<float> valueChangedAction;
    // The slot is written before the event is raised, so a handler that reads value sees the new
    // number. When the slider moves to 0.75, value already holds 0.75 as the handlers receive
    // 0.75. The number is not clamped here.
    void OnSliderChanged(float newValue) {
        value.SetValue(newValue);
        if (!valueChangedAction.Empty()) valueChangedAction.Raise(newValue);
    }
    static void Describe(sys::TypeBuilder<UiDataStorageNodeSlider>& t) {
        t.Named("Quorvale.Ui.UiDataStorageNodeSlider", "Quorvale").Base<UiDataStorageNode>();
        t.Field("pressEnabled", &UiDataStorageNodeSlider::pressEnabled);
        t.Field("maximumValue", &UiDataStorageNodeSlider::maximumValue);
        t.Field("minimumValue", &UiDataStorageNodeSlider::minimumValue);
        t.Field("value", &UiDataStorageNodeSlider::value);
        t.Factory(&DataStorageNode::RowFactory<UiDataStorageNodeSlider>);
    }
};

// The scroll axes and interactivity are value slots, whereas resetNormalizedPosition is a plain
// flag stored in the row.
class UiDataStorageNodeScrollView : public UiDataStorageNode {
public:
    sys::Event<> startedScrolling;
    bool resetNormalizedPosition = false;
    BooleanValue interactable;
    BooleanValue horizontal;
    BooleanValue vertical;
    void OnStartedScrolling() { startedScrolling.Raise(); }
    static void Describe(sys::TypeBuilder<UiDataStorageNodeScrollView>& t) {
        t.Named("Quorvale.Ui.UiDataStorageNodeScrollView", "Quorvale").Base<UiDataStorageNode>();
        t.Field("resetNormalizedPosition", &UiDataStorageNodeScrollView::resetNormalizedPosition);
        t.Field("interactable", &UiDataStorageNodeScrollView::interactable);
        t.Field("horizontal", &UiDataStorageNodeScrollView::horizontal);
        t.Field("vertical", &UiDataStorageNodeScrollView::vertical);
        t.Factory(&DataStorageNode::RowFactory<UiDataStorageNodeScrollView>);
    }
};

// Reports taps in relation to a group of widgets. One event tells subscribers the outcome of a
// tap, the other asks them to judge it.
class UiDataStorageNodeCanvasGroup : public UiDataStorageNode {
public:
    using Answer = std::function<void(bool)>;
    sys::Event<bool, const TouchedObjectInfo&> validUiTapAction;
    // A question in the form of an event. Handlers have no return value, so they receive a
    // callback and give their bool through it.
    sys::Event<const TouchedObjectInfo&, const Answer&> processValidUiTapAction;
    BooleanValue interactable;
    BooleanValue blocksRaycasts;
    BooleanValue ignoreParentGroups;

    void OnInitialise() override;
    void OnShutdown() override;
    void OnValidUiTap(const TouchedObjectInfo& tap);
    bool CheckValidUiTapOnChild(const TouchedObjectInfo& tap);

    static void Describe(sys::TypeBuilder<UiDataStorageNodeCanvasGroup>& t) {
        t.Named("Quorvale.Ui.UiDataStorageNodeCanvasGroup", "Quorvale").Base<UiDataStorageNode>();
        t.Field("interactable", &UiDataStorageNodeCanvasGroup::interactable);
        t.Field("blocksRaycasts", &UiDataStorageNodeCanvasGroup::blocksRaycasts);
        t.Field("ignoreParentGroups", &UiDataStorageNodeCanvasGroup::ignoreParentGroups);
        t.Factory(&DataStorageNode::RowFactory<UiDataStorageNodeCanvasGroup>);
    }

private:
    // Does not own the host and starts as null; this member does not keep the host alive.
    IUiNodeHost* subscribedHost_ = nullptr;
};

// Stores no fields of its own. It splits a tap result into two events, one for taps on the
// combined groups and one for taps elsewhere, so that subscribers need not test a flag.
class UiDataStorageNodeCombinedCanvasGroup : public UiDataStorageNode {
public:
    sys::Event<> onCanvasGroupCombinedClicked;
    sys::Event<> onOutsideCanvasGroupClicked;
    sys::Event<const TouchedObjectInfo&> validTapOnUiObjectEventForPopulator;

    void OnInitialise() override;
    void OnShutdown() override;
    void OnValidTap(const TouchedObjectInfo& tap) {
        if (!validTapOnUiObjectEventForPopulator.Empty()) validTapOnUiObjectEventForPopulator.Raise(tap);
    }
    // Raises exactly one of the two events per call: true gives onCanvasGroupCombinedClicked,
    // false gives onOutsideCanvasGroupClicked.
    void OnValidUiTap(bool hasTouchedCurrentGroup) {
        if (hasTouchedCurrentGroup) onCanvasGroupCombinedClicked.Raise();
        else onOutsideCanvasGroupClicked.Raise();
    }

    static void Describe(sys::TypeBuilder<UiDataStorageNodeCombinedCanvasGroup>& t) {
        t.Named("Quorvale.Ui.UiDataStorageNodeCombinedCanvasGroup", "Quorvale").Base<UiDataStorageNode>();
        t.Factory(&DataStorageNode::RowFactory<UiDataStorageNodeCombinedCanvasGroup>);
    }

private:
    IUiNodeHost* subscribedHost_ = nullptr;
};

// Tracks where the on-screen instances of an element are, each under a text id, and can follow
// another transform node. The node's own screen slots are separate from the per-instance data.
class UiDataStorageNodeTransform : public UiDataStorageNode {
public:
    enum class FollowMode { Rectangle = 0 };
    // A default instance is disabled, so it does not count as enabled until it is registered that
    // way.
    struct Instance {
        bool enabled = false;
        sys::Vector3 position;
        sys::Rect rectangle;
    };

    RectangleValue screenRectangle;
    Vector3Value screenPosition;
    FloatValue rotation;
    float screenPositionWeight = 1.0f;
    engine::Ref<engine::SceneObject> scaleCamera;
    sys::Vector3 scaleOffset;
    float scaleMultiplier = 0.0f;
    // Carries the instance id and the transform node, the same pair of arguments that
    // UpdateFollowOtherElement takes.
    sys::Event<const std::string&, UiDataStorageNodeTransform&> registerInstanceEvent;
    // Registration order is kept alongside: the framework dictionary does not promise it after removals.
    Collections::Generic::Dictionary<std::string, Instance> instanceMap;
    // Weak: the followed node may be removed first.
    std::weak_ptr<UiDataStorageNodeTransform> followTransform;
    FollowMode followMode = FollowMode::Rectangle;
    std::string followId;

    void RegisterInstance(const std::string& instanceId, bool enabled, const sys::Vector3& position, const sys::Rect& rectangle);
    void UnregisterInstance(const std::string& instanceId);
    int InstanceCount() const { return static_cast<int>(instanceOrder_.size()); }
    const Instance& FirstInstance() const;
    // This and the next two accessors go through FirstInstance and share its behaviour when
    // nothing is registered; test InstanceCount first if that can happen.
    bool FirstInstanceEnabled() const { return FirstInstance().enabled; }
    sys::Vector3 FirstInstancePosition() const { return FirstInstance().position; }
    sys::Rect FirstInstanceRectangle() const { return FirstInstance().rectangle; }
    // The three lookups by id call Item without testing for the id, so callers pass one that is
    // registered. The results are copies and do not follow later changes.
    bool GetInstanceEnabled(const std::string& instanceId) const { return instanceMap.Item(instanceId).enabled; }
    sys::Vector3 GetInstancePosition(const std::string& instanceId) const { return instanceMap.Item(instanceId).position; }
    sys::Rect GetInstanceRectangle(const std::string& instanceId) const { return instanceMap.Item(instanceId).rectangle; }
    bool TryGetEnabledInstance(std::string& instanceId) const;
    // Runs the same search as TryGetEnabledInstance and drops the id, so the two cannot disagree.
    bool HasEnabledInstance() const {
        std::string unused;
        return TryGetEnabledInstance(unused);
    }
    void FollowOtherElement(const std::shared_ptr<UiDataStorageNodeTransform>& follow, FollowMode mode,
                            const std::string& id);
    void UnfollowOtherElement();
    void UpdateFollowOtherElement(const std::string& id, UiDataStorageNodeTransform& transform);

    void OnShutdown() override;

    static void Describe(sys::TypeBuilder<UiDataStorageNodeTransform>& t);

private:
    // The ids of instanceMap in registration order. Both containers have to change together:
    // InstanceCount reads the length of this list while the lookups by id use the map, so an id
    // present in just one of them would make the answers disagree.
    std::vector<std::string> instanceOrder_;
    // Value-initialised, so a node that has never followed another holds a defined id and not an
    // indeterminate one.
    sys::SubscriptionId followSubscription_{};
};

// Shares ownership of the button, which therefore outlives the notification even if its asset is
// released in the meantime. The const member fixes the subject after construction.
class UiButtonNotification : public BaseNotification {
public:
    explicit UiButtonNotification(std::shared_ptr<UiDataStorageNodeButton> button) : Data(std::move(button)) {}
    const std::shared_ptr<UiDataStorageNodeButton> Data;
};

// Ticked is a snapshot taken when the notification is made; the toggle behind Data may have
// changed again by the time a receiver looks.
class UiToggleNotification : public BaseNotification {
public:
    UiToggleNotification(std::shared_ptr<UiDataStorageNodeToggle> toggle, bool ticked)
        : Data(std::move(toggle)), Ticked(ticked) {}
    const std::shared_ptr<UiDataStorageNodeToggle> Data;
    const bool Ticked;
};

}  // namespace Quorvale::Ui

// These registrations stand outside the namespace and so use full names. Enumerators are listed by
// name, which means that one added to an enum above has to be added here too.
SYS_ENUM(Quorvale::Ui::UiDataStorageNodeAnimate::State, "Quorvale.Ui.UiDataStorageNodeAnimate+State", Start, Forward,
         End, Backward)
SYS_ENUM(Quorvale::Ui::UiDataStorageNodeButton::BackButtonMode, "Quorvale.Ui.UiDataStorageNodeButton+BackButtonMode",
         None, Back, BackOnly)
SYS_ENUM(Quorvale::Ui::UiDataStorageNodeTransform::FollowMode, "Quorvale.Ui.UiDataStorageNodeTransform+FollowMode",
         Rectangle)
