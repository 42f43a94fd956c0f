/*
 * Creates an OpenGL 3.3 core context on an SDL window, loads its functions, and records the
 * texture size limit, the renderer name and S3TC support. GlName owns one OpenGL object name
 * together with a shared pointer to its context. It deletes the name only while that context can
 * still be made current, so names that outlive a destroyed context are just forgotten. Destroy may
 * run while GlNames remain; after it, MakeCurrent fails, and that failure is what Reset checks.
 */
#include "d3d/gl_context.h"

#include <cstring>
#include <utility>

namespace d3d {

std::shared_ptr<GlContext> GlContext::Create(SDL_Window* window, std::string* why)
{
    if (!window) {
        *why = "no window";
        return nullptr;
    }
    // These attributes apply to the next context SDL creates, so they must be set before
    // SDL_GL_CreateContext.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    std::shared_ptr<GlContext> context(new GlContext);
    context->m_window = window;
    context->m_context = SDL_GL_CreateContext(window);
    if (!context->m_context) {
        *why = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    std::string missing;
    // The context already exists here, so it is destroyed at once. Destroy nulls the handle, and
    // the destructor that runs when the pointer is dropped then does nothing more.
    if (!context->m_gl.Load(&missing)) {
        *why = "OpenGL function " + missing + " is missing";
        context->Destroy();
        return nullptr;
    }
    const GlFunctions& gl = context->m_gl;
    gl.GetIntegerv(GL_MAX_TEXTURE_SIZE, &context->m_maxTextureSize);
    const char* renderer = reinterpret_cast<const char*>(gl.GetString(GL_RENDERER));
    context->m_renderer = renderer ? renderer : "";
    GLint extensions = 0;
    gl.GetIntegerv(GL_NUM_EXTENSIONS, &extensions);
    // A core profile lists its extensions one at a time through GetStringi. Only the S3TC name is
    // looked for, and a null name is skipped.
    for (GLint i = 0; i < extensions; ++i) {
        const char* name = reinterpret_cast<const char*>(gl.GetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        if (name && std::strcmp(name, "GL_EXT_texture_compression_s3tc") == 0)
            context->m_s3tc = true;
    }
    // Drain anything the queries left, so that the debug checks start clean.
    while (gl.GetError() != GL_NO_ERROR) { }
    return context;
}

GlContext::~GlContext() { Destroy(); }

void GlContext::Destroy()
{
    if (!m_context)
        return;
    // When this context is current, it is unbound before it is deleted.
    if (SDL_GL_GetCurrentContext() == m_context)
        SDL_GL_MakeCurrent(nullptr, nullptr);
    SDL_GL_DeleteContext(m_context);
    // A null handle marks the context as gone: Alive returns false, MakeCurrent fails, and a
    // second Destroy returns early.
    m_context = nullptr;
}

bool GlContext::MakeCurrent()
{
    if (!m_context)
        return false;
    // The SDL call is skipped when the context is already current. A destroyed context returns
    // false, which GlName::Reset uses to skip deletion.
    if (SDL_GL_GetCurrentContext() == m_context)
        return true;
    return SDL_GL_MakeCurrent(m_window, m_context) == 0;
}

GlName::GlName(std::shared_ptr<GlContext> context, GlKind kind)
    : m_context(std::move(context))
    , m_kind(kind)
{
    const GlFunctions& gl = m_context->Gl();
    switch (kind) {
    case GlKind::Texture: gl.GenTextures(1, &m_name); break;
    case GlKind::Buffer: gl.GenBuffers(1, &m_name); break;
    case GlKind::Framebuffer: gl.GenFramebuffers(1, &m_name); break;
    case GlKind::Renderbuffer: gl.GenRenderbuffers(1, &m_name); break;
    case GlKind::VertexArray: gl.GenVertexArrays(1, &m_name); break;
    case GlKind::Sampler: gl.GenSamplers(1, &m_name); break;
    // Programs and shaders get no name here; they are only taken over through the three-argument
    // constructor.
    case GlKind::Program:
    case GlKind::Shader: break;
    }
}

GlName::GlName(std::shared_ptr<GlContext> context, GlKind kind, GLuint name)
    : m_context(std::move(context))
    , m_kind(kind)
    , m_name(name)
{
}

GlName::GlName(GlName&& other) noexcept
    : m_context(std::move(other.m_context))
    , m_kind(other.m_kind)
    , m_name(std::exchange(other.m_name, 0))
{
}

GlName& GlName::operator=(GlName&& other) noexcept
{
    if (this != &other) {
        // The old name is freed first, through its own context, before the other's is taken.
        Reset();
        m_context = std::move(other.m_context);
        m_kind = other.m_kind;
        m_name = std::exchange(other.m_name, 0);
    }
    return *this;
}

void GlName::Reset()
{
    // Only a nonzero name whose context still exists and can be made current is deleted; otherwise
    // the name is simply forgotten.
    if (m_name && m_context && m_context->MakeCurrent()) {
        const GlFunctions& gl = m_context->Gl();
        switch (m_kind) {
        case GlKind::Texture: gl.DeleteTextures(1, &m_name); break;
        case GlKind::Buffer: gl.DeleteBuffers(1, &m_name); break;
        case GlKind::Framebuffer: gl.DeleteFramebuffers(1, &m_name); break;
        case GlKind::Renderbuffer: gl.DeleteRenderbuffers(1, &m_name); break;
        case GlKind::VertexArray: gl.DeleteVertexArrays(1, &m_name); break;
        case GlKind::Sampler: gl.DeleteSamplers(1, &m_name); break;
        case GlKind::Program: gl.DeleteProgram(m_name); break;
        case GlKind::Shader: gl.DeleteShader(m_name); break;
        }
    }
    // Either way the name and the context reference are dropped, so a second Reset, or the
    // destructor after one, does nothing.
    m_name = 0;
    m_context.reset();
}

}  // namespace d3d
