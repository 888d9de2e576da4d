/*
 * Drives the interactive nodes: timed animations, button presses, toggles, taps on canvas groups
 * and transforms that copy another's rectangle. Buttons and toggles hand an input to their own
 * action when it has listeners and otherwise send a notification through the host. Animations
 * advance on the regular update and tell their affected nodes when an animator is running. What a
 * node registers or subscribes while in use is undone in its OnShutdown, before the base class
 * shuts down.
 */
#include "framework/ui/nodes/UiInteractionNodes.hpp"

#include <algorithm>
#include <cmath>

#include "framework/audio/NotificationPlayAudioClip.hpp"

namespace Quorvale::Ui {

// ---- animate ----

void UiDataStorageNodeAnimate::Describe(sys::TypeBuilder<UiDataStorageNodeAnimate>& t) {
    t.Named("Quorvale.Ui.UiDataStorageNodeAnimate", "Quorvale").Base<UiDataStorageNode>();
    t.Field("allowDisableObjectState", &UiDataStorageNodeAnimate::allowDisableObjectState);
    t.Field("forwardAudio", &UiDataStorageNodeAnimate::forwardAudio);
    t.Field("backwardAudio", &UiDataStorageNodeAnimate::backwardAudio);
    t.Field("looping", &UiDataStorageNodeAnimate::looping);
    t.Factory(&DataStorageNode::RowFactory<UiDataStorageNodeAnimate>);
}

// The speed is the share of the animation played per unit of time: a length of 2 gives 0.5, so a
// delta of 0.1 at a speed scale of 1 moves the normalized time by 0.05. OnUpdate does nothing
// until this has been called.
void UiDataStorageNodeAnimate::SetAnimationTimeValues(float animationLength) {
    exteriorSetAnimationLength = animationLength;
    // A length of 0 gives an infinite speed: the next tick reaches the end.
    playbackSpeed = 1.0f / animationLength;
    hasHadEssentialValuesSet = true;
}

// The switch reads previousState before it is updated, so it sees the state before the current
// one. After Forward and then End, a call with Backward still finds Forward there and plays
// backwardAudio.
void UiDataStorageNodeAnimate::SetAnimateState(State state) {
    const State old = animateState;
    switch (state) {
        case State::Start:
            normalizedPlaybackTime = 0.0f;
            break;
        case State::End:
            normalizedPlaybackTime = 1.0f;
            break;
        case State::Forward:
            if (previousState == State::Backward) PlayAudio(forwardAudio);
            break;
        case State::Backward:
            if (previousState == State::Forward) PlayAudio(backwardAudio);
            break;
    }
    previousState = old;
    animateState = state;
    if (state != old && !stateHasChangedEvent.Empty()) {
        // Leaving Start backwards or End forwards asks for movement past a limit already reached.
        // Listeners are still told, with true, and by then both state fields hold their new
        // values.
        const bool inconsequential = (old == State::Start && state == State::Backward) ||
                                     (old == State::End && state == State::Forward);
        stateHasChangedEvent.Raise(inconsequential);
    }
}

float UiDataStorageNodeAnimate::NormalizedPlaybackTime() const noexcept {
    if (animateState == State::Start) return 0.0f;
    if (animateState == State::End) return 1.0f;
    return normalizedPlaybackTime;
}

// The state is set before the event is raised, so a listener sees End and may start the animation
// again without its choice being overwritten here.
void UiDataStorageNodeAnimate::ReachedEndOfPlayback() {
    SetAnimateState(State::End);
    reachedEndOfPlaybackEvent.Raise();
}

void UiDataStorageNodeAnimate::ReachedStartOfPlayback() {
    SetAnimateState(State::Start);
    reachedStartOfPlaybackEvent.Raise();
}

// The list holds weak references, so registering does not keep a node alive.
void UiDataStorageNodeAnimate::RegisterAffectedNode(const std::shared_ptr<UiDataStorageNode>& node) {
    affectedNodeList.push_back(node);
    // A node that joins while the counts are raised is counted with the others.
    if (startedAnimators && node) node->StartAnimator();
}

// Only the first matching entry is removed. A node whose animator count is raised gets its
// StopAnimator now, since ReleaseAnimators can no longer reach it once the entry is erased.
void UiDataStorageNodeAnimate::UnregisterAffectedNode(const UiDataStorageNode* node) {
    auto it = std::find_if(affectedNodeList.begin(), affectedNodeList.end(),
                           [node](const std::weak_ptr<UiDataStorageNode>& entry) {
                               auto locked = entry.lock();
                               return locked.get() == node;
                           });
    if (it == affectedNodeList.end()) return;
    if (startedAnimators) {
        if (auto locked = it->lock()) locked->StopAnimator();
    }
    affectedNodeList.erase(it);
}

void UiDataStorageNodeAnimate::OnInitialise() {
    // Nodes filed before this one have registered already; their places are kept.
    UiDataStorageNode::OnInitialise();
    if (!IsRegisteredForUpdate(Execution::UpdateType::Update)) RegisterForUpdate(Execution::UpdateType::Update);
}

// The animators are released while the affected nodes are still listed; otherwise their
// StartAnimator calls would stay unmatched.
void UiDataStorageNodeAnimate::OnShutdown() {
    if (IsRegisteredForUpdate(Execution::UpdateType::Update)) UnregisterForUpdate(Execution::UpdateType::Update);
    ReleaseAnimators();
    reachedEndOfPlaybackEvent.Clear();
    reachedStartOfPlaybackEvent.Clear();
    stateHasChangedEvent.Clear();
    UiDataStorageNode::OnShutdown();
}

// startedAnimators makes this safe to repeat: each round of StartAnimator calls is answered by one
// round of StopAnimator calls.
void UiDataStorageNodeAnimate::ReleaseAnimators() {
    if (!startedAnimators) return;
    for (const auto& entry : affectedNodeList) {
        if (auto node = entry.lock()) node->StopAnimator();
    }
    startedAnimators = false;
}

// Every tick first takes back the StartAnimator calls of the tick before and makes them again only
// while playing. The tick that reaches a limit therefore still counts as running, and the next one
// releases the affected nodes.
Execution::UpdateState UiDataStorageNodeAnimate::OnUpdate() {
    if (!hasHadEssentialValuesSet) return Execution::UpdateState::Updating;
    ReleaseAnimators();
    if (animateState != State::Forward && animateState != State::Backward) return Execution::UpdateState::Updating;
    for (const auto& entry : affectedNodeList) {
        if (auto node = entry.lock()) node->StartAnimator();
    }
    // Set before the time moves, because the limit events raised below may register further nodes,
    // and those must then be started too.
    startedAnimators = true;
    const float step = Host().DeltaTime() * playbackSpeed * animationSpeedScale;
    if (animateState == State::Backward) {
        normalizedPlaybackTime -= step;
        if (normalizedPlaybackTime <= 0.0f) {
            // Going backwards, -0.05 has a floor of -1 and wraps to 0.95, keeping the overshoot so
            // that the loop does not lose time.
            if (looping) normalizedPlaybackTime -= std::floor(normalizedPlaybackTime);
            else ReachedStartOfPlayback();
        }
    } else {
        normalizedPlaybackTime += step;
        if (normalizedPlaybackTime >= 1.0f) {
            // Going forwards, 1.03 wraps to 0.03. Without looping, ReachedEndOfPlayback sets the
            // time to exactly 1.
            if (looping) normalizedPlaybackTime -= std::floor(normalizedPlaybackTime);
            else ReachedEndOfPlayback();
        }
    }
    return Execution::UpdateState::Updating;
}

void UiDataStorageNodeAnimate::PlayAudio(const NodeRef<UiDataStorageNodeAudioClip>& clip) {
    if (!clip) return;
    // A flat sound, not placed in the scene.
    AudioManagement::AudioClipProperties properties = clip->audioClipProperties;
    // Set on the local copy, so the clip node keeps its own blend for other uses.
    properties.spatialBlend = 0.0f;
    Host().TriggerNotification(NotificationPlayAudioClip(properties, nullptr, 0.0f));
}

// ---- button ----

void UiDataStorageNodeButton::Describe(sys::TypeBuilder<UiDataStorageNodeButton>& t) {
    t.Named("Quorvale.Ui.UiDataStorageNodeButton", "Quorvale").Base<UiDataStorageNode>();
    t.Field("singleTouch", &UiDataStorageNodeButton::singleTouch);
    t.Field("backButton", &UiDataStorageNodeButton::backButton);
    t.Field("backButtonMode", &UiDataStorageNodeButton::backButtonMode).EnumAsString();
    t.Field("pressEnabled", &UiDataStorageNodeButton::pressEnabled);
    t.Field("colour", &UiDataStorageNodeButton::colour);
    t.Field("holdDuration", &UiDataStorageNodeButton::holdDuration);
    t.Field("yesAudio", &UiDataStorageNodeButton::yesAudio);
    t.Field("noAudio", &UiDataStorageNodeButton::noAudio);
    t.Factory(&DataStorageNode::RowFactory<UiDataStorageNodeButton>);
}

// A single-touch button that cannot acquire the touch drops the press entirely, without sound or
// action. Listeners on pressedAction replace the notification; they do not run in addition to it.
void UiDataStorageNodeButton::OnPressed() {
    if (singleTouch && !AcquireSingleTouch()) return;
    IUiNodeHost& host = Host();
    if (yesAudio) host.TriggerNotification(NotificationPlayAudioClip(yesAudio->audioClipProperties, nullptr, 0.0f));
    if (!pressedAction.Empty()) {
        pressedAction.Raise();
        return;
    }
    auto self = std::dynamic_pointer_cast<UiDataStorageNodeButton>(SharedNode());
    host.TriggerNotification(UiButtonNotification(self));
}

// Listeners without data hear every press down; those that take data are called only when there is
// some, so they never receive null from here.
void UiDataStorageNodeButton::OnPressedDown(const PointerEventData* data) {
    pressedDownAction.Raise();
    if (data) pressedDownActionWithData.Raise(data);
}

void UiDataStorageNodeButton::OnPressedUp(const PointerEventData* data) {
    pressedUpAction.Raise();
    if (data) pressedUpActionWithData.Raise(data);
}

void UiDataStorageNodeButton::ClearAllActions() {
    ClearPressedActionList();
    ClearHeldActionList();
    ClearPressedDownActionList();
    ClearPressedUpActionList();
}

// The backButton flag only fills in a mode that was left at None; a mode set explicitly wins over
// it.
void UiDataStorageNodeButton::OnAfterRead() {
    if (backButton && backButtonMode == BackButtonMode::None) backButtonMode = BackButtonMode::Back;
}

// ---- toggle ----

void UiDataStorageNodeToggle::OnTickedChanged(bool value) {
    // Stored before anyone is told, so a listener that reads ticked finds the new value.
    ticked.SetValue(value);
    if (!tickedAction.Empty()) {
        tickedAction.Raise(value);
        return;
    }
    auto self = std::dynamic_pointer_cast<UiDataStorageNodeToggle>(SharedNode());
    Host().TriggerNotification(UiToggleNotification(self, value));
}

// ---- canvas groups ----

void UiDataStorageNodeCanvasGroup::OnInitialise() {
    UiDataStorageNode::OnInitialise();
    // The host is remembered so that OnShutdown unsubscribes from the very one subscribed to here.
    subscribedHost_ = &Host();
    subscribedHost_->ValidTapOnUiObjectEvent().Subscribe(this, &UiDataStorageNodeCanvasGroup::OnValidUiTap);
}

void UiDataStorageNodeCanvasGroup::OnShutdown() {
    // Null when nothing was subscribed or a shutdown has already run, which makes a repeated call
    // harmless.
    if (subscribedHost_) {
        subscribedHost_->ValidTapOnUiObjectEvent().Unsubscribe(this, &UiDataStorageNodeCanvasGroup::OnValidUiTap);
        subscribedHost_ = nullptr;
    }
    UiDataStorageNode::OnShutdown();
}

// Works in two steps: the processing listeners judge the tap and report through answer, and each
// report raises validUiTapAction. The callback refers to tap by reference, so a listener must call
// it before returning and not store it.
void UiDataStorageNodeCanvasGroup::OnValidUiTap(const TouchedObjectInfo& tap) {
    if (processValidUiTapAction.Empty() || validUiTapAction.Empty()) return;
    const Answer answer = [this, &tap](bool inside) { validUiTapAction.Raise(inside, tap); };
    processValidUiTapAction.Raise(tap, answer);
}

// Asks the same listeners but collects their answers instead of raising validUiTapAction. One true
// among several is enough: false, true, false gives true. No listener, or none that answers, gives
// false. The callback writes to a local variable, so it too must be called during the raise.
bool UiDataStorageNodeCanvasGroup::CheckValidUiTapOnChild(const TouchedObjectInfo& tap) {
    if (processValidUiTapAction.Empty()) return false;
    bool any = false;
    const Answer answer = [&any](bool inside) { any = any || inside; };
    processValidUiTapAction.Raise(tap, answer);
    return any;
}

// Same pairing of subscription and remembered host as in UiDataStorageNodeCanvasGroup, with
// OnValidTap as the handler.
void UiDataStorageNodeCombinedCanvasGroup::OnInitialise() {
    UiDataStorageNode::OnInitialise();
    subscribedHost_ = &Host();
    subscribedHost_->ValidTapOnUiObjectEvent().Subscribe(this, &UiDataStorageNodeCombinedCanvasGroup::OnValidTap);
}

void UiDataStorageNodeCombinedCanvasGroup::OnShutdown() {
    if (subscribedHost_) {
        subscribedHost_->ValidTapOnUiObjectEvent().Unsubscribe(this, &UiDataStorageNodeCombinedCanvasGroup::OnValidTap);
        subscribedHost_ = nullptr;
    }
    UiDataStorageNode::OnShutdown();
}

// ---- transform ----

void UiDataStorageNodeTransform::Describe(sys::TypeBuilder<UiDataStorageNodeTransform>& t) {
    t.Named("Quorvale.Ui.UiDataStorageNodeTransform", "Quorvale").Base<UiDataStorageNode>();
    t.Field("screenRectangle", &UiDataStorageNodeTransform::screenRectangle);
    t.Field("screenPosition", &UiDataStorageNodeTransform::screenPosition);
    t.Field("rotation", &UiDataStorageNodeTransform::rotation);
    t.Field("screenPositionWeight", &UiDataStorageNodeTransform::screenPositionWeight);
    t.Field("scaleOffset", &UiDataStorageNodeTransform::scaleOffset);
    t.Field("scaleMultiplier", &UiDataStorageNodeTransform::scaleMultiplier);
    t.Factory(&DataStorageNode::RowFactory<UiDataStorageNodeTransform>);
}

// Registering a known id replaces its data but keeps its place: a, b and then a again leaves the
// order a, b. The event is raised each time and only after the map is updated, because followers
// read the rectangle back from this transform.
void UiDataStorageNodeTransform::RegisterInstance(const std::string& instanceId, bool enabled,
                                                  const sys::Vector3& position, const sys::Rect& rectangle) {
    if (instanceId.empty()) return;
    if (!instanceMap.ContainsKey(instanceId)) instanceOrder_.push_back(instanceId);
    instanceMap.SetItem(instanceId, Instance{enabled, position, rectangle});
    registerInstanceEvent.Raise(instanceId, *this);
}

// The map and the order list hold the same ids, so a successful removal from the map guarantees
// that the find succeeds; erasing the end iterator would be undefined. No event is raised, so
// followers keep the last rectangle they copied.
void UiDataStorageNodeTransform::UnregisterInstance(const std::string& instanceId) {
    if (instanceId.empty()) return;
    if (instanceMap.Remove(instanceId)) {
        instanceOrder_.erase(std::find(instanceOrder_.begin(), instanceOrder_.end(), instanceId));
    }
}

const UiDataStorageNodeTransform::Instance& UiDataStorageNodeTransform::FirstInstance() const {
    if (instanceOrder_.empty()) throw sys::InvalidOperationException("Sequence contains no elements");
    return instanceMap.Item(instanceOrder_.front());
}

// Searches in order of registration and leaves instanceId untouched when no instance is enabled.
bool UiDataStorageNodeTransform::TryGetEnabledInstance(std::string& instanceId) const {
    for (const auto& id : instanceOrder_) {
        if (instanceMap.Item(id).enabled) {
            instanceId = id;
            return true;
        }
    }
    return false;
}

// Dropping the old subscription first means that at most one is held. A null follow simply ends
// the following. Nothing is copied here: the rectangle changes when the followed transform next
// registers an instance. The handler captures this, so it has to be unsubscribed before the node
// goes away, which OnShutdown does.
void UiDataStorageNodeTransform::FollowOtherElement(const std::shared_ptr<UiDataStorageNodeTransform>& follow,
                                                    FollowMode mode, const std::string& id) {
    UnfollowOtherElement();
    followTransform = follow;
    followMode = mode;
    followId = id;
    if (follow) {
        followSubscription_ = follow->registerInstanceEvent.Subscribe(
            [this](const std::string& instanceId, UiDataStorageNodeTransform& sender) {
                UpdateFollowOtherElement(instanceId, sender);
            });
    }
}

void UiDataStorageNodeTransform::UnfollowOtherElement() {
    auto followed = followTransform.lock();
    // A followed transform that is gone, or whose event was cleared by its own shutdown, has no
    // subscription left to remove.
    if (followed && !followed->registerInstanceEvent.Empty()) followed->registerInstanceEvent.Unsubscribe(followSubscription_);
    followSubscription_ = {};
    followTransform.reset();
    followId.clear();
}

void UiDataStorageNodeTransform::UpdateFollowOtherElement(const std::string& id, UiDataStorageNodeTransform& transform) {
    if (&transform != followTransform.lock().get()) {
        throw sys::InvalidOperationException("Got and event from a transform that isn't being followed");
    }
    if (followMode != FollowMode::Rectangle) {
        throw sys::ArgumentException("Cannot update transform in this mode: " + sys::EnumToString(followMode));
    }
    // With no followId, an event from any instance copies FirstInstanceRectangle(). With followId
    // b, an event for a is ignored and one for b copies the rectangle of b.
    if (followId.empty()) {
        screenRectangle.SetValue(transform.FirstInstanceRectangle());
    } else if (id == followId) {
        screenRectangle.SetValue(transform.GetInstanceRectangle(id));
    }
}

void UiDataStorageNodeTransform::OnShutdown() {
    UnfollowOtherElement();
    registerInstanceEvent.Clear();
    UiDataStorageNode::OnShutdown();
}

}  // namespace Quorvale::Ui
