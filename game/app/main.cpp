// The game's program. It starts at "Landing" (or a named scene of the content folder) and runs it:
// headless for a fixed number of frames at a fixed step (what tests and CI use), in a window, or
// into a screenshot. By default the embedded backend answers the remote session and the bundles
// come from the folder the build's bundle builder wrote.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/content/content.hpp"
#include "engine/core/content/files.hpp"
#include "engine/core/input/input_script.hpp"
#include "engine/core/scene/object.hpp"
#include "engine/core/scene/scene.hpp"
#include "engine/core/services/application.hpp"
#include "engine/core/services/quality.hpp"
#include "engine/core/time/runtime.hpp"
#include "engine/desktop/desktop_driver.hpp"
#include "engine/lang/json.hpp"
#include "engine/platform/remote_config.hpp"
#include "engine/render/png_file.hpp"
#include "game/app/ProgramComponents.hpp"
#include "game/common/Profile.hpp"
#include "game/meta/OnboardingManager.hpp"
#include "game/session/GameEmbeddedBackendManager.hpp"
#include "game/shell/CommonInitialiser.hpp"

namespace {

constexpr const char* kUsage =
    "usage: fennmoor [options]\n"
    "\n"
    "Starts the game at its landing scene (or loads a scene of the content folder) and runs it. By\n"
    "default the engine runs headless for a number of frames at a fixed step of 1/60 s and prints a\n"
    "summary: the scene, the onboarding state, the session state and the currencies.\n"
    "\n"
    "options:\n"
    "  --scene NAME     scene to load (default: Landing)\n"
    "  --frames N       frames to run (default: 120; with --window: until the window closes)\n"
    "  --script FILE    taps to play headless, one a line: 'tap FRAME X Y' (pixels; '#' comments)\n"
    "  --window         show the scene in a resizable window at the display's rate, with sound;\n"
    "                   without a display it runs headless and says so\n"
    "  --size WxH       the window's or screenshot's size in pixels (default: 1280x720)\n"
    "  --screenshot F   run the frames in a hidden window and write the last one to F (PNG)\n"
    "  --content DIR    content folder (default: the nearest 'content' folder)\n"
    "  --data DIR       persistent data folder\n"
    "  --set KEY=VALUE  an engine setting (backend.mode=remote: a real backend and https bundle\n"
    "                   storage, storage.baseUrl and storage.bucket; backend.bundles: the bundle\n"
    "                   folder of the embedded backend)\n"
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

// "tap FRAME X Y" lines: the finger goes down on that frame and up on the next. A line that is not
// one is an error naming it.
engine::InputScript ReadTapScript(const std::string& file) {
    std::istringstream lines(engine::files::ReadAllText(file));
    std::map<int, std::vector<std::pair<float, float>>> taps;
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string word, more;
        if (!(words >> word)) continue;
        int frame = -1;
        float x = 0, y = 0;
        if (word != "tap" || !(words >> frame >> x >> y) || frame < 0 || (words >> more)) {
            throw std::runtime_error(file + ":" + std::to_string(number) + ": not 'tap FRAME X Y': " + line);
        }
        taps[frame].emplace_back(x, y);
    }
    engine::InputScript script;
    int next = 0;
    for (const auto& [frame, points] : taps) {
        if (frame < next)
            throw std::runtime_error(file + ": two taps on frames " + std::to_string(frame) + " and " +
                                     std::to_string(next - 1) + " overlap");
        if (frame > next) script.Idle(frame - next);
        script.Frame();
        for (std::size_t i = 0; i < points.size(); ++i)
            script.TouchDown(static_cast<int>(i), points[i].first, points[i].second);
        script.Frame();
        for (std::size_t i = 0; i < points.size(); ++i)
            script.TouchUp(static_cast<int>(i), points[i].first, points[i].second);
        next = frame + 2;
    }
    return script;
}

// What the run ended in: the scene, the onboarding state, the session state and the currencies.
// The scene is the one whose initialiser runs the game: the map and the game scenes hold theirs
// apart from the asset scene that is active.
std::string GameSummary() {
    const Fennmoor::CommonInitialiser* initialiser = nullptr;
    engine::Scene scene = engine::Scenes::GetActiveScene();
    for (int i = 0; i < engine::Scenes::sceneCount() && !initialiser; ++i) {
        const engine::Scene loaded = engine::Scenes::GetSceneAt(i);
        for (auto* root : loaded.GetRootObjects()) {
            if ((initialiser = root->GetComponent<Fennmoor::CommonInitialiser>())) {
                scene = loaded;
                break;
            }
        }
    }
    std::string text = "game: scene '" + scene.name() + "'";
    if (!initialiser) return text + ", no game initialiser";
    if (auto* flow = dynamic_cast<const Fennmoor::OnboardingManager*>(initialiser->OnboardingManager())) {
        text += ", onboarding " + Fennmoor::OnboardingManager::StateName(flow->CurrentState()) +
                (flow->Guided() ? " (guided)" : "");
    }
    const auto& session = initialiser->CommandSession();
    auto base = std::dynamic_pointer_cast<Quorvale::Game::BaseSessionManager::IBaseCommandSession>(session);
    text += ", session ";
    text += base ? std::string(sys::EnumName(base->State())) : "none";
    const auto profile = session ? session->PlayerProfile() : nullptr;
    if (!profile) return text + ", no profile";
    text += ", currencies";
    const char* separator = " ";
    for (const std::string* id : {&Fennmoor::Profile::HardCurrency, &Fennmoor::Profile::SoftCurrency,
                                  &Fennmoor::Profile::XpCurrency, &Fennmoor::Profile::CityLevelCurrency}) {
        text += separator + *id + " " + std::to_string(profile->GetCurrency(*id));
        separator = ", ";
    }
    return text;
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
        std::string sceneName = "Landing";
        std::string scriptFile;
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
            } else if (arg == "--script" && i + 1 < rest.size()) {
                scriptFile = rest[++i];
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

        // The embedded backend's bundles: the folder the build wrote, unless a setting names one.
        auto& settings = engine::Settings::Current();
        if (!settings.Get(Fennmoor::GameEmbeddedBackendManager::BundleFolderSetting))
            settings.Set(Fennmoor::GameEmbeddedBackendManager::BundleFolderSetting, FM_BUILD_BUNDLES);
        if (!scriptFile.empty())
            engine::Input::SetSource(std::make_shared<engine::ScriptedInput>(ReadTapScript(scriptFile)));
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
        // The game moves on from the scene it started with; the summary names where it is now.
        const engine::Scene started = engine::Scenes::GetSceneByName(sceneName);
        const engine::Scene scene = started.IsValid() ? started : engine::Scenes::GetActiveScene();
        int objects = 0;
        for (auto* root : scene.GetRootObjects()) objects += CountObjects(*root);
        std::printf("content: %s (%zu scenes)\n", engine::Content::Root().string().c_str(), registered.size());
        std::printf("scene '%s': %d root objects, %d objects\n", scene.name().c_str(), scene.rootCount(), objects);
        std::printf("%s\n", GameSummary().c_str());
        std::printf("ran %d frames headless, game time %.3f s\n", ran, engine::Time::time());
        engine::Runtime::Current().Shutdown();
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fennmoor: %s\n", e.what());
        return 1;
    }
}
