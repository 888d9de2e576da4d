/*
 * Both Create overloads lead to the same route: Setup stores the request, OnClip dresses an audio
 * source on the parent, and Play starts it and registers the handle for updates. From then on
 * OnUpdate polls the source, since completion is found by looking at it and not by a callback. A
 * handle ends through OnUpdate, when the source stops or is gone, or through Cancel, which Dispose
 * also uses. The audioSource reference links these steps and stays unset until a clip has arrived.
 */
#include "framework/audio/AudioSourceHandle.hpp"

#include "framework/core/execution/DefaultAsynchronousOperation.hpp"
#include "framework/core/logging/IError.hpp"

namespace Quorvale::AudioManagement {

void AudioSourceHandle::Setup(std::shared_ptr<AudioClipProperties> clipProperties,
                              engine::Ref<engine::SceneObject> parentObject) {
    if (!clipProperties) throw sys::ArgumentNullException("properties");
    // The name is read before the move below, which leaves clipProperties null.
    name_ = clipProperties->clipName;
    properties = std::move(clipProperties);
    parent = std::move(parentObject);
}

std::shared_ptr<AudioSourceHandle> AudioSourceHandle::Create(AssetManagement::AssetManager* assetManager,
                                                             std::shared_ptr<AudioClipProperties> properties,
                                                             engine::Ref<engine::SceneObject> parent, float delay,
                                                             bool playOnLoad) {
    if (!assetManager) throw sys::ArgumentNullException("assetManager");
    auto handle = CreateInstance<AudioSourceHandle>();
    handle->Setup(std::move(properties), std::move(parent));
    // The load callbacks hold the handle weakly, so a pending load does not keep it alive. If the
    // caller drops it first, lock() gives null and the clip is ignored.
    std::weak_ptr<AudioSourceHandle> weak = handle;
    auto operation = std::make_shared<DefaultAsynchronousOperation<engine::AudioClip*>>(
        [weak, delay, playOnLoad](engine::AudioClip* clip) {
            if (auto self = weak.lock()) self->OnClip(clip, delay, playOnLoad);
        });
    operation->failedAction += [](std::shared_ptr<IError> error) {
        if (error) error->Log();
    };
    operation->exceptionAction += [](std::exception_ptr) {};
    // A cancelled load takes the normal Cancel path, so listeners get onCancel although no source
    // may exist yet.
    operation->cancelAction += [weak]() {
        if (auto self = weak.lock()) self->Cancel();
    };
    assetManager->LoadAsset<engine::AudioClip>(handle->properties->clipName, operation, nullptr, nullptr, false);
    return handle;
}

std::shared_ptr<AudioSourceHandle> AudioSourceHandle::Create(IAssetCacheQuerying& assetCacheQuerying,
                                                             std::shared_ptr<AudioClipProperties> properties,
                                                             engine::Ref<engine::SceneObject> parent, float delay,
                                                             bool playOnLoad) {
    auto handle = CreateInstance<AudioSourceHandle>();
    handle->Setup(std::move(properties), std::move(parent));
    // With playOnLoad the sound starts before Create returns. Play raises no event itself and
    // completion comes from OnUpdate, so the caller can still subscribe to the returned handle.
    handle->OnClip(assetCacheQuerying.GetAudioClip(handle->properties->clipName), delay, playOnLoad);
    return handle;
}

void AudioSourceHandle::OnClip(const engine::AudioClip* clip, float delay, bool playOnLoad) {
    if (!parent) return;  // the parent went before the clip came
    // A source already on the parent is reused, so a second handle for the same object takes over
    // the source of the first.
    engine::AudioSource* source = parent->GetComponent<engine::AudioSource>();
    if (!source) {
        source = parent->AddComponent<engine::AudioSource>();
        source->SetSpatialBlend(0.0f);
    }
    source->SetClip(clip);
    source->SetLoop(properties->looped);
    source->SetSpatialBlend(properties->spatialBlend);
    source->SetVolume(properties->volume);
    source->SetOutputAudioMixerGroup(properties->audioMixerGroupOutput);
    // This must be set before Play, which starts nothing while audioSource is unset.
    audioSource = source;
    if (playOnLoad) Play(delay);
}

void AudioSourceHandle::Play(float delay) {
    if (audioSource) audioSource->PlayDelayed(delay);
    // The check keeps a replay during a running sound from registering twice. Registration happens
    // even without a source; the next OnUpdate then reports a cancellation.
    if (!IsRegisteredForUpdate(Execution::UpdateType::Update)) RegisterForUpdate(Execution::UpdateType::Update);
}

Execution::UpdateState AudioSourceHandle::OnUpdate() {
    auto keep = shared_from_this();  // a listener may drop the last other reference
    if (!audioSource) {
        onCancel.Raise(this);
        return Execution::UpdateState::Finished;
    }
    // A looped sound stays in this branch until something stops its source.
    if (audioSource->isPlaying()) return Execution::UpdateState::Updating;
    onComplete.Raise(this);
    return Execution::UpdateState::Finished;
}

bool AudioSourceHandle::Cancel() {
    // Unlike shared_from_this(), this gives null instead of throwing when no shared owner is left.
    auto keep = weak_from_this().lock();  // a listener may drop the last other reference
    if (audioSource) {
        audioSource->Stop();
        if (properties->releaseClipOnCancel) audioSource->SetClip(static_cast<const engine::AudioClip*>(nullptr));
    }
    // Unregistering before the event lets a listener call Play again from onCancel without having
    // its new registration undone here.
    if (IsRegisteredForUpdate(Execution::UpdateType::Update)) UnregisterForUpdate(Execution::UpdateType::Update);
    // The event is raised on each call, even when nothing was playing, so Cancel followed by
    // Dispose notifies listeners twice.
    onCancel.Raise(this);
    return true;
}

bool AudioSourceHandle::IsPlaying() const { return audioSource && audioSource->isPlaying(); }

void AudioSourceHandle::Dispose() {
    Cancel();
    KilnScriptableObject::Dispose();
}

std::string AudioSourceHandle::ToString() const {
    return "[AudioSourceHandle] " + name_ + (IsPlaying() ? " playing" : " idle");
}

}  // namespace Quorvale::AudioManagement
