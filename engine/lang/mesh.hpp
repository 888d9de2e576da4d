#pragma once
// A triangle mesh as plain data: positions, one normal and one texture coordinate per vertex, and
// triangles as vertex indices, three per triangle. The setters keep the arrays consistent, so every
// reader may index the per-vertex arrays with any triangle index.
#include <string>
#include <vector>

#include "engine/lang/maths.hpp"

namespace sys {

class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    int VertexCount() const { return static_cast<int>(vertices_.size()); }
    const std::vector<Vector3>& Vertices() const { return vertices_; }
    // Refused (argument error, mesh unchanged) when the triangles use an index beyond the new
    // count. Normals or texture coordinates that no longer match the count are dropped.
    void SetVertices(std::vector<Vector3> vertices);

    // Empty, or one per vertex (else an argument error and the mesh is unchanged).
    const std::vector<Vector3>& Normals() const { return normals_; }
    void SetNormals(std::vector<Vector3> normals);
    const std::vector<Vector2>& TextureCoordinates() const { return textureCoordinates_; }
    void SetTextureCoordinates(std::vector<Vector2> textureCoordinates);

    // Three indices per triangle, each a vertex of this mesh (else an argument error and the mesh is
    // unchanged).
    const std::vector<int>& Triangles() const { return triangles_; }
    void SetTriangles(std::vector<int> triangles);
    int TriangleCount() const { return static_cast<int>(triangles_.size() / 3); }

    // Not kept up to date by the setters: recompute after changing the vertices.
    const sys::Bounds& Bounds() const { return bounds_; }
    void SetBounds(const sys::Bounds& bounds) { bounds_ = bounds; }

    // Empties every array and the bounds; the name stays.
    void Clear();
    // The smallest axis-aligned box around the vertices; an empty mesh gets the zero box.
    void RecalculateBounds();
    // Each vertex's normal is the normalised sum of the area-weighted normals (Cross(b - a, c - a))
    // of the triangles using it (unit length however small the mesh); a vertex no triangle uses, or
    // whose faces cancel out, gets the zero vector.
    void RecalculateNormals();

private:
    std::string name_;
    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> textureCoordinates_;
    std::vector<int> triangles_;
    sys::Bounds bounds_;
};

}  // namespace sys
