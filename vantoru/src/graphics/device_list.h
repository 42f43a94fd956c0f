// The list of adapters, their device types and the full-screen modes each can run, from which
// the graphics device chooses.
#pragma once

#include "vantoru/d3d_types.h"

namespace graphics {

constexpr UINT MaxAdapters = 10;
constexpr UINT MaxDevices = 5;
constexpr UINT MaxModes = 150;

// One usable full-screen mode of a device.
struct ModeInfo {
    UINT Width = 0;
    UINT Height = 0;
    D3DFORMAT Format = D3DFMT_UNKNOWN;
    DWORD Behavior = 0;  // D3DCREATE_* vertex processing of device creation
    D3DFORMAT DepthStencilFormat = D3DFMT_UNKNOWN;
};

// One device type of an adapter.
struct DeviceInfo {
    D3DDEVTYPE DeviceType = 0;
    D3DCAPS8 Caps;
    const wchar_t* Description = L"";
    bool CanDoWindowed = false;
    UINT NumModes = 0;
    ModeInfo Modes[MaxModes];
    UINT CurrentMode = 0;
    bool Windowed = false;
    D3DMULTISAMPLE_TYPE MultiSampleType = D3DMULTISAMPLE_NONE;
};

// One display adapter.
struct AdapterInfo {
    UINT Ordinal = 0;  // the adapter's number in the device layer
    D3DADAPTER_IDENTIFIER8 Identifier;
    D3DDISPLAYMODE DesktopMode;
    UINT NumDevices = 0;
    DeviceInfo Devices[MaxDevices];
    UINT CurrentDevice = 0;
};

// Bits per pixel of a display format for the mode searches: 24, 32, 16, 15, or 0 for any other.
int BitsPerPixel(D3DFORMAT format);

}  // namespace graphics
