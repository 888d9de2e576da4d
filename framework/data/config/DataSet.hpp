#pragma once
// A named map of text keys to untyped values, where a value may itself be a data set. The unit of
// the layered user configuration: layers are merged by applying deltas, and only the differences
// from a base are saved. Every change is recorded (modified, modifiedKeys) and announced through
// onModificationRegistered, which lets a nested set mark its parent.
//
// Values are sys::Any: bool, int32/int64, float/double, std::string, enumerations, and the two
// cloneable object kinds std::shared_ptr<DataSet> and std::shared_ptr<DebugLogging::LogTypeFlags>.
// A file read back gives int64 for whole numbers and double for fractions (see GetInt, GetFloat).
//
// JSON (JsonOptions): {"name", "valuesByKey", "numValues", "allKeys"}; nested sets and log-type
// sets carry "objectTypeJsonParser". Only those two classes may be created from a file's type
// member: any other name, registered or not, is an error.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/lang/errors.hpp"
#include "engine/lang/event.hpp"
#include "engine/lang/json.hpp"
#include "engine/lang/types.hpp"
#include "framework/collections/generic/Dictionary.hpp"
#include "framework/collections/generic/List.hpp"

namespace Quorvale::Configuration {

namespace detail {
// The JSON form of the value map: one member per key, in the map's order.
struct DataSetValues {
    Collections::Generic::Dictionary<std::string, sys::Any> map;
};
}  // namespace detail

class DataSet {
public:
    using ValueMap = Collections::Generic::Dictionary<std::string, sys::Any>;

    // Empty and modified, with no recorded keys.
    explicit DataSet(std::string name);
    virtual ~DataSet() = default;
    DataSet(const DataSet&) = delete;
    DataSet& operator=(const DataSet&) = delete;

    // Raised with the key on every registered modification, before the key is recorded.
    sys::Event<const std::string&> onModificationRegistered;

    bool modified() const noexcept { return modified_; }
    const Collections::Generic::List<std::string>& modifiedKeys() const noexcept { return modifiedKeys_; }
    const std::string& name() const noexcept { return name_; }
    int numValues() const { return valuesByKey_.Count(); }
    // The keys in the map's order.
    std::vector<std::string> allKeys() const;

    // The name and value count, then one line per key ("key: " + the value's text; a nested set
    // contributes its own lines).
    virtual std::string ToString() const;
    // A deep copy as far as the values are cloneable (nested sets and log-type sets).
    virtual std::shared_ptr<DataSet> Clone() const;

    // ---- changes (each is registered) ----
    // ArgumentException naming the key when it is already there.
    void Add(const std::string& key, const sys::Any& value, bool clone = false);
    // No error when the key is absent; registered in either case.
    void Remove(const std::string& key);
    void Replace(const std::string& key, const sys::Any& value, bool clone = false);
    void RegisterModification(const std::string& key);
    // This set only; nested sets keep theirs.
    void ClearModifications();

    // ---- reading ----
    // KeyNotFoundException naming the key when it is absent.
    const sys::Any& GetValue(const std::string& key) const;
    // The stored value when it is a T (for a nested set: std::shared_ptr<DataSet>); otherwise
    // InvalidCastException "Cannot convert data-set value from type X to type Y".
    template <class T>
    T GetValue(const std::string& key) const;
    bool GetBool(const std::string& key) const { return GetValue<bool>(key); }
    // An int32, else an int64 cut to its low 32 bits.
    int GetInt(const std::string& key) const;
    // A float, else a double narrowed; a whole number fails.
    float GetFloat(const std::string& key) const;
    // The enumeration value itself, else the value whose number is GetInt.
    template <class TEnum>
        requires std::is_enum_v<TEnum>
    TEnum GetEnum(const std::string& key) const;
    // Absent: value = T{} and false. Present: the stored value as T (a value of another type is
    // the standard InvalidCastException) and true.
    template <class T>
    bool TryGetValue(const std::string& key, T& value) const;
    bool ContainsKey(const std::string& key) const { return valuesByKey_.ContainsKey(key); }

    // ---- merging ----
    // This set with the delta's keys laid over it; nested sets merge key by key and keep this
    // set's names. No key is ever removed.
    std::shared_ptr<DataSet> ApplyDeltas(const DataSet& deltaData, bool clone, const std::string& combinedName) const;
    // What differs in this (newer) set from fromData; nested sets are always present, possibly
    // empty. Keys only in fromData are not represented.
    std::shared_ptr<DataSet> CalculateDeltasFrom(const DataSet& fromData, bool clone,
                                                 const std::string& deltasName) const;
    // Keys in alphabetical order at every level; registers nothing.
    void Sort();

    // ---- JSON ----
    // Private members off, type handling on; nested data sets and log-type sets are the only
    // classes a value may be read as.
    static sys::json::Options JsonOptions(bool indented = false);
    std::string ToJsonText(bool indented = true) const;
    // FormatException for malformed text or a value that does not fit, InvalidOperationException
    // for a type member that is not allowed. The result counts as modified with no recorded keys.
    static std::shared_ptr<DataSet> FromJsonText(std::string_view text);

    // The culture-like order of Sort: letters compared without case first, then lower case before
    // upper case, then by code unit.
    static bool SortsBefore(const std::string& a, const std::string& b);

    // The value as a clone when it is cloneable, else the value itself.
    static sys::Any CloneValue(const sys::Any& value);
    // The text form of a value as ToString writes it.
    static std::string ValueText(const sys::Any& value);

    static void Describe(sys::TypeBuilder<DataSet>& t);

protected:
    void setModified(bool value) noexcept { modified_ = value; }

private:
    DataSet(std::string name, const ValueMap& valuesByKey, bool clone);

    // The JSON member "valuesByKey"; setting it takes the values without recording keys.
    detail::DataSetValues JsonValues() const { return detail::DataSetValues{valuesByKey_}; }
    void SetJsonValues(detail::DataSetValues values) { valuesByKey_ = std::move(values.map); }
    void SetJsonName(std::string name) { name_ = std::move(name); }
    std::vector<std::string> ModifiedKeysArray() const { return modifiedKeys_.ToArray(); }

    [[noreturn]] static void ThrowConversion(const sys::Any& value, const std::string& target);
    template <class T>
    static std::string TargetName();

    bool modified_ = true;
    Collections::Generic::List<std::string> modifiedKeys_;
    std::string name_;
    ValueMap valuesByKey_;
};

// ---- templates ------------------------------------------------------------------------------

template <class T>
std::string DataSet::TargetName() {
    if constexpr (sys::Registrable<T>) {
        return sys::TypeOf<T>().FullName();
    } else if constexpr (sys::detail::IsSharedPtr<T>::value) {
        using E = std::remove_cv_t<typename sys::detail::IsSharedPtr<T>::element>;
        if constexpr (sys::Registrable<E>) return sys::TypeOf<E>().FullName();
        else return sys::detail::CppTypeName<E>();
    } else {
        return sys::detail::CppTypeName<T>();
    }
}

template <class T>
T DataSet::GetValue(const std::string& key) const {
    const sys::Any& value = GetValue(key);
    if (!value.Is<T>()) ThrowConversion(value, TargetName<T>());
    return value.Get<T>();
}

template <class TEnum>
    requires std::is_enum_v<TEnum>
TEnum DataSet::GetEnum(const std::string& key) const {
    const sys::Any& value = GetValue(key);
    if (value.Is<TEnum>()) return value.Get<TEnum>();
    return static_cast<TEnum>(GetInt(key));
}

template <class T>
bool DataSet::TryGetValue(const std::string& key, T& value) const {
    sys::Any stored;
    if (!valuesByKey_.TryGetValue(key, stored)) {
        value = T{};
        return false;
    }
    value = stored.Get<T>();
    return true;
}

}  // namespace Quorvale::Configuration

template <>
struct sys::json::Converter<Quorvale::Configuration::detail::DataSetValues> {
    static void Write(const Quorvale::Configuration::detail::DataSetValues& value, Json& out, const Context& c);
    static void Read(const Json& in, Quorvale::Configuration::detail::DataSetValues& value, const Context& c);
};
