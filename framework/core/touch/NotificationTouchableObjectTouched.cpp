/*
 * Builds the touch message whose exact type matches a behaviour's class, a named ancestor or a
 * given type. The public calls differ only in how they choose the class; all of them end in
 * Create, which looks up the creator registered for it in one process-wide dictionary.
 * Registration therefore has to come before the touch, or the result is null.
 */
#include "framework/core/touch/NotificationTouchableObjectTouched.hpp"

#include "engine/core/scene/object.hpp"
#include "engine/lang/errors.hpp"
#include "engine/lang/types.hpp"
#include "framework/collections/generic/Dictionary.hpp"

namespace Quorvale {

namespace {
using Creators = Collections::Generic::Dictionary<std::type_index, NotificationTouchableObjectTouched<>::Creator>;
// The function-local static is built on first use, so a creator can be registered even during
// static initialisation.
Creators& CreatorsByClass() {
    static Creators creators;
    return creators;
}

std::unique_ptr<NotificationTouchableObjectTouched<>> Create(std::type_index type, KilnBehaviour* behaviour) {
    NotificationTouchableObjectTouched<>::Creator creator;
    if (!CreatorsByClass().TryGetValue(type, creator)) return nullptr;
    return creator(behaviour);
}

// Being noreturn, it lets CreateNotificationFromParentName end without a return value.
[[noreturn]] void ThrowNoParent(KilnBehaviour* behaviour, const std::string& parentClassName) {
    throw sys::InvalidOperationException("Class: '" + behaviour->sceneObject().name() + "' does not have a parent: '" +
                                         parentClassName + "' within its hierarchy");
}
}  // namespace

void NotificationTouchableObjectTouched<void>::RegisterCreator(std::type_index type, Creator creator) {
    // Each new subscription registers its class again, so a type that is already present has to be
    // accepted here.
    CreatorsByClass().SetItem(type, creator);
}

bool NotificationTouchableObjectTouched<void>::IsRegistered(std::type_index type) {
    return CreatorsByClass().ContainsKey(type);
}

std::unique_ptr<NotificationTouchableObjectTouched<>> NotificationTouchableObjectTouched<void>::CreateNotification(
    KilnBehaviour* behaviour) {
    // The check has to come before typeid, which would itself throw std::bad_typeid on a
    // dereferenced null pointer.
    if (!behaviour) throw sys::ArgumentNullException("behaviour");
    return Create(typeid(*behaviour), behaviour);
}

std::unique_ptr<NotificationTouchableObjectTouched<>> NotificationTouchableObjectTouched<void>::CreateNotificationFromParentName(
    KilnBehaviour* behaviour, const std::optional<std::string>& parentClassName) {
    if (!behaviour) throw sys::ArgumentNullException("behaviour");
    // The ancestry is the run-time type registry's; a class it does not know has no known parent.
    const sys::Type* type = sys::TypeRegistry::Instance().Find(typeid(*behaviour));
    const sys::Type* parent = type ? type->BaseType() : nullptr;
    if (!parentClassName) {
        if (!parent) ThrowNoParent(behaviour, "");
        return Create(parent->CppType(), behaviour);
    }
    // The walk starts at the direct base, so the behaviour's own name never matches. The first
    // match decides: if that class has no creator the result is null, and the search does not go
    // on to higher ancestors.
    for (; parent; parent = parent->BaseType()) {
        if (parent->Name() == *parentClassName) return Create(parent->CppType(), behaviour);
    }
    ThrowNoParent(behaviour, *parentClassName);
}

// The type only selects the creator and is not compared with the behaviour's real class.
std::unique_ptr<NotificationTouchableObjectTouched<>> NotificationTouchableObjectTouched<void>::CreateNotificationFromType(
    std::type_index type, KilnBehaviour* behaviour) {
    return Create(type, behaviour);
}

std::unique_ptr<NotificationTouchableObjectTouched<>> NotificationTouchableObjectTouched<void>::CreateNotificationFromType(
    const sys::Type& type, KilnBehaviour* behaviour) {
    return Create(type.CppType(), behaviour);
}

}  // namespace Quorvale
