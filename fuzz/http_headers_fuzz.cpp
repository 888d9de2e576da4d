// A reply's header lines as a server may send them, read as the HTTPS transfer reads them, and the
// REST client's choice of a reader by the reply's content type (the backend client's JSON and HTML
// readers registered). Names and values come out trimmed, a status line starts the headers again,
// and the reader chosen is the one registered for the type (parameters, case and blanks aside).
#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <string_view>

#include "engine/net/http.hpp"
#include "framework/network/QuarnelClient.hpp"
#include "framework/network/RizArozarManager.hpp"
#include "fuzz/fuzz_support.hpp"

namespace {

using Quorvale::Networking::RestManager;

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool Trimmed(const std::string& text) { return text.empty() || (!Blank(text.front()) && !Blank(text.back())); }

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The type a reply names, without parameters, blanks or case.
std::string TypeOf(const std::string& contentType) {
    std::string type = Lower(contentType.substr(0, contentType.find(';')));
    type.erase(std::remove_if(type.begin(), type.end(), [](unsigned char c) { return std::isspace(c); }), type.end());
    return type;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::Surroundings surroundings;
    const std::string_view input = fuzz::Text(data, size);

    // The transfer hands over one line at a time, each with its line end.
    engine::HttpHeaders headers;
    std::size_t lines = 0;
    for (std::size_t at = 0; at < input.size();) {
        std::size_t end = input.find('\n', at);
        end = end == std::string_view::npos ? input.size() : end + 1;
        const std::string_view line = input.substr(at, end - at);
        fuzz::Expect([&] { engine::ReadHeaderLine(headers, line); });
        if (line.rfind("HTTP/", 0) == 0) {
            if (!headers.empty()) fuzz::Fail("a status line left the headers before it");
            lines = 0;
        } else if (line.find(':') != std::string_view::npos) {
            ++lines;
        }
        at = end;
    }
    if (headers.size() != lines) fuzz::Fail("a header line was lost or added");
    for (const auto& [name, value] : headers) {
        if (!Trimmed(name) || !Trimmed(value)) fuzz::Fail("a header came out untrimmed: '" + name + "'");
        if (name.find(':') != std::string::npos) fuzz::Fail("a header name holds a colon: '" + name + "'");
    }

    // The content type: the reply's last Content-Type, else the whole input as the type.
    std::string contentType(input);
    for (const auto& [name, value] : headers)
        if (Lower(name) == "content-type") contentType = value;
    auto client = std::make_shared<RestManager::QuarnelClient>("https://backend.invalid/");
    const std::shared_ptr<RestManager::ISerialiser> json = std::make_shared<Quorvale::RizArozar::JsonSerialiser>();
    const std::shared_ptr<RestManager::ISerialiser> html = std::make_shared<Quorvale::RizArozar::HtmlSerialiser>();
    client->AddResponseSerialiser(json);
    client->AddResponseSerialiser(html);
    std::shared_ptr<RestManager::ISerialiser> chosen;
    fuzz::Expect([&] { chosen = client->SerialiserFor(contentType); });
    const std::string type = TypeOf(contentType);
    const bool isJson = type == "application/json" || type == "text/json" || type == "text/x-json" ||
                        type == "text/javascript" ||
                        (type.size() >= 5 && type.compare(type.size() - 5, 5, "+json") == 0);
    const std::shared_ptr<RestManager::ISerialiser> expected = isJson ? json : type == "text/html" ? html : nullptr;
    if (chosen != expected) fuzz::Fail("the content type '" + type + "' chose another reader");
    return 0;
}
