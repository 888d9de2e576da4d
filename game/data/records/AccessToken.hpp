#pragma once
// A secret that comes with the data sheets (an advert network's access token). It is read from
// a sheet but never leaves the program in text: its text form, its debug text and its JSON form
// hold no part of it, so logging or writing the record cannot leak it. Value() is for the one
// caller that hands it to the network's library.
#include <ostream>
#include <string>
#include <utility>

#include "engine/lang/json.hpp"

namespace Fennmoor {

class AccessToken {
public:
    static constexpr const char* HiddenText = "<hidden>";

    AccessToken() = default;
    explicit AccessToken(std::string value) : value_(std::move(value)) {}

    const std::string& Value() const noexcept { return value_; }
    bool IsEmpty() const noexcept { return value_.empty(); }

    // Tells only whether a token is set.
    std::string ToString() const { return value_.empty() ? std::string() : std::string(HiddenText); }

    friend bool operator==(const AccessToken&, const AccessToken&) = default;
    friend std::ostream& operator<<(std::ostream& out, const AccessToken& token) { return out << token.ToString(); }

private:
    std::string value_;
};

}  // namespace Fennmoor

// Read as a plain text; written as null, so no JSON form of a record carries the secret.
template <>
struct sys::json::Converter<Fennmoor::AccessToken> {
    static void Write(const Fennmoor::AccessToken&, Json& out, const Context&) { out = nullptr; }
    static void Read(const Json& in, Fennmoor::AccessToken& value, const Context& context) {
        std::string text;
        Converter<std::string>::Read(in, text, context);
        value = Fennmoor::AccessToken(std::move(text));
    }
};
