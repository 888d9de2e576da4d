#pragma once
// The engine's rendering quality per device model: the row of the "Quality Settings" sheet whose id
// is the device model (or "Android Fallback Settings"), with a stored preference per setting
// winning over the row. One property per setting applies a value at once and stores it.
#include <string>

#include "engine/core/services/quality.hpp"
#include "framework/core/logging/DebugLogging.hpp"
#include "framework/core/managers/Manager.hpp"
#include "framework/data/sheets/BaseUtilitiesDataManager.hpp"
#include "framework/data/sheets/DataStorageQualitySettings.hpp"

namespace Quorvale::Utilities::QualitySettings {

class QualitySettingsManager : public engine::ComponentT<QualitySettingsManager, Manager> {
public:
    static constexpr const char* FallbackSettingsId = "Android Fallback Settings";
    static inline const DebugLogging::Category qualityLogCategory{"Quality"};

    // Chooses the row and applies every setting, in the order of the preference keys.
    void SetupQualitySettings();
    bool CheckForQualitySettingsData(const std::string& id);
    // The chosen row; a missing row is the data manager's key-not-found error.
    std::shared_ptr<DataStorageQualitySettings> QualitySettingsData();
    const std::string& QualityDataIdForDevice() const noexcept { return qualityDataIdForDevice; }
    DataManagement::BaseUtilitiesDataManager* BaseDataManager() const noexcept { return baseDataManager; }

    // Reads give the value last written here (zero before); writes apply, store and keep it.
    engine::ShadowQuality Shadows() const noexcept { return written.shadows; }
    void SetShadows(engine::ShadowQuality value);
    engine::AnisotropicFiltering AnisotropicFiltering() const noexcept { return written.anisotropicFiltering; }
    void SetAnisotropicFiltering(engine::AnisotropicFiltering value);
    int AntiAliasing() const noexcept { return written.antiAliasing; }
    void SetAntiAliasing(int value);
    bool BillboardsFaceCameraPosition() const noexcept { return written.billboardsFaceCameraPosition; }
    void SetBillboardsFaceCameraPosition(bool value);
    engine::BlendWeights BlendWeights() const noexcept { return written.blendWeights; }
    void SetBlendWeights(engine::BlendWeights value);
    float LodBias() const noexcept { return written.lodBias; }
    void SetLodBias(float value);
    int MaximumLodLevel() const noexcept { return written.maximumLODLevel; }
    void SetMaximumLodLevel(int value);
    int MasterTextureLimit() const noexcept { return written.masterTextureLimit; }
    void SetMasterTextureLimit(int value);
    int MaxQueuedFrames() const noexcept { return written.maxQueuedFrames; }
    void SetMaxQueuedFrames(int value);
    int ParticleRaycastBudget() const noexcept { return written.particleRaycastBudget; }
    void SetParticleRaycastBudget(int value);
    int PixelLightCount() const noexcept { return written.pixelLightCount; }
    void SetPixelLightCount(int value);
    bool RealtimeReflectionProbes() const noexcept { return written.realtimeReflectionProbes; }
    void SetRealtimeReflectionProbes(bool value);
    float ShadowDistance() const noexcept { return written.shadowDistance; }
    void SetShadowDistance(float value);
    float ShadowNearPlaneOffset() const noexcept { return written.shadowNearPlaneOffset; }
    void SetShadowNearPlaneOffset(float value);
    engine::ShadowProjection ShadowProjection() const noexcept { return written.shadowProjection; }
    void SetShadowProjection(engine::ShadowProjection value);
    engine::ShadowResolution ShadowResolution() const noexcept { return written.shadowResolution; }
    void SetShadowResolution(engine::ShadowResolution value);
    bool SoftVegetation() const noexcept { return written.softVegetation; }
    void SetSoftVegetation(bool value);
    int VSyncCount() const noexcept { return written.vSyncCount; }
    void SetVSyncCount(int value);

protected:
    // The base step, then the scene's one data manager ("COMPUTER SAYS NO: ..." otherwise).
    void OnActivate(bool firstActivation) override;

private:
    template <class T>
    void Apply(const char* key, T engine::QualityLevel::*setting, T (*fromRow)(const DataStorageQualitySettings&));
    template <class T>
    void Write(const char* key, T engine::QualityLevel::*setting, T value);

    // The values last written through the properties; zero until then.
    engine::QualityLevel written;

    std::string qualityDataIdForDevice;
    DataManagement::BaseUtilitiesDataManager* baseDataManager = nullptr;
};

}  // namespace Quorvale::Utilities::QualitySettings
