#include "d3d/gl_stage_program.h"

namespace d3d {
namespace {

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

const char* const FragmentSource = R"(#version 330 core
in vec4 vDiffuse;
in vec2 vTexCoord;
uniform sampler2D stageTexture;
uniform int textured;
uniform ivec4 colourStage;  // operation, argument 1, argument 2
uniform ivec4 alphaStage;
uniform ivec4 alphaTest;    // enabled, function, reference
uniform vec4 factor;
out vec4 fragColour;

vec4 Argument(int source, vec4 texel)
{
    int which = source & 15;
    if (which == 2) return texel;   // texture
    if (which == 3) return factor;  // texture factor
    return vDiffuse;                // diffuse, or the current colour, which is the diffuse at stage 0
}

vec4 Operate(int op, vec4 a, vec4 b)
{
    if (op == 2) return a;                          // select argument 1
    if (op == 3) return b;                          // select argument 2
    if (op == 4) return a * b;                      // modulate
    if (op == 7) return min(a + b, vec4(1.0));      // add
    if (op == 10) return max(a - b, vec4(0.0));     // subtract
    return vDiffuse;                                // disabled
}

bool Passes(int function, int value, int reference)
{
    if (function == 1) return false;
    if (function == 2) return value < reference;
    if (function == 3) return value == reference;
    if (function == 4) return value <= reference;
    if (function == 5) return value > reference;
    if (function == 6) return value != reference;
    if (function == 7) return value >= reference;
    return true;
}

void main()
{
    vec4 colour = vDiffuse;
    if (textured != 0 && colourStage.x != 1) {
        vec4 texel = texture(stageTexture, vTexCoord);
        colour.rgb = Operate(colourStage.x, Argument(colourStage.y, texel), Argument(colourStage.z, texel)).rgb;
        colour.a = alphaStage.x == 1 ? vDiffuse.a
                                     : Operate(alphaStage.x, Argument(alphaStage.y, texel), Argument(alphaStage.z, texel)).a;
    }
    if (alphaTest.x != 0 && !Passes(alphaTest.y, int(colour.a * 255.0 + 0.5), alphaTest.z))
        discard;
    fragColour = colour;
}
)";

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

bool GlStageProgram::Build(const std::shared_ptr<GlContext>& context, std::string* why)
{
    m_context = context;
    const GlFunctions& gl = context->Gl();
    GlName vertex = Compile(context, GL_VERTEX_SHADER, VertexSource, why);
    GlName fragment = vertex ? Compile(context, GL_FRAGMENT_SHADER, FragmentSource, why) : GlName();
    if (!fragment)
        return false;
    m_program = GlName(context, GlKind::Program, gl.CreateProgram());
    gl.AttachShader(m_program.Get(), vertex.Get());
    gl.AttachShader(m_program.Get(), fragment.Get());
    gl.BindFragDataLocation(m_program.Get(), 0, "fragColour");
    gl.LinkProgram(m_program.Get());
    GLint ok = 0;
    gl.GetProgramiv(m_program.Get(), GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        gl.GetProgramInfoLog(m_program.Get(), sizeof log, nullptr, log);
        *why = std::string("program: ") + log;
        return false;
    }
    m_viewport = gl.GetUniformLocation(m_program.Get(), "viewport");
    m_textured = gl.GetUniformLocation(m_program.Get(), "textured");
    m_colour = gl.GetUniformLocation(m_program.Get(), "colourStage");
    m_alpha = gl.GetUniformLocation(m_program.Get(), "alphaStage");
    m_test = gl.GetUniformLocation(m_program.Get(), "alphaTest");
    m_factor = gl.GetUniformLocation(m_program.Get(), "factor");
    GL_CALL(gl, UseProgram(m_program.Get()));
    GL_CALL(gl, Uniform1i(gl.GetUniformLocation(m_program.Get(), "stageTexture"), 0));
    m_used = false;
    return true;
}

void GlStageProgram::Use(const StageSettings& s)
{
    const GlFunctions& gl = m_context->Gl();
    if (m_used && s == m_current)
        return;
    auto i = [](DWORD v) { return static_cast<GLint>(v); };
    auto channel = [](D3DCOLOR c, int shift) { return static_cast<float>((c >> shift) & 0xFF) / 255.0f; };
    GL_CALL(gl, UseProgram(m_program.Get()));
    GL_CALL(gl,
        Uniform4f(m_viewport, static_cast<float>(s.viewportX), static_cast<float>(s.viewportY),
            static_cast<float>(s.viewportWidth), static_cast<float>(s.viewportHeight)));
    GL_CALL(gl, Uniform1i(m_textured, s.textured ? 1 : 0));
    GL_CALL(gl, Uniform4i(m_colour, i(s.colourOp), i(s.colourArg1), i(s.colourArg2), 0));
    GL_CALL(gl, Uniform4i(m_alpha, i(s.alphaOp), i(s.alphaArg1), i(s.alphaArg2), 0));
    GL_CALL(gl, Uniform4i(m_test, s.alphaTest ? 1 : 0, i(s.alphaFunc), i(s.alphaRef), 0));
    GL_CALL(gl,
        Uniform4f(m_factor, channel(s.factor, 16), channel(s.factor, 8), channel(s.factor, 0), channel(s.factor, 24)));
    m_current = s;
    m_used = true;
}

}  // namespace d3d
