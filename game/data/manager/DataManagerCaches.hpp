#pragma once
// The lazily filled caches behind the data manager's getters, shared by its source files.
#include <memory>
#include <string>
#include <utility>

#include "engine/core/scene/ref.hpp"
#include "engine/lang/errors.hpp"

namespace Fennmoor::DataManagerCaches {

// A sheet property that a getter needs; absent is a usage error.
template <class TSheet>
TSheet& Require(const engine::Ref<TSheet>& sheet, const char* propertyName) {
    if (!sheet) throw sys::InvalidOperationException(std::string("The sheet ") + propertyName + " is not loaded");
    return *sheet.get();
}

// Maps are stored before they are filled: a fault while filling reaches the caller, and later
// reads see the map as far as it was filled.
template <class TMap, class TRows, class TKey>
const TMap& FillMap(std::shared_ptr<TMap>& cache, TRows&& rows, TKey&& keyOf) {
    if (cache) return *cache;
    cache = std::make_shared<TMap>();
    for (const auto& row : rows()) {
        if (!row) continue;
        cache->Add(keyOf(*row), row);
    }
    return *cache;
}

template <class TList, class TRows>
const TList& FillList(std::shared_ptr<TList>& cache, TRows&& rows) {
    if (!cache) cache = std::make_shared<TList>(rows());
    return *cache;
}

template <class T, class TRows>
const std::shared_ptr<T>& FillSingle(std::shared_ptr<T>& cache, TRows&& row) {
    if (!cache) cache = row();
    return cache;
}

[[noreturn]] inline void ThrowCount(const char* what, int count) {
    throw sys::InvalidOperationException(std::string("There must be exactly 1 ") + what + " entry (currently " +
                                         std::to_string(count) + ")");
}

}  // namespace Fennmoor::DataManagerCaches
