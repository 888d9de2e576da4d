// What the renderer does when something it needs is missing: a shader that does not compile, a
// frame with no area. One line saying what is missing, never a crash. (A machine without an OpenGL
// 3.3 context and one without a display are the program's tests, game/app/CMakeLists.txt: Mesa
// reads its version override once a process.)
#include "engine/core/camera/camera.hpp"
#include "engine/render/scene_renderer.hpp"
#include "tests/engine/desktop/test_support.hpp"

#include <gmock/gmock.h>

namespace engine::desktop::test {
namespace {

using FaultsTest = DesktopTest;
using ::testing::HasSubstr;

TEST_F(FaultsTest, AShaderThatDoesNotCompileGivesOneLineAndDrawsNothing) {
    FM_OPEN_OR_SKIP(driver, 64, 64)
    struct Case {
        const char* vertex;
        const char* fragment;
        const char* error;
    };
    const char* const goodVertex = "#version 330 core\nvoid main() { gl_Position = vec4(0.0); }\n";
    const char* const goodFragment = "#version 330 core\nout vec4 c;\nvoid main() { c = vec4(1.0); }\n";
    for (const Case& c : {Case{"#version 330 core\nvoid main() { gl_Position = vec4(1.0) }\n", goodFragment,
                               "mesh vertex shader did not compile: "},
                          Case{goodVertex, "#version 330 core\nout vec4 c;\nvoid main() { c = undefined; }\n",
                               "mesh fragment shader did not compile: "}}) {
        SCOPED_TRACE(c.error);
        render::SceneRenderer broken;
        broken.SetMeshShaderSourcesForTest(c.vertex, c.fragment);
        std::string error;
        EXPECT_FALSE(broken.Initialise(error));
        EXPECT_THAT(error, HasSubstr(c.error));
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        EXPECT_FALSE(broken.initialised());
        broken.Draw(64, 64);  // refused, not a crash
    }
}

TEST_F(FaultsTest, AFrameWithoutAreaDrawsNothing) {
    FM_OPEN_OR_SKIP(driver, 64, 48)
    SceneObject::Create("Camera")->AddComponent<Camera>();
    driver->renderer().Draw(64, 48);
    const render::RgbaImage before = driver->renderer().ReadPixels(64, 48);
    for (auto [w, h] : {std::pair{0, 0}, {0, 48}, {64, 0}}) {
        driver->renderer().Draw(w, h);
        EXPECT_EQ(driver->renderer().ReadPixels(64, 48).pixels, before.pixels) << w << "x" << h;
        EXPECT_TRUE(driver->renderer().ReadPixels(w, h).pixels.empty());
    }
}

}  // namespace
}  // namespace engine::desktop::test
