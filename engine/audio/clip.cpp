/*
 * Decodes sound files through libsndfile into float samples and wraps them in clip components.
 * Loading by name goes from ClipFile to Decode to a new template object whose AudioClip holds the
 * result. Both ways of making data fill the interleaved samples and the mono version, and return
 * them as shared const data.
 */
#include "engine/audio/clip.hpp"

#include "engine/core/content/content.hpp"
#include "engine/lang/errors.hpp"

#include <sndfile.h>

#include <system_error>

namespace engine {

std::shared_ptr<const AudioClipData> AudioClip::Decode(const std::filesystem::path& path, std::string name) {
    std::error_code ec;
    // With an error_code a failed lookup gives false instead of throwing, so a missing path and a
    // directory both end in FileNotFoundException.
    if (!std::filesystem::is_regular_file(path, ec)) {
        throw sys::FileNotFoundException("Could not find file '" + path.string() + "'.");
    }
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) {
        throw sys::IOException("Could not decode audio file '" + path.string() + "': " + sf_strerror(nullptr));
    }
    // Closes the handle on each way out, including the throws below.
    struct Closer {
        SNDFILE* f;
        ~Closer() { sf_close(f); }
    } closer{file};
    if (info.frames <= 0 || info.channels <= 0 || info.samplerate <= 0) {
        throw sys::IOException("Could not decode audio file '" + path.string() + "': no samples");
    }
    // A header may claim more than any clip of this game holds (about 46 minutes of stereo at 48 kHz).
    constexpr sf_count_t kMostSamples = sf_count_t{1} << 28;
    // Dividing the limit keeps frames times channels from overflowing; stereo allows 2^27 frames.
    if (info.frames > kMostSamples / info.channels) {
        throw sys::IOException("Could not decode audio file '" + path.string() + "': too long");
    }
    auto data = std::make_shared<AudioClipData>();
    data->name = name.empty() ? path.stem().string() : std::move(name);
    data->sampleRate = info.samplerate;
    data->channels = info.channels;
    data->interleaved.resize(static_cast<std::size_t>(info.frames) * static_cast<std::size_t>(info.channels));
    sf_count_t read = sf_readf_float(file, data->interleaved.data(), info.frames);
    if (read <= 0) {
        throw sys::IOException("Could not decode audio file '" + path.string() + "': " + sf_strerror(file));
    }
    // The header's frame count is only a claim: if it promises 1000 frames and 900 decode, both
    // buffers end up holding 900, with no silent tail.
    data->interleaved.resize(static_cast<std::size_t>(read) * static_cast<std::size_t>(info.channels));
    data->mono.resize(static_cast<std::size_t>(read));
    const float scale = 1.0f / static_cast<float>(info.channels);
    for (sf_count_t f = 0; f < read; ++f) {
        float sum = 0.0f;
        for (int c = 0; c < info.channels; ++c) sum += data->interleaved[static_cast<std::size_t>(f * info.channels + c)];
        data->mono[static_cast<std::size_t>(f)] = sum * scale;
    }
    return data;
}

std::shared_ptr<const AudioClipData> AudioClip::FromSamples(std::string name, int sampleRate, std::vector<float> mono) {
    if (sampleRate <= 0) throw sys::ArgumentOutOfRangeException("sampleRate");
    auto data = std::make_shared<AudioClipData>();
    data->name = std::move(name);
    data->sampleRate = sampleRate;
    data->channels = 1;
    // Copied before the next line moves mono away; with one channel both buffers are equal.
    data->interleaved = mono;
    data->mono = std::move(mono);
    return data;
}

std::filesystem::path AudioClip::ClipFile(std::string_view name) {
    Content::TemplateFile(name);  // the same naming rules as every content file
    return Content::Root() / "audio" / (std::string(name) + ".wav");
}

SceneObject* AudioClip::LoadAssetTemplate(std::string_view name) {
    // Decoding comes first, so a bad file throws before a template object exists.
    auto data = Decode(ClipFile(name), std::string(name));
    SceneObject* holder = SceneObject::CreateTemplate(std::string(name));
    holder->AddComponent<AudioClip>(std::move(data));
    return holder;
}

}  // namespace engine
