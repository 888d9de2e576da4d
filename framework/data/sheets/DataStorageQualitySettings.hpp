/*
 * Declares two record classes whose members are registered by Describe, so that sheet rows can be
 * made from them. In the first, anisotropic filtering, shadow projection and shadow resolution are
 * kept as enum names in text and become enum values only when their getters run. A wrong name
 * therefore surfaces as an exception at that call, not when the text is assigned. The matching
 * setters write the enum's name back, so both directions share one text form. The second class
 * carries two display flags and has no label.
 */
#pragma once
// The application rows of the quality-settings feature, keyed by their id: "Quality Settings"
// holds one row per device model, "Quality Settings Ui Options" what a settings screen offers.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/services/quality.hpp"
#include "engine/lang/enum.hpp"
#include "engine/lang/errors.hpp"
#include "engine/lang/types.hpp"
#include "framework/data/sheets/BaseApplicationData.hpp"

namespace Quorvale::Utilities::QualitySettings {

class DataStorageQualitySettings : public ::Data::ApplicationData::BaseApplicationData {
public:
    // The setting names: preference keys and labels.
    static constexpr const char* shadowQualityString = "Shadows";
    // The text is the preference key as well as the label, so rewording it also changes the key
    // under which a saved preference is looked up. It is separate from the registered field name,
    // here "anisotropicFiltering".
    static constexpr const char* anisotropicFilteringString = "Anisotropic Filtering";
    static constexpr const char* antiAliasingString = "Anti Aliasing";
    static constexpr const char* billboardsFaceCameraPositionString = "Billboards Face Camera Position";
    static constexpr const char* blendWeightsString = "Blend Weights";
    static constexpr const char* lodBiasString = "LOD Bias";
    static constexpr const char* maximumLodLevelString = "Maximum LOD Level";
    static constexpr const char* masterTextureLimitString = "Master Texture Limit";
    static constexpr const char* maxQueuedFramesString = "Max Queued Frames";
    static constexpr const char* particleRaycastBudgetString = "Particle Raycast Budget";
    static constexpr const char* pixelLightCountString = "Pixel Light Count";
    static constexpr const char* realtimeReflectionProbesString = "Realtime Reflection Probes";
    static constexpr const char* shadowDistanceString = "Shadow Distance";
    static constexpr const char* shadowNearPlaneOffsetString = "Shadow Near Plane Offset";
    static constexpr const char* shadowProjectionString = "Shadow Projection";
    static constexpr const char* shadowResolutionString = "Shadow Resolution";
    static constexpr const char* softVegetationString = "Soft Vegetation";
    static constexpr const char* vSyncCountString = "vSync Count";

    // As a string this can hold any text; AnisotropicFiltering() is what tests it against the
    // enum's names. An unset value is looked up like any other text.
    std::string anisotropicFiltering;
    int antiAliasing = 0;
    bool billboardsFaceCameraPosition = false;
    // Typed as the enum itself, unlike the three text settings, so it needs no converting getter
    // and setter; shadowQuality works the same way.
    engine::BlendWeights blendWeights = engine::BlendWeights::OneBone;
    float lodBias = 0.0f;
    int maximumLodLevel = 0;
    int masterTextureLimit = 0;
    int maxQueuedFrames = 0;
    int particleRaycastBudget = 0;
    int pixelLightCount = 0;
    bool realtimeReflectionProbes = false;
    float shadowDistance = 0.0f;
    float shadowNearPlaneOffset = 0.0f;
    std::string shadowProjection;
    std::string shadowResolution;
    engine::ShadowQuality shadowQuality = engine::ShadowQuality::Disable;
    bool softVegetation = false;
    int vSyncCount = 0;

    // The value of T named exactly by the text; any other text is an ArgumentException.
    template <class T>
    static T ConvertStringToEnum(const std::string& enumAsString) {
        // Case and spacing must match exactly, and the first matching entry wins. A number in text
        // form, such as "2", is looked up as a name and not converted to the value 2.
        for (const auto& entry : sys::EnumEntries<T>()) {
            if (entry.name == enumAsString) return entry.value;
        }
        throw sys::ArgumentException("Requested value '" + enumAsString + "' was not found.");
    }

    // Inside this class the plain name AnisotropicFiltering means this method, so the enum has to
    // be written with engine:: in front. The same holds for ShadowProjection and ShadowResolution.
    // The text is converted anew at each call, so a direct change to the field takes effect at the
    // next one.
    engine::AnisotropicFiltering AnisotropicFiltering() const {
        return ConvertStringToEnum<engine::AnisotropicFiltering>(anisotropicFiltering);
    }
    // Stores the enum's name rather than its number, because the getter searches by name.
    void SetAnisotropicFiltering(engine::AnisotropicFiltering value) { anisotropicFiltering = std::string(sys::EnumName(value)); }
    engine::ShadowProjection ShadowProjection() const {
        return ConvertStringToEnum<engine::ShadowProjection>(shadowProjection);
    }
    void SetShadowProjection(engine::ShadowProjection value) { shadowProjection = std::string(sys::EnumName(value)); }
    engine::ShadowResolution ShadowResolution() const {
        return ConvertStringToEnum<engine::ShadowResolution>(shadowResolution);
    }
    void SetShadowResolution(engine::ShadowResolution value) { shadowResolution = std::string(sys::EnumName(value)); }

    // Position and array are ignored; an id of "Phone" gives "Quality Settings: Phone".
    std::string GetDisplayName(int, const std::vector<std::shared_ptr<DataManagement::DataStorageNode>>&) const override {
        return "Quality Settings: " + id();
    }

    static void Describe(sys::TypeBuilder<DataStorageQualitySettings>& t) {
        // A sheet entry's "key" must resolve to this registered class, and Base supplies the link
        // that lets the check against the sheet's base row class succeed.
        t.Named("Quorvale.Utilities.QualitySettings.DataStorageQualitySettings", "Quorvale")
            .Base<::Data::ApplicationData::BaseApplicationData>();
        // The quoted names are independent of the C++ member names: renaming a member leaves the
        // registered name as it was until the text is changed too.
        t.Field("anisotropicFiltering", &DataStorageQualitySettings::anisotropicFiltering);
        t.Field("antiAliasing", &DataStorageQualitySettings::antiAliasing);
        t.Field("billboardsFaceCameraPosition", &DataStorageQualitySettings::billboardsFaceCameraPosition);
        t.Field("blendWeights", &DataStorageQualitySettings::blendWeights);
        t.Field("lodBias", &DataStorageQualitySettings::lodBias);
        t.Field("maximumLodLevel", &DataStorageQualitySettings::maximumLodLevel);
        t.Field("masterTextureLimit", &DataStorageQualitySettings::masterTextureLimit);
        t.Field("maxQueuedFrames", &DataStorageQualitySettings::maxQueuedFrames);
        t.Field("particleRaycastBudget", &DataStorageQualitySettings::particleRaycastBudget);
        t.Field("pixelLightCount", &DataStorageQualitySettings::pixelLightCount);
        t.Field("realtimeReflectionProbes", &DataStorageQualitySettings::realtimeReflectionProbes);
        t.Field("shadowDistance", &DataStorageQualitySettings::shadowDistance);
        t.Field("shadowNearPlaneOffset", &DataStorageQualitySettings::shadowNearPlaneOffset);
        // Registered as text, so an unknown projection name is not noticed until
        // ShadowProjection() is called; shadowResolution behaves likewise.
        t.Field("shadowProjection", &DataStorageQualitySettings::shadowProjection);
        t.Field("shadowResolution", &DataStorageQualitySettings::shadowResolution);
        t.Field("shadowQuality", &DataStorageQualitySettings::shadowQuality);
        t.Field("softVegetation", &DataStorageQualitySettings::softVegetation);
        t.Field("vSyncCount", &DataStorageQualitySettings::vSyncCount);
        // ReadSheet knows the class only as a sys::Type, so the function that makes an instance
        // has to be registered with it.
        t.Factory(&DataManagement::DataStorageNode::RowFactory<DataStorageQualitySettings>);
    }
};

class DataStorageShowSettingsToUser : public ::Data::ApplicationData::BaseApplicationData {
public:
    // Both flags start as false in a new row, so showing something has to be asked for.
    bool showSetting = false;
    // A flag like the one above, not a text, despite the ending it shares with the setting-name
    // constants.
    bool showAntiAliasingString = false;

    // These rows have no label of their own in the data tools.
    std::string GetDisplayName(int, const std::vector<std::shared_ptr<DataManagement::DataStorageNode>>&) const override {
        // Code that collects labels over mixed application rows has to expect this exception,
        // since the base interface gives no sign of it.
        throw sys::NotImplementedException();
    }

    static void Describe(sys::TypeBuilder<DataStorageShowSettingsToUser>& t) {
        t.Named("Quorvale.Utilities.QualitySettings.DataStorageShowSettingsToUser", "Quorvale")
            .Base<::Data::ApplicationData::BaseApplicationData>();
        t.Field("showSetting", &DataStorageShowSettingsToUser::showSetting);
        t.Field("showAntiAliasingString", &DataStorageShowSettingsToUser::showAntiAliasingString);
        t.Factory(&DataManagement::DataStorageNode::RowFactory<DataStorageShowSettingsToUser>);
    }
};

}  // namespace Quorvale::Utilities::QualitySettings
