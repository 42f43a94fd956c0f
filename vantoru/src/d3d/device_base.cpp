/*
 * Keeps a software copy of the device's state (render and stage states, viewport, bound textures,
 * stream, indices, vertex format, scene flag) and its state blocks. Each Set call builds a
 * StateChange and hands it to Record, which applies it at once or, between BeginStateBlock and
 * EndStateBlock, appends it to the block being recorded; ApplyStateBlock later replays a block's
 * changes in order. Creation methods check their arguments before calling the Make factories, and
 * the binding calls accept only resources this device made. Unbind removes a resource from every
 * binding and stored block.
 */
#include "d3d/device_base.h"

#include <algorithm>

#include "d3d/format_info.h"

namespace d3d {

DeviceBase::DeviceBase(const D3DPRESENT_PARAMETERS& parameters, const D3DCAPS8& caps)
    : m_caps(caps)
{
    // A new device starts from the same defaults that ResetState sets.
    ResetState(parameters);
}

void DeviceBase::ResetState(const D3DPRESENT_PARAMETERS& parameters)
{
    m_parameters = parameters;
    m_renderStates.fill(0);
    // Depth testing starts on only when the presentation parameters ask for an automatic
    // depth-stencil buffer; every render state not set here starts at 0.
    m_renderStates[D3DRS_ZENABLE] = parameters.EnableAutoDepthStencil ? D3DZB_TRUE : D3DZB_FALSE;
    m_renderStates[D3DRS_FILLMODE] = D3DFILL_SOLID;
    m_renderStates[D3DRS_SHADEMODE] = D3DSHADE_GOURAUD;
    m_renderStates[D3DRS_ZWRITEENABLE] = 1;
    m_renderStates[D3DRS_SRCBLEND] = D3DBLEND_ONE;
    m_renderStates[D3DRS_DESTBLEND] = D3DBLEND_ZERO;
    m_renderStates[D3DRS_CULLMODE] = D3DCULL_CCW;
    m_renderStates[D3DRS_ZFUNC] = D3DCMP_LESSEQUAL;
    m_renderStates[D3DRS_ALPHAFUNC] = D3DCMP_ALWAYS;
    m_renderStates[D3DRS_TEXTUREFACTOR] = 0xFFFFFFFFu;
    m_renderStates[D3DRS_LIGHTING] = 1;
    m_renderStates[D3DRS_COLORWRITEENABLE] = 0xF;
    m_renderStates[D3DRS_BLENDOP] = D3DBLENDOP_ADD;
    for (DWORD stage = 0; stage < D3DSTAGE_COUNT; ++stage) {
        auto& s = m_stageStates[stage];
        s.fill(0);
        // Only stage 0 starts enabled, modulating the texture by the current colour and taking
        // alpha from the texture; later stages start disabled.
        s[D3DTSS_COLOROP] = stage == 0 ? D3DTOP_MODULATE : D3DTOP_DISABLE;
        s[D3DTSS_COLORARG1] = D3DTA_TEXTURE;
        s[D3DTSS_COLORARG2] = D3DTA_CURRENT;
        s[D3DTSS_ALPHAOP] = stage == 0 ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE;
        s[D3DTSS_ALPHAARG1] = D3DTA_TEXTURE;
        s[D3DTSS_ALPHAARG2] = D3DTA_CURRENT;
        s[D3DTSS_TEXCOORDINDEX] = stage;
        s[D3DTSS_ADDRESSU] = D3DTADDRESS_WRAP;
        s[D3DTSS_ADDRESSV] = D3DTADDRESS_WRAP;
        s[D3DTSS_MAGFILTER] = D3DTEXF_POINT;
        s[D3DTSS_MINFILTER] = D3DTEXF_POINT;
        s[D3DTSS_MIPFILTER] = D3DTEXF_NONE;
    }
    // The viewport covers the whole back buffer with depths 0..1, the same bounds SetViewport
    // checks against.
    m_viewport = D3DVIEWPORT8 {0, 0, parameters.BackBufferWidth, parameters.BackBufferHeight, 0.0f, 1.0f};
    // Bindings and any half-recorded block are dropped, but the stored state blocks and the handle
    // counter are kept.
    m_textures.fill(nullptr);
    m_stream = nullptr;
    m_streamStride = 0;
    m_indices = nullptr;
    m_baseVertex = 0;
    m_fvf = 0;
    m_inScene = false;
    m_recording = false;
    m_recorded.clear();
}

HRESULT DeviceBase::BeginScene()
{
    // Scenes do not nest: a second BeginScene before EndScene fails, as does EndScene without a
    // begun scene.
    if (m_inScene)
        return D3DERR_INVALIDCALL;
    m_inScene = true;
    return D3D_OK;
}

HRESULT DeviceBase::EndScene()
{
    if (!m_inScene)
        return D3DERR_INVALIDCALL;
    m_inScene = false;
    return D3D_OK;
}

HRESULT DeviceBase::GetDeviceCaps(D3DCAPS8* caps)
{
    if (!caps)
        return D3DERR_INVALIDCALL;
    *caps = m_caps;
    return D3D_OK;
}

HRESULT DeviceBase::SetRenderState(D3DRENDERSTATETYPE state, DWORD value)
{
    // Render states index a fixed array, so a type at or past D3DRS_COUNT is refused before it can
    // be recorded.
    if (state >= D3DRS_COUNT)
        return D3DERR_INVALIDCALL;
    StateChange change;
    change.kind = StateChange::Kind::Render;
    change.type = state;
    change.value = value;
    Record(change);
    return D3D_OK;
}

HRESULT DeviceBase::GetRenderState(D3DRENDERSTATETYPE state, DWORD* value)
{
    if (state >= D3DRS_COUNT || !value)
        return D3DERR_INVALIDCALL;
    *value = m_renderStates[state];
    return D3D_OK;
}

HRESULT DeviceBase::SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value)
{
    if (stage >= D3DSTAGE_COUNT || type >= D3DTSS_COUNT)
        return D3DERR_INVALIDCALL;
    StateChange change;
    change.kind = StateChange::Kind::Stage;
    change.stage = stage;
    change.type = type;
    change.value = value;
    Record(change);
    return D3D_OK;
}

HRESULT DeviceBase::GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD* value)
{
    if (stage >= D3DSTAGE_COUNT || type >= D3DTSS_COUNT || !value)
        return D3DERR_INVALIDCALL;
    *value = m_stageStates[stage][type];
    return D3D_OK;
}

HRESULT DeviceBase::SetViewport(const D3DVIEWPORT8* viewport)
{
    // The viewport must lie within the back buffer: on 640x480, X 600 with Width 100 reaches 700 >
    // 640 and is refused.
    if (!viewport || viewport->X + viewport->Width > m_parameters.BackBufferWidth
        || viewport->Y + viewport->Height > m_parameters.BackBufferHeight)
        return D3DERR_INVALIDCALL;
    StateChange change;
    change.kind = StateChange::Kind::Viewport;
    change.viewport = *viewport;
    Record(change);
    return D3D_OK;
}

HRESULT DeviceBase::GetViewport(D3DVIEWPORT8* viewport)
{
    if (!viewport)
        return D3DERR_INVALIDCALL;
    *viewport = m_viewport;
    return D3D_OK;
}

HRESULT DeviceBase::SetTexture(DWORD stage, Texture* texture)
{
    if (stage >= D3DSTAGE_COUNT)
        return D3DERR_INVALIDCALL;
    // Null unbinds the stage; any other texture must be a MemoryTexture made by this device, which
    // Apply's cast relies on.
    if (texture) {
        auto* ours = dynamic_cast<MemoryTexture*>(texture);
        if (!ours || ours->Owner() != this)
            return D3DERR_INVALIDCALL;
    }
    StateChange change;
    change.kind = StateChange::Kind::Texture;
    change.stage = stage;
    change.texture = texture;
    Record(change);
    return D3D_OK;
}

// While a block is recording, changes are only stored and the live state stays as it was.
void DeviceBase::Record(const StateChange& change)
{
    if (m_recording)
        m_recorded.push_back(change);
    else
        Apply(change);
}

void DeviceBase::Apply(const StateChange& change)
{
    switch (change.kind) {
    case StateChange::Kind::Render: m_renderStates[change.type] = change.value; break;
    case StateChange::Kind::Stage: m_stageStates[change.stage][change.type] = change.value; break;
    // The cast relies on SetTexture having let through only this device's MemoryTexture objects or
    // null.
    case StateChange::Kind::Texture: m_textures[change.stage] = static_cast<MemoryTexture*>(change.texture); break;
    case StateChange::Kind::Viewport: m_viewport = change.viewport; break;
    }
}

HRESULT DeviceBase::BeginStateBlock()
{
    // Recording does not nest, and each recording starts from an empty list.
    if (m_recording)
        return D3DERR_INVALIDCALL;
    m_recording = true;
    m_recorded.clear();
    return D3D_OK;
}

HRESULT DeviceBase::EndStateBlock(DWORD* handle)
{
    if (!m_recording || !handle)
        return D3DERR_INVALIDCALL;
    m_recording = false;
    *handle = m_nextStateBlock++;
    m_stateBlocks[*handle] = std::move(m_recorded);
    // A moved-from vector is valid but unspecified, so it is cleared to make sure the next
    // recording starts empty.
    m_recorded.clear();
    return D3D_OK;
}

HRESULT DeviceBase::ApplyStateBlock(DWORD handle)
{
    auto block = m_stateBlocks.find(handle);
    // Applying a block while another is recording is refused rather than copied into the new
    // block.
    if (block == m_stateBlocks.end() || m_recording)
        return D3DERR_INVALIDCALL;
    // Apply goes straight to the live state, bypassing Record; changes run in recorded order, so
    // the last change to a state wins.
    for (const StateChange& change : block->second)
        Apply(change);
    return D3D_OK;
}

HRESULT DeviceBase::DeleteStateBlock(DWORD handle)
{
    return m_stateBlocks.erase(handle) == 1 ? D3D_OK : D3DERR_INVALIDCALL;
}

// Null for an unknown handle; otherwise the pointer refers to the stored block itself.
const std::vector<StateChange>* DeviceBase::StateBlockChanges(DWORD handle) const
{
    auto block = m_stateBlocks.find(handle);
    return block == m_stateBlocks.end() ? nullptr : &block->second;
}

HRESULT DeviceBase::CreateTexture(
    UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool, Texture** texture)
{
    if (!texture)
        return D3DERR_INVALIDCALL;
    *texture = nullptr;
    // Zero sides, sides past the device's limits and formats CanHoldTexture rejects are refused
    // before anything is made.
    if (width == 0 || height == 0 || width > m_caps.MaxTextureWidth || height > m_caps.MaxTextureHeight)
        return D3DERR_INVALIDCALL;
    if (!CanHoldTexture(format))
        return D3DERR_INVALIDCALL;
    // A full chain halves each side down to 1x1: 256x64 gives 256x64, 128x32, 64x16, 32x8, 16x4,
    // 8x2, 4x1, 2x1, 1x1, so chain is 9, and levels of 0 or above 9 become 9.
    UINT chain = 1;
    for (UINT w = width, h = height; w > 1 || h > 1; w = std::max(1u, w / 2), h = std::max(1u, h / 2))
        ++chain;
    if (levels == 0 || levels > chain)
        levels = chain;
    *texture = MakeTexture(width, height, levels, usage, format, pool);
    // A null from the factory is reported as lack of video memory.
    return *texture ? D3D_OK : D3DERR_OUTOFVIDEOMEMORY;
}

HRESULT DeviceBase::CreateImageSurface(UINT width, UINT height, D3DFORMAT format, Surface** surface)
{
    if (!surface)
        return D3DERR_INVALIDCALL;
    *surface = nullptr;
    FormatLayout layout = LayoutOf(format);
    // Image surfaces need only a format whose layout LayoutOf knows; no size limit from the caps
    // is applied.
    if (width == 0 || height == 0 || !layout.known)
        return D3DERR_INVALIDCALL;
    *surface = new MemorySurface(this, format, width, height);
    return D3D_OK;
}

HRESULT DeviceBase::CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool, VertexBuffer** buffer)
{
    if (!buffer)
        return D3DERR_INVALIDCALL;
    *buffer = nullptr;
    if (length == 0)
        return D3DERR_INVALIDCALL;
    *buffer = MakeVertexBuffer(length, usage, fvf, pool);
    return *buffer ? D3D_OK : D3DERR_OUTOFVIDEOMEMORY;
}

HRESULT DeviceBase::CreateIndexBuffer(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool, IndexBuffer** buffer)
{
    if (!buffer)
        return D3DERR_INVALIDCALL;
    *buffer = nullptr;
    // Only 16- and 32-bit index formats are accepted.
    if (length == 0 || (format != D3DFMT_INDEX16 && format != D3DFMT_INDEX32))
        return D3DERR_INVALIDCALL;
    *buffer = MakeIndexBuffer(length, usage, format, pool);
    return *buffer ? D3D_OK : D3DERR_OUTOFVIDEOMEMORY;
}

MemoryTexture* DeviceBase::MakeTexture(
    UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool)
{
    return new MemoryTexture(this, width, height, levels, usage, format, pool);
}

MemoryVertexBuffer* DeviceBase::MakeVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool)
{
    return new MemoryVertexBuffer(this, length, usage, fvf, pool);
}

MemoryIndexBuffer* DeviceBase::MakeIndexBuffer(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool)
{
    return new MemoryIndexBuffer(this, length, usage, format, pool);
}

HRESULT DeviceBase::SetVertexShader(DWORD fvf)
{
    // A format whose vertex size is 0 is refused and the previous format stays.
    if (VertexSizeOf(fvf) == 0)
        return D3DERR_INVALIDCALL;
    m_fvf = fvf;
    return D3D_OK;
}

HRESULT DeviceBase::SetStreamSource(UINT stream, VertexBuffer* buffer, UINT stride)
{
    // Only stream 0 exists; a null buffer unbinds it, and the stride is checked against the vertex
    // size later, in StreamHolds.
    if (stream != 0)
        return D3DERR_INVALIDCALL;
    auto* ours = buffer ? dynamic_cast<MemoryVertexBuffer*>(buffer) : nullptr;
    if (buffer && (!ours || ours->Owner() != this))
        return D3DERR_INVALIDCALL;
    m_stream = ours;
    m_streamStride = stride;
    return D3D_OK;
}

HRESULT DeviceBase::SetIndices(IndexBuffer* buffer, UINT baseVertex)
{
    auto* ours = buffer ? dynamic_cast<MemoryIndexBuffer*>(buffer) : nullptr;
    if (buffer && (!ours || ours->Owner() != this))
        return D3DERR_INVALIDCALL;
    m_indices = ours;
    m_baseVertex = baseVertex;
    return D3D_OK;
}

// Whether the bound stream holds vertexCount vertices from firstVertex under the current format:
// the last vertex must end within the buffer. With stride 20, size 20, first 10, count 5: (10 + 5
// - 1) * 20 + 20 = 300 bytes needed.
bool DeviceBase::StreamHolds(UINT firstVertex, UINT vertexCount) const
{
    UINT size = VertexSizeOf(m_fvf);
    // A stride smaller than the vertex would make vertices overlap, so it fails, as do no format,
    // no stream and no vertices.
    if (size == 0 || !m_stream || m_streamStride < size || vertexCount == 0)
        return false;
    // Worked in 64 bits so that a large first vertex times the stride cannot wrap to a small end.
    std::uint64_t end = (static_cast<std::uint64_t>(firstVertex) + vertexCount - 1) * m_streamStride + size;
    return end <= m_stream->Store().Length();
}

// Compares pointers only, never reading through them, and clears each stage, the stream, the
// indices and every stored block's texture that names the resource.
void DeviceBase::Unbind(const void* resource)
{
    for (auto& texture : m_textures)
        if (texture == resource)
            texture = nullptr;
    if (m_stream == resource)
        m_stream = nullptr;
    if (m_indices == resource)
        m_indices = nullptr;
    for (auto& [handle, changes] : m_stateBlocks)
        for (StateChange& change : changes)
            if (change.texture == resource)
                change.texture = nullptr;
}

}  // namespace d3d
