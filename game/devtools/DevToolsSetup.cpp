/*
 * Gives the tools stateless helpers that set the engine's frame rate and quality, format numbers
 * and do small camera sums.
 */
#include "game/devtools/DevToolsSetup.hpp"

#include <cctype>
#include <cmath>
#include <cstdio>

#include "engine/core/services/application.hpp"
#include "engine/core/services/quality.hpp"
#include "engine/core/scene/transform.hpp"

namespace Fennmoor::DevTools {

void AskForFantasticQuality(bool firstLowerCase) {
    engine::Application::SetTargetFrameRate(60);
    const auto& names = engine::QualitySettings::names();
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::string lower = names[i];
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (firstLowerCase ? lower == "fantastic" : names[i] == "Fantastic") {
            engine::QualitySettings::SetQualityLevel(static_cast<int>(i), true);
            if (firstLowerCase) return;
        }
    }
}

std::string FormatHashes(float value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
    std::string text = buffer;
    // 60 goes from "60.00" to "60." to "60": zero stripping stops at the point, so zeros of the
    // whole part survive.
    if (text.find('.') != std::string::npos) {
        while (!text.empty() && text.back() == '0') text.pop_back();
        if (!text.empty() && text.back() == '.') text.pop_back();
    }
    const bool negative = !text.empty() && text.front() == '-';
    std::size_t digits = negative ? 1 : 0;
    // 0.5 ends as ".5"; -0.001 prints as "-0.00", shrinks to "-" and is returned as empty text.
    if (text.size() > digits && text[digits] == '0') text.erase(digits, 1);
    return text == "-" ? std::string() : text;
}

// With smoothing 0.25, half a second gives 0.5; two such steps leave 0.25, as one full second
// does, so frame rate does not matter.
float Approach(float smoothing, float deltaTime) { return 1.0f - std::pow(smoothing, deltaTime); }

float PitchOf(const engine::Transform& transform) {
    float pitch = transform.localRotation().eulerAngles().x;
    return pitch > 180.0f ? pitch - 360.0f : pitch;
}

}  // namespace Fennmoor::DevTools
