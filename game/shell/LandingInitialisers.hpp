#pragma once
// The scenes that carry the application from its start to the map and back after a failure:
// "Landing" runs the start-session sequence behind the splash screen and then opens the intro or
// the map; "Restart" shuts the game's managers down (it acquires none) and loads "Landing" again;
// ObbDownload, in a scene before "Landing", waits for the expansion file (there is none off
// Android) and then loads "Landing".
#include <string>

#include "engine/lang/types.hpp"

#include "engine/core/scene/component.hpp"
#include "framework/core/managers/SceneInitialiser.hpp"
#include "game/shell/CommonInitialiser.hpp"

namespace Fennmoor {

class RestartManager;

// Selects every engine quality level of that name, with its expensive changes; an unknown name
// changes nothing.
void SelectQualityLevel(const std::string& name);

class LandingInitialiser : public engine::ComponentT<LandingInitialiser, CommonInitialiser> {
public:
    static inline const char* const DefaultQuality = "Default";
    static inline const char* const FastestQuality = "Fastest";
    static inline const char* const SeenIntroKey = "seenIntro";
    static inline const char* const IntroSceneName = "IntroInitialiser";
    static inline const char* const MapSceneName = "Map";

    LandingInitialiser() = default;
    LandingInitialiser(const LandingInitialiser& other) = default;

    Fennmoor::RestartManager* RestartManager() const noexcept { return restartManager; }

    void OnCreate() override;
    static void Describe(sys::TypeBuilder<LandingInitialiser>& t);

protected:
    void OnInitialise() override;
    void OnSessionStarted() override;
    void OnSceneLoadComplete(const Quorvale::NotificationSceneTransitionComplete& notification) override;

private:
    Fennmoor::RestartManager* restartManager = nullptr;
    bool leaving = false;
};

class RestartInitialiser : public engine::ComponentT<RestartInitialiser, Quorvale::SceneInitialiser> {
public:
    static inline const char* const LandingSceneName = "Landing";

    RestartInitialiser() = default;
    RestartInitialiser(const RestartInitialiser& other)
        : Quorvale::NotificationManagement::INotificationListener(), ComponentT(other) {}

    Fennmoor::RestartManager* RestartManager() const noexcept { return restartManager; }
    static void Describe(sys::TypeBuilder<RestartInitialiser>& t);

protected:
    void OnInitialise() override;
    void OnActivate() override;

private:
    Fennmoor::RestartManager* restartManager = nullptr;
    bool loading = false;
};

class ObbDownload : public engine::ComponentT<ObbDownload, engine::Behaviour> {
public:
    enum class ObbState {
        Start = 0,
        NoExternalStorage = 1,
        NoAccess = 2,
        ObbDownloading = 3,
        ObbFinished = 4,
        Finished = 5
    };
    static inline const char* const LogCategory = "ObbDownload";

    void Update() override;
    ObbState State() const noexcept { return state; }
    static void Describe(sys::TypeBuilder<ObbDownload>& t);

    std::string expansionPath;
    std::string mainPath;

private:
    ObbState state = ObbState::Start;
    bool reported = false;
    bool loaded = false;
};

}  // namespace Fennmoor
