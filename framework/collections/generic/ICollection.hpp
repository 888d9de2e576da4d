#pragma once
#include <vector>

#include "framework/collections/generic/IEnumerable.hpp"

namespace Quorvale::Collections::Generic {

// A counted, changeable sequence. Add reports whether the collection changed (a list always
// changes, a set only for a new member), so one signature serves lists and sets alike.
template <class TData>
class ICollection : public virtual IEnumerable<TData> {
public:
    virtual int Count() const = 0;
    virtual bool IsReadOnly() const = 0;
    virtual bool Add(const TData& item) = 0;
    virtual void Clear() = 0;
    virtual bool Contains(const TData& item) const = 0;
    // Writes the members into array from arrayIndex on; array must already be long enough.
    virtual void CopyTo(std::vector<TData>& array, int arrayIndex) const = 0;
    virtual bool Remove(const TData& item) = 0;
};

}  // namespace Quorvale::Collections::Generic
