#pragma once
// The game's social manager. No score service is in the program, so the score login's answer is
// not used.
#include "engine/core/scene/component.hpp"
#include "framework/platform/social/SocialManager.hpp"
#include "game/common/IFennmoorSocialManager.hpp"

namespace Fennmoor {

class FennmoorSocialManager : public engine::ComponentT<FennmoorSocialManager, Quorvale::Social::SocialManager>,
                              public IFennmoorSocialManager {
public:
    // The stored association with the social account ("socialmanager_facebookassociation").
    enum class FacebookState { None = 0, Associated = 1, AssociationFailed = 2, MigrationCancelled = 3 };

    FennmoorSocialManager() = default;
    FennmoorSocialManager(const FennmoorSocialManager& other) : ComponentT(other), IFennmoorSocialManager(other) {}

    static void Bind();

    FacebookState FacebookAssociation() const;
    void ResetFacebookAssociation() override;

protected:
    void SocialScoreLoginCallback(bool) override {}
};

}  // namespace Fennmoor
