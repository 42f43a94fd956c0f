// The OpenGL back end's entry object. It stands for the one display adapter SDL drives: a hardware
// device type when an OpenGL 3.3 core context can be made (tried once, on a hidden window, when
// the object is made) and no reference device; its modes are those of OfferedModes.
#pragma once

#include <memory>
#include <vector>

#include "d3d/direct3d.h"
#include "d3d/gl_context.h"

namespace d3d {

class GlDirect3D : public Direct3D {
public:
    GlDirect3D();

    UINT GetAdapterCount() override { return 1; }
    HRESULT GetAdapterIdentifier(UINT adapter, DWORD flags, D3DADAPTER_IDENTIFIER8* identifier) override;
    HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode) override;
    UINT GetAdapterModeCount(UINT adapter) override;
    HRESULT EnumAdapterModes(UINT adapter, UINT index, D3DDISPLAYMODE* mode) override;
    HRESULT GetDeviceCaps(UINT adapter, D3DDEVTYPE type, D3DCAPS8* caps) override;
    HRESULT CheckDeviceType(
        UINT adapter, D3DDEVTYPE type, D3DFORMAT displayFormat, D3DFORMAT backBufferFormat, BOOL windowed) override;
    HRESULT CheckDeviceFormat(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat, DWORD usage,
        D3DRESOURCETYPE resourceType, D3DFORMAT checkFormat) override;
    HRESULT CheckDepthStencilMatch(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat, D3DFORMAT renderTargetFormat,
        D3DFORMAT depthStencilFormat) override;
    HRESULT CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focusWindow, DWORD behaviour,
        D3DPRESENT_PARAMETERS* parameters, Device** device) override;

protected:
    // Destroys the contexts of devices still alive: nothing touches OpenGL after the entry object goes.
    ~GlDirect3D() override;

private:
    bool HasHardware(UINT adapter, D3DDEVTYPE type) const
    {
        return adapter == 0 && type == D3DDEVTYPE_HAL && m_hardware;
    }

    bool m_hardware = false;
    bool m_s3tc = false;
    D3DCAPS8 m_caps;
    std::string m_renderer;
    D3DDISPLAYMODE m_desktop;
    std::vector<D3DDISPLAYMODE> m_modes;
    std::vector<std::weak_ptr<GlContext>> m_contexts;
};

}  // namespace d3d
