// Sampling a clip's path into a spline.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/animation/animation.hpp"
#include "engine/core/scene/object.hpp"
#include "engine/core/time/runtime.hpp"
#include "engine/core/scene/transform.hpp"
#include "engine/lang/errors.hpp"
#include "framework/core/helpers/AnimationHelper.hpp"
#include "tests/support/near.hpp"

namespace Quorvale::testing {
namespace {

using engine::AnimationClip;
using engine::AnimationCurve;
using test_support::Near;

// Samples a two-second drive clip through the helper and checks the resulting spline node by node.
// SetUp builds the scene and the clip afresh for each test, the tests convert it with different
// sample counts or names, and Nodes turns the spline into something that can be indexed. The
// engine runtime is shared state, so it is reset on both sides of a test.
class AnimationHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        // Moves the car 4 units along x and turns it a quarter to the right over 2 s, below a
        // parent 10 units ahead (the spline is in world space).
        engine::SceneObject* road = engine::SceneObject::Create("Road");
        road->transform().SetPosition({0.0f, 0.0f, 10.0f});
        engine::SceneObject* car = engine::SceneObject::Create("Car");
        // The false keeps the car's local position, so the road's 10 units along z show up in its
        // world position.
        car->transform().SetParent(&road->transform(), false);
        auto clip = std::make_shared<AnimationClip>("drive");
        clip->SetCurve("", AnimationClip::TransformType, "localPosition.x", AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 4.0f));
        clip->SetCurve("", AnimationClip::TransformType, "localEulerAngles.y",
                       AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 90.0f));
        animation = car->AddComponent<engine::Animation>();
        animation->AddClip(clip, "drive");
        carTransform = &car->transform();
    }
    void TearDown() override { engine::Runtime::Reset(); }

    // Copies the node pointers into a vector, since the spline is walked by iteration and the
    // tests need access by index.
    static std::vector<Maths::HermiteSpline3::NodePtr> Nodes(const Maths::HermiteSpline3& spline) {
        std::vector<Maths::HermiteSpline3::NodePtr> out;
        for (const auto& node : spline) out.push_back(node);
        return out;
    }

    engine::Animation* animation = nullptr;
    engine::Transform* carTransform = nullptr;
};

TEST_F(AnimationHelperTest, SamplesTheWorldPathAndHeadingAtEvenSteps) {
    // Four samples mean four steps and so five nodes, at 0, 0.5, 1, 1.5 and 2 s.
    auto spline = AnimationHelper::ConvertAnimationToHermiteSpline(*animation, "drive", 4);
    auto nodes = Nodes(*spline);
    // Stops the test on a wrong count, because the lines below index up to nodes[4].
    ASSERT_EQ(nodes.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(nodes[i]->NormalisedTime(), 0.25f * static_cast<float>(i), 1e-6f);
        EXPECT_TRUE(Near(nodes[i]->Value(), sys::Vector3(static_cast<float>(i), 0.0f, 10.0f)));
    }
    EXPECT_TRUE(Near(nodes[0]->Gradient(), sys::Vector3::forward));
    // The gradient is the car's heading, not its direction of travel: halfway it has turned 45
    // degrees, giving sin 45 and cos 45, while it still moves along x.
    EXPECT_TRUE(Near(nodes[2]->Gradient(), sys::Vector3(0.70710677f, 0.0f, 0.70710677f)));
    EXPECT_TRUE(Near(nodes[4]->Gradient(), sys::Vector3::right));
    // Four gaps of 1 unit between neighbouring nodes; the turning gradients add nothing to the
    // length.
    EXPECT_NEAR(spline->Length(), 4.0f, 1e-4f);

    // Left playing at speed 0 on the last pose.
    EXPECT_TRUE(animation->IsPlaying("drive"));
    EXPECT_EQ(animation->State("drive")->speed(), 0.0f);
    EXPECT_FLOAT_EQ(animation->State("drive")->normalizedTime(), 1.0f);
    EXPECT_EQ(animation->clip(), animation->GetClip("drive"));
    EXPECT_TRUE(Near(carTransform->position(), sys::Vector3(4.0f, 0.0f, 10.0f)));
}

TEST_F(AnimationHelperTest, NoSamplesGiveOneNodeAtTheStart) {
    // Moves the car away from the clip's start, so a node at x = 0 proves that the clip was
    // applied before the position was read.
    carTransform->SetLocalPosition({9.0f, 0.0f, 0.0f});
    auto nodes = Nodes(*AnimationHelper::ConvertAnimationToHermiteSpline(*animation, "drive", 0));
    ASSERT_EQ(nodes.size(), 1u);
    // Dividing 0 by a sample count of 0 would give NaN, which fails this comparison.
    EXPECT_EQ(nodes[0]->NormalisedTime(), 0.0f);
    EXPECT_TRUE(Near(nodes[0]->Value(), sys::Vector3(0.0f, 0.0f, 10.0f))) << "sampled at 0 s";
}

TEST_F(AnimationHelperTest, AMissingClipIsAnArgumentError) {
    try {
        AnimationHelper::ConvertAnimationToHermiteSpline(*animation, "park", 4);
        // Returns from the test without throwing, so the handler below sees nothing but the
        // helper's own error.
        FAIL() << "no error";
    } catch (const sys::ArgumentException& e) {
        EXPECT_STREQ(e.what(), "The animation has no clip named 'park'.\nParameter name: clipName");
    }
}

}  // namespace
}  // namespace Quorvale::testing
