#include "game/shell/FennmoorSocialManager.hpp"

#include "framework/core/application/PlayerPreferences.hpp"
#include "framework/core/managers/ManagerBinding.hpp"

namespace Fennmoor {

namespace {
using Prefs = Quorvale::Utilities::PlayerPreferences;
constexpr const char* AssociationKey = "socialmanager_facebookassociation";
}  // namespace

void FennmoorSocialManager::Bind() { Quorvale::ManagerBinding<IFennmoorSocialManager>::Bind<FennmoorSocialManager>(); }

FennmoorSocialManager::FacebookState FennmoorSocialManager::FacebookAssociation() const {
    if (!Prefs::HasKey(AssociationKey)) return FacebookState::None;
    const int stored = Prefs::GetInt(AssociationKey);
    if (stored < 0 || stored > static_cast<int>(FacebookState::MigrationCancelled)) return FacebookState::None;
    return static_cast<FacebookState>(stored);
}

void FennmoorSocialManager::ResetFacebookAssociation() {
    Prefs::SetInt(AssociationKey, static_cast<int>(FacebookState::None));
    Prefs::Save();
}

}  // namespace Fennmoor
