// The player profile file as the local emulated server reads it (the JSON helper with type names,
// no private members). A profile read writes a text that reads back and writes the same text
// again: what the server stores it can start from.
#include <memory>
#include <string>

#include "framework/io/json/JsonDrossikHelper.hpp"
#include "fuzz/fuzz_support.hpp"
#include "game/common/Profile.hpp"

namespace {

using Quorvale::Json::JsonDrossikHelper;
using ProfilePtr = std::shared_ptr<Fennmoor::Profile>;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::Surroundings surroundings;
    const std::string_view text = fuzz::Text(data, size);
    ProfilePtr profile;
    fuzz::Expect([&] { profile = JsonDrossikHelper::DeserialiseObject<ProfilePtr>(text, false, true); });
    if (!profile) return 0;
    const std::string written =
        fuzz::MustWrite("a profile", [&] { return JsonDrossikHelper::SerialiseObject(profile, false, true, false); });
    ProfilePtr again;
    fuzz::Expect([&] { again = JsonDrossikHelper::DeserialiseObject<ProfilePtr>(written, false, true); });
    if (!again) fuzz::Fail("a profile written does not read back: " + written);
    const std::string rewritten =
        fuzz::MustWrite("a profile", [&] { return JsonDrossikHelper::SerialiseObject(again, false, true, false); });
    if (rewritten != written) fuzz::Fail("a profile read back writes another text:\n" + written + "\n" + rewritten);
    return 0;
}
