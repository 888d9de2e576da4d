/*
 * Combines the resolution-based canvas scale with a multiplier looked up by physical screen size.
 * OnCreate can fill the curve and the reference resolution from the subclass's defaults, and
 * HandleScaleWithScreenSize evaluates the curve when it sets the scale.
 */
#include "framework/ui/layout/ZintCanvasScaler.hpp"

#include <cmath>
#include <limits>

namespace Quorvale::Ui {

float ZintCanvasScaler::PhysicalScreenSizeInInches() const {
    sys::Vector2 screen = ScreenResolution();
    float diagonal = std::sqrt(screen.x * screen.x + screen.y * screen.y);
    float dpi = ScreenDpi();
    // A 1200 by 1600 screen has a diagonal of 2000 pixels, which at 250 dots per inch is 8 inches.
    return dpi > 0.0f ? diagonal / dpi : std::numeric_limits<float>::infinity();
}

engine::AnimationCurve ZintCanvasScaler::GetScaleCurveFromDefaultValues() const {
    ScaleValues values = DefaultScaleValues();
    // The middle key leaves a screen of the reference size at multiplier 1, and zero tangents
    // flatten the curve at each key.
    return engine::AnimationCurve({
        engine::Keyframe(values.minScreenSize, values.scaleMultiplierForMinScreenSize, 0.0f, 0.0f),
        engine::Keyframe(values.referenceScreenSize, 1.0f, 0.0f, 0.0f),
        engine::Keyframe(values.maxScreenSize, values.scaleMultiplierForMaxScreenSize, 0.0f, 0.0f),
    });
}

void ZintCanvasScaler::SetDefaultScaleValues() {
    SetUiScaleMode(engine::ui::ScaleMode::ScaleWithScreenSize);
    scaleScreenSizeCurve = GetScaleCurveFromDefaultValues();
    SetReferenceResolution(DefaultReferenceResolution());
}

void ZintCanvasScaler::OnCreate() {
    CanvasScaler::OnCreate();
    // With the flag set, the defaults replace whatever curve, scale mode and reference resolution
    // the component had before.
    if (setupWithDefaultValuesOnAwake) SetDefaultScaleValues();
}

void ZintCanvasScaler::HandleScaleWithScreenSize() {
    float scale = MatchedScale();
    if (adjustScaleFromPhysicalScreenSize) scale *= scaleScreenSizeCurve.Evaluate(PhysicalScreenSizeInInches());
    SetCanvasScaleFactor(scale);
    SetCanvasReferencePixelsPerUnit(referencePixelsPerUnit());
}

}  // namespace Quorvale::Ui
