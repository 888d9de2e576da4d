/*
 * Exercises a mesh container whose arrays must agree: one normal and one texture coordinate per
 * vertex, or none, and triangle indices that stay within the vertices. Most tests start from a
 * small square with one unused vertex, then change it through the setters or recalculate derived
 * data. Setters that would break the agreement must throw and change nothing, while a valid change
 * of vertex count drops the per-vertex arrays.
 */
#include "engine/lang/mesh.hpp"

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/lang/errors.hpp"

using sys::Bounds;
using sys::Mesh;
using sys::Vector2;
using sys::Vector3;

namespace {

// A unit square in the xz plane at height 0, wound to face up, plus one vertex no triangle uses.
Mesh MakeSquare(float scale = 1.0f) {
    Mesh mesh("square");
    // Vertices have to come first, since the setters below are checked against the vertex count.
    mesh.SetVertices({Vector3(0, 0, 0) * scale, Vector3(1, 0, 0) * scale, Vector3(1, 0, 1) * scale,
                      Vector3(0, 0, 1) * scale, Vector3(5, 5, 5) * scale});
    mesh.SetNormals(std::vector<Vector3>(5, Vector3::up));
    mesh.SetTextureCoordinates({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.5f, 0.5f}});
    // Index order sets the facing: from vertex 0, the edge to 3 crossed with the edge to 1 is (0,
    // 0, 1) x (1, 0, 0) = up.
    mesh.SetTriangles({0, 3, 1, 1, 3, 2});
    return mesh;
}

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-6f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace

TEST(Mesh, InconsistentArraysAreRefusedAndLeaveTheMeshUnchanged) {
    struct Case {
        const char* name;
        std::function<void(Mesh&)> change;
    };
    const std::vector<Case> cases = {
        {"index count not a multiple of 3", [](Mesh& m) { m.SetTriangles({0, 1}); }},
        {"negative index", [](Mesh& m) { m.SetTriangles({0, 1, -1}); }},
        {"index equal to the vertex count", [](Mesh& m) { m.SetTriangles({0, 1, 5}); }},
        {"fewer vertices than the triangles use", [](Mesh& m) { m.SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}}); }},
        {"too few normals", [](Mesh& m) { m.SetNormals({Vector3::up}); }},
        {"too many texture coordinates", [](Mesh& m) { m.SetTextureCoordinates(std::vector<Vector2>(6)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh mesh for each case, so that one failure cannot affect the next.
        Mesh mesh = MakeSquare();
        EXPECT_THROW(c.change(mesh), sys::ArgumentException);
        EXPECT_EQ(mesh.VertexCount(), 5);
        EXPECT_EQ(mesh.Normals().size(), 5u);
        EXPECT_EQ(mesh.TextureCoordinates().size(), 5u);
        EXPECT_EQ(mesh.Triangles(), (std::vector<int>{0, 3, 1, 1, 3, 2}));
    }
}

TEST(Mesh, ChangingTheVertexCountDropsPerVertexArraysThatNoLongerFit) {
    Mesh mesh = MakeSquare();
    mesh.SetVertices({{0, 0, 0}, {2, 0, 0}, {2, 0, 2}, {0, 0, 2}, {1, 1, 1}});
    EXPECT_EQ(mesh.Normals().size(), 5u);
    EXPECT_EQ(mesh.TextureCoordinates().size(), 5u);
    // Four vertices no longer match five normals, so those go. The triangles stay because their
    // highest index is 3.
    mesh.SetVertices({{0, 0, 0}, {2, 0, 0}, {2, 0, 2}, {0, 0, 2}});
    EXPECT_TRUE(mesh.Normals().empty());
    EXPECT_TRUE(mesh.TextureCoordinates().empty());
    EXPECT_EQ(mesh.TriangleCount(), 2);
}

TEST(Mesh, ClearEmptiesEverythingButTheName) {
    Mesh mesh = MakeSquare();
    mesh.RecalculateBounds();
    mesh.Clear();
    EXPECT_EQ(mesh.Name(), "square");
    EXPECT_EQ(mesh.VertexCount(), 0);
    EXPECT_TRUE(mesh.Normals().empty());
    EXPECT_TRUE(mesh.TextureCoordinates().empty());
    EXPECT_TRUE(mesh.Triangles().empty());
    ExpectNear(mesh.Bounds().extents, Vector3(0, 0, 0), 0.0f);
    // Empty again, any vertices may follow.
    mesh.SetVertices({{1, 1, 1}});
    EXPECT_EQ(mesh.VertexCount(), 1);
}

TEST(Mesh, RecalculateBoundsEnclosesTheVertices) {
    struct Case {
        const char* name;
        std::vector<Vector3> vertices;
        Vector3 min, max;
    };
    const std::vector<Case> cases = {
        {"empty", {}, {0, 0, 0}, {0, 0, 0}},
        {"one point", {{3, -2, 1}}, {3, -2, 1}, {3, -2, 1}},
        {"spread", {{1, 5, -3}, {-4, 2, 0}, {2, -7, 9}}, {-4, -7, -3}, {2, 5, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mesh mesh;
        // A stale box far from the data, so the empty case passes only if recalculating really
        // resets it.
        mesh.SetBounds(Bounds({100, 100, 100}, {1, 1, 1}));
        mesh.SetVertices(c.vertices);
        mesh.RecalculateBounds();
        ExpectNear(mesh.Bounds().min(), c.min);
        ExpectNear(mesh.Bounds().max(), c.max);
    }
}

TEST(Mesh, RecalculateNormals) {
    // At scale 1e-4 the cross product of two edges is only 1e-8 long, which Vector3 normalisation
    // would turn into zero. Small triangles must still get unit normals.
    for (float scale : {1.0f, 1e-4f, 1e3f}) {
        SCOPED_TRACE(scale);
        Mesh mesh = MakeSquare(scale);
        // An empty array is accepted and removes the normals, so the five found below must have
        // been rebuilt.
        mesh.SetNormals({});
        mesh.RecalculateNormals();
        ASSERT_EQ(mesh.Normals().size(), 5u);
        for (int i = 0; i < 4; ++i) ExpectNear(mesh.Normals()[static_cast<std::size_t>(i)], Vector3::up);
        // No triangle touches the last vertex, so its normal is exactly zero rather than NaN.
        ExpectNear(mesh.Normals()[4], Vector3(0, 0, 0), 0.0f);
    }

    // A vertex shared by a floor facing up and a wall facing -z gets the diagonal between them.
    Mesh corner;
    corner.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}});
    corner.SetTriangles({0, 2, 1, 0, 3, 1});
    corner.RecalculateNormals();
    // Both triangles have the same area and corner angle at this vertex, so they count equally:
    // (0, 1, 0) + (0, 0, -1), normalised.
    ExpectNear(corner.Normals()[0], Vector3(0, 0.70710677f, -0.70710677f));
    ExpectNear(corner.Normals()[2], Vector3::up);
    ExpectNear(corner.Normals()[3], Vector3::back);
}
