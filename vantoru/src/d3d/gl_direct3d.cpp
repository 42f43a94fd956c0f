/*
 * Implements the OpenGL adapter behind the Direct3D interface. The constructor records the desktop
 * mode and the modes offered. It then learns, from a context on a hidden one-pixel window, whether
 * hardware is there, whether S3TC is supported, the renderer's name and the largest texture size.
 * The queries answer from those recorded values, and the identifier and mode queries refuse any
 * adapter but 0. CreateDevice completes the parameters, makes a context on the device window and
 * hands it to GlDevice::Create. Contexts are kept as weak references so that the destructor can
 * destroy those still alive.
 */
#include "d3d/gl_direct3d.h"

#include <algorithm>
#include <cstdio>

#include <SDL.h>

#include "d3d/display_modes.h"
#include "d3d/format_info.h"
#include "d3d/gl_device.h"
#include "d3d/gl_formats.h"
#include "plat/window.h"

namespace d3d {
namespace {

bool IsDisplayFormat(D3DFORMAT format)
{
    return format == D3DFMT_X8R8G8B8 || format == D3DFMT_R5G6B5 || format == D3DFMT_X1R5G5B5;
}

bool IsDepthStencilFormat(D3DFORMAT format)
{
    return format == D3DFMT_D16 || format == D3DFMT_D24X8 || format == D3DFMT_D24S8;
}

}  // namespace

// Returns null unless the SDK version matches and SDL's video subsystem is already initialised;
// nothing is probed before the constructor runs.
Direct3D* CreateOpenGlDirect3D(UINT sdkVersion)
{
    if (sdkVersion != D3D_SDK_VERSION || !SDL_WasInit(SDL_INIT_VIDEO))
        return nullptr;
    return new GlDirect3D();
}

GlDirect3D::GlDirect3D()
{
    int width = 0, height = 0;
    plat::GetDesktopSize(&width, &height);
    // The desktop's size comes from the platform, but its refresh rate is always reported as 60
    // and its format as X8R8G8B8.
    m_desktop = D3DDISPLAYMODE {static_cast<UINT>(width), static_cast<UINT>(height), 60, D3DFMT_X8R8G8B8};
    std::vector<D3DDISPLAYMODE> driverModes;
    // Every driver mode is given X8R8G8B8 as well; OfferedModes picks the offered list from these
    // and the desktop size.
    for (const plat::DisplayMode& mode : plat::ListDisplayModes())
        driverModes.push_back(D3DDISPLAYMODE {static_cast<UINT>(mode.width), static_cast<UINT>(mode.height),
            static_cast<UINT>(mode.refreshRate), D3DFMT_X8R8G8B8});
    m_modes = OfferedModes(driverModes, m_desktop.Width, m_desktop.Height);

    // Whether a context can be had at all, and what it can do, on a hidden window of our own.
    SDL_Window* previousWindow = SDL_GL_GetCurrentWindow();
    // The context current before the probe is saved and later restored, so that making and
    // destroying the probe context leaves the caller's context bound.
    SDL_GLContext previousContext = SDL_GL_GetCurrentContext();
    SDL_Window* probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    // m_hardware is set true only here, when both the probe window and a context on it can be
    // made.
    if (probe) {
        std::string why;
        if (auto context = GlContext::Create(probe, &why)) {
            m_hardware = true;
            m_s3tc = context->HasS3tc();
            m_renderer = context->Renderer();
            m_caps.MaxTextureWidth = m_caps.MaxTextureHeight = static_cast<DWORD>(context->MaxTextureSize());
            // The probe context is destroyed before its window goes, and it is not kept in
            // m_contexts.
            context->Destroy();
        } else {
            std::fprintf(stderr, "vantoru: %s\n", why.c_str());
        }
        SDL_DestroyWindow(probe);
    }
    if (previousContext)
        SDL_GL_MakeCurrent(previousWindow, previousContext);

    m_caps.DeviceType = D3DDEVTYPE_HAL;
    m_caps.Caps2 = D3DCAPS2_CANRENDERWINDOWED;
    m_caps.DevCaps = D3DDEVCAPS_HWTRANSFORMANDLIGHT;
    m_caps.PresentationIntervals = D3DPRESENT_INTERVAL_ONE | D3DPRESENT_INTERVAL_IMMEDIATE;
    // One texture stage, one texture and one stream are advertised, with a stream stride of at
    // most 255.
    m_caps.MaxTextureBlendStages = 1;
    m_caps.MaxSimultaneousTextures = 1;
    m_caps.MaxPrimitiveCount = 0xFFFFFFu;
    m_caps.MaxVertexIndex = 0xFFFFFFu;
    m_caps.MaxStreams = 1;
    m_caps.MaxStreamStride = 255;
}

GlDirect3D::~GlDirect3D()
{
    // Contexts whose devices have all gone have expired and are skipped; live ones are destroyed
    // even though a device may still hold them.
    for (auto& weak : m_contexts)
        if (auto context = weak.lock())
            context->Destroy();
}

HRESULT GlDirect3D::GetAdapterIdentifier(UINT adapter, DWORD, D3DADAPTER_IDENTIFIER8* identifier)
{
    if (adapter != 0 || !identifier)
        return D3DERR_INVALIDCALL;
    *identifier = D3DADAPTER_IDENTIFIER8 {};
    std::snprintf(identifier->Driver, sizeof identifier->Driver, "SDL %s", plat::VideoDriverName().c_str());
    std::snprintf(identifier->Description, sizeof identifier->Description, "OpenGL %s", m_renderer.c_str());
    return D3D_OK;
}

HRESULT GlDirect3D::GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode)
{
    if (adapter != 0 || !mode)
        return D3DERR_INVALIDCALL;
    *mode = m_desktop;
    return D3D_OK;
}

// Any adapter other than 0 reports no modes at all.
UINT GlDirect3D::GetAdapterModeCount(UINT adapter) { return adapter == 0 ? static_cast<UINT>(m_modes.size()) : 0; }

HRESULT GlDirect3D::EnumAdapterModes(UINT adapter, UINT index, D3DDISPLAYMODE* mode)
{
    if (adapter != 0 || index >= m_modes.size() || !mode)
        return D3DERR_INVALIDCALL;
    *mode = m_modes[index];
    return D3D_OK;
}

HRESULT GlDirect3D::GetDeviceCaps(UINT adapter, D3DDEVTYPE type, D3DCAPS8* caps)
{
    if (!caps)
        return D3DERR_INVALIDCALL;
    if (!HasHardware(adapter, type))
        return D3DERR_NOTAVAILABLE;
    *caps = m_caps;
    return D3D_OK;
}

HRESULT GlDirect3D::CheckDeviceType(
    UINT adapter, D3DDEVTYPE type, D3DFORMAT displayFormat, D3DFORMAT backBufferFormat, BOOL)
{
    if (!HasHardware(adapter, type) || !IsDisplayFormat(displayFormat))
        return D3DERR_NOTAVAILABLE;
    // The back buffer must match the display format, except that an X8R8G8B8 display also takes
    // A8R8G8B8. For example, X8R8G8B8 with A8R8G8B8 gives D3D_OK, while R5G6B5 with X1R5G5B5 is
    // not available.
    bool matches = backBufferFormat == displayFormat
        || (displayFormat == D3DFMT_X8R8G8B8 && backBufferFormat == D3DFMT_A8R8G8B8);
    return matches ? D3D_OK : D3DERR_NOTAVAILABLE;
}

HRESULT GlDirect3D::CheckDeviceFormat(
    UINT adapter, D3DDEVTYPE type, D3DFORMAT, DWORD usage, D3DRESOURCETYPE resourceType, D3DFORMAT checkFormat)
{
    if (!HasHardware(adapter, type))
        return D3DERR_NOTAVAILABLE;
    // Depth-stencil use is allowed only on surfaces in D16, D24X8 or D24S8. Textures depend on
    // GlFormatOf, given S3TC support, and anything else depends on whether LayoutOf knows the
    // format.
    if (usage & D3DUSAGE_DEPTHSTENCIL)
        return resourceType == D3DRTYPE_SURFACE && IsDepthStencilFormat(checkFormat) ? D3D_OK : D3DERR_NOTAVAILABLE;
    if (resourceType == D3DRTYPE_TEXTURE) {
        GlFormat f;
        return GlFormatOf(checkFormat, m_s3tc, &f) ? D3D_OK : D3DERR_NOTAVAILABLE;
    }
    return LayoutOf(checkFormat).known ? D3D_OK : D3DERR_NOTAVAILABLE;
}

HRESULT GlDirect3D::CheckDepthStencilMatch(
    UINT adapter, D3DDEVTYPE type, D3DFORMAT, D3DFORMAT, D3DFORMAT depthStencilFormat)
{
    // The adapter and back buffer formats are ignored; any of the three depth-stencil formats
    // matches.
    return HasHardware(adapter, type) && IsDepthStencilFormat(depthStencilFormat) ? D3D_OK : D3DERR_NOTAVAILABLE;
}

HRESULT GlDirect3D::CreateDevice(
    UINT adapter, D3DDEVTYPE type, HWND focusWindow, DWORD, D3DPRESENT_PARAMETERS* parameters, Device** device)
{
    if (!device || !parameters)
        return D3DERR_INVALIDCALL;
    *device = nullptr;
    if (!HasHardware(adapter, type))
        return D3DERR_NOTAVAILABLE;
    // The device window takes precedence over the focus window.
    HWND window = parameters->hDeviceWindow ? parameters->hDeviceWindow : focusWindow;
    auto* sdl = static_cast<SDL_Window*>(plat::NativeWindowHandle(window));
    if (!sdl)
        return D3DERR_INVALIDCALL;
    D3DPRESENT_PARAMETERS p = *parameters;
    // A windowed zero dimension is taken from the client rectangle. For example, 0×0 on an 800×600
    // client becomes 800×600, while a full-screen zero stays and is refused below.
    if (p.Windowed && (p.BackBufferWidth == 0 || p.BackBufferHeight == 0)) {
        RECT client;
        plat::GetAppClientRect(window, &client);
        if (p.BackBufferWidth == 0)
            p.BackBufferWidth = static_cast<UINT>(client.right);
        if (p.BackBufferHeight == 0)
            p.BackBufferHeight = static_cast<UINT>(client.bottom);
    }
    // An automatic depth-stencil buffer must use one of the three accepted formats.
    if (p.BackBufferWidth == 0 || p.BackBufferHeight == 0
        || (p.EnableAutoDepthStencil && !IsDepthStencilFormat(p.AutoDepthStencilFormat)))
        return D3DERR_INVALIDCALL;

    std::string why;
    std::shared_ptr<GlContext> context = GlContext::Create(sdl, &why);
    if (!context) {
        std::fprintf(stderr, "vantoru: %s\n", why.c_str());
        return D3DERR_NOTAVAILABLE;
    }
    D3DCAPS8 caps = m_caps;
    GlDevice* made = GlDevice::Create(context, window, p, caps, &why);
    if (!made) {
        std::fprintf(stderr, "vantoru: %s\n", why.c_str());
        // The new context is destroyed here, since no device holds it.
        context->Destroy();
        return D3DERR_NOTAVAILABLE;
    }
    // Expired entries are pruned before the new context is added. Only on success are the
    // filled-in parameters written back to the caller.
    std::erase_if(m_contexts, [](const std::weak_ptr<GlContext>& weak) { return weak.expired(); });
    m_contexts.push_back(context);
    *parameters = p;
    *device = made;
    return D3D_OK;
}

}  // namespace d3d
