#pragma once
#include "framework/collections/generic/EnumerableWrapper.hpp"

namespace Quorvale::Collections::Generic {

template <class TKey, class TValue>
struct KeyValuePair {
    TKey Key;
    TValue Value;
};

// Read-only view of a dictionary: the number of entries, a look-up that never raises, the values.
template <class TKey, class TValue>
class IReadOnlyDictionary {
public:
    virtual ~IReadOnlyDictionary() = default;
    virtual int Count() const = 0;
    // true and the value, or false and the value type's default.
    virtual bool TryGetValue(const TKey& key, TValue& value) const = 0;
    EnumerableWrapper<TValue> Values() const { return ReadOnlyValues(); }

protected:
    // Values() is not virtual itself so that derived dictionaries may give Values() a richer type.
    virtual EnumerableWrapper<TValue> ReadOnlyValues() const = 0;
};

}  // namespace Quorvale::Collections::Generic
