/*
 * Sets up the recording back end: adapters start with standard HAL and REF capabilities, the
 * driver starts with one adapter, the factory logs each creation and hands out a RecordingDirect3D
 * bound to this driver, and helpers count logged calls and add modes.
 */
#include "d3d/recording_driver.h"

#include "d3d/recording_direct3d.h"

namespace d3d {

RecordingAdapter::RecordingAdapter()
    : halCaps(RecordingDriver::StandardCaps(D3DDEVTYPE_HAL))
    , refCaps(RecordingDriver::StandardCaps(D3DDEVTYPE_REF))
{
}

RecordingDriver::RecordingDriver()
    : adapters(1)
{
}

// Both device types get the same limits; only DeviceType differs between them.
D3DCAPS8 RecordingDriver::StandardCaps(D3DDEVTYPE type)
{
    D3DCAPS8 caps;
    caps.DeviceType = type;
    caps.Caps2 = D3DCAPS2_CANRENDERWINDOWED;
    caps.DevCaps = D3DDEVCAPS_HWTRANSFORMANDLIGHT;
    caps.MaxTextureWidth = 2048;
    caps.MaxTextureHeight = 2048;
    caps.MaxTextureBlendStages = 8;
    caps.MaxSimultaneousTextures = 8;
    caps.MaxPrimitiveCount = 0xFFFFF;
    caps.MaxVertexIndex = 0xFFFFF;
    caps.MaxStreams = 1;
    caps.MaxStreamStride = 256;
    return caps;
}

// The lambda captures this, so the driver must outlive every call of the factory; a refused call
// is still logged.
Direct3DFactory RecordingDriver::Factory()
{
    return [this](UINT) -> Direct3D* {
        calls.push_back("Direct3DCreate");
        if (refuseDirect3D)
            return nullptr;
        return new RecordingDirect3D(*this);
    };
}

int RecordingDriver::CountCalls(const std::string& prefix) const
{
    int count = 0;
    for (const std::string& line : calls)
        if (line.compare(0, prefix.size(), prefix) == 0)
            ++count;
    return count;
}

// The adapter index must name an existing entry of adapters; each size is appended as one mode
// after any already there.
void RecordingDriver::AddModes(
    std::size_t adapter, D3DFORMAT format, std::initializer_list<std::pair<UINT, UINT>> sizes, UINT refreshRate)
{
    for (auto [width, height] : sizes)
        adapters[adapter].modes.push_back(D3DDISPLAYMODE {width, height, refreshRate, format});
}

}  // namespace d3d
