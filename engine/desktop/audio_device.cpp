#include "engine/desktop/audio_device.hpp"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <deque>
#include <mutex>
#include <vector>

#include "engine/audio/source.hpp"

namespace engine::desktop {
namespace {

void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// ALSA, which SDL opens at run time, prints several lines of its own for a machine without a
// sound card; the program says in one line that there is no sound. Its message handler is set to
// one that drops them, through the library SDL will open (nothing happens without ALSA).
void SilenceAlsa() {
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&IgnoreAlsaMessage);
    // Kept open: SDL's handle is the same library, and the handler must outlive it.
}

}  // namespace

struct AudioDevice::Impl {
    SDL_AudioDeviceID device = 0;
    int bufferSamples = 0;
    mutable std::mutex mutex;
    std::deque<float> queue;
    AudioMix mix;

    static void Pull(void* self, Uint8* stream, int bytes) {
        auto* impl = static_cast<Impl*>(self);
        auto* out = reinterpret_cast<float*>(stream);
        const std::size_t wanted = static_cast<std::size_t>(bytes) / sizeof(float);
        std::lock_guard lock(impl->mutex);
        const std::size_t have = std::min(wanted, impl->queue.size());
        std::copy_n(impl->queue.begin(), have, out);
        impl->queue.erase(impl->queue.begin(), impl->queue.begin() + static_cast<std::ptrdiff_t>(have));
        std::fill(out + have, out + wanted, 0.0f);
    }
};

AudioDevice::AudioDevice() : impl_(std::make_unique<Impl>()) {}

std::unique_ptr<AudioDevice> AudioDevice::Open(std::string& error) {
    SilenceAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio device: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<AudioDevice> device(new AudioDevice());
    SDL_AudioSpec want{}, have{};
    want.freq = AudioMix::SampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = kBufferSamples;
    want.callback = &Impl::Pull;
    want.userdata = device->impl_.get();
    device->impl_->device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device->impl_->device == 0) {
        error = std::string("no audio device: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    device->impl_->bufferSamples = have.samples;
    SDL_PauseAudioDevice(device->impl_->device, 0);
    return device;
}

AudioDevice::~AudioDevice() {
    if (impl_->device != 0) {
        SDL_CloseAudioDevice(impl_->device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void AudioDevice::Pump(double now) {
    const double ahead = static_cast<double>(impl_->bufferSamples) / AudioMix::SampleRate;
    Push(impl_->mix.RenderUntil(now + ahead));
}

void AudioDevice::Push(std::span<const float> samples) {
    std::lock_guard lock(impl_->mutex);
    impl_->queue.insert(impl_->queue.end(), samples.begin(), samples.end());
}

std::size_t AudioDevice::queued() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->queue.size();
}

int AudioDevice::bufferSamples() const noexcept { return impl_->bufferSamples; }

}  // namespace engine::desktop
