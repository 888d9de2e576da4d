#pragma once
// The one place where the backend client turns objects into JSON text and back: the framework's
// JSON helper with the client's settings (private members, type names in automatic mode,
// indentation).
#include <string>
#include <string_view>

#include "framework/io/json/JsonDrossikHelper.hpp"

namespace Quorvale::RizArozar::JsonText {

struct Settings {
    bool privateMembers = false;
    bool typeNames = false;
    bool indented = false;
};

template <class T>
std::string SerialiseObject(const T& value, const Settings& settings) {
    return Json::JsonDrossikHelper::SerialiseObject(value, settings.privateMembers, settings.typeNames,
                                                    settings.indented);
}

template <class T>
T DeserialiseObject(std::string_view text, const Settings& settings) {
    return Json::JsonDrossikHelper::DeserialiseObject<T>(text, settings.privateMembers, settings.typeNames);
}

}  // namespace Quorvale::RizArozar::JsonText
