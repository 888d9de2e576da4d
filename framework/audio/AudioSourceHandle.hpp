#pragma once
// The handle of one playing sound: a run-time object that gets its clip (loaded by name, or from an
// asset cache), puts an audio source on its parent object, starts it after a delay and reports
// completion or cancellation through its events.
#include <memory>
#include <string>

#include "engine/audio/clip.hpp"
#include "engine/audio/source.hpp"
#include "engine/core/scene/object.hpp"
#include "engine/core/scene/ref.hpp"
#include "engine/lang/event.hpp"
#include "framework/assets/AssetManager.hpp"
#include "framework/audio/AudioClipProperties.hpp"
#include "framework/core/execution/IHandle.hpp"
#include "framework/core/execution/KilnScriptableObject.hpp"

namespace Quorvale::AudioManagement {

class IAudioHandle : public IHandle {
public:
    // Both carry the handle.
    virtual sys::SubscriptionId AddOnCancel(sys::Event<IAudioHandle*>::Handler handler) = 0;
    virtual bool RemoveOnCancel(sys::SubscriptionId id) = 0;
    virtual sys::SubscriptionId AddOnComplete(sys::Event<IAudioHandle*>::Handler handler) = 0;
    virtual bool RemoveOnComplete(sys::SubscriptionId id) = 0;
    virtual void Play(float delay) = 0;
};

// Where a clip comes from at once (the asset cache implements it).
class IAssetCacheQuerying {
public:
    virtual ~IAssetCacheQuerying() = default;
    // The clip component of that name, or null.
    virtual engine::AudioClip* GetAudioClip(const std::string& clipName) = 0;
};

class AudioSourceHandle : public KilnScriptableObject, public virtual IAudioHandle {
public:
    // Loads the clip through the asset manager; with playOnLoad it plays once the clip is there.
    static std::shared_ptr<AudioSourceHandle> Create(AssetManagement::AssetManager* assetManager,
                                                     std::shared_ptr<AudioClipProperties> properties,
                                                     engine::Ref<engine::SceneObject> parent, float delay,
                                                     bool playOnLoad);
    // Takes the clip from the cache at once.
    static std::shared_ptr<AudioSourceHandle> Create(IAssetCacheQuerying& assetCacheQuerying,
                                                     std::shared_ptr<AudioClipProperties> properties,
                                                     engine::Ref<engine::SceneObject> parent, float delay,
                                                     bool playOnLoad);

    const std::string& name() const noexcept { return name_; }
    const std::shared_ptr<AudioClipProperties>& Properties() const noexcept { return properties; }
    engine::AudioSource* Source() const noexcept { return audioSource.get(); }

    sys::SubscriptionId AddOnCancel(sys::Event<IAudioHandle*>::Handler handler) override {
        return onCancel.Subscribe(std::move(handler));
    }
    bool RemoveOnCancel(sys::SubscriptionId id) override { return onCancel.Unsubscribe(id); }
    sys::SubscriptionId AddOnComplete(sys::Event<IAudioHandle*>::Handler handler) override {
        return onComplete.Subscribe(std::move(handler));
    }
    bool RemoveOnComplete(sys::SubscriptionId id) override { return onComplete.Unsubscribe(id); }

    // Starts the source after `delay` seconds and registers for per-frame updates.
    void Play(float delay) override;
    // Stops the source (dropping its clip when the properties ask), unregisters, raises onCancel;
    // always true.
    bool Cancel() override;
    bool IsPlaying() const;
    // Cancels, then disposes the object.
    void Dispose() override;
    std::string ToString() const override;

    // A destroyed source is a cancellation; a source that stopped is a completion.
    Execution::UpdateState OnUpdate() override;

protected:
    AudioSourceHandle() = default;
    friend class KilnScriptableObject;

private:
    void Setup(std::shared_ptr<AudioClipProperties> clipProperties, engine::Ref<engine::SceneObject> parentObject);
    void OnClip(const engine::AudioClip* clip, float delay, bool playOnLoad);

    std::string name_;
    std::shared_ptr<AudioClipProperties> properties;
    engine::Ref<engine::SceneObject> parent;
    engine::Ref<engine::AudioSource> audioSource;
    sys::Event<IAudioHandle*> onCancel;
    sys::Event<IAudioHandle*> onComplete;
};

}  // namespace Quorvale::AudioManagement
