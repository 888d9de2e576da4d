/*
 * Checks and stores mesh arrays, and derives bounds and normals from them. Vertices come first:
 * the other setters validate against the current vertex count, and replacing the vertices checks
 * the stored triangles in turn. Each setter validates before it moves anything in, which is what
 * leaves the mesh unchanged on an error.
 */
#include "engine/lang/mesh.hpp"

#include <algorithm>

#include "engine/lang/errors.hpp"

namespace sys {

namespace {

// Gives -1 for no triangles, so that any vertex count passes the check in SetVertices, even zero.
int HighestIndex(const std::vector<int>& triangles) {
    return triangles.empty() ? -1 : *std::max_element(triangles.begin(), triangles.end());
}

}  // namespace

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    // The cast keeps the comparison signed; against an unsigned size, -1 would become a huge
    // number and be refused. With a highest index of 5, five vertices are refused and six
    // accepted.
    if (HighestIndex(triangles_) >= static_cast<int>(vertices.size()))
        throw ArgumentException("The triangles use more vertices than were supplied.", "vertices");
    vertices_ = std::move(vertices);
    // Only the count is compared, so moving vertices without changing their number keeps the old
    // normals until RecalculateNormals runs.
    if (normals_.size() != vertices_.size()) normals_.clear();
    if (textureCoordinates_.size() != vertices_.size()) textureCoordinates_.clear();
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
    if (!normals.empty() && normals.size() != vertices_.size())
        throw ArgumentException("The number of normals must match the number of vertices.", "normals");
    normals_ = std::move(normals);
}

void Mesh::SetTextureCoordinates(std::vector<Vector2> textureCoordinates) {
    if (!textureCoordinates.empty() && textureCoordinates.size() != vertices_.size())
        throw ArgumentException("The number of texture coordinates must match the number of vertices.",
                                "textureCoordinates");
    textureCoordinates_ = std::move(textureCoordinates);
}

void Mesh::SetTriangles(std::vector<int> triangles) {
    if (triangles.size() % 3 != 0)
        throw ArgumentException("The number of triangle indices must be a multiple of 3.", "triangles");
    for (int index : triangles)
        if (index < 0 || index >= VertexCount())
            throw ArgumentOutOfRangeException("triangles", "A triangle index is outside the vertices.");
    triangles_ = std::move(triangles);
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    textureCoordinates_.clear();
    triangles_.clear();
    bounds_ = sys::Bounds();
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = sys::Bounds();
        return;
    }
    // Starting from a real vertex rather than zero keeps the origin out of the box: x values 5 and
    // 7 give 5..7, not 0..7.
    Vector3 low = vertices_.front();
    Vector3 high = vertices_.front();
    for (const Vector3& v : vertices_) {
        low = Vector3::Min(low, v);
        high = Vector3::Max(high, v);
    }
    bounds_.SetMinMax(low, high);
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> sums(vertices_.size());
    for (std::size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        const auto a = static_cast<std::size_t>(triangles_[i]);
        const auto b = static_cast<std::size_t>(triangles_[i + 1]);
        const auto c = static_cast<std::size_t>(triangles_[i + 2]);
        // Left unnormalised on purpose: its length is twice the triangle's area, so larger faces
        // weigh more in the sums.
        const Vector3 face = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        sums[a] += face;
        sums[b] += face;
        sums[c] += face;
    }
    // Divided by the length itself rather than the usual normalisation, whose cut-off at 0.00001
    // would zero the normals of any mesh a few millimetres across.
    for (Vector3& n : sums) {
        const float length = n.magnitude();
        n = length > 0.0f ? n / length : Vector3{};
    }
    normals_ = std::move(sums);
}

}  // namespace sys
