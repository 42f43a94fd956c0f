// The device layer's rendering device: presentation, the frame calls, render and texture-stage
// states, state blocks, resources and drawing from vertex and index buffers.
#pragma once

#include "d3d/ref_counted.h"
#include "d3d/resources.h"
#include "vantoru/d3d_types.h"

namespace d3d {

class Device : public RefCounted {
public:
    // D3D_OK, D3DERR_DEVICELOST (wait) or D3DERR_DEVICENOTRESET (reset now).
    virtual HRESULT TestCooperativeLevel() = 0;
    virtual HRESULT Reset(D3DPRESENT_PARAMETERS* parameters) = 0;
    virtual HRESULT Present(const RECT* source, const RECT* destination, HWND overrideWindow, const void* dirtyRegion)
        = 0;
    virtual HRESULT BeginScene() = 0;
    virtual HRESULT EndScene() = 0;
    // Clears the viewport, or the given rectangles within it.
    virtual HRESULT Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR colour, float z, DWORD stencil) = 0;
    virtual HRESULT GetDeviceCaps(D3DCAPS8* caps) = 0;
    // The device's one back buffer, readable through a read-only lock.
    virtual HRESULT GetBackBuffer(UINT index, Surface** surface) = 0;

    virtual HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) = 0;
    virtual HRESULT GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) = 0;
    virtual HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) = 0;
    virtual HRESULT GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD* value) = 0;
    virtual HRESULT SetViewport(const D3DVIEWPORT8* viewport) = 0;
    virtual HRESULT GetViewport(D3DVIEWPORT8* viewport) = 0;

    // Between begin and end, state changes are recorded into a block instead of being applied.
    virtual HRESULT BeginStateBlock() = 0;
    virtual HRESULT EndStateBlock(DWORD* handle) = 0;
    virtual HRESULT ApplyStateBlock(DWORD handle) = 0;
    virtual HRESULT DeleteStateBlock(DWORD handle) = 0;

    // levels 0 makes the whole chain down to 1x1.
    virtual HRESULT CreateTexture(
        UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool, Texture** texture)
        = 0;
    // A surface in system memory, lockable, never drawn.
    virtual HRESULT CreateImageSurface(UINT width, UINT height, D3DFORMAT format, Surface** surface) = 0;
    virtual HRESULT CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool, VertexBuffer** buffer) = 0;
    virtual HRESULT CreateIndexBuffer(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool, IndexBuffer** buffer)
        = 0;

    // The vertex format (D3DFVF_* bits) of the following draws.
    virtual HRESULT SetVertexShader(DWORD fvf) = 0;
    virtual HRESULT SetStreamSource(UINT stream, VertexBuffer* buffer, UINT stride) = 0;
    // Indices of the following indexed draws; index 0 means the vertex at baseVertex.
    virtual HRESULT SetIndices(IndexBuffer* buffer, UINT baseVertex) = 0;
    virtual HRESULT SetTexture(DWORD stage, Texture* texture) = 0;
    virtual HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitiveCount) = 0;
    virtual HRESULT DrawIndexedPrimitive(
        D3DPRIMITIVETYPE type, UINT minIndex, UINT vertexCount, UINT startIndex, UINT primitiveCount)
        = 0;
    virtual HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitiveCount, const void* vertices, UINT stride) = 0;
};

}  // namespace d3d
