#pragma once
// Opens an address in the system's browser. Addresses may come from downloaded data, so only
// "https://" addresses are opened; anything else is refused with a warning that does not quote
// it. A headless host has no browser: the default opener only logs. Tests install an opener that
// records (ScopedBrowserOpener).
#include <functional>
#include <string>

namespace engine {

class Browser {
public:
    using Opener = std::function<void(const std::string& url)>;

    // True when the address was handed to the opener.
    static bool OpenUrl(const std::string& url);
    static bool IsOpenable(const std::string& url);
    // A mail link to a plain address (letters, digits and ".-_+@" only, one "@") with an encoded
    // query ("?subject=..."); true when handed to the opener. Nothing else opens as "mailto:".
    static bool OpenMailTo(const std::string& address, const std::string& query);
    // Installs an opener and returns the previous one; null puts the default back.
    static Opener SetOpener(Opener opener);

private:
    static bool Hand(const std::string& url);
};

class ScopedBrowserOpener {
public:
    explicit ScopedBrowserOpener(Browser::Opener opener) : previous_(Browser::SetOpener(std::move(opener))) {}
    ~ScopedBrowserOpener() { Browser::SetOpener(std::move(previous_)); }
    ScopedBrowserOpener(const ScopedBrowserOpener&) = delete;
    ScopedBrowserOpener& operator=(const ScopedBrowserOpener&) = delete;

private:
    Browser::Opener previous_;
};

}  // namespace engine
