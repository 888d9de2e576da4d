// The mesh filter in scene files: the mesh a scene authors, whatever order its lists come in, and
// the error of lists that make no mesh.
#include "engine/core/scene/mesh_filter.hpp"

#include "engine/core/scene/object.hpp"
#include "engine/core/scene/scene_format.hpp"
#include "engine/core/time/runtime.hpp"
#include "engine/lang/errors.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(MeshFilterTest, ScenesAuthorAMeshByItsVerticesAndTriangles) {
    Runtime::Reset();
    SceneComponents::Register<MeshFilter>();
    const char* text = R"({"format": 1, "objects": [
      {"name": "Ramp", "components": [{"type": "Engine.MeshFilter", "values": {"mesh": {
         "triangles": [0, 1, 2, 2, 3, 0],
         "vertices": [{"x": 0, "y": 0, "z": 0}, {"x": 1, "y": 0, "z": 0}, {"x": 1, "y": 1, "z": 2}, {"x": 0, "y": 1, "z": 2}]}}}]},
      {"name": "Empty", "components": [{"type": "Engine.MeshFilter"}]}]})";
    auto roots = SceneFormat::BuildTemplates(SceneFormat::Parse(text, "ramps"));
    const auto* ramp = roots[0]->GetComponent<MeshFilter>();
    ASSERT_NE(ramp, nullptr);
    ASSERT_NE(ramp->sharedMesh(), nullptr);
    EXPECT_EQ(ramp->sharedMesh()->VertexCount(), 4);
    EXPECT_EQ(ramp->sharedMesh()->Triangles(), (std::vector<int>{0, 1, 2, 2, 3, 0}));
    EXPECT_EQ(ramp->sharedMesh()->Bounds().max(), sys::Vector3(1.0f, 1.0f, 2.0f));
    EXPECT_EQ(roots[1]->GetComponent<MeshFilter>()->sharedMesh(), nullptr);
    // A copy shares the mesh.
    EXPECT_EQ(Instantiate(roots[0])->GetComponent<MeshFilter>()->sharedMesh(), ramp->sharedMesh());
    // Triangles beyond the vertices are refused with the mesh's own error, naming the object.
    const char* bad = R"({"format": 1, "objects": [{"name": "Bad", "components": [{"type": "Engine.MeshFilter",
      "values": {"mesh": {"vertices": [{"x": 0, "y": 0, "z": 0}], "triangles": [0, 1, 2]}}}]}]})";
    try {
        SceneFormat::BuildTemplates(SceneFormat::Parse(bad, "bad"));
        ADD_FAILURE() << "a mesh whose triangles pass its vertices was read";
    } catch (const sys::Exception& e) {
        EXPECT_NE(std::string(e.what()).find("'Bad'"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("A triangle index is outside the vertices."), std::string::npos)
            << e.what();
    }
    Runtime::Reset();
}

}  // namespace
}  // namespace engine
