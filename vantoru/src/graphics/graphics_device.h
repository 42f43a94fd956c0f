// The engine's graphics device (iGraphics): device creation from the adapter and mode list,
// window and full-screen switches, mode changes, the frame calls and lost-device recovery. It also
// keeps the device state every engine object shares: the entry object, the device, the current
// presentation parameters and the texture-memory counter.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "d3d/direct3d.h"
#include "graphics/device_list.h"
#include "graphics/sprite_batch.h"
#include "graphics/window_services.h"
#include "vantoru/graphics.h"
#include "vantoru/render.h"

namespace graphics {

class GraphicsDevice : public iGraphics {
public:
    // The OpenGL back end on the platform's windows.
    GraphicsDevice();
    // Another back end or window system (tests); the services must outlive the object.
    GraphicsDevice(d3d::Direct3DFactory factory, WindowServices* windows);
    ~GraphicsDevice() override;
    GraphicsDevice(const GraphicsDevice&) = delete;
    GraphicsDevice& operator=(const GraphicsDevice&) = delete;

    HRESULT Create(HWND window, int width, int height, int bpp, int fullscreen) override;
    HRESULT CreateWithConfirm(HWND window, int ignored, ConfirmDeviceCallback confirm) override;
    void Cleanup() override;
    void* GetAdapterInfo() override { return m_reserved.data(); }
    HRESULT BeginScene() override;
    HRESULT EndScene() override;
    HRESULT Present() override;
    HRESULT Reset(const D3DPRESENT_PARAMETERS* parameters) override;
    HRESULT ToggleFullscreen() override;
    HRESULT ChangeMode(int width, int height, int bpp, int minDepthBits, int minStencilBits, bool fullscreen) override;
    void GetPresentParameters(D3DPRESENT_PARAMETERS* out) override;
    HRESULT Clear(DWORD count, const D3DRECT* rects, DWORD flags, ArgbColour colour, float z, DWORD stencil) override;
    HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) override;
    HRESULT SaveScreenshot(
        const RECT* source, const RECT* size, const wchar_t* path, D3DFORMAT format, ImageFileType type) override;
    HRESULT ReadBackBuffer(const RECT* source, const RECT* size, BYTE** pixels) override;
    int GetTextureMemory() override { return m_textureMemory; }
    HRESULT CheckDevice() override;

    // The renderer whose render states a device reset releases and rebuilds.
    void AttachRenderer(iRender* renderer) { m_renderer = renderer; }
    // The device (null until created) and what the other engine objects read of it.
    d3d::Device* Device() const { return m_device; }
    const D3DPRESENT_PARAMETERS& PresentParameters() const { return m_present; }
    const D3DCAPS8& Caps() const { return m_caps; }
    SpriteBatch& Batch() { return *m_batch; }
    // Textures raise the counter by their size when made and lower it when destroyed.
    void AddTextureMemory(int bytes) { m_textureMemory += bytes; }

    // The device list and the current choice.
    UINT AdapterCount() const { return m_adapterCount; }
    const AdapterInfo& Adapter(UINT index) const { return m_adapters[index]; }
    UINT CurrentAdapter() const { return m_currentAdapter; }
    bool Windowed() const { return m_windowed; }
    const RECT& SavedWindowRect() const { return m_windowRect; }
    const RECT& SavedClientRect() const { return m_clientRect; }

private:
    enum class BoxMode { Exit, Warning };

    HRESULT BuildDeviceList(ConfirmDeviceCallback confirm);
    bool FindDepthStencilFormat(UINT adapter, D3DDEVTYPE type, D3DFORMAT format, D3DFORMAT* depthStencil) const;
    bool ChooseCreateMode(UINT width, UINT height, int bpp, bool fullscreen);
    HRESULT StartDevice(
        HWND window, ConfirmDeviceCallback confirm, bool searchMode, int width, int height, int bpp, int fullscreen);
    HRESULT InitDevice();
    // The back buffer of the window (client size, desktop format) or of the full-screen mode.
    void SetBackBuffer(D3DPRESENT_PARAMETERS& p, const AdapterInfo& adapter, const ModeInfo& mode) const;
    HRESULT ForceWindowed();
    // The source rectangle of the back buffer (null: all) point-sampled to size's width x height, as
    // A8R8G8B8 colours rows from the top; each failing step is reported with its text.
    HRESULT ReadScaledBackBuffer(
        const RECT* source, const RECT* size, std::vector<std::uint32_t>* argb, UINT* width, UINT* height);
    HRESULT ErrorBox(HRESULT code, BoxMode mode);
    DeviceInfo& CurrentDeviceInfo();
    void ReleaseDirect3D();
    void KeepWindow(HWND window);

    d3d::Direct3DFactory m_factory;
    std::unique_ptr<WindowServices> m_ownWindows;
    WindowServices* m_windows;
    iRender* m_renderer = nullptr;

    // The shared device state.
    d3d::Direct3D* m_direct3d = nullptr;
    d3d::Device* m_device = nullptr;
    D3DPRESENT_PARAMETERS m_present {};
    std::int32_t m_textureMemory = 0;

    HWND m_window = nullptr;
    std::array<BYTE, 256> m_reserved {};
    std::unique_ptr<std::array<AdapterInfo, MaxAdapters>> m_adapterTable;
    AdapterInfo* m_adapters;
    UINT m_adapterCount = 0;
    UINT m_currentAdapter = 0;
    D3DCAPS8 m_caps {};
    bool m_windowed = true;
    bool m_useDepthBuffer = true;
    UINT m_minDepthBits = 0;
    UINT m_minStencilBits = 0;
    RECT m_windowRect {};
    RECT m_clientRect {};
    DWORD m_windowStyle = 0;
    std::unique_ptr<SpriteBatch> m_batch;
};

}  // namespace graphics
