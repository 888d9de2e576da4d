#pragma once
// The game's canvas scaler: a 1334 x 750 reference screen of 4.7 inches; screens of 3.5 inches or
// less get 1.2 times the UI, screens of 12.9 inches or more 0.6 times.
#include "framework/ui/layout/ZintCanvasScaler.hpp"

namespace Fennmoor {

class FennmoorCanvasScaler : public engine::ComponentT<FennmoorCanvasScaler, Quorvale::Ui::ZintCanvasScaler> {
public:
    FennmoorCanvasScaler() = default;
    FennmoorCanvasScaler(const FennmoorCanvasScaler&) = default;

    ScaleValues DefaultScaleValues() const override { return ScaleValues(3.5f, 1.2f, 12.9f, 0.6f, 4.7f); }
    sys::Vector2 DefaultReferenceResolution() const override { return {1334.0f, 750.0f}; }

    static void Describe(sys::TypeBuilder<FennmoorCanvasScaler>& t);
};

}  // namespace Fennmoor
