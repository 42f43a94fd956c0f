/*
 * Implements the device over an OpenGL context. The device draws straight into the window's own
 * framebuffer when the sizes and depth bits allow; otherwise it draws into an offscreen
 * framebuffer that Present scales onto the window. It converts the Direct3D enums for primitives,
 * blending, comparison, addressing and filtering. A draw starts in DrawPrimitive or one of its
 * variants, which check the stream and build a GlDraw. Draw then settles owed work and applies
 * depth, texture, sampler, culling and blend state, and Issue binds the vertices and calls OpenGL.
 * A window-mode switch and a frame swap can both be owed, and the next Clear, Draw or Present
 * settles them.
 */
#include "d3d/gl_device.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "d3d/format_info.h"
#include "d3d/gl_formats.h"
#include "d3d/gl_resources.h"
#include "d3d/present_area.h"
#include "plat/window.h"

namespace d3d {
namespace {

GLenum PrimitiveMode(D3DPRIMITIVETYPE type)
{
    switch (type) {
    case D3DPT_POINTLIST: return GL_POINTS;
    case D3DPT_LINELIST: return GL_LINES;
    case D3DPT_LINESTRIP: return GL_LINE_STRIP;
    case D3DPT_TRIANGLELIST: return GL_TRIANGLES;
    case D3DPT_TRIANGLESTRIP: return GL_TRIANGLE_STRIP;
    // Every other value is drawn as a triangle fan. The draw paths here reject types that
    // VertexCountOf does not know before this is reached.
    default: return GL_TRIANGLE_FAN;
    }
}

GLenum BlendFactor(DWORD blend)
{
    switch (blend) {
    case D3DBLEND_ZERO: return GL_ZERO;
    case D3DBLEND_SRCCOLOR: return GL_SRC_COLOR;
    case D3DBLEND_INVSRCCOLOR: return GL_ONE_MINUS_SRC_COLOR;
    case D3DBLEND_SRCALPHA: return GL_SRC_ALPHA;
    case D3DBLEND_INVSRCALPHA: return GL_ONE_MINUS_SRC_ALPHA;
    case D3DBLEND_DESTALPHA: return GL_DST_ALPHA;
    case D3DBLEND_INVDESTALPHA: return GL_ONE_MINUS_DST_ALPHA;
    case D3DBLEND_DESTCOLOR: return GL_DST_COLOR;
    case D3DBLEND_INVDESTCOLOR: return GL_ONE_MINUS_DST_COLOR;
    case D3DBLEND_SRCALPHASAT: return GL_SRC_ALPHA_SATURATE;
    // D3DBLEND_ONE and every unlisted factor map to GL_ONE.
    default: return GL_ONE;
    }
}

GLenum BlendEquation(DWORD op)
{
    switch (op) {
    case D3DBLENDOP_SUBTRACT: return GL_FUNC_SUBTRACT;
    case D3DBLENDOP_REVSUBTRACT: return GL_FUNC_REVERSE_SUBTRACT;
    case D3DBLENDOP_MIN: return GL_MIN;
    case D3DBLENDOP_MAX: return GL_MAX;
    // Add is also the fallback for any unlisted operation.
    default: return GL_FUNC_ADD;
    }
}

}  // namespace

GLenum GlComparison(DWORD function)
{
    switch (function) {
    case D3DCMP_NEVER: return GL_NEVER;
    case D3DCMP_LESS: return GL_LESS;
    case D3DCMP_EQUAL: return GL_EQUAL;
    case D3DCMP_LESSEQUAL: return GL_LEQUAL;
    case D3DCMP_GREATER: return GL_GREATER;
    case D3DCMP_NOTEQUAL: return GL_NOTEQUAL;
    case D3DCMP_GREATEREQUAL: return GL_GEQUAL;
    // D3DCMP_ALWAYS and any unlisted value map to GL_ALWAYS.
    default: return GL_ALWAYS;
    }
}

namespace {

GLint Wrap(DWORD address)
{
    switch (address) {
    case D3DTADDRESS_MIRROR: return GL_MIRRORED_REPEAT;
    case D3DTADDRESS_CLAMP: return GL_CLAMP_TO_EDGE;
    case 4:  // border
        return GL_CLAMP_TO_BORDER;
    // Wrap and every unlisted mode repeat.
    default: return GL_REPEAT;
    }
}

// Linear, anisotropic and every value from 4 up count as smooth; the rest sample the nearest
// texel.
bool Smooth(DWORD filter) { return filter == D3DTEXF_LINEAR || filter == D3DTEXF_ANISOTROPIC || filter >= 4; }

// Combines the minifying and mip filters into one OpenGL filter. With no mip filter the texture's
// levels are not used, point picks the nearest level, and anything else blends two levels. For
// example, a linear minifying filter with a point mip filter gives GL_LINEAR_MIPMAP_NEAREST.
GLint MinifyFilter(DWORD minFilter, DWORD mipFilter)
{
    bool smooth = Smooth(minFilter);
    if (mipFilter == D3DTEXF_NONE)
        return smooth ? GL_LINEAR : GL_NEAREST;
    if (mipFilter == D3DTEXF_POINT)
        return smooth ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
    return smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
}

// The back buffer as the device last drew it.
class GlBackBuffer : public MemorySurface {
public:
    GlBackBuffer(GlDevice* device, const D3DPRESENT_PARAMETERS& p)
        : MemorySurface(device, p.BackBufferFormat, p.BackBufferWidth, p.BackBufferHeight)
        , m_device(device)
    {
    }

protected:
    // Fills the image through ReadBackBuffer, which converts the back buffer's pixels into the
    // image's format.
    void Refresh(MemoryImage& image) override { m_device->ReadBackBuffer(image); }

private:
    GlDevice* m_device;
};

}  // namespace

// One vertex array and one sampler are made and bound for the device's lifetime; each draw changes
// the sampler's parameters rather than binding another. The stream buffer holds the vertices of
// DrawPrimitiveUP.
GlDevice::GlDevice(
    std::shared_ptr<GlContext> context, HWND window, const D3DPRESENT_PARAMETERS& parameters, const D3DCAPS8& caps)
    : DeviceBase(parameters, caps)
    , m_context(std::move(context))
    , m_window(window)
{
    const GlFunctions& gl = m_context->Gl();
    m_vertexArray = GlName(m_context, GlKind::VertexArray);
    GL_CALL(gl, BindVertexArray(m_vertexArray.Get()));
    m_sampler = GlName(m_context, GlKind::Sampler);
    GL_CALL(gl, BindSampler(0, m_sampler.Get()));
    m_streamBuffer = GlName(m_context, GlKind::Buffer);
    // Counter-clockwise front faces are what the culling in ApplyDrawState assumes.
    GL_CALL(gl, FrontFace(GL_CCW));
}

GlDevice* GlDevice::Create(std::shared_ptr<GlContext> context, HWND window, const D3DPRESENT_PARAMETERS& parameters,
    const D3DCAPS8& caps, std::string* why)
{
    // Construction itself cannot fail. The steps that can fail come after it, and a failure
    // releases the half-made device through its reference count.
    auto* device = new GlDevice(std::move(context), window, parameters, caps);
    // The window's own depth, stencil and double-buffering are read once here; CanDrawIntoWindow
    // compares them with each requested mode.
    SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &device->m_windowDepthBits);
    SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &device->m_windowStencilBits);
    SDL_GL_GetAttribute(SDL_GL_DOUBLEBUFFER, &device->m_windowDoubleBuffered);
    const char* videoDriver = SDL_GetCurrentVideoDriver();
    // With the offscreen video driver nothing is shown, so Present skips the scale and swap there.
    // A null driver name counts as shown.
    device->m_windowShown = !videoDriver || std::strcmp(videoDriver, "offscreen") != 0;
    // Errors left over from setup are drained, so the program and back-buffer builds start with a
    // clean error state.
    while (device->m_context->Gl().GetError() != GL_NO_ERROR) { }
    if (!device->m_program.Build(device->m_context, why) || !device->BuildBackBuffer(why)) {
        device->Release();
        return nullptr;
    }
    // The window takes the device's screen mode with the first frame drawn, or with a mode change that
    // comes first: a program that makes its device full screen and then changes to a window before drawing
    // anything never switches the window twice, each switch waiting for the window system.
    device->m_windowModeOwed = true;
    return device;
}

// The names are freed while the context is still alive, and only then is the context destroyed.
// After that, any resource still holding a GlName frees nothing in OpenGL.
GlDevice::~GlDevice()
{
    m_streamBuffer.Reset();
    m_sampler.Reset();
    m_vertexArray.Reset();
    m_depth.Reset();
    m_colour.Reset();
    m_framebuffer.Reset();
    m_program.Release();
    m_context->Destroy();
}

// Drawing straight into the window needs a windowed, double-buffered mode and a drawable exactly
// the back buffer's size. With an automatic depth buffer, the window must also have at least as
// many depth and stencil bits as the format: D24S8 needs 24 depth bits and 8 stencil bits.
bool GlDevice::CanDrawIntoWindow() const
{
    const D3DPRESENT_PARAMETERS& p = Parameters();
    // A single-buffered window's framebuffer is its front: every flush or finish of a frame drawn
    // into it makes the driver copy the whole frame out.
    if (!p.Windowed || !m_windowDoubleBuffered)
        return false;
    int drawableWidth = 0, drawableHeight = 0;
    SDL_GL_GetDrawableSize(m_context->Window(), &drawableWidth, &drawableHeight);
    if (drawableWidth != static_cast<int>(p.BackBufferWidth) || drawableHeight != static_cast<int>(p.BackBufferHeight))
        return false;
    // Without an automatic depth buffer, the window's depth bits do not matter.
    if (!p.EnableAutoDepthStencil)
        return true;
    return m_windowDepthBits >= static_cast<int>(DepthBitsOf(p.AutoDepthStencilFormat))
        && m_windowStencilBits >= static_cast<int>(StencilBitsOf(p.AutoDepthStencilFormat));
}

// Chooses direct drawing when it can. Otherwise it builds a framebuffer with an RGBA8 colour
// renderbuffer and an optional depth renderbuffer. The new objects replace the old ones only once
// the framebuffer is complete, so a failure leaves the previous back buffer in place.
bool GlDevice::BuildBackBuffer(std::string* why)
{
    // What the old buffer owes goes into it; the new one may hold anything.
    SettleOwedDepth();
    m_depthBounds.Forget();
    const D3DPRESENT_PARAMETERS& p = Parameters();
    const GlFunctions& gl = m_context->Gl();
    // In direct mode the offscreen objects are freed and framebuffer 0 is bound. The depth and
    // stencil flags follow the requested format, since CanDrawIntoWindow has checked that the
    // window has enough bits.
    if (CanDrawIntoWindow()) {
        GL_CALL(gl, BindFramebuffer(GL_FRAMEBUFFER, 0));
        m_depth.Reset();
        m_colour.Reset();
        m_framebuffer.Reset();
        m_direct = true;
        m_hasDepth = p.EnableAutoDepthStencil != 0;
        m_hasStencil = m_hasDepth && StencilBitsOf(p.AutoDepthStencilFormat) > 0;
        return true;
    }
    // A zero size becomes 1 so that the renderbuffers get storage.
    auto width = static_cast<GLsizei>(std::max(1u, p.BackBufferWidth));
    auto height = static_cast<GLsizei>(std::max(1u, p.BackBufferHeight));

    GlName framebuffer(m_context, GlKind::Framebuffer);
    GlName colour(m_context, GlKind::Renderbuffer);
    GlName depth;
    GL_CALL(gl, BindFramebuffer(GL_FRAMEBUFFER, framebuffer.Get()));
    GL_CALL(gl, BindRenderbuffer(GL_RENDERBUFFER, colour.Get()));
    GL_CALL(gl, RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height));
    GL_CALL(gl, FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour.Get()));
    bool hasDepth = p.EnableAutoDepthStencil != 0;
    bool hasStencil = hasDepth && StencilBitsOf(p.AutoDepthStencilFormat) > 0;
    if (hasDepth) {
        // D16 gets 16-bit depth, and every other depth format gets 24 bits, packed with 8 stencil
        // bits when the format has any stencil. So D15S1 becomes GL_DEPTH24_STENCIL8 and D32
        // becomes GL_DEPTH_COMPONENT24.
        GLenum format = p.AutoDepthStencilFormat == D3DFMT_D16 ? GL_DEPTH_COMPONENT16
            : hasStencil                                       ? GL_DEPTH24_STENCIL8
                                                               : GL_DEPTH_COMPONENT24;
        depth = GlName(m_context, GlKind::Renderbuffer);
        GL_CALL(gl, BindRenderbuffer(GL_RENDERBUFFER, depth.Get()));
        GL_CALL(gl, RenderbufferStorage(GL_RENDERBUFFER, format, width, height));
        GL_CALL(gl,
            FramebufferRenderbuffer(GL_FRAMEBUFFER, hasStencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                GL_RENDERBUFFER, depth.Get()));
    }
    // On failure the local names are deleted as they go out of scope, and the framebuffer that
    // DrawTarget names is bound again.
    if (gl.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        *why = "the back buffer is incomplete";
        GL_CALL(gl, BindFramebuffer(GL_FRAMEBUFFER, DrawTarget()));
        return false;
    }
    m_direct = false;
    // An offscreen back buffer presents by blit and swap in Present, so no swap from direct mode
    // stays owed.
    m_swapPending = false;
    m_framebuffer = std::move(framebuffer);
    m_colour = std::move(colour);
    m_depth = std::move(depth);
    m_hasDepth = hasDepth;
    m_hasStencil = hasStencil;
    return true;
}

void GlDevice::ApplyOwedWindowMode()
{
    if (m_windowModeOwed)
        ApplyWindowMode();
}

// The owed flag is cleared before the switch, so a switch made here is not repeated by
// ApplyOwedWindowMode.
void GlDevice::ApplyWindowMode()
{
    m_windowModeOwed = false;
    const D3DPRESENT_PARAMETERS& p = Parameters();
    plat::SetAppWindowFullscreen(m_window, !p.Windowed);
    // A window presents at once; full screen waits for the display unless told otherwise.
    bool wait = !p.Windowed && p.FullScreen_PresentationInterval != D3DPRESENT_INTERVAL_IMMEDIATE;
    SDL_GL_SetSwapInterval(wait ? 1 : 0);
}

// Asks GlFormatOf, with the context's S3TC support, the same question MakeTexture asks.
bool GlDevice::CanHoldTexture(D3DFORMAT format) const
{
    GlFormat f;
    return GlFormatOf(format, m_context->HasS3tc(), &f);
}

MemoryTexture* GlDevice::MakeTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool)
{
    GlFormat f;
    // Gives null when the device is not ready or GlFormatOf refuses the format.
    if (!Ready() || !GlFormatOf(format, m_context->HasS3tc(), &f))
        return nullptr;
    return new GlTexture(this, m_context, f, width, height, levels, usage, format, pool);
}

MemoryVertexBuffer* GlDevice::MakeVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool)
{
    return Ready() ? new GlVertexBuffer(this, m_context, length, usage, fvf, pool) : nullptr;
}

MemoryIndexBuffer* GlDevice::MakeIndexBuffer(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool)
{
    return Ready() ? new GlIndexBuffer(this, m_context, length, usage, format, pool) : nullptr;
}

// The device counts as lost once its context has been destroyed.
HRESULT GlDevice::TestCooperativeLevel() { return m_context->Alive() ? D3D_OK : D3DERR_DEVICELOST; }

// Fills the zero sizes of a windowed mode from the client rectangle, swaps any owed frame, resets
// state and rebuilds the back buffer. On failure the old parameters are restored and the caller's
// parameters are left as they were; on success the filled-in sizes are written back.
HRESULT GlDevice::Reset(D3DPRESENT_PARAMETERS* parameters)
{
    if (!parameters || !Ready())
        return D3DERR_INVALIDCALL;
    D3DPRESENT_PARAMETERS p = *parameters;
    if (p.Windowed && (p.BackBufferWidth == 0 || p.BackBufferHeight == 0)) {
        RECT client;
        plat::GetAppClientRect(m_window, &client);
        if (p.BackBufferWidth == 0)
            p.BackBufferWidth = static_cast<UINT>(client.right);
        if (p.BackBufferHeight == 0)
            p.BackBufferHeight = static_cast<UINT>(client.bottom);
    }
    // A full-screen mode must give both sizes, and so must a window whose client area is empty.
    if (p.BackBufferWidth == 0 || p.BackBufferHeight == 0)
        return D3DERR_INVALIDCALL;
    // The pending frame belongs to the old back buffer, so it is shown before anything is rebuilt.
    SwapPresentedFrame();
    const D3DPRESENT_PARAMETERS old = Parameters();
    const bool oldDirect = m_direct;
    ResetState(p);
    std::string why;
    if (!BuildBackBuffer(&why)) {
        // The old parameters come back; because ResetState puts every state to its default, the
        // states stay at their defaults after a failed Reset too.
        ResetState(old);
        m_direct = oldDirect;
        return D3DERR_INVALIDCALL;
    }
    // A successful Reset switches the window at once rather than owing the switch to the next
    // frame.
    ApplyWindowMode();
    *parameters = p;
    return D3D_OK;
}

// Shows the frame that Present left for swapping in direct mode. m_swappedOnce tells Present
// whether it must swap its first frame at once.
void GlDevice::SwapPresentedFrame()
{
    if (!m_swapPending)
        return;
    m_swapPending = false;
    m_swappedOnce = true;
    SDL_GL_SwapWindow(m_context->Window());
}

HRESULT GlDevice::Present(const RECT*, const RECT*, HWND, const void*)
{
    if (!Ready())
        return D3DERR_INVALIDCALL;
    ApplyOwedWindowMode();
    const GlFunctions& gl = m_context->Gl();
    const D3DPRESENT_PARAMETERS& p = Parameters();
    if (m_direct) {
        // The frame goes to the driver now; a window surface that ignores swaps (offscreen) still
        // draws it, rather than gathering frames. It is swapped when the next frame starts, so that the
        // driver draws it while the game works on that one; the first frame is swapped at once, as what
        // comes after it (loading) may take long.
        GL_CALL(gl, Flush());
        m_swapPending = true;
        if (!m_swappedOnce)
            SwapPresentedFrame();
        // A window that no longer has the back buffer's size shows the next frames scaled.
        if (!CanDrawIntoWindow()) {
            // BuildBackBuffer clears the pending swap when drawing moves offscreen, so the frame
            // is swapped first. A failed rebuild leaves drawing direct.
            SwapPresentedFrame();
            std::string why;
            BuildBackBuffer(&why);
        }
        return D3D_OK;
    }
    if (!m_windowShown) {
        // Nobody sees the window: the frame stays in the back buffer, where screenshots read it.
        GL_CALL(gl, Flush());
        return D3D_OK;
    }
    // The offscreen back buffer is scaled into the drawable, centred by FitCentred. A drawable
    // with a zero size skips the blit but still swaps.
    int drawableWidth = 0, drawableHeight = 0;
    SDL_GL_GetDrawableSize(m_context->Window(), &drawableWidth, &drawableHeight);
    if (drawableWidth > 0 && drawableHeight > 0) {
        auto bw = static_cast<GLint>(p.BackBufferWidth), bh = static_cast<GLint>(p.BackBufferHeight);
        const PresentArea area = FitCentred(bw, bh, drawableWidth, drawableHeight);
        GLint x = area.x, y = area.y, w = area.width, h = area.height;
        GL_CALL(gl, Disable(GL_SCISSOR_TEST));
        GL_CALL(gl, BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0));
        // The bars around a centred picture are cleared to black. The colour mask is opened first,
        // since a draw may have left channels masked.
        if (w != drawableWidth || h != drawableHeight) {
            GL_CALL(gl, ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE));
            GL_CALL(gl, ClearColor(0.0f, 0.0f, 0.0f, 1.0f));
            GL_CALL(gl, Clear(GL_COLOR_BUFFER_BIT));
        }
        // An exact size copies the pixels as they are; any scaling filters linearly.
        GLenum filter = (w == bw && h == bh) ? GL_NEAREST : GL_LINEAR;
        GL_CALL(gl, BlitFramebuffer(0, 0, bw, bh, x, y, x + w, y + h, GL_COLOR_BUFFER_BIT, filter));
        // The offscreen framebuffer is bound again for both reading and drawing, as the following
        // draws expect.
        GL_CALL(gl, BindFramebuffer(GL_FRAMEBUFFER, m_framebuffer.Get()));
    }
    SDL_GL_SwapWindow(m_context->Window());
    return D3D_OK;
}

// Direct3D's viewport Y counts down from the top and OpenGL's counts up from the bottom. A
// viewport at Y 100, 200 high, in a 600-high back buffer gets bottom 600 - 300 = 300. The scissor
// matches the viewport so that draws stay inside it.
void GlDevice::ApplyViewportScissor(const D3DVIEWPORT8& vp)
{
    const GlFunctions& gl = m_context->Gl();
    auto bottom = static_cast<GLint>(Parameters().BackBufferHeight) - static_cast<GLint>(vp.Y + vp.Height);
    GL_CALL(gl,
        Viewport(static_cast<GLint>(vp.X), bottom, static_cast<GLsizei>(vp.Width), static_cast<GLsizei>(vp.Height)));
    GL_CALL(gl, Enable(GL_SCISSOR_TEST));
    GL_CALL(
        gl, Scissor(static_cast<GLint>(vp.X), bottom, static_cast<GLsizei>(vp.Width), static_cast<GLsizei>(vp.Height)));
}

HRESULT GlDevice::Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR colour, float z, DWORD stencil)
{
    if (!Ready())
        return D3DERR_INVALIDCALL;
    // Clearing depth or stencil that the back buffer does not have is an invalid call, checked
    // before anything is done.
    if (((flags & D3DCLEAR_ZBUFFER) && !m_hasDepth) || ((flags & D3DCLEAR_STENCIL) && !m_hasStencil))
        return D3DERR_INVALIDCALL;
    const GlFunctions& gl = m_context->Gl();
    GLbitfield mask = 0;
    if (flags & D3DCLEAR_TARGET)
        mask |= GL_COLOR_BUFFER_BIT;
    // Stencil bits the device does not have (the window's depth buffer may carry them) are cleared with
    // the depth: a whole clear is cheaper than one that keeps part of each value.
    if (flags & D3DCLEAR_ZBUFFER)
        mask |= m_hasStencil ? GL_DEPTH_BUFFER_BIT : GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    if (flags & D3DCLEAR_STENCIL)
        mask |= GL_STENCIL_BUFFER_BIT;
    // A clear of nothing returns here, before an owed mode or swap is settled.
    if (!mask)
        return D3D_OK;
    ApplyOwedWindowMode();
    SwapPresentedFrame();
    // OnDepthCleared gets the rectangles and the depth before the clear; with null rectangles it
    // gets a count of 1.
    if (flags & D3DCLEAR_ZBUFFER)
        OnDepthCleared(rects ? count : 1, rects, z);
    // A D3DCOLOR packs alpha, red, green and blue in 8 bits each: 0x80FF0000 clears red to 1.0 and
    // alpha to 128/255.
    auto channel = [colour](int shift) { return static_cast<float>((colour >> shift) & 0xFF) / 255.0f; };
    // The masks are opened because an OpenGL clear obeys the colour and depth write masks a draw
    // may have left.
    GL_CALL(gl, ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE));
    GL_CALL(gl, DepthMask(GL_TRUE));
    GL_CALL(gl, ClearColor(channel(16), channel(8), channel(0), channel(24)));
    GL_CALL(gl, ClearDepth(z));
    // A device without a stencil of its own clears any window stencil to 0.
    GL_CALL(gl, ClearStencil(m_hasStencil ? static_cast<GLint>(stencil) : 0));
    GL_CALL(gl, Enable(GL_SCISSOR_TEST));

    const D3DVIEWPORT8& vp = CurrentViewport();
    const D3DRECT whole {static_cast<LONG>(vp.X), static_cast<LONG>(vp.Y), static_cast<LONG>(vp.X + vp.Width),
        static_cast<LONG>(vp.Y + vp.Height)};
    const auto height = static_cast<LONG>(Parameters().BackBufferHeight);
    // Each rectangle is cut to the viewport and cleared through the scissor, and rectangles left
    // empty are skipped. With a viewport at (0, 0), the rectangle (-10, 0, 50, 40) becomes a 50x40
    // scissor whose bottom is at the back-buffer height minus 40.
    for (DWORD i = 0; i < (rects ? count : 1); ++i) {
        const D3DRECT& r = rects ? rects[i] : whole;
        LONG left = std::max(r.x1, whole.x1), right = std::min(r.x2, whole.x2);
        LONG top = std::max(r.y1, whole.y1), bottom = std::min(r.y2, whole.y2);
        if (left >= right || top >= bottom)
            continue;
        GL_CALL(gl, Scissor(left, height - bottom, right - left, bottom - top));
        GL_CALL(gl, Clear(mask));
    }
    return D3D_OK;
}

// Gathers stage 0's texture, filters, addressing and colour and alpha operations, with culling,
// the alpha test, the texture factor and the viewport, into one value. Only stage 0 is read.
GlDevice::DrawState GlDevice::CurrentDrawState()
{
    DrawState state;
    auto* texture = static_cast<GlTexture*>(BoundTexture(0));
    if (texture) {
        texture->StoreUnfilledLevels();
        state.texture = texture->Name();
    }
    state.minFilter = MinifyFilter(StageState(0, D3DTSS_MINFILTER), StageState(0, D3DTSS_MIPFILTER));
    state.magFilter = Smooth(StageState(0, D3DTSS_MAGFILTER)) ? GL_LINEAR : GL_NEAREST;
    state.wrapS = Wrap(StageState(0, D3DTSS_ADDRESSU));
    state.wrapT = Wrap(StageState(0, D3DTSS_ADDRESSV));
    state.cull = RenderState(D3DRS_CULLMODE);
    state.viewport = CurrentViewport();

    StageSettings& s = state.stage;
    s.textured = texture != nullptr;
    s.colourOp = StageState(0, D3DTSS_COLOROP);
    s.colourArg1 = StageState(0, D3DTSS_COLORARG1);
    s.colourArg2 = StageState(0, D3DTSS_COLORARG2);
    s.alphaOp = StageState(0, D3DTSS_ALPHAOP);
    s.alphaArg1 = StageState(0, D3DTSS_ALPHAARG1);
    s.alphaArg2 = StageState(0, D3DTSS_ALPHAARG2);
    s.alphaTest = RenderState(D3DRS_ALPHATESTENABLE) != 0;
    s.alphaFunc = RenderState(D3DRS_ALPHAFUNC);
    // Only the low byte of the alpha reference is used.
    s.alphaRef = RenderState(D3DRS_ALPHAREF) & 0xFF;
    s.factor = RenderState(D3DRS_TEXTUREFACTOR);
    s.viewportX = state.viewport.X;
    s.viewportY = state.viewport.Y;
    // Zero viewport sizes become 1 in the stage settings, while state.viewport keeps them as they
    // are.
    s.viewportWidth = std::max(1u, state.viewport.Width);
    s.viewportHeight = std::max(1u, state.viewport.Height);
    return state;
}

void GlDevice::ApplyDrawState(const DrawState& state)
{
    const GlFunctions& gl = m_context->Gl();
    ApplyViewportScissor(state.viewport);
    // The picture is not mirrored, so a triangle wound clockwise on screen is clockwise to OpenGL
    // too (a back face, its front faces being counter-clockwise).
    switch (state.cull) {
    case D3DCULL_NONE: GL_CALL(gl, Disable(GL_CULL_FACE)); break;
    case D3DCULL_CW:
        GL_CALL(gl, Enable(GL_CULL_FACE));
        GL_CALL(gl, CullFace(GL_BACK));
        break;
    // D3DCULL_CCW and any unlisted value cull OpenGL's front faces.
    default:
        GL_CALL(gl, Enable(GL_CULL_FACE));
        GL_CALL(gl, CullFace(GL_FRONT));
        break;
    }
    GL_CALL(gl, ActiveTexture(GL_TEXTURE0));
    GL_CALL(gl, BindTexture(GL_TEXTURE_2D, state.texture));
    // Filtering and addressing are set on the one shared sampler, so they follow the stage state
    // at every draw, whatever texture is bound.
    const GLuint sampler = m_sampler.Get();
    GL_CALL(gl, SamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, state.minFilter));
    GL_CALL(gl, SamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, state.magFilter));
    GL_CALL(gl, SamplerParameteri(sampler, GL_TEXTURE_WRAP_S, state.wrapS));
    GL_CALL(gl, SamplerParameteri(sampler, GL_TEXTURE_WRAP_T, state.wrapT));
    m_program.Use(state.stage);
}

void GlDevice::Draw(const GlDraw& draw, const BYTE* vertices, UINT vertexCount)
{
    const GlFunctions& gl = m_context->Gl();
    ApplyOwedWindowMode();
    SwapPresentedFrame();
    const DrawState state = CurrentDrawState();
    float low = 0.0f, high = 0.0f;
    // The depth range is read from the vertices in memory before any depth or draw state is
    // applied; ApplyDepth receives it whether or not DepthRangeOf found one.
    const bool ranged = DepthRangeOf(vertices, draw.stride, vertexCount, &low, &high);
    ApplyDepth(draw, state, ranged, low, high);
    ApplyDrawState(state);

    // Blending factors and the equation are read from the render states at every draw; unlisted
    // values fall back to one and to add.
    if (RenderState(D3DRS_ALPHABLENDENABLE)) {
        GL_CALL(gl, Enable(GL_BLEND));
        GL_CALL(gl, BlendFunc(BlendFactor(RenderState(D3DRS_SRCBLEND)), BlendFactor(RenderState(D3DRS_DESTBLEND))));
        GL_CALL(gl, BlendEquation(BlendEquation(RenderState(D3DRS_BLENDOP))));
    } else {
        GL_CALL(gl, Disable(GL_BLEND));
    }
    DWORD write = RenderState(D3DRS_COLORWRITEENABLE);
    // Bits 0 to 3 of COLORWRITEENABLE enable red, green, blue and alpha, so 0x7 writes colour but
    // not alpha.
    GL_CALL(gl, ColorMask((write & 1) != 0, (write & 2) != 0, (write & 4) != 0, (write & 8) != 0));
    Issue(draw);
}

void GlDevice::Issue(const GlDraw& draw)
{
    const GlFunctions& gl = m_context->Gl();
    BindVertices(draw.vertexBuffer, draw.stride, draw.fvf);
    if (!draw.indexBuffer) {
        GL_CALL(gl, DrawArrays(draw.mode, draw.first, draw.count));
        return;
    }
    GL_CALL(gl, BindBuffer(GL_ELEMENT_ARRAY_BUFFER, draw.indexBuffer));
    GL_CALL(gl,
        DrawElementsBaseVertex(
            draw.mode, draw.count, draw.indexType, reinterpret_cast<const void*>(draw.indexOffset), draw.baseVertex));
}

// Lays the XYZRHW position out as four floats at offset 0, with diffuse at 16 and the texture pair
// after it. A missing attribute is disabled and given a constant value: white for colour, (0, 0,
// 0, 1) for coordinates. So XYZRHW with TEX1 puts the coordinates at 16.
void GlDevice::BindVertices(GLuint buffer, UINT stride, DWORD fvf)
{
    const GlFunctions& gl = m_context->Gl();
    auto at = [](std::size_t bytes) { return reinterpret_cast<const void*>(bytes); };
    auto s = static_cast<GLsizei>(stride);
    GL_CALL(gl, BindBuffer(GL_ARRAY_BUFFER, buffer));
    GL_CALL(gl, EnableVertexAttribArray(PositionAttribute));
    GL_CALL(gl, VertexAttribPointer(PositionAttribute, 4, GL_FLOAT, GL_FALSE, s, at(0)));
    std::size_t next = 16;
    if (fvf & D3DFVF_DIFFUSE) {
        GL_CALL(gl, EnableVertexAttribArray(DiffuseAttribute));
        // GL_BGRA as the size reads the bytes in D3DCOLOR's order and normalises them to 0..1.
        GL_CALL(gl, VertexAttribPointer(DiffuseAttribute, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, s, at(next)));
        next += 4;
    } else {
        GL_CALL(gl, DisableVertexAttribArray(DiffuseAttribute));
        GL_CALL(gl, VertexAttrib4f(DiffuseAttribute, 1.0f, 1.0f, 1.0f, 1.0f));
    }
    if (fvf & D3DFVF_TEX1) {
        GL_CALL(gl, EnableVertexAttribArray(TexCoordAttribute));
        GL_CALL(gl, VertexAttribPointer(TexCoordAttribute, 2, GL_FLOAT, GL_FALSE, s, at(next)));
    } else {
        GL_CALL(gl, DisableVertexAttribArray(TexCoordAttribute));
        GL_CALL(gl, VertexAttrib4f(TexCoordAttribute, 0.0f, 0.0f, 0.0f, 1.0f));
    }
}

// Fills what all stream draws share. resources holds the vertex buffer at 0, the index buffer at 1
// and stage 0's texture at 2. Callers check StreamHolds before this is called.
GlDevice::GlDraw GlDevice::StreamDraw(D3DPRIMITIVETYPE type, UINT count) const
{
    auto* buffer = static_cast<GlVertexBuffer*>(StreamBuffer());
    GlDraw draw;
    draw.mode = PrimitiveMode(type);
    draw.vertexBuffer = buffer->Name();
    draw.stride = StreamStride();
    draw.fvf = VertexFormat();
    draw.count = static_cast<GLsizei>(count);
    draw.resources[0] = buffer;
    draw.resources[2] = BoundTexture(0);
    return draw;
}

// Points into the buffer's copy in memory at vertex first: vertex 10 with a stride of 28 is 280
// bytes in.
const BYTE* GlDevice::StreamVertices(UINT first) const
{
    return static_cast<GlVertexBuffer*>(StreamBuffer())->Store().Bytes()
        + static_cast<std::size_t>(first) * StreamStride();
}

HRESULT GlDevice::DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitiveCount)
{
    UINT count = VertexCountOf(type, primitiveCount);
    // Zero primitives or an unknown type, a stream too short for the vertices, or a device that is
    // not ready make an invalid call.
    if (count == 0 || !StreamHolds(startVertex, count) || !Ready())
        return D3DERR_INVALIDCALL;
    GlDraw draw = StreamDraw(type, count);
    draw.first = static_cast<GLint>(startVertex);
    // The depth range covers only the count vertices from startVertex.
    Draw(draw, StreamVertices(startVertex), count);
    return D3D_OK;
}

HRESULT GlDevice::DrawIndexedPrimitive(
    D3DPRIMITIVETYPE type, UINT minIndex, UINT vertexCount, UINT startIndex, UINT primitiveCount)
{
    UINT count = VertexCountOf(type, primitiveCount);
    auto* indices = static_cast<GlIndexBuffer*>(IndexSource());
    // The stream must hold vertexCount vertices from BaseVertex + minIndex onward.
    if (count == 0 || !indices || !StreamHolds(BaseVertex() + minIndex, vertexCount) || !Ready())
        return D3DERR_INVALIDCALL;
    // Every index must name a vertex inside the draw's range: outside data never reads past a buffer.
    const bool wide = indices->Format() == D3DFMT_INDEX32;
    const UINT indexSize = wide ? 4 : 2;
    const BufferStore& store = indices->Store();
    // This is computed in 64 bits so that a large startIndex cannot wrap past the check. 2-byte
    // indices from 10, 30 of them, need 80 bytes.
    if ((static_cast<std::uint64_t>(startIndex) + count) * indexSize > store.Length())
        return D3DERR_INVALIDCALL;
    for (UINT i = 0; i < count; ++i) {
        const BYTE* at = store.Bytes() + static_cast<std::size_t>(startIndex + i) * indexSize;
        UINT index = wide ? *reinterpret_cast<const std::uint32_t*>(at) : *reinterpret_cast<const WORD*>(at);
        // The subtraction is done only once index >= minIndex holds. With minIndex 4 and
        // vertexCount 6, only indices 4 to 9 pass.
        if (index < minIndex || index - minIndex >= vertexCount)
            return D3DERR_INVALIDCALL;
    }
    GlDraw draw = StreamDraw(type, count);
    draw.indexBuffer = indices->Name();
    draw.indexType = wide ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT;
    draw.indexOffset = static_cast<std::size_t>(startIndex) * indexSize;
    draw.baseVertex = static_cast<GLint>(BaseVertex());
    draw.resources[1] = indices;
    // The depths of the draw's vertex range, which holds every vertex its indices name.
    Draw(draw, StreamVertices(BaseVertex() + minIndex), vertexCount);
    return D3D_OK;
}

// Copies count vertices at the caller's stride into the device's own stream buffer and draws from
// it. The vertex format must be drawable, and the stride must be at least its vertex size.
HRESULT GlDevice::DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitiveCount, const void* vertices, UINT stride)
{
    UINT count = VertexCountOf(type, primitiveCount);
    UINT size = VertexSizeOf(VertexFormat());
    if (count == 0 || !vertices || size == 0 || stride < size || !Ready())
        return D3DERR_INVALIDCALL;
    const GlFunctions& gl = m_context->Gl();
    BeforeResourceChange(&m_streamBuffer);
    GL_CALL(gl, BindBuffer(GL_ARRAY_BUFFER, m_streamBuffer.Get()));
    // The whole buffer is given new storage of count * stride bytes on each call.
    GL_CALL(gl, BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count) * stride, vertices, GL_STREAM_DRAW));
    GlDraw draw;
    draw.mode = PrimitiveMode(type);
    draw.vertexBuffer = m_streamBuffer.Get();
    draw.stride = stride;
    draw.fvf = VertexFormat();
    draw.count = static_cast<GLsizei>(count);
    draw.resources[0] = &m_streamBuffer;
    draw.resources[2] = BoundTexture(0);
    // The depth range comes straight from the caller's vertices.
    Draw(draw, static_cast<const BYTE*>(vertices), count);
    // As after a draw from memory on the platform, stream 0 is unset.
    SetStreamSource(0, nullptr, 0);
    return D3D_OK;
}

// Only index 0 exists, and each call makes a new surface object.
HRESULT GlDevice::GetBackBuffer(UINT index, Surface** surface)
{
    if (!surface || index != 0)
        return D3DERR_INVALIDCALL;
    *surface = new GlBackBuffer(this, Parameters());
    return D3D_OK;
}

// Reads the smaller of the image and back-buffer sizes as BGRA bytes from the drawing target. Rows
// are flipped because OpenGL reads from the bottom up, and each pixel is packed into the image's
// format. Formats not listed leave the image's bytes untouched, as does any part of the image
// beyond the read area.
void GlDevice::ReadBackBuffer(MemoryImage& image)
{
    if (!Ready())
        return;
    const GlFunctions& gl = m_context->Gl();
    const UINT width = std::min(image.Width(), Parameters().BackBufferWidth);
    const UINT height = std::min(image.Height(), Parameters().BackBufferHeight);
    std::vector<BYTE> pixels(static_cast<std::size_t>(width) * height * 4);
    GL_CALL(gl, BindFramebuffer(GL_READ_FRAMEBUFFER, DrawTarget()));
    // Each row of width * 4 bytes is a multiple of 4, so the alignment adds no padding and rows
    // lie width * 4 bytes apart.
    GL_CALL(gl, PixelStorei(GL_PACK_ALIGNMENT, 4));
    GL_CALL(gl,
        ReadPixels(
            0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height), GL_BGRA, GL_UNSIGNED_BYTE, pixels.data()));
    const D3DFORMAT format = image.Format();
    for (UINT y = 0; y < height; ++y) {
        const BYTE* in = pixels.data() + static_cast<std::size_t>(height - 1 - y) * width * 4;
        BYTE* out = image.Bits() + static_cast<std::size_t>(y) * image.Pitch();
        for (UINT x = 0; x < width; ++x, in += 4) {
            const BYTE b = in[0], g = in[1], r = in[2], a = in[3];
            switch (format) {
            case D3DFMT_A8R8G8B8:
            case D3DFMT_X8R8G8B8:
                out[0] = b;
                out[1] = g;
                out[2] = r;
                // X8R8G8B8 stores 0xFF in its unused byte.
                out[3] = format == D3DFMT_A8R8G8B8 ? a : 0xFF;
                out += 4;
                break;
            case D3DFMT_R8G8B8:
                out[0] = b;
                out[1] = g;
                out[2] = r;
                out += 3;
                break;
            case D3DFMT_R5G6B5: {
                // Keeps the top 5, 6 and 5 bits: r 255, g 128, b 0 give 0xF800 | 0x0400 = 0xFC00,
                // stored low byte first.
                auto v = static_cast<WORD>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
                out[0] = static_cast<BYTE>(v);
                out[1] = static_cast<BYTE>(v >> 8);
                out += 2;
                break;
            }
            case D3DFMT_X1R5G5B5:
            case D3DFMT_A1R5G5B5: {
                // The top bit is set when alpha is at least 128, and always for X1R5G5B5.
                auto v = static_cast<WORD>(((a >= 128 || format == D3DFMT_X1R5G5B5) ? 0x8000 : 0) | ((r >> 3) << 10)
                    | ((g >> 3) << 5) | (b >> 3));
                out[0] = static_cast<BYTE>(v);
                out[1] = static_cast<BYTE>(v >> 8);
                out += 2;
                break;
            }
            default: break;
            }
        }
    }
}

}  // namespace d3d
