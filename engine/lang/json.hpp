#pragma once
// JSON on nlohmann::ordered_json, driven by the member tables of the type registry.
//
//     auto j = sys::json::ToJson(profile, {.typeHandling = true});
//     auto p = sys::json::FromJson<std::shared_ptr<Profile>>(j, {.typeHandling = true});
//     std::string text = sys::json::ToText(settings, {.indented = true});
//
// Members: a member is written and read when it carries the include attribute (Include, Name,
// EnumAsString), otherwise not when it carries Ignore or its declaring class is opt-in,
// otherwise when it is public or includeNonPublic is set. Read-only members are written and
// skipped when reading. Members absent from the JSON keep their value; unknown JSON members are
// skipped.
//
// Type handling: a value whose run-time class differs from the declared type of its member gets
// the member "objectTypeJsonParser" (full name, ", ", module) first; the outermost value never
// does. On reading the member may stand anywhere in its object; the type it names must be
// registered and derive from the declared type, and for an untyped value (sys::Any) from one of
// Options::untypedBases. Nothing else is ever created from input.
//
// Errors: malformed text and values that do not fit their member raise sys::FormatException;
// a bad, unknown or disallowed type name, an abstract type to create, an unregistered run-time
// class to write and a misplaced enumeration attribute raise sys::InvalidOperationException.
//
// Other types plug in by specialising sys::json::Converter<T> (see the end of this file).
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/lang/enum.hpp"
#include "engine/lang/errors.hpp"
#include "engine/lang/types.hpp"

namespace sys::json {

using Json = nlohmann::ordered_json;

inline constexpr std::string_view TypeMemberName = "objectTypeJsonParser";

class MemberResolver;

struct Options {
    // Non-public members without an include mark take part too.
    bool includeNonPublic = false;
    // Write and honour the type member.
    bool typeHandling = false;
    // Text only: one member per line, two-space indentation.
    bool indented = false;
    // The engine's stored-asset form (data sheets): every described member takes part, also those
    // the JSON marks leave out, since the asset holds them all.
    bool assetForm = false;
    // Classes an untyped value (sys::Any) may be read as when its object carries a type member:
    // those deriving from (or equal to) one of these. Empty: none, such objects are refused.
    std::vector<const Type*> untypedBases;
    // Decides which members take part in place of the attribute rules (the framework's contract
    // resolvers); not owned. Null: the attribute rules.
    const MemberResolver* resolver = nullptr;
};

class MemberResolver {
public:
    virtual ~MemberResolver() = default;
    // Whether the member takes part, for writing and for reading.
    virtual bool IsSerialised(const Member& member, const Options& options) const = 0;
};

// What a converter passes on: the options and whether this value is the outermost one.
struct Context {
    const Options& options;
    bool root = false;
    Context Nested() const { return Context{options, false}; }
};

// Writes JSON text straight from the values, byte for byte what dumping the same tree gives
// (compact, or two-space indentation), without building the tree first. Every value is one call
// (or a Begin ... End pair); an object's members are Key then the value.
class TextWriter {
public:
    explicit TextWriter(bool indented);
    TextWriter(const TextWriter&) = delete;
    TextWriter& operator=(const TextWriter&) = delete;
    ~TextWriter();

    void BeginObject();
    void Key(std::string_view name);
    void EndObject();
    void BeginArray();
    void EndArray();

    void Null();
    void Bool(bool value);
    void Integer(std::int64_t value);
    void Unsigned(std::uint64_t value);
    void String(std::string_view value);
    // Any value given as a tree (numbers with a fraction, converters without a text form).
    void Value(const Json& value);

    std::string Take() { return std::move(out_); }

private:
    struct Level {
        bool object;
        bool first;
    };
    void BeforeValue();
    void Open(char bracket, bool object);
    void Close(char bracket);
    template <class I>
    void Number(I value);
    void Separate(Level& level);
    void Newline(std::size_t depth);
    void Quoted(std::string_view text);

    std::string out_;
    bool indented_;
    std::vector<Level> levels_;
    struct Serializer;
    std::unique_ptr<Serializer> serializer_;
};

// Specialise with
//     static void Write(const T& value, Json& out, const Context& context);
//     static void Read(const Json& in, T& value, const Context& context);
// and, where writing text is hot, optionally
//     static void WriteText(const T& value, TextWriter& out, const Context& context);
// which must give the same text as dumping what Write gives, and, where copies are hot,
//     static void Copy(const T& from, T& to, const Context& context);
// which must leave `to` as reading what Write gives into it would. Read receives the current value
// (replace or update it). Use WriteValue / ReadValue / WriteValueText / CopyValue for the elements
// of a container so that their own converters apply.
template <class T>
struct Converter;

template <class T>
concept HasConverter = requires(const T& cv, T& v, Json& j, const Json& cj, const Context& c) {
    Converter<T>::Write(cv, j, c);
    Converter<T>::Read(cj, v, c);
};

template <class T>
concept HasTextConverter = requires(const T& cv, TextWriter& w, const Context& c) { Converter<T>::WriteText(cv, w, c); };

template <class T>
concept HasCopyConverter = requires(const T& cv, T& v, const Context& c) { Converter<T>::Copy(cv, v, c); };

template <class T>
void WriteValue(const T& value, Json& out, const Context& context) {
    if constexpr (HasConverter<T>) {
        Converter<T>::Write(value, out, context);
    } else {
        throw NotSupportedException("There is no JSON converter for type '" + sys::detail::CppTypeName<T>() + "'.");
    }
}

// Straight to text where the converter can; through a tree of the value otherwise.
template <class T>
void WriteValueText(const T& value, TextWriter& out, const Context& context) {
    if constexpr (HasTextConverter<T>) {
        Converter<T>::WriteText(value, out, context);
    } else {
        Json tree;
        WriteValue(value, tree, context);
        out.Value(tree);
    }
}

template <class T>
void ReadValue(const Json& in, T& value, const Context& context) {
    if constexpr (HasConverter<T>) {
        Converter<T>::Read(in, value, context);
    } else {
        throw NotSupportedException("There is no JSON converter for type '" + sys::detail::CppTypeName<T>() + "'.");
    }
}

// Leaves `to` as writing `from` and reading the JSON back into `to` would: straight where the
// converter has a copy, through a tree of the value otherwise.
template <class T>
void CopyValue(const T& from, T& to, const Context& context) {
    if constexpr (HasCopyConverter<T>) {
        Converter<T>::Copy(from, to, context);
    } else {
        Json tree;
        WriteValue(from, tree, context);
        ReadValue(tree, to, context);
    }
}

// ---- the public calls -----------------------------------------------------------------------

// Deeper input only comes from a broken or hostile file; the limit keeps every recursive walk of
// a parsed value (nlohmann's own writer, the converters, the scene reader) far from the end of
// the stack.
inline constexpr int MaxDepth = 512;

// The one entry point for JSON text from outside (files, downloads, replies). Arrays and objects
// nested deeper than MaxDepth, malformed text and numbers beyond a double are a FormatException;
// its text starts with `source` (a file name or where the text came from) when one is given, and
// never quotes the text itself, which may hold secrets.
Json Parse(std::string_view text, std::string_view source = {});
std::string Dump(const Json& json, bool indented);

namespace detail {
[[noreturn]] void RethrowAsFormat(const nlohmann::json::exception& e);
}

template <class T>
Json ToJson(const T& value, const Options& options = {}) {
    Context context{options, true};
    Json out;
    try {
        WriteValue(value, out, context);
    } catch (const nlohmann::json::exception& e) {
        detail::RethrowAsFormat(e);
    }
    return out;
}

// Reads into the value given (members the JSON does not name keep their value).
template <class T>
void Populate(T& value, const Json& json, const Options& options = {}) {
    Context context{options, true};
    try {
        ReadValue(json, value, context);
    } catch (const nlohmann::json::exception& e) {
        detail::RethrowAsFormat(e);
    }
}

template <class T>
T FromJson(const Json& json, const Options& options = {}) {
    T value{};
    Populate(value, json, options);
    return value;
}

template <class T>
std::string ToText(const T& value, const Options& options = {}) {
    Context context{options, true};
    TextWriter out(options.indented);
    try {
        WriteValueText(value, out, context);
    } catch (const nlohmann::json::exception& e) {
        detail::RethrowAsFormat(e);
    }
    return out.Take();
}

template <class T>
T FromText(std::string_view text, const Options& options = {}) {
    return FromJson<T>(Parse(text), options);
}

// Reads `from` into `to` as Populate(to, ToJson(from, options), options) would, member by member
// without the JSON wherever the member types have a copy.
template <class T>
void Copy(const T& from, T& to, const Options& options = {}) {
    Context context{options, true};
    try {
        CopyValue(from, to, context);
    } catch (const nlohmann::json::exception& e) {
        detail::RethrowAsFormat(e);
    }
}

// ---- object helpers (json.cpp) ------------------------------------------------------------------

namespace detail {

[[noreturn]] void ThrowConvert(const Json& value, std::string_view typeName);
[[noreturn]] void ThrowUnregistered(const std::type_info& runtime, const Type& declared);

// Whether the member takes part: the asset form, else the options' resolver, else the
// attribute rules.
bool IsSerialised(const Member& member, const Options& options);
// The attribute rules alone.
bool IsSerialisedByAttributes(const Member& member, const Options& options);
// The enumeration attribute on a member that cannot carry it.
void CheckContract(const Type& type);

void WriteObject(const Type& type, const void* object, Json& out, const Context& context, bool withTypeMember);
void WriteObjectText(const Type& type, const void* object, TextWriter& out, const Context& context, bool withTypeMember);
void ReadObject(const Type& type, void* object, const Json& in, const Context& context);
// Reads the members of one object of exactly `type` into another, as writing the first and reading
// the result into the second would (the serialised members, their conditions on `from`).
void CopyObject(const Type& type, const void* from, void* to, const Context& context);

// The class to create for an object read as declared: the declared one, or the one its type
// member names after the checks.
const Type& ResolveReadType(const Json& in, const Type& declared, const Context& context);
// For an untyped value: null when the object carries no type member (or type handling is off).
const Type* ResolveUntypedReadType(const Json& in, const Context& context);
std::shared_ptr<void> CreateForRead(const Type& type);

// Floating-point values. Values that are not finite are written as the texts "NaN", "Infinity"
// and "-Infinity" (JSON has no number for them) and read back from those texts; a number beyond
// the member's type (1e39 for a float, 1e400 for anything) is a format error, never infinity.
Json FloatValue(float value);
Json DoubleValue(double value);

// An empty object with room for `members`. nlohmann's ordered object is a vector of pairs with a
// constant key, which it copies rather than moves when it grows: without the room every member
// added after a deep one would copy that one whole.
void MakeObject(Json& out, std::size_t members);
float ReadFloat(const Json& in, std::string_view typeName);
double ReadDouble(const Json& in, std::string_view typeName);

// A float or double as its JSON form gives it back: every NaN reads as the one quiet NaN, and
// the one float magnitude (of all 2^32 checked) whose shortest text, read as a double and
// rounded, is its neighbour reads as that neighbour.
template <class F>
F CopyFloat(F value) {
    if (std::isnan(value)) return std::numeric_limits<F>::quiet_NaN();
    if constexpr (std::is_same_v<F, float>) {
        if (std::bit_cast<std::uint32_t>(std::fabs(value)) == 0x15ae43fdu) {
            return ReadFloat(FloatValue(value), "System.Single");
        }
    }
    return value;
}

template <class M>
std::string TypeNameOf() {
    if constexpr (Registrable<M>) return TypeOf<M>().FullName();
    else return sys::detail::CppTypeName<M>();
}

template <class I>
I ReadInteger(const Json& in) {
    if (in.is_number_unsigned()) {
        auto u = in.get<std::uint64_t>();
        if (u <= static_cast<std::uint64_t>(std::numeric_limits<I>::max())) return static_cast<I>(u);
    } else if (in.is_number_integer()) {
        auto v = in.get<std::int64_t>();
        if constexpr (std::is_signed_v<I>) {
            if (v >= static_cast<std::int64_t>(std::numeric_limits<I>::min()) &&
                v <= static_cast<std::int64_t>(std::numeric_limits<I>::max())) {
                return static_cast<I>(v);
            }
        } else {
            if (v >= 0 && static_cast<std::uint64_t>(v) <= static_cast<std::uint64_t>(std::numeric_limits<I>::max())) {
                return static_cast<I>(v);
            }
        }
    } else if (in.is_number_float()) {
        // A whole number written with a fraction part ("5.0") still fits.
        double d = in.get<double>();
        if (std::isfinite(d) && std::trunc(d) == d && d >= static_cast<double>(std::numeric_limits<I>::min()) &&
            d < static_cast<double>(std::numeric_limits<I>::max()) + 1.0) {
            return static_cast<I>(d);
        }
    }
    ThrowConvert(in, TypeNameOf<I>());
}

template <class E>
void WriteEnumNumber(E value, Json& out) {
    using U = std::underlying_type_t<E>;
    if constexpr (std::is_unsigned_v<U>) out = static_cast<std::uint64_t>(static_cast<U>(value));
    else out = static_cast<std::int64_t>(static_cast<U>(value));
}

template <class E>
void WriteEnumNumberText(E value, TextWriter& out) {
    using U = std::underlying_type_t<E>;
    if constexpr (std::is_unsigned_v<U>) out.Unsigned(static_cast<std::uint64_t>(static_cast<U>(value)));
    else out.Integer(static_cast<std::int64_t>(static_cast<U>(value)));
}

}  // namespace detail

// ---- converters of the language's own types -----------------------------------------------------

template <>
struct Converter<bool> {
    static void Write(bool value, Json& out, const Context&) { out = value; }
    static void WriteText(bool value, TextWriter& out, const Context&) { out.Bool(value); }
    static void Copy(bool from, bool& to, const Context&) { to = from; }
    static void Read(const Json& in, bool& value, const Context&) {
        if (!in.is_boolean()) detail::ThrowConvert(in, "System.Boolean");
        value = in.get<bool>();
    }
};

template <class I>
    requires(std::is_integral_v<I> && !std::is_same_v<I, bool> && !std::is_same_v<I, char> &&
             !std::is_same_v<I, wchar_t> && !std::is_same_v<I, char8_t> && !std::is_same_v<I, char16_t> &&
             !std::is_same_v<I, char32_t>)
struct Converter<I> {
    static void Write(I value, Json& out, const Context&) {
        if constexpr (std::is_unsigned_v<I>) out = static_cast<std::uint64_t>(value);
        else out = static_cast<std::int64_t>(value);
    }
    static void WriteText(I value, TextWriter& out, const Context&) {
        if constexpr (std::is_unsigned_v<I>) out.Unsigned(static_cast<std::uint64_t>(value));
        else out.Integer(static_cast<std::int64_t>(value));
    }
    static void Read(const Json& in, I& value, const Context&) { value = detail::ReadInteger<I>(in); }
    static void Copy(I from, I& to, const Context&) { to = from; }
};

template <class F>
    requires std::is_floating_point_v<F>
struct Converter<F> {
    static void Write(F value, Json& out, const Context&) {
        if constexpr (std::is_same_v<F, float>) out = detail::FloatValue(value);
        else out = detail::DoubleValue(static_cast<double>(value));
    }
    static void WriteText(F value, TextWriter& out, const Context&) {
        if constexpr (std::is_same_v<F, float>) out.Value(detail::FloatValue(value));
        else out.Value(detail::DoubleValue(static_cast<double>(value)));
    }
    static void Read(const Json& in, F& value, const Context&) {
        if constexpr (std::is_same_v<F, float>) value = detail::ReadFloat(in, detail::TypeNameOf<F>());
        else value = static_cast<F>(detail::ReadDouble(in, detail::TypeNameOf<F>()));
    }
    // A float's shortest text read back as a double and rounded gives the float again.
    static void Copy(F from, F& to, const Context&) { to = detail::CopyFloat(from); }
};

template <>
struct Converter<std::string> {
    static void Write(const std::string& value, Json& out, const Context&) { out = value; }
    static void WriteText(const std::string& value, TextWriter& out, const Context&) { out.String(value); }
    // null reads as the empty text (a text is never null here).
    static void Read(const Json& in, std::string& value, const Context&) {
        if (in.is_null()) value.clear();
        else if (in.is_string()) value = in.get<std::string>();
        else detail::ThrowConvert(in, "System.String");
    }
    static void Copy(const std::string& from, std::string& to, const Context&) { to = from; }
};

// Enumerations as their number; reading also takes a name (any case) of a reflected one.
template <class E>
    requires std::is_enum_v<E>
struct Converter<E> {
    static void Write(E value, Json& out, const Context&) { detail::WriteEnumNumber(value, out); }
    static void WriteText(E value, TextWriter& out, const Context&) { detail::WriteEnumNumberText(value, out); }
    static void Read(const Json& in, E& value, const Context&) {
        using U = std::underlying_type_t<E>;
        if (in.is_number()) {
            value = static_cast<E>(detail::ReadInteger<U>(in));
            return;
        }
        if constexpr (ReflectedEnum<E>) {
            if (in.is_string() && EnumTryParse<E>(in.get<std::string>(), value, true)) return;
        }
        detail::ThrowConvert(in, detail::TypeNameOf<E>());
    }
    static void Copy(E from, E& to, const Context&) { to = from; }
};

template <class T>
    requires HasConverter<T>
struct Converter<std::optional<T>> {
    static void Write(const std::optional<T>& value, Json& out, const Context& c) {
        if (value) WriteValue(*value, out, c);
        else out = nullptr;
    }
    static void WriteText(const std::optional<T>& value, TextWriter& out, const Context& c) {
        if (value) WriteValueText(*value, out, c);
        else out.Null();
    }
    static void Read(const Json& in, std::optional<T>& value, const Context& c) {
        if (in.is_null()) {
            value.reset();
            return;
        }
        if (!value) value.emplace();
        ReadValue(in, *value, c);
    }
    static void Copy(const std::optional<T>& from, std::optional<T>& to, const Context& c) {
        if (!from) {
            to.reset();
            return;
        }
        if (!to) to.emplace();
        CopyValue(*from, *to, c);
    }
};

// Collections are replaced on reading, never appended to.
// The array and object forms every list and text-keyed map shares (other modules' collections
// use them too). Reading replaces: the caller clears, then each element is handed to add.
template <class T, class Range>
void WriteArray(const Range& elements, Json& out, const Context& c) {
    out = Json::array();
    if constexpr (requires { elements.size(); }) out.get_ref<Json::array_t&>().reserve(elements.size());
    else if constexpr (requires { elements.Count(); }) out.get_ref<Json::array_t&>().reserve(static_cast<std::size_t>(elements.Count()));
    Context nested = c.Nested();
    for (const auto& element : elements) {
        Json item;
        WriteValue(static_cast<const T&>(element), item, nested);
        out.push_back(std::move(item));
    }
}

template <class T, class Range>
void WriteArrayText(const Range& elements, TextWriter& out, const Context& c) {
    out.BeginArray();
    Context nested = c.Nested();
    for (const auto& element : elements) WriteValueText(static_cast<const T&>(element), out, nested);
    out.EndArray();
}

template <class T, class Add>
void ReadArray(const Json& in, const Context& c, Add add) {
    if (in.is_null()) return;
    if (!in.is_array()) detail::ThrowConvert(in, "System.Collections.Generic.List`1");
    Context nested = c.Nested();
    for (const auto& item : in) {
        T element{};
        ReadValue(item, element, nested);
        add(std::move(element));
    }
}

// Entries are (key, value) pairs in the map's own order.
template <class V, class Entries>
void WriteTextKeyedObject(const Entries& entries, Json& out, const Context& c) {
    if constexpr (requires { entries.size(); }) detail::MakeObject(out, entries.size());
    else out = Json::object();
    Context nested = c.Nested();
    for (const auto& [key, element] : entries) WriteValue(element, out[key], nested);
}

template <class V, class Entries>
void WriteTextKeyedObjectText(const Entries& entries, TextWriter& out, const Context& c) {
    out.BeginObject();
    Context nested = c.Nested();
    for (const auto& [key, element] : entries) {
        out.Key(key);
        WriteValueText(element, out, nested);
    }
    out.EndObject();
}

// A key twice in the text: the last value wins.
template <class V, class Set>
void ReadTextKeyedObject(const Json& in, const Context& c, Set set) {
    if (in.is_null()) return;
    if (!in.is_object()) detail::ThrowConvert(in, "System.Collections.Generic.Dictionary`2");
    Context nested = c.Nested();
    for (const auto& [key, item] : in.items()) {
        V element{};
        ReadValue(item, element, nested);
        set(key, std::move(element));
    }
}

template <class T, class A>
    requires HasConverter<T>
struct Converter<std::vector<T, A>> {
    static void Write(const std::vector<T, A>& value, Json& out, const Context& c) { WriteArray<T>(value, out, c); }
    static void WriteText(const std::vector<T, A>& value, TextWriter& out, const Context& c) {
        WriteArrayText<T>(value, out, c);
    }
    static void Read(const Json& in, std::vector<T, A>& value, const Context& c) {
        value.clear();
        ReadArray<T>(in, c, [&value](T&& element) { value.push_back(std::move(element)); });
    }
    static void Copy(const std::vector<T, A>& from, std::vector<T, A>& to, const Context& c) {
        if (&from == &to) return;
        to.clear();
        to.reserve(from.size());
        Context nested = c.Nested();
        for (const T& element : from) {
            T copy{};
            CopyValue(element, copy, nested);
            to.push_back(std::move(copy));
        }
    }
};

template <class V, class Compare, class A>
    requires HasConverter<V>
struct Converter<std::map<std::string, V, Compare, A>> {
    using Map = std::map<std::string, V, Compare, A>;
    static void Write(const Map& value, Json& out, const Context& c) { WriteTextKeyedObject<V>(value, out, c); }
    static void WriteText(const Map& value, TextWriter& out, const Context& c) {
        WriteTextKeyedObjectText<V>(value, out, c);
    }
    static void Read(const Json& in, Map& value, const Context& c) {
        value.clear();
        ReadTextKeyedObject<V>(in, c, [&value](const std::string& key, V&& element) {
            value.insert_or_assign(key, std::move(element));
        });
    }
    static void Copy(const Map& from, Map& to, const Context& c) {
        if (&from == &to) return;
        to.clear();
        Context nested = c.Nested();
        for (const auto& [key, element] : from) {
            V copy{};
            CopyValue(element, copy, nested);
            to.insert_or_assign(key, std::move(copy));
        }
    }
};

template <>
struct Converter<Json> {
    static void Write(const Json& value, Json& out, const Context&) { out = value; }
    static void WriteText(const Json& value, TextWriter& out, const Context&) { out.Value(value); }
    static void Read(const Json& in, Json& value, const Context&) { value = in; }
    static void Copy(const Json& from, Json& to, const Context&) { to = from; }
};

// A described class held by value: its members, no type member (its class is the declared one).
template <class T>
    requires Described<T>
struct Converter<T> {
    static void Write(const T& value, Json& out, const Context& c) {
        auto [type, exact] = DynamicTypeOf(value);
        if (!type) detail::ThrowUnregistered(typeid(value), TypeOf<T>());
        detail::WriteObject(*type, exact, out, c, false);
    }
    static void WriteText(const T& value, TextWriter& out, const Context& c) {
        auto [type, exact] = DynamicTypeOf(value);
        if (!type) detail::ThrowUnregistered(typeid(value), TypeOf<T>());
        detail::WriteObjectText(*type, exact, out, c, false);
    }
    static void Read(const Json& in, T& value, const Context& c) {
        auto [type, exact] = DynamicTypeOf(value);
        if (!type) detail::ThrowUnregistered(typeid(value), TypeOf<T>());
        if (!in.is_object()) detail::ThrowConvert(in, type->FullName());
        if (&detail::ResolveReadType(in, *type, c) != type) {
            throw InvalidOperationException("Type specified in JSON '" + in[std::string(TypeMemberName)].dump() +
                                            "' cannot be read into a value of type '" + type->FullName() + "'.");
        }
        detail::ReadObject(*type, const_cast<void*>(exact), in, c);
    }
    static void Copy(const T& from, T& to, const Context& c) {
        auto [type, exact] = DynamicTypeOf(from);
        if (!type) detail::ThrowUnregistered(typeid(from), TypeOf<T>());
        auto [toType, toExact] = DynamicTypeOf(to);
        if (toType != type || type->HasJsonNameClash()) {
            Json tree;
            Write(from, tree, c);
            Read(tree, to, c);
            return;
        }
        detail::CopyObject(*type, exact, const_cast<void*>(toExact), c);
    }
};

// A reference to a described class: polymorphic.
template <class T>
    requires Described<T>
struct Converter<std::shared_ptr<T>> {
    static void Write(const std::shared_ptr<T>& value, Json& out, const Context& c) {
        if (!value) {
            out = nullptr;
            return;
        }
        const Type& declared = TypeOf<T>();
        auto [type, exact] = DynamicTypeOf(*value);
        if (!type) detail::ThrowUnregistered(typeid(*value), declared);
        detail::WriteObject(*type, exact, out, c, c.options.typeHandling && !c.root && type != &declared);
    }
    static void WriteText(const std::shared_ptr<T>& value, TextWriter& out, const Context& c) {
        if (!value) {
            out.Null();
            return;
        }
        const Type& declared = TypeOf<T>();
        auto [type, exact] = DynamicTypeOf(*value);
        if (!type) detail::ThrowUnregistered(typeid(*value), declared);
        detail::WriteObjectText(*type, exact, out, c, c.options.typeHandling && !c.root && type != &declared);
    }
    static void Read(const Json& in, std::shared_ptr<T>& value, const Context& c) {
        if (in.is_null()) {
            value.reset();
            return;
        }
        const Type& declared = TypeOf<T>();
        if (!in.is_object()) detail::ThrowConvert(in, declared.FullName());
        const Type& actual = detail::ResolveReadType(in, declared, c);
        std::shared_ptr<void> object = detail::CreateForRead(actual);
        detail::ReadObject(actual, object.get(), in, c);
        value = std::shared_ptr<T>(object, static_cast<T*>(actual.CastTo(declared, object.get())));
    }
    // A new object of the class reading would make: the run-time class where the type member is
    // written, else the declared one.
    static void Copy(const std::shared_ptr<T>& from, std::shared_ptr<T>& to, const Context& c) {
        if (!from) {
            to.reset();
            return;
        }
        const Type& declared = TypeOf<T>();
        auto [type, exact] = DynamicTypeOf(*from);
        if (!type) detail::ThrowUnregistered(typeid(*from), declared);
        const bool typed = c.options.typeHandling && !c.root && type != &declared;
        if ((!typed && type != &declared) || (typed && !declared.IsAssignableFrom(*type)) || type->HasJsonNameClash()) {
            // A slice to the declared class, or an error: as the JSON gives it.
            Json tree;
            Write(from, tree, c);
            Read(tree, to, c);
            return;
        }
        std::shared_ptr<void> object = detail::CreateForRead(*type);
        detail::CopyObject(*type, exact, object.get(), c);
        to = std::shared_ptr<T>(object, static_cast<T*>(type->CastTo(declared, object.get())));
    }
};

// A reference to any other type with a converter: the value it points at.
template <class T>
    requires(!Described<T> && HasConverter<T>)
struct Converter<std::shared_ptr<T>> {
    static void Write(const std::shared_ptr<T>& value, Json& out, const Context& c) {
        if (value) WriteValue(*value, out, c);
        else out = nullptr;
    }
    static void WriteText(const std::shared_ptr<T>& value, TextWriter& out, const Context& c) {
        if (value) WriteValueText(*value, out, c);
        else out.Null();
    }
    static void Read(const Json& in, std::shared_ptr<T>& value, const Context& c) {
        if (in.is_null()) {
            value.reset();
            return;
        }
        auto fresh = std::make_shared<T>();
        ReadValue(in, *fresh, c);
        value = std::move(fresh);
    }
    static void Copy(const std::shared_ptr<T>& from, std::shared_ptr<T>& to, const Context& c) {
        if (!from) {
            to.reset();
            return;
        }
        auto fresh = std::make_shared<T>();
        CopyValue(*from, *fresh, c);
        to = std::move(fresh);
    }
};

// Untyped values: whole numbers become int64, fractions double, arrays and objects without a
// type member stay JSON (a Json in the box).
template <>
struct Converter<Any> {
    static void Write(const Any& value, Json& out, const Context& c) { value.WriteJson(out, c); }
    static void WriteText(const Any& value, TextWriter& out, const Context& c) { value.WriteText(out, c); }
    static void Read(const Json& in, Any& value, const Context& c);
};

}  // namespace sys::json

namespace sys::detail {

template <class M>
void WriteValue(const M& value, nlohmann::ordered_json& out, const json::Context& context) {
    json::WriteValue(value, out, context);
}

template <class M>
void WriteValueText(const M& value, json::TextWriter& out, const json::Context& context) {
    json::WriteValueText(value, out, context);
}

template <class M>
void ReadValue(const nlohmann::ordered_json& in, M& value, const json::Context& context) {
    json::ReadValue(in, value, context);
}

template <class M>
void CopyValue(const M& from, M& to, const json::Context& context) {
    json::CopyValue(from, to, context);
}

template <class T>
void AnyWrite(const std::any& a, nlohmann::ordered_json& out, const json::Context& c) {
    json::WriteValue(*std::any_cast<T>(&a), out, c);
}

std::string LowerInvariant(std::string text);

template <class M>
void WriteEnumName(const M& value, nlohmann::ordered_json& out, bool lowerCase) {
    if constexpr (IsOptional<M>::value) {
        if (!value) {
            out = nullptr;
            return;
        }
        WriteEnumName(*value, out, lowerCase);
    } else {
        std::string text = EnumToString(value);
        // A value without a name prints as its number and is written as one.
        if (!text.empty() && (text.front() == '-' || (text.front() >= '0' && text.front() <= '9'))) {
            json::detail::WriteEnumNumber(value, out);
        } else {
            out = lowerCase ? LowerInvariant(std::move(text)) : std::move(text);
        }
    }
}

template <class M>
void ReadEnumName(const nlohmann::ordered_json& in, M& value) {
    if constexpr (IsOptional<M>::value) {
        if (in.is_null()) {
            value.reset();
            return;
        }
        typename M::value_type inner{};
        ReadEnumName(in, inner);
        value = inner;
    } else {
        if (in.is_number()) {
            value = static_cast<M>(json::detail::ReadInteger<std::underlying_type_t<M>>(in));
            return;
        }
        if (in.is_string() && EnumTryParse<M>(in.get<std::string>(), value, true)) return;
        json::detail::ThrowConvert(in, json::detail::TypeNameOf<M>());
    }
}

}  // namespace sys::detail

// Maths value types always have their converters wherever JSON is used.
#include "engine/lang/maths_json.hpp"
