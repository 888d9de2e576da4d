/*
 * Registers the data sheet types first and DataSet after them, in one call for the program's
 * start-up.
 */
#include "framework/data/DataRegistration.hpp"

#include "engine/lang/json.hpp"
#include "framework/data/config/DataSet.hpp"
#include "framework/data/sheets/DataStorage.hpp"

namespace Quorvale {

void RegisterDataTypes() {
    DataManagement::RegisterDataSheetTypes();
    sys::RegisterTypes<Configuration::DataSet>();
}

}  // namespace Quorvale
