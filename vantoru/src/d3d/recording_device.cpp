/*
 * Implements the recording device. Each call is logged into the driver's call list. Results are
 * taken one by one from the driver's queues of scripted answers, and state keeping is left to
 * DeviceBase. Clear writes the colour into a back buffer held in system memory. Surfaces from
 * GetBackBuffer copy that back buffer at each lock, so tests can read the colours. Draw calls only
 * check that their vertices lie in the bound stream, and memory draws are saved byte for byte.
 */
#include "d3d/recording_device.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "d3d/format_info.h"

namespace d3d {
namespace {

std::string Format(const char* format, auto... args)
{
    char line[160];
    // snprintf truncates longer lines to 159 characters.
    std::snprintf(line, sizeof line, format, args...);
    return line;
}

std::string Describe(const char* call, const D3DPRESENT_PARAMETERS& p)
{
    return Format("%s %ux%u fmt %u windowed %d depth %d/%u", call, p.BackBufferWidth, p.BackBufferHeight,
        p.BackBufferFormat, p.Windowed, p.EnableAutoDepthStencil, p.AutoDepthStencilFormat);
}

HRESULT Take(std::deque<HRESULT>& results)
{
    // An empty queue answers D3D_OK, so a script needs to list only the answers that differ.
    if (results.empty())
        return D3D_OK;
    HRESULT hr = results.front();
    results.pop_front();
    return hr;
}

// The back buffer as the device last cleared it.
class RecordingBackBuffer : public MemorySurface {
public:
    RecordingBackBuffer(RecordingDevice* device, const MemoryImage& image)
        : MemorySurface(device, image.Format(), image.Width(), image.Height())
        , m_device(device)
    {
    }

protected:
    void Refresh(MemoryImage& image) override
    {
        const MemoryImage& source = m_device->BackBuffer();
        // Copies the smaller of the two sizes, so a back buffer replaced by Reset with a different
        // size never overruns either buffer.
        std::memcpy(image.Bits(), source.Bits(), std::min(image.Size(), source.Size()));
    }

private:
    RecordingDevice* m_device;
};

}  // namespace

RecordingDevice::RecordingDevice(RecordingDriver& driver, const D3DPRESENT_PARAMETERS& parameters, const D3DCAPS8& caps)
    : DeviceBase(parameters, caps)
    , m_driver(driver)
    , m_backBuffer(parameters.BackBufferFormat, parameters.BackBufferWidth, parameters.BackBufferHeight)
{
    // The driver counts live devices so a test can see that every device was released.
    ++m_driver.liveDevices;
}

RecordingDevice::~RecordingDevice()
{
    --m_driver.liveDevices;
    m_driver.calls.push_back("DeviceReleased");
}

void RecordingDevice::Log(const std::string& line) { m_driver.calls.push_back(line); }

bool RecordingDevice::CanHoldTexture(D3DFORMAT format) const
{
    // R8G8B8 is refused even though its layout is known.
    return LayoutOf(format).known && format != D3DFMT_R8G8B8;
}

HRESULT RecordingDevice::TestCooperativeLevel()
{
    HRESULT hr = Take(m_driver.cooperativeLevels);
    Log(Format("TestCooperativeLevel %08x", static_cast<unsigned>(hr)));
    return hr;
}

HRESULT RecordingDevice::Reset(D3DPRESENT_PARAMETERS* parameters)
{
    if (!parameters)
        return D3DERR_INVALIDCALL;
    // The parameters and the log line are recorded even when the scripted result then fails the
    // reset.
    m_driver.resetWith.push_back(*parameters);
    Log(Describe("Reset", *parameters));
    HRESULT hr = Take(m_driver.resetResults);
    if (hr != D3D_OK)
        return hr;
    // State and back buffer change only on success. The new back buffer starts held and zeroed.
    ResetState(*parameters);
    m_backBuffer = MemoryImage(parameters->BackBufferFormat, parameters->BackBufferWidth, parameters->BackBufferHeight);
    return D3D_OK;
}

HRESULT RecordingDevice::Present(const RECT*, const RECT*, HWND, const void*)
{
    Log("Present");
    return Take(m_driver.presentResults);
}

HRESULT RecordingDevice::BeginScene()
{
    Log("BeginScene");
    return DeviceBase::BeginScene();
}

HRESULT RecordingDevice::EndScene()
{
    Log("EndScene");
    return DeviceBase::EndScene();
}

HRESULT RecordingDevice::Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR colour, float z, DWORD stencil)
{
    Log(Format("Clear %u flags %u colour %08x z %.2f stencil %u", count, flags, colour, z, stencil));
    // A depth clear needs a depth buffer; a target-only clear does not.
    if ((flags & D3DCLEAR_ZBUFFER) && !Parameters().EnableAutoDepthStencil)
        return D3DERR_INVALIDCALL;
    if (!(flags & D3DCLEAR_TARGET))
        return D3D_OK;
    const D3DVIEWPORT8& vp = CurrentViewport();
    D3DRECT whole {static_cast<LONG>(vp.X), static_cast<LONG>(vp.Y), static_cast<LONG>(vp.X + vp.Width),
        static_cast<LONG>(vp.Y + vp.Height)};
    UINT bytes = LayoutOf(m_backBuffer.Format()).bytesPerPixel;
    DWORD value = colour;
    // Two-byte formats get the colour packed into 5-6-5 bits: 0xFFFF8040 becomes 0xFC08.
    if (bytes == 2)
        value = ((colour >> 8) & 0xF800) | ((colour >> 5) & 0x07E0) | ((colour >> 3) & 0x001F);
    for (DWORD i = 0; i < (rects ? count : 1); ++i) {
        // Each rectangle is clipped to the viewport: (-10,5,50,40) in a 32x32 viewport at 0,0
        // fills x 0..32 and y 5..32.
        D3DRECT r = rects ? rects[i] : whole;
        LONG left = std::max(r.x1, whole.x1), right = std::min(r.x2, whole.x2);
        LONG top = std::max(r.y1, whole.y1), bottom = std::min(r.y2, whole.y2);
        for (LONG y = top; y < bottom; ++y)
            for (LONG x = left; x < right; ++x)
                std::memcpy(m_backBuffer.Bits() + static_cast<std::size_t>(y) * m_backBuffer.Pitch()
                        + static_cast<std::size_t>(x) * bytes,
                    &value, bytes);
    }
    return D3D_OK;
}

HRESULT RecordingDevice::GetBackBuffer(UINT index, Surface** surface)
{
    if (!surface || index != 0)
        return D3DERR_INVALIDCALL;
    *surface = new RecordingBackBuffer(this, m_backBuffer);
    return D3D_OK;
}

HRESULT RecordingDevice::ApplyStateBlock(DWORD handle)
{
    Log(Format("ApplyStateBlock %u", handle));
    return DeviceBase::ApplyStateBlock(handle);
}

HRESULT RecordingDevice::SetTexture(DWORD stage, Texture* texture)
{
    Log(Format("SetTexture %u %s", stage, texture ? "texture" : "none"));
    return DeviceBase::SetTexture(stage, texture);
}

HRESULT RecordingDevice::DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitiveCount)
{
    Log(Format("DrawPrimitive type %u start %u count %u", type, startVertex, primitiveCount));
    // The draw succeeds only when the bound stream holds every vertex from startVertex on.
    return StreamHolds(startVertex, VertexCountOf(type, primitiveCount)) ? D3D_OK : D3DERR_INVALIDCALL;
}

HRESULT RecordingDevice::DrawIndexedPrimitive(
    D3DPRIMITIVETYPE type, UINT minIndex, UINT vertexCount, UINT startIndex, UINT primitiveCount)
{
    Log(Format("DrawIndexedPrimitive type %u base %u min %u vertices %u start %u count %u", type, BaseVertex(),
        minIndex, vertexCount, startIndex, primitiveCount));
    if (!IndexSource() || VertexCountOf(type, primitiveCount) == 0)
        return D3DERR_INVALIDCALL;
    // Vertices are checked from the base vertex plus minIndex over vertexCount; the indices
    // themselves are not read.
    return StreamHolds(BaseVertex() + minIndex, vertexCount) ? D3D_OK : D3DERR_INVALIDCALL;
}

HRESULT RecordingDevice::DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitiveCount, const void* vertices, UINT stride)
{
    Log(Format("DrawPrimitiveUP type %u count %u stride %u", type, primitiveCount, stride));
    if (!vertices || VertexCountOf(type, primitiveCount) == 0 || stride < VertexSizeOf(VertexFormat()))
        return D3DERR_INVALIDCALL;
    const auto* bytes = static_cast<const BYTE*>(vertices);
    // The saved bytes are the vertex count times the stride, for example 6 vertices of stride 24
    // give 144 bytes.
    const std::size_t length = static_cast<std::size_t>(VertexCountOf(type, primitiveCount)) * stride;
    m_driver.drawnFromMemory.emplace_back(bytes, bytes + length);
    return D3D_OK;
}

}  // namespace d3d
