/*
 * Declares the manager that other game code asks for sheets, texts and record tables, and defines
 * the templates that pick rows by type and experiment variant. LoadAssets comes first and
 * LoadEventAssets adds one event's sheets; both return a handle at once, while the sheet fields
 * fill later. Separate flags therefore record that loading was started and that it has finished.
 * Getters that depend on experiment variants work from the set of active ids, and their caches are
 * cleared when that set grows.
 */
#pragma once
// The game's data manager: decides which sheets the game loads, in which order and under which
// names; keeps the sheets the framework's file-name dictionaries do not hold (onboarding, event,
// tips, localisation and the local copies the landing scene hands over); turns localisation keys
// into text for the whole game; and serves every record table through cached getters. A getter
// builds its result once and hands out the same object for as long as the manager lives.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/scene/component.hpp"
#include "engine/core/scene/ref.hpp"
#include "engine/lang/enum.hpp"
#include "engine/lang/errors.hpp"
#include "engine/lang/types.hpp"
#include "framework/collections/generic/Dictionary.hpp"
#include "framework/collections/generic/HashSet.hpp"
#include "framework/collections/generic/List.hpp"
#include "framework/core/logging/DebugManager.hpp"
#include "framework/data/localisation/ILocalisationConverter.hpp"
#include "framework/data/localisation/LocalisationDataStorage.hpp"
#include "framework/data/sheets/ApplicationDataStorage.hpp"
#include "framework/data/sheets/BaseUtilitiesDataManager.hpp"
#include "framework/data/sheets/MetaDataStorage.hpp"
#include "game/common/ChestType.hpp"
#include "game/common/IOnboardingManager.hpp"
#include "game/common/JunctionTypes.hpp"
#include "game/common/Profile.hpp"
#include "game/data/localisation/LocalisationDataStorageAreas.hpp"
#include "game/data/records/fwd.hpp"
#include "game/data/records/town/DataStorageBuilding.hpp"

namespace Quorvale::Utilities::AssetManagement {
// A declaration is enough here because the header only holds the mapping through a shared_ptr.
class AssetMapping;
}

namespace Fennmoor {

class MotdController;

// Through ILocalisationConverter other code can ask for texts and the language code without
// knowing this class. The sheets are scene components held by Ref, while the record rows are
// shared objects held by shared_ptr.
class DataManager : public engine::ComponentT<DataManager, Quorvale::DataManagement::BaseUtilitiesDataManager>,
                    public Quorvale::Localisation::ILocalisationConverter {
public:
    using ChestType = Fennmoor::ChestType;

    using MetaDataStorage = Quorvale::DataManagement::MetaDataStorage;
    using ApplicationDataStorage = Quorvale::DataManagement::ApplicationDataStorage;
    using LocalisationSheet = Quorvale::DataManagement::LocalisationDataStorage;
    // Rows by string key. The values are shared pointers, so copying a map copies the pointers and
    // not the rows.
    template <class T>
    using Map = Quorvale::Collections::Generic::Dictionary<std::string, std::shared_ptr<T>>;
    template <class T>
    using RowList = Quorvale::Collections::Generic::List<std::shared_ptr<T>>;
    using StringSet = Quorvale::Collections::Generic::HashSet<std::string>;
    using StringList = Quorvale::Collections::Generic::List<std::string>;
    using SoundType = MiniGame::MiniGameSceneSoundType;
    using ParameterMap = Quorvale::Collections::Generic::Dictionary<std::string, std::string>;

    // Being inline, this is a single string shared by every source file that includes the header.
    static inline const std::string LogCategory = "Fennmoor.DataManager";

    DataManager();
    DataManager(const DataManager& other);
    ~DataManager() override;

    // ---- loading ----
    // The main sheets under one group handle (finalised once every load has finished, whatever
    // its outcome); null, loading nothing, when they have been loaded already.
    std::shared_ptr<IHandle> LoadAssets(const std::shared_ptr<IHandle>& parentHandle);
    // The event's sheets, once per manager; null afterwards. An empty id loads nothing; an id
    // that is not made of letters, digits, "_" and "-" is refused (logged) and loads nothing.
    std::shared_ptr<IHandle> LoadEventAssets(const std::string& eventId, const std::shared_ptr<IHandle>& parentHandle);
    // Copies of the sheets that come with the application; they serve texts and network errors
    // until the downloaded sheets have loaded.
    void SetLocalApplicationData(const ApplicationDataStorage* dataStorage);
    // languageCode is written into the manager's copy of the sheet. A null sheet throws before
    // anything is changed.
    void SetLocalLocalisationData(const LocalisationSheet* dataStorage, const std::string& languageCode);
    // Destroys the onboarding sheet, unloads the main texts and drops the asset mapping.
    // LoadAssets may be called again afterwards.
    void UnloadAssets();

    // Whether an event id may become part of a sheet name: letters, digits, "_" and "-" only.
    static bool IsValidEventId(const std::string& eventId);

    // True once the main group has finished, whether or not each sheet succeeded. Test the sheet
    // itself for null before using it.
    bool LoadComplete() const noexcept { return loadComplete; }
    // All three event sheets that say so (meta data, localisation, application) have arrived.
    bool EventMetaDataLoaded() const noexcept { return eventMetaDataLoaded; }
    // True as soon as LoadEventAssets has accepted its one call, even for an empty or refused id.
    // Use EventMetaDataLoaded to learn whether the sheets are there.
    bool EventLoaded() const noexcept { return eventLoaded; }

    // Sheet properties; null while absent.
    MetaDataStorage* OnboardingMetaDataStorage() const noexcept { return onboardingMetaDataStorage.get(); }
    MetaDataStorage* EventOnboardingMetaDataStorage() const noexcept { return eventOnboardingMetaDataStorage.get(); }
    MetaDataStorage* EventMetaDataStorage() const noexcept { return eventMetaDataStorage.get(); }
    LocalisationSheet* EventLocalisationDataStorage() const noexcept { return eventLocalisationDataStorage.get(); }
    // Not counted in EventMetaDataLoaded, so this may be null while that is true.
    LocalisationSheet* PlatformEventLocalisationDataStorage() const noexcept {
        return platformEventLocalisationDataStorage.get();
    }
    // The sheet as a whole; to find rows by type, GetEventApplicationDataStorage searches the
    // sheets filed by event id.
    ApplicationDataStorage* EventApplicationDataStorage() const noexcept { return eventApplicationDataStorage.get(); }
    ApplicationDataStorage* TipDataStorage() const noexcept { return tipDataStorage.get(); }
    LocalisationSheet* LocalisationDataStorage() const noexcept { return localisationDataStorage.get(); }
    // Null when the platform's name could not be read or its sheet failed to load. Text lookup
    // then goes on to the main sheet.
    LocalisationSheet* PlatformLocalisationDataStorage() const noexcept {
        return platformLocalisationDataStorage.get();
    }
    // Still used after loading if the main localisation sheet is absent, so it is worth setting
    // even when a download is expected.
    LocalisationSheet* LocalLocalisationDataStorage() const noexcept { return localLocalisationDataStorage.get(); }
    ApplicationDataStorage* LocalApplicationDataStorage() const noexcept { return localApplicationDataStorage.get(); }

    // The guided first-time flow the scene acquired (found through ManagerBinding<IOnboardingManager>).
    IOnboardingManager* OnboardingManager() const noexcept { return dynamic_cast<IOnboardingManager*>(onboardingManager.get()); }
    // Null outside an activation, as the controller is made in OnActivate and released in
    // OnDeactivate. The return type is qualified because this method's name hides the class name
    // inside the manager.
    Fennmoor::MotdController* MotdController() const noexcept { return motdController.get(); }

    // ---- texts and asset names ----
    std::optional<std::string> ConvertLocalisationText(const std::optional<std::string>& key) override;
    // Tries the event sheets only, platform before general. It returns the key unchanged when no
    // event texts have arrived, so compare the result with the key to see whether a text was
    // found.
    std::optional<std::string> ConvertEventLocalisationText(const std::optional<std::string>& key);
    // The locale is asked once and its answer reused, unless that answer was empty.
    std::string LanguageCode() override;
    // The name the asset-name mapping ("data_assetmapping") gives for the parameters; empty when
    // its walk ends without an asset. "Asset mapping system is not initialised" before it has
    // loaded and after UnloadAssets.
    std::string GetAssetName(const ParameterMap& parameters) const;
    static ParameterMap GetDefaultAssetParameters() { return {}; }

    // Developer switch "Localisation/Mangle Text": mangles every text shown.
    bool mangleLocalisationText = false;
    static inline const Quorvale::DebugManager::OptionAttribute mangleLocalisationTextOption{"Localisation/Mangle Text"};

    // ---- getters: town, junction and traffic ----
    const Map<DataStorageBuilding>& BuildingMap();
    const StringList& BuildingIdList();
    // The resources are held by value, and Resource is nested in DataStorageBuilding. A nested
    // type cannot be declared ahead on its own, so this header includes that record's full
    // definition.
    const Quorvale::Collections::Generic::Dictionary<std::string, DataStorageBuilding::Resource>& BuildingResourceMap();
    const Map<DataStorageBuildingClass>& BuildingClassMap();
    const Map<DataStorageBuildingClass>& BuildingTypeClassMap();
    const Map<DataStorageDecoration>& DecorationMap();
    const StringList& DecorationIdList();
    const RowList<DataStorageCityLevel>& CityLevelList();
    const RowList<DataStorageJunction>& JunctionList();
    const RowList<DataStorageJunction>& JunctionData();
    // Handed out as a shared pointer: a caller that must hold the row for longer can copy the
    // pointer and so share its ownership.
    const std::shared_ptr<DataStorageCustomProfile>& customProfile();
    const Map<DataStorageVehicle>& VehicleMap();
    const Map<DataStorageExplosion>& ExplosionMap();
    const std::shared_ptr<DataStorageMiniGameNode>& MiniGameData();
    const std::shared_ptr<DataStorageCashVanSpawnRulesNode>& CashVanSpawnRulesData();
    const RowList<DataStorageCashVanExchangeRates>& CashVanExchangeRates();
    // Keyed by the sound enum and not by a string id, which is why the Map alias does not fit.
    const Quorvale::Collections::Generic::Dictionary<SoundType, std::shared_ptr<DataStorageMiniGameAudioProperties>>&
    MiniGameSounds();
    const Map<DataStorageMusicAudioProperties>& MusicAudioClipProperties();
    const std::shared_ptr<DataStorageMapNode>& MapData();

    // ---- getters: economy, cards and experiments ----
    const Map<DataStorageIap>& IapMap();
    const Map<DataStoragePurchase>& PurchaseMap();
    const Map<DataStorageExchange>& ExchangeMap();
    const Map<DataStorageOffer>& OfferMap();
    const RowList<DataStorageLevelExperiment>& LevelExperimentList();
    const RowList<DataStorageEventLevelExperiment>& EventLevelExperimentList();
    const RowList<DataStorageCohort>& CohortList();
    const RowList<DataStorageCardPack>& CardPackList();
    const Map<DataStorageCardPack>& CardPackMap();
    const RowList<DataStorageCardPurchase>& CardPurchaseList();
    const Map<DataStorageCardPurchase>& CardPurchaseMap();
    const RowList<DataStorageCardRankCompletion>& CardRankCompletionList();
    const RowList<DataStorageRandomCardRarity>& RandomCardRarityList();
    const Map<DataStorageChestPurchase>& ChestPurchaseMap();
    const Map<DataStoragePremiumPrize>& PremiumPrizeMap();
    const Map<DataStorageEventCardPack>& EventCardPackMap();

    // ---- getters: settings, events, guidance and meta features ----
    const std::shared_ptr<DataStorageGlobal>& Globals();
    const StringSet& AvailableCurrencies();
    const Quorvale::Collections::Generic::Dictionary<std::string, int>& UnlockLevels();
    const std::shared_ptr<DataStorageNodeLoadingScreens>& LoadingScreens();
    const std::shared_ptr<DataStorageAdvertPlatform>& AdvertPlatformData();
    // The cache behind this is also dropped when the main sheets finish loading, so fetch the list
    // again after that point.
    const RowList<DataStorageNetworkError>& NetworkErrorDataList();
    const Map<DataStorageLocalNotificationNode>& LocalNotificationData();
    const Map<DataStorageEventLocalNotificationNode>& EventLocalNotificationData();
    const std::shared_ptr<DataStorageEventGlobals>& EventGlobals();
    const RowList<DataStorageEventLeaguePrize>& leaguePrizeList();
    const Map<DataStorageEventLeaguePrize>& leaguePrizeMap();
    const RowList<DataStorageEventPrize>& eventPrizeList();
    const Map<DataStorageEventPrize>& prizeMap();
    const RowList<DataStorageTowerMenu>& towerData();
    const RowList<DataStorageURL>& urlData();
    const RowList<DataStorageSocialURL>& socialUrlData();
    const RowList<DataStorageEventChallengeNode>& EventChallengeData();
    const RowList<DataStorageChallengeNode>& ChallengeNodeList();
    const Map<DataStorageChallengeNode>& ChallengeNodeMap();
    const Map<DataStorageAchievementNode>& AchievementData();
    const Map<DataStorageMissions>& MissionsMap();
    const RowList<DataStorageMissionsTriggers>& MissionsTriggersList();
    const RowList<DataStorageRateGameTriggers>& RateGameTriggersList();
    const RowList<DataStorageMotd>& MotdDataList();
    const Map<DataStorageTip>& TipMap();
    const std::shared_ptr<DataStorageOnboarding>& Onboarding();
    const std::shared_ptr<DataStorageGlobal>& OnboardingGlobals();
    const std::shared_ptr<DataStorageEventOnboarding>& EventOnboarding();

    // ---- operations that build anew on every call ----
    template <class T>
    RowList<T> GetDataStorage() const {
        // Forwards to the same lookup that GetVariantSet and GetVariantList read their rows from.
        return GetMetaDataStorage<T>();
    }
    // Returns the rows of the first event sheet that has any of type T. Finding none is an
    // exception and not an empty list, so call it only for types the event is known to provide.
    template <class T>
    RowList<T> GetEventApplicationDataStorage() const;
    bool IsBuildingCurrency(const std::string& id);
    bool IsDecorationCurrency(const std::string& id);
    std::shared_ptr<DataStorageCityLevel> GetCityLevel(int level);
    int GetCityLevelXp(int level);
    int MaximumCityLevel();
    int MaximumJunctionCount();
    RowList<DataStorageMissionsTriggers> GetTriggersForMission(const std::string& missionId);
    ChestType GetPurchasedChestType(const std::string& id);
    // Bronze, Silver and Gold packs give the chest kind of the same name; other ranks are an error.
    ChestType GetChestType(const Profile::Chest& chest);
    RowList<LocalisationDataStorageMetagameLoading> LocalisationDataStorageMetagameLoadingList() const;
    RowList<LocalisationDataStorageMinigameLoading> LocalisationDataStorageMinigameLoadingList() const;

    // ---- experiment variants ----
    const StringSet& VariantIdList() const noexcept { return experimentVariantIdSet; }
    // Gathers the distinct variant names found in the rows of one type. TVariant needs a string
    // member named variant.
    template <class TVariant>
    StringSet GetVariantSet() const;
    const StringSet& IapVariantSet();
    const StringSet& PurchaseVariantSet();
    const StringSet& ExchangeVariantSet();
    const StringSet& LevelVariantSet();
    const StringSet& EventLevelVariantSet();
    const StringSet& CohortVariantSet();
    const StringSet& OfferVariantSet();
    // On success variantId holds the single active id that is also in testVariantSet. On failure
    // it is reset, so no earlier value is left in it.
    bool TryGetActiveVariant(std::optional<std::string>& variantId, const StringSet& testVariantSet) const;
    bool TryGetActiveIapVariant(std::optional<std::string>& variantId);
    bool TryGetActiveLevelVariant(std::optional<std::string>& variantId);
    // Picks the rows of one type for the active variant, or the default rows when no single
    // variant applies. Pass the set that belongs to TVariant, such as IapVariantSet for
    // DataStorageIap.
    template <class TVariant>
    RowList<TVariant> GetVariantList(const StringSet& testVariantSet) const;
    // Adds to the active ids and replaces none. Two active ids from the same test set make
    // TryGetActiveVariant answer false, and the default rows are used.
    void ActivateExperimentVariant(const std::string& id);
    void ResetExperiments();

    // Whether a getter's cache is filled (for diagnostics and tests), by the cache field's name.
    bool IsCached(const std::string& cacheName) const;

protected:
    void OnInitialise() override;
    // Can run more than once in the manager's life. firstActivation is only passed on to the base;
    // the onboarding lookup and the new controller happen each time.
    void OnActivate(bool firstActivation) override;
    void OnDeactivate() override;
    void OnShutdown() override;

private:
    // Called through a lambda that first checks that the manager still exists, since the group may
    // finish after it has gone.
    void OnLoadComplete();
    void Adopt(engine::Component& sheet);
    void DropVariantCaches();
    std::string MangleText(const std::string& key, const std::string& text) const;
    // The body is in the source file, so the template can only be used there. Another file calling
    // it would compile but fail to link unless that instantiation happened to exist.
    template <class TSheet>
    std::shared_ptr<IHandle> CloneSheet(const std::string& fileName, const std::shared_ptr<IHandle>& parentHandle,
                                        std::function<void(TSheet*)> onComplete, std::function<void()> onFailure);
    // Has to run after each write to eventSheetLoaded, as the flag is stored and not worked out on
    // reading.
    void UpdateEventMetaDataLoaded();

    // ---- state ----
    bool loaded = false;
    // Shared, so the mapping stays alive without keeping the storage sheet it was read from. Null
    // until that sheet arrives.
    std::shared_ptr<Quorvale::Utilities::AssetManagement::AssetMapping> assetMapping;
    bool eventLoaded = false;
    // Set when the event's localisation sheet arrives, not when it is requested. An empty string
    // means that event texts are not in use yet.
    std::string eventIdLoc;
    // The ids activated so far, from all experiments together. Intersecting with one table's
    // variant set picks out those that matter for that table.
    StringSet experimentVariantIdSet;

    // A Ref tests false once its object has been destroyed. UnloadAssets relies on this: it
    // destroys the sheet's object without clearing the field.
    engine::Ref<MetaDataStorage> onboardingMetaDataStorage;
    engine::Ref<MetaDataStorage> eventOnboardingMetaDataStorage;
    engine::Ref<MetaDataStorage> eventMetaDataStorage;
    engine::Ref<LocalisationSheet> eventLocalisationDataStorage;
    engine::Ref<LocalisationSheet> platformEventLocalisationDataStorage;
    engine::Ref<ApplicationDataStorage> eventApplicationDataStorage;
    engine::Ref<ApplicationDataStorage> tipDataStorage;
    engine::Ref<LocalisationSheet> localisationDataStorage;
    engine::Ref<LocalisationSheet> platformLocalisationDataStorage;
    // The copy given by SetLocalLocalisationData. Text lookup uses it before loading completes,
    // and afterwards if the main sheet is missing.
    engine::Ref<LocalisationSheet> localLocalisationDataStorage;
    engine::Ref<ApplicationDataStorage> localApplicationDataStorage;

    // Held as the manager base and cast back to IOnboardingManager on each read.
    engine::Ref<Quorvale::BaseManager> onboardingManager;
    std::shared_ptr<Fennmoor::MotdController> motdController;

    // Differs from loaded: that one is set when the requests have gone out, this one when the
    // whole group is done.
    bool loadComplete = false;
    bool eventMetaDataLoaded = false;
    // Outcomes of the three event sheets that make up EventMetaDataLoaded.
    enum EventSheet { EventMeta = 0, EventLocalisation = 1, EventApplication = 2 };
    // Each slot has three states: empty while the sheet is pending, false after a failure, true
    // after success. The size must match the EventSheet values, and a slot added here needs a load
    // that reports its outcome, or EventMetaDataLoaded would never turn true.
    std::optional<bool> eventSheetLoaded[3];

    // The key is the event id alone, for example "spring_2", and not the full sheet name.
    Quorvale::Collections::Generic::Dictionary<std::string, engine::Ref<ApplicationDataStorage>> eventApplicationByFileName;
    // Empty means that the locale has not been asked yet, or gave an empty code.
    std::string cachedLanguageCode;

    // ---- caches ----
    std::shared_ptr<StringList> cachedDecorationIdList;
    std::shared_ptr<StringList> cachedBuildingIdList;
    std::shared_ptr<Map<DataStorageEventLeaguePrize>> cachedLeaguePrizeMap;
    std::shared_ptr<RowList<DataStorageEventLeaguePrize>> cachedLeaguePrizeList;
    std::shared_ptr<RowList<DataStorageEventPrize>> cachedEventPrizeList;
    std::shared_ptr<Map<DataStorageEventPrize>> cachedPrizeMap;
    std::shared_ptr<Map<DataStorageEventCardPack>> cachedEventCardPackMap;
    std::shared_ptr<Map<DataStoragePremiumPrize>> cachedPremiumPrizeMap;
    // This and the six sets after it survive DropVariantCaches, because they hold every variant
    // named in the rows and not just the active ones.
    std::shared_ptr<StringSet> cachedIapVariantSet;
    std::shared_ptr<StringSet> cachedPurchaseVariantSet;
    std::shared_ptr<StringSet> cachedExchangeVariantSet;
    std::shared_ptr<StringSet> cachedLevelVariantSet;
    std::shared_ptr<StringSet> cachedEventLevelVariantSet;
    std::shared_ptr<StringSet> cachedCohortVariantSet;
    std::shared_ptr<StringSet> cachedOfferVariantSet;
    // Depends on the active variants. A new cache of this kind must also be added to
    // DropVariantCaches, or it would keep serving the old variant's rows.
    std::shared_ptr<Map<DataStorageIap>> cachedIapMap;
    std::shared_ptr<RowList<DataStorageLevelExperiment>> cachedLevelExperimentList;
    std::shared_ptr<RowList<DataStorageEventLevelExperiment>> cachedEventLevelExperimentList;
    std::shared_ptr<RowList<DataStorageCohort>> cachedCohortList;
    std::shared_ptr<Map<DataStorageChestPurchase>> cachedChestPurchaseMap;
    // Dropped on a variant change as well, together with cachedExchangeMap below;
    // cachedChestPurchaseMap above is not.
    std::shared_ptr<Map<DataStoragePurchase>> cachedPurchaseMap;
    std::shared_ptr<Map<DataStorageExchange>> cachedExchangeMap;
    std::shared_ptr<Map<DataStorageDecoration>> cachedDecorationMap;
    std::shared_ptr<Map<DataStorageBuilding>> cachedBuildingMap;
    std::shared_ptr<Quorvale::Collections::Generic::Dictionary<std::string, DataStorageBuilding::Resource>> cachedBuildingResourceMap;
    std::shared_ptr<Map<DataStorageBuildingClass>> cachedBuildingClassMap;
    std::shared_ptr<Map<DataStorageBuildingClass>> cachedBuildingTypeClassMap;
    std::shared_ptr<Map<DataStorageMissions>> cachedMissionsMap;
    std::shared_ptr<RowList<DataStorageRateGameTriggers>> cachedRateGameTriggersList;
    std::shared_ptr<RowList<DataStorageMissionsTriggers>> cachedMissionsTriggersList;
    std::shared_ptr<RowList<DataStorageJunction>> cachedJunctionList;
    std::shared_ptr<StringSet> cachedAvailableCurrencies;
    std::shared_ptr<DataStorageEventGlobals> cachedEventGlobals;
    std::shared_ptr<DataStorageGlobal> cachedGlobals;
    std::shared_ptr<DataStorageCustomProfile> cachedCustomProfile;
    std::shared_ptr<DataStorageEventOnboarding> cachedEventOnboarding;
    std::shared_ptr<DataStorageOnboarding> cachedOnboarding;
    std::shared_ptr<DataStorageNodeLoadingScreens> cachedLoadingScreens;
    std::shared_ptr<Map<DataStorageTip>> cachedTipMap;
    std::shared_ptr<Quorvale::Collections::Generic::Dictionary<std::string, int>> cachedUnlockLevels;
    std::shared_ptr<DataStorageGlobal> cachedOnboardingGlobals;
    std::shared_ptr<RowList<DataStorageSocialURL>> cachedSocialUrlData;
    std::shared_ptr<RowList<DataStorageURL>> cachedUrlData;
    std::shared_ptr<RowList<DataStorageTowerMenu>> cachedtowerMenuData;
    std::shared_ptr<RowList<DataStorageJunction>> cachedJunctionData;
    std::shared_ptr<RowList<DataStorageCityLevel>> cachedCityLevelList;
    std::shared_ptr<RowList<DataStorageCardPack>> cachedCardPackList;
    std::shared_ptr<RowList<DataStorageCardPurchase>> cachedCardPurchaseList;
    std::shared_ptr<RowList<DataStorageCardRankCompletion>> cachedCardRankCompletionList;
    std::shared_ptr<Map<DataStorageCardPurchase>> cachedCardPurchaseMap;
    std::shared_ptr<Map<DataStorageCardPack>> cachedCardPackMap;
    std::shared_ptr<RowList<DataStorageRandomCardRarity>> cachedRandomCardRarityList;
    std::shared_ptr<Map<DataStorageVehicle>> cachedVehicleMap;
    std::shared_ptr<Map<DataStorageExplosion>> cachedExplosionMap;
    std::shared_ptr<DataStorageMiniGameNode> cachedMiniGameData;
    // Same row type as cachedMiniGameData but a field of its own, so filling one leaves the other
    // untouched. IsCached reports on the two separately.
    std::shared_ptr<DataStorageMiniGameNode> cachedOnboardingMiniGameData;
    std::shared_ptr<RowList<DataStorageChallengeNode>> cachedChallengeNodeList;
    std::shared_ptr<Map<DataStorageChallengeNode>> cachedChallengeNodeMap;
    std::shared_ptr<RowList<DataStorageEventChallengeNode>> cachedEventChallengeData;
    std::shared_ptr<Map<DataStorageAchievementNode>> cachedAchievementData;
    std::shared_ptr<DataStorageMapNode> cachedMapData;
    std::shared_ptr<DataStorageAdvertPlatform> cachedAdvertPlatformData;
    std::shared_ptr<Map<DataStorageEventLocalNotificationNode>> cachedEventLocalNotificationData;
    std::shared_ptr<Map<DataStorageLocalNotificationNode>> cachedLocalNotificationData;
    std::shared_ptr<RowList<DataStorageMotd>> cachedMotdDataList;
    // Belongs to the variant-dependent caches too, although it stands apart from them here.
    std::shared_ptr<Map<DataStorageOffer>> cachedOfferMap;
    // Cleared in OnLoadComplete, so that errors read from the local copy give way to the loaded
    // ones.
    std::shared_ptr<RowList<DataStorageNetworkError>> cachedNetworkErrorDataList;
    std::shared_ptr<Map<DataStorageMusicAudioProperties>> cachedMusicAudioClipProperties;
    std::shared_ptr<Quorvale::Collections::Generic::Dictionary<SoundType, std::shared_ptr<DataStorageMiniGameAudioProperties>>>
        cachedMiniGameSounds;
    std::shared_ptr<DataStorageCashVanSpawnRulesNode> cachedCashVanSpawnRulesData;
    std::shared_ptr<RowList<DataStorageCashVanExchangeRates>> cachedCashVanExchangeRates;
};

// ---- templates ----

template <class T>
DataManager::RowList<T> DataManager::GetEventApplicationDataStorage() const {
    for (const auto& entry : eventApplicationByFileName) {
        const engine::Ref<ApplicationDataStorage>& sheet = entry.Value;
        // Passes over a sheet that has been destroyed since it was filed, or that has no asset to
        // read from.
        if (!sheet || !sheet->asset) continue;
        auto rows = sheet->template GetDataStorage<T>();
        // An empty result only means that this sheet lacks the type, so the search moves on to the
        // next one.
        if (rows.Count() > 0) return rows;
    }
    throw sys::ArgumentException("The data type you are looking for was not found in any of the application data sheets: " +
                                 std::string(sys::TypeOf<T>().Name()));
}

template <class TVariant>
DataManager::StringSet DataManager::GetVariantSet() const {
    StringSet variants;
    for (const auto& row : GetMetaDataStorage<TVariant>()) {
        // Rows with an empty variant are the defaults and name no variant. From rows marked "",
        // "a", "a" and "b" the set is {a, b}.
        if (row && !row->variant.empty()) variants.Add(row->variant);
    }
    return variants;
}

template <class TVariant>
DataManager::RowList<TVariant> DataManager::GetVariantList(const StringSet& testVariantSet) const {
    std::optional<std::string> experimentId;
    // When this is true experimentId holds a value, which is what allows it to be dereferenced in
    // the loop below.
    const bool inExperiment = TryGetActiveVariant(experimentId, testVariantSet);
    RowList<TVariant> taken;
    for (const auto& row : GetMetaDataStorage<DataStorageVariant>()) {
        // The rows are read by their common variant type, so those of other tables turn up as
        // well. The cast gives null for them and they are skipped.
        auto typed = std::dynamic_pointer_cast<TVariant>(row);
        if (!typed) continue;
        // It is one or the other, without mixing. For rows marked "", "a" and "b" with "a" active,
        // only the "a" row is taken; with no single active variant, only the unmarked one. A
        // variant must therefore supply every row its table needs, because missing ones are not
        // filled in from the defaults.
        if (inExperiment ? typed->variant == *experimentId : typed->variant.empty()) taken.Add(typed);
    }
    return taken;
}

}  // namespace Fennmoor


