// The recording back end's device: keeps every state as the shared device does, answers from the
// driver's script and writes one line per frame, draw and state-block call. Clear fills its back
// buffer in memory, so the back buffer reads back the clear colour.
#pragma once

#include "d3d/device_base.h"
#include "d3d/recording_driver.h"

namespace d3d {

class RecordingDevice : public DeviceBase {
public:
    RecordingDevice(RecordingDriver& driver, const D3DPRESENT_PARAMETERS& parameters, const D3DCAPS8& caps);

    HRESULT TestCooperativeLevel() override;
    HRESULT Reset(D3DPRESENT_PARAMETERS* parameters) override;
    HRESULT Present(const RECT* source, const RECT* destination, HWND overrideWindow, const void* dirtyRegion) override;
    HRESULT BeginScene() override;
    HRESULT EndScene() override;
    HRESULT Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR colour, float z, DWORD stencil) override;
    HRESULT GetBackBuffer(UINT index, Surface** surface) override;
    HRESULT ApplyStateBlock(DWORD handle) override;
    HRESULT SetTexture(DWORD stage, Texture* texture) override;
    HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitiveCount) override;
    HRESULT DrawIndexedPrimitive(
        D3DPRIMITIVETYPE type, UINT minIndex, UINT vertexCount, UINT startIndex, UINT primitiveCount) override;
    HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitiveCount, const void* vertices, UINT stride) override;

    const MemoryImage& BackBuffer() const { return m_backBuffer; }

protected:
    ~RecordingDevice() override;
    bool CanHoldTexture(D3DFORMAT format) const override;

private:
    void Log(const std::string& line);

    RecordingDriver& m_driver;
    MemoryImage m_backBuffer;
};

}  // namespace d3d
