// Building the list of adapters, device types and modes, and the choice of the first device.
#include "graphics/device_list.h"

#include <algorithm>
#include <cstdlib>

#include "graphics/graphics_device.h"

namespace graphics {
namespace {

// Distinct modes past this cap are not listed, but their formats are still recorded.
constexpr UINT MaxListedModes = 100;
constexpr UINT MaxFormats = 20;

// These are the formats that may be chosen for the initial mode.
bool IsWindowFormat(D3DFORMAT format)
{
    return format == D3DFMT_R5G6B5 || format == D3DFMT_X1R5G5B5 || format == D3DFMT_A1R5G5B5
        || format == D3DFMT_A8R8G8B8 || format == D3DFMT_X8R8G8B8;
}

// A qsort comparator: format by descending enum value, then width ascending, then height
// ascending.
int CompareModes(const void* a, const void* b)
{
    const auto* x = static_cast<const D3DDISPLAYMODE*>(a);
    const auto* y = static_cast<const D3DDISPLAYMODE*>(b);
    if (x->Format != y->Format)
        return x->Format > y->Format ? -1 : 1;
    if (x->Width != y->Width)
        return x->Width < y->Width ? -1 : 1;
    if (x->Height != y->Height)
        return x->Height < y->Height ? -1 : 1;
    return 0;
}

// An unsigned difference that never wraps below zero.
UINT AbsDifference(UINT a, UINT b) { return a > b ? a - b : b - a; }

}  // namespace

// Both 5-5-5 formats count as 15, whether or not they carry an alpha bit.
int BitsPerPixel(D3DFORMAT format)
{
    switch (format) {
    case D3DFMT_R8G8B8: return 24;
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8: return 32;
    case D3DFMT_R5G6B5: return 16;
    case D3DFMT_X1R5G5B5:
    case D3DFMT_A1R5G5B5: return 15;
    default: return 0;
    }
}

// Tries the candidates in the listed order and takes the first one that meets m_minDepthBits and
// m_minStencilBits, can be a depth-stencil surface, and matches the format. It returns false,
// leaving *depthStencil untouched, when none passes.
bool GraphicsDevice::FindDepthStencilFormat(
    UINT adapter, D3DDEVTYPE type, D3DFORMAT format, D3DFORMAT* depthStencil) const
{
    struct Candidate {
        D3DFORMAT format;
        bool usable;
    };
    const UINT d = m_minDepthBits, s = m_minStencilBits;
    const Candidate candidates[] = {
        {D3DFMT_D16, d <= 16 && s == 0},
        {D3DFMT_D15S1, d <= 15 && s <= 1},
        {D3DFMT_D24X8, d <= 24 && s == 0},
        {D3DFMT_D24S8, d <= 24 && s <= 8},
        {D3DFMT_D24X4S4, d <= 24 && s <= 4},
        {D3DFMT_D32, d <= 32 && s == 0},
    };
    for (const Candidate& c : candidates) {
        if (c.usable
            && SUCCEEDED(
                m_direct3d->CheckDeviceFormat(adapter, type, format, D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE, c.format))
            && SUCCEEDED(m_direct3d->CheckDepthStencilMatch(adapter, type, format, format, c.format))) {
            *depthStencil = c.format;
            return true;
        }
    }
    return false;
}

HRESULT GraphicsDevice::BuildDeviceList(ConfirmDeviceCallback confirm)
{
    // The client rectangle's extent plus one; for example, left 0 and right 639 give 640.
    const UINT targetWidth = static_cast<UINT>(m_clientRect.right - m_clientRect.left) + 1;
    const UINT targetHeight = static_cast<UINT>(m_clientRect.bottom - m_clientRect.top) + 1;
    // These flags gather over all adapters and only choose the warning text shown when a REF
    // device ends up current.
    bool halExists = false, halCanRenderWindowed = false, halDesktopCompatible = false, halSampleCompatible = false;

    m_adapterCount = 0;
    const UINT adapters = m_direct3d->GetAdapterCount();
    for (UINT adapter = 0; adapter < adapters && m_adapterCount < MaxAdapters; ++adapter) {
        // A slot is only kept when m_adapterCount rises below. An adapter without devices leaves
        // its slot to be overwritten by the next adapter.
        AdapterInfo& info = m_adapters[m_adapterCount];
        info = AdapterInfo {};
        info.Ordinal = adapter;
        m_direct3d->GetAdapterIdentifier(adapter, D3DENUM_NO_WHQL_LEVEL, &info.Identifier);
        m_direct3d->GetAdapterDisplayMode(adapter, &info.DesktopMode);

        // The adapter's distinct modes of at least 640x400 and its distinct formats, the desktop's first.
        D3DDISPLAYMODE modes[MaxListedModes];
        UINT modeCount = 0;
        D3DFORMAT formats[MaxFormats];
        UINT formatCount = 0;
        // The desktop format is always formats[0]. Later code relies on index 0 through f == 0 and
        // confirmed[0].
        formats[formatCount++] = info.DesktopMode.Format;
        const UINT reported = m_direct3d->GetAdapterModeCount(adapter);
        for (UINT i = 0; i < reported; ++i) {
            D3DDISPLAYMODE mode;
            m_direct3d->EnumAdapterModes(adapter, i, &mode);
            if (mode.Width < 640 || mode.Height < 400)
                continue;
            bool known = std::any_of(modes, modes + modeCount, [&](const D3DDISPLAYMODE& m) {
                return m.Width == mode.Width && m.Height == mode.Height && m.Format == mode.Format;
            });
            if (known)
                continue;
            if (modeCount < MaxListedModes) {
                // Modes that differ only in refresh rate were treated as one mode above. The kept
                // mode carries no rate.
                mode.RefreshRate = 0;
                modes[modeCount++] = mode;
            }
            // A format is recorded even after the mode list is full, up to MaxFormats.
            if (formatCount < MaxFormats
                && std::find(formats, formats + formatCount, mode.Format) == formats + formatCount)
                formats[formatCount++] = mode.Format;
        }
        std::qsort(modes, modeCount, sizeof(D3DDISPLAYMODE), CompareModes);

        // HAL is tried before REF. A device slot is kept only if it ends up with at least one
        // mode.
        for (D3DDEVTYPE type : {D3DDEVTYPE_HAL, D3DDEVTYPE_REF}) {
            if (info.NumDevices >= MaxDevices)
                break;
            DeviceInfo& device = info.Devices[info.NumDevices];
            device = DeviceInfo {};
            device.DeviceType = type;
            m_direct3d->GetDeviceCaps(adapter, type, &device.Caps);
            device.Description = type == D3DDEVTYPE_HAL ? L"HAL" : L"REF";

            bool confirmed[MaxFormats] = {};
            DWORD behaviours[MaxFormats] = {};
            D3DFORMAT depthFormats[MaxFormats] = {};
            for (UINT f = 0; f < formatCount; ++f) {
                // The format must be able to serve as both display and back buffer for a
                // full-screen device; the last argument 0 means not windowed.
                if (FAILED(m_direct3d->CheckDeviceType(adapter, type, formats[f], formats[f], 0)))
                    continue;
                if (type == D3DDEVTYPE_HAL) {
                    halExists = true;
                    if (device.Caps.Caps2 & D3DCAPS2_CANRENDERWINDOWED) {
                        halCanRenderWindowed = true;
                        if (f == 0)
                            halDesktopCompatible = true;
                    }
                }
                // The vertex processing: the first behaviour the caller accepts.
                DWORD tries[4];
                int tryCount = 0;
                // The order of tries is pure hardware, hardware, mixed, then software, which is
                // always offered last. A null confirm accepts the first try.
                if (device.Caps.DevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT) {
                    if (device.Caps.DevCaps & D3DDEVCAPS_PUREDEVICE)
                        tries[tryCount++] = D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_PUREDEVICE;
                    tries[tryCount++] = D3DCREATE_HARDWARE_VERTEXPROCESSING;
                    tries[tryCount++] = D3DCREATE_MIXED_VERTEXPROCESSING;
                }
                tries[tryCount++] = D3DCREATE_SOFTWARE_VERTEXPROCESSING;
                for (int t = 0; t < tryCount; ++t) {
                    if (!confirm || SUCCEEDED(confirm(&device.Caps, tries[t], formats[f]))) {
                        behaviours[f] = tries[t];
                        confirmed[f] = true;
                        break;
                    }
                }
                // A format whose confirmed behaviour has no usable depth-stencil format is
                // dropped.
                if (confirmed[f] && !FindDepthStencilFormat(adapter, type, formats[f], &depthFormats[f]))
                    confirmed[f] = false;
            }

            // Modes form the outer loop, so the device's list keeps the sorted order. Modes past
            // MaxModes are skipped.
            for (UINT m = 0; m < modeCount; ++m) {
                for (UINT f = 0; f < formatCount; ++f) {
                    if (!confirmed[f] || formats[f] != modes[m].Format || device.NumModes >= MaxModes)
                        continue;
                    device.Modes[device.NumModes++]
                        = ModeInfo {modes[m].Width, modes[m].Height, modes[m].Format, behaviours[f], depthFormats[f]};
                    if (type == D3DDEVTYPE_HAL)
                        halSampleCompatible = true;
                }
            }

            // The initial mode: the nearest to the client area in a window format.
            UINT best = 0xFFFFFFFFu;
            // Scores each mode by the product of its width and height distances from the target.
            // For a target of 800x600, a 1024x768 mode scores 224*168 = 37632. An 800x768 mode
            // scores 0, because one distance is 0. best falls even for modes in other formats, so
            // a window-format mode is chosen only if it is nearer than every mode before it. A
            // score of 0 ends the search.
            bool chosen = false;
            for (UINT m = 0; m < device.NumModes; ++m) {
                const ModeInfo& mode = device.Modes[m];
                UINT product = AbsDifference(mode.Width, targetWidth) * AbsDifference(mode.Height, targetHeight);
                if (product < best) {
                    best = product;
                    if (IsWindowFormat(mode.Format)) {
                        device.CurrentMode = m;
                        chosen = true;
                        if (product == 0)
                            break;
                    }
                }
            }
            // With no window-format mode chosen, mode 0 is current.
            if (!chosen)
                device.CurrentMode = 0;

            // Windowed use needs the desktop format to be confirmed and the device to report
            // CANRENDERWINDOWED.
            if (confirmed[0] && (device.Caps.Caps2 & D3DCAPS2_CANRENDERWINDOWED)) {
                device.CanDoWindowed = true;
                device.Windowed = true;
            }
            if (device.NumModes > 0)
                ++info.NumDevices;
        }
        if (info.NumDevices > 0)
            ++m_adapterCount;
    }

    if (m_adapterCount == 0)
        return EngineError::NoCompatibleDevices;

    // The first windowed device, in adapter order and then device order, becomes current.
    for (UINT a = 0; a < m_adapterCount; ++a) {
        AdapterInfo& info = m_adapters[a];
        for (UINT d = 0; d < info.NumDevices; ++d) {
            if (!info.Devices[d].Windowed)
                continue;
            m_currentAdapter = a;
            info.CurrentDevice = d;
            m_windowed = true;
            if (info.Devices[d].DeviceType == D3DDEVTYPE_REF) {
                // The reasons are checked in order. For example, a HAL that lists modes and
                // renders windowed, but never in the desktop format, gives NoDesktopHal.
                HRESULT why = !halExists    ? EngineError::NoHardwareDevice
                    : !halSampleCompatible  ? EngineError::HalNotCompatible
                    : !halCanRenderWindowed ? EngineError::NoWindowedHal
                    : !halDesktopCompatible ? EngineError::NoDesktopHal
                                            : EngineError::NoHalThisMode;
                ErrorBox(why, BoxMode::Warning);
            }
            return S_OK;
        }
    }
    // Devices were found, but none of them can run in a window.
    return EngineError::NoWindowableDevices;
}

}  // namespace graphics
