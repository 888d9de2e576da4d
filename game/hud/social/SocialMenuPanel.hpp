#pragma once
// The map's friends panel: the social network's friends who play, merged with the backend's
// friend summaries, plus the built-in town every player can visit; each cell shows a gift while
// the player's friend-chest budget and that friend's cool-down allow one, and visits its town.
// Not connected, only the built-in town is listed with a connect offer.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/social.hpp"
#include "framework/platform/social/SocialPlatform.hpp"
#include "framework/ui/UiManager.hpp"
#include "game/common/FriendSummaryData.hpp"
#include "game/hud/MapHud.hpp"

namespace Quorvale::Ui {
class UiDataStorageNodeCell;
class UiDataStorageNodeList;
}  // namespace Quorvale::Ui

namespace Fennmoor {

class UiDataPanelSocialMenu;

class MapManager::MapHud::SocialMenuPanel : public MapManager::MapHud::Panel {
public:
    static constexpr int CollumnCount = 5;
    // The cell of this id is the invite cell.
    static constexpr std::uint64_t InviteId = 1;

    struct FriendCell {
        std::shared_ptr<Quorvale::Ui::UiDataStorageNodeCell> cell;
        std::string username;
        std::shared_ptr<engine::social::Picture> image;
        int townLevel = 0;
        std::string townName;
        bool hasGift = false;
        std::uint64_t id = 0;
    };

    using Panel::Panel;
    using Panel::Setup;
    void Setup(MapHud* owner, std::function<void(std::string)> completion);
    // The three fixed texts.
    void Refresh() override;
    void Close() override;
    void OpenStore(Section section) override;
    void Close(std::optional<Section> storeSection);

    void VisitFriend(std::uint64_t playerId, const std::string& username, int townLevel, bool hasGift,
                     std::shared_ptr<engine::social::Picture> image);
    // Connected and associated: the friends; otherwise the built-in town alone.
    void PopulateFriendsList();

    std::shared_ptr<UiDataPanelSocialMenu> SocialPanelData;
    std::vector<std::shared_ptr<FriendCell>> friendCellList;
    std::vector<std::shared_ptr<Quorvale::Ui::UiDataStorageNodeList>> rowList;
    Quorvale::Social::ProfileList friendList;
    std::function<void(std::string)> completionAction;

private:
    void ConnectToFacebook();
    void PopulateFakeFriend();
    void Populate();
    void OnFriendsLoaded(bool loaded);
    // Clones the cell into row index / CollumnCount (and the row when it is the next one).
    void PlaceCell(FriendCell& entry, std::size_t index);
    void InitialiseCell(FriendCell& entry);
    void ShowOffer(bool offer);

    std::unique_ptr<Quorvale::Ui::UiManager::InputBlocker> inputBlocker;
    bool closing = false;
};

}  // namespace Fennmoor
