// The quality-settings sheets served by row id through the utilities data manager.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/data/sheets/BaseUtilitiesDataManager.hpp"
#include "framework/data/sheets/DataStorage.hpp"
#include "tests/framework/data/sheets/test_support.hpp"
#include "tests/support/error_capture.hpp"

namespace sheets_test {
namespace {

using Quorvale::Utilities::QualitySettings::DataStorageQualitySettings;
using Quorvale::Utilities::QualitySettings::DataStorageShowSettingsToUser;

// Loads one quality-settings sheet into a data manager and reads it back through two getters that
// serve its rows keyed by id. The fixture builds the manager inside a scene, Load requests sheets
// and steps a frame, and the tests then compare keys, row identity and error texts. Both getters
// draw on the same sheet, so a single "Quality Settings" document feeds them both. The failure
// cases walk a shared table of getters and read each one twice, which also checks the state a
// failed read leaves behind.
class UtilitiesDataManager : public engine::ComponentT<UtilitiesDataManager, BaseUtilitiesDataManager> {};

class UtilitiesInitialiser : public engine::ComponentT<UtilitiesInitialiser, Quorvale::Initialiser> {
public:
    UtilitiesDataManager* dataManager = nullptr;

protected:
    void OnInitialise() override {
        Quorvale::Initialiser::OnInitialise();
        // Runs after the base class has initialised itself. Until this line the pointer is null,
        // and SetUp stops the test if it still is.
        dataManager = AcquireManager<UtilitiesDataManager>();
    }
};

class UtilitiesDataManagerTest : public Quorvale::testing::ExecutionTest {
protected:
    void SetUp() override {
        ExecutionTest::SetUp();
        RegisterDataSheetTypes();
        auto* initialiser = engine::SceneObject::Create("Initialiser")->AddComponent<UtilitiesInitialiser>();
        // The initialiser fills dataManager during this step, so the pointer is read after it and
        // not straight after AddComponent.
        Step();
        manager = initialiser->dataManager;
        ASSERT_NE(manager, nullptr);
    }

    // Loads the named application sheets, one frame.
    void Load(const std::vector<std::string>& sheetNames) {
        // Every sheet is requested before the single Step, so a longer list still costs one frame.
        for (const auto& name : sheetNames) manager->LoadApplicationDataStorage(nullptr, name);
        Step();
    }

    // Keys come back in the dictionary's own iteration order, unsorted, so the expected lists also
    // fix the order of the rows. An entry filed under a key other than its row's id is recorded as
    // a failure, but the walk goes on and the full key list is still compared.
    template <class T>
    static std::vector<std::string> Keys(const BaseUtilitiesDataManager::RowsById<T>& rows) {
        std::vector<std::string> keys;
        for (const auto& entry : rows) {
            EXPECT_EQ(entry.Value->id(), entry.Key);
            keys.push_back(entry.Key);
        }
        return keys;
    }

    static std::string ErrorOf(const std::function<void()>& call) {
        return test_support::ErrorTextOf<sys::ArgumentException>(call);
    }

    ContentFolder content;
    UtilitiesDataManager* manager = nullptr;
};

TEST_F(UtilitiesDataManagerTest, BothGettersServeTheirRowsByIdAndKeepTheFirstDictionary) {
    content.Install("sheet_quality_settings.json", "Quality Settings");
    Load({"Quality Settings"});

    const auto& quality = manager->QualitySettingsData();
    EXPECT_EQ(Keys(quality), (std::vector<std::string>{"Android Fallback Settings", "Pixel 7", "SM-A515F"}));
    // The rows are the sheet's own objects, not copies.
    EXPECT_EQ(quality["Pixel 7"], manager->GetApplicationDataStorage<DataStorageQualitySettings>()[1]);
    // Compares addresses, not contents: a second read has to return the same dictionary object, so
    // a reference taken earlier still refers to the current one.
    EXPECT_EQ(&manager->QualitySettingsData(), &quality);

    const auto& shown = manager->ShowSettingsToUserData();
    EXPECT_EQ(Keys(shown), (std::vector<std::string>{"Shadow Quality", "Anti Aliasing"}));
    EXPECT_EQ(&manager->ShowSettingsToUserData(), &shown);
    // "Pixel 7" is a valid id in the other dictionary, so the throw shows that the two getters do
    // not mix their rows.
    EXPECT_THROW(shown["Pixel 7"], sys::KeyNotFoundException);
}

// A failed read keeps nothing: the next read raises again instead of serving a half-filled
// dictionary, and a read after the missing sheet has arrived finds its rows.
struct Getter {
    const char* name;
    std::function<void(BaseUtilitiesDataManager&)> read;
    // Ends the message raised when no loaded sheet holds this row type.
    std::string className;
    // Has to be the id that the repeated-id test lists twice for this getter, because the expected
    // error text is built from it.
    std::string repeatedId;
};

const std::vector<Getter>& Getters() {
    static const std::vector<Getter> getters = {
        {"QualitySettingsData", [](BaseUtilitiesDataManager& m) { m.QualitySettingsData(); },
         "DataStorageQualitySettings", "Pixel 7"},
        {"ShowSettingsToUserData", [](BaseUtilitiesDataManager& m) { m.ShowSettingsToUserData(); },
         "DataStorageShowSettingsToUser", "Anti Aliasing"},
    };
    return getters;
}

TEST_F(UtilitiesDataManagerTest, ARepeatedIdIsTheDictionaryErrorOnEveryRead) {
    // In the first list "Pixel 7" comes back as the third row, after two good ones; in the second
    // list the repeat is already the second row. Both positions have to end in the same error.
    content.Write("Quality Settings", R"({"mapEntryList": [
        {"key": "Quorvale.Utilities.QualitySettings.DataStorageQualitySettings",
         "value": [{"_id": "Pixel 7"}, {"_id": "SM-A515F"}, {"_id": "Pixel 7"}]},
        {"key": "Quorvale.Utilities.QualitySettings.DataStorageShowSettingsToUser",
         "value": [{"_id": "Anti Aliasing"}, {"_id": "Anti Aliasing"}]}]})");
    Load({"Quality Settings"});
    // The sheet with repeated ids still loads and is stored as one file, so the error belongs to
    // the read and not to the load. Without this check a failed load would show up below as a
    // confusing "not found" text.
    ASSERT_EQ(manager->applicationDataByFileName.Count(), 1);
    for (const auto& getter : Getters()) {
        SCOPED_TRACE(getter.name);
        const std::string error =
            "An element with the same key already exists in the dictionary. Key name: '" + getter.repeatedId + "'";
        EXPECT_EQ(ErrorOf([&] { getter.read(*manager); }), error);
        EXPECT_EQ(ErrorOf([&] { getter.read(*manager); }), error);
    }
}

TEST_F(UtilitiesDataManagerTest, AReadBeforeTheSheetArrivedIsNotKept) {
    for (const auto& getter : Getters()) {
        SCOPED_TRACE(getter.name);
        const std::string error =
            "The data type you are looking for was not found in any of the application data sheets: " + getter.className;
        EXPECT_EQ(ErrorOf([&] { getter.read(*manager); }), error);
        EXPECT_EQ(ErrorOf([&] { getter.read(*manager); }), error);
    }
    content.Install("sheet_quality_settings.json", "Quality Settings");
    Load({"Quality Settings"});
    for (const auto& getter : Getters()) {
        SCOPED_TRACE(getter.name);
        // "(no error)" is the text for a call that returned normally.
        EXPECT_EQ(ErrorOf([&] { getter.read(*manager); }), "(no error)");
    }
    EXPECT_EQ(manager->QualitySettingsData().Count(), 3);
    EXPECT_EQ(manager->ShowSettingsToUserData().Count(), 2);
}

}  // namespace
}  // namespace sheets_test
