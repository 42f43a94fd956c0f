// What both back ends' devices share: reference counting, the render and texture-stage states with
// their defaults, state blocks, the viewport, the bound resources, scene pairing and the checks of
// resource creation. A back end adds presentation, clearing and drawing.
#pragma once

#include <array>
#include <map>
#include <vector>

#include "d3d/device.h"
#include "d3d/memory_resources.h"

namespace d3d {

// One change kept in a state block.
struct StateChange {
    enum class Kind { Render, Stage, Texture, Viewport };
    Kind kind = Kind::Render;
    DWORD stage = 0;
    DWORD type = 0;
    DWORD value = 0;
    Texture* texture = nullptr;
    D3DVIEWPORT8 viewport {};
};

class DeviceBase : public Device {
public:
    DeviceBase(const D3DPRESENT_PARAMETERS& parameters, const D3DCAPS8& caps);

    HRESULT BeginScene() override;
    HRESULT EndScene() override;
    HRESULT GetDeviceCaps(D3DCAPS8* caps) override;

    HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) override;
    HRESULT GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) override;
    HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) override;
    HRESULT GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD* value) override;
    HRESULT SetViewport(const D3DVIEWPORT8* viewport) override;
    HRESULT GetViewport(D3DVIEWPORT8* viewport) override;

    HRESULT BeginStateBlock() override;
    HRESULT EndStateBlock(DWORD* handle) override;
    HRESULT ApplyStateBlock(DWORD handle) override;
    HRESULT DeleteStateBlock(DWORD handle) override;

    HRESULT CreateTexture(
        UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool, Texture** texture) override;
    HRESULT CreateImageSurface(UINT width, UINT height, D3DFORMAT format, Surface** surface) override;
    HRESULT CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool, VertexBuffer** buffer) override;
    HRESULT CreateIndexBuffer(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool, IndexBuffer** buffer) override;

    HRESULT SetVertexShader(DWORD fvf) override;
    HRESULT SetStreamSource(UINT stream, VertexBuffer* buffer, UINT stride) override;
    HRESULT SetIndices(IndexBuffer* buffer, UINT baseVertex) override;
    HRESULT SetTexture(DWORD stage, Texture* texture) override;

    // A resource that goes away is no longer bound anywhere, nor kept in a state block.
    void Unbind(const void* resource);

    const D3DPRESENT_PARAMETERS& Parameters() const { return m_parameters; }
    bool InScene() const { return m_inScene; }
    // The changes of a recorded block, in order; null for an unknown handle.
    const std::vector<StateChange>* StateBlockChanges(DWORD handle) const;

protected:
    ~DeviceBase() override = default;

    // Every state back to its default; the depth test follows the automatic depth buffer.
    void ResetState(const D3DPRESENT_PARAMETERS& parameters);
    // Formats the back end can hold in a texture.
    virtual bool CanHoldTexture(D3DFORMAT format) const = 0;
    virtual MemoryTexture* MakeTexture(
        UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool);
    virtual MemoryVertexBuffer* MakeVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool);
    virtual MemoryIndexBuffer* MakeIndexBuffer(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool);

    DWORD RenderState(D3DRENDERSTATETYPE state) const { return m_renderStates[state]; }
    DWORD StageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type) const { return m_stageStates[stage][type]; }
    const D3DVIEWPORT8& CurrentViewport() const { return m_viewport; }
    MemoryTexture* BoundTexture(DWORD stage) const { return m_textures[stage]; }
    MemoryVertexBuffer* StreamBuffer() const { return m_stream; }
    UINT StreamStride() const { return m_streamStride; }
    MemoryIndexBuffer* IndexSource() const { return m_indices; }
    UINT BaseVertex() const { return m_baseVertex; }
    DWORD VertexFormat() const { return m_fvf; }
    const D3DCAPS8& Caps() const { return m_caps; }
    // Checks the state of a draw from the bound stream: a drawable format, a stream, the vertices in it.
    bool StreamHolds(UINT firstVertex, UINT vertexCount) const;

private:
    void Record(const StateChange& change);
    void Apply(const StateChange& change);

    D3DPRESENT_PARAMETERS m_parameters;
    D3DCAPS8 m_caps;
    std::array<DWORD, D3DRS_COUNT> m_renderStates {};
    std::array<std::array<DWORD, D3DTSS_COUNT>, D3DSTAGE_COUNT> m_stageStates {};
    D3DVIEWPORT8 m_viewport {};
    std::array<MemoryTexture*, D3DSTAGE_COUNT> m_textures {};
    MemoryVertexBuffer* m_stream = nullptr;
    UINT m_streamStride = 0;
    MemoryIndexBuffer* m_indices = nullptr;
    UINT m_baseVertex = 0;
    DWORD m_fvf = 0;
    bool m_inScene = false;
    bool m_recording = false;
    std::vector<StateChange> m_recorded;
    std::map<DWORD, std::vector<StateChange>> m_stateBlocks;
    DWORD m_nextStateBlock = 1;
};

}  // namespace d3d
