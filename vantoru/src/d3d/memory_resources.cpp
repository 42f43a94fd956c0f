/*
 * Implements textures, surfaces and vertex and index buffers whose bytes sit in system memory.
 * Each resource takes a reference on its owning device and allows one open lock at a time.
 * Subclasses hook in through the virtuals: RestoreLevel refills dropped texture levels, and
 * OnLevelChanged or OnChanged hear of writes when a lock ends. Refresh updates a surface before it
 * is handed out. BufferStore keeps a buffer's bytes and remembers the locked range and flags until
 * Unlock reports them.
 */
#include "d3d/memory_resources.h"

#include <algorithm>
#include <cstring>

#include "d3d/device_base.h"
#include "d3d/format_info.h"

namespace d3d {

MemoryTexture::MemoryTexture(DeviceBase* owner, UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format,
    D3DPOOL pool, bool levelsHeld)
    : m_owner(owner)
    , m_usage(usage)
    , m_pool(pool)
{
    // The reference keeps the device alive as long as the texture.
    m_owner->AddRef();
    // Each level halves both sides but never goes below 1: four levels from 8x2 are 8x2, 4x1, 2x1
    // and 1x1.
    for (UINT i = 0; i < levels; ++i) {
        m_levels.push_back(LevelStore {MemoryImage(format, width, height, levelsHeld)});
        width = std::max(1u, width / 2);
        height = std::max(1u, height / 2);
    }
}

MemoryTexture::~MemoryTexture()
{
    // Unbind runs first, while this texture's reference still holds the owner.
    m_owner->Unbind(this);
    m_owner->Release();
}

HRESULT MemoryTexture::GetLevelDesc(UINT level, D3DSURFACE_DESC* desc)
{
    if (level >= m_levels.size() || !desc)
        return D3DERR_INVALIDCALL;
    const MemoryImage& image = m_levels[level].image;
    desc->Format = image.Format();
    desc->Type = D3DRTYPE_SURFACE;
    desc->Usage = m_usage;
    desc->Pool = m_pool;
    desc->Size = image.Size();
    desc->MultiSampleType = D3DMULTISAMPLE_NONE;
    desc->Width = image.Width();
    desc->Height = image.Height();
    return D3D_OK;
}

HRESULT MemoryTexture::LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* area, DWORD flags)
{
    // Only one lock may be open per level; a second lock before UnlockRect fails.
    if (level >= m_levels.size() || !locked || m_levels[level].locked)
        return D3DERR_INVALIDCALL;
    MemoryImage& image = m_levels[level].image;
    // A dropped level is brought back before the pointer is handed out. A discarding lock lets
    // RestoreLevel skip copying the old pixels.
    if (!image.Held() && !RestoreLevel(level, image, (flags & D3DLOCK_DISCARD) != 0))
        return D3DERR_INVALIDCALL;
    if (!image.Locate(area, locked))
        return D3DERR_INVALIDCALL;
    m_levels[level].locked = true;
    // The flags are kept so UnlockRect knows whether the lock could have written.
    m_levels[level].lockFlags = flags;
    return D3D_OK;
}

HRESULT MemoryTexture::UnlockRect(UINT level)
{
    if (level >= m_levels.size() || !m_levels[level].locked)
        return D3DERR_INVALIDCALL;
    m_levels[level].locked = false;
    ++m_levels[level].locksEnded;
    // A read-only lock ends without telling subclasses of a change.
    if (!(m_levels[level].lockFlags & D3DLOCK_READONLY))
        OnLevelChanged(level);
    return D3D_OK;
}

HRESULT MemoryTexture::FillLevel(UINT level, const void* rows, UINT pitch)
{
    if (level >= m_levels.size() || !rows)
        return D3DERR_INVALIDCALL;
    D3DLOCKED_RECT locked;
    // The discarding lock means a dropped level is allocated without restoring its old pixels.
    const HRESULT hr = LockRect(level, &locked, nullptr, D3DLOCK_DISCARD);
    if (FAILED(hr))
        return hr;
    const MemoryImage& image = m_levels[level].image;
    const UINT rowBytes = RowPitch(image.Format(), image.Width());
    const auto* from = static_cast<const BYTE*>(rows);
    auto* to = static_cast<BYTE*>(locked.pBits);
    // Each row copies at most the smaller of the image's row size and the caller's pitch, so a
    // narrow source pitch leaves the rest of the row as it was.
    for (UINT row = 0; row < RowCount(image.Format(), image.Height()); ++row)
        std::memcpy(to + static_cast<std::size_t>(locked.Pitch) * row, from + static_cast<std::size_t>(pitch) * row,
            std::min(rowBytes, pitch));
    // Ending through UnlockRect counts the lock and reports the level as changed.
    return UnlockRect(level);
}

MemorySurface::MemorySurface(DeviceBase* owner, D3DFORMAT format, UINT width, UINT height)
    : m_owner(owner)
    , m_image(format, width, height)
{
    m_owner->AddRef();
}

MemorySurface::~MemorySurface() { m_owner->Release(); }

HRESULT MemorySurface::GetDesc(D3DSURFACE_DESC* desc)
{
    if (!desc)
        return D3DERR_INVALIDCALL;
    desc->Format = m_image.Format();
    desc->Type = D3DRTYPE_SURFACE;
    desc->Usage = 0;
    desc->Pool = D3DPOOL_SYSTEMMEM;
    desc->Size = m_image.Size();
    desc->MultiSampleType = D3DMULTISAMPLE_NONE;
    desc->Width = m_image.Width();
    desc->Height = m_image.Height();
    return D3D_OK;
}

HRESULT MemorySurface::LockRect(D3DLOCKED_RECT* locked, const RECT* area, DWORD /*flags*/)
{
    if (!locked || m_locked)
        return D3DERR_INVALIDCALL;
    // The pixels are refreshed at every lock, so each lock sees the current source.
    Refresh(m_image);
    if (!m_image.Locate(area, locked))
        return D3DERR_INVALIDCALL;
    m_locked = true;
    return D3D_OK;
}

HRESULT MemorySurface::UnlockRect()
{
    if (!m_locked)
        return D3DERR_INVALIDCALL;
    m_locked = false;
    return D3D_OK;
}

HRESULT BufferStore::Lock(UINT offset, UINT size, BYTE** data, DWORD flags)
{
    if (!data || m_locked || offset > m_bytes.size())
        return D3DERR_INVALIDCALL;
    // A size of zero locks the rest: with 100 bytes, offset 40 and size 0 lock 60 bytes, while
    // size 70 fails.
    if (size == 0)
        size = static_cast<UINT>(m_bytes.size()) - offset;
    if (size > m_bytes.size() - offset)
        return D3DERR_INVALIDCALL;
    m_locked = true;
    m_offset = offset;
    m_size = size;
    m_flags = flags;
    *data = m_bytes.data() + offset;
    return D3D_OK;
}

bool BufferStore::Unlock(UINT* offset, UINT* size, DWORD* flags)
{
    if (!m_locked)
        return false;
    m_locked = false;
    *offset = m_offset;
    *size = m_size;
    *flags = m_flags;
    return true;
}

template <typename Interface>
MemoryBuffer<Interface>::MemoryBuffer(DeviceBase* owner, UINT length, DWORD usage, D3DPOOL pool)
    : m_owner(owner)
    , m_store(length)
    , m_usage(usage)
    , m_pool(pool)
{
    m_owner->AddRef();
}

template <typename Interface> MemoryBuffer<Interface>::~MemoryBuffer()
{
    m_owner->Unbind(this);
    m_owner->Release();
}

template <typename Interface> HRESULT MemoryBuffer<Interface>::Unlock()
{
    UINT offset = 0, size = 0;
    DWORD flags = 0;
    if (!m_store.Unlock(&offset, &size, &flags))
        return D3DERR_INVALIDCALL;
    // Only writable locks report their range. The discard flag tells the subclass that bytes
    // outside the range need not be kept.
    if (!(flags & D3DLOCK_READONLY))
        OnChanged(offset, size, (flags & D3DLOCK_DISCARD) != 0);
    return D3D_OK;
}

// The member functions are defined here, so both buffer kinds are instantiated in this file.
template class MemoryBuffer<VertexBuffer>;
template class MemoryBuffer<IndexBuffer>;

HRESULT MemoryVertexBuffer::GetDesc(D3DVERTEXBUFFER_DESC* desc)
{
    if (!desc)
        return D3DERR_INVALIDCALL;
    *desc = D3DVERTEXBUFFER_DESC {D3DFMT_VERTEXDATA, D3DRTYPE_VERTEXBUFFER, Usage(), Pool(), Store().Length(), m_fvf};
    return D3D_OK;
}

HRESULT MemoryIndexBuffer::GetDesc(D3DINDEXBUFFER_DESC* desc)
{
    if (!desc)
        return D3DERR_INVALIDCALL;
    *desc = D3DINDEXBUFFER_DESC {m_format, D3DRTYPE_INDEXBUFFER, Usage(), Pool(), Store().Length()};
    return D3D_OK;
}

}  // namespace d3d
