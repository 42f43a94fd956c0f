// Lines, triangles and the primitive draws: the caller's vertices are staged in the renderer's
// scratch array as sprite vertices (no half-pixel offset, the current depth, the vertex's own or
// the current colour, the vertex's own or zero texture coordinates) and queued in the sprite batch.
#include "graphics/renderer.h"

namespace graphics {
namespace {

// Plain vertices take the current colour and zero texture coordinates. The coloured overloads
// ignore the colour passed in and keep their own.
void Fill(SpriteVertex& out, const Vertex2D& in, ArgbColour colour)
{
    out.x = in.x;
    out.y = in.y;
    out.diffuse = colour;
    out.u = out.v = 0.0f;
}

void Fill(SpriteVertex& out, const ColouredVertex2D& in, ArgbColour)
{
    out.x = in.x;
    out.y = in.y;
    out.diffuse = in.colour;
    out.u = out.v = 0.0f;
}

// Textured vertices keep their own coordinates, and their colour follows the same rule as plain
// vertices.
void Fill(SpriteVertex& out, const TexturedVertex2D& in, ArgbColour colour)
{
    out.x = in.x;
    out.y = in.y;
    out.diffuse = colour;
    out.u = in.u;
    out.v = in.v;
}

void Fill(SpriteVertex& out, const ColouredTexturedVertex2D& in, ArgbColour)
{
    out.x = in.x;
    out.y = in.y;
    out.diffuse = in.colour;
    out.u = in.u;
    out.v = in.v;
}

// Primitives a vertex count makes for the type; 0 or below for none.
std::int64_t PrimitiveCountOf(D3DPRIMITIVETYPE type, unsigned count)
{
    // The count is signed 64-bit so short strips go negative instead of wrapping. A strip of 5
    // makes 3 triangles, a strip of 1 makes -1 and is rejected, and a list of 7 makes 2 with the
    // extra vertex unused.
    const auto n = static_cast<std::int64_t>(count);
    switch (type) {
    case D3DPT_POINTLIST: return n;
    case D3DPT_LINELIST: return n / 2;
    case D3DPT_LINESTRIP: return n - 1;
    case D3DPT_TRIANGLELIST: return n / 3;
    case D3DPT_TRIANGLESTRIP:
    case D3DPT_TRIANGLEFAN: return n - 2;
    default: return 0;
    }
}

}  // namespace

// Grows to half again the request, capped at UINT32_MAX: 100 vertices give room for 150. Growing
// frees the old array, so a pointer from an earlier call is invalid afterwards;
// ReleaseRenderStates also frees it.
SpriteVertex* Renderer::Scratch(std::uint32_t count)
{
    if (count > m_scratchCapacity) {
        const std::uint64_t capacity = static_cast<std::uint64_t>(count) + count / 2;
        m_scratchCapacity = static_cast<std::uint32_t>(std::min<std::uint64_t>(capacity, UINT32_MAX));
        m_scratch.reset(new SpriteVertex[m_scratchCapacity]);
    }
    return m_scratch.get();
}

// Fills the scratch array with count converted vertices, each at the current depth with rhw 1.
template <typename Vertex> SpriteVertex* Renderer::Stage(const Vertex* points, std::uint32_t count)
{
    SpriteVertex* out = Scratch(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        Fill(out[i], points[i], m_colour);
        out[i].z = m_depth;
        out[i].rhw = 1.0f;
    }
    return out;
}

template <typename Vertex> void Renderer::QueueLines(const Vertex* points, int lines, bool strip)
{
    if (!points || lines <= 0)
        return;
    // A strip of 3 lines needs 4 vertices and a list needs 6. A draw beyond MaxDrawVertices is
    // dropped without a result.
    const auto count = static_cast<std::uint32_t>(strip ? lines + 1u : 2u * lines);
    if (count > SpriteBatch::MaxDrawVertices)
        return;
    // Lines never carry a texture.
    m_graphics->Batch().AppendDraw(Stage(points, count), count, strip ? D3DPT_LINESTRIP : D3DPT_LINELIST,
        static_cast<std::uint32_t>(lines), nullptr);
}

template <typename Vertex>
void Renderer::QueueTriangles(const Vertex* points, int triangles, const WORD* indices, int vertexCount, bool textured)
{
    if (!points || triangles <= 0)
        return;
    d3d::Texture* texture = textured ? CurrentDeviceTexture() : nullptr;
    // Counted in 64 bits so that three times a large triangle count cannot overflow before the
    // limit checks.
    const std::uint64_t indexCount = 3ull * static_cast<std::uint64_t>(triangles);
    // Without indices the vertices are read as a list, three per triangle: 2 triangles read 6.
    if (!indices) {
        if (indexCount > SpriteBatch::MaxDrawVertices)
            return;
        const auto count = static_cast<std::uint32_t>(indexCount);
        m_graphics->Batch().AppendDraw(
            Stage(points, count), count, D3DPT_TRIANGLELIST, static_cast<std::uint32_t>(triangles), texture);
        return;
    }
    // With indices, vertexCount vertices are staged and 3 indices per triangle are read. A count
    // of 0 or any exceeded limit drops the draw.
    if (vertexCount <= 0 || static_cast<std::uint32_t>(vertexCount) > SpriteBatch::MaxDrawVertices
        || indexCount > SpriteBatch::MaxRunIndices)
        return;
    const auto count = static_cast<std::uint32_t>(vertexCount);
    m_graphics->Batch().AppendIndexedDraw(Stage(points, count), count, indices, static_cast<std::uint32_t>(indexCount),
        D3DPT_TRIANGLELIST, static_cast<std::uint32_t>(triangles), texture);
}

template <typename Vertex>
bool Renderer::QueuePrimitive(
    D3DPRIMITIVETYPE type, const Vertex* points, unsigned count, const WORD* indices, bool textured)
{
    // Returns false for null or empty input, too many vertices, or too few for one primitive;
    // otherwise it returns the batch's own result.
    if (!points || count == 0 || count > SpriteBatch::MaxDrawVertices)
        return false;
    const std::int64_t primitives = PrimitiveCountOf(type, count);
    if (primitives < 1)
        return false;
    d3d::Texture* texture = textured ? CurrentDeviceTexture() : nullptr;
    const auto primitiveCount = static_cast<std::uint32_t>(primitives);
    if (!indices)
        return m_graphics->Batch().AppendDraw(Stage(points, count), count, type, primitiveCount, texture);
    // Indexed draws read as many indices as vertices, so count must also fit MaxRunIndices.
    if (count > SpriteBatch::MaxRunIndices)
        return false;
    return m_graphics->Batch().AppendIndexedDraw(
        Stage(points, count), count, indices, count, type, primitiveCount, texture);
}

void Renderer::DrawLines(const Vertex2D* points, int lines, bool strip) { QueueLines(points, lines, strip); }

void Renderer::DrawColouredLines(const ColouredVertex2D* points, int lines, bool strip)
{
    QueueLines(points, lines, strip);
}

// Plain and coloured triangles ignore the current texture; only the textured variants use it.
void Renderer::DrawTriangles(const Vertex2D* points, int triangles, const WORD* indices, int vertexCount)
{
    QueueTriangles(points, triangles, indices, vertexCount, false);
}

void Renderer::DrawColouredTriangles(
    const ColouredVertex2D* points, int triangles, const WORD* indices, int vertexCount)
{
    QueueTriangles(points, triangles, indices, vertexCount, false);
}

void Renderer::DrawTexturedTriangles(
    const TexturedVertex2D* points, int triangles, const WORD* indices, int vertexCount)
{
    QueueTriangles(points, triangles, indices, vertexCount, true);
}

void Renderer::DrawColouredTexturedTriangles(
    const ColouredTexturedVertex2D* points, int triangles, const WORD* indices, int vertexCount)
{
    QueueTriangles(points, triangles, indices, vertexCount, true);
}

// The same split applies here: the two untextured primitive draws pass no texture.
bool Renderer::DrawPrimitive(D3DPRIMITIVETYPE type, const Vertex2D* points, unsigned count)
{
    return QueuePrimitive(type, points, count, nullptr, false);
}

bool Renderer::DrawColouredPrimitive(D3DPRIMITIVETYPE type, const ColouredVertex2D* points, unsigned count)
{
    return QueuePrimitive(type, points, count, nullptr, false);
}

bool Renderer::DrawTexturedPrimitive(D3DPRIMITIVETYPE type, const TexturedVertex2D* points, unsigned count)
{
    return QueuePrimitive(type, points, count, nullptr, true);
}

bool Renderer::DrawColouredTexturedPrimitive(
    D3DPRIMITIVETYPE type, const ColouredTexturedVertex2D* points, unsigned count)
{
    return QueuePrimitive(type, points, count, nullptr, true);
}

// Without indices each indexed slot is its plain counterpart; with them the index count is the
// vertex count.
bool Renderer::DrawIndexedPrimitive(D3DPRIMITIVETYPE type, const Vertex2D* points, unsigned count, const WORD* indices)
{
    if (!indices)
        return DrawPrimitive(type, points, count);
    return QueuePrimitive(type, points, count, indices, false);
}

bool Renderer::DrawColouredIndexedPrimitive(
    D3DPRIMITIVETYPE type, const ColouredVertex2D* points, unsigned count, const WORD* indices)
{
    if (!indices)
        return DrawColouredPrimitive(type, points, count);
    return QueuePrimitive(type, points, count, indices, false);
}

bool Renderer::DrawTexturedIndexedPrimitive(
    D3DPRIMITIVETYPE type, const TexturedVertex2D* points, unsigned count, const WORD* indices)
{
    if (!indices)
        return DrawTexturedPrimitive(type, points, count);
    return QueuePrimitive(type, points, count, indices, true);
}

bool Renderer::DrawColouredTexturedIndexedPrimitive(
    D3DPRIMITIVETYPE type, const ColouredTexturedVertex2D* points, unsigned count, const WORD* indices)
{
    if (!indices)
        return DrawColouredTexturedPrimitive(type, points, count);
    return QueuePrimitive(type, points, count, indices, true);
}

}  // namespace graphics
