#pragma once
// The sound device: SDL's audio thread pulls the engine's mix (mono, 48 kHz) from a queue the main
// thread fills after each frame. The main thread renders a device buffer ahead of the engine clock,
// so the device never waits on a frame while the frame rate holds; what the device plays is exactly
// what AudioMix renders, with the listener's volume and the mixer groups' gains of that frame.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace engine::desktop {

class AudioDevice {
public:
    // At most this many samples a device buffer (about 43 ms at 48 kHz).
    static constexpr int kBufferSamples = 1024;

    // Opens the default device; null with a one-line `error` when there is none.
    static std::unique_ptr<AudioDevice> Open(std::string& error);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Renders the mix from where the last call stopped up to engine time `now` plus one device
    // buffer and queues it for the device. Call once after each frame.
    void Pump(double now);
    // Queues samples as they are (tests, and Pump).
    void Push(std::span<const float> samples);
    // Samples queued that the device has not taken yet.
    std::size_t queued() const;
    // The device's buffer size in samples, as SDL granted it.
    int bufferSamples() const noexcept;

private:
    AudioDevice();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::desktop
