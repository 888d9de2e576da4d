// Reading sheet files into sheet assets, the stored-form hooks, typed lookups and unloading.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/time/runtime.hpp"
#include "engine/lang/json.hpp"
#include "tests/framework/data/sheets/test_support.hpp"

namespace sheets_test {
namespace {

// These tests hand parsed JSON or text straight to the sheet classes, so they need neither a
// content folder nor a running frame loop.
class SheetReadTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        RegisterRecordClasses();
    }
    void TearDown() override { engine::Runtime::Reset(); }

    // The source is only a label here and no file of that name is opened. ReadSheet puts it at the
    // front of its error messages, which the malformed-sheet test checks.
    template <class TAsset = MetaDataStorageAsset>
    std::shared_ptr<TAsset> Read(const nlohmann::ordered_json& sheet, const std::string& source = "test-sheet") {
        auto asset = Quorvale::KilnScriptableObject::CreateInstance<TAsset>();
        asset->ReadSheet(sheet, source);
        return asset;
    }

    // The keys are short class names such as DataStorageVehicle, without the namespace that the
    // file's own keys carry. They come back in the map's order.
    std::vector<std::string> Keys(const DataStorageAsset& asset) {
        std::vector<std::string> keys;
        for (const auto& entry : asset.nodeMap) keys.push_back(entry.Key);
        return keys;
    }
};

TEST_F(SheetReadTest, RowsAreGroupedByShortClassNameInFileOrderAndEmptyArraysLeaveNoEntry) {
    auto asset = Read(FixtureJson("sheet_town.json"));

    EXPECT_EQ(Keys(*asset), (std::vector<std::string>{"DataStorageBuilding", "DataStorageLandmark", "DataStorageVehicle"}));
    EXPECT_EQ(asset->filterMask, 3);
    // The type list is narrower than the map: the landmark class has an entry above but is not
    // named here.
    EXPECT_EQ(asset->DataStorageTypes(), (std::vector<std::string>{"DataStorageBuilding", "DataStorageVehicle"}));

    auto vehicles = asset->GetSpecificDataStorage<DataStorageVehicle>();
    ASSERT_EQ(vehicles.size(), 3u);
    EXPECT_EQ(vehicles[0]->id, "van");
    EXPECT_FLOAT_EQ(vehicles[1]->speed, 6.25f);
    EXPECT_EQ(vehicles[2]->id, "tram");
    // Each row leads back to the asset that read it, and the comparison is with the very same
    // object.
    EXPECT_EQ(vehicles[0]->asset(), asset);
    EXPECT_EQ(vehicles[0]->StorageIdentifier(), "DataStorageVehicle");

    // The empty class has no entry and answers a new empty array.
    EXPECT_TRUE(asset->GetSpecificDataStorage<OtherDataStorageVehicle>().empty());

    // All rows, entry by entry; the stored list in the same order.
    auto all = asset->DataStorage();
    // Two buildings, one landmark and three vehicles make six rows. The landmark is at index 2
    // because the two buildings of the first entry come before it.
    ASSERT_EQ(all.Count(), 6);
    EXPECT_EQ(all[2]->StorageIdentifier(), "DataStorageLandmark");
    ASSERT_TRUE(asset->originalNodeAssetList.has_value());
    EXPECT_EQ(asset->originalNodeAssetList->Count(), 6);
    // Compares the row objects themselves, so the stored list has to share its rows with the map
    // and not hold equal copies.
    EXPECT_EQ((*asset->originalNodeAssetList)[5], all[5]);
}

TEST_F(SheetReadTest, ClassLookupsFollowTheirOwnRules) {
    auto asset = Read(FixtureJson("sheet_town.json"));
    // The component is put together by hand, with the asset set directly, so the lookups are
    // tested without the loader.
    auto object = engine::SceneObject::Create("Town sheet");
    auto* sheet = object->AddComponent<MetaDataStorage>();
    sheet->asset = asset;

    // GetDataStorage takes subclasses; the exact-name lookup does not.
    auto buildings = sheet->GetDataStorage<DataStorageBuilding>();
    // Two plain buildings and the landmark, which comes last because its entry follows theirs. The
    // exact-name lookup below returns only the two.
    ASSERT_EQ(buildings.Count(), 3);
    EXPECT_EQ(buildings[2]->id, "clocktower");
    EXPECT_EQ(asset->GetSpecificDataStorage<DataStorageBuilding>().size(), 2u);
    // The rows all derive from this base, yet the result is empty, because no entry is stored
    // under the base's own name.
    EXPECT_TRUE(asset->GetSpecificDataStorage<MetaDataStorageNode>().empty());

    EXPECT_EQ(sheet->GetSingleDataStorage<DataStorageLandmark>()->visitors, 40);
    struct Case {
        std::function<void()> call;
        std::string message;
    };
    // Too many rows and none at all give the same error, and the number in brackets tells them
    // apart. The lambdas capture by reference, so they may only run while this test's locals
    // exist.
    const std::vector<Case> cases = {
        {[&] { sheet->GetSingleDataStorage<DataStorageVehicle>(); },
         "There must be exactly 1: DataStorageVehicle data entry (currently 3)"},
        {[&] { sheet->GetSingleDataStorage<DataStorageClientSetting>(); },
         "There must be exactly 1: DataStorageClientSetting data entry (currently 0)"},
    };
    for (const auto& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << "no error for: " << c.message;
        } catch (const sys::InvalidOperationException& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }

    // Every row must be of the class asked for.
    EXPECT_THROW(asset->GetDataStorageList<DataStorageBuilding>(), sys::InvalidCastException);
    // The common base fits the buildings, the landmark and the vehicles, so all six come back.
    // Unlike the filtering lookups, this one throws on the first class that does not fit, as the
    // vehicles did above.
    EXPECT_EQ(asset->GetDataStorageList<MetaDataStorageNode>().Count(), 6);
}

TEST_F(SheetReadTest, FilesNamingClassesTheSheetMayNotHoldAreRefused) {
    struct Case {
        const char* name;
        const char* key;
        const char* expected;
    };
    // Being registered is not enough. A class must also derive from the row family of this sheet
    // kind, have a factory to create rows, and be named in full with its namespace.
    const std::vector<Case> cases = {
        {"unregistered", "SheetTests.DataStorageFactory", "'SheetTests.DataStorageFactory'"},
        {"another sheet kind's row", "SheetTests.DataStorageClientSetting", "SheetTests.DataStorageClientSetting"},
        {"localisation row in a meta sheet", "SheetTests.LocalisationDataStorageTown", "LocalisationDataStorageTown"},
        {"not a record class", "Quorvale.DataManagement.MetaDataStorageAsset", "MetaDataStorageAsset"},
        {"abstract record class", "SheetTests.AbstractTuning", "abstract"},
        {"short name only", "DataStorageBuilding", "DataStorageBuilding"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first entry is valid and the second is not, so the error comes after a good entry
        // and the checks below show that it is dropped too. In nlohmann's brace lists, pairs that
        // start with a string become an object and other lists an array, so adding or removing a
        // brace pair changes the shape of the sheet.
        nlohmann::ordered_json sheet = {
            {"mapEntryList",
             {{{"key", "SheetTests.DataStorageVehicle"}, {"value", {{{"id", "van"}}}}},
              {{"key", c.key}, {"value", {{{"id", "x"}}}}}}}};
        auto asset = Quorvale::KilnScriptableObject::CreateInstance<MetaDataStorageAsset>();
        try {
            asset->ReadSheet(sheet, "content/Resources/Data/bad.json");
            ADD_FAILURE() << "accepted " << c.key;
        } catch (const sys::FormatException& e) {
            const std::string text = e.what();
            EXPECT_NE(text.find("content/Resources/Data/bad.json: mapEntryList[1]"), std::string::npos) << text;
            EXPECT_NE(text.find(c.expected), std::string::npos) << text;
        }
        // Nothing of the refused file is kept.
        EXPECT_EQ(asset->nodeMap.Count(), 0);
        // The stored list has to be empty as well as the map, or a later OnAfterRead could bring
        // back rows of a refused file.
        EXPECT_TRUE(asset->mapEntryList.empty());
    }
}

TEST_F(SheetReadTest, MalformedSheetsAreFormatErrorsThatSayWhere) {
    struct Case {
        const char* name;
        const char* text;
        const char* expected;
    };
    // Each text is well-formed JSON, so the refusals come from ReadSheet and not from the parser.
    // Several cases leave out "format" and still reach later checks, so a sheet without it is
    // read. The last case clashes because the map is keyed by short name: both full names end in
    // DataStorageVehicle.
    const std::vector<Case> cases = {
        {"not an object", R"([1, 2])", "a sheet must be a JSON object"},
        {"unknown top-level key", R"({"mapEntryList": [], "rows": {}})", "unknown key 'rows'"},
        {"no entry list", R"({"format": 1})", "'mapEntryList' must be an array"},
        {"later format", R"({"format": 2, "mapEntryList": []})", "unsupported format 2"},
        {"entry without rows", R"({"mapEntryList": [{"key": "SheetTests.DataStorageVehicle"}]})",
         "mapEntryList[0]: 'value' must be an array"},
        {"row not an object", R"({"mapEntryList": [{"key": "SheetTests.DataStorageVehicle", "value": [5]}]})",
         "value[0]: a row must be an object"},
        {"value of the wrong kind",
         R"({"mapEntryList": [{"key": "SheetTests.DataStorageBuilding", "value": [{"id": "a"}, {"cost": "lots"}]}]})",
         "'SheetTests.DataStorageBuilding' value[1]: "},
        {"a record class named twice",
         R"({"mapEntryList": [{"key": "SheetTests.DataStorageVehicle", "value": [{"id": "a"}]},
                               {"key": "SheetTests.DataStorageVehicle", "value": [{"id": "b"}]}]})",
         "An element with the same key already exists in the dictionary. Key name: 'DataStorageVehicle'"},
        {"two classes of one short name",
         R"({"mapEntryList": [{"key": "SheetTests.DataStorageVehicle", "value": [{"id": "a"}]},
                               {"key": "SheetTests.Other.DataStorageVehicle", "value": [{}]}]})",
         "Key name: 'DataStorageVehicle'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto asset = Quorvale::KilnScriptableObject::CreateInstance<MetaDataStorageAsset>();
        try {
            // The parse stands inside the try, but its own error type is not caught there. A slip
            // in a case's text therefore fails the test and does not pass as a refusal.
            asset->ReadSheet(nlohmann::ordered_json::parse(c.text), "bad.json");
            ADD_FAILURE() << "accepted";
        } catch (const sys::FormatException& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
            // With a start position of 0, rfind can match only at the beginning, so this asks
            // whether the message starts with the source name.
            EXPECT_EQ(std::string(e.what()).rfind("bad.json: ", 0), 0u) << e.what();
        }
        // This matters most for the cases with two entries, where the first was valid when the
        // second failed.
        EXPECT_EQ(asset->nodeMap.Count(), 0);
    }
}

TEST_F(SheetReadTest, StoredFormDropsEmptyArraysAndTheReadHookRefusesARepeatedClass) {
    auto asset = Read(FixtureJson("sheet_town.json"));
    // A derived kind may add rows straight into the map.
    asset->nodeMap.Add("DataStorageClientSetting", {});
    // Rebuilds mapEntryList from the map. The entry with no rows is skipped, and the keys turn
    // from short names back into full ones.
    asset->OnBeforeStore();
    std::vector<std::string> stored;
    for (const auto& entry : asset->mapEntryList) stored.push_back(entry.key);
    EXPECT_EQ(stored, (std::vector<std::string>{"SheetTests.DataStorageBuilding", "SheetTests.DataStorageLandmark",
                                                "SheetTests.DataStorageVehicle"}));

    // Goes the other way and builds the map anew from the list, so the empty entry added by hand
    // is gone. The rows are replaced, not appended: the count stays 6 and does not become 12.
    asset->OnAfterRead();
    EXPECT_EQ(Keys(*asset), (std::vector<std::string>{"DataStorageBuilding", "DataStorageLandmark", "DataStorageVehicle"}));
    EXPECT_EQ(asset->originalNodeAssetList->Count(), 6);

    // Repeats the building entry. Called directly, the hook raises ArgumentException, whereas a
    // repeated class in ReadSheet arrives as a FormatException that names the source.
    asset->mapEntryList.push_back(asset->mapEntryList.front());
    try {
        asset->OnAfterRead();
        ADD_FAILURE() << "a repeated class was accepted";
    } catch (const sys::ArgumentException& e) {
        EXPECT_NE(std::string(e.what()).find("Key name: 'DataStorageBuilding'"), std::string::npos) << e.what();
    }
}

TEST_F(SheetReadTest, UnloadDisposesTheRowsOnceAndKeepsTheMap) {
    auto asset = Read(FixtureJson("sheet_town.json"));
    // Holding the row keeps it alive through Unload, so its state can be asked for afterwards.
    auto van = asset->GetSpecificDataStorage<DataStorageVehicle>()[0];
    // The registration makes disposal visible: a row that was disposed of is no longer registered
    // for updates.
    van->RegisterForUpdate(Quorvale::Execution::UpdateType::Update);
    ASSERT_TRUE(van->IsRegisteredForUpdate(Quorvale::Execution::UpdateType::Update));

    asset->Unload();
    EXPECT_FALSE(van->IsRegisteredForUpdate(Quorvale::Execution::UpdateType::Update));
    EXPECT_FALSE(asset->originalNodeAssetList.has_value());
    EXPECT_TRUE(asset->IsUnloaded());
    // Only the stored list is released. The map keeps its three entries, so code that goes through
    // it after unloading still meets the disposed rows.
    EXPECT_EQ(asset->nodeMap.Count(), 3);
    // A second call does nothing harmful, so separate owners may each unload the asset.
    EXPECT_NO_THROW(asset->Unload());
}

}  // namespace
}  // namespace sheets_test

#include "framework/data/sheets/LibraryRecords.hpp"

namespace sheets_test {
namespace {

TEST_F(SheetReadTest, IdRowsReadTheirIdColumnAndNestedRecords) {
    // Comes on top of the small classes from SetUp, because the library sheet names record classes
    // that RegisterRecordClasses does not know.
    RegisterDataSheetTypes();
    auto asset = Read(FixtureJson("sheet_library.json"));
    auto packs = asset->GetSpecificDataStorage<Data::MetaData::LibraryChestsPacks>();
    ASSERT_EQ(packs.size(), 1u);
    EXPECT_EQ(packs[0]->id(), "wooden");
    EXPECT_EQ(packs[0]->GetDisplayName(0, {}), "Chests Pack: wooden");
    // The nested records are compared whole and in file order, so a swapped or missing column
    // shows up as a difference.
    EXPECT_EQ(packs[0]->data, (std::vector<Data::MetaData::LibraryChestsPacks::Data>{{"soft", "coins", 20, 40},
                                                                                     {"card", "common", 1, 2}}));
    auto rates = asset->GetSpecificDataStorage<Data::MetaData::LibraryWalletExchangeRates>();
    ASSERT_EQ(rates.size(), 1u);
    EXPECT_EQ(rates[0]->exchangeRate, 25);
    EXPECT_EQ(rates[0]->GetDisplayName(0, {}), "Exchange Id: hard_to_soft");
    // Id rows of the meta-data family are not application rows.
    auto application = Quorvale::KilnScriptableObject::CreateInstance<ApplicationDataStorageAsset>();
    EXPECT_THROW(application->ReadSheet(FixtureJson("sheet_library.json"), "library"), sys::FormatException);
}

// A sheet that came in a bundle is built from its bytes as one read from its file is.
TEST_F(SheetReadTest, ASheetTemplateFromTextMatchesTheOneFromItsFile) {
    const std::string text = engine::files::ReadAllText(FixtureFile("sheet_town.json"));
    // The first argument becomes the name of the object, and in the broken case below it is what
    // the error names, since there is no file path to give.
    engine::SceneObject* made = MetaDataStorage::LoadAssetTemplateFromText("town", text);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name(), "town");
    auto* sheet = made->GetComponent<MetaDataStorage>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->GetDataStorage<DataStorageVehicle>().Count(), 3);
    // The same value that the manager test reads from this fixture through Hash(), so the hash
    // does not depend on how the sheet came in.
    EXPECT_EQ(sheet->assetHash, "town-7f3a");

    try {
        // The text stops inside the entry list. The parser's failure has to reach the caller as a
        // FormatException, as it does for files.
        MetaDataStorage::LoadAssetTemplateFromText("broken_town", "{\"format\": 1, \"mapEntryList\": [");
        ADD_FAILURE() << "a broken sheet was read";
    } catch (const sys::FormatException& e) {
        EXPECT_NE(std::string(e.what()).find("broken_town"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace sheets_test
