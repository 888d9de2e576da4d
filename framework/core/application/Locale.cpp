/*
 * Builds language and region names in several spellings from the device locale, and a checked
 * culture name from them. The string getters go through DeviceLocale, which asks the engine once
 * and keeps the answer; CultureInfo keeps its result beside it under the same mutex. That mutex is
 * not recursive, so nothing may call DeviceLocale while holding it.
 */
#include "framework/core/application/Locale.hpp"

#include <cctype>
#include <mutex>
#include <optional>

#include "engine/core/services/application.hpp"

namespace Quorvale {
namespace {

struct LocaleCache {
    std::mutex mutex;
    std::optional<engine::LocaleParts> device;
    std::optional<Locale::Culture> culture;
};

LocaleCache& TheCache() {
    static LocaleCache cache;
    return cache;
}

engine::LocaleParts DeviceLocale() {
    LocaleCache& cache = TheCache();
    std::lock_guard lock(cache.mutex);
    if (!cache.device) cache.device = engine::Device::Locale();
    return *cache.device;
}

std::string Lower(std::string text) {
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool AllLetters(const std::string& text, std::size_t minimum, std::size_t maximum) {
    if (text.size() < minimum || text.size() > maximum) return false;
    for (char c : text) {
        if (!std::isalpha(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

// A language of two or three letters and a region of two letters or three digits.
bool IsCultureName(const std::string& name) {
    // Splits at the first dash: "es-419" passes with three digits, while "zh-Hans-CN" leaves the
    // region "Hans-CN" and is refused.
    const auto dash = name.find('-');
    if (dash == std::string::npos) return false;
    const std::string language = name.substr(0, dash);
    const std::string region = name.substr(dash + 1);
    if (!AllLetters(language, 2, 3)) return false;
    if (AllLetters(region, 2, 2)) return true;
    if (region.size() != 3) return false;
    for (char c : region) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

}  // namespace

std::string Locale::Language() { return Lower(DeviceLocale().language); }
std::string Locale::Region() { return Lower(DeviceLocale().country); }
std::string Locale::Identifier() { return Language() + "_" + Region(); }
std::string Locale::LanguageCode() { return Language() + "-" + Upper(Region()); }

Locale::Culture Locale::CultureInfo() {
    {
        LocaleCache& cache = TheCache();
        std::lock_guard lock(cache.mutex);
        if (cache.culture) return *cache.culture;
    }
    // Runs with the lock released, since LanguageCode reaches DeviceLocale, which takes the same
    // mutex and would deadlock.
    const std::string code = LanguageCode();
    Culture culture{IsCultureName(code) ? code : std::string(DefaultLanguageCode)};
    LocaleCache& cache = TheCache();
    std::lock_guard lock(cache.mutex);
    // Another thread may have stored a culture while the lock was free; the first one stored is
    // kept and returned to both.
    if (!cache.culture) cache.culture = culture;
    return *cache.culture;
}

void Locale::ResetCache() {
    LocaleCache& cache = TheCache();
    std::lock_guard lock(cache.mutex);
    cache.device.reset();
    cache.culture.reset();
}

}  // namespace Quorvale
