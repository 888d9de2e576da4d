// Typed JSON from outside, read into a class with a member of every kind: read, write, read again
// gives the same value (compared through its written form), and what was written can be read.
#include "engine/lang/json.hpp"
#include "fuzz/fuzz_support.hpp"
#include "fuzz/fuzz_types.hpp"

SYS_REGISTER_TYPE(fuzz::Leaf)
SYS_REGISTER_TYPE(fuzz::Branch)
SYS_REGISTER_TYPE(fuzz::Record)

namespace {

const sys::json::Options& Options() {
    static const sys::json::Options options = [] {
        sys::json::Options o;
        o.typeHandling = true;
        o.untypedBases = {&sys::TypeOf<fuzz::Leaf>()};
        return o;
    }();
    return options;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::Surroundings surroundings;
    const std::string_view text = fuzz::Text(data, size);
    fuzz::Expect([&] {
        auto first = sys::json::FromText<std::shared_ptr<fuzz::Record>>(text, Options());
        if (!first) return;
        // Everything a read accepted can be written.
        std::string written;
        try {
            written = sys::json::ToText(first, Options());
        } catch (const std::exception& e) {
            fuzz::Fail(std::string("a value that was read cannot be written: ") + e.what());
        }
        std::shared_ptr<fuzz::Record> second;
        try {
            second = sys::json::FromText<std::shared_ptr<fuzz::Record>>(written, Options());
        } catch (const std::exception& e) {
            fuzz::Fail(std::string("what was written cannot be read again: ") + e.what() + "\n" + written);
        }
        const std::string again = sys::json::ToText(second, Options());
        if (again != written) fuzz::Fail("the value changed through a round trip:\n" + written + "\n" + again);
    });
    return 0;
}
