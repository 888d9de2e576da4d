// Data sheets (content/Resources/Data/<name>.json, replaceable by a download) through the content
// loader, read as each of the three sheet kinds with every record class of the game registered.
#include "engine/core/time/runtime.hpp"
#include "framework/data/sheets/ApplicationDataStorage.hpp"
#include "framework/data/sheets/MetaDataStorage.hpp"
#include "fuzz/sheet_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::Surroundings surroundings;
    static const bool registered = (fuzz::RegisterSheetTypes(), true);
    (void)registered;
    fuzz::PutSheet(surroundings, fuzz::Text(data, size));
    engine::Runtime::Reset();
    using namespace Quorvale::DataManagement;
    fuzz::ReadSheetAs<MetaDataStorage>([](MetaDataStorage&) {});
    fuzz::ReadSheetAs<ApplicationDataStorage>([](ApplicationDataStorage&) {});
    engine::Runtime::Reset();
    return 0;
}
