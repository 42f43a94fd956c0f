// How each texture format of the device layer is held in OpenGL: the internal format, the layout
// of the uploaded memory and the swizzle that gives Direct3D's channel meaning (X formats read
// alpha 1, A8 reads black with alpha, L8 grey).
#pragma once

#include <GL/glcorearb.h>

#include "vantoru/d3d_types.h"

namespace d3d {

struct GlFormat {
    GLenum internalFormat = 0;
    GLenum format = 0;  // 0 for a compressed format
    GLenum type = 0;
    GLint swizzle[4] = {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
};

// False for a format OpenGL cannot hold here (paletted formats; compressed ones without S3TC).
bool GlFormatOf(D3DFORMAT format, bool s3tc, GlFormat* out);

}  // namespace d3d
