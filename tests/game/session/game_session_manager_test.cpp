// The game session manager: choosing the "Network Error" row for a command error, the dialog keys
// and recovery it hands to the shell's error handler, the reset-profile option, and the senders
// and sessions it keeps.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/services/browser.hpp"
#include "engine/core/content/files.hpp"
#include "framework/session/RizArozarSessionManager.hpp"
#include "framework/session/models/SessionIdentityStorage.hpp"
#include "game/data/records/settings/DataStorageNetworkError.hpp"
#include "game/session/GameSessionManager.hpp"
#include "game/session/GameSessionRizArozar.hpp"
#include "tests/framework/session/session_test_support.hpp"
#include "tests/game/data/manager/test_support.hpp"
#include "tests/game/session/error_handler_double.hpp"
#include "tests/game/session/manager_fixture.hpp"

namespace Fennmoor::SessionTests {
namespace {

using Quorvale::Game::RizArozarSessionManager;
using Quorvale::Game::SessionIdentityStorage;
using Row = DataStorageNetworkError;

// Takes the row from the storage node's own factory and fills only the four fields that choosing
// reads. The address fields stay as the factory left them, so a test about addresses sets them
// itself.
std::shared_ptr<Row> NewRow(const std::string& type, int code, const std::string& header, const std::string& message) {
    auto row = Quorvale::DataManagement::DataStorageNode::RowFactory<Row>();
    row->type = type;
    row->errorCode = code;
    row->errorHeader = header;
    row->message = message;
    return row;
}

// One walk over a short row list. The order of the rows is part of the case, since some rules keep
// the first match and others the last. The chosen row is known by its message alone, so the rows
// within a case need distinct messages.
struct ChoiceCase {
    const char* name;
    std::vector<std::shared_ptr<Row>> rows;
    std::string type;
    int code;
    std::optional<std::string> header;
    std::string chosen;  // the chosen row's message, "-" for none
};

// Pins the precedence of ChooseNetworkError. A row of the type and code whose header matches, or
// that is met when the error has no header, ends the walk. Failing that, a fallback of the type is
// used, then a default row of the same code, then a default row of code 0. For "timeout" with 408,
// a "timeout" row of code 0 therefore beats the default row even though the default comes first in
// the list.
TEST(NetworkErrorChoice, ExactRowThenTypeFallbackThenDefault) {
    const std::vector<ChoiceCase> cases = {
        {"type row with code 0 is the fallback before the default",
         {NewRow("default", 0, "", "default0"), NewRow("timeout", 0, "", "timeout0")}, "timeout", 408, std::nullopt, "timeout0"},
        {"a header that differs skips the row, an empty row header is the fallback",
         {NewRow("purchase-chest", 409, "OTHER", "other"), NewRow("purchase-chest", 409, "", "plain")}, "purchase-chest", 409, "EC9",
         "plain"},
        {"without a header the first row of the code matches exactly",
         {NewRow("purchase-chest", 409, "OTHER", "other"), NewRow("purchase-chest", 409, "", "plain")}, "purchase-chest", 409,
         std::nullopt, "other"},
        {"an empty header counts as none", {NewRow("store", 500, "X", "x"), NewRow("store", 500, "", "y")}, "store", 500, "", "x"},
        {"the same header matches exactly and stops the walk",
         {NewRow("store", 500, "EC9", "exact"), NewRow("store", 500, "", "late")}, "store", 500, "EC9", "exact"},
        {"the default row of the code wins over the one of code 0",
         {NewRow("default", 0, "", "default0"), NewRow("default", 500, "", "default500")}, "unknown", 500, std::nullopt, "default500"},
        {"another code falls back to the first default row of code 0",
         {NewRow("default", 0, "", "default0"), NewRow("default", 500, "", "default500")}, "unknown", 404, std::nullopt, "default0"},
        {"a later code-0 default does not replace the first",
         {NewRow("default", 0, "", "first"), NewRow("default", 0, "", "second")}, "unknown", 404, std::nullopt, "first"},
        {"a later type fallback replaces an earlier one",
         {NewRow("timeout", 0, "", "early"), NewRow("timeout", 0, "", "late")}, "timeout", 408, std::nullopt, "late"},
        {"a row of the type with another non-zero code is skipped", {NewRow("timeout", 500, "", "other")}, "timeout", 408,
         std::nullopt, "-"},
        {"no rows", {}, "timeout", 408, std::nullopt, "-"},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.name);
        Quorvale::Collections::Generic::List<std::shared_ptr<Row>> rows;
        // Adding in order keeps the case's row order, on which the first-match and last-match
        // cases depend.
        for (const auto& row : c.rows) rows.Add(row);
        auto chosen = GameSessionManager::ChooseNetworkError(rows, c.type, c.code, c.header);
        // A null result is a valid outcome, not an error, and is compared as "-".
        EXPECT_EQ(chosen ? chosen->message : std::string("-"), c.chosen);
    }
}

// Each key is built from the row's message: "store_down" gets the prefix "network_", and the title
// and the confirm button add their own suffix to that.
TEST(NetworkErrorChoice, DialogKeysAndAddressOfTheChosenRow) {
    auto row = NewRow("store", 500, "", "store_down");
    // The store address is left empty on purpose: with the flag false, DialogOf must then fall
    // back to the general url.
    row->googleUrl = "";
    row->amazonUrl = "https://amazon.example.org/app";
    row->url = "https://status.example.org/";
    auto dialog = GameSessionManager::DialogOf(row.get(), false);
    EXPECT_EQ(dialog.message, "network_store_down");
    EXPECT_EQ(dialog.title, "network_store_down_title");
    EXPECT_EQ(dialog.confirm, "network_store_down_confirm");
    EXPECT_EQ(dialog.url, "https://status.example.org/");
    // With the flag true the Amazon address is taken, although the general url is filled as well.
    EXPECT_EQ(GameSessionManager::DialogOf(row.get(), true).url, "https://amazon.example.org/app");
    // Without a row the keys are still usable: the message part becomes "general" and the address
    // is empty.
    auto general = GameSessionManager::DialogOf(nullptr, false);
    EXPECT_EQ(general.message, "network_general");
    EXPECT_EQ(general.title, "network_general_title");
    EXPECT_EQ(general.url, "");
}

// Nothing is called on the manager first, so these three must already be in place once the
// fixture's SetUp has finished.
TEST_F(GameSessionManagerTest, RegistrationKeepsTheBackendSenderAndTheManagersTheSessionsRead) {
    EXPECT_NE(sessions->GetSessionManager<RizArozarSessionManager>(), nullptr);
    EXPECT_NE(sessions->GetDataManager(), nullptr);
    EXPECT_NE(sessions->GetDebugManager(), nullptr);
}

// The recording handler exists here but is never attached. The count is already 1 when
// HandleCommandError returns, so the recovery runs inside the call and no later step is needed.
TEST_F(GameSessionManagerTest, WithoutAnErrorHandlerTheRecoveryRunsAtOnce) {
    int recovered = 0;
    sessions->HandleCommandError("timeout", 408, std::nullopt, "details", [&] { ++recovered; });
    EXPECT_EQ(recovered, 1);
    EXPECT_TRUE(handler.dialogs.empty());
}

// Sends three errors through the fixture's own rows. 408 has no row and falls back to the
// "timeout" row of code 0. Header "E1" still finds the "store" row, which has no header. The
// unknown type ends at the default row.
TEST_F(GameSessionManagerTest, ErrorBecomesTheDialogOfItsRowWithTheGivenRecovery) {
    sessions->SetCommandErrorHandler(&handler);
    int recovered = 0;
    sessions->HandleCommandError("timeout", 408, std::nullopt, "Network timeout communicating with the server", [&] { ++recovered; });
    sessions->HandleCommandError("store", 500, "E1", "details", [&] { ++recovered; });
    sessions->HandleCommandError("nothing-like-it", 0, std::nullopt, "details", nullptr);
    ASSERT_EQ(handler.dialogs.size(), 3u);
    EXPECT_EQ(handler.dialogs[0].title, "network_timeout_title");
    EXPECT_EQ(handler.dialogs[0].message, "network_timeout");
    EXPECT_EQ(handler.dialogs[0].confirm, "network_timeout_confirm");
    EXPECT_EQ(handler.dialogs[1].message, "network_store_down");
    EXPECT_EQ(handler.dialogs[2].message, "network_general_default");
    // This error came with a null recovery and its row has no address, so there is nothing for the
    // dialog to run.
    EXPECT_FALSE(handler.dialogs[2].recovery);
    handler.dialogs[1].recovery();  // the caller's recovery wins over the row's address
    // Recoveries were passed with two errors, but the double only records them, so the count comes
    // solely from the one run by hand above.
    EXPECT_EQ(recovered, 1);
    EXPECT_TRUE(opened.empty());
}

// With a null recovery the manager makes one from the row's address: it opens the page and then
// raises the same dialog again, so the player is not left without a dialog after visiting the
// page. Each run adds one opened address and one dialog, so two runs give two addresses and three
// dialogs.
TEST_F(GameSessionManagerTest, RowAddressWithoutRecoveryOpensTheBrowserAndShowsTheDialogAgain) {
    sessions->SetCommandErrorHandler(&handler);
    sessions->HandleCommandError("store", 500, std::nullopt, "details", nullptr);
    ASSERT_EQ(handler.dialogs.size(), 1u);
    ASSERT_TRUE(handler.dialogs[0].recovery);
    handler.dialogs[0].recovery();
    ASSERT_EQ(handler.dialogs.size(), 2u);
    EXPECT_EQ(handler.dialogs[1].message, "network_store_down");
    handler.dialogs[1].recovery();
    EXPECT_THAT(opened, ::testing::ElementsAre("https://status.example.org/store", "https://status.example.org/store"));
    EXPECT_EQ(handler.dialogs.size(), 3u);
}

// The "insecure" row has an http address. It still yields a recovery, and running it shows the
// dialog again, but the address never reaches the browser opener.
TEST_F(GameSessionManagerTest, AddressThatIsNotHttpsIsNeverOpened) {
    sessions->SetCommandErrorHandler(&handler);
    sessions->HandleCommandError("insecure", 0, std::nullopt, "details", nullptr);
    ASSERT_EQ(handler.dialogs.size(), 1u);
    ASSERT_TRUE(handler.dialogs[0].recovery);
    handler.dialogs[0].recovery();
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(handler.dialogs.size(), 2u);
}

TEST_F(GameSessionManagerTest, ResettingTheProfileDropsTheIdentityAndShowsTheDebugError) {
    // An identity has to be stored beforehand, otherwise the check that none is left would pass
    // without the reset doing anything.
    SessionIdentityStorage::StoreSessionIdentity("device-7");
    // Attached before the option is set, because the dialog is raised within SetResetProfile
    // itself.
    sessions->SetCommandErrorHandler(&handler);
    sessions->SetResetProfile(1);
    EXPECT_FALSE(SessionIdentityStorage::HasStoredSessionIdentity());
    ASSERT_EQ(handler.dialogs.size(), 1u);
    EXPECT_EQ(handler.dialogs[0].message, "network_general_default");  // no "debug" row
}

}  // namespace
}  // namespace Fennmoor::SessionTests
