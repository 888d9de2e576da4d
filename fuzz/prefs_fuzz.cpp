// The preferences file as a damaged disk or another program may leave it. A file the store cannot
// read is kept aside byte for byte, never written over; what the store writes it reads back to the
// same values.
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/content/files.hpp"
#include "engine/core/services/prefs.hpp"
#include "engine/lang/json.hpp"
#include "fuzz/fuzz_support.hpp"

namespace {

struct Snapshot {
    bool has = false;
    int i = 0;
    float f = 0;
    std::string s;
};

Snapshot Read(engine::PreferenceStore& store, const std::string& key) {
    Snapshot snap;
    snap.has = store.HasKey(key);
    snap.i = store.GetInt(key, 7);
    snap.f = store.GetFloat(key, 0.5f);
    snap.s = store.GetString(key, "default");
    return snap;
}

bool SameFloat(float a, float b) { return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0; }

// The keys the file names, when it is JSON of the right shape at all.
std::vector<std::string> KeysOf(std::string_view text) {
    std::vector<std::string> keys;
    try {
        auto root = sys::json::Parse(text);
        if (root.is_object() && root.contains("entries") && root["entries"].is_object())
            for (const auto& item : root["entries"].items()) keys.push_back(item.key());
    } catch (const sys::Exception&) {
    }
    if (keys.size() > 16) keys.resize(16);
    return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::Surroundings surroundings;
    const std::string input(fuzz::Text(data, size));
    const fuzz::fs::path folder = surroundings.scratch().Fresh("prefs");
    const fuzz::fs::path file = folder / engine::PreferenceStore::kFileName;
    engine::files::WriteAllText(file, input);

    const std::vector<std::string> keys = KeysOf(input);
    std::vector<Snapshot> first;
    fuzz::Expect([&] {
        auto store = std::make_unique<engine::PreferenceStore>(folder);
        for (const auto& key : keys) first.push_back(Read(*store, key));
        (void)store->HasKey("fuzz.absent");

        // Whatever happened to the file, its bytes are somewhere in the folder.
        bool kept = false;
        for (const auto& entry : fuzz::fs::directory_iterator(folder))
            if (engine::files::ReadAllText(entry.path()) == input) kept = true;
        if (!kept) fuzz::Fail("loading lost the preferences file");

        store->SetString("fuzz.written", "x");
        store->Save();
        for (const auto& entry : fuzz::fs::directory_iterator(folder)) {
            if (entry.path() == file) continue;
            if (engine::files::ReadAllText(entry.path()) != input) fuzz::Fail("a kept-aside copy differs from the file");
        }
        store.reset();

        // What the store wrote reads back to what it had.
        engine::PreferenceStore again(folder);
        if (again.GetString("fuzz.written") != "x") fuzz::Fail("the written file does not read back");
        const bool damagedCopy = fuzz::fs::exists(fuzz::fs::path(file).concat(".damaged-1"));
        if (!damagedCopy) {
            for (std::size_t k = 0; k < keys.size(); ++k) {
                Snapshot snap = Read(again, keys[k]);
                const Snapshot& was = first[k];
                if (snap.has != was.has || snap.i != was.i || !SameFloat(snap.f, was.f) || snap.s != was.s)
                    fuzz::Fail("the value of '" + keys[k] + "' changed through a save");
            }
        }
    });
    return 0;
}
