// The map's side of its HUD: the loader game/hud installs, the player-interaction handles and the
// screen points the HUD and the onboarding ask for.
#include <memory>
#include <utility>

#include "engine/lang/enum.hpp"
#include "engine/lang/errors.hpp"
#include "engine/lang/random.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/data/records/town/DataStorageBuilding.hpp"
#include "game/map/MapBuilding.hpp"
#include "game/map/MapCamera.hpp"
#include "game/map/MapLocators.hpp"
#include "game/map/MapManager.hpp"

#include "engine/lang/random.hpp"
#include "game/session/MetaNotifications.hpp"

namespace Fennmoor {

namespace {
// A function-local static is built on first use, so a loader can be installed during start-up
// whatever the order of static initialisation, and all map managers share the one instance.
MapManager::HudLoader& InstalledHudLoader() {
    static MapManager::HudLoader loader;
    return loader;
}
}  // namespace

// Replaces any loader installed before; an empty one makes LoadHud return null.
void MapManager::SetHudLoader(HudLoader loader) { InstalledHudLoader() = std::move(loader); }

// Callers must accept a null handle, which stands both for no loader installed and for a loader
// that threw. Only exceptions derived from std::exception are held back here; others still reach
// the caller.
std::shared_ptr<Quorvale::IAssetHandle> MapManager::LoadHud(
    const std::shared_ptr<Quorvale::IAssetHandle>& parentHandle) {
    const HudLoader& loader = InstalledHudLoader();
    if (!loader) return nullptr;
    // A HUD that cannot load leaves the rest of the town's loading going.
    try {
        return loader(*this, parentHandle);
    } catch (const std::exception& error) {
        Quorvale::DebugLogging::LogError(LogCategory, std::string("The map HUD could not be loaded: ") + error.what());
        return nullptr;
    }
}

// Interactions are counted, so overlapping ones raise a single pair of notifications. With two
// handles the count goes 0, 1, 2 and true is sent at the first step only; as they are released it
// goes 1, 0 and false is sent at the last. The release holds a reference it can test, so a handle
// that outlives the map does nothing.
MapManager::Interaction::Interaction(MapManager& map) {
    engine::Ref<MapManager> owner(&map);
    if (map.interactionCount++ == 0) map.Trigger(NotificationPlayerInteracting(true));
    token = Quorvale::ReleaseToken([owner]() {
        if (!owner) return;
        if (--owner->interactionCount == 0) owner->Trigger(NotificationPlayerInteracting(false));
    });
}

// Does nothing until both the HUD and the event building exist, because the building is passed by
// reference.
void MapManager::OnEventBuildingLoaded() {
    if (mapHud && eventBuilding) mapHud->OnEventBuildingLoaded(*eventBuilding);
}

// The interaction lasts until its token is released, so the caller has to keep the returned
// pointer. The level-up chain does this by storing one for each level.
std::shared_ptr<MapManager::Interaction> MapManager::PlayerInteraction() {
    return std::make_shared<Interaction>(*this);
}

namespace {
// Throws when there is no camera, so a caller never takes a made-up point for a real one.
sys::Vector3 OnScreen(const MapManager& map, const sys::Vector3& world) {
    MapCamera* camera = map.Camera();
    if (camera == nullptr) throw sys::NullReferenceException();
    return camera->TransformPosition(world);
}
MapManager::IHud& HudOf(const MapManager& map) {
    if (map.CurrentHud() == nullptr) throw sys::NullReferenceException();
    return *map.CurrentHud();
}
}  // namespace

void MapManager::AddBuildingParameters(ParameterMap& parameters, const std::string& buildingId,
                                       int buildingLevel) const {
    // The level indexes the record's artwork list, whose entries count from 0 while the asset
    // names count from 1. With artwork levels 0, 0, 1, building level 2 reads 1 and asks for the
    // text of level 2. Several building levels can therefore share one artwork.
    const auto record = BuildingData(buildingId);
    if (!record)
        throw sys::KeyNotFoundException("The given key was not present in the dictionary. Key name: '" + buildingId +
                                        "'");
    parameters.Add("ObjectType", "building");
    parameters.Add("Level", "level" + LevelText(record->artworkLevel.at(static_cast<std::size_t>(buildingLevel)) + 1));
    parameters.Add("Building", buildingId);
}

void MapManager::AddRewardParameters(ParameterMap& parameters, const std::string& rewardId,
                                     const std::string& eventId) {
    parameters.Add("ObjectType", "reward");
    parameters.Add("EventId", eventId);
    parameters.Add("RewardId", rewardId);
}

// A missing asset mapping throws at once, before anything is requested. A request that yields no
// object is silent: the completion is then not called, so callers must not wait on it to learn of
// a failure.
void MapManager::LoadRewardAsset(const std::string& rewardId, const std::string& eventId,
                                 const std::shared_ptr<Quorvale::IAssetHandle>& parentHandle,
                                 std::function<void(engine::SceneObject*)> completion) {
    auto parameters = DataManager::GetDefaultAssetParameters();
    AddRewardParameters(parameters, rewardId, eventId);
    const std::string name = AssetName(parameters);
    if (name.empty())
        throw sys::InvalidOperationException("Asset mapping for reward " + rewardId + " of event " + eventId +
                                             " could not be found");
    engine::Ref<MapManager> self(this);
    RequestAsset(name, true, parentHandle, [self, completion](engine::SceneObject* object) {
        if (self && object && completion) completion(object);
    });
}

NotificationSendCustomAnalyticsEvent::Parameters MapManager::GetBuildingAnalyticsParameters(
    const std::string& buildingType) const {
    const auto record = BuildingData(buildingType);
    if (!record)
        throw sys::KeyNotFoundException("The given key was not present in the dictionary. Key name: '" + buildingType +
                                        "'");
    const auto profile = TownProfile();
    if (!profile) throw sys::NullReferenceException();
    // The level reported is the one after the building's present level: a building at level 2
    // gives 3. A type the town does not have gives 0, and the first building of the type decides.
    int newLevel = 0;
    if (profile->BuildingList)
        for (const auto& building : *profile->BuildingList)
            if (building && building->type == buildingType) {
                newLevel = building->level + 1;
                break;
            }
    NotificationSendCustomAnalyticsEvent::Parameters parameters;
    parameters.Add("Building_Id", sys::Any(buildingType));
    parameters.Add("Building_rarity", sys::Any(sys::EnumToString(record->cardRarity)));
    parameters.Add("Current_Xp", sys::Any(profile->Xp()));
    parameters.Add("New_Building_Level", sys::Any(newLevel));
    // Left out at the maximum city level, where there is no next level to look up. Below it the
    // value is what remains: if the next level needs 500 and the town has 420, it is 80.
    if (auto* data = DataManager(); data && profile->CityLevel() < data->MaximumCityLevel())
        parameters.Add("XP_to_next_level", sys::Any(data->GetCityLevelXp(profile->CityLevel() + 1) - profile->Xp()));
    return parameters;
}

// With ui set the HUD answers with the position of its own ring, and the id is not checked here;
// otherwise the junction's place in the world is projected through the map camera.
sys::Vector3 MapManager::GetJunctionScreenPosition(int junctionId, bool ui) const {
    if (ui) return HudOf(*this).GetJunctionRingScreenPosition(junctionId);
    if (junctionId < 0 || junctionId >= static_cast<int>(junctionLocatorList.size()) ||
        !junctionLocatorList[junctionId])
        throw sys::ArgumentOutOfRangeException("junctionId");
    return OnScreen(*this, junctionLocatorList[junctionId]->transform().position());
}

// The plot is drawn once and remembered, so repeated calls keep pointing at the same plot for as
// long as its locator exists. Only the projection is worked out anew, which lets the point follow
// the camera.
sys::Vector3 MapManager::GetGiftScreenPosition() {
    if (!randomBuildingLocator) {
        // Empty junctions and missing plots are dropped first, so neither draw can land on
        // nothing. Drawing a junction and then a plot gives junctions equal weight, not plots:
        // with junctions of 1 and 3 plots, the lone plot comes up half the time and each of the
        // others one time in six.
        std::vector<std::vector<BuildingLocator*>> junctions;
        for (const auto& junction : junctionLocatorList) {
            std::vector<BuildingLocator*> plots;
            if (junction)
                for (const auto& plot : junction->buildingLocators)
                    if (plot) plots.push_back(plot.get());
            if (!plots.empty()) junctions.push_back(std::move(plots));
        }
        if (junctions.empty()) throw sys::InvalidOperationException("The map has no plot for a gift");
        const auto& plots = junctions[static_cast<std::size_t>(sys::Random::Range(0, static_cast<int>(junctions.size())))];
        randomBuildingLocator = plots[static_cast<std::size_t>(sys::Random::Range(0, static_cast<int>(plots.size())))];
    }
    // The plot's dedicated UI point is preferred; its own transform is the fallback.
    const engine::Transform& anchor = randomBuildingLocator->uiLocationTransform ? *randomBuildingLocator->uiLocationTransform
                                                                                  : randomBuildingLocator->transform();
    return OnScreen(*this, anchor.position());
}

sys::Vector3 MapManager::GetEventJunctionScreenPosition(bool ui) const {
    if (ui) return HudOf(*this).GetEventRingScreenPosition();
    if (!eventJunctionLocator) throw sys::NullReferenceException();
    return OnScreen(*this, eventJunctionLocator->transform().position());
}

sys::Vector3 MapManager::GetBuildMenuScreenPosition() const { return HudOf(*this).GetBuildMenuScreenPosition(); }

sys::Vector3 MapManager::GetBuildingScreenPosition(int junctionId, int location, bool useSelectionNodeMarker) const {
    // Id 10 selects the event plot, which is not looked up through GetBuildingLocator. The
    // location and the marker flag are ignored for it.
    if (junctionId == 10) {
        EventBuildingLocator* plot = EventPlot();
        if (plot == nullptr) throw sys::NullReferenceException();
        const engine::Transform& point = plot->uiLocationTransform ? *plot->uiLocationTransform : plot->transform();
        sys::Vector3 world = point.position();
        // The HUD's offset is added to the world position before projection, so it is a height in
        // the world and not a distance in pixels. This branch therefore needs a HUD as well as a
        // camera.
        world.y += HudOf(*this).EventInfoYPosition();
        return OnScreen(*this, world);
    }
    BuildingLocator* plot = GetBuildingLocator(junctionId, location);
    if (plot == nullptr) throw sys::ArgumentOutOfRangeException("junctionId");
    // A plot without a building, or a building without a marker, falls through to the plot's own
    // point below.
    if (useSelectionNodeMarker && plot->mapBuilding)
        if (engine::Transform* marker = plot->mapBuilding->SelectionNodeMarker())
            return OnScreen(*this, marker->position());
    const engine::Transform& point = plot->uiLocationTransform ? *plot->uiLocationTransform : plot->transform();
    return OnScreen(*this, point.position());
}

}  // namespace Fennmoor
