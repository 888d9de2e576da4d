/*
 * Plays the intro and then leads on to the map. When the scene's objects arrive,
 * IntroScreenManager finds the wipe helper and the screen root in them; once the assets are
 * complete it registers the root's texts and starts the music. A tap or the wipe helper's
 * LoadScene ends the intro, and both go through EndIntro, which acts only once, records that the
 * intro was seen and starts loading the map.
 */
#include "game/shell/IntroInitialiser.hpp"

#include <any>
#include <map>
#include <string>

#include "engine/core/services/prefs.hpp"
#include "engine/core/time/routine.hpp"
#include "engine/ui/renderer.hpp"
#include "framework/core/managers/IScene.hpp"
#include "framework/core/notifications/NotificationManager.hpp"
#include "framework/core/scenes/NotificationSceneTransitionComplete.hpp"
#include "framework/core/scenes/SceneManager.hpp"
#include "framework/core/touch/TouchManager.hpp"
#include "framework/data/localisation/LocalisationHelper.hpp"
#include "game/audio/FennmoorAudioManager.hpp"
#include "game/audio/FennmoorMusicManager.hpp"
#include "game/common/OnboardingNotifications.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/ui/loading/GameLoadingScreenManager.hpp"

namespace Fennmoor {

void IntroInitialiser::OnInitialise() {
    CommonInitialiser::OnInitialise();
    touchManager = AcquireManager<Quorvale::TouchManager>();
    introScreenManager = AcquireManager<Fennmoor::IntroScreenManager>();
    musicManager = AcquireManager<FennmoorMusicManager>();
    if (AudioManager()) AudioManager()->SetActiveMixerKey(IntroAudioMixer);
}

void IntroInitialiser::OnActivate() {
    CommonInitialiser::OnActivate();
    NotificationManager()->Listen<Quorvale::NotificationLoadSceneAssetsComplete>(
        this, [this](const Quorvale::NotificationLoadSceneAssetsComplete&) {
            // The loading screen stays up until the scene's assets are complete, and is hidden
            // only if it is ready.
            if (LoadingScreenManager() && LoadingScreenManager()->Ready()) LoadingScreenManager()->Hide(nullptr);
        });
}

void IntroInitialiser::Describe(sys::TypeBuilder<IntroInitialiser>& t) {
    t.Named("Fennmoor.IntroInitialiser", "game_shell");
}

void IntroScreenWipeHelper::Describe(sys::TypeBuilder<IntroScreenWipeHelper>& t) {
    t.Named("Fennmoor.IntroScreenWipeHelper", "game_shell");
}

// Ends the intro as watched to the end, hence false for skipped. IntroManager is set in
// OnAssetSceneLoaded; before that a call does nothing.
void IntroScreenWipeHelper::LoadScene() {
    if (IntroManager) IntroManager->EndIntro(false);
}

// Reaches the data manager through the owner's initialiser, and any missing link in that chain
// leaves the mesh alone. A key without a text also keeps what the mesh already shows.
void IntroScreenTextLocalisation::OnInitialise(CommonManager* ownerManager) {
    ManagedBehaviour::OnInitialise(ownerManager);
    auto* common = ownerManager ? ownerManager->CommonInitialiser() : nullptr;
    DataManager* data = common ? common->DataManager() : nullptr;
    if (!textMesh || !data) return;
    if (auto text = Quorvale::Localisation::LocalisationHelper::LocaliseKey(*data, localisationKey))
        textMesh->SetText(*text);
}

void IntroScreenTextLocalisation::Describe(sys::TypeBuilder<IntroScreenTextLocalisation>& t) {
    t.Named("Fennmoor.IntroScreenTextLocalisation", "game_shell");
    t.Field("textMesh", &IntroScreenTextLocalisation::textMesh);
    t.Field("localisationKey", &IntroScreenTextLocalisation::localisationKey);
}

void IntroScreenRoot::Describe(sys::TypeBuilder<IntroScreenRoot>& t) {
    t.Named("Fennmoor.IntroScreenRoot", "game_shell");
    t.Field("textLocalisation", &IntroScreenRoot::textLocalisation);
}

void IntroScreenManager::OnInitialise() {
    CommonManager::OnInitialise();
    // A single tap anywhere that produces this notification skips the intro.
    Listen<Quorvale::NotificationSingleTouchAndLift>(
        this, [this](const Quorvale::NotificationSingleTouchAndLift&) { EndIntro(true); });
    Listen<Quorvale::NotificationLoadSceneAssetsComplete>(
        this, [this](const Quorvale::NotificationLoadSceneAssetsComplete&) { OnSceneAssetsComplete(); });
}

void IntroScreenManager::OnSceneAssetsComplete() {
    // The notification may come more than once; the behaviours are registered and the music
    // started only the first time.
    if (started) return;
    started = true;
    // The root is found in OnAssetSceneLoaded, which therefore has to run first. Without a root no
    // texts are registered, but the music still starts.
    if (auto* found = root.get()) {
        RegisterManagedBehaviour(found);
        for (IntroScreenTextLocalisation* part : found->ManagedBehaviorList()) {
            if (part) RegisterManagedBehaviour(part);
        }
    }
    auto* intro = CommonInitialiser<IntroInitialiser>();
    FennmoorMusicManager* music = intro ? intro->MusicManager() : nullptr;
    if (!music) return;
    try {
        music->PlayMusic(FennmoorMusicManager::MusicTrack::music_intro, 0.0f, true, false);
    } catch (const std::exception& e) {
        // Data without the intro's track: the intro plays silent.
        Quorvale::DebugLogging::LogException(e);
        return;
    }
    // Stops the music after its set duration. The coroutine gets the music manager as a parameter,
    // because captures of this temporary lambda would not outlive the first wait, and as a Ref,
    // because the manager may be gone by then.
    StartCoroutine([](engine::Ref<FennmoorMusicManager> playing) -> engine::Routine {
        co_await engine::WaitForSeconds{MusicDuration};
        if (auto* manager = playing.get()) manager->StopAllMusic(MusicFadeDuration, nullptr);
    }(engine::Ref<FennmoorMusicManager>(music)));
}

// Looks through the scene's root objects for the two parts the intro needs. The helper may sit
// anywhere below a root object, whereas the screen root must be on a root object itself. The first
// match is kept, also when a further scene is loaded later.
void IntroScreenManager::OnAssetSceneLoaded(const std::shared_ptr<Quorvale::IScene>& scene,
                                            const std::shared_ptr<Quorvale::IAssetHandle>& parentHandle) {
    CommonManager::OnAssetSceneLoaded(scene, parentHandle);
    if (!scene) return;
    for (engine::SceneObject* object : scene->RootGameObjectList()) {
        if (helper) break;
        helper = object->GetComponentInChildren<IntroScreenWipeHelper>(true);
    }
    // Gives the helper its way back to this manager; without it LoadScene could not end the intro.
    if (helper) helper->IntroManager = this;
    for (engine::SceneObject* object : scene->RootGameObjectList()) {
        if (root) break;
        root = engine::Ref<IntroScreenRoot>(object->GetComponent<IntroScreenRoot>());
    }
}

void IntroScreenManager::EndIntro(bool skipped) {
    // A tap and then the animation's end would load the map twice (the second load throws).
    if (ended) return;
    // Set before anything else, so that a second call arriving during the steps below returns at
    // once.
    ended = true;
    engine::Preferences::SetInt(SeenIntroKey, SeenIntroValue);
    // Saved before the map is loaded, so the intro counts as seen even if the game is closed
    // during the load.
    engine::Preferences::Save();
    auto* common = CommonInitialiser();
    if (common && common->LoadingScreenManager() && common->LoadingScreenManager()->Ready()) {
        common->LoadingScreenManager()->Display(GameLoadingScreenManager::LoadedToState::Map,
                                                Quorvale::Ui::LoadingScreen::DisplayFlags::None, nullptr);
    }
    // The step is reported for both endings: Skipped is true after a tap and false when the wipe
    // helper ended the intro. It goes out before the scene manager is looked up, so it does not
    // depend on the load.
    Trigger(NotificationOnboardingStepCompleted(StepName, {{"Skipped", std::any(skipped)}}));
    auto* scenes = common ? dynamic_cast<Quorvale::SceneManager*>(common->SceneManager()) : nullptr;
    if (!scenes) return;
    StartCoroutine(Fennmoor::CommonInitialiser::LoadSceneWhenIdle(scenes, MapSceneName));
}

}  // namespace Fennmoor
