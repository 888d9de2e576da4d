#pragma once
// What the social, settings and prize popups share: their social manager, the social login, the
// one-shot animation ends and button bindings that do not keep the popup alive.
#include <functional>
#include <memory>
#include <string>

#include "framework/ui/nodes/UiInteractionNodes.hpp"
#include "framework/ui/nodes/UiValueNodes.hpp"
#include "game/common/IFennmoorSocialManager.hpp"
#include "game/hud/MapHud.hpp"

namespace Fennmoor::hud_social {

using Animate = Quorvale::Ui::UiDataStorageNodeAnimate;

// The social manager bound for the HUD's scene, or null.
IFennmoorSocialManager* SocialManager(const MapManager::MapHud* hud);
// The social network's local user is logged in (the HUD's cached platform).
bool FacebookLoggedIn(const MapManager::MapHud* hud);
// Resets the association, logs in to the social network (initialising its SDK first when
// needed) and loads "Restart" whatever the outcome.
void FacebookLogin(MapManager::MapHud* hud);
// The animation's next end (or start) runs the action once; false when it has nothing to play.
bool OnceAt(const std::shared_ptr<Animate>& animate, bool end, std::function<void()> action);
// A "loc_" key, or one of a sheet.
std::string LocKey(const std::string& key);
std::string LocKey(const std::string& sheet, const std::string& key);
void SetKey(const std::shared_ptr<Quorvale::Ui::UiDataStorageNodeText>& node, const std::string& formattedKey);

// Presses run the member on the popup while it is open.
template <class T>
void Bind(const std::shared_ptr<Quorvale::Ui::UiDataStorageNodeButton>& button, const std::shared_ptr<T>& popup,
          std::function<void(T&)> action) {
    if (!button) return;
    std::weak_ptr<T> weak = popup;
    button->pressedAction.Subscribe([weak, action]() {
        if (auto self = weak.lock()) action(*self);
    });
}

}  // namespace Fennmoor::hud_social
