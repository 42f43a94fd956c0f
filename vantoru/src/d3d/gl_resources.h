// The OpenGL back end's resources: the memory copy of the shared resources, uploaded to an
// OpenGL object whenever a lock ends. A texture drops its memory copy after the upload until it
// is locked a second time (the first lock fills it): most are never locked again, and the copy
// would double their memory. A later lock reads the pixels back, and the copy is kept from then.
#pragma once

#include <memory>
#include <vector>

#include "d3d/gl_context.h"
#include "d3d/gl_formats.h"
#include "d3d/memory_resources.h"

namespace d3d {

// Tells the OpenGL device that made a resource that it is about to change or go, so that depth writes
// still owed from draws that read it are made first.
void BeforeGlResourceChange(DeviceBase* owner, const void* resource);

// Writes bytes of a buffer's memory copy into its OpenGL buffer.
void UploadBuffer(
    const GlContext& context, GLuint buffer, const BufferStore& store, UINT offset, UINT size, bool discard);

class GlTexture : public MemoryTexture {
public:
    GlTexture(DeviceBase* owner, std::shared_ptr<GlContext> context, const GlFormat& format, UINT width, UINT height,
        UINT levels, DWORD usage, D3DFORMAT d3dFormat, D3DPOOL pool);
    GLuint Name() const { return m_texture.Get(); }
    // Gives the driver the levels that no lock has filled yet, as zeros, so that drawing sees them.
    void StoreUnfilledLevels();
    // A level not held in system memory goes to the driver straight from the rows, with no copy kept.
    HRESULT FillLevel(UINT level, const void* rows, UINT pitch) override;

protected:
    ~GlTexture() override;
    void OnLevelChanged(UINT level) override;
    bool RestoreLevel(UINT level, MemoryImage& image, bool discard) override;

private:
    void DropUnlessLockedAgain(UINT level);

    std::shared_ptr<GlContext> m_context;
    GlFormat m_format;
    GlName m_texture;
    // The levels the driver holds: each gets its storage when its first filling lock ends, so that a
    // texture filled at once is never stored as zeros first.
    std::vector<bool> m_stored;
    bool m_allStored = false;
};

// A vertex or index buffer with its OpenGL buffer.
template <typename MemoryBase> class GlBuffer : public MemoryBase {
public:
    template <typename... Args>
    GlBuffer(DeviceBase* owner, std::shared_ptr<GlContext> context, UINT length, Args... args)
        : MemoryBase(owner, length, args...)
        , m_context(std::move(context))
    {
        if (!m_context->MakeCurrent())
            return;
        m_buffer = GlName(m_context, GlKind::Buffer);
        UploadBuffer(*m_context, m_buffer.Get(), this->Store(), 0, length, true);
    }
    GLuint Name() const { return m_buffer.Get(); }

protected:
    ~GlBuffer() override { BeforeGlResourceChange(this->Owner(), this); }
    void OnChanged(UINT offset, UINT size, bool discard) override
    {
        BeforeGlResourceChange(this->Owner(), this);
        if (m_buffer && m_context->MakeCurrent())
            UploadBuffer(*m_context, m_buffer.Get(), this->Store(), offset, size, discard);
    }

private:
    std::shared_ptr<GlContext> m_context;
    GlName m_buffer;
};

using GlVertexBuffer = GlBuffer<MemoryVertexBuffer>;
using GlIndexBuffer = GlBuffer<MemoryIndexBuffer>;

}  // namespace d3d
