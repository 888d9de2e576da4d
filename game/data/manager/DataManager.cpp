#include "game/data/manager/DataManager.hpp"

#include <cctype>

#include "engine/core/exception_report.hpp"
#include "engine/core/object.hpp"
#include "engine/core/transform.hpp"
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

namespace Fennmoor {

using Quorvale::DebugLogging;
using Quorvale::DefaultAsynchronousOperation;
using Quorvale::IError;
using Quorvale::Collections::Generic::Dictionary;

namespace {

std::string LowerCase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// A sheet property that a getter needs; absent is a usage error.
template <class TSheet>
TSheet& Require(const engine::Ref<TSheet>& sheet, const char* propertyName) {
    if (!sheet) throw sys::InvalidOperationException(std::string("The sheet ") + propertyName + " is not loaded");
    return *sheet.get();
}

// Maps are stored before they are filled: a fault while filling reaches the caller, and later
// reads see the map as far as it was filled.
template <class TMap, class TRows, class TKey>
const TMap& FillMap(std::shared_ptr<TMap>& cache, TRows&& rows, TKey&& keyOf) {
    if (cache) return *cache;
    cache = std::make_shared<TMap>();
    for (const auto& row : rows()) {
        if (!row) continue;
        cache->Add(keyOf(*row), row);
    }
    return *cache;
}

template <class TList, class TRows>
const TList& FillList(std::shared_ptr<TList>& cache, TRows&& rows) {
    if (!cache) cache = std::make_shared<TList>(rows());
    return *cache;
}

template <class T, class TRows>
const std::shared_ptr<T>& FillSingle(std::shared_ptr<T>& cache, TRows&& row) {
    if (!cache) cache = row();
    return cache;
}

[[noreturn]] void ThrowCount(const char* what, int count) {
    throw sys::InvalidOperationException(std::string("There must be exactly 1 ") + what + " entry (currently " +
                                         std::to_string(count) + ")");
}

}  // namespace

DataManager::DataManager() = default;
DataManager::DataManager(const DataManager& other) : engine::ComponentT<DataManager, BaseUtilitiesDataManager>(other) {}
DataManager::~DataManager() = default;

// ---------------------------------------------------------------- life cycle

void DataManager::OnInitialise() {
    BaseUtilitiesDataManager::OnInitialise();
    experimentVariantIdSet = StringSet();
}

void DataManager::OnActivate(bool firstActivation) {
    BaseUtilitiesDataManager::OnActivate(firstActivation);
    onboardingManager = dynamic_cast<Quorvale::BaseManager*>(
        Quorvale::ManagerBinding<IOnboardingManager>::Get(*Initialiser()));
    motdController = CreateManagedObject<Fennmoor::MotdController>();
}

void DataManager::OnDeactivate() {
    motdController = nullptr;
    BaseUtilitiesDataManager::OnDeactivate();
}

void DataManager::OnShutdown() {
    UnloadAssets();
    BaseUtilitiesDataManager::OnShutdown();
}

void DataManager::UnloadAssets() {
    if (onboardingMetaDataStorage) {
        onboardingMetaDataStorage->Unload();
        engine::Destroy(&onboardingMetaDataStorage->sceneObject());
    }
    if (localisationDataStorage) localisationDataStorage->Unload();
    assetMapping = nullptr;
    loaded = false;
}

// ---------------------------------------------------------------- loading

void DataManager::Adopt(engine::Component& sheet) {
    sheet.sceneObject().transform().SetParent(&sceneObject().transform(), false);
}

template <class TSheet>
std::shared_ptr<DataManager::IHandle> DataManager::CloneSheet(const std::string& fileName,
                                                              const std::shared_ptr<IHandle>& parentHandle,
                                                              std::function<void(TSheet*)> onComplete,
                                                              std::function<void()> onFailure) {
    if (!assetManager()) throw sys::NullReferenceException();
    // The manager may be gone (a restart) before a load completes: the orphan copy goes too.
    engine::Ref<DataManager> self(this);
    auto operation = std::make_shared<DefaultAsynchronousOperation<TSheet*>>([self, onComplete](TSheet* clone) {
        if (!self) {
            if (clone) engine::Destroy(&clone->sceneObject());
            return;
        }
        self->Adopt(*clone);
        onComplete(clone);
    });
    if (onFailure) {
        // Every outcome other than completion counts as a failure of that sheet.
        operation->failedAction += [self, onFailure](std::shared_ptr<IError> error) {
            if (error) error->Log();
            if (self) onFailure();
        };
        operation->exceptionAction += [self, onFailure, fileName](std::exception_ptr exception) {
            DebugLogging::LogError(LogCategory, "Loading '" + fileName + "' raised: " + engine::DescribeException(exception));
            if (self) onFailure();
        };
        operation->cancelAction += [self, onFailure]() {
            if (self) onFailure();
        };
    }
    return assetManager()->CloneAsset<TSheet>(fileName, operation, parentHandle, nullptr, false);
}

std::shared_ptr<DataManager::IHandle> DataManager::LoadAssets(const std::shared_ptr<IHandle>& parentHandle) {
    using Quorvale::Utilities::AssetManagement::AssetMappingStorage;
    if (loaded) return nullptr;
    if (!assetManager()) throw sys::NullReferenceException();
    engine::Ref<DataManager> self(this);
    auto group = assetManager()->CreateAssetLoadGroup(std::make_shared<DefaultAsynchronousOperation<>>(), parentHandle,
                                                      [self] {
                                                          if (self) self->OnLoadComplete();
                                                      });

    // Loaded, not copied: only the mapping read from it is kept.
    assetManager()->LoadAsset<AssetMappingStorage>(
        "data_assetmapping", std::make_shared<DefaultAsynchronousOperation<AssetMappingStorage*>>(
                                 [self](AssetMappingStorage* storage) {
                                     if (self) self->assetMapping = storage->AssetMapping();
                                 }),
        group);
    LoadMetaDataStorage(group, "metadata_storage");
    CloneSheet<MetaDataStorage>(
        "onboarding_metadata_storage", group, [this](MetaDataStorage* sheet) { onboardingMetaDataStorage = sheet; },
        nullptr);
    CloneSheet<MetaDataStorage>(
        "event_onboarding_metadata_storage", group,
        [this](MetaDataStorage* sheet) { eventOnboardingMetaDataStorage = sheet; }, nullptr);
    LoadApplicationDataStorage(group, "data_application");
    LoadApplicationDataStorage(group, "data_application_fetched");
    CloneSheet<LocalisationSheet>(
        "localisationdata_storage", group, [this](LocalisationSheet* sheet) { localisationDataStorage = sheet; },
        nullptr);
    std::string platformName;
    try {
        platformName = LowerCase(Quorvale::ApplicationHelper::CurrentPlatformName());
    } catch (const std::exception& e) {
        DebugLogging::LogError(LogCategory, std::string("No platform name for the platform texts: ") + e.what());
    }
    if (!platformName.empty()) {
        CloneSheet<LocalisationSheet>(
            "localisationdata_storage_" + platformName, group,
            [this](LocalisationSheet* sheet) { platformLocalisationDataStorage = sheet; },
            [this] { platformLocalisationDataStorage = nullptr; });
    } else {
        platformLocalisationDataStorage = nullptr;
    }
    CloneSheet<ApplicationDataStorage>(
        "data_tips", group, [this](ApplicationDataStorage* sheet) { tipDataStorage = sheet; }, nullptr);

    loaded = true;
    return group;
}

void DataManager::OnLoadComplete() {
    loadComplete = true;
    cachedNetworkErrorDataList = nullptr;
}

bool DataManager::IsValidEventId(const std::string& eventId) {
    if (eventId.empty()) return false;
    for (char c : eventId) {
        const unsigned char u = static_cast<unsigned char>(c);
        const bool ok = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

void DataManager::UpdateEventMetaDataLoaded() {
    bool all = true;
    for (const auto& outcome : eventSheetLoaded) all = all && outcome.value_or(false);
    eventMetaDataLoaded = all;
}

std::shared_ptr<DataManager::IHandle> DataManager::LoadEventAssets(const std::string& eventId,
                                                                   const std::shared_ptr<IHandle>& parentHandle) {
    if (eventLoaded) return nullptr;
    if (!assetManager()) throw sys::NullReferenceException();
    auto group = assetManager()->CreateAssetLoadGroup(std::make_shared<DefaultAsynchronousOperation<>>(), parentHandle,
                                                      nullptr);
    eventLoaded = true;
    if (eventId.empty()) return group;
    // The id comes from the server or the profile and becomes part of file names.
    if (!IsValidEventId(eventId)) {
        DebugLogging::LogError(LogCategory, "Refused event id '" + eventId +
                                                "': only letters, digits, '_' and '-' may name event sheets");
        eventMetaDataLoaded = false;
        return group;
    }
    for (auto& outcome : eventSheetLoaded) outcome.reset();
    eventMetaDataLoaded = false;

    auto outcome = [this](EventSheet sheet, bool succeeded) {
        eventSheetLoaded[sheet] = succeeded;
        UpdateEventMetaDataLoaded();
    };
    CloneSheet<MetaDataStorage>(
        "metadata_storage_event_" + eventId, group,
        [this, outcome](MetaDataStorage* sheet) {
            eventMetaDataStorage = sheet;
            outcome(EventMeta, true);
        },
        [outcome] { outcome(EventMeta, false); });
    CloneSheet<LocalisationSheet>(
        "localisationdata_storage_event_" + eventId, group,
        [this, outcome, eventId](LocalisationSheet* sheet) {
            eventLocalisationDataStorage = sheet;
            eventIdLoc = eventId;
            outcome(EventLocalisation, true);
        },
        [outcome] { outcome(EventLocalisation, false); });
    std::string platformName;
    try {
        platformName = LowerCase(Quorvale::ApplicationHelper::CurrentPlatformName());
    } catch (const std::exception& e) {
        DebugLogging::LogError(LogCategory, std::string("No platform name for the platform event texts: ") + e.what());
    }
    if (!platformName.empty()) {
        CloneSheet<LocalisationSheet>(
            "localisationdata_storage_" + platformName + "_event_" + eventId, group,
            [this](LocalisationSheet* sheet) { platformEventLocalisationDataStorage = sheet; },
            [this] { platformEventLocalisationDataStorage = nullptr; });
    }
    CloneSheet<ApplicationDataStorage>(
        "data_application_event_" + eventId, group,
        [this, outcome, eventId](ApplicationDataStorage* sheet) {
            eventApplicationDataStorage = sheet;
            eventApplicationByFileName.Add(eventId, engine::Ref<ApplicationDataStorage>(sheet));
            outcome(EventApplication, true);
        },
        [outcome] { outcome(EventApplication, false); });
    return group;
}

void DataManager::SetLocalApplicationData(const ApplicationDataStorage* dataStorage) {
    if (!dataStorage) throw sys::ArgumentNullException("dataStorage");
    ApplicationDataStorage* copy = engine::Instantiate(dataStorage, &sceneObject());
    localApplicationDataStorage = copy;
}

void DataManager::SetLocalLocalisationData(const LocalisationSheet* dataStorage, const std::string& languageCode) {
    if (!dataStorage) throw sys::ArgumentNullException("dataStorage");
    LocalisationSheet* copy = engine::Instantiate(dataStorage, &sceneObject());
    localLocalisationDataStorage = copy;
    copy->language = languageCode;
}

// ---------------------------------------------------------------- texts

std::string DataManager::LanguageCode() {
    if (cachedLanguageCode.empty()) cachedLanguageCode = Quorvale::Locale::LanguageCode();
    return cachedLanguageCode;
}

std::optional<std::string> DataManager::ConvertEventLocalisationText(const std::optional<std::string>& key) {
    if (eventIdLoc.empty()) return key;
    if (auto* platform = platformEventLocalisationDataStorage.get()) {
        auto text = platform->Translate(key);
        if (text && text != key) return text;
    }
    // The event sheet may have gone since its texts arrived.
    if (auto* event = eventLocalisationDataStorage.get()) return event->Translate(key);
    return key;
}

std::optional<std::string> DataManager::ConvertLocalisationText(const std::optional<std::string>& key) {
    std::optional<std::string> text;
    if (loadComplete) {
        text = ConvertEventLocalisationText(key);
        if (text == key) {
            if (auto* platform = platformLocalisationDataStorage.get()) text = platform->Translate(key);
        }
        if (text == key) {
            // A main sheet that failed to load leaves the texts the application came with.
            if (auto* main = localisationDataStorage.get()) {
                text = main->Translate(key);
            } else if (auto* local = localLocalisationDataStorage.get()) {
                text = local->Translate(key);
            }
        }
    } else if (auto* local = localLocalisationDataStorage.get()) {
        text = local->Translate(key);
    } else {
        text = key;
    }
    if (!mangleLocalisationText || !key || !text) return text;
    return MangleText(*key, *text);
}

std::string DataManager::MangleText(const std::string& key, const std::string& text) const {
    if (text.rfind("loc_", 0) == 0) return key;
    if (text == key) return "!!!" + key + "!!!";
    std::string mangled = text;
    for (char& c : mangled) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u >= 'A' && u <= 'Z') {
            c = static_cast<char>('A' + sys::Random::Range(0, 26));
        } else if (u >= 'a' && u <= 'z') {
            c = static_cast<char>('a' + sys::Random::Range(0, 26));
        } else if (u >= '0' && u <= '9') {
            c = '#';
        }
    }
    return mangled;
}

std::string DataManager::GetAssetName(const ParameterMap& parameters) const {
    if (!assetMapping) throw sys::InvalidOperationException("Asset mapping system is not initialised");
    return assetMapping->Query(parameters).value_or(std::string());
}

// ---------------------------------------------------------------- town, junction and traffic

const DataManager::Map<DataStorageBuilding>& DataManager::BuildingMap() {
    return FillMap(cachedBuildingMap, [this] { return GetMetaDataStorage<DataStorageBuilding>(); },
                   [](const DataStorageBuilding& row) { return row.id; });
}

const DataManager::StringList& DataManager::BuildingIdList() {
    return FillList(cachedBuildingIdList, [this] {
        StringList ids;
        for (const auto& row : GetMetaDataStorage<DataStorageBuilding>()) ids.Add(row->id);
        return ids;
    });
}

const Dictionary<std::string, DataStorageBuilding::Resource>& DataManager::BuildingResourceMap() {
    if (cachedBuildingResourceMap) return *cachedBuildingResourceMap;
    cachedBuildingResourceMap = std::make_shared<Dictionary<std::string, DataStorageBuilding::Resource>>();
    for (const auto& building : GetMetaDataStorage<DataStorageBuilding>()) {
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
    return FillList(cachedCityLevelList, [this] { return GetMetaDataStorage<DataStorageCityLevel>(); });
}

const DataManager::RowList<DataStorageJunction>& DataManager::JunctionList() {
    return FillList(cachedJunctionList, [this] { return GetMetaDataStorage<DataStorageJunction>(); });
}

const DataManager::RowList<DataStorageJunction>& DataManager::JunctionData() {
    return FillList(cachedJunctionData, [this] { return GetMetaDataStorage<DataStorageJunction>(); });
}

const std::shared_ptr<DataStorageCustomProfile>& DataManager::customProfile() {
    return FillSingle(cachedCustomProfile, [this] { return GetMetaDataStorage<DataStorageCustomProfile>()[0]; });
}

const DataManager::Map<DataStorageVehicle>& DataManager::VehicleMap() {
    return FillMap(cachedVehicleMap, [this] { return GetApplicationDataStorage<DataStorageVehicle>(); },
                   [](const DataStorageVehicle& row) { return row.id; });
}

const DataManager::Map<DataStorageExplosion>& DataManager::ExplosionMap() {
    return FillMap(cachedExplosionMap, [this] { return GetApplicationDataStorage<DataStorageExplosion>(); },
                   [](const DataStorageExplosion& row) { return row.explosionId; });
}

const std::shared_ptr<DataStorageMiniGameNode>& DataManager::MiniGameData() {
    if (auto* onboarding = OnboardingManager(); onboarding && onboarding->Guided()) {
        if (!cachedOnboardingMiniGameData) {
            cachedOnboardingMiniGameData =
                Require(onboardingMetaDataStorage, "OnboardingMetaDataStorage").GetSingleDataStorage<DataStorageMiniGameNode>();
        }
        return cachedOnboardingMiniGameData;
    }
    cachedOnboardingMiniGameData = nullptr;
    return FillSingle(cachedMiniGameData, [this] { return GetMetaDataStorage<DataStorageMiniGameNode>()[0]; });
}

const std::shared_ptr<DataStorageCashVanSpawnRulesNode>& DataManager::CashVanSpawnRulesData() {
    return FillSingle(cachedCashVanSpawnRulesData, [this] {
        auto rows = GetMetaDataStorage<DataStorageCashVanSpawnRulesNode>();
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
                       if (!row.musicAudioClipProperties) throw sys::NullReferenceException();
                       return row.musicAudioClipProperties->clipName;
                   });
}

const std::shared_ptr<DataStorageMapNode>& DataManager::MapData() {
    return FillSingle(cachedMapData, [this] {
        auto rows = GetApplicationDataStorage<DataStorageMapNode>();
        if (rows.Count() != 1) ThrowCount("map data", rows.Count());
        return rows[0];
    });
}

// ---------------------------------------------------------------- economy, cards and experiments

const DataManager::Map<DataStorageIap>& DataManager::IapMap() {
    return FillMap(cachedIapMap, [this] { return GetVariantList<DataStorageIap>(IapVariantSet()); },
                   [](const DataStorageIap& row) { return row.id; });
}

const DataManager::Map<DataStoragePurchase>& DataManager::PurchaseMap() {
    return FillMap(cachedPurchaseMap, [this] { return GetVariantList<DataStoragePurchase>(PurchaseVariantSet()); },
                   [](const DataStoragePurchase& row) { return row.id; });
}

const DataManager::Map<DataStorageExchange>& DataManager::ExchangeMap() {
    return FillMap(cachedExchangeMap, [this] { return GetVariantList<DataStorageExchange>(ExchangeVariantSet()); },
                   [](const DataStorageExchange& row) { return row.id; });
}

const DataManager::Map<DataStorageOffer>& DataManager::OfferMap() {
    return FillMap(cachedOfferMap, [this] { return GetVariantList<DataStorageOffer>(OfferVariantSet()); },
                   [](const DataStorageOffer& row) { return row.id; });
}

const DataManager::RowList<DataStorageLevelExperiment>& DataManager::LevelExperimentList() {
    return FillList(cachedLevelExperimentList,
                    [this] { return GetVariantList<DataStorageLevelExperiment>(LevelVariantSet()); });
}

const DataManager::RowList<DataStorageEventLevelExperiment>& DataManager::EventLevelExperimentList() {
    return FillList(cachedEventLevelExperimentList,
                    [this] { return GetVariantList<DataStorageEventLevelExperiment>(EventLevelVariantSet()); });
}

const DataManager::RowList<DataStorageCohort>& DataManager::CohortList() {
    return FillList(cachedCohortList, [this] { return GetVariantList<DataStorageCohort>(CohortVariantSet()); });
}

const DataManager::RowList<DataStorageCardPack>& DataManager::CardPackList() {
    return FillList(cachedCardPackList, [this] { return GetMetaDataStorage<DataStorageCardPack>(); });
}

const DataManager::Map<DataStorageCardPack>& DataManager::CardPackMap() {
    return FillMap(cachedCardPackMap, [this] { return CardPackList(); },
                   [](const DataStorageCardPack& row) { return row.id; });
}

const DataManager::RowList<DataStorageCardPurchase>& DataManager::CardPurchaseList() {
    return FillList(cachedCardPurchaseList, [this] { return GetMetaDataStorage<DataStorageCardPurchase>(); });
}

const DataManager::Map<DataStorageCardPurchase>& DataManager::CardPurchaseMap() {
    if (cachedCardPurchaseMap) return *cachedCardPurchaseMap;
    cachedCardPurchaseMap = std::make_shared<Map<DataStorageCardPurchase>>();
    const auto& buildings = BuildingMap();
    for (const auto& entry : buildings) {
        const std::string& buildingId = entry.Key;
        const auto& building = entry.Value;
        std::shared_ptr<DataStorageCardPurchase> match;
        for (const auto& row : CardPurchaseList()) {
            if (row && row->cardRarity == building->cardRarity) {
                match = row;
                break;
            }
        }
        if (!match) throw sys::InvalidOperationException("Cannot find card purchase data for building: " + buildingId);
        cachedCardPurchaseMap->Add(buildingId, match);
    }
    return *cachedCardPurchaseMap;
}

const DataManager::RowList<DataStorageCardRankCompletion>& DataManager::CardRankCompletionList() {
    return FillList(cachedCardRankCompletionList, [this] { return GetMetaDataStorage<DataStorageCardRankCompletion>(); });
}

const DataManager::RowList<DataStorageRandomCardRarity>& DataManager::RandomCardRarityList() {
    return FillList(cachedRandomCardRarityList, [this] { return GetMetaDataStorage<DataStorageRandomCardRarity>(); });
}

const DataManager::Map<DataStorageChestPurchase>& DataManager::ChestPurchaseMap() {
    return FillMap(cachedChestPurchaseMap, [this] { return GetMetaDataStorage<DataStorageChestPurchase>(); },
                   [](const DataStorageChestPurchase& row) { return row.id; });
}

const DataManager::Map<DataStoragePremiumPrize>& DataManager::PremiumPrizeMap() {
    return FillMap(cachedPremiumPrizeMap, [this] { return GetMetaDataStorage<DataStoragePremiumPrize>(); },
                   [](const DataStoragePremiumPrize& row) { return row.id; });
}

const DataManager::Map<DataStorageEventCardPack>& DataManager::EventCardPackMap() {
    return FillMap(cachedEventCardPackMap,
                   [this] { return Require(eventMetaDataStorage, "EventMetaDataStorage").GetDataStorage<DataStorageEventCardPack>(); },
                   [](const DataStorageEventCardPack& row) { return row.id; });
}

// ---------------------------------------------------------------- settings, events, guidance, meta

const std::shared_ptr<DataStorageGlobal>& DataManager::Globals() {
    return FillSingle(cachedGlobals, [this] { return GetMetaDataStorage<DataStorageGlobal>()[0]; });
}

const DataManager::StringSet& DataManager::AvailableCurrencies() {
    if (cachedAvailableCurrencies) return *cachedAvailableCurrencies;
    cachedAvailableCurrencies = std::make_shared<StringSet>();
    for (const auto& id : Globals()->AvailableCurrenctList()) cachedAvailableCurrencies->Add(id);
    return *cachedAvailableCurrencies;
}

const Dictionary<std::string, int>& DataManager::UnlockLevels() {
    if (cachedUnlockLevels) return *cachedUnlockLevels;
    cachedUnlockLevels = std::make_shared<Dictionary<std::string, int>>();
    for (const auto& row : GetMetaDataStorage<DataStorageFeatureUnlockLevels>()) {
        cachedUnlockLevels->Add(row->featureName, row->unlockLevel);
    }
    return *cachedUnlockLevels;
}

const std::shared_ptr<DataStorageNodeLoadingScreens>& DataManager::LoadingScreens() {
    return FillSingle(cachedLoadingScreens,
                      [this] { return GetSingleApplicationDataStorage<DataStorageNodeLoadingScreens>(); });
}

const std::shared_ptr<DataStorageAdvertPlatform>& DataManager::AdvertPlatformData() {
    return FillSingle(cachedAdvertPlatformData, [this] {
        auto rows = GetApplicationDataStorage<DataStorageAdvertPlatform>();
        if (rows.Count() != 1) ThrowCount("advert platform data", rows.Count());
        return rows[0];
    });
}

const DataManager::RowList<DataStorageNetworkError>& DataManager::NetworkErrorDataList() {
    return FillList(cachedNetworkErrorDataList, [this] {
        if (loadComplete) return GetApplicationDataStorage<DataStorageNetworkError>();
        return Require(localApplicationDataStorage, "LocalApplicationDataStorage").GetDataStorage<DataStorageNetworkError>();
    });
}

const DataManager::Map<DataStorageLocalNotificationNode>& DataManager::LocalNotificationData() {
    return FillMap(cachedLocalNotificationData,
                   [this] { return GetApplicationDataStorage<DataStorageLocalNotificationNode>(); },
                   [](const DataStorageLocalNotificationNode& row) { return row.key; });
}

const DataManager::Map<DataStorageEventLocalNotificationNode>& DataManager::EventLocalNotificationData() {
    return FillMap(cachedEventLocalNotificationData,
                   [this] { return GetEventApplicationDataStorage<DataStorageEventLocalNotificationNode>(); },
                   [](const DataStorageEventLocalNotificationNode& row) { return row.key; });
}

const std::shared_ptr<DataStorageEventGlobals>& DataManager::EventGlobals() {
    return FillSingle(cachedEventGlobals, [this] {
        return Require(eventMetaDataStorage, "EventMetaDataStorage").GetSingleDataStorage<DataStorageEventGlobals>();
    });
}

const DataManager::RowList<DataStorageEventLeaguePrize>& DataManager::leaguePrizeList() {
    return FillList(cachedLeaguePrizeList, [this] {
        return Require(eventMetaDataStorage, "EventMetaDataStorage").GetDataStorage<DataStorageEventLeaguePrize>();
    });
}

const DataManager::Map<DataStorageEventLeaguePrize>& DataManager::leaguePrizeMap() {
    return FillMap(cachedLeaguePrizeMap,
                   [this] { return Require(eventMetaDataStorage, "EventMetaDataStorage").GetDataStorage<DataStorageEventLeaguePrize>(); },
                   [](const DataStorageEventLeaguePrize& row) { return row.id; });
}

const DataManager::RowList<DataStorageEventPrize>& DataManager::eventPrizeList() {
    return FillList(cachedEventPrizeList, [this] {
        return Require(eventMetaDataStorage, "EventMetaDataStorage").GetDataStorage<DataStorageEventPrize>();
    });
}

const DataManager::Map<DataStorageEventPrize>& DataManager::prizeMap() {
    return FillMap(cachedPrizeMap,
                   [this] { return Require(eventMetaDataStorage, "EventMetaDataStorage").GetDataStorage<DataStorageEventPrize>(); },
                   [](const DataStorageEventPrize& row) { return row.id; });
}

const DataManager::RowList<DataStorageTowerMenu>& DataManager::towerData() {
    return FillList(cachedtowerMenuData, [this] {
        return Require(eventMetaDataStorage, "EventMetaDataStorage").GetDataStorage<DataStorageTowerMenu>();
    });
}

const DataManager::RowList<DataStorageURL>& DataManager::urlData() {
    return FillList(cachedUrlData,
                    [this] { return Require(eventMetaDataStorage, "EventMetaDataStorage").GetDataStorage<DataStorageURL>(); });
}

const DataManager::RowList<DataStorageSocialURL>& DataManager::socialUrlData() {
    return FillList(cachedSocialUrlData, [this] {
        return Require(eventMetaDataStorage, "EventMetaDataStorage").GetDataStorage<DataStorageSocialURL>();
    });
}

const DataManager::RowList<DataStorageEventChallengeNode>& DataManager::EventChallengeData() {
    return FillList(cachedEventChallengeData, [this] {
        return Require(eventMetaDataStorage, "EventMetaDataStorage").GetDataStorage<DataStorageEventChallengeNode>();
    });
}

const DataManager::RowList<DataStorageChallengeNode>& DataManager::ChallengeNodeList() {
    return FillList(cachedChallengeNodeList, [this] { return GetMetaDataStorage<DataStorageChallengeNode>(); });
}

const DataManager::Map<DataStorageChallengeNode>& DataManager::ChallengeNodeMap() {
    return FillMap(cachedChallengeNodeMap, [this] { return ChallengeNodeList(); },
                   [](const DataStorageChallengeNode& row) { return row.challengeId; });
}

const DataManager::Map<DataStorageAchievementNode>& DataManager::AchievementData() {
    return FillMap(cachedAchievementData, [this] { return GetMetaDataStorage<DataStorageAchievementNode>(); },
                   [](const DataStorageAchievementNode& row) { return row.achievementId; });
}

const DataManager::Map<DataStorageMissions>& DataManager::MissionsMap() {
    return FillMap(cachedMissionsMap, [this] { return GetMetaDataStorage<DataStorageMissions>(); },
                   [](const DataStorageMissions& row) { return row.missionId; });
}

const DataManager::RowList<DataStorageMissionsTriggers>& DataManager::MissionsTriggersList() {
    return FillList(cachedMissionsTriggersList, [this] { return GetApplicationDataStorage<DataStorageMissionsTriggers>(); });
}

const DataManager::RowList<DataStorageRateGameTriggers>& DataManager::RateGameTriggersList() {
    return FillList(cachedRateGameTriggersList, [this] { return GetApplicationDataStorage<DataStorageRateGameTriggers>(); });
}

const DataManager::RowList<DataStorageMotd>& DataManager::MotdDataList() {
    return FillList(cachedMotdDataList, [this] { return GetApplicationDataStorage<DataStorageMotd>(); });
}

const DataManager::Map<DataStorageTip>& DataManager::TipMap() {
    return FillMap(cachedTipMap, [this] { return Require(tipDataStorage, "TipDataStorage").GetDataStorage<DataStorageTip>(); },
                   [](const DataStorageTip& row) { return row.Identifier(); });
}

const std::shared_ptr<DataStorageOnboarding>& DataManager::Onboarding() {
    return FillSingle(cachedOnboarding, [this] {
        return Require(onboardingMetaDataStorage, "OnboardingMetaDataStorage").GetSingleDataStorage<DataStorageOnboarding>();
    });
}

const std::shared_ptr<DataStorageGlobal>& DataManager::OnboardingGlobals() {
    return FillSingle(cachedOnboardingGlobals, [this] {
        return Require(onboardingMetaDataStorage, "OnboardingMetaDataStorage").GetSingleDataStorage<DataStorageGlobal>();
    });
}

const std::shared_ptr<DataStorageEventOnboarding>& DataManager::EventOnboarding() {
    return FillSingle(cachedEventOnboarding, [this] {
        return Require(eventOnboardingMetaDataStorage, "EventOnboardingMetaDataStorage")
            .GetSingleDataStorage<DataStorageEventOnboarding>();
    });
}

// ---------------------------------------------------------------- uncached operations

bool DataManager::IsBuildingCurrency(const std::string& id) { return BuildingMap().ContainsKey(id); }

bool DataManager::IsDecorationCurrency(const std::string& id) { return DecorationMap().ContainsKey(id); }

std::shared_ptr<DataStorageCityLevel> DataManager::GetCityLevel(int level) { return CityLevelList()[level]; }

int DataManager::GetCityLevelXp(int level) { return GetCityLevel(level)->xpRequired; }

int DataManager::MaximumCityLevel() { return CityLevelList().Count() - 1; }

int DataManager::MaximumJunctionCount() { return JunctionData().Count(); }

DataManager::RowList<DataStorageMissionsTriggers> DataManager::GetTriggersForMission(const std::string& missionId) {
    RowList<DataStorageMissionsTriggers> triggers;
    for (const auto& row : MissionsTriggersList()) {
        if (row && row->missionId == missionId) triggers.Add(row);
    }
    return triggers;
}

DataManager::ChestType DataManager::GetPurchasedChestType(const std::string& id) { return ChestPurchaseMap()[id]->chestType; }

DataManager::ChestType DataManager::GetChestType(const Profile::Chest& chest) {
    const DataStorageCardPack::Rank rank = CardPackMap()[chest.packId]->rank;
    switch (rank) {
        case DataStorageCardPack::Rank::Bronze:
        case DataStorageCardPack::Rank::Silver:
        case DataStorageCardPack::Rank::Gold:
            return static_cast<ChestType>(static_cast<int>(rank) + 2);
        default:
            throw sys::InvalidOperationException("Unknown card rank: " + std::string(sys::EnumName(rank)));
    }
}

DataManager::RowList<LocalisationDataStorageMetagameLoading> DataManager::LocalisationDataStorageMetagameLoadingList() const {
    return Require(localisationDataStorage, "LocalisationDataStorage").GetDataStorage<LocalisationDataStorageMetagameLoading>();
}

DataManager::RowList<LocalisationDataStorageMinigameLoading> DataManager::LocalisationDataStorageMinigameLoadingList() const {
    return Require(localisationDataStorage, "LocalisationDataStorage").GetDataStorage<LocalisationDataStorageMinigameLoading>();
}

// ---------------------------------------------------------------- experiment variants

namespace {
const DataManager::StringSet& VariantSetOf(std::shared_ptr<DataManager::StringSet>& cache,
                                           const std::function<DataManager::StringSet()>& build) {
    if (!cache) cache = std::make_shared<DataManager::StringSet>(build());
    return *cache;
}
}  // namespace

const DataManager::StringSet& DataManager::IapVariantSet() {
    return VariantSetOf(cachedIapVariantSet, [this] { return GetVariantSet<DataStorageIap>(); });
}
const DataManager::StringSet& DataManager::PurchaseVariantSet() {
    return VariantSetOf(cachedPurchaseVariantSet, [this] { return GetVariantSet<DataStoragePurchase>(); });
}
const DataManager::StringSet& DataManager::ExchangeVariantSet() {
    return VariantSetOf(cachedExchangeVariantSet, [this] { return GetVariantSet<DataStorageExchange>(); });
}
const DataManager::StringSet& DataManager::LevelVariantSet() {
    return VariantSetOf(cachedLevelVariantSet, [this] { return GetVariantSet<DataStorageLevelExperiment>(); });
}
const DataManager::StringSet& DataManager::EventLevelVariantSet() {
    return VariantSetOf(cachedEventLevelVariantSet, [this] { return GetVariantSet<DataStorageEventLevelExperiment>(); });
}
const DataManager::StringSet& DataManager::CohortVariantSet() {
    return VariantSetOf(cachedCohortVariantSet, [this] { return GetVariantSet<DataStorageCohort>(); });
}
const DataManager::StringSet& DataManager::OfferVariantSet() {
    return VariantSetOf(cachedOfferVariantSet, [this] { return GetVariantSet<DataStorageOffer>(); });
}

bool DataManager::TryGetActiveVariant(std::optional<std::string>& variantId, const StringSet& testVariantSet) const {
    StringSet active(testVariantSet);
    active.IntersectWith(experimentVariantIdSet);
    if (active.Count() == 1) {
        variantId = *active.begin();
        return true;
    }
    variantId.reset();
    return false;
}

bool DataManager::TryGetActiveIapVariant(std::optional<std::string>& variantId) {
    return TryGetActiveVariant(variantId, IapVariantSet());
}

bool DataManager::TryGetActiveLevelVariant(std::optional<std::string>& variantId) {
    return TryGetActiveVariant(variantId, LevelVariantSet());
}

void DataManager::DropVariantCaches() {
    cachedIapMap = nullptr;
    cachedLevelExperimentList = nullptr;
    // Built from the variant rows like the others: kept, event prices would stay on the old variant.
    cachedEventLevelExperimentList = nullptr;
    cachedCohortList = nullptr;
    cachedOfferMap = nullptr;
    cachedPurchaseMap = nullptr;
    cachedExchangeMap = nullptr;
}

void DataManager::ActivateExperimentVariant(const std::string& id) {
    if (experimentVariantIdSet.Contains(id)) return;
    experimentVariantIdSet.Add(id);
    DropVariantCaches();
}

void DataManager::ResetExperiments() { DropVariantCaches(); }

bool DataManager::IsCached(const std::string& cacheName) const {
#define FM_CACHE(name) \
    if (cacheName == #name) return name != nullptr;
    FM_CACHE(cachedIapMap)
    FM_CACHE(cachedLevelExperimentList)
    FM_CACHE(cachedEventLevelExperimentList)
    FM_CACHE(cachedCohortList)
    FM_CACHE(cachedOfferMap)
    FM_CACHE(cachedPurchaseMap)
    FM_CACHE(cachedExchangeMap)
    FM_CACHE(cachedIapVariantSet)
    FM_CACHE(cachedPurchaseVariantSet)
    FM_CACHE(cachedExchangeVariantSet)
    FM_CACHE(cachedLevelVariantSet)
    FM_CACHE(cachedEventLevelVariantSet)
    FM_CACHE(cachedCohortVariantSet)
    FM_CACHE(cachedOfferVariantSet)
    FM_CACHE(cachedBuildingMap)
    FM_CACHE(cachedCardPackList)
    FM_CACHE(cachedGlobals)
    FM_CACHE(cachedNetworkErrorDataList)
    FM_CACHE(cachedMiniGameData)
    FM_CACHE(cachedOnboardingMiniGameData)
#undef FM_CACHE
    throw sys::ArgumentException("No such cache: " + cacheName, "cacheName");
}

}  // namespace Fennmoor
