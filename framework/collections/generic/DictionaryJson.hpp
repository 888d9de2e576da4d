#pragma once
// A text-keyed Dictionary as a JSON object, in the dictionary's entry order. Include this header
// wherever a described class holds such a dictionary as a member.
#include <string>

#include "engine/lang/json.hpp"
#include "framework/collections/generic/Dictionary.hpp"

namespace sys::json {

template <class V>
    requires HasConverter<V>
struct Converter<Quorvale::Collections::Generic::Dictionary<std::string, V>> {
    using Map = Quorvale::Collections::Generic::Dictionary<std::string, V>;
    static void Write(const Map& value, Json& out, const Context& c) {
        out = Json::object();
        Context nested = c.Nested();
        for (const auto& entry : value) WriteValue(entry.Value, out[entry.Key], nested);
    }
    // A repeated key keeps the last value, as a JSON reader does.
    static void Read(const Json& in, Map& value, const Context& c) {
        value.Clear();
        if (in.is_null()) return;
        if (!in.is_object()) detail::ThrowConvert(in, "System.Collections.Generic.Dictionary`2");
        Context nested = c.Nested();
        for (const auto& [key, item] : in.items()) {
            V element{};
            ReadValue(item, element, nested);
            value.SetItem(key, element);
        }
    }
};

}  // namespace sys::json
