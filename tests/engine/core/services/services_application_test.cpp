/*
 * Checks how settings are looked up and what the locale, device and application calls make of
 * them, together with the unhandled-exception event and the quit hook. Many tests build a Settings
 * over a fixed map and install it with ScopedSettings, so the static calls on Device and
 * Application read that object until the scope ends. Where a bad value should be reported, a
 * ScopedLogCapture counts the warnings. Tests that touch files work in a TempFolder. State shared
 * by the process, such as event subscribers and the quit hook, is put back before the test
 * returns.
 */
#include "engine/core/services/application.hpp"

#include "engine/core/content/files.hpp"
#include "engine/core/services/log.hpp"
#include "engine/lang/errors.hpp"
#include "tests/engine/core/services_test_support.hpp"

using engine::Settings;
using services_test::TempFolder;

namespace {

// Settings over a fixed environment, installed for the test.
std::shared_ptr<Settings> SettingsWith(std::map<std::string, std::string> environment) {
    // The map is captured by value, so the lookup still works after the argument is gone. A name
    // that is missing gives nullopt, which differs from a variable set to an empty string; the
    // locale table relies on that with its empty LC_ALL.
    return std::make_shared<Settings>([environment](const std::string& name) -> std::optional<std::string> {
        auto it = environment.find(name);
        if (it == environment.end()) return std::nullopt;
        return it->second;
    });
}

}  // namespace

TEST(EngineSettings, CodeBeatsCommandLineBeatsEnvironmentBeatsDefault) {
    auto settings = SettingsWith({{"FENNMOOR_DEVICE_MODEL", "env-model"}, {"FENNMOOR_CONTENT", "/env/content"},
                                  {"FENNMOOR_DATA", "/env/data"}, {"FENNMOOR_SCREEN_DPI", "300"}});
    // Mixes the forms the parser must tell apart: "--set" with its pair in the next argument,
    // "--set=" with the pair attached, a dedicated "--content" option, and two arguments it does
    // not know.
    const char* argv[] = {"fennmoor", "--set", "device.model=cli-model", "--content", "/cli/content",
                          "--verbose", "--set=screen.width=720", "extra"};
    // The program name is dropped, recognised options are consumed, and the rest comes back in its
    // original order for the caller to handle.
    auto rest = settings->ParseCommandLine(8, argv);
    EXPECT_EQ(rest, (std::vector<std::string>{"--verbose", "extra"}));

    // device.model is in both the environment and the command line, data only in the environment,
    // and screen.height in neither, so each of the next reads stops at a different layer.
    EXPECT_EQ(settings->GetString("device.model", "default"), "cli-model");
    EXPECT_EQ(settings->GetString("content", ""), "/cli/content");
    EXPECT_EQ(settings->GetString("data", ""), "/env/data");
    EXPECT_EQ(settings->GetInt("screen.width", 1), 720);
    EXPECT_FLOAT_EQ(settings->GetFloat("screen.dpi", 1), 300.0f);
    EXPECT_EQ(settings->GetString("screen.height", "default"), "default");
    settings->Set("device.model", "code-model");
    EXPECT_EQ(settings->GetString("device.model", ""), "code-model");
    // Unset removes only the value set by code. The command line's value shows through again, and
    // not "env-model", which lies one layer lower.
    settings->Unset("device.model");
    EXPECT_EQ(settings->GetString("device.model", ""), "cli-model");
}

TEST(EngineSettings, TheEnvironmentIsReadOncePerKeyAndStillLosesToLaterValues) {
    int lookups = 0;
    // The counter is captured by reference so the test can see how often the environment is asked.
    // It is declared before the settings object and so outlives it.
    Settings settings([&lookups](const std::string& name) -> std::optional<std::string> {
        ++lookups;
        if (name == "FENNMOOR_SCREEN_WIDTH") return "720";
        return std::nullopt;
    });
    EXPECT_EQ(settings.GetInt("screen.width", 1), 720);
    EXPECT_EQ(settings.GetInt("screen.width", 1), 720);
    EXPECT_EQ(settings.GetInt("screen.height", 5), 5);
    EXPECT_EQ(settings.GetInt("screen.height", 5), 5);
    // Four reads over two keys make two look-ups: the absent screen.height is remembered as absent
    // and not asked for again.
    EXPECT_EQ(lookups, 2) << "one look-up per key, a missing variable included";
    // Values set later in code or on the command line still win over the remembered one.
    settings.ParseCommandLine(std::vector<std::string>{"--set", "screen.width=640"});
    EXPECT_EQ(settings.GetInt("screen.width", 1), 640);
    settings.Set("screen.width", "480");
    EXPECT_EQ(settings.GetInt("screen.width", 1), 480);
    settings.Unset("screen.width");
    // With 480 gone, the command line's 640 answers; the remembered environment value 720 stays
    // below it.
    EXPECT_EQ(settings.GetInt("screen.width", 1), 640);
}

TEST(EngineSettings, BadOptionsAndValues) {
    auto settings = SettingsWith({{"FENNMOOR_SCREEN_WIDTH", "wide"}});
    // Three ways to be incomplete: a pair without "=", "--set" with nothing after it, and a
    // dedicated option without its value. Each throws instead of being skipped or handed back as
    // unknown.
    EXPECT_THROW(settings->ParseCommandLine(std::vector<std::string>{"--set", "novalue"}), sys::ArgumentException);
    EXPECT_THROW(settings->ParseCommandLine(std::vector<std::string>{"--set"}), sys::ArgumentException);
    EXPECT_THROW(settings->ParseCommandLine(std::vector<std::string>{"--data"}), sys::ArgumentException);
    engine::ScopedLogCapture log;
    // A value that is not a number does not throw on reading. The caller's default is returned and
    // one warning names the key.
    EXPECT_EQ(settings->GetInt("screen.width", 1080), 1080);
    EXPECT_EQ(log.Count(engine::LogType::Warning, "screen.width"), 1u);
    // The variable name is the key in upper case with dots turned into underscores, behind the
    // FENNMOOR_ prefix.
    EXPECT_EQ(Settings::EnvironmentName("device.id"), "FENNMOOR_DEVICE_ID");
}

TEST(EngineLocale, ParsingTable) {
    // An expected nullopt means the text must be refused. The rows show an encoding or "@" suffix
    // being cut off, "_" and "-" both accepted, and case normalised, so "EN_gb" gives en and GB.
    // "419" passes as a country but "USA" does not, and "en_" fails although a bare "fr" is fine.
    struct Case { const char* text; std::optional<engine::LocaleParts> expected; } cases[] = {
        {"en_US.UTF-8", engine::LocaleParts{"en", "US"}},
        {"de_DE@euro", engine::LocaleParts{"de", "DE"}},
        {"EN_gb", engine::LocaleParts{"en", "GB"}},
        {"pt-BR", engine::LocaleParts{"pt", "BR"}},
        {"es_419.UTF-8", engine::LocaleParts{"es", "419"}},
        {"fr", engine::LocaleParts{"fr", ""}},
        {"fil_PH", engine::LocaleParts{"fil", "PH"}},
        {"C.UTF-8", std::nullopt},
        {"POSIX", std::nullopt},
        {"", std::nullopt},
        {"english", std::nullopt},
        {"en_", std::nullopt},
        {"e1_US", std::nullopt},
        {"en_USA", std::nullopt},
    };
    for (const auto& c : cases) {
        auto parsed = engine::ParseLocale(c.text);
        // ASSERT leaves the test on a mismatch, so the comparisons below never read an expected
        // value that is not there.
        ASSERT_EQ(parsed.has_value(), c.expected.has_value()) << c.text;
        if (parsed) {
            EXPECT_EQ(parsed->language, c.expected->language) << c.text;
            EXPECT_EQ(parsed->country, c.expected->country) << c.text;
        }
    }
}

TEST(EngineLocale, SettingThenLcAllThenLangThenDefault) {
    // Each row takes away or spoils the source that won before it. An empty LC_ALL counts as
    // unset, so LANG decides; "C" and "C.UTF-8" name no language, so the result is the en and US
    // default.
    struct Case {
        std::map<std::string, std::string> environment;
        const char* language;
        const char* country;
    } cases[] = {
        {{{"FENNMOOR_LOCALE", "it_IT"}, {"LC_ALL", "de_DE.UTF-8"}, {"LANG", "fr_FR"}}, "it", "IT"},
        {{{"LC_ALL", "de_DE.UTF-8"}, {"LANG", "fr_FR"}}, "de", "DE"},
        {{{"LC_ALL", ""}, {"LANG", "fr_FR.UTF-8"}}, "fr", "FR"},
        {{{"LC_ALL", "C"}, {"LANG", "C.UTF-8"}}, "en", "US"},
        {{}, "en", "US"},
    };
    for (const auto& c : cases) {
        engine::ScopedSettings scope(SettingsWith(c.environment));
        EXPECT_EQ(engine::Device::Language(), c.language);
        EXPECT_EQ(engine::Device::Country(), c.country);
    }
}

TEST(EngineApplication, DataFolderComesFromSettingThenXdgThenHomeAndIsCreated) {
    TempFolder dir;
    {
        // The explicit setting is used exactly as given, while the XDG and home folders below get
        // a "fennmoor" subfolder.
        engine::ScopedSettings scope(SettingsWith({{"FENNMOOR_DATA", (dir / "explicit").string()},
                                                   {"XDG_DATA_HOME", (dir / "xdg").string()}}));
        EXPECT_EQ(engine::Application::PersistentDataPath(), dir / "explicit");
        // Nothing in the test makes this folder, so asking for the path must have created it.
        EXPECT_TRUE(engine::files::DirectoryExists(dir / "explicit"));
    }
    {
        engine::ScopedSettings scope(SettingsWith({{"XDG_DATA_HOME", (dir / "xdg").string()},
                                                   {"HOME", (dir / "home").string()}}));
        EXPECT_EQ(engine::Application::PersistentDataPath(), dir / "xdg" / "fennmoor");
    }
    {
        // A relative XDG_DATA_HOME is ignored, and the path is built from HOME as if the variable
        // were not set.
        engine::ScopedSettings scope(SettingsWith({{"XDG_DATA_HOME", "relative"}, {"HOME", (dir / "home").string()}}));
        EXPECT_EQ(engine::Application::PersistentDataPath(), dir / "home" / ".local" / "share" / "fennmoor");
    }
    {
        // With no source for a folder the call throws; it does not fall back to the working
        // directory.
        engine::ScopedSettings scope(SettingsWith({}));
        EXPECT_THROW(engine::Application::PersistentDataPath(), sys::IOException);
    }
}

TEST(EngineDevice, IdentifierIsGeneratedOnceAndKeptInTheDataFolder) {
    TempFolder dir;
    engine::ScopedSettings scope(SettingsWith({{"FENNMOOR_DATA", dir.path().string()}}));
    std::string first = engine::Device::UniqueIdentifier();
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(engine::Device::UniqueIdentifier(), first);
    // The file holds the 32 characters plus a newline, so a reader has to strip the line end
    // before using the identifier.
    EXPECT_EQ(engine::files::ReadAllText(dir / "device-identifier"), first + "\n");
    EXPECT_EQ(services_test::FileMode(dir / "device-identifier"), 0600u);

    // Changing the file behind the engine's back is noticed at the next call, which shows the
    // identifier is read from the file again and not only kept in memory.
    engine::files::WriteAllText(dir / "device-identifier", "garbage");
    engine::ScopedLogCapture log;
    std::string replaced = engine::Device::UniqueIdentifier();
    EXPECT_EQ(log.Count(engine::LogType::Warning, "damaged"), 1u);
    // The replacement is kept as well: a second call returns the same identifier and does not
    // generate another.
    EXPECT_EQ(engine::Device::UniqueIdentifier(), replaced);

    // A device.id setting wins over the stored file.
    scope->Set("device.id", "fixed-id");
    EXPECT_EQ(engine::Device::UniqueIdentifier(), "fixed-id");
}

TEST(EngineDevice, ScreenAndPlatformDefaultsAndSettings) {
    {
        engine::ScopedSettings scope(SettingsWith({}));
        EXPECT_EQ(engine::Device::ScreenWidth(), 1080);
        EXPECT_EQ(engine::Device::ScreenHeight(), 1920);
        EXPECT_FLOAT_EQ(engine::Device::ScreenDpi(), 420.0f);
        // Platform is a setting whose default is Android even on a Linux host; RealPlatform
        // reports the host itself.
        EXPECT_EQ(engine::Application::Platform(), "Android");
        EXPECT_EQ(engine::Application::RealPlatform(), "Linux");
    }
    engine::ScopedSettings scope(SettingsWith({{"FENNMOOR_SCREEN_WIDTH", "720"}, {"FENNMOOR_SCREEN_HEIGHT", "-5"},
                                               {"FENNMOOR_PLATFORM", "Windows"}}));
    engine::ScopedLogCapture log;
    EXPECT_EQ(engine::Device::ScreenWidth(), 720);
    EXPECT_EQ(engine::Device::ScreenHeight(), 1920);
    EXPECT_EQ(engine::Application::Platform(), "Windows");
    scope->Set("platform", "Mars; rm -rf");
    EXPECT_EQ(engine::Application::Platform(), "Android");
    // One warning comes from the height of -5 and one from the unknown platform name. Both fall
    // back to their defaults, 1920 and Android.
    EXPECT_EQ(log.Count(engine::LogType::Warning), 2u);
}

// The screen size is kept between reads (every rectangle placement reads it): each way of changing
// the settings must still be seen at the next read, and a bad value warns once, not per read.
TEST(EngineDevice, ScreenSizeFollowsEveryChangeOfTheSettings) {
    engine::ScopedSettings scope(SettingsWith({}));
    EXPECT_EQ(engine::Device::ScreenWidth(), 1080);
    scope->Set("screen.width", "640");
    EXPECT_EQ(engine::Device::ScreenWidth(), 640);
    const char* args[] = {"fennmoor", "--set", "screen.height=480"};
    scope->ParseCommandLine(3, args);
    EXPECT_EQ(engine::Device::ScreenHeight(), 480);
    scope->Unset("screen.width");
    EXPECT_EQ(engine::Device::ScreenWidth(), 1080);
    {
        // Here the whole settings object is swapped, not one key in it, so a kept size must also
        // be tied to the object it was read from. The read after the block checks the way back.
        engine::ScopedSettings other(SettingsWith({{"FENNMOOR_SCREEN_WIDTH", "320"}}));
        EXPECT_EQ(engine::Device::ScreenWidth(), 320);
    }
    EXPECT_EQ(engine::Device::ScreenWidth(), 1080);

    engine::ScopedLogCapture log;
    // Zero is a number but not a usable size, so it is treated like bad text: default 1080 and a
    // single warning over three reads.
    scope->Set("screen.width", "0");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(engine::Device::ScreenWidth(), 1080);
    EXPECT_EQ(log.Count(engine::LogType::Warning, "screen.width"), 1u);
}

namespace {
struct Listener {
    std::vector<std::string> seen;
    void OnUnhandledException(const engine::UnhandledExceptionEventArgs& args) {
        try {
            // An exception_ptr can only be examined by throwing it again. The catch-all branch
            // takes values such as the int 7 that do not derive from std::exception.
            std::rethrow_exception(args.exceptionObject);
        } catch (const std::exception& e) {
            seen.push_back(e.what());
        } catch (...) {
            seen.push_back("not an exception");
        }
    }
};
}  // namespace

TEST(EngineApplication, UnhandledExceptionEventReachesSubscribersAndContainsTheirFailures) {
    engine::ScopedLogCapture log;
    Listener listener;
    auto& event = engine::Application::UnhandledException();
    event.Subscribe(&listener, &Listener::OnUnhandledException);
    // The lambda has no object and method to be found by, so the returned handle is kept to
    // unsubscribe it.
    auto thrower = event.Subscribe([](const engine::UnhandledExceptionEventArgs&) { throw std::runtime_error("subscriber broke"); });
    engine::Application::RaiseUnhandledException(std::make_exception_ptr(sys::IOException("lost")));
    // The subscriber's own runtime_error must not leave the raise call, and the listener must
    // still get the event.
    EXPECT_NO_THROW(engine::Application::RaiseUnhandledException(std::make_exception_ptr(7)));
    event.Unsubscribe(thrower);
    // The event outlives this test while the listener is a local, so it has to be removed before
    // it is destroyed.
    event.Unsubscribe(&listener, &Listener::OnUnhandledException);
    engine::Application::RaiseUnhandledException(std::make_exception_ptr(sys::IOException("unseen")));
    EXPECT_EQ(listener.seen, (std::vector<std::string>{"lost", "not an exception"}));
    // The failing subscriber was present for two of the three raises, hence two logged exceptions.
    EXPECT_EQ(log.Count(engine::LogType::Exception, "subscriber broke"), 2u);
}

TEST(EngineApplication, QuitGoesThroughTheHook) {
    int calls = 0;
    auto previous = engine::Application::SetQuitHook([&] { ++calls; });
    engine::Application::Quit();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(engine::Application::QuitRequested());
    // The test's hook refers to the local counter, so the previous one must be back before the
    // test returns.
    engine::Application::SetQuitHook(previous);
}
