// The program's bundles from a folder: the manifest must have the CRC-32 it is asked for, every
// other bundle its SHA-256, and only a bundle name ever becomes a file name.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "engine/assets/asset_bundle.hpp"
#include "engine/assets/bundle_hash.hpp"
#include "engine/core/content/files.hpp"
#include "engine/lang/errors.hpp"
#include "framework/core/execution/DefaultAsynchronousOperation.hpp"
#include "game/shell/LocalBundleSource.hpp"
#include "tests/support/temp_folder.hpp"

namespace Fennmoor::ShellTests {
namespace {

using Quorvale::AssetManagement::AssetBundleManager;

// Builds a complete bundle in memory with one entry named "sheet". Different texts give different
// bytes, which is how the tests get a check value that does not fit the file.
std::string OneSheetBundle(const std::string& text) {
    engine::AssetBundleWriter writer;
    writer.Add(engine::AssetKind::Sheet, "sheet", text);
    return writer.Write();
}

// One request and its expected end. `expected` holds just the beginning of a failure's text, since
// the message goes on with details that differ from run to run, such as the temporary folder.
struct SourceCase {
    const char* name;
    bool manifest;         // asked by CRC-32, else by SHA-256
    bool sameBytes;        // the expected check value is that of the file's bytes
    const char* fileName;  // the file written into the folder ("" none)
    const char* expected;  // "complete" or the failure's text (its start)
};
// Lets GoogleTest name the row in its messages in place of a dump of the struct's bytes.
void PrintTo(const SourceCase& c, std::ostream* os) { *os << c.name; }

class LocalBundleSourceTest : public ::testing::TestWithParam<SourceCase> {};

TEST_P(LocalBundleSourceTest, ChecksTheFileAsADownloadIsChecked) {
    const SourceCase& c = GetParam();
    test_support::TempFolder folder("fm-local-bundles");
    const std::string bytes = OneSheetBundle("{\"rows\": []}");
    if (*c.fileName) engine::files::WriteAllText(folder.path() / c.fileName, bytes);
    // For a mismatch the check value is taken from a bundle with rows [1] while the file holds
    // rows [], so the file is intact but not the one asked for.
    const std::string expectedBytes = c.sameBytes ? bytes : OneSheetBundle("{\"rows\": [1]}");

    LocalBundleSource source(folder.path());
    auto operation = std::make_shared<Quorvale::DefaultAsynchronousOperation<std::shared_ptr<engine::AssetBundle>>>();
    std::string outcome;
    operation->completionAction += [&](std::shared_ptr<engine::AssetBundle> bundle) {
        outcome = bundle && bundle->Contains("sheet") ? "complete" : "complete without the sheet";
    };
    // Only the bundle manager's own error type supplies its message. Another type gives "failed",
    // which matches no row and so fails the test.
    operation->failedAction += [&](std::shared_ptr<Quorvale::IError> error) {
        auto* own = dynamic_cast<AssetBundleManager::Error*>(error.get());
        outcome = own ? own->Message : "failed";
    };
    // The type of the third argument selects the check: a number is a CRC-32, a string a SHA-256
    // in hex. The host ends in the reserved .invalid, so the bytes can only come from the folder.
    if (c.manifest) {
        source.Download("https://storage.invalid/b", "data", engine::Crc32(expectedBytes), operation);
    } else {
        source.Download("https://storage.invalid/b", "data", engine::Sha256Hex(expectedBytes), operation);
    }
    EXPECT_EQ(outcome, "") << "reported only from Update";
    source.Update();
    EXPECT_EQ(outcome.substr(0, std::string(c.expected).size()), c.expected) << outcome;
    // Emptied so that the second Update would leave a visible trace if it reported the same
    // request again.
    outcome.clear();
    source.Update();
    EXPECT_EQ(outcome, "") << "reported once";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LocalBundleSourceTest,
    ::testing::Values(SourceCase{"ManifestWithItsCrc", true, true, "data", "complete"},
                      SourceCase{"ManifestWithAnotherCrc", true, false, "data", "Asset bundle 'data' in "},
                      SourceCase{"BundleWithItsHash", false, true, "data", "complete"},
                      SourceCase{"BundleWithAnotherHash", false, false, "data", "Asset bundle 'data' in "},
                      SourceCase{"MissingFile", false, true, "", "Asset bundle 'data' is not in "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LocalBundleSourceNames, ANameThatIsNotABundleNameNeverBecomesAPath) {
    test_support::TempFolder folder("fm-local-bundles");
    // The source is rooted one level below the file, so "../secret" would name a file that really
    // exists; only the check of the name keeps it out of reach.
    LocalBundleSource source(folder.path() / "inner");
    engine::files::WriteAllText(folder.path() / "secret", OneSheetBundle("{}"));
    for (const std::string name : {"../secret", "a/b", ""}) {
        EXPECT_THROW(source.Download("https://storage.invalid/b", name, 0u, nullptr), sys::ArgumentException) << name;
    }
    // Here the name is acceptable and the check value is malformed. The call itself throws, so the
    // null operation is never needed to report a failure.
    EXPECT_THROW(source.Download("https://storage.invalid/b", "data", std::string("not a hash"), nullptr),
                 sys::ArgumentException);
}

TEST(LocalBundleSourceNames, ACancelledRequestReportsItsCancelOnly) {
    test_support::TempFolder folder("fm-local-bundles");
    const std::string bytes = OneSheetBundle("{}");
    engine::files::WriteAllText(folder.path() / "data", bytes);
    LocalBundleSource source(folder.path());
    auto operation = std::make_shared<Quorvale::DefaultAsynchronousOperation<std::shared_ptr<engine::AssetBundle>>>();
    std::string events;
    operation->completionAction += [&](std::shared_ptr<engine::AssetBundle>) { events += "complete;"; };
    operation->cancelAction += [&] { events += "cancel;"; };
    // File and CRC-32 match, so without the cancellation this request would complete at the next
    // Update. The first Cancel succeeds, the second finds nothing left to cancel, and the event
    // text shows both kind and number of reports.
    auto handle = source.Download("https://storage.invalid/b", "data", engine::Crc32(bytes), operation);
    EXPECT_TRUE(handle->Cancel());
    EXPECT_FALSE(handle->Cancel());
    source.Update();
    EXPECT_EQ(events, "cancel;");
}

}  // namespace
}  // namespace Fennmoor::ShellTests
