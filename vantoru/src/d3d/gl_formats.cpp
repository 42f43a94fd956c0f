/*
 * Maps each supported Direct3D texture format to the OpenGL internal format, upload layout and
 * channel swizzle that hold it. GlFormatOf is the one entry point; the anonymous Make helper only
 * fills a GlFormat, so formats that need no channel remapping keep the identity swizzle. A format
 * left out of the switch, or a compressed one while s3tc is false, gives false.
 */
#include "d3d/gl_formats.h"

namespace d3d {
namespace {

// The swizzle defaults to identity, so only formats whose channels mean something else pass all
// four.
GlFormat Make(GLenum internalFormat, GLenum format, GLenum type, GLint r = GL_RED, GLint g = GL_GREEN,
    GLint b = GL_BLUE, GLint a = GL_ALPHA)
{
    GlFormat f;
    f.internalFormat = internalFormat;
    f.format = format;
    f.type = type;
    f.swizzle[0] = r;
    f.swizzle[1] = g;
    f.swizzle[2] = b;
    f.swizzle[3] = a;
    return f;
}

}  // namespace

bool GlFormatOf(D3DFORMAT format, bool s3tc, GlFormat* out)
{
    switch (format) {
    // A8R8G8B8 is one little-endian 32-bit word with alpha in its top byte; BGRA with the reversed
    // 8_8_8_8 type reads that word as stored, so no bytes are swapped on upload.
    case D3DFMT_A8R8G8B8: *out = Make(GL_RGBA8, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV); return true;
    case D3DFMT_X8R8G8B8:
        *out = Make(GL_RGBA8, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, GL_RED, GL_GREEN, GL_BLUE, GL_ONE);
        return true;
    // UNSIGNED_SHORT_5_6_5 with RGB puts red in the top five bits of the 16-bit value, as R5G6B5
    // stores it.
    case D3DFMT_R5G6B5: *out = Make(GL_RGB8, GL_RGB, GL_UNSIGNED_SHORT_5_6_5); return true;
    case D3DFMT_X1R5G5B5:
        *out = Make(GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, GL_RED, GL_GREEN, GL_BLUE, GL_ONE);
        return true;
    case D3DFMT_A1R5G5B5: *out = Make(GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV); return true;
    case D3DFMT_A4R4G4B4: *out = Make(GL_RGBA4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV); return true;
    case D3DFMT_X4R4G4B4:
        *out = Make(GL_RGBA4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV, GL_RED, GL_GREEN, GL_BLUE, GL_ONE);
        return true;
    // Red holds the only byte; the swizzle moves it to alpha and zeroes colour.
    case D3DFMT_A8: *out = Make(GL_R8, GL_RED, GL_UNSIGNED_BYTE, GL_ZERO, GL_ZERO, GL_ZERO, GL_RED); return true;
    case D3DFMT_L8: *out = Make(GL_R8, GL_RED, GL_UNSIGNED_BYTE, GL_RED, GL_RED, GL_RED, GL_ONE); return true;
    // Each little-endian A8L8 texel stores luminance in its first byte and alpha in its second;
    // these land in red and green, and the swizzle spreads red to grey and sends green to alpha.
    case D3DFMT_A8L8: *out = Make(GL_RG8, GL_RG, GL_UNSIGNED_BYTE, GL_RED, GL_RED, GL_RED, GL_GREEN); return true;
    // *out is filled even when s3tc is false; the caller must check the result before using it.
    // Format 0 marks the level as compressed for GlTexture.
    case D3DFMT_DXT1: *out = Make(GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, 0, 0); return s3tc;
    case D3DFMT_DXT2:
    // DXT2 shares DXT3's block layout and is stored the same way.
    case D3DFMT_DXT3: *out = Make(GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, 0, 0); return s3tc;
    case D3DFMT_DXT4:
    // DXT4 shares DXT5's block layout and is stored the same way.
    case D3DFMT_DXT5: *out = Make(GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 0, 0); return s3tc;
    default: return false;
    }
}

}  // namespace d3d
