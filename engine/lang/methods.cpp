/*
 * Keeps a process-wide table of callable operations per C++ type and runs them by name. Add fills
 * the table; Invoke looks up the object's own type, then recurses through its bases depth first,
 * stopping at the first match.
 */
#include "engine/lang/methods.hpp"

#include <map>
#include <mutex>
#include <typeindex>
#include <utility>
#include <vector>

namespace sys {

namespace {

struct Table {
    std::mutex lock;
    std::map<std::type_index, std::vector<std::pair<std::string, Methods::Call>>> byType;
};

// Built on first use, so registration works even during static initialisation.
Table& Registered() {
    static Table table;
    return table;
}

// The operation of that name the class itself lists, or null.
const Methods::Call* Own(std::type_index type, std::string_view name) {
    Table& table = Registered();
    std::lock_guard<std::mutex> guard(table.lock);
    auto it = table.byType.find(type);
    if (it == table.byType.end()) return nullptr;
    // The earliest registration wins when a name was added twice.
    for (const auto& [method, call] : it->second)
        if (method == name) return &call;
    return nullptr;
}

}  // namespace

void Methods::Add(std::type_index type, std::string name, Call call) {
    Table& table = Registered();
    std::lock_guard<std::mutex> guard(table.lock);
    table.byType[type].emplace_back(std::move(name), std::move(call));
}

bool Methods::Invoke(const Type& type, void* object, std::string_view name, const MethodArgument& argument) {
    if (const Call* call = Own(type.CppType(), name)) {
        (*call)(object, argument);
        return true;
    }
    // CastTo adjusts the pointer for each base, since the stored call casts it straight to the
    // type it was registered for.
    for (const Type* base : type.DirectBases())
        if (base && Invoke(*base, type.CastTo(*base, object), name, argument)) return true;
    return false;
}

}  // namespace sys
