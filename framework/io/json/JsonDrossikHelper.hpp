#pragma once
// The one place where the framework turns objects into JSON text and back. It fixes the settings
// that every stored format depends on: type names ("objectTypeJsonParser", only where a value's
// run-time class differs from its member's declared type, honoured anywhere in its object),
// non-public members, indentation, and which members are written under which names (the
// serialisation attributes of the type registry, applied by the contract resolver).
//
//     std::string text = JsonDrossikHelper::SerialiseObject(profile, false, true, false);
//     auto back = JsonDrossikHelper::DeserialiseObject<std::shared_ptr<Profile>>(text, false, true);
//
// Only registered classes are created from input, and only those that derive from the declared
// type. Errors of the JSON layer (malformed text, an unknown or unfit type name, a value that does
// not fit its member) pass to the caller unchanged. No state is shared between calls: every call
// builds its own settings and resolver, so worker threads and the main thread do not interfere.
#include <concepts>
#include <memory>
#include <string>
#include <string_view>

#include "engine/lang/enum.hpp"
#include "engine/lang/json.hpp"
#include "engine/lang/types.hpp"
#include "framework/collections/generic/HashSet.hpp"

namespace Quorvale::Json {

// The helper as an object, for components that save themselves and are given it.
class IJsonHelperObject {
public:
    virtual ~IJsonHelperObject() = default;
    // The value is an object reference (a std::shared_ptr to a described class) or a plain value.
    virtual std::string SerialiseObject(const sys::Any& value, bool includePrivateVariables, bool useTypeHandling,
                                        bool indented) const = 0;
    // A new object of the registered class type (or, with type names, of a registered class
    // derived from it that the text names).
    virtual sys::Any DeserialiseObject(std::string_view text, const sys::Type& type, bool includePrivateVariables,
                                       bool useTypeHandling) const = 0;

    template <class TObject>
        requires sys::Described<TObject>
    std::shared_ptr<TObject> DeserialiseObject(std::string_view text, bool includePrivateVariables,
                                               bool useTypeHandling) const {
        return DeserialiseObject(text, sys::TypeOf<TObject>(), includePrivateVariables, useTypeHandling)
            .template Get<std::shared_ptr<TObject>>();
    }
};

class JsonDrossikHelper {
public:
    class CustomContractResolver;
    class ScriptableObjectContractResolver;
    class StringEnumerationConverter;
    class JsonDrossikHelperObject;

    // What one call uses: the JSON layer's options and the resolver they point at.
    struct JsonSerializerSettings {
        sys::json::Options options;
        std::shared_ptr<CustomContractResolver> contractResolver;
    };

    template <class TContractResolver>
    static JsonSerializerSettings CreateJsonSerializerSettings(bool includePrivateVariables, bool useTypeHandling);

    template <class T>
    static std::string SerialiseObject(const T& value, bool includePrivateVariables, bool useTypeHandling, bool indented) {
        return SerialiseObject<CustomContractResolver>(value, includePrivateVariables, useTypeHandling, indented);
    }
    template <class TContractResolver, class T>
        requires std::derived_from<TContractResolver, CustomContractResolver>
    static std::string SerialiseObject(const T& value, bool includePrivateVariables, bool useTypeHandling, bool indented) {
        JsonSerializerSettings settings =
            CreateJsonSerializerSettings<TContractResolver>(includePrivateVariables, useTypeHandling);
        settings.options.indented = indented;
        return sys::json::ToText(value, settings.options);
    }

    // TObject: a std::shared_ptr to a described class (a new object; null for "null"), a
    // described class by value, or any other value the JSON layer reads.
    template <class TObject>
    static TObject DeserialiseObject(std::string_view text, bool includePrivateVariables, bool useTypeHandling) {
        return DeserialiseObject<TObject, CustomContractResolver>(text, includePrivateVariables, useTypeHandling);
    }
    template <class TObject, class TContractResolver>
        requires std::derived_from<TContractResolver, CustomContractResolver>
    static TObject DeserialiseObject(std::string_view text, bool includePrivateVariables, bool useTypeHandling) {
        JsonSerializerSettings settings =
            CreateJsonSerializerSettings<TContractResolver>(includePrivateVariables, useTypeHandling);
        return sys::json::FromText<TObject>(text, settings.options);
    }
};

// Applies the serialisation attributes: an included member (include, name, enumeration as text)
// takes part whatever its visibility; otherwise a member that is ignored, that a hook ignores or
// that an opt-in class declares does not; otherwise the default rule (public members, and
// non-public ones when asked).
class JsonDrossikHelper::CustomContractResolver : public sys::json::MemberResolver {
public:
    bool IsSerialised(const sys::Member& member, const sys::json::Options& options) const final;

    // The opt-in classes met so far by this resolver.
    mutable Collections::Generic::HashSet<const sys::Type*> optInSet;

protected:
    // Called for every class whose members are resolved (once per class and resolver).
    virtual void CreateObjectContract(const sys::Type& type) const;
    // The member carries the include attribute or one derived from it.
    virtual bool ForceSerialisation(const sys::Member& member) const { return member.HasInclude(); }
    virtual bool ForceIncludeProperty(const sys::Member&) const { return false; }
    virtual bool ForceIgnoreProperty(const sys::Member&) const { return false; }

private:
    mutable Collections::Generic::HashSet<const sys::Type*> contracts;
};

// For the framework's data assets: the engine object's own "name" and "hideFlags" stay out.
class JsonDrossikHelper::ScriptableObjectContractResolver : public CustomContractResolver {
protected:
    bool ForceIgnoreProperty(const sys::Member& member) const override;
};

// Enumeration values as their names (lower case when asked); a value without a name as its
// number. Members marked to be written as text use the same form.
class JsonDrossikHelper::StringEnumerationConverter {
public:
    explicit StringEnumerationConverter(bool lowerCase = false) : lowerCase(lowerCase) {}

    template <class E>
        requires sys::ReflectedEnum<E>
    sys::json::Json Write(E value) const {
        sys::json::Json out;
        sys::detail::WriteEnumName(value, out, lowerCase);
        return out;
    }
    // Names in any case, or numbers; a FormatException otherwise.
    template <class E>
        requires sys::ReflectedEnum<E>
    E Read(const sys::json::Json& in) const {
        E value{};
        sys::detail::ReadEnumName(in, value);
        return value;
    }

    bool lowerCase;
};

class JsonDrossikHelper::JsonDrossikHelperObject : public IJsonHelperObject {
public:
    std::string SerialiseObject(const sys::Any& value, bool includePrivateVariables, bool useTypeHandling,
                                bool indented) const override;
    sys::Any DeserialiseObject(std::string_view text, const sys::Type& type, bool includePrivateVariables,
                               bool useTypeHandling) const override;
    using IJsonHelperObject::DeserialiseObject;
};

template <class TContractResolver>
JsonDrossikHelper::JsonSerializerSettings JsonDrossikHelper::CreateJsonSerializerSettings(bool includePrivateVariables,
                                                                                          bool useTypeHandling) {
    static_assert(std::derived_from<TContractResolver, CustomContractResolver>,
                  "a contract resolver derives from CustomContractResolver");
    JsonSerializerSettings settings;
    settings.options.typeHandling = useTypeHandling;
    settings.options.includeNonPublic = includePrivateVariables;
    settings.contractResolver = std::make_shared<TContractResolver>();
    settings.options.resolver = settings.contractResolver.get();
    return settings;
}

}  // namespace Quorvale::Json
