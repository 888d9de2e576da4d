// A data manager loading sheets by file name through the asset loader, across frames.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/services/log.hpp"
#include "engine/core/scene/scene.hpp"
#include "engine/core/scene/transform.hpp"
#include "tests/framework/data/sheets/test_support.hpp"
#include "tests/support/error_capture.hpp"

namespace sheets_test {
namespace {

class SheetManagerTest : public Quorvale::testing::ExecutionTest {
protected:
    // The base SetUp runs first. The record classes must be registered before a sheet is loaded,
    // because a key naming an unregistered class is refused.
    void SetUp() override {
        ExecutionTest::SetUp();
        RegisterRecordClasses();
    }

    // The manager exists only after the Step, in which the initialiser's OnInitialise acquires it.
    // ASSERT macros need a void function, so this one uses EXPECT, and callers assert on the
    // returned pointer before using it.
    TownDataManager* StartScene() {
        auto* initialiser = engine::SceneObject::Create("Initialiser")->AddComponent<TownInitialiser>();
        Step();
        EXPECT_NE(initialiser->dataManager, nullptr);
        return initialiser->dataManager;
    }

    // The callback keeps a reference to the caller's flag, so the flag must outlive the group. The
    // tests declare it before the group for that reason.
    std::shared_ptr<BaseDataManager::IHandle> Group(TownDataManager* manager, bool& finalised) {
        return manager->assetManager()->CreateAssetLoadGroup(nullptr, nullptr, [&finalised] { finalised = true; });
    }

    // Copies the keys in the dictionary's own order, so that a comparison also checks the order in
    // which sheets were registered.
    template <class TStorage>
    static std::vector<std::string> FileNames(const Quorvale::Collections::Generic::Dictionary<std::string, engine::Ref<TStorage>>& sheets) {
        std::vector<std::string> names;
        for (const auto& entry : sheets) names.push_back(entry.Key);
        return names;
    }

    static std::string ErrorOf(const std::function<void()>& call) { return test_support::ErrorText(call); }

    ContentFolder content;
};

TEST_F(SheetManagerTest, SheetsLoadByFileNameOnALaterFrameAndTheFirstLoadedSheetOfAClassWins) {
    content.Install("sheet_town_event.json", "metadata_storage_event_spring");
    content.Install("sheet_town.json", "metadata_storage");
    content.Install("sheet_settings.json", "data_application");
    TownDataManager* manager = StartScene();
    ASSERT_NE(manager, nullptr);

    bool finalised = false;
    auto group = Group(manager, finalised);
    manager->LoadMetaDataStorage(group, "metadata_storage_event_spring");
    auto town = manager->LoadMetaDataStorage(group, "metadata_storage");
    manager->LoadApplicationDataStorage(group, "data_application");
    // The load calls only start the work. Until the next Step no sheet is registered, and a lookup
    // fails as it would for a class that no sheet holds.
    EXPECT_EQ(manager->metaDataByFileName.Count(), 0);
    EXPECT_THROW(manager->GetMetaDataStorage<DataStorageVehicle>(), sys::ArgumentException);

    Step();
    EXPECT_TRUE(finalised);
    EXPECT_TRUE(town->Finalised());
    // The order is that of the load calls. Sorted by name, metadata_storage would come first.
    EXPECT_EQ(FileNames(manager->metaDataByFileName),
              (std::vector<std::string>{"metadata_storage_event_spring", "metadata_storage"}));
    EXPECT_EQ(FileNames(manager->applicationDataByFileName), (std::vector<std::string>{"data_application"}));

    // Both meta sheets hold buildings: only the first loaded is asked.
    auto buildings = manager->GetMetaDataStorage<DataStorageBuilding>();
    // The town sheet alone answers three buildings, its landmark included, so a lookup that merged
    // both sheets would return more than one.
    ASSERT_EQ(buildings.Count(), 1);
    EXPECT_EQ(buildings[0]->id, "flower_stall");
    // Vehicles only in the second.
    EXPECT_EQ(manager->GetMetaDataStorage<DataStorageVehicle>().Count(), 3);
    auto settings = manager->GetApplicationDataStorage<DataStorageClientSetting>();
    ASSERT_EQ(settings.Count(), 2);
    EXPECT_EQ(settings[1]->value, "https://support.example.invalid/town");

    // The sheets are children of the manager's object and carry their file's hash.
    const auto& townSheet = manager->metaDataByFileName["metadata_storage"];
    // The parent decides what a scene search finds: a registered sheet is not a root object, which
    // the duplicate test below relies on.
    EXPECT_EQ(townSheet->sceneObject().transform().parent(), &manager->sceneObject().transform());
    EXPECT_EQ(townSheet->Hash(), "town-7f3a");

    // The three failures differ. The first finds the class but has two rows, the second asks the
    // application sheets for a meta class, and the third asks the meta sheets for an application
    // class.
    EXPECT_EQ(ErrorOf([&] { manager->GetSingleApplicationDataStorage<DataStorageClientSetting>(); }),
              "There must be exactly 1: DataStorageClientSetting data entry (currently 2)");
    EXPECT_EQ(ErrorOf([&] { manager->GetSingleApplicationDataStorage<DataStorageBuilding>(); }),
              "The data type you are looking for was not found in any of the application data sheets: DataStorageBuilding");
    EXPECT_EQ(ErrorOf([&] { manager->GetMetaDataStorage<DataStorageClientSetting>(); }),
              "The data type you are looking for was not found in any of the meta data sheets: DataStorageClientSetting");
}

TEST_F(SheetManagerTest, AMissingOrRefusedSheetStaysAbsentAndTheReasonIsLogged) {
    content.Install("sheet_unregistered_class.json", "metadata_storage_broken");
    TownDataManager* manager = StartScene();
    ASSERT_NE(manager, nullptr);
    // Capturing starts after the scene is up, so the counts below cover only what the loads log.
    engine::ScopedLogCapture log;

    bool finalised = false;
    auto group = Group(manager, finalised);
    manager->LoadMetaDataStorage(group, "metadata_storage_missing");
    manager->LoadMetaDataStorage(group, "metadata_storage_broken");
    Step();

    // The group finalises although both of its loads failed, so a finalised group does not mean
    // that its sheets are there.
    EXPECT_TRUE(finalised);
    EXPECT_EQ(manager->metaDataByFileName.Count(), 0);
    EXPECT_EQ(log.Count(engine::LogType::Error, "Failed to load asset: 'metadata_storage_missing'."), 1u);
    EXPECT_EQ(log.Count(engine::LogType::Error, "Failed to load asset: 'metadata_storage_broken'."), 1u);
    // The index counts from zero, so mapEntryList[1] is the second entry. This more exact reason
    // is logged besides the general line for the same file.
    EXPECT_EQ(log.Count(engine::LogType::Error, "metadata_storage_broken.json: mapEntryList[1] 'SheetTests.DataStorageFactory'"), 1u);
    // The refused file's valid entry was not kept either.
    EXPECT_EQ(ErrorOf([&] { manager->GetMetaDataStorage<DataStorageBuilding>(); }),
              "The data type you are looking for was not found in any of the meta data sheets: DataStorageBuilding");
    EXPECT_TRUE(reports.empty());
}

TEST_F(SheetManagerTest, LoadingAFileNameTwiceRaisesTheDuplicateKeyErrorAndKeepsTheFirst) {
    content.Install("sheet_town.json", "metadata_storage");
    TownDataManager* manager = StartScene();
    ASSERT_NE(manager, nullptr);
    engine::ScopedLogCapture log;

    bool finalised = false;
    auto group = Group(manager, finalised);
    // Both requests are accepted here. The clash appears only in the Step, when the second sheet
    // is registered under a key already taken.
    manager->LoadMetaDataStorage(group, "metadata_storage");
    manager->LoadMetaDataStorage(group, "metadata_storage");
    Step();

    EXPECT_TRUE(finalised);
    EXPECT_EQ(manager->metaDataByFileName.Count(), 1);
    // The duplicate is logged as an Exception, not as the Error used for a file that fails to
    // load, and it does not keep the group from finalising.
    EXPECT_EQ(log.Count(engine::LogType::Exception,
                        "An element with the same key already exists in the dictionary. Key name: 'metadata_storage'"),
              1u);
    EXPECT_EQ(manager->GetMetaDataStorage<DataStorageVehicle>().Count(), 3);
    // The refused copy is not left in the scene.
    for (engine::SceneObject* root : engine::Scenes::GetActiveScene().GetRootObjects()) {
        // The sheet that was kept hangs below the manager's object, so a root object of this name
        // could only be the refused copy.
        EXPECT_NE(root->name(), "metadata_storage");
    }
}

TEST_F(SheetManagerTest, ShutdownUnloadsAndDestroysEverySheet) {
    content.Install("sheet_town.json", "metadata_storage");
    content.Install("sheet_settings.json", "data_application");
    TownDataManager* manager = StartScene();
    ASSERT_NE(manager, nullptr);
    // A null group is accepted: the sheet still loads in the next Step, with no group to report
    // it.
    manager->LoadMetaDataStorage(nullptr, "metadata_storage");
    manager->LoadApplicationDataStorage(nullptr, "data_application");
    Step();
    // These references do not keep the sheets alive. They turn false once the scene object is
    // destroyed, which the end of the test checks.
    engine::Ref<MetaDataStorage> town = manager->metaDataByFileName["metadata_storage"];
    engine::Ref<ApplicationDataStorage> settings = manager->applicationDataByFileName["data_application"];
    ASSERT_TRUE(town && settings);
    // Taken out beforehand so that the asset can be asked about its unloading without going
    // through the sheet component.
    auto townAsset = town->asset;

    manager->OnShutdown();
    EXPECT_TRUE(townAsset->IsUnloaded());
    // This goes through the component, so it must come before the Step: OnShutdown unloads the
    // assets at once, but the sheets themselves are gone only after the next frame.
    EXPECT_TRUE(settings->asset->IsUnloaded());
    Step();
    EXPECT_FALSE(town);
    EXPECT_FALSE(settings);
    // The registrations stay, reading as gone.
    EXPECT_EQ(manager->metaDataByFileName.Count(), 1);
    // The entry still counts in the dictionary but no longer answers, so the lookup fails as if no
    // sheet held the class.
    EXPECT_THROW(manager->GetMetaDataStorage<DataStorageVehicle>(), sys::ArgumentException);
}

}  // namespace
}  // namespace sheets_test
