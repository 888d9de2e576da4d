// Touchable objects: picking by ray casts per layer mask in a small world, the reaction phases,
// the tap permission at lift, double taps on the game clock, registration and the touched-object
// notifications.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/camera/camera.hpp"
#include "engine/core/scene/scene.hpp"
#include "engine/lang/types.hpp"
#include "engine/physics/collider.hpp"
#include "framework/core/notifications/NotificationLoadSceneAssets.hpp"
#include "framework/core/touch/NotificationTouchableObjectTouched.hpp"
#include "framework/core/touch/TouchableObject.hpp"
#include "tests/framework/core/touch/test_support.hpp"

namespace Quorvale::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using engine::TouchPhase;

// Default behaviour of the tests' touchables. It appends its object's name to the shared Trace(),
// so the trace shows who was told and in which order.
class CountingTouched : public engine::ComponentT<CountingTouched, KilnBehaviour>, public ITouchableBehaviour {
public:
    void OnTouched() override { Trace().push_back(sceneObject().name()); }
};

// The "(extended)" suffix shows in the trace which of the two callbacks ran. The data is copied to
// the heap so that a test can still look at it after the frame that delivered it.
class ExtendedTouched : public engine::ComponentT<ExtendedTouched, KilnBehaviour>, public ITouchableBehaviourExtended {
public:
    void OnTouched(const TouchableBehaviourData& data) override {
        Trace().push_back(sceneObject().name() + "(extended)");
        lastData = std::make_shared<TouchableBehaviourData>(data);
    }
    // Null until the first touch arrives, so a test has to check it before reading through it.
    std::shared_ptr<TouchableBehaviourData> lastData;
};

// Behaviours that implement neither callback: their touches go to the bus.
class TouchedBase : public KilnBehaviour {
public:
    static void Describe(sys::TypeBuilder<TouchedBase>& t) { t.Named("Tests.TouchedBase", "Tests"); }

protected:
    // Protected constructors: a TouchedBase can exist only as the base part of a derived
    // behaviour, which keeps it a pure parent for the cast tests.
    TouchedBase() = default;
    TouchedBase(const TouchedBase&) = default;
};

// Implements neither callback and names TouchedBase as its base in the type description as well as
// in C++. The parent-class tests look for that base both without a name and by the name
// "TouchedBase".
class PlainTouched : public engine::ComponentT<PlainTouched, TouchedBase> {
public:
    static void Describe(sys::TypeBuilder<PlainTouched>& t) { t.Named("Tests.PlainTouched", "Tests").Base<TouchedBase>(); }
};

// Has no callback either and does not derive from TouchedBase, so it serves as an unrelated class
// beside PlainTouched.
class OtherTouched : public engine::ComponentT<OtherTouched, KilnBehaviour> {};

// An asset scene as the scene initialiser reports it.
class ListedScene : public IScene {
public:
    // Holds plain pointers and owns nothing: the listed objects must outlive the scene. Just the
    // name and the root list carry content here; creating objects yields null and the remaining
    // calls do nothing.
    explicit ListedScene(std::vector<engine::SceneObject*> roots) : roots_(std::move(roots)) {}
    std::string Name() const override { return "Listed"; }
    std::vector<engine::SceneObject*> RootGameObjectList() const override { return roots_; }
    void TransferRootGameObjects(const std::vector<engine::SceneObject*>&) override {}
    engine::SceneObject* CreateGameObject() override { return nullptr; }
    engine::SceneObject* CreateGameObject(const std::string&) override { return nullptr; }
    void Unload(bool) override {}
    void Persist() override {}

private:
    std::vector<engine::SceneObject*> roots_;
};

// Layers are bit positions, masks are the bits themselves: layer 8 gives 256, layer 9 gives 512,
// and both together 768. The value -1, used as a mask below, has every bit set and so covers all
// layers.
constexpr int kNearLayer = 8;
constexpr int kFarLayer = 9;
constexpr int kNearMask = 1 << kNearLayer;
constexpr int kFarMask = 1 << kFarLayer;

// A camera at the origin looking along +z; a box on layer 8 ten metres ahead and one on layer 9
// twenty metres ahead, right behind it, so a ray through the screen centre meets both.
class TouchableTest : public TouchTest {
protected:
    // Both boxes sit on the camera's axis, so the screen point computed from (0, 0, 10) also lies
    // over the far box at z = 20. The closing assertion makes sure the tagged camera is the one
    // the engine takes as main; with another one the screen points below would mean nothing.
    void SetUp() override {
        TouchTest::SetUp();
        Trace().clear();
        cameraObject = engine::Scenes::GetActiveScene().CreateObject("Camera");
        cameraObject->SetTag(engine::Camera::MainCameraTag);
        camera = cameraObject->AddComponent<engine::Camera>();
        nearBox = Box("Near", {0, 0, 10}, kNearLayer);
        farBox = Box("Far", {0, 0, 20}, kFarLayer);
        const sys::Vector3 centre = camera->WorldToScreenPoint({0, 0, 10});
        centreX = centre.x;
        centreY = centre.y;
        ASSERT_EQ(engine::Camera::main(), camera);
    }

    // With size (2, 2, 1) around its position, the near box spans x from -1 to 1 and z from 9.5 to
    // 10.5. Later tests rely on these faces for the edge position and for the depth of the hit.
    engine::BoxCollider* Box(const std::string& name, const sys::Vector3& position, int layer) {
        engine::SceneObject* object = engine::Scenes::GetActiveScene().CreateObject(name);
        object->SetLayer(layer);
        object->transform().SetPosition(position);
        auto* box = object->AddComponent<engine::BoxCollider>();
        box->SetSize({2, 2, 1});
        return box;
    }

    // The touchable lives on an object of its own, apart from the collider's, which lets several
    // touchables share one box. The order of calls matters to the tests, since reactions are
    // expected in order of registration. With registerNow false the touchable is fully set up but
    // has no manager.
    template <class TBehaviour = CountingTouched>
    TouchableObject* Touchable(const std::string& name, engine::Collider* collider, int mask,
                               TouchPhase phase = TouchPhase::Ended, bool registerNow = true) {
        engine::SceneObject* object = engine::Scenes::GetActiveScene().CreateObject(name);
        auto* touchable = object->AddComponent<TouchableObject>();
        touchable->touchLayerMask = mask;
        touchable->validTouchPhase = phase;
        touchable->SetLinkedBehaviour(object->AddComponent<TBehaviour>());
        touchable->SetColliders({engine::Ref<engine::Collider>(collider)});
        // Registration comes last, once mask, phase, behaviour and colliders are set; the
        // manager's list of layer masks is built from what is registered.
        if (registerNow) touch->RegisterAsset(object);
        return touchable;
    }

    // An empty result can mean two things: the recorder holds no list at all, or it holds a list
    // without objects.
    std::vector<std::string> ListedNames() const {
        std::vector<std::string> names;
        if (recorder.lastTouchedObjects) {
            for (TouchableObject* t : *recorder.lastTouchedObjects) names.push_back(t->sceneObject().name());
        }
        return names;
    }

    // One frame down, one frame up, at the screen point.
    std::vector<std::vector<std::string>> Tap(float x, float y) {
        // Clearing first leaves just this tap's reactions in the trace. The result has one entry
        // per scripted frame: index 0 holds the events of the down frame, index 1 those of the
        // lift.
        Trace().clear();
        return Play(engine::InputScript().Frame().TouchDown(0, x, y).Frame().TouchUp(0, x, y));
    }

    engine::SceneObject* cameraObject = nullptr;
    engine::Camera* camera = nullptr;
    engine::BoxCollider* nearBox = nullptr;
    engine::BoxCollider* farBox = nullptr;
    float centreX = 0, centreY = 0;
};

// Six objects share four distinct masks: 256, 512, -1 and 768. The rays for 256, -1 and 768 stop
// at the near box, so AllLayersOnFar gets nothing. The ray for 512 passes through to the far box,
// so FarOnFarLayer reacts and NearWithFarMask does not. That leaves four of the six.
TEST_F(TouchableTest, EachObjectIsTestedOnlyInTheRayCastOfItsOwnMask) {
    Touchable("NearOnNearLayer", nearBox, kNearMask);
    Touchable("FarOnFarLayer", farBox, kFarMask);
    Touchable("AllLayersOnFar", farBox, -1);  // the all-layers ray stops at the near box first
    Touchable("AllLayersOnNear", nearBox, -1);
    Touchable("NearOnBothLayers", nearBox, kNearMask | kFarMask);
    Touchable("NearWithFarMask", nearBox, kFarMask);  // the far-layer ray passes the near box
    EXPECT_EQ(touch->currentLayerMasks().Count(), 4);

    const auto frames = Tap(centreX, centreY);
    ASSERT_TRUE(reports.empty()) << reports.front();
    EXPECT_THAT(frames[0], ::testing::Contains("FirstTouchBegun(hit)"));
    // listed at touch-down in the order of the masks (first registered first), then of the objects
    const std::vector<std::string> expected = {"NearOnNearLayer", "FarOnFarLayer", "AllLayersOnNear", "NearOnBothLayers"};
    // told at lift, the tap having begun on a touchable
    EXPECT_EQ(Trace(), expected);
    EXPECT_THAT(frames[1], ::testing::Contains("SingleTouchAndLift(hit)"));
    // A touch-down without a lift, so that the recorder's list is the one made at touch-down and
    // can be compared with the order seen at the lift.
    Play(engine::InputScript().Frame().TouchDown(0, centreX, centreY));
    EXPECT_EQ(ListedNames(), expected);
}

// One mask means one ray here, and its single hit has to serve both objects linked to the
// collider, in order of registration.
TEST_F(TouchableTest, TwoObjectsOnOneColliderWithOneMaskBothReactInOrder) {
    Touchable("First", nearBox, kNearMask);
    Touchable("Second", nearBox, kNearMask);
    Tap(centreX, centreY);
    EXPECT_THAT(Trace(), ElementsAre("First", "Second"));
    Play(engine::InputScript().Frame().TouchDown(0, centreX, centreY));
    EXPECT_THAT(ListedNames(), ElementsAre("First", "Second"));
}

// Four objects on the same box and mask differ only in their phase. The script runs down, two
// resting frames, a 2 px move and the lift, so the phases are Began, Stationary twice, Moved and
// Ended, and each frame must tell exactly one object.
TEST_F(TouchableTest, ObjectsReactInTheirChosenPhase) {
    Touchable("OnDown", nearBox, kNearMask, TouchPhase::Began);
    Touchable("WhileResting", nearBox, kNearMask, TouchPhase::Stationary);
    Touchable("WhileMoving", nearBox, kNearMask, TouchPhase::Moved);
    Touchable("OnLift", nearBox, kNearMask, TouchPhase::Ended);
    engine::Input::SetSource(std::make_shared<engine::ScriptedInput>(engine::InputScript()
                                                                         .Frame().TouchDown(0, centreX, centreY)
                                                                         .Idle(2)
                                                                         .Frame().TouchMove(0, centreX + 2, centreY)
                                                                         .Frame().TouchUp(0, centreX + 2, centreY)));
    std::vector<std::vector<std::string>> told;
    // Stepped by hand instead of through Tap, because the trace has to be emptied and read after
    // every single frame. The five steps match the five scripted frames.
    for (int frame = 0; frame < 5; ++frame) {
        Trace().clear();
        const auto raised = StepRecorded();
        told.push_back(Trace());
        if (frame == 1) {
            EXPECT_THAT(raised, ::testing::Contains("SingleTouchContinues(hit)"));
        }
    }
    EXPECT_THAT(told, ElementsAre(ElementsAre("OnDown"), ElementsAre("WhileResting"), ElementsAre("WhileResting"),
                                  ElementsAre("WhileMoving"), ElementsAre("OnLift")));
}

// The told list names the objects expected to react to the second touch, in order; an earlier
// tap's reactions are cleared before it.
struct LiftCase {
    const char* name;
    bool earlierTapOnTheObject;
    std::vector<std::string> told;
};

std::ostream& operator<<(std::ostream& out, const LiftCase& c) { return out << c.name; }

class TouchableLiftTest : public TouchableTest, public ::testing::WithParamInterface<LiftCase> {};

// A touch that comes down just off the near box and lifts 4 px inside it: still a tap, but it did
// not begin on a touchable.
TEST_P(TouchableLiftTest, ALiftOverAnObjectNeedsTheTapPermissionOrTheObjectsWaiver) {
    Touchable("Strict", nearBox, kNearMask);
    TouchableObject* lenient = Touchable("Lenient", nearBox, kNearMask);
    // The waiver lets this object react to a lift whose touch began elsewhere; Strict keeps the
    // default and depends on the manager's permission.
    lenient->SetDoesNotRequireSingleTapAndLift(true);
    // A tap that begins on the box grants the permission, and the grant outlasts that tap: in this
    // case Strict is expected to react to the next touch too, although that one comes down beside
    // the box.
    if (GetParam().earlierTapOnTheObject) Tap(centreX, centreY);

    // The outline is set by the front face at z = 9.5: x = 1 there projects further out (1/9.5,
    // about 0.105) than at the back face (1/10.5, about 0.095). So 2 px beyond this point misses
    // the box and 2 px inside meets it.
    const float edge = camera->WorldToScreenPoint({1, 0, 9.5f}).x;
    Trace().clear();
    const auto frames = Play(engine::InputScript()
                                 .Frame().TouchDown(0, edge + 2, centreY)
                                 .Frame().TouchMove(0, edge - 2, centreY)
                                 .Frame().TouchUp(0, edge - 2, centreY));
    // Contains compares whole entries, so the missing "(hit)" matters: the touch has to begin over
    // nothing, and only the lift two frames later carries a hit.
    EXPECT_THAT(frames[0], ::testing::Contains("FirstTouchBegun"));
    EXPECT_THAT(frames[2], ::testing::Contains("SingleTouchAndLift(hit)"));
    EXPECT_EQ(Trace(), GetParam().told);
}

// The last argument turns the case name into part of the test name, so case names must be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Lifts, TouchableLiftTest,
                         ::testing::Values(LiftCase{"FreshManager", false, {"Lenient"}},
                                           LiftCase{"AfterATapOnTheObject", true, {"Strict", "Lenient"}}),
                         [](const ::testing::TestParamInfo<LiftCase>& info) { return std::string(info.param.name); });

// The touch begins on the box but travels 10 px, which is too far for a tap; the 2 px and 4 px
// moves in the tests above still count as one. The permission therefore has to be off after the
// lift, and Strict stays silent.
TEST_F(TouchableTest, AMovedTouchLiftsOverNothingThatNeedsTheTap) {
    Touchable("Strict", nearBox, kNearMask);
    const auto frames = Play(engine::InputScript()
                                 .Frame().TouchDown(0, centreX, centreY)
                                 .Frame().TouchMove(0, centreX + 10, centreY)
                                 .Frame().TouchUp(0, centreX + 10, centreY));
    EXPECT_THAT(Trace(), IsEmpty());
    EXPECT_FALSE(touch->validSingleTapObjectAndLift());
}

TEST_F(TouchableTest, DoubleTapsCountOnTheGameClock) {
    // A precondition of the first expectation: the stored time starts at 0, so the first tap
    // passes as the second half of a pair only while the clock is still close to 0.
    ASSERT_LT(engine::Time::time(), 0.4);
    // Reacting on Began ties the reaction to the down frame, whose game time is set exactly; the
    // up frame 0.01 s later has no part in it.
    TouchableObject* doubleTap = Touchable("Double", nearBox, kNearMask, TouchPhase::Began);
    doubleTap->requiresDoubleTap = true;

    // Down frames at the given game times, each followed by an up frame 0.01 s later.
    auto tapAt = [&](double time) {
        // frames without touches up to the time (a long frame would be capped by the maximum step)
        while (engine::Time::time() + 0.1 < time) driver.Step(0.1);
        Trace().clear();
        // The script is installed after the idle steps, so its down frame is the very next step.
        // That step covers just the remainder, at most about 0.1 s, and lands on the requested
        // time.
        engine::Input::SetSource(std::make_shared<engine::ScriptedInput>(
            engine::InputScript().Frame().TouchDown(0, centreX, centreY).Frame().TouchUp(0, centreX, centreY)));
        driver.Step(time - engine::Time::time());
        driver.Step(0.01);
        return Trace();
    };
    // the stored time starts at 0: in the first 0.4 s the first tap reacts
    EXPECT_THAT(tapAt(engine::Time::time() + 0.02), ElementsAre("Double"));
    // A tap that reacts leaves the stored time alone, so it is still 0 here; the later checks at s
    // rest on the same rule.
    EXPECT_FLOAT_EQ(doubleTap->LastValidInteractionTime(), 0.0f);

    // Traced from a stored time of 0: the tap at 2.0 comes too late, gives no reaction and stores
    // 2.0. The taps at 2.3 and 2.35 are 0.3 and 0.35 s after that, so both react and 2.0 stays
    // stored. The tap at 2.5 is 0.5 s after it, so it is silent and starts a new pair.
    const double s = 2.0;
    EXPECT_THAT(tapAt(s), IsEmpty());
    EXPECT_NEAR(doubleTap->LastValidInteractionTime(), s, 1e-4);
    EXPECT_THAT(tapAt(s + 0.3), ElementsAre("Double"));
    EXPECT_THAT(tapAt(s + 0.35), ElementsAre("Double"));
    EXPECT_NEAR(doubleTap->LastValidInteractionTime(), s, 1e-4);
    EXPECT_THAT(tapAt(s + 0.5), IsEmpty());
    EXPECT_NEAR(doubleTap->LastValidInteractionTime(), s + 0.5, 1e-4);
}

// Taking the tag away is enough: the camera still exists but is no longer the main one. The touch
// itself is still reported, without a hit, and the direct check returns a null list, not an empty
// one, so callers must test hasTouchedObject or the pointer first.
TEST_F(TouchableTest, WithoutAMainCameraNothingIsHit) {
    Touchable("OnDown", nearBox, kNearMask, TouchPhase::Began);
    cameraObject->SetTag("Untagged");
    ASSERT_EQ(engine::Camera::main(), nullptr);
    const auto frames = Tap(centreX, centreY);
    EXPECT_THAT(frames[0], ::testing::Contains("FirstTouchBegun"));
    EXPECT_THAT(Trace(), IsEmpty());
    auto info = touch->CheckForTouchableObjectHit(touch->touches()[0], true);
    EXPECT_FALSE(info.hasTouchedObject);
    EXPECT_EQ(info.TouchedObjects, nullptr);
}

TEST_F(TouchableTest, RegistrationErrorsAndRelease) {
    // Null is accepted and ignored in both directions, unlike the two misuses below, which throw.
    EXPECT_NO_THROW(touch->RegisterAsset(nullptr));
    EXPECT_NO_THROW(touch->DeregisterAsset(nullptr));

    TouchableObject* touchable = Touchable("Once", nearBox, kNearMask);
    EXPECT_EQ(touchable->Manager(), touch);
    try {
        touch->RegisterAsset(touchable);  // a component: its object is walked
        // Reached only if the call did not throw. An exception of another type is not caught here
        // and fails the test as well.
        ADD_FAILURE() << "registered twice";
    } catch (const sys::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Object has already been registered with a manager");
    }
    // Left unregistered, so the manager does not own it and has to refuse the release instead of
    // ignoring it.
    TouchableObject* stranger = Touchable("Stranger", nearBox, kFarMask, TouchPhase::Ended, false);
    try {
        touch->DeregisterAsset(&stranger->sceneObject());
        ADD_FAILURE() << "released what it does not own";
    } catch (const sys::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Object is not owned by this manager. Ensure TouchManager.Create/RegisterManagedObject was called");
    }

    // The reference reads as null once its object is destroyed, whereas the plain pointer would
    // dangle. That is why the plain pointer is not used after the step below.
    engine::Ref<TouchableObject> released(touchable);
    touch->DeregisterAsset(&touchable->sceneObject());
    EXPECT_FALSE(touch->IsManaged(touchable));
    // "Once" was the sole user of its mask, so the mask goes with it. Stranger's far mask never
    // entered the list, and the refused release did not add it.
    EXPECT_EQ(touch->currentLayerMasks().Count(), 0);
    StepRecorded();
    EXPECT_EQ(released.get(), nullptr);  // released touchables are destroyed
}

// Only the parent is listed as a root, so the child can be found solely by walking down the
// hierarchy. It is inactive as well, which must not hide it. The far mask comes from the child
// alone, so its presence shows that the child was really registered.
TEST_F(TouchableTest, ALoadedAssetSceneRegistersItsTouchablesInactiveOnesToo) {
    TouchableObject* top = Touchable("Top", nearBox, kNearMask, TouchPhase::Began, false);
    TouchableObject* child = Touchable("Child", farBox, kFarMask, TouchPhase::Began, false);
    child->sceneObject().transform().SetParent(&top->sceneObject().transform());
    child->sceneObject().SetActive(false);
    auto scene = std::make_shared<ListedScene>(std::vector<engine::SceneObject*>{&top->sceneObject()});
    // Sent over the notification manager, not by a direct call, so the test also covers the
    // manager's subscription to loaded scenes.
    touch->Initialiser()->NotificationManager()->Trigger(NotificationAssetSceneLoaded(scene));
    EXPECT_TRUE(touch->IsManaged(top));
    EXPECT_TRUE(touch->IsManaged(child));
    EXPECT_TRUE(touch->currentLayerMasks().Contains(kFarMask));
    touch->DeregisterScene(scene);  // does nothing: they stay owned
    EXPECT_TRUE(touch->IsManaged(child));
}

TEST_F(TouchableTest, ColliderLinks) {
    TouchableObject* touchable = Touchable("Links", nearBox, kNearMask, TouchPhase::Began);
    EXPECT_TRUE(touchable->IsLinkedToCollider(nearBox));
    EXPECT_FALSE(touchable->IsLinkedToCollider(farBox));
    EXPECT_FALSE(touchable->IsLinkedToCollider(nullptr));
    // Linking a collider that is already linked adds no second entry; the count stays at 1.
    touchable->AddColliderLink(nearBox);
    EXPECT_EQ(touchable->Colliders().Count(), 1);
    touchable->AddColliderLink(farBox);
    EXPECT_TRUE(touchable->IsLinkedToCollider(farBox));
    touchable->RemoveAllColliderLinks();
    EXPECT_FALSE(touchable->IsLinkedToCollider(nearBox));

    auto* own = touchable->sceneObject().AddComponent<engine::SphereCollider>();
    engine::SceneObject* childObject = engine::Scenes::GetActiveScene().CreateObject("LinksChild");
    childObject->transform().SetParent(&touchable->sceneObject().transform());
    auto* childCollider = childObject->AddComponent<engine::BoxCollider>();
    childObject->SetActive(false);
    // All links were removed above, so the 2 comes from this call alone: the sphere on the object
    // itself and the box on its inactive child.
    touchable->CacheAllChildColliders();
    EXPECT_EQ(touchable->Colliders().Count(), 2);
    EXPECT_TRUE(touchable->IsLinkedToCollider(own));
    EXPECT_TRUE(touchable->IsLinkedToCollider(childCollider));

    touchable->SetColliders({engine::Ref<engine::Collider>(nearBox)});
    // This switches the collider itself, not just the link, so another touchable linked to the
    // same box would lose its hits too.
    touchable->EnableColliders(false);
    EXPECT_FALSE(nearBox->enabled());
    Trace().clear();
    Tap(centreX, centreY);
    EXPECT_THAT(Trace(), IsEmpty());  // a switched-off collider is not hit
    touchable->EnableColliders(true);
    Tap(centreX, centreY);
    EXPECT_THAT(Trace(), ElementsAre("Links"));

    // a destroyed collider no longer counts
    engine::DestroyImmediate(nearBox);
    // The list keeps its entry for the destroyed box, hence the count of 1, but that dead entry
    // must not match a live collider. nearBox dangles from here on and may not be used again.
    EXPECT_FALSE(touchable->IsLinkedToCollider(farBox));
    EXPECT_EQ(touchable->Colliders().Count(), 1);
}

TEST_F(TouchableTest, TheExtendedCallbackGetsTheTouchAndTheHit) {
    TouchableObject* touchable = Touchable<ExtendedTouched>("Extended", nearBox, kNearMask, TouchPhase::Began);
    Tap(centreX, centreY);
    EXPECT_THAT(Trace(), ElementsAre("Extended(extended)"));
    // The link is held as a general behaviour, so the cast is needed to reach lastData. The
    // assertion stops the test before a null behaviour or missing data is read.
    auto* behaviour = dynamic_cast<ExtendedTouched*>(touchable->LinkedBehaviour());
    ASSERT_TRUE(behaviour && behaviour->lastData);
    EXPECT_EQ(behaviour->lastData->TouchData, touch->touches()[0]);
    EXPECT_EQ(behaviour->lastData->RaycastHit.collider.get(), nearBox);
    EXPECT_NEAR(behaviour->lastData->RaycastHit.point.z, 9.5f, 1e-3);  // the box's front face
    EXPECT_FALSE(behaviour->lastData->PressureTouch);
}

// Keeps the last argument of each formatted message and drops the format string, so a test can
// search for the bare text. Without arguments it stores an empty line; exceptions join the same
// list by their what() text.
class CollectingLog : public engine::ILogHandler {
public:
    void LogFormat(engine::LogType, const engine::Object*, const std::string&, const std::vector<std::string>& args) override {
        lines.push_back(args.empty() ? std::string() : args.back());
    }
    void LogException(const std::exception& exception, const engine::Object*) override { lines.push_back(exception.what()); }
    std::vector<std::string> lines;
};

// The orphan is registered first and stays registered after its behaviour is destroyed, so the
// manager meets the dead link before it gets to Next. It has to log that and go on: no exception
// is reported and Next still reacts.
TEST_F(TouchableTest, AnObjectWhoseBehaviourIsGoneIsLoggedNotFollowed) {
    TouchableObject* orphan = Touchable("Orphan", nearBox, kNearMask, TouchPhase::Began);
    Touchable("Next", nearBox, kNearMask, TouchPhase::Began);
    engine::DestroyImmediate(orphan->LinkedBehaviour());
    auto log = std::make_shared<CollectingLog>();
    engine::ScopedLogHandler scoped(log);
    Tap(centreX, centreY);
    EXPECT_TRUE(reports.empty()) << reports.front();
    EXPECT_THAT(Trace(), ElementsAre("Next"));
    EXPECT_THAT(log->lines, ::testing::Contains("Touchable object 'Orphan' has no linked behaviour"));
}

// ---- the bus path ----

class TouchedListener : public NotificationManagement::INotificationListener {};

// Listens for the touches of three classes and writes the class into each entry, so heard shows
// which message type was sent. CountingTouched has no listener here, which the last test depends
// on.
class TouchableNotificationTest : public TouchableTest {
protected:
    void SetUp() override {
        TouchableTest::SetUp();
        sys::TypeOf<PlainTouched>();
        auto* bus = touch->Initialiser()->NotificationManager();
        bus->Listen<NotificationTouchableObjectTouched<PlainTouched>>(
            &listener, [this](const NotificationTouchableObjectTouched<PlainTouched>& n) {
                heard.push_back("PlainTouched:" + n.TouchLinkedBehaviour->sceneObject().name());
            });
        bus->Listen<NotificationTouchableObjectTouched<TouchedBase>>(
            &listener, [this](const NotificationTouchableObjectTouched<TouchedBase>& n) {
                heard.push_back("TouchedBase:" + n.TouchLinkedBehaviour->sceneObject().name());
            });
        bus->Listen<NotificationTouchableObjectTouched<OtherTouched>>(
            &listener, [this](const auto&) { heard.push_back("OtherTouched"); });
    }
    TouchedListener listener;
    std::vector<std::string> heard;
};

// Messages go by the exact class: the TouchedBase listener hears nothing, although PlainTouched
// derives from it.
TEST_F(TouchableNotificationTest, ListenersHearOnlyTheTouchesOfTheirClass) {
    Touchable<PlainTouched>("Plain", nearBox, kNearMask, TouchPhase::Began);
    Tap(centreX, centreY);
    EXPECT_THAT(heard, ElementsAre("PlainTouched:Plain"));
}

// Without a parentClassName the cast goes to the direct base; with one, the parent is looked up by
// name, here without the "Tests." prefix of its description. Both cases must end at TouchedBase.
struct ParentCase {
    const char* name;
    std::optional<std::string> parentClassName;
};

std::ostream& operator<<(std::ostream& out, const ParentCase& c) { return out << c.name; }

class TouchableParentTest : public TouchableNotificationTest, public ::testing::WithParamInterface<ParentCase> {};

// The cast replaces the message instead of adding one, so the PlainTouched listener stays silent
// while TouchedBase hears the touch.
TEST_P(TouchableParentTest, CastToTheParentClassReachesItsListeners) {
    TouchableObject* touchable = Touchable<PlainTouched>("Plain", nearBox, kNearMask, TouchPhase::Began);
    touchable->castEventToParentClass = true;
    touchable->parentClassName = GetParam().parentClassName;
    Tap(centreX, centreY);
    ASSERT_TRUE(reports.empty()) << reports.front();
    EXPECT_THAT(heard, ElementsAre("TouchedBase:Plain"));
}

INSTANTIATE_TEST_SUITE_P(Parents, TouchableParentTest,
                         ::testing::Values(ParentCase{"DirectBase", std::nullopt}, ParentCase{"ByName", "TouchedBase"}),
                         [](const ::testing::TestParamInfo<ParentCase>& info) { return std::string(info.param.name); });

// The same error is met in two ways. Called directly, the creator throws to its caller; during a
// tap the exception ends up in the reports, does not escape the frame, and no listener is told.
TEST_F(TouchableNotificationTest, AParentNameOutsideTheHierarchyIsAnError) {
    TouchableObject* touchable = Touchable<PlainTouched>("Plain", nearBox, kNearMask, TouchPhase::Began);
    try {
        NotificationTouchableObjectTouched<>::CreateNotificationFromParentName(touchable->LinkedBehaviour(), "Nope");
        ADD_FAILURE() << "no error";
    } catch (const sys::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Class: 'Plain' does not have a parent: 'Nope' within its hierarchy");
    }
    // raised from within the hit test, the frame's call reports it
    touchable->castEventToParentClass = true;
    touchable->parentClassName = "Nope";
    Tap(centreX, centreY);
    EXPECT_THAT(heard, IsEmpty());
    EXPECT_FALSE(reports.empty());
}

TEST_F(TouchableNotificationTest, CreatorsFollowTheRegisteredClasses) {
    TouchableObject* touchable = Touchable<OtherTouched>("Other", nearBox, kNearMask, TouchPhase::Began);
    auto made = NotificationTouchableObjectTouched<>::CreateNotification(touchable->LinkedBehaviour());
    ASSERT_NE(made, nullptr);
    // typeid on a reference to a polymorphic object gives its dynamic type, which is what tells
    // the concrete message class apart from the base pointer it is returned through.
    const auto& madeMessage = *made;
    EXPECT_EQ(typeid(madeMessage), typeid(NotificationTouchableObjectTouched<OtherTouched>));
    EXPECT_EQ(made->TouchLinkedBehaviour.get(), touchable->LinkedBehaviour());
    // The requested type alone decides the message class: the behaviour is an OtherTouched, which
    // has no tie to TouchedBase, and still a TouchedBase message is made.
    auto byType = NotificationTouchableObjectTouched<>::CreateNotificationFromType(sys::TypeOf<TouchedBase>(),
                                                                                 touchable->LinkedBehaviour());
    ASSERT_NE(byType, nullptr);
    const auto& byTypeMessage = *byType;
    EXPECT_EQ(typeid(byTypeMessage), typeid(NotificationTouchableObjectTouched<TouchedBase>));
    // a class nobody listens for has no creator: its message would reach no one
    EXPECT_EQ(NotificationTouchableObjectTouched<>::CreateNotificationFromType(typeid(CountingTouched),
                                                                             touchable->LinkedBehaviour()),
              nullptr);
}

}  // namespace
}  // namespace Quorvale::testing
