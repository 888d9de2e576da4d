#pragma once
// The rendering quality the engine keeps (and a renderer reads): one value per setting, set by
// the program at start-up from its device tables.
#include "engine/lang/enum.hpp"

namespace engine {

enum class AnisotropicFiltering { Disable = 0, Enable = 1, ForceEnable = 2 };
enum class BlendWeights { OneBone = 1, TwoBones = 2, FourBones = 4 };
enum class ShadowProjection { CloseFit = 0, StableFit = 1 };
enum class ShadowQuality { Disable = 0, HardOnly = 1, All = 2 };
enum class ShadowResolution { Low = 0, Medium = 1, High = 2, VeryHigh = 3 };

struct QualityLevel {
    // Zero until the program sets them (from its device tables).
    ShadowQuality shadows{};
    AnisotropicFiltering anisotropicFiltering{};
    int antiAliasing = 0;
    bool billboardsFaceCameraPosition = false;
    BlendWeights blendWeights{};
    float lodBias = 0.0f;
    int maximumLODLevel = 0;
    int masterTextureLimit = 0;
    int maxQueuedFrames = 0;
    int particleRaycastBudget = 0;
    int pixelLightCount = 0;
    bool realtimeReflectionProbes = false;
    float shadowDistance = 0.0f;
    float shadowNearPlaneOffset = 0.0f;
    ShadowProjection shadowProjection{};
    ShadowResolution shadowResolution{};
    bool softVegetation = false;
    int vSyncCount = 0;
};

class QualitySettings {
public:
    // The process's settings; written in place.
    static QualityLevel& Current() noexcept {
        static QualityLevel level;
        return level;
    }
    static void Reset() noexcept { Current() = QualityLevel{}; }
};

}  // namespace engine

SYS_ENUM(engine::AnisotropicFiltering, "Engine.AnisotropicFiltering", Disable, Enable, ForceEnable)
SYS_ENUM(engine::BlendWeights, "Engine.BlendWeights", OneBone, TwoBones, FourBones)
SYS_ENUM(engine::ShadowProjection, "Engine.ShadowProjection", CloseFit, StableFit)
SYS_ENUM(engine::ShadowQuality, "Engine.ShadowQuality", Disable, HardOnly, All)
SYS_ENUM(engine::ShadowResolution, "Engine.ShadowResolution", Low, Medium, High, VeryHigh)
