// Build configuration from a content folder, the device locale and the storage folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/services/application.hpp"
#include "framework/core/application/AndroidHelper.hpp"
#include "framework/core/application/ApplicationHelper.hpp"
#include "framework/core/application/AssemblyHelper.hpp"
#include "framework/core/application/Locale.hpp"
#include "tests/framework/core/logging/test_support.hpp"
#include "tests/support/source_dir.hpp"

using namespace Quorvale;

namespace {

// Points the content and data settings at a temporary folder, writes configuration files there and
// reads them back through the static helpers. The helpers keep what they have read for the whole
// process, so the fixture clears their caches around each test, and a test that wants a changed
// file or setting to show after a successful read clears the cache again. The last test needs no
// folder: it asks the type registry which types implement a base.
class AppInfoTest : public ::testing::Test {
protected:
    AppInfoTest() {
        // Members are built before this body runs, so the settings are already in scope here.
        // Tests change the same shared object later through Set.
        settings->Set("content", (folder.path() / "content").string());
        settings->Set("data", (folder.path() / "data").string());
        ApplicationHelper::ResetCache();
        Locale::ResetCache();
        AndroidHelper::ResetCache();
    }
    ~AppInfoTest() override {
        // A destructor body runs before the members go, so the caches are emptied while the folder
        // and the settings scope still exist. Left filled, they would hand this test's values to
        // the next one in the process.
        ApplicationHelper::ResetCache();
        Locale::ResetCache();
        AndroidHelper::ResetCache();
    }
    void WriteConfig(const std::string& json) {
        const auto file = folder.path() / "content" / "Resources" / "Configuration" / "AppConfig.json";
        std::filesystem::create_directories(file.parent_path());
        // The unnamed stream closes at the end of the statement, so the text is on disk before the
        // next read. Opening it truncates, so a second call replaces the first document.
        std::ofstream(file) << json;
    }

    logging_test::TempFolder folder;
    std::shared_ptr<engine::Settings> settings =
        std::make_shared<engine::Settings>([](const std::string&) { return std::nullopt; });
    // Declared last and therefore destroyed first, while the settings it refers to are still held
    // by the fixture.
    engine::ScopedSettings scope{settings};
};

TEST_F(AppInfoTest, ConfigurationIsReadOnceFromTheContentFolder) {
    WriteConfig(R"({"CurrentPlatform": 2, "CurrentPlatformIndex": 2, "CurrentPlatformName": "Android",
                    "bundleIdentififer": "com.example.town", "bundleVersion": "1.4.2", "buildNumber": "318",
                    "branch": "release/1.4", "commitHash": "9f1c2e7"})");
    // Taken as a baseline because earlier tests in the same process may have raised the counter;
    // only the difference of one matters.
    const int loads = ApplicationHelper::LoadCount();
    EXPECT_EQ(ApplicationHelper::CurrentPlatform(), ApplicationConfiguration::Platform::Android);
    EXPECT_EQ(static_cast<int>(ApplicationHelper::CurrentPlatform()), 2);
    EXPECT_EQ(ApplicationHelper::CurrentPlatformIndex(), 2);
    EXPECT_EQ(ApplicationHelper::CurrentPlatformName(), "Android");
    EXPECT_EQ(ApplicationHelper::BundleIdentifier(), "com.example.town");
    EXPECT_EQ(ApplicationHelper::BundleVersion(), "1.4.2");
    EXPECT_EQ(ApplicationHelper::BuildNumber(), "318");
    EXPECT_EQ(ApplicationHelper::CurrentBranch(), "release/1.4");
    EXPECT_EQ(ApplicationHelper::CurrentCommitHash(), "9f1c2e7");
    EXPECT_EQ(ApplicationHelper::LoadCount(), loads + 1);  // many reads, one load

    // The platform is given by name here and by number above; both forms are accepted.
    WriteConfig(R"({"CurrentPlatform": "Amazon", "bundleVersion": "2.0"})");
    EXPECT_EQ(ApplicationHelper::BundleVersion(), "1.4.2");  // kept for the process
    ApplicationHelper::ResetCache();
    EXPECT_EQ(ApplicationHelper::CurrentPlatform(), ApplicationConfiguration::Platform::Amazon);
    EXPECT_EQ(ApplicationHelper::BundleVersion(), "2.0");
}

TEST_F(AppInfoTest, AMissingOrBrokenAssetIsRetriedOnTheNextRead) {
    try {
        (void)ApplicationHelper::BundleVersion();
        ADD_FAILURE() << "missing asset";
    } catch (const MissingComponentException& e) {
        EXPECT_STREQ(e.what(), "Failed to load application-configuration 'Configuration/AppConfig'.");
    }
    // Asked whether there is one, a missing asset is an answer.
    EXPECT_EQ(ApplicationHelper::FindConfiguration(), nullptr);
    // JSON cut off after the colon. Unlike a missing file, a broken one makes FindConfiguration
    // throw too instead of answering null.
    WriteConfig(R"({"bundleVersion": )");
    EXPECT_THROW((void)ApplicationHelper::BundleVersion(), sys::FormatException);
    EXPECT_THROW((void)ApplicationHelper::FindConfiguration(), sys::FormatException);
    // Well-formed JSON with text in an integer field ends in the same exception as broken JSON.
    WriteConfig(R"({"CurrentPlatformIndex": "two"})");
    EXPECT_THROW((void)ApplicationHelper::CurrentPlatformIndex(), sys::FormatException);
    // No ResetCache comes before this read, so it passes only if none of the failures above was
    // kept.
    WriteConfig(R"({"bundleVersion": "3.1"})");
    EXPECT_EQ(ApplicationHelper::BundleVersion(), "3.1");
}

TEST_F(AppInfoTest, TheShippedConfigurationIsReadable) {
    settings->Set("content", (std::filesystem::path(fm_support::SourceDir()) / "content").string());
    EXPECT_EQ(ApplicationHelper::CurrentPlatform(), ApplicationConfiguration::Platform::Android);
    EXPECT_EQ(ApplicationHelper::CurrentPlatformName(), "Android");
}

TEST_F(AppInfoTest, LocaleForms) {
    // The device text is split into language and region, both lowered, and the code joins them
    // with the region in capitals: "EN_gb" gives "en" and "gb", then "en-GB". An encoding suffix
    // such as ".UTF-8" is dropped, and an empty region leaves the separator standing, as in "fr_"
    // and "fr-".
    struct Case {
        const char* device;
        const char* language;
        const char* region;
        const char* identifier;
        const char* code;
        const char* culture;
    } cases[] = {
        {"EN_gb", "en", "gb", "en_gb", "en-GB", "en-GB"},
        {"de_DE.UTF-8", "de", "de", "de_de", "de-DE", "de-DE"},
        {"pt-BR", "pt", "br", "pt_br", "pt-BR", "pt-BR"},
        {"fr", "fr", "", "fr_", "fr-", "en-US"},  // no country: the culture falls back
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        settings->Set("locale", c.device);
        // Without this, each case after the first would still see "EN_gb".
        Locale::ResetCache();
        EXPECT_EQ(Locale::Language(), c.language);
        EXPECT_EQ(Locale::Region(), c.region);
        EXPECT_EQ(Locale::Identifier(), c.identifier);
        EXPECT_EQ(Locale::LanguageCode(), c.code);
        EXPECT_EQ(Locale::CultureInfo().Name, c.culture);
    }
    settings->Set("locale", "ja_JP");  // the device locale is asked once
    EXPECT_EQ(Locale::LanguageCode(), "fr-");
    EXPECT_STREQ(Locale::DefaultLanguageCode, "en-US");
}

TEST_F(AppInfoTest, StorageFoldersComeFromTheDataFolder) {
    const auto internal = AndroidHelper::AndroidInternalPath();
    const auto external = AndroidHelper::AndroidExternalPath();
    EXPECT_TRUE(internal.is_absolute());
    // Both sides are brought to one form, since a temporary folder may be reached through a
    // symbolic link.
    EXPECT_EQ(std::filesystem::weakly_canonical(internal), std::filesystem::weakly_canonical(folder.path() / "data"));
    EXPECT_TRUE(std::filesystem::is_directory(external));
    EXPECT_EQ(external.parent_path(), internal);
    // The setting names another external folder; it is made and kept like the default.
    AndroidHelper::ResetCache();
    // Neither "sd" nor "card" exists yet, so the missing parent has to be made as well.
    settings->Set(AndroidHelper::ExternalPathSetting, (folder.path() / "sd" / "card").string());
    EXPECT_EQ(AndroidHelper::AndroidExternalPath(), folder.path() / "sd" / "card");
    EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "sd" / "card"));
}

struct BaseThing {
    virtual ~BaseThing() = default;
    virtual void Run() = 0;
    static void Describe(sys::TypeBuilder<BaseThing>& t) { t.Named("TimeTest.BaseThing", "Tests"); }
};
struct ConcreteThing : BaseThing {
    void Run() override {}
    static void Describe(sys::TypeBuilder<ConcreteThing>& t) {
        t.Named("TimeTest.ConcreteThing", "Tests").Base<BaseThing>();
    }
};
struct OtherThing {
    static void Describe(sys::TypeBuilder<OtherThing>& t) { t.Named("TimeTest.OtherThing", "Tests"); }
};

TEST(AssemblyHelperTest, ConcreteImplementationsOfABase) {
    (void)sys::TypeOf<ConcreteThing>();
    (void)sys::TypeOf<OtherThing>();
    // One result means that the abstract base itself is left out, and so is OtherThing, which is
    // registered without a base.
    const auto found = AssemblyHelper::GetConcreteImplementations<BaseThing>(false);
    ASSERT_EQ(found.Count(), 1);
    EXPECT_EQ(found[0]->FullName(), "TimeTest.ConcreteThing");
}

}  // namespace
