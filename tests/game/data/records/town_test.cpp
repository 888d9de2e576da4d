/*
 * Checks the town record classes in two ways: rows made directly with NewRow, whose fields are set
 * by hand before a computed value is asked for, and rows read from JSON sheet text written inside
 * the tests. The reading tests go through ReadMetaSheet or ReadApplicationSheet, then pick the row
 * out by its class with OnlyRow and compare single fields. Sheets name their row classes by text,
 * so the fixture registers the town classes before the first test runs. The last tests turn to the
 * edges of that path: class names a sheet must refuse, and members that the JSON form of a record
 * leaves out or renames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/lang/errors.hpp"
#include "engine/lang/json.hpp"
#include "game/data/records/RecordTypes.hpp"
#include "game/data/records/town/DataStorageBuilding.hpp"
#include "game/data/records/town/DataStorageBuildingClass.hpp"
#include "game/data/records/town/DataStorageCashVanExchangeRates.hpp"
#include "game/data/records/town/DataStorageCashVanSpawnRulesNode.hpp"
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
#include "tests/game/data/records/sheet_fixture.hpp"

namespace Fennmoor {
namespace {
using RecordTests::NewRow;

using Quorvale::DataManagement::DataStorageNode;
using RecordTests::OnlyRow;
using RecordTests::ReadApplicationSheet;
using RecordTests::ReadMetaSheet;

class TownRecordsTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, not before each one. The sheet tests need it,
    // since a sheet finds its row class by a registered name such as
    // "Fennmoor.DataStorageBuilding".
    static void SetUpTestSuite() { Records::RegisterTownRecordTypes(); }
};

// ---- decorations: maximum count by city level -------------------------------------------------

TEST_F(TownRecordsTest, DecorationMaximumCountTakesTheLastReachedEntryInListOrder) {
    using Count = DataStorageDecoration::Count;
    // Each entry of counts is a city level followed by the maximum count that holds from that
    // level on.
    struct Case {
        const char* name;
        std::vector<Count> counts;
        int cityLevel;
        int expected;
    };
    // With {0, 2} and {5, 4}, level 3 reaches just the first entry and gives 2, while level 5
    // reaches both and gives 4, so the bound is inclusive. With the order turned round, level 9
    // again reaches both, but {0, 2} stands last and the answer is 2: neither the highest level
    // nor the highest count decides. When no entry is reached the result is 0.
    const std::vector<Case> cases = {
        {"below the second entry", {{0, 2}, {5, 4}}, 3, 2},
        {"exactly at the second entry", {{0, 2}, {5, 4}}, 5, 4},
        {"above every entry", {{0, 2}, {5, 4}}, 9, 4},
        {"below every entry", {{1, 2}, {5, 4}}, 0, 0},
        {"no entries", {}, 9, 0},
        {"entries out of order: the last qualifying one wins", {{5, 4}, {0, 2}}, 9, 2},
        {"entries out of order, only the first reached", {{5, 4}, {7, 2}}, 6, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new row for each case, so no list is left over from the case before.
        auto decoration = NewRow<DataStorageDecoration>();
        decoration->countList = c.counts;
        EXPECT_EQ(decoration->GetMaximumCount(c.cityLevel), c.expected);
    }
}

// The list is not searched for its lowest level: {3, 1} stands first, so the answer is 3 although
// the second entry has level 1. An empty list gives 0.
TEST_F(TownRecordsTest, DecorationUnlockLevelIsTheFirstEntrysLevel) {
    auto decoration = NewRow<DataStorageDecoration>();
    EXPECT_EQ(decoration->UnlockLevel(), 0);
    decoration->countList = {{3, 1}, {1, 5}};
    EXPECT_EQ(decoration->UnlockLevel(), 3);
}

// ---- building classes --------------------------------------------------------------------------

TEST_F(TownRecordsTest, BuildingClassMaximumLevelCountsFromZeroAndAClassWithoutLevelsIsHidden) {
    // A new class has no levels, so the maximum level, the count less one, is -1. The same empty
    // list is what adds " hidden" to the display name.
    auto buildingClass = NewRow<DataStorageBuildingClass>();
    buildingClass->id = "bank";
    EXPECT_EQ(buildingClass->MaximumLevel(), -1);
    EXPECT_EQ(buildingClass->GetDisplayName(0, {}), "bank hidden");

    // Four levels are numbered 0 to 3. Their contents stay at the defaults, as only the size of
    // the list matters to both results.
    buildingClass->levelList.resize(4);
    EXPECT_EQ(buildingClass->MaximumLevel(), 3);
    EXPECT_EQ(buildingClass->GetDisplayName(0, {}), "bank");
}

// ---- keys, names and identifiers ---------------------------------------------------------------

TEST_F(TownRecordsTest, LocalisationIdsAreLowerCaseKeysOfTheirArea) {
    // The capitals in the ids are there on purpose: "LocalBank" has to come out as "localbank"
    // behind the prefix of its area, and text keys are looked up in that lower-case form.
    auto building = NewRow<DataStorageBuilding>();
    building->id = "LocalBank";
    EXPECT_EQ(building->LocalisationId(), "loc_buildings_localbank");

    auto vehicle = NewRow<DataStorageVehicle>();
    vehicle->id = "CashVan";
    EXPECT_EQ(vehicle->LocalisationId(), "loc_vehicles_cashvan");
}

// The display name may use the row's index as well as its fields. A city level at index 0 shows
// "1" and a junction at index 2 shows "#3", both counted from one, but the exchange rates at index
// 2 show the plain index "2".
TEST_F(TownRecordsTest, DisplayNames) {
    auto building = NewRow<DataStorageBuilding>();
    building->id = "motel";
    auto cityLevel = NewRow<DataStorageCityLevel>();
    cityLevel->xpRequired = 250;
    auto junction = NewRow<DataStorageJunction>();
    junction->cityLevel = 4;
    auto vehicle = NewRow<DataStorageVehicle>();
    vehicle->id = "taxi";
    vehicle->value = 5;
    auto explosion = NewRow<DataStorageExplosion>();
    explosion->explosionId = "large";
    auto audio = NewRow<DataStorageMiniGameAudioProperties>();
    audio->soundType = MiniGame::MiniGameSceneSoundType::ExplosionMedium;
    auto music = NewRow<DataStorageMusicAudioProperties>();
    // The nested clip properties are written to without being created first, so a new music row
    // must already own them.
    music->musicAudioClipProperties->clipName = "map_theme";

    // The row is held by its base class, so each case calls GetDisplayName through DataStorageNode
    // and gets the answer of the record's own class.
    struct Case {
        std::shared_ptr<DataStorageNode> row;
        int index;
        std::string expected;
    };
    // The rows made in place have no field set: their names are fixed text or come from the index
    // alone.
    const std::vector<Case> cases = {
        {building, 3, "motel"},
        {cityLevel, 0, "1 @ XP 250"},
        {junction, 2, "#3 @ City Level 5"},
        {NewRow<DataStorageCustomProfile>(), 0, "Custom Profile"},
        {vehicle, 0, "taxi (5)"},
        {explosion, 0, "Explosion large"},
        {NewRow<DataStorageMapNode>(), 0, "Map Data"},
        {NewRow<DataStorageMiniGameNode>(), 0, "Mini Game Data"},
        {NewRow<DataStorageCashVanSpawnRulesNode>(), 0, "Cash Track Spawn Rules"},
        {NewRow<DataStorageCashVanExchangeRates>(), 2, "2"},
        {audio, 0, "ExplosionMedium"},
        {music, 0, "map_theme"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(c.row->GetDisplayName(c.index, {}), c.expected);
    }
}

// The short name is the registered name without its namespace: "Fennmoor.DataStorageBuilding"
// gives "DataStorageBuilding". The map node overrides this and answers "Map Data", the same text
// as its display name.
TEST_F(TownRecordsTest, StorageIdentifierIsTheShortClassNameUnlessTheRecordNamesItsOwn) {
    EXPECT_EQ(NewRow<DataStorageBuilding>()->StorageIdentifier(), "DataStorageBuilding");
    EXPECT_EQ(NewRow<DataStorageVehicle>()->StorageIdentifier(), "DataStorageVehicle");
    EXPECT_EQ(NewRow<DataStorageMapNode>()->StorageIdentifier(), "Map Data");
}

// The sample entries are put in when the row is made, before any sheet is read. The test that
// reads a profile from a sheet relies on this to tell replaced lists from lists left alone.
TEST_F(TownRecordsTest, NewCustomProfileHoldsOneSampleDecorationAndBuilding) {
    auto profile = NewRow<DataStorageCustomProfile>();
    ASSERT_EQ(profile->customDefaultDecorations.size(), 1u);
    EXPECT_EQ(profile->customDefaultDecorations[0], (DataStorageCustomProfile::CustomProfileDecoration{"mediumappletree", 14, 0, 0}));
    ASSERT_EQ(profile->customDefaultBuildings.size(), 1u);
    // After the id come the level, the junction and the location, all 0.
    EXPECT_EQ(profile->customDefaultBuildings[0], (DataStorageCustomProfile::CustomProfileBuilding{"localbank", 0, 0, 0}));
}

// ---- reading sheet rows ------------------------------------------------------------------------

TEST_F(TownRecordsTest, MetaSheetRowsAreReadByRegisteredClassName) {
    // One document holds a row list for each class, so a single read covers nine record classes.
    // Each key must be the full registered name, namespace included.
    auto sheet = ReadMetaSheet(R"({"mapEntryList": [
        {"key": "Fennmoor.DataStorageBuilding", "value": [{
            "id": "motel", "buildingClass": "lodging", "affinityClass": "tourism", "cardRarity": "epic",
            "cardTier": 2, "buildingSize": "large", "affinityList": ["park", "food"], "artworkLevel": [0, 0, 1],
            "levelList": [{}, {}],
            "resourceList": [{"id": "towels", "minimumBuildingLevel": 1, "duration": 60, "cost": 5,
                              "rewardType": "soft", "reward": 40}]}]},
        {"key": "Fennmoor.DataStorageBuildingClass", "value": [{
            "id": "lodging", "levelList": [{"cost": 100, "cardCost": 2, "xpReward": 10, "capacity": 8,
                                            "productionRate": 3, "constructionTime": 30, "rebuildTime": 15}]}]},
        {"key": "Fennmoor.DataStorageDecoration", "value": [{
            "id": "fountain", "gridSize": 2, "type": "water", "sizeLabel": "medium", "maximumCount": 7, "level": 3,
            "costType": "hard", "baseCost": 10, "costIncrement": 2, "costPower": 3,
            "countList": [{"mimimumCityLevel": 1, "maximumCount": 2}],
            "socials": [{"socialUrl": "https://example.invalid/page", "needEmail": true}]}]},
        {"key": "Fennmoor.DataStorageCityLevel", "value": [{"xpRequired": 0}, {"xpRequired": 120, "globalDecorationLimit": 6}]},
        {"key": "Fennmoor.DataStorageJunction", "value": [{"cityLevel": 1, "cityLevelBonus": [0, 5, 10]}]},
        {"key": "Fennmoor.DataStorageCustomProfile", "value": [{
            "unlockedJunctions": 3, "townName": "Sample", "playerId": 77, "hasGift": true,
            "customDefaultBuildings": [{"id": "motel", "level": 2, "junction": 1, "location": 3}]}]},
        {"key": "Fennmoor.DataStorageMiniGameNode", "value": [{
            "vehicleAccelerationTimeToReachTopSpeed": 1.5, "rushHourBonusPercnetage": 15, "maxBonusPercentage": 50,
            "miniGameDifficultyLevels": [{"vehicleTopSpeed": 12.5, "targetScore": 300}]}]},
        {"key": "Fennmoor.DataStorageCashVanSpawnRulesNode", "value": [{"minimumScorePercentage": 20, "maximumScorePercentage": 60}]},
        {"key": "Fennmoor.DataStorageCashVanExchangeRates", "value": [{"minimumCoinQuantity": 100, "exchangeRate": 25, "discount": 1}]}
    ]})");

    // OnlyRow gives null when the class has no row or more than one, so the pointer is asserted
    // before its fields are read, here and for each class below.
    auto building = OnlyRow<DataStorageBuilding>(sheet);
    ASSERT_TRUE(building);
    EXPECT_EQ(building->id, "motel");
    EXPECT_EQ(building->buildingClass, "lodging");
    // The sheet writes the rarity as the lower-case text "epic", which the reader turns into the
    // enumeration value.
    EXPECT_EQ(building->cardRarity, Rarity::Epic);
    EXPECT_EQ(building->cardTier, 2);
    EXPECT_EQ(building->affinityList, (std::vector<std::string>{"park", "food"}));
    EXPECT_EQ(building->artworkLevel, (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(building->levelList.size(), 2u);
    ASSERT_EQ(building->resourceList.size(), 1u);
    // The whole value is compared at once, in the order id, minimum building level, duration,
    // cost, reward type, reward.
    EXPECT_EQ(building->resourceList[0], (DataStorageBuilding::Resource{"towels", 1, 60, 5, "soft", 40}));

    auto buildingClass = OnlyRow<DataStorageBuildingClass>(sheet);
    ASSERT_TRUE(buildingClass);
    ASSERT_EQ(buildingClass->levelList.size(), 1u);
    EXPECT_EQ(buildingClass->levelList[0].capacity, 8);
    EXPECT_EQ(buildingClass->levelList[0].rebuildTime, 15);
    // The sheet gives one level, and counting from zero makes the maximum level 0.
    EXPECT_EQ(buildingClass->MaximumLevel(), 0);

    auto decoration = OnlyRow<DataStorageDecoration>(sheet);
    ASSERT_TRUE(decoration);
    EXPECT_EQ(decoration->legacyMaximumCount, 7);  // under its JSON name "maximumCount"
    EXPECT_EQ(decoration->levelLegacy, 3);         // under "level"
    EXPECT_EQ(decoration->costPower, 3);
    // City level 1 reaches the one entry of countList, so the answer is 2. The 7 read into
    // legacyMaximumCount plays no part in it.
    EXPECT_EQ(decoration->GetMaximumCount(1), 2);
    ASSERT_EQ(decoration->socials.size(), 1u);
    EXPECT_TRUE(decoration->socials[0].needEmail);

    // Two rows of this class are in the sheet, for which OnlyRow would give null, so the list is
    // taken directly. Rows keep the order of the sheet, which makes index 1 the row with 120
    // experience points.
    auto cityLevels = sheet->GetSpecificDataStorage<DataStorageCityLevel>();
    ASSERT_EQ(cityLevels.size(), 2u);
    EXPECT_EQ(cityLevels[1]->xpRequired, 120);
    EXPECT_EQ(cityLevels[1]->globalDecorationLimit, 6);

    auto junction = OnlyRow<DataStorageJunction>(sheet);
    ASSERT_TRUE(junction);
    EXPECT_EQ(junction->cityLevelBonus, (std::vector<int>{0, 5, 10}));

    // A sheet's nested rows replace those of a new row.
    auto profile = OnlyRow<DataStorageCustomProfile>(sheet);
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->playerId, 77);
    EXPECT_EQ(profile->customDefaultBuildings,
              (std::vector<DataStorageCustomProfile::CustomProfileBuilding>{{"motel", 2, 1, 3}}));
    // The sheet does not name this list, so the sample decoration of a new row is still there.
    // Only lists that the sheet names are replaced.
    EXPECT_EQ(profile->customDefaultDecorations.size(), 1u);

    auto miniGame = OnlyRow<DataStorageMiniGameNode>(sheet);
    ASSERT_TRUE(miniGame);
    EXPECT_FLOAT_EQ(miniGame->vehicleAccelerationTimeToReachTopSpeed, 1.5f);
    EXPECT_EQ(miniGame->rushHourBonusPercnetage, 15);
    // The size is asserted before the element is read, because indexing an empty vector is
    // undefined.
    ASSERT_EQ(miniGame->miniGameDifficultyLevels.size(), 1u);
    EXPECT_EQ(miniGame->miniGameDifficultyLevels[0].targetScore, 300);

    auto spawnRules = OnlyRow<DataStorageCashVanSpawnRulesNode>(sheet);
    ASSERT_TRUE(spawnRules);
    EXPECT_EQ(spawnRules->maximumScorePercentage, 60);
    auto rates = OnlyRow<DataStorageCashVanExchangeRates>(sheet);
    ASSERT_TRUE(rates);
    EXPECT_EQ(rates->exchangeRate, 25);
}

// The counterpart for application sheets. A class belongs to one of the two sheet kinds, and the
// refusal test below checks that neither kind takes the other's rows.
TEST_F(TownRecordsTest, ApplicationSheetRowsAreReadByRegisteredClassName) {
    auto sheet = ReadApplicationSheet(R"({"mapEntryList": [
        {"key": "Fennmoor.DataStorageVehicle", "value": [{"id": "taxi", "value": 5, "armour": 2.5, "mass": 1200}]},
        {"key": "Fennmoor.DataStorageExplosion", "value": [{"explosionId": "small", "radius": 4, "force": 900, "upwardsModifier": 0.5}]},
        {"key": "Fennmoor.DataStorageMapNode", "value": [{"vehicleMinSpawnTime": 1, "vehicleMaxSpawnTime": 3}]},
        {"key": "Fennmoor.DataStorageMiniGameAudioProperties", "value": [{
            "soundType": "VehicleHorn", "minDelayBetweenCreatingInstance": 0.25,
            "audioClipProperties": [{"clipName": "horn_1", "volume": 0.5}, {"clipName": "horn_2", "looped": true}]}]},
        {"key": "Fennmoor.DataStorageMusicAudioProperties", "value": [{
            "musicAudioClipProperties": {"clipName": "map_theme", "exposedVolumeParameter": "MusicVolume", "regularVolumeValue": -6}}]}
    ]})");

    auto vehicle = OnlyRow<DataStorageVehicle>(sheet);
    ASSERT_TRUE(vehicle);
    EXPECT_EQ(vehicle->value, 5);
    EXPECT_FLOAT_EQ(vehicle->armour, 2.5f);
    EXPECT_EQ(vehicle->mass, 1200);

    auto explosion = OnlyRow<DataStorageExplosion>(sheet);
    ASSERT_TRUE(explosion);
    EXPECT_FLOAT_EQ(explosion->force, 900.0f);

    auto map = OnlyRow<DataStorageMapNode>(sheet);
    ASSERT_TRUE(map);
    EXPECT_FLOAT_EQ(map->vehicleMaxSpawnTime, 3.0f);

    auto audio = OnlyRow<DataStorageMiniGameAudioProperties>(sheet);
    ASSERT_TRUE(audio);
    // This enumeration is written in the sheet by its exact name, "VehicleHorn", unlike the
    // lower-case rarity of a building.
    EXPECT_EQ(audio->soundType, MiniGame::MiniGameSceneSoundType::VehicleHorn);
    ASSERT_EQ(audio->audioClipProperties.size(), 2u);
    EXPECT_EQ(audio->audioClipProperties[0]->clipName, "horn_1");
    EXPECT_FLOAT_EQ(audio->audioClipProperties[0]->volume, 0.5f);
    EXPECT_FLOAT_EQ(audio->audioClipProperties[1]->volume, 1.0f);  // the clip's default
    EXPECT_TRUE(audio->audioClipProperties[1]->looped);

    auto music = OnlyRow<DataStorageMusicAudioProperties>(sheet);
    ASSERT_TRUE(music);
    // The nested clip is held by pointer, so it is checked before the three fields behind it.
    ASSERT_TRUE(music->musicAudioClipProperties);
    EXPECT_EQ(music->musicAudioClipProperties->clipName, "map_theme");
    EXPECT_EQ(music->musicAudioClipProperties->exposedVolumeParameter, "MusicVolume");
    EXPECT_FLOAT_EQ(music->musicAudioClipProperties->regularVolumeValue, -6.0f);
}

TEST_F(TownRecordsTest, SheetRowsOfUnknownOrForeignClassesAreRefused) {
    // The meta flag chooses which of the two sheet readers gets the key.
    struct Case {
        const char* name;
        bool meta;
        const char* key;
    };
    // The second and third keys are registered names in the wrong kind of sheet, so being
    // registered is not enough. The last one names a value type nested in a record, written with
    // "+", which cannot be a row by itself.
    const std::vector<Case> cases = {
        {"a class that is not registered", true, "Fennmoor.DataStorageNoSuchRecord"},
        {"an application record in a meta-data sheet", true, "Fennmoor.DataStorageVehicle"},
        {"a meta-data record in an application sheet", false, "Fennmoor.DataStorageBuilding"},
        {"a nested value record", true, "Fennmoor.DataStorageBuilding+Resource"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Builds a sheet such as {"mapEntryList": [{"key": "Fennmoor.DataStorageVehicle", "value":
        // [{}]}]}. The one row is an empty object, so nothing but the class name can be the reason
        // for the refusal.
        const std::string text = std::string(R"({"mapEntryList": [{"key": ")") + c.key + R"(", "value": [{}]}]})";
        if (c.meta) EXPECT_THROW(ReadMetaSheet(text), sys::FormatException);
        else EXPECT_THROW(ReadApplicationSheet(text), sys::FormatException);
    }
}

TEST_F(TownRecordsTest, JsonFormLeavesOutTheMembersMarkedSoAndUsesTheJsonNames) {
    auto building = NewRow<DataStorageBuilding>();
    building->cardRarity = Rarity::Rare;
    // Both members of the level are given values, so that the empty object expected below shows
    // they were left out and not merely unset.
    building->levelList.push_back({4, {{"taxi", 2}}});
    const auto buildingJson = sys::json::ToJson(*building);
    EXPECT_EQ(buildingJson["cardRarity"], "rare");
    ASSERT_EQ(buildingJson["levelList"].size(), 1u);
    EXPECT_TRUE(buildingJson["levelList"][0].empty());  // todoDelme and the vehicle weights are not in JSON

    auto decoration = NewRow<DataStorageDecoration>();
    decoration->legacyMaximumCount = 7;
    // The list is filled for the same reason: its absence from the JSON cannot come from its being
    // empty.
    decoration->allowVehiclesWeighted.push_back({"taxi", 1});
    const auto decorationJson = sys::json::ToJson(*decoration);
    EXPECT_EQ(decorationJson["maximumCount"], 7);
    // The C++ name must not turn up beside the JSON name "maximumCount", or the value would be
    // written twice.
    EXPECT_FALSE(decorationJson.contains("legacyMaximumCount"));
    EXPECT_FALSE(decorationJson.contains("allowVehiclesWeighted"));

    auto vehicle = NewRow<DataStorageVehicle>();
    vehicle->explosionId = "small";
    // The explosion id is missing here although it is set. The asset form of a record, which the
    // sample data set tests use, still holds such members.
    EXPECT_FALSE(sys::json::ToJson(*vehicle).contains("explosionId"));
    EXPECT_FALSE(sys::json::ToJson(*NewRow<DataStorageCityLevel>()).contains("allowVehiclesWeighted"));
}

}  // namespace
}  // namespace Fennmoor
