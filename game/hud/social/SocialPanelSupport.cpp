/*
 * Gives the HUD's popups the social manager, the login state, localised texts and one-shot
 * animation ends. A null HUD, text node or animation gives null, false or no action, so callers
 * need not test first.
 */
#include "game/hud/social/SocialPanelSupport.hpp"

#include "engine/platform/social.hpp"
#include "framework/core/managers/ManagerBinding.hpp"
#include "framework/core/scenes/SceneManager.hpp"
#include "framework/data/localisation/LocalisationHelper.hpp"
#include "framework/data/localisation/LocalisationString.hpp"
#include "framework/platform/social/FacebookSocialPlatform.hpp"
#include "framework/ui/nodes/UiTextNodes.hpp"
#include "game/hud/panels/PanelAnimation.hpp"
#include "game/junction/shared/SharedManager.hpp"

namespace Fennmoor::hud_social {

IFennmoorSocialManager* SocialManager(const MapManager::MapHud* hud) {
    auto* map = hud ? hud->Map() : nullptr;
    auto* initialiser = map ? map->Initialiser() : nullptr;
    return initialiser ? Quorvale::ManagerBinding<IFennmoorSocialManager>::Get(*initialiser) : nullptr;
}

bool FacebookLoggedIn(const MapManager::MapHud* hud) {
    // A platform of another type, or one without a local user, counts as logged out.
    auto* platform = hud ? dynamic_cast<Quorvale::Social::FacebookSocialPlatform*>(hud->facebookSocialPlatform) : nullptr;
    return platform && platform->LocalUser() && platform->LocalUser()->authenticated();
}

void FacebookLogin(MapManager::MapHud* hud) {
    if (hud) hud->FacebookLogin();
}

bool OnceAt(const std::shared_ptr<Animate>& animate, bool end, std::function<void()> action) {
    // A missing or zero-length animation has no end to wait for. The action is then neither kept
    // nor run, and the caller must do its finishing step itself on false.
    if (!animate || animate->AnimationLength() <= 0.0f) return false;
    panels_detail::OnceAt(animate, end, std::move(action));
    return true;
}

std::string LocKey(const std::string& key) { return Quorvale::Localisation::LocalisationHelper::FormatLocalisationKey(key); }

std::string LocKey(const std::string& sheet, const std::string& key) {
    return Quorvale::Localisation::LocalisationHelper::FormatLocalisationKey(sheet, key);
}

void SetKey(const std::shared_ptr<Quorvale::Ui::UiDataStorageNodeText>& node, const std::string& formattedKey) {
    // Stores a localisation string, so the argument must be a formatted key, as LocKey returns,
    // and not display text.
    if (node) node->text.SetValue(Quorvale::Localisation::LocalisationString(formattedKey));
}

}  // namespace Fennmoor::hud_social
