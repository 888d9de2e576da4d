#pragma once
// The one place where the backend client turns objects into JSON text and back. It stands for
// the framework's JSON helper and takes its settings: private members, type names (automatic:
// only where the run-time type differs from the declared one) and indentation.
#include <string>

#include "engine/lang/json.hpp"
#include "engine/lang/types.hpp"

namespace Quorvale::RizArozar::JsonText {

struct Settings {
    bool privateMembers = false;
    bool typeNames = false;
    bool indented = false;
};

inline sys::json::Options OptionsOf(const Settings& settings) {
    sys::json::Options options;
    options.includeNonPublic = settings.privateMembers;
    options.typeHandling = settings.typeNames;
    options.indented = settings.indented;
    return options;
}

template <class T>
std::string SerialiseObject(const T& value, const Settings& settings) {
    return sys::json::ToText(value, OptionsOf(settings));
}

template <class T>
T DeserialiseObject(const std::string& text, const Settings& settings) {
    return sys::json::FromText<T>(text, OptionsOf(settings));
}

}  // namespace Quorvale::RizArozar::JsonText
