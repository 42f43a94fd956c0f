// Everything drawn in a frame is queued here, with the blend-mode changes between the draws, and
// replayed to the device in one pass when the scene ends: one upload of all vertices and indices
// into one vertex buffer and one index buffer, then the commands in order. Consecutive draws with
// the same texture and primitive type and no blend change between them go to the device as one
// draw: lists as they are, triangle fans (sprites) as one indexed triangle list of the same
// triangles in the same order, so the pixels are those of one draw per command.
#pragma once

#include "d3d/device.h"
#include "graphics/dyn_array.h"
#include "graphics/sprite_vertex.h"

class iRender;

namespace graphics {

class SpriteBatch {
public:
    enum Command : std::int32_t { BlendChange = 0, Draw = 1, IndexedDraw = 2 };
    // An index run is counted in one 16-bit word.
    static constexpr std::uint32_t MaxRunIndices = 0xFFFF;
    // A single draw larger than this is refused, so the queue's sizes never wrap.
    static constexpr std::uint32_t MaxDrawVertices = 1u << 22;

    SpriteBatch();
    ~SpriteBatch();
    SpriteBatch(const SpriteBatch&) = delete;
    SpriteBatch& operator=(const SpriteBatch&) = delete;

    // Makes the device buffers from the queue's capacities; false without a device.
    bool CreateBuffers(d3d::Device* device);
    // Releases the device buffers, unbinds stage 0's texture and frees the queue.
    void Release(d3d::Device* device);

    void QueueBlendChange(int mode);
    // False (nothing queued) for more than MaxDrawVertices vertices.
    bool AppendDraw(const SpriteVertex* vertices, std::uint32_t vertexCount, D3DPRIMITIVETYPE type,
        std::uint32_t primitiveCount, d3d::Texture* texture);
    // The indices refer to the draw's own vertices (0 is its first); false (nothing queued) for
    // more than MaxRunIndices indices or MaxDrawVertices vertices.
    bool AppendIndexedDraw(const SpriteVertex* vertices, std::uint32_t vertexCount, const WORD* indices,
        std::uint32_t indexCount, D3DPRIMITIVETYPE type, std::uint32_t primitiveCount, d3d::Texture* texture);
    // Replays and empties the queue, blend changes through the renderer; false (queue kept) when
    // nothing could be replayed.
    bool Flush(d3d::Device* device, iRender* render);
    // Off: one device draw per queued draw (for comparisons); on by default.
    void SetMerging(bool merge) { m_merge = merge; }

    std::uint32_t CommandCount() const { return m_commands.Size(); }
    std::uint32_t VertexCount() const { return m_vertices.Size(); }
    const dyn_array<std::int32_t>& Commands() const { return m_commands; }
    const dyn_array<SpriteVertex>& Vertices() const { return m_vertices; }
    // Index runs: a count word, then the run's indices.
    const dyn_array<WORD>& IndexRuns() const { return m_indices; }
    const dyn_array<std::int32_t>& BlendModes() const { return m_blendModes; }
    bool HasBuffers() const { return m_vertexBuffer != nullptr; }

private:
    // One device call of the replay: a blend change, or a run of queued draws drawn as one.
    struct ReplayStep {
        std::int32_t command;          // BlendChange, Draw or IndexedDraw as sent to the device
        std::uint32_t firstDraw;       // queued draw whose texture it uses
        std::uint32_t firstVertex;     // in the vertex buffer
        std::uint32_t vertexCount;     // vertices the step spans
        std::uint32_t firstIndex;      // in the index buffer (indexed steps)
        std::uint32_t primitiveCount;  // for the device call
        D3DPRIMITIVETYPE type;
        std::int32_t blendMode;
    };
    // Turns the queue into replay steps; fans merged into one list get their indices generated.
    void PlanReplay();
    void SetInitialCapacities();
    void ReleaseBuffers();
    void ReleaseQueuedTextures();
    void Clear();

    dyn_array<d3d::Texture*> m_textures;
    dyn_array<SpriteVertex> m_vertices;
    dyn_array<std::int32_t> m_blendModes;
    dyn_array<std::int32_t> m_commands;
    dyn_array<D3DPRIMITIVETYPE> m_types;
    dyn_array<std::uint32_t> m_primitiveCounts;
    dyn_array<std::uint32_t> m_vertexCounts;
    dyn_array<WORD> m_indices;     // runs: a count word n, then n indices
    dyn_array<WORD> m_fanIndices;  // generated for merged fans, uploaded after the runs
    dyn_array<ReplayStep> m_steps;
    std::uint32_t m_runIndices = 0;  // indices of the runs, without their count words
    bool m_merge = true;
    std::uint32_t m_vertexBufferCapacity = 0;
    std::uint32_t m_indexBufferCapacity = 0;
    d3d::VertexBuffer* m_vertexBuffer = nullptr;
    d3d::IndexBuffer* m_indexBuffer = nullptr;
};

}  // namespace graphics
