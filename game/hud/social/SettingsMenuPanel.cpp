/*
 * Shows the settings menu with the player id, the build number, a mute toggle, the support, terms
 * and privacy links and the social login. Setup clones the toggle's cell and remembers its value;
 * Refresh compares the two, then stores and applies a change. Input is blocked while the panel
 * fades in, and closing fades it out before the unload.
 */
#include "game/hud/social/SettingsMenuPanel.hpp"

#include "engine/core/services/application.hpp"
#include "engine/core/services/browser.hpp"
#include "engine/core/services/prefs.hpp"
#include "engine/lang/errors.hpp"
#include "engine/platform/social.hpp"
#include "framework/audio/AudioManager.hpp"
#include "framework/core/application/ApplicationHelper.hpp"
#include "framework/ui/nodes/UiDataStorageNodeList.hpp"
#include "framework/ui/nodes/UiTextNodes.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/hud/overlay/MapHudOverlay.hpp"
#include "game/hud/social/SocialPanelSupport.hpp"
#include "game/session/ICommonInitialiser.hpp"
#include "game/session/ShellNotifications.hpp"
#include "game/ui/panels/UiDataPanels.hpp"

namespace Fennmoor {

using Hud = MapManager::MapHud;
using Settings = MapManager::MapHud::SettingsMenuPanel;
using hud_social::Animate;
using Toggle = Quorvale::Ui::selector_detail::ToggleState;
using SettingType = selector_states::SettingType;

void Settings::Setup(MapHud* owner) {
    Panel::Setup(owner);
    // Drops the cells of an earlier set-up, so that GetValueFromToggle cannot read a stale one.
    settingsCellMap.clear();
    settingsMenuUiData = GetPanelData<UiDataPanelSettingsMenu>();
    if (!settingsMenuUiData) return;
    auto& d = *settingsMenuUiData;
    auto self = std::static_pointer_cast<SettingsMenuPanel>(Self());
    hud_social::Bind<SettingsMenuPanel>(d.closeButton, self, [](SettingsMenuPanel& p) { p.Close(); });
    hud_social::Bind<SettingsMenuPanel>(d.supportButton, self, [](SettingsMenuPanel& p) { p.OpenSupport(); });
    hud_social::Bind<SettingsMenuPanel>(d.tcButton, self, [](SettingsMenuPanel& p) { p.OpenTc(); });
    hud_social::Bind<SettingsMenuPanel>(d.privacyButton, self, [](SettingsMenuPanel& p) { p.OpenPrivacy(); });
    hud_social::Bind<SettingsMenuPanel>(d.facebookButton, self, [](SettingsMenuPanel& p) { p.ConnectToFacebook(); });
    // Held until the fade-in ends. When there is no fade to wait for, the else branch below
    // releases it at once; otherwise the block would stay until the menu closes.
    if (auto* ui = Manager()) inputBlocker = ui->BlockInput();
    std::weak_ptr<SettingsMenuPanel> weak = self;
    if (hud_social::OnceAt(d.panelFade, true, [weak]() {
            if (auto p = weak.lock()) p->inputBlocker.reset();
        }))
        d.panelFade->SetAnimateState(Animate::State::Forward);
    else
        inputBlocker.reset();
    std::string id;
    if (d.playerIdText)
        d.playerIdText->text.SetValue(GetLocalisedText("player_id") + (RemotePlayerId(id) ? id : "Local Session"));
    if (d.buildNumberText)
        d.buildNumberText->text.SetValue(GetLocalisedText("build_number") + Quorvale::ApplicationHelper::BundleVersion());
    AddSettingToggle(MuteKey, "mute");
    // On stands for a login still to be made, Off for a player already logged in.
    if (d.facebookButtonToggle)
        d.facebookButtonToggle->SetCurrentState(hud_social::FacebookLoggedIn(hud) ? Toggle::Off : Toggle::On);
    hud_social::SetKey(d.connectText, GetLocalisedKey("connect", false));
    if (hud && hud->Map()) hud->Map()->Trigger(NotificationSettingsMenuOpened());
    // Taken from the new cell, so the first Refresh sees no difference and neither writes the
    // preference nor touches the sound.
    muteValue = GetValueFromToggle(MuteKey);
}

// Use id only when this returns true. An empty identifier counts as having none, and Setup then
// shows the local session text.
bool Settings::RemotePlayerId(std::string& id) const {
    auto* common = hud ? hud->CommonInitialiser() : nullptr;
    return common && common->TryGetRemoteSessionIdentifier(id) && !id.empty();
}

// Throws without a UI manager, panel data or list, but returns quietly when the clone fails; the
// setting then has no entry in settingsCellMap. The id serves as cell name, preference key and map
// key at once.
void Settings::AddSettingToggle(const std::string& id, const std::string& localisationKey) {
    auto* ui = Manager();
    if (!ui || !settingsMenuUiData || !settingsMenuUiData->settingsList) throw sys::NullReferenceException();
    auto& d = *settingsMenuUiData;
    auto cell = ui->CloneListElement<Quorvale::Ui::UiDataStorageNodeCell>(*this, *d.settingsList, id, false);
    if (!cell) return;
    if (auto type = hud_detail::InCell(*cell, d.settingType)) type->SetCurrentState(SettingType::toggle);
    // No change handler: a change is picked up by Refresh.
    if (auto toggle = hud_detail::InCell(*cell, d.settingToggle))
        toggle->ticked.SetValue(engine::Preferences::HasKey(id) && engine::Preferences::GetInt(id) != 0);
    hud_social::SetKey(hud_detail::InCell(*cell, d.settingCellText), GetLocalisedKey(localisationKey, false));
    settingsCellMap[id] = cell;
}

// A missing cell or toggle reads as false. Setup and Refresh then see the same value, and the
// stored preference is left alone.
bool Settings::GetValueFromToggle(const std::string& id) const {
    auto found = settingsCellMap.find(id);
    if (found == settingsCellMap.end() || !found->second || !settingsMenuUiData) return false;
    auto toggle = hud_detail::InCell(*found->second, settingsMenuUiData->settingToggle);
    return toggle && toggle->ticked.Value();
}

// Adds the sheet prefix, so "mute" becomes "settings_mute". With raw set that name is returned as
// it is, otherwise it goes through LocKey; GetLocalisedText asks for the raw form because it
// applies LocKey itself.
std::string Settings::GetLocalisedKey(const std::string& key, bool raw) {
    const std::string full = "settings_" + key;
    return raw ? full : hud_social::LocKey(full);
}

std::string Settings::GetLocalisedText(const std::string& key) const {
    const std::string formatted = hud_social::LocKey(GetLocalisedKey(key, true));
    auto* data = hud ? hud->DataManager() : nullptr;
    // Without a data manager or a matching text the key itself is shown, not an empty label.
    return data ? data->ConvertLocalisationText(formatted).value_or(formatted) : formatted;
}

void Settings::Refresh() {
    const bool muted = GetValueFromToggle(MuteKey);
    // Stops here unless the toggle has changed, so repeated refreshes do not write the preference
    // again.
    if (muted == muteValue) return;
    muteValue = muted;
    engine::Preferences::SetInt(MuteKey, muted ? 1 : 0);
    Quorvale::AudioManagement::AudioManager::SetAllMuted(muted);
}

void Settings::OpenSupport() {
    const std::string address = engine::Settings::Current().GetString(SupportAddressSetting, "");
    std::string query = "?subject=Question%20About%20Awesome%20Game";
    std::string id;
    // The subject is already percent-encoded, so the addition is too: for id 42 it ends in a space
    // and [42]. Without a remote session the subject goes out without an id.
    if (RemotePlayerId(id)) query += "%20%5B" + id + "%5D";
    if (!engine::Browser::OpenMailTo(address, query))
        Quorvale::DebugLogging::LogWarning(LogCategory, "No support address is set up");
}

void Settings::OpenTc() { engine::Browser::OpenUrl(engine::Settings::Current().GetString(WebAssetsSetting, "") + "tos/tos.html"); }

void Settings::OpenPrivacy() {
    engine::Browser::OpenUrl(engine::Settings::Current().GetString(WebAssetsSetting, "") + "privacy/privacy.html");
}

void Settings::ConnectToFacebook() {
    if (hud_social::FacebookLoggedIn(hud)) return;
    if (hud && hud->Map()) hud->Map()->Trigger(NotificationConnectToFacebookButtonPressed());
    auto& sdk = engine::social::Sdk();
    // The login needs an initialised SDK. If it is not ready, the login is started from the
    // initialisation callback instead.
    if (sdk.IsInitialized()) return hud_social::FacebookLogin(hud);
    MapHud* owner = hud;
    sdk.Init([owner]() { hud_social::FacebookLogin(owner); }, [](bool) {});
}

void Settings::Close() {
    if (closing || hud == nullptr) return;
    closing = true;
    // The menu can be closed while it is still fading in, and the block must not outlast it.
    inputBlocker.reset();
    Panel::Close();
    if (settingsMenuUiData && settingsMenuUiData->rootCanvasGroup)
        settingsMenuUiData->rootCanvasGroup->interactable.SetValue(false);
    auto fade = settingsMenuUiData ? settingsMenuUiData->panelFade : nullptr;
    auto finish = [weak = std::weak_ptr<Panel>(Self())]() {
        if (auto self = weak.lock()) self->Unload(MapHudHideMode::Quick, false);
    };
    // The unload waits for the fade-out. If OnceAt cannot report its end, the panel unloads at
    // once.
    if (!hud_social::OnceAt(fade, false, finish)) return finish();
    fade->SetAnimateState(Animate::State::Backward);
}

void Settings::OpenStore(Section section) {
    // Copied before Close, which may unload the panel right away when there is no fade; the store
    // is then opened through the copy.
    MapHud* owner = hud;
    Close();
    if (owner) owner->OpenStore(nullptr, section);
}

}  // namespace Fennmoor
