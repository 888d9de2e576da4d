#include "engine/core/services/application.hpp"

#include "engine/core/content/files.hpp"
#include "engine/core/services/log.hpp"
#include "engine/lang/errors.hpp"

#include <atomic>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <random>
#include <sys/utsname.h>

namespace fs = std::filesystem;

namespace engine {
namespace {

constexpr const char* kLogTag = "engine.Application";
constexpr const char* kEngineVersion = "0.1.0";

std::optional<std::string> ProcessEnvironment(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    if (!value) return std::nullopt;
    return std::string(value);
}

struct SettingsState {
    std::mutex mutex;
    std::shared_ptr<Settings> current = std::make_shared<Settings>();
};

// Raised by every change of any settings and by installing others, so a reader may keep a value
// it parsed until the revision moves.
std::atomic<std::uint64_t> settingsRevision{0};
void MarkSettingsChanged() { settingsRevision.fetch_add(1, std::memory_order_relaxed); }

SettingsState& CurrentSettingsState() {
    static SettingsState* state = new SettingsState();
    return *state;
}

void SplitSetting(const std::string& text, std::map<std::string, std::string>& into) {
    auto eq = text.find('=');
    if (eq == std::string::npos || eq == 0)
        throw sys::ArgumentException("Expected key=value after --set, got '" + text + "'.", "--set");
    into[text.substr(0, eq)] = text.substr(eq + 1);
}

}  // namespace

// ---- Settings

Settings::Settings() : environment_(ProcessEnvironment) {}

Settings::Settings(EnvironmentLookup environment)
    : environment_(environment ? std::move(environment) : EnvironmentLookup(ProcessEnvironment)) {}

std::vector<std::string> Settings::ParseCommandLine(int argc, const char* const* argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return ParseCommandLine(args);
}

std::vector<std::string> Settings::ParseCommandLine(std::span<const std::string> args) {
    std::map<std::string, std::string> found;
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto valueOf = [&](const std::string& option) -> std::string {
            if (i + 1 >= args.size())
                throw sys::ArgumentException("The option " + option + " needs a value.", option);
            return args[++i];
        };
        if (arg == "--set") {
            SplitSetting(valueOf(arg), found);
        } else if (arg.starts_with("--set=")) {
            SplitSetting(arg.substr(6), found);
        } else if (arg == "--content" || arg == "--data") {
            found[arg.substr(2)] = valueOf(arg);
        } else if (arg.starts_with("--content=") || arg.starts_with("--data=")) {
            auto eq = arg.find('=');
            found[arg.substr(2, eq - 2)] = arg.substr(eq + 1);
        } else {
            rest.push_back(arg);
        }
    }
    std::lock_guard lock(mutex_);
    for (auto& [key, value] : found) commandLine_[key] = std::move(value);
    MarkSettingsChanged();
    return rest;
}

void Settings::Set(const std::string& key, std::string value) {
    std::lock_guard lock(mutex_);
    code_[key] = std::move(value);
    MarkSettingsChanged();
}

void Settings::Unset(const std::string& key) {
    std::lock_guard lock(mutex_);
    code_.erase(key);
    MarkSettingsChanged();
}

std::optional<std::string> Settings::Get(const std::string& key) const {
    {
        std::lock_guard lock(mutex_);
        if (auto it = code_.find(key); it != code_.end()) return it->second;
        if (auto it = commandLine_.find(key); it != commandLine_.end()) return it->second;
        if (auto it = environmentByKey_.find(key); it != environmentByKey_.end()) return it->second;
    }
    // The environment is read once per key: widgets read the screen size every frame.
    auto value = Environment(EnvironmentName(key));
    std::lock_guard lock(mutex_);
    environmentByKey_.emplace(key, value);
    return value;
}

std::string Settings::GetString(const std::string& key, const std::string& defaultValue) const {
    auto value = Get(key);
    return value ? *value : defaultValue;
}

int Settings::GetInt(const std::string& key, int defaultValue) const {
    auto value = Get(key);
    if (!value) return defaultValue;
    int result = 0;
    auto [end, ec] = std::from_chars(value->data(), value->data() + value->size(), result);
    if (ec != std::errc() || end != value->data() + value->size() || value->empty()) {
        Logger::Log(LogType::Warning, kLogTag,
                    "The setting '" + key + "' is not a whole number; using " + std::to_string(defaultValue) + ".");
        return defaultValue;
    }
    return result;
}

float Settings::GetFloat(const std::string& key, float defaultValue) const {
    auto value = Get(key);
    if (!value) return defaultValue;
    float result = 0;
    auto [end, ec] = std::from_chars(value->data(), value->data() + value->size(), result);
    if (ec != std::errc() || end != value->data() + value->size() || value->empty() || !std::isfinite(result)) {
        Logger::Log(LogType::Warning, kLogTag, "The setting '" + key + "' is not a number; using the default.");
        return defaultValue;
    }
    return result;
}

std::optional<std::string> Settings::Environment(const std::string& name) const {
    return environment_(name);
}

std::string Settings::EnvironmentName(std::string_view key) {
    std::string name = "FENNMOOR_";
    for (char c : key) {
        if (c == '.' || c == '-') name += '_';
        else name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return name;
}

std::uint64_t Settings::Revision() { return settingsRevision.load(std::memory_order_relaxed); }

Settings& Settings::Current() {
    auto& state = CurrentSettingsState();
    std::lock_guard lock(state.mutex);
    return *state.current;
}

std::shared_ptr<Settings> Settings::SetCurrent(std::shared_ptr<Settings> settings) {
    auto& state = CurrentSettingsState();
    std::lock_guard lock(state.mutex);
    auto previous = state.current;
    state.current = settings ? std::move(settings) : std::make_shared<Settings>();
    MarkSettingsChanged();
    return previous;
}

ScopedSettings::ScopedSettings(std::shared_ptr<Settings> settings)
    : current_(settings ? settings : std::make_shared<Settings>()), previous_(Settings::SetCurrent(current_)) {}

ScopedSettings::~ScopedSettings() { Settings::SetCurrent(previous_); }

// ---- Application

namespace {

struct ApplicationState {
    std::mutex mutex;
    std::atomic<bool> playing{false};
    std::atomic<bool> quitRequested{false};
    std::atomic<int> targetFrameRate{-1};
    std::function<void()> quitHook;
    sys::Event<> quitting;
    sys::Event<const UnhandledExceptionEventArgs&> unhandledException;
    std::map<std::string, std::string> generatedIdentifiers;  // by data folder, for this run
};

ApplicationState& AppState() {
    static ApplicationState* state = new ApplicationState();
    return *state;
}

}  // namespace

fs::path Application::PersistentDataPath() {
    const Settings& settings = Settings::Current();
    fs::path folder;
    if (auto data = settings.Get("data"); data && !data->empty()) {
        folder = *data;
    } else if (auto xdg = settings.Environment("XDG_DATA_HOME"); xdg && !xdg->empty() && fs::path(*xdg).is_absolute()) {
        folder = fs::path(*xdg) / "fennmoor";
    } else if (auto home = settings.Environment("HOME"); home && !home->empty()) {
        folder = fs::path(*home) / ".local" / "share" / "fennmoor";
    } else {
        throw sys::IOException("No data folder: set FENNMOOR_DATA, --data or HOME.");
    }
    files::EnsureDirectory(folder);
    return folder;
}

std::string Application::Platform() {
    static const char* const known[] = {"Android", "iOS", "OSX", "Windows", "Amazon", "Linux"};
    auto value = Settings::Current().Get("platform");
    if (!value) return "Android";
    for (const char* name : known)
        if (*value == name) return *value;
    Logger::Log(LogType::Warning, kLogTag, "Unknown platform setting '" + *value + "'; using Android.");
    return "Android";
}

std::string Application::RealPlatform() { return "Linux"; }

std::string Application::Version() { return Settings::Current().GetString("version", kEngineVersion); }

bool Application::IsPlaying() { return AppState().playing.load(); }

void Application::SetPlaying(bool playing) { AppState().playing = playing; }

int Application::targetFrameRate() { return AppState().targetFrameRate.load(); }

void Application::SetTargetFrameRate(int framesPerSecond) { AppState().targetFrameRate = framesPerSecond; }

void Application::Quit() {
    auto& state = AppState();
    state.quitRequested = true;
    std::function<void()> hook;
    {
        std::lock_guard lock(state.mutex);
        hook = state.quitHook;
    }
    if (!hook) return;
    try {
        hook();
    } catch (...) {
        Debug::LogException(std::current_exception(), "Application.Quit");
    }
}

bool Application::QuitRequested() { return AppState().quitRequested.load(); }

std::function<void()> Application::SetQuitHook(std::function<void()> hook) {
    auto& state = AppState();
    std::lock_guard lock(state.mutex);
    auto previous = std::move(state.quitHook);
    state.quitHook = std::move(hook);
    return previous;
}

sys::Event<>& Application::Quitting() { return AppState().quitting; }

void Application::NotifyQuitting() {
    try {
        AppState().quitting.Raise();
    } catch (...) {
        Debug::LogException(std::current_exception(), "Application.Quitting");
    }
}

sys::Event<const UnhandledExceptionEventArgs&>& Application::UnhandledException() {
    return AppState().unhandledException;
}

void Application::RaiseUnhandledException(std::exception_ptr exception, bool isTerminating) {
    try {
        AppState().unhandledException.Raise(UnhandledExceptionEventArgs{std::move(exception), isTerminating});
    } catch (...) {
        Debug::LogException(std::current_exception(), "Application.UnhandledException");
    }
}

// ---- Locale and device

std::optional<LocaleParts> ParseLocale(std::string_view text) {
    // language[_COUNTRY][.codeset][@modifier]; "-" accepted as the separator too.
    auto cut = text.find_first_of(".@");
    if (cut != std::string_view::npos) text = text.substr(0, cut);
    if (text.empty() || text == "C" || text == "POSIX") return std::nullopt;
    auto sep = text.find_first_of("_-");
    std::string_view language = text.substr(0, sep);
    std::string_view country = sep == std::string_view::npos ? std::string_view{} : text.substr(sep + 1);
    auto allOf = [](std::string_view s, auto pred) {
        for (char c : s)
            if (!pred(static_cast<unsigned char>(c))) return false;
        return true;
    };
    if (language.size() < 2 || language.size() > 3 || !allOf(language, ::isalpha)) return std::nullopt;
    if (sep != std::string_view::npos) {
        bool letters = country.size() == 2 && allOf(country, ::isalpha);
        bool digits = country.size() == 3 && allOf(country, ::isdigit);  // UN M.49 regions, "es_419"
        if (!letters && !digits) return std::nullopt;
    }
    LocaleParts parts;
    for (char c : language) parts.language += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (char c : country) parts.country += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return parts;
}

LocaleParts Device::Locale() {
    const Settings& settings = Settings::Current();
    if (auto value = settings.Get("locale")) {
        if (auto parts = ParseLocale(*value)) return *parts;
        Logger::Log(LogType::Warning, kLogTag, "The setting 'locale' is not a locale; using the system's.");
    }
    for (const char* name : {"LC_ALL", "LANG"}) {
        if (auto value = settings.Environment(name); value && !value->empty()) {
            if (auto parts = ParseLocale(*value)) return *parts;
        }
    }
    return {"en", "US"};
}

namespace {

bool IsIdentifier(std::string_view text) {
    if (text.size() != 32) return false;
    for (char c : text)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

std::string NewIdentifier() {
    std::random_device random;
    static const char digits[] = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 32; ++i) id += digits[random() & 15];
    return id;
}

}  // namespace

std::string Device::UniqueIdentifier() {
    if (auto value = Settings::Current().Get("device.id"); value && !value->empty()) return *value;
    fs::path file = Application::PersistentDataPath() / "device-identifier";
    auto& state = AppState();
    std::lock_guard lock(state.mutex);
    if (files::FileExists(file)) {
        try {
            std::string stored = files::ReadAllText(file);
            while (!stored.empty() && (stored.back() == '\n' || stored.back() == '\r')) stored.pop_back();
            if (IsIdentifier(stored)) return stored;
            Logger::Log(LogType::Warning, kLogTag, "The stored device identifier is damaged; making a new one.");
        } catch (const std::exception& e) {
            Logger::Log(LogType::Warning, kLogTag, std::string("Could not read the device identifier: ") + e.what());
        }
    }
    auto& id = state.generatedIdentifiers[file.string()];
    if (id.empty()) id = NewIdentifier();
    try {
        files::WriteAllText(file, id + "\n", {.atomicReplace = true, .ownerOnly = true});
    } catch (const std::exception& e) {
        // The identifier stays the same for this run; the next run tries to store it again.
        Logger::Log(LogType::Warning, kLogTag, std::string("Could not store the device identifier: ") + e.what());
    }
    return id;
}

std::string Device::Model() {
    if (auto value = Settings::Current().Get("device.model"); value && !value->empty()) return *value;
    utsname name{};
    if (::uname(&name) == 0) return std::string("Linux ") + name.machine;
    return "Linux";
}

std::string Device::Name() {
    if (auto value = Settings::Current().Get("device.name"); value && !value->empty()) return *value;
    utsname name{};
    if (::uname(&name) == 0) return name.nodename;
    return "localhost";
}

namespace {

template <typename T>
T PositiveSetting(const std::string& key, T defaultValue) {
    T value;
    if constexpr (std::is_same_v<T, int>) value = Settings::Current().GetInt(key, defaultValue);
    else value = Settings::Current().GetFloat(key, defaultValue);
    if (value > 0) return value;
    Logger::Log(LogType::Warning, kLogTag, "The setting '" + key + "' must be above 0; using the default.");
    return defaultValue;
}

}  // namespace

namespace {

// The screen size is read by every rectangle placement: parse it again only after a change of
// the settings.
int CachedPositiveSetting(const std::string& key, int defaultValue, std::uint64_t& revision, int& value) {
    const std::uint64_t now = Settings::Revision();
    if (revision != now) {
        value = PositiveSetting(key, defaultValue);
        revision = now;
    }
    return value;
}

}  // namespace

int Device::ScreenWidth() {
    thread_local std::uint64_t revision = ~std::uint64_t{0};
    thread_local int width = 0;
    return CachedPositiveSetting("screen.width", 1080, revision, width);
}

int Device::ScreenHeight() {
    thread_local std::uint64_t revision = ~std::uint64_t{0};
    thread_local int height = 0;
    return CachedPositiveSetting("screen.height", 1920, revision, height);
}

float Device::ScreenDpi() { return PositiveSetting("screen.dpi", 420.0f); }

}  // namespace engine
