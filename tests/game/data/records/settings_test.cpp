/*
 * Tests the settings records: defaults of new rows, values read from sheets, display names,
 * adjusted notification times, and the hiding of access tokens in text. Rows come from NewRow, or
 * from a JSON sheet passed to ReadMetaSheet or ReadApplicationSheet and then picked by type with
 * OnlyRow. The record types have to be registered before a sheet is read, because its keys are
 * class names. The token tests also change two process-wide TypeHelper settings and restore them
 * afterwards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/lang/errors.hpp"
#include "engine/lang/json.hpp"
#include "engine/lang/text.hpp"
#include "framework/collections/types/TypeHelper.hpp"
#include "game/data/records/RecordTypes.hpp"
#include "game/data/records/settings/DataStorageAdvertPlatform.hpp"
#include "game/data/records/settings/DataStorageEventLocalNotificationNode.hpp"
#include "game/data/records/settings/DataStorageFeatureUnlockLevels.hpp"
#include "game/data/records/settings/DataStorageGlobal.hpp"
#include "game/data/records/settings/DataStorageLocalNotificationNode.hpp"
#include "game/data/records/settings/DataStorageNetworkError.hpp"
#include "game/data/records/settings/DataStorageNodeLoadingScreens.hpp"
#include "tests/game/data/records/sheet_fixture.hpp"

namespace Fennmoor {
namespace {
using RecordTests::NewRow;

using Quorvale::DataManagement::DataStorageNode;
using Quorvale::TypeHelper;
using RecordTests::OnlyRow;
using RecordTests::ReadApplicationSheet;
using RecordTests::ReadMetaSheet;

class SettingsRecordsTest : public ::testing::Test {
protected:
    // Runs once per suite and not once per test. AdvertPlatformTokenTest is a suite of its own
    // that inherits this, so the registration happens again there and has to tolerate it.
    static void SetUpTestSuite() { Records::RegisterSettingsRecordTypes(); }
};

// ---- globals -----------------------------------------------------------------------------------

TEST_F(SettingsRecordsTest, NewGlobalsRowHoldsTheNewProfileDefaults) {
    auto globals = NewRow<DataStorageGlobal>();
    const std::vector<DataStorageGlobal::Currency> currencies = {
        {"soft", 10}, {"hard", 10}, {"localgarage", 10}, {"tacotruck", 10}, {"motel", 10}, {"park", 10}};
    // Vectors compare entry by entry and in order, so adding, removing or reordering a default
    // currency has to be repeated in this test.
    EXPECT_EQ(globals->defaultCurrencies, currencies);
    EXPECT_EQ(globals->defaultBuildings, (std::vector<DataStorageGlobal::DefaultBuilding>{{"localbank", 0, 0, 0}}));
    EXPECT_TRUE(globals->availableCurrencies.empty());
    EXPECT_TRUE(globals->defaultDecorations.empty());
    EXPECT_TRUE(globals->defaultChests.empty());
    EXPECT_EQ(globals->GetDisplayName(0, {}), "Globals");
}

// A list in the row takes the place of the default list and is not merged with it: six default
// currencies shrink to the single "soft" entry of 250.
TEST_F(SettingsRecordsTest, GlobalsRowIsReadFromASheetAndItsListsReplaceTheDefaults) {
    auto sheet = ReadMetaSheet(R"({"mapEntryList": [
        {"key": "Fennmoor.DataStorageGlobal", "value": [{
            "affinityBonus": 10, "rateCycleSeconds": 3600, "softBundleSize": 100, "maximumChestCount": 4,
            "gamePauseTimeout": 300, "eventUnlockLevel": 5, "baseVehicleSpeed": 7.5,
            "prizeTermsAndConditionsUrl": "https://example.invalid/terms",
            "availableCurrencies": ["soft", "hard", "motel"],
            "defaultCurrencies": [{"id": "soft", "amount": 250}],
            "defaultDecorations": [{"id": "bench", "xCoord": 3, "zCoord": 4}],
            "defaultBuildings": [],
            "defaultChests": [{"chestId": "c1", "packId": "starter", "cardList": ["motel", "park"], "duration": 60}]}]},
        {"key": "Fennmoor.DataStorageFeatureUnlockLevels", "value": [{"featureName": "Social Decorations", "unlockLevel": 6}]}
    ]})");

    // The sheet holds rows of two classes, and the type argument selects which of them is taken
    // out.
    auto globals = OnlyRow<DataStorageGlobal>(sheet);
    ASSERT_TRUE(globals);
    EXPECT_EQ(globals->rateCycleSeconds, 3600);
    EXPECT_EQ(globals->maximumChestCount, 4);
    EXPECT_EQ(globals->gamePauseTimeout, 300);
    EXPECT_FLOAT_EQ(globals->baseVehicleSpeed, 7.5f);
    EXPECT_EQ(globals->AvailableCurrenctList(), (std::vector<std::string>{"soft", "hard", "motel"}));
    EXPECT_EQ(globals->defaultCurrencies, (std::vector<DataStorageGlobal::Currency>{{"soft", 250}}));
    EXPECT_EQ(globals->defaultDecorations, (std::vector<DataStorageGlobal::DefaultDecoration>{{"bench", 3, 4}}));
    // An empty list in the row counts as a value: it removes the "localbank" entry that a new row
    // starts with.
    EXPECT_TRUE(globals->defaultBuildings.empty());
    ASSERT_EQ(globals->defaultChests.size(), 1u);
    EXPECT_EQ(globals->defaultChests[0].cardList, (std::vector<std::string>{"motel", "park"}));

    auto unlock = OnlyRow<DataStorageFeatureUnlockLevels>(sheet);
    ASSERT_TRUE(unlock);
    EXPECT_EQ(unlock->unlockLevel, 6);
    EXPECT_EQ(unlock->GetDisplayName(0, {}), "Social Decorations");
}

// ---- network errors ----------------------------------------------------------------------------

TEST_F(SettingsRecordsTest, NetworkErrorDisplayNameShowsTheHeaderOnlyWhenThereIsOne) {
    struct Case {
        const char* type;
        int code;
        const char* header;
        const char* expected;
    };
    // The name is built as type, code in round brackets, then the header in square brackets. With
    // an empty header the square brackets and the space before them disappear, while a code of 0
    // is still shown.
    const std::vector<Case> cases = {
        {"http", 503, "maintenance", "http (503) [maintenance]"},
        {"http", 404, "", "http (404)"},
        {"default", 0, "", "default (0)"},
    };
    for (const Case& c : cases) {
        // Adds the expected text to a failure message, which tells the cases of the loop apart.
        SCOPED_TRACE(c.expected);
        auto error = NewRow<DataStorageNetworkError>();
        error->type = c.type;
        error->errorCode = c.code;
        error->errorHeader = c.header;
        EXPECT_EQ(error->GetDisplayName(0, {}), c.expected);
    }
}

// ---- local notifications -----------------------------------------------------------------------

TEST_F(SettingsRecordsTest, AdjustedTimeWithoutAnAdjustmentIsTheTimeItself) {
    // Both nullptr and {} make an empty function, and the time then comes back unchanged. It is
    // not clamped to the start and end either: -20 stays -20 with a window of 0 to 0.
    auto node = NewRow<DataStorageLocalNotificationNode>();
    EXPECT_EQ(node->GetAdjustedTime("event_1", nullptr, 1000, 2000, 1500), 1500);
    EXPECT_EQ(node->GetAdjustedTime("", {}, 0, 0, -20), -20);
}

// The function receives start, end and time in that order, and its result is returned as it is:
// 150 + 7 = 157. The three inputs differ, so swapped arguments would show up in seen. The event id
// is not handed to the function.
TEST_F(SettingsRecordsTest, AdjustedTimeIsTheAdjustmentsResultWhateverTheEventId) {
    auto node = NewRow<DataStorageEventLocalNotificationNode>();
    std::vector<int> seen;
    const DataStorageLocalNotificationNode::AdjustmentFunction shift = [&](int start, int end, int time) {
        seen = {start, end, time};
        return time + 7;
    };
    EXPECT_EQ(node->GetAdjustedTime("another_event", shift, 100, 200, 150), 157);
    EXPECT_EQ(seen, (std::vector<int>{100, 200, 150}));
}

// ---- application rows --------------------------------------------------------------------------

TEST_F(SettingsRecordsTest, ApplicationRowsAreReadFromASheet) {
    // The two notification classes are keyed without the "Fennmoor." prefix that the other classes
    // carry. The keys have to be written this way for the rows to be found.
    auto sheet = ReadApplicationSheet(R"({"mapEntryList": [
        {"key": "Fennmoor.DataStorageNodeLoadingScreens", "value": [{"tipShowTime": 4.5}]},
        {"key": "Fennmoor.DataStorageNetworkError", "value": [{"type": "http", "errorCode": 426, "errorHeader": "",
            "message": "update", "googleUrl": "https://example.invalid/store"}]},
        {"key": "DataStorageLocalNotificationNode", "value": [{"key": "returntogame", "notificationId": 3, "delay": 86400}]},
        {"key": "DataStorageEventLocalNotificationNode", "value": [{"key": "notification_start", "notificationId": 9, "delay": 60}]}
    ]})");

    auto loading = OnlyRow<DataStorageNodeLoadingScreens>(sheet);
    ASSERT_TRUE(loading);
    EXPECT_FLOAT_EQ(loading->tipShowTime, 4.5f);
    // For this class the storage identifier is a readable title and not the class name, unlike the
    // event notification further down.
    EXPECT_EQ(loading->StorageIdentifier(), "Loading Screens");
    EXPECT_EQ(loading->GetDisplayName(0, {}), "Loading Screens");

    auto error = OnlyRow<DataStorageNetworkError>(sheet);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->errorCode, 426);
    EXPECT_EQ(error->message, "update");
    EXPECT_EQ(error->googleUrl, "https://example.invalid/store");

    auto notification = OnlyRow<DataStorageLocalNotificationNode>(sheet);
    ASSERT_TRUE(notification);
    // The event row in the same sheet has id 9, so reading 3 here shows that the two classes were
    // not mixed up.
    EXPECT_EQ(notification->notificationId, 3);
    EXPECT_EQ(notification->delay, 86400);
    EXPECT_EQ(notification->GetDisplayName(0, {}), "returntogame");

    // The event rows stay under their own class.
    auto eventNotification = OnlyRow<DataStorageEventLocalNotificationNode>(sheet);
    ASSERT_TRUE(eventNotification);
    EXPECT_EQ(eventNotification->key, "notification_start");
    EXPECT_EQ(eventNotification->StorageIdentifier(), "DataStorageEventLocalNotificationNode");
}

// Checks the split in both directions: globals are refused by an application sheet, and the advert
// platform by a meta sheet. Both classes are accepted in their proper sheet by other tests, so the
// refusal concerns the kind of sheet.
TEST_F(SettingsRecordsTest, GlobalsAreNotApplicationRows) {
    EXPECT_THROW(ReadApplicationSheet(R"({"mapEntryList": [{"key": "Fennmoor.DataStorageGlobal", "value": [{}]}]})"),
                 sys::FormatException);
    EXPECT_THROW(ReadMetaSheet(R"({"mapEntryList": [{"key": "Fennmoor.DataStorageAdvertPlatform", "value": [{}]}]})"),
                 sys::FormatException);
}

// ---- advert platform: the access tokens never reach a text ------------------------------------

class AdvertPlatformTokenTest : public SettingsRecordsTest {
protected:
    // Both values contain the word that ExpectNoToken searches for on its own, so a text showing
    // just that part of a token fails too. Changed values need to keep that word.
    static constexpr const char* IosToken = "ios-secret-7f3a9c";
    static constexpr const char* AndroidToken = "android-secret-2b8e1d";

    // The two TypeHelper settings are static and shared by the whole process, so they are saved
    // before being overwritten. If the ASSERT at the end fails, GoogleTest skips the test body but
    // still calls TearDown, and the settings are restored.
    void SetUp() override {
        savedSerialisable = TypeHelper::serialisableDebugString.load();
        savedDebugger = TypeHelper::isDebuggerAttached;
        TypeHelper::serialisableDebugString = true;  // the fullest debug text
        // Pins the answer to false, so the debug texts do not depend on whether the tests run
        // under a debugger.
        TypeHelper::isDebuggerAttached = [] { return false; };
        // The sheet is pieced together from raw strings around the two constants, so the row and
        // the later checks use the same token values.
        auto sheet = ReadApplicationSheet(std::string(R"({"mapEntryList": [{"key": "Fennmoor.DataStorageAdvertPlatform",
            "value": [{"appIdiOS": "ios-app-1", "securityTokeniOS": ")") + IosToken +
                                          R"(", "appIdAndroid": "android-app-2", "securityTokenAndroid": ")" +
                                          AndroidToken + R"("}]}]})");
        platform = OnlyRow<DataStorageAdvertPlatform>(sheet);
        ASSERT_TRUE(platform);
    }
    void TearDown() override {
        TypeHelper::serialisableDebugString = savedSerialisable;
        TypeHelper::isDebuggerAttached = savedDebugger;
    }

    static void ExpectNoToken(const std::string& text) {
        EXPECT_EQ(text.find(IosToken), std::string::npos) << text;
        EXPECT_EQ(text.find(AndroidToken), std::string::npos) << text;
        EXPECT_EQ(text.find("secret"), std::string::npos) << text;
    }

    std::shared_ptr<DataStorageAdvertPlatform> platform;

private:
    bool savedSerialisable = false;
    std::function<bool()> savedDebugger;
};

// Value() returns the real token. It is the counterpart to the text forms below, and shows that
// reading the row did fill the tokens.
TEST_F(AdvertPlatformTokenTest, TokensAreReadForTheirOneCaller) {
    EXPECT_EQ(platform->appIdiOS, "ios-app-1");
    EXPECT_EQ(platform->appIdAndroid, "android-app-2");
    EXPECT_EQ(platform->securityTokeniOS.Value(), IosToken);
    EXPECT_EQ(platform->securityTokenAndroid.Value(), AndroidToken);
    EXPECT_EQ(platform->GetDisplayName(0, {}), "Advert Platform");
}

// Covers the record by reference and by shared pointer, its JSON in plain and in typed, indented
// form, and a token printed directly, also through GoogleTest's own printer. A new way of turning
// the record into text belongs in this list. Since the JSON text is included, a record written out
// and read back does not regain its tokens.
TEST_F(AdvertPlatformTokenTest, NoTextFormOfTheRecordHoldsATokenWhileTheAppIdsStayVisible) {
    const std::vector<std::string> texts = {
        platform->ToString(),
        sys::ToString(*platform),
        TypeHelper::GetDebugString(*platform),
        TypeHelper::GetDebugString(platform),
        TypeHelper::GetStringForSerialisableData(*platform),
        sys::json::ToText(*platform),
        sys::json::ToText(*platform, {.typeHandling = true, .indented = true}),
        sys::ToString(platform->securityTokeniOS),
        ::testing::PrintToString(platform->securityTokenAndroid),
    };
    for (const std::string& text : texts) ExpectNoToken(text);
    // The debug text is the real one, not an empty stand-in.
    EXPECT_NE(TypeHelper::GetDebugString(*platform).find("ios-app-1"), std::string::npos);
    // A filled token prints as this fixed text, whatever its value.
    EXPECT_EQ(sys::ToString(platform->securityTokeniOS), AccessToken::HiddenText);
}

// An empty token prints as an empty string and not as HiddenText, so a text form still tells
// whether a token was set.
TEST_F(AdvertPlatformTokenTest, AnEmptyTokenShowsAsEmpty) {
    EXPECT_EQ(AccessToken().ToString(), "");
    EXPECT_TRUE(AccessToken().IsEmpty());
}

}  // namespace
}  // namespace Fennmoor
