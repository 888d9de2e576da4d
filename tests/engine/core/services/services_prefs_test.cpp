/*
 * Tests the preference store against real files in a temporary folder. Changes stay in memory
 * until Save writes them, so the tests often open another store over the same folder to see what
 * the file holds. A file that cannot be read correctly is moved aside under a numbered name and
 * the store starts empty. One store at a time holds the folder's lock and may write; further
 * stores can only read. The static Preferences calls reach a store in the application's data
 * folder, which is saved on quitting.
 */
#include "engine/core/services/prefs.hpp"

#include "engine/core/services/application.hpp"
#include "engine/core/content/files.hpp"
#include "engine/core/services/log.hpp"
#include "engine/lang/errors.hpp"
#include "tests/engine/core/services_test_support.hpp"

#include <cmath>
#include <limits>
#include <optional>

using engine::PreferenceStore;
using services_test::TempFolder;

namespace {
std::filesystem::path PrefsFile(const TempFolder& dir) { return dir / PreferenceStore::kFileName; }
}  // namespace

TEST(EnginePreferences, ValuesOfEveryKindSurviveSaveAndReload) {
    TempFolder dir;
    // Holds escaped quotes and characters of two, three and four UTF-8 bytes, to show that text
    // passes through the JSON file unchanged.
    const std::string token = "{\"token\":\"a\\\"b\",\"user\":\"Zoë – 東京 🚦\"}";
    {
        // The block destroys this store before the next one opens, which also releases the
        // folder's lock.
        PreferenceStore store(dir.path());
        store.SetInt("seenIntro", 1);
        store.SetInt("min", std::numeric_limits<int>::min());
        store.SetFloat("volume", 0.1f);
        store.SetFloat("tiny", 1.17549435e-38f);
        // JSON has no number for NaN or infinity, so these two need a form of their own in the
        // file.
        store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        store.SetFloat("inf", -std::numeric_limits<float>::infinity());
        store.SetString("RizArozar.Manager.Client.Session", token);
        store.SetString("key with \"quotes\" and ünïcode", "");
        EXPECT_FALSE(engine::files::Exists(PrefsFile(dir)));  // nothing written before Save
        store.Save();
    }
    PreferenceStore reloaded(dir.path());
    EXPECT_EQ(reloaded.GetInt("seenIntro"), 1);
    EXPECT_EQ(reloaded.GetInt("min"), std::numeric_limits<int>::min());
    // Compared exactly and not with a tolerance: the float must come back as the same value,
    // however it was printed.
    EXPECT_EQ(reloaded.GetFloat("volume"), 0.1f);
    EXPECT_EQ(reloaded.GetFloat("tiny"), 1.17549435e-38f);
    // NaN is not equal to itself, so EXPECT_EQ could not pass here.
    EXPECT_TRUE(std::isnan(reloaded.GetFloat("nan")));
    EXPECT_EQ(reloaded.GetFloat("inf"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(reloaded.GetString("RizArozar.Manager.Client.Session"), token);
    EXPECT_TRUE(reloaded.HasKey("key with \"quotes\" and ünïcode"));
    // A stored empty string is a value, so the default must not replace it.
    EXPECT_EQ(reloaded.GetString("key with \"quotes\" and ünïcode", "default"), "");
}

TEST(EnginePreferences, DefaultsForMissingKeysAndOtherKinds) {
    TempFolder dir;
    PreferenceStore store(dir.path());
    EXPECT_EQ(store.GetInt("k", 5), 5);
    EXPECT_FALSE(store.HasKey("k"));
    store.SetString("k", "text");
    // Asking for another kind neither converts nor throws: "text" read as an int gives the
    // caller's default, 7.
    EXPECT_EQ(store.GetInt("k", 7), 7);
    EXPECT_EQ(store.GetFloat("k", 2.5f), 2.5f);
    store.SetInt("k", 3);  // a key holds one kind: the last one set
    EXPECT_EQ(store.GetString("k", "none"), "none");
    EXPECT_EQ(store.GetInt("k"), 3);
    // These two bytes are not valid UTF-8. The value is refused before anything changes, so the
    // key still holds the int 3.
    EXPECT_THROW(store.SetString("k", "\xff\xfe"), sys::ArgumentException);
    EXPECT_EQ(store.GetInt("k"), 3);
}

TEST(EnginePreferences, DeleteKeyAndDeleteAllReachTheFileOnSave) {
    TempFolder dir;
    PreferenceStore store(dir.path());
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.SetString("c", "3");
    store.Save();
    store.DeleteKey("a");
    // Deleting a key that does not exist does nothing.
    store.DeleteKey("never there");
    EXPECT_FALSE(store.HasKey("a"));
    store.Save();
    // This temporary store opens while the first still holds the lock. It can read the saved file,
    // which is enough to check its content.
    EXPECT_FALSE(PreferenceStore(dir.path()).HasKey("a"));
    EXPECT_TRUE(PreferenceStore(dir.path()).HasKey("b"));
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_TRUE(PreferenceStore(dir.path()).HasKey("b"));  // not saved yet
    store.Save();
    PreferenceStore empty(dir.path());
    EXPECT_FALSE(empty.HasKey("b"));
    EXPECT_FALSE(empty.HasKey("c"));
}

TEST(EnginePreferences, SaveReplacesAtomicallyWithOwnerOnlyMode) {
    TempFolder dir;
    PreferenceStore store(dir.path());
    store.SetString("RizArozar.Manager.Client.Session", "secret-token");
    store.Save();
    EXPECT_EQ(services_test::FileMode(PrefsFile(dir)), 0600u);
    ::chmod(PrefsFile(dir).c_str(), 0644);  // even a loosened file is tightened on the next save
    store.SetInt("x", 1);
    store.Save();
    EXPECT_EQ(services_test::FileMode(PrefsFile(dir)), 0600u);
    // The listing shows that replacing the file leaves no temporary file beside it.
    EXPECT_EQ(services_test::Entries(dir.path()), std::vector<std::string>{PreferenceStore::kFileName});
}

TEST(EnginePreferences, UnwritableFolderRaisesIOExceptionAndKeepsTheOldFile) {
    TempFolder dir;
    PreferenceStore store(dir.path());
    store.SetInt("version", 1);
    store.Save();
    std::string before = engine::files::ReadAllText(PrefsFile(dir));
    store.SetInt("version", 2);
    // The callback reports through its return value: 0 when Save threw and the state was kept, 1
    // when Save went through, 2 when it threw but the state was lost.
    int rc = services_test::RunWithoutWriteAccess(dir.path(), [&] {
        try {
            store.Save();
        } catch (const sys::IOException&) {
            // After a failed save the new value and the unsaved mark must both remain, so that a
            // later Save can try again.
            return store.HasUnsavedChanges() && store.GetInt("version") == 2 ? 0 : 2;
        }
        return 1;
    });
    EXPECT_EQ(rc, 0);
    // The failed attempt must not have touched the old file, which still holds version 1.
    EXPECT_EQ(engine::files::ReadAllText(PrefsFile(dir)), before);
    EXPECT_EQ(services_test::Entries(dir.path()), std::vector<std::string>{PreferenceStore::kFileName});
}

TEST(EnginePreferences, DamagedFileIsKeptAsideWithAWarningWithoutItsContents) {
    // In order: text cut off in the middle, a root that is not an object, text where an int
    // belongs, an int too large for 32 bits, an unknown format number and an empty file.
    const char* damaged[] = {
        "{\"format\":1,\"entries\":{\"RizArozar.Manager.Client.Session\":{\"string\":\"secret-tok",
        "[1,2,3]",
        "{\"format\":1,\"entries\":{\"k\":{\"int\":\"secret-text\"}}}",
        "{\"format\":1,\"entries\":{\"k\":{\"int\":99999999999}}}",
        "{\"format\":7,\"entries\":{}}",
        "",
    };
    for (const char* text : damaged) {
        TempFolder dir;
        engine::files::WriteAllText(PrefsFile(dir), text);
        // The first name is already taken, so the new copy must go to "damaged-2" and leave the
        // older one alone.
        engine::files::WriteAllText(dir / "preferences.json.damaged-1", "older damage");
        engine::ScopedLogCapture log;
        PreferenceStore store(dir.path());
        EXPECT_FALSE(store.HasKey("k")) << text;
        EXPECT_EQ(log.Count(engine::LogType::Warning, "damaged"), 1u) << text;
        // Two of the texts contain the word "secret"; the warning may describe the damage but not
        // quote the file.
        EXPECT_EQ(log.Count(engine::LogType::Warning, "secret"), 0u) << text;
        EXPECT_EQ(engine::files::ReadAllText(dir / "preferences.json.damaged-2"), text);
        EXPECT_EQ(engine::files::ReadAllText(dir / "preferences.json.damaged-1"), "older damage");
        // The file is moved and not copied, so the next Save creates a new one and has nothing
        // damaged to overwrite.
        EXPECT_FALSE(engine::files::Exists(PrefsFile(dir)));
        store.SetInt("k", 1);
        store.Save();
        EXPECT_EQ(PreferenceStore(dir.path()).GetInt("k"), 1);
    }
}

TEST(EnginePreferences, ProcessStoreLivesInTheDataFolderAndSavesAtQuit) {
    TempFolder dir;
    // The lookup finds nothing, so the data folder can only come from the Set call below.
    auto settings = std::make_shared<engine::Settings>([](const std::string&) { return std::nullopt; });
    settings->Set("data", dir.path().string());
    engine::ScopedSettings scope(settings);
    // Dropping the current store makes the next static call open a fresh one, now in the folder
    // that the scoped settings name.
    auto previous = engine::Preferences::SetStore(nullptr);
    engine::Preferences::SetInt("seenIntro", 1);
    EXPECT_FALSE(engine::files::Exists(PrefsFile(dir)));
    // No Save is called here: the quit notification has to write the pending value.
    engine::Application::NotifyQuitting();
    EXPECT_EQ(PreferenceStore(dir.path()).GetInt("seenIntro"), 1);
    // The store opened above belongs to the temporary folder, so the earlier one is put back.
    engine::Preferences::SetStore(previous);
}

namespace {

// Builds balanced brackets: a depth of 3 gives "[[[]]]".
std::string Nested(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']');
}

}  // namespace

// Each file once crashed the start, loaded a wrong value or was written over at the next save.
TEST(EnginePreferences, DamagedValuesAreKeptAsideAndReportedWhateverTheirFault) {
    // A sound entry placed beside the fault. Reading it back as "none" shows that a damaged file
    // is dropped as a whole and not loaded in part.
    const std::string login = R"("login.token":{"string":"s3cr3t"})";
    struct Case {
        const char* name;
        std::string text;
        const char* reason;
    };
    // The large ints would turn into plausible values if cut to 32 bits: 2^64-1 into -1 and
    // 2^64-2^31 into -2147483648. 1e400 is too large even for a double, while 1e39 fits a double
    // but not a float, whose limit is about 3.4e38. The nesting of 100000 goes far past the limit
    // of 512 named in its reason.
    const Case cases[] = {
        {"a float beyond a double", R"({"format":1,"entries":{)" + login + R"(,"volume":{"float":1e400}}})",
         "not valid JSON (a number out of range)"},
        {"deep nesting followed by another key",
         R"({"format":1,"entries":{"deep":{"string":)" + Nested(100000) + "}," + login + "}}",
         "JSON text is nested deeper than 512 levels"},
        {"an int of 2^64-1", R"({"format":1,"entries":{)" + login + R"(,"n":{"int":18446744073709551615}}})",
         "an int entry is out of range"},
        {"an int of 2^64-2^31", R"({"format":1,"entries":{)" + login + R"(,"n":{"int":18446744071562067968}}})",
         "an int entry is out of range"},
        {"a float beyond a float", R"({"format":1,"entries":{)" + login + R"(,"volume":{"float":1e39}}})",
         "a float entry is out of range"},
        {"a float given as some other text", R"({"format":1,"entries":{"volume":{"float":"loud"}}})",
         "a float entry holds something else"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        engine::files::WriteAllText(PrefsFile(dir), c.text);
        engine::ScopedLogCapture log;
        PreferenceStore store(dir.path());
        EXPECT_EQ(store.GetString("login.token", "none"), "none");
        EXPECT_EQ(store.GetFloat("volume", 0.5f), 0.5f);
        // The reason is matched together with its brackets, so each fault must be reported as
        // itself and not under a general message.
        EXPECT_EQ(log.Count(engine::LogType::Warning, std::string("is damaged (") + c.reason + ")"), 1u);
        EXPECT_EQ(log.Count(engine::LogType::Warning, "s3cr3t"), 0u);
        const auto aside = dir / "preferences.json.damaged-1";
        EXPECT_EQ(engine::files::ReadAllText(aside), c.text);
        store.SetInt("n", 2);
        store.Save();
        // Read a second time because the Save in between must write only the new file and leave
        // the copy as it was.
        EXPECT_EQ(engine::files::ReadAllText(aside), c.text);
        EXPECT_EQ(PreferenceStore(dir.path()).GetInt("n"), 2);
    }
}

TEST(EnginePreferences, ValuesAtTheEdgesOfTheirKindStillLoad) {
    TempFolder dir;
    // 3.4028235e38 is the usual short form of the largest float, yet as a double it lies slightly
    // above that float's exact value. A range check has to allow for this rounding, or the store
    // would refuse its own largest value.
    engine::files::WriteAllText(PrefsFile(dir), R"({"format":1,"entries":{"max":{"int":2147483647},)"
                                                R"("min":{"int":-2147483648},"big":{"float":3.4028235e38}}})");
    engine::ScopedLogCapture log;
    PreferenceStore store(dir.path());
    EXPECT_EQ(store.GetInt("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(store.GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(store.GetFloat("big"), std::numeric_limits<float>::max());
    EXPECT_EQ(log.Count(engine::LogType::Warning, "damaged"), 0u);
}

// Two instances over one data folder: the first holds the folder's lock and is the only writer;
// the second reads, says why its changes stay in memory, and never writes over the first's keys.
TEST(EnginePreferences, OnlyTheStoreHoldingTheFoldersLockWrites) {
    TempFolder dir;
    // Held in an optional so that the store can be destroyed in the middle of the test, which
    // gives up the lock.
    std::optional<PreferenceStore> first;
    first.emplace(dir.path());
    first->SetString("login.token", "t1");
    first->Save();

    // Another process over the same folder.
    int rc = services_test::RunInChild([&] {
        // The capture comes before the store, because the warning about the other instance is
        // logged while the store is being opened.
        engine::ScopedLogCapture log;
        PreferenceStore second(dir.path());
        if (second.GetString("login.token") != "t1") return 1;
        if (log.Count(engine::LogType::Warning, "in use by another running instance") != 1) return 2;
        second.SetString("login.token", "t2");
        try {
            second.Save();
        } catch (const sys::IOException& e) {
            // Both parts are needed for 0: the message says the file was not written over, and the
            // change is still marked as unsaved. The codes 1 to 4 tell which step failed.
            return std::string(e.what()).find("not written over") != std::string::npos && second.HasUnsavedChanges() ? 0 : 3;
        }
        return 4;
    });
    EXPECT_EQ(rc, 0);
    // The holder can go on saving after the other process has tried and failed.
    first->SetInt("volume", 3);
    first->Save();
    {
        // In one process too: the lock belongs to the store, not to the process.
        PreferenceStore second(dir.path());
        EXPECT_EQ(second.GetString("login.token"), "t1");
        EXPECT_TRUE(second.LockedOut());
        EXPECT_FALSE(first->LockedOut());
        second.SetInt("volume", 9);
        // Opening and reading work without the lock; only saving is refused.
        EXPECT_THROW(second.Save(), sys::IOException);
    }
    // The file has the holder's 3 and not the 9 that the second store kept in memory.
    EXPECT_EQ(PreferenceStore(dir.path()).GetInt("volume"), 3);

    // Once the holder is gone the folder is free again.
    first.reset();
    // This store opens after the reset, so it gets the lock and may save where the earlier second
    // store could not.
    PreferenceStore next(dir.path());
    next.SetInt("volume", 4);
    EXPECT_NO_THROW(next.Save());
}
