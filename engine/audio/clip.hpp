#pragma once
// Audio clips: decoded sample data (libsndfile) shared by every source that plays it, and the clip
// component that carries it as an asset on a template object.
#include "engine/core/scene/component.hpp"
#include "engine/core/scene/object.hpp"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Decoded samples as floats in -1..1. `mono` is the channels averaged, which is what the mix reads.
struct AudioClipData {
    std::string name;
    int sampleRate = 0;
    int channels = 0;
    std::vector<float> interleaved;
    std::vector<float> mono;

    std::int64_t frames() const noexcept { return static_cast<std::int64_t>(mono.size()); }
    double length() const noexcept { return sampleRate > 0 ? static_cast<double>(frames()) / sampleRate : 0.0; }
};

class AudioClip final : public ComponentT<AudioClip, Component> {
public:
    AudioClip() = default;
    explicit AudioClip(std::shared_ptr<const AudioClipData> data) : data_(std::move(data)) {}

    // Decodes a sound file. A missing file is a FileNotFoundException; a file libsndfile cannot
    // read, or one without frames, an IOException naming the file and the reason.
    static std::shared_ptr<const AudioClipData> Decode(const std::filesystem::path& path, std::string name = {});
    // Mono data from samples (for generated sounds).
    static std::shared_ptr<const AudioClipData> FromSamples(std::string name, int sampleRate, std::vector<float> mono);

    // <content>/audio/<name>.wav; the name follows the content folder's rules.
    static std::filesystem::path ClipFile(std::string_view name);
    // The asset loader's hook: a new template object named after the clip, carrying it.
    static SceneObject* LoadAssetTemplate(std::string_view name);

    const std::shared_ptr<const AudioClipData>& data() const noexcept { return data_; }
    void SetData(std::shared_ptr<const AudioClipData> data) { data_ = std::move(data); }

    double length() const noexcept { return data_ ? data_->length() : 0.0; }
    int frequency() const noexcept { return data_ ? data_->sampleRate : 0; }
    int channels() const noexcept { return data_ ? data_->channels : 0; }
    std::int64_t samples() const noexcept { return data_ ? data_->frames() : 0; }

private:
    std::shared_ptr<const AudioClipData> data_;
};

}  // namespace engine
