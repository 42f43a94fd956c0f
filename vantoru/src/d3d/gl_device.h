// The OpenGL back end's device. When the window's own framebuffer is double-buffered and has the back
// buffer's size and enough depth and stencil bits, the device draws straight into it, and Present only
// marks the frame for swapping: the swap happens when the next frame starts drawing, so a presented frame
// still reads back (screenshots are taken after Present); the first frame is swapped at once. Otherwise
// (scaled full screen, a window of another size, a single-buffered one) the back buffer is a framebuffer
// of its own (colour and depth) that Present scales into the window, keeping its shape, unless nobody can
// see the window. Every draw applies the device state (depth, blend, culling, viewport) and the stage
// program's settings, and draws from the bound buffers.
// A draw whose every fragment passes the depth test, as the depths the buffer may hold show, is drawn
// without the test; its depth writes are owed, and made (depth only) before a later draw's test needs
// them or anything they were drawn from changes. A whole clear of the depth buffer forgives them.
#pragma once

#include <memory>
#include <vector>

#include "d3d/depth_bounds.h"
#include "d3d/device_base.h"
#include "d3d/gl_context.h"
#include "d3d/gl_stage_program.h"

namespace d3d {

// The OpenGL comparison of a Direct3D one.
GLenum GlComparison(DWORD function);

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
    // A buffer or texture is about to change or go: owed depth writes drawn from it are made first.
    void BeforeResourceChange(const void* resource);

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
    // One draw as OpenGL issues it, from an array or through indices.
    struct GlDraw {
        GLenum mode = GL_TRIANGLES;
        GLuint vertexBuffer = 0;
        UINT stride = 0;
        DWORD fvf = 0;
        GLint first = 0;         // of an array draw
        GLsizei count = 0;       // vertices, or indices
        GLuint indexBuffer = 0;  // 0: an array draw
        GLenum indexType = GL_UNSIGNED_SHORT;
        std::size_t indexOffset = 0;
        GLint baseVertex = 0;
        const void* resources[3] = {};  // the vertex and index buffers and the texture it is drawn from
    };
    // The state that decides a draw's fragments and where they go, but for blending and depth.
    struct DrawState {
        StageSettings stage;
        GLuint texture = 0;
        GLint minFilter = GL_NEAREST, magFilter = GL_NEAREST, wrapS = GL_REPEAT, wrapT = GL_REPEAT;
        DWORD cull = D3DCULL_CCW;
        D3DVIEWPORT8 viewport {};
    };
    struct OwedDepth {
        GlDraw draw;
        DrawState state;
    };

    // Swaps a presented frame to the window before the back buffer is drawn again.
    void SwapPresentedFrame();
    // Puts the window in the parameters' screen mode, full screen or not, and sets the swap interval.
    void ApplyWindowMode();
    // Applies the screen mode a new device left to its first frame.
    void ApplyOwedWindowMode();
    // A draw of count vertices or indices from the bound stream, and the stream's vertices from first on.
    GlDraw StreamDraw(D3DPRIMITIVETYPE type, UINT count) const;
    const BYTE* StreamVertices(UINT first) const;
    // Applies the device state and draws; vertices are the ones the draw reads, for their depths.
    void Draw(const GlDraw& draw, const BYTE* vertices, UINT vertexCount);
    DrawState CurrentDrawState();
    void ApplyDrawState(const DrawState& state);
    void Issue(const GlDraw& draw);
    void BindVertices(GLuint buffer, UINT stride, DWORD fvf);
    void ApplyViewportScissor(const D3DVIEWPORT8& viewport);
    // Sets the depth test for a draw whose fragments' depths lie between low and high (unknown unless
    // ranged), and keeps account of what the buffer may hold and what is owed.
    void ApplyDepth(const GlDraw& draw, const DrawState& state, bool ranged, float low, float high);
    // Makes the owed depth writes, in their order, without touching the colours.
    void SettleOwedDepth();
    // The depth buffer is about to be cleared to z in the rectangles (null: the viewport).
    void OnDepthCleared(DWORD count, const D3DRECT* rects, float z);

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
    bool m_direct = false;          // the back buffer is the window's own framebuffer
    bool m_swapPending = false;     // a frame was presented into it and is not yet swapped
    bool m_swappedOnce = false;     // a frame has reached the window
    bool m_windowModeOwed = false;  // made without putting the window in its screen mode yet
    int m_windowDepthBits = 0;      // of the window's own framebuffer
    int m_windowStencilBits = 0;
    int m_windowDoubleBuffered = 0;      // the window's own framebuffer has a back buffer to swap
    bool m_windowShown = true;           // the window can be seen (not the offscreen video driver's)
    DepthBounds m_depthBounds;           // what the depth buffer may hold
    std::vector<OwedDepth> m_owedDepth;  // depth writes left out, in draw order
};

}  // namespace d3d
