/*
 * Points the engine's settings at a temporary content tree and runs a small scene in which the
 * data manager and an onboarding double are acquired. A test puts sheet files in place through
 * content, calls StartScene, then starts a load and passes its handle to Await, which steps frames
 * until the load is over. A file has to be installed, or removed, before the load that asks for
 * it. The settings apply while the fixture's GameContent lives, and values cached from them are
 * dropped when it is built and when it goes.
 */
#pragma once
// Shared pieces of the data manager tests: a content folder of the test's own into which the
// hand-written fixture sheets are copied under the names the game asks for, a build
// configuration naming the platform, and a scene initialiser that acquires the game's data
// manager the way the common initialiser does.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "tests/support/source_dir.hpp"
#include "engine/core/services/application.hpp"
#include "engine/core/content/files.hpp"
#include "engine/core/services/log.hpp"
#include "engine/core/scene/object.hpp"
#include "framework/core/application/ApplicationHelper.hpp"
#include "framework/core/application/Locale.hpp"
#include "framework/core/managers/Initialiser.hpp"
#include "framework/data/sheets/DataStorage.hpp"
#include "game/common/MetaTypes.hpp"
#include "game/data/localisation/LocalisationDataStorageAreas.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/data/records/MetaRecordTypes.hpp"
#include "game/data/records/RecordTypes.hpp"
#include "game/data/records/economy/DataStorageBaseCardPack.hpp"
#include "game/data/records/economy/DataStorageBaseLevelExperiment.hpp"
#include "game/data/records/economy/DataStorageCardPack.hpp"
#include "game/data/records/economy/DataStorageCardPurchase.hpp"
#include "game/data/records/economy/DataStorageCardRankCompletion.hpp"
#include "game/data/records/economy/DataStorageChestPurchase.hpp"
#include "game/data/records/economy/DataStorageCohort.hpp"
#include "game/data/records/economy/DataStorageEventCardPack.hpp"
#include "game/data/records/economy/DataStorageEventLevelExperiment.hpp"
#include "game/data/records/economy/DataStorageExchange.hpp"
#include "game/data/records/economy/DataStorageIap.hpp"
#include "game/data/records/economy/DataStorageLevelExperiment.hpp"
#include "game/data/records/economy/DataStorageOffer.hpp"
#include "game/data/records/economy/DataStoragePremiumPrize.hpp"
#include "game/data/records/economy/DataStoragePurchase.hpp"
#include "game/data/records/economy/DataStorageRandomCardRarity.hpp"
#include "game/data/records/economy/DataStorageVariant.hpp"
#include "game/data/records/event/DataStorageEventGlobals.hpp"
#include "game/data/records/event/DataStorageEventLeaguePrize.hpp"
#include "game/data/records/event/DataStorageEventPrize.hpp"
#include "game/data/records/event/DataStorageSocialURL.hpp"
#include "game/data/records/event/DataStorageTowerMenu.hpp"
#include "game/data/records/event/DataStorageURL.hpp"
#include "game/data/records/guidance/DataStorageEventOnboarding.hpp"
#include "game/data/records/guidance/DataStorageOnboarding.hpp"
#include "game/data/records/guidance/DataStorageTip.hpp"
#include "game/data/records/metagame/DataStorageAchievementNode.hpp"
#include "game/data/records/metagame/DataStorageBaseChallengeNode.hpp"
#include "game/data/records/metagame/DataStorageChallengeNode.hpp"
#include "game/data/records/metagame/DataStorageEventChallengeNode.hpp"
#include "game/data/records/metagame/DataStorageMissions.hpp"
#include "game/data/records/metagame/DataStorageMissionsTriggers.hpp"
#include "game/data/records/metagame/DataStorageMotd.hpp"
#include "game/data/records/metagame/DataStorageRateGameTriggers.hpp"
#include "game/data/records/settings/DataStorageAdvertPlatform.hpp"
#include "game/data/records/settings/DataStorageEventLocalNotificationNode.hpp"
#include "game/data/records/settings/DataStorageFeatureUnlockLevels.hpp"
#include "game/data/records/settings/DataStorageGlobal.hpp"
#include "game/data/records/settings/DataStorageLocalNotificationNode.hpp"
#include "game/data/records/settings/DataStorageNetworkError.hpp"
#include "game/data/records/settings/DataStorageNodeLoadingScreens.hpp"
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
#include "tests/game/data/onboarding_double.hpp"

#include "tests/framework/core/execution/test_support.hpp"
#include "tests/support/temp_folder.hpp"

namespace Fennmoor::DataManagerTests {

namespace fs = std::filesystem;

// A content folder and a data folder of the test's own, with an Android build configuration.
class GameContent {
public:
    // The folders come first because the configuration file and the later sheet copies are written
    // into them.
    GameContent() {
        fs::create_directories(root_ / "content" / "Resources" / "Data");
        fs::create_directories(root_ / "content" / "Resources" / "Configuration");
        fs::create_directories(root_ / "data");
        // The platform set here belongs with the _android names under which the platform texts are
        // installed; changing one calls for changing the other.
        engine::files::WriteAllText(root_ / "content" / "Resources" / "Configuration" / "AppConfig.json",
                                    R"({"CurrentPlatform": 2, "CurrentPlatformIndex": 2, "CurrentPlatformName": "Android"})");
        // The lookup passed in answers nothing for every name, which leaves the two values set
        // below.
        settings_ = std::make_shared<engine::Settings>([](const std::string&) { return std::nullopt; });
        settings_->Set("content", (root_ / "content").string());
        settings_->Set("data", (root_ / "data").string());
        scope_ = std::make_unique<engine::ScopedSettings>(settings_);
        // Reset after the new settings are in force, so whatever is cached next is read from this
        // folder and not kept from an earlier test.
        Quorvale::ApplicationHelper::ResetCache();
        Quorvale::Locale::ResetCache();
    }
    ~GameContent() {
        // Ended by hand because members are destroyed after this body. The caches would otherwise
        // be reset while the settings still pointed at this folder, and could be filled from it
        // again.
        scope_.reset();
        Quorvale::ApplicationHelper::ResetCache();
        Quorvale::Locale::ResetCache();
    }
    // The fixture file as the sheet the game names sheetName.
    void Install(const std::string& fixture, const std::string& sheetName) const {
        // The fixture in the source tree is only read; tests change or delete the copy.
        // Overwriting lets a sheet be installed again under a name already taken, where copy_file
        // would otherwise fail.
        fs::copy_file(fs::path(fm_support::SourceDir()) / "tests/game/data/fixtures" / fixture,
                      root_ / "content" / "Resources" / "Data" / (sheetName + ".json"),
                      fs::copy_options::overwrite_existing);
    }
    // Every main sheet, each from its own fixture.
    void InstallMainSheets() const {
        // These nine names are the ones the main load asks for, so a sheet added to that load
        // needs a line here. A test that wants one missing installs all of them and then deletes
        // its file.
        Install("dm_assetmapping.json", "data_assetmapping");
        Install("dm_metadata_storage.json", "metadata_storage");
        Install("dm_onboarding_metadata.json", "onboarding_metadata_storage");
        Install("dm_event_onboarding.json", "event_onboarding_metadata_storage");
        Install("dm_data_application.json", "data_application");
        Install("dm_data_application_fetched.json", "data_application_fetched");
        Install("dm_loc_main.json", "localisationdata_storage");
        Install("dm_loc_platform.json", "localisationdata_storage_android");
        Install("dm_tips.json", "data_tips");
    }
    void InstallEventSheets(const std::string& eventId) const {
        // The id ends up in the file name as it is: spring gives
        // metadata_storage_event_spring.json. For the platform texts the id follows the platform,
        // as in localisationdata_storage_android_event_spring.
        Install("dm_event_meta.json", "metadata_storage_event_" + eventId);
        Install("dm_loc_event.json", "localisationdata_storage_event_" + eventId);
        Install("dm_loc_platform_event.json", "localisationdata_storage_android_event_" + eventId);
        Install("dm_event_application.json", "data_application_event_" + eventId);
    }
    const fs::path& root() const { return root_; }

private:
    // Declared first because root_ is taken from it. Members are destroyed in reverse order, so
    // the folder outlasts the settings that refer to it.
    test_support::TempFolder folder_{"fm-datamanager"};
    fs::path root_ = folder_.path();
    std::shared_ptr<engine::Settings> settings_;
    std::unique_ptr<engine::ScopedSettings> scope_;
};

class DataInitialiser : public engine::ComponentT<DataInitialiser, Quorvale::Initialiser> {
public:
    // Both pointers stay null until OnInitialise has run, and this component does not delete what
    // they point to.
    DataManager* dataManager = nullptr;
    DataTests::OnboardingManagerDouble* onboardingManager = nullptr;

protected:
    void OnInitialise() override {
        // The base class initialises first, before any manager is acquired.
        Quorvale::Initialiser::OnInitialise();
        // Acquired ahead of the onboarding double, so the data manager must cope with its partner
        // arriving later.
        dataManager = AcquireManager<DataManager>();
        onboardingManager = AcquireManager<DataTests::OnboardingManagerDouble>();
    }
};

// The content folder is a member, so it is ready before SetUp and lasts until after TearDown.
// Sheets can therefore be installed before the scene exists, and they remain readable while it is
// torn down.
class DataManagerTest : public Quorvale::testing::ExecutionTest {
protected:
    void SetUp() override {
        ExecutionTest::SetUp();
    }

    DataManager* StartScene() {
        auto* initialiser = engine::SceneObject::Create("Initialiser")->AddComponent<DataInitialiser>();
        // The managers are acquired during this frame; without it both pointers read below would
        // still be null. Callers check the returned manager before using it.
        Step();
        onboarding = initialiser->onboardingManager;
        return initialiser->dataManager;
    }

    // Frames until the handle has finalised (a null handle has nothing to wait for).
    void Await(const std::shared_ptr<DataManager::IHandle>& handle) {
        // The limit of 20 frames turns a load that does not end into a failed assertion instead of
        // a hang. A null handle passes without stepping a frame, so a test that needs the load to
        // have started checks the handle itself.
        for (int frame = 0; handle && !handle->Finalised() && frame < 20; ++frame) Step();
        if (handle) {
            // A fatal assertion leaves only this function, so the calling test goes on with its
            // next line.
            ASSERT_TRUE(handle->Finalised());
        }
    }

    // The sheets the landing scene carries, as copies of templates made from the fixtures.
    void HandOverLocalCopies(DataManager& manager, const std::string& languageCode = "en-GB") {
        // Neither name is among those the main or event loads ask for, so these files do not get
        // mixed up with downloaded sheets.
        content.Install("dm_local_application.json", "local_application");
        content.Install("dm_loc_local.json", "local_localisation");
        engine::SceneObject* application = DataManager::ApplicationDataStorage::LoadAssetTemplate("local_application");
        engine::SceneObject* texts = DataManager::LocalisationSheet::LoadAssetTemplate("local_localisation");
        manager.SetLocalApplicationData(application->GetComponent<DataManager::ApplicationDataStorage>());
        // The code passed here is what the manager's local sheet then reports as its language.
        manager.SetLocalLocalisationData(texts->GetComponent<DataManager::LocalisationSheet>(), languageCode);
        // The templates are gone on return, so any local text a test reads afterwards has to come
        // from the manager's own sheets.
        engine::DestroyImmediate(application);
        engine::DestroyImmediate(texts);
    }

    GameContent content;
    DataTests::OnboardingBinding onboardingBinding;
    // Null until StartScene has run; the scene's initialiser supplies it.
    DataTests::OnboardingManagerDouble* onboarding = nullptr;
};

}  // namespace Fennmoor::DataManagerTests
