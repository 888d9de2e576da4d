/*
 * Implements a keyed store of untyped values in which Add and Remove both end in
 * RegisterModification, so records and events follow the map. Sort and the JSON setter bypass that
 * path and assign the map directly. Cloning, merging and difference building create new sets
 * through Add, which leaves their keys recorded as modified, and they handle nested sets by
 * recursion. FromJsonText reaches the value-map converter at the end through the members
 * registered in Describe.
 */
#include "framework/data/config/DataSet.hpp"

#include <algorithm>
#include <cctype>

#include "engine/lang/json.hpp"
#include "engine/lang/text.hpp"
#include "framework/core/logging/DebugLogging.hpp"

namespace Quorvale::Configuration {

namespace {

using LogTypeFlags = DebugLogging::LogTypeFlags;

bool IsDataSet(const sys::Any& value) { return value.Is<std::shared_ptr<DataSet>>(); }

// std::tolower is undefined for negative values other than EOF, so a char above 127 must pass
// through unsigned char first.
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

}  // namespace

DataSet::DataSet(std::string name) : name_(std::move(name)) {}

// Goes through Add, so a set built from another's values starts with all its keys recorded as
// modified, even if the source had none recorded.
DataSet::DataSet(std::string name, const ValueMap& valuesByKey, bool clone) : name_(std::move(name)) {
    for (const auto& entry : valuesByKey) Add(entry.Key, entry.Value, clone);
}

std::vector<std::string> DataSet::allKeys() const {
    std::vector<std::string> keys;
    keys.reserve(static_cast<std::size_t>(valuesByKey_.Count()));
    for (const auto& entry : valuesByKey_) keys.push_back(entry.Key);
    return keys;
}

std::shared_ptr<DataSet> DataSet::Clone() const {
    // Plain new is needed because this constructor is private and std::make_shared could not reach
    // it.
    return std::shared_ptr<DataSet>(new DataSet(name_, valuesByKey_, true));
}

sys::Any DataSet::CloneValue(const sys::Any& value) {
    if (IsDataSet(value)) {
        auto set = value.Get<std::shared_ptr<DataSet>>();
        return sys::Any(set->Clone());
    }
    if (value.Is<std::shared_ptr<LogTypeFlags>>()) {
        auto flags = value.Get<std::shared_ptr<LogTypeFlags>>();
        return sys::Any(flags->Clone());
    }
    return value;
}

// ---- changes ----------------------------------------------------------------------------------

void DataSet::Add(const std::string& key, const sys::Any& value, bool clone) {
    // The map changes before the registration, so handlers already find the new value, and a
    // duplicate key throws before anything is recorded.
    valuesByKey_.Add(key, clone ? CloneValue(value) : value);
    RegisterModification(key);
}

void DataSet::Remove(const std::string& key) {
    valuesByKey_.Remove(key);
    RegisterModification(key);
}

// Works for an absent key too, since Remove tolerates it. Handlers are called twice for one
// Replace: first with the key gone, then with the new value in place.
void DataSet::Replace(const std::string& key, const sys::Any& value, bool clone) {
    valuesByKey_.Remove(key);
    Add(key, value, clone);
}

void DataSet::RegisterModification(const std::string& key) {
    onModificationRegistered.Raise(key);
    modifiedKeys_.Add(key);
    modified_ = true;
}

void DataSet::ClearModifications() {
    modifiedKeys_.Clear();
    modified_ = false;
}

// ---- reading ----------------------------------------------------------------------------------

const sys::Any& DataSet::GetValue(const std::string& key) const { return valuesByKey_.Item(key); }

void DataSet::ThrowConversion(const sys::Any& value, const std::string& target) {
    throw sys::InvalidCastException("Cannot convert data-set value from type " + value.TypeName() + " to type " +
                                    target);
}

// Tries the exact type first and falls back only on a type mismatch; a missing key's error passes
// straight through. The unsigned step keeps the low 32 bits: an int64 of 4294967297 gives 1, and
// 4294967295 gives -1.
int DataSet::GetInt(const std::string& key) const {
    try {
        return GetValue<std::int32_t>(key);
    } catch (const sys::InvalidCastException&) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(GetValue<std::int64_t>(key)));
    }
}

float DataSet::GetFloat(const std::string& key) const {
    try {
        return GetValue<float>(key);
    } catch (const sys::InvalidCastException&) {
        return static_cast<float>(GetValue<double>(key));
    }
}

// ---- merging ----------------------------------------------------------------------------------

std::shared_ptr<DataSet> DataSet::ApplyDeltas(const DataSet& deltaData, bool clone,
                                              const std::string& combinedName) const {
    // Starts from all of this set's values and then lays the delta over them: {a:1, s:{x:1, y:2}}
    // with the delta {b:4, s:{y:3}} gives {a:1, b:4, s:{x:1, y:3}}. Without clone, nested sets
    // that the delta does not touch are shared with this set.
    std::shared_ptr<DataSet> result(new DataSet(combinedName, valuesByKey_, clone));
    for (const auto& entry : deltaData.valuesByKey_) {
        const std::string& key = entry.Key;
        const sys::Any& delta = entry.Value;
        sys::Any base;
        // A nested set merges only with a nested delta; any other delta replaces the base value.
        if (valuesByKey_.TryGetValue(key, base) && IsDataSet(base) && IsDataSet(delta)) {
            auto baseSet = base.Get<std::shared_ptr<DataSet>>();
            // The recursive call builds a new set, so this set's nested one is not changed and the
            // result can be stored without another clone.
            auto merged = baseSet->ApplyDeltas(*delta.Get<std::shared_ptr<DataSet>>(), clone, baseSet->name());
            result->Remove(key);
            result->Add(key, sys::Any(merged), false);
        } else {
            result->Replace(key, delta, clone);
        }
    }
    return result;
}

// Walks this set's keys only, keeping those that are new or differ: {a:1, b:2} against {a:1, b:3,
// c:4} gives {b:2}. Applying that result to fromData brings back this set's values, but keys found
// only in fromData stay, so the example ends as {a:1, b:2, c:4}.
std::shared_ptr<DataSet> DataSet::CalculateDeltasFrom(const DataSet& fromData, bool clone,
                                                      const std::string& deltasName) const {
    auto result = std::make_shared<DataSet>(deltasName);
    for (const auto& entry : valuesByKey_) {
        const std::string& key = entry.Key;
        const sys::Any& value = entry.Value;
        sys::Any from;
        if (!fromData.valuesByKey_.TryGetValue(key, from)) {
            result->Add(key, value, clone);
        } else if (IsDataSet(value)) {
            auto set = value.Get<std::shared_ptr<DataSet>>();
            if (IsDataSet(from)) {
                result->Add(key, sys::Any(set->CalculateDeltasFrom(*from.Get<std::shared_ptr<DataSet>>(), clone,
                                                                   set->name())),
                            false);
            } else {
                // The older side holds no set there: the whole set is the difference.
                result->Add(key, value, clone);
            }
        } else if (!value.Equals(from)) {
            result->Add(key, value, clone);
        }
    }
    return result;
}

bool DataSet::SortsBefore(const std::string& a, const std::string& b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        char x = Lower(a[i]), y = Lower(b[i]);
        if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    }
    if (a.size() != b.size()) return a.size() < b.size();
    // Reached only when the strings are equal apart from case. For "Log" and "log" the first
    // difference is L against l, so "log" sorts first.
    for (std::size_t i = 0; i < n; ++i) {
        if (a[i] != b[i]) {
            // Same letter in another case: the lower-case one first.
            const bool aLower = std::islower(static_cast<unsigned char>(a[i])) != 0;
            const bool bLower = std::islower(static_cast<unsigned char>(b[i])) != 0;
            if (aLower != bLower) return aLower;
            return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]);
        }
    }
    return false;
}

void DataSet::Sort() {
    std::vector<std::string> keys = allKeys();
    std::stable_sort(keys.begin(), keys.end(), &DataSet::SortsBefore);
    ValueMap sorted(static_cast<int>(keys.size()));
    for (const std::string& key : keys) {
        sys::Any value = valuesByKey_.Item(key);
        // Nested sets are sorted in place through the shared pointer, so any other set holding the
        // same one sees the new order.
        if (IsDataSet(value)) value.Get<std::shared_ptr<DataSet>>()->Sort();
        sorted.Add(key, value);
    }
    valuesByKey_ = std::move(sorted);
}

// ---- text -------------------------------------------------------------------------------------

std::string DataSet::ValueText(const sys::Any& value) {
    if (!value.HasValue()) return "";
    if (IsDataSet(value)) return value.Get<std::shared_ptr<DataSet>>()->ToString();
    if (value.Is<std::shared_ptr<LogTypeFlags>>()) return value.Get<std::shared_ptr<LogTypeFlags>>()->ToString();
    if (const auto* v = value.GetIf<bool>()) return sys::ToString(*v);
    if (const auto* v = value.GetIf<std::int32_t>()) return sys::ToString(*v);
    if (const auto* v = value.GetIf<std::int64_t>()) return sys::ToString(*v);
    if (const auto* v = value.GetIf<float>()) return sys::ToString(*v);
    if (const auto* v = value.GetIf<double>()) return sys::ToString(*v);
    if (const auto* v = value.GetIf<std::string>()) return *v;
    // Enumerations and other values: their JSON form (an enumeration's number).
    try {
        return sys::json::ToJson(value).dump();
    } catch (const std::exception&) {
        // A value that cannot be turned into JSON shows its type name, so writing a set as text
        // does not fail on it.
        return value.TypeName();
    }
}

std::string DataSet::ToString() const {
    const int count = numValues();
    // A set named A holding the int 5 under x gives "A (1 value)", a line break, then "x: 5" and
    // another line break.
    std::string text = name_ + (count == 1 ? " (1 value)" : " (" + std::to_string(count) + " values)") + "\n";
    for (const auto& entry : valuesByKey_) {
        text += entry.Key + ": " + ValueText(entry.Value);
        if (!IsDataSet(entry.Value)) text += "\n";  // a nested set ends with its own line break
    }
    return text;
}

// ---- JSON -------------------------------------------------------------------------------------

sys::json::Options DataSet::JsonOptions(bool indented) {
    sys::json::Options options;
    options.includeNonPublic = false;
    options.typeHandling = true;
    options.indented = indented;
    options.untypedBases = {&sys::TypeOf<DataSet>(), &sys::TypeOf<LogTypeFlags>()};
    return options;
}

std::string DataSet::ToJsonText(bool indented) const { return sys::json::ToText(*this, JsonOptions(indented)); }

std::shared_ptr<DataSet> DataSet::FromJsonText(std::string_view text) {
    auto set = sys::json::FromText<std::shared_ptr<DataSet>>(text, JsonOptions());
    if (!set) throw sys::FormatException("The data-set text holds no object.");
    set->ClearModifications();
    set->setModified(true);
    return set;
}

void DataSet::Describe(sys::TypeBuilder<DataSet>& t) {
    t.Named("Quorvale.Configuration.DataSet", "Quorvale");
    t.Factory([] { return std::make_shared<DataSet>(std::string()); });
    t.Property("modified", &DataSet::modified).Ignore();
    t.Property("modifiedKeys", &DataSet::ModifiedKeysArray).Ignore();
    t.Property("name", &DataSet::name, &DataSet::SetJsonName);
    // JsonOptions leaves non-public members out, so Include is what gets the values into the text;
    // without it a saved set would lose them.
    t.Property("valuesByKey", &DataSet::JsonValues, &DataSet::SetJsonValues).NonPublic().Include();
    // This and allKeys have no setter: both are worked out from the map and are written for
    // information only.
    t.Property("numValues", &DataSet::numValues);
    t.Property("allKeys", &DataSet::allKeys);
}

}  // namespace Quorvale::Configuration

void sys::json::Converter<Quorvale::Configuration::detail::DataSetValues>::Write(
    const Quorvale::Configuration::detail::DataSetValues& value, Json& out, const Context& c) {
    detail::MakeObject(out, static_cast<std::size_t>(value.map.Count()));
    Context nested = c.Nested();
    for (const auto& entry : value.map) WriteValue(entry.Value, out[entry.Key], nested);
}

void sys::json::Converter<Quorvale::Configuration::detail::DataSetValues>::Read(
    const Json& in, Quorvale::Configuration::detail::DataSetValues& value, const Context& c) {
    // Clearing first means a null member yields an empty map; anything else that is not an object
    // is a conversion error.
    value.map.Clear();
    if (in.is_null()) return;
    if (!in.is_object()) detail::ThrowConvert(in, "Quorvale.Collections.Generic.Dictionary`2");
    Context nested = c.Nested();
    for (const auto& [key, item] : in.items()) {
        Any element;
        ReadValue(item, element, nested);
        value.map.SetItem(key, element);
    }
}
