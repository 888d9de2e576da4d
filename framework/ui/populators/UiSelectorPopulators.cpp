/*
 * Turns a selector's current state string into visible changes on objects, particle systems,
 * clips, images, texts and scroll views. Register binds the selector node, Setup checks the
 * references and prepares what Refresh needs, and Refresh then reads the string and applies it.
 * Refresh uses selectorData without a check, so it may run only after a successful Setup. The
 * enable, particle and scroll view populators remember the last string they handled, while image
 * and text apply their values on every call. Populators that subscribe to a node let go of it in
 * Shutdown.
 */
#include "framework/ui/populators/UiSelectorPopulators.hpp"

#include <algorithm>
#include <string_view>

#include "engine/lang/errors.hpp"

namespace Quorvale::Ui {

void UiSelectorPopulator::Dereference(const ObjectSet&, const ComponentSet&) { throw sys::NotImplementedException(); }

namespace {

// The first record whose state is the string; null for none (and for no string).
template <class TRecord>
TRecord* FirstRecord(std::vector<TRecord>& records, const std::optional<std::string>& current) {
    if (!current) return nullptr;
    // The result points into the vector. The animation populator keeps it between calls as
    // currentState, so its stateList must not be resized or reassigned while a record is current.
    for (TRecord& record : records)
        if (record.state == *current) return &record;
    return nullptr;
}

// A record's node becomes the node of the selector's references with its class and identifier,
// so that a selector copied for a list element drives the copied nodes.
template <class TNode>
void BindToReference(const UiDataStorageNodeSelector& selector, std::shared_ptr<TNode>& node) {
    if (!node) return;
    for (const auto& reference : selector.referenceList) {
        auto typed = std::dynamic_pointer_cast<TNode>(static_cast<const std::shared_ptr<UiDataStorageNode>&>(reference));
        // The loop goes on after a match, so the last of several references with the same class
        // and identifier wins. With no match the record keeps the node it had.
        if (typed && typed->identifier == node->identifier) node = typed;
    }
}

// The names of "a|b|c"; none for no string.
std::vector<std::string_view> SplitStates(const std::optional<std::string>& current) {
    std::vector<std::string_view> names;
    if (!current) return names;
    // The views point into the selector's string and hold no copy. Refresh has finished with them
    // before it switches the first object.
    std::string_view rest = *current;
    for (;;) {
        std::size_t bar = rest.find('|');
        // For "a|b" the bar is at 1, so "a" is added and "b" remains; the next search finds no
        // bar, substr takes the whole rest, and the loop ends after "b".
        names.push_back(rest.substr(0, bar));
        if (bar == std::string_view::npos) break;
        rest.remove_prefix(bar + 1);
    }
    return names;
}

template <class T>
bool Contains(const std::vector<T*>& items, const T* item) {
    return std::find(items.begin(), items.end(), item) != items.end();
}

}  // namespace

// ---- enable ----

void UiSelectorPopulatorEnable::Refresh() {
    const std::optional<std::string>& current = CurrentStateString();
    // previousState starts without a value, so the objects keep their authored state until the
    // selector first has a string. If the string is later removed, no name matches and every
    // listed object is hidden.
    if (current == previousState) return;
    const std::vector<std::string_view> names = SplitStates(current);
    // An object may be listed under several states, so the shown ones are collected before
    // anything is hidden. With a: X, Y and b: Y, Z, the string "a" shows X and Y and hides only Z,
    // although Y is also listed under b.
    std::vector<engine::SceneObject*> shown;
    for (const State& record : stateList) {
        if (std::find(names.begin(), names.end(), record.state) == names.end()) continue;
        for (const auto& object : record.enableList)
            if (object && !Contains(shown, object.get())) shown.push_back(object.get());
    }
    for (engine::SceneObject* object : shown) object->SetActive(true);
    for (const State& record : stateList)
        for (const auto& object : record.enableList)
            if (object && !Contains(shown, object.get())) object->SetActive(false);
    previousState = current;
}

void UiSelectorPopulatorEnable::Dereference(const ObjectSet& dereferenceObjectSet, const ComponentSet&) {
    for (State& record : stateList) {
        // As a set would keep them: first occurrences in order, without the dereferenced objects.
        std::vector<engine::Ref<engine::SceneObject>> kept;
        std::vector<const engine::SceneObject*> seen;
        for (const auto& object : record.enableList) {
            const engine::SceneObject* target = object.get();
            if (std::find(seen.begin(), seen.end(), target) != seen.end()) continue;
            seen.push_back(target);
            // Empty entries are not looked up in the set; the first one in a list is kept and
            // later ones count as repeats.
            if (target && dereferenceObjectSet.Contains(const_cast<engine::SceneObject*>(target))) continue;
            kept.push_back(object);
        }
        // For the list A, B, A with B in the set, kept holds one entry against three, so it
        // replaces the list. A dropped repeat alone also makes the sizes differ.
        if (kept.size() != record.enableList.size()) record.enableList = std::move(kept);
    }
}

void UiSelectorPopulatorEnable::ReplaceAllInstancesOfObjectWith(const engine::SceneObject* replaceObject,
                                                                engine::SceneObject* withObject) {
    // Only the references change here. No object is switched, and Refresh applies the new one at
    // the next change of string.
    for (State& record : stateList)
        for (auto& object : record.enableList)
            if (object.get() == replaceObject) object = engine::Ref<engine::SceneObject>(withObject);
}

// ---- particles ----

void UiParticleSelectorActivatePopulator::Refresh() {
    const std::optional<std::string>& current = CurrentStateString();
    if (current == previousState) return;
    // Remembers what was started, because another record may list the same system and the stop
    // pass below would end it again.
    std::vector<engine::ParticleSystem*> started;
    if (const State* record = FirstRecord(stateList, current)) {
        for (const auto& system : record->activateParticleSystemList)
            if (system) {
                system->Play();
                started.push_back(system.get());
            }
    }
    for (const State& record : stateList)
        for (const auto& system : record.activateParticleSystemList)
            if (system && !Contains(started, system.get())) system->Stop();
    previousState = current;
}

// ---- animation ----

UiSelectorPopulatorAnimation::UiSelectorPopulatorAnimation(const UiSelectorPopulatorAnimation& other)
    : ComponentT(other),
      stateList(other.stateList),
      animationObject(other.animationObject),
      animateSingleClip(other.animateSingleClip) {}

bool UiSelectorPopulatorAnimation::Setup() {
    if (!UiSelectorPopulator::Setup()) return false;
    // A record without its clip fails the set-up: clips are authored with their states.
    for (const State& record : stateList)
        if (!record.animation) throw sys::NullReferenceException();
    if (animationObject) {
        for (const State& record : stateList) animationObject->AddClip(record.animation, record.animation->name());
    } else if (animateSingleClip) {
        for (const State& record : stateList) animateSingleClip->AddClip(record.animation, record.animation->name());
    } else {
        return false;
    }
    return true;
}

void UiSelectorPopulatorAnimation::Refresh() {
    const std::optional<std::string>& current = CurrentStateString();
    // A clip starts only when the string leaves the current record's state, so an unchanged string
    // does not restart it. While no record matches, the lookup is repeated on each call.
    if (!currentState || !current || currentState->state != *current) {
        currentState = FirstRecord(stateList, current);
        if (currentState) {
            selectorData->OnStateStarted(currentState->state);
            if (animateSingleClip) {
                animateSingleClip->SetClip(currentState->animation);
                // The end is the animate node's first state change after the clip was set; one
                // pending report covers any number of clips set before it.
                UiDataStorageNodeAnimate* node = animateSingleClip->AnimationDataStorageNode();
                if (node && !pendingNode_) {
                    pendingNode_ = node;
                    // The handler captures this, so Shutdown has to remove it if the event has not
                    // fired by then.
                    pendingCompletion_ = node->stateHasChangedEvent.Subscribe([this](bool) { OnAnimateStateChanged(); });
                }
            } else {
                animationObject->SetClip(currentState->animation);
                animationObject->Play(engine::PlayMode::StopAll);
                playing = true;
            }
        }
    }
    // The end is found by polling, and the flag limits it to one report. If state a gives way to b
    // before its clip ends, the selector hears a start, b start and b complete, but no completion
    // of a.
    if (playing && animationObject && !animationObject->isPlaying()) {
        playing = false;
        if (currentState) selectorData->OnStateComplete(currentState->state);
    }
}

void UiSelectorPopulatorAnimation::OnAnimateStateChanged() {
    // Works once per subscription: clearing pendingNode_ lets the next clip subscribe again. The
    // state reported is the one current when the event fires.
    if (pendingNode_) pendingNode_->stateHasChangedEvent.Unsubscribe(pendingCompletion_);
    pendingNode_ = nullptr;
    if (currentState && selectorData) selectorData->OnStateComplete(currentState->state);
}

void UiSelectorPopulatorAnimation::Shutdown() {
    if (pendingNode_) pendingNode_->stateHasChangedEvent.Unsubscribe(pendingCompletion_);
    pendingNode_ = nullptr;
}

// ---- image ----

void UiSelectorPopulatorImage::Register(std::shared_ptr<UiDataStorageNode> node) {
    UiSelectorPopulator::Register(std::move(node));
    // Without a selector there are no references to bind to, and Setup will return false.
    if (!selectorData) return;
    for (State& record : stateList) BindToReference(*selectorData, record.imageData);
}

bool UiSelectorPopulatorImage::Setup() {
    if (!UiSelectorPopulator::Setup() || !image) return false;
    // Taken before Refresh first restyles the image, since the widget's own look is the fallback.
    // An empty sprite name is kept as null, which Refresh turns back into an empty name.
    defaultSprite = image->sprite().empty() ? nullptr : std::make_shared<Sprite>(image->sprite());
    defaultColour = image->color();
    for (State& record : stateList) {
        if (!record.Valid()) continue;
        record.spriteValue = std::make_shared<SpriteValue>(SlotOf(record.imageData, &UiDataStorageNodeImage::sprite), defaultSprite);
        record.colourValue = std::make_shared<ColourValue>(SlotOf(record.imageData, &UiDataStorageNodeImage::colour), defaultColour);
    }
    return true;
}

void UiSelectorPopulatorImage::Refresh() {
    const State* record = FirstRecord(stateList, CurrentStateString());
    // Valid() guards the element values, which Setup creates only for records that have an image
    // node.
    const bool shown = record && record->Valid();
    const std::shared_ptr<Sprite>& sprite = shown ? record->spriteValue->Value() : defaultSprite;
    image->SetSprite(sprite ? sprite->name : std::string());
    image->SetColor(shown ? record->colourValue->Value() : defaultColour);
}

// ---- scroll view ----

UiSelectorPopulatorScrollView::UiSelectorPopulatorScrollView(const UiSelectorPopulatorScrollView& other)
    : ComponentT(other), scrollViewSelector(other.scrollViewSelector) {}

bool UiSelectorPopulatorScrollView::Setup() {
    if (!UiSelectorPopulator::Setup() || !scrollViewSelector) return false;
    // Kept apart from selectorData because a later Register may replace that, and Shutdown must
    // unsubscribe from the node that was subscribed to.
    subscribedNode_ = selectorData.get();
    stateSetSubscription_ = selectorData->stateSetAction.Subscribe([this] { OnStateSet(); });
    return true;
}

void UiSelectorPopulatorScrollView::Shutdown() {
    if (subscribedNode_) subscribedNode_->stateSetAction.Unsubscribe(stateSetSubscription_);
    subscribedNode_ = nullptr;
}

void UiSelectorPopulatorScrollView::Refresh() {
    const std::optional<std::string>& id = CurrentStateString();
    if (id == previousState || !id) return;
    // The string is remembered only once Select accepts it. After a refusal previousState still
    // differs, so the next Refresh asks again.
    if (scrollViewSelector->Select(*id)) previousState = id;
}

// ---- texts ----

template <class TNodeText, class TDataValue>
void UiSelectorPopulatorTextCommon<TNodeText, TDataValue>::State::Initialise(UiSelectorPopulatorTextCommon& selectorText) {
    if (!textData) throw sys::NullReferenceException();
    colourValue = std::make_shared<ColourValue>(SlotOf(textData, &UiDataStorageNodeTextCommon::colour), selectorText.defaultColour);
}

template <class TNodeText, class TDataValue>
void UiSelectorPopulatorTextCommon<TNodeText, TDataValue>::Register(std::shared_ptr<UiDataStorageNode> node) {
    UiSelectorPopulator::Register(std::move(node));
    if (!selectorData) return;
    for (State* record : StateList()) BindToReference(*selectorData, record->textData);
}

template <class TNodeText, class TDataValue>
bool UiSelectorPopulatorTextCommon<TNodeText, TDataValue>::Setup() {
    if (!UiSelectorPopulator::Setup() || !text) return false;
    // The defaults must be read before the records are initialised, because each record passes
    // them to its element values as fallbacks.
    defaultText = text->text();
    defaultColour = text->color();
    for (State* record : StateList()) record->Initialise(*this);
    return true;
}

template <class TNodeText, class TDataValue>
void UiSelectorPopulatorTextCommon<TNodeText, TDataValue>::Refresh() {
    const std::optional<std::string>& current = CurrentStateString();
    State* shown = nullptr;
    if (current)
        for (State* record : StateList())
            if (record->state == *current) {
                shown = record;
                break;
            }
    if (!shown) {
        text->SetColor(defaultColour);
        text->SetText(defaultText);
        return;
    }
    text->SetColor(shown->colourValue->Value());
    // Only a record's text goes through its node's FormatText; the default text above is set as it
    // was read.
    text->SetText(shown->textData->FormatText(shown->TextValue()));
}

// The template's member definitions live in this file, and the header declares these two
// instantiations extern. A further kind of text node needs a line in both places.
template class UiSelectorPopulatorTextCommon<UiDataStorageNodeText, UiPopulator::LocalisationValue>;
template class UiSelectorPopulatorTextCommon<UiDataStorageNodeRawText, UiPopulator::StringValue>;

void UiSelectorPopulatorText::ConcreteState::Initialise(UiSelectorPopulatorTextCommon& selectorText) {
    // The base call comes first because it throws for a missing textData, before the node is used
    // below.
    State::Initialise(selectorText);
    text = std::make_shared<LocalisationValue>(SlotOf(textData, &UiDataStorageNodeText::text), selectorText.defaultText);
}

void UiSelectorPopulatorRawText::ConcreteState::Initialise(UiSelectorPopulatorTextCommon& selectorText) {
    State::Initialise(selectorText);
    text = std::make_shared<StringValue>(SlotOf(textData, &UiDataStorageNodeRawText::text), selectorText.defaultText);
}

namespace {

// The concrete records as their common base.
template <class TBase, class TRecord>
std::vector<TBase*> RecordPointers(std::vector<TRecord>& records) {
    // The pointers lead into the populator's own stateList, so the result is built anew on each
    // call and should not be kept across a change to that vector.
    std::vector<TBase*> out;
    for (TRecord& record : records) out.push_back(&record);
    return out;
}

}  // namespace

std::vector<UiSelectorPopulatorText::State*> UiSelectorPopulatorText::StateList() { return RecordPointers<State>(stateList); }

std::vector<UiSelectorPopulatorRawText::State*> UiSelectorPopulatorRawText::StateList() {
    return RecordPointers<State>(stateList);
}

}  // namespace Quorvale::Ui
