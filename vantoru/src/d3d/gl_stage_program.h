// The shader programs of the OpenGL back end. The vertex stage places pre-transformed vertices
// with Direct3D's pixel centres (integer coordinates); the fragment stage stands in for texture
// stage 0 (the colour and alpha operations on texture, diffuse and factor arguments) and the
// alpha test. Without a texture the vertex colour passes unchanged. One program is built for each
// combination of operations, arguments and test function met (a handful: one per blend mode), with
// the operations written out, so a fragment runs only its own arithmetic.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>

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

// Vertex attribute numbers of the programs.
constexpr GLuint PositionAttribute = 0;
constexpr GLuint DiffuseAttribute = 1;
constexpr GLuint TexCoordAttribute = 2;

class GlStageProgram {
public:
    // Compiles the vertex stage and the program of the default state; false with the compiler's
    // or linker's log.
    bool Build(const std::shared_ptr<GlContext>& context, std::string* why);
    // Makes the settings' program current and its uniforms those of the settings.
    void Use(const StageSettings& settings);
    void Release();

private:
    // The settings that choose the program's code.
    using Key = std::tuple<bool, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD, bool, DWORD>;
    struct Program {
        GlName name;
        GLint viewport = -1, reference = -1, factor = -1;
    };
    static Key KeyOf(const StageSettings& settings);
    // The program of the key, built at its first use; null when it does not build.
    Program* ProgramOf(const Key& key, std::string* why);

    std::shared_ptr<GlContext> m_context;
    GlName m_vertex;
    std::map<Key, Program> m_programs;
    Program* m_currentProgram = nullptr;
    StageSettings m_current;
};

}  // namespace d3d
