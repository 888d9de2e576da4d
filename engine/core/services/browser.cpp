/*
 * Checks addresses and passes the accepted ones to a replaceable opener function. Web and mail
 * addresses have separate checks and then meet in Hand, which checks nothing itself, so a new
 * caller of Hand has to validate first. The opener is process-wide state behind one mutex.
 */
#include "engine/core/services/browser.hpp"

#include <cctype>
#include <mutex>

#include "engine/core/services/log.hpp"

namespace engine {

namespace {

std::mutex openerMutex;
Browser::Opener& CurrentOpener() {
    static Browser::Opener opener;
    return opener;
}

}  // namespace

bool Browser::IsOpenable(const std::string& url) {
    static const std::string scheme = "https://";
    // The bare scheme is refused too: at least one character must follow its eight.
    if (url.size() <= scheme.size()) return false;
    for (std::size_t i = 0; i < scheme.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    }
    // The cast matters where char is signed: bytes from 0x80 up would otherwise be negative and
    // count as below a blank.
    for (char c : url) {
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;  // no blanks or control characters
    }
    return true;
}

bool Browser::OpenUrl(const std::string& url) {
    if (!IsOpenable(url)) {
        Debug::LogWarning("Browser: refused to open an address that is not https");
        return false;
    }
    return Hand(url);
}

bool Browser::OpenMailTo(const std::string& address, const std::string& query) {
    const auto at = address.find('@');
    // One "@" with text on both sides: "a@b" passes, while "@b", "a@" and "a@b@c" do not.
    bool plain = at != std::string::npos && at > 0 && at + 1 < address.size() && address.find('@', at + 1) == std::string::npos;
    for (char c : address)
        plain = plain && (std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_' || c == '+' || c == '@');
    bool encoded = query.empty() || query[0] == '?';
    // A "#" would end the query and start a fragment.
    for (char c : query)
        encoded = encoded && static_cast<unsigned char>(c) > ' ' && c != 0x7f && c != '#';
    if (!plain || !encoded) {
        Debug::LogWarning("Browser: refused to open a mail link that is not a plain address");
        return false;
    }
    return Hand("mailto:" + address + query);
}

bool Browser::Hand(const std::string& url) {
    // The opener is copied under the lock and called after it is released, so it may call
    // SetOpener itself without deadlock.
    Opener opener;
    {
        std::lock_guard lock(openerMutex);
        opener = CurrentOpener();
    }
    if (opener) {
        opener(url);
    } else {
        Debug::Log("Browser: no system browser on this host; address not opened");
    }
    return true;
}

Browser::Opener Browser::SetOpener(Opener opener) {
    std::lock_guard lock(openerMutex);
    Opener previous = std::move(CurrentOpener());
    CurrentOpener() = std::move(opener);
    return previous;
}

}  // namespace engine
