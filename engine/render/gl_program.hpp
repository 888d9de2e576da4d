#pragma once
// Shader programs: compiled and linked from GLSL text in the current OpenGL context, with the
// compiler's first line of complaint kept so a caller can say in one line what failed.
#include <epoxy/gl.h>

#include <string>

namespace engine::render {

// The OpenGL version of the current context as major * 10 + minor (33 for 3.3); needs a current context.
int CurrentGlVersion();

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; false with `error` ("<name> shader did not compile: <first log line>").
    bool Build(const std::string& name, const char* vertexSource, const char* fragmentSource, std::string& error);
    GLuint id() const noexcept { return id_; }
    GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

private:
    GLuint id_ = 0;
};

}  // namespace engine::render
