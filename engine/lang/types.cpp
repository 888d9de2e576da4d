/*
 * Keeps a process-wide registry of type descriptions and carries out the operations that reach
 * objects through them. The registry constructor enters the built-in value types, and further
 * types go through Add, which indexes them by C++ type and by full name; later lookups hand out
 * pointers to these shared entries. A Member reads, writes and copies one field of an untyped
 * object through stored callbacks, which Rebased adapts for a derived type. Any pairs a value or a
 * shared object with its type, so that it can be named and compared without knowing the static
 * type.
 */
#include "engine/lang/types.hpp"

#include "engine/lang/json.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <set>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>

namespace sys {

namespace detail {

// Text the demangler rejects comes back unchanged, so error messages always have something to
// show.
std::string Demangle(const char* mangled) {
    int status = 0;
    char* text = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    if (status != 0 || !text) return mangled;
    std::string result(text);
    // __cxa_demangle allocates its result with malloc, so it must go back through free, after the
    // copy above.
    std::free(text);
    return result;
}

const Type& BuiltinType(std::type_index type) {
    const Type* found = TypeRegistry::Instance().Find(type);
    if (!found) throw InvalidOperationException("Built-in type " + Demangle(type.name()) + " is missing");
    return *found;
}

}  // namespace detail

// ---- Member -------------------------------------------------------------------------------------

void Member::UpdateSerialisedName() {
    // An enum written as text may have a name of its own, which wins over the general serialised
    // name; the plain member name is the last resort. With enumAsString_ set but that name empty,
    // the choice falls through to the other two.
    if (enumAsString_ && !enumAsStringName_.empty()) serialisedName_ = enumAsStringName_;
    else if (serialiseName_) serialisedName_ = *serialiseName_;
    else serialisedName_ = name_;
}

Any Member::GetValue(const void* object) const { return get_(object); }

void Member::SetValue(void* object, const Any& value) const {
    if (!set_) throw InvalidOperationException("Member '" + name_ + "' of '" + owner_->FullName() + "' is read-only.");
    set_(object, value);
}

// An enum member marked as string goes through the name writer and ignores the context. A member
// marked so without having a name writer throws here, at the time of writing.
void Member::WriteJson(const void* object, nlohmann::ordered_json& out, const json::Context& context) const {
    if (enumAsString_) {
        if (!writeName_) {
            throw InvalidOperationException("Cannot convert: " + (serialiseName_ ? *serialiseName_ : name_) +
                                            ": with StringEnumConverter");
        }
        writeName_(object, out, enumLowerCase_);
        return;
    }
    write_(object, out, context);
}

void Member::WriteText(const void* object, json::TextWriter& out, const json::Context& context) const {
    if (enumAsString_) {
        // Builds a small tree through WriteJson, so the text form gets the same enum names and the
        // same error as the tree form.
        nlohmann::ordered_json tree;
        WriteJson(object, tree, context);
        out.Value(tree);
        return;
    }
    writeText_(object, out, context);
}

void Member::ReadJson(void* object, const nlohmann::ordered_json& in, const json::Context& context) const {
    // Whether JSON can be read into the member depends on read_, whereas SetValue tests set_; the
    // two callbacks are independent.
    if (!read_) throw InvalidOperationException("Member '" + name_ + "' of '" + owner_->FullName() + "' is read-only.");
    if (enumAsString_) {
        if (!readName_) {
            throw InvalidOperationException("Cannot convert: " + (serialiseName_ ? *serialiseName_ : name_) +
                                            ": with StringEnumConverter");
        }
        readName_(object, in);
        return;
    }
    read_(object, in, context);
}

// Requires read_ even when the direct copy is taken, so a read-only member is refused on both
// routes. Without a direct copy the value makes a round trip through JSON under the same context,
// and thus follows the member's own write and read rules.
void Member::CopyValue(const void* from, void* to, const json::Context& context) const {
    if (!read_) throw InvalidOperationException("Member '" + name_ + "' of '" + owner_->FullName() + "' is read-only.");
    if (HasDirectCopy()) {
        copy_(from, to, context);
        return;
    }
    nlohmann::ordered_json stored;
    WriteJson(from, stored, context);
    ReadJson(to, stored, context);
}

// Makes a copy of the member that accepts pointers to newOwner and converts them with up before
// calling the original callback. Rebasing twice nests the wrappers: the latest up runs first, then
// the earlier one, walking from the most derived type to the declaring one.
Member Member::Rebased(const Type* newOwner, void* (*up)(void*)) const {
    Member m = *this;
    m.owner_ = newOwner;
    // up takes a mutable pointer, so const is cast away just for the address conversion and
    // restored in the result.
    auto cup = [up](const void* p) -> const void* { return up(const_cast<void*>(p)); };
    // Empty callbacks stay empty rather than being wrapped. A wrapper around an empty one would
    // test as present, and the read-only checks in SetValue and ReadJson would let the call
    // through.
    if (write_) m.write_ = [f = write_, cup](const void* o, nlohmann::ordered_json& j, const json::Context& c) { f(cup(o), j, c); };
    if (writeText_) m.writeText_ = [f = writeText_, cup](const void* o, json::TextWriter& w, const json::Context& c) { f(cup(o), w, c); };
    if (read_) m.read_ = [f = read_, up](void* o, const nlohmann::ordered_json& j, const json::Context& c) { f(up(o), j, c); };
    if (writeName_) m.writeName_ = [f = writeName_, cup](const void* o, nlohmann::ordered_json& j, bool l) { f(cup(o), j, l); };
    if (readName_) m.readName_ = [f = readName_, up](void* o, const nlohmann::ordered_json& j) { f(up(o), j); };
    if (get_) m.get_ = [f = get_, cup](const void* o) { return f(cup(o)); };
    if (set_) m.set_ = [f = set_, up](void* o, const Any& v) { f(up(o), v); };
    if (shouldSerialize_) m.shouldSerialize_ = [f = shouldSerialize_, cup](const void* o) { return f(cup(o)); };
    if (copy_) {
        m.copy_ = [f = copy_, up, cup](const void* from, void* to, const json::Context& c) { f(cup(from), up(to), c); };
    }
    return m;
}

// ---- Type ---------------------------------------------------------------------------------------

void Type::SetNames(std::string fullName, std::string module) {
    fullName_ = std::move(fullName);
    module_ = std::move(module);
    // Generic arguments ("[[...]]") take no part in the short name or the namespace.
    std::string_view head(fullName_);
    // For "A.B.Outer+Inner[[X.Y]]" head becomes "A.B.Outer+Inner", name_ is "Inner", outer is
    // "A.B.Outer" and namespace_ is "A.B". Without a "[" find gives npos and the whole name is
    // kept.
    head = head.substr(0, head.find('['));
    auto cut = head.find_last_of(".+");
    name_ = std::string(cut == std::string_view::npos ? head : head.substr(cut + 1));
    std::string_view outer = head.substr(0, head.find('+'));
    auto dot = outer.rfind('.');
    namespace_ = dot == std::string_view::npos ? std::string() : std::string(outer.substr(0, dot));
}

void Type::FindJsonNameClash() {
    // The set starts with the key reserved for the type name, so a single member serialised under
    // that key already counts as a clash.
    std::set<std::string_view> names{json::TypeMemberName};
    for (const auto& m : members_) {
        if (!names.insert(m.SerialisedName()).second) {
            jsonNameClash_ = true;
            return;
        }
    }
}

// A built-in gives "System.Int32, mscorlib"; a type without a module, such as one from AddEnum,
// gives its full name alone.
std::string Type::QualifiedName() const { return module_.empty() ? fullName_ : fullName_ + ", " + module_; }

std::vector<const Type*> Type::DirectBases() const {
    std::vector<const Type*> result;
    for (const auto& b : bases_) result.push_back(b.type);
    return result;
}

// Depth-first walk over the bases, comparing addresses, which works because the registry keeps one
// Type per C++ type. A type is not a subclass of itself.
bool Type::IsSubclassOf(const Type& other) const noexcept {
    for (const auto& b : bases_) {
        if (b.type == &other || b.type->IsSubclassOf(other)) return true;
    }
    return false;
}

// Matches the declared name, not the serialised one. The result points into members_ and holds
// only as long as that vector is not changed.
const Member* Type::FindMember(std::string_view name) const noexcept {
    for (const auto& m : members_) {
        if (m.Name() == name) return &m;
    }
    return nullptr;
}

std::shared_ptr<void> Type::CreateInstance() const {
    if (!factory_) {
        throw InvalidOperationException("Could not create an instance of type " + fullName_ +
                                        ". Type is an interface or abstract class and cannot be instantiated.");
    }
    return factory_();
}

// Converts the pointer one base at a time, since a base part may lie at a different offset from
// the whole object. Null means the target was not reached; if several paths lead to it, the first
// in base order wins.
void* Type::CastTo(const Type& target, void* object) const noexcept {
    if (&target == this) return object;
    for (const auto& b : bases_) {
        if (void* p = b.type->CastTo(target, b.up(object))) return p;
    }
    return nullptr;
}

// ---- TypeRegistry -------------------------------------------------------------------------------

struct TypeRegistry::Data {
    // Guards the three containers below: shared for lookups, exclusive for Add.
    mutable std::shared_mutex mutex;
    std::vector<std::unique_ptr<Type>> all;  // registration order
    // Both indexes hold plain pointers into all. The unique_ptr there keeps each Type at a fixed
    // address while the vector grows.
    std::unordered_map<std::type_index, const Type*> byType;
    // std::less<> allows lookup by string_view without building a std::string.
    std::map<std::string, const Type*, std::less<>> byName;
};

TypeRegistry& TypeRegistry::Instance() {
    // Created on first use, so registrations run by static initialisers work in whatever order
    // they happen; the language makes this initialisation thread-safe.
    static TypeRegistry registry;
    return registry;
}

TypeRegistry::TypeRegistry() : data_(std::make_unique<Data>()) {
    auto value = [this](std::type_index type, const char* name) {
        std::unique_ptr<Type> t(new Type(type, Type::Kind::Value));
        t->SetNames(name, "mscorlib");
        // Adds through this object: calling Instance() here would re-enter the static that is
        // still being initialised.
        Add(std::move(t));
    };
    value(typeid(Any), "System.Object");
    value(typeid(bool), "System.Boolean");
    value(typeid(std::int8_t), "System.SByte");
    value(typeid(std::uint8_t), "System.Byte");
    value(typeid(std::int16_t), "System.Int16");
    value(typeid(std::uint16_t), "System.UInt16");
    value(typeid(std::int32_t), "System.Int32");
    value(typeid(std::uint32_t), "System.UInt32");
    value(typeid(std::int64_t), "System.Int64");
    value(typeid(std::uint64_t), "System.UInt64");
    value(typeid(float), "System.Single");
    value(typeid(double), "System.Double");
    value(typeid(std::string), "System.String");
}

// The type must have its names set beforehand, as they are checked and used as a key. Callers
// should go on with the returned reference, because a repeated registration discards the argument
// and returns the earlier entry. One exclusive lock covers checks and inserts, so two threads
// cannot both register the same name.
const Type& TypeRegistry::Add(std::unique_ptr<Type> type) {
    std::unique_lock lock(data_->mutex);
    // The same C++ type reached through TypeOf<const T> and TypeOf<T>: one entry. Another class
    // with an equal type identity (clang compares the mangled names of classes local to two
    // sources as equal) would otherwise be read and written through the first one's members.
    if (auto it = data_->byType.find(type->CppType()); it != data_->byType.end()) {
        if (it->second->FullName() == type->FullName()) return *it->second;
        throw InvalidOperationException("Type '" + type->FullName() + "' has the same C++ type name as '" +
                                        it->second->FullName() + "' (" + detail::Demangle(type->CppType().name()) +
                                        "): give one of them another name");
    }
    if (auto it = data_->byName.find(type->FullName()); it != data_->byName.end()) {
        throw InvalidOperationException("Type name '" + type->FullName() + "' is already registered for " +
                                        detail::Demangle(it->second->CppType().name()) + ", cannot register it for " +
                                        detail::Demangle(type->CppType().name()));
    }
    // Taken before the move below, which leaves type null.
    const Type* t = type.get();
    data_->all.push_back(std::move(type));
    data_->byType.emplace(t->CppType(), t);
    data_->byName.emplace(t->FullName(), t);
    return *t;
}

const Type& TypeRegistry::AddEnum(std::type_index type, std::string_view fullName) {
    std::unique_ptr<Type> t(new Type(type, Type::Kind::Enum));
    t->SetNames(std::string(fullName), std::string());
    return Add(std::move(t));
}

const Type* TypeRegistry::Find(std::type_index type) const {
    // Run-time class look-ups (every node copy, every component by name) hashed the whole mangled
    // name each time. A registered type stays registered, so each thread keeps the latest finds,
    // keyed by the address of the type's name, which no other type shares.
    struct Cached {
        const char* name = nullptr;
        const Type* type = nullptr;
    };
    thread_local Cached cache[64];
    const char* name = type.name();
    // Shifting drops the low four address bits, which vary little between names: address 0x1230
    // gives 0x123 = 291, and 291 % 64 is slot 35. Names sharing a slot simply replace one another.
    Cached& slot = cache[(reinterpret_cast<std::uintptr_t>(name) >> 4) % 64];
    // A hit needs no lock, as the slot belongs to this thread. An unused slot holds a null name
    // and cannot match.
    if (slot.name == name) return slot.type;
    std::shared_lock lock(data_->mutex);
    auto it = data_->byType.find(type);
    // A miss is not cached, since the type may be registered later.
    if (it == data_->byType.end()) return nullptr;
    slot = Cached{name, it->second};
    return it->second;
}

const Type* TypeRegistry::FindByName(std::string_view fullName) const {
    std::shared_lock lock(data_->mutex);
    auto it = data_->byName.find(fullName);
    return it == data_->byName.end() ? nullptr : it->second;
}

const Type& TypeRegistry::GetByName(std::string_view fullName) const {
    const Type* t = FindByName(fullName);
    if (!t) throw ArgumentException("Type '" + std::string(fullName) + "' is not a registered type.", "typeName");
    return *t;
}

// Returns a snapshot, so callers can loop over it, and call back into the registry, without
// holding the lock.
std::vector<const Type*> TypeRegistry::All() const {
    std::shared_lock lock(data_->mutex);
    std::vector<const Type*> result;
    result.reserve(data_->all.size());
    for (const auto& t : data_->all) result.push_back(t.get());
    return result;
}

std::vector<const Type*> TypeRegistry::ConcreteSubclassesOf(const Type& base) const {
    std::vector<const Type*> result;
    for (const Type* t : All()) {
        if (t->IsClass() && !t->IsAbstract() && t->IsSubclassOf(base)) result.push_back(t);
    }
    return result;
}

// An unknown name or an unrelated type is an ArgumentException; a type that fits but cannot be
// created is an InvalidOperationException.
const Type& TypeRegistry::ResolveCreatable(std::string_view fullName, const Type& required) const {
    const Type& t = GetByName(fullName);
    if (!required.IsAssignableFrom(t)) {
        throw ArgumentException("Type '" + t.FullName() + "' does not derive from '" + required.FullName() + "'.",
                                "typeName");
    }
    if (!t.CanCreate()) {
        throw InvalidOperationException("Could not create an instance of type " + t.FullName() +
                                        ". Type is an interface or abstract class and cannot be instantiated.");
    }
    return t;
}

// ---- Any ----------------------------------------------------------------------------------------

const Any::Ops* Any::ObjectOps() {
    static const Ops ops{
        []() -> const Type* { return nullptr; },
        [](const std::any&, const std::any&) { return false; },
        [](const std::any&, nlohmann::ordered_json&, const json::Context&) {},
    };
    return &ops;
}

// A null object yields an empty Any, indistinguishable from a default one. The type is kept by
// address and must outlive the result.
Any Any::FromObject(std::shared_ptr<void> object, const Type& type) {
    Any a;
    if (!object) return a;
    a.object_ = std::move(object);
    a.objectType_ = &type;
    a.ops_ = ObjectOps();
    return a;
}

std::type_index Any::ValueType() const noexcept {
    if (!ops_) return typeid(void);
    if (objectType_) return objectType_->CppType();
    return value_.type();
}

// Null both for an empty Any and for a value whose type is not registered, which is why TypeName
// tests ops_ first.
const Type* Any::RegisteredType() const noexcept {
    if (!ops_) return nullptr;
    if (objectType_) return objectType_;
    return ops_->registered();
}

std::string Any::TypeName() const {
    if (!ops_) return "null";
    if (const Type* t = RegisteredType()) return t->FullName();
    return detail::Demangle(value_.type().name());
}

void Any::ThrowCast(std::string_view target) const {
    throw InvalidCastException("Unable to cast object of type '" + TypeName() + "' to type '" + std::string(target) + "'.");
}

// Two empty values are equal; an empty and a filled one are not. Values need identical C++ types,
// so an int32 1 differs from an int64 1.
bool Any::Equals(const Any& other) const {
    if (!ops_ || !other.ops_) return !ops_ && !other.ops_;
    if (objectType_ || other.objectType_) {
        // Also settles an object against a plain value, whose objectType_ is null.
        if (objectType_ != other.objectType_) return false;
        // The same object equals itself even when its type defines no equality; distinct objects
        // of such a type are unequal.
        if (object_ == other.object_) return true;
        return objectType_->HasEquality() && objectType_->ValuesEqual(object_.get(), other.object_.get());
    }
    if (value_.type() != other.value_.type()) return false;
    return ops_->equals(value_, other.value_);
}

}  // namespace sys
