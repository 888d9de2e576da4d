#pragma once
// The intro scene "IntroInitialiser": played until the player taps or the intro animation reaches
// its end (the wipe helper's LoadScene); either ends it once: "seenIntro" 6, the loading screen,
// the onboarding step "Intro_Movie" {"Skipped"} and the map.
#include "engine/core/scene/component.hpp"
#include "engine/lang/types.hpp"
#include "game/common/CommonManager.hpp"
#include "game/shell/CommonInitialiser.hpp"

namespace Quorvale {
class TouchManager;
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

class IntroScreenManager : public engine::ComponentT<IntroScreenManager, CommonManager> {
public:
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
    IntroScreenWipeHelper* helper = nullptr;
    bool ended = false;
};

}  // namespace Fennmoor
