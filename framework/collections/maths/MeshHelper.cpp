/*
 * Builds vertex, normal, texture and index arrays for each solid around the up axis, then turns
 * and moves them and passes them to Fill, which loads the mesh. Cylinders and frustums are built
 * by the cone code, and the overloads without a mesh argument pass null so that Fill makes one.
 * With positive sizes, and far above near, the triangles share one winding: for corners a, b, c
 * the cross product (b - a) x (c - a) points out of the solid. Vertices are repeated wherever two
 * faces need different normals or a texture seam needs two coordinates.
 */
#include "framework/collections/maths/MeshHelper.hpp"

#include <cmath>
#include <utility>

#include "engine/lang/errors.hpp"

namespace Quorvale {

using sys::Vector2;
using sys::Vector3;

namespace {

// Final step shared by the generators. A mesh passed in is changed in place, so everyone holding
// that pointer sees the new shape.
MeshHelper::MeshPtr Fill(MeshHelper::MeshPtr mesh, const std::string& name, std::vector<Vector3> vertices,
                         std::vector<Vector3> normals, std::vector<Vector2> textureCoordinates,
                         std::vector<int> triangles) {
    if (!mesh) mesh = std::make_shared<sys::Mesh>();
    // Clearing first keeps a reused mesh from mixing its old arrays with new ones of another size
    // while they are replaced one by one.
    mesh->Clear();
    mesh->SetName(name);
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetTextureCoordinates(std::move(textureCoordinates));
    // Indices go in after the vertices they refer to, and the bounds are recalculated once the new
    // geometry is in place.
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateBounds();
    return mesh;
}

// 2 pi * k / n, in that order of operations.
float StepAngle(int k, int n) {
    // The cast keeps k / n from being an integer division: k = 1, n = 4 gives a quarter turn. k =
    // n gives a full turn, whose float sine is not exactly 0, so loops that need an exact closing
    // vertex use angle 0 instead.
    return Maths::Angle::twoPi.radians * static_cast<float>(k) / static_cast<float>(n);
}

// Maps the unit circle into the 0..1 texture square around its centre: angle 0 gives (1, 0.5) and
// a quarter turn gives (0.5, 1).
Vector2 CapCoordinate(float angle) {
    return {std::cos(angle) * 0.5f + 0.5f, std::sin(angle) * 0.5f + 0.5f};
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Transforms
// ---------------------------------------------------------------------------------------------

std::vector<Vector3> MeshHelper::Transform(const std::vector<Vector3>& vectors, const Vector3& origin) {
    std::vector<Vector3> result;
    result.reserve(vectors.size());
    for (const Vector3& v : vectors) result.push_back(v + origin);
    return result;
}

// A pure rotation about zero keeps lengths, so it serves normals as well as positions.
std::vector<Vector3> MeshHelper::Transform(const std::vector<Vector3>& vectors, const Normal& generationAxis) {
    const sys::Quaternion turn = sys::Quaternion::FromToRotation(defaultGenerationAxis, generationAxis);
    std::vector<Vector3> result;
    result.reserve(vectors.size());
    for (const Vector3& v : vectors) result.push_back(turn * v);
    return result;
}

std::vector<Vector3> MeshHelper::Transform(const std::vector<Vector3>& vectors, const Vector3& origin,
                                           const Normal& generationAxis) {
    // The turn must come first, or the offset would be turned too. With the axis to the right and
    // origin (0, 5, 0), the point (0, 1, 0) turns to (1, 0, 0) and moves to (1, 5, 0); moving
    // first would end at (6, 0, 0).
    return Transform(Transform(vectors, generationAxis), origin);
}

// ---------------------------------------------------------------------------------------------
// Cuboid
// ---------------------------------------------------------------------------------------------

MeshHelper::MeshPtr MeshHelper::GenerateCuboid(MeshPtr mesh, const Vector3& size, const Vector3& origin,
                                               const Normal& generationAxis, const std::string& name) {
    // The box is centred on its origin, so corners lie half a size away: size (2, 4, 6) puts p0 at
    // (-1, -2, 3). p0 to p3 go round the bottom, and p4 to p7 lie directly above them in the same
    // order.
    const Vector3 h = size / 2.0f;
    const Vector3 p0(-h.x, -h.y, h.z), p1(h.x, -h.y, h.z), p2(h.x, -h.y, -h.z), p3(-h.x, -h.y, -h.z);
    const Vector3 p4(-h.x, h.y, h.z), p5(h.x, h.y, h.z), p6(h.x, h.y, -h.z), p7(-h.x, h.y, -h.z);

    struct Face {
        Vector3 a, b, c, d;
        Normal normal;
    };
    // Corners run round each face in a consistent direction. The index pattern below depends on
    // that, so swapping two corners would flip or fold the face.
    const Face faces[] = {
        {p0, p1, p2, p3, Normal::down},    // bottom
        {p7, p4, p0, p3, Normal::left},    // left
        {p4, p5, p1, p0, Normal::forward}, // front
        {p6, p7, p3, p2, Normal::back},    // back
        {p5, p6, p2, p1, Normal::right},   // right
        {p7, p6, p5, p4, Normal::up},      // top
    };

    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> textureCoordinates;
    std::vector<int> triangles;
    int b = 0;
    for (const Face& face : faces) {
        for (const Vector3& corner : {face.a, face.b, face.c, face.d}) {
            vertices.push_back(corner);
            normals.push_back(face.normal);
        }
        // One coordinate per corner in the order a, b, c, d, so every face shows the whole
        // texture.
        for (const Vector2& uv : {Vector2(1, 1), Vector2(0, 1), Vector2(0, 0), Vector2(1, 0)})
            textureCoordinates.push_back(uv);
        // Splits the face along its b-d diagonal into triangles d, b, a and d, c, b. b is the
        // face's first vertex index and grows by four, so the last face uses 20 to 23.
        for (int index : {b + 3, b + 1, b, b + 3, b + 2, b + 1}) triangles.push_back(index);
        b += 4;
    }
    // Normals are turned but never moved, as they are directions.
    return Fill(std::move(mesh), name, Transform(vertices, origin, generationAxis), Transform(normals, generationAxis),
                std::move(textureCoordinates), std::move(triangles));
}

MeshHelper::MeshPtr MeshHelper::GenerateCuboid(const Vector3& size, const Vector3& origin,
                                               const Normal& generationAxis, const std::string& name) {
    return GenerateCuboid(nullptr, size, origin, generationAxis, name);
}

// ---------------------------------------------------------------------------------------------
// Cone, cylinder, frustum
// ---------------------------------------------------------------------------------------------

MeshHelper::MeshPtr MeshHelper::GenerateCone(MeshPtr mesh, float near, float nearRadius, float far, float farRadius,
                                             int numSides, const Vector3& origin, const Normal& generationAxis,
                                             const std::string& name) {
    // Must precede the size calculation: a negative side count could turn into a huge unsigned
    // size or leave arrays too small for the writes below.
    if (numSides < 1) throw sys::ArgumentOutOfRangeException("numSides");
    const int n = numSides;
    // The layout is bottom centre, n near vertices, top centre, n far vertices, n side pairs and
    // one seam pair. For n = 4 that is 0, 1 to 4, 5, 6 to 9, 10 to 17, and 18 to 19. The index
    // formulas below are written against this order.
    const auto count = static_cast<std::size_t>(4 * n + 4);
    std::vector<Vector3> vertices(count), normals(count);
    std::vector<Vector2> textureCoordinates(count);
    auto at = [](int index) { return static_cast<std::size_t>(index); };

    // Bottom cap: centre, then the near ring at a_1..a_n.
    vertices[0] = Vector3(0, near, 0);
    textureCoordinates[0] = Vector2(0.5f, 0.5f);
    for (int k = 1; k <= n; ++k) {
        const float a = StepAngle(k, n);
        vertices[at(k)] = Vector3(std::cos(a) * nearRadius, near, std::sin(a) * nearRadius);
        textureCoordinates[at(k)] = CapCoordinate(a);
    }
    // The caps have their own copies of the rings because their normals point along the axis while
    // those of the side point outwards.
    for (int i = 0; i <= n; ++i) normals[at(i)] = Normal::down;

    // Top cap: centre, then the far ring at a_1..a_n. Its texture angle is the vertex's own index,
    // which turns the top's texture one step against its vertices.
    vertices[at(n + 1)] = Vector3(0, far, 0);
    textureCoordinates[at(n + 1)] = Vector2(0.5f, 0.5f);
    for (int k = 1; k <= n; ++k) {
        const float a = StepAngle(k, n);
        const int m = n + 1 + k;
        vertices[at(m)] = Vector3(std::cos(a) * farRadius, far, std::sin(a) * farRadius);
        textureCoordinates[at(m)] = CapCoordinate(StepAngle(m, n));
    }
    for (int i = n + 1; i <= 2 * n + 1; ++i) normals[at(i)] = Normal::up;

    // Side: far and near vertex per angle a_0..a_{n-1}, then the first pair again to close the seam.
    for (int k = 0; k < n; ++k) {
        const float a = StepAngle(k, n);
        const float c = std::cos(a), s = std::sin(a);
        // Even offsets from 2n + 2 hold the far vertex and odd ones the near vertex, which the
        // side's index loop counts on.
        const int farIndex = 2 * n + 2 + 2 * k;
        vertices[at(farIndex)] = Vector3(c * farRadius, far, s * farRadius);
        vertices[at(farIndex + 1)] = Vector3(c * nearRadius, near, s * nearRadius);
        // Already unit length, since the squares of cosine and sine sum to 1.
        normals[at(farIndex)] = normals[at(farIndex + 1)] = Vector3(c, 0, s);
        const float u = static_cast<float>(k) / static_cast<float>(n);
        textureCoordinates[at(farIndex)] = Vector2(u, 1);
        textureCoordinates[at(farIndex + 1)] = Vector2(u, 0);
    }
    // The seam pair has the position and normal of the first pair but u = 1. Reusing the first
    // pair would make the last of four sides run its texture from 0.75 back to 0 instead of on to
    // 1.
    const int seam = 4 * n + 2;
    vertices[at(seam)] = vertices[at(2 * n + 2)];
    vertices[at(seam + 1)] = vertices[at(2 * n + 3)];
    normals[at(seam)] = normals[at(2 * n + 2)];
    normals[at(seam + 1)] = normals[at(2 * n + 3)];
    textureCoordinates[at(seam)] = Vector2(1, 1);
    textureCoordinates[at(seam + 1)] = Vector2(1, 0);

    std::vector<int> triangles;
    // The caps take n triangles each and the side 2n, so 4n triangles of three indices.
    triangles.reserve(static_cast<std::size_t>(12 * n));
    auto add = [&triangles](int a, int b, int c) {
        triangles.push_back(a);
        triangles.push_back(b);
        triangles.push_back(c);
    };
    // Fan round the bottom centre; the separate last triangle joins ring vertex n back to 1. For n
    // = 4: (0, 1, 2), (0, 2, 3), (0, 3, 4), (0, 4, 1).
    for (int k = 1; k <= n - 1; ++k) add(0, k, k + 1);
    add(0, n, 1);
    // The fan starts at the ring's second vertex: one step earlier would pair the centre with itself.
    for (int t = n + 1; t <= 2 * n - 1; ++t) add(t + 2, t + 1, n + 1);
    // Closes the top fan from the last far vertex to the first. Ring vertices are listed in
    // falling order here, the reverse of the bottom, so that this cap faces up.
    add(n + 2, 2 * n + 1, n + 1);
    // Each step joins one far/near pair to the next with two triangles. For n = 4, q runs 10, 12,
    // 14, 16, and the last step reaches the seam pair 18 and 19, so no wrap-around is needed.
    for (int q = 2 * n + 2; q <= 4 * n; q += 2) {
        add(q + 2, q + 1, q);
        add(q + 2, q + 3, q + 1);
    }
    return Fill(std::move(mesh), name, Transform(vertices, origin, generationAxis), Transform(normals, generationAxis),
                std::move(textureCoordinates), std::move(triangles));
}

MeshHelper::MeshPtr MeshHelper::GenerateCone(float near, float nearRadius, float far, float farRadius, int numSides,
                                             const Vector3& origin, const Normal& generationAxis,
                                             const std::string& name) {
    return GenerateCone(nullptr, near, nearRadius, far, farRadius, numSides, origin, generationAxis, name);
}

MeshHelper::MeshPtr MeshHelper::GenerateCone(MeshPtr mesh, float near, float far, Angle fov, int numSides,
                                             const Vector3& origin, const Normal& generationAxis,
                                             const std::string& name) {
    // Both radii use the same factor, so they grow in proportion to height: a sine of 0.5 with
    // near 1 and far 4 gives 0.5 and 2. A near of 0 shrinks the bottom ring to a point but keeps
    // the vertex count.
    const float sine = fov.Sin();
    return GenerateCone(std::move(mesh), near, sine * near, far, sine * far, numSides, origin, generationAxis, name);
}

MeshHelper::MeshPtr MeshHelper::GenerateCone(float near, float far, Angle fov, int numSides, const Vector3& origin,
                                             const Normal& generationAxis, const std::string& name) {
    return GenerateCone(nullptr, near, far, fov, numSides, origin, generationAxis, name);
}

MeshHelper::MeshPtr MeshHelper::GenerateCylinder(MeshPtr mesh, float height, float radius, int nbSides,
                                                 const Vector3& origin, const Normal& generationAxis,
                                                 const std::string& name) {
    // The bottom cap's centre sits on the origin and the body extends along the axis from there,
    // unlike the cuboid, which is centred on its origin.
    return GenerateCone(std::move(mesh), 0.0f, radius, height, radius, nbSides, origin, generationAxis, name);
}

MeshHelper::MeshPtr MeshHelper::GenerateCylinder(float height, float radius, int nbSides, const Vector3& origin,
                                                 const Normal& generationAxis, const std::string& name) {
    return GenerateCylinder(nullptr, height, radius, nbSides, origin, generationAxis, name);
}

MeshHelper::MeshPtr MeshHelper::GenerateFrustum(MeshPtr mesh, float near, float far, Angle fov,
                                                const Vector3& origin, const Normal& generationAxis,
                                                const std::string& name) {
    // With four sides the corners fall at quarter turns, on the x and z axes before turning. The
    // radius is therefore half the diagonal of the square cross-section, not half its width.
    return GenerateCone(std::move(mesh), near, far, fov, 4, origin, generationAxis, name);
}

MeshHelper::MeshPtr MeshHelper::GenerateFrustum(float near, float far, Angle fov, const Vector3& origin,
                                                const Normal& generationAxis, const std::string& name) {
    return GenerateFrustum(nullptr, near, far, fov, origin, generationAxis, name);
}

// ---------------------------------------------------------------------------------------------
// Torus
// ---------------------------------------------------------------------------------------------

MeshHelper::MeshPtr MeshHelper::GenerateTorus(MeshPtr mesh, const Vector3& origin, const Normal& generationAxis,
                                              const std::string& name) {
    constexpr float ringRadius = 1.0f;
    constexpr float tubeRadius = 0.3f;
    constexpr int segments = 24;
    constexpr int sides = 18;
    // One more than the side count, because each ring repeats its first vertex to carry the
    // closing texture coordinate. 25 rings of 19 make the 475 vertices.
    constexpr int perRing = sides + 1;

    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> textureCoordinates;
    for (int i = 0; i <= segments; ++i) {
        // The closing segment repeats the first exactly, so the seam has no crack.
        const float theta = i == segments ? 0.0f : StepAngle(i, segments);
        const Vector3 ring(std::cos(theta) * ringRadius, 0.0f, std::sin(theta) * ringRadius);
        // The ring angle is converted from radians to degrees here. The turn carries the tube's
        // cross-section, laid out in the local x-y plane, round to its place on the ring.
        const sys::Quaternion turn = sys::Quaternion::AngleAxis(-theta * 57.29578f, Vector3::up);
        for (int j = 0; j <= sides; ++j) {
            const float phi = j == sides ? 0.0f : StepAngle(j, sides);
            // phi starts at the top of the tube, and a quarter turn later it is offset along the
            // local x axis.
            const Vector3 vertex = ring + turn * Vector3(tubeRadius * std::sin(phi), tubeRadius * std::cos(phi), 0.0f);
            vertices.push_back(vertex);
            // The normal runs from the tube's centre line to the vertex; measuring from the torus
            // centre would shade it wrongly.
            normals.push_back(Vector3::Normalize(vertex - ring));
            textureCoordinates.push_back(Vector2(static_cast<float>(i) / segments, static_cast<float>(j) / sides));
        }
    }

    std::vector<int> triangles;
    for (int i = 0; i <= segments; ++i) {
        for (int j = 0; j < sides; ++j) {
            const int c = j + perRing * i;
            // x is the same side on the next ring. At i = 24, c + perRing would start at 475, one
            // past the last vertex, so it wraps to ring 0. x + 1 and c + 1 need no wrap, since j
            // stops at 17 and each ring has a vertex 18.
            const int x = i == segments ? j : c + perRing;
            for (int index : {c, x, x + 1, c, x + 1, c + 1}) triangles.push_back(index);
        }
    }
    return Fill(std::move(mesh), name, Transform(vertices, origin, generationAxis), Transform(normals, generationAxis),
                std::move(textureCoordinates), std::move(triangles));
}

MeshHelper::MeshPtr MeshHelper::GenerateTorus(const Vector3& origin, const Normal& generationAxis,
                                              const std::string& name) {
    return GenerateTorus(nullptr, origin, generationAxis, name);
}

// ---------------------------------------------------------------------------------------------
// Sphere
// ---------------------------------------------------------------------------------------------

MeshHelper::MeshPtr MeshHelper::GenerateSphere(MeshPtr mesh, float radius, const Vector3& origin,
                                               const std::string& name) {
    constexpr int longitude = 24;
    constexpr int latitude = 16;
    constexpr int perRing = longitude + 1;
    const float pi = Maths::Angle::pi.radians;

    std::vector<Vector3> vertices;
    std::vector<Vector2> textureCoordinates;
    // Each pole is a single vertex shared by its whole fan. The order is north pole at 0, then 16
    // rings of 25, then the south pole at 401.
    vertices.push_back(Vector3::up * radius);
    textureCoordinates.push_back(Vector2(0, 1));
    for (int d = 0; d < latitude; ++d) {
        // Dividing by latitude + 1 keeps the rings off the poles: the angles run from pi / 17 to
        // 16 pi / 17.
        const float alpha = pi * static_cast<float>(d + 1) / static_cast<float>(latitude + 1);
        const float sinAlpha = std::sin(alpha), cosAlpha = std::cos(alpha);
        for (int i = 0; i <= longitude; ++i) {
            // The last vertex of a ring repeats the first position exactly, using angle 0, but
            // gets u = 1 so the texture does not run backwards across the seam.
            const float beta = i == longitude ? 0.0f : StepAngle(i, longitude);
            vertices.push_back(Vector3(sinAlpha * std::cos(beta), cosAlpha, sinAlpha * std::sin(beta)) * radius);
            textureCoordinates.push_back(Vector2(static_cast<float>(i) / longitude,
                                                 1.0f - static_cast<float>(d + 1) / (latitude + 1)));
        }
    }
    vertices.push_back(Vector3::up * -radius);
    textureCoordinates.push_back(Vector2(0, 0));

    std::vector<Vector3> normals;
    normals.reserve(vertices.size());
    // Works only while the sphere is still centred on zero, where a vertex's position is also its
    // outward direction. It must stay ahead of the move in the final call.
    for (const Vector3& v : vertices) normals.push_back(Vector3::Normalize(v));

    std::vector<int> triangles;
    auto add = [&triangles](int a, int b, int c) {
        triangles.push_back(a);
        triangles.push_back(b);
        triangles.push_back(c);
    };
    // Ring vertex s has index s + 1 because the pole takes 0, so the fan runs from (2, 1, 0) to
    // (25, 24, 0).
    for (int s = 0; s < longitude; ++s) add(s + 2, s + 1, 0);
    for (int d = 0; d < latitude - 1; ++d) {
        for (int s = 0; s < longitude; ++s) {
            // The 1 skips the north pole. With d = 1 and s = 0, c is 26 and x, directly below it
            // on the next ring, is 51. Only 15 bands are needed to join 16 rings.
            const int c = s + perRing * d + 1;
            const int x = c + perRing;
            add(c, c + 1, x + 1);
            add(c, x + 1, x);
        }
    }
    const int last = static_cast<int>(vertices.size());
    // Walks the last ring backwards from its end so the fan faces down: with last = 402 it goes
    // from (401, 399, 400) to (401, 376, 377), and 376 is where that ring begins.
    for (int s = 0; s < longitude; ++s) add(last - 1, last - 3 - s, last - 2 - s);

    return Fill(std::move(mesh), name, Transform(vertices, origin), std::move(normals), std::move(textureCoordinates),
                std::move(triangles));
}

MeshHelper::MeshPtr MeshHelper::GenerateSphere(float radius, const Vector3& origin, const std::string& name) {
    return GenerateSphere(nullptr, radius, origin, name);
}

}  // namespace Quorvale
