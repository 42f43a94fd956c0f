// Resources whose contents live in system memory. Both back ends use them: the recording one as
// they are, the OpenGL one as the source it uploads from when a lock ends.
#pragma once

#include <vector>

#include "d3d/memory_image.h"
#include "d3d/resources.h"

namespace d3d {

class DeviceBase;

class MemoryTexture : public Texture {
public:
    // Levels not held get their pixels through RestoreLevel at their first lock.
    MemoryTexture(DeviceBase* owner, UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
        bool levelsHeld = true);

    DWORD GetLevelCount() override { return static_cast<DWORD>(m_levels.size()); }
    HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) override;
    HRESULT LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* area, DWORD flags) override;
    HRESULT UnlockRect(UINT level) override;
    void PreLoad() override { }
    // Through a lock that discards the level.
    HRESULT FillLevel(UINT level, const void* rows, UINT pitch) override;

    DeviceBase* Owner() const { return m_owner; }
    const MemoryImage& Level(UINT level) const { return m_levels[level].image; }
    // Whether the level's pixels are held in system memory now.
    bool HoldsLevel(UINT level) const { return level < m_levels.size() && m_levels[level].image.Held(); }

protected:
    ~MemoryTexture() override;
    // A level's contents changed through a lock.
    virtual void OnLevelChanged(UINT /*level*/) { }
    // A lock wants a level whose bytes were dropped: allocate them and bring back its pixels (not
    // needed when the lock discards them); false when they cannot be had.
    virtual bool RestoreLevel(UINT /*level*/, MemoryImage& /*image*/, bool /*discard*/) { return false; }
    MemoryImage& LevelImage(UINT level) { return m_levels[level].image; }
    // Frees the level's bytes; a later lock restores them.
    void DropLevel(UINT level) { m_levels[level].image.Drop(); }
    // The locks of the level that have ended.
    UINT LocksEnded(UINT level) const { return m_levels[level].locksEnded; }
    // Whether a lock of the level is open.
    bool LevelLocked(UINT level) const { return m_levels[level].locked; }
    // A level filled without a lock counts as filled by one that ended.
    void NoteLevelFilled(UINT level) { ++m_levels[level].locksEnded; }

private:
    struct LevelStore {
        MemoryImage image;
        bool locked = false;
        DWORD lockFlags = 0;
        UINT locksEnded = 0;
    };
    DeviceBase* m_owner;
    std::vector<LevelStore> m_levels;
    DWORD m_usage;
    D3DPOOL m_pool;
};

class MemorySurface : public Surface {
public:
    MemorySurface(DeviceBase* owner, D3DFORMAT format, UINT width, UINT height);

    HRESULT GetDesc(D3DSURFACE_DESC* desc) override;
    HRESULT LockRect(D3DLOCKED_RECT* locked, const RECT* area, DWORD flags) override;
    HRESULT UnlockRect() override;

protected:
    ~MemorySurface() override;
    // Brings the pixels up to date before a lock hands them out (the back buffer reads them back).
    virtual void Refresh(MemoryImage& /*image*/) { }

private:
    DeviceBase* m_owner;
    MemoryImage m_image;
    bool m_locked = false;
};

// The bytes of a vertex or index buffer and its one lock.
class BufferStore {
public:
    explicit BufferStore(UINT length)
        : m_bytes(length)
    {
    }
    UINT Length() const { return static_cast<UINT>(m_bytes.size()); }
    const BYTE* Bytes() const { return m_bytes.data(); }
    HRESULT Lock(UINT offset, UINT size, BYTE** data, DWORD flags);
    // The range and flags of the lock that ends; false when nothing was locked.
    bool Unlock(UINT* offset, UINT* size, DWORD* flags);

private:
    std::vector<BYTE> m_bytes;
    bool m_locked = false;
    UINT m_offset = 0;
    UINT m_size = 0;
    DWORD m_flags = 0;
};

// A vertex or index buffer whose bytes live in a BufferStore.
template <typename Interface> class MemoryBuffer : public Interface {
public:
    MemoryBuffer(DeviceBase* owner, UINT length, DWORD usage, D3DPOOL pool);

    HRESULT Lock(UINT offset, UINT size, BYTE** data, DWORD flags) override
    {
        return m_store.Lock(offset, size, data, flags);
    }
    HRESULT Unlock() override;

    DeviceBase* Owner() const { return m_owner; }
    const BufferStore& Store() const { return m_store; }

protected:
    ~MemoryBuffer() override;
    // Bytes offset..offset+size changed; discard means the rest need not be kept.
    virtual void OnChanged(UINT /*offset*/, UINT /*size*/, bool /*discard*/) { }
    DWORD Usage() const { return m_usage; }
    D3DPOOL Pool() const { return m_pool; }

private:
    DeviceBase* m_owner;
    BufferStore m_store;
    DWORD m_usage;
    D3DPOOL m_pool;
};

class MemoryVertexBuffer : public MemoryBuffer<VertexBuffer> {
public:
    MemoryVertexBuffer(DeviceBase* owner, UINT length, DWORD usage, DWORD fvf, D3DPOOL pool)
        : MemoryBuffer(owner, length, usage, pool)
        , m_fvf(fvf)
    {
    }
    HRESULT GetDesc(D3DVERTEXBUFFER_DESC* desc) override;

private:
    DWORD m_fvf;
};

class MemoryIndexBuffer : public MemoryBuffer<IndexBuffer> {
public:
    MemoryIndexBuffer(DeviceBase* owner, UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool)
        : MemoryBuffer(owner, length, usage, pool)
        , m_format(format)
    {
    }
    HRESULT GetDesc(D3DINDEXBUFFER_DESC* desc) override;
    D3DFORMAT Format() const { return m_format; }

private:
    D3DFORMAT m_format;
};

}  // namespace d3d
