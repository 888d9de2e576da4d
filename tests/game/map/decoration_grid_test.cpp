// The decoration grid: cell geometry and keys, the position lookup, the occupancy rebuild from
// roads, plots, buildings and decorations, the drag's edge clamp, the nearest free cell and the
// move command's rotation.
#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <utility>

#include "engine/lang/errors.hpp"
#include "tests/game/map/map_town_fixture.hpp"

namespace Fennmoor::MapTownTests {
namespace {

// A junction's grid spans 14 cells of 7.15 units, so grids of neighbouring junctions 100.1 apart touch.
constexpr float kJunctionSpacing = 14 * DecorationManager::sizeOfGridSquare;

// The tests work on two kinds of state: the grid's cells, whose valid flag is true while a cell is
// free, and the profile's building and decoration lists, from which the rebuild sets those flags.
class DecorationGridTest : public TownTest {
protected:
    // Gives the town a profile with that many junctions and one grid for each, in a row along x.
    // Junction j owns columns 14j to 14j + 13 and rows 0 to 13, so Grids(2) covers columns 0 to 27
    // without a gap between the two grids.
    void Grids(int junctions) {
        decorations->profile = TownProfile(junctions);
        for (int j = 0; j < junctions; ++j)
            decorations->CreateGrid({kJunctionSpacing * static_cast<float>(j), 0.0f, 0.0f}, j);
    }
    // Collects the cells whose valid flag is false. The ordered set makes the comparison
    // independent of the order in which the dictionary yields its entries, and a failure shows the
    // differing cells as plain pairs.
    std::set<std::pair<int, int>> Occupied() const {
        std::set<std::pair<int, int>> out;
        for (const auto& entry : decorations->Coordinates())
            if (!entry.Value->valid) out.emplace(entry.Value->x, entry.Value->z);
        return out;
    }
    // Makes a decoration that knows its cell, without adding it to the profile or marking that
    // cell as occupied. The footprint is square, since both sides take the data record's gridSize,
    // so the id must have a record. The transform is not moved to the cell here.
    MapDecoration* Placed(const std::string& id, int x, int z) {
        auto* decoration = engine::SceneObject::Create(id)->AddComponent<MapDecoration>();
        decoration->decorationId = id;
        decoration->numberOfGridSpacesX = decoration->numberOfGridSpacesZ = decorations->GetDecorationData(id)->gridSize;
        decoration->currentCoordinate = Profile::Coordinate(x, z, true);
        return decoration;
    }
};

// Columns are numbered across the town, so junction 2 starts at column 14 x 2 = 28. The key packs
// the column into the high 16 bits and the row into the low ones: (28, 0) gives 28 x 65536 =
// 1835008.
TEST_F(DecorationGridTest, CellsHaveTheirKeysAndPiecesAroundTheJunction) {
    const sys::Vector3 junction{300.0f, 2.0f, -40.0f};
    decorations->CreateGrid(junction, 2);
    // The first, the last and a middle cell of junction 2. The offset uses the column within the
    // junction: column 34 is local column 6, so its piece stands at 7.15 x 6 - 46.5 = -3.6 from
    // the junction in x, and row 7 at 3.55 in z.
    const std::tuple<int, int, std::uint32_t, sys::Vector3> cases[] = {
        {28, 0, 1835008u, {-46.5f, -0.15f, -46.5f}},
        {41, 13, (41u << 16) | 13u, {7.15f * 13 - 46.5f, -0.15f, 7.15f * 13 - 46.5f}},
        {34, 7, (34u << 16) | 7u, {7.15f * 6 - 46.5f, -0.15f, 7.15f * 7 - 46.5f}},
    };
    for (const auto& [x, z, key, offset] : cases) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(z));
        EXPECT_EQ(DecorationManager::CoordinateKey(x, z), key);
        engine::SceneObject* piece = decorations->PieceOf(x, z);
        ASSERT_NE(piece, nullptr);
        const sys::Vector3 at = piece->transform().position();
        EXPECT_NEAR(at.x, junction.x + offset.x, 1e-3);
        EXPECT_NEAR(at.y, junction.y + offset.y, 1e-4);
        EXPECT_NEAR(at.z, junction.z + offset.z, 1e-3);
        EXPECT_NEAR(decorations->CoordinateToVector3({x, z, true}).y, junction.y, 1e-4);  // 0.15 above the piece
        EXPECT_TRUE(decorations->Cell(x, z)->valid);
    }
    // One grid has 14 x 14 = 196 cells. The same count after the refused second creation below
    // shows that the failure added no cells.
    EXPECT_EQ(decorations->Coordinates().Count(), 196);
    EXPECT_EQ(decorations->Cell(27, 0), nullptr);  // junction 1 has no grid
    EXPECT_FALSE(decorations->GridList().front()->activeSelf());
    EXPECT_THROW(decorations->CreateGrid(junction, 2), sys::ArgumentException);
    EXPECT_EQ(decorations->Coordinates().Count(), 196);
    // The two ways to ask for a cell differ when it does not exist: Cell returns null, as checked
    // above, while CoordinateToVector3 throws. A caller that may pass a column without a grid has
    // to test with Cell first.
    EXPECT_THROW(decorations->CoordinateToVector3({27, 0, true}), sys::KeyNotFoundException);
}

// Pieces are 7.15 apart but match only within 3.15 on each axis, a square 6.3 wide, which leaves a
// strip of 0.85 between neighbours where no piece matches. A position in that strip, or off the
// grid, falls back to the cell found before it.
TEST_F(DecorationGridTest, APositionMatchesAPieceWithin315UnitsAndElseKeepsThePreviousCell) {
    // Cell (0, 0)'s piece at the world origin, so the distances are exact in floats.
    decorations->CreateGrid({46.5f, 0.0f, 46.5f}, 0);
    const sys::Vector3 cellThree = decorations->PieceOf(3, 3)->transform().position();
    // The lookup has a side effect: it remembers cell (3, 3). The third case below expects (0, 0),
    // so it also shows that the two hits before it replaced this memory.
    ASSERT_EQ(decorations->Vector3ToCoordinate(cellThree).x, 3);
    const std::tuple<sys::Vector3, int, int> cases[] = {
        {{3.15f, 9.0f, 3.15f}, 0, 0},      // height ignored, bounds included
        {{-3.15f, 0.0f, -3.15f}, 0, 0},
        {{-3.16f, 0.0f, 0.0f}, 0, 0},      // no piece: the previous lookup's (0, 0)
        {{0.0f, 0.0f, 7.15f}, 0, 1},
    };
    // The order of the cases matters, because the miss in the third one takes its answer from the
    // hit in the second.
    for (const auto& [position, x, z] : cases) {
        const Profile::Coordinate found = decorations->Vector3ToCoordinate(position);
        EXPECT_EQ(std::make_pair(found.x, found.z), std::make_pair(x, z)) << position.x << "," << position.z;
        EXPECT_TRUE(found.valid);
    }
    decorations->Vector3ToCoordinate(cellThree);
    // The point lies just outside the piece of (0, 0), yet the answer is column 3 from the lookup
    // before it. A miss is therefore not resolved to the nearest piece.
    EXPECT_EQ(decorations->Vector3ToCoordinate({-3.16f, 0.0f, -3.16f}).x, 3);
    // While a decoration moves, a miss gives its own cell.
    MapDecoration* bench = Placed("bench", 5, 9);
    // The last hit was (3, 3), so the answer (5, 9) below can come only from the moving
    // decoration, which takes precedence over the remembered cell.
    decorations->currentlyMovingDecoration = bench;
    const Profile::Coordinate miss = decorations->Vector3ToCoordinate({-500.0f, 0.0f, 0.0f});
    EXPECT_EQ(std::make_pair(miss.x, miss.z), std::make_pair(5, 9));
}

// Takes a column and row within one junction. Each of the four plots reserves 3 x 3 cells, at 3 to
// 5 or 8 to 10 on both axes, on either side of the road cells 6 and 7. The range excludes its end:
// for a start of 3, 5 is inside and 6 is not.
bool InPlotReserve(int c, int r) {
    const auto in = [](int v, int from) { return v >= from && v < from + 3; };
    return (in(c, 3) || in(c, 8)) && (in(r, 3) || in(r, 8));
}

// GetBuildingCoordinates marks the roads and GetEmptyBuildingCoordinates adds the reserves of
// plots without a building. Per junction that is 196 - 12 x 12 = 52 road cells plus 4 x 9 = 36
// reserve cells, 88 in all, with no overlap between the two groups.
TEST_F(DecorationGridTest, WithoutBuildingsTheRoadsAndThePlotReservesAreOccupied) {
    Grids(2);
    decorations->GetBuildingCoordinates(nullptr);
    decorations->GetEmptyBuildingCoordinates();
    std::set<std::pair<int, int>> expected;
    for (int j = 0; j < 2; ++j)
        for (int c = 0; c < 14; ++c)
            for (int r = 0; r < 14; ++r)
                if (c == 6 || c == 7 || r == 6 || r == 7 || InPlotReserve(c, r)) expected.emplace(14 * j + c, r);
    EXPECT_EQ(Occupied(), expected);
    EXPECT_TRUE(decorations->demolitions.empty());
}

// Compares the whole occupied set, so a footprint that grows in the wrong direction fails through
// both the missing and the extra cells. GetEmptyBuildingCoordinates is not called, which is why
// the empty plot 1 adds no reserve to the expected cells.
TEST_F(DecorationGridTest, BuildingsGrowFromTheirPlotsInnerCornerAwayFromTheRoads) {
    Grids(1);
    // Widths and lengths in units, truncated to whole cells of 7.15: plot 0 36 x 8 gives 5 columns
    // x 1 row from (5, 5) down; plot 2 14 x 22 gives 1 x 3 from (8, 8) up; plot 3 15 x 8 gives 2 x 1
    // from (8, 5), columns up and rows down.
    auto& list = *decorations->profile->BuildingList;
    // The third constructor argument is the plot, read back as location by the size function
    // below.
    list.push_back(std::make_shared<Profile::Building>("a", 0, 0, 0));
    list.push_back(std::make_shared<Profile::Building>("b", 0, 2, 0));
    list.push_back(std::make_shared<Profile::Building>("c", 0, 3, 0));
    list.push_back(std::make_shared<Profile::Building>("d", 0, 7, 0));  // no such plot: skipped
    // Replaces the size source, so the footprints depend on nothing but the plot. The width of 14
    // tells truncation from rounding: 14 / 7.15 = 1.96 counts as 1 column, where rounding would
    // give 2 and also occupy column 9 beside plot 2's column 8.
    decorations->buildingSize = [](const Profile::Building& b) {
        return b.location == 0 ? std::make_pair(36, 8) : b.location == 2 ? std::make_pair(14, 22) : std::make_pair(15, 8);
    };
    decorations->GetBuildingCoordinates(nullptr);
    std::set<std::pair<int, int>> expected{{5, 5}, {4, 5}, {3, 5}, {2, 5}, {1, 5}, {8, 8}, {8, 9}, {8, 10}, {8, 5}, {9, 5}};
    for (int c = 0; c < 14; ++c)
        for (int r = 0; r < 14; ++r)
            if (c == 6 || c == 7 || r == 6 || r == 7) expected.emplace(c, r);
    EXPECT_EQ(Occupied(), expected);
    // The demolished building leaves its cells free.
    decorations->GetBuildingCoordinates(list[0].get());
    // Building "a" is still in the profile's list; passing it to the rebuild is what leaves it
    // out. The cell was occupied by the call before, so its being free now shows that a rebuild
    // clears old flags instead of adding to them.
    EXPECT_TRUE(decorations->Cell(1, 5)->valid);
}

// Decorations are taken in list order, so the first bench on (1, 1) keeps the cell and the second
// one is demolished. The cell stays occupied even though it appears among the demolished
// coordinates.
TEST_F(DecorationGridTest, TheRebuildDemolishesDecorationsOnRoadsAndTheSecondOfTwoOnOneCell) {
    Grids(1);
    auto& list = *decorations->profile->DecorationList;
    list.push_back(std::make_shared<Profile::Decoration>(Profile::Coordinate(1, 1, true), "bench"));
    list.push_back(std::make_shared<Profile::Decoration>(Profile::Coordinate(1, 1, true), "bench"));
    list.push_back(std::make_shared<Profile::Decoration>(Profile::Coordinate(6, 2, true), "bench"));
    // The fountain's footprint of 2 grows from its origin towards higher columns and rows: from
    // (10, 0) it covers (10, 0), (11, 0), (10, 1) and (11, 1). The loop at the end checks all
    // four.
    list.push_back(std::make_shared<Profile::Decoration>(Profile::Coordinate(10, 0, true), "fountain"));
    list.push_back(std::make_shared<Profile::Decoration>(Profile::Coordinate(2, 2, true), "unknown"));
    decorations->GetBuildingCoordinates(nullptr);
    // Both demolitions must arrive in a single request, not one request each. The check has to
    // stop the test on failure, because the first request is indexed right after it.
    ASSERT_EQ(decorations->demolitions.size(), 1u);
    std::vector<std::pair<int, int>> demolished;
    for (const auto& cell : decorations->demolitions[0]) demolished.emplace_back(cell.x, cell.z);
    EXPECT_EQ(demolished, (std::vector<std::pair<int, int>>{{1, 1}, {6, 2}}));
    for (const auto& cell : std::vector<std::pair<int, int>>{{1, 1}, {10, 0}, {11, 0}, {10, 1}, {11, 1}})
        EXPECT_FALSE(decorations->Cell(cell.first, cell.second)->valid) << cell.first << "," << cell.second;
    EXPECT_TRUE(decorations->Cell(2, 2)->valid);  // no data record: not placed, not demolished
}

// The bench stands on the road crossing, which in the player's own town would get it demolished.
// With visiting set, neither call marks roads or reserves, and no demolition is requested for
// someone else's town.
TEST_F(DecorationGridTest, AVisitedTownKeepsItsGridUntouched) {
    Grids(1);
    decorations->visiting = true;
    decorations->profile->DecorationList->push_back(std::make_shared<Profile::Decoration>(Profile::Coordinate(6, 6, true), "bench"));
    decorations->GetBuildingCoordinates(nullptr);
    decorations->GetEmptyBuildingCoordinates();
    EXPECT_TRUE(Occupied().empty());
    EXPECT_TRUE(decorations->demolitions.empty());
}

// For a 2 x 2 footprint the cell after the origin must exist too. At column 13 the fountain covers
// columns 13 and 14, which spans two grids and is allowed. At column 27 it would need column 28,
// so the origin goes back to 26 and covers 26 and 27. Row 13 becomes 12 in both cases for the same
// reason.
TEST_F(DecorationGridTest, ADragPastTheLastColumnClampsOnlyWhereNoGridLiesBeyond) {
    Grids(2);
    // Junction 0's column 13 has junction 1's grid beyond it; junction 1's column 27 has none.
    const std::tuple<int, int> cases[] = {{13, 13}, {27, 26}};
    for (const auto& [column, expected] : cases) {
        SCOPED_TRACE(column);
        MapDecoration* fountain = Placed("fountain", 2, 2);
        decorations->currentlyMovingDecoration = fountain;
        // The origin cell lies one cell to the left of the finger for a footprint of 2.
        const sys::Vector3 hit = decorations->CoordinateToVector3({column, 13, true}) + sys::Vector3{7.15f, 0.0f, 0.0f};
        decorations->DragTo(hit, nullptr);
        EXPECT_EQ(fountain->currentCoordinate.x, expected);
        EXPECT_EQ(fountain->currentCoordinate.z, 12);  // no grid lies beyond the last row
        // The decoration is placed on its clamped cell and does not follow the finger: in the
        // second case the finger is at the x of column 28 while the decoration stands at column
        // 26.
        const sys::Vector3 at = fountain->transform().position();
        const sys::Vector3 cell = decorations->CoordinateToVector3(fountain->currentCoordinate);
        EXPECT_NEAR(at.x, cell.x, 1e-4);
        EXPECT_NEAR(at.z, cell.z, 1e-4);
        ASSERT_FALSE(decorations->scrolls.empty());
        EXPECT_TRUE(decorations->scrolls.back());  // the finger is within 20 units of the decoration
    }
}

// The bench starts in the middle of a 3 x 3 reserve, so its direct neighbours are occupied. At
// distance 2, (6, 4) and (4, 6) are road cells, which leaves (2, 4) and (4, 2) as the candidates.
TEST_F(DecorationGridTest, AReleaseOnAnOccupiedCellMovesToTheNearestFreeCellOrStays) {
    Grids(1);
    decorations->GetBuildingCoordinates(nullptr);
    decorations->GetEmptyBuildingCoordinates();
    MapDecoration* bench = Placed("bench", 4, 4);  // inside plot 0's reserve (3-5, 3-5)
    decorations->currentlyMovingDecoration = bench;
    decorations->touched = true;
    decorations->DragEnd();
    EXPECT_FALSE(decorations->touched);
    // (2, 4) and (4, 2) are both at distance 2: the earlier in column order wins.
    EXPECT_EQ(std::make_pair(bench->currentCoordinate.x, bench->currentCoordinate.z), std::make_pair(2, 4));

    // With no free cell left, the search finds nothing and the bench must keep its own coordinate,
    // although that cell is marked as occupied as well.
    for (const auto& entry : decorations->Coordinates()) entry.Value->valid = false;
    bench->currentCoordinate = Profile::Coordinate(9, 9, true);
    decorations->touched = true;
    decorations->DragEnd();
    EXPECT_EQ(std::make_pair(bench->currentCoordinate.x, bench->currentCoordinate.z), std::make_pair(9, 9));
}

// The yaw is rounded to whole degrees and a full turn becomes 0: 45.4 gives 45, 89.9 gives 90, and
// 359.7 rounds to 360, which is sent as 0. When the target cell is taken, as in the last case, the
// move goes to the start cell (0, 0).
TEST_F(DecorationGridTest, AMoveSendsTheRoundedYawAndZeroAsZero) {
    Grids(1);
    const std::tuple<float, bool, int, std::pair<int, int>> cases[] = {
        {0.0f, true, 0, {1, 2}},     {89.9f, true, 90, {1, 2}}, {89.99f, true, 90, {1, 2}},
        {45.4f, true, 45, {1, 2}},   {359.7f, true, 0, {1, 2}}, {180.0f, false, 180, {0, 0}},
    };
    for (const auto& [yaw, free, sent, cell] : cases) {
        SCOPED_TRACE(yaw);
        MapDecoration* bench = Placed("bench", 1, 2);
        bench->profileDecoration = std::make_shared<Profile::Decoration>(Profile::Coordinate(0, 0, true), "bench");
        // The stored rotation differs from 0 on purpose: if a yaw of 0 were read as "no rotation
        // given" and replaced by the stored one, the first case would send 45.
        bench->profileDecoration->r = 45;
        decorations->decorationStartCoordinate = Profile::Coordinate(0, 0, true);
        // The previous pass leaves (1, 2) occupied, as the last check of the loop requires, so the
        // flags are reset before the case sets its own value for that cell.
        for (const auto& entry : decorations->Coordinates()) entry.Value->valid = true;
        decorations->Cell(1, 2)->valid = free;
        // No target is passed, so the move takes the bench's own coordinate, (1, 2).
        decorations->MoveDecoration(*bench, std::nullopt, yaw);
        const Profile::Decoration& moved = decorations->moves.back();
        EXPECT_EQ(moved.r, sent);
        // A profile decoration holds its row in y, whereas a coordinate holds it in z.
        EXPECT_EQ(std::make_pair(moved.x, moved.y), cell);
        EXPECT_EQ(moved.decorationId, "bench");
        EXPECT_EQ(decorations->moveFrom.back(), std::make_pair(0, 0));
        EXPECT_FALSE(decorations->Cell(1, 2)->valid);  // occupied again after the move
    }
}

}  // namespace
}  // namespace Fennmoor::MapTownTests
