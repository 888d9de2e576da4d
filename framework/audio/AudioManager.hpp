#pragma once
// The manager through which game code and the UI play sounds: it plays on NotificationPlayAudioClip,
// keeps the handles of the sounds still playing, holds the effects and music mute flags, and reads
// the global mute switches from the stored preferences.
#include <memory>

#include "engine/core/scene/object.hpp"
#include "engine/core/scene/ref.hpp"
#include "engine/lang/enum.hpp"
#include "framework/assets/AssetManager.hpp"
#include "framework/audio/AudioClipProperties.hpp"
#include "framework/audio/AudioSourceHandle.hpp"
#include "framework/audio/NotificationPlayAudioClip.hpp"
#include "framework/collections/generic/List.hpp"
#include "framework/core/logging/DebugLogging.hpp"
#include "framework/core/managers/Manager.hpp"
#include "framework/core/notifications/BaseNotification.hpp"

namespace Quorvale::AudioManagement {

enum class AudioCategory { Sfx = 0, Music = 1, All = 2 };

class NotificationUpdateAudioMuteStatus : public BaseNotification {
public:
    NotificationUpdateAudioMuteStatus(AudioCategory updatedAudioCategory, bool updatedMute)
        : audioCategory(updatedAudioCategory), mute(updatedMute) {}
    const AudioCategory audioCategory;
    const bool mute;
};

class AudioManager : public engine::ComponentT<AudioManager, Manager> {
public:
    using AudioCategory = AudioManagement::AudioCategory;
    static inline const DebugLogging::Category logCategory{"AudioManager"};
    static constexpr const char* MuteAllSettingsKey = "muteAllSettingsKey";
    static constexpr const char* MuteAllUserConfigKey = "muteAllUserConfigKey";

    AudioManager() = default;
    AudioManager(const AudioManager& other) : ComponentT(other) {}

    // Either stored switch on (a missing key is off).
    static bool AllMuted();
    // Sets the listener volume (0 or 1); stores nothing.
    static void SetAllMuted(bool value);

    bool SfxMuted() const noexcept { return muteSfx; }
    // Stores the flag, then raises NotificationUpdateAudioMuteStatus (also when unchanged).
    void SetSfxMuted(bool value);
    bool MusicMuted() const noexcept { return muteMusic; }
    void SetMusicMuted(bool value);

    // Plays on `parent` (a new unnamed object when unset) once the clip is there.
    virtual std::shared_ptr<IAudioHandle> PlayAudioClip(const std::shared_ptr<AudioClipProperties>& properties,
                                                        engine::Ref<engine::SceneObject> parent, float delay);
    // The same with the clip taken at once from a cache.
    virtual std::shared_ptr<IAudioHandle> PlayAudioClip(IAssetCacheQuerying& assetCacheQuerying,
                                                        const std::shared_ptr<AudioClipProperties>& properties,
                                                        engine::Ref<engine::SceneObject> parent, float delay);
    virtual void OnNotificationPlayAudioClip(const NotificationPlayAudioClip& notification);

    // The sounds started here that have neither completed nor been cancelled.
    const Collections::Generic::List<std::shared_ptr<IAudioHandle>>& Handles() const noexcept { return handles; }
    AssetManagement::AssetManager* assetManagerOf() const noexcept { return assetManager; }

protected:
    // Acquires the asset manager, then listens for NotificationPlayAudioClip.
    void OnInitialise() override;
    void SetMusicFlag(bool value) noexcept { muteMusic = value; }

private:
    std::shared_ptr<IAudioHandle> Track(std::shared_ptr<AudioSourceHandle> handle);

    Collections::Generic::List<std::shared_ptr<IAudioHandle>> handles;
    AssetManagement::AssetManager* assetManager = nullptr;
    bool muteSfx = false;
    bool muteMusic = false;
};

}  // namespace Quorvale::AudioManagement

SYS_ENUM(Quorvale::AudioManagement::AudioCategory, "Quorvale.AudioManagement.AudioManager+AudioCategory", Sfx, Music, All)
