// The device identifier file as a damaged disk or another program may leave it. A stored
// identifier (32 hexadecimal digits, line ends after it allowed) is taken as it is and its file left
// alone; anything else is replaced by a new identifier, which the file then holds. Either way the
// identifier is the same on the next call.
#include <cctype>
#include <string>

#include "engine/core/services/application.hpp"
#include "engine/core/content/files.hpp"
#include "fuzz/fuzz_support.hpp"

namespace {

bool IsIdentifier(const std::string& text) {
    if (text.size() != 32) return false;
    for (char c : text)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::Surroundings surroundings;
    const std::string input(fuzz::Text(data, size));
    const fuzz::fs::path file = surroundings.DataFolder() / "device-identifier";
    engine::files::WriteAllText(file, input);

    std::string id;
    fuzz::Expect([&] { id = engine::Device::UniqueIdentifier(); });
    if (!IsIdentifier(id)) fuzz::Fail("the device identifier is not 32 hexadecimal digits: '" + id + "'");
    std::string kept = input;
    while (!kept.empty() && (kept.back() == '\n' || kept.back() == '\r')) kept.pop_back();
    const std::string stored = engine::files::ReadAllText(file);
    if (IsIdentifier(kept)) {
        if (id != kept) fuzz::Fail("a stored identifier was not taken");
        if (stored != input) fuzz::Fail("a readable identifier file was written over");
    } else if (stored != id + "\n") {
        fuzz::Fail("the new identifier is not what the file holds");
    }
    std::string again;
    fuzz::Expect([&] { again = engine::Device::UniqueIdentifier(); });
    if (again != id) fuzz::Fail("the identifier changed between two calls");
    return 0;
}
