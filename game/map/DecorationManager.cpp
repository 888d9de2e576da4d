/*
 * Keeps the occupancy of the decoration grid and takes decorations through loading, selection,
 * dragging and moving. CreateGrid puts the same cell records into coordinates and cubeCoordinates,
 * so a change made through one shows in the other. GetBuildingCoordinates frees the cells and
 * marks roads, buildings and decorations again. Selecting a decoration frees its footprint, DragTo
 * snaps it from cell to cell, DragEnd looks for a free cell if it was dropped on an occupied one,
 * and MoveDecoration sends the result. Position lookups can fall back on the moving decoration or
 * the previous result, so their outcome depends on earlier calls.
 */
#include "game/map/DecorationManager.hpp"

#include <cmath>
#include <limits>

#include "engine/core/scene/object.hpp"
#include "engine/core/scene/transform.hpp"
#include "engine/physics/physics.hpp"
#include "framework/core/touch/NotificationDragDecoration.hpp"
#include "framework/core/touch/TouchManager.hpp"
#include "game/map/MapBuilding.hpp"
#include "game/map/MapCamera.hpp"
#include "game/map/MapDecoration.hpp"
#include "game/map/MapLocators.hpp"
#include "game/map/MapManager.hpp"
#include "game/data/records/town/DataStorageCityLevel.hpp"
#include "game/session/ICommonInitialiser.hpp"
#include "game/session/commands/GameCommands.hpp"

namespace Fennmoor {

namespace {

using Common = GameSessionManager::GameSessionCommon;

// The plots' 3 x 3 reserves and the inner corners buildings grow from, per plot index: the first
// column and row, and the direction each grows in.
struct PlotLayout {
    int reserveColumn;
    int reserveRow;
    int cornerColumn;
    int columnStep;
    int cornerRow;
    int rowStep;
};
// Roads take columns and rows 6 and 7, so 5 and 8 are the cells beside them. A building starts at
// that inner corner and grows away from the road: plot 1 starts at column 5, row 8 and goes to
// lower columns and higher rows. Reserves are given by their low ends, so 3 covers 3 to 5 and 8
// covers 8 to 10.
constexpr PlotLayout kPlots[4] = {
    {3, 3, 5, -1, 5, -1},
    {3, 8, 5, -1, 8, 1},
    {8, 8, 8, 1, 8, 1},
    {8, 3, 8, 1, 5, -1},
};

float Step(int cells) { return DecorationManager::sizeOfGridSquare * static_cast<float>(cells); }

}  // namespace

void DecorationManager::OnInitialise() {
    CommonManager::OnInitialise();
    Listen<Quorvale::NotificationSingleTouchContinues>(this, [this](const Quorvale::NotificationSingleTouchContinues& n) {
        // Drag events count only while touched is set, which OnDecorationTouched does in move
        // mode. A ray that misses the ground leaves the decoration where it is.
        if (!touched || !n.ContinuedTouch) return;
        if (auto hit = DragRayHit(*n.ContinuedTouch)) DragTo(*hit, n.ContinuedTouch);
    });
    Listen<Quorvale::NotificationTouchedLifted>(this, [this](const Quorvale::NotificationTouchedLifted&) {
        if (touched) DragEnd();
    });
    currentlyMovingDecoration = nullptr;
}

std::shared_ptr<DataStorageDecoration> DecorationManager::GetDecorationData(const std::string& decorationId) const {
    std::shared_ptr<DataStorageDecoration> record;
    if (auto* data = AcquiredManager<DataManager>()) data->DecorationMap().TryGetValue(decorationId, record);
    return record;
}

engine::SceneObject* DecorationManager::CreateGrid(const sys::Vector3& junctionPosition, int junctionId) {
    engine::SceneObject* root = engine::SceneObject::Create("junctionGrid");
    MapManager* map = Map();
    engine::SceneObject* piece = map ? map->gridPiece.get() : nullptr;
    try {
        for (int column = 0; column < numberOfX; ++column) {
            for (int row = 0; row < numberOfX; ++row) {
                // Junctions follow each other along x: column 3 of junction 2 is x = 31, and
                // dividing by numberOfX gives the junction back.
                const int x = column + numberOfX * junctionId;
                const std::uint32_t key = CoordinateKey(x, row);
                if (coordinates.ContainsKey(key)) coordinates.Add(key, nullptr);  // the dictionary's duplicate-key error
                engine::SceneObject* made = piece ? engine::Instantiate(piece) : engine::SceneObject::Create("gridPiece");
                made->transform().SetParent(&root->transform(), false);
                // The 14 pieces span 13 x 7.15 = 92.95 units, so -46.5 centres them on the
                // junction, from -46.5 to 46.45. CoordinateToVector3 adds back the 0.15 taken off
                // the height here.
                made->transform().SetPosition(junctionPosition + sys::Vector3{Step(column) - 46.5f, -0.15f, Step(row) - 46.5f});
                made->transform().SetLocalScale({1.1f, 1.1f, 1.1f});
                auto cell = std::make_shared<Profile::Coordinate>(x, row, true);
                coordinates.Add(key, cell);
                coordinateCubes.Add(key, made);
                cubeCoordinates.emplace_back(made, cell);
            }
        }
    } catch (...) {
        // The pieces are children of the root, so destroying it removes those made so far before
        // the error goes on to the caller.
        engine::DestroyImmediate(root);
        throw;
    }
    gridList.emplace_back(root);
    // Hides the grids of earlier junctions too, not just the new one.
    for (const auto& grid : gridList)
        if (grid) grid->SetActive(false);
    return root;
}

DecorationManager::CoordinateRef DecorationManager::Cell(int x, int z) const {
    CoordinateRef cell;
    coordinates.TryGetValue(CoordinateKey(x, z), cell);
    return cell;
}

engine::SceneObject* DecorationManager::PieceOf(int x, int z) const {
    engine::Ref<engine::SceneObject> piece;
    coordinateCubes.TryGetValue(CoordinateKey(x, z), piece);
    return piece.get();
}

sys::Vector3 DecorationManager::CoordinateToVector3(const Profile::Coordinate& coordinate) const {
    const engine::Ref<engine::SceneObject>& piece = coordinateCubes[CoordinateKey(coordinate.x, coordinate.z)];
    return piece->transform().position() + sys::Vector3{0.0f, 0.15f, 0.0f};
}

// The result is kept in xCoordinate and zCoordinate, which is how the previous one survives when
// nothing matches. Pieces are 7.15 apart and match within 3.15, which leaves strips 0.85 wide
// between cells: a point 3.5 from one centre is 3.65 from the next and matches neither. During a
// drag such a point gives the decoration's present cell, so it does not jump.
Profile::Coordinate DecorationManager::Vector3ToCoordinate(const sys::Vector3& position) {
    bool found = false;
    for (const auto& [piece, cell] : cubeCoordinates) {
        if (!piece) continue;
        const sys::Vector3 at = piece->transform().position();
        if (std::fabs(position.x - at.x) <= MatchDistance && std::fabs(position.z - at.z) <= MatchDistance) {
            xCoordinate = cell->x;
            zCoordinate = cell->z;
            found = true;
        }
    }
    if (!found && currentlyMovingDecoration != nullptr) {
        xCoordinate = currentlyMovingDecoration->currentCoordinate.x;
        zCoordinate = currentlyMovingDecoration->currentCoordinate.z;
    }
    return Profile::Coordinate(xCoordinate, zCoordinate, true);
}

DecorationManager::CoordinateRef DecorationManager::CellAt(const sys::Vector3& position) {
    const Profile::Coordinate found = Vector3ToCoordinate(position);
    return coordinates[CoordinateKey(found.x, found.z)];
}

// One far-corner cell of the footprint test: false when occupied (unless freeing); marks it when asked.
bool DecorationManager::FootprintCell(const Profile::Coordinate& cell, bool setInvalid, bool setValid, bool mark) {
    const CoordinateRef& record = coordinates[CoordinateKey(cell.x, cell.z)];
    if (!record->valid && !setValid) return false;
    // With mark false, or with neither flag set, the cell is only tested.
    if (mark) {
        if (setInvalid) record->valid = false;
        else if (setValid) record->valid = true;
    }
    return true;
}

// Tests and marks in one pass. With both flags false no cell changes, which is how the drag end
// and the nearest-cell search use it. With setValid, occupied cells do not stop the walk, because
// freeing has to pass over the decoration's own cells.
bool DecorationManager::DecorationCoordinateValid(MapDecoration& decoration, bool setInvalid, bool setValid) {
    const int x0 = decoration.currentCoordinate.x;
    const int z0 = decoration.currentCoordinate.z;
    const int n = decoration.numberOfGridSpacesX;
    for (int x = x0; x < x0 + decoration.numberOfGridSpacesX; ++x) {
        for (int z = z0; z < z0 + decoration.numberOfGridSpacesZ; ++z) {
            CoordinateRef cell = Cell(x, z);
            // Cells missing from the grid are skipped, not treated as occupied.
            if (!cell) continue;
            if (!cell->valid && !setValid) return false;
            if (setInvalid) cell->valid = false;
            else if (setValid) cell->valid = true;
        }
    }
    const sys::Vector3 p = CoordinateToVector3(decoration.currentCoordinate);
    const float far = Step(n - 1);
    const sys::Vector3 farRow = p + sys::Vector3{0.0f, 0.0f, far};
    const sys::Vector3 farCorner = p + sys::Vector3{far, 0.0f, far};
    // Rows run from 0 to 13, so beyond row 13 there is no key to ask for and the neighbouring
    // piece is looked up by world position. With size 3 the limit is 14 - 3 = 11: row 11 covers 11
    // to 13 and fits, row 12 reaches over.
    if (z0 > numberOfX - n) {
        if (!FootprintCell(*CellAt(farRow), setInvalid, setValid, false)) return false;
        if (!FootprintCell(*CellAt(farCorner), setInvalid, setValid, true)) return false;
    }
    const int junction = x0 / numberOfX;
    // The same limit for columns, counted within the junction: for junction 1 and size 3 it is 28
    // - 3 = 25, which covers 25 to 27.
    if (x0 <= numberOfX * (junction + 1) - n) return true;
    if (!FootprintCell(*CellAt(p + sys::Vector3{far, 0.0f, 0.0f}), setInvalid, setValid, false)) return false;
    if (!FootprintCell(*CellAt(farCorner), setInvalid, setValid, true)) return false;
    return true;
}

Profile::Coordinate DecorationManager::NearestValidCoordinate(const Profile::Coordinate& start, int gridSize) {
    (void)gridSize;  // the moving decoration's footprint is the one tested
    Profile::Coordinate result = start;
    if (currentlyMovingDecoration == nullptr) return result;
    double best = 1000000.0;
    for (const auto& [piece, cell] : cubeCoordinates) {
        // The footprint test reads currentCoordinate, so each candidate is written into the moving
        // decoration. It is left on the last one tried, and the caller has to set it again.
        currentlyMovingDecoration->currentCoordinate = Profile::Coordinate(cell->x, cell->z, true);
        if (!DecorationCoordinateValid(*currentlyMovingDecoration, false, false)) continue;
        const double dx = start.x - cell->x;
        const double dz = start.z - cell->z;
        const double distance = std::sqrt(dx * dx + dz * dz);
        // Strictly less, so on a tie the piece created first wins. The distance is in cells: 3
        // columns and 4 rows away is 5.
        if (distance < best) {
            best = distance;
            result = *cell;
        }
    }
    return result;
}

void DecorationManager::Occupy(int x, int z) { coordinates[CoordinateKey(x, z)]->valid = false; }

void DecorationManager::GetRoadCoordinates(int junctionId) {
    for (const auto& entry : coordinates) {
        const Profile::Coordinate& cell = *entry.Value;
        // For junction 1 the road columns are x = 20 and 21. Cells of other junctions give a
        // column outside 0 to 13 and fail the column test, but the row test ignores the junction,
        // so one call marks rows 6 and 7 everywhere.
        const int column = cell.x - numberOfX * junctionId;
        if (column == RoadColumnA || column == RoadColumnB || cell.z == RoadColumnA || cell.z == RoadColumnB) entry.Value->valid = false;
    }
}

void DecorationManager::GetBuildingCoordinates(const Profile::Building* demolishedBuilding) {
    if (Visiting()) return;
    auto profile = PlayerProfile();
    if (!profile) return;
    // Whatever is not marked again below ends up free. Roads and buildings come before
    // decorations, so that the decorations are tested against them.
    for (const auto& entry : coordinates) entry.Value->valid = true;
    if (profile->JunctionList) {
        for (const auto& junction : *profile->JunctionList) {
            if (!junction) continue;
            GetRoadCoordinates(junction->id);
            for (const auto& building : profile->GetJunctionBuildingList(junction->id)) {
                // Compared by address: the demolished building must be the very object in the
                // profile's list for its cells to stay free.
                if (!building || building.get() == demolishedBuilding) continue;
                // The location indexes kPlots, which has four entries.
                if (building->location < 0 || building->location > 3) continue;
                const PlotLayout& plot = kPlots[building->location];
                // Whole cells only: 22 / 7.15 = 3.08 gives 3, while 21 / 7.15 = 2.94 gives 2.
                const int columns = static_cast<int>(static_cast<float>(GetBuildingWidth(*building)) / sizeOfGridSquare);
                const int rows = static_cast<int>(static_cast<float>(GetBuildingLength(*building)) / sizeOfGridSquare);
                // In junction 1, plot 1 starts at column 14 + 5 = 19 and row 8, so a building of 3
                // x 2 cells takes columns 19, 18 and 17 and rows 8 and 9.
                for (int c = 0; c < columns; ++c)
                    for (int r = 0; r < rows; ++r)
                        Occupy(numberOfX * junction->id + plot.cornerColumn + c * plot.columnStep, plot.cornerRow + r * plot.rowStep);
            }
        }
    }
    std::vector<Profile::Coordinate> misplaced;
    if (profile->DecorationList) {
        for (const auto& decoration : *profile->DecorationList) {
            if (!decoration) continue;
            auto record = GetDecorationData(decoration->decorationId);
            if (!record) {
                Quorvale::DebugLogging::LogWarning(LogCategory, "Decoration " + decoration->decorationId + " has no data record");
                continue;
            }
            MapDecoration probe(*record);
            probe.currentCoordinate = Profile::Coordinate(decoration->x, decoration->y, true);
            // Tested before it is occupied, or it would collide with its own cells. Of two
            // overlapping decorations the earlier in the list stays and the later counts as
            // misplaced.
            if (!DecorationCoordinateValid(probe, false, false)) misplaced.push_back(probe.currentCoordinate);
            DecorationCoordinateValid(probe, true, false);
        }
    }
    // Sent after the walk over DecorationList has ended, with all the misplaced cells in one
    // command.
    if (!misplaced.empty()) SendDemolishDecorations(misplaced);
}

// Only adds occupied cells, so it belongs after GetBuildingCoordinates, whose reset would free the
// reserves again. For junction 1, plot 2 takes columns 22 to 24 and rows 8 to 10.
void DecorationManager::GetEmptyBuildingCoordinates() {
    if (Visiting()) return;
    auto profile = PlayerProfile();
    if (!profile || !profile->JunctionList) return;
    for (const auto& junction : *profile->JunctionList) {
        if (!junction) continue;
        for (const PlotLayout& plot : kPlots)
            for (int c = 0; c < 3; ++c)
                for (int r = 0; r < 3; ++r) Occupy(numberOfX * junction->id + plot.reserveColumn + c, plot.reserveRow + r);
    }
}

void DecorationManager::AddDecorationParameters(DataManager::ParameterMap& parameters, const std::string& decorationId) {
    parameters.Add("ObjectType", "deco");
    parameters.Add("Decoration", decorationId);
}

void DecorationManager::AddDecorationSpriteParameters(DataManager::ParameterMap& parameters,
                                                      const std::string& decorationId) {
    parameters.Add("ObjectType", "decoration");
    parameters.Add("Decoration", decorationId);
}

void DecorationManager::LoadDecorationAsset(const std::shared_ptr<Profile::Decoration>& decoration,
                                            const std::shared_ptr<Quorvale::IAssetHandle>& parentHandle,
                                            std::function<void(MapDecoration*)> completion) {
    MapManager* map = Map();
    auto parameters = DataManager::GetDefaultAssetParameters();
    AddDecorationParameters(parameters, decoration->decorationId);
    const std::string name = map ? map->AssetName(parameters) : std::string();
    // A missing map also leaves the name empty, so past this check map is not null.
    if (name.empty())
        throw sys::InvalidOperationException("Asset mapping for decoration " + decoration->decorationId + " could not be found");
    // The callback tests this reference, so an asset that arrives after the manager is destroyed
    // is dropped.
    engine::Ref<DecorationManager> self(this);
    map->RequestAsset(name, true, parentHandle, [self, decoration, completion, name, map](engine::SceneObject* object) {
        auto* model = object ? object->GetComponent<MapDecoration>() : nullptr;
        if (!self) return;
        // completion runs only for a placed model; a caller waiting for it hears nothing of a
        // failed load.
        if (model == nullptr) {
            map->ReportAssetFailure(name);
            return;
        }
        self->PlaceLoadedDecoration(*model, decoration);
        if (completion) completion(model);
    });
}

void DecorationManager::PlaceLoadedDecoration(MapDecoration& model, const std::shared_ptr<Profile::Decoration>& decoration) {
    model.currentCoordinate = Profile::Coordinate(decoration->x, decoration->y, true);
    // Footprints from the record are square. Without a record the model keeps the sizes it came
    // with.
    if (auto record = GetDecorationData(decoration->decorationId))
        model.numberOfGridSpacesX = model.numberOfGridSpacesZ = record->gridSize;
    // Marks just the first cell; GetBuildingCoordinates marks the whole footprint.
    Occupy(decoration->x, decoration->y);
    // The turn goes on the first child, so the root keeps its own rotation; a model without
    // children is not turned.
    if (model.transform().childCount() > 0) {
        engine::Transform* child = model.transform().GetChild(0);
        const float turn = child->rotation().eulerAngles().y + static_cast<float>(decoration->r);
        child->SetRotation(sys::Quaternion::Euler(0.0f, turn, 0.0f) * child->rotation());
    }
    model.transform().SetPosition(CoordinateToVector3(model.currentCoordinate));
    model.transform().SetLocalScale({1.02f, 1.02f, 1.02f});
    RegisterDecorationManaged(model);
    if (auto* touch = AcquiredManager<Quorvale::TouchManager>()) touch->RegisterAsset(&model.sceneObject());
    model.profileDecoration = decoration;
    model.decorationId = decoration->decorationId;
    // Null until the map creates it; models placed before that are not recorded.
    if (loadedDecorationMap) loadedDecorationMap->Add(&model, decoration);
}

void DecorationManager::RegisterDecorationManaged(MapDecoration& decoration) { RegisterManagedBehaviour(&decoration); }

// Relies on DecorationSelected, which stored the start cell and freed the footprint. Without it
// the decoration would find its own cells occupied and be sent back to an outdated start.
void DecorationManager::MoveDecoration(MapDecoration& decoration, const std::optional<Profile::Coordinate>& end, float yRotation) {
    const bool valid = DecorationCoordinateValid(decoration, false, false);
    // Rounded to the nearest degree, so a yaw read back as 89.99 stays 90; 0 is sent as 0.
    const int rotation = static_cast<int>(std::lround(yRotation)) % 360;
    std::shared_ptr<Profile::Decoration> moved;
    if (valid) {
        moved = std::make_shared<Profile::Decoration>(end ? *end : decoration.currentCoordinate, decoration.decorationId);
    } else {
        moved = std::make_shared<Profile::Decoration>(decorationStartCoordinate, decoration.decorationId);
    }
    // A yaw of 359.6 rounds to 360 and is sent as 0; a negative one keeps its sign, so -90 stays
    // -90.
    moved->r = rotation;
    SendMoveDecoration(moved, decorationStartCoordinate.x, decorationStartCoordinate.z);
    DecorationCoordinateValid(decoration, true, false);
}

void DecorationManager::OnDecorationTouched(MapDecoration* decoration) {
    if (decoration == nullptr) return;
    MapManager* map = Map();
    MapDecoration* selected = map ? map->SelectedDecoration() : nullptr;
    // In move mode only the selected decoration can start a drag. A touch on another one is
    // ignored, so the selection does not change midway.
    if (inDecorationMoveMode) {
        if (decoration == selected) {
            touched = true;
            currentlyMovingDecoration = decoration;
        }
        return;
    }
    if (decoration == selected || Visiting()) return;
    if (map) map->OnDecorationTouched(decoration);
    if (decoration->touchableObject) decoration->touchableObject->ChangeValidTouchPhase(engine::TouchPhase::Began);
}

void DecorationManager::DecorationSelected(MapDecoration& decoration) {
    // Stored before dragging changes currentCoordinate, since MoveDecoration needs it as the cell
    // to return to and as the old cell in the command.
    decorationStartCoordinate = decoration.currentCoordinate;
    currentlyMovingDecoration = &decoration;
    // Freeing the footprint lets the decoration be tested over the cells it already held.
    DecorationCoordinateValid(decoration, false, true);
}

void DecorationManager::DragTo(const sys::Vector3& hitPoint, const std::shared_ptr<Quorvale::TouchData>& touch) {
    MapDecoration* moving = currentlyMovingDecoration;
    if (moving == nullptr) return;
    const int size = moving->numberOfGridSpacesX;
    // Puts the finger over the middle column: size 3 shifts by one cell, 7.15 units, and size 1
    // not at all. Rows are not shifted.
    const sys::Vector3 target = hitPoint - sys::Vector3{Step(size / 2), 0.0f, 0.0f};
    moving->currentCoordinate = Vector3ToCoordinate(target);
    Profile::Coordinate& cell = moving->currentCoordinate;
    const int junction = cell.x / numberOfX;
    const int lastColumn = numberOfX * (junction + 1) - size;
    if (cell.x > lastColumn) {
        // Looks where the far column would lie. If no piece is there, the lookup falls back on the
        // moving decoration's cell, which was just set to this one, so an equal result means the
        // grid ends here and the decoration is pulled back: in junction 1 with size 3, x = 27
        // becomes 25. If a neighbouring piece is found, the decoration may reach over the border.
        const Profile::Coordinate beyond = Vector3ToCoordinate(CoordinateToVector3(cell) + sys::Vector3{Step(size - 1), 0.0f, 0.0f});
        if (beyond.x == cell.x && beyond.z == cell.z) cell.x = lastColumn;
    }
    if (cell.z > numberOfX - size) {
        const Profile::Coordinate beyond = Vector3ToCoordinate(CoordinateToVector3(cell) + sys::Vector3{0.0f, 0.0f, Step(size - 1)});
        if (beyond.x == cell.x && beyond.z == cell.z) cell.z = numberOfX - size;
    }
    decorationCurrentPosition = CoordinateToVector3(cell);
    moving->transform().SetPosition(decorationCurrentPosition);
    Trigger(Quorvale::NotificationDragDecoration(touch));
    // 20 units is nearly three cells. Scrolling stops while the finger is farther than that from
    // the decoration on either axis, as when it is dragged past the grid's edge.
    ScrollAllowed(std::fabs(hitPoint.x - decorationCurrentPosition.x) <= 20.0f &&
                  std::fabs(hitPoint.z - decorationCurrentPosition.z) <= 20.0f);
}

void DecorationManager::DragEnd() {
    Trigger(Quorvale::NotificationDragDecorationOver());
    touched = false;
    MapDecoration* moving = currentlyMovingDecoration;
    if (moving == nullptr || DecorationCoordinateValid(*moving, false, false)) return;
    // The copy is needed: the search writes into currentCoordinate, and a reference to it would
    // move the start along with each candidate.
    const Profile::Coordinate start = moving->currentCoordinate;
    const Profile::Coordinate nearest = NearestValidCoordinate(start, moving->numberOfGridSpacesX);
    moving->currentCoordinate = nearest;
    moving->transform().SetPosition(CoordinateToVector3(nearest));
}

int DecorationManager::GetDecorationLimit() const {
    auto* data = AcquiredManager<DataManager>();
    auto profile = PlayerProfile();
    // Missing data gives 0, which a caller cannot tell from a level that allows no decorations.
    if (!data || !profile) return 0;
    auto level = data->GetCityLevel(profile->CityLevel());
    return level ? level->globalDecorationLimit : 0;
}

int DecorationManager::GetOverallDecorationNumber() const {
    auto profile = PlayerProfile();
    return profile && profile->DecorationList ? static_cast<int>(profile->DecorationList->size()) : 0;
}

int DecorationManager::GetBuildingWidth(const Profile::Building& building) const {
    MapManager* map = Map();
    BuildingLocator* plot = map ? map->GetBuildingLocator(building.junctionId, building.location) : nullptr;
    return plot && plot->mapBuilding ? static_cast<int>(plot->mapBuilding->BuildingWidth()) : 0;
}

int DecorationManager::GetBuildingLength(const Profile::Building& building) const {
    MapManager* map = Map();
    BuildingLocator* plot = map ? map->GetBuildingLocator(building.junctionId, building.location) : nullptr;
    return plot && plot->mapBuilding ? static_cast<int>(plot->mapBuilding->BuildingLength()) : 0;
}

MapManager* DecorationManager::Map() const { return AcquiredManager<MapManager>(); }

std::shared_ptr<GameSessionManager::IGameCommandSession> DecorationManager::CommandSession() const {
    // An initialiser without this interface gives null; the methods below then report no profile
    // and no visit, and send nothing.
    auto* common = dynamic_cast<ICommonInitialiser*>(Initialiser());
    return common ? common->CommandSession() : nullptr;
}

std::shared_ptr<Profile> DecorationManager::PlayerProfile() const {
    const auto session = CommandSession();
    return session ? session->PlayerProfile() : nullptr;
}

bool DecorationManager::Visiting() const {
    const auto session = CommandSession();
    return session && session->Visiting();
}

void DecorationManager::SendMoveDecoration(const std::shared_ptr<Profile::Decoration>& decoration, int x, int y) {
    const auto session = CommandSession();
    if (!session) return;
    auto command = session->CreateCommand<Common::MoveDecorationCommand>();
    command->decoration = decoration;
    command->x = x;
    command->y = y;
    session->SendMessage(command);
}

void DecorationManager::SendDemolishDecorations(const std::vector<Profile::Coordinate>& decorations) {
    const auto session = CommandSession();
    if (!session) return;
    auto command = session->CreateCommand<Common::DemolishDecorationCommand>();
    command->decorations = decorations;
    session->SendMessage(command);
}

std::optional<sys::Vector3> DecorationManager::DragRayHit(const Quorvale::TouchData& touch) const {
    MapManager* map = Map();
    MapCamera* camera = map ? map->Camera() : nullptr;
    if (camera == nullptr || camera->Camera() == nullptr) return std::nullopt;
    engine::RaycastHit hit;
    const sys::Ray ray = camera->Camera()->ScreenPointToRay(sys::Vector3{touch.Position.x, touch.Position.y, 0.0f});
    // Objects on layers outside the mask do not block the ray, so the finger's place on the ground
    // is found beneath them.
    if (!engine::Physics::Raycast(ray, hit, sys::Mathf::Infinity, DragLayerMask)) return std::nullopt;
    return hit.point;
}

void DecorationManager::ScrollAllowed(bool allowed) {
    MapManager* map = Map();
    if (MapCamera* camera = map ? map->Camera() : nullptr) camera->ScrollAllowed(allowed);
}

}  // namespace Fennmoor
