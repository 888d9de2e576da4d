/*
 * Shows a town name, lets the player edit it and hands a changed one to the session as a command.
 * Setup fills cityName and wires the buttons; the change button opens a keyboard, whose text
 * Refresh follows until it is done and may then store in cityName. Confirm sends that name and
 * calls Close, which plays the animation back, runs the completion and unloads. The closing flag,
 * set in Close, makes later confirms, closes and edit presses do nothing.
 */
#include "game/hud/panels/NameTownPanel.hpp"

#include <utility>

#include "framework/data/localisation/LocalisationHelper.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/data/records/settings/DataStorageGlobal.hpp"
#include "game/hud/panels/PanelAnimation.hpp"
#include "game/session/GameSessionManager.hpp"
#include "game/session/ShellNotifications.hpp"
#include "game/session/commands/GameCommands.hpp"

namespace Fennmoor {

using Hud = MapManager::MapHud;
using panels_detail::Animate;

// Each round takes one byte and then the continuation bytes behind it. With "né" (3 bytes) a limit
// of 1 stops at end = 1 and gives "n"; a limit of 2 reaches end = 3 and gives the whole text. A
// negative limit counts as 0 and gives an empty string.
std::string Hud::NameTownPanel::CutToCharacters(std::string_view text, int maxCharacters) {
    if (maxCharacters < 0) maxCharacters = 0;
    std::size_t end = 0;
    for (int count = 0; end < text.size() && count < maxCharacters; ++count) {
        ++end;
        // Continuation bytes (10xxxxxx) belong to the character before.
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    }
    return std::string(text.substr(0, end));
}

// Falls back to the key itself when there is no data manager or no text for the key.
std::string Hud::NameTownPanel::DefaultCityName() const {
    const std::string key =
        Quorvale::Localisation::LocalisationHelper::FormatLocalisationKey("global_default_town_name");
    auto* data = hud ? hud->DataManager() : nullptr;
    if (!data) return key;
    return data->ConvertLocalisationText(key).value_or(key);
}

std::string Hud::NameTownPanel::ProfileCityName() const {
    auto profile = hud ? hud->PlayerProfile() : nullptr;
    return profile ? profile->cityName : std::string();
}

void Hud::NameTownPanel::ShowName(const std::string& text) {
    if (NameTownPanelData && NameTownPanelData->cityNameText) NameTownPanelData->cityNameText->text.SetValue(text);
}

void Hud::NameTownPanel::Setup(MapHud* owner, std::function<void()> action) {
    Panel::Setup(owner);
    completionAction = std::move(action);
    cityName = ProfileCityName();
    if (cityName.empty()) cityName = DefaultCityName();
    NameTownPanelData = GetPanelData<UiDataPanelNameTown>();
    auto& data = NameTownPanelData;
    if (!data) return;
    ShowName(cityName);
    // The handlers sit in nodes that this panel holds through NameTownPanelData, so they take the
    // panel weakly; a strong pointer would form a cycle that keeps it alive.
    std::weak_ptr<Panel> weak = Self();
    auto self = [weak]() { return std::static_pointer_cast<NameTownPanel>(weak.lock()); };
    if (data->confirmButton)
        data->confirmButton->pressedAction.Subscribe([self]() {
            if (auto panel = self()) panel->Confirm();
        });
    if (data->changeNameButton)
        data->changeNameButton->pressedAction.Subscribe([self]() {
            if (auto panel = self(); panel && !panel->closing)
                panel->keyboard = engine::keyboard::Keyboards().Open(panel->cityName);
        });
    // Must come before PlayThen, which runs its action at once when there is nothing to play; in
    // the other order the panel would stay locked.
    auto group = data->rootCanvasGroup;
    if (group) group->interactable.SetValue(false);
    std::weak_ptr<Quorvale::Ui::UiDataStorageNodeCanvasGroup> weakGroup = group;
    panels_detail::PlayThen(data->panelAnimate, Animate::State::Forward, [weakGroup]() {
        if (auto shown = weakGroup.lock()) shown->interactable.SetValue(true);
    });
}

void Hud::NameTownPanel::Refresh() {
    if (!keyboard) return;
    std::string text = keyboard->Text();
    // Cut before it is shown or stored, so the player sees the same text that can become the name.
    // Without the globals it stays uncut.
    if (auto* data = hud ? hud->DataManager() : nullptr; data && data->Globals())
        text = CutToCharacters(text, data->Globals()->maximumCityNameLength);
    ShowName(text);
    if (!keyboard->Done()) return;
    const std::string profileName = ProfileCityName();
    // A cancel keeps the earlier cityName if the profile has a name. Without one, the typed text
    // or the default is taken even after a cancel.
    if (profileName.empty() || !keyboard->WasCanceled()) {
        // An emptied name keeps the one the town has; a town without one gets the default.
        if (!text.empty())
            cityName = text;
        else
            cityName = profileName.empty() ? DefaultCityName() : profileName;
    }
    ShowName(cityName);
    keyboard = nullptr;
}

void Hud::NameTownPanel::Confirm() {
    if (closing) return;
    auto* session = hud ? hud->Session() : nullptr;
    // For a town with no name in its profile the default counts as changed, so confirming it
    // unedited still sends it.
    if (session && !cityName.empty() && cityName != ProfileCityName()) {
        auto command = session->CreateCommand<GameSessionManager::GameSessionCommon::NameCityCommand>();
        command->cityName = cityName;
        session->SendMessage(command);
        if (hud->Map()) hud->Map()->Trigger(NotificaitonTownNameChanged());
    }
    Close();
}

void Hud::NameTownPanel::Close() {
    if (closing) return;
    closing = true;
    Panel::Close();
    // Refresh returns at once without a keyboard, so later typing no longer reaches the name.
    keyboard = nullptr;
    auto group = NameTownPanelData ? NameTownPanelData->rootCanvasGroup : nullptr;
    if (group) group->interactable.SetValue(false);
    std::weak_ptr<Panel> weak = Self();
    panels_detail::PlayThen(NameTownPanelData ? NameTownPanelData->panelAnimate : nullptr, Animate::State::Backward,
                            [weak]() {
                                auto self = std::static_pointer_cast<NameTownPanel>(weak.lock());
                                if (!self) return;
                                // The action leaves the member before it is called, so it can't
                                // run a second time; self is a strong pointer that holds the panel
                                // through the call and the unload.
                                if (auto done = std::exchange(self->completionAction, nullptr)) done();
                                self->Unload(MapHudHideMode::Quick, false);
                            });
}

}  // namespace Fennmoor
