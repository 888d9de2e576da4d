// Device quality settings: the row of the device model (or the fallback), stored preferences
// winning per setting, and the properties that apply and store at once.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/services/prefs.hpp"
#include "engine/core/services/quality.hpp"
#include "framework/data/quality/QualitySettingsManager.hpp"
#include "framework/data/sheets/DataStorage.hpp"
#include "tests/framework/data/sheets/test_support.hpp"
#include "tests/support/error_capture.hpp"
#include "tests/support/temp_folder.hpp"

namespace sheets_test {
namespace {

using Quorvale::Utilities::QualitySettings::DataStorageQualitySettings;
using Quorvale::Utilities::QualitySettings::QualitySettingsManager;

// Drives the device quality settings from a sheet in the content folder to the engine's current
// quality level. An initialiser acquires a data manager and then the quality manager, the sheet is
// loaded through the data manager, and SetupQualitySettings picks the row for the device model,
// lets stored preferences win over it and writes the result to the engine. The model, the sheet
// and the preferences have to be in place before the set-up that reads them. The engine's quality
// level is process-wide state, so the fixture resets it around each test.
class QualityDataManager : public engine::ComponentT<QualityDataManager, BaseUtilitiesDataManager> {};
class SecondDataManager : public engine::ComponentT<SecondDataManager, BaseUtilitiesDataManager> {};

class QualityInitialiser : public engine::ComponentT<QualityInitialiser, Quorvale::Initialiser> {
public:
    // Static, because AddComponent creates the initialiser without arguments. It has to be set
    // before that call, and TearDown clears it so that later tests get one data manager again.
    static inline bool twoDataManagers = false;
    QualityDataManager* dataManager = nullptr;
    QualitySettingsManager* quality = nullptr;

protected:
    // The data managers come first because the quality manager checks on activation that there is
    // exactly one. Acquired earlier, it would find none.
    void OnInitialise() override {
        Quorvale::Initialiser::OnInitialise();
        dataManager = AcquireManager<QualityDataManager>();
        if (twoDataManagers) AcquireManager<SecondDataManager>();
        quality = AcquireManager<QualitySettingsManager>();
    }
};

// Two rows that differ in every setting.
constexpr const char* kSheet = R"({"mapEntryList": [{"key": "Quorvale.Utilities.QualitySettings.DataStorageQualitySettings", "value": [
  {"_id": "Android Fallback Settings", "shadowQuality": "Disable", "anisotropicFiltering": "Disable", "antiAliasing": 0,
   "billboardsFaceCameraPosition": false, "blendWeights": "OneBone", "lodBias": 0.5, "maximumLodLevel": 1,
   "masterTextureLimit": 2, "maxQueuedFrames": 1, "particleRaycastBudget": 4, "pixelLightCount": 0,
   "realtimeReflectionProbes": false, "shadowDistance": 10, "shadowNearPlaneOffset": 1, "shadowProjection": "CloseFit",
   "shadowResolution": "Low", "softVegetation": false, "vSyncCount": 0},
  {"_id": "Pixel 7", "shadowQuality": "All", "anisotropicFiltering": "ForceEnable", "antiAliasing": 4,
   "billboardsFaceCameraPosition": true, "blendWeights": "FourBones", "lodBias": 2, "maximumLodLevel": 0,
   "masterTextureLimit": 0, "maxQueuedFrames": 2, "particleRaycastBudget": 1024, "pixelLightCount": 4,
   "realtimeReflectionProbes": true, "shadowDistance": 80, "shadowNearPlaneOffset": 2, "shadowProjection": "StableFit",
   "shadowResolution": "VeryHigh", "softVegetation": true, "vSyncCount": 1}]}]})";

class QualitySettingsTest : public Quorvale::testing::ExecutionTest {
protected:
    void SetUp() override {
        ExecutionTest::SetUp();
        engine::QualitySettings::Reset();
        RegisterDataSheetTypes();
        // Written before Start, which loads the sheet by this same name.
        content.Write("Quality Settings", kSheet);
    }
    void TearDown() override {
        QualityInitialiser::twoDataManagers = false;
        engine::QualitySettings::Reset();
        ExecutionTest::TearDown();
    }
    // Two frames are needed. The first lets the initialiser acquire its managers, and dataManager
    // is used straight after it; the second lets the requested sheet load finish, so that the rows
    // are there when the caller runs the set-up.
    QualitySettingsManager* Start(const std::string& model) {
        content.settings().Set("device.model", model);
        auto* initialiser = engine::SceneObject::Create("Initialiser")->AddComponent<QualityInitialiser>();
        Step();
        initialiser->dataManager->LoadApplicationDataStorage(nullptr, "Quality Settings");
        Step();
        return initialiser->quality;
    }

    ContentFolder content;
    test_support::TempFolder prefsFolder{"fm-quality-prefs"};
    // Declared after prefsFolder because it is built from that folder's path. Members are
    // destroyed in reverse order, so the store is gone before its folder.
    engine::ScopedPreferenceStore prefs{std::make_shared<engine::PreferenceStore>(prefsFolder.path())};
};

TEST_F(QualitySettingsTest, ListedModelsGetTheirRowOthersTheFallback) {
    struct Case {
        const char* model;
        const char* row;
        engine::ShadowResolution resolution;
        int antiAliasing;
    };
    // "pixel 7" differs from a listed model only in case and still gets the fallback row, so the
    // model must match exactly.
    for (const Case& c : {Case{"Pixel 7", "Pixel 7", engine::ShadowResolution::VeryHigh, 4},
                          Case{"Unknown Phone", "Android Fallback Settings", engine::ShadowResolution::Low, 0},
                          Case{"pixel 7", "Android Fallback Settings", engine::ShadowResolution::Low, 0}}) {
        SCOPED_TRACE(c.model);
        // Each model starts on a fresh runtime. Otherwise the managers of the previous case would
        // still be live when the next initialiser acquires its own.
        engine::Runtime::Reset();
        (void)Loop();
        Step();
        auto* quality = Start(c.model);
        ASSERT_NE(quality, nullptr);
        quality->SetupQualitySettings();
        EXPECT_EQ(quality->QualityDataIdForDevice(), c.row);
        const auto& level = engine::QualitySettings::Current();
        EXPECT_EQ(level.shadowResolution, c.resolution);
        EXPECT_EQ(level.antiAliasing, c.antiAliasing);
    }
}

TEST_F(QualitySettingsTest, EverySettingOfTheRowReachesTheEngine) {
    auto* quality = Start("Pixel 7");
    quality->SetupQualitySettings();
    const auto& l = engine::QualitySettings::Current();
    EXPECT_EQ(l.shadows, engine::ShadowQuality::All);
    EXPECT_EQ(l.anisotropicFiltering, engine::AnisotropicFiltering::ForceEnable);
    EXPECT_EQ(l.antiAliasing, 4);
    EXPECT_TRUE(l.billboardsFaceCameraPosition);
    EXPECT_EQ(l.blendWeights, engine::BlendWeights::FourBones);
    EXPECT_EQ(l.lodBias, 2.0f);
    EXPECT_EQ(l.maximumLODLevel, 0);
    EXPECT_EQ(l.masterTextureLimit, 0);
    EXPECT_EQ(l.maxQueuedFrames, 2);
    EXPECT_EQ(l.particleRaycastBudget, 1024);
    EXPECT_EQ(l.pixelLightCount, 4);
    EXPECT_TRUE(l.realtimeReflectionProbes);
    EXPECT_EQ(l.shadowDistance, 80.0f);
    EXPECT_EQ(l.shadowNearPlaneOffset, 2.0f);
    EXPECT_EQ(l.shadowProjection, engine::ShadowProjection::StableFit);
    EXPECT_EQ(l.shadowResolution, engine::ShadowResolution::VeryHigh);
    EXPECT_TRUE(l.softVegetation);
    // The sheet's two rows differ in every setting, so a value taken from the fallback row would
    // fail one of these checks.
    EXPECT_EQ(l.vSyncCount, 1);
    // The properties are what was written through them, not what the row set.
    EXPECT_EQ(quality->PixelLightCount(), 0);
}

TEST_F(QualitySettingsTest, StoredOverridesWinOverTheRow) {
    // Both preferences contradict the fallback row, which has shadows disabled and soft vegetation
    // off. An enum is stored by name and a flag as an integer, where 2 also counts as true.
    engine::Preferences::SetString("Shadows", "HardOnly");
    engine::Preferences::SetInt("Soft Vegetation", 2);
    auto* quality = Start("Unknown Phone");
    quality->SetupQualitySettings();
    // This refers to the engine's live level rather than a copy, so the checks further down see
    // later writes without fetching it again.
    const auto& l = engine::QualitySettings::Current();
    EXPECT_EQ(l.shadows, engine::ShadowQuality::HardOnly);
    EXPECT_TRUE(l.softVegetation);
    EXPECT_EQ(l.shadowResolution, engine::ShadowResolution::Low);  // from the fallback row

    // A write applies at once, is stored in its form, and outlives the next set-up.
    quality->SetLodBias(1.5f);
    EXPECT_EQ(l.lodBias, 1.5f);
    EXPECT_EQ(engine::Preferences::GetFloat("LOD Bias", 0.0f), 1.5f);
    quality->SetShadowResolution(engine::ShadowResolution::High);
    EXPECT_EQ(engine::Preferences::GetString("Shadow Resolution", ""), "High");
    quality->SetRealtimeReflectionProbes(true);
    EXPECT_EQ(engine::Preferences::GetInt("Realtime Reflection Probes", 0), 1);
    // The fallback row would put the LOD bias back to 0.5 and the shadow resolution back to Low.
    // The stored 1.5 and High must win on every set-up, not only on the first.
    quality->SetupQualitySettings();
    EXPECT_EQ(l.lodBias, 1.5f);
    EXPECT_EQ(l.shadowResolution, engine::ShadowResolution::High);
    EXPECT_EQ(quality->LodBias(), 1.5f);
}

TEST_F(QualitySettingsTest, BadNamesAndMissingRowsAreErrors) {
    engine::Preferences::SetString("Anisotropic Filtering", "enable");  // names are case-sensitive
    auto* quality = Start("Pixel 7");
    EXPECT_EQ(test_support::ErrorTextOf<sys::ArgumentException>([&] { quality->SetupQualitySettings(); }),
              "Requested value 'enable' was not found.");
    // The settings before it were applied, those after it were not.
    EXPECT_EQ(engine::QualitySettings::Current().shadows, engine::ShadowQuality::All);
    // The row asks for 4, so finding the default shows that the set-up stopped at the bad name.
    // This relies on SetUp having reset the level.
    EXPECT_EQ(engine::QualitySettings::Current().antiAliasing, engine::QualityLevel{}.antiAliasing);

    // The bad name has to go first, so that the second half can fail only for the missing row.
    engine::Preferences::DeleteKey("Anisotropic Filtering");
    // The sheet now lists only "Pixel 7". An unlisted model looks for the fallback row, which is
    // no longer there.
    content.Write("Quality Settings", R"({"mapEntryList": [{"key": "Quorvale.Utilities.QualitySettings.DataStorageQualitySettings", "value": [{"_id": "Pixel 7"}]}]})");
    engine::Runtime::Reset();
    (void)Loop();
    Step();
    auto* other = Start("Unknown Phone");
    EXPECT_THROW(other->SetupQualitySettings(), sys::KeyNotFoundException);
}

TEST_F(QualitySettingsTest, ActivationWantsExactlyOneDataManager) {
    QualityInitialiser::twoDataManagers = true;
    content.settings().Set("device.model", "Pixel 7");
    // Start is not used here, because it would go on to load a sheet through the data manager
    // after the activation has failed.
    engine::SceneObject::Create("Initialiser")->AddComponent<QualityInitialiser>();
    Step();
    ASSERT_FALSE(reports.empty());
    // The failure does not come out of Step as an exception. It arrives as a report, and the last
    // one is checked.
    EXPECT_NE(reports.back().find("COMPUTER SAYS NO: there should be one and only one data manager at this point in time"),
              std::string::npos);
}

}  // namespace
}  // namespace sheets_test
