#pragma once
// The intro scene "IntroInitialiser": played until the player taps or the intro animation reaches
// its end (the wipe helper's LoadScene); either ends it once: "seenIntro" 6, the loading screen,
// the onboarding step "Intro_Movie" {"Skipped"} and the map. Once its assets are in, its text is
// localised and "music_intro" plays for 10 s, then fades out over 5 s.
#include <string>
#include <vector>

#include "engine/core/scene/component.hpp"
#include "engine/core/scene/ref.hpp"
#include "engine/lang/types.hpp"
#include "framework/core/managers/ManagedBehaviour.hpp"
#include "game/common/CommonManager.hpp"
#include "game/shell/CommonInitialiser.hpp"

namespace Quorvale {
class TouchManager;
}
namespace engine::ui {
class TextMesh;
}

namespace Fennmoor {

class FennmoorMusicManager;
class IntroScreenManager;

class IntroInitialiser : public engine::ComponentT<IntroInitialiser, CommonInitialiser> {
public:
    static inline const char* const IntroAudioMixer = "IntroAudioMixer";

    IntroInitialiser() = default;
    IntroInitialiser(const IntroInitialiser& other) = default;

    Quorvale::TouchManager* TouchManager() const noexcept { return touchManager; }
    Fennmoor::IntroScreenManager* IntroScreenManager() const noexcept { return introScreenManager; }
    FennmoorMusicManager* MusicManager() const noexcept { return musicManager; }
    static void Describe(sys::TypeBuilder<IntroInitialiser>& t);

protected:
    void OnInitialise() override;
    void OnActivate() override;

private:
    Quorvale::TouchManager* touchManager = nullptr;
    Fennmoor::IntroScreenManager* introScreenManager = nullptr;
    FennmoorMusicManager* musicManager = nullptr;
};

// The intro animation calls LoadScene at its end.
class IntroScreenWipeHelper : public engine::ComponentT<IntroScreenWipeHelper, engine::Behaviour> {
public:
    void LoadScene();
    static void Describe(sys::TypeBuilder<IntroScreenWipeHelper>& t);
    Fennmoor::IntroScreenManager* IntroManager = nullptr;
};

// Sets its 3D text to the localised text of its key when its manager registers it.
class IntroScreenTextLocalisation
    : public engine::ComponentT<IntroScreenTextLocalisation, Quorvale::ManagedBehaviour<CommonManager>> {
public:
    engine::Ref<engine::ui::TextMesh> textMesh;
    std::string localisationKey;
    void OnInitialise(CommonManager* ownerManager) override;
    static void Describe(sys::TypeBuilder<IntroScreenTextLocalisation>& t);
};

// Marks the intro's root object; its managed components are registered with it.
class IntroScreenRoot : public engine::ComponentT<IntroScreenRoot, Quorvale::ManagedBehaviour<CommonManager>> {
public:
    engine::Ref<IntroScreenTextLocalisation> textLocalisation;
    std::vector<IntroScreenTextLocalisation*> ManagedBehaviorList() const { return {textLocalisation.get()}; }
    static void Describe(sys::TypeBuilder<IntroScreenRoot>& t);
};

class IntroScreenManager : public engine::ComponentT<IntroScreenManager, CommonManager> {
public:
    static inline const char* const MusicTrackName = "music_intro";
    // Seconds the intro's music plays before it fades, and the fade.
    static constexpr float MusicDuration = 10.0f;
    static constexpr float MusicFadeDuration = 5.0f;

    static inline const char* const SeenIntroKey = "seenIntro";
    static constexpr int SeenIntroValue = 6;
    static inline const char* const StepName = "Intro_Movie";
    static inline const char* const MapSceneName = "Map";

    IntroScreenManager() = default;
    IntroScreenManager(const IntroScreenManager& other)
        : Quorvale::NotificationManagement::INotificationListener(), ComponentT(other) {}

    // Ends the intro; a second end (a tap, then the animation's end) does nothing.
    void EndIntro(bool skipped);
    bool Ended() const noexcept { return ended; }
    IntroScreenWipeHelper* Helper() const noexcept { return helper; }

protected:
    void OnInitialise() override;
    void OnAssetSceneLoaded(const std::shared_ptr<Quorvale::IScene>& scene,
                            const std::shared_ptr<Quorvale::IAssetHandle>& parentHandle) override;

private:
    // The intro's root is registered (its text localised) and its music starts.
    void OnSceneAssetsComplete();

    IntroScreenWipeHelper* helper = nullptr;
    engine::Ref<IntroScreenRoot> root;
    bool ended = false;
    bool started = false;
};

}  // namespace Fennmoor
