#pragma once
// Fills engine meshes with simple solids. Each is built around the up axis, turned so that up points
// along the generation axis, then moved to the origin. Every generator clears and fills the mesh it
// is given, or a new one when given none, and returns it.
#include <memory>
#include <string>
#include <vector>

#include "engine/lang/maths.hpp"
#include "engine/lang/mesh.hpp"
#include "framework/collections/maths/Angle.hpp"
#include "framework/collections/maths/Normal.hpp"

namespace Quorvale {

class MeshHelper {
public:
    MeshHelper() = delete;

    using MeshPtr = std::shared_ptr<sys::Mesh>;
    using Normal = Maths::Normal;
    using Angle = Maths::Angle;

    // The axis the shapes are built along.
    static constexpr Normal defaultGenerationAxis = Normal::up;

    // 24 vertices (four per face, so each face has its own normals), 12 triangles.
    static MeshPtr GenerateCuboid(MeshPtr mesh, const sys::Vector3& size, const sys::Vector3& origin = sys::Vector3::zero,
                                  const Normal& generationAxis = defaultGenerationAxis, const std::string& name = "Cube");
    static MeshPtr GenerateCuboid(const sys::Vector3& size, const sys::Vector3& origin = sys::Vector3::zero,
                                  const Normal& generationAxis = defaultGenerationAxis, const std::string& name = "Cube");

    // Rings at heights near and far; 4 * numSides + 4 vertices, 4 * numSides triangles. A side count
    // below 1 is an argument-range error.
    static MeshPtr GenerateCone(MeshPtr mesh, float near, float nearRadius, float far, float farRadius, int numSides,
                                const sys::Vector3& origin = sys::Vector3::zero,
                                const Normal& generationAxis = defaultGenerationAxis, const std::string& name = "Cone");
    static MeshPtr GenerateCone(float near, float nearRadius, float far, float farRadius, int numSides,
                                const sys::Vector3& origin = sys::Vector3::zero,
                                const Normal& generationAxis = defaultGenerationAxis, const std::string& name = "Cone");
    // Radii sin(fov) * near and sin(fov) * far.
    static MeshPtr GenerateCone(MeshPtr mesh, float near, float far, Angle fov, int numSides,
                                const sys::Vector3& origin = sys::Vector3::zero,
                                const Normal& generationAxis = defaultGenerationAxis,
                                const std::string& name = "Cylinder");
    static MeshPtr GenerateCone(float near, float far, Angle fov, int numSides,
                                const sys::Vector3& origin = sys::Vector3::zero,
                                const Normal& generationAxis = defaultGenerationAxis,
                                const std::string& name = "Cylinder");

    // The cone from 0 to height with both radii equal.
    static MeshPtr GenerateCylinder(MeshPtr mesh, float height, float radius, int nbSides,
                                    const sys::Vector3& origin = sys::Vector3::zero,
                                    const Normal& generationAxis = defaultGenerationAxis,
                                    const std::string& name = "Cylinder");
    static MeshPtr GenerateCylinder(float height, float radius, int nbSides,
                                    const sys::Vector3& origin = sys::Vector3::zero,
                                    const Normal& generationAxis = defaultGenerationAxis,
                                    const std::string& name = "Cylinder");

    // The cone by field of view with four sides.
    static MeshPtr GenerateFrustum(MeshPtr mesh, float near, float far, Angle fov,
                                   const sys::Vector3& origin = sys::Vector3::zero,
                                   const Normal& generationAxis = defaultGenerationAxis,
                                   const std::string& name = "Frustum");
    static MeshPtr GenerateFrustum(float near, float far, Angle fov, const sys::Vector3& origin = sys::Vector3::zero,
                                   const Normal& generationAxis = defaultGenerationAxis,
                                   const std::string& name = "Frustum");

    // Ring radius 1, tube radius 0.3, 24 segments by 18 sides: 475 vertices, 900 triangles.
    static MeshPtr GenerateTorus(MeshPtr mesh, const sys::Vector3& origin = sys::Vector3::zero,
                                 const Normal& generationAxis = defaultGenerationAxis, const std::string& name = "Torus");
    static MeshPtr GenerateTorus(const sys::Vector3& origin = sys::Vector3::zero,
                                 const Normal& generationAxis = defaultGenerationAxis, const std::string& name = "Torus");

    // 24 segments by 16 rings plus the poles: 402 vertices, 768 triangles. Not turned.
    static MeshPtr GenerateSphere(MeshPtr mesh, float radius, const sys::Vector3& origin = sys::Vector3::zero,
                                  const std::string& name = "Sphere");
    static MeshPtr GenerateSphere(float radius, const sys::Vector3& origin = sys::Vector3::zero,
                                  const std::string& name = "Sphere");

    // Each returns a new array: moved by the origin, turned by the shortest rotation from the default
    // axis to the generation axis, or turned then moved.
    static std::vector<sys::Vector3> Transform(const std::vector<sys::Vector3>& vectors, const sys::Vector3& origin);
    static std::vector<sys::Vector3> Transform(const std::vector<sys::Vector3>& vectors, const Normal& generationAxis);
    static std::vector<sys::Vector3> Transform(const std::vector<sys::Vector3>& vectors, const sys::Vector3& origin,
                                               const Normal& generationAxis);
};

}  // namespace Quorvale
