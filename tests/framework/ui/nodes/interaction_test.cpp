// Animate, button, toggle, slider, canvas-group and transform nodes driven by hand through a
// stand-in manager.
#include <gtest/gtest.h>

#include "framework/ui/nodes/UiValueNodes.hpp"
#include "tests/framework/ui/nodes/ui_host.hpp"
#include "tests/support/error_capture.hpp"

using namespace Quorvale::Ui;
using State = UiDataStorageNodeAnimate::State;

namespace {

// Gives each test a freshly read asset with a small set of nodes that refer to one another,
// initialised against a test host. Tests call the node methods directly, in place of a running UI,
// then check node state, the texts the host collected in messages, and the texts Record puts in
// events. No frames run by themselves: time moves only when a test calls OnUpdate, and the frame
// number only when it changes host.frame.
class UiInteractionNodes : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        // Two kinds of reference occur here: "#fwd" names a node by its $id, while plain "slide"
        // names one by its identifier. The badge lists slide twice on purpose, because the tests
        // expect a reference count of 2 from that one animator.
        asset = ui_test::ReadAsset(nlohmann::ordered_json::parse(R"({"mapEntryList":[
            {"key":"Quorvale.Ui.UiDataStorageNodeAudioClip","value":[
                {"$id":"fwd","audioClipProperties":{"clipName":"swoosh_in","spatialBlend":1}},
                {"$id":"back","audioClipProperties":{"clipName":"swoosh_out","spatialBlend":1}}]},
            {"key":"Quorvale.Ui.UiDataStorageNodeAnimate","value":[
                {"identifier":"slide","forwardAudio":{"$ref":"#fwd"},"backwardAudio":{"$ref":"#back"}},
                {"identifier":"spin","looping":true}]},
            {"key":"Quorvale.Ui.UiDataStorageNodeImage","value":[
                {"identifier":"badge","animatorList":[{"$ref":"slide"},{"$ref":"slide"}]}]},
            {"key":"Quorvale.Ui.UiDataStorageNodeButton","value":[
                {"identifier":"ok","yesAudio":{"$ref":"#fwd"}},{"identifier":"free","singleTouch":false}]},
            {"key":"Quorvale.Ui.UiDataStorageNodeToggle","value":[{"identifier":"music"}]},
            {"key":"Quorvale.Ui.UiDataStorageNodeSlider","value":[{"identifier":"volume"}]},
            {"key":"Quorvale.Ui.UiDataStorageNodeCanvasGroup","value":[{"identifier":"popup"}]},
            {"key":"Quorvale.Ui.UiDataStorageNodeCombinedCanvasGroup","value":[{"identifier":"both"}]},
            {"key":"Quorvale.Ui.UiDataStorageNodeTransform","value":[{"identifier":"target"},{"identifier":"marker"}]}]})"));
        asset->Initialise(nullptr, &host);
        slide = Find<UiDataStorageNodeAnimate>("slide");
        spin = Find<UiDataStorageNodeAnimate>("spin");
    }
    void TearDown() override {
        // Some tests shut the asset down themselves, so this runs only while a host is still set.
        if (asset->Host()) asset->Shutdown();
        engine::Runtime::Reset();
    }
    template <class T>
    std::shared_ptr<T> Find(const std::string& id) {
        auto node = asset->FindDataStorageNode<T>(id);
        // A fatal ASSERT needs a function returning void, so a missing node is only recorded as a
        // failure here. The null pointer still goes back to the caller, and a test that
        // dereferences it will crash after the message.
        EXPECT_NE(node, nullptr) << id;
        return node;
    }
    // Records the animate node's events as texts.
    std::vector<std::string> Record(UiDataStorageNodeAnimate& node) {
        // All three handlers append to the fixture's events member, so one list shows the order
        // across the different events, such as "changed" before "end". Tests compare that member.
        // Calling this twice for one node would record each event twice.
        node.reachedEndOfPlaybackEvent.Subscribe([this] { events.push_back("end"); });
        node.reachedStartOfPlaybackEvent.Subscribe([this] { events.push_back("start"); });
        node.stateHasChangedEvent.Subscribe([this](bool inconsequential) {
            events.push_back(inconsequential ? "changed (inconsequential)" : "changed");
        });
        return events;
    }

    // Declared before the asset so that it is destroyed after it: members go in reverse order, and
    // Initialise hands the asset this object's address.
    ui_test::TestHost host;
    std::shared_ptr<UiDataStorageAsset> asset;
    std::shared_ptr<UiDataStorageNodeAnimate> slide;
    std::shared_ptr<UiDataStorageNodeAnimate> spin;
    std::vector<std::string> events;
};

TEST_F(UiInteractionNodes, AnAnimateNodeWaitsForItsLengthThenPlaysAndCountsItsNodes) {
    auto badge = Find<UiDataStorageNodeImage>("badge");
    Record(*slide);
    slide->SetAnimateState(State::Forward);
    // No length has been set yet, so the update neither moves the playback time nor counts the
    // badge, although the state is already Forward.
    slide->OnUpdate();
    EXPECT_EQ(slide->NormalizedPlaybackTime(), 0.0f);
    EXPECT_EQ(badge->AnimatorReferenceCount, 0);

    // With a length of 1, one update moves the time by 0.25, so a test update stands for a quarter
    // of a second. The other expected times in these tests follow from that step.
    slide->SetAnimationTimeValues(1.0f);
    slide->OnUpdate();
    EXPECT_FLOAT_EQ(slide->NormalizedPlaybackTime(), 0.25f);
    // Listed twice, counted twice.
    EXPECT_EQ(badge->AnimatorReferenceCount, 2);
    // Setting the current state again must neither raise an event nor restart playback. The three
    // updates then go from 0.25 to 1.0 and reach End; after a restart they would stop at 0.75.
    slide->SetAnimateState(State::Forward);
    for (int i = 0; i < 3; ++i) slide->OnUpdate();
    EXPECT_EQ(slide->AnimateState(), State::End);
    // Reaching End does not release the badge in the same update. The count stays at 2 until the
    // next OnUpdate drops it to 0.
    EXPECT_EQ(badge->AnimatorReferenceCount, 2);
    slide->OnUpdate();
    EXPECT_EQ(badge->AnimatorReferenceCount, 0);
    EXPECT_EQ(events, (std::vector<std::string>{"changed", "changed", "end"}));
}

TEST_F(UiInteractionNodes, StateChangesRaiseTheirEventsAndSounds) {
    Record(*slide);
    // The cycle plays the backward sound after Forward and the forward one after Backward.
    for (State state : {State::Forward, State::End, State::Backward, State::Start, State::Forward}) {
        slide->SetAnimateState(state);
    }
    // Five state changes give two sounds. Both clips declare a spatialBlend of 1, yet the animate
    // node plays them with 0; the button tests below expect 1 for the same forward clip.
    EXPECT_EQ(host.messages, (std::vector<std::string>{"audio swoosh_out blend 0.000000", "audio swoosh_in blend 0.000000"}));
    slide->SetAnimateState(State::End);  // jumps to 1 without the end event
    EXPECT_EQ(slide->NormalizedPlaybackTime(), 1.0f);
    slide->SetAnimateState(State::Forward);  // a reversal that moves nothing
    slide->SetAnimateState(State::Forward);  // no change, no event
    slide->SetAnimateState(State::Start);
    slide->SetAnimateState(State::Backward);  // likewise
    // Called directly, without an update, this raises "changed" and then "end", the last two
    // entries of the list. Setting State::End by hand above gave only "changed".
    slide->ReachedEndOfPlayback();
    EXPECT_EQ(events, (std::vector<std::string>{"changed", "changed", "changed", "changed", "changed", "changed",
                                                "changed (inconsequential)", "changed", "changed (inconsequential)",
                                                "changed", "end"}));
    // The calls since the last check added just one sound to the earlier two.
    EXPECT_EQ(host.messages.size(), 3u);
}

TEST_F(UiInteractionNodes, ALoopingNodeWrapsAndNeverEnds) {
    Record(*spin);
    spin->SetAnimationTimeValues(0.4f);
    spin->SetAnimateState(State::Forward);
    // Each update moves 0.25 / 0.4 = 0.625 of the length. Seven make 4.375, which wraps to 0.375
    // while the state stays Forward.
    for (int i = 0; i < 7; ++i) spin->OnUpdate();
    EXPECT_EQ(spin->AnimateState(), State::Forward);
    EXPECT_NEAR(spin->NormalizedPlaybackTime(), 0.375f, 1e-5);
    spin->SetAnimateState(State::Backward);
    // Two steps back from 0.375 give -0.875, which must wrap upwards to 0.125 and not stop at 0.
    // Neither direction raises a start or end event, so only the two state changes are recorded.
    spin->OnUpdate();
    spin->OnUpdate();
    EXPECT_NEAR(spin->NormalizedPlaybackTime(), 0.125f, 1e-5);
    EXPECT_EQ(events, (std::vector<std::string>{"changed", "changed"}));
}

TEST_F(UiInteractionNodes, ShutdownReleasesTheCountsAndTheRegistrations) {
    auto badge = Find<UiDataStorageNodeImage>("badge");
    slide->SetAnimationTimeValues(2.0f);
    slide->SetAnimateState(State::Forward);
    // One update of a 2 second animation leaves it at 0.125, so the counts are still held when the
    // asset shuts down.
    slide->OnUpdate();
    ASSERT_EQ(badge->AnimatorReferenceCount, 2);
    asset->Shutdown();
    EXPECT_EQ(badge->AnimatorReferenceCount, 0);
    EXPECT_TRUE(slide->affectedNodeList.empty());
    EXPECT_FALSE(slide->IsRegisteredForUpdate(Quorvale::Execution::UpdateType::Update));
}

TEST_F(UiInteractionNodes, SingleTouchButtonsActOncePerFrame) {
    auto ok = Find<UiDataStorageNodeButton>("ok");
    auto free = Find<UiDataStorageNodeButton>("free");
    int presses = 0;
    ok->pressedAction.Subscribe([&] { ++presses; });
    // The second press falls in the same frame and is dropped, sound included. The "free" button
    // has singleTouch off, so both of its presses go through.
    ok->OnPressed();
    ok->OnPressed();
    free->OnPressed();
    free->OnPressed();
    EXPECT_EQ(presses, 1);
    // Without a new frame the next press of "ok" would be dropped as well.
    ++host.frame;
    // While pressedAction has a subscriber, the press goes there and the host gets only the sound.
    // Once the list is cleared, the same press reaches the host as "button ok".
    ok->ClearPressedActionList();
    ok->OnPressed();
    EXPECT_EQ(host.messages, (std::vector<std::string>{"audio swoosh_in blend 1.000000", "button free", "button free",
                                                      "audio swoosh_in blend 1.000000", "button ok"}));
}

TEST_F(UiInteractionNodes, ButtonPressEventsWithAndWithoutData) {
    auto ok = Find<UiDataStorageNodeButton>("ok");
    std::vector<std::string> seen;
    ok->pressedDownAction.Subscribe([&] { seen.push_back("down"); });
    ok->pressedDownActionWithData.Subscribe([&](const PointerEventData*) { seen.push_back("down with data"); });
    ok->pressedUpAction.Subscribe([&] { seen.push_back("up"); });
    ok->heldAction.Subscribe([&] { seen.push_back("held"); });
    ok->OnPressedDown(nullptr);
    // The subscriber ignores its argument, so any non-null address will do here. Null data raises
    // only the plain event; non-null data raises the plain one first and then the one with data.
    ok->OnPressedDown(reinterpret_cast<const PointerEventData*>(&seen));
    ok->OnHeld();
    // This clears the plain down, up and held actions but leaves pressedDownActionWithData
    // subscribed, which is why the last press down still records "down with data".
    ok->ClearAllActions();
    ok->OnPressedUp(nullptr);
    ok->OnHeld();
    ok->OnPressedDown(reinterpret_cast<const PointerEventData*>(&seen));
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "down", "down with data", "held", "down with data"}));
}

TEST_F(UiInteractionNodes, AToggleWritesItsSlotEvenWithTheSameValue) {
    auto music = Find<UiDataStorageNodeToggle>("music");
    // Takes the change flag the slot starts with, so that the later AcquireChanged reports what
    // the toggle calls wrote.
    ASSERT_TRUE(music->ticked.AcquireChanged());
    music->OnTickedChanged(true);
    music->OnTickedChanged(true);
    EXPECT_TRUE(music->ticked.AcquireChanged());
    EXPECT_TRUE(music->ticked.Value());
    std::vector<bool> handled;
    music->tickedAction.Subscribe([&](bool value) { handled.push_back(value); });
    // With a subscriber on tickedAction the new value goes to it and not to the host, so the
    // messages stay at the two earlier ones.
    music->OnTickedChanged(false);
    EXPECT_EQ(handled, std::vector<bool>{false});
    EXPECT_EQ(host.messages, (std::vector<std::string>{"toggle music on", "toggle music on"}));

    auto volume = Find<UiDataStorageNodeSlider>("volume");
    // The slider writes its slot without telling the host: the message count does not move.
    volume->OnSliderChanged(0.5f);
    EXPECT_EQ(volume->value.Value(), 0.5f);
    EXPECT_EQ(host.messages.size(), 2u);
}

TEST_F(UiInteractionNodes, CanvasGroupsAnswerValidTapsThroughTheirBinding) {
    auto popup = Find<UiDataStorageNodeCanvasGroup>("popup");
    auto both = Find<UiDataStorageNodeCombinedCanvasGroup>("both");
    TouchedObjectInfo tap;
    std::vector<std::string> seen;
    host.validTaps.Raise(tap);  // no binding yet: nothing
    EXPECT_FALSE(popup->CheckValidUiTapOnChild(tap));
    // A binding may answer more than once for one tap. Each answer raises validUiTapAction, so
    // this one yields "outside" and then "inside".
    popup->processValidUiTapAction.Subscribe([](const TouchedObjectInfo&, const UiDataStorageNodeCanvasGroup::Answer& answer) {
        answer(false);
        answer(true);
    });
    popup->validUiTapAction.Subscribe([&](bool inside, const TouchedObjectInfo&) { seen.push_back(inside ? "inside" : "outside"); });
    both->validTapOnUiObjectEventForPopulator.Subscribe([&](const TouchedObjectInfo&) { both->OnValidUiTap(false); });
    both->onOutsideCanvasGroupClicked.Subscribe([&] { seen.push_back("outside both"); });
    host.validTaps.Raise(tap);
    // Asks the same binding but takes the answer as its return value. It adds nothing to seen, so
    // validUiTapAction is not raised by this route.
    EXPECT_TRUE(popup->CheckValidUiTapOnChild(tap));
    asset->Shutdown();
    // Shutdown must have removed both groups from the host's event; otherwise this tap would add
    // more entries to seen.
    host.validTaps.Raise(tap);
    EXPECT_EQ(seen, (std::vector<std::string>{"outside", "inside", "outside both"}));
    EXPECT_TRUE(host.validTaps.Empty());
}

TEST_F(UiInteractionNodes, ATransformFollowsAnotherOnesRegistrations) {
    auto target = Find<UiDataStorageNodeTransform>("target");
    auto marker = Find<UiDataStorageNodeTransform>("marker");
    EXPECT_FALSE(target->HasEnabledInstance());
    EXPECT_EQ(test_support::ErrorText([&] { (void)target->FirstInstancePosition(); }), "Sequence contains no elements");

    marker->FollowOtherElement(target, UiDataStorageNodeTransform::FollowMode::Rectangle, "");
    target->RegisterInstance("a", false, {1, 2, 0}, {0, 0, 10, 10});
    target->RegisterInstance("b", true, {3, 4, 0}, {5, 5, 20, 20});
    // An instance with an empty identifier is ignored, so the count stays at 2.
    target->RegisterInstance("", true, {}, {});
    EXPECT_EQ(target->InstanceCount(), 2);
    // Any registration copies the first instance's rectangle.
    EXPECT_EQ(marker->screenRectangle.Value(), sys::Rect(0, 0, 10, 10));
    std::string enabled;
    EXPECT_TRUE(target->TryGetEnabledInstance(enabled));
    EXPECT_EQ(enabled, "b");

    // Following again replaces the earlier follow and copies nothing by itself: "b" already has
    // the rectangle (5, 5, 20, 20), but the marker keeps (0, 0, 10, 10) until "b" is registered
    // again.
    marker->FollowOtherElement(target, UiDataStorageNodeTransform::FollowMode::Rectangle, "b");
    target->RegisterInstance("a", true, {}, {1, 1, 1, 1});
    EXPECT_EQ(marker->screenRectangle.Value(), sys::Rect(0, 0, 10, 10));
    target->RegisterInstance("b", true, {}, {7, 7, 7, 7});
    EXPECT_EQ(marker->screenRectangle.Value(), sys::Rect(7, 7, 7, 7));

    EXPECT_EQ(test_support::ErrorText([&] { marker->UpdateFollowOtherElement("b", *marker); }),
              "Got and event from a transform that isn't being followed");
    // A value outside the handled modes, to reach the error that carries the mode's number.
    marker->followMode = static_cast<UiDataStorageNodeTransform::FollowMode>(3);
    EXPECT_EQ(test_support::ErrorText([&] { marker->UpdateFollowOtherElement("b", *target); }),
              "Cannot update transform in this mode: 3");
    marker->UnfollowOtherElement();
    // The marker followed twice but unfollowed once, so an empty event also shows that the second
    // follow left no extra subscription behind.
    EXPECT_TRUE(target->registerInstanceEvent.Empty());
    // A follower outlives the node it followed.
    marker->FollowOtherElement(target, UiDataStorageNodeTransform::FollowMode::Rectangle, "");
    asset->RemoveNode(sys::TypeOf<UiDataStorageNodeTransform>(), target);
    std::weak_ptr<UiDataStorageNodeTransform> gone = target;
    // The asset and this local were the remaining owners. The marker holds only a weak reference,
    // so the node is destroyed here, and the unfollow below has to cope with a target that is
    // gone.
    target.reset();
    EXPECT_TRUE(gone.expired());
    marker->UnfollowOtherElement();
    EXPECT_TRUE(marker->followTransform.expired());
}

TEST_F(UiInteractionNodes, UnregisteringKeepsTheOrderOfTheOthers) {
    auto target = Find<UiDataStorageNodeTransform>("target");
    target->RegisterInstance("a", false, {}, {1, 1, 1, 1});
    target->RegisterInstance("b", false, {}, {2, 2, 2, 2});
    target->RegisterInstance("c", true, {}, {3, 3, 3, 3});
    target->UnregisterInstance("a");
    // Registering "a" again puts it at the end, giving the order b, c, a. The first rectangle is
    // therefore b's, and the first enabled instance is "c", although "a" is now enabled too.
    target->RegisterInstance("a", true, {}, {4, 4, 4, 4});
    EXPECT_EQ(target->FirstInstanceRectangle(), sys::Rect(2, 2, 2, 2));
    std::string enabled;
    ASSERT_TRUE(target->TryGetEnabledInstance(enabled));
    EXPECT_EQ(enabled, "c");
    EXPECT_EQ(test_support::ErrorKindAndText([&] { (void)target->GetInstancePosition("z"); }),
              "System.Collections.Generic.KeyNotFoundException: The given key was not present in the dictionary. Key "
              "name: 'z'");
}

// These nodes are created on their own, outside an asset, so they have no manager. Reaching for it
// must throw a NullReferenceException that callers can catch, not crash the process.
TEST(UiNodesWithoutManager, OperationsThatReachTheManagerAreNullReferences) {
    auto button = Quorvale::KilnScriptableObject::CreateInstance<UiDataStorageNodeButton>();
    EXPECT_THROW(button->OnPressed(), sys::NullReferenceException);
    auto toggle = Quorvale::KilnScriptableObject::CreateInstance<UiDataStorageNodeToggle>();
    EXPECT_THROW(toggle->OnTickedChanged(true), sys::NullReferenceException);
    EXPECT_THROW((void)toggle->Manager(), sys::NullReferenceException);
}

}  // namespace
