/*
 * Collects the registered types usable as a given base in one filtered pass that keeps the
 * registry's order.
 */
#include "framework/core/application/AssemblyHelper.hpp"

namespace Quorvale {

Collections::Generic::List<const sys::Type*> AssemblyHelper::GetConcreteImplementations(const sys::Type& baseType,
                                                                                         bool includeGenerics) {
    Collections::Generic::List<const sys::Type*> found;
    for (const sys::Type* type : sys::TypeRegistry::Instance().All()) {
        if (type->IsAbstract() || !baseType.IsAssignableFrom(*type)) continue;
        if (type->IsGeneric() && !includeGenerics) continue;
        // The list holds the registry's own pointers, so its user must not delete them.
        found.Add(type);
    }
    return found;
}

}  // namespace Quorvale
