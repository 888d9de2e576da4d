// The asset-name mapping as it arrives in a downloaded bundle: any text is read into a tree or
// refused with the project's error kinds; a tree that was read answers queries, key listings and
// reverse searches without faulting, and what it writes it reads back to the same text.
#include <string>

#include "framework/assets/AssetMapping.hpp"
#include "fuzz/fuzz_support.hpp"

namespace {

using Quorvale::Utilities::AssetManagement::AssetMapping;
using Quorvale::Utilities::AssetManagement::AssetMappingQuery;

// Asks along the tree: at every level the first value the parameter holds.
void Ask(const AssetMapping& mapping) {
    AssetMappingQuery query;
    AssetMapping::Parameter* parameter = mapping.Root().get();
    for (int depth = 0; parameter && depth < 64; ++depth) {
        fuzz::Expect([&] { (void)mapping.Query(query); });
        fuzz::Expect([&] { (void)mapping.FindAllKeys(query, parameter->Name); });
        if (parameter->Children.Count() == 0 || query.parameters.ContainsKey(parameter->Name)) break;
        const auto& first = *parameter->Children.begin();
        query.Add(parameter->Name, first.Key);
        fuzz::Expect([&] {
            auto child = parameter->GetChild(first.Key, true);
            parameter = dynamic_cast<AssetMapping::Parameter*>(child.get());
        });
    }
    fuzz::Expect([&] { (void)mapping.ReverseQuery("", true); });
    fuzz::Expect([&] { (void)mapping.ReverseQueryGroup("Level", false); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::Surroundings surroundings;
    const std::string input(fuzz::Text(data, size));
    fuzz::Expect([&] {
        AssetMapping mapping(input);
        Ask(mapping);
        const std::string written = mapping.Serialise();
        AssetMapping again(written);
        if (again.Serialise() != written) fuzz::Fail("a written mapping read back differently");
    });
    return 0;
}
