/*
 * Ties the memory resources to OpenGL objects. Each texture level or buffer range changed through
 * a lock is uploaded when the lock ends, and texture levels go through GlTexture's m_stored,
 * LocksEnded and RestoreLevel so that system memory is released after the first upload and read
 * back for later locks. Every change or destruction first calls BeforeGlResourceChange, so the
 * device can finish pending work that reads the resource. Each upload makes the resource's context
 * current first, and a resource whose OpenGL name could not be made skips its uploads.
 */
#include "d3d/gl_resources.h"

#include <utility>

#include "d3d/format_info.h"
#include "d3d/gl_device.h"

namespace d3d {

// The cast is unchecked: the owner must be a GlDevice, or the call is undefined.
void BeforeGlResourceChange(DeviceBase* owner, const void* resource)
{
    // Every OpenGL resource is made by the OpenGL device.
    static_cast<GlDevice*>(owner)->BeforeResourceChange(resource);
}

GlTexture::GlTexture(DeviceBase* owner, std::shared_ptr<GlContext> context, const GlFormat& format, UINT width,
    UINT height, UINT levels, DWORD usage, D3DFORMAT d3dFormat, D3DPOOL pool)
    : MemoryTexture(owner, width, height, levels, usage, d3dFormat, pool, false)
    , m_context(std::move(context))
    , m_format(format)
    , m_stored(levels, false)
{
    // If the context cannot be made current, m_texture stays empty, and every later upload and
    // read-back checks it and does nothing.
    if (!m_context->MakeCurrent())
        return;
    const GlFunctions& gl = m_context->Gl();
    m_texture = GlName(m_context, GlKind::Texture);
    GL_CALL(gl, BindTexture(GL_TEXTURE_2D, m_texture.Get()));
    GL_CALL(gl, TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0));
    // Capping the mip chain at the given count keeps a texture with fewer levels complete. For
    // example, levels 1 gives a maximum level of 0, so sampling does not wait for levels that will
    // never be given.
    GL_CALL(gl, TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(levels) - 1));
    GL_CALL(gl, TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, m_format.swizzle[0]));
    GL_CALL(gl, TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, m_format.swizzle[1]));
    GL_CALL(gl, TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, m_format.swizzle[2]));
    GL_CALL(gl, TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, m_format.swizzle[3]));
}

// The cast fixes the key to the MemoryTexture base, so the device sees the same pointer here as in
// the other notifications of this texture.
GlTexture::~GlTexture() { BeforeGlResourceChange(Owner(), static_cast<const MemoryTexture*>(this)); }

void GlTexture::StoreUnfilledLevels()
{
    // m_allStored is only set once every level has been stored, so after a failed allocation the
    // next call tries again.
    if (m_allStored)
        return;
    for (UINT level = 0; level < m_stored.size(); ++level) {
        if (m_stored[level])
            continue;
        MemoryImage& image = LevelImage(level);
        // A level that is not held is allocated zeroed before upload; a held level is uploaded
        // with what it holds.
        if (!image.Held() && !image.Allocate(true))
            return;
        OnLevelChanged(level);
    }
    m_allStored = true;
}

// m_stored is set before the upload, so RestoreLevel reads this level back from the driver from
// now on.
void GlTexture::OnLevelChanged(UINT level)
{
    BeforeGlResourceChange(Owner(), static_cast<const MemoryTexture*>(this));
    if (!m_texture || !m_context->MakeCurrent())
        return;
    const GlFunctions& gl = m_context->Gl();
    const MemoryImage& image = Level(level);
    GLint lod = static_cast<GLint>(level);
    auto width = static_cast<GLsizei>(image.Width());
    auto height = static_cast<GLsizei>(image.Height());
    GL_CALL(gl, BindTexture(GL_TEXTURE_2D, m_texture.Get()));
    m_stored[level] = true;
    // A format of 0 marks a compressed level: its bytes go up as blocks, with the image's byte
    // size, and no layout.
    if (m_format.format == 0) {
        GL_CALL(gl,
            CompressedTexImage2D(GL_TEXTURE_2D, lod, m_format.internalFormat, width, height, 0,
                static_cast<GLsizei>(image.Size()), image.Bits()));
        DropUnlessLockedAgain(level);
        return;
    }
    // With the default alignment of 4, a row of three R5G6B5 pixels (6 bytes) would be read as 8
    // bytes, shifting every later row.
    GL_CALL(gl, PixelStorei(GL_UNPACK_ALIGNMENT, 1));
    GL_CALL(gl,
        TexImage2D(GL_TEXTURE_2D, lod, static_cast<GLint>(m_format.internalFormat), width, height, 0, m_format.format,
            m_format.type, image.Bits()));
    DropUnlessLockedAgain(level);
}

HRESULT GlTexture::FillLevel(UINT level, const void* rows, UINT pitch)
{
    if (level >= GetLevelCount() || !rows || LevelLocked(level))
        return D3DERR_INVALIDCALL;
    const MemoryImage& image = Level(level);
    // bytesPerPixel is 0 for block formats, and such levels already took the lock path above.
    const UINT bytesPerPixel = LayoutOf(image.Format()).bytesPerPixel;
    // Compressed levels, rows the driver cannot be told the length of and levels held in memory go
    // through a lock.
    if (m_format.format == 0 || bytesPerPixel == 0 || pitch % bytesPerPixel != 0 || image.Held())
        return MemoryTexture::FillLevel(level, rows, pitch);
    BeforeGlResourceChange(Owner(), static_cast<const MemoryTexture*>(this));
    if (!m_texture || !m_context->MakeCurrent())
        return D3DERR_INVALIDCALL;
    const GlFunctions& gl = m_context->Gl();
    GL_CALL(gl, BindTexture(GL_TEXTURE_2D, m_texture.Get()));
    GL_CALL(gl, PixelStorei(GL_UNPACK_ALIGNMENT, 1));
    // ROW_LENGTH is counted in pixels, so the pitch is divided. For example, a pitch of 1024 bytes
    // in a 4-byte format gives 256, letting a 200-pixel-wide level skip the padding at each row's
    // end.
    GL_CALL(gl, PixelStorei(GL_UNPACK_ROW_LENGTH, static_cast<GLint>(pitch / bytesPerPixel)));
    GL_CALL(gl,
        TexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), static_cast<GLint>(m_format.internalFormat),
            static_cast<GLsizei>(image.Width()), static_cast<GLsizei>(image.Height()), 0, m_format.format,
            m_format.type, rows));
    // Reset so that later uploads, which assume tightly packed rows, do not inherit this row
    // length.
    GL_CALL(gl, PixelStorei(GL_UNPACK_ROW_LENGTH, 0));
    m_stored[level] = true;
    // The rows go straight to the driver, and no memory copy is written.
    NoteLevelFilled(level);
    return D3D_OK;
}

void GlTexture::DropUnlessLockedAgain(UINT level)
{
    // The count has already been raised by the lock being ended. A count of 0 or 1 means only the
    // first filling lock has ended, so the copy is released; from the second lock on it is kept.
    if (LocksEnded(level) <= 1)
        DropLevel(level);
}

bool GlTexture::RestoreLevel(UINT level, MemoryImage& image, bool discard)
{
    // A lock that discards the pixels writes them all. Before the first filling lock has ended the
    // texture holds zeros, as a new copy does.
    if (discard)
        return image.Allocate(false);
    // While m_stored is false for the level, the driver holds nothing for it, so zeros stand in
    // for the pixels.
    if (LocksEnded(level) == 0 || !m_stored[level])
        return image.Allocate(true);
    if (!m_texture || !m_context->MakeCurrent() || !image.Allocate(false))
        return false;
    const GlFunctions& gl = m_context->Gl();
    GL_CALL(gl, BindTexture(GL_TEXTURE_2D, m_texture.Get()));
    if (m_format.format == 0) {
        GL_CALL(gl, GetCompressedTexImage(GL_TEXTURE_2D, static_cast<GLint>(level), image.Bits()));
    } else {
        // Packing alignment 1 writes rows tightly into the image, for the same reason as the
        // unpack alignment above.
        GL_CALL(gl, PixelStorei(GL_PACK_ALIGNMENT, 1));
        GL_CALL(
            gl, GetTexImage(GL_TEXTURE_2D, static_cast<GLint>(level), m_format.format, m_format.type, image.Bits()));
    }
    return true;
}

// Binds COPY_WRITE_BUFFER, so the array and element-array bindings used for drawing are left as
// they were.
void UploadBuffer(
    const GlContext& context, GLuint buffer, const BufferStore& store, UINT offset, UINT size, bool discard)
{
    const GlFunctions& gl = context.Gl();
    GL_CALL(gl, BindBuffer(GL_COPY_WRITE_BUFFER, buffer));
    if (discard) {
        // Replacing the store with a null data pointer gives the buffer new storage without
        // waiting on draws that still read the old one. The whole memory copy is then written: a
        // discard of 32 bytes at offset 16 in a 256-byte store uploads bytes 0 to 256.
        GL_CALL(gl, BufferData(GL_COPY_WRITE_BUFFER, store.Length(), nullptr, GL_DYNAMIC_DRAW));
        offset = 0;
        size = store.Length();
    }
    // A size of zero makes no call.
    if (size)
        GL_CALL(gl, BufferSubData(GL_COPY_WRITE_BUFFER, offset, size, store.Bytes() + offset));
}

}  // namespace d3d
