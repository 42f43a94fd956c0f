// The recording back end's entry object: the driver's adapters, modes and format answers.
#pragma once

#include "d3d/direct3d.h"
#include "d3d/recording_driver.h"

namespace d3d {

class RecordingDirect3D : public Direct3D {
public:
    explicit RecordingDirect3D(RecordingDriver& driver);

    UINT GetAdapterCount() override;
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
    ~RecordingDirect3D() override;

private:
    // The adapter's device type, or null when the adapter or the type does not exist.
    const RecordingAdapter* Find(UINT adapter, D3DDEVTYPE type) const;

    RecordingDriver& m_driver;
};

}  // namespace d3d
