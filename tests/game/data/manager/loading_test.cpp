// The game's data manager: which sheets it loads under which names, what a missing sheet leaves,
// where texts come from before and after loading, the event sheets and their outcome, and event
// ids that must not become file names.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "engine/core/scene/transform.hpp"
#include "game/data/manager/MotdController.hpp"
#include "tests/game/data/manager/test_support.hpp"
#include "tests/support/error_capture.hpp"

namespace Fennmoor::DataManagerTests {
namespace {

// The text is compared whole with the expected message, so these tests fix the wording of an error
// as well as the fact that it is raised.
std::string LoadingErrorOf(const std::function<void()>& call) { return test_support::ErrorText(call); }

// The asset names of the failed loads, in the order they were reported.
std::vector<std::string> FailedLoads(const engine::ScopedLogCapture& log) {
    std::vector<std::string> names;
    // Has to match the wording of the logged error. If that wording changes, the list comes back
    // empty even for loads that failed, and tests expecting an empty list would still pass.
    const std::string prefix = "Failed to load asset: '";
    for (const auto& entry : log.Entries()) {
        const auto at = entry.text.find(prefix);
        // The prefix may stand anywhere in the entry, so text in front of it does no harm. Entries
        // of another log type are skipped even if they carry it.
        if (entry.logType != engine::LogType::Error || at == std::string::npos) continue;
        const auto start = at + prefix.size();
        // For "Failed to load asset: 'data_tips'" the prefix is 23 characters long, so start is
        // 23, the closing quote is at 32 and substr(23, 9) gives data_tips. Without a closing
        // quote the count becomes huge and substr takes the rest of the text.
        names.push_back(entry.text.substr(start, entry.text.find('\'', start) - start));
    }
    return names;
}

using LoadingTest = DataManagerTest;

TEST_F(LoadingTest, TheMainLoadAsksForEverySheetByNameInOrder) {
    // Nothing installed: every request fails, and the failures name the sheets in request order.
    DataManager* manager = StartScene();
    ASSERT_NE(manager, nullptr);
    // Opened after StartScene, so errors logged while the scene starts stay out of the list.
    engine::ScopedLogCapture log;
    Await(manager->LoadAssets(nullptr));

    // Comparing vectors fixes the order and the number of requests too: a sheet asked for twice,
    // or two sheets swapped, fails here. The android name goes with the platform that GameContent
    // writes into the configuration.
    EXPECT_EQ(FailedLoads(log), (std::vector<std::string>{
                                    "data_assetmapping", "metadata_storage", "onboarding_metadata_storage",
                                    "event_onboarding_metadata_storage", "data_application", "data_application_fetched",
                                    "localisationdata_storage", "localisationdata_storage_android", "data_tips"}));
    // The group still finalises: loading is over, with every sheet absent.
    EXPECT_TRUE(manager->LoadComplete());
    EXPECT_EQ(manager->LocalisationDataStorage(), nullptr);
    // Missing sheets show up as logged errors and must add nothing to the fixture's reports.
    EXPECT_TRUE(reports.empty());
}

TEST_F(LoadingTest, AMissingSheetStaysAbsentAndTheOthersLoadUnderOneHandle) {
    content.InstallMainSheets();
    // This is the fourth of the nine sheets in request order, so the checks below also show that a
    // failure does not stop the sheets asked for after it.
    std::filesystem::remove(content.root() / "content/Resources/Data/event_onboarding_metadata_storage.json");
    DataManager* manager = StartScene();
    ASSERT_NE(manager, nullptr);
    engine::ScopedLogCapture log;

    bool parentFinalised = false;
    // The manager's group is attached to this one, so the callback shows whether finishing the
    // sheets also lets the enclosing group finish. Below, only the inner handle is awaited, so the
    // parent must have finalised by the time that wait ends.
    auto parent = manager->assetManager()->CreateAssetLoadGroup(nullptr, nullptr, [&] { parentFinalised = true; });
    auto handle = manager->LoadAssets(parent);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(manager->LoadAssets(parent), nullptr);  // once per manager
    // No frame has run since the call, so the load cannot yet count as complete, and the refused
    // second call must not change that.
    EXPECT_FALSE(manager->LoadComplete());
    Await(handle);

    EXPECT_TRUE(manager->LoadComplete());
    EXPECT_TRUE(parentFinalised);
    EXPECT_EQ(FailedLoads(log), (std::vector<std::string>{"event_onboarding_metadata_storage"}));
    EXPECT_EQ(manager->EventOnboardingMetaDataStorage(), nullptr);

    // The onboarding sheet did load, but it is reached through its own getter and must not be
    // entered in this map, hence one entry and not two.
    EXPECT_EQ(manager->metaDataByFileName.Count(), 1);
    EXPECT_TRUE(manager->metaDataByFileName.ContainsKey("metadata_storage"));
    EXPECT_EQ(manager->applicationDataByFileName.Count(), 2);  // the tips are kept apart
    EXPECT_TRUE(manager->applicationDataByFileName.ContainsKey("data_application"));
    EXPECT_TRUE(manager->applicationDataByFileName.ContainsKey("data_application_fetched"));

    // The sheets have different types, so they are compared through their common component base.
    const engine::Component* kept[] = {manager->OnboardingMetaDataStorage(), manager->LocalisationDataStorage(),
                                       manager->PlatformLocalisationDataStorage(), manager->TipDataStorage()};
    for (const engine::Component* sheet : kept) {
        ASSERT_NE(sheet, nullptr);
        // Sheets hang below the manager's own scene object, which ties their lifetime to it; the
        // restart test relies on them going away together.
        EXPECT_EQ(sheet->sceneObject().transform().parent(), &manager->sceneObject().transform());
    }
    EXPECT_EQ(manager->PlatformLocalisationDataStorage()->assetHash, "loc-android");
    // The two application sheets are both asked: the loading screens are only in the second.
    EXPECT_FLOAT_EQ(manager->LoadingScreens()->tipShowTime, 4.0f);
}

TEST_F(LoadingTest, TextsComeFromTheLocalCopyUntilLoadingCompletes) {
    content.InstallMainSheets();
    DataManager* manager = StartScene();
    ASSERT_NE(manager, nullptr);

    // Nothing handed over yet: a key comes back as it is.
    EXPECT_EQ(manager->ConvertLocalisationText("loc_global_main"), "loc_global_main");
    // An absent key stays absent and does not turn into an empty text.
    EXPECT_EQ(manager->ConvertLocalisationText(std::nullopt), std::nullopt);

    // The helper destroys its templates before it returns, so the checks that follow read what the
    // manager itself holds.
    HandOverLocalCopies(*manager, "en-GB");
    ASSERT_NE(manager->LocalLocalisationDataStorage(), nullptr);
    EXPECT_EQ(manager->LocalLocalisationDataStorage()->language, "en-GB");
    EXPECT_EQ(manager->LocalLocalisationDataStorage()->sceneObject().transform().parent(),
              &manager->sceneObject().transform());
    EXPECT_EQ(manager->ConvertLocalisationText("loc_global_main"), "Built-in main");

    // This is a reference to the manager's own list. It is read only before loading ends, because
    // completion drops that list; the later checks ask the getter again.
    const auto& before = manager->NetworkErrorDataList();
    ASSERT_EQ(before.Count(), 2);
    EXPECT_EQ(before[0]->type, "local");
    // The same address on a second call means the list is built once and kept, not rebuilt for
    // each caller.
    EXPECT_EQ(&manager->NetworkErrorDataList(), &before);

    // No frame is stepped between this call and the text lookup below, so the lookup happens while
    // the sheets are still on their way.
    auto handle = manager->LoadAssets(nullptr);  // loading, not complete
    EXPECT_FALSE(manager->LoadComplete());
    EXPECT_EQ(manager->ConvertLocalisationText("loc_global_main"), "Built-in main");
    Await(handle);

    EXPECT_EQ(manager->ConvertLocalisationText("loc_global_main"), "Main only");
    // Completion dropped the list built from the copy.
    const auto& after = manager->NetworkErrorDataList();
    ASSERT_EQ(after.Count(), 1);
    EXPECT_EQ(after[0]->type, "downloaded");
}

TEST_F(LoadingTest, AFailedMainTextSheetLeavesTheBuiltInTextsInsteadOfACrash) {
    content.InstallMainSheets();
    // The platform text sheet stays in place, so the main sheet's absence can be told apart from
    // having no downloaded texts at all.
    std::filesystem::remove(content.root() / "content/Resources/Data/localisationdata_storage.json");
    DataManager* manager = StartScene();
    ASSERT_NE(manager, nullptr);
    engine::ScopedLogCapture log;
    Await(manager->LoadAssets(nullptr));
    ASSERT_TRUE(manager->LoadComplete());
    ASSERT_EQ(manager->LocalisationDataStorage(), nullptr);

    // Without a local copy the key is all there is.
    EXPECT_EQ(manager->ConvertLocalisationText("loc_global_main"), "loc_global_main");
    // The platform sheet is consulted even though the main sheet behind it is null.
    EXPECT_EQ(manager->ConvertLocalisationText("loc_global_platform"), "Platform only");

    // The copy arrives after loading has completed and must still serve as the fallback for the
    // main texts.
    HandOverLocalCopies(*manager);
    EXPECT_EQ(manager->ConvertLocalisationText("loc_global_main"), "Built-in main");
    EXPECT_EQ(manager->ConvertLocalisationText("loc_global_platform"), "Platform only");
    // A key that neither the platform sheet nor the local copy holds falls through both and comes
    // back unchanged.
    EXPECT_EQ(manager->ConvertLocalisationText("loc_global_nowhere"), "loc_global_nowhere");
    EXPECT_TRUE(reports.empty());
}

TEST_F(LoadingTest, PlatformEventTextsWinOverEventOverPlatformOverMain) {
    content.InstallMainSheets();
    content.InstallEventSheets("spring");
    DataManager* manager = StartScene();
    ASSERT_NE(manager, nullptr);
    Await(manager->LoadAssets(nullptr));

    // Before the event has loaded the event sheets play no part.
    EXPECT_EQ(manager->ConvertLocalisationText("loc_global_all"), "Platform all");
    // The lookup above ran with the event files already on disk, so it is this load, not the
    // presence of the files, that brings the event texts in.
    Await(manager->LoadEventAssets("spring", nullptr));

    struct Case {
        const char* key;
        const char* text;
    };
    // Each row takes one more sheet out of play, so each text shows which sheet answered. The last
    // key is in none of them and is returned as it was given.
    const Case cases[] = {
        {"loc_global_all", "Platform event all"},  // in all four
        {"loc_global_event", "Event only"},        // not in the platform event sheet
        {"loc_global_platform", "Platform only"},  // in neither event sheet
        {"loc_global_main", "Main only"},          // the main sheet alone
        {"loc_global_nowhere", "loc_global_nowhere"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(manager->ConvertLocalisationText(std::string(c.key)), c.text) << c.key;
    }
    // The event lookup does not fall back to the platform sheet: the same key gave "Platform only"
    // above and here comes back as the key.
    EXPECT_EQ(manager->ConvertEventLocalisationText(std::string("loc_global_platform")), "loc_global_platform");
}

TEST_F(LoadingTest, MangledTextsKeepTheirShape) {
    content.InstallMainSheets();
    DataManager* manager = StartScene();
    ASSERT_NE(manager, nullptr);
    Await(manager->LoadAssets(nullptr));
    // The flag is set after loading, so mangling has to happen at lookup time and not while the
    // sheets are read.
    manager->mangleLocalisationText = true;

    EXPECT_EQ(manager->ConvertLocalisationText("loc_global_nowhere"), "loc_global_nowhere");
    EXPECT_EQ(manager->ConvertLocalisationText("plain_key"), "!!!plain_key!!!");
    // The sheet's text is "Hello 42": H must become some capital, ello four small letters, the
    // space stays, and each digit turns into a # sign.
    const std::regex shape("[A-Z][a-z]{4} ##");
    // The letters are checked by kind and not by value, so repeated lookups give a stray character
    // more chances to show.
    for (int i = 0; i < 20; ++i) {
        const auto text = manager->ConvertLocalisationText("loc_global_mangle");
        ASSERT_TRUE(text.has_value());
        EXPECT_TRUE(std::regex_match(*text, shape)) << *text;
    }
    manager->mangleLocalisationText = false;
    // The original text returns once the flag is off, so mangling must not have altered the stored
    // sheet.
    EXPECT_EQ(manager->ConvertLocalisationText("loc_global_mangle"), "Hello 42");
}

TEST_F(LoadingTest, AnEmptyEventIdLoadsNothingAndEndsEventLoading) {
    content.InstallEventSheets("spring");
    DataManager* manager = StartScene();
    ASSERT_NE(manager, nullptr);
    // Taken before the call so that the check below counts what this call adds, whatever was
    // pending already.
    const int pending = manager->assetManager()->PendingCount();
    // Even with nothing to load, the caller gets a handle to wait on. Null is kept for a repeated
    // call.
    auto handle = manager->LoadEventAssets("", nullptr);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(manager->assetManager()->PendingCount(), pending + 1);  // the group alone
    Await(handle);
    EXPECT_FALSE(manager->EventMetaDataLoaded());
    // The empty id uses up the manager's single event load: spring's files are there, yet the
    // later request is turned down.
    EXPECT_EQ(manager->LoadEventAssets("spring", nullptr), nullptr);
    EXPECT_EQ(manager->EventMetaDataStorage(), nullptr);
}

TEST_F(LoadingTest, EventIdsMayHoldOnlyLettersDigitsUnderscoresAndDashes) {
    struct Case {
        const char* id;
        bool valid;
    };
    // The accented letter is two bytes outside ASCII and is refused, so letters here means plain
    // ASCII ones. The id ending in a line break catches a check that would overlook a trailing
    // newline.
    const Case cases[] = {
        {"spring", true}, {"Event_2024-b", true}, {"7", true},     {"", false},     {"../x", false},
        {"a/b", false},   {"a\\b", false},       {"a.b", false},  {"a b", false},  {"spring\n", false},
        {"caf\xc3\xa9", false},
    };
    for (const Case& c : cases) EXPECT_EQ(DataManager::IsValidEventId(c.id), c.valid) << c.id;
}

// The parameter is the id handed to LoadEventAssets. Each one runs with a content folder and a
// manager of its own, which it needs because a manager accepts one event load.
class HostileEventIdTest : public DataManagerTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(HostileEventIdTest, IsRefusedBeforeAnySheetIsAskedFor) {
    content.InstallEventSheets("spring");
    DataManager* manager = StartScene();
    ASSERT_NE(manager, nullptr);
    engine::ScopedLogCapture log;
    const int pending = manager->assetManager()->PendingCount();

    auto handle = manager->LoadEventAssets(GetParam(), nullptr);
    // Counted before any frame runs. Together with the empty list of failed loads below, this
    // shows that the id is turned down before a sheet name is built into a request, not after a
    // file was looked for and not found.
    EXPECT_EQ(manager->assetManager()->PendingCount(), pending + 1);  // the group, no sheet
    Await(handle);
    EXPECT_EQ(log.Count(engine::LogType::Error, "Refused event id"), 1u);
    EXPECT_TRUE(FailedLoads(log).empty());
    EXPECT_FALSE(manager->EventMetaDataLoaded());
    EXPECT_EQ(manager->EventMetaDataStorage(), nullptr);
    // A refused id spends the event load just as an empty one does, so a valid id cannot follow it
    // on the same manager.
    EXPECT_EQ(manager->LoadEventAssets("spring", nullptr), nullptr);
}

// Each id holds a dot, a slash or a space, characters that IsValidEventId rejects.
INSTANTIATE_TEST_SUITE_P(Ids, HostileEventIdTest,
                         ::testing::Values("../x", "../../content/Resources/Data/spring", "spring/../x", "..", "x y"));

// Which event sheet is missing, and whether the event then counts as loaded.
struct EventCase {
    const char* missingSheet;  // "" for none
    // What EventMetaDataLoaded must return once the group has finalised.
    bool loaded;
};
// googletest finds this by argument type, so it has to stay in the namespace of EventCase. The
// first character is tested: for "" it is the terminating zero, which gives "nothing missing". The
// pointer itself must not be null.
void PrintTo(const EventCase& c, std::ostream* os) { *os << (*c.missingSheet ? c.missingSheet : "nothing missing"); }

class EventOutcomeTest : public DataManagerTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(EventOutcomeTest, TheEventCountsAsLoadedOnlyWhenEachOfItsSheetsArrived) {
    content.InstallEventSheets("spring");
    const std::string missing = GetParam().missingSheet;
    if (!missing.empty()) std::filesystem::remove(content.root() / "content/Resources/Data" / (missing + ".json"));
    DataManager* manager = StartScene();
    ASSERT_NE(manager, nullptr);
    engine::ScopedLogCapture log;

    auto handle = manager->LoadEventAssets("spring", nullptr);
    ASSERT_NE(handle, nullptr);
    // Checked before the first frame, so a true result at the end can come only from the load
    // itself.
    EXPECT_FALSE(manager->EventMetaDataLoaded());
    Await(handle);

    EXPECT_EQ(manager->EventMetaDataLoaded(), GetParam().loaded);
    // At most one file is removed per case, so the count is 0 or 1. An absent optional sheet is
    // logged as a failed load as well, although the event still counts as loaded.
    EXPECT_EQ(FailedLoads(log).size(), missing.empty() ? 0u : 1u);
    EXPECT_EQ(manager->LoadEventAssets("spring", nullptr), nullptr);
}

// InstallEventSheets provides four sheets; beside the complete set, each of the four is left out
// once.
INSTANTIATE_TEST_SUITE_P(
    Sheets, EventOutcomeTest,
    ::testing::Values(EventCase{"", true},
                      // The meta-data sheet fails first and the application sheet arrives last.
                      EventCase{"metadata_storage_event_spring", false},
                      EventCase{"localisationdata_storage_event_spring", false},
                      EventCase{"data_application_event_spring", false},
                      // The platform texts are optional.
                      EventCase{"localisationdata_storage_android_event_spring", true}));

TEST_F(LoadingTest, TheEventSheetsServeTheEventGettersAndAreKeptByEventId) {
    content.InstallEventSheets("spring");
    DataManager* manager = StartScene();
    ASSERT_NE(manager, nullptr);
    // Asking too early raises an error that names the sheet instead of returning null.
    EXPECT_EQ(LoadingErrorOf([&] { manager->EventGlobals(); }), "The sheet EventMetaDataStorage is not loaded");
    Await(manager->LoadEventAssets("spring", nullptr));

    EXPECT_TRUE(manager->EventMetaDataLoaded());
    EXPECT_EQ(manager->EventGlobals()->startTime, 1700000000);
    ASSERT_EQ(manager->EventLocalNotificationData().Count(), 1);
    EXPECT_TRUE(manager->EventLocalNotificationData().ContainsKey("eventending"));
    EXPECT_EQ(manager->EventApplicationDataStorage()->sceneObject().transform().parent(),
              &manager->sceneObject().transform());
}

TEST_F(LoadingTest, TheMessageControllerLivesFromActivationToDeactivation) {
    DataManager* manager = StartScene();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(manager->MotdController(), nullptr);
    EXPECT_TRUE(manager->IsManaged(manager->MotdController()));
    EXPECT_EQ(manager->MotdController()->Manager(), manager);
    // The initialiser acquires the onboarding double after the data manager, and the manager must
    // still hand out that same instance.
    EXPECT_EQ(manager->OnboardingManager(), onboarding);
}

// The restart scene acquires no data manager.
class EmptyInitialiser : public engine::ComponentT<EmptyInitialiser, Quorvale::Initialiser> {};

TEST_F(LoadingTest, ARestartShutsTheManagerDownWithItsSheets) {
    content.InstallMainSheets();
    content.InstallEventSheets("spring");
    DataManager* manager = StartScene();
    ASSERT_NE(manager, nullptr);
    Await(manager->LoadAssets(nullptr));
    Await(manager->LoadEventAssets("spring", nullptr));
    // A Ref turns false when its object is destroyed, so it can be tested after the restart, when
    // the raw pointer must no longer be used.
    engine::Ref<DataManager> alive(manager);
    engine::Ref<DataManager::MetaDataStorage> onboardingSheet(manager->OnboardingMetaDataStorage());
    // Fetched now because the component holding it goes away with the manager, while the asset's
    // state is still to be asked for afterwards.
    auto mainTexts = manager->LocalisationDataStorage()->asset;
    // Both must hold something before the restart, or finding them gone later would prove nothing.
    ASSERT_TRUE(onboardingSheet && mainTexts);

    // Adding a second initialiser is what sets off the restart; the frames stepped next give the
    // old manager time to shut down.
    engine::SceneObject::Create("Restart")->AddComponent<EmptyInitialiser>();
    Step(2);
    EXPECT_FALSE(alive);
    EXPECT_FALSE(onboardingSheet);
    EXPECT_TRUE(mainTexts->IsUnloaded());
    EXPECT_TRUE(reports.empty());
}

TEST_F(LoadingTest, AssetNamesComeFromTheMappingWhileItIsLoaded) {
    content.InstallMainSheets();
    DataManager* manager = StartScene();
    ASSERT_NE(manager, nullptr);
    auto parameters = DataManager::GetDefaultAssetParameters();
    EXPECT_EQ(parameters.Count(), 0);
    parameters.Add("ObjectType", "building");
    EXPECT_EQ(LoadingErrorOf([&] { manager->GetAssetName(parameters); }), "Asset mapping system is not initialised");

    Await(manager->LoadAssets(nullptr));
    struct Case {
        std::vector<std::pair<std::string, std::string>> parameters;
        std::string asset;
    };
    // The fallback depends on how far the parameters match. With none the result is
    // prefab_unknown, while a known type with an unlisted building gives building_unknown. A
    // missing level is filled in from the mapping.
    const std::vector<Case> cases = {
        {{}, "prefab_unknown"},
        {{{"ObjectType", "building"}, {"Building", "bakery"}, {"Level", "level02"}}, "building_bakery_02"},
        // The level's default is an alias of level01.
        {{{"ObjectType", "building"}, {"Building", "bakery"}}, "building_bakery_01"},
        {{{"ObjectType", "building"}, {"Building", "tower"}}, "building_unknown"},
    };
    for (const auto& c : cases) {
        // A fresh set for each case, so parameters of one case do not leak into the next.
        auto asked = DataManager::GetDefaultAssetParameters();
        for (const auto& [key, value] : c.parameters) asked.Add(key, value);
        EXPECT_EQ(manager->GetAssetName(asked), c.asset);
    }

    // Unloading must bring back the same error as before loading, not leave answers from the old
    // mapping.
    manager->UnloadAssets();
    EXPECT_EQ(LoadingErrorOf([&] { manager->GetAssetName(parameters); }), "Asset mapping system is not initialised");
    EXPECT_TRUE(reports.empty());
}

}  // namespace
}  // namespace Fennmoor::DataManagerTests
