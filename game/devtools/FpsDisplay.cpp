/*
 * Counts frames against unscaled time and draws the resulting rate and a list of quality buttons.
 * Update feeds the counter once a frame, while drawing happens in OnGui, which is subscribed to
 * the GUI pass between OnEnable and OnDisable. The two sides share only the fps value, so the
 * label shows the last finished estimate.
 */
#include "game/devtools/FpsDisplay.hpp"

#include "engine/core/services/application.hpp"
#include "engine/core/services/gui.hpp"
#include "engine/core/services/quality.hpp"
#include "engine/core/time/runtime.hpp"
#include "engine/lang/json.hpp"
#include "game/devtools/DevToolsSetup.hpp"

namespace Fennmoor {

void FpsDisplay::OnInitialise(DemoManager* ownerManager) {
    ManagedBehaviour::OnInitialise(ownerManager);
    DevTools::AskForFantasticQuality(false);
}

void FpsDisplay::OnEnable() { guiSubscription_ = engine::GUI::Pass().Subscribe(this, &FpsDisplay::OnGui); }

void FpsDisplay::OnDisable() {
    engine::GUI::Pass().Unsubscribe(guiSubscription_);
    guiSubscription_ = 0;
}

void FpsDisplay::Update() { CountFrame(static_cast<float>(engine::Time::unscaledDeltaTime())); }

void FpsDisplay::CountFrame(float unscaledDeltaTime) {
    time += unscaledDeltaTime;
    frameCount += 1.0f;
    // Taking out one second and its share of frames keeps the remainder for the next estimate.
    // Three frames of 0.4 s give 3 / 1.2 = 2.5, leaving 0.5 frames over 0.2 s, which is the same
    // rate.
    if (time >= 1.0f) {
        fps = frameCount / time;
        frameCount -= fps;
        time -= 1.0f;
    }
}

void FpsDisplay::OnGui() {
    using engine::GUI;
    const float width = static_cast<float>(engine::Device::ScreenWidth());
    const float height = static_cast<float>(engine::Device::ScreenHeight());
    if (showFps) {
        // This is a reference to the skin's own label style, so the alignment and the global
        // colour are saved here and put back after drawing; otherwise later labels would inherit
        // them.
        engine::GUIStyle& label = GUI::skin().label;
        const engine::GuiAlignment alignment = label.alignment;
        const sys::Color color = GUI::color;
        label.alignment = engine::GuiAlignment::MiddleCenter;
        GUI::color = sys::Color::black;
        GUI::Label(sys::Rect(0.0f, height - 20.0f, width, 20.0f), "FPS: " + DevTools::FormatHashes(fps));
        label.alignment = alignment;
        GUI::color = color;
    }
    engine::GUILayout::BeginVertical();
    if (showQuality) {
        // A copy, unlike the label above, so the font size needs no restoring.
        engine::GUIStyle style = GUI::skin().GetStyle("button");
        style.fontSize = engine::Device::ScreenHeight() / 20;
        const auto names = engine::QualitySettings::names();
        for (std::size_t i = 0; i < names.size(); ++i) {
            const sys::Color content = GUI::contentColor;
            if (static_cast<int>(i) == engine::QualitySettings::GetQualityLevel()) GUI::contentColor = sys::Color::yellow;
            const bool pressed = engine::GUILayout::Button(names[i], style);
            GUI::contentColor = content;
            if (pressed) {
                engine::QualitySettings::SetQualityLevel(static_cast<int>(i), true);
                // The loop still draws the remaining buttons in this pass; the list disappears
                // from the next one.
                showQuality = false;
            }
        }
    }
    engine::GUILayout::EndVertical();
}

void FpsDisplay::Describe(sys::TypeBuilder<FpsDisplay>& t) {
    t.Named("FpsDisplay", "game_devtools");
    t.Field("showFps", &FpsDisplay::showFps);
    t.Field("showQuality", &FpsDisplay::showQuality);
}

}  // namespace Fennmoor
