// Changing the screen mode, switching between window and full screen, and lost-device recovery.
#include "graphics/graphics_device.h"

namespace graphics {
namespace {

// Whether a display format fits the wanted bits per pixel. 15 and 16 accept the same three 16-bit
// formats, and any depth other than 15, 16, 24 or 32 matches nothing.
bool FormatSuits(D3DFORMAT format, int bpp)
{
    switch (bpp) {
    case 15:
    case 16: return format == D3DFMT_R5G6B5 || format == D3DFMT_X1R5G5B5 || format == D3DFMT_A1R5G5B5;
    case 24: return format == D3DFMT_R8G8B8 || format == D3DFMT_X8R8G8B8;
    case 32: return format == D3DFMT_A8R8G8B8 || format == D3DFMT_X8R8G8B8;
    default: return false;
    }
}

// Takes the distance between an unsigned mode size and a signed request in 64 bits, so neither the
// subtraction nor a negative request wraps: 640 against 800 gives 160.
UINT AbsDifference(UINT a, int b)
{
    std::int64_t d = static_cast<std::int64_t>(a) - b;
    return static_cast<UINT>(d < 0 ? -d : d);
}

}  // namespace

// Picks the listed mode nearest the requested size and checks that a depth-stencil format exists
// for it. It then resets the device with new present parameters and, on success, resizes the
// window. On a failed reset it restores the earlier bits, depth flag and mode and resets back to
// m_present.
HRESULT GraphicsDevice::ChangeMode(
    int width, int height, int bpp, int minDepthBits, int minStencilBits, bool fullscreen)
{
    if (!m_device || m_adapterCount == 0)
        return E_FAIL;
    AdapterInfo& adapter = m_adapters[m_currentAdapter];
    DeviceInfo& device = adapter.Devices[adapter.CurrentDevice];

    // The nearest mode whose format suits the wanted depth; in full screen the depth falls back.
    int wanted = bpp;
    int chosen = -1;
    for (;;) {
        UINT best = 0xFFFFFFFFu;
        for (UINT m = 0; m < device.NumModes; ++m) {
            // Distance is the sum of the width and height differences. best follows the nearest
            // mode of any format seen so far, so a fitting mode is taken only if it is at least as
            // close as every mode before it. Among equals the later one wins, and an exact fitting
            // match ends the scan.
            UINT distance = AbsDifference(device.Modes[m].Width, width) + AbsDifference(device.Modes[m].Height, height);
            if (distance > best)
                continue;
            best = distance;
            if (FormatSuits(device.Modes[m].Format, wanted)) {
                chosen = static_cast<int>(m);
                if (distance == 0)
                    break;
            }
        }
        // A windowed request tries only the wanted depth. Full screen steps down 32, 24, 16, 15
        // and gives up after 15, while a starting depth outside these stops after the first pass.
        if (chosen >= 0 || !fullscreen)
            break;
        if (wanted == 32)
            wanted = 24;
        else if (wanted == 24)
            wanted = 16;
        else if (wanted == 16)
            wanted = 15;
        else if (wanted == 15)
            return E_FAIL;
        else
            break;
    }
    // When no mode fits, mode 0 is used.
    if (chosen < 0)
        chosen = 0;

    // A windowed request needs a device that can draw in a window; it is refused before any state
    // changes.
    if (!fullscreen && !device.CanDoWindowed)
        return E_FAIL;

    // The minimum bits are stored before the depth-stencil search and put back when no format is
    // found.
    const UINT oldDepthBits = m_minDepthBits, oldStencilBits = m_minStencilBits;
    m_minDepthBits = static_cast<UINT>(minDepthBits);
    m_minStencilBits = static_cast<UINT>(minStencilBits);
    const ModeInfo& mode = device.Modes[chosen];
    D3DFORMAT depthStencil = D3DFMT_UNKNOWN;
    if (!FindDepthStencilFormat(adapter.Ordinal, device.DeviceType, mode.Format, &depthStencil)) {
        m_minDepthBits = oldDepthBits;
        m_minStencilBits = oldStencilBits;
        return E_FAIL;
    }

    const UINT oldMode = device.CurrentMode;
    const bool oldUseDepthBuffer = m_useDepthBuffer;
    device.CurrentMode = static_cast<UINT>(chosen);
    D3DPRESENT_PARAMETERS p {};
    p.BackBufferCount = 1;
    p.SwapEffect = D3DSWAPEFFECT_DISCARD;
    p.hDeviceWindow = m_window;
    // In a window the back buffer keeps the exact requested size and the desktop's format. In full
    // screen it takes the chosen mode's size and format.
    if (!fullscreen) {
        p.BackBufferWidth = static_cast<UINT>(width);
        p.BackBufferHeight = static_cast<UINT>(height);
        p.BackBufferFormat = adapter.DesktopMode.Format;
        p.Windowed = 1;
    } else {
        p.BackBufferWidth = mode.Width;
        p.BackBufferHeight = mode.Height;
        p.BackBufferFormat = mode.Format;
    }
    // Nonzero minimum bits switch the depth buffer on; zero leaves the flag as it was.
    if (m_minDepthBits + m_minStencilBits != 0)
        m_useDepthBuffer = true;
    p.EnableAutoDepthStencil = m_useDepthBuffer;
    p.AutoDepthStencilFormat = depthStencil;

    if (Reset(&p) == S_OK) {
        // The windowed flag is read back from m_present after the reset.
        m_windowed = m_present.Windowed != 0;
        m_clientRect = RECT {0, 0, width, height};
        // A client area of the back buffer's size at a visible place: a frame edge that would lie
        // off the desktop moves the whole window in.
        RECT r = m_windows->AdjustWindowRect(m_clientRect, m_windowStyle);
        // Shifting keeps the size: a frame from -3 to 803 becomes 0 to 806.
        if (r.left < 0) {
            r.right -= r.left;
            r.left = 0;
        }
        if (r.top < 0) {
            r.bottom -= r.top;
            r.top = 0;
        }
        m_windowRect = r;
        m_windows->PlaceWindow(m_window, m_windowRect);
        return S_OK;
    }

    // The depth flag goes back to what it was: rebuilt from the old minimum bits it would turn the
    // depth buffer off for good whenever they were 0, as the game passes them.
    m_minDepthBits = oldDepthBits;
    m_minStencilBits = oldStencilBits;
    m_useDepthBuffer = oldUseDepthBuffer;
    device.CurrentMode = oldMode;
    m_windowed = m_present.Windowed != 0;
    // Returns to the parameters in m_present. The result of this reset is not passed on; the call
    // reports E_FAIL.
    Reset(&m_present);
    return E_FAIL;
}

// Flips between window and full screen in the current mode. A device lost during the reset still
// counts as success, and a failed reset falls back according to the direction of the switch.
HRESULT GraphicsDevice::ToggleFullscreen()
{
    if (!m_device || m_adapterCount == 0)
        return E_FAIL;
    AdapterInfo& adapter = m_adapters[m_currentAdapter];
    DeviceInfo& device = adapter.Devices[adapter.CurrentDevice];
    // Leaving full screen on a device that cannot draw in a window needs another device, and
    // ForceWindowed searches for one.
    if (!m_windowed && !device.CanDoWindowed)
        return ForceWindowed();

    m_windowed = !m_windowed;
    device.Windowed = m_windowed;
    const ModeInfo& mode = device.Modes[device.CurrentMode];
    D3DPRESENT_PARAMETERS p {};
    p.Windowed = m_windowed;
    p.MultiSampleType = device.MultiSampleType;
    p.EnableAutoDepthStencil = m_useDepthBuffer;
    p.AutoDepthStencilFormat = mode.DepthStencilFormat;
    p.hDeviceWindow = m_window;
    p.BackBufferCount = 1;
    p.SwapEffect = D3DSWAPEFFECT_DISCARD;
    SetBackBuffer(p, adapter, mode);

    HRESULT hr = Reset(&p);
    // A lost device is reported as success. The window is placed at the stored window rect only
    // when the new state is windowed.
    if (SUCCEEDED(hr) || hr == D3DERR_DEVICELOST) {
        if (m_windowed)
            m_windows->PlaceWindow(m_window, m_windowRect);
        return S_OK;
    }
    // A failed switch into a window recreates the device windowed. A failed switch to full screen
    // flips the flag back and resets with m_present.
    if (m_windowed)
        return ForceWindowed();
    m_windowed = !m_windowed;
    return Reset(&m_present);
}

// Makes the device windowed by recreating it. When the current device cannot draw in a window, the
// first adapter and device in list order that can becomes current.
HRESULT GraphicsDevice::ForceWindowed()
{
    AdapterInfo* adapter = &m_adapters[m_currentAdapter];
    DeviceInfo* device = &adapter->Devices[adapter->CurrentDevice];
    if (!device->CanDoWindowed) {
        bool found = false;
        for (UINT a = 0; a < m_adapterCount && !found; ++a) {
            for (UINT d = 0; d < m_adapters[a].NumDevices && !found; ++d) {
                if (m_adapters[a].Devices[d].CanDoWindowed) {
                    m_currentAdapter = a;
                    m_adapters[a].CurrentDevice = d;
                    found = true;
                }
            }
        }
        // When no device anywhere can draw in a window, nothing is released and E_FAIL is
        // returned.
        if (!found)
            return E_FAIL;
        adapter = &m_adapters[m_currentAdapter];
        device = &adapter->Devices[adapter->CurrentDevice];
    }
    device->Windowed = true;
    m_windowed = true;

    // The old device must be fully released before InitDevice builds a new one; a remaining
    // reference ends the program through an error box.
    DWORD left = m_device ? m_device->Release() : 0;
    m_device = nullptr;
    if (left != 0)
        return ErrorBox(EngineError::NonZeroRefCount, BoxMode::Exit);
    HRESULT hr = InitDevice();
    if (FAILED(hr))
        return ErrorBox(hr, BoxMode::Exit);
    return hr;
}

HRESULT GraphicsDevice::CheckDevice()
{
    if (!m_device)
        return E_FAIL;
    HRESULT hr = m_device->TestCooperativeLevel();
    // The device is lost but can be reset. The renderer's state blocks and batch buffers are
    // dropped before the reset and rebuilt after it.
    if (hr == D3DERR_DEVICENOTRESET) {
        if (m_renderer)
            m_renderer->ReleaseRenderStates();
        hr = Reset(&m_present);
        if (m_renderer)
            m_renderer->CreateRenderStates();
        return hr;
    }
    if (hr == D3DERR_DEVICELOST) {
        // While the device is still lost, the call waits half a second and reports E_FAIL. Any
        // other test result counts as S_OK.
        m_windows->Sleep(500);
        return E_FAIL;
    }
    return S_OK;
}

}  // namespace graphics
