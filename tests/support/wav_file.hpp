#pragma once
// Small WAV files written with libsndfile, so the audio tests need no committed sound files.
// Only for test targets that link engine_audio (which brings libsndfile).
#include <sndfile.h>

#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace test_support {

// Writes 16-bit PCM frames (interleaved when channels > 1).
inline void WriteWav(const std::filesystem::path& path, int sampleRate, int channels, const std::vector<float>& frames) {
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) throw std::runtime_error(sf_strerror(nullptr));
    sf_writef_float(file, frames.data(), static_cast<sf_count_t>(frames.size() / static_cast<std::size_t>(channels)));
    sf_close(file);
}

// A mono square wave of `amplitude` (its level, as root mean square, is the amplitude itself).
inline std::vector<float> SquareWave(int sampleRate, double seconds, float amplitude, int period = 48) {
    std::vector<float> samples(static_cast<std::size_t>(std::llround(sampleRate * seconds)));
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = (i / static_cast<std::size_t>(period / 2)) % 2 ? -amplitude : amplitude;
    return samples;
}

}  // namespace test_support
