// The device layer's resources: textures with their levels, image surfaces and the back buffer,
// vertex and index buffers. Each holds a reference on the device that made it.
#pragma once

#include "d3d/ref_counted.h"
#include "vantoru/d3d_types.h"

namespace d3d {

class Surface : public RefCounted {
public:
    virtual HRESULT GetDesc(D3DSURFACE_DESC* desc) = 0;
    // The area (null: all) as a pointer and a row pitch; D3DLOCK_READONLY leaves the surface unchanged.
    virtual HRESULT LockRect(D3DLOCKED_RECT* locked, const RECT* area, DWORD flags) = 0;
    virtual HRESULT UnlockRect() = 0;
};

class Texture : public RefCounted {
public:
    virtual DWORD GetLevelCount() = 0;
    virtual HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) = 0;
    virtual HRESULT LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* area, DWORD flags) = 0;
    virtual HRESULT UnlockRect(UINT level) = 0;
    // Makes the texture ready for drawing now rather than at its first use.
    virtual void PreLoad() = 0;
    // Fills the whole level with rows of its format, pitch bytes apart, as writing them through a lock of
    // all of it would; a device that keeps the pixels itself takes them straight from the rows.
    virtual HRESULT FillLevel(UINT level, const void* rows, UINT pitch) = 0;
};

class VertexBuffer : public RefCounted {
public:
    virtual HRESULT GetDesc(D3DVERTEXBUFFER_DESC* desc) = 0;
    // Size 0 locks from offset to the end.
    virtual HRESULT Lock(UINT offset, UINT size, BYTE** data, DWORD flags) = 0;
    virtual HRESULT Unlock() = 0;
};

class IndexBuffer : public RefCounted {
public:
    virtual HRESULT GetDesc(D3DINDEXBUFFER_DESC* desc) = 0;
    virtual HRESULT Lock(UINT offset, UINT size, BYTE** data, DWORD flags) = 0;
    virtual HRESULT Unlock() = 0;
};

}  // namespace d3d
