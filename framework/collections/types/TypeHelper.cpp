#include "framework/collections/types/TypeHelper.hpp"

#include <fstream>
#include <map>
#include <mutex>
#include <typeindex>

#include "engine/lang/errors.hpp"
#include "engine/lang/json.hpp"
#include "framework/collections/generic/Dictionary.hpp"

namespace Quorvale {
namespace {

bool HasExtra(BindingFlags extra, BindingFlags flag) {
    return (static_cast<std::uint32_t>(extra) & static_cast<std::uint32_t>(flag)) != 0;
}

std::vector<const sys::Member*> SerialisableMembers(const sys::Type& type, sys::MemberKind kind, BindingFlags extra) {
    std::vector<const sys::Member*> result;
    const bool nonPublicToo = HasExtra(extra, BindingFlags::NonPublic);
    for (const sys::Member& m : type.Members()) {
        if (m.Kind() != kind || !(m.IsPublic() || nonPublicToo)) continue;
        if (type.IsOptIn() ? m.HasInclude() : !m.HasIgnore()) result.push_back(&m);
    }
    for (const sys::Member& m : type.Members()) {
        if (m.Kind() == kind && !m.IsPublic() && m.HasInclude()) result.push_back(&m);
    }
    return result;
}

// A traced process: "TracerPid:" is not 0 in the process status.
bool TracerAttached() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("TracerPid:", 0) == 0) return std::stol(line.substr(10)) != 0;
    }
    return false;
}

// Cycles of objects that list each other end here instead of exhausting the stack.
constexpr int MaxDepth = 16;
thread_local int depth = 0;

struct DepthScope {
    DepthScope() { ++depth; }
    ~DepthScope() { --depth; }
};

std::string JsonText(const sys::json::Json& j) {
    switch (j.type()) {
        case sys::json::Json::value_t::null: return {};
        case sys::json::Json::value_t::string: return "'" + j.get<std::string>() + "'";
        case sys::json::Json::value_t::boolean: return j.get<bool>() ? "True" : "False";
        case sys::json::Json::value_t::number_integer: return std::to_string(j.get<std::int64_t>());
        case sys::json::Json::value_t::number_unsigned: return std::to_string(j.get<std::uint64_t>());
        case sys::json::Json::value_t::number_float: return sys::ToString(j.get<double>());
        case sys::json::Json::value_t::array: {
            std::string out = "[";
            bool first = true;
            for (const auto& e : j) {
                if (!first) out += ", ";
                first = false;
                out += JsonText(e);
            }
            return out + "]";
        }
        case sys::json::Json::value_t::object: {
            std::string out = "[";
            bool first = true;
            for (const auto& [key, value] : j.items()) {
                if (!first) out += ", ";
                first = false;
                out += key + ": " + JsonText(value);
            }
            return out + "]";
        }
        default: return {};
    }
}

// A member's value as the debug text writes it. Values the box can name directly are written
// from it; containers and nested values go through the member's JSON form.
std::string MemberValueText(const sys::Member& member, const void* object) {
    if (member.IsEnumeration()) {
        sys::json::Options options;
        sys::json::Json j;
        member.WriteJson(object, j, sys::json::Context{options, false});
        if (j.is_number_integer() || j.is_number_unsigned()) {
            if (const sys::EnumInfo* info = sys::EnumInfo::Find(member.ValueType())) return info->ToString(j.get<std::int64_t>());
        }
        return JsonText(j);
    }
    const sys::Any value = member.GetValue(object);
    if (!value.HasValue()) return {};
    if (value.IsObject()) return TypeHelper::GetDebugString(*value.RegisteredType(), value.ObjectPointer().get());
    if (const auto* text = value.GetIf<std::string>()) return "'" + *text + "'";
    if (const auto* v = value.GetIf<bool>()) return sys::ToString(*v);
    if (const auto* v = value.GetIf<std::int8_t>()) return sys::ToString(*v);
    if (const auto* v = value.GetIf<std::uint8_t>()) return sys::ToString(*v);
    if (const auto* v = value.GetIf<std::int16_t>()) return sys::ToString(*v);
    if (const auto* v = value.GetIf<std::uint16_t>()) return sys::ToString(*v);
    if (const auto* v = value.GetIf<std::int32_t>()) return sys::ToString(*v);
    if (const auto* v = value.GetIf<std::uint32_t>()) return sys::ToString(*v);
    if (const auto* v = value.GetIf<std::int64_t>()) return sys::ToString(*v);
    if (const auto* v = value.GetIf<std::uint64_t>()) return sys::ToString(*v);
    if (const auto* v = value.GetIf<float>()) return sys::ToString(*v);
    if (const auto* v = value.GetIf<double>()) return sys::ToString(*v);
    sys::json::Options options;
    sys::json::Json j;
    member.WriteJson(object, j, sys::json::Context{options, false});
    return JsonText(j);
}

struct Constructor {
    std::size_t arity;
    bool (*accepts)(const std::vector<sys::Any>&);
    std::shared_ptr<void> (*make)(const std::vector<sys::Any>&);
};

struct Constructors {
    std::mutex mutex;
    std::map<std::type_index, std::vector<Constructor>> byType;
};

Constructors& AllConstructors() {
    static Constructors constructors;
    return constructors;
}

}  // namespace

std::vector<const sys::Member*> TypeExtensions::GetSerialisableProperties(const sys::Type& type, BindingFlags extra) {
    return SerialisableMembers(type, sys::MemberKind::Property, extra);
}

std::vector<const sys::Member*> TypeExtensions::GetSerialisableFields(const sys::Type& type, BindingFlags extra) {
    return SerialisableMembers(type, sys::MemberKind::Field, extra);
}

bool TypeHelper::IsDebuggerAttached() {
    if (isDebuggerAttached) return isDebuggerAttached();
    static const bool attached = TracerAttached();
    return attached;
}

std::string TypeHelper::ShortName(std::string_view name) {
    name = name.substr(0, name.find('<'));
    const auto colons = name.rfind("::");
    if (colons != std::string_view::npos) name = name.substr(colons + 2);
    const auto cut = name.find_last_of(".+");
    if (cut != std::string_view::npos) name = name.substr(cut + 1);
    return std::string(name);
}

std::string TypeHelper::GetDebugString(const sys::Type& type, const void* object) {
    if (serialisableDebugString.load(std::memory_order_relaxed)) return GetStringForSerialisableData(type, object);
    return "[" + type.Name() + "]";
}

std::string TypeHelper::GetStringForSerialisableData(const sys::Type& type, const void* object, BindingFlags extra) {
    if (IsDebuggerAttached()) return type.FullName();
    if (depth >= MaxDepth) return "[" + type.Name() + "]";
    DepthScope scope;
    // By name: a later member of the same name replaces the earlier value in its place.
    Collections::Generic::Dictionary<std::string, std::string> valuesByName;
    auto collect = [&](const std::vector<const sys::Member*>& members) {
        for (const sys::Member* m : members) {
            std::string text;
            try {
                text = MemberValueText(*m, object);
            } catch (...) {
                text = "???";
            }
            valuesByName.SetItem(m->Name(), text);
        }
    };
    collect(TypeExtensions::GetSerialisableProperties(type, extra));
    collect(TypeExtensions::GetSerialisableFields(type, extra));
    std::string out = "[" + type.Name();
    bool first = true;
    for (const auto& entry : valuesByName) {
        out += first ? ": " : ", ";
        first = false;
        out += entry.Key + "=" + entry.Value;
    }
    return out + "]";
}

// ---- making objects -----------------------------------------------------------------------------

void TypeHelper::AddConstructor(const sys::Type& type, std::size_t arity, Acceptor accepts, Maker make) {
    auto& all = AllConstructors();
    std::lock_guard lock(all.mutex);
    all.byType[type.CppType()].push_back({arity, accepts, make});
}

sys::Any TypeHelper::InvokeConstructor(const sys::Type& type) {
    if (type.IsAbstract()) {
        throw sys::InvalidOperationException("Cannot create an abstract class '" + type.FullName() + "'.");
    }
    return sys::Any::FromObject(type.CreateInstance(), type);
}

sys::Any TypeHelper::InvokeConstructor(const sys::Type& type, const std::vector<sys::Any>& arguments) {
    if (arguments.empty()) return InvokeConstructor(type);
    if (type.IsAbstract()) {
        throw sys::InvalidOperationException("Cannot create an abstract class '" + type.FullName() + "'.");
    }
    Maker make = nullptr;
    {
        auto& all = AllConstructors();
        std::lock_guard lock(all.mutex);
        auto it = all.byType.find(type.CppType());
        if (it != all.byType.end()) {
            for (const Constructor& c : it->second) {
                if (c.arity == arguments.size() && c.accepts(arguments)) {
                    make = c.make;
                    break;
                }
            }
        }
    }
    if (!make) throw sys::InvalidOperationException("Constructor on type '" + type.FullName() + "' not found.");
    return sys::Any::FromObject(make(arguments), type);
}

sys::Any TypeHelper::InvokeConstructor(std::string_view className) {
    return InvokeConstructor(sys::TypeRegistry::Instance().GetByName(className));
}

sys::Any TypeHelper::InvokeConstructor(std::string_view className, const std::vector<sys::Any>& arguments) {
    return InvokeConstructor(sys::TypeRegistry::Instance().GetByName(className), arguments);
}

}  // namespace Quorvale
