// The one shader program of the OpenGL back end. The vertex stage places pre-transformed vertices
// with Direct3D's pixel centres (integer coordinates); the fragment stage stands in for texture
// stage 0 (the colour and alpha operations on texture, diffuse and factor arguments) and the
// alpha test. Without a texture the vertex colour passes unchanged.
#pragma once

#include <memory>
#include <string>

#include "d3d/gl_context.h"
#include "vantoru/d3d_types.h"

namespace d3d {

// What the fragment stage needs of the device state for a draw.
struct StageSettings {
    bool textured = false;
    DWORD colourOp = 0, colourArg1 = 0, colourArg2 = 0;
    DWORD alphaOp = 0, alphaArg1 = 0, alphaArg2 = 0;
    bool alphaTest = false;
    DWORD alphaFunc = 0;
    DWORD alphaRef = 0;
    D3DCOLOR factor = 0;
    DWORD viewportX = 0, viewportY = 0, viewportWidth = 0, viewportHeight = 0;

    bool operator==(const StageSettings&) const = default;
};

// Vertex attribute numbers of the program.
constexpr GLuint PositionAttribute = 0;
constexpr GLuint DiffuseAttribute = 1;
constexpr GLuint TexCoordAttribute = 2;

class GlStageProgram {
public:
    // Compiles and links; false with the compiler's or linker's log.
    bool Build(const std::shared_ptr<GlContext>& context, std::string* why);
    // Makes the program current and its uniforms those of the settings.
    void Use(const StageSettings& settings);
    void Release() { m_program.Reset(); }

private:
    std::shared_ptr<GlContext> m_context;
    GlName m_program;
    GLint m_viewport = -1, m_textured = -1, m_colour = -1, m_alpha = -1, m_test = -1, m_factor = -1;
    bool m_used = false;
    StageSettings m_current;
};

}  // namespace d3d
