/*
 * Creates and runs the Direct3D-style device behind iGraphics. Creation releases any earlier
 * device, records the window, gets the entry object from the factory, builds the device list,
 * picks a mode (only when called through Create) and then creates the device, falling back to a
 * reference device if that fails. The frame calls check for a device, pass through to it and
 * return D3DERR_INVALIDCALL when there is none. m_present holds the presentation parameters last
 * accepted by creation or Reset, and Present's retries reuse them. The sprite batch is flushed at
 * EndScene and released before the device is.
 */
#include "graphics/graphics_device.h"

#include <cstdint>
#include <cstdlib>

#include "graphics/error_texts.h"

namespace graphics {
namespace {

// Presentation is retried this often after its first failure; a lost device ends the retries.
constexpr int PresentRetries = 3;

}  // namespace

// Passing null services makes the other constructor create and own the platform's window services.
GraphicsDevice::GraphicsDevice()
    : GraphicsDevice(d3d::CreateOpenGlDirect3D, nullptr)
{
}

GraphicsDevice::GraphicsDevice(d3d::Direct3DFactory factory, WindowServices* windows)
    : m_factory(std::move(factory))
    , m_adapterTable(std::make_unique<std::array<AdapterInfo, MaxAdapters>>())
    , m_adapters(m_adapterTable->data())
    , m_batch(std::make_unique<SpriteBatch>())
{
    // Only services this object creates are owned. Services passed in stay the caller's.
    if (!windows) {
        m_ownWindows = std::make_unique<PlatformWindowServices>();
        windows = m_ownWindows.get();
    }
    m_windows = windows;
}

GraphicsDevice::~GraphicsDevice() { Cleanup(); }

// The saved client rectangle later sizes a windowed back buffer, and the saved window rectangle is
// used to put the window back after a windowed creation.
void GraphicsDevice::KeepWindow(HWND window)
{
    m_window = window;
    m_windowStyle = m_windows->WindowStyle(window);
    m_windowRect = m_windows->WindowRect(window);
    m_clientRect = m_windows->ClientRect(window);
}

void GraphicsDevice::ReleaseDirect3D()
{
    if (m_device)
        m_device->Release();
    m_device = nullptr;
    if (m_direct3d)
        m_direct3d->Release();
    m_direct3d = nullptr;
}

DeviceInfo& GraphicsDevice::CurrentDeviceInfo()
{
    AdapterInfo& adapter = m_adapters[m_currentAdapter];
    return adapter.Devices[adapter.CurrentDevice];
}

HRESULT GraphicsDevice::Create(HWND window, int width, int height, int bpp, int fullscreen)
{
    return StartDevice(window, nullptr, true, width, height, bpp, fullscreen);
}

HRESULT GraphicsDevice::CreateWithConfirm(HWND window, int, ConfirmDeviceCallback confirm)
{
    return StartDevice(window, confirm, false, 0, 0, 0, 0);
}

HRESULT GraphicsDevice::StartDevice(
    HWND window, ConfirmDeviceCallback confirm, bool searchMode, int width, int height, int bpp, int fullscreen)
{
    // A second creation starts over rather than leaking the first device.
    m_batch->Release(m_device);
    ReleaseDirect3D();

    // A null window means the active window.
    KeepWindow(window ? window : m_windows->ActiveWindow());
    m_direct3d = m_factory ? m_factory(D3D_SDK_VERSION) : nullptr;
    // Both a missing factory and a factory that returns null end here, with an exit box.
    if (!m_direct3d)
        return ErrorBox(EngineError::NoDirect3D, BoxMode::Exit);

    HRESULT hr = BuildDeviceList(confirm);
    if (FAILED(hr)) {
        ReleaseDirect3D();
        return ErrorBox(hr, BoxMode::Exit);
    }

    // Only Create searches for a mode. CreateWithConfirm uses whatever adapter, device and mode
    // indices are already set. A zero size means the client size; for example, a client rectangle
    // of 0,0 to 800,600 asks for 800x600.
    if (searchMode) {
        if (width == 0)
            width = m_clientRect.right - m_clientRect.left;
        if (height == 0)
            height = m_clientRect.bottom - m_clientRect.top;
        // No mode found returns E_FAIL with no box, and the entry object is still held.
        if (!ChooseCreateMode(static_cast<UINT>(width), static_cast<UINT>(height), bpp, fullscreen != 0))
            return E_FAIL;
    }

    hr = InitDevice();
    if (FAILED(hr)) {
        ReleaseDirect3D();
        return ErrorBox(hr, BoxMode::Exit);
    }
    // Lighting is switched off before anything draws, and this call's result is what creation
    // returns.
    return m_device->SetRenderState(D3DRS_LIGHTING, 0);
}

bool GraphicsDevice::ChooseCreateMode(UINT width, UINT height, int bpp, bool fullscreen)
{
    auto hardware = [](DWORD behaviour) { return (behaviour & D3DCREATE_HARDWARE_VERTEXPROCESSING) != 0; };
    auto mixed = [](DWORD behaviour) { return (behaviour & D3DCREATE_MIXED_VERTEXPROCESSING) != 0; };
    auto software = [](DWORD behaviour) { return (behaviour & D3DCREATE_SOFTWARE_VERTEXPROCESSING) != 0; };

    // Only adapter 0 is searched. Its devices must be HAL with no multisampling, and able to run
    // windowed when windowed output is asked for.
    AdapterInfo& adapter = m_adapters[0];
    bool found = false;
    UINT bestDevice = 0, bestMode = 0, bestDistance = 0xFFFFFFFFu;
    int bestNearness = 0;
    DWORD bestBehaviour = 0;
    for (UINT d = 0; d < adapter.NumDevices; ++d) {
        const DeviceInfo& device = adapter.Devices[d];
        if (device.DeviceType != D3DDEVTYPE_HAL || device.MultiSampleType != D3DMULTISAMPLE_NONE)
            continue;
        if (!fullscreen && !device.CanDoWindowed)
            continue;
        for (UINT m = 0; m < device.NumModes; ++m) {
            const ModeInfo& mode = device.Modes[m];
            std::int64_t dw = static_cast<std::int64_t>(mode.Width) - width;
            std::int64_t dh = static_cast<std::int64_t>(mode.Height) - height;
            // The squared size difference ranks modes. Asking for 800x600, a 1024x768 mode scores
            // 224*224 + 168*168 = 78400, while an 800x600 mode scores 0.
            UINT distance = static_cast<UINT>(dw * dw + dh * dh);
            int nearness = std::abs(BitsPerPixel(mode.Format) - bpp);
            bool take = !found || distance < bestDistance;
            // At equal distance, the nearer bit depth wins. At equal depth as well, a
            // hardware-processing mode always replaces the best so far. A mixed or software mode
            // replaces it only if the best has neither hardware nor mixed processing.
            if (found && distance == bestDistance) {
                if (nearness < bestNearness)
                    take = true;
                else if (nearness == bestNearness)
                    take = hardware(mode.Behavior)
                        || ((mixed(mode.Behavior) || software(mode.Behavior)) && !hardware(bestBehaviour)
                            && !mixed(bestBehaviour));
            }
            if (take) {
                found = true;
                bestDevice = d;
                bestMode = m;
                bestDistance = distance;
                bestNearness = nearness;
                bestBehaviour = mode.Behavior;
            }
        }
        // This check runs once per device, after its modes. An exact size, exact depth and
        // hardware processing stop the scan of further devices.
        if (found && bestDistance == 0 && BitsPerPixel(adapter.Devices[bestDevice].Modes[bestMode].Format) == bpp
            && hardware(bestBehaviour))
            break;
    }
    if (!found)
        return false;
    // The choice is written into the adapter table, and InitDevice reads it from there.
    m_currentAdapter = 0;
    adapter.CurrentDevice = bestDevice;
    adapter.Devices[bestDevice].CurrentMode = bestMode;
    m_windowed = !fullscreen;
    m_useDepthBuffer = true;
    return true;
}

void GraphicsDevice::SetBackBuffer(D3DPRESENT_PARAMETERS& p, const AdapterInfo& adapter, const ModeInfo& mode) const
{
    if (m_windowed) {
        p.BackBufferWidth = static_cast<UINT>(m_clientRect.right - m_clientRect.left);
        p.BackBufferHeight = static_cast<UINT>(m_clientRect.bottom - m_clientRect.top);
        p.BackBufferFormat = adapter.DesktopMode.Format;
    } else {
        p.BackBufferWidth = mode.Width;
        p.BackBufferHeight = mode.Height;
        p.BackBufferFormat = mode.Format;
    }
}

HRESULT GraphicsDevice::InitDevice()
{
    AdapterInfo& adapter = m_adapters[m_currentAdapter];
    DeviceInfo& device = adapter.Devices[adapter.CurrentDevice];
    const ModeInfo& mode = device.Modes[device.CurrentMode];

    D3DPRESENT_PARAMETERS p {};
    p.Windowed = m_windowed;
    p.BackBufferCount = 1;
    p.MultiSampleType = device.MultiSampleType;
    p.SwapEffect = D3DSWAPEFFECT_DISCARD;
    p.EnableAutoDepthStencil = m_useDepthBuffer;
    p.AutoDepthStencilFormat = mode.DepthStencilFormat;
    p.hDeviceWindow = m_window;
    SetBackBuffer(p, adapter, mode);

    // The behaviour flags come from the chosen mode, and the mode also supplies the depth-stencil
    // format.
    HRESULT hr = m_direct3d->CreateDevice(adapter.Ordinal, device.DeviceType, m_window, mode.Behavior, &p, &m_device);
    if (FAILED(hr)) {
        m_device = nullptr;
        // A failing reference device is final, which stops the recursion below.
        if (device.DeviceType == D3DDEVTYPE_REF)
            return hr;
        ErrorBox(hr, BoxMode::Warning);
        // After a warning, the first reference device on adapter 0 is tried in its own windowed
        // setting. If adapter 0 has none, the first error is returned.
        m_currentAdapter = 0;
        AdapterInfo& first = m_adapters[0];
        for (UINT d = 0; d < first.NumDevices; ++d) {
            if (first.Devices[d].DeviceType == D3DDEVTYPE_REF) {
                first.CurrentDevice = d;
                m_windowed = first.Devices[d].Windowed;
                return InitDevice();
            }
        }
        return hr;
    }

    // p is stored after the call, so anything CreateDevice wrote back into it is what later resets
    // reuse.
    m_present = p;
    if (m_windowed)
        m_windows->PlaceWindow(m_window, m_windowRect);
    m_device->GetDeviceCaps(&m_caps);
    return S_OK;
}

void GraphicsDevice::Cleanup()
{
    // The batch gets the device before ReleaseDirect3D nulls it. A zero adapter count leaves no
    // device list until the next creation builds one.
    m_batch->Release(m_device);
    ReleaseDirect3D();
    m_window = nullptr;
    m_adapterCount = 0;
    m_currentAdapter = 0;
    m_useDepthBuffer = true;
    m_minDepthBits = 0;
    m_minStencilBits = 0;
    m_textureMemory = 0;
    m_present = D3DPRESENT_PARAMETERS {};
    // The screenshot encoder is shut down here once screenshots exist.
}

HRESULT GraphicsDevice::BeginScene() { return m_device ? m_device->BeginScene() : D3DERR_INVALIDCALL; }

HRESULT GraphicsDevice::EndScene()
{
    if (!m_device)
        return D3DERR_INVALIDCALL;
    // Queued sprites are drawn before the scene closes. Without the flush they would not reach
    // this frame.
    m_batch->Flush(m_device, m_renderer);
    return m_device->EndScene();
}

HRESULT GraphicsDevice::Present()
{
    if (!m_device)
        return D3DERR_INVALIDCALL;
    HRESULT hr = m_device->Present(nullptr, nullptr, nullptr, nullptr);
    // After a first failure, Present is retried at most three times, each after a one-second sleep
    // and a Reset with the stored parameters. Four failures in a row mean four presents and three
    // sleeps. A lost device stops the retries at once.
    for (int retry = 0; FAILED(hr) && hr != D3DERR_DEVICELOST && retry < PresentRetries; ++retry) {
        m_windows->Sleep(1000);
        Reset(&m_present);
        hr = m_device->Present(nullptr, nullptr, nullptr, nullptr);
    }
    // Every success code is reported as S_OK.
    return SUCCEEDED(hr) ? S_OK : hr;
}

HRESULT GraphicsDevice::Reset(const D3DPRESENT_PARAMETERS* parameters)
{
    if (!m_device || !parameters)
        return D3DERR_INVALIDCALL;
    // The caller's structure is not changed. The stored parameters are replaced only when Reset
    // returns exactly S_OK.
    D3DPRESENT_PARAMETERS copy = *parameters;
    HRESULT hr = m_device->Reset(&copy);
    if (hr == S_OK)
        m_present = copy;
    return hr;
}

void GraphicsDevice::GetPresentParameters(D3DPRESENT_PARAMETERS* out)
{
    if (out)
        *out = m_present;
}

HRESULT GraphicsDevice::Clear(DWORD count, const D3DRECT* rects, DWORD flags, ArgbColour colour, float z, DWORD stencil)
{
    return m_device ? m_device->Clear(count, rects, flags, colour, z, stencil) : D3DERR_INVALIDCALL;
}

HRESULT GraphicsDevice::SetRenderState(D3DRENDERSTATETYPE state, DWORD value)
{
    return m_device ? m_device->SetRenderState(state, value) : D3DERR_INVALIDCALL;
}

HRESULT GraphicsDevice::ErrorBox(HRESULT code, BoxMode mode)
{
    std::wstring text = EngineErrorText(code);
    // An exit box also asks the window to close. Either way the code is returned, so callers can
    // return this call directly.
    if (mode == BoxMode::Exit) {
        m_windows->ShowMessageBox(ErrorBoxCaption, text + ExitSuffix, plat::MessageBoxIcon::Error);
        if (m_window)
            m_windows->SendClose(m_window);
    } else {
        m_windows->ShowMessageBox(ErrorBoxCaption, text + ReferenceSuffix, plat::MessageBoxIcon::Warning);
    }
    return code;
}

}  // namespace graphics
