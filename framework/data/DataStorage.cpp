/*
 * Raises the error for an entry count other than one, and unloads the backing asset, treating a
 * null asset as an error.
 */
#include "framework/data/DataStorage.hpp"

namespace Quorvale::DataManagement {

void DataStorage::ThrowSingleCount(const std::string& className, int count) {
    throw sys::InvalidOperationException("There must be exactly 1: " + className + " data entry (currently " +
                                         std::to_string(count) + ")");
}

void DataStorage::Unload() {
    if (!asset) throw sys::NullReferenceException();
    asset->Unload();
}

}  // namespace Quorvale::DataManagement
