#pragma once
// The vertices a graphic would hand to a renderer, kept so widgets that reshape them (skewed
// images) can be checked without drawing.
#include "engine/lang/maths.hpp"

#include <vector>

namespace engine::ui {

struct UIVertex {
    sys::Vector3 position{0.0f, 0.0f, 0.0f};
    sys::Color color{1.0f, 1.0f, 1.0f, 1.0f};
    sys::Vector2 uv0{0.0f, 0.0f};
};

class VertexHelper {
public:
    int currentVertCount() const noexcept { return static_cast<int>(vertices_.size()); }
    int currentIndexCount() const noexcept { return static_cast<int>(indices_.size()); }
    void Clear() {
        vertices_.clear();
        indices_.clear();
    }
    void AddVert(const UIVertex& vertex) { vertices_.push_back(vertex); }
    void AddTriangle(int a, int b, int c) { indices_.insert(indices_.end(), {a, b, c}); }
    // Reads and rewrites one vertex (i within currentVertCount()).
    void PopulateUIVertex(UIVertex& vertex, int i) const { vertex = vertices_.at(static_cast<std::size_t>(i)); }
    void SetUIVertex(const UIVertex& vertex, int i) { vertices_.at(static_cast<std::size_t>(i)) = vertex; }

    const std::vector<UIVertex>& vertices() const noexcept { return vertices_; }
    const std::vector<int>& indices() const noexcept { return indices_; }

private:
    std::vector<UIVertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine::ui
