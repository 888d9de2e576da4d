/*
 * Samples a clip by posing the animated object at evenly spaced times and reading its transform
 * after each pose. The object itself is moved, and the readings become the nodes of the spline.
 */
#include "framework/core/helpers/AnimationHelper.hpp"

#include <vector>

#include "engine/core/animation/animation.hpp"
#include "engine/core/scene/object.hpp"
#include "engine/core/scene/transform.hpp"
#include "engine/lang/errors.hpp"
#include "framework/collections/generic/EnumerableWrapper.hpp"

namespace Quorvale {

std::shared_ptr<Maths::HermiteSpline3> AnimationHelper::ConvertAnimationToHermiteSpline(engine::Animation& animation,
                                                                                      const std::string& clipName,
                                                                                      int numSamples) {
    std::shared_ptr<engine::AnimationClip> clip = animation.GetClip(clipName);
    engine::AnimationState* state = animation[clipName];
    // Checked before the component is changed, so an unknown name leaves it as it was.
    if (!clip || !state) throw sys::ArgumentException("The animation has no clip named '" + clipName + "'.", "clipName");
    engine::SceneObject& animated = animation.sceneObject();
    engine::Transform& transform = animated.transform();
    const float length = clip->length();

    animation.SetClip(clip);
    state->SetSpeed(0.0f);
    animation.Play(clipName);

    std::vector<Maths::HermiteSpline3::NodePtr> nodes;
    auto addNode = [&](float t) {
        nodes.push_back(std::make_shared<Maths::HermiteSpline3Node>(
            transform.position(), transform.rotation() * sys::Vector3::forward, t));
    };
    // Both times are accumulated by addition, as the path's users expect the last node near 1.
    float t = 0.0f;
    // t is the normalised time and s the same moment on the clip's own length. With 4 samples of a
    // clip of length 2 the loop visits t = 0, 0.25, 0.5, 0.75 and s = 0, 0.5, 1, 1.5; the node
    // after the loop lies at t = 1, s = 2.
    float s = 0.0f;
    for (int i = 0; i < numSamples; ++i) {
        state->SetNormalizedTime(t);
        clip->SampleAnimation(animated, s);
        addNode(t);
        t += 1.0f / static_cast<float>(numSamples);
        s += length / static_cast<float>(numSamples);
    }
    state->SetNormalizedTime(1.0f);
    clip->SampleAnimation(animated, s);
    addNode(t);
    return std::make_shared<Maths::HermiteSpline3>(Collections::Generic::EnumerableWrapper<Maths::HermiteSpline3::NodePtr>(nodes));
}

}  // namespace Quorvale
