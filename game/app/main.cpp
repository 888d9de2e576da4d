// The game's program. For now it starts the engine headless, loads a scene from the content folder,
// runs a fixed number of frames at a fixed step and prints a short summary.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "engine/core/services/application.hpp"
#include "engine/core/content/content.hpp"
#include "engine/core/scene/object.hpp"
#include "engine/core/time/runtime.hpp"
#include "engine/core/scene/scene.hpp"
#include "game/app/ProgramComponents.hpp"

namespace {

constexpr const char* kUsage =
    "usage: fennmoor [options]\n"
    "\n"
    "Starts the engine headless, loads a scene from the content folder, runs a number of frames at a\n"
    "fixed step of 1/60 s and prints a summary. The game's own scenes are not built yet.\n"
    "\n"
    "options:\n"
    "  --scene NAME     scene to load (default: Boot)\n"
    "  --frames N       frames to run (default: 120)\n"
    "  --content DIR    content folder (default: the nearest 'content' folder)\n"
    "  --data DIR       persistent data folder\n"
    "  --set KEY=VALUE  an engine setting\n"
    "  --help           this text\n";

int CountObjects(const engine::SceneObject& object) {
    int count = 1;
    for (int i = 0; i < object.transform().childCount(); ++i)
        count += CountObjects(object.transform().GetChild(i)->sceneObject());
    return count;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        std::vector<std::string> rest = engine::Settings::Current().ParseCommandLine(argc, argv);
        std::string sceneName = "Boot";
        int frames = 120;
        for (std::size_t i = 0; i < rest.size(); ++i) {
            const std::string& arg = rest[i];
            if (arg == "--help" || arg == "-h") {
                std::fputs(kUsage, stdout);
                return 0;
            } else if (arg == "--scene" && i + 1 < rest.size()) {
                sceneName = rest[++i];
            } else if (arg == "--frames" && i + 1 < rest.size()) {
                frames = std::atoi(rest[++i].c_str());
            } else {
                std::fprintf(stderr, "fennmoor: unknown option '%s'\n\n%s", arg.c_str(), kUsage);
                return 2;
            }
        }

        Fennmoor::RegisterProgramComponents();
        const auto registered = engine::Content::RegisterScenes();
        auto load = engine::Scenes::LoadSceneAsync(sceneName);
        engine::HeadlessDriver driver(1.0 / 60.0);
        const int ran = driver.Run(frames);

        if (!load->isDone() || !load->error().empty()) {
            std::fprintf(stderr, "fennmoor: scene '%s' did not load: %s\n", sceneName.c_str(),
                         load->error().empty() ? "not finished" : load->error().c_str());
            return 1;
        }
        const engine::Scene scene = engine::Scenes::GetSceneByName(sceneName);
        int objects = 0;
        for (auto* root : scene.GetRootObjects()) objects += CountObjects(*root);
        std::printf("content: %s (%zu scenes)\n", engine::Content::Root().string().c_str(), registered.size());
        std::printf("scene '%s': %d root objects, %d objects\n", sceneName.c_str(), scene.rootCount(), objects);
        std::printf("ran %d frames headless, game time %.3f s\n", ran, engine::Time::time());
        engine::Runtime::Current().Shutdown();
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fennmoor: %s\n", e.what());
        return 1;
    }
}
