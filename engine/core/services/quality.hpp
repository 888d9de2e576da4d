#pragma once
// The rendering quality the engine keeps (and a renderer reads): one value per setting, set by
// the program at start-up from its device tables.
#include <string>
#include <vector>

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

// The named quality levels a device offers, and which one is selected. The program installs the
// names (none until it does); selecting an index outside them changes nothing.
class QualitySettings {
public:
    // The process's settings; written in place.
    static QualityLevel& Current() noexcept {
        static QualityLevel level;
        return level;
    }
    static void Reset() {
        Current() = QualityLevel{};
        Named() = {};
    }

    static const std::vector<std::string>& names() { return Named().names; }
    // Selects the first level when the list is not empty.
    static void SetNames(std::vector<std::string> levelNames) {
        Named().names = std::move(levelNames);
        Named().current = Named().names.empty() ? -1 : 0;
    }
    // -1 while there are no levels.
    static int GetQualityLevel() { return Named().current; }
    // The expensive changes (anti-aliasing) are a renderer's; kept for it to read.
    static void SetQualityLevel(int index, bool applyExpensiveChanges = true) {
        if (index < 0 || index >= static_cast<int>(Named().names.size())) return;
        Named().current = index;
        Named().appliedExpensiveChanges = applyExpensiveChanges;
    }
    // The current level's name; empty while there are none.
    static std::string CurrentName() {
        int i = Named().current;
        return i < 0 ? std::string() : Named().names[static_cast<std::size_t>(i)];
    }
    static bool appliedExpensiveChanges() { return Named().appliedExpensiveChanges; }

private:
    struct NamedLevels {
        std::vector<std::string> names;
        int current = -1;
        bool appliedExpensiveChanges = false;
    };
    static NamedLevels& Named() {
        static NamedLevels levels;
        return levels;
    }
};

}  // namespace engine

SYS_ENUM(engine::AnisotropicFiltering, "Engine.AnisotropicFiltering", Disable, Enable, ForceEnable)
SYS_ENUM(engine::BlendWeights, "Engine.BlendWeights", OneBone, TwoBones, FourBones)
SYS_ENUM(engine::ShadowProjection, "Engine.ShadowProjection", CloseFit, StableFit)
SYS_ENUM(engine::ShadowQuality, "Engine.ShadowQuality", Disable, HardOnly, All)
SYS_ENUM(engine::ShadowResolution, "Engine.ShadowResolution", Low, Medium, High, VeryHigh)
