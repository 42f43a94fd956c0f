// The OpenGL back end's device. When the window's own framebuffer is double-buffered and has the back
// buffer's size and enough depth and stencil bits, the device draws straight into it, and Present only marks the frame
// for swapping: the swap happens when the next frame starts drawing, so a presented frame still reads
// back (screenshots are taken after Present). Otherwise (scaled full screen, a window of another size,
// a single-buffered one) the back buffer is a framebuffer of its own (colour and depth) that Present
// scales into the window, keeping its shape, unless nobody can see the window. Every draw applies the device state
// (depth, blend, culling, viewport) and the stage program's settings, and draws from the bound buffers.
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
    // Whether the window's own framebuffer can be the back buffer of the current parameters.
    bool CanDrawIntoWindow() const;
    // The framebuffer the device draws into: 0 for the window's own.
    GLuint DrawTarget() const { return m_direct ? 0 : m_framebuffer.Get(); }
    // Swaps a presented frame to the window before the back buffer is drawn again.
    void SwapPresentedFrame();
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
    bool m_direct = false;       // the back buffer is the window's own framebuffer
    bool m_swapPending = false;  // a frame was presented into it and is not yet swapped
    bool m_swappedOnce = false;  // a frame has reached the window
    int m_windowDepthBits = 0;   // of the window's own framebuffer
    int m_windowStencilBits = 0;
    int m_windowDoubleBuffered = 0;  // the window's own framebuffer has a back buffer to swap
    bool m_windowShown = true;       // the window can be seen (not the offscreen video driver's)
};

}  // namespace d3d
