#pragma once
// The map's popups as small stand-ins of MapManager::MapHud::Panel: each takes its Setup
// arguments, reacts to the HUD's store request as its popup does, plays the closing fade of its
// panel ("panelFade", when the panel has one), unloads at its end and then runs the completion it
// was given. Their contents come with the popups' own panels.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/lang/errors.hpp"
#include "framework/ui/nodes/UiTextNodes.hpp"
#include "framework/ui/nodes/UiValueNodes.hpp"
#include "game/data/records/Rarity.hpp"
#include "game/hud/MapHud.hpp"
#include "game/hud/panels/BuildMenuPanel.hpp"
#include "game/hud/panels/DecorationMenuPanel.hpp"
#include "game/hud/panels/InfoPanel.hpp"
#include "game/hud/panels/NameTownPanel.hpp"
#include "game/hud/panels/PopupDestroyBuilding.hpp"

namespace Fennmoor {

namespace hud_detail {

class StandInPopup : public MapManager::MapHud::Panel {
public:
    using Panel::Panel;
    using Panel::Setup;

    void Refresh() override {}
    // The base close, then the closing fade; Unload and the closed action at its end.
    void Close() override;
    bool Closing() const noexcept { return closing; }

    // Runs once the popup has unloaded.
    std::function<void()> closedAction;
    // Opened on the HUD once the popup has unloaded.
    std::optional<Section> storeOnClose;
    MapHudHideMode unloadMode = MapHudHideMode::Quick;
    bool keepHudHidden = false;

protected:
    void FinishClosing();
    // Closes, then has the HUD open the store on the section.
    void CloseThenOpenStore(Section section);

private:
    bool closing = false;
};

// How a popup answers the HUD's currency buttons.
enum class StoreReaction {
    CloseThenHudStore,
    CloseWithStore,
    CloseToHardStore,
    Nothing,
    NotImplemented
};

template <StoreReaction Reaction>
class Popup : public StandInPopup {
public:
    using StandInPopup::StandInPopup;
    bool HasStoreRoute() const override { return Reaction != StoreReaction::NotImplemented; }
    void OpenStore(Section section) override {
        if constexpr (Reaction == StoreReaction::CloseThenHudStore) {
            CloseThenOpenStore(section);
        } else if constexpr (Reaction == StoreReaction::CloseWithStore) {
            storeOnClose = section;
            Close();
        } else if constexpr (Reaction == StoreReaction::CloseToHardStore) {
            CloseThenOpenStore(Section::HardCurrency);
        } else if constexpr (Reaction == StoreReaction::NotImplemented) {
            throw sys::NotImplementedException();
        }
    }
};

}  // namespace hud_detail

using MapHudStore = hud_detail::StoreReaction;

// A popup whose completion runs once it has closed.
template <MapHudStore Reaction>
class ClosingPopup : public hud_detail::Popup<Reaction> {
public:
    using hud_detail::Popup<Reaction>::Popup;
    using hud_detail::Popup<Reaction>::Setup;
    void Setup(MapManager::MapHud* owner, std::function<void()> completion) {
        hud_detail::Popup<Reaction>::Setup(owner);
        this->closedAction = std::move(completion);
    }
};

class MapManager::MapHud::SocialDecorationPanel : public hud_detail::Popup<MapHudStore::NotImplemented> {
public:
    using Popup::Popup;
    using Popup::Setup;
    // Continue: closes and opens the decoration menu; close: closes. The opener's completion runs
    // once it has closed, whichever button closed it.
    void Continue();
};

class MapManager::MapHud::MotdPanel : public hud_detail::Popup<MapHudStore::NotImplemented> {
public:
    using Popup::Popup;
    using Popup::Setup;
    // Shows the first message of each shown type of the due list; `messages` keeps what it showed,
    // the only ones the HUD marks seen.
    void Setup(MapHud* owner, std::vector<std::shared_ptr<DataStorageMotd>> due, std::function<void()> completion);
    // The event countdown: to the live event's start until it has begun, then to its end.
    void Refresh() override;
    std::vector<std::shared_ptr<DataStorageMotd>> messages;
    std::shared_ptr<Quorvale::Ui::UiDataStorageNodeTimer> eventTimer;

private:
    void ShowPictures(const DataStorageMotd& message,
                      const std::vector<std::pair<const char*, Quorvale::Ui::UiDataStorageNodeImageReference*>>& pictures);
};



}  // namespace Fennmoor

// The reward panels replace their stand-ins.
#include "game/hud/rewards/ChestOpening.hpp"
#include "game/hud/rewards/LevelUp.hpp"
#include "game/hud/rewards/PopupChestOpeningPanel.hpp"
#include "game/hud/rewards/PopupNextJunction.hpp"
// The timed event's panels replace their stand-ins.
#include "game/hud/events/EventFtuePanel.hpp"
#include "game/hud/events/EventRackUpPanel.hpp"
#include "game/hud/events/TowerMenuPanel.hpp"
// So do the store's.
#include "game/hud/store/PopupSpendPanel.hpp"
#include "game/hud/store/PopupSpendPanelCard.hpp"
#include "game/hud/store/OffersPanel.hpp"
#include "game/hud/store/StorePanel.hpp"
// The account, settings and prize popups replace theirs.
#include "game/hud/social/AccountPopups.hpp"
#include "game/hud/social/SettingsMenuPanel.hpp"
#include "game/hud/social/PremiumPrizePanel.hpp"
// The meta-game's panels replace theirs.
#include "game/hud/meta/AchievementPanel.hpp"
#include "game/hud/meta/ChallengePanel.hpp"
#include "game/hud/meta/PopupMissionPanel.hpp"
#include "game/hud/meta/PopupRateGamePanel.hpp"
#include "game/hud/social/SocialMenuPanel.hpp"
