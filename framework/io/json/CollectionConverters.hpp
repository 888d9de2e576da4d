#pragma once
// JSON of the framework collections: a List as an array, a Dictionary with text keys as an object
// in the dictionary's own order. Both are replaced on reading, as the language layer's
// collections are.
#include <string>

#include "engine/lang/json.hpp"
#include "framework/collections/generic/Dictionary.hpp"
#include "framework/collections/generic/List.hpp"

template <class T>
    requires sys::json::HasConverter<T>
struct sys::json::Converter<Quorvale::Collections::Generic::List<T>> {
    using ListType = Quorvale::Collections::Generic::List<T>;
    static void Write(const ListType& value, Json& out, const Context& c) { WriteArray<T>(value, out, c); }
    static void WriteText(const ListType& value, TextWriter& out, const Context& c) { WriteArrayText<T>(value, out, c); }
    static void Read(const Json& in, ListType& value, const Context& c) {
        value.Clear();
        ReadArray<T>(in, c, [&value](T&& element) { value.Add(std::move(element)); });
    }
};

template <class V>
    requires sys::json::HasConverter<V>
struct sys::json::Converter<Quorvale::Collections::Generic::Dictionary<std::string, V>> {
    using Map = Quorvale::Collections::Generic::Dictionary<std::string, V>;
    static void Write(const Map& value, Json& out, const Context& c) { WriteTextKeyedObject<V>(value, out, c); }
    static void WriteText(const Map& value, TextWriter& out, const Context& c) {
        WriteTextKeyedObjectText<V>(value, out, c);
    }
    static void Read(const Json& in, Map& value, const Context& c) {
        value.Clear();
        ReadTextKeyedObject<V>(in, c, [&value](const std::string& key, V&& element) { value.SetItem(key, std::move(element)); });
    }
};
