/*
 * Moves values between C++ objects, JSON trees and JSON text. Parse bounds the nesting and turns
 * library errors into FormatException; TextWriter appends text directly and hands difficult values
 * to nlohmann's serialiser, which writes into the same string. Registered types are written, read
 * and copied member by member, with IsSerialised as the shared filter and CheckContract run before
 * the members are touched. A type member in the input may choose the class to create, but it must
 * be registered and fit the declared type or one of the bases allowed for untyped values.
 */
#include "engine/lang/json.hpp"

#include <cctype>
#include <cstdlib>

namespace sys::json {

namespace {

// "Full.Name, Module" with commas inside generic argument brackets left alone.
std::pair<std::string_view, std::string_view> SplitQualifiedName(std::string_view text) {
    // Counts open square brackets, so that "Box[[A, M]], Core" splits into "Box[[A, M]]" and
    // "Core". Both results are views into text and must not outlive it.
    int depth = 0;
    std::size_t comma = std::string_view::npos;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '[') ++depth;
        else if (text[i] == ']') --depth;
        else if (text[i] == ',' && depth == 0) {
            comma = i;
            break;
        }
    }
    auto trim = [](std::string_view s) {
        while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
        while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
        return s;
    };
    // Without an outer comma the module part is empty, which NamedType takes as no demand on the
    // module.
    if (comma == std::string_view::npos) return {trim(text), {}};
    return {trim(text.substr(0, comma)), trim(text.substr(comma + 1))};
}

// The registered class that a type member names, or the error that says why not.
const Type& NamedType(const Json& typeMember) {
    if (!typeMember.is_string()) {
        throw InvalidOperationException("Type specified in JSON must be a text, not " + typeMember.dump() + ".");
    }
    const std::string& text = typeMember.get_ref<const std::string&>();
    auto [fullName, module] = SplitQualifiedName(text);
    const Type* type = TypeRegistry::Instance().FindByName(fullName);
    // The null test must come first, since the others read through type. A given module must match
    // exactly; an omitted one matches any.
    if (!type || (!module.empty() && type->ModuleName() != module) || !type->IsClass()) {
        throw InvalidOperationException("Type specified in JSON '" + text + "' is not a registered class.");
    }
    return *type;
}

}  // namespace

namespace {

// The deepest nesting of arrays and objects in the text, brackets inside strings left out. One
// pass over the bytes, far cheaper than the parse itself; malformed text may give any figure, and
// the parser then reports it.
int NestingDepth(std::string_view text) {
    int depth = 0;
    int deepest = 0;
    const char* p = text.data();
    const char* end = p + text.size();
    while (p != end) {
        char c = *p++;
        // Skips a whole string, so that brackets inside it do not count.
        if (c == '"') {
            while (p != end) {
                char s = *p++;
                if (s == '\\') {
                    // The byte after a backslash is skipped unseen, so an escaped quote does not
                    // end the string early.
                    if (p != end) ++p;
                } else if (s == '"') {
                    break;
                }
            }
        } else if (c == '[' || c == '{') {
            // For [{"a":[]}] the depth climbs to 3, and deepest keeps that figure while the
            // closers bring depth back to 0.
            if (++depth > deepest) deepest = depth;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

// A non-empty source becomes a prefix, as in "settings: not valid JSON (byte 5)".
[[noreturn]] void ThrowParseFailure(std::string_view source, const std::string& what) {
    throw FormatException(source.empty() ? what : std::string(source) + ": " + what);
}

}  // namespace

Json Parse(std::string_view text, std::string_view source) {
    // The depth is checked before parsing rather than through nlohmann's parse callback, whose
    // parser grows with the square of an array's length.
    if (NestingDepth(text) > MaxDepth) {
        ThrowParseFailure(source, "JSON text is nested deeper than " + std::to_string(MaxDepth) + " levels");
    }
    // The two specific kinds derive from nlohmann's general exception, so the general handler has
    // to stay last or it would take their place.
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        ThrowParseFailure(source, "not valid JSON (byte " + std::to_string(e.byte) + ")");
    } catch (const nlohmann::json::out_of_range&) {
        ThrowParseFailure(source, "not valid JSON (a number out of range)");
    } catch (const nlohmann::json::exception& e) {
        ThrowParseFailure(source, "not valid JSON (error " + std::to_string(e.id) + ")");
    }
}

// ---- the text writer ------------------------------------------------------------------------

// nlohmann's own serialiser writes what the tree would: numbers with a fraction, texts that need
// escaping or checking, and whole trees from converters without a text form.
struct TextWriter::Serializer {
    // The adapter keeps a reference to out, so that string must stay where it is while the
    // serialiser is in use. The replace handler puts a replacement character in place of invalid
    // UTF-8 instead of throwing.
    explicit Serializer(std::string& out)
        : serializer(std::make_shared<nlohmann::detail::output_string_adapter<char, std::string>>(out), ' ',
                     Json::error_handler_t::replace) {}
    nlohmann::detail::serializer<Json> serializer;
};

// The serialiser writes into out_ itself, which keeps its output in order with the text appended
// directly. The 16 levels are reserved space, not a limit.
TextWriter::TextWriter(bool indented) : indented_(indented), serializer_(std::make_unique<Serializer>(out_)) {
    levels_.reserve(16);
}

// Defined here, where Serializer is a complete type that can be destroyed.
TextWriter::~TextWriter() = default;

void TextWriter::Newline(std::size_t depth) {
    out_ += '\n';
    out_.append(depth * 2, ' ');
}

// Level.first is true until the level gets its first entry, so commas fall between entries and
// none trails.
void TextWriter::Separate(Level& level) {
    if (!level.first) out_ += ',';
    level.first = false;
    if (indented_) Newline(levels_.size());
}

// Only array elements are separated here. Inside an object Key has already written the comma and
// line break, and a top-level value needs neither.
void TextWriter::BeforeValue() {
    if (!levels_.empty() && !levels_.back().object) Separate(levels_.back());
}

// The separator belongs to the enclosing level, so it is written before the new level is pushed.
void TextWriter::Open(char bracket, bool object) {
    BeforeValue();
    out_ += bracket;
    levels_.push_back({object, true});
}

// Needs an open level, so each End call must match an earlier Begin call. The level is popped
// before the line break so that the bracket lines up with the line that opened it; an empty level
// closes on the same line, as {} or [].
void TextWriter::Close(char bracket) {
    bool empty = levels_.back().first;
    levels_.pop_back();
    if (indented_ && !empty) Newline(levels_.size());
    out_ += bracket;
}

void TextWriter::BeginObject() { Open('{', true); }
void TextWriter::EndObject() { Close('}'); }
void TextWriter::BeginArray() { Open('[', false); }
void TextWriter::EndArray() { Close(']'); }

// Call only directly inside an object, and follow it with exactly one value. Indented,
// BeginObject, Key("a"), Integer(1), EndObject gives "{", then "a": 1 on its own line two spaces
// in, then "}" on the next.
void TextWriter::Key(std::string_view name) {
    Separate(levels_.back());
    Quoted(name);
    out_ += indented_ ? ": " : ":";
}

void TextWriter::Null() {
    BeforeValue();
    out_ += "null";
}

void TextWriter::Bool(bool value) {
    BeforeValue();
    out_ += value ? "true" : "false";
}

template <class I>
void TextWriter::Number(I value) {
    BeforeValue();
    // The longest 64-bit values, signed or unsigned, take 20 characters, so to_chars always has
    // room. It writes no terminator, hence the append by range.
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out_.append(buffer, result.ptr);
}

void TextWriter::Integer(std::int64_t value) { Number(value); }
void TextWriter::Unsigned(std::uint64_t value) { Number(value); }

void TextWriter::String(std::string_view value) {
    BeforeValue();
    Quoted(value);
}

void TextWriter::Quoted(std::string_view text) {
    // Printable ASCII without quote or backslash is written as it stands; anything else (escapes,
    // UTF-8 to check and mend) the way the serialiser writes it.
    for (char c : text) {
        // Plain char may be signed; without the cast, bytes from 0x80 up could compare as negative
        // and be taken for control characters.
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u >= 0x80 || c == '"' || c == '\\') {
            // The scan writes nothing until it has passed the whole text, so switching to the
            // serialiser here leaves no half-written string behind.
            serializer_->serializer.dump(Json(text), false, false, 2, 0);
            return;
        }
    }
    out_ += '"';
    out_ += text;
    out_ += '"';
}

void TextWriter::Value(const Json& value) {
    BeforeValue();
    // The last argument is the current indentation: with two levels open it is 4, so the tree's
    // entries start at column 6 and its closing bracket at 4, in line with the rest.
    serializer_->serializer.dump(value, indented_, false, 2, static_cast<unsigned int>(levels_.size() * 2));
}

std::string Dump(const Json& json, bool indented) {
    // An indent of -1 selects nlohmann's compact form, without line breaks.
    return json.dump(indented ? 2 : -1, ' ', false, Json::error_handler_t::replace);
}

namespace detail {

void RethrowAsFormat(const nlohmann::json::exception& e) { throw FormatException(e.what()); }

namespace {

constexpr std::size_t kQuoteLimit = 80;

// The compact text of a value, stopping once it is longer than the limit: a deep or large value is
// never written out whole. Each level writes a bracket before it goes down one, so the recursion
// is no deeper than the limit.
void AppendCut(const Json& value, std::string& out) {
    // The limit is tested before appending, so the text may overshoot it; ThrowConvert trims the
    // excess.
    if (out.size() > kQuoteLimit) return;
    if (value.is_array()) {
        out += '[';
        bool first = true;
        for (const auto& item : value) {
            // Returning without the closing bracket does no harm, because text past the limit
            // loses its end anyway.
            if (out.size() > kQuoteLimit) return;
            if (!first) out += ',';
            first = false;
            AppendCut(item, out);
        }
        out += ']';
    } else if (value.is_object()) {
        out += '{';
        bool first = true;
        for (const auto& [key, item] : value.items()) {
            if (out.size() > kQuoteLimit) return;
            if (!first) out += ',';
            first = false;
            // The key is cut before it is escaped, so a huge key is never processed whole. A cut
            // through a multi-byte character leaves invalid UTF-8, which the replace handler mends
            // instead of throwing.
            out += Json(key.substr(0, kQuoteLimit)).dump(-1, ' ', false, Json::error_handler_t::replace);
            out += ':';
            AppendCut(item, out);
        }
        out += '}';
    } else if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        out += Json(text.substr(0, kQuoteLimit)).dump(-1, ' ', false, Json::error_handler_t::replace);
    } else {
        out += value.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
}

}  // namespace

void ThrowConvert(const Json& value, std::string_view typeName) {
    std::string text;
    AppendCut(value, text);
    // Keeps 77 bytes and adds three dots, 80 in all; a text of exactly 80 bytes stays whole.
    if (text.size() > kQuoteLimit) text = text.substr(0, kQuoteLimit - 3) + "...";
    throw FormatException("Error converting value " + text + " to type '" + std::string(typeName) + "'.");
}

void ThrowUnregistered(const std::type_info& runtime, const Type& declared) {
    throw InvalidOperationException("Type " + sys::detail::Demangle(runtime.name()) + " (a " + declared.FullName() +
                                    ") is not registered; register it with SYS_REGISTER_TYPE or sys::RegisterTypes.");
}

// The first rule that applies decides: asset form takes every member, a resolver replaces the
// attribute rules entirely, and the attributes count only when neither is set.
bool IsSerialised(const Member& member, const Options& options) {
    if (options.assetForm) return true;
    if (options.resolver) return options.resolver->IsSerialised(member, options);
    return IsSerialisedByAttributes(member, options);
}

// An include mark is tested first and therefore wins over an ignore mark, an opt-in type and
// non-public access. A public member without marks is kept, unless its declaring type is opt-in.
bool IsSerialisedByAttributes(const Member& member, const Options& options) {
    if (member.HasInclude()) return true;
    if (member.HasIgnore() || member.DeclaringType().IsOptIn()) return false;
    return member.IsPublic() || options.includeNonPublic;
}

// The result is remembered only on success, so a type with a bad member throws again at every use.
void CheckContract(const Type& type) {
    if (type.JsonContractChecked()) return;
    for (const Member& m : type.Members()) {
        if (m.HasEnumAsString() && !(m.IsEnumeration() && m.CanConvertEnumName())) {
            throw InvalidOperationException("Cannot convert: " + (m.SerialiseName() ? *m.SerialiseName() : m.Name()) +
                                            ": with StringEnumConverter");
        }
    }
    type.SetJsonContractChecked();
}

void WriteObject(const Type& type, const void* object, Json& out, const Context& context, bool withTypeMember) {
    CheckContract(type);
    // Replaces whatever out held and makes room for the largest possible number of entries;
    // filtered members simply leave space unused.
    MakeObject(out, type.Members().size() + (withTypeMember ? 1 : 0));
    // Inserted before the members, so it comes first in the ordered tree.
    if (withTypeMember) out[std::string(TypeMemberName)] = type.QualifiedName();
    Context nested = context.Nested();
    for (const Member& m : type.Members()) {
        if (!IsSerialised(m, context.options) || !m.ShouldSerialize(object)) continue;
        // Two members with the same serialised name reach the same entry, so the later one writes
        // over it.
        m.WriteJson(object, out[m.SerialisedName()], nested);
    }
}

void WriteObjectText(const Type& type, const void* object, TextWriter& out, const Context& context, bool withTypeMember) {
    CheckContract(type);
    // Streaming would write a clashing name twice. Building the tree first gives one entry per
    // name, the same result as WriteObject.
    if (type.HasJsonNameClash()) {
        Json tree;
        WriteObject(type, object, tree, context, withTypeMember);
        out.Value(tree);
        return;
    }
    out.BeginObject();
    if (withTypeMember) {
        out.Key(TypeMemberName);
        out.String(type.QualifiedName());
    }
    Context nested = context.Nested();
    for (const Member& m : type.Members()) {
        // ShouldSerialize is asked only about members that pass the filter, and before the key is
        // written, since a key must not be left without a value.
        if (!IsSerialised(m, context.options) || !m.ShouldSerialize(object)) continue;
        out.Key(m.SerialisedName());
        m.WriteText(object, out, nested);
    }
    out.EndObject();
}

// Fills an existing object: names missing from the input leave their members unchanged, and names
// that match no member are ignored. If a member's read throws, the members read before it keep
// their new values.
void ReadObject(const Type& type, void* object, const Json& in, const Context& context) {
    if (!in.is_object()) ThrowConvert(in, type.FullName());
    CheckContract(type);
    Context nested = context.Nested();
    for (const Member& m : type.Members()) {
        if (!m.CanWrite() || !IsSerialised(m, context.options)) continue;
        auto it = in.find(m.SerialisedName());
        if (it == in.end()) continue;
        m.ReadJson(object, *it, nested);
    }
}

// Gives the effect of writing and reading back without building a tree, so a member must pass the
// tests of both directions: writable, serialised and wanted by ShouldSerialize. Both pointers must
// refer to objects of the given type.
void CopyObject(const Type& type, const void* from, void* to, const Context& context) {
    if (type.HasJsonNameClash()) {
        // The tree decides which of the clashing members' values each reads.
        Json stored;
        WriteObject(type, from, stored, context, false);
        ReadObject(type, to, stored, context);
        return;
    }
    // The branch above needs no check of its own, as WriteObject and ReadObject each make it.
    CheckContract(type);
    Context nested = context.Nested();
    for (const Member& m : type.Members()) {
        if (!m.CanWrite() || !IsSerialised(m, context.options) || !m.ShouldSerialize(from)) continue;
        m.CopyValue(from, to, nested);
    }
}

// Falls back to the declared type when type handling is off, when the input is not an object, or
// when it has no type member.
const Type& ResolveReadType(const Json& in, const Type& declared, const Context& context) {
    if (!context.options.typeHandling || !in.is_object()) return declared;
    static const std::string typeMember(TypeMemberName);
    auto it = in.find(typeMember);
    if (it == in.end()) return declared;
    const Type& named = NamedType(*it);
    // The input chooses the class here, so being registered is not enough: the declared type must
    // be able to hold it.
    if (!declared.IsAssignableFrom(named)) {
        throw InvalidOperationException("Type specified in JSON '" + it->get<std::string>() +
                                        "' is not compatible with '" + declared.QualifiedName() + "'.");
    }
    return named;
}

// Null means that no class was named, and Converter<Any> then keeps the object as plain JSON. A
// class that was named but is not allowed throws.
const Type* ResolveUntypedReadType(const Json& in, const Context& context) {
    if (!context.options.typeHandling || !in.is_object()) return nullptr;
    static const std::string typeMember(TypeMemberName);
    auto it = in.find(typeMember);
    if (it == in.end()) return nullptr;
    const Type& named = NamedType(*it);
    // With no declared type to test against, the listed bases set the bounds. Null entries are
    // skipped, and an empty list refuses every named class.
    for (const Type* base : context.options.untypedBases) {
        if (base && base->IsAssignableFrom(named)) return &named;
    }
    throw InvalidOperationException("Type specified in JSON '" + it->get<std::string>() +
                                    "' is not allowed for an untyped value.");
}

std::shared_ptr<void> CreateForRead(const Type& type) { return type.CreateInstance(); }

namespace {

// Call only with a value that is not finite; a positive finite one would come out as "Infinity".
// Texts are used because JSON has no number for these values.
Json NonFiniteValue(double value) {
    if (std::isnan(value)) return "NaN";
    return value > 0 ? "Infinity" : "-Infinity";
}

// The largest double that still rounds to a finite float: half a unit above the largest float.
constexpr double kFloatRoundingLimit = 0x1.ffffffp127;

}  // namespace

Json FloatValue(float value) {
    if (!std::isfinite(value)) return NonFiniteValue(value);
    // The shortest text that gives the float back, so 0.1f is written as 0.1.
    char buffer[32];
    // Without a precision, to_chars gives the shortest text that reads back as the same float.
    // Widening 0.1f directly would give about 0.10000000149; going through "0.1" gives the double
    // nearest 0.1. The terminator is added because strtod needs one.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    *result.ptr = '\0';
    return std::strtod(buffer, nullptr);
}

void MakeObject(Json& out, std::size_t members) {
    out = Json::object();
    out.get_ref<Json::object_t&>().reserve(members);
}

Json DoubleValue(double value) { return std::isfinite(value) ? Json(value) : NonFiniteValue(value); }

// Accepts numbers and the three texts that NonFiniteValue writes, in exactly that spelling. Other
// texts are refused, even one such as "1.5".
double ReadDouble(const Json& in, std::string_view typeName) {
    if (in.is_number()) return in.get<double>();
    if (in.is_string()) {
        const auto& text = in.get_ref<const std::string&>();
        if (text == "NaN") return std::numeric_limits<double>::quiet_NaN();
        if (text == "Infinity") return std::numeric_limits<double>::infinity();
        if (text == "-Infinity") return -std::numeric_limits<double>::infinity();
    }
    ThrowConvert(in, typeName);
}

float ReadFloat(const Json& in, std::string_view typeName) {
    double value = ReadDouble(in, typeName);
    // NaN and the infinities leave here, because the range test below would refuse them.
    if (!std::isfinite(value)) return static_cast<float>(value);
    // The comparison is strict because a value exactly at the limit rounds to infinity. So
    // 3.4028235e38 is accepted and 1e39 is refused. Casting an out-of-range double without this
    // test would be undefined or give infinity.
    if (!(std::fabs(value) < kFloatRoundingLimit)) ThrowConvert(in, typeName);
    return static_cast<float>(value);
}

}  // namespace detail

void Converter<Any>::Read(const Json& in, Any& value, const Context& c) {
    switch (in.type()) {
    case Json::value_t::null:
        value = Any();
        return;
    case Json::value_t::boolean:
        value = Any(in.get<bool>());
        return;
    case Json::value_t::number_integer:
        value = Any(in.get<std::int64_t>());
        return;
    case Json::value_t::number_unsigned: {
        auto u = in.get<std::uint64_t>();
        // Integers are stored as signed 64-bit in either case. 9223372036854775807 fits; one more
        // would turn negative in the cast, so it is refused.
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            detail::ThrowConvert(in, "System.Int64");
        }
        value = Any(static_cast<std::int64_t>(u));
        return;
    }
    case Json::value_t::number_float:
        value = Any(in.get<double>());
        return;
    case Json::value_t::string:
        value = Any(in.get<std::string>());
        return;
    case Json::value_t::object:
        // The new object is filled before value is assigned, so a failed read leaves value as it
        // was.
        if (const Type* type = detail::ResolveUntypedReadType(in, c)) {
            std::shared_ptr<void> object = detail::CreateForRead(*type);
            detail::ReadObject(*type, object.get(), in, c);
            value = Any::FromObject(std::move(object), *type);
            return;
        }
        value = Any(Json(in));
        return;
    default:
        // Arrays arrive here and are kept as a copy of their JSON, like objects that name no
        // class.
        value = Any(Json(in));
        return;
    }
}

}  // namespace sys::json

namespace sys {

namespace detail {
std::string LowerInvariant(std::string text) {
    // The cast to unsigned char is required because tolower is undefined for negative values other
    // than EOF. Works byte by byte, so the length never changes.
    for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return text;
}
}  // namespace detail

// An empty value becomes null, a registered object is written member by member, and anything else
// goes through its stored write operation. The type member is left out at the root even when type
// handling is on.
void Any::WriteJson(nlohmann::ordered_json& out, const json::Context& context) const {
    if (!ops_) {
        out = nullptr;
    } else if (objectType_) {
        // Declared as an untyped value, so an object always differs from its declared type.
        json::detail::WriteObject(*objectType_, object_.get(), out, context,
                                  context.options.typeHandling && !context.root);
    } else {
        ops_->write(value_, out, context);
    }
}

void Any::WriteText(json::TextWriter& out, const json::Context& context) const {
    if (!ops_) {
        out.Null();
    } else if (objectType_) {
        json::detail::WriteObjectText(*objectType_, object_.get(), out, context,
                                      context.options.typeHandling && !context.root);
    } else {
        // The stored operation can only fill a tree, so one is built and then written at the
        // writer's current position and indentation.
        nlohmann::ordered_json tree;
        ops_->write(value_, tree, context);
        out.Value(tree);
    }
}

}  // namespace sys
