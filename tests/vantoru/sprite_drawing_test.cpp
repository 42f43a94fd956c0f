// Sprites, tiled textures, lines, triangles and primitives as they reach the sprite batch and the
// device, on the recording back end.
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "graphics/simple_texture.h"
#include "image_writer.h"
#include "recording_rig.h"

namespace {

// Where a vertex lies and which texel it shows.
struct Placed {
    float x, y, u, v;
};

// Recording rig whose device is made at 800x600 with render states and depth set, so each test
// starts from an empty sprite batch; Queued and Replay read back what the test's draws left
// behind.
struct DrawRig : vantoru_test::RecordingRig {
    explicit DrawRig(DWORD maxTextureSize = 2048)
    {
        // Both limits are set on the first adapter's caps before Create, because the device takes
        // them when it is made; a small value such as 512 makes larger images load tiled.
        driver.adapters[0].halCaps.MaxTextureWidth = driver.adapters[0].halCaps.MaxTextureHeight = maxTextureSize;
        EXPECT_EQ(graphics.Create(nullptr, 800, 600, 32, 1), S_OK);
        render.CreateRenderStates();
        // With this depth set, the tests expect every queued vertex at z 0.1.
        render.SetDepth(2.0f);
    }
    const graphics::SpriteBatch& Batch() { return graphics.Batch(); }
    // Copies only the position and texture coordinates of every batched vertex, so SamePlaces can
    // compare them without depth, rhw or colour.
    std::vector<Placed> Queued()
    {
        std::vector<Placed> out;
        const auto& vertices = graphics.Batch().Vertices();
        for (std::uint32_t i = 0; i < vertices.Size(); ++i)
            out.push_back({vertices[i].x, vertices[i].y, vertices[i].u, vertices[i].v});
        return out;
    }
    // The calls of one frame's replay, from the first draw on.
    std::vector<std::string> Replay()
    {
        // Clearing first keeps the calls from device creation and texture loads out of the result;
        // the empty scene then replays whatever the batch holds.
        driver.calls.clear();
        graphics.BeginScene();
        graphics.EndScene();
        std::vector<std::string> out;
        // rfind at position 0 is a prefix test: only draw and SetTexture calls are kept, so the
        // expectations don't depend on the state calls the replay also makes.
        for (const std::string& call : driver.calls)
            if (call.rfind("Draw", 0) == 0 || call.rfind("SetTexture", 0) == 0)
                out.push_back(call);
        return out;
    }
};

::testing::AssertionResult SamePlaces(const std::vector<Placed>& actual, const std::vector<Placed>& expected)
{
    // The size check comes first so indexing expected stays in range; after it, the first vertex
    // that differs is reported with both values.
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure() << actual.size() << " vertices, expected " << expected.size();
    for (std::size_t i = 0; i < actual.size(); ++i) {
        const Placed& a = actual[i];
        const Placed& e = expected[i];
        // Positions allow 1e-4 and coordinates 1e-6, enough for results such as 10 / 100 or 800 /
        // 3 that a float can't hold exactly.
        if (std::abs(a.x - e.x) > 1e-4f || std::abs(a.y - e.y) > 1e-4f || std::abs(a.u - e.u) > 1e-6f
            || std::abs(a.v - e.v) > 1e-6f)
            return ::testing::AssertionFailure()
                << "vertex " << i << " at (" << a.x << ", " << a.y << ") uv (" << a.u << ", " << a.v << "), expected ("
                << e.x << ", " << e.y << ") uv (" << e.u << ", " << e.v << ")";
    }
    return ::testing::AssertionSuccess();
}

// Reads exactly four vertices, one piece's quad, from raw vertex memory the driver recorded; the
// caller must supply at least four.
std::vector<Placed> Placed4(const graphics::SpriteVertex* v)
{
    std::vector<Placed> out;
    for (int i = 0; i < 4; ++i)
        out.push_back({v[i].x, v[i].y, v[i].u, v[i].v});
    return out;
}

TEST(DrawSprite, PlacesTheQuadHalfAPixelUpAndLeftWithTheTexturesCoordinates)
{
    DrawRig rig;
    std::unique_ptr<iTexture> texture(rig.render.CreateTexture(100, 50));
    rig.render.SetTexture(texture.get());
    // The current colour, alpha byte included, becomes each vertex's diffuse, as checked below.
    rig.render.SetColour(0x80FF2010u);

    // No rectangle: the whole image at (0, 0).
    rig.render.DrawSprite(nullptr, nullptr, nullptr, 0.0f);
    // A source only: that part, where it lies in the image.
    const RECT source {10, 5, 30, 25};
    rig.render.DrawSprite(&source, nullptr, nullptr, 0.0f);
    // 100x50 stretched to 200x100.
    const RECT whole {0, 0, 100, 50}, stretched {0, 0, 200, 100};
    rig.render.DrawSprite(&whole, &stretched, nullptr, 0.0f);
    EXPECT_TRUE(SamePlaces(rig.Queued(),
        {
            {-0.5f, -0.5f, 0, 0},
            {99.5f, -0.5f, 1, 0},
            {99.5f, 49.5f, 1, 1},
            {-0.5f, 49.5f, 0, 1},
            {9.5f, 4.5f, 0.1f, 0.1f},
            {29.5f, 4.5f, 0.3f, 0.1f},
            {29.5f, 24.5f, 0.3f, 0.5f},
            {9.5f, 24.5f, 0.1f, 0.5f},
            {-0.5f, -0.5f, 0, 0},
            {199.5f, -0.5f, 1, 0},
            {199.5f, 99.5f, 1, 1},
            {-0.5f, 99.5f, 0, 1},
        }));
    // All three sprites share depth 0.1, rhw 1 and the colour set before drawing.
    const auto& vertices = rig.Batch().Vertices();
    for (std::uint32_t i = 0; i < vertices.Size(); ++i) {
        EXPECT_FLOAT_EQ(vertices[i].z, 0.1f);
        EXPECT_FLOAT_EQ(vertices[i].rhw, 1.0f);
        EXPECT_EQ(vertices[i].diffuse, 0x80FF2010u);
    }
    // Three sprites of one texture: one indexed list of their six triangles.
    EXPECT_EQ(rig.Replay(),
        (std::vector<std::string> {
            "SetTexture 0 texture", "DrawIndexedPrimitive type 4 base 0 min 0 vertices 12 start 0 count 6"}));
}

// Once the texture is unbound and deleted mid-scene, the counter is back to its value before
// creation, yet the replay below still binds the texture for the queued sprite.
TEST(DrawSprite, ATextureDeletedBeforeTheSceneEndsIsStillThereForTheReplay)
{
    DrawRig rig;
    const int before = rig.graphics.GetTextureMemory();
    auto* texture = rig.render.CreateTexture(8, 8);
    rig.render.SetTexture(texture);
    rig.render.DrawSprite(nullptr, nullptr, nullptr, 0.0f);
    rig.render.SetTexture(nullptr);
    delete texture;
    EXPECT_EQ(rig.graphics.GetTextureMemory(), before);
    // A lone sprite replays as a plain triangle fan (type 6) of two triangles, not as an indexed
    // list.
    EXPECT_EQ(
        rig.Replay(), (std::vector<std::string> {"SetTexture 0 texture", "DrawPrimitive type 6 start 0 count 2"}));
}

// Rotation turns the half-pixel-shifted corners. About the middle (5, 5), corner (-0.5, -0.5) sits
// at (-5.5, -5.5) from it; a quarter turn clockwise with y pointing down gives (5.5, -5.5), so the
// first vertex lands at (10.5, -0.5).
TEST(DrawSprite, RotatesClockwiseAboutTheCentre)
{
    DrawRig rig;
    const RECT area {0, 0, 10, 10};
    rig.render.DrawSprite(nullptr, &area, nullptr, 90.0f);  // about the middle (5, 5)
    const FloatPoint corner {0.0f, 0.0f};
    // With the pivot at (0, 0) the same corner (-0.5, -0.5) turns to (0.5, -0.5), and (9.5, -0.5)
    // turns to (0.5, 9.5).
    rig.render.DrawSprite(nullptr, &area, &corner, 90.0f);
    const auto placed = rig.Queued();
    EXPECT_TRUE(SamePlaces(std::vector<Placed>(placed.begin(), placed.begin() + 4),
        {{10.5f, -0.5f, 0, 0}, {10.5f, 9.5f, 1, 0}, {0.5f, 9.5f, 1, 1}, {0.5f, -0.5f, 0, 1}}));
    EXPECT_TRUE(SamePlaces(std::vector<Placed>(placed.begin() + 4, placed.end()),
        {{0.5f, -0.5f, 0, 0}, {0.5f, 9.5f, 1, 0}, {-9.5f, 9.5f, 1, 1}, {-9.5f, -0.5f, 0, 1}}));
}

// Corner colours are read when each sprite is drawn, not when they are set: changing corners[2]
// after SetCornerColours still reaches vertex 2. Passing null brings back the single current
// colour for all four corners.
TEST(DrawSprite, ReadsTheCornerColoursAtEachDraw)
{
    DrawRig rig;
    const RECT area {0, 0, 4, 4};
    // Given in vertex order: top-left, top-right, bottom-right, bottom-left, as the placements in
    // the first test show.
    ArgbColour corners[4] = {1, 2, 3, 4};
    rig.render.SetCornerColours(corners);
    corners[2] = 0xFF00FF00u;
    rig.render.DrawSprite(nullptr, &area, nullptr, 0.0f);
    rig.render.SetCornerColours(nullptr);
    rig.render.SetColour(0xFF123456u);
    rig.render.DrawSprite(nullptr, &area, nullptr, 0.0f);
    const auto& v = rig.Batch().Vertices();
    ASSERT_EQ(v.Size(), 8u);
    EXPECT_EQ(v[0].diffuse, 1u);
    EXPECT_EQ(v[1].diffuse, 2u);
    EXPECT_EQ(v[2].diffuse, 0xFF00FF00u);
    EXPECT_EQ(v[3].diffuse, 4u);
    EXPECT_EQ(v[4].diffuse, 0xFF123456u);
    EXPECT_EQ(v[7].diffuse, 0xFF123456u);
}

// With no texture and no rectangle there is no size, so nothing is queued; an empty texture from a
// failed 0x0 creation queues nothing either.
TEST(DrawSprite, WithoutATextureOrWithAnEmptyOne)
{
    DrawRig rig;
    rig.render.DrawSprite(nullptr, nullptr, nullptr, 0.0f);  // nothing to place
    std::unique_ptr<iTexture> empty(rig.render.CreateTextureEx(0, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED));
    rig.render.SetTexture(empty.get());
    const RECT area {2, 2, 6, 6};
    rig.render.DrawSprite(nullptr, &area, nullptr, 0.0f);  // its creation failed: nothing drawn
    EXPECT_EQ(rig.Batch().CommandCount(), 0u);

    rig.render.SetTexture(nullptr);
    // Without a texture the source rectangle alone gives the size: {2, 2, 6, 6} becomes corners
    // 1.5 to 5.5 with coordinates 0 to 1.
    rig.render.DrawSprite(&area, nullptr, nullptr, 0.0f);
    EXPECT_TRUE(
        SamePlaces(rig.Queued(), {{1.5f, 1.5f, 0, 0}, {5.5f, 1.5f, 1, 0}, {5.5f, 5.5f, 1, 1}, {1.5f, 5.5f, 0, 1}}));
    EXPECT_EQ(rig.Replay(), (std::vector<std::string> {"SetTexture 0 none", "DrawPrimitive type 6 start 0 count 2"}));
}

// A tiled texture isn't queued: each piece is drawn at once with DrawPrimitiveUP from vertex
// memory, the texture is bound once, and the batch stays empty.
TEST(DrawSprite, TiledTexturesAreDrawnAtOncePieceByPiece)
{
    // At a 512 limit the 600x300 image can't be one device texture, so it loads tiled.
    DrawRig rig(512);
    const std::vector<std::uint32_t> colours(600 * 300, 0xFF102030u);
    const tools::Bytes png = tools::EncodePng(600, 300, colours);
    std::unique_ptr<iTexture> wide(
        rig.render.LoadTextureFromMemory(png.data(), static_cast<unsigned>(png.size()), 0, D3DPOOL_MANAGED, false));
    ASSERT_TRUE(wide->IsTiled());
    rig.render.SetTexture(wide.get());
    // Clearing here keeps the load's calls out of the counts below.
    rig.driver.calls.clear();

    // 600x300 source pixels: 2 x 1 pieces of 256x256, stretched over the whole destination.
    rig.render.DrawSprite(nullptr, nullptr, nullptr, 0.0f);
    ASSERT_EQ(rig.driver.drawnFromMemory.size(), 2u);
    // Reads the quad of the given immediate draw; its bytes use the sprite vertex layout, 28 bytes
    // a vertex as the stride below shows.
    auto placed = [&](std::size_t draw) {
        return Placed4(reinterpret_cast<const graphics::SpriteVertex*>(rig.driver.drawnFromMemory[draw].data()));
    };
    // The expected pieces are each 300 pixels wide, the second starting at 299.5 where the first
    // ends, and each piece uses the full coordinates 0 to 1.
    EXPECT_TRUE(SamePlaces(
        placed(0), {{-0.5f, -0.5f, 0, 0}, {299.5f, -0.5f, 1, 0}, {299.5f, 300.5f, 1, 1}, {-0.5f, 300.5f, 0, 1}}));
    EXPECT_TRUE(SamePlaces(
        placed(1), {{299.5f, -0.5f, 0, 0}, {599.5f, -0.5f, 1, 0}, {599.5f, 300.5f, 1, 1}, {299.5f, 300.5f, 0, 1}}));
    // Each piece is one fan of two triangles.
    EXPECT_EQ(rig.driver.CountCalls("DrawPrimitiveUP type 6 count 2 stride 28"), 2);
    EXPECT_EQ(rig.driver.CountCalls("SetTexture 0 texture"), 1);
    EXPECT_EQ(rig.Batch().CommandCount(), 0u);  // nothing queued

    // A source of at most 256x256: one piece reaching half a pixel past the destination.
    const RECT source {0, 0, 100, 50}, destination {10, 20, 210, 120};
    // A 100x50 source fits one 256x256 piece, so its coordinates run to 100 / 256 and 50 / 256,
    // and its corners run from (9.5, 19.5) to (210.5, 120.5).
    rig.render.DrawSprite(&source, &destination, nullptr, 0.0f);
    EXPECT_TRUE(SamePlaces(placed(2),
        {{9.5f, 19.5f, 0, 0}, {210.5f, 19.5f, 100.0f / 256, 0}, {210.5f, 120.5f, 100.0f / 256, 50.0f / 256},
            {9.5f, 120.5f, 0, 50.0f / 256}}));

    // Three rows of pieces follow one another without a gap.
    const std::vector<std::uint32_t> tallColours(300 * 800, 0xFF102030u);
    const tools::Bytes tallPng = tools::EncodePng(300, 800, tallColours);
    std::unique_ptr<iTexture> tall(rig.render.LoadTextureFromMemory(
        tallPng.data(), static_cast<unsigned>(tallPng.size()), 0, D3DPOOL_MANAGED, false));
    rig.render.SetTexture(tall.get());
    // Cleared so that placed(0) to placed(2) index this texture's draws only.
    rig.driver.drawnFromMemory.clear();
    rig.render.DrawSprite(nullptr, nullptr, nullptr, 0.0f);
    ASSERT_EQ(rig.driver.drawnFromMemory.size(), 3u);
    // The three pieces share the 800 rows equally, about 266.67 each.
    const float pieceHeight = 800.0f / 3.0f;
    EXPECT_FLOAT_EQ(placed(0)[0].y, -0.5f);
    // The first piece ends half a pixel below its share and the next begins exactly there; the
    // last ends at 800.5, within 1e-3 for float rounding.
    EXPECT_FLOAT_EQ(placed(0)[2].y, pieceHeight + 0.5f);
    EXPECT_FLOAT_EQ(placed(1)[0].y, placed(0)[2].y);
    EXPECT_FLOAT_EQ(placed(2)[0].y, placed(1)[2].y);
    EXPECT_NEAR(placed(2)[2].y, 800.5f, 1e-3f);
    EXPECT_FLOAT_EQ(placed(2)[1].x, 299.5f);
}

// One DrawLines input: the line count, strip or list, the vertices expected in the batch and the
// expected replay call.
struct LineCase {
    int lines;
    bool strip;
    std::uint32_t vertices;
    const char* replay;
};

// A list of n lines reads 2n points and a strip of n lines reads n + 1; a strip of 3, for example,
// reads 4 points and replays as type 3 with count 3.
TEST(Primitives, LinesReadTheirPointsAndQueueOneDraw)
{
    const Vertex2D points[4] = {{1, 2}, {3, 4}, {5, 6}, {7, 8}};
    const LineCase cases[] = {
        {1, false, 2, "DrawPrimitive type 2 start 0 count 1"},
        {1, true, 2, "DrawPrimitive type 3 start 0 count 1"},
        {2, false, 4, "DrawPrimitive type 2 start 0 count 2"},
        {3, true, 4, "DrawPrimitive type 3 start 0 count 3"},
    };
    // A fresh rig for each case, so the batch holds that case's vertices only.
    for (const LineCase& c : cases) {
        DrawRig rig;
        rig.render.SetColour(0xFF00FF00u);
        rig.render.DrawLines(points, c.lines, c.strip);
        ASSERT_EQ(rig.Batch().VertexCount(), c.vertices);
        const auto& v = rig.Batch().Vertices();
        EXPECT_FLOAT_EQ(v[1].x, 3.0f);  // no half-pixel offset
        EXPECT_FLOAT_EQ(v[1].z, 0.1f);
        EXPECT_EQ(v[1].diffuse, 0xFF00FF00u);
        EXPECT_EQ(rig.Replay(), (std::vector<std::string> {"SetTexture 0 none", c.replay}));
    }
    DrawRig rig;
    const ColouredVertex2D coloured[2] = {{0, 0, 0xFF0000FFu}, {9, 9, 0xFFFF0000u}};
    // Coloured lines keep each point's own colour instead of the current one.
    rig.render.DrawColouredLines(coloured, 1, false);
    EXPECT_EQ(rig.Batch().Vertices()[1].diffuse, 0xFFFF0000u);
    // Null points, zero lines and a negative count queue nothing, so only the coloured line's
    // command is counted.
    rig.render.DrawLines(nullptr, 1, false);
    rig.render.DrawLines(points, 0, true);
    rig.render.DrawLines(points, -2, false);
    EXPECT_EQ(rig.Batch().CommandCount(), 1u);
}

// DrawPrimitive returns whether anything was queued, deriving the primitive count from the type: 5
// list points give 2 lines, 5 strip points 3 triangles, 7 list points 2 triangles. Too few points
// for one primitive, the unknown type 9 and a zero count queue nothing.
TEST(Primitives, DrawPrimitiveCountsPrimitivesByType)
{
    struct Case {
        D3DPRIMITIVETYPE type;
        unsigned count;
        bool drawn;
        const char* replay;
    };
    const Case cases[] = {
        {D3DPT_LINELIST, 5, true, "DrawPrimitive type 2 start 0 count 2"},
        {D3DPT_TRIANGLESTRIP, 2, false, nullptr},
        {D3DPT_TRIANGLESTRIP, 5, true, "DrawPrimitive type 5 start 0 count 3"},
        {D3DPT_TRIANGLEFAN, 1, false, nullptr},
        {D3DPT_TRIANGLELIST, 7, true, "DrawPrimitive type 4 start 0 count 2"},
        {D3DPT_LINESTRIP, 1, false, nullptr},
        {D3DPT_POINTLIST, 1, true, "DrawPrimitive type 1 start 0 count 1"},
        {9, 6, false, nullptr},
        {D3DPT_LINELIST, 0, false, nullptr},
    };
    const Vertex2D points[8] = {};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        DrawRig rig;
        EXPECT_EQ(rig.render.DrawPrimitive(c.type, points, c.count), c.drawn);
        // A drawn case queues all its points, even the leftover fifth point of the line list or
        // the seventh of the triangle list.
        EXPECT_EQ(rig.Batch().VertexCount(), c.drawn ? c.count : 0u);
        if (c.drawn) {
            EXPECT_EQ(rig.Replay(), (std::vector<std::string> {"SetTexture 0 none", c.replay}));
        }
    }
    DrawRig rig;
    // Null points fail even with a valid type and count.
    EXPECT_FALSE(rig.render.DrawPrimitive(D3DPT_LINELIST, nullptr, 4));
}

TEST(Primitives, VariantsTakeTheirOwnColoursAndCoordinatesAndTheCurrentTexture)
{
    DrawRig rig;
    std::unique_ptr<iTexture> texture(rig.render.CreateTexture(4, 4));
    rig.render.SetTexture(texture.get());
    rig.render.SetColour(0xFF111111u);
    const TexturedVertex2D textured[3] = {{0, 0, 0.25f, 0.5f}, {4, 0, 1, 0}, {0, 4, 0, 1}};
    const ColouredTexturedVertex2D both[3] = {{0, 0, 0.75f, 0.5f, 0xFF0000FFu}, {4, 0, 1, 0, 0}, {0, 4, 0, 1, 0}};
    const ColouredVertex2D coloured[3] = {{0, 0, 0xFF00FF00u}, {4, 0, 0}, {0, 4, 0}};
    // Both textured variants bind the texture set before and share one draw of six vertices; the
    // coloured variant replays with no texture from vertex 6.
    EXPECT_TRUE(rig.render.DrawTexturedPrimitive(D3DPT_TRIANGLELIST, textured, 3));
    EXPECT_TRUE(rig.render.DrawColouredTexturedPrimitive(D3DPT_TRIANGLELIST, both, 3));
    EXPECT_TRUE(rig.render.DrawColouredPrimitive(D3DPT_TRIANGLELIST, coloured, 3));
    const auto& v = rig.Batch().Vertices();
    // Textured vertices take the current colour and coloured ones their own; without coordinates
    // of its own, a vertex has u 0.
    EXPECT_EQ(v[0].diffuse, 0xFF111111u);
    EXPECT_FLOAT_EQ(v[0].u, 0.25f);
    EXPECT_EQ(v[3].diffuse, 0xFF0000FFu);
    EXPECT_FLOAT_EQ(v[3].u, 0.75f);
    EXPECT_EQ(v[6].diffuse, 0xFF00FF00u);
    EXPECT_FLOAT_EQ(v[6].u, 0.0f);
    EXPECT_EQ(rig.Replay(),
        (std::vector<std::string> {"SetTexture 0 texture", "DrawPrimitive type 4 start 0 count 2", "SetTexture 0 none",
            "DrawPrimitive type 4 start 6 count 1"}));
}

TEST(Primitives, TrianglesAndIndexedDrawsQueueTheirIndicesUnchanged)
{
    DrawRig rig;
    const ColouredVertex2D quad[4]
        = {{0, 0, 0xFFFF0000u}, {8, 0, 0xFFFF0000u}, {8, 8, 0xFFFF0000u}, {0, 8, 0xFFFF0000u}};
    const WORD indices[6] = {0, 1, 2, 0, 2, 3};
    // Given indices, triangles replay as an indexed list; with null indices, three vertices are
    // queued and replayed as a plain list.
    rig.render.DrawColouredTriangles(quad, 2, indices, 4);  // 4 vertices, 6 indices
    rig.render.DrawColouredTriangles(quad, 1, nullptr, 0);  // 3 vertices
    // The fan's base 7 is the 4 + 3 vertices queued before it, and its indices start at 6, after
    // the first run's six.
    EXPECT_TRUE(rig.render.DrawColouredIndexedPrimitive(D3DPT_TRIANGLEFAN, quad, 4, indices));
    // Null indices add no run, so the line strip replays non-indexed from vertex 11.
    EXPECT_TRUE(rig.render.DrawIndexedPrimitive(D3DPT_LINESTRIP, reinterpret_cast<const Vertex2D*>(quad), 2, nullptr));
    EXPECT_EQ(rig.Batch().VertexCount(), 4u + 3u + 4u + 2u);
    // Each run is its count followed by its indices: 6 and six indices take 7 entries, so runs[6]
    // is the last index, 3, and runs[7] is the next run's count.
    const auto& runs = rig.Batch().IndexRuns();
    ASSERT_EQ(runs.Size(), 7u + 5u);
    EXPECT_EQ(runs[0], 6u);
    EXPECT_EQ(runs[6], 3u);
    EXPECT_EQ(runs[7], 4u);  // the index count of DrawIndexedPrimitive is its vertex count
    EXPECT_EQ(rig.Replay(),
        (std::vector<std::string> {"SetTexture 0 none",
            "DrawIndexedPrimitive type 4 base 0 min 0 vertices 4 start 0 count 2", "SetTexture 0 none",
            "DrawPrimitive type 4 start 4 count 1", "SetTexture 0 none",
            "DrawIndexedPrimitive type 6 base 7 min 0 vertices 4 start 6 count 2", "SetTexture 0 none",
            "DrawPrimitive type 3 start 11 count 1"}));

    // Nothing for no points, no triangles, or indices without vertices; an index run must fit
    // its 16-bit count.
    rig.render.DrawTriangles(nullptr, 1, nullptr, 0);
    rig.render.DrawColouredTriangles(quad, 0, nullptr, 0);
    rig.render.DrawColouredTriangles(quad, 2, indices, 0);
    std::vector<WORD> many(70000, 0);
    // 70000 indices exceed what a 16-bit run count holds, so both this call and the next are
    // refused.
    rig.render.DrawColouredTriangles(quad, 70000 / 3, many.data(), 4);
    EXPECT_FALSE(rig.render.DrawColouredIndexedPrimitive(D3DPT_POINTLIST, quad, 70000, many.data()));
    EXPECT_EQ(rig.Batch().CommandCount(), 0u);
}

}  // namespace
