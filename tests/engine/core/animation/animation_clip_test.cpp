/*
 * Checks how animation clips pose a tree of objects, how the Animation component plays them, how
 * scene text describes them, and how Animator parameters are stored. A clip binds each curve to an
 * object path, a component type and a property name, and sampling writes the curve's value there.
 * In the playback tests Play starts a state and driver steps then advance its time and pose the
 * objects, whereas Sample poses from the states as they stand. The fixture's tree, Root with Arm
 * and then Hand below it, gives the paths something to resolve against.
 */
#include "engine/core/animation/animation.hpp"
#include "engine/core/animation/animator.hpp"

#include "engine/core/scene/object.hpp"
#include "engine/core/scene/scene_format.hpp"
#include "engine/core/scene/transform.hpp"
#include "engine/lang/errors.hpp"
#include "engine/lang/json.hpp"
#include "engine/lang/maths_json.hpp"
#include "tests/engine/core/runtime_test_support.hpp"
#include "tests/support/near.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace animation_clip_test {

// A component with the kinds of members a clip can pose.
class Dial : public engine::ComponentT<Dial> {
public:
    float alpha = 1.0f;
    // The sampling test aims a curve at this member and expects it to stay 0: an integer is not
    // posed.
    int count = 0;
    sys::Color tint{1.0f, 1.0f, 1.0f, 1.0f};
    sys::Vector3 offset{0.0f, 0.0f, 0.0f};
    static void Describe(sys::TypeBuilder<Dial>& t) {
        // Curves find the component by this name, not by the C++ class name.
        t.Named("Tests.Dial", "test_engine_core");
        t.Field("alpha", &Dial::alpha);
        t.Field("count", &Dial::count);
        t.Field("tint", &Dial::tint);
        t.Field("offset", &Dial::offset);
        // Has a getter and no setter, so a curve aimed at it has nothing to write to.
        t.Property("fixed", [](const Dial& d) { return d.alpha; });
    }
};

}  // namespace animation_clip_test

ENGINE_REGISTER_COMPONENT(animation_clip_test::Dial)

namespace engine {
namespace {

using animation_clip_test::Dial;
using test_support::Near;

const char* kTransform = AnimationClip::TransformType;

// A clip moving x from 0 to 2 over 1 s in a straight line.
std::shared_ptr<AnimationClip> SlideClip(const std::string& name = "slide", WrapMode wrap = WrapMode::Default) {
    auto clip = std::make_shared<AnimationClip>(name);
    // The line has slope 2, so x is twice the clip time: x = 0.5 means 0.25 s. The playback tests
    // use this to read the time off the pose.
    clip->SetCurve("", kTransform, "localPosition.x", AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 2.0f));
    // With Default the clip leaves the choice of wrapping to the component that plays it.
    clip->SetWrapMode(wrap);
    return clip;
}

class AnimationClipTest : public testing::RuntimeTest {
protected:
    void SetUp() override {
        // The base set-up has to run before the objects are created.
        RuntimeTest::SetUp();
        root = SceneObject::Create("Root");
        child = SceneObject::Create("Arm");
        // Paths are relative to the sampled object: an empty path is Root itself, "Arm" its child
        // and "Arm/Hand" the grandchild that carries the Dial.
        child->transform().SetParent(&root->transform());
        SceneObject* hand = SceneObject::Create("Hand");
        hand->transform().SetParent(&child->transform());
        dial = hand->AddComponent<Dial>();
    }
    SceneObject* root = nullptr;
    SceneObject* child = nullptr;
    Dial* dial = nullptr;
};

TEST_F(AnimationClipTest, SamplingPosesEveryBoundPropertyAndPassesOverMissingTargets) {
    AnimationClip clip("pose");
    clip.SetCurve("", kTransform, "localPosition.y", AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 4.0f));
    clip.SetCurve("Arm", kTransform, "localScale.z", AnimationCurve::Linear(0.0f, 1.0f, 2.0f, 3.0f));
    clip.SetCurve("Arm", kTransform, "localEulerAngles.y", AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 180.0f));
    clip.SetCurve("Arm/Hand", "Tests.Dial", "alpha", AnimationCurve::Linear(0.0f, 1.0f, 2.0f, 0.0f));
    clip.SetCurve("Arm/Hand", "Tests.Dial", "tint.g", AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 0.5f));
    clip.SetCurve("Arm/Hand", "Tests.Dial", "offset.z", AnimationCurve::Linear(0.0f, 0.0f, 2.0f, -2.0f));
    // None of these exist or can be written: passed over.
    clip.SetCurve("Arm/Foot", kTransform, "localPosition.x", AnimationCurve::Linear(0.0f, 5.0f, 2.0f, 5.0f));
    // Arm exists but has no Dial; that component sits on Hand. The curves in this group hold a
    // constant 5, a value none of the checks below expect.
    clip.SetCurve("Arm", "Tests.Dial", "alpha", AnimationCurve::Linear(0.0f, 5.0f, 2.0f, 5.0f));
    clip.SetCurve("Arm/Hand", "Tests.Dial", "count", AnimationCurve::Linear(0.0f, 5.0f, 2.0f, 5.0f));
    clip.SetCurve("Arm/Hand", "Tests.Dial", "fixed", AnimationCurve::Linear(0.0f, 5.0f, 2.0f, 5.0f));
    // The member exists, but a colour has no field of this name.
    clip.SetCurve("Arm/Hand", "Tests.Dial", "tint.q", AnimationCurve::Linear(0.0f, 5.0f, 2.0f, 5.0f));
    // Here the object exists and the component type does not; in the next line the type exists and
    // the property does not.
    clip.SetCurve("Arm/Hand", "Tests.Missing", "alpha", AnimationCurve::Linear(0.0f, 5.0f, 2.0f, 5.0f));
    clip.SetCurve("", kTransform, "localSize.x", AnimationCurve::Linear(0.0f, 5.0f, 2.0f, 5.0f));
    // The length comes from the curves alone, before any object has been sampled.
    EXPECT_EQ(clip.length(), 2.0f);

    // Each curve spans 2 s, so this is the midpoint: scale goes from 1 to 3 and gives 2, the angle
    // from 0 to 180 gives 90, and the green from 0 to 0.5 gives 0.25.
    clip.SampleAnimation(*root, 1.0f);
    EXPECT_TRUE(Near(root->transform().localPosition(), sys::Vector3(0.0f, 2.0f, 0.0f)));
    EXPECT_TRUE(Near(child->transform().localScale(), sys::Vector3(1.0f, 1.0f, 2.0f)));
    // Compared more loosely, because the angle is read back from a rotation.
    EXPECT_TRUE(Near(child->transform().localRotation().eulerAngles(), sys::Vector3(0.0f, 90.0f, 0.0f), 1e-3f));
    EXPECT_FLOAT_EQ(dial->alpha, 0.5f);
    EXPECT_FLOAT_EQ(dial->tint.g, 0.25f);
    EXPECT_FLOAT_EQ(dial->tint.r, 1.0f) << "the other fields of the colour are kept";
    EXPECT_TRUE(Near(dial->offset, sys::Vector3(0.0f, 0.0f, -1.0f)));
    EXPECT_EQ(dial->count, 0);

    clip.SampleAnimation(*root, 7.0f);  // past the end: the last keys
    EXPECT_FLOAT_EQ(root->transform().localPosition().y, 4.0f);
    EXPECT_FLOAT_EQ(dial->alpha, 0.0f);
}

TEST_F(AnimationClipTest, CurvesAreReplacedOrRemovedByTheirBinding) {
    AnimationClip clip("c");
    EXPECT_EQ(clip.length(), 0.0f);
    clip.SetCurve("", kTransform, "localPosition.x", AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
    // Same path, type and property as the line before, so this replaces that curve: the length
    // becomes 3 and the count does not grow.
    clip.SetCurve("", kTransform, "localPosition.x", AnimationCurve::Linear(0.0f, 0.0f, 3.0f, 1.0f));
    // A curve without keys is still stored and counted, unlike the null further down, which
    // removes the binding.
    clip.SetCurve("", kTransform, "localPosition.y", AnimationCurve());
    ASSERT_EQ(clip.curves().size(), 2u);
    EXPECT_EQ(clip.length(), 3.0f) << "a curve without keys adds no length";
    clip.SetCurve("", kTransform, "localPosition.x", nullptr);
    EXPECT_EQ(clip.curves().size(), 1u);
    // Only the keyless y curve is left, so the length drops back to 0.
    EXPECT_EQ(clip.length(), 0.0f);
}

struct WrapCase {
    // Also the source of the generated test name, so it has to stay unique within the table.
    const char* name;
    WrapMode clipWrap;
    WrapMode componentWrap;
    int quarterSeconds;  // frames of 0.25 s after Play
    float x;
    bool playing;
};

// The slide lasts 1 s and moves 2 units. Five frames are 1.25 s: a loop is then 0.25 s into its
// second pass, at x = 0.5, while a single play holds its end at 2. Six frames are 1.5 s: ping pong
// has come back to 0.5 s, at x = 1. Four frames land exactly on the end, which already counts as
// finished for Clamp.
const WrapCase kWrapCases[] = {
    {"once halfway", WrapMode::Default, WrapMode::Default, 2, 1.0f, true},
    {"once stops on its last pose", WrapMode::Default, WrapMode::Default, 5, 2.0f, false},
    {"clamp is once", WrapMode::Clamp, WrapMode::Default, 4, 2.0f, false},
    {"clamp forever keeps playing", WrapMode::ClampForever, WrapMode::Default, 6, 2.0f, true},
    {"loop starts again", WrapMode::Loop, WrapMode::Default, 5, 0.5f, true},
    {"ping pong comes back", WrapMode::PingPong, WrapMode::Default, 6, 1.0f, true},
    {"the component's mode fills the clip's default", WrapMode::Default, WrapMode::Loop, 6, 1.0f, true},
    {"the clip's mode wins over the component's", WrapMode::Once, WrapMode::Loop, 6, 2.0f, false},
};

class AnimationWrap : public AnimationClipTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(AnimationWrap, AdvancesWithTheFrameAndWraps) {
    const WrapCase& c = GetParam();
    auto* animation = root->AddComponent<Animation>();
    animation->SetWrapMode(c.componentWrap);
    animation->AddClip(SlideClip("slide", c.clipWrap), "slide");
    ASSERT_TRUE(animation->Play("slide"));
    for (int i = 0; i < c.quarterSeconds; ++i) driver.Step(0.25);
    EXPECT_NEAR(root->transform().localPosition().x, c.x, 1e-5f);
    // With one clip present, the question about the whole component and the one about the named
    // clip must agree.
    EXPECT_EQ(animation->isPlaying(), c.playing);
    EXPECT_EQ(animation->IsPlaying("slide"), c.playing);
}

INSTANTIATE_TEST_SUITE_P(Modes, AnimationWrap, ::testing::ValuesIn(kWrapCases), [](const auto& info) {
    std::string name = info.param.name;
    // Test names may hold only letters, digits and underscores, so "once halfway" becomes
    // "once_halfway". The cast is needed because isalnum is undefined for negative char values.
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

TEST_F(AnimationClipTest, PlayingOneStateStopsTheOthersAndStopRewindsKeepingThePose) {
    auto* animation = root->AddComponent<Animation>();
    auto lift = std::make_shared<AnimationClip>("lift");
    // Lift moves y and slide moves x, so the final position shows how far each of them got.
    lift->SetCurve("", kTransform, "localPosition.y", AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
    animation->AddClip(SlideClip(), "slide");
    animation->AddClip(lift, "lift");
    EXPECT_EQ(animation->GetClipCount(), 2);
    EXPECT_EQ(animation->GetClip("lift"), lift);
    // An unknown name is an ordinary answer here, null from State and false from Play, and not an
    // exception.
    EXPECT_EQ(animation->State("none"), nullptr);
    EXPECT_FALSE(animation->Play("none"));
    EXPECT_FALSE(animation->Play()) << "no default clip";

    animation->Play("slide");
    driver.Step(0.25);
    // Slide has run for 0.25 s and left x at 0.5. Starting lift disables it and rewinds its time,
    // but does not undo the pose.
    animation->Play("lift");
    EXPECT_FALSE((*animation)["slide"]->enabled());
    EXPECT_EQ((*animation)["slide"]->time(), 0.0f);
    driver.Step(0.25);
    driver.Step(0.25);
    // x is still where slide left it, and lift has run for 0.5 s at one unit per second, so y is
    // 0.5.
    EXPECT_TRUE(Near(root->transform().localPosition(), sys::Vector3(0.5f, 0.5f, 0.0f)));
    EXPECT_FLOAT_EQ((*animation)["lift"]->normalizedTime(), 0.5f);

    animation->Stop();
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_EQ((*animation)["lift"]->time(), 0.0f);
    // These steps would move the object if a state were still running; the position must be the
    // same as before the stop.
    driver.Step(0.25);
    driver.Step(0.25);
    EXPECT_TRUE(Near(root->transform().localPosition(), sys::Vector3(0.5f, 0.5f, 0.0f)));

    try {
        animation->AddClip(nullptr, "x");
        FAIL() << "no error";
    } catch (const sys::ArgumentNullException& e) {
        // The parameter name is part of the compared text, so renaming it in the error breaks this
        // check.
        EXPECT_STREQ(e.what(), "Argument cannot be null.\nParameter name: clip");
    }
}

TEST_F(AnimationClipTest, AnEnabledStateIsSampledWhereItIsSetAndDoesNotAdvanceUnlessPlayed) {
    auto* animation = root->AddComponent<Animation>();
    animation->AddClip(SlideClip(), "slide");
    AnimationState* state = (*animation)["slide"];
    // The state is set up by hand instead of through Play. It can then be posed with Sample, yet
    // the component does not report that it is playing.
    state->SetEnabled(true);
    state->SetWeight(1.0f);
    // A quarter of the 1 s clip is 0.25 s, where x is 0.5.
    state->SetNormalizedTime(0.25f);
    animation->Sample();
    EXPECT_FLOAT_EQ(root->transform().localPosition().x, 0.5f);
    EXPECT_FALSE(animation->isPlaying());
    driver.Step(0.25);
    // A whole frame has passed and the time has not moved: enabling a state does not make it
    // advance.
    EXPECT_FLOAT_EQ(state->time(), 0.25f);
    EXPECT_FLOAT_EQ(root->transform().localPosition().x, 0.5f);

    state->SetWeight(0.0f);  // a state of no weight poses nothing
    // At the end of the clip x would be 2, so an unchanged 0.5 shows that the weight of zero kept
    // the clip from posing.
    state->SetNormalizedTime(1.0f);
    animation->Sample();
    EXPECT_FLOAT_EQ(root->transform().localPosition().x, 0.5f);
}

TEST_F(AnimationClipTest, TheDefaultClipPlaysWhenTheObjectIsEnabledAndCopiesStartStopped) {
    SceneObject* other = SceneObject::Create("Other");
    // Switched off before the component is added, so that playback cannot begin until the clip is
    // set and the object is activated below.
    other->SetActive(false);
    auto* animation = other->AddComponent<Animation>();
    // Setting the default clip also makes it reachable under its own name, without an AddClip
    // call.
    animation->SetClip(SlideClip("intro"));
    EXPECT_FALSE(animation->isPlaying());
    other->SetActive(true);
    EXPECT_TRUE(animation->IsPlaying("intro"));
    driver.Step(0.25);
    driver.Step(0.25);
    EXPECT_FLOAT_EQ(other->transform().localPosition().x, 1.0f);

    auto* copy = Instantiate(animation);
    EXPECT_EQ(copy->GetClip("intro"), animation->GetClip("intro")) << "clips are shared";
    EXPECT_NE(copy->State("intro"), animation->State("intro")) << "states are not";
    EXPECT_TRUE(copy->IsPlaying("intro")) << "enabled on a copy with play automatically";
    // The original is 0.5 s into the clip by now; the copy begins at its own zero.
    EXPECT_EQ(copy->State("intro")->time(), 0.0f);
}

TEST_F(AnimationClipTest, ScenesAuthorClipsAnimationsAndAnimators) {
    // The clip pulse appears twice, as the default clip and in the list. Playing automatically is
    // turned off so that the test can check the stopped state first.
    const char* text = R"({"format": 1, "objects": [
      {"name": "Badge", "components": [
        {"type": "Engine.Animation", "values": {
           "playAutomatically": false, "wrapMode": "Loop",
           "clip": {"name": "pulse", "curves": [
             {"path": "", "type": "Engine.Transform", "propertyName": "localScale.x",
              "curve": {"keys": [{"time": 0, "value": 1}, {"time": 0.5, "value": 2}]}}]},
           "animations": [
             {"name": "pulse", "curves": [
               {"path": "", "type": "Engine.Transform", "propertyName": "localScale.x",
                "curve": {"keys": [{"time": 0, "value": 1}, {"time": 0.5, "value": 2}]}}]},
             {"name": "fade", "wrapMode": "PingPong", "curves": []}]}},
        {"type": "Engine.Animator", "values": {"runtimeAnimatorController": "Badge", "speed": 2}}]}]})";
    auto scene = Scenes::CreateScene("Anim");
    auto roots = SceneFormat::Build(SceneFormat::Parse(text, "anim"), scene);
    ASSERT_EQ(roots.size(), 1u);
    auto* animation = roots[0]->GetComponent<Animation>();
    ASSERT_NE(animation, nullptr);
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_EQ(animation->wrapMode(), WrapMode::Loop);
    // Pulse counts once although it is written twice; fade is the second clip.
    EXPECT_EQ(animation->GetClipCount(), 2);
    // Fade carries its own wrap mode, separate from the Loop set on the component.
    EXPECT_EQ(animation->GetClip("fade")->wrapMode(), WrapMode::PingPong);
    EXPECT_EQ(animation->clip()->length(), 0.5f);
    ASSERT_TRUE(animation->Play("pulse"));
    driver.Step(0.25);
    // 0.25 s is halfway between the keys at 0 and 0.5 s, so the scale is halfway from 1 to 2.
    EXPECT_FLOAT_EQ(roots[0]->transform().localScale().x, 1.5f);

    auto* animator = roots[0]->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->runtimeAnimatorController(), "Badge");
    EXPECT_EQ(animator->speed(), 2.0f);
}

TEST(Animator, ParametersByNameAndByIdAreTheSame) {
    // Created on its own, without a scene object: parameters can be stored and read without one.
    Animator animator;
    animator.SetTrigger("Open");
    // Set by name and read by id here, then cleared by id and read by name, so the two forms are
    // checked in both directions.
    EXPECT_TRUE(animator.IsTriggerSet(Animator::StringToHash("Open")));
    animator.ResetTrigger(Animator::StringToHash("Open"));
    EXPECT_FALSE(animator.IsTriggerSet("Open"));
    animator.SetBool("Shown", true);
    EXPECT_TRUE(animator.GetBool(Animator::StringToHash("Shown")));
    // A parameter that was never set reads as false, and as 0 for a float, instead of raising an
    // error.
    EXPECT_FALSE(animator.GetBool("Other"));
    animator.SetFloat("Blend", 0.25f);
    animator.SetInteger("Step", 3);
    EXPECT_EQ(animator.GetFloat(Animator::StringToHash("Blend")), 0.25f);
    EXPECT_EQ(animator.GetInteger("Step"), 3);
    EXPECT_EQ(animator.GetFloat("Unset"), 0.0f);
}

}  // namespace
}  // namespace engine
