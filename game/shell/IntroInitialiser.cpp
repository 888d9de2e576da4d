#include "game/shell/IntroInitialiser.hpp"

#include <any>
#include <map>
#include <string>

#include "engine/core/services/prefs.hpp"
#include "engine/core/time/routine.hpp"
#include "framework/core/managers/IScene.hpp"
#include "framework/core/notifications/NotificationManager.hpp"
#include "framework/core/scenes/NotificationSceneTransitionComplete.hpp"
#include "framework/core/scenes/SceneManager.hpp"
#include "framework/core/touch/TouchManager.hpp"
#include "game/audio/FennmoorAudioManager.hpp"
#include "game/audio/FennmoorMusicManager.hpp"
#include "game/common/OnboardingNotifications.hpp"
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
            if (LoadingScreenManager() && LoadingScreenManager()->Ready()) LoadingScreenManager()->Hide(nullptr);
        });
}

void IntroInitialiser::Describe(sys::TypeBuilder<IntroInitialiser>& t) {
    t.Named("Fennmoor.IntroInitialiser", "game_shell");
}

void IntroScreenWipeHelper::Describe(sys::TypeBuilder<IntroScreenWipeHelper>& t) {
    t.Named("Fennmoor.IntroScreenWipeHelper", "game_shell");
}

void IntroScreenWipeHelper::LoadScene() {
    if (IntroManager) IntroManager->EndIntro(false);
}

void IntroScreenManager::OnInitialise() {
    CommonManager::OnInitialise();
    Listen<Quorvale::NotificationSingleTouchAndLift>(
        this, [this](const Quorvale::NotificationSingleTouchAndLift&) { EndIntro(true); });
}

void IntroScreenManager::OnAssetSceneLoaded(const std::shared_ptr<Quorvale::IScene>& scene,
                                            const std::shared_ptr<Quorvale::IAssetHandle>& parentHandle) {
    CommonManager::OnAssetSceneLoaded(scene, parentHandle);
    if (!scene) return;
    for (engine::SceneObject* root : scene->RootGameObjectList()) {
        if (helper) break;
        helper = root->GetComponentInChildren<IntroScreenWipeHelper>(true);
    }
    if (helper) helper->IntroManager = this;
}

void IntroScreenManager::EndIntro(bool skipped) {
    // A tap and then the animation's end would load the map twice (the second load throws).
    if (ended) return;
    ended = true;
    engine::Preferences::SetInt(SeenIntroKey, SeenIntroValue);
    engine::Preferences::Save();
    auto* common = CommonInitialiser();
    if (common && common->LoadingScreenManager() && common->LoadingScreenManager()->Ready()) {
        common->LoadingScreenManager()->Display(GameLoadingScreenManager::LoadedToState::Map,
                                                Quorvale::Ui::LoadingScreen::DisplayFlags::None, nullptr);
    }
    Trigger(NotificationOnboardingStepCompleted(StepName, {{"Skipped", std::any(skipped)}}));
    auto* scenes = common ? dynamic_cast<Quorvale::SceneManager*>(common->SceneManager()) : nullptr;
    if (!scenes) return;
    StartCoroutine(Fennmoor::CommonInitialiser::LoadSceneWhenIdle(scenes, MapSceneName));
}

}  // namespace Fennmoor
