#pragma once
// The owner of the map's decorations and of the decoration grid: 14 x 14 cells of 7.15 units per
// unlocked junction, each free or occupied (roads, plots, placed decorations). It places the
// decoration models, drags the selected one over the grid and sends the move and demolish commands.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/scene/component.hpp"
#include "engine/core/scene/ref.hpp"
#include "engine/lang/maths.hpp"
#include "framework/collections/generic/Dictionary.hpp"
#include "framework/core/logging/DebugLogging.hpp"
#include "game/common/CommonManager.hpp"
#include "game/common/Profile.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/data/records/town/DataStorageDecoration.hpp"
#include "game/session/GameSessionManager.hpp"

namespace Quorvale {
class TouchData;
class IAssetHandle;
}  // namespace Quorvale

namespace Fennmoor {

class MapDecoration;
class MapManager;

class DecorationManager : public engine::ComponentT<DecorationManager, CommonManager> {
public:
    static inline const Quorvale::DebugLogging::Category LogCategory{"DecorationManager"};
    static constexpr int numberOfX = 14;
    static constexpr float sizeOfGridSquare = 7.15f;
    // A piece matches a position this close in x and z (cell size - 4).
    static constexpr float MatchDistance = 3.15f;
    // Drag rays hit only the ground layer 8.
    static constexpr int DragLayerMask = 1 << 8;
    static constexpr int RoadColumnA = 6;
    static constexpr int RoadColumnB = 7;

    using CoordinateRef = std::shared_ptr<Profile::Coordinate>;

    DecorationManager() = default;
    DecorationManager(const DecorationManager& other) : Quorvale::NotificationManagement::INotificationListener(), ComponentT(other) {}

    static std::uint32_t CoordinateKey(int x, int z) { return (static_cast<std::uint32_t>(x) << 16) | static_cast<std::uint32_t>(z); }

    // The decoration's data record from the scene's data manager; null when either is missing.
    virtual std::shared_ptr<DataStorageDecoration> GetDecorationData(const std::string& decorationId) const;

    // The 14 x 14 cells of a junction (column outer, row inner), all free, under a new hidden root.
    // A junction whose cells exist already fails with the dictionary's duplicate-key error.
    engine::SceneObject* CreateGrid(const sys::Vector3& junctionPosition, int junctionId);
    // The point a decoration stands on: its piece + (0, 0.15, 0); a cell not in the grid fails.
    sys::Vector3 CoordinateToVector3(const Profile::Coordinate& coordinate) const;
    // The last piece within 3.15 units in x and z; else the moving decoration's cell, else the
    // previous result.
    Profile::Coordinate Vector3ToCoordinate(const sys::Vector3& position);
    // Whether the decoration's footprint is free; setInvalid occupies it, setValid frees it.
    bool DecorationCoordinateValid(MapDecoration& decoration, bool setInvalid, bool setValid);
    // The free cell nearest to start (in coordinate units) for the moving decoration; start when none.
    Profile::Coordinate NearestValidCoordinate(const Profile::Coordinate& start, int gridSize);

    void GetRoadCoordinates(int junctionId);
    // Rebuilds the occupancy from the roads, buildings and decorations; misplaced decorations are demolished.
    void GetBuildingCoordinates(const Profile::Building* demolishedBuilding);
    // Occupies every plot's 3 x 3 reserve.
    void GetEmptyBuildingCoordinates();

    // A decoration's model: "ObjectType" "deco"; its sprite: "ObjectType" "decoration"; both with
    // "Decoration" = the id (added: an existing key fails).
    static void AddDecorationParameters(DataManager::ParameterMap& parameters, const std::string& decorationId);
    static void AddDecorationSpriteParameters(DataManager::ParameterMap& parameters, const std::string& decorationId);

    // Clones the decoration's model under the parent handle and places it on its cell.
    void LoadDecorationAsset(const std::shared_ptr<Profile::Decoration>& decoration,
                             const std::shared_ptr<Quorvale::IAssetHandle>& parentHandle,
                             std::function<void(MapDecoration*)> completion);
    // Places a model that has arrived for the decoration (the load's arrival step).
    void PlaceLoadedDecoration(MapDecoration& model, const std::shared_ptr<Profile::Decoration>& decoration);
    void RegisterDecorationManaged(MapDecoration& decoration);

    // Sends the move of the selected decoration (yaw in degrees) and occupies its cell again.
    void MoveDecoration(MapDecoration& decoration, const std::optional<Profile::Coordinate>& end, float yRotation);
    virtual void OnDecorationTouched(MapDecoration* decoration);
    // The map selects the decoration: it becomes the moving one and its footprint is freed.
    void DecorationSelected(MapDecoration& decoration);

    // One drag step at a ground hit point; the drag end.
    void DragTo(const sys::Vector3& hitPoint, const std::shared_ptr<Quorvale::TouchData>& touch);
    void DragEnd();

    int GetDecorationLimit() const;
    int GetOverallDecorationNumber() const;
    virtual int GetBuildingWidth(const Profile::Building& building) const;
    virtual int GetBuildingLength(const Profile::Building& building) const;

    // The cell record of a key, or null.
    CoordinateRef Cell(int x, int z) const;
    const Quorvale::Collections::Generic::Dictionary<std::uint32_t, CoordinateRef>& Coordinates() const noexcept {
        return coordinates;
    }
    engine::SceneObject* PieceOf(int x, int z) const;
    const std::vector<engine::Ref<engine::SceneObject>>& GridList() const noexcept { return gridList; }

    // The decoration being placed or dragged (null: none).
    MapDecoration* currentlyMovingDecoration = nullptr;
    bool touched = false;
    bool inDecorationMoveMode = false;
    Profile::Coordinate decorationStartCoordinate;
    sys::Vector3 decorationCurrentPosition{};
    int xCoordinate = 0;
    int zCoordinate = 0;
    // Created by the map when it loads the decorations.
    std::shared_ptr<Quorvale::Collections::Generic::Dictionary<MapDecoration*, std::shared_ptr<Profile::Decoration>>>
        loadedDecorationMap;

protected:
    void OnInitialise() override;

    // The scene's map manager.
    virtual MapManager* Map() const;
    // The profile in use and whether it is a visited friend's; the commands' sending. The map's
    // scene reaches them through the common initialiser.
    virtual std::shared_ptr<Profile> PlayerProfile() const;
    virtual bool Visiting() const;
    virtual void SendMoveDecoration(const std::shared_ptr<Profile::Decoration>& decoration, int x, int y);
    virtual void SendDemolishDecorations(const std::vector<Profile::Coordinate>& decorations);
    // Where the touch's ray meets the ground layer, or none.
    virtual std::optional<sys::Vector3> DragRayHit(const Quorvale::TouchData& touch) const;
    virtual void ScrollAllowed(bool allowed);

private:
    // The scene's command session through the common initialiser, or null.
    std::shared_ptr<GameSessionManager::IGameCommandSession> CommandSession() const;
    bool FootprintCell(const Profile::Coordinate& cell, bool setInvalid, bool setValid, bool mark);
    CoordinateRef CellAt(const sys::Vector3& position);
    void Occupy(int x, int z);

    Quorvale::Collections::Generic::Dictionary<std::uint32_t, CoordinateRef> coordinates;
    Quorvale::Collections::Generic::Dictionary<std::uint32_t, engine::Ref<engine::SceneObject>> coordinateCubes;
    // Pieces in creation order with their cells (the position lookup walks them).
    std::vector<std::pair<engine::Ref<engine::SceneObject>, CoordinateRef>> cubeCoordinates;
    std::vector<engine::Ref<engine::SceneObject>> gridList;
};

}  // namespace Fennmoor
