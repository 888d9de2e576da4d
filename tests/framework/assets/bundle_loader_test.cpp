// The asset manager over a ready bundle manager: mapped names load from the bundles served by the
// loopback server, other names from the built-in content; cancels reach the bundle manager's
// entry; scenes never come from bundles.
#include <gtest/gtest.h>

#include "tests/support/source_dir.hpp"
#include "tests/framework/assets/bundle_test_support.hpp"
#include "tests/framework/assets/test_support.hpp"
#include "tests/support/error_capture.hpp"

namespace assets_test {
namespace {

using bundle_test::Marker;
using Quorvale::AssetManagement::AssetBundleManager;

// A component that builds its template from an asset's bytes, as the sheet components do.
class TextTemplate : public engine::ComponentT<TextTemplate> {
public:
    // The complete bytes of the asset, kept unparsed so that a test can compare them with the
    // source file.
    std::string text;
    // Counts the templates built. It is static and outlives a single test, so a test that checks
    // it sets it to zero first.
    static inline int made = 0;
    // Accepts bytes only when the first one is an opening brace; empty input is refused before
    // front() could be called on it. The throw comes ahead of the counter, so a refused asset does
    // not raise made.
    static engine::SceneObject* LoadAssetTemplateFromText(std::string_view name, std::string_view bytes) {
        if (bytes.empty() || bytes.front() != '{') throw sys::FormatException(std::string(name) + ": not a sheet");
        ++made;
        auto* object = engine::SceneObject::CreateTemplate(std::string(name));
        object->AddComponent<TextTemplate>()->text = std::string(bytes);
        return object;
    }
};

// Acquires both managers when the scene initialises and keeps plain pointers to them for the
// fixture. The pointers stay null until OnInitialise has run, which is why SetUp steps the loop
// before reading them.
class BundledAssetsInitialiser : public engine::ComponentT<BundledAssetsInitialiser, Quorvale::Initialiser> {
public:
    AssetBundleManager* bundles = nullptr;
    TestAssetManager* assets = nullptr;

protected:
    void OnInitialise() override {
        Quorvale::Initialiser::OnInitialise();
        assets = AcquireManager<TestAssetManager>();
        bundles = AcquireManager<AssetBundleManager>();
    }
};

class BundleLoaderTest : public Quorvale::testing::ExecutionTest {
protected:
    // Order matters here: the certificate, the cache folder and the built-in content are in place
    // before the scene creates the managers, and the managers exist before Setup starts fetching.
    // A failed ASSERT in SetUp keeps GoogleTest from running the test body.
    void SetUp() override {
        ExecutionTest::SetUp();
        // Bundles are fetched over https only, so the client has to trust the authority that
        // signed the loopback server's certificate.
        engine::HttpSettings::SetTrustedCertificateFile(loopback::Certificates::Get().TrustedCaFile());
        AssetBundleManager::SetCacheFolder(cache.path() / "bundles");
        content.Template("Tree");
        // The platform's name, which names the manifest bundle, comes from the application's configuration.
        content.Text("Resources/Configuration/AppConfig.json",
                     bundle_test::ReadFile(std::filesystem::path(fm_support::SourceDir()) / "content/Resources/Configuration/AppConfig.json"));
        auto* initialiser = engine::SceneObject::Create("Initialiser")->AddComponent<BundledAssetsInitialiser>();
        Step();
        ASSERT_NE(initialiser->assets, nullptr);
        assets = initialiser->assets;
        bundles = initialiser->bundles;
        // Nothing here hands the bundle manager to the asset manager; the check shows that the
        // link exists before bundle loads depend on it.
        ASSERT_EQ(assets->assetBundleManager(), bundles);
        bundles->Setup(server.BaseUrl(), bundle_test::ManifestCrc());
        // Waits for the manifest and the mapping. Until both are in, the bundle manager cannot
        // tell which names it holds.
        ASSERT_TRUE(RunUntil([&] { return bundles->Ready(); }));
    }
    // The cache folder and the certificate file are static settings that would carry over into
    // later tests, so both are cleared once the base class has finished its own teardown.
    void TearDown() override {
        ExecutionTest::TearDown();
        AssetBundleManager::SetCacheFolder({});
        engine::HttpSettings::SetTrustedCertificateFile("");
    }
    // The callback takes its own copy of the label but holds a pointer to the fixture, so it must
    // not be called after the test has ended. The order of events is the order in which the
    // callbacks ran.
    std::function<void()> Note(const std::string& label) {
        return [this, label] { events.push_back(label + " finalised"); };
    }
    template <class T>
    std::shared_ptr<bundle_test::Recorder<T>> Recorder() {
        return std::make_shared<bundle_test::Recorder<T>>();
    }

    // Members are destroyed from the last to the first, so the server goes before the cache folder
    // and the content folder.
    ContentFolder content;
    test_support::TempFolder cache{"fm-bundles"};
    bundle_test::BundleServer server;
    TestAssetManager* assets = nullptr;
    AssetBundleManager* bundles = nullptr;
    std::vector<std::string> events;
};

TEST_F(BundleLoaderTest, MappedNamesComeFromBundlesAndOthersFromTheBuiltInContent) {
    EXPECT_TRUE(assets->IsAssetBundleAsset("Crate"));
    EXPECT_FALSE(assets->IsAssetBundleAsset("Tree"));
    auto group = assets->CreateAssetLoadGroup(nullptr, nullptr, Note("group"));
    auto crate = Recorder<Marker>();
    auto tree = Recorder<engine::SceneObject>();
    auto crateHandle = assets->LoadAsset<Marker>("Crate", crate, group, Note("crate"));
    auto treeHandle = assets->LoadAsset<engine::SceneObject>("Tree", tree, group, Note("tree"));
    // The type of the returned handle shows which route was chosen for each name, before either
    // load has finished.
    EXPECT_NE(std::dynamic_pointer_cast<AssetManager::BundleAssetLoader>(crateHandle), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<AssetManager::ResourceAssetLoader>(treeHandle), nullptr);

    ASSERT_TRUE(RunUntil([&] { return group->Finalised(); }));
    EXPECT_EQ(crate->events, (std::vector<std::string>{"complete"}));
    EXPECT_EQ(tree->events, (std::vector<std::string>{"complete"}));
    ASSERT_NE(crate->result, nullptr);
    // The same pointer as a direct load gives, so LoadAsset hands out the shared template and not
    // a copy of it.
    EXPECT_EQ(tree->result, engine::Content::LoadTemplate("Tree"));
    // Both children before their group, whichever finished first.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events.back(), "group finalised");
    // The streamed part is evaluated only when the check fails, so front() is never called on an
    // empty list.
    ASSERT_TRUE(reports.empty()) << reports.front();
}

TEST_F(BundleLoaderTest, AClassThatBuildsItselfFromBytesIsMadeFromTheBundledAsset) {
    TextTemplate::made = 0;
    auto loaded = Recorder<TextTemplate>();
    auto copied = Recorder<TextTemplate>();
    auto notText = Recorder<TextTemplate>();
    // Three requests run together: a load, a copy of the same sheet, and an asset that is not a
    // sheet. Only the last has a finalise callback, so the events at the end can hold nothing but
    // its line.
    auto loadedHandle = assets->LoadAsset<TextTemplate>("data_tips", loaded);
    assets->CloneAsset<TextTemplate>("data_tips", copied);
    assets->LoadAsset<TextTemplate>("horn", notText, nullptr, Note("horn"));
    ASSERT_TRUE(RunUntil([&] { return loaded->Done() && copied->Done() && notText->Done(); }));
    EXPECT_TRUE(loadedHandle->Finalised());
    ASSERT_NE(loaded->result, nullptr);
    ASSERT_NE(copied->result, nullptr);
    const std::string bytes = bundle_test::ReadFile(std::filesystem::path(fm_support::SourceDir()) /
                                                    "tests/framework/assets/content/sheets/data_tips.json");
    EXPECT_EQ(loaded->result->text, bytes);
    EXPECT_EQ(copied->result->text, bytes);
    // The copy is in the scene; the template made for the copy is gone again.
    EXPECT_TRUE(copied->result->sceneObject().scene().IsValid());
    // One template for the load and one for the copy make two. The horn is refused before the
    // counter is raised.
    EXPECT_EQ(TextTemplate::made, 2);
    // Bytes the class refuses: the reason is logged and the request fails with the asset's name.
    ASSERT_EQ(notText->events.size(), 1u);
    EXPECT_EQ(notText->events[0], "failed");
    // The caller receives a general error that carries the asset's name; the text thrown by the
    // class itself does not appear in it.
    auto* failure = dynamic_cast<Quorvale::LogError*>(notText->error.get());
    ASSERT_NE(failure, nullptr);
    EXPECT_EQ(failure->message, "Failed to load asset: 'horn'.");
    EXPECT_EQ(events, (std::vector<std::string>{"horn finalised"}));
}

TEST_F(BundleLoaderTest, CopiesOfABundledTemplateAreTheCallersAndDistinct) {
    auto first = Recorder<Marker>();
    auto second = Recorder<Marker>();
    auto original = Recorder<Marker>();
    assets->CloneAsset<Marker>("Crate", first);
    assets->CloneAsset<Marker>("Crate", second);
    assets->LoadAsset<Marker>("Crate", original);
    ASSERT_TRUE(RunUntil([&] { return first->Done() && second->Done() && original->Done(); }));
    ASSERT_NE(first->result, nullptr);
    ASSERT_NE(second->result, nullptr);
    // Three requests for one name end in three different objects: two copies and the original
    // template.
    EXPECT_NE(first->result, second->result);
    EXPECT_NE(first->result, original->result);
    // The copy's reference inside the template points into the copy.
    EXPECT_EQ(first->result->label, original->result->label);
    ASSERT_TRUE(first->result->target);
    // Labels are equal because the values are copied, but target must differ: a copy that still
    // pointed at the original's child would change the shared template through it.
    EXPECT_NE(first->result->target.get(), original->result->target.get());
}

TEST_F(BundleLoaderTest, CancellingABundleLoadCancelsTheBundleManagersEntryAndReportsOnce) {
    auto crate = Recorder<Marker>();
    auto handle = assets->LoadAsset<Marker>("Crate", crate, nullptr, Note("crate"));
    auto loader = std::dynamic_pointer_cast<AssetManager::BundleAssetLoader>(handle);
    ASSERT_NE(loader, nullptr);
    // The bundle manager's entry is taken while the load is still running, so that the test can
    // ask it directly, after the cancel, whether it has left its request.
    auto entry = loader->Handle();
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(handle->Cancel());
    // Both callbacks have already run when Cancel returns; no update lies between the call and
    // these checks.
    EXPECT_EQ(crate->events, (std::vector<std::string>{"cancel"}));
    EXPECT_EQ(events, (std::vector<std::string>{"crate finalised"}));
    // The entry has left its request: cancelling it again does nothing.
    EXPECT_FALSE(entry->Cancel());
    // Several more updates give a late completion the chance to appear. The list must still hold
    // the single cancel.
    Step(5);
    EXPECT_EQ(crate->events, (std::vector<std::string>{"cancel"}));
}

TEST_F(BundleLoaderTest, BundleFailuresReachTheCallerAndScenesNeverComeFromBundles) {
    auto group = assets->CreateAssetLoadGroup(nullptr, nullptr, Note("group"));
    // Crate exists in a bundle but has no component of this class, so the failure comes from the
    // bundle route and has to pass through the asset manager to the caller.
    auto absent = Recorder<bundle_test::Absent>();
    assets->LoadAsset<bundle_test::Absent>("Crate", absent, group, Note("absent"));
    // The scene request throws at the call itself. It is made with the group and a finalise
    // callback, so a handle left behind would show up in the events or keep the group waiting.
    EXPECT_EQ(test_support::ErrorTextOf<sys::NotImplementedException>(
                  [&] { assets->LoadAssetScene("Crate", nullptr, group, Note("scene")); }),
              "Asset bundle loading is not yet implemented");
    ASSERT_TRUE(RunUntil([&] { return group->Finalised(); }));
    ASSERT_EQ(absent->events.size(), 1u);
    // A result of zero from rfind with position 0 means that the text begins with the prefix. The
    // type name after it is left out of the comparison.
    EXPECT_EQ(absent->events[0].rfind("failed: Cannot find component of type: ", 0), 0u) << absent->events[0];
    // The refused scene load left no handle: nothing of it was reported or kept the group open.
    EXPECT_EQ(events, (std::vector<std::string>{"absent finalised", "group finalised"}));
}

}  // namespace
}  // namespace assets_test
