// One OpenGL 3.3 core context on an SDL window, with its function table. The context can be
// destroyed while objects made in it still exist (the engine is closed, or the entry object that
// made it is released): from then on those objects free only their memory and touch no OpenGL.
#pragma once

#include <memory>
#include <string>

#include <SDL.h>

#include "d3d/gl_functions.h"

namespace d3d {

class GlContext {
public:
    // A context on the window, made current; null with the reason when there is none.
    static std::shared_ptr<GlContext> Create(SDL_Window* window, std::string* why);
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    bool Alive() const { return m_context != nullptr; }
    void Destroy();
    bool MakeCurrent();
    const GlFunctions& Gl() const { return m_gl; }
    SDL_Window* Window() const { return m_window; }
    GLint MaxTextureSize() const { return m_maxTextureSize; }
    bool HasS3tc() const { return m_s3tc; }
    const std::string& Renderer() const { return m_renderer; }

private:
    GlContext() = default;

    SDL_Window* m_window = nullptr;
    SDL_GLContext m_context = nullptr;
    GlFunctions m_gl;
    GLint m_maxTextureSize = 0;
    bool m_s3tc = false;
    std::string m_renderer;
};

enum class GlKind { Texture, Buffer, Framebuffer, Renderbuffer, VertexArray, Sampler, Program, Shader };

// A move-only OpenGL object name, deleted through its context while that context is alive.
class GlName {
public:
    GlName() = default;
    // Generates a new name of the kind (not for programs and shaders, which are made apart).
    GlName(std::shared_ptr<GlContext> context, GlKind kind);
    GlName(std::shared_ptr<GlContext> context, GlKind kind, GLuint name);
    GlName(GlName&& other) noexcept;
    GlName& operator=(GlName&& other) noexcept;
    ~GlName() { Reset(); }

    GLuint Get() const { return m_name; }
    explicit operator bool() const { return m_name != 0; }
    void Reset();

private:
    std::shared_ptr<GlContext> m_context;
    GlKind m_kind = GlKind::Texture;
    GLuint m_name = 0;
};

}  // namespace d3d
