#pragma once
// Making objects of classes known only at run time, and the debug text that many framework
// classes give as their text form. Both stand on the run-time type registry (engine/lang/types.hpp):
// a class takes part by describing itself there; the serialisation attributes are the member
// marks of that description (Include, Name, EnumAsString, Ignore, OptIn), so the JSON layer and
// the debug text read the same marks.
#include <atomic>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/lang/text.hpp"
#include "engine/lang/types.hpp"

namespace Quorvale {

// Extra member kinds for the searches below.
enum class BindingFlags : std::uint32_t { None = 0, NonPublic = 1 };

class TypeExtensions {
public:
    // The members the debug text lists: the public ones of the kind that are not ignored (in an
    // opt-in class only the public ones marked for inclusion), then the non-public ones marked for
    // inclusion. NonPublic widens the first search to non-public members.
    static std::vector<const sys::Member*> GetSerialisableProperties(const sys::Type& type,
                                                                     BindingFlags extra = BindingFlags::None);
    static std::vector<const sys::Member*> GetSerialisableFields(const sys::Type& type,
                                                                 BindingFlags extra = BindingFlags::None);
};

class TypeHelper {
public:
    // Switched by the user configuration; read by any thread that turns an object into text.
    static inline std::atomic<bool> serialisableDebugString{false};

    // While one is attached, the serialisable text is only the class's full name. The default
    // asks the system once (a tracer on the process); tests replace it.
    static inline std::function<bool()> isDebuggerAttached;
    static bool IsDebuggerAttached();

    // ---- making objects ------------------------------------------------------------------------

    // The public constructor without parameters, or the registered one whose parameters accept
    // the arguments. The result is a box holding the new object (take it out as any base).
    // No matching constructor or an abstract class: InvalidOperationException; an unknown class
    // name: ArgumentException. A failing constructor's own error reaches the caller unchanged.
    static sys::Any InvokeConstructor(const sys::Type& type);
    static sys::Any InvokeConstructor(const sys::Type& type, const std::vector<sys::Any>& arguments);
    static sys::Any InvokeConstructor(std::string_view className);
    static sys::Any InvokeConstructor(std::string_view className, const std::vector<sys::Any>& arguments);

    // The same, as a T; an object that is not a T is an InvalidCastException.
    template <class T>
    static std::shared_ptr<T> InvokeConstructor() {
        return InvokeConstructor(sys::TypeOf<T>()).template Get<std::shared_ptr<T>>();
    }
    template <class T>
    static std::shared_ptr<T> InvokeConstructor(const std::vector<sys::Any>& arguments) {
        return InvokeConstructor(sys::TypeOf<T>(), arguments).template Get<std::shared_ptr<T>>();
    }
    template <class T>
    static std::shared_ptr<T> InvokeConstructor(std::string_view className) {
        return InvokeConstructor(className).template Get<std::shared_ptr<T>>();
    }
    template <class T>
    static std::shared_ptr<T> InvokeConstructor(std::string_view className, const std::vector<sys::Any>& arguments) {
        return InvokeConstructor(className, arguments).template Get<std::shared_ptr<T>>();
    }

    // Makes a public constructor with parameters known (the registry itself only knows the one
    // without). A null object argument is accepted for a shared_ptr parameter.
    template <class T, class... Params>
    static void RegisterConstructor() {
        AddConstructor(sys::TypeOf<T>(), sizeof...(Params),
                       [](const std::vector<sys::Any>& args) { return Accepts<Params...>(args); },
                       [](const std::vector<sys::Any>& args) -> std::shared_ptr<void> {
                           return Construct<T, Params...>(args, std::index_sequence_for<Params...>{});
                       });
    }

    // ---- debug text ----------------------------------------------------------------------------

    // With serialisableDebugString on, GetStringForSerialisableData(value); otherwise "[" + the
    // class name without namespace + "]".
    template <class T>
    static std::string GetDebugString(const T& value) {
        if constexpr (IsSharedPtr<T>::value) {
            if (!value) return {};
            return GetDebugString(*value);
        } else if constexpr (sys::Described<T>) {
            auto [type, object] = sys::DynamicTypeOf<T>(value);
            if (type) return GetDebugString(*type, object);
            return GetDebugString(sys::TypeOf<T>(), &value);  // a derived class that is not registered
        } else {
            if (serialisableDebugString.load(std::memory_order_relaxed)) return GetStringForSerialisableData(value);
            return "[" + ShortName(sys::detail::CppTypeName<T>()) + "]";
        }
    }
    static std::string GetDebugString(const sys::Type& type, const void* object);

    // Text: quoted; a dictionary: "[key: value, ...]"; any other enumerable: "[a, b]"; an object
    // of a registered class: "[Name: member=value, ...]" (just "[Name]" without members).
    template <class T>
    static std::string GetStringForSerialisableData(const T& value, BindingFlags extra = BindingFlags::None) {
        if constexpr (IsSharedPtr<T>::value) {
            if (!value) return {};
            return GetStringForSerialisableData(*value, extra);
        } else if constexpr (sys::Described<T>) {
            auto [type, object] = sys::DynamicTypeOf<T>(value);
            if (type) return GetStringForSerialisableData(*type, object, extra);
            return GetStringForSerialisableData(sys::TypeOf<T>(), &value, extra);
        } else {
            if (IsDebuggerAttached()) return sys::detail::CppTypeName<T>();
            return ValueText(value);
        }
    }
    static std::string GetStringForSerialisableData(const sys::Type& type, const void* object,
                                                    BindingFlags extra = BindingFlags::None);

private:
    template <class T>
    struct IsSharedPtr : std::false_type {};
    template <class T>
    struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
    template <class T>
    struct IsOptional : std::false_type {};
    template <class T>
    struct IsOptional<std::optional<T>> : std::true_type {};

    template <class T>
    static constexpr bool IsText = std::is_convertible_v<const T&, std::string_view>;
    template <class T>
    static constexpr bool IsDictionary = requires { typename T::mapped_type; typename T::key_type; } &&
                                         std::ranges::range<const T>;
    template <class T>
    static constexpr bool IsEnumerable = std::ranges::range<const T> && !IsText<T>;

    static std::string ShortName(std::string_view name);
    static std::string Quote(std::string_view text) { return "'" + std::string(text) + "'"; }

    // One value as the debug text writes it: quoted text, dictionary, enumerable, or else its
    // own text form (a framework object's is its debug string). Absent values write nothing.
    template <class T>
    static std::string ValueText(const T& value) {
        if constexpr (IsText<T>) {
            return Quote(std::string_view(value));
        } else if constexpr (IsSharedPtr<T>::value || IsOptional<T>::value) {
            if (!value) return {};
            return ValueText(*value);
        } else if constexpr (IsDictionary<T>) {
            std::string out = "[";
            bool first = true;
            for (const auto& entry : value) {
                if (!first) out += ", ";
                first = false;
                if constexpr (requires { entry.Key; }) out += KeyText(entry.Key) + ": " + ValueText(entry.Value);
                else out += KeyText(entry.first) + ": " + ValueText(entry.second);
            }
            return out + "]";
        } else if constexpr (IsEnumerable<T>) {
            std::string out = "[";
            bool first = true;
            for (const auto& element : value) {
                if (!first) out += ", ";
                first = false;
                out += ValueText(element);
            }
            return out + "]";
        } else if constexpr (sys::Described<T>) {
            return GetDebugString(value);
        } else {
            return sys::ToString(value);
        }
    }
    template <class K>
    static std::string KeyText(const K& key) {
        if constexpr (IsSharedPtr<K>::value || IsOptional<K>::value) {
            if (!key) return {};
            return KeyText(*key);
        } else if constexpr (sys::Described<K>) {
            return GetDebugString(key);
        } else {
            return sys::ToString(key);
        }
    }

    using Acceptor = bool (*)(const std::vector<sys::Any>&);
    using Maker = std::shared_ptr<void> (*)(const std::vector<sys::Any>&);
    static void AddConstructor(const sys::Type& type, std::size_t arity, Acceptor accepts, Maker make);

    template <class P>
    static bool AcceptsOne(const sys::Any& argument) {
        using V = std::remove_cvref_t<P>;
        if constexpr (IsSharedPtr<V>::value) {
            if (!argument.HasValue()) return true;
        }
        return argument.template Is<V>();
    }
    template <class... Params>
    static bool Accepts(const std::vector<sys::Any>& args) {
        if (args.size() != sizeof...(Params)) return false;
        [[maybe_unused]] std::size_t i = 0;
        return (AcceptsOne<Params>(args[i++]) && ...);
    }
    template <class T, class... Params, std::size_t... I>
    static std::shared_ptr<void> Construct(const std::vector<sys::Any>& args, std::index_sequence<I...>) {
        return std::make_shared<T>(args[I].template Get<std::remove_cvref_t<Params>>()...);
    }
};

}  // namespace Quorvale
