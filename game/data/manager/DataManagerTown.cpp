/*
 * Gives typed access to the town, traffic, map and audio rows, plus small lookups built on them.
 * Most accessors hand a cache field, a loader and, for maps, a key selector to a Fill helper, and
 * return a reference; the maps that flatten or join rows fill their cache by hand. Buildings,
 * decorations, levels, junctions and cash van rows come from the meta data storage, while
 * vehicles, explosions, the map and sounds come from the application data storage. The lookups in
 * the second half keep no cache of their own, but those that go through an accessor may fill its
 * cache on the way.
 */
#include "game/data/manager/DataManager.hpp"
#include "game/data/manager/DataManagerCaches.hpp"

#include <cctype>

#include "engine/core/services/exception_report.hpp"
#include "engine/core/scene/object.hpp"
#include "engine/core/scene/transform.hpp"
#include "engine/lang/random.hpp"
#include "framework/assets/AssetMapping.hpp"
#include "framework/core/application/ApplicationHelper.hpp"
#include "framework/core/application/Locale.hpp"
#include "framework/core/execution/DefaultAsynchronousOperation.hpp"
#include "framework/core/logging/DebugLogging.hpp"
#include "framework/core/logging/IError.hpp"
#include "framework/core/managers/Initialiser.hpp"
#include "framework/core/managers/ManagerBinding.hpp"
#include "game/data/manager/MotdController.hpp"
#include "game/data/records/economy/DataStorageCardPack.hpp"
#include "game/data/records/metagame/DataStorageMissionsTriggers.hpp"
#include "game/data/records/town/DataStorageBuildingClass.hpp"
#include "game/data/records/town/DataStorageCashVanExchangeRates.hpp"
#include "game/data/records/town/DataStorageCashVanSpawnRulesNode.hpp"
#include "game/data/records/economy/DataStorageChestPurchase.hpp"
#include "game/data/records/town/DataStorageCityLevel.hpp"
#include "game/data/records/town/DataStorageCustomProfile.hpp"
#include "game/data/records/town/DataStorageDecoration.hpp"
#include "game/data/records/town/DataStorageExplosion.hpp"
#include "game/data/records/town/DataStorageJunction.hpp"
#include "game/data/records/town/DataStorageMapNode.hpp"
#include "game/data/records/town/DataStorageMiniGameAudioProperties.hpp"
#include "game/data/records/town/DataStorageMiniGameNode.hpp"
#include "game/data/records/town/DataStorageMusicAudioProperties.hpp"
#include "game/data/records/town/DataStorageVehicle.hpp"

namespace Fennmoor {

using Quorvale::Collections::Generic::Dictionary;

using namespace DataManagerCaches;

// ---------------------------------------------------------------- town, junction and traffic

const DataManager::Map<DataStorageBuilding>& DataManager::BuildingMap() {
    // Rows are keyed by their own id, which lets IsBuildingCurrency test a currency id directly
    // against this map.
    return FillMap(cachedBuildingMap, [this] { return GetMetaDataStorage<DataStorageBuilding>(); },
                   [](const DataStorageBuilding& row) { return row.id; });
}

const DataManager::StringList& DataManager::BuildingIdList() {
    // Ids keep the order in which the storage returns the rows. The list has its own cache field
    // and does not depend on BuildingMap.
    return FillList(cachedBuildingIdList, [this] {
        StringList ids;
        for (const auto& row : GetMetaDataStorage<DataStorageBuilding>()) ids.Add(row->id);
        return ids;
    });
}

const Dictionary<std::string, DataStorageBuilding::Resource>& DataManager::BuildingResourceMap() {
    // The cache pointer doubles as the filled flag: once it is set, later calls return the map
    // without reading the buildings again.
    if (cachedBuildingResourceMap) return *cachedBuildingResourceMap;
    cachedBuildingResourceMap = std::make_shared<Dictionary<std::string, DataStorageBuilding::Resource>>();
    for (const auto& building : GetMetaDataStorage<DataStorageBuilding>()) {
        // Resources of all buildings land in one flat map, so a resource id must be unique across
        // buildings, not just within one resourceList. The map holds Resource objects by value,
        // not pointers to building rows.
        for (const auto& resource : building->resourceList) cachedBuildingResourceMap->Add(resource.id, resource);
    }
    return *cachedBuildingResourceMap;
}

const DataManager::Map<DataStorageBuildingClass>& DataManager::BuildingClassMap() {
    return FillMap(cachedBuildingClassMap, [this] { return GetMetaDataStorage<DataStorageBuildingClass>(); },
                   [](const DataStorageBuildingClass& row) { return row.id; });
}

const DataManager::Map<DataStorageBuildingClass>& DataManager::BuildingTypeClassMap() {
    if (cachedBuildingTypeClassMap) return *cachedBuildingTypeClassMap;
    cachedBuildingTypeClassMap = std::make_shared<Map<DataStorageBuildingClass>>();
    for (const auto& building : GetMetaDataStorage<DataStorageBuilding>()) {
        // Joins two sets of rows: a building with id "b1" and buildingClass "c1" gets the key "b1"
        // and the value BuildingClassMap()["c1"]. A buildingClass therefore has to match the id of
        // a class row.
        cachedBuildingTypeClassMap->Add(building->id, BuildingClassMap()[building->buildingClass]);
    }
    return *cachedBuildingTypeClassMap;
}

const DataManager::Map<DataStorageDecoration>& DataManager::DecorationMap() {
    return FillMap(cachedDecorationMap, [this] { return GetMetaDataStorage<DataStorageDecoration>(); },
                   [](const DataStorageDecoration& row) { return row.id; });
}

const DataManager::StringList& DataManager::DecorationIdList() {
    return FillList(cachedDecorationIdList, [this] {
        StringList ids;
        for (const auto& row : GetMetaDataStorage<DataStorageDecoration>()) ids.Add(row->id);
        return ids;
    });
}

const DataManager::RowList<DataStorageCityLevel>& DataManager::CityLevelList() {
    // The position in this list is the level itself, since GetCityLevel indexes it directly.
    // Sorting or filtering the rows here would shift every level's data.
    return FillList(cachedCityLevelList, [this] { return GetMetaDataStorage<DataStorageCityLevel>(); });
}

const DataManager::RowList<DataStorageJunction>& DataManager::JunctionList() {
    return FillList(cachedJunctionList, [this] { return GetMetaDataStorage<DataStorageJunction>(); });
}

const DataManager::RowList<DataStorageJunction>& DataManager::JunctionData() {
    // Loads the same record type as JunctionList, but into a separate cache field;
    // MaximumJunctionCount counts this one. A change to how junctions are loaded has to be made in
    // both.
    return FillList(cachedJunctionData, [this] { return GetMetaDataStorage<DataStorageJunction>(); });
}

const std::shared_ptr<DataStorageCustomProfile>& DataManager::customProfile() {
    // Only the first row is used; further rows are ignored without an error, unlike in
    // CashVanSpawnRulesData.
    return FillSingle(cachedCustomProfile, [this] { return GetMetaDataStorage<DataStorageCustomProfile>()[0]; });
}

const DataManager::Map<DataStorageVehicle>& DataManager::VehicleMap() {
    // Vehicles are read from the application data storage, not from the meta data storage that
    // holds the buildings.
    return FillMap(cachedVehicleMap, [this] { return GetApplicationDataStorage<DataStorageVehicle>(); },
                   [](const DataStorageVehicle& row) { return row.id; });
}

const DataManager::Map<DataStorageExplosion>& DataManager::ExplosionMap() {
    return FillMap(cachedExplosionMap, [this] { return GetApplicationDataStorage<DataStorageExplosion>(); },
                   [](const DataStorageExplosion& row) { return row.explosionId; });
}

const std::shared_ptr<DataStorageMiniGameNode>& DataManager::MiniGameData() {
    // While onboarding is guided, the mini-game settings come from the onboarding storage and have
    // their own cache, so the regular row in cachedMiniGameData is neither used nor overwritten.
    // The null test comes first because there may be no onboarding manager.
    if (auto* onboarding = OnboardingManager(); onboarding && onboarding->Guided()) {
        if (!cachedOnboardingMiniGameData) {
            cachedOnboardingMiniGameData =
                Require(onboardingMetaDataStorage, "OnboardingMetaDataStorage").GetSingleDataStorage<DataStorageMiniGameNode>();
        }
        return cachedOnboardingMiniGameData;
    }
    // Outside guided onboarding the onboarding row is dropped, so a later guided run reads it
    // afresh. The method returns a reference to the cache field, so a reference kept from a guided
    // call reads null after this line; copy the shared_ptr to keep the row.
    cachedOnboardingMiniGameData = nullptr;
    return FillSingle(cachedMiniGameData, [this] { return GetMetaDataStorage<DataStorageMiniGameNode>()[0]; });
}

const std::shared_ptr<DataStorageCashVanSpawnRulesNode>& DataManager::CashVanSpawnRulesData() {
    return FillSingle(cachedCashVanSpawnRulesData, [this] {
        auto rows = GetMetaDataStorage<DataStorageCashVanSpawnRulesNode>();
        // Exactly one row is expected: zero rows or two both go to ThrowCount, which gets the
        // actual count, before row 0 is touched.
        if (rows.Count() != 1) ThrowCount("cash van spawn rules", rows.Count());
        return rows[0];
    });
}

const DataManager::RowList<DataStorageCashVanExchangeRates>& DataManager::CashVanExchangeRates() {
    return FillList(cachedCashVanExchangeRates, [this] { return GetMetaDataStorage<DataStorageCashVanExchangeRates>(); });
}

const Dictionary<DataManager::SoundType, std::shared_ptr<DataStorageMiniGameAudioProperties>>& DataManager::MiniGameSounds() {
    return FillMap(cachedMiniGameSounds, [this] { return GetApplicationDataStorage<DataStorageMiniGameAudioProperties>(); },
                   [](const DataStorageMiniGameAudioProperties& row) { return row.soundType; });
}

const DataManager::Map<DataStorageMusicAudioProperties>& DataManager::MusicAudioClipProperties() {
    return FillMap(cachedMusicAudioClipProperties,
                   [this] { return GetApplicationDataStorage<DataStorageMusicAudioProperties>(); },
                   [](const DataStorageMusicAudioProperties& row) {
                       // The key sits in a nested object, so a row without that object has no key
                       // and stops the fill with an exception instead of a null dereference.
                       if (!row.musicAudioClipProperties) throw sys::NullReferenceException();
                       return row.musicAudioClipProperties->clipName;
                   });
}

const std::shared_ptr<DataStorageMapNode>& DataManager::MapData() {
    return FillSingle(cachedMapData, [this] {
        auto rows = GetApplicationDataStorage<DataStorageMapNode>();
        // The same single-row rule as for the cash van spawn rules, applied to the map.
        if (rows.Count() != 1) ThrowCount("map data", rows.Count());
        return rows[0];
    });
}

// ---------------------------------------------------------------- uncached operations

bool DataManager::IsBuildingCurrency(const std::string& id) { return BuildingMap().ContainsKey(id); }

// An id counts as a decoration currency when a decoration row has that id; the first call may load
// the decorations.
bool DataManager::IsDecorationCurrency(const std::string& id) { return DecorationMap().ContainsKey(id); }

// The level is used as a zero-based row index, not searched for, so it must lie between 0 and
// MaximumCityLevel().
std::shared_ptr<DataStorageCityLevel> DataManager::GetCityLevel(int level) { return CityLevelList()[level]; }

// The same range applies here, because the row is dereferenced without a check.
int DataManager::GetCityLevelXp(int level) { return GetCityLevel(level)->xpRequired; }

// Levels start at 0, so 31 rows give a maximum of 30; an empty list gives -1.
int DataManager::MaximumCityLevel() { return CityLevelList().Count() - 1; }

int DataManager::MaximumJunctionCount() { return JunctionData().Count(); }

DataManager::RowList<DataStorageMissionsTriggers> DataManager::GetTriggersForMission(const std::string& missionId) {
    RowList<DataStorageMissionsTriggers> triggers;
    // Scans all trigger rows on each call and keeps their order. Null rows are skipped, and a
    // mission without triggers gives an empty list.
    for (const auto& row : MissionsTriggersList()) {
        if (row && row->missionId == missionId) triggers.Add(row);
    }
    return triggers;
}

// The id must be a key of ChestPurchaseMap, since the row found is dereferenced at once.
DataManager::ChestType DataManager::GetPurchasedChestType(const std::string& id) { return ChestPurchaseMap()[id]->chestType; }

DataManager::ChestType DataManager::GetChestType(const Profile::Chest& chest) {
    const DataStorageCardPack::Rank rank = CardPackMap()[chest.packId]->rank;
    switch (rank) {
        case DataStorageCardPack::Rank::Bronze:
        case DataStorageCardPack::Rank::Silver:
        case DataStorageCardPack::Rank::Gold:
            // The conversion is arithmetic: a rank with the value 0 would become the ChestType
            // with the value 2. It relies on both enums keeping these three entries in the same
            // order and two apart, so renumbering either one changes the result without a compile
            // error. The case labels keep other ranks out of the cast.
            return static_cast<ChestType>(static_cast<int>(rank) + 2);
        default:
            throw sys::InvalidOperationException("Unknown card rank: " + std::string(sys::EnumName(rank)));
    }
}

// Returns the rows by value and asks the localisation storage on each call, so no cached copy has
// to be reset when that storage is replaced.
DataManager::RowList<LocalisationDataStorageMetagameLoading> DataManager::LocalisationDataStorageMetagameLoadingList() const {
    return Require(localisationDataStorage, "LocalisationDataStorage").GetDataStorage<LocalisationDataStorageMetagameLoading>();
}

DataManager::RowList<LocalisationDataStorageMinigameLoading> DataManager::LocalisationDataStorageMinigameLoadingList() const {
    return Require(localisationDataStorage, "LocalisationDataStorage").GetDataStorage<LocalisationDataStorageMinigameLoading>();
}

}  // namespace Fennmoor
