#pragma once
// What the program knows about its process and device: settings from the command line and the
// environment, the data folder, the platform the game believes it runs on, locale, device
// identity, screen, quitting and the event for exceptions that nothing caught.
#include <cstdint>
#include "engine/lang/event.hpp"

#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Key/value settings. Precedence, highest first: values set in code (Set), the command line
// (--set key=value, --content DIR, --data DIR), the environment (FENNMOOR_ + the key in upper
// case with "." and "-" as "_": "device.id" -> FENNMOOR_DEVICE_ID), then the caller's default.
class Settings {
public:
    using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;

    Settings();  // reads the process environment
    explicit Settings(EnvironmentLookup environment);

    // Takes the options it knows from argv[1..] and returns the other arguments in order. A
    // "--set" without "key=value" is an ArgumentException naming the option.
    std::vector<std::string> ParseCommandLine(int argc, const char* const* argv);
    std::vector<std::string> ParseCommandLine(std::span<const std::string> args);

    void Set(const std::string& key, std::string value);
    void Unset(const std::string& key);  // removes a value set in code
    std::optional<std::string> Get(const std::string& key) const;
    std::string GetString(const std::string& key, const std::string& defaultValue) const;
    // A value that is not a whole number in range is reported as a warning; the default is used.
    int GetInt(const std::string& key, int defaultValue) const;
    float GetFloat(const std::string& key, float defaultValue) const;
    // Raw environment variable, through the same (injectable) lookup.
    std::optional<std::string> Environment(const std::string& name) const;

    static std::string EnvironmentName(std::string_view key);

    // The process-wide settings that the engine services read.
    static Settings& Current();
    // Moves on every change of any settings (a value set, unset or read from a command line) and
    // every installation of other settings.
    static std::uint64_t Revision();
    // Installs settings and returns the previous ones; null puts fresh process settings back.
    static std::shared_ptr<Settings> SetCurrent(std::shared_ptr<Settings> settings);

private:
    mutable std::mutex mutex_;
    EnvironmentLookup environment_;
    std::map<std::string, std::string> code_;
    std::map<std::string, std::string> commandLine_;
    mutable std::map<std::string, std::optional<std::string>, std::less<>> environmentByKey_;
};

// Installs settings for a scope (tests) and puts the previous ones back at its end.
class ScopedSettings {
public:
    explicit ScopedSettings(std::shared_ptr<Settings> settings);
    ~ScopedSettings();
    ScopedSettings(const ScopedSettings&) = delete;
    ScopedSettings& operator=(const ScopedSettings&) = delete;
    Settings& operator*() const { return *current_; }
    Settings* operator->() const { return current_.get(); }

private:
    std::shared_ptr<Settings> current_;
    std::shared_ptr<Settings> previous_;
};

struct UnhandledExceptionEventArgs {
    std::exception_ptr exceptionObject;  // may hold something that is not a std::exception
    bool isTerminating = false;
};

class Application {
public:
    // The persistent data folder: setting "data", else $XDG_DATA_HOME/fennmoor, else
    // $HOME/.local/share/fennmoor. Created when asked for; failure is an IOException.
    static std::filesystem::path PersistentDataPath();

    // The platform the game believes it runs on: setting "platform" (one of Android, iOS, OSX,
    // Windows, Amazon, Linux), default "Android" since the game logic targets it.
    static std::string Platform();
    // The platform the process really runs on ("Linux").
    static std::string RealPlatform();
    // Setting "version", default the engine build's version.
    static std::string Version();

    static bool IsPlaying();
    static void SetPlaying(bool playing);  // set by the runtime while its frame loop runs

    // The frame rate the program asks for; -1 (the default) is the platform's own. Kept for a
    // frame driver; the headless driver steps as it is told.
    static int targetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    // Asks the runtime to quit after the current frame. Without a hook (no runtime yet) the
    // request is only remembered.
    static void Quit();
    static bool QuitRequested();
    // The runtime's quit hook; returns the previous one. An empty function removes it.
    static std::function<void()> SetQuitHook(std::function<void()> hook);
    // Raised by the runtime when the application quits (the preference store saves then). A
    // handler that throws is logged; as with every event, the handlers after it are skipped.
    static sys::Event<>& Quitting();
    static void NotifyQuitting();

    // The process-wide event for exceptions that nothing caught. The runtime raises it, after
    // logging, for exceptions that escape engine calls; the framework subscribes to it.
    // A handler that throws is logged (never raised again through this event).
    static sys::Event<const UnhandledExceptionEventArgs&>& UnhandledException();
    static void RaiseUnhandledException(std::exception_ptr exception, bool isTerminating = false);
};

struct LocaleParts {
    std::string language;  // lower case, "en"
    std::string country;   // upper case, "US"; empty when the text names none
};

// "en_US.UTF-8", "de_DE@euro", "pt-BR", "fr" -> parts; "", "C", "POSIX" and texts that are not a
// locale -> nothing.
std::optional<LocaleParts> ParseLocale(std::string_view text);

class Device {
public:
    // Setting "locale", else LC_ALL, else LANG, else en/US.
    static LocaleParts Locale();
    static std::string Language() { return Locale().language; }
    static std::string Country() { return Locale().country; }

    // Setting "device.id", else an identifier generated once and kept in the data folder
    // ("device-identifier").
    static std::string UniqueIdentifier();
    // Setting "device.model", else "Linux " + the machine name.
    static std::string Model();
    // Setting "device.name", else the host name.
    static std::string Name();

    // Settings "screen.width", "screen.height", "screen.dpi"; default 1080 x 1920 at 420 dpi.
    static int ScreenWidth();
    static int ScreenHeight();
    static float ScreenDpi();
};

}  // namespace engine
