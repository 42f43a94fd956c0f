// The recording back end: a device layer without any graphics context. A test describes the
// adapters (their modes, device types, capabilities, formats) and the results the device is to
// give, installs the factory, and reads back what the engine asked for.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "d3d/direct3d.h"

namespace d3d {

struct RecordingAdapter {
    D3DDISPLAYMODE desktop {1024, 768, 60, D3DFMT_X8R8G8B8};
    std::vector<D3DDISPLAYMODE> modes;
    bool hasHal = true;
    bool hasRef = false;
    D3DCAPS8 halCaps;
    D3DCAPS8 refCaps;
    // Display formats a device type accepts in CheckDeviceType.
    std::vector<D3DFORMAT> halFormats {D3DFMT_X8R8G8B8, D3DFMT_A8R8G8B8, D3DFMT_R5G6B5, D3DFMT_X1R5G5B5};
    std::vector<D3DFORMAT> refFormats {D3DFMT_X8R8G8B8, D3DFMT_A8R8G8B8, D3DFMT_R5G6B5, D3DFMT_X1R5G5B5};
    std::vector<D3DFORMAT> depthFormats {D3DFMT_D16, D3DFMT_D24X8, D3DFMT_D24S8};

    RecordingAdapter();
};

class RecordingDriver {
public:
    RecordingDriver();

    // What the back end answers.
    std::vector<RecordingAdapter> adapters;
    bool refuseDirect3D = false;                        // the factory gives null
    std::map<D3DDEVTYPE, HRESULT> createDeviceResults;  // per device type; D3D_OK when absent
    std::deque<HRESULT> cooperativeLevels;              // taken one per TestCooperativeLevel, then D3D_OK
    std::deque<HRESULT> resetResults;                   // taken one per Reset, then D3D_OK
    std::deque<HRESULT> presentResults;                 // taken one per Present, then D3D_OK

    // What the engine asked for, one line per call ("Reset 800x600 fmt 22 windowed 1", ...).
    std::vector<std::string> calls;
    std::vector<D3DPRESENT_PARAMETERS> createdWith;
    std::vector<DWORD> createdBehaviours;
    std::vector<D3DPRESENT_PARAMETERS> resetWith;
    std::vector<std::vector<BYTE>> drawnFromMemory;  // the vertex bytes of each DrawPrimitiveUP
    int liveDirect3D = 0;
    int liveDevices = 0;

    // The factory to hand to the graphics device.
    Direct3DFactory Factory();
    // Lines of calls that begin with the prefix.
    int CountCalls(const std::string& prefix) const;

    // Adds modes of one format at the sizes given.
    void AddModes(std::size_t adapter, D3DFORMAT format, std::initializer_list<std::pair<UINT, UINT>> sizes,
        UINT refreshRate = 60);

    static D3DCAPS8 StandardCaps(D3DDEVTYPE type);
};

}  // namespace d3d
