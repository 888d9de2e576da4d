/*
 * Converts vectors, quaternions, colours, rectangles and bounds to and from Json, and copies them.
 * A shared template walks a list that pairs each JSON key with a pointer to a float member, and a
 * macro builds one Converter specialisation per type from such a list, so writing, reading and
 * copying agree on the members. Bounds has its own Converter that hands its two vectors to the
 * Vector3 one, which therefore has to be specialised earlier in the file.
 */
#pragma once
// JSON forms of the maths value types: objects of their named float members ({"x": 1, "y": 2, "z": 3}),
// the way scene files and data sheets write them. A missing member reads as 0.
#include <initializer_list>
#include <string_view>
#include <utility>

#include "engine/lang/json.hpp"
#include "engine/lang/maths.hpp"

namespace sys::json {

namespace detail {

template <class V>
struct FloatMembers {
    using Entry = std::pair<const char*, float V::*>;
    static void Write(const V& value, Json& out, std::initializer_list<Entry> members) {
        out = Json::object();
        for (const auto& [name, ptr] : members) out[name] = FloatValue(value.*ptr);
    }
    static void Read(const Json& in, V& value, std::string_view typeName, std::initializer_list<Entry> members) {
        if (!in.is_object()) ThrowConvert(in, typeName);
        // Members are gathered in a fresh value and assigned only at the end, so an exception from
        // ReadFloat partway leaves the caller's value as it was.
        V result{};
        for (const auto& [name, ptr] : members) {
            auto it = in.find(name);
            // An explicit null counts as missing: {"x": null, "y": 2} read as a Vector2 leaves x
            // at its default and sets y to 2.
            if (it == in.end() || it->is_null()) continue;
            result.*ptr = ReadFloat(*it, "System.Single");
        }
        value = result;
    }
    // Carries over the listed members only, each through CopyFloat; the separate result lets from
    // and to be the same object.
    static void Copy(const V& from, V& to, std::initializer_list<Entry> members) {
        V result{};
        for (const auto& [name, ptr] : members) result.*ptr = CopyFloat(from.*ptr);
        to = result;
    }
};

}  // namespace detail

// The list is variadic because the preprocessor splits arguments at commas inside braces;
// __VA_ARGS__ joins the pieces again. A float member left out of its type's list is not written,
// and Copy resets it to its default.
#define SYS_FLOAT_MEMBERS_CONVERTER(Type, TypeName, ...)                                            \
    template <>                                                                                    \
    struct Converter<Type> {                                                                       \
        static void Write(const Type& v, Json& out, const Context&) {                              \
            detail::FloatMembers<Type>::Write(v, out, {__VA_ARGS__});                              \
        }                                                                                          \
        static void Read(const Json& in, Type& v, const Context&) {                                \
            detail::FloatMembers<Type>::Read(in, v, TypeName, {__VA_ARGS__});                      \
        }                                                                                          \
        static void Copy(const Type& from, Type& to, const Context&) {                             \
            detail::FloatMembers<Type>::Copy(from, to, {__VA_ARGS__});                             \
        }                                                                                          \
    };

SYS_FLOAT_MEMBERS_CONVERTER(Vector2, "Vector2", {"x", &Vector2::x}, {"y", &Vector2::y})
SYS_FLOAT_MEMBERS_CONVERTER(Vector3, "Vector3", {"x", &Vector3::x}, {"y", &Vector3::y}, {"z", &Vector3::z})
SYS_FLOAT_MEMBERS_CONVERTER(Vector4, "Vector4", {"x", &Vector4::x}, {"y", &Vector4::y}, {"z", &Vector4::z},
                            {"w", &Vector4::w})
SYS_FLOAT_MEMBERS_CONVERTER(Quaternion, "Quaternion", {"x", &Quaternion::x}, {"y", &Quaternion::y},
                            {"z", &Quaternion::z}, {"w", &Quaternion::w})
SYS_FLOAT_MEMBERS_CONVERTER(Color, "Color", {"r", &Color::r}, {"g", &Color::g}, {"b", &Color::b},
                            {"a", &Color::a})
SYS_FLOAT_MEMBERS_CONVERTER(Rect, "Rect", {"x", &Rect::x}, {"y", &Rect::y}, {"width", &Rect::width},
                            {"height", &Rect::height})

#undef SYS_FLOAT_MEMBERS_CONVERTER

// Bounds are written as centre and size, as they are set in the editor.
template <>
struct Converter<Bounds> {
    static void Write(const Bounds& v, Json& out, const Context& c) {
        out = Json::object();
        Converter<Vector3>::Write(v.center, out["center"], c);
        // Size is twice the extents: extents (1, 2, 3) are written as size (2, 4, 6).
        Converter<Vector3>::Write(v.extents * 2.0f, out["size"], c);
    }
    static void Read(const Json& in, Bounds& v, const Context& c) {
        if (!in.is_object()) detail::ThrowConvert(in, "Bounds");
        Vector3 center{}, size{};
        // An absent key leaves the zero vector, but a null one goes to the Vector3 converter,
        // which rejects anything that is not an object.
        if (auto it = in.find("center"); it != in.end()) Converter<Vector3>::Read(*it, center, c);
        if (auto it = in.find("size"); it != in.end()) Converter<Vector3>::Read(*it, size, c);
        v = Bounds(center, size);
    }
};

}  // namespace sys::json
