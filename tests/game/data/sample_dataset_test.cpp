// The sample data set in content/: every sheet the game loads by name, read whole through the
// sheet loader from the real content folder. Checks that every record class of the game has rows,
// that no member a file names is unknown to its record class (the reader would skip it silently),
// and that every id or text key one record names is found among the others.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "tests/support/source_dir.hpp"
#include "engine/core/services/application.hpp"
#include "engine/core/content/content.hpp"
#include "engine/core/content/files.hpp"
#include "engine/core/scene/object.hpp"
#include "engine/core/time/runtime.hpp"
#include "engine/lang/enum.hpp"
#include "engine/lang/json.hpp"
#include "engine/lang/types.hpp"
#include "framework/core/application/ApplicationHelper.hpp"
#include "framework/core/application/Locale.hpp"
#include "framework/core/managers/Initialiser.hpp"
#include "framework/data/localisation/LocalisationDataStorage.hpp"
#include "framework/data/sheets/ApplicationDataStorage.hpp"
#include "framework/data/sheets/DataStorage.hpp"
#include "framework/data/sheets/MetaDataStorage.hpp"
#include "game/common/MapTypes.hpp"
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
#include "tests/framework/core/execution/test_support.hpp"
#include "tests/game/data/onboarding_double.hpp"
#include "tests/support/temp_folder.hpp"

namespace Fennmoor {
namespace {

namespace DM = Quorvale::DataManagement;
using Json = nlohmann::ordered_json;
using Names = std::set<std::string>;
using RowMap = std::map<std::string, std::vector<Json>>;  // record class -> rows in their JSON form

// The ids take part in the event file names, count as events and as currencies in the reference
// targets, and mark the rows of event sheets. Adding an id makes the first fixture ask for four
// more files; the data manager fixture loads the first id alone.
const std::vector<std::string> kSampleEvents = {"spring_fair"};
// A sheet is the engine's stored asset: its form holds every member, also those JSON leaves out.
const sys::json::Options kAssetForm{.assetForm = true};
// The member under which a row of an event's sheets carries its event id in rowsByClass.
const std::string kEventMember = "(event)";

// Decides which storage class loads the sheet, and which sheets are searched for texts.
enum class Kind { Meta, Application, Localisation };
// Main: loaded by the main load; Event: one event's sheets.
enum class Scope { Main, Event };

// One sheet to load: its resource name, the loader to use and whether it belongs to an event.
struct SheetFile {
    std::string name;
    Kind kind;
    Scope scope;
    // Empty for the main sheets. SetUp tests for that, and not the scope, when it decides whether
    // to mark a row with its event.
    std::string eventId = "";
};

// The parameter is an unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold for bytes outside ASCII.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The file names the data manager asks for, with the build's platform name.
std::vector<SheetFile> SampleSheetFiles(const std::string& platform) {
    // The platform name goes into the file name as it is given, so the caller passes it in lower
    // case.
    std::vector<SheetFile> files = {
        {"metadata_storage", Kind::Meta, Scope::Main},
        {"onboarding_metadata_storage", Kind::Meta, Scope::Main},
        {"event_onboarding_metadata_storage", Kind::Meta, Scope::Main},
        {"data_application", Kind::Application, Scope::Main},
        {"data_application_fetched", Kind::Application, Scope::Main},
        {"localisationdata_storage", Kind::Localisation, Scope::Main},
        {"localisationdata_storage_" + platform, Kind::Localisation, Scope::Main},
        {"data_tips", Kind::Application, Scope::Main},
    };
    // Each event adds four files. For "spring_fair" they begin with
    // "metadata_storage_event_spring_fair", and the platform's texts put the platform before the
    // event: "localisationdata_storage_", the platform, then "_event_spring_fair".
    for (const auto& id : kSampleEvents) {
        files.push_back({"metadata_storage_event_" + id, Kind::Meta, Scope::Event, id});
        files.push_back({"localisationdata_storage_event_" + id, Kind::Localisation, Scope::Event, id});
        // The platform stands between the storage name and "_event_", so this name cannot be made
        // by adding the platform to the end of the one above.
        files.push_back({"localisationdata_storage_" + platform + "_event_" + id, Kind::Localisation, Scope::Event, id});
        files.push_back({"data_application_event_" + id, Kind::Application, Scope::Event, id});
    }
    return files;
}

// Keeps the loaded component beside the raw document, so tests can compare what was written with
// what was read. The component is a plain pointer to an object of the scene and must not be used
// once the runtime is reset.
struct LoadedSheet {
    SheetFile file;
    DM::DataStorage* component = nullptr;
    Json document;  // the file as written
};

// Every value under a member path; arrays on the way are walked through. False when a member of
// the path is missing (the rule names something the record does not have).
bool Collect(const Json& node, std::span<const std::string> parts, std::vector<std::string>& out) {
    // An array uses up no part of the path, so "levelList.allowVehiclesWeighted.id" gives the ids
    // of all weights of all levels. An empty array succeeds and adds nothing.
    if (node.is_array()) {
        bool ok = true;
        // Collect stands before "&& ok" so that it runs for every element. The other way round,
        // one failure would stop the values of the later elements from being gathered.
        for (const auto& element : node) ok = Collect(element, parts, out) && ok;
        return ok;
    }
    // The path is used up and the node must be a plain value. Integers and booleans become text,
    // so that junction 2 can be looked up as "2" in a set of names. Fractions, null and objects
    // count as failures.
    if (parts.empty()) {
        if (node.is_string()) out.push_back(node.get<std::string>());
        else if (node.is_number_integer()) out.push_back(std::to_string(node.get<long long>()));
        else if (node.is_boolean()) out.push_back(node.get<bool>() ? "true" : "false");
        else return false;
        return true;
    }
    // Parts are left, so the node has to be an object that has the next member. Otherwise the path
    // does not fit the record.
    if (!node.is_object()) return false;
    auto it = node.find(parts.front());
    if (it == node.end()) return false;
    return Collect(*it, parts.subspan(1), out);
}

// Splits at the dots: "resourceList.id" gives "resourceList" and "id". An empty path gives one
// empty part, not an empty list.
std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        auto dot = path.find('.', start);
        // For the last part dot is npos, and the length dot - start is then far larger than the
        // text. substr cuts it at the end of the string.
        parts.push_back(path.substr(start, dot - start));
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return parts;
}

// Every member of the file's row must be there in the record's own JSON form, at every depth.
void ExpectKnownMembers(const Json& written, const Json& read, const std::string& where, std::vector<std::string>& faults) {
    // The walk follows what the file wrote, so members that only the record has, such as defaults
    // the file leaves out, are no fault. Plain values are not compared at all, just their
    // presence.
    if (written.is_object()) {
        if (!read.is_object()) {
            faults.push_back(where + " is not an object in its record");
            return;
        }
        for (const auto& [key, value] : written.items()) {
            auto it = read.find(key);
            // An unknown member is reported once and not entered, since there is nothing on the
            // record's side to compare its contents with.
            if (it == read.end()) faults.push_back(where + "." + key + " is no member of its record");
            else ExpectKnownMembers(value, *it, where + "." + key, faults);
        }
    } else if (written.is_array()) {
        // The sizes must agree before the elements are paired by index, or read[i] could run past
        // the end.
        if (!read.is_array() || read.size() != written.size()) {
            faults.push_back(where + " does not keep its " + std::to_string(written.size()) + " elements");
            return;
        }
        for (std::size_t i = 0; i < written.size(); ++i) {
            // The position is added to the text at each step, so a fault deep in a row reads like
            // "levelList[1].cost is no member of its record".
            ExpectKnownMembers(written[i], read[i], where + "[" + std::to_string(i) + "]", faults);
        }
    }
}

// Loads each sample sheet twice for every test, once as plain JSON and once through its storage
// class. From the second it builds rowsByClass, and from that the targets that references are
// checked against. No data manager takes part here.
class SampleDataSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Starts from an empty runtime, so that no object of an earlier test is found by the
        // loaders.
        engine::Runtime::Reset();
        // The lookup handed to the settings answers no name, so the content folder set on the next
        // line is the one value the fixture supplies.
        settings = std::make_shared<engine::Settings>([](const std::string&) { return std::nullopt; });
        settings->Set("content", fm_support::SourceDir() + "/content");
        scope = std::make_unique<engine::ScopedSettings>(settings);
        // Comes after the settings are in force and before the platform is asked for, so the name
        // below is worked out anew and not taken from an earlier test.
        Quorvale::ApplicationHelper::ResetCache();
        platform = Lower(Quorvale::ApplicationHelper::CurrentPlatformName());
        // A fatal failure in SetUp keeps the test body from running. With an empty platform the
        // platform sheets would be asked for under names that end in "_" or hold a double "_".
        ASSERT_FALSE(platform.empty());

        for (const auto& file : SampleSheetFiles(platform)) {
            // The document is read from the same resource name the loaders below get, but kept as
            // plain JSON. Members the record reader drops can still be seen in it.
            LoadedSheet sheet{file, nullptr, engine::Content::LoadResourceJson(DM::DataStorageAsset::SheetResource(file.name))};
            engine::SceneObject* object = nullptr;
            switch (file.kind) {
                case Kind::Meta:
                    object = DM::MetaDataStorage::LoadAssetTemplate(file.name);
                    sheet.component = object->GetComponent<DM::MetaDataStorage>();
                    break;
                case Kind::Application:
                    object = DM::ApplicationDataStorage::LoadAssetTemplate(file.name);
                    sheet.component = object->GetComponent<DM::ApplicationDataStorage>();
                    break;
                case Kind::Localisation:
                    object = DM::LocalisationDataStorage::LoadAssetTemplate(file.name);
                    auto* texts = object->GetComponent<DM::LocalisationDataStorage>();
                    // The language has to be chosen before TextsOf calls Translate on this
                    // component, since that is the language it looks texts up in.
                    texts->language = DM::LocalisationDataStorage::DefaultLanguage();
                    sheet.component = texts;
                    break;
            }
            ASSERT_NE(sheet.component, nullptr) << file.name;
            sheets.push_back(std::move(sheet));
        }
        // A second pass over the finished list. Rows of one class from several sheets end up in
        // one vector, in the order the sheets were loaded.
        for (const auto& sheet : sheets) {
            for (const auto& row : sheet.component->asset->DataStorage()) {
                // The short class name without namespace, the same form the reference rules use,
                // for example "DataStorageBuilding".
                const std::string name = sys::TypeOf(*row).Name();
                // The asset form is needed because some references, such as a vehicle's
                // explosionId and the allowVehiclesWeighted lists, are left out of the ordinary
                // JSON form.
                Json form = sys::json::ToJson(row, kAssetForm);
                // The mark is put only on rows of event sheets. EventChestKeys needs it to build a
                // chest's text key, as the event id is taken from the sheet and not from the
                // record.
                if (!sheet.file.eventId.empty()) form[kEventMember] = sheet.file.eventId;
                rowsByClass[name].push_back(std::move(form));
            }
        }
        // Has to be last: it reads both rowsByClass and the loaded text sheets.
        BuildTargets();
    }

    // The order matters. The sheets point into the scene and go before the runtime is reset; the
    // settings scope ends next; the helper's cache is dropped last, so that no value worked out
    // under the test's settings lives on.
    void TearDown() override {
        sheets.clear();
        engine::Runtime::Reset();
        scope.reset();
        Quorvale::ApplicationHelper::ResetCache();
    }

    // The values under a path over every row of a record class (any sheet).
    Names ValuesOf(const std::string& recordClass, const std::string& path) const {
        // Collect's result is ignored on purpose of the set: a class without rows or a path that
        // does not fit gives fewer names or none, and the references that need them then fail in
        // the test itself.
        std::vector<std::string> out;
        auto it = rowsByClass.find(recordClass);
        if (it != rowsByClass.end()) {
            auto parts = SplitPath(path);
            for (const auto& row : it->second) Collect(row, parts, out);
        }
        // Going through a set removes repeats, such as an affinity class shared by several
        // buildings.
        return {out.begin(), out.end()};
    }

    // Keys whose English text the localisation chain of that scope gives.
    Names TextsOf(Scope scope) const {
        // The main scope takes the main text sheets only, while the event scope takes those of
        // both scopes, because an event text may fall back on the main ones.
        Names keys;
        for (const auto& sheet : sheets) {
            if (sheet.file.kind != Kind::Localisation) continue;
            if (scope == Scope::Main && sheet.file.scope != Scope::Main) continue;
            // The cast needs no check at run time: SetUp stores a LocalisationDataStorage for
            // every sheet of this kind.
            auto* texts = static_cast<DM::LocalisationDataStorage*>(sheet.component);
            for (const auto& row : texts->GetDataStorage<DM::LocalisationDataStorageNode>()) {
                // Having a row is not enough for a key to count. An absent or empty text, the key
                // itself and anything beginning with "Missing: " are treated as no translation.
                auto text = texts->Translate(row->key);
                if (text && !text->empty() && *text != row->key && text->rfind("Missing: ", 0) != 0) keys.insert(row->key);
            }
        }
        return keys;
    }

    // Fills targets for all values of Target. It is called once, at the end of SetUp.
    void BuildTargets();

    // Kept as a member because the scope below is made from it.
    std::shared_ptr<engine::Settings> settings;
    std::unique_ptr<engine::ScopedSettings> scope;
    std::string platform;
    std::vector<LoadedSheet> sheets;
    // Holds converted copies in JSON form, not the records, so it does not depend on the scene.
    RowMap rowsByClass;

public:
    // Names the sets a reference can point into. It is public so that the rules outside the class
    // can use it. A new value needs an entry in BuildTargets as well, since the reference test
    // uses at() and would throw without one.
    enum class Target {
        Building, BuildingClass, AffinityTarget, Decoration, Vehicle, Explosion, Resource, Junction, JunctionOrNone,
        PlotLocation, PlotOrNone, CardPack, CardContent, Currency, AvailableCurrency, Reward, Rarity,
        ProbabilityGroup, Iap, Mission, Event, EventPrize, TipVariable, SocialType, OnboardingState,
        EventOnboardingState, Text, EventText,
    };
    std::map<Target, Names> targets;
};

// Most sets are taken from the loaded rows, so new data widens them without a change here. The
// rest are fixed lists for names that no record defines, such as the basic currencies and the
// rarities.
void SampleDataSetTest::BuildTargets() {
    using T = Target;
    // The union of the given sets. A name found in more than one appears once.
    auto join = [](std::initializer_list<Names> parts) {
        Names all;
        for (const auto& part : parts) all.insert(part.begin(), part.end());
        return all;
    };
    // Positions are compared as text, as Collect turns integers into text. indices(4, true) gives
    // "-1", "0", "1", "2" and "3", where "-1" stands for pointing at nothing.
    auto indices = [](std::size_t count, bool none) {
        Names all;
        if (none) all.insert("-1");
        for (std::size_t i = 0; i < count; ++i) all.insert(std::to_string(i));
        return all;
    };
    const Names buildings = ValuesOf("DataStorageBuilding", "id");
    const Names decorations = ValuesOf("DataStorageDecoration", "id");
    // Lower case, as rarities are written in a record's JSON form.
    const Names rarities = {"common", "rare", "epic"};
    const Names events(kSampleEvents.begin(), kSampleEvents.end());
    // A price or reward may name a building, a decoration or an event in the same field as "soft"
    // or "hard", so all of these count as currencies.
    const Names currencies = join({{"soft", "hard", "xp", "citylevel"}, buildings, decorations, events});
    const Names cardPacks = ValuesOf("DataStorageCardPack", "id");
    // The index operator adds an empty entry when the class has no rows. That gives 0 junctions,
    // and the tests still treat the empty entry as a class without rows.
    const std::size_t junctions = rowsByClass["DataStorageJunction"].size();

    targets[T::Building] = buildings;
    targets[T::BuildingClass] = ValuesOf("DataStorageBuildingClass", "id");
    // A building's affinity may name another building or a whole affinity class, so both kinds of
    // name are accepted.
    targets[T::AffinityTarget] = join({buildings, ValuesOf("DataStorageBuilding", "affinityClass")});
    targets[T::Decoration] = decorations;
    targets[T::Vehicle] = ValuesOf("DataStorageVehicle", "id");
    targets[T::Explosion] = ValuesOf("DataStorageExplosion", "explosionId");
    targets[T::Resource] = ValuesOf("DataStorageBuilding", "resourceList.id");
    targets[T::Junction] = indices(junctions, false);
    targets[T::JunctionOrNone] = indices(junctions, true);
    // Plots are not records of their own. A location is one of 0 to 3, whichever junction it
    // belongs to.
    targets[T::PlotLocation] = indices(4, false);
    targets[T::PlotOrNone] = indices(4, true);
    targets[T::CardPack] = cardPacks;
    targets[T::CardContent] = join({{"soft", "hard"}, buildings, rarities});
    targets[T::Currency] = currencies;
    // Narrower than Currency: a default currency has to be one that the global record itself lists
    // as available.
    targets[T::AvailableCurrency] = ValuesOf("DataStorageGlobal", "availableCurrencies");
    // Event rewards may also be card packs, from the main sheets or the event's own, which the
    // plain currency set does not allow.
    targets[T::Reward] = join({currencies, cardPacks, ValuesOf("DataStorageEventCardPack", "id")});
    targets[T::Rarity] = rarities;
    targets[T::ProbabilityGroup] = ValuesOf("DataStorageRandomCardRarity", "probabilityGroupId");
    targets[T::Iap] = ValuesOf("DataStorageIap", "id");
    targets[T::Mission] = ValuesOf("DataStorageMissions", "missionId");
    targets[T::Event] = events;
    targets[T::EventPrize] = ValuesOf("DataStorageEventPrize", "id");
    Names variables = {"constant", "mode", "chest_count", "opening_chests", "xp", "city_level", "map_hud_interactable",
                       "building_radial_interactable", "time_since_drag_camera", "upgradable_buildings",
                       "timed_chest_available"};
    // Each tip brings a variable of its own, so a trigger can ask how often a given tip was shown,
    // as "times_shown_" and the tip's id.
    for (const auto& tip : ValuesOf("DataStorageTip", "id")) variables.insert("times_shown_" + tip);
    targets[T::TipVariable] = variables;
    // The names come from the enumeration and keep their case, so a sheet must spell them exactly
    // the same.
    for (auto name : sys::EnumInfo::Of<TypeOfSocialMedia>().Names()) {
        targets[T::SocialType].insert(std::string(name));
    }
    // Enumerations are written as numbers in a record's JSON form; a flow ends in Done.
    targets[T::OnboardingState] = ValuesOf("DataStorageOnboarding", "stateList.state");
    // Done is added by hand because the last step names it as its next state without there being a
    // step for it. dump() gives the number as text, which is also how Collect returns it.
    targets[T::OnboardingState].insert(sys::json::ToJson(OnboardingGuidedState::Done).dump());
    targets[T::EventOnboardingState] = ValuesOf("DataStorageEventOnboarding", "stateList.state");
    targets[T::EventOnboardingState].insert(sys::json::ToJson(EventFtueGuidedState::Done).dump());
    targets[T::Text] = TextsOf(Scope::Main);
    // Reads the entry filled on the line before, so the two must stay in this order.
    targets[T::EventText] = join({TextsOf(Scope::Event), targets[T::Text]});
}

using Target = SampleDataSetTest::Target;

// One reference kind: the values under `path` of every row of `recordClass` name an element of
// `target`. For texts, `key` makes the key from the value ("{}" is the value in lower case).
// Values in `namesNothing` are allowed blanks (an empty pack id, the size label "none").
struct Rule {
    // The short class name, as rowsByClass is keyed; with the namespace in front no rows would be
    // found.
    std::string recordClass;
    // Member names joined by dots, with no mark for lists, since Collect goes through them by
    // itself.
    std::string path;
    Target target;
    // When empty, the value must match an element of the target exactly, case included. When
    // given, it must hold "{}", which is replaced by the value in lower case.
    std::string key = "";
    // Compared with the value as the record holds it, before any key is made from it.
    Names namesNothing = {};
    // For keys built from several members: replaces the path.
    std::function<std::vector<std::string>(const Json&)> derive = nullptr;
};

// An event chest's title: the event id and the lower-case name of the pack's chest kind.
std::vector<std::string> EventChestKeys(const Json& row) {
    // The JSON form holds the chest type as a number, so its name is looked up in the enumeration.
    // Its case does not matter here, as the reference test puts the result into the key in lower
    // case.
    const auto kind = sys::EnumInfo::Of<DataManager::ChestType>().GetName(row.at("chestType").get<std::int64_t>());
    // A pack in the sheet of "spring_fair" gives "spring_fair_" and the chest kind. at() throws
    // for a row without the event mark, so this suits only classes whose rows come from event
    // sheets.
    return {row.at(kEventMember).get<std::string>() + "_" + std::string(kind)};
}

// A message's keys: its Id (the event id and "_" before the message id when it belongs to an
// event) with the suffixes its panel section reads.
std::vector<std::string> MotdKeys(const Json& row) {
    // Which texts a message needs depends on its type: an announcement needs three, the others
    // two.
    static const std::map<std::string, std::vector<std::string>> suffixes = {
        {"maintenance", {"_title", "_message"}},
        {"announcement", {"_title", "_subtitle", "_message"}},
        {"event", {"_title", "_subtitle"}},
        {"comingsoon", {"_headline", "_message"}},
    };
    const std::string messageId = row.at("messageId").get<std::string>();
    const std::string eventId = row.at("eventId").get<std::string>();
    // A message "welcome" of the event "spring_fair" becomes "spring_fair_welcome". With the type
    // "event" it then needs that id with "_title" and with "_subtitle".
    const std::string id = eventId.empty() ? messageId : eventId + "_" + messageId;
    std::vector<std::string> keys;
    // The type must match a key of the table exactly. Any other type gives no keys, and the row
    // then adds nothing to check.
    auto it = suffixes.find(row.at("type").get<std::string>());
    if (it != suffixes.end()) {
        for (const auto& suffix : it->second) keys.push_back(id + suffix);
    }
    return keys;
}

// The table is built on the first call and kept, so the reference handed out stays valid for the
// whole run.
const std::vector<Rule>& ReferenceRules() {
    using T = Target;
    // For optional references: an empty id means that the record names nothing, which is allowed
    // only where a rule says so.
    static const Names blank = {""};
    // Each row gives class, path, target, key, allowed blanks and key builder, and the later ones
    // may be left out. For example, the size label "medium" must have the text
    // "loc_decorations_medium", while "none" is passed over. The rules with an empty path make
    // their keys from several members through the builder.
    static const std::vector<Rule> rules = {
        // town
        {"DataStorageBuilding", "buildingClass", T::BuildingClass},
        {"DataStorageBuilding", "affinityList", T::AffinityTarget},
        {"DataStorageBuilding", "resourceList.rewardType", T::Currency},
        {"DataStorageBuilding", "id", T::Text, "loc_buildings_{}"},
        {"DataStorageBuilding", "resourceList.id", T::Text, "loc_buildingresources_{}"},
        {"DataStorageBuilding", "levelList.allowVehiclesWeighted.id", T::Vehicle},
        {"DataStorageBuildingClass", "levelList.allowVehiclesWeighted.id", T::Vehicle},
        {"DataStorageDecoration", "allowVehiclesWeighted.id", T::Vehicle},
        {"DataStorageCityLevel", "allowVehiclesWeighted.id", T::Vehicle},
        {"DataStorageDecoration", "costType", T::Currency},
        {"DataStorageDecoration", "id", T::Text, "loc_decorations_{}"},
        {"DataStorageDecoration", "sizeLabel", T::Text, "loc_decorations_{}", {"none"}},
        {"DataStorageCustomProfile", "customDefaultBuildings.id", T::Building},
        {"DataStorageCustomProfile", "customDefaultBuildings.junction", T::Junction},
        {"DataStorageCustomProfile", "customDefaultBuildings.location", T::PlotLocation},
        {"DataStorageCustomProfile", "customDefaultDecorations.id", T::Decoration},
        {"DataStorageVehicle", "id", T::Text, "loc_vehicles_{}"},
        {"DataStorageVehicle", "explosionId", T::Explosion},
        // economy and cards
        {"DataStorageCardPack", "groupList.id", T::CardContent},
        {"DataStorageCardPack", "probabilityGroupId", T::ProbabilityGroup},
        {"DataStorageCardPack", "rank", T::Text, "loc_chests_{}"},
        {"DataStorageEventCardPack", "groupList.id", T::CardContent},
        {"DataStorageEventCardPack", "probabilityGroupId", T::ProbabilityGroup},
        {"DataStorageEventCardPack", "prizeId", T::EventPrize},
        {"DataStorageEventCardPack", "", T::EventText, "loc_eventlocalisation_{}", {}, EventChestKeys},
        {"DataStorageChestPurchase", "groupList.id", T::CardContent},
        {"DataStorageChestPurchase", "currency", T::Currency},
        {"DataStorageChestPurchase", "probabilityGroupId", T::ProbabilityGroup},
        {"DataStorageChestPurchase", "id", T::Text, "loc_chests_{}"},
        {"DataStorageCardPurchase", "cardRarity", T::Rarity},
        {"DataStorageRandomCardRarity", "id", T::Rarity},
        {"DataStorageIap", "itemList.currencyId", T::Currency},
        {"DataStorageExchange", "itemList.currencyId", T::Currency},
        {"DataStorageExchange", "costCurrencyId", T::Currency},
        {"DataStorageOffer", "iap", T::Iap, "", blank},
        {"DataStorageOffer", "costCurrency", T::Currency, "", blank},
        {"DataStorageOffer", "rewardCardPack", T::CardPack, "", blank},
        {"DataStorageOffer", "rewardItemList.itemId", T::Currency},
        {"DataStorageOffer", "cardPackGroupList.id", T::CardContent},
        {"DataStorageOffer", "id", T::Text, "loc_store_offer_contents_{}"},
        {"DataStoragePremiumPrize", "serverId", T::Event},
        // settings
        {"DataStorageGlobal", "availableCurrencies", T::Currency},
        {"DataStorageGlobal", "defaultCurrencies.id", T::AvailableCurrency},
        {"DataStorageGlobal", "defaultBuildings.id", T::Building},
        {"DataStorageGlobal", "defaultBuildings.junction", T::Junction},
        {"DataStorageGlobal", "defaultBuildings.location", T::PlotLocation},
        {"DataStorageGlobal", "defaultDecorations.id", T::Decoration},
        {"DataStorageGlobal", "defaultChests.packId", T::CardPack},
        {"DataStorageGlobal", "defaultChests.cardList", T::Building},
        {"DataStorageGlobal", "initialMissionId", T::Mission},
        {"DataStorageNetworkError", "message", T::Text, "loc_network_{}"},
        {"DataStorageNetworkError", "message", T::Text, "loc_network_{}_title"},
        {"DataStorageNetworkError", "message", T::Text, "loc_network_{}_confirm"},
        {"DataStorageLocalNotificationNode", "key", T::Text, "loc_notifications_localnotification{}"},
        {"DataStorageEventLocalNotificationNode", "key", T::EventText, "loc_notifications_localnotification{}"},
        // event
        {"DataStorageTowerMenu", "eventId", T::Event},
        {"DataStorageTowerMenu", "eventId", T::EventText, "loc_eventlocalisation_{}_event_title"},
        {"DataStorageTowerMenu", "eventId", T::EventText, "loc_eventlocalisation_{}_tower_header"},
        {"DataStorageEventPrize", "rewardList.currencyType", T::Reward},
        {"DataStorageEventPrize", "id", T::EventText, "loc_eventlocalisation_{}"},
        {"DataStorageEventLeaguePrize", "rewardList.currencyType", T::Reward},
        {"DataStorageEventLeaguePrize", "id", T::EventText, "loc_eventlocalisation_{}"},
        {"DataStorageURL", "websiteId", T::EventText, "loc_eventlocalisation_{}"},
        {"DataStorageSocialURL", "typeOfSocial", T::SocialType},
        {"DataStorageEventChallengeNode", "vehicleId", T::Vehicle},
        {"DataStorageEventChallengeNode", "buildingClass", T::BuildingClass},
        // guidance
        {"DataStorageTip", "id", T::Text, "loc_tips_{}"},
        {"DataStorageTip", "triggerList.leftVariable", T::TipVariable},
        {"DataStorageTip", "triggerList.rightVariable", T::TipVariable},
        {"DataStorageOnboarding", "stateList.panelText", T::Text, "loc_futureonboarding_{}"},
        {"DataStorageOnboarding", "tipList.panelText", T::Text, "loc_futureonboarding_{}"},
        {"DataStorageOnboarding", "stateList.nextState", T::OnboardingState},
        {"DataStorageOnboarding", "tipList.state", T::OnboardingState},
        {"DataStorageOnboarding", "stateList.pointAtJunction", T::JunctionOrNone},
        {"DataStorageOnboarding", "stateList.pointAtBuilding", T::PlotOrNone},
        {"DataStorageOnboarding", "stateList.currencyList.id", T::Currency},
        {"DataStorageOnboarding", "stateList.rewardChest.packId", T::CardPack, "", blank},
        {"DataStorageOnboarding", "stateList.rewardChest.cardList.id", T::Building},
        {"DataStorageOnboarding", "stateList.chestList.packId", T::CardPack},
        {"DataStorageOnboarding", "stateList.chestList.cardList.id", T::Building},
        {"DataStorageOnboarding", "stateList.buildingList.id", T::Building},
        {"DataStorageOnboarding", "stateList.buildingList.junction", T::Junction},
        {"DataStorageOnboarding", "stateList.buildingList.location", T::PlotLocation},
        {"DataStorageOnboarding", "stateList.buildingList.productionList.id", T::Resource},
        {"DataStorageEventOnboarding", "stateList.panelText", T::Text, "loc_eventonboarding_event{}"},
        {"DataStorageEventOnboarding", "tipList.panelText", T::Text, "loc_eventonboarding_{}"},
        {"DataStorageEventOnboarding", "stateList.nextState", T::EventOnboardingState},
        {"DataStorageEventOnboarding", "tipList.state", T::EventOnboardingState},
        {"DataStorageEventOnboarding", "stateList.pointAtJunction", T::JunctionOrNone},
        // missions, messages, achievements, challenges
        {"DataStorageMissions", "rewardType", T::Currency},
        {"DataStorageMissions", "nextMissionId", T::Mission, "", blank},
        {"DataStorageMissions", "missionId", T::Text, "loc_missions_{}_objective"},
        {"DataStorageMissions", "missionId", T::Text, "loc_missions_{}_dialogue"},
        {"DataStorageMissionsTriggers", "missionId", T::Mission},
        {"DataStorageMissionsTriggers", "leftVariant", T::Text, "loc_missionvariables_{}"},
        {"DataStorageMotd", "eventId", T::Event, "", blank},
        {"DataStorageMotd", "", T::Text, "loc_motd_{}", {}, MotdKeys},
        {"DataStorageAchievementNode", "achievementId", T::Text, "loc_achievements_{}"},
        {"DataStorageChallengeNode", "vehicleId", T::Vehicle},
        {"DataStorageChallengeNode", "buildingClass", T::BuildingClass},
    };
    return rules;
}

// Compares the number of rows written in each file with the number its component holds, so a row
// dropped while reading shows up even when the others are right.
TEST_F(SampleDataSetTest, EverySheetKeepsEveryRowAndItsHash) {
    for (const auto& sheet : sheets) {
        SCOPED_TRACE(sheet.file.name);
        const auto& entries = sheet.document.at("mapEntryList");
        // Fatal, because with no entries the comparison of counts would pass with 0 on both sides.
        ASSERT_FALSE(entries.empty());
        std::size_t written = 0;
        for (const auto& entry : entries) {
            EXPECT_FALSE(entry.at("value").empty()) << entry.at("key");
            // Adds up the rows of all entries, since the component holds the rows of every class
            // in one list.
            written += entry.at("value").size();
        }
        EXPECT_EQ(static_cast<std::size_t>(sheet.component->asset->DataStorage().Count()), written);
        // The hash is checked for meta-data sheets only. The cast gives null for the other two
        // kinds, which are then passed over.
        if (auto* meta = dynamic_cast<DM::MetaDataStorage*>(sheet.component)) {
            EXPECT_FALSE(meta->Hash().empty());
            // The hash must be the text the file carries; at() throws if the file has none.
            EXPECT_EQ(meta->Hash(), sheet.document.at("assetHash").get<std::string>());
        }
    }
}

// Works from the type registry and not from a list in the test, so a newly registered record class
// needs sample rows or this test fails.
TEST_F(SampleDataSetTest, EveryRecordClassOfTheGameHasRows) {
    const auto& registry = sys::TypeRegistry::Instance();
    std::vector<const sys::Type*> classes = registry.ConcreteSubclassesOf(sys::TypeOf<DM::MetaDataStorageNode>());
    auto application = registry.ConcreteSubclassesOf(sys::TypeOf<DM::ApplicationDataStorageNode>());
    classes.insert(classes.end(), application.begin(), application.end());
    // Guards against an empty run: if the filters below passed over every class, the loop would
    // check nothing and still succeed.
    int gameClasses = 0;
    for (const auto* type : classes) {
        const std::string& full = type->FullName();
        // The game's records a sheet can create: in its namespace, or the few the game declares
        // without one. Abstract row bases have no factory.
        if (!type->CanCreate()) continue;
        // "Fennmoor.DataStorageBuilding" is kept for its prefix and a name without a dot is kept
        // as well. A name with another namespace belongs to the framework and is skipped.
        if (full.rfind("Fennmoor.", 0) != 0 && full.find('.') != std::string::npos) continue;
        ++gameClasses;
        // For a class that is not in the map, the index operator adds an empty vector, so the
        // class is reported here and no exception is thrown.
        EXPECT_FALSE(rowsByClass[type->Name()].empty()) << full << " has no rows in the sample data set";
    }
    EXPECT_GT(gameClasses, 0);
}

// Pairs each row of a file with the record read from it. The pairing is by position, so it relies
// on the storage keeping the rows in the order of the file.
TEST_F(SampleDataSetTest, EveryMemberAFileNamesIsAMemberOfItsRecord) {
    std::vector<std::string> faults;
    for (const auto& sheet : sheets) {
        // Counts the rows under each key for the messages only. index is the one that finds the
        // record, and it runs on across the keys of a sheet.
        std::map<std::string, std::size_t> seen;
        const auto rows = sheet.component->asset->DataStorage();
        std::size_t index = 0;
        for (const auto& entry : sheet.document.at("mapEntryList")) {
            for (const auto& written : entry.at("value")) {
                // Checked before the access below, because a sheet that lost rows has fewer
                // records than the file has entries.
                ASSERT_LT(index, static_cast<std::size_t>(rows.Count()));
                const std::string key = entry.at("key").get<std::string>();
                // Gives a place such as "metadata_storage: Fennmoor.DataStorageBuilding[1]", the
                // second row under that key. The counter goes up as the text is made.
                const std::string where = sheet.file.name + ": " + key + "[" + std::to_string(seen[key]++) + "]";
                // The asset form again: in the ordinary form, members that JSON leaves out would
                // be reported as unknown though the record has them.
                ExpectKnownMembers(written, sys::json::ToJson(rows[static_cast<int>(index++)], kAssetForm), where, faults);
            }
        }
    }
    // Faults are collected over all sheets and shown together, so one run lists everything there
    // is to correct.
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}

// Goes through the rules one by one: gathers the values of every row, turns them into keys where
// the rule says so, and looks each one up in the rule's target. A failed value does not stop the
// others.
TEST_F(SampleDataSetTest, EveryReferenceBetweenRecordsResolves) {
    std::vector<std::string> faults;
    for (const auto& rule : ReferenceRules()) {
        // Rules with a key builder have an empty path, so their key stands in for it in the
        // messages.
        const std::string name = rule.recordClass + "." + (rule.path.empty() ? rule.key : rule.path);
        auto rows = rowsByClass.find(rule.recordClass);
        // Covers both a class missing from the map and one with an empty vector, as a lookup with
        // the index operator leaves behind.
        if (rows == rowsByClass.end() || rows->second.empty()) {
            faults.push_back(name + ": the record class has no rows");
            continue;
        }
        // at() throws for a target that BuildTargets did not fill, instead of treating it as an
        // empty set.
        const Names& target = targets.at(rule.target);
        const auto parts = SplitPath(rule.path);
        int checked = 0;
        for (std::size_t i = 0; i < rows->second.size(); ++i) {
            std::vector<std::string> values;
            // A builder takes the place of the path, so Collect never sees the empty path of such
            // a rule.
            if (rule.derive) {
                values = rule.derive(rows->second[i]);
            } else if (!Collect(rows->second[i], parts, values)) {
                // The whole row is passed over, including values that Collect had already gathered
                // from it.
                faults.push_back(name + ": row " + std::to_string(i) + " has no such member");
                continue;
            }
            for (const auto& value : values) {
                if (rule.namesNothing.count(value)) continue;
                std::string wanted = value;
                if (!rule.key.empty()) {
                    wanted = rule.key;
                    // For the building id "LocalBank" and the key "loc_buildings_{}" this looks
                    // for "loc_buildings_localbank". If the key had no "{}", replace would get
                    // npos as its position and throw.
                    wanted.replace(wanted.find("{}"), 2, Lower(value));
                }
                // Counted after the blanks are passed over, so only values that are really looked
                // up count.
                ++checked;
                if (!target.count(wanted)) faults.push_back(name + ": row " + std::to_string(i) + " names '" + wanted + "'");
            }
        }
        // A rule whose lists are empty or hold nothing but allowed blanks would pass without
        // testing anything. The sample data must therefore use each rule at least once.
        if (checked == 0) faults.push_back(name + ": no value to check");
    }
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}

// A chain of records (a guided flow's steps, the missions) runs from its first element through
// every element once to its end: a loop would stall the player, an unreachable element is dead data.
struct Chain {
    std::string name;
    // A function and not a finished map, because the list of chains is written down apart from the
    // rows it is applied to.
    std::function<std::map<std::string, std::string>(const RowMap&)> links;  // element -> next
    std::function<std::string(const RowMap&)> first;
    // The value that closes the chain. It is no element itself: Done for the guided flows, the
    // empty mission id for the missions.
    std::string end;
};

// A new profile starts on mission "buildings1": a chain that begins elsewhere never gives a new
// player a mission.
TEST_F(SampleDataSetTest, TheMissionChainBeginsWhereANewProfileStarts) {
    // at() is used throughout, so a missing class, row or member ends the test with an exception
    // and is not taken for an empty value.
    EXPECT_EQ(rowsByClass.at("DataStorageGlobal").at(0).at("initialMissionId").get<std::string>(), "buildings1");
    const auto& missions = rowsByClass.at("DataStorageMissions");
    // The global record could name a mission that has no row of its own, so the mission list is
    // searched as well.
    EXPECT_TRUE(std::any_of(missions.begin(), missions.end(),
                            [](const auto& row) { return row.at("missionId").template get<std::string>() == "buildings1"; }));
}

TEST_F(SampleDataSetTest, EveryChainRunsFromItsFirstElementThroughAllToItsEnd) {
    // Makes the chain of a guided flow from the step list in the first row of the class. Both
    // flows have the same member names, so they differ only in the class and the end value.
    auto steps = [](const std::string& recordClass, const std::string& done) {
        // The class name is captured by value, because both functions are called after this lambda
        // has returned and its parameters are gone.
        return Chain{
            recordClass,
            [recordClass](const RowMap& rows) {
                std::map<std::string, std::string> links;
                for (const auto& step : rows.at(recordClass).at(0).at("stateList")) {
                    // States are kept as their JSON text on both sides, so they can be compared
                    // with the dumped Done value.
                    links[step.at("state").dump()] = step.at("nextState").dump();
                }
                return links;
            },
            [recordClass](const RowMap& rows) {
                // A flow begins with the first step of its list, whatever number that step's state
                // has.
                return rows.at(recordClass).at(0).at("stateList").at(0).at("state").dump();
            },
            done};
    };
    const std::vector<Chain> chains = {
        steps("DataStorageOnboarding", sys::json::ToJson(OnboardingGuidedState::Done).dump()),
        steps("DataStorageEventOnboarding", sys::json::ToJson(EventFtueGuidedState::Done).dump()),
        Chain{"DataStorageMissions",
              [](const RowMap& rows) {
                  // A mission's link is its next mission id, which is empty for the last one and
                  // so equals the end value.
                  std::map<std::string, std::string> links;
                  for (const auto& mission : rows.at("DataStorageMissions")) {
                      links[mission.at("missionId").get<std::string>()] = mission.at("nextMissionId").get<std::string>();
                  }
                  return links;
              },
              [](const RowMap& rows) {
                  // Taken from the global record and not from the first mission row, so the order
                  // of the mission rows has no effect.
                  return rows.at("DataStorageGlobal").at(0).at("initialMissionId").get<std::string>();
              },
              ""},
    };
    for (const auto& chain : chains) {
        SCOPED_TRACE(chain.name);
        const auto links = chain.links(rowsByClass);
        std::set<std::string> visited;
        // The walk below stops at the end value, at an element without a link, or at one it has
        // been to, so it finishes even for a loop. For "a" to "b" to the end it visits two
        // elements and stops at the end; if "b" led back to "a", it would stop at "a" and fail.
        std::string at = chain.first(rowsByClass);
        while (at != chain.end && links.count(at) && visited.insert(at).second) at = links.at(at);
        EXPECT_EQ(at, chain.end) << "stopped at " << at;
        // Reaching the end does not prove that everything was passed: a third element that nothing
        // leads to would leave 2 visited against 3 links.
        EXPECT_EQ(visited.size(), links.size());
    }
}

// ---- through the game's data manager ----

class SampleInitialiser : public engine::ComponentT<SampleInitialiser, Quorvale::Initialiser> {
public:
    // Both pointers are null until OnInitialise has run, so the fixture reads them only after a
    // step.
    DataManager* dataManager = nullptr;
    DataTests::OnboardingManagerDouble* onboardingManager = nullptr;

protected:
    void OnInitialise() override {
        // The base class goes first, before any manager is acquired.
        Quorvale::Initialiser::OnInitialise();
        dataManager = AcquireManager<DataManager>();
        onboardingManager = AcquireManager<DataTests::OnboardingManagerDouble>();
    }
};

// The real content folder, a data folder of the test's own; the data manager loads the main
// sheets and the sample event the way the start-session sequence does.
class SampleDataManagerTest : public Quorvale::testing::ExecutionTest {
protected:
    // Settings and caches are prepared in the constructor, so they are in place before SetUp
    // creates the first scene object.
    SampleDataManagerTest() {
        settings = std::make_shared<engine::Settings>([](const std::string&) { return std::nullopt; });
        settings->Set("content", fm_support::SourceDir() + "/content");
        // Whatever is written to the data folder goes into a temporary folder, which keeps the
        // sample content unchanged by the tests.
        settings->Set("data", dataFolder.string());
        scope = std::make_unique<engine::ScopedSettings>(settings);
        // Cached platform and locale values could come from an earlier test's settings, so both
        // are dropped once the new settings are in force.
        Quorvale::ApplicationHelper::ResetCache();
        Quorvale::Locale::ResetCache();
    }
    // The settings scope ends before the caches are dropped. In the other order a value could be
    // cached again while the test's settings still held.
    ~SampleDataManagerTest() override {
        scope.reset();
        Quorvale::ApplicationHelper::ResetCache();
        Quorvale::Locale::ResetCache();
    }

    void SetUp() override {
        ExecutionTest::SetUp();
        // The initialiser component acquires the managers, but only when it is initialised, which
        // is why a step follows before they are read.
        auto* initialiser = engine::SceneObject::Create("Initialiser")->AddComponent<SampleInitialiser>();
        Step();
        manager = initialiser->dataManager;
        onboarding = initialiser->onboardingManager;
        // Fatal, since the loads below call through the manager.
        ASSERT_NE(manager, nullptr);
        ASSERT_NE(onboarding, nullptr);
        Await(manager->LoadAssets(nullptr));
        // Event sheets are asked for after the main load has been waited for.
        Await(manager->LoadEventAssets(kSampleEvents.front(), nullptr));
    }

    // Steps the runtime until the handle is finalised, for at most 20 frames, so a load that never
    // ends fails the test and does not hang it. A null handle skips the loop and fails at once.
    void Await(const std::shared_ptr<DataManager::IHandle>& handle) {
        for (int frame = 0; handle && !handle->Finalised() && frame < 20; ++frame) Step();
        ASSERT_TRUE(handle && handle->Finalised());
    }

    // Must stay above dataFolder, which is initialised from it: members are made in the order of
    // their declaration. For the same reason it is destroyed after the members below.
    test_support::TempFolder dataFolderOwner{"fm-sample"};
    std::filesystem::path dataFolder = dataFolderOwner.path();
    std::shared_ptr<engine::Settings> settings;
    std::unique_ptr<engine::ScopedSettings> scope;
    DataManager* manager = nullptr;
    DataTests::OnboardingBinding onboardingBinding;
    DataTests::OnboardingManagerDouble* onboarding = nullptr;
};

// Asks for nearly every table once. Many getters check their rows as they build the result, so for
// them a call that does not throw is already the test.
TEST_F(SampleDataManagerTest, EverySheetArrivesAndEveryTableIsServed) {
    // Fatal, because the tables below depend on the main sheets being there.
    ASSERT_TRUE(manager->LoadComplete());
    EXPECT_TRUE(manager->EventMetaDataLoaded());
    EXPECT_NE(manager->PlatformLocalisationDataStorage(), nullptr);
    EXPECT_NE(manager->PlatformEventLocalisationDataStorage(), nullptr);
    EXPECT_NE(manager->TipDataStorage(), nullptr);
    // Nothing may have been reported while loading; the reports are printed so that a failure
    // shows its cause.
    EXPECT_TRUE(reports.empty()) << ::testing::PrintToString(reports);

    // Maps raise on a repeated id, the single-row getters on a count other than one, the class
    // and card-shop maps on a building without its class or price row.
    std::map<DataStorage::Rarity, int> perRarity;
    // One pass checks several tables against each other: each building has three levels, its class
    // must have three as well, and it must have a price row as a card.
    for (const auto& entry : manager->BuildingMap()) {
        ++perRarity[entry.Value->cardRarity];
        EXPECT_EQ(entry.Value->levelList.size(), 3u) << entry.Key;
        // The maximum level counts from zero, so the three levels expected above give 2 here.
        EXPECT_EQ(manager->BuildingTypeClassMap()[entry.Key]->MaximumLevel(), 2) << entry.Key;
        EXPECT_TRUE(manager->CardPurchaseMap().ContainsKey(entry.Key)) << entry.Key;
    }
    // Comparing the whole map also rules out a building of any other rarity. The set has nine
    // buildings, three of each.
    EXPECT_EQ(perRarity, (std::map<DataStorage::Rarity, int>{
                             {DataStorage::Rarity::Common, 3}, {DataStorage::Rarity::Rare, 3}, {DataStorage::Rarity::Epic, 3}}));
    EXPECT_GT(manager->BuildingResourceMap().Count(), 0);
    EXPECT_GT(manager->DecorationMap().Count(), 0);
    EXPECT_EQ(manager->MaximumJunctionCount(), 3);
    EXPECT_GT(manager->MaximumCityLevel(), 0);
    // Starts at 1 because each level is compared with the one below it, down to level 0. The
    // required experience must rise strictly; two equal levels fail.
    for (int level = 1; level <= manager->MaximumCityLevel(); ++level) {
        EXPECT_GT(manager->GetCityLevelXp(level), manager->GetCityLevelXp(level - 1)) << level;
    }
    EXPECT_NE(manager->customProfile(), nullptr);
    EXPECT_EQ(manager->MiniGameSounds().Count(), 8);
    EXPECT_GT(manager->MusicAudioClipProperties().Count(), 0);
    // These getters serve a single row and throw when the count is not one, so no value has to be
    // looked at.
    EXPECT_NO_THROW(manager->MapData());
    EXPECT_NO_THROW(manager->CashVanSpawnRulesData());
    EXPECT_GT(manager->CashVanExchangeRates().Count(), 0);
    for (const auto& entry : manager->VehicleMap()) {
        // The explosion id has to lead to a row in the map the manager serves, not just in the
        // sheet.
        EXPECT_TRUE(manager->ExplosionMap().ContainsKey(entry.Value->explosionId)) << entry.Key;
    }

    for (const auto& pack : manager->CardPackList()) {
        // Only ranks up to Gold are asked for a chest type; packs of a higher rank are passed
        // over.
        if (pack->rank > DataStorageCardPack::Rank::Gold) continue;
        EXPECT_NO_THROW(manager->GetChestType(Profile::Chest{pack->id})) << pack->id;
    }
    for (const auto& entry : manager->ChestPurchaseMap()) {
        EXPECT_NE(manager->GetPurchasedChestType(entry.Key), DataManager::ChestType::None) << entry.Key;
    }
    for (const auto& entry : manager->EventCardPackMap()) {
        EXPECT_NE(entry.Value->chestType, DataManager::ChestType::None) << entry.Key;
    }
    EXPECT_GT(manager->IapMap().Count(), 0);
    // The purchases must take in more than the in-app ones, so a map built from those alone would
    // fail.
    EXPECT_GT(manager->PurchaseMap().Count(), manager->IapMap().Count());
    EXPECT_GT(manager->OfferMap().Count(), 0);
    EXPECT_GT(manager->CardRankCompletionList().Count(), 0);
    EXPECT_GT(manager->RandomCardRarityList().Count(), 0);
    EXPECT_GT(manager->PremiumPrizeMap().Count(), 0);
    EXPECT_EQ(manager->CohortList().Count(), 1);

    EXPECT_TRUE(manager->AvailableCurrencies().Contains("soft"));
    EXPECT_GT(manager->UnlockLevels().Count(), 0);
    EXPECT_NO_THROW(manager->LoadingScreens());
    EXPECT_NO_THROW(manager->AdvertPlatformData());
    EXPECT_GT(manager->NetworkErrorDataList().Count(), 0);
    EXPECT_GT(manager->LocalNotificationData().Count(), 0);
    EXPECT_GT(manager->EventLocalNotificationData().Count(), 0);
    EXPECT_NO_THROW(manager->EventGlobals());
    EXPECT_GT(manager->leaguePrizeMap().Count(), 0);
    EXPECT_GT(manager->prizeMap().Count(), 0);
    EXPECT_GT(manager->towerData().Count(), 0);
    EXPECT_GT(manager->urlData().Count(), 0);
    EXPECT_GT(manager->socialUrlData().Count(), 0);
    EXPECT_GT(manager->EventChallengeData().Count(), 0);
    EXPECT_GT(manager->ChallengeNodeMap().Count(), 0);
    EXPECT_GT(manager->AchievementData().Count(), 0);
    for (const auto& entry : manager->MissionsMap()) {
        // A mission without triggers is a fault in the data, so each one must have at least one.
        EXPECT_GT(manager->GetTriggersForMission(entry.Key).Count(), 0) << entry.Key;
    }
    EXPECT_GT(manager->RateGameTriggersList().Count(), 0);
    EXPECT_GT(manager->MotdDataList().Count(), 0);
    EXPECT_GT(manager->TipMap().Count(), 0);
    EXPECT_GT(manager->Onboarding()->stateList.size(), 0u);
    EXPECT_NO_THROW(manager->OnboardingGlobals());
    EXPECT_GT(manager->EventOnboarding()->stateList.size(), 0u);
    EXPECT_GT(manager->LocalisationDataStorageMetagameLoadingList().Count(), 0);
    EXPECT_GT(manager->LocalisationDataStorageMinigameLoadingList().Count(), 0);

    // The junction-game tuning of the guided flow, then the main one.
    onboarding->SetCurrentState(OnboardingGuidedState::FirstMinigame);
    // The same getter serves both tunings and chooses by the current onboarding state, so the
    // state must be set before each call.
    const auto guided = manager->MiniGameData();
    onboarding->SetCurrentState(OnboardingGuidedState::Done);
    const auto main = manager->MiniGameData();
    EXPECT_NE(guided, main);
    // The guided flow has fewer difficulty levels than the main game. This also shows which of the
    // two was served, which the inequality above does not.
    EXPECT_LT(guided->miniGameDifficultyLevels.size(), main->miniGameDifficultyLevels.size());
}

// Every building at each of its levels names a model of that level in content/ (the sample models
// are shared per building class), and every vehicle of the set has an asset name of its own.
TEST_F(SampleDataManagerTest, TheAssetMappingNamesAnAssetForEveryBuildingLevelAndVehicle) {
    // Starts from the default parameters and adds the given pairs, so each question names just
    // what differs from the defaults.
    auto ask = [this](std::vector<std::pair<std::string, std::string>> pairs) {
        auto parameters = DataManager::GetDefaultAssetParameters();
        for (const auto& [key, value] : pairs) parameters.Add(key, value);
        return manager->GetAssetName(parameters);
    };
    for (const auto& entry : manager->BuildingMap()) {
        // Levels count from one here, unlike MaximumLevel, since the asset names do: the first
        // level is "level01" and its model ends in "_01".
        for (std::size_t level = 1; level <= entry.Value->levelList.size(); ++level) {
            const std::string levelText = "level0" + std::to_string(level);
            const std::string name = ask({{"ObjectType", "building"}, {"Building", entry.Key}, {"Level", levelText}});
            // The middle of the name is left open, because buildings of one class share their
            // models and the name need not hold the building's id.
            EXPECT_TRUE(name.starts_with("building_") && name.ends_with("_0" + std::to_string(level)))
                << entry.Key << " at " << levelText << ": " << name;
            // A well-formed name may still lead nowhere, so the template file itself is looked for
            // in the content folder.
            EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(fm_support::SourceDir()) / "content" /
                                                "templates" / (name + ".template.json")))
                << entry.Key << " at " << levelText << " names the missing model " << name;
        }
    }
    for (const auto& entry : manager->VehicleMap()) {
        // For vehicles the full name is compared, as each has an asset named after its own id.
        EXPECT_EQ(ask({{"ObjectType", "vehicle"}, {"Identifier", entry.Key}}), "vehicle_" + entry.Key);
    }
    // With nothing but the defaults no mapping applies, and the answer is the fallback name.
    EXPECT_EQ(ask({}), "prefab_unknown");
}

TEST_F(SampleDataManagerTest, TextsComeThroughTheManagerWithPlatformAndEventTextsFirst) {
    std::vector<std::string> untranslated;
    // A key that comes back unchanged counts as untranslated, the same as no text at all. Failures
    // are gathered so that one run names them all.
    auto expectText = [&](const std::string& key) {
        auto text = manager->ConvertLocalisationText(key);
        if (!text || *text == key) untranslated.push_back(key);
    };
    for (const auto& entry : manager->BuildingMap()) expectText(entry.Value->LocalisationId());
    for (const auto& entry : manager->VehicleMap()) expectText(entry.Value->LocalisationId());
    for (const auto& entry : manager->TipMap()) expectText(entry.Value->LocalisationIdentifier());
    expectText("loc_eventlocalisation_" + kSampleEvents.front() + "_event_title");
    EXPECT_TRUE(untranslated.empty()) << ::testing::PrintToString(untranslated);

    // A platform text wins over the main one, a platform event text over the event one.
    const std::string updateKey = "loc_network_update_required";
    // The pair belongs together: the first line shows that the platform text is served, the second
    // that it differs from the main text. If both sheets held the same text, the first line alone
    // would prove nothing about the order.
    EXPECT_EQ(manager->ConvertLocalisationText(updateKey), manager->PlatformLocalisationDataStorage()->Translate(updateKey));
    EXPECT_NE(manager->ConvertLocalisationText(updateKey), manager->LocalisationDataStorage()->Translate(updateKey));
    // The same check one stage further, with the event's platform sheet against the event's main
    // text sheet.
    const std::string galleryKey = "loc_eventlocalisation_fair_gallery";
    EXPECT_EQ(manager->ConvertLocalisationText(galleryKey),
              manager->PlatformEventLocalisationDataStorage()->Translate(galleryKey));
    EXPECT_NE(manager->ConvertLocalisationText(galleryKey), manager->EventLocalisationDataStorage()->Translate(galleryKey));
}

// One experiment variant and one table it changes: under the variant the table holds exactly that
// variant's rows, the same ids as its default rows.
struct VariantCase {
    // The id that is activated, and the value each row must then carry in its variant member.
    std::string variant;
    // Used only in the printed case and the test's name; the table itself is read by the function
    // below.
    std::string table;
    // Takes the manager as an argument so that the same table can be read twice, before and after
    // the variant is activated.
    std::function<std::vector<std::pair<std::string, std::string>>(DataManager&)> rows;  // (id, row variant)
};
// GoogleTest finds this function through the namespace of VariantCase and uses it in its messages.
// Without it the parameter would be printed as raw bytes.
void PrintTo(const VariantCase& c, std::ostream* os) { *os << c.variant << ' ' << c.table; }

// Reduces a keyed table to pairs of id and variant, so that tables with different row types can be
// checked by the same test.
template <class TMap>
std::vector<std::pair<std::string, std::string>> MapRows(const TMap& map) {
    std::vector<std::pair<std::string, std::string>> rows;
    for (const auto& entry : map) rows.emplace_back(entry.Key, entry.Value->variant);
    return rows;
}

// Does the same for a list, which has no keys of its own, so the caller supplies a function that
// gives the id of a row.
template <class TList, class TKey>
std::vector<std::pair<std::string, std::string>> ListRows(const TList& list, TKey key) {
    std::vector<std::pair<std::string, std::string>> rows;
    for (const auto& row : list) rows.emplace_back(key(*row), row->variant);
    return rows;
}

// GoogleTest makes a new fixture for each case, so every variant starts from a freshly loaded
// manager and no activated variant carries over.
class SampleVariantTest : public SampleDataManagerTest, public ::testing::WithParamInterface<VariantCase> {};

TEST_P(SampleVariantTest, AVariantReplacesTheDefaultRowsOneForOne) {
    const VariantCase& c = GetParam();
    // A multiset keeps repeats, so two rows with one id are not taken for a single row. The cohort
    // case depends on it: all its rows get the id "cohort", which leaves their number as the thing
    // compared.
    auto ids = [](const std::vector<std::pair<std::string, std::string>>& rows) {
        std::multiset<std::string> all;
        for (const auto& row : rows) all.insert(row.first);
        return all;
    };
    // Has to be read before the variant is activated, as it is the state the varied rows are
    // compared with.
    const auto defaults = c.rows(*manager);
    // Fatal, since with an empty table the loops below would check nothing and two empty id sets
    // would be equal.
    ASSERT_FALSE(defaults.empty());
    // A default row is one whose variant is empty.
    for (const auto& row : defaults) EXPECT_EQ(row.second, "") << row.first;

    manager->ActivateExperimentVariant(c.variant);
    const auto varied = c.rows(*manager);
    // Every row must belong to the variant, so a default row left among them fails.
    for (const auto& row : varied) EXPECT_EQ(row.second, c.variant) << row.first;
    // Each default id needs a row in the variant, and the variant may add none. A table with ids
    // "a" and "b" must still hold exactly "a" and "b".
    EXPECT_EQ(ids(varied), ids(defaults));
}

// One variant may change several tables, so "gems_plus" appears once for each of its four. The
// last function names the tests, for example "gems_plus_IapMap"; these names must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    SampleVariants, SampleVariantTest,
    ::testing::Values(
        VariantCase{"gems_plus", "IapMap", [](DataManager& m) { return MapRows(m.IapMap()); }},
        VariantCase{"gems_plus", "PurchaseMap", [](DataManager& m) { return MapRows(m.PurchaseMap()); }},
        VariantCase{"gems_plus", "ExchangeMap", [](DataManager& m) { return MapRows(m.ExchangeMap()); }},
        VariantCase{"gems_plus", "CohortList",
                    [](DataManager& m) { return ListRows(m.CohortList(), [](auto&) { return std::string("cohort"); }); }},
        VariantCase{"offer_cheaper", "OfferMap", [](DataManager& m) { return MapRows(m.OfferMap()); }},
        VariantCase{"brisk_traffic", "LevelExperimentList",
                    [](DataManager& m) { return ListRows(m.LevelExperimentList(), [](auto& r) { return r.value; }); }},
        VariantCase{"fair_discount", "EventLevelExperimentList",
                    [](DataManager& m) { return ListRows(m.EventLevelExperimentList(), [](auto& r) { return r.value; }); }}),
    [](const ::testing::TestParamInfo<VariantCase>& info) { return info.param.variant + "_" + info.param.table; });

}  // namespace
}  // namespace Fennmoor
