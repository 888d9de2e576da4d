#pragma once
// The live event's tower: its header, timer and score, the prize track that counts up to the score
// and hands a reached tier's chest to the rack-up, the league and global leaderboards built one
// clone a frame, the league prizes and the social and promotion links.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/lang/maths.hpp"
#include "framework/ui/UiManager.hpp"
#include "game/common/MetaTypes.hpp"
#include "game/common/Profile.hpp"
#include "game/hud/MapHud.hpp"

namespace Quorvale::Ui {
class UiDataStorageNodeCell;
class UiDataStorageNodeList;
class UiDataStorageNodeNumberCountProgress;
class UiDataStorageNodeTimer;
}  // namespace Quorvale::Ui

namespace Fennmoor {

class IEventFtueManager;
class UiDataPanelTowerMenu;

class MapManager::MapHud::TowerMenuPanel : public MapManager::MapHud::Panel {
public:
    using CellPtr = std::shared_ptr<Quorvale::Ui::UiDataStorageNodeCell>;
    using ListPtr = std::shared_ptr<Quorvale::Ui::UiDataStorageNodeList>;

    static inline const char* const menuStateKey = "whichMenu";
    static inline const char* const inPrizeMenu = "InPrizeMenu";
    static inline const char* const inLeaderboardMenu = "InLeaderboardMenu";
    static inline const char* const previousEventScoreKey = "previousEventScore";
    static inline const char* const leaderboardSeenKey = "leaderboardNotificationSeen";
    static inline const char* const globalLeaderboardSeenKey = "globalLeaderboardNotificationSeen";
    static inline const char* const leaguePreviousPositionKey = "playerLeaderboardPreviousPosition";
    static inline const char* const globalPreviousPositionKey = "playerGlobalLeaderboardPreviousPosition";
    static constexpr int RewardColumnCount = 1;
    static constexpr int LeagueColumnCount = 1;

    struct WebsiteCell {
        std::string websiteId;
        CellPtr cell;
        explicit WebsiteCell(std::string id) : websiteId(std::move(id)) {}
    };
    struct SocialCell {
        TypeOfSocialMedia socialMediaType;
        CellPtr cell;
        explicit SocialCell(TypeOfSocialMedia type) : socialMediaType(type) {}
    };
    struct PrizeCell {
        std::string id;
        int currencyNeeded = 0;
        ListPtr rewardVerticalList;
        CellPtr cell;
        PrizeCell(std::string prizeId, int needed, ListPtr list)
            : id(std::move(prizeId)), currencyNeeded(needed), rewardVerticalList(std::move(list)) {}
    };
    struct LeaguePrizeCell {
        std::string id;
        ListPtr leagueRewardVerticalList;
        CellPtr cell;
        LeaguePrizeCell(std::string prizeId, ListPtr list) : id(std::move(prizeId)), leagueRewardVerticalList(std::move(list)) {}
    };
    struct LeaguePlayerCell {
        std::string playerName;
        int playerScore = 0;
        sys::Color playerColor{0, 0, 0, 0};
        CellPtr cell;
        LeaguePlayerCell(std::string name, int score, sys::Color colour)
            : playerName(std::move(name)), playerScore(score), playerColor(colour) {}
    };
    struct RewardCell {
        std::string id;
        CellPtr cell;
        explicit RewardCell(std::string rewardId) : id(std::move(rewardId)) {}
    };
    struct LeagueRewardCell {
        std::string id;
        CellPtr cell;
        explicit LeagueRewardCell(std::string rewardId) : id(std::move(rewardId)) {}
    };
    // The score and place of the row filled last in one leaderboard.
    struct TieState {
        std::optional<int> previousScore;
        int previousPosition = 0;
    };
    // One leaderboard: its cells in place order, the row lists cloned so far, its tie state.
    struct Leaderboard {
        std::vector<LeaguePlayerCell> cells;
        std::vector<ListPtr> rows;
        TieState tie;
        bool populated = false;
    };

    TowerMenuPanel(std::shared_ptr<Quorvale::IScene> uiScene, Quorvale::Ui::UiDataStorage* uiData);

    using Panel::Setup;
    void Setup(MapHud* owner, std::function<void(std::string)> completion);
    void Refresh() override;
    void Close() override;
    // Closes and shows the chest's rewards in the rack-up, then chest opening.
    void Close(bool forWrapUp, const std::string& prizeId, const Profile::EventCardMap& cardMap);
    void OpenStore(Section section) override;
    bool HasStoreRoute() const override { return false; }
    bool Closing() const noexcept { return closing; }

    // ---- leaderboards (TowerLeaderboards.cpp) ----
    void PopulateLeaderboardCell();
    void PopulateGlobalLeaderboardCell();
    void RefreshLeaderboardCell();
    void RefreshGlobalLeaderboardCell();
    void InitialiseLeagueCell(LeaguePlayerCell& cell, int position, bool globalLeaderboard);
    static std::string ToOrdinal(int n);
    // The rows as cells, the player's own (matched by id) carrying the given score, name and
    // colour, sorted by score, highest first.
    static std::vector<LeaguePlayerCell> BuildLeaderboard(const RecordList<Profile::LeaguePlayer>& rows, double ownId,
                                                          int ownScore, const std::string& ownName, sys::Color highlight);
    // The place of a row at the given position: the last row's when the score ties with it.
    static int Place(TieState& tie, int score, int position);

    // ---- prize track and links (TowerPrizeTrack.cpp) ----
    void PopulatePrizeCell();
    void PopulateLeaguePrizeCell();
    void PopulateSocialCell();
    void PopulateWebsiteCell();
    void RefreshPrizeCell();
    void RefreshLeaguePrizeCell();
    void RefreshSocialCell();
    void RefreshWebsiteCell();
    std::string currentTierId() const;
    // The tier worked towards: walking the tiers (id, threshold) in order, a tier met while the
    // score is at least the running threshold is the result and sets the threshold.
    static std::string TierIdFor(const std::vector<std::pair<std::string, int>>& tiers, int score);
    // One counting-up step of the shown score towards the score.
    static int CountUp(int shown, int score, float& counter, float frameTime);
    // A league prize's ranks: "1st", or "4th - 10th" (always the range for the last prize).
    static std::string LeaguePositionText(int firstRank, int winningRanks, bool last);
    void OpenUrl(const std::string& analyticsId, const std::string& url);

    std::shared_ptr<Profile::Event> GetEventData() const;
    // The event onboarding, when one is bound.
    IEventFtueManager* EventFtueManager() const;
    int EventScore() const;
    std::string EventId() const;

    std::shared_ptr<UiDataPanelTowerMenu> TowerPanelData;
    std::shared_ptr<Profile::Event> eventData;
    std::vector<WebsiteCell> websiteCellList;
    std::vector<SocialCell> socialCellList;
    std::vector<PrizeCell> prizeCellList;
    std::vector<LeaguePrizeCell> leaguePrizeCellList;
    Leaderboard league;
    Leaderboard global;
    std::vector<LeagueRewardCell> leagueRewardCellList;
    std::vector<RewardCell> rewardCellList;
    std::shared_ptr<Quorvale::Ui::UiDataStorageNodeTimer> timer;
    int previousEventScore = 0;
    std::shared_ptr<Quorvale::Ui::UiDataStorageNodeNumberCountProgress> prizeProgress;
    float counter = 0.0f;
    bool prizeTabLocked = false;
    bool notQualified = false;

private:
    void SetUpButtons();
    void SetUpLooks();
    void SetUpTabs();
    void SetUpGlobalPrize();
    void RequestLeaderboards();
    void OnLeagueAnswer(int status, const RecordList<Profile::LeaguePlayer>* rows);
    void OnGlobalAnswer(int status, const RecordList<Profile::LeaguePlayer>* rows);
    void Populate(Leaderboard& board, const RecordList<Profile::LeaguePlayer>& rows);
    void RefreshLeaderboard(Leaderboard& board, const ListPtr& templateList, bool globalLeaderboard);
    void PlayClose(std::function<void()> atStart);
    std::vector<std::shared_ptr<Profile::EventCardMap>> ChestsOf(const std::string& prizeId) const;

    bool closing = false;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace Fennmoor
