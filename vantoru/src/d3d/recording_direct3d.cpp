/*
 * Implements the recording Direct3D object. It answers adapter, mode, capability and format
 * queries from the adapters listed in the driver. Every CreateDevice is logged with its parameters
 * and behaviour flags, and a per-type scripted result can fail it. A created RecordingDevice
 * shares the same driver, and the driver counts live Direct3D objects and devices.
 */
#include "d3d/recording_direct3d.h"

#include <algorithm>
#include <cstdio>

#include "d3d/format_info.h"
#include "d3d/recording_device.h"

namespace d3d {

RecordingDirect3D::RecordingDirect3D(RecordingDriver& driver)
    : m_driver(driver)
{
    ++m_driver.liveDirect3D;
}

RecordingDirect3D::~RecordingDirect3D()
{
    --m_driver.liveDirect3D;
    m_driver.calls.push_back("Direct3DReleased");
}

const RecordingAdapter* RecordingDirect3D::Find(UINT adapter, D3DDEVTYPE type) const
{
    // An adapter is found only when its index is in range and it offers the asked device type.
    // Types other than HAL and REF never match.
    if (adapter >= m_driver.adapters.size())
        return nullptr;
    const RecordingAdapter& a = m_driver.adapters[adapter];
    if ((type == D3DDEVTYPE_HAL && a.hasHal) || (type == D3DDEVTYPE_REF && a.hasRef))
        return &a;
    return nullptr;
}

UINT RecordingDirect3D::GetAdapterCount() { return static_cast<UINT>(m_driver.adapters.size()); }

HRESULT RecordingDirect3D::GetAdapterIdentifier(UINT adapter, DWORD, D3DADAPTER_IDENTIFIER8* identifier)
{
    if (adapter >= m_driver.adapters.size() || !identifier)
        return D3DERR_INVALIDCALL;
    *identifier = D3DADAPTER_IDENTIFIER8 {};
    std::snprintf(identifier->Driver, sizeof identifier->Driver, "recording");
    std::snprintf(identifier->Description, sizeof identifier->Description, "Recording adapter %u", adapter);
    return D3D_OK;
}

HRESULT RecordingDirect3D::GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode)
{
    if (adapter >= m_driver.adapters.size() || !mode)
        return D3DERR_INVALIDCALL;
    *mode = m_driver.adapters[adapter].desktop;
    return D3D_OK;
}

UINT RecordingDirect3D::GetAdapterModeCount(UINT adapter)
{
    return adapter < m_driver.adapters.size() ? static_cast<UINT>(m_driver.adapters[adapter].modes.size()) : 0;
}

HRESULT RecordingDirect3D::EnumAdapterModes(UINT adapter, UINT index, D3DDISPLAYMODE* mode)
{
    if (adapter >= m_driver.adapters.size() || index >= m_driver.adapters[adapter].modes.size() || !mode)
        return D3DERR_INVALIDCALL;
    *mode = m_driver.adapters[adapter].modes[index];
    return D3D_OK;
}

HRESULT RecordingDirect3D::GetDeviceCaps(UINT adapter, D3DDEVTYPE type, D3DCAPS8* caps)
{
    const RecordingAdapter* a = Find(adapter, type);
    // A null caps pointer is rejected before the adapter is checked, so it gives INVALIDCALL even
    // for a missing adapter.
    if (!caps)
        return D3DERR_INVALIDCALL;
    if (!a)
        return D3DERR_NOTAVAILABLE;
    *caps = type == D3DDEVTYPE_HAL ? a->halCaps : a->refCaps;
    // The ordinal is always the asked adapter, whatever the listed caps hold.
    caps->AdapterOrdinal = adapter;
    return D3D_OK;
}

HRESULT RecordingDirect3D::CheckDeviceType(
    UINT adapter, D3DDEVTYPE type, D3DFORMAT displayFormat, D3DFORMAT backBufferFormat, BOOL)
{
    const RecordingAdapter* a = Find(adapter, type);
    if (!a)
        return D3DERR_NOTAVAILABLE;
    const auto& formats = type == D3DDEVTYPE_HAL ? a->halFormats : a->refFormats;
    bool known = std::find(formats.begin(), formats.end(), displayFormat) != formats.end();
    // The display format must be listed for the device type, and the back buffer must use that
    // same format; the windowed flag is ignored.
    return known && backBufferFormat == displayFormat ? D3D_OK : D3DERR_NOTAVAILABLE;
}

HRESULT RecordingDirect3D::CheckDeviceFormat(
    UINT adapter, D3DDEVTYPE type, D3DFORMAT, DWORD usage, D3DRESOURCETYPE resourceType, D3DFORMAT checkFormat)
{
    const RecordingAdapter* a = Find(adapter, type);
    if (!a)
        return D3DERR_NOTAVAILABLE;
    // Depth formats must be listed and asked for as a surface. Any other use accepts every format
    // whose layout is known, and the adapter format is ignored.
    if (usage & D3DUSAGE_DEPTHSTENCIL) {
        bool listed = std::find(a->depthFormats.begin(), a->depthFormats.end(), checkFormat) != a->depthFormats.end();
        return listed && resourceType == D3DRTYPE_SURFACE ? D3D_OK : D3DERR_NOTAVAILABLE;
    }
    return LayoutOf(checkFormat).known ? D3D_OK : D3DERR_NOTAVAILABLE;
}

HRESULT RecordingDirect3D::CheckDepthStencilMatch(
    UINT adapter, D3DDEVTYPE type, D3DFORMAT, D3DFORMAT, D3DFORMAT depthStencilFormat)
{
    const RecordingAdapter* a = Find(adapter, type);
    if (!a)
        return D3DERR_NOTAVAILABLE;
    // Only the depth format is checked; the adapter and render target formats are ignored.
    bool listed
        = std::find(a->depthFormats.begin(), a->depthFormats.end(), depthStencilFormat) != a->depthFormats.end();
    return listed ? D3D_OK : D3DERR_NOTAVAILABLE;
}

HRESULT RecordingDirect3D::CreateDevice(
    UINT adapter, D3DDEVTYPE type, HWND, DWORD behaviour, D3DPRESENT_PARAMETERS* parameters, Device** device)
{
    if (!device || !parameters)
        return D3DERR_INVALIDCALL;
    *device = nullptr;
    char line[160];
    std::snprintf(line, sizeof line, "CreateDevice adapter %u type %u behaviour %02x %ux%u fmt %u windowed %d", adapter,
        type, behaviour, parameters->BackBufferWidth, parameters->BackBufferHeight, parameters->BackBufferFormat,
        parameters->Windowed);
    // The attempt is logged and its parameters and behaviour are recorded before any check, so
    // failed creations still appear.
    m_driver.calls.push_back(line);
    m_driver.createdWith.push_back(*parameters);
    m_driver.createdBehaviours.push_back(behaviour);
    const RecordingAdapter* a = Find(adapter, type);
    if (!a)
        return D3DERR_NOTAVAILABLE;
    auto result = m_driver.createDeviceResults.find(type);
    // A type with no scripted result, or with D3D_OK, creates the device.
    if (result != m_driver.createDeviceResults.end() && result->second != D3D_OK)
        return result->second;
    D3DCAPS8 caps;
    // The caps call cannot fail here, because the adapter was already found and the caps pointer
    // is valid.
    GetDeviceCaps(adapter, type, &caps);
    *device = new RecordingDevice(m_driver, *parameters, caps);
    return D3D_OK;
}

}  // namespace d3d
