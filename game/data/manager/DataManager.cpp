/*
 * Starts the loading of the main and event sheets, takes in the copies as they arrive, and answers
 * text lookups from them. Loads are asynchronous: CloneSheet wraps each request, and its callbacks
 * fill the sheet fields some time after LoadAssets or LoadEventAssets has returned. Text lookups
 * read those fields in a fixed order and fall back from one sheet to the next, so a missing sheet
 * costs only its own texts. Experiment variants are kept as a set of active ids, and activating a
 * new one drops the caches built from variant rows so that they are built again.
 */
#include "game/data/manager/DataManager.hpp"
#include "game/data/manager/DataManagerCaches.hpp"

#include <cctype>

#include "engine/core/services/exception_report.hpp"
#include "engine/core/scene/object.hpp"
#include "engine/core/scene/transform.hpp"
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
#include "game/data/records/economy/DataStorageCohort.hpp"
#include "game/data/records/economy/DataStorageEventLevelExperiment.hpp"
#include "game/data/records/economy/DataStorageExchange.hpp"
#include "game/data/records/economy/DataStorageIap.hpp"
#include "game/data/records/economy/DataStorageLevelExperiment.hpp"
#include "game/data/records/economy/DataStorageOffer.hpp"
#include "game/data/records/economy/DataStoragePurchase.hpp"

namespace Fennmoor {

using Quorvale::DebugLogging;
using Quorvale::DefaultAsynchronousOperation;
using Quorvale::IError;
using Quorvale::Collections::Generic::Dictionary;

using namespace DataManagerCaches;

namespace {

// Takes the text by value and changes that copy in place. The cast to unsigned char is needed
// because std::tolower is undefined for negative values, which a plain char above 127 may give.
std::string LowerCase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

DataManager::DataManager() = default;
// Only the base part is copied. Sheets, caches, flags and active variants start at their defaults,
// so a copied manager has to load for itself.
DataManager::DataManager(const DataManager& other) : engine::ComponentT<DataManager, BaseUtilitiesDataManager>(other) {}
DataManager::~DataManager() = default;

// ---------------------------------------------------------------- life cycle

void DataManager::OnInitialise() {
    BaseUtilitiesDataManager::OnInitialise();
    // Starts with no active variant, so TryGetActiveVariant answers false until
    // ActivateExperimentVariant has been called.
    experimentVariantIdSet = StringSet();
}

void DataManager::OnActivate(bool firstActivation) {
    BaseUtilitiesDataManager::OnActivate(firstActivation);
    // The binding yields an interface pointer, and the dynamic_cast turns it into the manager base
    // that the Ref field can hold. The result is null if nothing is bound or the object is not a
    // BaseManager.
    onboardingManager = dynamic_cast<Quorvale::BaseManager*>(
        Quorvale::ManagerBinding<IOnboardingManager>::Get(*Initialiser()));
    motdController = CreateManagedObject<Fennmoor::MotdController>();
}

void DataManager::OnDeactivate() {
    // Undoes OnActivate in reverse: the controller made last is released first, before the base
    // deactivates. The next activation creates a new one.
    motdController = nullptr;
    BaseUtilitiesDataManager::OnDeactivate();
}

void DataManager::OnShutdown() {
    // Runs before the base shuts down, while the manager's sheets and scene object are still there
    // to work on.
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
    // Lets a later LoadAssets run in full again. eventLoaded is left alone, which keeps the event
    // sheets to one load per manager.
    loaded = false;
}

// ---------------------------------------------------------------- loading

void DataManager::Adopt(engine::Component& sheet) {
    // Hangs the copy under the manager's own object in the scene tree.
    sheet.sceneObject().transform().SetParent(&sceneObject().transform(), false);
}

// Requests a copy of one sheet and routes its outcome. On completion the copy is adopted first and
// then given to onComplete, so a callback receives a sheet that is already in place. Passing a
// null onFailure attaches no failure handlers, and the caller's field then simply keeps the value
// it had.
template <class TSheet>
std::shared_ptr<DataManager::IHandle> DataManager::CloneSheet(const std::string& fileName,
                                                              const std::shared_ptr<IHandle>& parentHandle,
                                                              std::function<void(TSheet*)> onComplete,
                                                              std::function<void()> onFailure) {
    if (!assetManager()) throw sys::NullReferenceException();
    // The manager may be gone (a restart) before a load completes: the orphan copy goes too.
    engine::Ref<DataManager> self(this);
    // This test of self comes before onComplete, and the failure handlers below make the same
    // test. That is why the callers' lambdas may capture a bare this: they are not run once the
    // manager has gone.
    auto operation = std::make_shared<DefaultAsynchronousOperation<TSheet*>>([self, onComplete](TSheet* clone) {
        if (!self) {
            if (clone) engine::Destroy(&clone->sceneObject());
            return;
        }
        self->Adopt(*clone);
        onComplete(clone);
    });
    // Callers pass onFailure where a failure must change state, as for the platform texts and the
    // three counted event sheets.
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
    // Tested before the asset manager is, so a repeated call returns null even when there is no
    // asset manager.
    if (loaded) return nullptr;
    if (!assetManager()) throw sys::NullReferenceException();
    engine::Ref<DataManager> self(this);
    // The loads below take this group as their parent handle, and OnLoadComplete runs when the
    // group as a whole is done.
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
    // A platform whose name cannot be read costs only the platform texts: the error is logged, the
    // name stays empty and the other sheets still load.
    std::string platformName;
    try {
        platformName = LowerCase(Quorvale::ApplicationHelper::CurrentPlatformName());
    } catch (const std::exception& e) {
        DebugLogging::LogError(LogCategory, std::string("No platform name for the platform texts: ") + e.what());
    }
    // The lower-cased name becomes the file suffix. If the platform reported "Android", the sheet
    // asked for would be "localisationdata_storage_android".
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

    // Set only after every request has gone out, so an exception above leaves it false and the
    // call can be repeated. It does not mean that a sheet has arrived; loadComplete tells that the
    // group has finished.
    loaded = true;
    return group;
}

void DataManager::OnLoadComplete() {
    loadComplete = true;
    // The list may have been built from the application's local copy while the downloads were
    // still running. Dropping it makes the next call build it again from the loaded sheets.
    cachedNetworkErrorDataList = nullptr;
}

bool DataManager::IsValidEventId(const std::string& eventId) {
    if (eventId.empty()) return false;
    for (char c : eventId) {
        // Explicit ASCII ranges keep the answer independent of the locale, and bytes above 127
        // match none of them. For example "spring_2" passes, while "a/b" fails at the slash.
        const unsigned char u = static_cast<unsigned char>(c);
        const bool ok = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

void DataManager::UpdateEventMetaDataLoaded() {
    bool all = true;
    // An outcome not yet reported counts as false, the same as a failed one. With true, empty,
    // true the flag is false; it turns true once the middle sheet succeeds as well.
    for (const auto& outcome : eventSheetLoaded) all = all && outcome.value_or(false);
    eventMetaDataLoaded = all;
}

std::shared_ptr<DataManager::IHandle> DataManager::LoadEventAssets(const std::string& eventId,
                                                                   const std::shared_ptr<IHandle>& parentHandle) {
    if (eventLoaded) return nullptr;
    if (!assetManager()) throw sys::NullReferenceException();
    // No completion callback is given: progress is followed through the outcomes of the individual
    // sheets instead.
    auto group = assetManager()->CreateAssetLoadGroup(std::make_shared<DefaultAsynchronousOperation<>>(), parentHandle,
                                                      nullptr);
    // Set before the id is looked at, so an empty or refused id also uses up the one call.
    eventLoaded = true;
    if (eventId.empty()) return group;
    // The id comes from the server or the profile and becomes part of file names.
    if (!IsValidEventId(eventId)) {
        DebugLogging::LogError(LogCategory, "Refused event id '" + eventId +
                                                "': only letters, digits, '_' and '-' may name event sheets");
        eventMetaDataLoaded = false;
        return group;
    }
    // Back to "not reported" for all three, so that a result left from before cannot count towards
    // this event.
    for (auto& outcome : eventSheetLoaded) outcome.reset();
    eventMetaDataLoaded = false;

    // Records one sheet's result and recomputes the flag at once. Sheets may report in any order,
    // as each has its own slot.
    auto outcome = [this](EventSheet sheet, bool succeeded) {
        eventSheetLoaded[sheet] = succeeded;
        UpdateEventMetaDataLoaded();
    };
    CloneSheet<MetaDataStorage>(
        "metadata_storage_event_" + eventId, group,
        [this, outcome](MetaDataStorage* sheet) {
            // The field is filled before the outcome is reported, so whoever sees
            // EventMetaDataLoaded turn true finds the sheet already there.
            eventMetaDataStorage = sheet;
            outcome(EventMeta, true);
        },
        [outcome] { outcome(EventMeta, false); });
    CloneSheet<LocalisationSheet>(
        "localisationdata_storage_event_" + eventId, group,
        [this, outcome, eventId](LocalisationSheet* sheet) {
            eventLocalisationDataStorage = sheet;
            // A non-empty id is what opens the event texts in ConvertEventLocalisationText. Until
            // this line runs, a platform event sheet that arrived earlier is not consulted.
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
        // Reports no outcome, so a platform without event texts of its own does not hold back
        // EventMetaDataLoaded. With "android" and "spring_2" the name is
        // "localisationdata_storage_android_event_spring_2".
        CloneSheet<LocalisationSheet>(
            "localisationdata_storage_" + platformName + "_event_" + eventId, group,
            [this](LocalisationSheet* sheet) { platformEventLocalisationDataStorage = sheet; },
            [this] { platformEventLocalisationDataStorage = nullptr; });
    }
    CloneSheet<ApplicationDataStorage>(
        "data_application_event_" + eventId, group,
        [this, outcome, eventId](ApplicationDataStorage* sheet) {
            eventApplicationDataStorage = sheet;
            // Also filed under the event id, because GetEventApplicationDataStorage searches this
            // dictionary and not the field above.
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
    // The language is set on the copy, since the caller's sheet is const and stays unchanged.
    copy->language = languageCode;
}

// ---------------------------------------------------------------- texts

std::string DataManager::LanguageCode() {
    // Asked for once and then kept, so a later change of locale does not show here. An empty
    // answer is not kept and is asked for again on the next call.
    if (cachedLanguageCode.empty()) cachedLanguageCode = Quorvale::Locale::LanguageCode();
    return cachedLanguageCode;
}

std::optional<std::string> DataManager::ConvertEventLocalisationText(const std::optional<std::string>& key) {
    // No event texts have arrived yet. Handing back the key unchanged tells the caller to go on to
    // its next sheet.
    if (eventIdLoc.empty()) return key;
    if (auto* platform = platformEventLocalisationDataStorage.get()) {
        auto text = platform->Translate(key);
        // A sheet that gives back the key itself has no text for it. If the platform sheet answers
        // "loc_play" for "loc_play", the general event sheet is tried next.
        if (text && text != key) return text;
    }
    // The event sheet may have gone since its texts arrived.
    if (auto* event = eventLocalisationDataStorage.get()) return event->Translate(key);
    return key;
}

std::optional<std::string> DataManager::ConvertLocalisationText(const std::optional<std::string>& key) {
    // Once loading is complete the order is event, platform, then main texts, and "text equals
    // key" is the sign that a step found nothing. Say the event step returns "loc_play" unchanged
    // and the platform sheet answers "Tap to play": the second test then fails and the main sheet
    // is not asked.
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
        // Before loading completes only the local copy is asked, even if some downloaded sheets
        // have already arrived.
        text = local->Translate(key);
    } else {
        text = key;
    }
    // Mangling needs both a key and a text, so a null on either side is passed on as it is.
    if (!mangleLocalisationText || !key || !text) return text;
    return MangleText(*key, *text);
}

std::string DataManager::MangleText(const std::string& key, const std::string& text) const {
    // This test comes before the next one, so an untranslated "loc_play" comes back as plain
    // "loc_play", while an untranslated "play" becomes "!!!play!!!".
    if (text.rfind("loc_", 0) == 0) return key;
    if (text == key) return "!!!" + key + "!!!";
    // Letters are replaced at random within their own case and digits become '#'. Length, spaces,
    // punctuation and non-ASCII bytes stay, so "Level 12" keeps its shape and ends in "##". The
    // letters differ from call to call.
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

// ---------------------------------------------------------------- experiment variants

namespace {
// Builds the set on first use and returns a reference into the cache. Whatever the first build
// finds is kept, even an empty set, because the test is for a null pointer and not for an empty
// set.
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
    // Works on a copy because IntersectWith changes the set it is called on.
    StringSet active(testVariantSet);
    active.IntersectWith(experimentVariantIdSet);
    // Exactly one match is required. Testing {a, b} while {b, x} is active leaves {b} and gives
    // "b"; while {a, b} is active two remain, the choice is ambiguous and the answer is false,
    // just as when none match.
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
    // The sets of known variants are left alone: they list what the rows contain, which does not
    // depend on the variants that are active.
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
    // Activating the same id twice changes nothing, so the caches are spared a needless rebuild.
    if (experimentVariantIdSet.Contains(id)) return;
    experimentVariantIdSet.Add(id);
    DropVariantCaches();
}

void DataManager::ResetExperiments() { DropVariantCaches(); }

bool DataManager::IsCached(const std::string& cacheName) const {
// Compares the name asked for with the field's own spelling, so renaming a field changes the name
// callers must pass. Only fields listed below can be asked about: "cachedVehicleMap", for
// instance, is not listed and reaches the exception at the end.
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
