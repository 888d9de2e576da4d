#pragma once
// An image whose quad is skewed: horizontally its top and bottom edges slide sideways, vertically
// its left and right edges slide up or down, by the edge's length times angle / 45 degrees.
#include "engine/ui/graphic.hpp"

namespace Quorvale::Ui {

class SkewImage : public engine::ComponentT<SkewImage, engine::ui::Image> {
public:
    enum class SkewMode { Horizontal = 0, Vertical = 1 };
    static constexpr float maxSkewAngle = 45.0f;

    SkewImage() = default;
    SkewImage(const SkewImage&) = default;

    SkewMode skewingMode = SkewMode::Horizontal;
    float verticalSkewLeftAngle = 0.0f;
    float verticalSkewRightAngle = 0.0f;
    float horizontalSkewTopAngle = 0.0f;
    float horizontalSkewBottomAngle = 0.0f;

    static void Describe(sys::TypeBuilder<SkewImage>& t);

protected:
    void OnPopulateMesh(engine::ui::VertexHelper& vh) override;
};

}  // namespace Quorvale::Ui

SYS_ENUM(Quorvale::Ui::SkewImage::SkewMode, "Quorvale.Ui.SkewImage+SkewMode", Horizontal, Vertical)
