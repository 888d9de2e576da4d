// Localisation sheets: read through the content loader, the key table built, and texts looked up
// along the fallback chain for a few languages.
#include "engine/core/time/runtime.hpp"
#include "framework/data/localisation/LocalisationDataStorage.hpp"
#include "fuzz/sheet_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::Surroundings surroundings;
    // The comma expression runs the registration and yields true, so the static's initialiser
    // performs it once per process.
    static const bool registered = (fuzz::RegisterSheetTypes(), true);
    (void)registered;
    fuzz::PutSheet(surroundings, fuzz::Text(data, size));
    engine::Runtime::Reset();
    using Quorvale::DataManagement::LocalisationDataStorage;
    fuzz::ReadSheetAs<LocalisationDataStorage>([](LocalisationDataStorage& storage) {
        // An absent key and an empty one are always looked up, even if the sheet yields no
        // entries.
        std::vector<std::string> keys{"loc_absent", ""};
        fuzz::Expect([&] {
            int n = 0;
            for (const auto& entry : storage.Map()) {
                // Stops at the ninth entry, so at most 10 keys are tried in 5 languages, 50
                // lookups.
                if (++n > 8) break;
                keys.push_back(entry.Key);
            }
        });
        for (const char* language : {"en-us", "en-GB", "pt-BR", "de", "xx-"}) {
            storage.language = language;
            for (const auto& key : keys) fuzz::Expect([&] { (void)storage.Translate(key); });
        }
        // A missing key is a separate case from the empty one above, tried with the last language
        // still set.
        fuzz::Expect([&] { (void)storage.Translate(std::nullopt); });
    });
    engine::Runtime::Reset();
    return 0;
}
