/*
 * Applies rendering settings to the engine's current quality level and lets callers change them
 * one at a time. OnActivate finds the data manager that holds the rows, so it has to run before
 * SetupQualitySettings, which picks a row id and then takes each setting from its stored
 * preference or, failing that, from the row. The setters go the other way: each value goes to the
 * manager's own copy, the engine and the preferences. Both directions use the same key strings and
 * storage forms, which is what lets a value set in one run be picked up by a later setup.
 */
#include "framework/data/quality/QualitySettingsManager.hpp"

#include <type_traits>

#include "engine/core/services/application.hpp"
#include "framework/core/application/PlayerPreferences.hpp"
#include "framework/core/managers/Initialiser.hpp"

namespace Quorvale::Utilities::QualitySettings {

namespace {

using Row = DataStorageQualitySettings;
using Preferences = Quorvale::Utilities::PlayerPreferences;

// Stored forms: enumerations by name, booleans as int (non-zero is true), ints and floats as such.
template <class T>
T ReadStored(const std::string& key) {
    // The branch is chosen at compile time from the setting's type and has to mirror Store, since
    // a value must be read back through the same kind of call that wrote it.
    if constexpr (std::is_enum_v<T>) {
        return Row::ConvertStringToEnum<T>(Preferences::GetString(key));
    } else if constexpr (std::is_same_v<T, bool>) {
        return Preferences::GetInt(key) != 0;
    } else if constexpr (std::is_same_v<T, float>) {
        return Preferences::GetFloat(key);
    } else {
        return Preferences::GetInt(key);
    }
}

template <class T>
void Store(const std::string& key, T value) {
    if constexpr (std::is_enum_v<T>) {
        // Storing the name keeps preferences valid when enumerators are reordered or renumbered,
        // but renaming one breaks the match with values already stored.
        Preferences::SetString(key, std::string(sys::EnumName(value)));
    } else if constexpr (std::is_same_v<T, bool>) {
        Preferences::SetInt(key, value ? 1 : 0);
    } else if constexpr (std::is_same_v<T, float>) {
        Preferences::SetFloat(key, value);
    } else {
        Preferences::SetInt(key, value);
    }
}

}  // namespace

void QualitySettingsManager::OnActivate(bool firstActivation) {
    Manager::OnActivate(firstActivation);
    auto found = Initialiser()->GetManagerImplementerList<DataManagement::BaseUtilitiesDataManager>();
    // Zero managers and several are both refused, so found[0] below is the only candidate.
    if (found.Count() != 1) {
        throw sys::InvalidOperationException(
            "COMPUTER SAYS NO: there should be one and only one data manager at this point in time");
    }
    baseDataManager = found[0];
}

// Scans the ids for an exact match, which lets setup test for a row without triggering the
// key-not-found error of a direct lookup. Needs baseDataManager, which is null until OnActivate.
bool QualitySettingsManager::CheckForQualitySettingsData(const std::string& id) {
    for (const auto& entry : baseDataManager->QualitySettingsData()) {
        if (entry.Key == id) return true;
    }
    return false;
}

std::shared_ptr<DataStorageQualitySettings> QualitySettingsManager::QualitySettingsData() {
    return baseDataManager->QualitySettingsData()[qualityDataIdForDevice];
}

// Settles one setting. The member pointer names the engine field to fill, and fromRow reads the
// matching row value. Only the chosen side of the conditional runs, so the row isn't touched when
// a preference exists.
template <class T>
void QualitySettingsManager::Apply(const char* key, T engine::QualityLevel::*setting,
                                   T (*fromRow)(const DataStorageQualitySettings&)) {
    // The row is looked up for each setting that falls back to it.
    const T value = Preferences::HasKey(key) ? ReadStored<T>(key) : fromRow(*QualitySettingsData());
    // Only the engine's level changes here. The `written` copy and the preferences are left alone,
    // so a row value is not turned into a stored preference.
    engine::QualitySettings::Current().*setting = value;
}

void QualitySettingsManager::SetupQualitySettings() {
    qualityDataIdForDevice = engine::Device::Model();
    // The id must be final before the first Apply, because QualitySettingsData() looks the row up
    // by it. A device model without a row of its own uses the fallback row.
    if (!CheckForQualitySettingsData(qualityDataIdForDevice)) qualityDataIdForDevice = FallbackSettingsId;
    using L = engine::QualityLevel;
    // The type argument is spelled out because T can't be deduced from a lambda; once T is fixed,
    // the captureless lambda converts to the function pointer Apply expects.
    Apply<engine::ShadowQuality>(Row::shadowQualityString, &L::shadows, [](const Row& r) { return r.shadowQuality; });
    // The row offers this setting through a method instead of a field, as it does for shadow
    // projection and shadow resolution below.
    Apply<engine::AnisotropicFiltering>(Row::anisotropicFilteringString, &L::anisotropicFiltering,
                                        [](const Row& r) { return r.AnisotropicFiltering(); });
    Apply<int>(Row::antiAliasingString, &L::antiAliasing, [](const Row& r) { return r.antiAliasing; });
    Apply<bool>(Row::billboardsFaceCameraPositionString, &L::billboardsFaceCameraPosition,
                [](const Row& r) { return r.billboardsFaceCameraPosition; });
    Apply<engine::BlendWeights>(Row::blendWeightsString, &L::blendWeights, [](const Row& r) { return r.blendWeights; });
    Apply<float>(Row::lodBiasString, &L::lodBias, [](const Row& r) { return r.lodBias; });
    Apply<int>(Row::maximumLodLevelString, &L::maximumLODLevel, [](const Row& r) { return r.maximumLodLevel; });
    Apply<int>(Row::masterTextureLimitString, &L::masterTextureLimit, [](const Row& r) { return r.masterTextureLimit; });
    Apply<int>(Row::maxQueuedFramesString, &L::maxQueuedFrames, [](const Row& r) { return r.maxQueuedFrames; });
    Apply<int>(Row::particleRaycastBudgetString, &L::particleRaycastBudget,
               [](const Row& r) { return r.particleRaycastBudget; });
    Apply<int>(Row::pixelLightCountString, &L::pixelLightCount, [](const Row& r) { return r.pixelLightCount; });
    Apply<bool>(Row::realtimeReflectionProbesString, &L::realtimeReflectionProbes,
                [](const Row& r) { return r.realtimeReflectionProbes; });
    Apply<float>(Row::shadowDistanceString, &L::shadowDistance, [](const Row& r) { return r.shadowDistance; });
    Apply<float>(Row::shadowNearPlaneOffsetString, &L::shadowNearPlaneOffset,
                 [](const Row& r) { return r.shadowNearPlaneOffset; });
    Apply<engine::ShadowProjection>(Row::shadowProjectionString, &L::shadowProjection,
                                    [](const Row& r) { return r.ShadowProjection(); });
    Apply<engine::ShadowResolution>(Row::shadowResolutionString, &L::shadowResolution,
                                    [](const Row& r) { return r.ShadowResolution(); });
    Apply<bool>(Row::softVegetationString, &L::softVegetation, [](const Row& r) { return r.softVegetation; });
    // Presence of the key decides, not its value: a stored 0 wins over a row value of 1.
    Apply<int>(Row::vSyncCountString, &L::vSyncCount, [](const Row& r) { return r.vSyncCount; });
}

// Shared body of the setters. It updates the copy the getters read, then the engine, then the
// preference that later setups prefer over the row.
template <class T>
void QualitySettingsManager::Write(const char* key, T engine::QualityLevel::*setting, T value) {
    written.*setting = value;
    engine::QualitySettings::Current().*setting = value;
    Store<T>(key, value);
}

using L = engine::QualityLevel;
// T is deduced from both the member pointer and the value, so a setter's parameter type must equal
// the field's type exactly. The key must be the one SetupQualitySettings uses for the same field,
// or the stored value won't be found.
void QualitySettingsManager::SetShadows(engine::ShadowQuality v) { Write(Row::shadowQualityString, &L::shadows, v); }
void QualitySettingsManager::SetAnisotropicFiltering(engine::AnisotropicFiltering v) {
    Write(Row::anisotropicFilteringString, &L::anisotropicFiltering, v);
}
void QualitySettingsManager::SetAntiAliasing(int v) { Write(Row::antiAliasingString, &L::antiAliasing, v); }
void QualitySettingsManager::SetBillboardsFaceCameraPosition(bool v) {
    Write(Row::billboardsFaceCameraPositionString, &L::billboardsFaceCameraPosition, v);
}
void QualitySettingsManager::SetBlendWeights(engine::BlendWeights v) { Write(Row::blendWeightsString, &L::blendWeights, v); }
void QualitySettingsManager::SetLodBias(float v) { Write(Row::lodBiasString, &L::lodBias, v); }
void QualitySettingsManager::SetMaximumLodLevel(int v) {
    Write(Row::maximumLodLevelString, &L::maximumLODLevel, v);
}
void QualitySettingsManager::SetMasterTextureLimit(int v) {
    Write(Row::masterTextureLimitString, &L::masterTextureLimit, v);
}
void QualitySettingsManager::SetMaxQueuedFrames(int v) { Write(Row::maxQueuedFramesString, &L::maxQueuedFrames, v); }
void QualitySettingsManager::SetParticleRaycastBudget(int v) {
    Write(Row::particleRaycastBudgetString, &L::particleRaycastBudget, v);
}
void QualitySettingsManager::SetPixelLightCount(int v) { Write(Row::pixelLightCountString, &L::pixelLightCount, v); }
void QualitySettingsManager::SetRealtimeReflectionProbes(bool v) {
    Write(Row::realtimeReflectionProbesString, &L::realtimeReflectionProbes, v);
}
void QualitySettingsManager::SetShadowDistance(float v) { Write(Row::shadowDistanceString, &L::shadowDistance, v); }
void QualitySettingsManager::SetShadowNearPlaneOffset(float v) {
    Write(Row::shadowNearPlaneOffsetString, &L::shadowNearPlaneOffset, v);
}
void QualitySettingsManager::SetShadowProjection(engine::ShadowProjection v) {
    Write(Row::shadowProjectionString, &L::shadowProjection, v);
}
void QualitySettingsManager::SetShadowResolution(engine::ShadowResolution v) {
    Write(Row::shadowResolutionString, &L::shadowResolution, v);
}
void QualitySettingsManager::SetSoftVegetation(bool v) { Write(Row::softVegetationString, &L::softVegetation, v); }
void QualitySettingsManager::SetVSyncCount(int v) { Write(Row::vSyncCountString, &L::vSyncCount, v); }

}  // namespace Quorvale::Utilities::QualitySettings
