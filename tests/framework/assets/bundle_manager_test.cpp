/*
 * Checks the built bundles and the stored name table directly, then drives a bundle manager
 * against a loopback server through setup, download, verification, caching, retry and shutdown. A
 * load only places a request; Step and RunUntil advance it, and the outcome arrives through the
 * callbacks of a recorder. The handles of a test's loads are gathered in call order, so handles[1]
 * belongs to the second load. Names can be looked up only once the manifest and the mapping have
 * arrived, which is why loads come after SetUpReady. The server's request counts show whether a
 * bundle was transferred again or taken from memory or cache.
 */
#include "tests/support/source_dir.hpp"
#include "framework/assets/AssetBundleManager.hpp"

#include <gtest/gtest.h>

#include "engine/assets/asset_bundle.hpp"
#include "engine/assets/bundle_hash.hpp"
#include "engine/core/scene/scene_format.hpp"
#include "framework/assets/AssetBundleDownloader.hpp"
#include "framework/assets/AssetBundleMapping.hpp"
#include "framework/core/notifications/BaseNotification.hpp"
#include "tests/framework/assets/bundle_test_support.hpp"
#include "tests/support/error_capture.hpp"

ENGINE_REGISTER_COMPONENT(bundle_test::Marker)
ENGINE_REGISTER_COMPONENT(bundle_test::Absent)

namespace bundle_test {
namespace {

using engine::AssetBundle;
using engine::BundledAsset;
using Quorvale::AssetManagement::AssetBundleMapping;
using test_support::ErrorTextOf;

// The build step's output: every bundle listed with the SHA-256 of its file, the manifest bundle
// with the CRC-32 next to it, and the mapping of every asset.
TEST(BundleFolderTest, BuildStepWritesBundlesManifestAndMapping) {
    // The manifest is itself packed as a bundle, named after the platform. Nothing lists its hash,
    // so its CRC-32 has to be known from outside, and Setup takes it as an argument.
    const std::string manifestFile = ReadFile(BundleFolder() / "Android");
    EXPECT_EQ(engine::Crc32(manifestFile), ManifestCrc());
    auto manifestBundle = AssetBundle::Read(manifestFile, "Android");
    auto* manifestAsset = dynamic_cast<BundledAsset*>(manifestBundle->LoadAsset("AssetBundleManifest"));
    ASSERT_NE(manifestAsset, nullptr);
    auto manifest = engine::AssetBundleManifest::FromBundledAsset(*manifestAsset);
    // The order is checked too: props comes after the two bundles it depends on, and the mapping
    // comes last.
    EXPECT_EQ(manifest->GetAllAssetBundles(),
              (std::vector<std::string>{"base_data", "sounds", "props", "assetbundle_mapping"}));
    for (const std::string& name : manifest->GetAllAssetBundles()) {
        // The hash covers the whole bundle file as stored, which are the same bytes that a
        // download delivers.
        EXPECT_EQ(manifest->GetAssetBundleHash(name), engine::Sha256Hex(ReadFile(BundleFolder() / name))) << name;
    }
    EXPECT_EQ(manifest->GetDirectDependencies("props"), (std::vector<std::string>{"base_data", "sounds"}));

    auto mappingBundle = AssetBundle::Read(ReadFile(BundleFolder() / "assetbundle_mapping"), "assetbundle_mapping");
    auto mapping = AssetBundleMapping::FromBundledAsset(
        *dynamic_cast<BundledAsset*>(mappingBundle->LoadAsset("data_assetbundle_mapping")));
    // Each entry pairs the name of the bundle with the kind of the asset in it, so Crate leads to
    // props and is a template.
    EXPECT_EQ(mapping->assetBundleMapping.Count(), 3);
    EXPECT_EQ(mapping->assetBundleMapping.Item("Crate"), AssetBundleMapping::Value("props", "template"));
    EXPECT_EQ(mapping->assetBundleMapping.Item("data_tips"), AssetBundleMapping::Value("base_data", "json"));
    EXPECT_EQ(mapping->assetBundleMapping.Item("horn"), AssetBundleMapping::Value("sounds", "wav"));
}

TEST(AssetBundleMappingTest, StoredListsRebuildTheTable) {
    AssetBundleMapping mapping;
    // The table is stored as two lists matched by position: "b" is second in the first list and so
    // gets the second value, bundle "two" with an empty kind. OnAfterRead joins them into the
    // table.
    mapping.keyList = {"a", "b", "c"};
    mapping.valueList = {{"one", "json"}, {"two", ""}, {"one", "template"}};
    mapping.OnAfterRead();
    EXPECT_EQ(mapping.assetBundleMapping.Count(), 3);
    EXPECT_EQ(mapping.assetBundleMapping.Item("b"), AssetBundleMapping::Value("two", ""));

    // The opposite direction: only the table is filled, and OnBeforeStore has to write both lists
    // in the original order, or keys and values would no longer match by position.
    AssetBundleMapping copy;
    copy.assetBundleMapping = mapping.assetBundleMapping;
    copy.OnBeforeStore();
    EXPECT_EQ(copy.keyList, mapping.keyList);
    EXPECT_EQ(copy.valueList, mapping.valueList);

    // Leaves three keys against two values, which is refused before any pair is used.
    mapping.valueList.pop_back();
    EXPECT_EQ(ErrorTextOf<sys::InvalidOperationException>([&] { mapping.OnAfterRead(); }),
              "Key and value lists do not match length");
    // The lengths agree this time, two and two, so the length check passes and the repeated key is
    // what stops the rebuild.
    mapping.keyList = {"a", "a"};
    mapping.valueList = {{"one", ""}, {"two", ""}};
    EXPECT_THROW(mapping.OnAfterRead(), sys::ArgumentException);  // the dictionary's duplicate key
}

TEST_F(BundleTest, SetupFetchesManifestThenMappingAndBecomesReady) {
    EXPECT_FALSE(manager->Ready());
    // A lookup before setup throws instead of answering false, so a caller cannot mistake "not
    // ready" for "not in a bundle".
    EXPECT_EQ(ErrorTextOf<sys::InvalidOperationException>([&] { manager->ContainsAsset("data_tips"); }),
              "AssetBundleManager is not yet ready");
    SetUpReady();
    // The manifest has to come first because it holds the hash that the mapping bundle is checked
    // against. No other bundle is fetched until something asks for it.
    EXPECT_EQ(server.Requests(), (std::vector<std::string>{"Android", "assetbundle_mapping"}));
    EXPECT_TRUE(manager->ContainsAsset("data_tips"));
    EXPECT_FALSE(manager->ContainsAsset("no_such_asset"));
    // The list begins with the bundle that holds the asset, followed by the bundles it depends on,
    // in the manifest's order.
    auto dependencies = manager->GetAssetBundleDependencies("Crate");
    EXPECT_EQ(std::vector<std::string>(dependencies.begin(), dependencies.end()),
              (std::vector<std::string>{"props", "base_data", "sounds"}));
    EXPECT_EQ(ErrorTextOf<sys::InvalidOperationException>([&] { manager->GetAssetBundleDependencies("nothing"); }),
              "Invalid call to GetAssetBundleDependencies: Asset: nothing: not found");
    // A second setup is refused even with the same address and checksum.
    EXPECT_EQ(ErrorTextOf<sys::InvalidOperationException>([&] { manager->Setup(server.BaseUrl(), ManifestCrc()); }),
              "Asset Bundle Manager has already been set up");
}

TEST_F(BundleTest, RefusesBaseAddressesThatAreNotHttps) {
    // Covers a plain http address, another scheme, an address without a scheme and an empty one.
    // The checksum of 0 plays no part, since the address is refused before anything is fetched.
    for (const char* address : {"http://127.0.0.1:8080/bundles", "ftp://127.0.0.1/bundles", "127.0.0.1/bundles", ""}) {
        SCOPED_TRACE(address);
        EXPECT_EQ(ErrorTextOf<sys::ArgumentException>([&] { manager->Setup(address, 0); }).rfind(
                      "Asset bundles are fetched over https only: ", 0),
                  0u);
    }
    EXPECT_FALSE(manager->Ready());
    EXPECT_TRUE(server.Requests().empty());
    SetUpReady();  // a refused address leaves the manager free to be set up
}

TEST_F(BundleTest, DependenciesStartTogetherAndLoadBeforeTheBundleThatNeedsThem) {
    SetUpReady();
    auto crate = std::make_shared<Recorder<Marker>>();
    bool dependenciesLoadedFirst = false;
    // A second caller for the same asset whose callback looks at the manager's state at the moment
    // of completion. Checking after RunUntil would not show whether the dependencies were there in
    // time.
    struct Watch final : Quorvale::IAsynchronousOperation<Marker*> {
        std::function<void()> check;
        void OnComplete(Marker*) override { check(); }
    };
    auto watch = std::make_shared<Watch>();
    // The closure refers to locals of the test, which is sound because it runs inside the RunUntil
    // below, while they still exist.
    watch->check = [&] {
        dependenciesLoadedFirst = manager->IsBundleLoaded("base_data") && manager->IsBundleLoaded("sounds") &&
                                  manager->IsBundleLoaded("props");
    };
    handles.push_back(manager->LoadAsset<Marker>("Crate", crate));
    handles.push_back(manager->LoadAsset<Marker>("Crate", watch));
    // One update is enough for all three downloads to be under way, so a dependency does not wait
    // for the bundle that needs it, nor the other way round.
    Step();
    EXPECT_TRUE(manager->IsDownloading("props"));
    EXPECT_TRUE(manager->IsDownloading("base_data"));
    EXPECT_TRUE(manager->IsDownloading("sounds"));
    ASSERT_TRUE(RunUntil([&] { return crate->Done(); }));
    EXPECT_EQ(crate->events, (std::vector<std::string>{"complete"}));
    EXPECT_TRUE(dependenciesLoadedFirst);
    ASSERT_NE(crate->result, nullptr);
    EXPECT_EQ(crate->result->label, "crate");
    ASSERT_TRUE(crate->result->target);
    EXPECT_EQ(crate->result->target->name(), "Lid");  // the reference inside the template resolved
    // A finished request leaves the manager, and its two callers caused a single transfer of each
    // bundle.
    EXPECT_EQ(manager->RequestCount(), 0);
    for (const char* name : {"props", "base_data", "sounds"}) EXPECT_EQ(server.RequestsFor(name), 1) << name;
}

TEST_F(BundleTest, CallersOfOneNameShareOneObjectAndCancelAlone) {
    SetUpReady();
    auto first = Load<BundledAsset>("data_tips");
    auto second = Load<BundledAsset>("data_tips");
    auto third = Load<BundledAsset>("data_tips");
    // Cancels the second of the three callers only. The first call returns true, and the repeat
    // returns false because that entry has already left the request.
    EXPECT_TRUE(handles[1]->Cancel());
    EXPECT_FALSE(handles[1]->Cancel());
    // Waits for the first caller alone, yet the third must be complete as well: one request
    // answers its remaining callers in the same update.
    ASSERT_TRUE(RunUntil([&] { return first->Done(); }));
    EXPECT_EQ(second->events, (std::vector<std::string>{"cancel"}));
    EXPECT_EQ(third->events, (std::vector<std::string>{"complete"}));
    ASSERT_NE(first->result, nullptr);
    // Both callers receive the same pointer, so a change made by one would be seen by the other.
    EXPECT_EQ(first->result, third->result);
    EXPECT_EQ(first->result->kind(), engine::AssetKind::Sheet);
    EXPECT_EQ(first->result->bytes(), ReadFile(std::filesystem::path(fm_support::SourceDir()) /
                                               "tests/framework/assets/content/sheets/data_tips.json"));
    EXPECT_FALSE(handles[0]->Cancel());  // finished
}

TEST_F(BundleTest, WrongNamesAndTypesFailTheirCallers) {
    SetUpReady();
    // Four ways to fail: a name missing from the mapping, a template without the requested
    // component, and two requests for a sheet as something it cannot be converted to.
    auto unmapped = Load<BundledAsset>("no_such_asset");
    auto noComponent = Load<Absent>("Crate");
    auto wrongType = Load<engine::SceneObject>("data_tips");
    auto mappingAsCrate = Load<Marker>("data_tips");
    ASSERT_TRUE(RunUntil([&] { return unmapped->Done() && noComponent->Done() && wrongType->Done() && mappingAsCrate->Done(); }));
    // An unmapped name is reported through its own callback with the name alone, apart from the
    // failures that carry an error text.
    EXPECT_EQ(unmapped->events, (std::vector<std::string>{"request failed: no_such_asset"}));
    ASSERT_EQ(noComponent->events.size(), 1u);
    EXPECT_EQ(noComponent->events[0].rfind("failed: Cannot find component of type: ", 0), 0u) << noComponent->events[0];
    EXPECT_NE(noComponent->events[0].find("Absent"), std::string::npos);
    // Walks over pointers to the event lists because the two recorders have different types and
    // could not share one list themselves.
    for (const auto* recorder : {&wrongType->events, &mappingAsCrate->events}) {
        ASSERT_EQ(recorder->size(), 1u);
        EXPECT_EQ((*recorder)[0].rfind("failed: Cannot convert requested object type: Requested type: ", 0), 0u)
            << (*recorder)[0];
        // The text is matched letter for letter, so the expected string has to follow the
        // manager's spelling.
        EXPECT_NE((*recorder)[0].find(": Recieved type: "), std::string::npos);
        EXPECT_NE((*recorder)[0].find("BundledAsset"), std::string::npos);
    }
}

TEST_F(BundleTest, LoadingTheSameNameFromItsOwnCallbackIsRefused) {
    SetUpReady();
    std::string inner;
    // Runs a given function from inside OnComplete, which is the moment when the request for the
    // name is still being worked off.
    struct Reentrant final : Quorvale::IAsynchronousOperation<BundledAsset*> {
        std::function<void()> then;
        void OnComplete(BundledAsset*) override { then(); }
    };
    auto outer = std::make_shared<Reentrant>();
    // ErrorTextOf catches the exception within the callback, so it does not escape into the
    // manager's update, and the text is kept for the check outside.
    outer->then = [&] {
        inner = ErrorTextOf<sys::InvalidOperationException>(
            [&] { manager->LoadAsset<BundledAsset>("data_tips", std::make_shared<Recorder<BundledAsset>>()); });
    };
    handles.push_back(manager->LoadAsset<BundledAsset>("data_tips", outer));
    // A filled inner text shows that the callback has run.
    ASSERT_TRUE(RunUntil([&] { return !inner.empty(); }));
    EXPECT_EQ(inner, "It's not possible to load an asset during its own operation actions");
    // Once the request has left, the name loads again (from the loaded bundle, in one update).
    auto again = Load<BundledAsset>("data_tips");
    // A single update suffices because the bundle is already loaded and no download is needed.
    Step();
    EXPECT_EQ(again->events, (std::vector<std::string>{"complete"}));
}

// Adds nothing to the interface: its address serves to register the callback and later to remove
// it.
class Listener final : public Quorvale::NotificationManagement::INotificationListener {};

TEST_F(BundleTest, FailedDownloadWaitsForTheHandlersRetryThenSucceeds) {
    ErrorHandler handler;
    manager->SetDownloadErrorHandler(&handler);
    // A handler can be set once; even passing the same one again is refused.
    EXPECT_EQ(ErrorTextOf<sys::InvalidOperationException>([&] { manager->SetDownloadErrorHandler(&handler); }),
              "Download error handler has already been set");
    Listener listener;
    int notifications = 0;
    // The callback refers to local variables, so StopListener has to run before the test returns.
    manager->Listen<Quorvale::NotificationDownloadOfAssetBundlesFailed>(
        &listener, [&](const Quorvale::NotificationDownloadOfAssetBundlesFailed&) { ++notifications; });
    SetUpReady();
    // Makes the next request for base_data fail and lets later ones through, so a single retry is
    // enough.
    server.FailNext("base_data", 1);
    auto tips = Load<BundledAsset>("data_tips");
    ASSERT_TRUE(RunUntil([&] { return !handler.messages.empty(); }));
    EXPECT_EQ(handler.messages, (std::vector<std::string>{"Download of asset bundle failed: base_data"}));
    EXPECT_EQ(notifications, 1);
    // Keeps the loop running for a while to show that a registered handler holds the download back
    // until it calls retry.
    RunFor(std::chrono::milliseconds(100));
    EXPECT_EQ(server.RequestsFor("base_data"), 1);  // nothing again before the retry
    EXPECT_FALSE(tips->Done());
    // A download waiting for its retry still counts as downloading, and its caller has been told
    // nothing yet.
    EXPECT_TRUE(manager->IsDownloading("base_data"));

    handler.retry();
    ASSERT_TRUE(RunUntil([&] { return tips->Done(); }));
    EXPECT_EQ(tips->events, (std::vector<std::string>{"complete"}));
    // One failed transfer and one after the retry make two; the handler was not called again.
    EXPECT_EQ(server.RequestsFor("base_data"), 2);
    EXPECT_EQ(handler.messages.size(), 1u);
    manager->StopListener(&listener);
}

TEST_F(BundleTest, WithoutHandlerAFailedDownloadIsTriedAgainAtTheNextUpdate) {
    SetUpReady();
    // Two failures followed by a success make three requests. The caller sees none of this, only
    // the final complete.
    server.FailNext("base_data", 2);
    auto tips = Load<BundledAsset>("data_tips");
    ASSERT_TRUE(RunUntil([&] { return tips->Done(); }));
    EXPECT_EQ(tips->events, (std::vector<std::string>{"complete"}));
    EXPECT_EQ(server.RequestsFor("base_data"), 3);
}

// A bundle whose bytes differ from the manifest's SHA-256 is reported and discarded: not loaded,
// not cached. Each damage is a valid bundle file or a broken one; neither may get through.
TEST_F(BundleTest, BundleFailingItsHashIsDiscardedAndReported) {
    ErrorHandler handler;
    manager->SetDownloadErrorHandler(&handler);
    SetUpReady();
    // The forged file is a well-formed bundle with an asset of the expected name, so reading it
    // would succeed; only the hash from the manifest gives it away.
    engine::AssetBundleWriter forged;
    forged.Add(engine::AssetKind::Sheet, "data_tips.json", R"({"rows":[{"id":"forged"}]})");
    server.Replace("base_data", forged.Write());
    auto tips = Load<BundledAsset>("data_tips");
    ASSERT_TRUE(RunUntil([&] { return !handler.messages.empty(); }));
    EXPECT_EQ(handler.messages, (std::vector<std::string>{"Download of asset bundle failed: base_data"}));
    EXPECT_FALSE(manager->IsBundleLoaded("base_data"));
    EXPECT_FALSE(tips->Done());
    // Writing the forged bundle again has to yield the same bytes as those served, or this hash
    // would match nothing and the search through the cache would prove nothing.
    const std::string forgedHash = engine::Sha256Hex(forged.Write());
    for (const auto& file : std::filesystem::directory_iterator(cache.path() / "bundles")) {
        EXPECT_NE(engine::Sha256Hex(ReadFile(file.path())), forgedHash) << file.path();
    }

    // The request survives the discarded download: once the server has the real file back, the
    // retry completes the original caller with the real rows.
    server.Restore("base_data");
    handler.retry();
    ASSERT_TRUE(RunUntil([&] { return tips->Done(); }));
    EXPECT_EQ(tips->events, (std::vector<std::string>{"complete"}));
    EXPECT_EQ(tips->result->bytes().find("forged"), std::string::npos);
}

TEST_F(BundleTest, ManifestFailingItsCrcNeverMakesTheManagerReady) {
    ErrorHandler handler;
    manager->SetDownloadErrorHandler(&handler);
    std::string manifest = ReadFile(BundleFolder() / "Android");
    // Flips one bit near the end of the file. The length stays the same, and a CRC-32 detects
    // every single-bit change.
    manifest[manifest.size() - 3] ^= 0x20;
    server.Replace("Android", manifest);
    // Calls Setup directly, because here the manager must not become ready until the file is
    // restored.
    manager->Setup(server.BaseUrl(), ManifestCrc());
    ASSERT_TRUE(RunUntil([&] { return !handler.messages.empty(); }));
    EXPECT_EQ(handler.messages, (std::vector<std::string>{"Download of asset bundle failed: Android"}));
    EXPECT_FALSE(manager->Ready());
    server.Restore("Android");
    handler.retry();
    ASSERT_TRUE(RunUntil([&] { return manager->Ready(); }));
}

TEST_F(BundleTest, CacheHitMakesNoTransferAndADamagedCacheFileIsFetchedAgain) {
    SetUpReady();
    auto tips = Load<BundledAsset>("data_tips");
    ASSERT_TRUE(RunUntil([&] { return tips->Done(); }));
    ASSERT_EQ(server.RequestsFor("base_data"), 1);

    // The next run: a new scene, a new manager, the same cache.
    auto run = [&] {
        // The old runtime is dropped and the handles are cleared before the new scene starts, so
        // nothing but the cache folder and the server's counts connects the two runs.
        engine::Runtime::Reset();
        (void)Loop();
        Step();
        handles.clear();
        StartScene();
        SetUpReady();
        auto again = Load<BundledAsset>("data_tips");
        EXPECT_TRUE(RunUntil([&] { return again->Done(); }));
        EXPECT_EQ(again->events, (std::vector<std::string>{"complete"}));
    };
    run();
    // The counts stay at 1 from the first run: the second one took both bundles from the cache.
    EXPECT_EQ(server.RequestsFor("base_data"), 1);
    EXPECT_EQ(server.RequestsFor("assetbundle_mapping"), 1);

    for (const auto& file : std::filesystem::directory_iterator(cache.path() / "bundles")) {
        std::string bytes = ReadFile(file.path());
        // Changes one bit in the middle of each cached file and leaves its size as it was, so the
        // damage can be found only by checking the content.
        bytes[bytes.size() / 2] ^= 0x01;
        // Binary mode keeps the bytes exactly as they are. The stream is a temporary that closes
        // at the end of the statement, so the file is complete before the next run reads it.
        std::ofstream(file.path(), std::ios::binary | std::ios::trunc) << bytes;
    }
    run();
    // Each count rises from 1 to 2: the damaged files were noticed, and fresh copies were fetched
    // instead of an error being reported.
    EXPECT_EQ(server.RequestsFor("base_data"), 2);
    EXPECT_EQ(server.RequestsFor("assetbundle_mapping"), 2);
}

// The next scene's initialiser acquires nothing, so the bundle manager shuts down.
class EmptyInitialiser : public engine::ComponentT<EmptyInitialiser, Quorvale::Initialiser> {};

TEST_F(BundleTest, ShutdownCancelsEveryWaitingEntryAndDownload) {
    ErrorHandler handler;
    manager->SetDownloadErrorHandler(&handler);
    SetUpReady();
    auto loaded = Load<BundledAsset>("data_tips");
    ASSERT_TRUE(RunUntil([&] { return loaded->Done(); }));
    // Failing props leaves Crate waiting for a retry that is not given, so its request is certain
    // to be open when the manager shuts down.
    server.FailNext("props", 1);
    auto crate = Load<Marker>("Crate");
    auto horn = Load<BundledAsset>("horn");
    ASSERT_TRUE(RunUntil([&] { return !handler.messages.empty(); }));  // props waits for its retry
    EXPECT_TRUE(manager->IsDownloading("props"));
    engine::SceneObject::Create("Next")->AddComponent<EmptyInitialiser>();
    Step();
    // The waiting caller hears a cancel, not a failure, and hears it within the single update that
    // brings in the new scene.
    EXPECT_EQ(crate->events, (std::vector<std::string>{"cancel"}));
    EXPECT_EQ(horn->events.size(), 1u);  // completed or cancelled, once
    EXPECT_FALSE(crate->Done() && handles[0]->Cancel());
    handler.retry();  // a retry after shutdown does nothing
    // Objects already loaded outlive the unloaded bundles (AddressSanitizer would object).
    ASSERT_EQ(loaded->events, (std::vector<std::string>{"complete"}));
    EXPECT_NE(loaded->result->bytes().find("tip_1"), std::string::npos);
}

}  // namespace
}  // namespace bundle_test
