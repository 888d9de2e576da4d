#pragma once
// A canvas scaler that scales with the screen's resolution and then by its physical size: a curve
// from the screen's diagonal in inches to a multiplier, built from the game's default values, so
// small phones get a larger UI and tablets a smaller one.
#include "engine/core/animation/animation_curve.hpp"
#include "engine/ui/canvas.hpp"

namespace Quorvale::Ui {

class ZintCanvasScaler : public engine::ui::CanvasScaler {
public:
    static constexpr float kLogBase = 2.0f;

    struct ScaleValues {
        float minScreenSize;
        float scaleMultiplierForMinScreenSize;
        float maxScreenSize;
        float scaleMultiplierForMaxScreenSize;
        float referenceScreenSize;
        ScaleValues(float minSize, float minMultiplier, float maxSize, float maxMultiplier, float referenceSize)
            : minScreenSize(minSize), scaleMultiplierForMinScreenSize(minMultiplier), maxScreenSize(maxSize),
              scaleMultiplierForMaxScreenSize(maxMultiplier), referenceScreenSize(referenceSize) {}
    };

    bool adjustScaleFromPhysicalScreenSize = true;
    bool setupWithDefaultValuesOnAwake = true;
    // Screen diagonal in inches to a scale multiplier.
    engine::AnimationCurve scaleScreenSizeCurve;

    virtual ScaleValues DefaultScaleValues() const = 0;
    virtual sys::Vector2 DefaultReferenceResolution() const = 0;

    // The screen in pixels, and its diagonal in inches (infinite when the screen reports no dots
    // per inch).
    sys::Vector2 ScreenResolution() const { return ScreenSize(); }
    float PhysicalScreenSizeInInches() const;

    // Scale with the screen size, the default curve and the default reference resolution.
    void SetDefaultScaleValues();
    // Keys (minimum size, its multiplier), (reference size, 1), (maximum size, its multiplier),
    // all with zero tangents.
    engine::AnimationCurve GetScaleCurveFromDefaultValues() const;

    void OnCreate() override;

protected:
    ZintCanvasScaler() = default;
    ZintCanvasScaler(const ZintCanvasScaler&) = default;

    void HandleScaleWithScreenSize() override;

    template <class T>
    static void DescribeZintScaler(sys::TypeBuilder<T>& t) {
        DescribeScaler(t);
        // Accessors: a subclass's member table cannot name these fields as its own.
        t.Property("adjustScaleFromPhysicalScreenSize", [](const T& s) { return s.adjustScaleFromPhysicalScreenSize; },
                   [](T& s, bool on) { s.adjustScaleFromPhysicalScreenSize = on; });
        t.Property("setupWithDefaultValuesOnAwake", [](const T& s) { return s.setupWithDefaultValuesOnAwake; },
                   [](T& s, bool on) { s.setupWithDefaultValuesOnAwake = on; });
        t.Property("scaleScreenSizeCurve", [](const T& s) { return s.scaleScreenSizeCurve; },
                   [](T& s, engine::AnimationCurve curve) { s.scaleScreenSizeCurve = std::move(curve); });
    }
};

}  // namespace Quorvale::Ui
