#pragma once
// The map's settings panel: the mute toggle (stored and applied in the frame it changes), the
// social-network connect button, the support mail, terms and privacy pages, and the player id and
// build number lines. The outside addresses are settings of the build.
#include <map>
#include <memory>
#include <string>

#include "framework/core/logging/DebugLogging.hpp"
#include "framework/ui/UiManager.hpp"
#include "game/hud/MapHud.hpp"

namespace Quorvale::Ui {
class UiDataStorageNodeCell;
}

namespace Fennmoor {

class UiDataPanelSettingsMenu;

class MapManager::MapHud::SettingsMenuPanel : public MapManager::MapHud::Panel {
public:
    static inline const Quorvale::DebugLogging::Category LogCategory{"MapHudSettingsMenu"};
    static inline const char* const MuteKey = "muteAllSettingsKey";
    static inline const char* const SupportAddressSetting = "settings.supportAddress";
    static inline const char* const WebAssetsSetting = "settings.webAssetsUrl";

    using Panel::Panel;
    using Panel::Setup;
    void Setup(MapHud* owner) override;
    void Refresh() override;
    void Close() override;
    void OpenStore(Section section) override;

    void OpenSupport();
    void OpenTc();
    void OpenPrivacy();
    void ConnectToFacebook();
    void AddSettingToggle(const std::string& id, const std::string& localisationKey);
    bool GetValueFromToggle(const std::string& id) const;
    static std::string GetLocalisedKey(const std::string& key, bool raw);
    std::string GetLocalisedText(const std::string& key) const;

    std::map<std::string, std::shared_ptr<Quorvale::Ui::UiDataStorageNodeCell>> settingsCellMap;
    std::shared_ptr<UiDataPanelSettingsMenu> settingsMenuUiData;
    bool muteValue = false;

private:
    bool RemotePlayerId(std::string& id) const;

    std::unique_ptr<Quorvale::Ui::UiManager::InputBlocker> inputBlocker;
    bool closing = false;
};

}  // namespace Fennmoor
