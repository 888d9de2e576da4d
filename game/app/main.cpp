// The game's program. It loads a scene from the content folder and runs it: headless for a fixed
// number of frames at a fixed step (what tests and CI use), in a window, or into a screenshot.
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
#include "engine/core/services/quality.hpp"
#include "engine/core/content/files.hpp"
#include "engine/desktop/desktop_driver.hpp"
#include "engine/lang/json.hpp"
#include "engine/platform/remote_config.hpp"
#include "engine/render/png_file.hpp"
#include "game/app/ProgramComponents.hpp"

namespace {

constexpr const char* kUsage =
    "usage: fennmoor [options]\n"
    "\n"
    "Loads a scene from the content folder and runs it. By default the engine runs headless for a\n"
    "number of frames at a fixed step of 1/60 s and prints a summary. The game's own scenes are not\n"
    "built yet.\n"
    "\n"
    "options:\n"
    "  --scene NAME     scene to load (default: Boot)\n"
    "  --frames N       frames to run (default: 120; with --window: until the window closes)\n"
    "  --window         show the scene in a resizable window at the display's rate, with sound;\n"
    "                   without a display it runs headless and says so\n"
    "  --size WxH       the window's or screenshot's size in pixels (default: 1280x720)\n"
    "  --screenshot F   run the frames in a hidden window and write the last one to F (PNG)\n"
    "  --content DIR    content folder (default: the nearest 'content' folder)\n"
    "  --data DIR       persistent data folder\n"
    "  --set KEY=VALUE  an engine setting\n"
    "  --help           this text\n";

bool ParseSize(const std::string& text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    try {
        std::size_t used = 0;
        width = std::stoi(text.substr(0, x), &used);
        if (used != x) return false;
        height = std::stoi(text.substr(x + 1), &used);
        if (used != text.size() - x - 1) return false;
    } catch (const std::exception&) {
        return false;
    }
    return width > 0 && height > 0 && width <= 16384 && height <= 16384;
}

// Runs the scene in a window (or a hidden one for a screenshot). Returns the exit code, or -1 when
// there is no window to be had and the caller should run headless.
int RunDesktop(int width, int height, int frames, bool framesGiven, const std::string& screenshot) {
    engine::desktop::DesktopOptions options;
    options.window.width = width;
    options.window.height = height;
    const bool shot = !screenshot.empty();
    options.window.visible = !shot;
    options.window.vsync = !shot;
    options.sound = !shot;
    if (shot) options.fixedFrameSeconds = 1.0 / 60.0;
    std::string error;
    auto driver = engine::desktop::DesktopDriver::Create(options, error);
    if (!driver) {
        if (shot) {
            std::fprintf(stderr, "fennmoor: cannot take a screenshot: %s\n", error.c_str());
            return 1;
        }
        std::fprintf(stderr, "fennmoor: %s; running headless\n", error.c_str());
        return -1;
    }
    if (!shot && !driver->audio()) std::fprintf(stderr, "fennmoor: %s; running without sound\n", driver->soundError().c_str());
    const int ran = driver->Run(shot || framesGiven ? frames : 0);
    if (shot) {
        try {
            engine::render::WritePng(screenshot, driver->Capture());
        } catch (const std::exception& e) {
            std::fprintf(stderr, "fennmoor: %s\n", e.what());
            return 1;
        }
        std::printf("wrote %s after %d frames\n", screenshot.c_str(), ran);
    } else {
        std::printf("ran %d frames in a window\n", ran);
    }
    driver.reset();
    engine::Runtime::Current().Shutdown();
    return 0;
}

// The remote configuration answers from "experiments.json" in the persistent data folder, an
// object of texts (key and value); without the file there are no variants. A file that cannot be
// read is reported and counts as none.
void InstallExperiments() {
    const auto file = engine::Application::PersistentDataPath() / "experiments.json";
    std::error_code missing;
    if (!std::filesystem::exists(file, missing)) return;
    engine::remoteconfig::ScriptedRemoteConfig::Script script;
    try {
        const auto json = sys::json::Parse(engine::files::ReadAllText(file), file.string());
        if (!json.is_object()) throw std::runtime_error("not an object of texts");
        for (const auto& [key, value] : json.items()) {
            if (!value.is_string()) throw std::runtime_error("the value of '" + key + "' is not a text");
            script.values.emplace_back(key, value.get<std::string>());
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fennmoor: %s is not used: %s\n", file.string().c_str(), e.what());
        return;
    }
    engine::remoteconfig::SetRemoteConfig(std::make_shared<engine::remoteconfig::ScriptedRemoteConfig>(std::move(script)));
}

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
        bool framesGiven = false, window = false;
        int width = 1280, height = 720;
        std::string screenshot;
        for (std::size_t i = 0; i < rest.size(); ++i) {
            const std::string& arg = rest[i];
            if (arg == "--help" || arg == "-h") {
                std::fputs(kUsage, stdout);
                return 0;
            } else if (arg == "--scene" && i + 1 < rest.size()) {
                sceneName = rest[++i];
            } else if (arg == "--frames" && i + 1 < rest.size()) {
                frames = std::atoi(rest[++i].c_str());
                framesGiven = true;
            } else if (arg == "--window") {
                window = true;
            } else if (arg == "--screenshot" && i + 1 < rest.size()) {
                screenshot = rest[++i];
            } else if (arg == "--size" && i + 1 < rest.size()) {
                if (!ParseSize(rest[++i], width, height)) {
                    std::fprintf(stderr, "fennmoor: --size takes WIDTHxHEIGHT in pixels, not '%s'\n", rest[i].c_str());
                    return 2;
                }
            } else {
                std::fprintf(stderr, "fennmoor: unknown option '%s'\n\n%s", arg.c_str(), kUsage);
                return 2;
            }
        }

        Fennmoor::RegisterProgramComponents();
        // The named quality levels the landing scene selects ("Default", then "Fastest") and the
        // developer tools ask for ("Fantastic").
        engine::QualitySettings::SetNames({"Fastest", "Default", "Fantastic"});
        InstallExperiments();
        const auto registered = engine::Content::RegisterScenes();
        auto load = engine::Scenes::LoadSceneAsync(sceneName);
        if (window || !screenshot.empty()) {
            const int code = RunDesktop(width, height, frames, framesGiven, screenshot);
            if (code >= 0) {
                if (!load->error().empty()) {
                    std::fprintf(stderr, "fennmoor: scene '%s' did not load: %s\n", sceneName.c_str(), load->error().c_str());
                    return 1;
                }
                return code;
            }
        }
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
