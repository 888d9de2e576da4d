#pragma once
// A cube of side 1 about the origin, 8 vertices and 12 triangles: the box the drawing tests and
// benchmarks place (the framework's mesh generators sit above the engine).
#include "engine/lang/mesh.hpp"

#include <memory>
#include <vector>

namespace test_support {

inline std::shared_ptr<sys::Mesh> UnitCube() {
    auto mesh = std::make_shared<sys::Mesh>("Cube");
    std::vector<sys::Vector3> v;
    for (int i = 0; i < 8; ++i) v.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
    mesh->SetVertices(v);
    mesh->SetTriangles(
        {0, 2, 3, 3, 1, 0, 4, 5, 7, 7, 6, 4, 0, 1, 5, 5, 4, 0, 2, 6, 7, 7, 3, 2, 0, 4, 6, 6, 2, 0, 1, 3, 7, 7, 5, 1});
    return mesh;
}

}  // namespace test_support
