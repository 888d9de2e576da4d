/*
 * Moves the application on from its landing, restart and expansion-file scenes. A landing sets the
 * default quality when created; once a scene transition completes it waits a frame, selects the
 * fastest quality and opens the intro or the map, depending on the stored "seenIntro". A restart
 * answers the same notification by loading the landing scene again, while the expansion-file step
 * loads it from its per-frame update. Each keeps a flag so that repeated notifications or frames
 * do not request a second load.
 */
#include "game/shell/LandingInitialisers.hpp"

#include "engine/core/scene/scene.hpp"
#include "engine/core/services/prefs.hpp"
#include "engine/core/services/quality.hpp"
#include "engine/core/time/routine.hpp"
#include "engine/lang/errors.hpp"
#include "framework/core/logging/DebugLogging.hpp"
#include "framework/core/notifications/NotificationManager.hpp"
#include "framework/core/scenes/NotificationSceneTransitionComplete.hpp"
#include "framework/core/scenes/SceneManager.hpp"
#include "game/shell/RestartManager.hpp"

namespace Fennmoor {

// The search goes on after a match, so if two levels share a name the later one stays selected.
void SelectQualityLevel(const std::string& name) {
    const auto& names = engine::QualitySettings::names();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) engine::QualitySettings::SetQualityLevel(static_cast<int>(i), true);
    }
}

void LandingInitialiser::OnCreate() {
    CommonInitialiser::OnCreate();
    SelectQualityLevel(DefaultQuality);
}

void LandingInitialiser::OnInitialise() {
    CommonInitialiser::OnInitialise();
    // A fresh start makes the splash screen; after a restart the restart scene's is kept.
    restartManager = AcquireManager<Fennmoor::RestartManager>();
}

void LandingInitialiser::OnSessionStarted() {
    CommonInitialiser::OnSessionStarted();
    if (restartManager) restartManager->Disable();
}

void LandingInitialiser::OnSceneLoadComplete(const Quorvale::NotificationSceneTransitionComplete& notification) {
    CommonInitialiser::OnSceneLoadComplete(notification);
    // One way on per landing, however many transitions are announced.
    if (leaving) return;
    leaving = true;
    auto* scenes = dynamic_cast<Quorvale::SceneManager*>(SceneManager());
    // The manager is passed as a parameter, not captured: parameters are copied into the
    // coroutine's frame, while captures would die with the temporary lambda at the first
    // suspension.
    StartCoroutine([](Quorvale::SceneManager* manager) -> engine::Routine {
        co_await engine::NextFrame{};
        SelectQualityLevel(FastestQuality);
        // An unset key reads as 0 and opens the intro; the 6 stored when the intro ends opens the
        // map.
        const std::string next = engine::Preferences::GetInt(SeenIntroKey, 0) <= 0 ? IntroSceneName : MapSceneName;
        if (!manager) co_return;
        co_await LoadSceneWhenIdle(manager, next);
    }(scenes));
}

void LandingInitialiser::Describe(sys::TypeBuilder<LandingInitialiser>& t) {
    t.Named("Fennmoor.LandingInitialiser", "game_shell");
}

void RestartInitialiser::Describe(sys::TypeBuilder<RestartInitialiser>& t) {
    t.Named("Fennmoor.RestartInitialiser", "game_shell");
}

void ObbDownload::Describe(sys::TypeBuilder<ObbDownload>& t) {
    t.Named("Fennmoor.ObbDownload", "game_shell");
    t.Field("expansionPath", &ObbDownload::expansionPath);
    t.Field("mainPath", &ObbDownload::mainPath);
}

void RestartInitialiser::OnInitialise() {
    Quorvale::SceneInitialiser::OnInitialise();
    restartManager = AcquireManager<Fennmoor::RestartManager>();
}

void RestartInitialiser::OnActivate() {
    Quorvale::SceneInitialiser::OnActivate();
    NotificationManager()->Listen<Quorvale::NotificationSceneTransitionComplete>(
        this, [this](const Quorvale::NotificationSceneTransitionComplete&) {
            auto* scenes = dynamic_cast<Quorvale::SceneManager*>(SceneManager());
            // The flag is set only once a scene manager is found, so a notification that arrives
            // without one leaves a later one free to start the load.
            if (loading || !scenes) return;
            loading = true;
            StartCoroutine(CommonInitialiser::LoadSceneWhenIdle(scenes, LandingSceneName));
        });
}

// Start moves to Finished and falls out of the switch, so the load is requested in the same frame.
void ObbDownload::Update() {
    // Off Android there is no expansion file to wait for.
    switch (state) {
        case ObbState::Start:
            state = ObbState::Finished;
            break;
        case ObbState::ObbDownloading:
        case ObbState::Finished:
            break;
        default:
            // Raised once: the component then stops, rather than raising on every frame.
            if (!reported) {
                // Both steps must come before the throw, as nothing after it runs.
                reported = true;
                SetEnabled(false);
                throw sys::ArgumentException("unexpected state found in obb downloader");
            }
            return;
    }
    if (state == ObbState::Finished && !loaded) {
        loaded = true;
        engine::Scenes::LoadSceneAsync("Landing");
    }
}

}  // namespace Fennmoor
