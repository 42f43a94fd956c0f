/*
 * Queues sprite draws and blend-mode changes during a scene and replays them on the device at
 * Flush. Each append adds a command plus its data to parallel arrays: vertices, types, counts,
 * textures, length-prefixed index runs and blend modes. PlanReplay walks the commands in order
 * with one cursor per array and builds replay steps. It joins consecutive joinable draws of the
 * same texture and type, and turns joined fans into indexed triangle lists. Flush uploads
 * everything into one vertex and one index buffer, issues the steps and clears the queue.
 */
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
// Generated indices are 16-bit and count from a merged run's first vertex.
constexpr std::uint32_t MaxMergedFanVertices = 0x10000;

// A draw whose primitives use exactly its vertices can be joined to its neighbours.
bool Joinable(D3DPRIMITIVETYPE type, std::uint32_t vertices, std::uint32_t primitives)
{
    switch (type) {
    // List types join only when the vertices are exactly what the primitives consume, e.g. 6
    // vertices for 2 triangles. A fan of n triangles uses n + 2 vertices, so a quad is 4 vertices
    // and 2 primitives. Strips and any other type never join.
    case D3DPT_POINTLIST: return vertices == primitives;
    case D3DPT_LINELIST: return vertices == 2 * primitives;
    case D3DPT_TRIANGLELIST: return vertices == 3 * primitives;
    case D3DPT_TRIANGLEFAN: return primitives > 0 && vertices == primitives + 2;
    default: return false;
    }
}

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
    // Null entries come from untextured draws and hold no reference.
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
    m_fanIndices.SetCapacity(InitialIndices);
    m_steps.SetCapacity(InitialCommands);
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
    // After Release has set every capacity to 0, the initial capacities are restored before the
    // buffers are sized from them.
    if (m_vertices.Capacity() == 0 || m_indices.Capacity() == 0)
        SetInitialCapacities();
    m_vertexBufferCapacity = m_vertices.Capacity();
    // The index buffer is sized for both the queued runs and the indices generated for joined
    // fans.
    m_indexBufferCapacity = m_indices.Capacity() + m_fanIndices.Capacity();
    // Without a device the capacities are still recorded, but Flush fails until buffers exist.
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
    // Frees queued texture references, both buffers and all array storage, and unbinds texture
    // stage 0.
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
    m_fanIndices.SetCapacity(0);
    m_steps.SetCapacity(0);
}

void SpriteBatch::QueueBlendChange(int mode)
{
    // The command list keeps a blend change's place among the draws. The mode goes to its own
    // array, which PlanReplay reads in the same order.
    m_commands.Append(BlendChange);
    m_blendModes.Append(mode);
}

bool SpriteBatch::AppendDraw(const SpriteVertex* vertices, std::uint32_t vertexCount, D3DPRIMITIVETYPE type,
    std::uint32_t primitiveCount, d3d::Texture* texture)
{
    // An oversized draw is refused before anything is appended, so the parallel arrays stay in
    // step.
    if (vertexCount > MaxDrawVertices)
        return false;
    m_commands.Append(Draw);
    m_vertices.Append(vertices, vertexCount);
    m_types.Append(type);
    m_primitiveCounts.Append(primitiveCount);
    m_vertexCounts.Append(vertexCount);
    // There is one texture entry per draw, found by the draw's position (firstDraw). The reference
    // taken here is released by Clear.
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
    // Each run is stored as its length followed by its indices, so a 6-index run takes 7 entries.
    // PlanReplay and Flush walk the runs by these prefixes.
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
    // Empties the queue but keeps the capacities and the device buffers.
    ReleaseQueuedTextures();
    m_vertices.Clear();
    m_blendModes.Clear();
    m_commands.Clear();
    m_types.Clear();
    m_primitiveCounts.Clear();
    m_vertexCounts.Clear();
    m_indices.Clear();
    m_fanIndices.Clear();
    m_steps.Clear();
}

void SpriteBatch::PlanReplay()
{
    m_steps.Clear();
    m_fanIndices.Clear();
    m_runIndices = 0;
    // Sums the run lengths, skipping each prefix, so that generated fan indices can follow all
    // queued runs. For example, runs of 6 and 3 give m_runIndices 9.
    for (std::uint32_t at = 0; at < m_indices.Size(); at += m_indices[at] + 1u)
        m_runIndices += m_indices[at];

    // firstVertex and firstIndex are offsets into the uploaded buffers. run points into m_indices,
    // prefixes included; draw points into the per-draw arrays; blend points into m_blendModes.
    std::uint32_t firstVertex = 0, firstIndex = 0, run = 0, draw = 0, blend = 0;
    const std::uint32_t commands = m_commands.Size();
    for (std::uint32_t i = 0; i < commands; ++i) {
        ReplayStep step {};
        step.command = m_commands[i];
        switch (m_commands[i]) {
        case BlendChange: step.blendMode = m_blendModes[blend++]; break;
        case Draw: {
            step.firstDraw = draw;
            step.firstVertex = firstVertex;
            step.vertexCount = m_vertexCounts[draw];
            step.primitiveCount = m_primitiveCounts[draw];
            step.type = m_types[draw];
            ++draw;
            const bool fan = step.type == D3DPT_TRIANGLEFAN;
            if (m_merge && Joinable(step.type, step.vertexCount, step.primitiveCount)) {
                std::uint32_t joined = 1;
                // The next draw joins only if it is a plain Draw with the same texture pointer and
                // type and is joinable itself. For fans, the joined vertex total must also stay
                // within 16-bit index reach.
                while (i + joined < commands && m_commands[i + joined] == Draw
                    && m_textures[draw] == m_textures[step.firstDraw] && m_types[draw] == step.type
                    && Joinable(m_types[draw], m_vertexCounts[draw], m_primitiveCounts[draw])
                    && (!fan || step.vertexCount + m_vertexCounts[draw] <= MaxMergedFanVertices)) {
                    // List draws simply concatenate, because each draw's vertices follow the
                    // previous draw's in the buffer.
                    step.vertexCount += m_vertexCounts[draw];
                    step.primitiveCount += m_primitiveCounts[draw];
                    ++draw;
                    ++joined;
                }
                // Separate fans cannot form one fan, so a joined fan run is replayed as an indexed
                // triangle list. Two quads give 0,1,2 0,2,3 4,5,6 4,6,7.
                if (fan && joined > 1) {
                    // Each fan's triangles (first, k, k + 1), counted from the run's first vertex.
                    step.command = IndexedDraw;
                    step.type = D3DPT_TRIANGLELIST;
                    // Fan indices sit after all queued runs, matching the order Flush uploads them
                    // in.
                    step.firstIndex = m_runIndices + m_fanIndices.Size();
                    std::uint32_t base = 0;
                    for (std::uint32_t d = step.firstDraw; d < draw; ++d) {
                        for (std::uint32_t k = 1; k <= m_primitiveCounts[d]; ++k) {
                            const WORD triangle[3] = {
                                static_cast<WORD>(base), static_cast<WORD>(base + k), static_cast<WORD>(base + k + 1)};
                            m_fanIndices.Append(triangle, 3);
                        }
                        base += m_vertexCounts[d];
                    }
                }
                // Skips the commands absorbed into this step; the loop's ++i passes the last of
                // them.
                i += joined - 1;
            }
            // After joining, vertexCount is the total, so the offset moves past every joined draw.
            firstVertex += step.vertexCount;
            break;
        }
        case IndexedDraw: {
            // run points at this draw's length prefix.
            const WORD count = m_indices[run];
            step.firstDraw = draw;
            step.firstVertex = firstVertex;
            step.vertexCount = m_vertexCounts[draw];
            step.firstIndex = firstIndex;
            step.primitiveCount = m_primitiveCounts[draw];
            step.type = m_types[draw];
            run += count + 1u;
            // run skips the prefix too, but firstIndex counts only indices, because Flush uploads
            // the runs without prefixes.
            firstIndex += count;
            firstVertex += m_vertexCounts[draw];
            ++draw;
            break;
        }
        default: continue;
        }
        m_steps.Append(step);
    }
}

bool SpriteBatch::Flush(d3d::Device* device, iRender* render)
{
    // On failure the queue is kept for a later Flush, unless it has grown beyond MaxKeptVertices,
    // in which case it is dropped.
    auto fail = [this] {
        if (m_vertices.Size() > MaxKeptVertices)
            Clear();
        return false;
    };
    // With no buffers (CreateBuffers never succeeded, or after Release) or no device, nothing is
    // drawn.
    if (!m_vertexBuffer || !device)
        return fail();
    PlanReplay();
    // When the queued data exceeds the buffers, they are recreated at the arrays' current
    // capacities.
    if (m_vertices.Size() > m_vertexBufferCapacity || m_runIndices + m_fanIndices.Size() > m_indexBufferCapacity) {
        if (!CreateBuffers(device))
            return fail();
    }

    BYTE* data = nullptr;
    if (FAILED(m_vertexBuffer->Lock(0, m_vertices.Size() * sizeof(SpriteVertex), &data, 0)))
        return fail();
    if (m_vertices.Size())
        std::memcpy(data, m_vertices.Data(), m_vertices.Size() * sizeof(SpriteVertex));
    m_vertexBuffer->Unlock();

    const std::uint32_t indexCount = m_runIndices + m_fanIndices.Size();
    if (FAILED(m_indexBuffer->Lock(0, indexCount * sizeof(WORD), &data, 0)))
        return fail();
    auto* out = reinterpret_cast<WORD*>(data);
    // Copies each run without its length prefix, so the indices lie back to back at the firstIndex
    // offsets PlanReplay assigned.
    for (std::uint32_t at = 0; at < m_indices.Size();) {
        WORD count = m_indices[at++];
        std::memcpy(out, &m_indices[at], count * sizeof(WORD));
        out += count;
        at += count;
    }
    if (m_fanIndices.Size())
        std::memcpy(out, m_fanIndices.Data(), m_fanIndices.Size() * sizeof(WORD));
    m_indexBuffer->Unlock();

    // The vertex format and stream are set once for every step.
    device->SetVertexShader(SpriteVertexFormat);
    device->SetStreamSource(0, m_vertexBuffer, sizeof(SpriteVertex));
    device->SetIndices(m_indexBuffer, 0);

    for (std::uint32_t i = 0; i < m_steps.Size(); ++i) {
        const ReplayStep& step = m_steps[i];
        switch (step.command) {
        case BlendChange:
            if (render)
                render->ApplyBlendMode(step.blendMode);
            break;
        case Draw:
            // A texture the device refuses would leave the previous one bound: skip the draw.
            if (SUCCEEDED(device->SetTexture(0, m_textures[step.firstDraw])))
                device->DrawPrimitive(step.type, step.firstVertex, step.primitiveCount);
            break;
        case IndexedDraw:
            if (SUCCEEDED(device->SetTexture(0, m_textures[step.firstDraw]))) {
                // The step's first vertex becomes the base vertex index, so each run's indices
                // count from its own (or the joined run's) first vertex.
                device->SetIndices(m_indexBuffer, step.firstVertex);
                device->DrawIndexedPrimitive(step.type, 0, step.vertexCount, step.firstIndex, step.primitiveCount);
            }
            break;
        default: break;
        }
    }
    // After a successful replay the queue is cleared and its texture references released.
    Clear();
    return true;
}

}  // namespace graphics
