#include "graphics/sprite_batch.h"

#include <cstring>

#include "vantoru/render.h"

namespace graphics {
namespace {

constexpr std::uint32_t InitialTextures = 128;
constexpr std::uint32_t InitialVertices = 1024;
constexpr std::uint32_t InitialBlendModes = 128;
constexpr std::uint32_t InitialCommands = 256;
constexpr std::uint32_t InitialPerDraw = 128;
constexpr std::uint32_t InitialIndices = 512;
// A queue that keeps failing to flush (no device) is dropped beyond this many vertices.
constexpr std::uint32_t MaxKeptVertices = 1u << 20;

}  // namespace

SpriteBatch::SpriteBatch() { SetInitialCapacities(); }

SpriteBatch::~SpriteBatch()
{
    ReleaseQueuedTextures();
    ReleaseBuffers();
}

// The queue holds a reference on each texture it names, so a texture its owner deletes before
// the scene ends is still there for the replay.
void SpriteBatch::ReleaseQueuedTextures()
{
    for (std::uint32_t i = 0; i < m_textures.Size(); ++i)
        if (m_textures[i])
            m_textures[i]->Release();
    m_textures.Clear();
}

void SpriteBatch::SetInitialCapacities()
{
    m_textures.SetCapacity(InitialTextures);
    m_vertices.SetCapacity(InitialVertices);
    m_blendModes.SetCapacity(InitialBlendModes);
    m_commands.SetCapacity(InitialCommands);
    m_types.SetCapacity(InitialPerDraw);
    m_primitiveCounts.SetCapacity(InitialPerDraw);
    m_vertexCounts.SetCapacity(InitialPerDraw);
    m_indices.SetCapacity(InitialIndices);
}

void SpriteBatch::ReleaseBuffers()
{
    if (m_vertexBuffer)
        m_vertexBuffer->Release();
    if (m_indexBuffer)
        m_indexBuffer->Release();
    m_vertexBuffer = nullptr;
    m_indexBuffer = nullptr;
}

bool SpriteBatch::CreateBuffers(d3d::Device* device)
{
    ReleaseBuffers();
    if (m_vertices.Capacity() == 0 || m_indices.Capacity() == 0)
        SetInitialCapacities();
    m_vertexBufferCapacity = m_vertices.Capacity();
    m_indexBufferCapacity = m_indices.Capacity();
    if (!device)
        return false;
    HRESULT vertexResult = device->CreateVertexBuffer(m_vertexBufferCapacity * sizeof(SpriteVertex), D3DUSAGE_WRITEONLY,
        SpriteVertexFormat, D3DPOOL_MANAGED, &m_vertexBuffer);
    HRESULT indexResult = device->CreateIndexBuffer(
        m_indexBufferCapacity * sizeof(WORD), D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_MANAGED, &m_indexBuffer);
    return SUCCEEDED(vertexResult) && SUCCEEDED(indexResult);
}

void SpriteBatch::Release(d3d::Device* device)
{
    ReleaseQueuedTextures();
    ReleaseBuffers();
    if (device)
        device->SetTexture(0, nullptr);
    m_textures.SetCapacity(0);
    m_vertices.SetCapacity(0);
    m_blendModes.SetCapacity(0);
    m_commands.SetCapacity(0);
    m_types.SetCapacity(0);
    m_primitiveCounts.SetCapacity(0);
    m_vertexCounts.SetCapacity(0);
    m_indices.SetCapacity(0);
}

void SpriteBatch::QueueBlendChange(int mode)
{
    m_commands.Append(BlendChange);
    m_blendModes.Append(mode);
}

bool SpriteBatch::AppendDraw(const SpriteVertex* vertices, std::uint32_t vertexCount, D3DPRIMITIVETYPE type,
    std::uint32_t primitiveCount, d3d::Texture* texture)
{
    if (vertexCount > MaxDrawVertices)
        return false;
    m_commands.Append(Draw);
    m_vertices.Append(vertices, vertexCount);
    m_types.Append(type);
    m_primitiveCounts.Append(primitiveCount);
    m_vertexCounts.Append(vertexCount);
    m_textures.Append(texture);
    if (texture)
        texture->AddRef();
    return true;
}

bool SpriteBatch::AppendIndexedDraw(const SpriteVertex* vertices, std::uint32_t vertexCount, const WORD* indices,
    std::uint32_t indexCount, D3DPRIMITIVETYPE type, std::uint32_t primitiveCount, d3d::Texture* texture)
{
    if (vertexCount > MaxDrawVertices || indexCount > MaxRunIndices)
        return false;
    m_commands.Append(IndexedDraw);
    m_vertices.Append(vertices, vertexCount);
    m_indices.Append(static_cast<WORD>(indexCount));
    m_indices.Append(indices, indexCount);
    m_types.Append(type);
    m_primitiveCounts.Append(primitiveCount);
    m_vertexCounts.Append(vertexCount);
    m_textures.Append(texture);
    if (texture)
        texture->AddRef();
    return true;
}

void SpriteBatch::Clear()
{
    ReleaseQueuedTextures();
    m_vertices.Clear();
    m_blendModes.Clear();
    m_commands.Clear();
    m_types.Clear();
    m_primitiveCounts.Clear();
    m_vertexCounts.Clear();
    m_indices.Clear();
}

bool SpriteBatch::Flush(d3d::Device* device, iRender* render)
{
    auto fail = [this] {
        if (m_vertices.Size() > MaxKeptVertices)
            Clear();
        return false;
    };
    if (!m_vertexBuffer || !device)
        return fail();
    if (m_vertices.Size() > m_vertexBufferCapacity || m_indices.Size() > m_indexBufferCapacity) {
        if (!CreateBuffers(device))
            return fail();
    }

    BYTE* data = nullptr;
    if (FAILED(m_vertexBuffer->Lock(0, m_vertices.Size() * sizeof(SpriteVertex), &data, 0)))
        return fail();
    if (m_vertices.Size())
        std::memcpy(data, m_vertices.Data(), m_vertices.Size() * sizeof(SpriteVertex));
    m_vertexBuffer->Unlock();

    if (FAILED(m_indexBuffer->Lock(0, m_indices.Size() * sizeof(WORD), &data, 0)))
        return fail();
    auto* out = reinterpret_cast<WORD*>(data);
    for (std::uint32_t at = 0; at < m_indices.Size();) {
        WORD count = m_indices[at++];
        std::memcpy(out, &m_indices[at], count * sizeof(WORD));
        out += count;
        at += count;
    }
    m_indexBuffer->Unlock();

    device->SetVertexShader(SpriteVertexFormat);
    device->SetStreamSource(0, m_vertexBuffer, sizeof(SpriteVertex));
    device->SetIndices(m_indexBuffer, 0);

    std::uint32_t firstVertex = 0, firstIndex = 0, run = 0, draw = 0, blend = 0;
    for (std::uint32_t i = 0; i < m_commands.Size(); ++i) {
        switch (m_commands[i]) {
        case BlendChange:
            if (render)
                render->ApplyBlendMode(m_blendModes[blend]);
            ++blend;
            break;
        case Draw:
            // A texture the device refuses would leave the previous one bound: skip the draw.
            if (SUCCEEDED(device->SetTexture(0, m_textures[draw])))
                device->DrawPrimitive(m_types[draw], firstVertex, m_primitiveCounts[draw]);
            firstVertex += m_vertexCounts[draw];
            ++draw;
            break;
        case IndexedDraw: {
            WORD count = m_indices[run];
            if (SUCCEEDED(device->SetTexture(0, m_textures[draw]))) {
                device->SetIndices(m_indexBuffer, firstVertex);
                device->DrawIndexedPrimitive(
                    m_types[draw], 0, m_vertexCounts[draw], firstIndex, m_primitiveCounts[draw]);
            }
            run += count + 1;
            firstIndex += count;
            firstVertex += m_vertexCounts[draw];
            ++draw;
            break;
        }
        default: break;
        }
    }
    Clear();
    return true;
}

}  // namespace graphics
