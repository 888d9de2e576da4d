// The backend client's readers of outside text: the login reply (read as a reply body is: no
// private members, no type names), the stored session (read from the preferences with type names)
// and a reply's "Date" header. A reply or session read writes a text that reads back to the same
// text; a date accepted writes back as the same text.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "framework/network/JsonText.hpp"
#include "framework/network/RizArozarManager.hpp"
#include "fuzz/fuzz_support.hpp"

namespace {

using Client = Quorvale::RizArozar::RizArozarManager::Client;
using SessionData = Client::SessionData;
namespace JsonText = Quorvale::RizArozar::JsonText;

constexpr JsonText::Settings kReply{.privateMembers = false, .typeNames = false, .indented = false};
constexpr JsonText::Settings kStored{.privateMembers = false, .typeNames = true, .indented = false};

void ReadWriteRead(std::string_view text, const JsonText::Settings& settings, const char* what) {
    std::shared_ptr<SessionData> session;
    fuzz::Expect([&] { session = JsonText::DeserialiseObject<std::shared_ptr<SessionData>>(text, settings); });
    if (!session) return;
    const std::string written = fuzz::MustWrite(what, [&] { return JsonText::SerialiseObject(session, settings); });
    std::shared_ptr<SessionData> again;
    fuzz::Expect([&] { again = JsonText::DeserialiseObject<std::shared_ptr<SessionData>>(written, settings); });
    if (!again || fuzz::MustWrite(what, [&] { return JsonText::SerialiseObject(again, settings); }) != written)
        fuzz::Fail(std::string("a ") + what + " read does not read back from its own text: " + written);
}

// "ddd, d MMM yyyy HH:mm:ss GMT", the day in as many digits as the original had.
std::string HttpDate(double seconds, bool twoDigitDay) {
    static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    using namespace std::chrono;
    const auto whole = static_cast<long long>(seconds);
    long long dayCount = whole / 86400;
    long long inDay = whole % 86400;
    if (inDay < 0) {
        inDay += 86400;
        --dayCount;
    }
    const sys_days date{std::chrono::days(dayCount)};
    const year_month_day ymd{date};
    const weekday wd{date};
    char text[64];
    std::snprintf(text, sizeof text,
                  twoDigitDay ? "%s, %02u %s %04d %02lld:%02lld:%02lld GMT" : "%s, %u %s %04d %02lld:%02lld:%02lld GMT",
                  days[wd.c_encoding()], static_cast<unsigned>(ymd.day()),
                  months[static_cast<unsigned>(ymd.month()) - 1], static_cast<int>(ymd.year()), inDay / 3600,
                  inDay / 60 % 60, inDay % 60);
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::Surroundings surroundings;
    const std::string text(fuzz::Text(data, size));
    ReadWriteRead(text, kReply, "login reply");
    ReadWriteRead(text, kStored, "stored session");

    double seconds = 0.0;
    bool accepted = false;
    fuzz::Expect([&] { accepted = Client::TryParseHttpDate(text, seconds); });
    if (accepted) {
        if (std::floor(seconds) != seconds) fuzz::Fail("a date gave a fraction of a second");
        const bool twoDigitDay = text.size() > 6 && text[6] != ' ';
        const std::string back = HttpDate(seconds, twoDigitDay);
        if (back != text) fuzz::Fail("the date '" + text + "' writes back as '" + back + "'");
    }
    return 0;
}
