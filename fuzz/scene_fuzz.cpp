// Scene and template files (a content folder from a download, or --content DIR): parsed, then
// built into a scene, then torn down.
#include "engine/core/registration.hpp"
#include "engine/core/time/runtime.hpp"
#include "engine/core/scene/scene.hpp"
#include "engine/core/scene/scene_format.hpp"
#include "fuzz/fuzz_support.hpp"
#include "fuzz/fuzz_types.hpp"

ENGINE_REGISTER_COMPONENT(fuzz::Gadget)
SYS_REGISTER_TYPE(fuzz::Leaf)
SYS_REGISTER_TYPE(fuzz::Branch)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::Surroundings surroundings;
    // The engine core's components (the camera, ...) are kinds files may name.
    static const bool registered = (engine::RegisterCoreTypes(), true);
    (void)registered;
    const std::string_view text = fuzz::Text(data, size);
    engine::Runtime::Reset();
    fuzz::Expect([&] {
        engine::SceneFile file = engine::SceneFormat::Parse(text, "fuzz.scene.json");
        auto scene = engine::Scenes::CreateScene("Fuzz");
        fuzz::Expect([&] { engine::SceneFormat::Build(file, scene); });
        fuzz::Expect([&] { engine::SceneFormat::BuildTemplates(file); });
    });
    engine::Runtime::Reset();
    return 0;
}
