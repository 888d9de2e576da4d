#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/lang/errors.hpp"
#include "engine/lang/maths.hpp"
#include "engine/lang/mesh.hpp"
#include "framework/collections/maths/MeshHelper.hpp"

using Quorvale::MeshHelper;
using Quorvale::Maths::Angle;
using Quorvale::Maths::Normal;
using sys::Mesh;
using sys::Vector2;
using sys::Vector3;
using MeshPtr = MeshHelper::MeshPtr;

namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Shape of the surface seen through positions: seam vertices that share a place are one point.
struct SurfaceReport {
    int degenerateTriangles = 0;
    int edgesNotSharedByTwo = 0;
    int edgesRunningTheSameWayTwice = 0;
    int trianglesFacingAgainstTheirNormals = 0;
};

SurfaceReport Inspect(const Mesh& mesh) {
    const auto& vertices = mesh.Vertices();
    const float scale = std::max(1.0f, mesh.Bounds().extents.magnitude());
    const float weld = 1e-4f * scale;
    std::vector<int> point(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        point[i] = static_cast<int>(i);
        for (std::size_t j = 0; j < i; ++j) {
            if ((vertices[i] - vertices[j]).magnitude() <= weld) {
                point[i] = point[j];
                break;
            }
        }
    }
    SurfaceReport report;
    std::map<std::pair<int, int>, int> directed;
    const auto& triangles = mesh.Triangles();
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const int a = point[static_cast<std::size_t>(triangles[t])];
        const int b = point[static_cast<std::size_t>(triangles[t + 1])];
        const int c = point[static_cast<std::size_t>(triangles[t + 2])];
        if (a == b || b == c || a == c) {
            ++report.degenerateTriangles;
            continue;
        }
        for (auto [from, to] : {std::pair{a, b}, std::pair{b, c}, std::pair{c, a}}) ++directed[{from, to}];
        const Vector3& pa = vertices[static_cast<std::size_t>(triangles[t])];
        const Vector3 face = Vector3::Cross(vertices[static_cast<std::size_t>(triangles[t + 1])] - pa,
                                            vertices[static_cast<std::size_t>(triangles[t + 2])] - pa);
        Vector3 normalSum;
        for (std::size_t k = 0; k < 3; ++k) normalSum += mesh.Normals()[static_cast<std::size_t>(triangles[t + k])];
        if (Vector3::Dot(face, normalSum) <= 0.0f) ++report.trianglesFacingAgainstTheirNormals;
    }
    for (const auto& [edge, count] : directed) {
        const auto reverse = directed.find({edge.second, edge.first});
        const int reverseCount = reverse == directed.end() ? 0 : reverse->second;
        if (count + reverseCount != 2) ++report.edgesNotSharedByTwo;
        if (count > 1) ++report.edgesRunningTheSameWayTwice;
    }
    return report;
}

void ExpectBoundsEncloseTheVertices(const Mesh& mesh) {
    Vector3 low = mesh.Vertices().front(), high = mesh.Vertices().front();
    for (const Vector3& v : mesh.Vertices()) {
        low = Vector3::Min(low, v);
        high = Vector3::Max(high, v);
    }
    ExpectNear(mesh.Bounds().min(), low, 1e-6f);
    ExpectNear(mesh.Bounds().max(), high, 1e-6f);
}

void ExpectUnitNormals(const Mesh& mesh) {
    ASSERT_EQ(mesh.Normals().size(), mesh.Vertices().size());
    for (const Vector3& n : mesh.Normals()) EXPECT_NEAR(n.magnitude(), 1.0f, 1e-5f);
}

struct Shape {
    std::string name;
    std::function<MeshPtr(const Vector3& origin, const Normal& axis)> make;
    int vertices;
    int triangles;
    int degenerate;
};

const Normal kOblique = Normal::FromNonNormalisedVector(Vector3(1, 2, -3));

std::vector<Shape> Shapes() {
    return {
        {"cuboid", [](const Vector3& o, const Normal& a) { return MeshHelper::GenerateCuboid({2, 4, 6}, o, a); }, 24,
         12, 0},
        {"cone", [](const Vector3& o, const Normal& a) { return MeshHelper::GenerateCone(1, 0.5f, 3, 2, 6, o, a); },
         28, 24, 0},
        {"cone to a point",
         [](const Vector3& o, const Normal& a) { return MeshHelper::GenerateCone(0, 0, 2, 1, 5, o, a); }, 24, 20,
         // The bottom cap and one triangle of each side quad collapse into the apex.
         10},
        {"triangular cone",
         [](const Vector3& o, const Normal& a) { return MeshHelper::GenerateCone(-1, 1, 1, 1, 3, o, a); }, 16, 12, 0},
        {"cone by angle",
         [](const Vector3& o, const Normal& a) {
             return MeshHelper::GenerateCone(1, 4, Angle::FromDegrees(20), 12, o, a);
         },
         52, 48, 0},
        {"cylinder", [](const Vector3& o, const Normal& a) { return MeshHelper::GenerateCylinder(2, 1, 8, o, a); }, 36,
         32, 0},
        {"frustum",
         [](const Vector3& o, const Normal& a) {
             return MeshHelper::GenerateFrustum(1, 3, Angle::FromDegrees(30), o, a);
         },
         20, 16, 0},
        // The closing segment's triangles lie on the seam, where it repeats the first segment.
        {"torus", [](const Vector3& o, const Normal& a) { return MeshHelper::GenerateTorus(o, a); }, 475, 900, 36},
        {"sphere", [](const Vector3& o, const Normal&) { return MeshHelper::GenerateSphere(2, o); }, 402, 768, 0},
    };
}

}  // namespace

TEST(MeshGenerators, ClosedSurfacesWithOutwardNormalsForEveryPlacement) {
    struct Placement {
        const char* name;
        Vector3 origin;
        Normal axis;
    };
    const std::vector<Placement> placements = {
        {"default", Vector3::zero, MeshHelper::defaultGenerationAxis},
        {"moved", Vector3(5, -6, 7), Normal::up},
        {"along forward", Vector3::zero, Normal::forward},
        {"upside down", Vector3(1, 1, 1), Normal::down},
        {"oblique", Vector3(-2, 0, 3), kOblique},
    };
    for (const Shape& shape : Shapes()) {
        for (const Placement& placement : placements) {
            SCOPED_TRACE(shape.name + " " + placement.name);
            const MeshPtr mesh = shape.make(placement.origin, placement.axis);
            ASSERT_TRUE(mesh);
            EXPECT_EQ(mesh->VertexCount(), shape.vertices);
            EXPECT_EQ(mesh->TriangleCount(), shape.triangles);
            EXPECT_EQ(mesh->TextureCoordinates().size(), static_cast<std::size_t>(shape.vertices));
            ExpectUnitNormals(*mesh);
            ExpectBoundsEncloseTheVertices(*mesh);
            const SurfaceReport report = Inspect(*mesh);
            EXPECT_EQ(report.degenerateTriangles, shape.degenerate);
            EXPECT_EQ(report.edgesNotSharedByTwo, 0);
            EXPECT_EQ(report.edgesRunningTheSameWayTwice, 0);
            EXPECT_EQ(report.trianglesFacingAgainstTheirNormals, 0);
        }
    }
}

TEST(MeshGenerators, ConeCountsFollowTheSideCount) {
    for (int sides : {1, 2, 3, 4, 7, 64}) {
        SCOPED_TRACE(sides);
        const MeshPtr mesh = MeshHelper::GenerateCone(0, 1, 1, 1, sides);
        EXPECT_EQ(mesh->VertexCount(), 4 * sides + 4);
        EXPECT_EQ(mesh->TriangleCount(), 4 * sides);
    }
    for (int sides : {0, -1, -100}) {
        SCOPED_TRACE(sides);
        EXPECT_THROW(MeshHelper::GenerateCone(0, 1, 1, 1, sides), sys::ArgumentOutOfRangeException);
        EXPECT_THROW(MeshHelper::GenerateCylinder(1, 1, sides), sys::ArgumentOutOfRangeException);
    }
}

TEST(MeshGenerators, CuboidCorners) {
    const MeshPtr mesh = MeshHelper::GenerateCuboid({2, 4, 6});
    ASSERT_EQ(mesh->VertexCount(), 24);
    for (const Vector3& v : mesh->Vertices()) {
        EXPECT_EQ(std::fabs(v.x), 1.0f);
        EXPECT_EQ(std::fabs(v.y), 2.0f);
        EXPECT_EQ(std::fabs(v.z), 3.0f);
    }
    ExpectNear(mesh->Bounds().center, Vector3(0, 0, 0), 0.0f);
    ExpectNear(mesh->Bounds().extents, Vector3(1, 2, 3), 0.0f);
    // Faces bottom, left, front, back, right, top, each with its own normal and the same texture corners.
    const std::vector<Vector3> faceNormals = {Vector3::down, Vector3::left, Vector3::forward,
                                              Vector3::back, Vector3::right, Vector3::up};
    const std::vector<Vector2> corners = {{1, 1}, {0, 1}, {0, 0}, {1, 0}};
    for (std::size_t f = 0; f < 6; ++f) {
        for (std::size_t k = 0; k < 4; ++k) {
            ExpectNear(mesh->Normals()[4 * f + k], faceNormals[f], 0.0f);
            EXPECT_EQ(mesh->TextureCoordinates()[4 * f + k], corners[k]);
            // Every vertex of a face lies on that face's side of the box.
            EXPECT_GT(Vector3::Dot(mesh->Vertices()[4 * f + k], faceNormals[f]), 0.0f);
        }
    }
}

TEST(MeshGenerators, CylinderRingsAndSeam) {
    const int n = 8;
    const MeshPtr mesh = MeshHelper::GenerateCylinder(2.5f, 1.5f, n);
    const auto& v = mesh->Vertices();
    const auto& uv = mesh->TextureCoordinates();
    ASSERT_EQ(mesh->VertexCount(), 36);
    // Bottom cap at 0, top cap at the height, both rings at the radius.
    for (int i = 0; i <= n; ++i) EXPECT_EQ(v[static_cast<std::size_t>(i)].y, 0.0f);
    for (int i = n + 1; i <= 2 * n + 1; ++i) EXPECT_EQ(v[static_cast<std::size_t>(i)].y, 2.5f);
    for (int i : {1, n, n + 2, 2 * n + 1}) {
        const Vector3 p = v[static_cast<std::size_t>(i)];
        EXPECT_NEAR(std::hypot(p.x, p.z), 1.5f, 1e-6f);
    }
    ExpectNear(mesh->Bounds().min(), Vector3(-1.5f, 0, -1.5f), 1e-5f);
    ExpectNear(mesh->Bounds().max(), Vector3(1.5f, 2.5f, 1.5f), 1e-5f);
    // Side pairs: far vertex first, near vertex second, u running 0..1 with the seam pair at u = 1.
    for (int k = 0; k <= n; ++k) {
        const auto far = static_cast<std::size_t>(2 * n + 2 + 2 * k);
        EXPECT_EQ(v[far].y, 2.5f);
        EXPECT_EQ(v[far + 1].y, 0.0f);
        EXPECT_FLOAT_EQ(uv[far].x, static_cast<float>(k) / n);
        EXPECT_EQ(uv[far].y, 1.0f);
        EXPECT_EQ(uv[far + 1].y, 0.0f);
    }
    ExpectNear(v[4 * n + 2], v[2 * n + 2], 0.0f);
    // The top cap's texture is one step turned: its first ring vertex has the bottom's second one's.
    EXPECT_EQ(uv[static_cast<std::size_t>(n + 2)], uv[2]);
    EXPECT_EQ(uv[0], Vector2(0.5f, 0.5f));
    EXPECT_EQ(uv[static_cast<std::size_t>(n + 1)], Vector2(0.5f, 0.5f));
}

TEST(MeshGenerators, ConeByAngleUsesTheSine) {
    const Angle fov = Angle::FromDegrees(30);
    const MeshPtr mesh = MeshHelper::GenerateCone(2, 6, fov, 10);
    const auto& v = mesh->Vertices();
    EXPECT_NEAR(std::hypot(v[1].x, v[1].z), 2 * fov.Sin(), 1e-6f);
    EXPECT_NEAR(std::hypot(v[12].x, v[12].z), 6 * fov.Sin(), 1e-6f);
    EXPECT_EQ(mesh->Name(), "Cylinder");

    const MeshPtr frustum = MeshHelper::GenerateFrustum(2, 6, fov);
    EXPECT_EQ(frustum->VertexCount(), 20);
    EXPECT_NEAR(std::hypot(frustum->Vertices()[6].x, frustum->Vertices()[6].z), 3.0f, 1e-5f);
}

TEST(MeshGenerators, TorusAndSphereShapes) {
    const MeshPtr torus = MeshHelper::GenerateTorus();
    ExpectNear(torus->Vertices()[0], Vector3(1, 0.3f, 0), 1e-6f);
    for (const Vector3& p : torus->Vertices()) {
        const float fromTubeCentre = std::hypot(std::hypot(p.x, p.z) - 1.0f, p.y);
        EXPECT_NEAR(fromTubeCentre, 0.3f, 1e-5f);
    }
    ExpectNear(torus->Bounds().center, Vector3(0, 0, 0), 1e-5f);
    // The outermost tube sides sit at 80 and 100 degrees, the top and bottom ones at 0 and 180.
    const float outer = 1.0f + 0.3f * std::sin(80.0f * 0.017453292f);
    ExpectNear(torus->Bounds().extents, Vector3(outer, 0.3f, outer), 1e-5f);
    EXPECT_EQ(torus->TextureCoordinates()[474], Vector2(1, 1));

    const Vector3 origin(10, 20, 30);
    const MeshPtr sphere = MeshHelper::GenerateSphere(2, origin);
    const auto& v = sphere->Vertices();
    ExpectNear(v.front(), origin + Vector3(0, 2, 0), 0.0f);
    ExpectNear(v.back(), origin + Vector3(0, -2, 0), 0.0f);
    for (std::size_t i = 0; i < v.size(); ++i) {
        EXPECT_NEAR((v[i] - origin).magnitude(), 2.0f, 1e-5f);
        // Normals are the directions from the centre, untouched by the origin.
        ExpectNear(sphere->Normals()[i], (v[i] - origin) / 2.0f, 1e-5f);
    }
    EXPECT_EQ(sphere->TextureCoordinates().front(), Vector2(0, 1));
    EXPECT_EQ(sphere->TextureCoordinates().back(), Vector2(0, 0));
    ExpectNear(sphere->Bounds().center, origin, 1e-4f);
    EXPECT_NEAR(sphere->Bounds().extents.y, 2.0f, 1e-5f);
}

TEST(MeshGenerators, AxisAndOriginPlaceTheShape) {
    const MeshPtr base = MeshHelper::GenerateCylinder(3, 1, 6);
    const MeshPtr moved = MeshHelper::GenerateCylinder(3, 1, 6, Vector3(5, 6, 7), Normal::up);
    for (int i = 0; i < base->VertexCount(); ++i) {
        const auto k = static_cast<std::size_t>(i);
        ExpectNear(moved->Vertices()[k], base->Vertices()[k] + Vector3(5, 6, 7), 1e-6f);
        ExpectNear(moved->Normals()[k], base->Normals()[k], 1e-6f);
    }

    // Along forward the height runs along z and the caps face forward and back.
    const MeshPtr forward = MeshHelper::GenerateCylinder(3, 1, 6, Vector3::zero, Normal::forward);
    EXPECT_NEAR(forward->Bounds().min().z, 0.0f, 1e-5f);
    EXPECT_NEAR(forward->Bounds().max().z, 3.0f, 1e-5f);
    EXPECT_NEAR(forward->Bounds().extents.magnitude(), base->Bounds().extents.magnitude(), 1e-5f);
    ExpectNear(forward->Normals()[0], Vector3::back, 1e-6f);
    ExpectNear(forward->Normals()[7], Vector3::forward, 1e-6f);

    const MeshPtr down = MeshHelper::GenerateCylinder(3, 1, 6, Vector3(0, 10, 0), Normal::down);
    EXPECT_NEAR(down->Bounds().min().y, 7.0f, 1e-5f);
    EXPECT_NEAR(down->Bounds().max().y, 10.0f, 1e-5f);

    // The free transforms return new arrays and leave their input alone.
    const std::vector<Vector3> input = {Vector3::up, Vector3(1, 2, 3)};
    const auto turned = MeshHelper::Transform(input, Normal::right);
    ExpectNear(turned[0], Vector3::right, 1e-6f);
    ExpectNear(MeshHelper::Transform(input, Vector3(1, 1, 1))[1], Vector3(2, 3, 4), 0.0f);
    ExpectNear(MeshHelper::Transform(input, Vector3(1, 1, 1), Normal::right)[0], Vector3(2, 1, 1), 1e-6f);
    ExpectNear(input[0], Vector3::up, 0.0f);
}

TEST(MeshGenerators, AGivenMeshIsRefilledAndReturned) {
    auto mesh = std::make_shared<Mesh>("old");
    MeshHelper::GenerateSphere(mesh, 5);
    ASSERT_EQ(mesh->VertexCount(), 402);

    const MeshPtr result = MeshHelper::GenerateCuboid(mesh, {1, 1, 1}, Vector3(0, 100, 0));
    EXPECT_EQ(result, mesh);
    EXPECT_EQ(mesh->Name(), "Cube");
    EXPECT_EQ(mesh->VertexCount(), 24);
    EXPECT_EQ(mesh->Normals().size(), 24u);
    EXPECT_EQ(mesh->TextureCoordinates().size(), 24u);
    EXPECT_EQ(mesh->TriangleCount(), 12);
    ExpectNear(mesh->Bounds().center, Vector3(0, 100, 0), 0.0f);
    ExpectNear(mesh->Bounds().extents, Vector3(0.5f, 0.5f, 0.5f), 0.0f);

    // A null mesh means a new one.
    const MeshPtr fresh = MeshHelper::GenerateTorus(MeshPtr());
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh, mesh);
}

TEST(MeshGenerators, Names) {
    const Angle fov = Angle::FromDegrees(10);
    const std::vector<std::pair<MeshPtr, std::string>> cases = {
        {MeshHelper::GenerateCuboid({1, 1, 1}), "Cube"},
        {MeshHelper::GenerateCone(0, 1, 1, 1, 3), "Cone"},
        {MeshHelper::GenerateCone(1, 2, fov, 3), "Cylinder"},
        {MeshHelper::GenerateCylinder(1, 1, 3), "Cylinder"},
        {MeshHelper::GenerateFrustum(1, 2, fov), "Frustum"},
        {MeshHelper::GenerateTorus(), "Torus"},
        {MeshHelper::GenerateSphere(1), "Sphere"},
        {MeshHelper::GenerateSphere(1, Vector3::zero, "Ball"), "Ball"},
        {MeshHelper::GenerateCylinder(1, 1, 3, Vector3::zero, Normal::up, "Post"), "Post"},
    };
    for (const auto& [mesh, name] : cases) EXPECT_EQ(mesh->Name(), name);
}
