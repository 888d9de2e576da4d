#pragma once
// Turns the path an animation clip moves an object along into a spline, by sampling the clip.
#include <memory>
#include <string>

#include "framework/collections/maths/HermiteSpline3.hpp"

namespace engine {
class Animation;
}

namespace Quorvale {

class AnimationHelper {
public:
    AnimationHelper() = delete;

    // numSamples + 1 nodes at normalised times 0, 1/n, ... and about 1: the animated object's
    // position as value and its forward direction as gradient. The clip is left playing at speed 0
    // on its last pose. ArgumentException (parameter "clipName") when the component has no clip of
    // that name.
    static std::shared_ptr<Maths::HermiteSpline3> ConvertAnimationToHermiteSpline(engine::Animation& animation,
                                                                                  const std::string& clipName,
                                                                                  int numSamples);
};

}  // namespace Quorvale
