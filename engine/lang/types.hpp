#pragma once
// The run-time type registry: classes, members and attributes looked up at run time, given by one
// short description per class. It serves object creation by name, subclass scans, lookups by
// C++ type, the JSON layer (member tables with the serialisation attributes) and any other code
// that walks members.
//
// Declaring a class (a static member function, so that private members can be named):
//
//     class Currency {
//     public:
//         std::string id;
//         std::int64_t amount = 0;
//         static void Describe(sys::TypeBuilder<Currency>& t) {
//             t.Named("Fennmoor.Currency", "Fennmoor").OptIn();
//             t.Field("id", &Currency::id).Include();
//             t.Field("amount", &Currency::amount).Include();
//         }
//     };
//
// The type registers itself the first time sys::TypeOf<T>() is called. A type that outside data
// may name before any code has touched it (a type member in JSON, a component in a scene file)
// must be registered up front: in its module's registration function (a sys::RegisterTypes<A, B,
// C>() list, see docs/ARCHITECTURE.md, "Registering types"); SYS_REGISTER_TYPE(T) is for a test's
// own classes.
//
// This header names the JSON type only (nlohmann/json_fwd.hpp): the converters the member tables
// and boxes use are in engine/lang/json.hpp. A file that describes members (Field, Property),
// boxes values in sys::Any or reads and writes JSON includes json.hpp; one that only names types or
// looks them up includes this header.
// See docs/lang-types-json.md.
#include <algorithm>
#include <atomic>
#include <any>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/lang/enum.hpp"
#include "engine/lang/errors.hpp"
#include "engine/lang/slot_pool.hpp"

namespace sys {

namespace json {
struct Context;
class TextWriter;
}

class Type;
class Any;
template <class T>
class TypeBuilder;
template <class U>
const Type& DescribeAndRegister();
namespace detail {
template <class V>
struct OffsetAccess;
}

// A class takes part in the registry by declaring `static void Describe(sys::TypeBuilder<T>&)`.
template <class T>
concept Described = std::is_class_v<T> && requires(TypeBuilder<T>& b) { T::Describe(b); };

template <class T>
const Type& TypeOf();

enum class MemberKind { Field, Property };

// One member of a class as the JSON layer and the debug text see it. The object pointer that
// every accessor takes points at an instance of the table's own type (Member::Owner()), never at
// a base or derived sub-object.
class Member {
public:
    const std::string& Name() const noexcept { return name_; }
    // The JSON name after the attributes: the enumeration attribute's non-empty name, else the
    // name attribute's name, else the member's name.
    const std::string& SerialisedName() const noexcept { return serialisedName_; }
    MemberKind Kind() const noexcept { return kind_; }
    bool IsPublic() const noexcept { return public_; }
    bool CanWrite() const noexcept { return static_cast<bool>(read_); }
    std::type_index ValueType() const noexcept { return valueType_; }
    // The value type is an enumeration (or an optional one); with names for the enumeration
    // attribute's text form when it is a reflected one.
    bool IsEnumeration() const noexcept { return isEnum_; }
    bool CanConvertEnumName() const noexcept { return static_cast<bool>(writeName_); }
    const Type& DeclaringType() const noexcept { return *declaringType_; }
    const Type& Owner() const noexcept { return *owner_; }

    // The serialisation attributes. Include() is true for the include attribute and for its two
    // derived ones (name, enumeration as string).
    bool HasInclude() const noexcept { return include_; }
    bool HasIgnore() const noexcept { return ignore_; }
    const std::optional<std::string>& SerialiseName() const noexcept { return serialiseName_; }
    bool HasEnumAsString() const noexcept { return enumAsString_; }
    const std::string& EnumAsStringName() const noexcept { return enumAsStringName_; }
    bool EnumAsStringLowerCase() const noexcept { return enumLowerCase_; }
    // The member's condition (the runtime's ShouldSerialize<Name>() convention): whether it is
    // written for this object; true for a member without one. Reading ignores it.
    bool ShouldSerialize(const void* object) const { return !shouldSerialize_ || shouldSerialize_(object); }
    bool HasCondition() const noexcept { return static_cast<bool>(shouldSerialize_); }

    // Type-erased access. GetValue boxes a copy; SetValue raises InvalidCastException when the
    // box holds another type and InvalidOperationException for a read-only member.
    Any GetValue(const void* object) const;
    void SetValue(void* object, const Any& value) const;
    template <class M>
    M Get(const void* object) const;
    template <class M>
    void Set(void* object, M value) const;

    // JSON access through the value type's converter. The enumeration attribute switches to the
    // name form; whether it may is checked by the JSON layer before it touches the type.
    void WriteJson(const void* object, nlohmann::ordered_json& out, const json::Context& context) const;
    void ReadJson(void* object, const nlohmann::ordered_json& in, const json::Context& context) const;
    // The same value straight to text.
    void WriteText(const void* object, json::TextWriter& out, const json::Context& context) const;
    // Copies the value from one object into another as writing it and reading it back would
    // (json::CopyValue), without the JSON in between where the value type has a copy; through
    // the JSON otherwise (the name form of an enumeration too). InvalidOperationException for a
    // read-only member.
    void CopyValue(const void* from, void* to, const json::Context& context) const;
    bool HasDirectCopy() const noexcept { return static_cast<bool>(copy_) && !enumAsString_; }

private:
    template <class T>
    friend class TypeBuilder;
    template <class T>
    friend class MemberBuilder;
    friend class Type;
    template <class U>
    friend const Type& DescribeAndRegister();
    template <class V>
    friend struct detail::OffsetAccess;

    using WriteFn = std::function<void(const void*, nlohmann::ordered_json&, const json::Context&)>;
    using WriteTextFn = std::function<void(const void*, json::TextWriter&, const json::Context&)>;
    using ReadFn = std::function<void(void*, const nlohmann::ordered_json&, const json::Context&)>;
    using WriteNameFn = std::function<void(const void*, nlohmann::ordered_json&, bool lowerCase)>;
    using ReadNameFn = std::function<void(void*, const nlohmann::ordered_json&)>;
    using GetFn = std::function<Any(const void*)>;
    using SetFn = std::function<void(void*, const Any&)>;
    using ConditionFn = std::function<bool(const void*)>;
    using CopyFn = std::function<void(const void*, void*, const json::Context&)>;

    // The same member seen from a class that derives from the owner.
    Member Rebased(const Type* newOwner, void* (*up)(void*)) const;

    std::string name_;
    std::string serialisedName_;
    MemberKind kind_ = MemberKind::Field;
    bool public_ = true;
    std::type_index valueType_ = typeid(void);
    bool isEnum_ = false;
    const Type* declaringType_ = nullptr;
    const Type* owner_ = nullptr;
    bool include_ = false;
    bool ignore_ = false;
    std::optional<std::string> serialiseName_;
    bool enumAsString_ = false;
    std::string enumAsStringName_;
    bool enumLowerCase_ = false;

    WriteFn write_;
    WriteTextFn writeText_;
    ReadFn read_;  // empty for a read-only member
    WriteNameFn writeName_;
    ReadNameFn readName_;
    GetFn get_;
    SetFn set_;
    ConditionFn shouldSerialize_;
    CopyFn copy_;  // empty for a read-only member

    void UpdateSerialisedName();
};

// A registered type: a described class, a reflected enumeration or one of the built-in value
// types (System.Int32 and friends, System.String, System.Object for sys::Any).
class Type {
public:
    Type(const Type&) = delete;
    Type& operator=(const Type&) = delete;

    // The runtime's form: dots between namespaces, "+" before a nested type, "`" and the
    // arity plus the argument list for a generic type.
    const std::string& FullName() const noexcept { return fullName_; }
    // The last part of the full name ("UpgradeBuildingCommand", "Dictionary`2").
    const std::string& Name() const noexcept { return name_; }
    // The namespace part of the full name ("Quorvale.Configuration"), empty for none.
    const std::string& Namespace() const noexcept { return namespace_; }
    const std::string& ModuleName() const noexcept { return module_; }
    // Full name, a comma, a blank and the module name: the text of the JSON type member.
    std::string QualifiedName() const;
    std::type_index CppType() const noexcept { return cppType_; }

    bool IsClass() const noexcept { return kind_ == Kind::Class; }
    bool IsEnum() const noexcept { return kind_ == Kind::Enum; }
    bool IsAbstract() const noexcept { return abstract_; }
    bool IsGeneric() const noexcept { return !genericArguments_.empty(); }
    std::span<const Type* const> GenericArguments() const noexcept { return genericArguments_; }
    // The class is marked with the opt-in serialisation attribute.
    bool IsOptIn() const noexcept { return optIn_; }

    // The first declared base (the base class), null for none; all direct bases in order.
    const Type* BaseType() const noexcept { return bases_.empty() ? nullptr : bases_.front().type; }
    std::vector<const Type*> DirectBases() const;
    // Strict: a type is not its own subclass.
    bool IsSubclassOf(const Type& other) const noexcept;
    // This type is the other or one of its bases.
    bool IsAssignableFrom(const Type& other) const noexcept { return &other == this || other.IsSubclassOf(*this); }

    // Members, inherited ones first (bases in declaration order), then the class's own in
    // declaration order.
    std::span<const Member> Members() const noexcept { return members_; }
    const Member* FindMember(std::string_view name) const noexcept;

    // Default construction. InvalidOperationException for a type without a factory (abstract
    // classes, interfaces, value types).
    bool CanCreate() const noexcept { return static_cast<bool>(factory_); }
    std::shared_ptr<void> CreateInstance() const;
    // As above, seen as B; InvalidCastException when this type does not derive from B.
    template <class B>
    std::shared_ptr<B> CreateInstance() const;

    // Converts a pointer to an instance of exactly this type into a pointer to the target
    // sub-object; null when the target is not this type or one of its bases.
    void* CastTo(const Type& target, void* object) const noexcept;
    const void* CastTo(const Type& target, const void* object) const noexcept {
        return CastTo(target, const_cast<void*>(object));
    }

    // Whether the JSON layer found the members fit for their attributes (checked once per class).
    bool JsonContractChecked() const noexcept { return jsonContractChecked_.load(std::memory_order_acquire); }
    void SetJsonContractChecked() const noexcept { jsonContractChecked_.store(true, std::memory_order_release); }

    // Two members share a JSON name, or one takes the type member's name: the text writer then
    // goes through a tree, where the later member replaces the earlier one in place.
    bool HasJsonNameClash() const noexcept { return jsonNameClash_; }

    // The class's own equality (operator==) when it has one.
    bool HasEquality() const noexcept { return static_cast<bool>(equals_); }
    bool ValuesEqual(const void* a, const void* b) const { return equals_ ? equals_(a, b) : a == b; }

private:
    template <class T>
    friend class TypeBuilder;
    template <class U>
    friend const Type& DescribeAndRegister();
    friend class TypeRegistry;
    enum class Kind { Class, Enum, Value };
    struct BaseLink {
        const Type* type;
        void* (*up)(void*);
    };

    Type(std::type_index cppType, Kind kind) : cppType_(cppType), kind_(kind) {}
    void SetNames(std::string fullName, std::string module);

    std::type_index cppType_;
    Kind kind_;
    std::string fullName_;
    std::string name_;
    std::string namespace_;
    std::string module_;
    bool abstract_ = false;
    bool optIn_ = false;
    std::vector<const Type*> genericArguments_;
    std::vector<BaseLink> bases_;
    std::vector<Member> members_;
    std::function<std::shared_ptr<void>()> factory_;
    std::function<bool(const void*, const void*)> equals_;
    mutable std::atomic<bool> jsonContractChecked_{false};
    bool jsonNameClash_ = false;
    void FindJsonNameClash();
};

// All registered types, in registration order (a base always before the classes derived from it).
// Safe to use from any thread.
class TypeRegistry {
public:
    static TypeRegistry& Instance();

    const Type* Find(std::type_index type) const;
    // By full name; null when not registered.
    const Type* FindByName(std::string_view fullName) const;
    // By full name; ArgumentException naming the type when not registered.
    const Type& GetByName(std::string_view fullName) const;
    std::vector<const Type*> All() const;

    // Every registered class that derives from base (strictly) and is not abstract, in
    // registration order.
    std::vector<const Type*> ConcreteSubclassesOf(const Type& base) const;

    // The checks for a type named by outside data: registered, derived from (or equal to)
    // required, and creatable. ArgumentException (unknown or not derived, naming the type) or
    // InvalidOperationException (abstract) otherwise.
    const Type& ResolveCreatable(std::string_view fullName, const Type& required) const;
    // Creates the class named by outside data as a B, after the checks above.
    template <class B>
    std::shared_ptr<B> CreateInstance(std::string_view fullName) const;

    // Used by TypeOf; a second registration of a full name by another C++ type is an
    // InvalidOperationException.
    const Type& Add(std::unique_ptr<Type> type);
    const Type& AddEnum(std::type_index type, std::string_view fullName);

private:
    TypeRegistry();
    struct Data;
    std::unique_ptr<Data> data_;
};

// ---- sys::Any ---------------------------------------------------------------------------------

// A boxed value of any type, the untyped value of the framework (a data set's values). Numbers
// keep their exact type: a boxed int64 1 is not a boxed int32 1. A std::shared_ptr to a
// described class is held as an object of its run-time type and can be taken out as a pointer to
// any registered base.
class Any {
public:
    Any() = default;
    Any(std::nullptr_t) {}
    Any(const char* text) : Any(std::string(text)) {}
    template <class T>
        requires(!std::is_same_v<std::remove_cvref_t<T>, Any> && !std::is_same_v<std::decay_t<T>, const char*> &&
                 !std::is_same_v<std::decay_t<T>, char*> && !std::is_same_v<std::remove_cvref_t<T>, std::nullptr_t>)
    Any(T&& value);

    bool HasValue() const noexcept { return ops_ != nullptr; }
    // The C++ type of the content (the run-time class for an object); typeid(void) when empty.
    std::type_index ValueType() const noexcept;
    // The registered type of the content, null when empty or not registered.
    const Type* RegisteredType() const noexcept;
    // The full name of the content's type ("System.Int64"); "null" when empty.
    std::string TypeName() const;

    template <class T>
    bool Is() const noexcept;
    // The content as T. InvalidCastException naming both types when it is something else; an
    // empty box gives a null pointer for a shared_ptr and NullReferenceException otherwise.
    template <class T>
    T Get() const;
    // The content when it is exactly a T (not for objects); null otherwise.
    template <class T>
    const T* GetIf() const noexcept;

    // Same type and equal by the type's own equality; objects without one by identity.
    bool Equals(const Any& other) const;
    friend bool operator==(const Any& a, const Any& b) { return a.Equals(b); }

    // Used by the JSON layer.
    void WriteJson(nlohmann::ordered_json& out, const json::Context& context) const;
    void WriteText(json::TextWriter& out, const json::Context& context) const;
    static Any FromObject(std::shared_ptr<void> object, const Type& type);
    bool IsObject() const noexcept { return objectType_ != nullptr; }
    const std::shared_ptr<void>& ObjectPointer() const noexcept { return object_; }

private:
    struct Ops {
        const Type* (*registered)();
        bool (*equals)(const std::any&, const std::any&);
        void (*write)(const std::any&, nlohmann::ordered_json&, const json::Context&);
    };
    template <class T>
    static const Ops* OpsFor();
    static const Ops* ObjectOps();
    [[noreturn]] void ThrowCast(std::string_view target) const;

    const Ops* ops_ = nullptr;
    std::any value_;
    std::shared_ptr<void> object_;      // objects: the most-derived instance
    const Type* objectType_ = nullptr;  // objects: its registered type
};

// ---- the builder ----------------------------------------------------------------------------

namespace detail {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class M>
constexpr bool IsEnumLike() {
    if constexpr (std::is_enum_v<M>) return true;
    else if constexpr (IsOptional<M>::value) return std::is_enum_v<typename M::value_type>;
    else return false;
}

// The enumeration-as-name form needs the names: a reflected enumeration (or an optional one).
template <class M>
constexpr bool HasEnumNames() {
    if constexpr (ReflectedEnum<M>) return true;
    else if constexpr (IsOptional<M>::value) return ReflectedEnum<typename M::value_type>;
    else return false;
}

std::string Demangle(const char* mangled);

template <class M>
std::string CppTypeName() {
    return Demangle(typeid(M).name());
}

template <class M>
M FromAny(const Any& value);

// Name-form JSON of an enumeration member (declared here, defined in json.hpp).
template <class M>
void WriteEnumName(const M& value, nlohmann::ordered_json& out, bool lowerCase);
template <class M>
void ReadEnumName(const nlohmann::ordered_json& in, M& value);
template <class M>
void WriteValue(const M& value, nlohmann::ordered_json& out, const json::Context& context);
template <class M>
void WriteValueText(const M& value, json::TextWriter& out, const json::Context& context);
template <class M>
void ReadValue(const nlohmann::ordered_json& in, M& value, const json::Context& context);
template <class M>
void CopyValue(const M& from, M& to, const json::Context& context);

}  // namespace detail

template <class T>
class MemberBuilder {
public:
    // SerialiseIncludeAttribute: serialised even when not public and even in an opt-in class.
    MemberBuilder& Include() {
        M().include_ = true;
        return *this;
    }
    // SerialiseNameAttribute(name): included, under this JSON name.
    MemberBuilder& Name(std::string jsonName) {
        M().include_ = true;
        M().serialiseName_ = std::move(jsonName);
        M().UpdateSerialisedName();
        return *this;
    }
    // SerialiseIgnoreAttribute: never serialised (unless also included).
    MemberBuilder& Ignore() {
        M().ignore_ = true;
        return *this;
    }
    // SerialiseEnumerationAsStringAttribute(name, lowerCase): included; the value is written and
    // read as its name, in lower case when asked, under jsonName when that is not empty.
    MemberBuilder& EnumAsString(std::string jsonName = {}, bool lowerCase = false) {
        M().include_ = true;
        M().enumAsString_ = true;
        M().enumAsStringName_ = std::move(jsonName);
        M().enumLowerCase_ = lowerCase;
        M().UpdateSerialisedName();
        return *this;
    }
    // Written only when the condition holds for the object: a const member function of the class
    // (virtual ones dispatch to the object's own override) or a callable taking const T&.
    template <class F>
    MemberBuilder& ShouldSerialize(F condition) {
        M().shouldSerialize_ = [condition](const void* o) -> bool {
            return std::invoke(condition, *static_cast<const T*>(o));
        };
        return *this;
    }
    // The member is not public (private or protected in the framework's model).
    MemberBuilder& NonPublic() {
        M().public_ = false;
        return *this;
    }

private:
    friend class TypeBuilder<T>;
    MemberBuilder(std::vector<Member>& members, std::size_t index) : members_(&members), index_(index) {}
    Member& M() { return (*members_)[index_]; }
    std::vector<Member>* members_;
    std::size_t index_;
};

template <class T>
class TypeBuilder {
public:
    // The full name in the runtime's form and the module (library) that defines the class.
    TypeBuilder& Named(std::string fullName, std::string module) {
        type_->SetNames(std::move(fullName), std::move(module));
        named_ = true;
        return *this;
    }
    // A generic class: the full name without the arity ("Quorvale.Collections.Generic.List"),
    // the module and the type arguments; the registered name gets "`" + arity and the argument
    // list "[[Full, Module],...]".
    TypeBuilder& NamedGeneric(std::string fullName, std::string module, std::initializer_list<const Type*> arguments);

    // A direct base (class or interface). Its members come before this class's own.
    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "Base<B>() needs a base class of T");
        const Type& base = TypeOf<B>();
        type_->bases_.push_back({&base, [](void* p) -> void* { return static_cast<B*>(static_cast<T*>(p)); }});
        return *this;
    }

    // SerialiseOptInAttribute on the class.
    TypeBuilder& OptIn() {
        type_->optIn_ = true;
        return *this;
    }

    // Replaces the default factory (for a class whose default constructor is not public).
    TypeBuilder& Factory(std::function<std::shared_ptr<T>()> make) {
        type_->factory_ = [make = std::move(make)]() -> std::shared_ptr<void> { return make(); };
        return *this;
    }

    // A public data member; add .NonPublic() for a private or protected one. Its accessors reach
    // the member by its offset and are shared by every class with a member of type V (SharedField,
    // the older name, is the same).
    template <class V>
    MemberBuilder<T> Field(std::string name, V T::*field);
    template <class V>
    MemberBuilder<T> SharedField(std::string name, V T::*field);

    // A property: a getter (a const member function, or a callable taking const T&), and for a
    // writable one a setter (a member function taking the value, or a callable (T&, value)).
    template <class G>
    MemberBuilder<T> Property(std::string name, G getter);
    template <class G, class S>
    MemberBuilder<T> Property(std::string name, G getter, S setter);

private:
    template <class U>
    friend const Type& DescribeAndRegister();
    explicit TypeBuilder(Type* type) : type_(type) {}

    template <class V>
    Member& NewMember(std::string name, MemberKind kind);
    template <class V, class Getter>
    void SetReadAccess(Member& m, Getter getter);
    template <class V, class Access>
    void SetWriteAccess(Member& m, Access access);

    Type* type_;
    bool named_ = false;
    std::vector<Member> own_;
};

template <class U>
const Type& DescribeAndRegister();

namespace detail {

template <class T, class Value, class G, class S>
struct PropertyAccess {
    G getter;
    S setter;
    void Set(T& o, Value&& v) const { std::invoke(setter, o, std::move(v)); }
    template <class F>
    void Update(T& o, F&& read) const {
        Value value = std::invoke(getter, std::as_const(o));
        read(value);
        std::invoke(setter, o, std::move(value));
    }
};

template <class T>
concept BuiltinValue =
    std::is_same_v<T, bool> || std::is_same_v<T, std::int8_t> || std::is_same_v<T, std::uint8_t> ||
    std::is_same_v<T, std::int16_t> || std::is_same_v<T, std::uint16_t> || std::is_same_v<T, std::int32_t> ||
    std::is_same_v<T, std::uint32_t> || std::is_same_v<T, std::int64_t> || std::is_same_v<T, std::uint64_t> ||
    std::is_same_v<T, float> || std::is_same_v<T, double> || std::is_same_v<T, std::string> ||
    std::is_same_v<T, Any>;

const Type& BuiltinType(std::type_index type);

template <class>
inline constexpr bool dependentFalse = false;

}  // namespace detail

// The registered type of T; registers a described class or a reflected enumeration on first
// use. Not available for other types (compile error).
template <class T>
const Type& TypeOf() {
    using U = std::remove_cv_t<T>;
    if constexpr (Described<U>) {
        static const Type& type = DescribeAndRegister<U>();
        return type;
    } else if constexpr (ReflectedEnum<U>) {
        static const Type& type = TypeRegistry::Instance().AddEnum(typeid(U), EnumFullName<U>());
        return type;
    } else if constexpr (detail::BuiltinValue<U>) {
        static const Type& type = detail::BuiltinType(typeid(U));
        return type;
    } else {
        static_assert(detail::dependentFalse<U>, "TypeOf<T>: T is neither described, a reflected enumeration nor built in");
    }
}

// T has a registered type (described, reflected enumeration or built in).
template <class T>
concept Registrable = Described<std::remove_cv_t<T>> || ReflectedEnum<std::remove_cv_t<T>> ||
                      detail::BuiltinValue<std::remove_cv_t<T>>;

// Explicit registration, for types that outside data may name first.
template <class... T>
void RegisterTypes() {
    (static_cast<void>(TypeOf<T>()), ...);
}

// The registered type of an object's run-time class and a pointer to that class's instance.
// The type is null when the run-time class is not registered.
template <class T>
std::pair<const Type*, const void*> DynamicTypeOf(const T& object) {
    if constexpr (std::is_polymorphic_v<T>) {
        if (typeid(object) == typeid(T)) return {&TypeOf<T>(), &object};
        return {TypeRegistry::Instance().Find(typeid(object)), dynamic_cast<const void*>(&object)};
    } else {
        return {&TypeOf<T>(), &object};
    }
}

// The registered type of an object's run-time class (a manager's or a row's own class).
// InvalidOperationException when that class is not registered.
template <class T>
    requires Described<T>
const Type& TypeOf(const T& object) {
    const Type* type = DynamicTypeOf(object).first;
    if (!type) {
        throw InvalidOperationException("Type " + detail::Demangle(typeid(object).name()) +
                                        " is not registered; register it with SYS_REGISTER_TYPE or sys::RegisterTypes.");
    }
    return *type;
}

// ---- template definitions ---------------------------------------------------------------------

template <class T>
TypeBuilder<T>& TypeBuilder<T>::NamedGeneric(std::string fullName, std::string module,
                                             std::initializer_list<const Type*> arguments) {
    std::string name = std::move(fullName) + "`" + std::to_string(arguments.size()) + "[";
    bool first = true;
    for (const Type* a : arguments) {
        if (!first) name += ",";
        first = false;
        name += "[" + a->QualifiedName() + "]";
    }
    name += "]";
    type_->SetNames(std::move(name), std::move(module));
    type_->genericArguments_.assign(arguments.begin(), arguments.end());
    named_ = true;
    return *this;
}

template <class T>
template <class V>
Member& TypeBuilder<T>::NewMember(std::string name, MemberKind kind) {
    Member m;
    m.name_ = std::move(name);
    m.kind_ = kind;
    m.valueType_ = typeid(V);
    m.isEnum_ = detail::IsEnumLike<V>();
    m.declaringType_ = type_;
    m.owner_ = type_;
    m.UpdateSerialisedName();
    own_.push_back(std::move(m));
    return own_.back();
}

namespace detail {

// A property's accessor: its getter or setter object, shared by the copies of the member (a derived
// class's table copies its bases' members), and a plain function of the property's types. As with
// fields, std::function is instantiated once per signature, not once per property.
template <class Sig>
struct Erased;
template <class R, class... A>
struct Erased<R(A...)> {
    std::shared_ptr<const void> state;
    R (*call)(const void*, A...);
    R operator()(A... a) const { return call(state.get(), static_cast<A>(a)...); }
};

template <class X>
void DeleteAs(const void* object) {
    delete static_cast<const X*>(object);
}
// Through a plain deleter, so every property shares one kind of control block.
template <class X>
std::shared_ptr<const void> ShareState(X state) {
    return std::shared_ptr<const void>(static_cast<const void*>(new X(std::move(state))), &DeleteAs<X>);
}

template <class T, class V, class Getter>
struct PropertyRead {
    static decltype(auto) Value(const void* state, const void* o) {
        return (*static_cast<const Getter*>(state))(*static_cast<const T*>(o));
    }
    static Any Get(const void* state, const void* o) {
        if constexpr (std::is_copy_constructible_v<V>) {
            return Any(static_cast<V>(Value(state, o)));
        } else {
            throw NotSupportedException("The member's value cannot be copied into a box.");
        }
    }
    static void Write(const void* state, const void* o, nlohmann::ordered_json& out, const json::Context& c) {
        detail::WriteValue<V>(Value(state, o), out, c);
    }
    static void WriteText(const void* state, const void* o, json::TextWriter& out, const json::Context& c) {
        detail::WriteValueText<V>(Value(state, o), out, c);
    }
    static void WriteName(const void* state, const void* o, nlohmann::ordered_json& out, bool lower) {
        detail::WriteEnumName<V>(Value(state, o), out, lower);
    }
};

template <class T, class V, class Access>
struct PropertyWrite {
    static const Access& Of(const void* state) { return *static_cast<const Access*>(state); }
    static void Set(const void* state, void* o, const Any& v) { Of(state).Set(*static_cast<T*>(o), detail::FromAny<V>(v)); }
    static void Read(const void* state, void* o, const nlohmann::ordered_json& in, const json::Context& c) {
        Of(state).Update(*static_cast<T*>(o), [&](V& value) { detail::ReadValue<V>(in, value, c); });
    }
    static void ReadName(const void* state, void* o, const nlohmann::ordered_json& in) {
        Of(state).Update(*static_cast<T*>(o), [&](V& value) { detail::ReadEnumName<V>(in, value); });
    }
    // What writing through the getter and reading through get, read and set would give.
    static void Copy(const void* state, const void* from, void* to, const json::Context& c) {
        const V value = std::invoke(Of(state).getter, *static_cast<const T*>(from));
        Of(state).Update(*static_cast<T*>(to), [&](V& current) { detail::CopyValue<V>(value, current, c); });
    }
};

}  // namespace detail

template <class T>
template <class V, class Getter>
void TypeBuilder<T>::SetReadAccess(Member& m, Getter getter) {
    using F = detail::PropertyRead<T, V, Getter>;
    std::shared_ptr<const void> state = detail::ShareState(std::move(getter));
    m.get_ = detail::Erased<Any(const void*)>{state, &F::Get};
    m.write_ = detail::Erased<void(const void*, nlohmann::ordered_json&, const json::Context&)>{state, &F::Write};
    m.writeText_ = detail::Erased<void(const void*, json::TextWriter&, const json::Context&)>{state, &F::WriteText};
    if constexpr (detail::HasEnumNames<V>()) {
        m.writeName_ = detail::Erased<void(const void*, nlohmann::ordered_json&, bool)>{state, &F::WriteName};
    }
}

// Reads go into the current value (a field in place, a property through get, read, set), so a
// nested class keeps what its owner's constructor set for members the JSON does not name.
template <class T>
template <class V, class Access>
void TypeBuilder<T>::SetWriteAccess(Member& m, Access access) {
    using F = detail::PropertyWrite<T, V, Access>;
    std::shared_ptr<const void> state = detail::ShareState(std::move(access));
    m.set_ = detail::Erased<void(void*, const Any&)>{state, &F::Set};
    m.read_ = detail::Erased<void(void*, const nlohmann::ordered_json&, const json::Context&)>{state, &F::Read};
    if constexpr (detail::HasEnumNames<V>()) {
        m.readName_ = detail::Erased<void(void*, const nlohmann::ordered_json&)>{state, &F::ReadName};
    }
    if constexpr (std::is_copy_constructible_v<V>) {
        m.copy_ = detail::Erased<void(const void*, void*, const json::Context&)>{state, &F::Copy};
    }
}

template <class T>
template <class V>
MemberBuilder<T> TypeBuilder<T>::Field(std::string name, V T::*field) {
    // Through the offset: a class's member table then costs no template of its own per member
    // type, so one more described class or member compiles in constant time and memory.
    return SharedField(std::move(name), field);
}

namespace detail {

// One accessor form for every member type: the offset and a plain function of the member type.
// std::function is then instantiated once per signature rather than once per member type, which
// is most of what a class's member table cost to compile.
template <class Sig>
struct AtOffset;
template <class R, class... A>
struct AtOffset<R(A...)> {
    std::ptrdiff_t offset;
    R (*call)(std::ptrdiff_t, A...);
    R operator()(A... a) const { return call(offset, static_cast<A>(a)...); }
};

// Accessors for a member of type V at a byte offset of whatever object they are given.
template <class V>
struct OffsetAccess {
    static void Install(Member& m, std::ptrdiff_t offset, bool writable) {
        m.get_ = AtOffset<Any(const void*)>{offset, &Get};
        m.write_ = AtOffset<void(const void*, nlohmann::ordered_json&, const json::Context&)>{offset, &Write};
        m.writeText_ = AtOffset<void(const void*, json::TextWriter&, const json::Context&)>{offset, &WriteText};
        if constexpr (HasEnumNames<V>()) {
            m.writeName_ = AtOffset<void(const void*, nlohmann::ordered_json&, bool)>{offset, &WriteName};
        }
        if (!writable) return;
        m.set_ = AtOffset<void(void*, const Any&)>{offset, &Set};
        m.read_ = AtOffset<void(void*, const nlohmann::ordered_json&, const json::Context&)>{offset, &Read};
        if constexpr (HasEnumNames<V>()) {
            m.readName_ = AtOffset<void(void*, const nlohmann::ordered_json&)>{offset, &ReadName};
        }
        m.copy_ = AtOffset<void(const void*, void*, const json::Context&)>{offset, &Copy};
    }
    static const V& At(const void* o, std::ptrdiff_t offset) {
        return *reinterpret_cast<const V*>(static_cast<const char*>(o) + offset);
    }
    static V& At(void* o, std::ptrdiff_t offset) { return *reinterpret_cast<V*>(static_cast<char*>(o) + offset); }

private:
    static Any Get(std::ptrdiff_t offset, const void* o) {
        if constexpr (std::is_copy_constructible_v<V>) {
            return Any(static_cast<V>(At(o, offset)));
        } else {
            throw NotSupportedException("The member's value cannot be copied into a box.");
        }
    }
    static void Write(std::ptrdiff_t offset, const void* o, nlohmann::ordered_json& out, const json::Context& c) {
        detail::WriteValue<V>(At(o, offset), out, c);
    }
    static void WriteText(std::ptrdiff_t offset, const void* o, json::TextWriter& out, const json::Context& c) {
        detail::WriteValueText<V>(At(o, offset), out, c);
    }
    static void WriteName(std::ptrdiff_t offset, const void* o, nlohmann::ordered_json& out, bool lower) {
        detail::WriteEnumName<V>(At(o, offset), out, lower);
    }
    static void Set(std::ptrdiff_t offset, void* o, const Any& v) { At(o, offset) = detail::FromAny<V>(v); }
    static void Read(std::ptrdiff_t offset, void* o, const nlohmann::ordered_json& in, const json::Context& c) {
        detail::ReadValue<V>(in, At(o, offset), c);
    }
    static void ReadName(std::ptrdiff_t offset, void* o, const nlohmann::ordered_json& in) {
        detail::ReadEnumName<V>(in, At(o, offset));
    }
    static void Copy(std::ptrdiff_t offset, const void* from, void* to, const json::Context& c) {
        detail::CopyValue<V>(At(from, offset), At(to, offset), c);
    }
};

}  // namespace detail

template <class T>
template <class V>
MemberBuilder<T> TypeBuilder<T>::SharedField(std::string name, V T::*field) {
    using Value = std::remove_cv_t<V>;
    // A data member pointer is its byte offset in the Itanium C++ ABI that GCC and Clang use.
    static_assert(sizeof(field) == sizeof(std::ptrdiff_t), "SharedField needs member pointers that are offsets");
    const auto offset = std::bit_cast<std::ptrdiff_t>(field);
    Member& m = NewMember<Value>(std::move(name), MemberKind::Field);
    detail::OffsetAccess<Value>::Install(m, offset, !std::is_const_v<V>);
    return MemberBuilder<T>(own_, own_.size() - 1);
}

template <class T>
template <class G>
MemberBuilder<T> TypeBuilder<T>::Property(std::string name, G getter) {
    using Value = std::remove_cvref_t<std::invoke_result_t<G, const T&>>;
    Member& m = NewMember<Value>(std::move(name), MemberKind::Property);
    SetReadAccess<Value>(m, [getter](const T& o) -> Value { return std::invoke(getter, o); });
    return MemberBuilder<T>(own_, own_.size() - 1);
}

template <class T>
template <class G, class S>
MemberBuilder<T> TypeBuilder<T>::Property(std::string name, G getter, S setter) {
    using Value = std::remove_cvref_t<std::invoke_result_t<G, const T&>>;
    Member& m = NewMember<Value>(std::move(name), MemberKind::Property);
    SetReadAccess<Value>(m, [getter](const T& o) -> Value { return std::invoke(getter, o); });
    SetWriteAccess<Value>(m, detail::PropertyAccess<T, Value, G, S>{getter, setter});
    return MemberBuilder<T>(own_, own_.size() - 1);
}

template <class U>
const Type& DescribeAndRegister() {
    std::unique_ptr<Type> type(new Type(typeid(U), Type::Kind::Class));
    type->abstract_ = std::is_abstract_v<U>;
    // Plain functions (the unary +): a class's registration adds no std::function instantiation.
    if constexpr (!std::is_abstract_v<U> && std::is_default_constructible_v<U>) {
        if constexpr (HasOwnNew<U>) {
            // Through the class's own operator new (make_shared would bypass it).
            type->factory_ = +[]() -> std::shared_ptr<void> { return std::shared_ptr<U>(new U()); };
        } else {
            type->factory_ = +[]() -> std::shared_ptr<void> { return std::make_shared<U>(); };
        }
    }
    if constexpr (std::equality_comparable<U>) {
        type->equals_ = +[](const void* a, const void* b) {
            return *static_cast<const U*>(a) == *static_cast<const U*>(b);
        };
    }
    TypeBuilder<U> builder(type.get());
    U::Describe(builder);
    if (!builder.named_) {
        throw InvalidOperationException(std::string("Type ") + typeid(U).name() +
                                        " was described without a name (call Named in Describe)");
    }
    for (const auto& link : type->bases_) {
        for (const Member& inherited : link.type->Members()) type->members_.push_back(inherited.Rebased(type.get(), link.up));
    }
    for (Member& own : builder.own_) type->members_.push_back(std::move(own));
    type->FindJsonNameClash();
    return TypeRegistry::Instance().Add(std::move(type));
}

template <class B>
std::shared_ptr<B> Type::CreateInstance() const {
    const Type& target = TypeOf<B>();
    if (!target.IsAssignableFrom(*this)) {
        throw InvalidCastException("Unable to cast object of type '" + fullName_ + "' to type '" + target.FullName() + "'.");
    }
    std::shared_ptr<void> object = CreateInstance();
    return std::shared_ptr<B>(object, static_cast<B*>(CastTo(target, object.get())));
}

template <class B>
std::shared_ptr<B> TypeRegistry::CreateInstance(std::string_view fullName) const {
    return ResolveCreatable(fullName, TypeOf<B>()).template CreateInstance<B>();
}

template <class M>
M Member::Get(const void* object) const {
    return GetValue(object).template Get<M>();
}

template <class M>
void Member::Set(void* object, M value) const {
    SetValue(object, Any(std::move(value)));
}

// ---- Any templates ----------------------------------------------------------------------------

namespace detail {
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {
    using element = T;
};

template <class T>
bool AnyEquals(const std::any& a, const std::any& b) {
    if constexpr (std::equality_comparable<T>) {
        return *std::any_cast<T>(&a) == *std::any_cast<T>(&b);
    } else {
        return false;
    }
}

template <class T>
void AnyWrite(const std::any& a, nlohmann::ordered_json& out, const json::Context& c);
}  // namespace detail

template <class T>
const Any::Ops* Any::OpsFor() {
    static const Ops ops{
        []() -> const Type* {
            if constexpr (Registrable<T>) return &TypeOf<T>();
            else return nullptr;
        },
        &detail::AnyEquals<T>,
        &detail::AnyWrite<T>,
    };
    return &ops;
}

template <class T>
    requires(!std::is_same_v<std::remove_cvref_t<T>, Any> && !std::is_same_v<std::decay_t<T>, const char*> &&
             !std::is_same_v<std::decay_t<T>, char*> && !std::is_same_v<std::remove_cvref_t<T>, std::nullptr_t>)
Any::Any(T&& value) {
    using V = std::decay_t<T>;
    if constexpr (detail::IsSharedPtr<V>::value) {
        using E = std::remove_cv_t<typename detail::IsSharedPtr<V>::element>;
        if constexpr (Described<E>) {
            if (!value) return;  // a null reference is an empty box
            auto [type, exact] = DynamicTypeOf<E>(*value);
            if (type) {
                object_ = std::shared_ptr<void>(value, const_cast<void*>(exact));
                objectType_ = type;
                ops_ = ObjectOps();
                return;
            }
        }
    }
    value_ = std::forward<T>(value);
    ops_ = OpsFor<V>();
}

template <class T>
bool Any::Is() const noexcept {
    if (!ops_) return false;
    if constexpr (std::is_same_v<T, Any>) {
        return true;
    } else {
        if (objectType_) {
            if constexpr (detail::IsSharedPtr<T>::value) {
                using E = std::remove_cv_t<typename detail::IsSharedPtr<T>::element>;
                if constexpr (Described<E>) return TypeOf<E>().IsAssignableFrom(*objectType_);
            }
            return false;
        }
        return value_.type() == typeid(T);
    }
}

template <class T>
T Any::Get() const {
    if constexpr (std::is_same_v<T, Any>) {
        return *this;
    } else {
        if (!ops_) {
            if constexpr (detail::IsSharedPtr<T>::value) return T{};
            else throw NullReferenceException();
        }
        if (objectType_) {
            if constexpr (detail::IsSharedPtr<T>::value) {
                using E = std::remove_cv_t<typename detail::IsSharedPtr<T>::element>;
                if constexpr (Described<E>) {
                    const Type& target = TypeOf<E>();
                    if (target.IsAssignableFrom(*objectType_)) {
                        return T(object_, static_cast<E*>(objectType_->CastTo(target, object_.get())));
                    }
                    ThrowCast(target.FullName());
                }
            }
        } else if (const T* p = std::any_cast<T>(&value_)) {
            return *p;
        }
        if constexpr (Registrable<T>) ThrowCast(TypeOf<T>().FullName());
        else ThrowCast(detail::CppTypeName<T>());
    }
}

template <class T>
const T* Any::GetIf() const noexcept {
    if (!ops_ || objectType_) return nullptr;
    return std::any_cast<T>(&value_);
}

namespace detail {
template <class M>
M FromAny(const Any& value) {
    if constexpr (std::is_same_v<M, Any>) return value;
    else return value.template Get<M>();
}
}  // namespace detail

}  // namespace sys

// Registers T when the program starts, provided the linker keeps this object file (it does when
// anything else in the file is used, such as the class's own member functions). Types that
// outside data may name first also belong in their module's explicit RegisterTypes call.
#define SYS_REGISTER_TYPE_CAT2_(a, b) a##b
#define SYS_REGISTER_TYPE_CAT_(a, b) SYS_REGISTER_TYPE_CAT2_(a, b)
#define SYS_REGISTER_TYPE(...)                                                                            \
    namespace {                                                                                           \
    [[maybe_unused]] const ::sys::Type& SYS_REGISTER_TYPE_CAT_(sysRegisteredType_, __LINE__) =            \
        ::sys::TypeOf<__VA_ARGS__>();                                                                     \
    }

