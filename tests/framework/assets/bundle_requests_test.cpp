// Request handling that a scripted downloader shows best: cancelled downloads, loads issued too
// early, and the default downloader's own refusals.
#include "framework/assets/AssetBundleManager.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <set>

#include "engine/assets/asset_bundle.hpp"
#include "engine/assets/bundle_hash.hpp"
#include "framework/assets/AssetBundleDownloader.hpp"
#include "framework/core/execution/DefaultAsynchronousOperation.hpp"
#include "tests/framework/assets/bundle_test_support.hpp"
#include "tests/support/error_capture.hpp"

namespace bundle_test {
namespace {

using engine::BundledAsset;
using test_support::ErrorTextOf;

// Serves the bundle folder from memory; a download finishes at the Update after it was asked
// for unless it is held, and a held one can be cancelled.
class ScriptedDownloader final : public AssetBundleManager::IDownloader {
public:
    // Keeps the download's name and not its operation, so Cancel acts on whatever is pending under
    // that name at the moment of the call. The owner is a plain pointer, so a handle must not be
    // cancelled after its downloader is gone.
    class Handle final : public Quorvale::IHandle {
    public:
        Handle(ScriptedDownloader* owner, std::string name) : owner(owner), name(std::move(name)) {}
        bool Cancel() override { return owner->CancelDownload(name); }
        ScriptedDownloader* owner;
        std::string name;
    };

    bool Ready() const override { return true; }
    // Both overloads drop the address and the hash or number, so the tests steer a download by
    // bundle name alone.
    std::shared_ptr<Quorvale::IHandle> Download(const std::string&, const std::string& name, const std::string&,
                                                std::shared_ptr<Operation> operation) override {
        return Start(name, std::move(operation));
    }
    std::shared_ptr<Quorvale::IHandle> Download(const std::string&, const std::string& name, std::uint32_t,
                                                std::shared_ptr<Operation> operation) override {
        return Start(name, std::move(operation));
    }
    void Update() override {
        // The loop runs over a copy because the erase below, and any download started from inside
        // OnComplete, change the pending map. A download started that way waits for the next
        // Update.
        auto due = pending;
        for (const auto& [name, operation] : due) {
            // Presence of the key is what holds a download, whatever the stored value, so it is
            // released by erasing the key or clearing the map.
            if (held.count(name)) continue;
            // Erased before OnComplete, so that a new request for the same name made during the
            // callback is not thrown away with the old one.
            pending.erase(name);
            auto own = files.find(name);
            operation->OnComplete(
                engine::AssetBundle::Read(own != files.end() ? own->second : ReadFile(BundleFolder() / name), name));
        }
    }
    // Returns false when nothing is pending under the name, for example once the download has
    // finished.
    bool CancelDownload(const std::string& name) {
        auto it = pending.find(name);
        if (it == pending.end()) return false;
        // The copy keeps the operation alive after its entry is erased, and the entry goes first
        // so that OnCancel may lead to a fresh request for the name.
        auto operation = it->second;
        pending.erase(it);
        // OnCancel belongs to the failure interface, so an operation passed to Download has to
        // implement that interface too.
        std::dynamic_pointer_cast<Quorvale::IAsynchronousOperationFailure>(operation)->OnCancel();
        return true;
    }

    // One entry per bundle name; starting the same name again replaces the waiting operation.
    std::map<std::string, std::shared_ptr<Operation>> pending;
    std::map<std::string, bool> held;
    std::map<std::string, std::string> files;  // served instead of the bundle folder's
    // Names in the order they were requested, repeats included, which is what lets tests count
    // downloads per bundle.
    std::vector<std::string> asked;

private:
    std::shared_ptr<Quorvale::IHandle> Start(const std::string& name, std::shared_ptr<Operation> operation) {
        asked.push_back(name);
        pending[name] = std::move(operation);
        return std::make_shared<Handle>(this, name);
    }
};

class BundleRequestTest : public BundleTest {
protected:
    // A fixed number of frames is enough because a scripted download finishes at an Update and not
    // after some time. Contents of files or held that should affect the start-up must be set
    // before this call.
    void SetUpScripted() {
        manager->Setup("https://bundles.invalid/base", 7, downloader);
        Step(4);
        ASSERT_TRUE(manager->Ready());
    }
    std::shared_ptr<ScriptedDownloader> downloader = std::make_shared<ScriptedDownloader>();
};

TEST_F(BundleRequestTest, CancelledDownloadCancelsTheFirstRequestWaitingForIt) {
    SetUpScripted();
    // Set before the loads, so the download is still pending when the test cancels it.
    downloader->held["base_data"] = true;
    auto crate = Load<Marker>("Crate");        // needs props, base_data and sounds
    auto tips = Load<BundledAsset>("data_tips");  // needs base_data
    Step();
    ASSERT_TRUE(manager->IsDownloading("base_data"));
    EXPECT_TRUE(downloader->CancelDownload("base_data"));
    // The first of the two in the request table's order is cancelled; the other stays.
    auto* cancelled = crate->events.empty() ? static_cast<std::vector<std::string>*>(&tips->events) : &crate->events;
    // If neither request was cancelled, tips is taken for the cancelled one and the next check
    // fails on its empty events.
    auto* waiting = crate->events.empty() ? &crate->events : &tips->events;
    EXPECT_EQ(*cancelled, (std::vector<std::string>{"cancel"}));
    EXPECT_TRUE(waiting->empty());
    EXPECT_FALSE(manager->IsDownloading("base_data"));
    EXPECT_EQ(manager->RequestCount(), 1);

    // The other request asks for the bundle again at its next update.
    downloader->held.clear();
    Step(3);
    EXPECT_EQ(*waiting, (std::vector<std::string>{"complete"}));
    int baseDownloads = 0;
    for (const auto& name : downloader->asked) baseDownloads += name == "base_data" ? 1 : 0;
    // Both requests shared the first download, which was cancelled; the second is the one the
    // surviving request asked for.
    EXPECT_EQ(baseDownloads, 2);
}

TEST_F(BundleRequestTest, LoadIssuedBeforeTheMappingEndsWithAnException) {
    // Issued before Setup has been called, so the request has to wait; its exception arrives
    // during the frames that SetUpScripted runs.
    auto early = Load<BundledAsset>("data_tips");
    Step(2);
    EXPECT_TRUE(early->events.empty());  // nothing runs before Setup
    SetUpScripted();
    EXPECT_EQ(early->events,
              (std::vector<std::string>{"exception: Cannot get an asset name before the asset mapping data has been "
                                        "loaded. Check 'Ready' before loading assets."}));
    // The same name loads normally now, which shows that the early failure left the manager
    // usable.
    auto later = Load<BundledAsset>("data_tips");
    Step(3);
    EXPECT_EQ(later->events, (std::vector<std::string>{"complete"}));
}

// Thirty levels of two bundles, each needing both of the level below: 2^30 paths lead to the
// bottom, and each bundle must still be asked for once per walk.
TEST_F(BundleRequestTest, ManyPathsToOneBundleAreWalkedOnce) {
    const int levels = 30;
    // Level 3, side a gives "L3a"; the top bundle is "L0a".
    auto name = [](int level, char side) { return "L" + std::to_string(level) + side; };
    engine::AssetBundleManifest manifest;
    for (int level = levels - 1; level >= 0; --level) {
        for (char side : {'a', 'b'}) {
            engine::AssetBundleWriter writer;
            // The single real asset sits in L0a, so loading it pulls in the whole graph although
            // the bundles below are empty.
            if (level == 0 && side == 'a') writer.Add(engine::AssetKind::Text, "top", "hello");
            const std::string bytes = writer.Write();
            std::vector<std::string> direct, all;
            // Direct dependencies are the two bundles one level down: L0a gets L1a and L1b, while
            // the bundles of level 29 get none.
            if (level + 1 < levels) direct = {name(level + 1, 'a'), name(level + 1, 'b')};
            // The full list covers both sides of each lower level: two names for level 28, and 58
            // for level 0.
            for (int below = level + 1; below < levels; ++below) {
                all.push_back(name(below, 'a'));
                all.push_back(name(below, 'b'));
            }
            manifest.Add({name(level, side), engine::Sha256Hex(bytes), direct, all});
            downloader->files[name(level, side)] = bytes;
        }
    }
    engine::AssetBundleWriter mapping;
    mapping.Add(engine::AssetKind::Data, "data_assetbundle_mapping",
                R"({"keyList":["top"],"valueList":[{"bundleName":"L0a","extension":""}]})");
    // The hash is taken from one Write call and the served bytes from another, so both calls have
    // to produce identical bytes.
    manifest.Add({"assetbundle_mapping", engine::Sha256Hex(mapping.Write()), {}, {}});
    downloader->files["assetbundle_mapping"] = mapping.Write();
    engine::AssetBundleWriter manifestBundle;
    manifestBundle.Add(engine::AssetKind::Manifest, "AssetBundleManifest", manifest.ToJson());
    downloader->files["Android"] = manifestBundle.Write();

    SetUpScripted();
    auto top = Load<BundledAsset>("top");
    // Following each path separately would mean about a billion visits, so the time limit also
    // tells a shared walk from a repeated one.
    ASSERT_TRUE(RunUntil([&] { return top->Done(); }, std::chrono::seconds(20)));
    EXPECT_EQ(top->events, (std::vector<std::string>{"complete"}));
    EXPECT_EQ(top->result->bytes(), "hello");
    // The manifest, the mapping and every bundle below L0a, each once (nothing needs L0b).
    EXPECT_EQ(downloader->asked.size(), 2u + 2u * levels - 1u);
    // The set drops duplicates, so equal sizes mean no name was requested twice. With the count
    // above of 2 + 60 - 1 = 61, that leaves no room for a repeat hiding a bundle that was skipped.
    EXPECT_EQ(std::set<std::string>(downloader->asked.begin(), downloader->asked.end()).size(), downloader->asked.size());
}

// Drives the downloader directly, without a manager or frames, so the refusals checked here come
// from the Download call itself.
TEST(DefaultDownloaderTest, RefusesSecondDownloadsAndOtherSchemes) {
    test_support::TempFolder folder("fm-downloader");
    AssetBundleManager::DefaultDownloader downloader(folder.path());
    auto operation = std::make_shared<Quorvale::DefaultAsynchronousOperation<std::shared_ptr<engine::AssetBundle>>>();
    // Sixty-four hex digits, the length of a SHA-256 digest in text, so this argument passes the
    // format check that "not a hash" fails below.
    const std::string hash(64, 'a');
    downloader.Download("https://127.0.0.1:9/b", "one", hash, operation);
    // The repeat goes through the overload taking a number, so the refusal depends on the address
    // and name and not on how the content is to be verified.
    EXPECT_EQ(ErrorTextOf<sys::InvalidOperationException>([&] { downloader.Download("https://127.0.0.1:9/b", "one", 5u, operation); }),
              "Already downloading from: https://127.0.0.1:9/b/one");
    // Searching backwards from position 0 can match at the start alone, so this compares the
    // beginning of the message and leaves the rest of its text open.
    EXPECT_EQ(ErrorTextOf<sys::ArgumentException>([&] { downloader.Download("http://127.0.0.1:9/b", "two", hash, operation); })
                  .rfind("Asset bundles are fetched over https only: http://127.0.0.1:9/b/two", 0),
              0u);
    EXPECT_THROW(downloader.Download("https://127.0.0.1:9/b", "three", "not a hash", operation), sys::ArgumentException);
    EXPECT_EQ(downloader.TransferCount(), 0);  // transfers start at Update, none has run
}

}  // namespace
}  // namespace bundle_test
