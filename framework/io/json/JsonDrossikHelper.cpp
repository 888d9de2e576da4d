/*
 * Decides which members of a class take part in JSON, and reads objects whose type is known only
 * at run time. The resolver is asked about one member at a time and registers the declaring class
 * on first sight, so the opt-in set is filled before it is consulted. Reading runs through
 * parsing, a null check, type resolution, creation and filling, and hands the object back in a
 * sys::Any.
 */
#include "framework/io/json/JsonDrossikHelper.hpp"

namespace Quorvale::Json {

bool JsonDrossikHelper::CustomContractResolver::IsSerialised(const sys::Member& member,
                                                             const sys::json::Options& options) const {
    const sys::Type& declaring = member.DeclaringType();
    // Must come before the optInSet test below, since CreateObjectContract is what fills that set.
    if (contracts.Add(&declaring)) CreateObjectContract(declaring);
    // Inclusion is tested before exclusion, so a member that is both included and ignored is
    // written, and a member of an opt-in class gets through only here.
    if (ForceSerialisation(member) || ForceIncludeProperty(member)) return true;
    if (member.HasIgnore() || ForceIgnoreProperty(member) || optInSet.Contains(&declaring)) return false;
    return member.IsPublic() || options.includeNonPublic;
}

void JsonDrossikHelper::CustomContractResolver::CreateObjectContract(const sys::Type& type) const {
    if (type.IsOptIn()) optInSet.Add(&type);
}

bool JsonDrossikHelper::ScriptableObjectContractResolver::ForceIgnoreProperty(const sys::Member& member) const {
    // Compares the name used in the JSON; a force-included member with one of these names is still
    // written, because this hook is asked later.
    const std::string& name = member.SerialisedName();
    return name == "name" || name == "hideFlags";
}

std::string JsonDrossikHelper::JsonDrossikHelperObject::SerialiseObject(const sys::Any& value,
                                                                         bool includePrivateVariables,
                                                                         bool useTypeHandling, bool indented) const {
    return JsonDrossikHelper::SerialiseObject(value, includePrivateVariables, useTypeHandling, indented);
}

sys::Any JsonDrossikHelper::JsonDrossikHelperObject::DeserialiseObject(std::string_view text, const sys::Type& type,
                                                                        bool includePrivateVariables,
                                                                        bool useTypeHandling) const {
    // The options hold a plain pointer to the resolver that settings owns, so settings has to
    // outlive the context.
    JsonSerializerSettings settings =
        CreateJsonSerializerSettings<CustomContractResolver>(includePrivateVariables, useTypeHandling);
    sys::json::Json in = sys::json::Parse(text);
    // Comes before the class check, so a JSON null gives an empty Any whatever the type.
    if (in.is_null()) return sys::Any();
    sys::json::Context context{settings.options, true};
    try {
        if (!type.IsClass()) sys::json::detail::ThrowConvert(in, type.FullName());
        if (!in.is_object()) sys::json::detail::ThrowConvert(in, type.FullName());
        // The object is created, filled and wrapped as this type, which may be derived from the
        // requested one.
        const sys::Type& actual = sys::json::detail::ResolveReadType(in, type, context);
        std::shared_ptr<void> object = sys::json::detail::CreateForRead(actual);
        sys::json::detail::ReadObject(actual, object.get(), in, context);
        return sys::Any::FromObject(std::move(object), actual);
    } catch (const nlohmann::json::exception& e) {
        sys::json::detail::RethrowAsFormat(e);
    }
}

}  // namespace Quorvale::Json
