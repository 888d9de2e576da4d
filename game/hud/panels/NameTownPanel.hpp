#pragma once
// The town-naming popup: the name is edited on the device's on-screen keyboard, cut to the longest
// name the game allows (whole characters only), and sent to the session on confirm when it
// changed.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/lang/errors.hpp"
#include "engine/platform/keyboard.hpp"
#include "game/hud/MapHud.hpp"
#include "game/ui/panels/UiDataPanels.hpp"

namespace Fennmoor {

class MapManager::MapHud::NameTownPanel : public MapManager::MapHud::Panel {
public:
    using Panel::Panel;
    using Panel::Setup;

    void Setup(MapHud* owner, std::function<void()> action);
    // Follows the open keyboard's text; takes it as the name once the keyboard is done.
    void Refresh() override;
    // Closing animation; the completion, then the unload, at its start.
    void Close() override;
    bool HasStoreRoute() const override { return false; }
    void OpenStore(Section) override { throw sys::NotImplementedException(); }

    std::string DefaultCityName() const;
    // The first maxCharacters characters (UTF-8 code points) of text; never cuts inside one.
    static std::string CutToCharacters(std::string_view text, int maxCharacters);

    std::shared_ptr<UiDataPanelNameTown> NameTownPanelData;
    std::shared_ptr<engine::keyboard::ITouchScreenKeyboard> keyboard;
    std::string cityName;
    std::function<void()> completionAction;

private:
    void Confirm();
    std::string ProfileCityName() const;
    void ShowName(const std::string& text);
    bool closing = false;
};

}  // namespace Fennmoor
