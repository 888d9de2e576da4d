/*
 * Compiles GLSL text into shaders, links them into a program and reports the first line of the
 * driver's log on failure. Build puts both stages through Compile and replaces the held program
 * only once the new one has linked, so a failed Build leaves the earlier program usable. These
 * calls need a current OpenGL context.
 */
#include "engine/render/gl_program.hpp"

#include <vector>

namespace engine::render {
namespace {

std::string FirstLine(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\0' || text.back() == ' ')) text.pop_back();
    if (auto end = text.find('\n'); end != std::string::npos) text.resize(end);
    return text.empty() ? "no log" : text;
}

GLuint Compile(GLenum kind, const char* source, std::string& log) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length includes the terminator; at least one zeroed byte keeps text.data() a
    // valid empty string when there is no log.
    std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(text.size()), nullptr, text.data());
    log = FirstLine(text.data());
    glDeleteShader(shader);
    return 0;
}

}  // namespace

int CurrentGlVersion() { return epoxy_gl_version(); }

GlProgram::~GlProgram() {
    // An object that was never built makes no GL call here.
    if (id_ != 0) glDeleteProgram(id_);
}

bool GlProgram::Build(const std::string& name, const char* vertexSource, const char* fragmentSource,
                      std::string& error) {
    std::string log;
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, log);
    if (vs == 0) {
        error = name + " vertex shader did not compile: " + log;
        return false;
    }
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, log);
    if (fs == 0) {
        glDeleteShader(vs);
        error = name + " fragment shader did not compile: " + log;
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // The shaders are still attached, so GL only marks them and frees them along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char text[512] = {};
        glGetProgramInfoLog(program, sizeof text, nullptr, text);
        glDeleteProgram(program);
        error = name + " shader did not link: " + FirstLine(text);
        return false;
    }
    if (id_ != 0) glDeleteProgram(id_);
    id_ = program;
    return true;
}

}  // namespace engine::render
