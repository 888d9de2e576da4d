// The layered user configuration: the input is the user-deltas file in the data folder (the one
// the program writes and reads back at every start), laid over the sample application's built-in
// layers; and the same text read as a data set on its own. A file it cannot use is kept aside.
#include "tests/support/source_dir.hpp"
#include "engine/core/content/files.hpp"
#include "engine/core/services/prefs.hpp"
#include "framework/data/config/DataSet.hpp"
#include "framework/data/config/UserConfiguration.hpp"
#include "fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::Surroundings surroundings;
    static const bool content = [] {
        surroundings.settings().Set("content", (fuzz::fs::path(fm_support::SourceDir()) / "content").string());
        return true;
    }();
    (void)content;
    // In memory only: the configuration reads preferences, and no input should leave any behind.
    static engine::ScopedPreferenceStore store{std::make_shared<engine::PreferenceStore>(fuzz::fs::path())};
    const std::string_view text = fuzz::Text(data, size);

    fuzz::Expect([&] { (void)Quorvale::Configuration::DataSet::FromJsonText(text); });

    const fuzz::fs::path folder = surroundings.scratch().Fresh("data");
    fuzz::fs::create_directories(folder / "Configuration");
    engine::files::WriteAllText(folder / "Configuration" / "UserConfigDeltas.json", std::string(text));
    fuzz::Expect([&] {
        Quorvale::Configuration::UserConfiguration config;
        (void)config.dataSet()->ToJsonText(false);
    });
    // A file it could not use is kept aside, never written over.
    bool kept = false;
    for (const auto& entry : fuzz::fs::directory_iterator(folder / "Configuration"))
        if (entry.is_regular_file() && engine::files::ReadAllText(entry.path()) == text) kept = true;
    if (!kept) fuzz::Fail("loading the configuration lost the user-deltas file");
    return 0;
}
