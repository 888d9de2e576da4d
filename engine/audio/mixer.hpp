#pragma once
// Mixers: a tree of groups under "Master", each with a volume in decibels, and the parameters a
// mixer exposes to code (each one a group's volume). Sources send their output to one group; what
// they are heard at is the product of the group volumes up to the root.
#include "engine/core/scene/component.hpp"
#include "engine/core/scene/object.hpp"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioMixer;

class AudioMixerGroup {
public:
    AudioMixerGroup(std::string groupName, std::shared_ptr<AudioMixerGroup> parentGroup)
        : name_(std::move(groupName)), parent_(std::move(parentGroup)) {}

    const std::string& name() const noexcept { return name_; }
    const std::shared_ptr<AudioMixerGroup>& parent() const noexcept { return parent_; }
    // "Master/MasterSfx": the names from the root down.
    std::string path() const;

    float volumeDecibels() const noexcept { return volumeDecibels_; }
    void SetVolumeDecibels(float decibels) noexcept { volumeDecibels_ = decibels; }
    // The linear gain of this group and its parents.
    float Gain() const noexcept;

private:
    friend class AudioMixer;
    std::string name_;
    std::shared_ptr<AudioMixerGroup> parent_;
    float volumeDecibels_ = 0.0f;
};

// 10^(dB/20); -80 dB and below count as silence.
float DecibelsToGain(float decibels) noexcept;

class AudioMixer final : public ComponentT<AudioMixer, Component> {
public:
    static constexpr const char* MasterGroupName = "Master";
    static constexpr float SilentDecibels = -80.0f;

    AudioMixer();
    AudioMixer(const AudioMixer& other);

    // The mixer's name is its object's name (Component::name).

    // Adds a group under the named parent. An existing name or an unknown parent is an
    // ArgumentException.
    std::shared_ptr<AudioMixerGroup> AddGroup(const std::string& groupName,
                                              const std::string& parentName = MasterGroupName);
    // Exposes a group's volume under a parameter name (a new name only; the group must exist).
    void ExposeVolume(const std::string& parameter, const std::string& groupName, float decibels = 0.0f);

    // False for a parameter that is not exposed (nothing changes then).
    bool SetFloat(std::string_view parameter, float value);
    bool GetFloat(std::string_view parameter, float& value) const;

    const std::shared_ptr<AudioMixerGroup>& masterGroup() const noexcept { return groups_.front(); }
    const std::vector<std::shared_ptr<AudioMixerGroup>>& groups() const noexcept { return groups_; }
    // The groups whose path contains `subPath` ("MasterSfx" or "Master/MasterSfx"), in tree order.
    std::vector<std::shared_ptr<AudioMixerGroup>> FindMatchingGroups(std::string_view subPath) const;

    // <content>/audio/<name>.mixer.json: {"groups": [{"name", "parent"}], "parameters": [{"name",
    // "group", "value"}]}. The asset loader's hook: a new template object carrying the mixer.
    static std::filesystem::path MixerFile(std::string_view name);
    static SceneObject* LoadAssetTemplate(std::string_view name);

private:
    struct Exposed {
        std::string parameter;
        std::shared_ptr<AudioMixerGroup> group;
    };
    std::shared_ptr<AudioMixerGroup> FindGroup(std::string_view groupName) const;
    const Exposed* FindExposed(std::string_view parameter) const;

    std::vector<std::shared_ptr<AudioMixerGroup>> groups_;
    std::vector<Exposed> exposed_;
};

}  // namespace engine
