// The map's game commands and its reactions to the session's actions: the map sends, and changes
// its scene only when the session announces the change, so a change made elsewhere shows the same.
#include <memory>
#include <string>
#include <utility>

#include "engine/core/scene/object.hpp"
#include "engine/core/scene/transform.hpp"
#include "engine/core/time/routine.hpp"
#include "framework/audio/NotificationPlayAudioClip.hpp"
#include "framework/core/touch/TouchManager.hpp"
#include "framework/core/touch/TouchableObject.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/data/records/town/DataStorageBuilding.hpp"
#include "game/data/records/town/DataStorageBuildingClass.hpp"
#include "game/junction/shared/SharedNotifications.hpp"
#include "game/junction/vfx/MapVfxManager.hpp"
#include "game/map/DecorationManager.hpp"
#include "game/map/MapBuilding.hpp"
#include "game/map/MapCamera.hpp"
#include "game/map/MapDecoration.hpp"
#include "game/map/MapLocators.hpp"
#include "game/map/MapManager.hpp"
#include "game/map/RoadManagerMap.hpp"
#include "game/session/MetaNotifications.hpp"
#include "game/session/commands/GameCommands.hpp"

namespace Fennmoor {

namespace {

using Mode = Quorvale::Networking::CommandSessionManager::CommandSession::ActionNotification::Mode;

// The height is dropped, so the glide aims at the ground below the point: a centre at (12, 3, 40)
// gives the target position (12, 0, 40). The remaining values are the same for every close-up.
MapCameraTarget CloseUpOn(const sys::Vector3& at) { return MapCameraTarget{{at.x, 0.0f, at.z}, -20.0f, 45.0f, 120.0f}; }

// An input block that releases once, whether by the currency overlay's Cancel or a direct release.
class HeldInput : public Quorvale::IHandle {
public:
    explicit HeldInput(std::function<void()> release) : token(std::move(release)) {}
    bool Cancel() override {
        // A later call finds the token disposed and answers false, so several owners may share
        // this handle and whichever cancels first ends the block.
        if (token.Disposed()) return false;
        token.Release();
        return true;
    }

private:
    Quorvale::ReleaseToken token;
};

// Tolerates an empty handle. That case is real here: an After action with no matching Before
// leaves OnAddBuildingAction with a default PendingAdd, whose handles were not filled in.
void Release(const std::shared_ptr<Quorvale::IHandle>& handle) {
    if (handle) handle->Cancel();
}

}  // namespace

// ---- sends ----

namespace {
// Creates a command of type T, lets the caller fill it in, and hands it to the session. The fill
// runs before this returns, so the callers' lambdas can capture locals by reference. Without a
// session it throws before anything is created, and whatever SendMessage throws reaches the caller
// too; UpgradeBuilding depends on that to undo its holds.
template <class T, class F>
void Send(MapManager& map, F fill) {
    const auto& session = map.Session();
    if (!session) throw sys::InvalidOperationException("The map has no game session to send to");
    auto command = session->CreateCommand<T>();
    fill(*command);
    session->SendMessage(command);
}
}  // namespace

// Sends at once when the plot is free and asks first when the profile has a building there. A plot
// with no junction locator counts as junction 0, and a missing profile counts as a free plot.
void MapManager::AddBuilding(BuildingLocator& locator, const std::string& buildingId) {
    auto profile = TownProfile();
    const JunctionLocator* junction = locator.junctionLocator.get();
    const int junctionId = junction ? junction->JunctionId() : 0;
    const auto occupant = profile ? profile->GetBuilding(junctionId, locator.BuildingId()) : nullptr;
    if (!occupant) {
        AddBuildingCommand(locator, buildingId);
        return;
    }
    const auto& accessor = GameSession();
    const bool producing = accessor && accessor->GetBuildingProductionCount(*occupant) > 0;
    // The player may confirm long after this returns, so the callback holds engine references and
    // a copy of the id. If the map or the plot has gone by then, confirming does nothing.
    engine::Ref<MapManager> self(this);
    engine::Ref<BuildingLocator> plot(&locator);
    auto confirmed = [self, plot, buildingId]() {
        if (self && plot) self->AddBuildingCommand(*plot, buildingId);
    };
    // An occupied plot depends on this dialog: without a HUD nobody can confirm, so no command is
    // sent. A running production in the occupant selects the Production wording over the
    // OverBuilding one.
    if (mapHud) mapHud->OpenDestroyBuilding(confirmed, producing ? DestroyBuildingMode::Production : DestroyBuildingMode::OverBuilding);
}

// Only the command goes out here. The model is loaded and placed later by OnAddBuildingAction,
// when the session reports the change with mode After.
void MapManager::AddBuildingCommand(BuildingLocator& locator, const std::string& buildingId) {
    const JunctionLocator* junction = locator.junctionLocator.get();
    Send<SessionCommon::AddBuildingCommand>(*this, [&](SessionCommon::AddBuildingCommand& command) {
        command.type = buildingId;
        command.junctionId = junction ? junction->JunctionId() : 0;
        command.location = locator.BuildingId();
    });
}

void MapManager::MoveBuilding(MapBuilding& mapBuilding, BuildingLocator& destination) {
    // Cleared before the checks, so a move that throws below still ends the pending move.
    buildingToMove = nullptr;
    const auto building = mapBuilding.profileBuilding;
    if (!building) throw sys::InvalidOperationException("The building to move has no profile building");
    const JunctionLocator* junction = destination.junctionLocator.get();
    Send<SessionCommon::MoveBuildingCommand>(*this, [&](SessionCommon::MoveBuildingCommand& command) {
        // The origin comes from the profile building and not from the model's place in the scene,
        // which changes only after the MovedOut animation.
        command.fromJunctionId = building->junctionId;
        command.fromLocation = building->location;
        command.toJunctionId = junction ? junction->JunctionId() : 0;
        command.toLocation = destination.BuildingId();
    });
}

// Blocks level-up twice and UI input once, sends the command, then plays the effect while the
// camera glides to the building. The two level-up holds end at different moments: cameraBlocker
// when the glide ends, experienceBlocker when the experience animation it is passed to lets it go.
// The new model is not loaded here but in OnUpgradeBuildingAction.
void MapManager::UpgradeBuilding(const std::shared_ptr<Profile::Building>& building) {
    if (!building) throw sys::ArgumentNullException("building");
    Trigger(NotificationBuildingUpgraded());
    std::shared_ptr<Quorvale::IHandle> experienceBlocker = BlockLevelUp();
    std::shared_ptr<Quorvale::IHandle> cameraBlocker = BlockLevelUp();
    std::shared_ptr<Quorvale::IHandle> input = BlockUiInput();
    try {
        Send<SessionCommon::UpgradeBuildingCommand>(*this, [&](SessionCommon::UpgradeBuildingCommand& command) {
            command.junctionId = building->junctionId;
            command.location = building->location;
        });
    } catch (...) {
        // A refused command changes nothing: nothing waits behind these holds.
        Release(experienceBlocker);
        Release(cameraBlocker);
        Release(input);
        throw;
    }
    BuildingLocator* plot = GetBuildingLocator(*building);
    // Falls back in steps: the model's centre, then the plot's own position when it has no model,
    // then the origin when the map has no such plot. The effect, the camera and the currency
    // animation all use this one point.
    const sys::Vector3 centre = plot && plot->mapBuilding ? CentreOf(*plot->mapBuilding) : (plot ? plot->transform().position() : sys::Vector3{});
    StartCoroutine(PlayUpgradeEffect(centre, nullptr));
    engine::Ref<MapManager> self(this);
    // Runs when the glide ends. It copies the shared handles, so the holds last as long as the
    // glide, and it must release or hand on each of them on every path; one left held would keep
    // level-up or input blocked.
    auto arrived = [self, building, centre, experienceBlocker, cameraBlocker, input]() {
        // The map went away during the glide. No currency animation will start to take over the
        // remaining holds, so all three end here.
        if (!self) {
            Release(experienceBlocker);
            Release(cameraBlocker);
            Release(input);
            return;
        }
        if (self->mapHud) self->mapHud->ShowHud(MapHudHideMode::Quick);
        Release(cameraBlocker);
        const int experience = self->LevelXpReward(building->type, building->level);
        // Projected now and not before the glide, because the camera has moved since: a screen
        // point taken at the start would no longer lie over the building.
        const sys::Vector3 point = self->ScreenPoint(centre);
        self->Trigger(NotificationCurrencyAnimateToTarget("xp", {point.x, point.y}, experience, true, experienceBlocker, input));
    };
    // If another glide starts first, InterpolateTo settles this one and runs its completion once,
    // so the holds are still dealt with. With no camera there is nothing to wait for, and the
    // arrival steps run immediately.
    if (MapCamera* camera = Camera()) camera->InterpolateTo(CloseUpOn(centre), arrived);
    else arrived();
}

void MapManager::UpgradeInventoryBuilding(const std::string& id) {
    Trigger(NotificationBuildingUpgraded());
    Send<SessionCommon::UpgradeInventoryCommand>(*this, [&](SessionCommon::UpgradeInventoryCommand& command) { command.type = id; });
}

// A null argument means the selected building. The command names the plot only; the scene changes
// in OnDemolishBuildingAction. Highlights go after the send, so a send that throws leaves them
// showing.
void MapManager::DemolishBuilding(MapBuilding* buildingToDestroy) {
    MapBuilding* model = buildingToDestroy ? buildingToDestroy : selectedBuilding.get();
    if (model == nullptr || !model->profileBuilding) throw sys::InvalidOperationException("There is no building to demolish");
    const auto building = model->profileBuilding;
    Send<SessionCommon::DemolishBuildingCommand>(*this, [&](SessionCommon::DemolishBuildingCommand& command) {
        command.junctionId = building->junctionId;
        command.location = building->location;
    });
    ReleaseBuildingHighlights();
}

// Does the work of Send by hand because the deselection and the grid update have to fall between
// filling the command and sending it. The session is checked first, so without one it throws
// before the selection or the grid is touched.
void MapManager::DemolishDecoration(MapDecoration& decoration) {
    const auto& session = Session();
    if (!session) throw sys::InvalidOperationException("The map has no game session to send to");
    auto command = session->CreateCommand<SessionCommon::DemolishDecorationCommand>();
    // The coordinate is copied into the command before the decoration is deselected and handed to
    // the grid, so the command names the cell it stood on when demolition was asked for.
    command->decorations = {decoration.currentCoordinate};
    DeselectDecoration(false, true);
    if (DecorationManager* decorations = Decorations()) decorations->DecorationCoordinateValid(decoration, false, true);
    session->SendMessage(command);
}

void MapManager::StartProduction(const Profile::Building& building, const std::string& productionId) {
    Send<SessionCommon::StartBuildingProductionCommand>(*this, [&](SessionCommon::StartBuildingProductionCommand& command) {
        command.junctionId = building.junctionId;
        command.location = building.location;
        command.productionId = productionId;
    });
}

// The command names only the plot, not a production; OnFinishBuildingProductionAction takes the
// first entry of the building's list as the one finished.
void MapManager::FinishProduction(const Profile::Building& building) {
    Send<SessionCommon::FinishBuildingProductionCommand>(*this, [&](SessionCommon::FinishBuildingProductionCommand& command) {
        command.junctionId = building.junctionId;
        command.location = building.location;
    });
}

void MapManager::UnlockJunction(JunctionLocator& junctionLocator) {
    Send<SessionCommon::AddJunctionCommand>(*this, [&](SessionCommon::AddJunctionCommand& command) { command.id = junctionLocator.JunctionId(); });
    // Reached only if the send did not throw. The rest of the unlocking, such as the decoration
    // grid and the traffic lights, waits for OnAddJunctionAction.
    if (auto* roads = AcquiredManager<RoadManagerMap>()) roads->RefreshOpenRoads();
}

void MapManager::RepairEventJunction() {
    Send<SessionCommon::RepairEventJunctionCommand>(*this, [](SessionCommon::RepairEventJunctionCommand&) {});
}

void MapManager::CollectRetentionChest() {
    Send<SessionCommon::CollectRetentionChestCommand>(*this, [](SessionCommon::CollectRetentionChestCommand&) {});
    auto profile = TownProfile();
    // The cards are null when the profile or its retention chest is missing, and the HUD is still
    // asked to open the chest with that null.
    auto cards = profile && profile->RetentionChestCards ? profile->RetentionChestCards->cardMap : nullptr;
    if (mapHud) mapHud->OpenReceivedChest(cards, ChestOpeningMode::Retention, [] {});
}

void MapManager::ReceivedGift(std::uint64_t friendId) {
    const auto& session = Session();
    if (!session) throw sys::InvalidOperationException("The map has no game session to send to");
    // This goes through the session's own call instead of a command. The id changes from unsigned
    // to signed with its bits kept, so values of 2^63 and above arrive negative: 2^64 - 1 becomes
    // -1.
    session->GetFriendChest(static_cast<std::int64_t>(friendId));
}

// ---- reactions ----

void MapManager::RegisterSessionActions() {
    // A second registration would run each handler twice per action, doubling dust, analytics
    // events and model loads, so repeated calls stop here.
    if (sessionActionsRegistered) return;
    sessionActionsRegistered = true;
    // An action the map cannot reflect (incomplete, or on a plot it does not have) is logged; the
    // session's change stands and the other listeners still hear it.
    auto on = [this]<class T>(void (MapManager::*handler)(const T&)) {
        // T is deduced from the handler's parameter, so each registration below need only name the
        // handler. Handlers can therefore throw on bad data: anything derived from std::exception
        // ends in the log, not in the session's dispatch.
        Listen<T>(this, std::function<void(const T&)>([this, handler](const T& action) {
            try {
                (this->*handler)(action);
            } catch (const std::exception& error) {
                Quorvale::DebugLogging::LogError(LogCategory, std::string("The map could not follow the session's action: ") + error.what());
            }
        }));
    };
    on(&MapManager::OnAddBuildingAction);
    on(&MapManager::OnMoveBuildingAction);
    on(&MapManager::OnAddJunctionAction);
    on(&MapManager::OnUpgradeBuildingAction);
    on(&MapManager::OnDemolishBuildingAction);
    on(&MapManager::OnIncrementCityLevelAction);
    on(&MapManager::OnAddDecorationAction);
    on(&MapManager::OnDemolishDecorationAction);
    on(&MapManager::OnStartBuildingProductionAction);
    on(&MapManager::OnFinishBuildingProductionAction);
}

// Handles one added building in two halves. Before takes the holds and notes whether the building
// comes from the inventory; After picks that record up again and loads the model. Any other mode
// is ignored.
void MapManager::OnAddBuildingAction(const SessionCommon::AddBuildingAction& action) {
    // The command's address pairs the two halves and is used as a map key only, not dereferenced
    // through this pointer. The pairing needs the same command object in both actions.
    const void* key = action.Command.get();
    if (action.mode == Mode::Before) {
        PendingAdd held;
        held.levelUpBlocker = BlockLevelUp();
        held.inputBlocker = BlockUiInput();
        const auto& accessor = GameSession();
        // Looked up in Before, while the session has not yet applied the add, and kept in the
        // record because the answer after the change may differ. It later decides whether
        // experience is awarded.
        held.fromInventory = accessor && action.Command && accessor->GetInventoryBuilding(action.Command->type) != nullptr;
        BuildingWasInInventory = held.fromInventory;
        // A second Before for the same command would leak the first holds: release them.
        if (auto previous = pendingAdds.find(key); previous != pendingAdds.end()) {
            Release(previous->second.levelUpBlocker);
            Release(previous->second.inputBlocker);
        }
        pendingAdds[key] = std::move(held);
        return;
    }
    if (action.mode != Mode::After) return;
    PendingAdd held;
    if (auto found = pendingAdds.find(key); found != pendingAdds.end()) {
        held = std::move(found->second);
        // The record leaves the map before BuildingAdded runs, so a throw there cannot leave a
        // stale entry behind; the catch below works on the local copy.
        pendingAdds.erase(found);
    }
    try {
        BuildingAdded(action, held);
    } catch (...) {
        Release(held.levelUpBlocker);
        Release(held.inputBlocker);
        throw;
    }
}

// Announces the building, then loads its model. The holds travel by value into both load
// callbacks, and the shared placed flag settles which one answers for them: PlaceAddedBuilding
// once a model is placed, the closing callback otherwise.
void MapManager::BuildingAdded(const SessionCommon::AddBuildingAction& action, PendingAdd held) {
    if (!action.Command || !action.profileBuilding) throw sys::InvalidOperationException("The added building's action is incomplete");
    const auto& command = *action.Command;
    BuildingLocator* plot = GetBuildingLocator(command.junctionId, command.location);
    if (plot == nullptr)
        throw sys::InvalidOperationException("A building was added on a plot the map does not have: junction " +
                                             std::to_string(command.junctionId) + ", plot " + std::to_string(command.location));
    const auto building = action.profileBuilding;
    Trigger(NotificationBuildingBuilt(command.type));
    Trigger(NotificationSendCustomAnalyticsEvent(fromMap ? "Building_Built_From_Map" : "Building_Built_From_Menu",
                                                 GetBuildingAnalyticsParameters(command.type)));
    // Marks a single build only: after it has chosen the analytics event name, the next build
    // counts as coming from the menu unless the flag is set again.
    fromMap = false;
    engine::Ref<MapManager> self(this);
    engine::Ref<BuildingLocator> target(plot);
    auto placed = std::make_shared<bool>(false);
    LoadBuildingAsset(
        building, nullptr,
        [self, target, building, held, placed](MapBuilding* model) {
            // Returning here leaves placed false on purpose. If the map or the plot has gone, or
            // the model is null, the closing callback then sees that nothing was placed and
            // releases the holds.
            if (!self || !target || model == nullptr) return;
            *placed = true;
            self->PlaceAddedBuilding(*model, *target, building, held);
        },
        [held, placed]() {
            // No model arrived: nothing will animate, so nothing may wait for it.
            if (*placed) return;
            Release(held.levelUpBlocker);
            Release(held.inputBlocker);
        });
    // Also a one-time flag. It does not wait for the model, so the HUD can return while the asset
    // is still loading.
    if (quickBuildShowHud) {
        if (mapHud) mapHud->ShowHud(MapHudHideMode::Quick);
        quickBuildShowHud = false;
    }
}

void MapManager::PlaceAddedBuilding(MapBuilding& model, BuildingLocator& plot, const std::shared_ptr<Profile::Building>& building,
                                    const PendingAdd& held) {
    // The previous model is remembered and its slot emptied before the new one is registered. It
    // stays in the scene until the new model has its effects and build animation, and is released
    // only then, so the plot does not stand empty in between.
    engine::Ref<MapBuilding> old(plot.mapBuilding.get());
    plot.mapBuilding = nullptr;
    RegisterBuilding(model, building);
    const std::string size = BuildingSizeOf(building->type);
    const sys::Vector3 centre = CentreOf(model);
    // A building from the inventory earns no experience, so nothing will animate and the holds end
    // at once. Otherwise they pass to the currency notification, and releasing them here as well
    // would let level-up and input through before the animation is done.
    if (held.fromInventory) {
        Release(held.levelUpBlocker);
        Release(held.inputBlocker);
    } else {
        const int experience = LevelXpReward(building->type, building->level);
        const sys::Vector3 point = ScreenPoint(centre);
        Trigger(NotificationCurrencyAnimateToTarget("xp", {point.x, point.y}, experience, true, held.levelUpBlocker, held.inputBlocker));
        if (mapHud) mapHud->ShowHud(MapHudHideMode::Quick);
    }
    LoadParticleAsset(centre, nullptr, nullptr);
    PlaceDust(size, centre);
    model.PlayAnimation(MapBuildingBase::AnimationType::Build);
    // The registered model can be the one that already stood here; releasing it then would remove
    // the building just placed.
    if (old && old.get() != &model) ReleaseBuilding(*old);
    DisableDebris();
    if (DecorationManager* decorations = Decorations()) {
        decorations->GetBuildingCoordinates(nullptr);
        decorations->GetEmptyBuildingCoordinates();
    }
}

// Acts on Before, and needs only the two plots named in the command, not the profile. Both must
// exist on the map; the check comes before either slot changes.
void MapManager::OnMoveBuildingAction(const SessionCommon::MoveBuildingAction& action) {
    if (action.mode != Mode::Before || !action.Command) return;
    const auto& command = *action.Command;
    BuildingLocator* source = GetBuildingLocator(command.fromJunctionId, command.fromLocation);
    BuildingLocator* destination = GetBuildingLocator(command.toJunctionId, command.toLocation);
    if (source == nullptr || destination == nullptr) throw sys::InvalidOperationException("A building was moved between plots the map does not have");
    MoveMapBuilding(*source, *destination);
    ReleaseBuildingHighlights();
    DisableDebris();
}

// Moves a model between plots and, if the destination is taken, sends its model the other way.
// Example: A on plot 1 moves to plot 2, which holds B. Slot 1 is emptied, the inner call empties
// slot 2 and puts B in slot 1, then A goes into slot 2.
void MapManager::MoveMapBuilding(BuildingLocator& source, BuildingLocator& destination) {
    engine::Ref<MapBuilding> moved(source.mapBuilding.get());
    // This must come before the inner call below: that call uses this plot as its destination,
    // finds it empty and so does not recurse again. With the slot still filled, the two calls
    // would keep displacing each other's models.
    source.mapBuilding = nullptr;
    if (!moved) return;
    std::string dust = "Small";
    if (MapBuilding* displaced = destination.mapBuilding.get(); displaced != nullptr && displaced != moved.get()) {
        const bool showedBuilding = static_cast<bool>(displaced->profileBuilding);
        MoveMapBuilding(destination, source);
        // The larger dust applies only when both models show real buildings. The displaced model
        // itself gets "Small", since its inner call finds an empty destination and skips this
        // branch.
        if (showedBuilding && moved->profileBuilding) dust = BuildingSizeOf(moved->profileBuilding->type);
    }
    // The slots change now, but the model stays at its old place until MovedOut finishes. Code
    // that reads the slot during the animation gets the new plot while the model's transform is
    // still at the old one, which is also where this first dust appears.
    destination.mapBuilding = moved.get();
    PlaceDust(dust, CentreOf(*moved));
    engine::Ref<MapManager> self(this);
    engine::Ref<BuildingLocator> target(&destination);
    moved->PlayAnimation(MapBuildingBase::AnimationType::MovedOut, [self, moved, target, dust]() {
        if (!self || !moved || !target) return;
        // Hidden while it changes parent, so the jump between plots is not seen. The local
        // position and rotation are then zeroed to put it exactly on its new plot.
        moved->sceneObject().SetActive(false);
        moved->transform().SetParent(&target->transform(), false);
        moved->transform().SetLocalPosition({});
        moved->transform().SetLocalRotation(sys::Quaternion::identity);
        // Set before the second dust is placed, because CentreOf picks the quadrant by the model's
        // location.
        moved->SetLocation(target->BuildingId());
        moved->sceneObject().SetActive(true);
        self->PlaceDust(dust, self->CentreOf(*moved));
        moved->PlayAnimation(MapBuildingBase::AnimationType::MovedIn, [self, moved]() {
            // Selection is checked again when MovedIn ends, as the player may have chosen
            // something else during the two animations.
            if (self && moved && self->selectedBuilding.get() == moved.get()) moved->PlayAnimation(MapBuildingBase::AnimationType::Selected);
        });
        if (self->selectedBuilding.get() == moved.get() && moved->profileBuilding) self->ShowBuildingSelectedHighlight(*moved->profileBuilding);
        if (DecorationManager* decorations = self->Decorations()) {
            decorations->GetBuildingCoordinates(nullptr);
            decorations->GetEmptyBuildingCoordinates();
        }
    });
}

void MapManager::OnAddJunctionAction(const SessionCommon::AddJunctionAction& action) {
    // Waits for After because the loop below asks JunctionUnlocked, which has to know the new
    // junction already. The grid is created before the building and empty-plot coordinates are
    // gathered, so that they can cover the new junction.
    if (action.mode != Mode::After || !action.Command) return;
    PlaceholderColourJunctions();
    const int id = action.Command->id;
    if (DecorationManager* decorations = Decorations()) {
        for (const auto& locator : junctionLocatorList)
            if (locator && locator->JunctionId() == id && JunctionUnlocked(id)) decorations->CreateGrid(locator->transform().position(), id);
        decorations->GetBuildingCoordinates(nullptr);
        decorations->GetEmptyBuildingCoordinates();
    }
    PlaceEmptyBuildings();
    SetupTrafficLights();
}

void MapManager::OnUpgradeBuildingAction(const SessionCommon::UpgradeBuildingAction& action) {
    // After is needed so that the profile already holds the upgraded building when its model is
    // requested.
    if (action.mode != Mode::After || !action.Command) return;
    auto profile = TownProfile();
    const auto building = profile ? profile->GetBuilding(action.Command->junctionId, action.Command->location) : nullptr;
    BuildingLocator* plot = GetBuildingLocator(action.Command->junctionId, action.Command->location);
    if (!building || plot == nullptr) throw sys::InvalidOperationException("An upgraded building is not on the map");
    engine::Ref<MapManager> self(this);
    engine::Ref<BuildingLocator> target(plot);
    LoadBuildingAsset(building, nullptr, [self, target, building](MapBuilding* model) {
        if (!self || !target || model == nullptr) return;
        // The old model stays on the plot during the load and is replaced only when the new one
        // arrives. A failed load therefore leaves the old look in place.
        engine::Ref<MapBuilding> old(target->mapBuilding.get());
        target->mapBuilding = nullptr;
        self->RegisterBuilding(*model, building);
        if (old && old.get() != model) {
            // The new model takes over the old one's enabled state and, if it was selected, the
            // selection; otherwise selectedBuilding would still refer to a model that is released
            // on the next step.
            model->SetEnabled(old->enabled());
            if (self->selectedBuilding.get() == old.get()) self->selectedBuilding = model;
            self->ReleaseBuilding(*old);
        }
    });
}

void MapManager::OnDemolishBuildingAction(const SessionCommon::DemolishBuildingAction& action) {
    // Runs on Before because the profile must still contain the building: its production count,
    // type and analytics are read below.
    if (action.mode != Mode::Before) return;
    BuildingLocator* plot = GetBuildingLocator(action.JunctionId, action.Location);
    auto profile = TownProfile();
    const auto building = profile ? profile->GetBuilding(action.JunctionId, action.Location) : nullptr;
    if (plot == nullptr || !building) throw sys::InvalidOperationException("A demolished building is not on the map");
    const auto& accessor = GameSession();
    if (mapHud) {
        if (accessor && accessor->GetBuildingProductionCount(*building) > 0) mapHud->RemoveProductionIcon(building);
        mapHud->CloseProduction();
    }
    // With Swap set, only the production display is cleaned up. The model, the plot's slot and the
    // selection are left as they are.
    if (action.Swap) return;
    if (DecorationManager* decorations = Decorations()) {
        decorations->GetBuildingCoordinates(building.get());
        decorations->GetEmptyBuildingCoordinates();
    }
    // Kept separately because the plot's slot is cleared further down while the Destroyed
    // animation is still running; its callback needs this reference to release the model at the
    // end.
    engine::Ref<MapBuilding> model(plot->mapBuilding.get());
    engine::Ref<MapManager> self(this);
    if (model) {
        model->PlayAnimation(MapBuildingBase::AnimationType::Destroyed, [self, model]() {
            if (!self) return;
            self->PlaceEmptyBuildings();
            if (model) self->ReleaseBuilding(*model);
        });
    }
    Trigger(NotificationSendCustomAnalyticsEvent("Builidng_Demolished", GetBuildingAnalyticsParameters(building->type)));
    if (model) {
        if (engine::SceneObject* effect = VfxInstance(MapVfxManager::GetDestroyedVfxType(BuildingSizeOf(building->type)))) {
            effect->transform().SetPosition(CentreOf(*model));
            effect->SetActive(true);
        }
    }
    if (mapHud) mapHud->HideBuildingRadial();
    plot->mapBuilding = nullptr;
    // Touch is cut off now, not when the animation ends, so the collapsing model cannot be tapped.
    // ReleaseBuilding deregisters it again later.
    if (model)
        if (auto* touch = AcquiredManager<Quorvale::TouchManager>()) touch->DeregisterAsset(&model->sceneObject());
    selectedBuilding = nullptr;
    DisableDebris();
}

void MapManager::OnAddDecorationAction(const SessionCommon::AddDecorationAction& action) {
    if (action.mode != Mode::After || !action.profileDecoration) return;
    const auto decoration = action.profileDecoration;
    engine::Ref<MapManager> self(this);
    LoadDecorationAsset(decoration, nullptr, [self, decoration](MapDecoration* model) {
        if (self && model) self->RegisterDecoration(*model, *decoration);
    });
}

void MapManager::RegisterDecoration(MapDecoration& model, const Profile::Decoration& decoration) {
    // The profile keeps a decoration's cell as x and y, while a map coordinate calls the second
    // value z: a decoration at x 4, y 7 gets the coordinate x 4, z 7.
    model.currentCoordinate = Profile::Coordinate(decoration.x, decoration.y, true);
}

// Starts the camera towards the requested cell at once, without waiting for the asset. When the
// model arrives it is selected and move mode is switched on, and the completion runs last, when
// all of that is in place.
void MapManager::LoadDecorationAsset(const std::shared_ptr<Profile::Decoration>& decoration,
                                     const std::shared_ptr<Quorvale::IAssetHandle>& parentHandle,
                                     std::function<void(MapDecoration*)> completion) {
    DecorationManager* decorations = Decorations();
    if (decorations == nullptr) throw sys::InvalidOperationException("The map has no decoration manager");
    const Profile::Coordinate coordinate(decoration->x, decoration->y, true);
    if (MapCamera* camera = Camera()) camera->InterpolateTo(CloseUpOn(decorations->CoordinateToVector3(coordinate)), nullptr);
    engine::Ref<MapManager> self(this);
    engine::Ref<DecorationManager> grid(decorations);
    decorations->LoadDecorationAsset(decoration, parentHandle, [self, grid, decoration, completion](MapDecoration* model) {
        if (!self || !grid || model == nullptr) return;
        // The grid's loader placed it (cell occupied, scale 1.02); a menu's decoration is then picked up.
        decoration->x = model->currentCoordinate.x;
        // The cell the model really received is written back to the profile decoration, so the two
        // agree even if it differs from the requested one. RegisterDecoration then reads these
        // updated values.
        decoration->y = model->currentCoordinate.z;
        if (model->touchableObject) model->touchableObject->ChangeValidTouchPhase(engine::TouchPhase::Began);
        self->DecorationSelected(*model);
        grid->inDecorationMoveMode = true;
        if (completion) completion(model);
    });
}

void MapManager::OnDemolishDecorationAction(const SessionCommon::DemolishDecorationAction& action) {
    // Listens to Before, and compares the map's loaded records with the command's cells to find
    // each model.
    if (action.mode != Mode::Before || !action.Command) return;
    DecorationManager* decorations = Decorations();
    if (decorations == nullptr || !decorations->loadedDecorationMap) return;
    for (const auto& coordinate : action.Command->decorations) {
        MapDecoration* model = nullptr;
        // Searches all loaded decorations for each coordinate, from record back to model. It does
        // not stop at a match, so if two records shared a cell the later one in the map's order
        // would be used.
        for (const auto& entry : *decorations->loadedDecorationMap)
            if (entry.Value && entry.Value->x == coordinate.x && entry.Value->y == coordinate.z) model = entry.Key;
        if (mapHud) mapHud->HideDecorationRadial();
        // A cell with no loaded model is passed over and the remaining ones are still handled.
        // Models that are found are switched off and lose their touch registration, but are not
        // released here.
        if (model == nullptr) continue;
        if (auto* touch = AcquiredManager<Quorvale::TouchManager>()) touch->DeregisterAsset(&model->sceneObject());
        model->sceneObject().SetActive(false);
        selectedDecoration = nullptr;
    }
}

void MapManager::OnStartBuildingProductionAction(const SessionCommon::StartBuildingProductionAction& action) {
    if (action.mode != Mode::After || !action.Command) return;
    const auto& command = *action.Command;
    auto profile = TownProfile();
    const auto building = profile ? profile->GetBuilding(command.junctionId, command.location) : nullptr;
    if (!building) throw sys::InvalidOperationException("A production started in a building the map does not have");
    if (mapHud) mapHud->AddProductionIcon(building, command.productionId);
    // An unknown production id, or no data manager, leaves the cost at 0; the event is still sent.
    int cost = 0;
    if (auto* data = DataManager()) {
        DataStorageBuilding::Resource resource;
        if (data->BuildingResourceMap().TryGetValue(command.productionId, resource)) cost = resource.cost;
    }
    NotificationSendCustomAnalyticsEvent::Parameters parameters;
    parameters.Add("Production_Id", sys::Any(command.productionId));
    parameters.Add("Seed_Cost", sys::Any(cost));
    Trigger(NotificationSendCustomAnalyticsEvent("building_production_started", std::move(parameters)));
}

void MapManager::OnFinishBuildingProductionAction(const SessionCommon::FinishBuildingProductionAction& action) {
    // Before is required: the finished production must still head the building's list, and the
    // session must still be able to price finishing it.
    if (action.mode != Mode::Before || !action.Command) return;
    const auto& command = *action.Command;
    auto profile = TownProfile();
    const auto building = profile ? profile->GetBuilding(command.junctionId, command.location) : nullptr;
    if (!building || building->Productions()->empty()) throw sys::InvalidOperationException("A finished production is not on the map");
    if (mapHud) mapHud->RemoveProductionIcon(building);
    const std::string productionId = building->Productions()->front()->id;
    DataStorageBuilding::Resource resource;
    // An unknown id leaves a default resource, whose values then go into the analytics and the
    // currency notification.
    if (auto* data = DataManager()) data->BuildingResourceMap().TryGetValue(productionId, resource);
    const auto& accessor = GameSession();
    const int spent = accessor ? accessor->GetProductionFinishCost(*building) : 0;
    NotificationSendCustomAnalyticsEvent::Parameters parameters;
    parameters.Add("Production_Id", sys::Any(productionId));
    parameters.Add("Reward_Type", sys::Any(resource.rewardType));
    parameters.Add("Reward_Amount", sys::Any(resource.reward));
    parameters.Add("hard_currency_spent", sys::Any(spent));
    Trigger(NotificationSendCustomAnalyticsEvent("building_production_finished", std::move(parameters)));
    BuildingLocator* plot = GetBuildingLocator(command.junctionId, command.location);
    const sys::Vector3 centre = plot && plot->mapBuilding ? CentreOf(*plot->mapBuilding) : sys::Vector3{};
    const sys::Vector3 point = ScreenPoint(centre);
    // Nothing was blocked for this animation, so no handles are passed. The reward amount itself
    // goes only into the analytics event above.
    Trigger(NotificationCurrencyAnimateToTarget(resource.rewardType, {point.x, point.y}, 3, true, nullptr, nullptr));
}

// ---- steps ----

void MapManager::LoadParticleAsset(const sys::Vector3& position, const std::shared_ptr<Quorvale::IAssetHandle>& parentHandle,
                                   std::function<void(engine::SceneObject*)> completion) {
    engine::Ref<MapManager> self(this);
    // The effect is positioned before it is activated, so it does not flash up where it was last.
    // The sound and the completion follow only if the effect arrived and the map still exists.
    RequestAsset(UpgradeEffectAsset, true, parentHandle, [self, position, completion](engine::SceneObject* effect) {
        if (!self || effect == nullptr) return;
        effect->transform().SetPosition(position);
        effect->SetActive(true);
        self->Trigger(Quorvale::NotificationPlayAudioClip(Quorvale::AudioManagement::AudioClipProperties("fireworks1", 0.0f, false), nullptr, 0.0f));
        if (completion) completion(effect);
    });
}

// The arguments are taken by value because the routine resumes after its caller has returned, when
// references to the caller's locals would dangle. The second wait counts from the request, not
// from the effect's arrival, so the completion comes about 4 seconds after the start however long
// loading takes.
engine::Routine MapManager::PlayUpgradeEffect(sys::Vector3 position, std::function<void()> completion) {
    co_await engine::WaitForSeconds{1.0f};
    LoadParticleAsset(position, nullptr, nullptr);
    co_await engine::WaitForSeconds{3.0f};
    if (completion) completion();
}

void MapManager::ReleaseBuilding(MapBuilding& model) {
    // Deregistered first, while the scene object still exists, so that the touch manager is not
    // left with an entry for a released model.
    if (auto* touch = AcquiredManager<Quorvale::TouchManager>()) touch->DeregisterAsset(&model.sceneObject());
    ReleaseManagedObject(&model);
}

void MapManager::PlaceDust(const std::string& size, const sys::Vector3& at) {
    if (engine::SceneObject* dust = VfxInstance(MapVfxManager::GetDustVfxType(size))) {
        dust->transform().SetPosition(at);
        dust->SetActive(true);
    }
}

// Returns null when there is no effects manager, when the size has no effect type, or when the
// pool gives none; callers skip the effect in each case.
engine::SceneObject* MapManager::VfxInstance(const std::optional<MapVfxType>& type) {
    auto* pool = AcquiredManager<MapVfxManager>();
    return pool && type ? pool->GetVfxInstance(*type) : nullptr;
}

std::shared_ptr<Quorvale::IHandle> MapManager::BlockUiInput() {
    auto* ui = AcquiredManager<Quorvale::Ui::UiManager>();
    std::shared_ptr<Quorvale::Ui::UiManager::InputBlocker> blocker = ui ? std::shared_ptr<Quorvale::Ui::UiManager::InputBlocker>(ui->BlockInput()) : nullptr;
    // The lambda keeps the blocker's last reference once this function returns, so resetting it
    // ends the block. Without a UI manager the caller still gets a usable handle that blocks
    // nothing.
    return std::make_shared<HeldInput>([blocker]() mutable { blocker.reset(); });
}

sys::Vector3 MapManager::ScreenPoint(const sys::Vector3& world) const {
    MapCamera* camera = Camera();
    // With no camera the result is the zero point, so currency animations still start, but from
    // there.
    return camera ? camera->TransformPosition(world) : sys::Vector3{};
}

sys::Vector3 MapManager::CentreOf(const MapBuilding& model) const {
    // The quadrant must be checked before asking for the centre: with four entries, locations 0 to
    // 3 qualify if their entry is set, while -1 or 4 uses the model's own position.
    const bool hasQuadrant = model.location >= 0 && model.location < static_cast<int>(model.mapBuildingQuadrants.size()) &&
                             model.mapBuildingQuadrants[static_cast<std::size_t>(model.location)];
    return hasQuadrant ? model.BuildingCenterPosition() : model.transform().position();
}

// Missing data, an unknown type or an unknown class gives 0, but a level outside the class's list
// throws. The level is a zero-based index: with five entries, 0 to 4 are valid and 5 throws.
int MapManager::LevelXpReward(const std::string& type, int level) const {
    auto* data = DataManager();
    const auto record = BuildingData(type);
    if (data == nullptr || !record) return 0;
    std::shared_ptr<DataStorageBuildingClass> buildingClass;
    if (!data->BuildingClassMap().TryGetValue(record->buildingClass, buildingClass) || !buildingClass) return 0;
    if (level < 0 || level >= static_cast<int>(buildingClass->levelList.size()))
        throw sys::ArgumentOutOfRangeException("level", "Building " + type + " has no level " + std::to_string(level));
    return buildingClass->levelList[static_cast<std::size_t>(level)].xpReward;
}

std::string MapManager::BuildingSizeOf(const std::string& type) const {
    const auto record = BuildingData(type);
    // An unknown type gives an empty size, which callers pass on to the effect lookups, so they
    // must accept it.
    return record ? record->buildingSize : std::string();
}

}  // namespace Fennmoor
