// Animation populators: each gives its animate node the length of its animation every frame and
// poses the widget from the node's normalised time.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/animation/animation.hpp"
#include "engine/core/scene/object.hpp"
#include "engine/core/scene/transform.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/renderer.hpp"
#include "framework/ui/populators/UiAnimatePopulators.hpp"
#include "tests/framework/ui/populators/populator_fixture.hpp"
#include "tests/support/near.hpp"

using namespace Quorvale::Ui;
using engine::AnimationCurve;
using engine::Keyframe;
using State = UiDataStorageNodeAnimate::State;

namespace {

// Two nodes of one class. The fixture looks up "fade", and Make binds its populators to that one.
const char* const kPanel = R"({"mapEntryList":[
    {"key":"Quorvale.Ui.UiDataStorageNodeAnimate","value":[{"identifier":"fade"},{"identifier":"pop"}]}]})";

// The value at fraction u between two keys with flat tangents. From 0 to 1 at u = 0.2 it is 3 *
// 0.04 - 2 * 0.008 = 0.104.
float SmoothStep(float a, float b, float u) { return a + (b - a) * (3.0f * u * u - 2.0f * u * u * u); }

// Holds one node still and hangs populators on it. Make builds a populator and runs its start
// step; Show then moves the node and runs a frame, after which a test reads the pose from the
// widget.
class UiAnimatePopulators : public populator_test::PopulatorTest {
protected:
    void SetUp() override {
        PopulatorTest::SetUp();
        Load(kPanel);
        fade = Find<UiDataStorageNodeAnimate>("fade");
        host.deltaTime = 0.0f;  // the node moves only when a test says so
    }
    // A populator on a new object, its fields set by `configure` before the object is created.
    template <class TPopulator, class F>
    TPopulator* Make(const std::string& name, F&& configure) {
        engine::SceneObject* object = engine::SceneObject::Create(name);
        // Inactive while it is put together: set-up waits for activation, so it finds the fields
        // from configure and the node already in place.
        object->SetActive(false);
        auto* populator = object->AddComponent<TPopulator>();
        configure(*object, *populator);
        populator->Register(fade);
        object->SetActive(true);
        // The start step runs in this frame, so the caller can check WasSetup() and the first pose
        // as soon as Make returns.
        Step();
        return populator;
    }
    // Puts the node at a state and normalised time and lets the populators refresh.
    void Show(State state, float normalised) {
        fade->SetAnimateState(state);
        // Set after the state, so the requested time stands whatever the state change does to it.
        fade->SetNormalizedPlaybackTime(normalised);
        Step();
    }

    // Shared by all populators of a test, so a listener that one of them left behind would still
    // be called for the next.
    std::shared_ptr<UiDataStorageNodeAnimate> fade;
};

TEST_F(UiAnimatePopulators, AFadeSetsTheNodesSpeedAndShowsTheCurveAtTheNodesTime) {
    engine::ui::Image* image = nullptr;
    engine::ui::CanvasGroup* group = nullptr;
    auto* populator = Make<UiAnimatePopulatorAlpha>("Badge", [&](engine::SceneObject& o, UiAnimatePopulatorAlpha& p) {
        image = o.AddComponent<engine::ui::Image>();
        group = o.AddComponent<engine::ui::CanvasGroup>();
        // The last key is at 0.5 s, and that time is the animation's length.
        p.curve = std::make_shared<AnimationCurve>(AnimationCurve{Keyframe(0.0f, 0.0f), Keyframe(0.5f, 1.0f)});
        p.canvasRenderer = engine::Ref<engine::ui::Graphic>(image);
        p.canvasGroup = engine::Ref<engine::ui::CanvasGroup>(group);
    });
    ASSERT_TRUE(populator->WasSetup());
    // The speed is the reciprocal of the length: 1 / 0.5 s = 2 normalised units per second.
    EXPECT_FLOAT_EQ(fade->playbackSpeed, 2.0f);
    EXPECT_FLOAT_EQ(fade->AnimationLength(), 0.5f);
    EXPECT_TRUE(fade->hasHadEssentialValuesSet);

    struct Case {
        State state;
        float normalised;
        float alpha;
    };
    // Forward and Backward both read the curve at the node's time as it stands, without mirroring
    // it: Backward at 0.2 shows 0.104, not 0.896. End shows the last key's value although the time
    // says 0.3.
    const Case cases[] = {
        {State::Start, 0.7f, 0.0f},  // resting states ignore the node's time
        {State::Forward, 0.5f, 0.5f},
        {State::Backward, 0.2f, SmoothStep(0.0f, 1.0f, 0.2f)},
        {State::End, 0.3f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        Show(c.state, c.normalised);
        // The image and the group are separate targets of the one populator, and both must follow
        // the curve.
        EXPECT_NEAR(image->canvasRendererAlpha(), c.alpha, 1e-5f);
        EXPECT_NEAR(group->alpha(), c.alpha, 1e-5f);
    }

    // Played by the node itself: 0.125 s a frame at speed 2 is a quarter of the way per frame.
    Show(State::Forward, 0.0f);
    host.deltaTime = 0.125f;
    Step(2);
    // Two frames give 2 * 0.125 * 2 = 0.5, and a smooth step is at exactly half its height there.
    EXPECT_FLOAT_EQ(fade->NormalizedPlaybackTime(), 0.5f);
    EXPECT_NEAR(group->alpha(), 0.5f, 1e-5f);
    Step(2);
    // Two more frames bring the time to 1, and the node goes to End by itself, with no call from
    // the test.
    EXPECT_EQ(fade->AnimateState(), State::End);
    EXPECT_EQ(group->alpha(), 1.0f);
    EXPECT_TRUE(reports.empty());
}

TEST_F(UiAnimatePopulators, AnOvershootingScaleNeverGrowsPastTheInitialScale) {
    engine::SceneObject* object = nullptr;
    Make<UiAnimatePopulatorScale>("Pop", [&](engine::SceneObject& o, UiAnimatePopulatorScale& p) {
        object = &o;
        // Set before activation, because the scale the object has at set-up is the one the curve
        // multiplies and the cap refers to. The axes differ so that the cap is seen to work on
        // each.
        o.transform().SetLocalScale({2.0f, 2.0f, 1.0f});
        p.curve = std::make_shared<AnimationCurve>(
            AnimationCurve{Keyframe(0.0f, 0.0f), Keyframe(0.3f, 1.2f), Keyframe(0.5f, 1.0f)});
    });
    using test_support::Near;
    // The node rests in Start after Make, so the curve's first value of 0 has already shrunk the
    // object.
    EXPECT_TRUE(Near(object->transform().localScale(), sys::Vector3(0.0f, 0.0f, 0.0f))) << "at Start";
    Show(State::Forward, 0.3f);  // 0.15 s: halfway up a smooth step from 0 to 1.2
    // The curve gives 0.6 here, and (2, 2, 1) * 0.6 is (1.2, 1.2, 0.6): below the initial scale,
    // nothing is capped.
    EXPECT_TRUE(Near(object->transform().localScale(), sys::Vector3(1.2f, 1.2f, 0.6f)));
    Show(State::Forward, 0.6f);  // 0.3 s: the curve's peak of 1.2
    // Uncapped, 1.2 would give (2.4, 2.4, 1.2); each axis is held at its initial value instead.
    EXPECT_TRUE(Near(object->transform().localScale(), sys::Vector3(2.0f, 2.0f, 1.0f)));
    Show(State::End, 1.0f);
    EXPECT_TRUE(Near(object->transform().localScale(), sys::Vector3(2.0f, 2.0f, 1.0f)));
}

TEST_F(UiAnimatePopulators, ACurveKindWithoutAUsableCurveFailsItsSetUpAndLeavesTheNodeAlone) {
    struct Case {
        const char* name;
        std::shared_ptr<AnimationCurve> curve;
        const char* report;
    };
    // Two different failures: one from using a null curve, the other from taking a key of an empty
    // one. The report text tells them apart.
    const Case cases[] = {
        {"null curve", nullptr, "Object reference not set to an instance of an object"},
        {"no keys", std::make_shared<AnimationCurve>(), "Index was outside the bounds of the array."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reports.clear();
        // Counted before the populator exists, so the later comparison shows only what its failed
        // set-up added.
        const std::size_t listeners = fade->stateHasChangedEvent.Count();
        auto* populator = Make<UiAnimatePopulatorAlpha>("Bad", [&](engine::SceneObject&, UiAnimatePopulatorAlpha& p) {
            p.curve = c.curve;
        });
        EXPECT_FALSE(populator->WasSetup());
        EXPECT_FALSE(fade->hasHadEssentialValuesSet) << "the node does not tick before a length";
        // An assertion that ends the test, because the next line reads reports[0].
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_NE(reports[0].find(c.report), std::string::npos) << reports[0];
        EXPECT_EQ(fade->stateHasChangedEvent.Count(), listeners) << "no listener left behind";
        // Destroyed before the node changes state, so that a listener still attached would run on
        // a dead object and show itself.
        engine::DestroyImmediate(&populator->sceneObject());
        fade->SetAnimateState(State::Forward);  // would call the destroyed populator
        // Returns the node to Start, so the next case begins from the same state.
        fade->SetAnimateState(State::Start);
    }

    // The 3D kind also needs its renderer: without it set-up answers false.
    const std::size_t listeners = fade->stateHasChangedEvent.Count();
    // The curve is usable here and only meshRenderer is left unset, so the renderer alone causes
    // the failure. A set-up that answers false also switches the component off, which enabled()
    // shows.
    auto* mesh = Make<Ui3dAnimatePopulatorShaderFloatProperty>(
        "Mesh", [&](engine::SceneObject&, Ui3dAnimatePopulatorShaderFloatProperty& p) {
            p.curve = std::make_shared<AnimationCurve>(AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
        });
    EXPECT_FALSE(mesh->WasSetup());
    EXPECT_FALSE(mesh->enabled());
    EXPECT_EQ(fade->stateHasChangedEvent.Count(), listeners);
}

TEST_F(UiAnimatePopulators, TheObjectIsOffWhileTheNodeRestsInTheChosenState) {
    engine::SceneObject* object = nullptr;
    Make<UiAnimatePopulatorAlpha>("Hint", [&](engine::SceneObject& o, UiAnimatePopulatorAlpha& p) {
        object = &o;
        p.curve = std::make_shared<AnimationCurve>(AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
        p.allowDisableObjectOnState = true;
        p.disableObjectState = State::Start;
    });
    fade->SetAnimateState(State::Backward);  // from Start: inconsequential, nothing changes
    EXPECT_TRUE(object->activeSelf());
    // The object goes off inside this call: no frame is stepped before the next check.
    fade->SetAnimateState(State::Start);
    EXPECT_FALSE(object->activeSelf());
    // Frames alone do not bring the object back; it takes a state change.
    Step(3);
    EXPECT_FALSE(object->activeSelf());
    // The state listener must outlive the object's active flag. If going inactive removed it,
    // nothing here could switch the object on again.
    fade->SetAnimateState(State::Forward);  // heard while the object is off
    EXPECT_TRUE(object->activeSelf());
    Step();
    EXPECT_TRUE(reports.empty());
}

TEST_F(UiAnimatePopulators, SwitchingTheNodesAllowFlagOnTurnsTheObjectOffAtTheNextRefresh) {
    engine::SceneObject* object = nullptr;
    auto* populator = Make<UiAnimatePopulatorAlpha>("Hint", [&](engine::SceneObject& o, UiAnimatePopulatorAlpha& p) {
        object = &o;
        p.curve = std::make_shared<AnimationCurve>(AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
        // Only the state is chosen and the populator's own switch is left alone, so resting in
        // Start has no effect yet.
        p.disableObjectState = State::Start;
    });
    Step();
    EXPECT_TRUE(object->activeSelf()) << "the switch is off by default";
    // The node's flag is picked up by the populator's refresh, not by a listener. The object
    // therefore stays on until the next Step, which also copies the flag into
    // allowDisableObjectOnState.
    fade->allowDisableObjectState.SetValue(true);
    EXPECT_TRUE(object->activeSelf());
    Step();
    EXPECT_FALSE(object->activeSelf());
    EXPECT_TRUE(populator->allowDisableObjectOnState);
}

TEST_F(UiAnimatePopulators, MaterialKindsAnimateTheirOwnCopies) {
    auto shared = std::make_shared<engine::ui::Material>("Glow");
    shared->SetFloat("_Amount", 0.0f);
    engine::ui::Image* image = nullptr;
    // Uses the same material but has no populator, so it shows whether anything outside the
    // animated widgets was changed.
    engine::ui::Image* neighbour = engine::SceneObject::Create("Neighbour")->AddComponent<engine::ui::Image>();
    neighbour->SetMaterial(shared);
    auto* flat = Make<UiAnimatePopulatorShaderFloatProperty>(
        "Flat", [&](engine::SceneObject& o, UiAnimatePopulatorShaderFloatProperty& p) {
            image = o.AddComponent<engine::ui::Image>();
            image->SetMaterial(shared);
            p.maskableGraphic = engine::Ref<engine::ui::Graphic>(image);
            p.shaderPropertyName = "_Amount";
            // This curve rises to 4 and the mesh's to 8, so the two results differ and cannot come
            // from one material written twice.
            p.curve = std::make_shared<AnimationCurve>(AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 4.0f));
        });
    engine::ui::MeshRenderer* renderer = nullptr;
    Make<Ui3dAnimatePopulatorShaderFloatProperty>(
        "Mesh", [&](engine::SceneObject& o, Ui3dAnimatePopulatorShaderFloatProperty& p) {
            renderer = o.AddComponent<engine::ui::MeshRenderer>();
            renderer->SetSharedMaterial(shared);
            p.meshRenderer = engine::Ref<engine::ui::MeshRenderer>(renderer);
            p.shaderPropertyName = "_Amount";
            p.curve = std::make_shared<AnimationCurve>(AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 8.0f));
        });
    // One node drives both populators: at 0.25 s the curves give 4 * 0.25 = 1 and 8 * 0.25 = 2.
    Show(State::Forward, 0.25f);
    ASSERT_NE(image->material(), shared);
    EXPECT_EQ(image->material(), flat->material);
    EXPECT_FLOAT_EQ(image->material()->GetFloat("_Amount"), 1.0f);
    EXPECT_FLOAT_EQ(renderer->material()->GetFloat("_Amount"), 2.0f);
    // The shared material keeps the 0 it was given, since the animated values went into the
    // copies.
    EXPECT_EQ(shared->GetFloat("_Amount"), 0.0f);
    EXPECT_EQ(neighbour->material(), shared);

    // Destroys the component and not its object, so the image is still there to be asked for its
    // material.
    engine::DestroyImmediate(flat);
    EXPECT_EQ(image->material(), nullptr) << "the copy goes with the populator";
}

// Adds a populator that samples an animation clip. The clip moves local x from 0 to 4 over 2 s, so
// the expected x is 4 times the normalised time while the node is moving, and 0 or 4 at rest.
class UiSingleClipPopulator : public UiAnimatePopulators {
protected:
    void SetUp() override {
        UiAnimatePopulators::SetUp();
        auto clip = std::make_shared<engine::AnimationClip>("slide");
        clip->SetCurve("", engine::AnimationClip::TransformType, "localPosition.x",
                       AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 4.0f));
        populator = Make<UiAnimatePopulatorSingleClip>("Panel", [&](engine::SceneObject& o, UiAnimatePopulatorSingleClip& p) {
            object = &o;
            animation = o.AddComponent<engine::Animation>();
            animation->AddClip(clip, "slide");
            animation->SetClip(clip);
            // With automatic play off, the component does not start moving x by itself, and a
            // changed x can be put down to sampling.
            animation->SetPlayAutomatically(false);
            p.cachedAnimation = engine::Ref<engine::Animation>(animation);
        });
    }
    float X() const { return object->transform().localPosition().x; }

    engine::SceneObject* object = nullptr;
    engine::Animation* animation = nullptr;
    UiAnimatePopulatorSingleClip* populator = nullptr;
};

TEST_F(UiSingleClipPopulator, SamplesTheClipAtTheNodesTimeAndStopsTheComponentPlaying) {
    ASSERT_TRUE(populator->WasSetup());
    EXPECT_FLOAT_EQ(fade->AnimationLength(), 2.0f);
    // The clip's length of 2 s gives 1 / 2 = 0.5.
    EXPECT_FLOAT_EQ(fade->playbackSpeed, 0.5f);
    EXPECT_EQ(populator->ClipName(), "slide");

    // Started on purpose: the next refresh has to stop it, or the component would advance the clip
    // alongside the node.
    animation->Play("slide");
    Show(State::Forward, 0.25f);
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_FLOAT_EQ(X(), 1.0f);
    EXPECT_FLOAT_EQ(animation->State("slide")->normalizedTime(), 0.25f);
    Show(State::Backward, 0.75f);
    // Backward samples at the node's time as well: 4 * 0.75 = 3.
    EXPECT_FLOAT_EQ(X(), 3.0f);
}

TEST_F(UiSingleClipPopulator, ARestingPoseIsSampledOnceUntilTheNextChange) {
    Show(State::End, 1.0f);
    EXPECT_FLOAT_EQ(X(), 4.0f);
    // The clip's x stays between 0 and 4, so reading 7 back proves that nothing was sampled in
    // between.
    object->transform().SetLocalPosition({7.0f, 0.0f, 0.0f});
    Step();
    EXPECT_FLOAT_EQ(X(), 7.0f);
    Show(State::End, 1.0f);  // the same state again: no change, nothing sampled
    EXPECT_FLOAT_EQ(X(), 7.0f);
    Show(State::Backward, 0.5f);
    EXPECT_FLOAT_EQ(X(), 2.0f);
    Show(State::Start, 0.5f);
    // Start shows the clip's beginning and ignores the time of 0.5, which would have given 2.
    EXPECT_FLOAT_EQ(X(), 0.0f);

    // Enabling samples again.
    object->transform().SetLocalPosition({7.0f, 0.0f, 0.0f});
    populator->SetEnabled(false);
    // The pose returns inside this call, without a Step, although the node's state has not
    // changed.
    populator->SetEnabled(true);
    EXPECT_FLOAT_EQ(X(), 0.0f);
}

TEST_F(UiSingleClipPopulator, SetClipSendsTheNewLengthAtOnceAndAMissingClipFailsOnItsLength) {
    auto quick = std::make_shared<engine::AnimationClip>("quick");
    // Moves y where the first clip moves x, so a pose from this clip cannot be mistaken for one
    // from the other.
    quick->SetCurve("", engine::AnimationClip::TransformType, "localPosition.y",
                    AnimationCurve::Linear(0.0f, 0.0f, 0.5f, 1.0f));
    // Changed without a Step, so the pose checked below comes from SetClip itself.
    fade->SetAnimateState(State::Forward);
    fade->SetNormalizedPlaybackTime(0.5f);
    populator->AddClip(quick, "quick");
    // Sends the length and samples in the same call: the speed becomes 1 / 0.5 = 2, and half of
    // the clip's rise to 1 puts y at 0.5.
    populator->SetClip(quick);
    EXPECT_FLOAT_EQ(fade->playbackSpeed, 2.0f);
    EXPECT_FLOAT_EQ(object->transform().localPosition().y, 0.5f);

    // Taken from the component directly, without the populator being told. The next refresh needs
    // the clip's length, fails on the null clip, and the error arrives in reports instead of
    // leaving Step.
    animation->SetClip(nullptr);
    Step();
    ASSERT_FALSE(reports.empty());
    EXPECT_NE(reports.back().find("Object reference not set"), std::string::npos) << reports.back();
}

}  // namespace
