#pragma once
// The GLSL programs the renderer draws with: meshes in a flat colour under one directional light,
// and UI vertices whose alpha is the glyph atlas's coverage.
#include "engine/lang/maths.hpp"

namespace engine::render::shaders {

inline constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uMvp;
uniform mat4 uModel;
out vec3 vWorld;
void main() {
    vWorld = (uModel * vec4(aPosition, 1.0)).xyz;
    gl_Position = uMvp * vec4(aPosition, 1.0);
}
)";

// Flat shading: the face normal from the screen-space derivatives of the world position, lit
// from either side so a mesh of either winding reads the same.
inline constexpr const char* kMeshFragment = R"(#version 330 core
in vec3 vWorld;
uniform vec4 uColor;
uniform vec3 uLight;
out vec4 oColor;
void main() {
    vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
    float light = 0.45 + 0.55 * abs(dot(n, uLight));
    oColor = vec4(uColor.rgb * light, uColor.a);
}
)";

inline constexpr const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
uniform mat4 uMvp;
out vec4 vColor;
out vec2 vUv;
void main() {
    vColor = aColor;
    vUv = aUv;
    gl_Position = uMvp * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kUiFragment = R"(#version 330 core
in vec4 vColor;
in vec2 vUv;
uniform sampler2D uAtlas;
out vec4 oColor;
void main() { oColor = vec4(vColor.rgb, vColor.a * texture(uAtlas, vUv).r); }
)";

// The light's direction in world space (down, a little to the right and ahead).
inline sys::Vector3 LightDirection() { return sys::Vector3(0.3f, -1.0f, 0.5f).normalized(); }

}  // namespace engine::render::shaders
