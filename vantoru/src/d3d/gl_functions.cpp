/*
 * Loads the OpenGL function table by name through SDL and reports queued OpenGL errors, so that
 * debug builds can name the call that raised them.
 */
#include "d3d/gl_functions.h"

#include <cstdio>

#include <SDL.h>

namespace d3d {

bool GlFunctions::Load(std::string* missing)
{
// Each expansion loads one pointer and stops at the first name SDL cannot resolve. Pointers loaded
// before that stay set, and the name written to *missing carries the gl prefix, e.g.
// "glGetStringi".
#define VANTORU_GL_LOAD(type, name)                                                                                    \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name));                                                  \
    if (!name) {                                                                                                       \
        if (missing)                                                                                                   \
            *missing = "gl" #name;                                                                                     \
        return false;                                                                                                  \
    }
    VANTORU_GL_FUNCTIONS(VANTORU_GL_LOAD)
#undef VANTORU_GL_LOAD
    return true;
}

void CheckGlError(const GlFunctions& gl, const char* file, int line, const char* call)
{
    // OpenGL can hold more than one error flag, and each GetError call returns and clears one, so
    // the loop runs until GL_NO_ERROR. Every pending error is printed, including those raised by
    // calls made without a check, and they are all charged to this call.
    for (GLenum error = gl.GetError(); error != GL_NO_ERROR; error = gl.GetError())
        std::fprintf(stderr, "%s:%d: OpenGL error 0x%04x after %s\n", file, line, error, call);
}

}  // namespace d3d
