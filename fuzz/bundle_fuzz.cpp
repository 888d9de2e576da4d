// Asset bundle files as downloaded (after their checksum, which a forged manifest could still
// match): the layout, then every entry loaded as the manager would (templates built, the
// manifest and the bundle mapping read), then torn down.
#include "engine/assets/asset_bundle.hpp"
#include "engine/core/time/runtime.hpp"
#include "engine/core/scene/scene_format.hpp"
#include "framework/assets/AssetBundleMapping.hpp"
#include "fuzz/fuzz_support.hpp"
#include "fuzz/fuzz_types.hpp"

ENGINE_REGISTER_COMPONENT(fuzz::Gadget)
SYS_REGISTER_TYPE(fuzz::Leaf)
SYS_REGISTER_TYPE(fuzz::Branch)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::Surroundings surroundings;
    engine::Runtime::Reset();
    fuzz::Expect([&] {
        auto bundle = engine::AssetBundle::Read(std::string(fuzz::Text(data, size)), "fuzz");
        for (const auto& entry : bundle->Entries()) {
            fuzz::Expect([&] {
                engine::Object* object = bundle->LoadAsset(entry.name);
                auto* asset = dynamic_cast<engine::BundledAsset*>(object);
                if (!asset) return;
                if (asset->kind() == engine::AssetKind::Manifest) {
                    (void)engine::AssetBundleManifest::FromBundledAsset(*asset);
                } else if (asset->kind() == engine::AssetKind::Data) {
                    (void)Quorvale::AssetManagement::AssetBundleMapping::FromBundledAsset(*asset);
                }
            });
        }
        bundle->Unload(true);
    });
    engine::Runtime::Reset();
    return 0;
}
