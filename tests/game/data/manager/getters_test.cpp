// The data manager's getters: one shared object per getter for the manager's life, the shaped
// contents, the rows of the active experiment variant, and the caches a variant activation drops.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/data/records/economy/DataStorageChestPurchase.hpp"
#include "game/data/records/economy/DataStorageEventCardPack.hpp"
#include "game/data/records/town/DataStorageCityLevel.hpp"
#include "tests/game/data/manager/test_support.hpp"
#include "tests/support/error_capture.hpp"

namespace Fennmoor::DataManagerTests {
namespace {

// Pins down how the data manager builds, shares and drops the objects behind its getters.
// GettersTest loads the main and spring event sheets once per test, then compares addresses to
// prove sharing, contents to prove shaping, and cache names to prove what a variant activation
// discards. GetterFaultsTest starts from a faulty sheet instead and follows what a getter leaves
// behind when it throws. Caches fill on reading, so the order of reads and activations inside a
// test matters.
std::string ErrorOf(const std::function<void()>& call) { return test_support::ErrorText(call); }

class GettersTest : public DataManagerTest {
protected:
    // The sheets are installed before the scene starts and the loads run. A failed assertion here
    // makes GoogleTest skip the test body, so the tests can use the manager without checking it
    // again.
    void SetUp() override {
        DataManagerTest::SetUp();
        content.InstallMainSheets();
        content.InstallEventSheets("spring");
        manager = StartScene();
        ASSERT_NE(manager, nullptr);
        Await(manager->LoadAssets(nullptr));
        Await(manager->LoadEventAssets("spring", nullptr));
        ASSERT_TRUE(manager->EventMetaDataLoaded());
    }

    // Every cached getter, as the address of what it hands out.
    std::vector<std::pair<std::string, std::function<const void*()>>> Getters() {
        // The lambdas copy this pointer, so they go on calling the same manager object whatever
        // scene is current.
        DataManager* m = manager;
        // Getters that return a reference are recorded by the address of the referred object.
        // Those that return a pointer-like handle are recorded through get(), because the handle
        // itself may be a fresh temporary while the object behind it stays the same. A list that
        // is rebuilt on each read, such as the loading tips, does not belong here.
        return {
            {"BuildingMap", [m] { return static_cast<const void*>(&m->BuildingMap()); }},
            {"BuildingIdList", [m] { return static_cast<const void*>(&m->BuildingIdList()); }},
            {"BuildingResourceMap", [m] { return static_cast<const void*>(&m->BuildingResourceMap()); }},
            {"BuildingClassMap", [m] { return static_cast<const void*>(&m->BuildingClassMap()); }},
            {"BuildingTypeClassMap", [m] { return static_cast<const void*>(&m->BuildingTypeClassMap()); }},
            {"DecorationMap", [m] { return static_cast<const void*>(&m->DecorationMap()); }},
            {"DecorationIdList", [m] { return static_cast<const void*>(&m->DecorationIdList()); }},
            {"CityLevelList", [m] { return static_cast<const void*>(&m->CityLevelList()); }},
            {"JunctionList", [m] { return static_cast<const void*>(&m->JunctionList()); }},
            {"JunctionData", [m] { return static_cast<const void*>(&m->JunctionData()); }},
            {"customProfile", [m] { return static_cast<const void*>(m->customProfile().get()); }},
            {"VehicleMap", [m] { return static_cast<const void*>(&m->VehicleMap()); }},
            {"ExplosionMap", [m] { return static_cast<const void*>(&m->ExplosionMap()); }},
            {"CashVanSpawnRulesData", [m] { return static_cast<const void*>(m->CashVanSpawnRulesData().get()); }},
            {"CashVanExchangeRates", [m] { return static_cast<const void*>(&m->CashVanExchangeRates()); }},
            {"MiniGameSounds", [m] { return static_cast<const void*>(&m->MiniGameSounds()); }},
            {"MusicAudioClipProperties", [m] { return static_cast<const void*>(&m->MusicAudioClipProperties()); }},
            {"MapData", [m] { return static_cast<const void*>(m->MapData().get()); }},
            {"IapMap", [m] { return static_cast<const void*>(&m->IapMap()); }},
            {"PurchaseMap", [m] { return static_cast<const void*>(&m->PurchaseMap()); }},
            {"ExchangeMap", [m] { return static_cast<const void*>(&m->ExchangeMap()); }},
            {"OfferMap", [m] { return static_cast<const void*>(&m->OfferMap()); }},
            {"LevelExperimentList", [m] { return static_cast<const void*>(&m->LevelExperimentList()); }},
            {"EventLevelExperimentList", [m] { return static_cast<const void*>(&m->EventLevelExperimentList()); }},
            {"CohortList", [m] { return static_cast<const void*>(&m->CohortList()); }},
            {"CardPackList", [m] { return static_cast<const void*>(&m->CardPackList()); }},
            {"CardPackMap", [m] { return static_cast<const void*>(&m->CardPackMap()); }},
            {"CardPurchaseList", [m] { return static_cast<const void*>(&m->CardPurchaseList()); }},
            {"CardPurchaseMap", [m] { return static_cast<const void*>(&m->CardPurchaseMap()); }},
            {"CardRankCompletionList", [m] { return static_cast<const void*>(&m->CardRankCompletionList()); }},
            {"RandomCardRarityList", [m] { return static_cast<const void*>(&m->RandomCardRarityList()); }},
            {"ChestPurchaseMap", [m] { return static_cast<const void*>(&m->ChestPurchaseMap()); }},
            {"PremiumPrizeMap", [m] { return static_cast<const void*>(&m->PremiumPrizeMap()); }},
            {"EventCardPackMap", [m] { return static_cast<const void*>(&m->EventCardPackMap()); }},
            {"Globals", [m] { return static_cast<const void*>(m->Globals().get()); }},
            {"AvailableCurrencies", [m] { return static_cast<const void*>(&m->AvailableCurrencies()); }},
            {"UnlockLevels", [m] { return static_cast<const void*>(&m->UnlockLevels()); }},
            {"LoadingScreens", [m] { return static_cast<const void*>(m->LoadingScreens().get()); }},
            {"AdvertPlatformData", [m] { return static_cast<const void*>(m->AdvertPlatformData().get()); }},
            {"NetworkErrorDataList", [m] { return static_cast<const void*>(&m->NetworkErrorDataList()); }},
            {"LocalNotificationData", [m] { return static_cast<const void*>(&m->LocalNotificationData()); }},
            {"EventLocalNotificationData", [m] { return static_cast<const void*>(&m->EventLocalNotificationData()); }},
            {"EventGlobals", [m] { return static_cast<const void*>(m->EventGlobals().get()); }},
            {"leaguePrizeList", [m] { return static_cast<const void*>(&m->leaguePrizeList()); }},
            {"leaguePrizeMap", [m] { return static_cast<const void*>(&m->leaguePrizeMap()); }},
            {"eventPrizeList", [m] { return static_cast<const void*>(&m->eventPrizeList()); }},
            {"prizeMap", [m] { return static_cast<const void*>(&m->prizeMap()); }},
            {"towerData", [m] { return static_cast<const void*>(&m->towerData()); }},
            {"urlData", [m] { return static_cast<const void*>(&m->urlData()); }},
            {"socialUrlData", [m] { return static_cast<const void*>(&m->socialUrlData()); }},
            {"EventChallengeData", [m] { return static_cast<const void*>(&m->EventChallengeData()); }},
            {"ChallengeNodeList", [m] { return static_cast<const void*>(&m->ChallengeNodeList()); }},
            {"ChallengeNodeMap", [m] { return static_cast<const void*>(&m->ChallengeNodeMap()); }},
            {"AchievementData", [m] { return static_cast<const void*>(&m->AchievementData()); }},
            {"MissionsMap", [m] { return static_cast<const void*>(&m->MissionsMap()); }},
            {"MissionsTriggersList", [m] { return static_cast<const void*>(&m->MissionsTriggersList()); }},
            {"RateGameTriggersList", [m] { return static_cast<const void*>(&m->RateGameTriggersList()); }},
            {"MotdDataList", [m] { return static_cast<const void*>(&m->MotdDataList()); }},
            {"TipMap", [m] { return static_cast<const void*>(&m->TipMap()); }},
            {"Onboarding", [m] { return static_cast<const void*>(m->Onboarding().get()); }},
            {"OnboardingGlobals", [m] { return static_cast<const void*>(m->OnboardingGlobals().get()); }},
            {"EventOnboarding", [m] { return static_cast<const void*>(m->EventOnboarding().get()); }},
            {"MiniGameData", [m] { return static_cast<const void*>(m->MiniGameData().get()); }},
            {"IapVariantSet", [m] { return static_cast<const void*>(&m->IapVariantSet()); }},
            {"PurchaseVariantSet", [m] { return static_cast<const void*>(&m->PurchaseVariantSet()); }},
            {"OfferVariantSet", [m] { return static_cast<const void*>(&m->OfferVariantSet()); }},
        };
    }

    // Flattens the offer map to "key/variant" in map order, so a default row of the starter offer
    // reads "starter/" and its cheap row "starter/cheap". The callers compare whole vectors, which
    // makes row order part of the check.
    std::vector<std::string> OfferRows() {
        std::vector<std::string> rows;
        for (const auto& entry : manager->OfferMap()) rows.push_back(entry.Key + "/" + entry.Value->variant);
        return rows;
    }

    DataManager* manager = nullptr;
};

// Reads every listed getter three times: once to record its address, once after all the others
// have run, and once after a scene change. A cache rebuilt by another getter or lost with the
// scene would show up as a different address.
TEST_F(GettersTest, EveryGetterHandsOutOneObjectForTheManagersLife) {
    auto getters = Getters();
    std::vector<const void*> first;
    for (auto& [name, read] : getters) {
        const void* object = nullptr;
        EXPECT_NO_THROW(object = read()) << name;
        // Without this check a getter that handed out null each time would pass the later address
        // comparisons.
        EXPECT_NE(object, nullptr) << name;
        // Pushed even after a throw or a null, so that position i in this list still belongs to
        // getter i in the loops below.
        first.push_back(object);
    }
    // Read again after all the others: nothing was rebuilt.
    for (std::size_t i = 0; i < getters.size(); ++i) {
        EXPECT_EQ(getters[i].second(), first[i]) << getters[i].first;
    }
    // The manager carries its caches into the next scene.
    engine::SceneObject::Create("Next")->AddComponent<DataInitialiser>();
    // Lets the new initialiser acquire the manager. The reads below still go through the old
    // pointer, so they also rely on the manager object itself surviving the change.
    Step();
    for (std::size_t i = 0; i < getters.size(); ++i) {
        EXPECT_EQ(getters[i].second(), first[i]) << getters[i].first;
    }
    EXPECT_TRUE(reports.empty());
}

// The expected numbers come from the installed sheets, so editing those sheets means revisiting
// them here.
TEST_F(GettersTest, ShapedContents) {
    EXPECT_EQ(manager->BuildingIdList().Count(), 2);
    EXPECT_EQ(manager->BuildingIdList()[1], "mill");
    // One map is keyed by building and the other by class: looking up the mill must lead to the
    // same entry as looking up its class, Industry.
    EXPECT_EQ(manager->BuildingTypeClassMap()["mill"], manager->BuildingClassMap()["Industry"]);
    const auto& resources = manager->BuildingResourceMap();
    ASSERT_EQ(resources.Count(), 3);
    EXPECT_EQ(resources["bran"].duration, 30);
    // Each building gets the first card purchase row of its rarity.
    EXPECT_EQ(manager->CardPurchaseMap()["bakery"]->increment, 1);
    EXPECT_EQ(manager->CardPurchaseMap()["mill"]->increment, 2);
    EXPECT_TRUE(manager->IsBuildingCurrency("mill"));
    EXPECT_FALSE(manager->IsBuildingCurrency("fountain"));
    EXPECT_TRUE(manager->IsDecorationCurrency("fountain"));
    EXPECT_TRUE(manager->AvailableCurrencies().Contains("xp"));
    EXPECT_EQ(manager->UnlockLevels()["events"], 5);
    EXPECT_EQ(manager->GetTriggersForMission("m1").Count(), 2);
    // A mission without triggers gives an empty list, not an error.
    EXPECT_EQ(manager->GetTriggersForMission("m9").Count(), 0);
    EXPECT_TRUE(manager->MiniGameSounds().ContainsKey(DataManager::SoundType::VehicleHorn));
    EXPECT_TRUE(manager->MusicAudioClipProperties().ContainsKey("theme_town"));
    EXPECT_EQ(manager->TipMap().Count(), 2);
    // Both records have a field of this name, with 1 in the onboarding one and 4 in the normal
    // one, so a getter that returned the wrong record would be noticed.
    EXPECT_EQ(manager->OnboardingGlobals()->unlockedJunctions, 1);
    EXPECT_EQ(manager->Globals()->unlockedJunctions, 4);
    EXPECT_EQ(manager->EventCardPackMap().Count(), 1);
    EXPECT_EQ(manager->ChestPurchaseMap()["chest_store_1"]->cost, 20);
    // Loading tips from the main text sheet, anew on each read.
    EXPECT_EQ(manager->LocalisationDataStorageMetagameLoadingList().Count(), 0);

    EXPECT_EQ(manager->MaximumCityLevel(), 2);
    EXPECT_EQ(manager->GetCityLevelXp(2), 250);
    // Level 2 is the highest in the sheet; asking for 3 throws and does not fall back to the last
    // level.
    EXPECT_THROW(manager->GetCityLevel(3), sys::KeyNotFoundException);
    EXPECT_EQ(manager->MaximumJunctionCount(), 2);

    // The result is either the name of the chest type or the text of the exception, so one table
    // covers packs that map to a chest and a pack that does not.
    struct ChestCase {
        const char* packId;
        const char* result;
    };
    const ChestCase chests[] = {
        {"pack_bronze", "Bronze"},
        {"pack_gold", "Gold"},
        {"pack_friend", "Unknown card rank: Friend"},
    };
    for (const ChestCase& c : chests) {
        std::string result;
        try {
            result = std::string(sys::EnumName(manager->GetChestType(Profile::Chest{c.packId})));
        } catch (const sys::InvalidOperationException& e) {
            result = e.what();
        }
        EXPECT_EQ(result, c.result) << c.packId;
    }
}

// Covers a build that fails halfway: the card purchase map must be kept whole or not at all. This
// is the opposite of the purchase map, which keeps its partial contents after a failure.
TEST_F(GettersTest, ABuildingWithoutACardShopRowKeepsNoPartOfTheCardPurchaseMap) {
    // The mill comes after the bakery, so a map kept before the throw would hold the bakery alone.
    auto& mill = const_cast<DataStorageBuilding&>(*manager->BuildingMap()["mill"]);
    mill.cardRarity = Rarity::Epic;
    // The second read is the real check: had the first kept a map holding only the bakery, this
    // one would return it without throwing.
    for (int read = 0; read < 2; ++read)
        EXPECT_EQ(test_support::ErrorTextOf<sys::InvalidOperationException>([&] { manager->CardPurchaseMap(); }),
                  "Cannot find card purchase data for building: mill")
            << "read " << read;
    // With the rarity back, the next read builds the map afresh and finds both buildings, which
    // shows that the earlier failures left nothing in the way.
    mill.cardRarity = Rarity::Rare;
    const auto& map = manager->CardPurchaseMap();
    EXPECT_EQ(map.Count(), 2);
    EXPECT_EQ(map["mill"]->increment, 2);
}

// The same getter gives 7 while onboarding is guided and 50 once it is done. The onboarding copy
// is checked after the second read, so the test requires it to be gone by then but does not settle
// whether the state change or the read removes it.
TEST_F(GettersTest, TheJunctionTuningFollowsTheGuidedOnboarding) {
    ASSERT_NE(onboarding, nullptr);
    ASSERT_TRUE(onboarding->Guided());
    EXPECT_EQ(manager->MiniGameData()->maxBonusPercentage, 7);
    EXPECT_TRUE(manager->IsCached("cachedOnboardingMiniGameData"));
    onboarding->SetCurrentState(OnboardingGuidedState::Done);
    EXPECT_EQ(manager->MiniGameData()->maxBonusPercentage, 50);
    EXPECT_FALSE(manager->IsCached("cachedOnboardingMiniGameData"));
}

// Variants are resolved per class of row. A class uses variant rows when exactly one active
// variant appears among its own rows; with none or several it uses its default rows.
TEST_F(GettersTest, AClassUsesTheRowsOfItsOneActiveVariantElseItsDefaultRows) {
    struct Activation {
        const char* activate;  // null: nothing more
        std::vector<std::string> offers;
    };
    // The steps share one manager, so activations add up. After "holiday" no active variant
    // matches an offer row and the defaults stay; "cheap" then matches alone and leaves one offer;
    // "bundle" makes two matches, so the defaults return even though "cheap" is still active.
    const std::vector<Activation> steps = {
        {nullptr, {"starter/", "weekend/"}},
        {"holiday", {"starter/", "weekend/"}},  // no offer row carries it
        {"cheap", {"starter/cheap"}},           // one offer variant active
        {"bundle", {"starter/", "weekend/"}},   // two offer variants active
    };
    for (const Activation& step : steps) {
        if (step.activate) manager->ActivateExperimentVariant(step.activate);
        EXPECT_EQ(OfferRows(), step.offers) << (step.activate ? step.activate : "(none)");
    }
    // Three ids for three activations: the null step adds nothing, and "holiday" counts although
    // no offer row carries it.
    EXPECT_EQ(manager->VariantIdList().Count(), 3);

    // The IAP rows carry only "cheap": that one is active alone among them.
    std::optional<std::string> variant;
    EXPECT_TRUE(manager->TryGetActiveIapVariant(variant));
    EXPECT_EQ(variant, "cheap");
    EXPECT_EQ(manager->IapMap().Count(), 1);
    EXPECT_EQ(manager->IapMap()["gems_small"]->variant, "cheap");
    // This overwrites the variant from the IAP query; here only the returned flag is checked, and
    // the row below shows which level data was chosen.
    EXPECT_TRUE(manager->TryGetActiveLevelVariant(variant));
    EXPECT_EQ(manager->LevelExperimentList()[0]->minimumLevel, 3);
    // Stops the test on a wrong count, because the next line indexes the first row.
    ASSERT_EQ(manager->CohortList().Count(), 1);
    EXPECT_EQ(manager->CohortList()[0]->animal, "owl");
}

// Splits the caches into those whose contents depend on the active variant and those that do not,
// then follows both groups through an activation, a repeated activation and a reset.
TEST_F(GettersTest, ActivatingAVariantDropsTheVariantDependentCachesOnly) {
    // Fills the caches first; otherwise the dropped ones would be absent after the activation for
    // the simple reason that they had not been built.
    for (auto& [name, read] : Getters()) read();
    const std::vector<std::string> dropped = {"cachedIapMap",      "cachedLevelExperimentList",
                                              "cachedEventLevelExperimentList", "cachedCohortList",
                                              "cachedOfferMap",    "cachedPurchaseMap",
                                              "cachedExchangeMap"};
    // The variant sets describe which variants the rows mention, not which are active, so they
    // outlast an activation. The exchange, level, event level and cohort sets have no entry of
    // their own in Getters and must be filled by other calls.
    const std::vector<std::string> kept = {"cachedIapVariantSet", "cachedPurchaseVariantSet", "cachedExchangeVariantSet",
                                           "cachedLevelVariantSet", "cachedEventLevelVariantSet", "cachedCohortVariantSet",
                                           "cachedOfferVariantSet", "cachedBuildingMap", "cachedCardPackList",
                                           "cachedGlobals", "cachedNetworkErrorDataList"};
    // The flag applies to the dropped group only; the kept group must be cached at every stage.
    const auto expectState = [&](bool droppedCached, const char* when) {
        for (const auto& name : dropped) EXPECT_EQ(manager->IsCached(name), droppedCached) << name << " " << when;
        for (const auto& name : kept) EXPECT_TRUE(manager->IsCached(name)) << name << " " << when;
    };
    expectState(true, "before");

    manager->ActivateExperimentVariant("cheap");
    expectState(false, "after activation");

    // Refills what the activation dropped, so that the repeated activation has something it could
    // wrongly discard.
    for (auto& [name, read] : Getters()) read();
    manager->ActivateExperimentVariant("cheap");  // already active
    expectState(true, "after activating again");

    manager->ResetExperiments();
    // A reset drops the same group as an activation does and leaves the kept group alone.
    expectState(false, "after reset");
    EXPECT_EQ(manager->VariantIdList().Count(), 1);
}

// Reading before the activation is the point: it caches the 100 percent row, which would still be
// returned afterwards if the activation did not drop that cache. The count stays at 1 because the
// variant row replaces the default row and is not added to it.
TEST_F(GettersTest, EventPricesFollowAVariantActivatedAfterTheirFirstRead) {
    ASSERT_EQ(manager->EventLevelExperimentList().Count(), 1);
    EXPECT_EQ(manager->EventLevelExperimentList()[0]->percentage, 100);
    manager->ActivateExperimentVariant("eventhalf");
    ASSERT_EQ(manager->EventLevelExperimentList().Count(), 1);
    EXPECT_EQ(manager->EventLevelExperimentList()[0]->percentage, 50);
}

// Derives from the plain data manager fixture, because each test here has to install its own
// faulty sheets before the scene starts.
class GetterFaultsTest : public DataManagerTest {};

TEST_F(GetterFaultsTest, AMapThatFailsWhileFillingKeepsWhatItHadAndRaisesOnce) {
    content.Install("dm_metadata_duplicate_purchase.json", "metadata_storage");
    DataManager* manager = StartScene();
    ASSERT_NE(manager, nullptr);
    Await(manager->LoadAssets(nullptr));

    // Only this first read throws. It meets the key gems_small a second time, in an exchange row,
    // after the IAP rows have gone in.
    EXPECT_EQ(ErrorOf([&] { manager->PurchaseMap(); }),
              "An element with the same key already exists in the dictionary. Key name: 'gems_small'");
    const auto& partial = manager->PurchaseMap();
    EXPECT_EQ(partial.Count(), 2);  // both IAP rows, then the refused exchange row
    // The partial map is now the cached one: further reads return the same object and do not try
    // to build it again.
    EXPECT_EQ(&manager->PurchaseMap(), &partial);

    // A class no sheet holds: the lookup's error, and nothing cached.
    EXPECT_EQ(ErrorOf([&] { manager->CityLevelList(); }),
              "The data type you are looking for was not found in any of the meta data sheets: DataStorageCityLevel");
    // Checked before and after the failing call, so the second check shows that the throw left no
    // empty list behind in the cache.
    EXPECT_FALSE(manager->IsCached("cachedCardPackList"));
    EXPECT_THROW(manager->CardPackList(), sys::ArgumentException);
    EXPECT_FALSE(manager->IsCached("cachedCardPackList"));
    // Sheets that failed to load are a usage error for their getters.
    EXPECT_EQ(ErrorOf([&] { manager->TipMap(); }), "The sheet TipDataStorage is not loaded");
}

}  // namespace
}  // namespace Fennmoor::DataManagerTests
