#pragma once
// The game's social manager. No score service is in the program, so the score login's answer is
// not used.
#include "engine/core/scene/component.hpp"
#include "framework/platform/social/SocialManager.hpp"

namespace Fennmoor {

class FennmoorSocialManager : public engine::ComponentT<FennmoorSocialManager, Quorvale::Social::SocialManager> {
public:
    FennmoorSocialManager() = default;
    FennmoorSocialManager(const FennmoorSocialManager& other) : ComponentT(other) {}

protected:
    void SocialScoreLoginCallback(bool) override {}
};

}  // namespace Fennmoor
