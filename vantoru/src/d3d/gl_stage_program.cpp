/*
 * Turns the device's fixed-function stage settings into GLSL programs. All programs share one
 * vertex shader, while each fragment shader is generated from a Key that holds only the settings
 * that change its code; the linked programs are cached per key. Build must run first, with the
 * context current, to compile the vertex shader and the default program. Use then picks or builds
 * the program for the current settings and sets the uniforms that are not part of the key
 * (viewport, alpha reference, texture factor). Release drops every program.
 */
#include "d3d/gl_stage_program.h"

namespace d3d {
namespace {

// Positions come pretransformed, with rhw in w. Dividing by rhw gives back a clip-space w, so
// interpolation is perspective-correct. For example, with viewport x 0 and width 640, x 0 maps to
// (0.5 / 640) * 2 - 1 ≈ -0.998, the centre of the first pixel; z is mapped from 0..1 to -1..1.
const char* const VertexSource = R"(#version 330 core
layout(location = 0) in vec4 position;  // x, y in pixels, z, rhw
layout(location = 1) in vec4 diffuse;
layout(location = 2) in vec2 texCoord;
uniform vec4 viewport;                  // x, y, width, height in pixels
out vec4 vDiffuse;
out vec2 vTexCoord;
void main()
{
    // Direct3D's pixel centres lie on integer coordinates, OpenGL's half a pixel further on.
    vec2 ndc = vec2((position.x + 0.5 - viewport.x) / viewport.z * 2.0 - 1.0,
                    1.0 - (position.y + 0.5 - viewport.y) / viewport.w * 2.0);
    float w = position.w > 0.0 ? 1.0 / position.w : 1.0;
    gl_Position = vec4(ndc, position.z * 2.0 - 1.0, 1.0) * w;
    vDiffuse = diffuse;
    vTexCoord = texCoord;
}
)";

// The fragment stage's frame; the key's code goes where the comment stands.
const char* const FragmentHead = R"(#version 330 core
in vec4 vDiffuse;
in vec2 vTexCoord;
uniform sampler2D stageTexture;
uniform int reference;  // of the alpha test
uniform vec4 factor;
out vec4 fragColour;
void main()
{
    vec4 colour = vDiffuse;
)";

const char* const FragmentTail = R"(    fragColour = colour;
}
)";

// Only the low four bits select the source; higher bits are ignored, and any unlisted source reads
// the diffuse colour.
const char* ArgumentCode(DWORD source)
{
    switch (source & 15) {
    case 2: return "texel";      // texture
    case 3: return "factor";     // texture factor
    default: return "vDiffuse";  // diffuse, or the current colour, which is the diffuse at stage 0
    }
}

// Add clamps to one and subtract clamps to zero. An operation not listed here yields the diffuse
// colour, whatever its arguments.
std::string OperationCode(DWORD op, DWORD arg1, DWORD arg2)
{
    const std::string a = ArgumentCode(arg1), b = ArgumentCode(arg2);
    switch (op) {
    case 2: return a;                                         // select argument 1
    case 3: return b;                                         // select argument 2
    case 4: return "(" + a + " * " + b + ")";                 // modulate
    case 7: return "min(" + a + " + " + b + ", vec4(1.0))";   // add
    case 10: return "max(" + a + " - " + b + ", vec4(0.0))";  // subtract
    default: return "vDiffuse";                               // disabled
    }
}

// Function 1 never passes, and any value not listed always passes.
const char* PassCode(DWORD function)
{
    switch (function) {
    case 1: return "false";
    case 2: return "value < reference";
    case 3: return "value == reference";
    case 4: return "value <= reference";
    case 5: return "value > reference";
    case 6: return "value != reference";
    case 7: return "value >= reference";
    default: return "true";
    }
}

// The vertex and fragment shaders are built by the same routine. On failure why receives at most
// 1023 characters of the compiler log and an empty name is returned; why must not be null.
GlName Compile(const std::shared_ptr<GlContext>& context, GLenum type, const char* source, std::string* why)
{
    const GlFunctions& gl = context->Gl();
    GlName shader(context, GlKind::Shader, gl.CreateShader(type));
    gl.ShaderSource(shader.Get(), 1, &source, nullptr);
    gl.CompileShader(shader.Get());
    GLint ok = 0;
    gl.GetShaderiv(shader.Get(), GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        gl.GetShaderInfoLog(shader.Get(), sizeof log, nullptr, log);
        *why = std::string("shader: ") + log;
        return {};
    }
    return shader;
}

}  // namespace

// Fields the generated code does not read are zeroed, so settings that give the same shader share
// one key. For example, two untextured settings that differ only in colourArg1 map to one program;
// viewport, reference and factor are left out because they are uniforms.
GlStageProgram::Key GlStageProgram::KeyOf(const StageSettings& s)
{
    const bool stage = s.textured && s.colourOp != 1;
    return Key {stage, stage ? s.colourOp : 0, stage ? s.colourArg1 : 0, stage ? s.colourArg2 : 0,
        stage ? s.alphaOp : 0, stage ? s.alphaArg1 : 0, stage ? s.alphaArg2 : 0, s.alphaTest,
        s.alphaTest ? s.alphaFunc : 0};
}

GlStageProgram::Program* GlStageProgram::ProgramOf(const Key& key, std::string* why)
{
    auto known = m_programs.find(key);
    if (known != m_programs.end())
        return &known->second;
    const auto [stage, colourOp, colourArg1, colourArg2, alphaOp, alphaArg1, alphaArg2, test, function] = key;
    std::string source = FragmentHead;
    if (stage) {
        source += "    vec4 texel = texture(stageTexture, vTexCoord);\n";
        source += "    colour.rgb = " + OperationCode(colourOp, colourArg1, colourArg2) + ".rgb;\n";
        source += "    colour.a = "
            + (alphaOp == 1 ? std::string("vDiffuse") : OperationCode(alphaOp, alphaArg1, alphaArg2)) + ".a;\n";
    }
    if (test) {
        // Alpha is rounded to an integer from 0 to 255 before the test, e.g. 0.5 gives 128, so the
        // comparison with the integer reference is exact.
        source += "    int value = int(colour.a * 255.0 + 0.5);\n";
        source += std::string("    if (!(") + PassCode(function) + "))\n        discard;\n";
    }
    source += FragmentTail;

    std::string ignored;
    // Compile writes to why unconditionally, so a null why is replaced by a local string.
    GlName fragment = Compile(m_context, GL_FRAGMENT_SHADER, source.c_str(), why ? why : &ignored);
    if (!fragment)
        return nullptr;
    const GlFunctions& gl = m_context->Gl();
    Program program;
    program.name = GlName(m_context, GlKind::Program, gl.CreateProgram());
    gl.AttachShader(program.name.Get(), m_vertex.Get());
    gl.AttachShader(program.name.Get(), fragment.Get());
    gl.BindFragDataLocation(program.name.Get(), 0, "fragColour");
    gl.LinkProgram(program.name.Get());
    GLint ok = 0;
    gl.GetProgramiv(program.name.Get(), GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        gl.GetProgramInfoLog(program.name.Get(), sizeof log, nullptr, log);
        if (why)
            *why = std::string("program: ") + log;
        return nullptr;
    }
    program.viewport = gl.GetUniformLocation(program.name.Get(), "viewport");
    program.reference = gl.GetUniformLocation(program.name.Get(), "reference");
    program.factor = gl.GetUniformLocation(program.name.Get(), "factor");
    // Uniform1i sets the uniform of the program in use, so this program is bound first. That is
    // also why m_currentProgram is cleared, or Use would skip binding the program it wants.
    GL_CALL(gl, UseProgram(program.name.Get()));
    // The stage texture is always read from texture unit 0.
    GL_CALL(gl, Uniform1i(gl.GetUniformLocation(program.name.Get(), "stageTexture"), 0));
    m_currentProgram = nullptr;  // the program in use changed
    return &m_programs.emplace(key, std::move(program)).first->second;
}

bool GlStageProgram::Build(const std::shared_ptr<GlContext>& context, std::string* why)
{
    m_context = context;
    m_vertex = Compile(context, GL_VERTEX_SHADER, VertexSource, why);
    if (!m_vertex)
        return false;
    m_currentProgram = nullptr;
    // The default settings' program is built here, so a driver that cannot compile the generated
    // code fails at Build rather than at the first draw.
    return ProgramOf(KeyOf(StageSettings {}), why) != nullptr;
}

void GlStageProgram::Release()
{
    m_programs.clear();
    m_vertex.Reset();
    m_currentProgram = nullptr;
}

void GlStageProgram::Use(const StageSettings& s)
{
    // Nothing is bound or set when the settings are unchanged and a program is in use.
    if (m_currentProgram && s == m_current)
        return;
    Program* program = ProgramOf(KeyOf(s), nullptr);
    // If the program cannot be built, the one in use stays bound and m_current is left unchanged.
    if (!program)
        return;
    const GlFunctions& gl = m_context->Gl();
    // A D3DCOLOR packs alpha, red, green and blue from the top byte down. For example, 0x80FF0000
    // gives a factor of (1, 0, 0, 0.502).
    auto channel = [](D3DCOLOR c, int shift) { return static_cast<float>((c >> shift) & 0xFF) / 255.0f; };
    GL_CALL(gl, UseProgram(program->name.Get()));
    GL_CALL(gl,
        Uniform4f(program->viewport, static_cast<float>(s.viewportX), static_cast<float>(s.viewportY),
            static_cast<float>(s.viewportWidth), static_cast<float>(s.viewportHeight)));
    GL_CALL(gl, Uniform1i(program->reference, static_cast<GLint>(s.alphaRef)));
    GL_CALL(gl,
        Uniform4f(
            program->factor, channel(s.factor, 16), channel(s.factor, 8), channel(s.factor, 0), channel(s.factor, 24)));
    m_currentProgram = program;
    m_current = s;
}

}  // namespace d3d
