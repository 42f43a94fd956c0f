// The device layer's entry object: adapters, their display modes, the format checks and device
// creation. Made by CreateDirect3D through a replaceable factory (the OpenGL back end by default,
// the recording back end in tests).
#pragma once

#include <functional>

#include "d3d/device.h"
#include "d3d/ref_counted.h"
#include "vantoru/d3d_types.h"

namespace d3d {

class Direct3D : public RefCounted {
public:
    virtual UINT GetAdapterCount() = 0;
    virtual HRESULT GetAdapterIdentifier(UINT adapter, DWORD flags, D3DADAPTER_IDENTIFIER8* identifier) = 0;
    virtual HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode) = 0;
    // Every display mode of every format, listed together.
    virtual UINT GetAdapterModeCount(UINT adapter) = 0;
    virtual HRESULT EnumAdapterModes(UINT adapter, UINT index, D3DDISPLAYMODE* mode) = 0;
    virtual HRESULT GetDeviceCaps(UINT adapter, D3DDEVTYPE type, D3DCAPS8* caps) = 0;
    virtual HRESULT CheckDeviceType(
        UINT adapter, D3DDEVTYPE type, D3DFORMAT displayFormat, D3DFORMAT backBufferFormat, BOOL windowed)
        = 0;
    virtual HRESULT CheckDeviceFormat(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat, DWORD usage,
        D3DRESOURCETYPE resourceType, D3DFORMAT checkFormat)
        = 0;
    virtual HRESULT CheckDepthStencilMatch(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat,
        D3DFORMAT renderTargetFormat, D3DFORMAT depthStencilFormat)
        = 0;
    // Parameters with a back-buffer width or height of 0 get the window's client size.
    virtual HRESULT CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focusWindow, DWORD behaviour,
        D3DPRESENT_PARAMETERS* parameters, Device** device)
        = 0;
};

// Makes the entry object for the SDK version; null when no device layer can be had here.
using Direct3DFactory = std::function<Direct3D*(UINT sdkVersion)>;

// The OpenGL back end's factory.
Direct3D* CreateOpenGlDirect3D(UINT sdkVersion);

}  // namespace d3d
