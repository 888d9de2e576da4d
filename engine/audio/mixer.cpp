/*
 * Keeps a mixer's groups as a flat list whose parent pointers form the tree, and finds groups and
 * parameters by name with linear searches. The constructor puts the master group first, and
 * AddGroup accepts only a parent already in the list, so parents stand before their children. An
 * exposed parameter stores no value of its own: setting or reading it goes straight to its group's
 * volume, which Gain picks up on the next call.
 */
#include "engine/audio/mixer.hpp"

#include "engine/core/content/content.hpp"
#include "engine/core/content/files.hpp"
#include "engine/lang/errors.hpp"

#include <nlohmann/json.hpp>

#include <cmath>

namespace engine {

float DecibelsToGain(float decibels) noexcept {
    // The cut-off makes silence exact: -20 dB gives 0.1, but -80 dB gives 0 rather than 0.0001.
    if (decibels <= AudioMixer::SilentDecibels) return 0.0f;
    return std::pow(10.0f, decibels / 20.0f);
}

std::string AudioMixerGroup::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

float AudioMixerGroup::Gain() const noexcept {
    float gain = 1.0f;
    // Each group is converted before multiplying, so two nested groups at -20 dB give 0.1 * 0.1 =
    // 0.01, and one silent parent silences everything below it.
    for (const AudioMixerGroup* g = this; g; g = g->parent_.get()) gain *= DecibelsToGain(g->volumeDecibels_);
    return gain;
}

AudioMixer::AudioMixer() { groups_.push_back(std::make_shared<AudioMixerGroup>(MasterGroupName, nullptr)); }

AudioMixer::AudioMixer(const AudioMixer& other) : ComponentT(other) {
    // Deep copy: the copy's groups are its own, parented among themselves.
    for (const auto& g : other.groups_) {
        std::shared_ptr<AudioMixerGroup> parent;
        // Looks among the copies made so far, which works because parents precede children and
        // names are unique.
        if (g->parent_) parent = FindGroup(g->parent_->name_);
        auto copy = std::make_shared<AudioMixerGroup>(g->name_, parent);
        copy->volumeDecibels_ = g->volumeDecibels_;
        groups_.push_back(std::move(copy));
    }
    // Parameters must point at the copied groups; with the old pointers, SetFloat on the copy
    // would change the other mixer.
    for (const auto& e : other.exposed_) exposed_.push_back({e.parameter, FindGroup(e.group->name_)});
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(std::string_view groupName) const {
    for (const auto& g : groups_) {
        if (g->name_ == groupName) return g;
    }
    return nullptr;
}

const AudioMixer::Exposed* AudioMixer::FindExposed(std::string_view parameter) const {
    for (const auto& e : exposed_) {
        if (e.parameter == parameter) return &e;
    }
    return nullptr;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(const std::string& groupName, const std::string& parentName) {
    if (groupName.empty()) throw sys::ArgumentException("A mixer group needs a name.", "groupName");
    if (FindGroup(groupName)) throw sys::ArgumentException("The mixer already has a group '" + groupName + "'.", "groupName");
    auto parent = FindGroup(parentName);
    if (!parent) throw sys::ArgumentException("The mixer has no group '" + parentName + "'.", "parentName");
    auto group = std::make_shared<AudioMixerGroup>(groupName, std::move(parent));
    groups_.push_back(group);
    return group;
}

void AudioMixer::ExposeVolume(const std::string& parameter, const std::string& groupName, float decibels) {
    if (parameter.empty() || FindExposed(parameter)) {
        throw sys::ArgumentException("The mixer already exposes '" + parameter + "'.", "parameter");
    }
    auto group = FindGroup(groupName);
    if (!group) throw sys::ArgumentException("The mixer has no group '" + groupName + "'.", "groupName");
    // Written only after both checks, so a rejected call leaves the volume alone. Two parameters
    // may name one group; the later value then wins.
    group->volumeDecibels_ = decibels;
    exposed_.push_back({parameter, std::move(group)});
}

bool AudioMixer::SetFloat(std::string_view parameter, float value) {
    const Exposed* e = FindExposed(parameter);
    if (!e) return false;
    e->group->volumeDecibels_ = value;
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& value) const {
    const Exposed* e = FindExposed(parameter);
    if (!e) return false;
    value = e->group->volumeDecibels_;
    return true;
}

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::FindMatchingGroups(std::string_view subPath) const {
    std::vector<std::shared_ptr<AudioMixerGroup>> found;
    for (const auto& g : groups_) {
        // A parent's name also matches its descendants, since their paths contain it: "Master"
        // returns every group.
        if (g->path().find(subPath) != std::string::npos) found.push_back(g);
    }
    return found;
}

std::filesystem::path AudioMixer::MixerFile(std::string_view name) {
    Content::TemplateFile(name);  // the content folder's naming rules
    return Content::Root() / "audio" / (std::string(name) + ".mixer.json");
}

SceneObject* AudioMixer::LoadAssetTemplate(std::string_view name) {
    const auto file = MixerFile(name);
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(files::ReadAllText(file));
    } catch (const nlohmann::json::exception& e) {
        throw sys::FormatException(file.string() + ": " + e.what());
    }
    SceneObject* holder = SceneObject::CreateTemplate(std::string(name));
    try {
        auto* mixer = holder->AddComponent<AudioMixer>();
        for (const auto& g : json.value("groups", nlohmann::json::array())) {
            // Groups are added in file order, so a parent has to be listed before its children.
            mixer->AddGroup(g.at("name").get<std::string>(), g.value("parent", std::string(MasterGroupName)));
        }
        for (const auto& p : json.value("parameters", nlohmann::json::array())) {
            mixer->ExposeVolume(p.at("name").get<std::string>(), p.at("group").get<std::string>(),
                                p.value("value", 0.0f));
        }
    } catch (const nlohmann::json::exception& e) {
        DestroyImmediate(holder);
        throw sys::FormatException(file.string() + ": " + e.what());
    } catch (...) {
        // The half-built template is destroyed before the error leaves; exceptions from AddGroup
        // and ExposeVolume pass through here unchanged.
        DestroyImmediate(holder);
        throw;
    }
    return holder;
}

}  // namespace engine
