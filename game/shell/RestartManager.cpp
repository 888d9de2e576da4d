/*
 * Builds a splash screen in code and takes it down again. OnInitialise gets the scene manager,
 * creates the scene and nests a canvas, a full-screen background and a logo sized from its own PNG
 * file. The shared pointer restartScreen records whether the splash exists; Disable unloads the
 * scene and clears it, and OnShutdown goes through Disable too.
 */
#include "game/shell/RestartManager.hpp"

#include <array>
#include <cstdint>
#include <fstream>

#include "engine/core/content/content.hpp"
#include "engine/core/scene/object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "framework/core/logging/DebugLogging.hpp"
#include "framework/core/managers/Initialiser.hpp"
#include "framework/core/scenes/SceneManager.hpp"

namespace Fennmoor {

namespace {

// The logo's size in pixels from its PNG header; (0, 0) when it cannot be read.
sys::Vector2 LogoSize() {
    // The size comes from the file on disk under Resources, so the PNG must be there as well as
    // the texture of that name.
    const auto file = engine::Content::Root() / "Resources" / (std::string(RestartManager::LogoTexture) + ".png");
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 24> header{};
    // A file shorter than 24 bytes fails this read just as a missing one does, and the logo gets
    // size zero.
    if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) return {0.0f, 0.0f};
    auto word = [&](int at) {
        // PNG stores numbers with the high byte first: bytes 00 00 02 80 give 2 * 256 + 128 = 640.
        return static_cast<std::uint32_t>(header[at]) << 24 | static_cast<std::uint32_t>(header[at + 1]) << 16 |
               static_cast<std::uint32_t>(header[at + 2]) << 8 | header[at + 3];
    };
    // Width starts at byte 16 and height at byte 20, after the 8-byte signature and the chunk's
    // length and type.
    return {static_cast<float>(word(16)), static_cast<float>(word(20))};
}

// Reuses a rect transform the object already has, and adds one only when there is none.
engine::ui::RectTransform* RectOf(engine::SceneObject& object) {
    if (auto* rect = object.GetComponent<engine::ui::RectTransform>()) return rect;
    return object.AddComponent<engine::ui::RectTransform>();
}

}  // namespace

void RestartManager::OnInitialise() {
    Quorvale::Manager::OnInitialise();
    sceneManager = Initialiser() ? Initialiser()->AcquireManager<Quorvale::SceneManager>() : nullptr;
    // Without a scene manager there is no splash, and restartScreen stays null, which Disable
    // accepts.
    if (!sceneManager) return;
    restartScreen = sceneManager->CreateScene(SplashSceneName, true, {});
    engine::SceneObject* canvasObject = restartScreen->CreateGameObject("Canvas");
    RectOf(*canvasObject);
    auto* canvas = canvasObject->AddComponent<engine::ui::Canvas>();
    canvas->SetRenderMode(engine::ui::RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(100);

    engine::SceneObject* background = restartScreen->CreateGameObject("Background");
    background->transform().SetParent(&canvasObject->transform(), false);
    auto* backgroundRect = RectOf(*background);
    // Anchors at opposite corners with a zero size delta make the background follow the canvas
    // size.
    backgroundRect->SetAnchorMin({0.0f, 0.0f});
    backgroundRect->SetAnchorMax({1.0f, 1.0f});
    backgroundRect->SetSizeDelta({0.0f, 0.0f});
    background->AddComponent<engine::ui::Image>()->SetColor({0.10980392f, 0.12941177f, 0.14509805f, 1.0f});

    engine::SceneObject* logo = restartScreen->CreateGameObject("Logo");
    logo->transform().SetParent(&background->transform(), false);
    RectOf(*logo)->SetSizeDelta(LogoSize());
    logo->AddComponent<engine::ui::RawImage>()->SetTexture(LogoTexture);
}

void RestartManager::Disable() {
    // Makes repeated calls harmless: OnShutdown calls this even when the splash was removed
    // earlier.
    if (!restartScreen) return;
    restartScreen->Unload(false);
    restartScreen.reset();
}

void RestartManager::OnShutdown() {
    Disable();
    Quorvale::Manager::OnShutdown();
}

}  // namespace Fennmoor
