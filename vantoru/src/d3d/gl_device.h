// The OpenGL back end's device. Its back buffer is a framebuffer of its own (colour and depth), so
// the picture stays after Present and reads back at any time; Present scales it into the window,
// keeping its shape. Every draw applies the device state (depth, blend, culling, viewport) and the
// stage program's settings, and draws from the bound buffers.
#pragma once

#include <memory>

#include "d3d/device_base.h"
#include "d3d/gl_context.h"
#include "d3d/gl_stage_program.h"

namespace d3d {

class GlDevice : public DeviceBase {
public:
    // Builds the program and the back buffer; null with the reason when OpenGL refuses.
    static GlDevice* Create(std::shared_ptr<GlContext> context, HWND window, const D3DPRESENT_PARAMETERS& parameters,
        const D3DCAPS8& caps, std::string* why);

    HRESULT TestCooperativeLevel() override;
    HRESULT Reset(D3DPRESENT_PARAMETERS* parameters) override;
    HRESULT Present(const RECT* source, const RECT* destination, HWND overrideWindow, const void* dirtyRegion) override;
    HRESULT Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR colour, float z, DWORD stencil) override;
    HRESULT GetBackBuffer(UINT index, Surface** surface) override;
    HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitiveCount) override;
    HRESULT DrawIndexedPrimitive(
        D3DPRIMITIVETYPE type, UINT minIndex, UINT vertexCount, UINT startIndex, UINT primitiveCount) override;
    HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitiveCount, const void* vertices, UINT stride) override;

    // Reads the back buffer, top row first, converted to the back buffer's format.
    void ReadBackBuffer(MemoryImage& image);

protected:
    ~GlDevice() override;
    bool CanHoldTexture(D3DFORMAT format) const override;
    MemoryTexture* MakeTexture(
        UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool) override;
    MemoryVertexBuffer* MakeVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool) override;
    MemoryIndexBuffer* MakeIndexBuffer(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool) override;

private:
    GlDevice(
        std::shared_ptr<GlContext> context, HWND window, const D3DPRESENT_PARAMETERS& parameters, const D3DCAPS8& caps);
    bool Ready() const { return m_context->Alive() && m_context->MakeCurrent(); }
    bool BuildBackBuffer(std::string* why);
    void ApplyWindowMode();
    // Applies the device state to OpenGL before a draw.
    void PrepareDraw();
    void BindVertices(GLuint buffer, UINT stride, std::size_t offset);
    void ApplyViewportScissor();

    std::shared_ptr<GlContext> m_context;
    HWND m_window;
    GlStageProgram m_program;
    GlName m_framebuffer;
    GlName m_colour;
    GlName m_depth;
    GlName m_vertexArray;
    GlName m_sampler;
    GlName m_streamBuffer;  // vertices of draws from memory
    bool m_hasDepth = false;
    bool m_hasStencil = false;
};

}  // namespace d3d
