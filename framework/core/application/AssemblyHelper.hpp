#pragma once
// The concrete classes of the program that derive from a base, from the run-time type registry
// (registered classes only, in registration order).
#include "engine/lang/types.hpp"
#include "framework/collections/generic/List.hpp"

namespace Quorvale {

class AssemblyHelper {
public:
    // Every registered class that is not abstract, is assignable to baseType (baseType itself
    // included) and is not generic unless includeGenerics.
    static Collections::Generic::List<const sys::Type*> GetConcreteImplementations(const sys::Type& baseType,
                                                                                   bool includeGenerics);
    template <class T>
    static Collections::Generic::List<const sys::Type*> GetConcreteImplementations(bool includeGenerics) {
        return GetConcreteImplementations(sys::TypeOf<T>(), includeGenerics);
    }
};

}  // namespace Quorvale
