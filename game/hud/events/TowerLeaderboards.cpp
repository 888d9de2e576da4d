// The tower's two leaderboards: answer rows as cells in score order, the rows cloned one step a
// frame, shared places for equal scores, and the badge of a place worse than any shown before.
#include <algorithm>
#include <cstdlib>

#include "engine/core/services/prefs.hpp"
#include "framework/ui/nodes/UiDataStorageNodeList.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/data/records/event/DataStorageEventLeaguePrize.hpp"
#include "game/data/records/event/DataStorageTowerMenu.hpp"
#include "game/hud/events/TowerMenuPanel.hpp"
#include "game/session/GameSessionCommon.hpp"
#include "game/ui/panels/UiDataPanels.hpp"

namespace Fennmoor {

using Tower = MapManager::MapHud::TowerMenuPanel;
using Cell = Quorvale::Ui::UiDataStorageNodeCell;
using List = Quorvale::Ui::UiDataStorageNodeList;
using Prefs = engine::Preferences;

namespace tower_detail {
// True when towerData() can be read without a sys::Exception. Populate and InitialiseLeagueCell
// ask this before they touch the event's rows, so without them the boards still fill, just without
// colours.
bool HasEventSheets(DataManager& data);
}

// Takes the last two digits first, because 11, 12 and 13 keep "th" in any hundred: 111 gives r =
// 11 and "111th", while 121 gives r = 21 and "121st".
std::string Tower::ToOrdinal(int n) {
    const int r = n % 100;
    const char* suffix = "th";
    if (r != 11 && r != 12 && r != 13) {
        switch (r % 10) {
            case 1: suffix = "st"; break;
            case 2: suffix = "nd"; break;
            case 3: suffix = "rd"; break;
            default: break;
        }
    }
    return std::to_string(n) + suffix;
}

// Scores 50, 40, 40, 30 at positions 1 to 4 give places 1, 2, 2, 4: a tie repeats the stored
// place, and the next lower score returns to its own position. The place is stored rather than the
// position, so a third equal score still gets 2. Rows must come in score order, each one once.
int Tower::Place(TieState& tie, int score, int position) {
    const int place = tie.previousScore && *tie.previousScore == score ? tie.previousPosition : position;
    tie.previousScore = score;
    tie.previousPosition = place;
    return place;
}

// The own row is given ownScore before the sort, so the player's place follows the profile's
// current score and not the amount in the answer. Null rows are dropped, and a null list gives an
// empty board.
std::vector<Tower::LeaguePlayerCell> Tower::BuildLeaderboard(const RecordList<Profile::LeaguePlayer>& rows, double ownId,
                                                             int ownScore, const std::string& ownName, sys::Color highlight) {
    std::vector<LeaguePlayerCell> cells;
    if (!rows) return cells;
    // Sorted as (score, row) pairs, so each cell is made once, in place order.
    std::vector<std::pair<int, const Profile::LeaguePlayer*>> order;
    order.reserve(rows->size());
    for (const auto& row : *rows)
        if (row) order.emplace_back(row->playerId == ownId ? ownScore : row->amount, row.get());
    // Only the scores are compared, so rows with equal scores may come out in either order; Place
    // gives them the same place anyway.
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    cells.reserve(order.size());
    for (const auto& [score, row] : order) {
        if (row->playerId == ownId)
            cells.emplace_back(ownName, score, highlight);
        else
            cells.emplace_back(row->playerName, score, sys::Color{0, 0, 0, 0});
    }
    return cells;
}

// Rebuilds the board's cells from the rows without cloning anything; RefreshLeaderboard makes the
// nodes later. Marking the board populated is what lets Refresh start on it.
void Tower::Populate(Leaderboard& board, const RecordList<Profile::LeaguePlayer>& rows) {
    double ownId = 0;
    if (auto* identity = dynamic_cast<Quorvale::Game::BaseSessionManager::IBaseSesionAccessor*>(hud->Session())) {
        const std::string text = identity->PlayerIdentity();
        char* end = nullptr;
        const double parsed = text.empty() ? 0 : std::strtod(text.c_str(), &end);
        // The identity counts only if the whole text parses as a number. An empty text, or one
        // with characters left over such as "12a", gives 0.
        ownId = end && *end == '\0' ? parsed : 0;
    }
    // This colour is also the mark by which InitialiseLeagueCell recognises the player's row. It
    // stays all zero when no tower row matches the event, and the row is then filled like any
    // other.
    sys::Color highlight{0, 0, 0, 0};
    if (tower_detail::HasEventSheets(*hud->DataManager()))
        for (const auto& row : hud->DataManager()->towerData())
            if (row && row->eventId == EventId()) highlight = row->playerLeagueColor;
    auto profile = hud->PlayerProfile();
    board.cells = BuildLeaderboard(rows, ownId, EventScore(), profile ? profile->cityName : std::string(), highlight);
    board.populated = true;
}

// Reads the list back from the session, so OnLeagueAnswer has to store the rows there before
// calling this.
void Tower::PopulateLeaderboardCell() {
    auto* common = dynamic_cast<GameSessionManager::GameSessionCommon*>(hud->Session());
    if (common) Populate(league, common->leaguePlayersList());
}

void Tower::PopulateGlobalLeaderboardCell() {
    auto* common = dynamic_cast<GameSessionManager::GameSessionCommon*>(hud->Session());
    if (common) Populate(global, common->globalLeaguePlayersList());
}

// Each call does one step for the first entry that has no cell yet: it clones either the entry's
// row list or the cell inside that list. An entry therefore takes two calls, and a board of 10 new
// entries is complete after 20. Once every entry has its cell the call does nothing.
void Tower::RefreshLeaderboard(Leaderboard& board, const ListPtr& templateList, bool globalLeaderboard) {
    auto* ui = Manager();
    if (!ui || !templateList) return;
    auto next = std::find_if(board.cells.begin(), board.cells.end(), [](const LeaguePlayerCell& c) { return !c.cell; });
    if (next == board.cells.end()) return;
    const auto i = static_cast<std::size_t>(next - board.cells.begin());
    if (i == board.rows.size()) {
        board.rows.push_back(ui->CloneListElement<List>(*this, *templateList, std::string(), false));
        return;
    }
    if (!board.rows[i]) return;
    next->cell = ui->CloneListElement<Cell>(*this, *board.rows[i], std::string(), false);
    if (next->cell) InitialiseLeagueCell(*next, static_cast<int>(i) + 1, globalLeaderboard);
}

void Tower::RefreshLeaderboardCell() { RefreshLeaderboard(league, TowerPanelData->leagueVerticalList, false); }

void Tower::RefreshGlobalLeaderboardCell() {
    RefreshLeaderboard(global, TowerPanelData->globalLeagueVerticalList, true);
}

// Must run once per entry and in board order, because Place moves the board's tie state on with
// each call.
void Tower::InitialiseLeagueCell(LeaguePlayerCell& entry, int position, bool globalLeaderboard) {
    auto& d = *TowerPanelData;
    auto& cell = *entry.cell;
    const int place = Place(globalLeaderboard ? global.tie : league.tie, entry.playerScore, position);
    if (auto text = d.playernameText ? cell.FindNode<Quorvale::Ui::UiDataStorageNodeText>(d.playernameText.get()) : nullptr)
        text->text.SetValue(entry.playerName);
    if (auto text = d.amountOfTickets ? cell.FindNode<Quorvale::Ui::UiDataStorageNodeText>(d.amountOfTickets.get()) : nullptr)
        text->text.SetValue(std::to_string(entry.playerScore));
    if (auto text = d.playerPositionText ? cell.FindNode<Quorvale::Ui::UiDataStorageNodeText>(d.playerPositionText.get()) : nullptr)
        text->text.SetValue(std::to_string(place));
    auto backing = d.leagueCellBackingImage ? cell.FindNode<Quorvale::Ui::UiDataStorageNodeImage>(d.leagueCellBackingImage.get())
                                            : nullptr;
    if (!globalLeaderboard && backing && tower_detail::HasEventSheets(*hud->DataManager())) {
        // The first prize whose winningRanks reaches the place wins, which relies on the list
        // running from the best ranks down. With winningRanks 1, 3 and 10, place 2 takes the
        // second prize's colour.
        for (const auto& prize : hud->DataManager()->leaguePrizeList()) {
            if (prize && prize->winningRanks >= place) {
                backing->colour.SetValue(prize->BackingColor);
                break;
            }
        }
    }
    // From here on only the player's own row is handled; the other rows carry the all-zero colour.
    if (entry.playerColor == sys::Color{0, 0, 0, 0}) return;
    const char* positionKey = globalLeaderboard ? globalPreviousPositionKey : leaguePreviousPositionKey;
    // The stored place only ever grows. With 3 stored, place 5 stores 5 and sets the seen flag to
    // 0, which Refresh shows as a badge; a later place 4 changes neither.
    if (Prefs::GetInt(positionKey, 0) < place) {
        Prefs::SetInt(globalLeaderboard ? globalLeaderboardSeenKey : leaderboardSeenKey, 0);
        Prefs::SetInt(positionKey, place);
    }
    auto& ownPlace = globalLeaderboard ? d.globalPositionInTower : d.leaguePositionInTower;
    if (place >= 1 && ownPlace) ownPlace->text.SetValue(ToOrdinal(place));
    // Set last, so the player's colour replaces the prize colour given to the same backing above.
    if (backing) backing->colour.SetValue(entry.playerColor);
}

}  // namespace Fennmoor
