#pragma once
// Operations that outside data calls by name on an object of a registered class (an animation
// clip's events): no argument, or one int, float or text. A class lists them from its Describe
// with sys::Methods::Register; a call looks at the object's own class first, then its bases in
// the order the registry gives them.
#include <functional>
#include <string>
#include <string_view>

#include "engine/lang/types.hpp"

namespace sys {

struct MethodArgument {
    int intParameter = 0;
    float floatParameter = 0.0f;
    std::string stringParameter;
};

class Methods {
public:
    using Call = std::function<void(void*, const MethodArgument&)>;

    template <class T>
    static void Register(std::string name, void (T::*method)()) {
        Add(typeid(T), std::move(name), [method](void* o, const MethodArgument&) { (static_cast<T*>(o)->*method)(); });
    }
    template <class T>
    static void Register(std::string name, void (T::*method)(int)) {
        Add(typeid(T), std::move(name), [method](void* o, const MethodArgument& a) { (static_cast<T*>(o)->*method)(a.intParameter); });
    }
    template <class T>
    static void Register(std::string name, void (T::*method)(float)) {
        Add(typeid(T), std::move(name),
            [method](void* o, const MethodArgument& a) { (static_cast<T*>(o)->*method)(a.floatParameter); });
    }
    template <class T>
    static void Register(std::string name, void (T::*method)(const std::string&)) {
        Add(typeid(T), std::move(name),
            [method](void* o, const MethodArgument& a) { (static_cast<T*>(o)->*method)(a.stringParameter); });
    }

    // Calls the named operation on an instance of exactly `type`; false when neither the class nor
    // a base has one of that name.
    static bool Invoke(const Type& type, void* object, std::string_view name, const MethodArgument& argument);

private:
    static void Add(std::type_index type, std::string name, Call call);
};

}  // namespace sys
