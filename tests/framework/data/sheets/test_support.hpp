/*
 * Each record class describes itself by a full name, a base and its columns, and sheet reading
 * matches a file's keys and rows against that, so RegisterRecordClasses has to run before a sheet
 * is read. Tests then take one of two paths: they parse a fixture and hand the JSON to an asset,
 * or they place a file in a ContentFolder and load it by name. The second path works because the
 * folder's settings are in force for as long as the object lives. For tests that run frames,
 * TownInitialiser acquires the manager when the scene initialises.
 */
#pragma once
// Shared pieces of the sheet and localisation tests: record classes of a small town, a content
// folder per test into which fixture sheets are copied under the name the program asks for, and
// a scene initialiser that acquires a data manager.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/source_dir.hpp"
#include "engine/core/services/application.hpp"
#include "engine/core/content/files.hpp"
#include "engine/core/services/log.hpp"
#include "engine/core/scene/object.hpp"
#include "engine/lang/json.hpp"
#include "framework/core/managers/Initialiser.hpp"
#include "framework/data/localisation/LocalisationDataStorage.hpp"
#include "framework/data/sheets/ApplicationDataStorage.hpp"
#include "framework/data/sheets/BaseDataManager.hpp"
#include "framework/data/sheets/MetaDataStorage.hpp"

#include "tests/framework/core/execution/test_support.hpp"
#include "tests/support/temp_folder.hpp"

namespace sheets_test {

namespace fs = std::filesystem;
using namespace Quorvale::DataManagement;
using NodeList = std::vector<std::shared_ptr<DataStorageNode>>;

class DataStorageBuilding : public MetaDataStorageNode {
public:
    std::string id;
    std::string buildingClass;
    int cost = 0;
    std::string GetDisplayName(int, const NodeList&) const override { return "Building: " + id; }
    static void Describe(sys::TypeBuilder<DataStorageBuilding>& t) {
        // A sheet's key must spell this full name. The asset's map then files the rows under the
        // last part, DataStorageBuilding.
        t.Named("SheetTests.DataStorageBuilding", "SheetTests").Base<MetaDataStorageNode>();
        t.Factory(&DataStorageNode::RowFactory<DataStorageBuilding>);
        // The string is the column name in the file, so renaming it breaks the fixtures while
        // renaming the member does not.
        t.Field("id", &DataStorageBuilding::id);
        t.Field("buildingClass", &DataStorageBuilding::buildingClass);
        t.Field("cost", &DataStorageBuilding::cost);
    }
};

// A subclass: found by lookups of its base class, not by the base's exact-name lookup.
class DataStorageLandmark : public DataStorageBuilding {
public:
    int visitors = 0;
    static void Describe(sys::TypeBuilder<DataStorageLandmark>& t) {
        // Naming the building class as base also brings in its columns: the landmark's id is read
        // although only visitors is listed here.
        t.Named("SheetTests.DataStorageLandmark", "SheetTests").Base<DataStorageBuilding>();
        t.Factory(&DataStorageNode::RowFactory<DataStorageLandmark>);
        t.Field("visitors", &DataStorageLandmark::visitors);
    }
};

class DataStorageVehicle : public MetaDataStorageNode {
public:
    std::string id;
    float speed = 0;
    std::string GetDisplayName(int, const NodeList&) const override { return "Vehicle: " + id; }
    static void Describe(sys::TypeBuilder<DataStorageVehicle>& t) {
        t.Named("SheetTests.DataStorageVehicle", "SheetTests").Base<MetaDataStorageNode>();
        t.Factory(&DataStorageNode::RowFactory<DataStorageVehicle>);
        t.Field("id", &DataStorageVehicle::id);
        t.Field("speed", &DataStorageVehicle::speed);
    }
};

// Same short name as DataStorageVehicle, another namespace.
class OtherDataStorageVehicle : public MetaDataStorageNode {
public:
    std::string GetDisplayName(int, const NodeList&) const override { return "Other"; }
    static void Describe(sys::TypeBuilder<OtherDataStorageVehicle>& t) {
        // The full name differs from DataStorageVehicle's but the short one is the same, so a
        // sheet with rows of both is refused. Looking this class up in the town sheet finds
        // nothing, although vehicles are filed under that short name.
        t.Named("SheetTests.Other.DataStorageVehicle", "SheetTests").Base<MetaDataStorageNode>();
        t.Factory(&DataStorageNode::RowFactory<OtherDataStorageVehicle>);
    }
};

// Registers no factory, unlike the other record classes here. It is thus a known name for which no
// row can be made, and a sheet that names it is refused as abstract.
class AbstractTuning : public MetaDataStorageNode {
public:
    static void Describe(sys::TypeBuilder<AbstractTuning>& t) {
        t.Named("SheetTests.AbstractTuning", "SheetTests").Base<MetaDataStorageNode>();
    }
};

class DataStorageClientSetting : public ApplicationDataStorageNode {
public:
    std::string id;
    std::string value;
    std::string GetDisplayName(int, const NodeList&) const override { return "Setting: " + id; }
    static void Describe(sys::TypeBuilder<DataStorageClientSetting>& t) {
        // The base decides which kind of sheet may hold the row: an application sheet takes this
        // class and a meta sheet refuses it.
        t.Named("SheetTests.DataStorageClientSetting", "SheetTests").Base<ApplicationDataStorageNode>();
        t.Factory(&DataStorageNode::RowFactory<DataStorageClientSetting>);
        t.Field("id", &DataStorageClientSetting::id);
        t.Field("value", &DataStorageClientSetting::value);
    }
};

// Adds no columns of its own. The key and localisationList that the tests write in its rows are
// read through the base class.
class LocalisationDataStorageTown : public LocalisationDataStorageNode {
public:
    static void Describe(sys::TypeBuilder<LocalisationDataStorageTown>& t) {
        t.Named("SheetTests.LocalisationDataStorageTown", "SheetTests").Base<LocalisationDataStorageNode>();
        t.Factory(&DataStorageNode::RowFactory<LocalisationDataStorageTown>);
    }
};

// A new record class has to be added here, or sheets that name it are refused as unregistered. The
// fixtures call this before every test, so it runs many times in one process.
inline void RegisterRecordClasses() {
    sys::RegisterTypes<DataStorageBuilding, DataStorageLandmark, DataStorageVehicle, OtherDataStorageVehicle,
                       AbstractTuning, DataStorageClientSetting, LocalisationDataStorageTown, MetaDataStorageAsset,
                       ApplicationDataStorageAsset, LocalisationDataStorageAsset>();
}

// Starts from the source folder, so the tests do not depend on the working directory.
inline fs::path FixtureFile(const std::string& name) {
    return fs::path(fm_support::SourceDir()) / "tests/framework/data/fixtures" / name;
}

// The ordered type keeps an object's keys in file order, where plain nlohmann::json would sort
// them.
inline nlohmann::ordered_json FixtureJson(const std::string& name) {
    return nlohmann::ordered_json::parse(engine::files::ReadAllText(FixtureFile(name)));
}

// A content folder and a data folder of the test's own.
class ContentFolder {
public:
    ContentFolder() {
        fs::create_directories(root_ / "content" / "Resources" / "Data");
        fs::create_directories(root_ / "data");
        // The lookup passed in answers nothing for any name, so the two folders set below are the
        // only values given. The scope is opened last, when the settings are complete.
        settings_ = std::make_shared<engine::Settings>([](const std::string&) { return std::nullopt; });
        settings_->Set("content", (root_ / "content").string());
        settings_->Set("data", (root_ / "data").string());
        scope_ = std::make_unique<engine::ScopedSettings>(settings_);
    }
    ~ContentFolder() {
        // Ends the scope while the folder still exists. The members are declared so that their
        // reverse destruction keeps this order too.
        scope_.reset();
    }
    // The fixture file as the sheet the program names sheetName.
    void Install(const std::string& fixture, const std::string& sheetName) const {
        // Without the overwrite option, copy_file reports an error when the target exists, so a
        // sheet could not be installed twice under one name.
        fs::copy_file(FixtureFile(fixture), root_ / "content" / "Resources" / "Data" / (sheetName + ".json"),
                      fs::copy_options::overwrite_existing);
    }
    void Write(const std::string& sheetName, const std::string& text) const {
        engine::files::WriteAllText(root_ / "content" / "Resources" / "Data" / (sheetName + ".json"), text);
    }
    engine::Settings& settings() const { return *settings_; }

private:
    // Must stay declared before root_, whose initialiser reads its path.
    test_support::TempFolder folder_{"fm-sheets"};
    fs::path root_ = folder_.path();
    std::shared_ptr<engine::Settings> settings_;
    std::unique_ptr<engine::ScopedSettings> scope_;
};

// ---- managers ----

class TownDataManager : public engine::ComponentT<TownDataManager, BaseDataManager> {
public:
    using BaseDataManager::OnShutdown;
};

class TownInitialiser : public engine::ComponentT<TownInitialiser, Quorvale::Initialiser> {
public:
    // Null until OnInitialise has run, so a test has to step a frame after adding the component.
    TownDataManager* dataManager = nullptr;

protected:
    void OnInitialise() override {
        Quorvale::Initialiser::OnInitialise();
        dataManager = AcquireManager<TownDataManager>();
    }
};

}  // namespace sheets_test
