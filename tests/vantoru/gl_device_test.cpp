// Pixels read back from the OpenGL back end (SDL_VIDEODRIVER=offscreen): the twelve blend modes,
// clearing, depth, culling, texel placement, texture formats and the device's buffers.
#include <algorithm>
#include <cmath>
#include <cstring>

#include <SDL.h>

#include "d3d/memory_resources.h"
#include "gl_rig.h"

namespace {

using vantoru_test::GlRig;

// Channels are fractions from 0 to 1.
struct Colour {
    double r, g, b, a;
};

Colour Unpack(DWORD argb)
{
    // 0xFF4080C0 unpacks to red 0.251, green 0.502, blue 0.753 and alpha 1.
    return {((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0, (argb & 0xFF) / 255.0, (argb >> 24) / 255.0};
}

// What a pixel over the background becomes in a mode, from the stage and blend equations.
Colour Expected(int mode, bool textured, Colour texel, Colour diffuse, Colour background)
{
    // These are the stage colour operations per mode: 2 keeps the texel, 4 multiplies it, 7 adds
    // and 10 subtracts. So modes 0, 2, 4, 6, 8 and 10 keep the texel, modes 1, 7, 9 and 11
    // multiply, mode 3 adds and mode 5 subtracts.
    static const DWORD colourOps[BlendModeCount] = {2, 4, 2, 7, 2, 10, 2, 4, 2, 4, 2, 4};
    Colour src = diffuse;
    if (textured) {
        auto op = [&](double t, double d) {
            switch (colourOps[mode]) {
            case D3DTOP_MODULATE: return t * d;
            case D3DTOP_ADD: return std::min(t + d, 1.0);
            case D3DTOP_SUBTRACT: return std::max(t - d, 0.0);
            default: return t;
            }
        };
        // Modes below 8 take the diffuse alpha alone; modes 8 and up multiply it by the texel's
        // alpha.
        src = {op(texel.r, diffuse.r), op(texel.g, diffuse.g), op(texel.b, diffuse.b),
            mode < 8 ? diffuse.a : texel.a * diffuse.a};
    }
    // This is the alpha test: modes 10 and 11 pass only a fully opaque alpha of 255, the others
    // pass any alpha of at least 1. A failing pixel keeps the background, so a 0x80 diffuse in
    // mode 10 leaves it untouched.
    const int reference = mode >= 10 ? 255 : 1;
    if (std::lround(src.a * 255.0) < reference)
        return background;
    // Modes 2 and 3 add; 4 and 5 weight each colour by one minus itself; 6 and 7 square and add; 8
    // and 9 mix by source alpha. Modes 0, 1, 10 and 11 replace the background. For example, mode 2
    // with source red 0.75 over 0.25 gives 1.0.
    auto blend = [&](double s, double d) {
        switch (mode) {
        case 2:
        case 3: return std::min(s + d, 1.0);
        case 4:
        case 5: return s * (1.0 - s) + d * (1.0 - d);
        case 6:
        case 7: return s * s + d * d;
        case 8:
        case 9: return s * src.a + d * (1.0 - src.a);
        default: return s;
        }
    };
    auto clamped = [&](double s, double d) { return std::min(blend(s, d), 1.0); };  // the frame saturates
    return {clamped(src.r, background.r), clamped(src.g, background.g), clamped(src.b, background.b), 1.0};
}

::testing::AssertionResult Near(DWORD actual, Colour expected, int tolerance = 2)
{
    // Only red, green and blue are compared, each rounded to 0 to 255 and allowed to differ by
    // tolerance; alpha is never checked.
    Colour a = Unpack(actual);
    const double got[3] = {a.r, a.g, a.b}, want[3] = {expected.r, expected.g, expected.b};
    for (int c = 0; c < 3; ++c) {
        if (std::abs(std::lround(got[c] * 255.0) - std::lround(want[c] * 255.0)) > tolerance) {
            char text[160];
            std::snprintf(text, sizeof text, "got %08x, expected r %ld g %ld b %ld", actual,
                std::lround(want[0] * 255.0), std::lround(want[1] * 255.0), std::lround(want[2] * 255.0));
            return ::testing::AssertionFailure() << text;
        }
    }
    return ::testing::AssertionSuccess();
}

using GlDevice = GlRig;

TEST_F(GlDevice, EachBlendModeCombinesTextureColourAndFrameAsItsEquationsSay)
{
    // The 8-pixel-wide rectangle stretches the 2-texel texture, so pixels 0 to 3 show the opaque
    // texel and pixels 4 to 7 the half-transparent one. Pixel 12 lies between the two rectangles
    // and must stay the background.
    const DWORD background = 0xFF4080C0u;
    // An opaque texel on the left, a half-transparent one on the right.
    d3d::Texture* texture = MakeArgbTexture(2, 1, {0xFFC06020u, 0x80C06020u});
    // Each mode runs once with an opaque diffuse colour and once with alpha 0x80, which separates
    // the modes whose alpha test needs 255.
    for (DWORD diffuse : {0xFFA0FF60u, 0x80A0FF60u}) {
        for (int mode = 0; mode < BlendModeCount; ++mode) {
            m_render.SetBlendMode(static_cast<BlendMode>(mode));
            QueueRect(0, 0, 8, 4, diffuse, texture);
            QueueRect(16, 0, 20, 4, diffuse, nullptr);
            Frame(background);
            const Colour b = Unpack(background), d = Unpack(diffuse);
            EXPECT_TRUE(Near(Pixel(1, 1), Expected(mode, true, Unpack(0xFFC06020u), d, b)))
                << "mode " << mode << " diffuse " << std::hex << diffuse << " opaque texel";
            EXPECT_TRUE(Near(Pixel(5, 2), Expected(mode, true, Unpack(0x80C06020u), d, b)))
                << "mode " << mode << " diffuse " << std::hex << diffuse << " half-transparent texel";
            EXPECT_TRUE(Near(Pixel(17, 1), Expected(mode, false, {}, d, b)))
                << "mode " << mode << " diffuse " << std::hex << diffuse << " untextured";
            EXPECT_EQ(Pixel(12, 1), background) << "mode " << mode;
        }
    }
    texture->Release();
}

TEST_F(GlDevice, ColourWithAlphaZeroDrawsNothingInTheAlphaModes)
{
    d3d::Texture* texture = MakeArgbTexture(1, 1, {0xFFFFFFFFu});
    m_render.SetBlendMode(BlendMode::AlphaTinted);
    // The diffuse alpha is 0, so every fragment fails the alpha test even though the texel is
    // opaque.
    QueueRect(0, 0, 4, 4, 0x00FFFFFFu, texture);
    Frame(0xFF102030u);
    EXPECT_EQ(Pixel(1, 1), 0xFF102030u);
    texture->Release();
}

TEST_F(GlDevice, ClearFillsTheViewportOrOnlyTheRectangles)
{
    ASSERT_EQ(m_graphics.Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF336699u, 0.0f, 0), S_OK);
    EXPECT_EQ(Pixel(0, 0), 0xFF336699u);
    EXPECT_EQ(Pixel(Width - 1, Height - 1), 0xFF336699u);
    // D3DRECT right and bottom are exclusive: the first rectangle fills columns 2 to 5 and rows 3
    // to 4. The second rectangle runs past the 64 by 48 area and is cut to it.
    const D3DRECT rects[2] = {{2, 3, 6, 5}, {60, 40, 100, 100}};
    ASSERT_EQ(m_graphics.Clear(2, rects, D3DCLEAR_TARGET, 0xFFFF0000u, 0.0f, 0), S_OK);
    EXPECT_EQ(Pixel(2, 3), 0xFFFF0000u);
    EXPECT_EQ(Pixel(5, 4), 0xFFFF0000u);
    EXPECT_EQ(Pixel(6, 4), 0xFF336699u);
    EXPECT_EQ(Pixel(2, 5), 0xFF336699u);
    EXPECT_EQ(Pixel(Width - 1, Height - 1), 0xFFFF0000u);  // cut to the back buffer
    EXPECT_EQ(Pixel(59, 40), 0xFF336699u);
}

TEST_F(GlDevice, AHigherLayerHidesALaterLowerOne)
{
    // Greater depth wins here, so the red rectangle at 0.5 hides the green at 0.2 where they
    // overlap, though green is drawn later.
    QueueRect(0, 0, 10, 10, 0xFFFF0000u, nullptr, 0.5f);
    QueueRect(5, 5, 15, 15, 0xFF00FF00u, nullptr, 0.2f);  // behind the red one where they meet
    QueueRect(8, 8, 20, 20, 0xFF0000FFu, nullptr, 0.9f);  // in front of both
    Frame();
    EXPECT_EQ(Pixel(2, 2), 0xFFFF0000u);
    // Pixel (6,6) lies in both red and green and stays red; (12,6) is green alone; (9,9) is where
    // blue covers both.
    EXPECT_EQ(Pixel(6, 6), 0xFFFF0000u);
    EXPECT_EQ(Pixel(12, 6), 0xFF00FF00u);
    EXPECT_EQ(Pixel(9, 9), 0xFF0000FFu);
    EXPECT_EQ(Pixel(13, 13), 0xFF0000FFu);
}

// A draw whose every fragment passes the depth test is drawn without it, and its depth writes are made
// when something could tell: a later draw the test decides, or a change to what it was drawn from.
TEST_F(GlDevice, DepthWritesOfDrawsThatPassEverywhereAreThereWhenALaterTestReadsThem)
{
    // Between says what happens after the first draw and before the second, the second being the
    // one whose depth test reads the buffer.
    enum class Between {
        Nothing,
        VerticesRewritten,
        TextureRefilled,
        TextureReleased,
        AnotherDrawFromMemory,
        LeftHalfDepthCleared,
        WholeDepthCleared
    };
    struct Case {
        const char* what;
        bool fromBuffer;    // the first draw reads a vertex buffer, else memory
        bool halfTextured;  // its texture's left texel is transparent, so the alpha test drops that half
        Between between;
        DWORD left, right;  // what the second, lower draw over the first leaves
    };
    // Where the red draw wrote depth 0.5, the lower green draw fails its test and red stays; where
    // it wrote nothing, green shows.
    constexpr DWORD kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u, kBlue = 0xFF0000FFu, kBack = 0xFF102030u;
    // Refilling or releasing the texture leaves the left green, because the first draw's
    // transparent half was dropped when it was drawn. Clearing depth uncovers green only where it
    // was cleared.
    const Case cases[] = {
        {"nothing", false, false, Between::Nothing, kRed, kRed},
        {"its vertices rewritten", true, false, Between::VerticesRewritten, kRed, kRed},
        {"its texture refilled opaque", false, true, Between::TextureRefilled, kGreen, kRed},
        {"its texture released", false, true, Between::TextureReleased, kGreen, kRed},
        {"another draw from memory", false, false, Between::AnotherDrawFromMemory, kRed, kRed},
        {"the left half's depth cleared", false, false, Between::LeftHalfDepthCleared, kGreen, kRed},
        {"the whole depth cleared", false, false, Between::WholeDepthCleared, kGreen, kGreen},
    };
    using graphics::SpriteVertex;
    // An 8-pixel-high rectangle, its depth top to bottom.
    auto quad = [](float left, float right, float top, float bottom, DWORD colour) {
        // Offsetting by half a pixel puts the edges between pixel centres, so columns left to
        // right - 1 and rows 0 to 7 are covered exactly. The fields are x, y, z, rhw, colour, u
        // and v.
        const float l = left - 0.5f, r = right - 0.5f, t = -0.5f, b = 7.5f;
        return std::vector<SpriteVertex> {{l, t, top, 1, colour, 0, 0}, {r, t, top, 1, colour, 1, 0},
            {r, b, bottom, 1, colour, 1, 1}, {l, b, bottom, 1, colour, 0, 1}};
    };
    auto drawFromMemory = [this](const std::vector<SpriteVertex>& v) {
        // Two fan triangles make the quad from memory rather than from a buffer.
        ASSERT_EQ(m_device->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, v.data(), sizeof(SpriteVertex)), S_OK);
    };
    auto buffer = [this]() {
        d3d::VertexBuffer* made = nullptr;
        EXPECT_EQ(m_device->CreateVertexBuffer(4 * sizeof(SpriteVertex), D3DUSAGE_WRITEONLY,
                      graphics::SpriteVertexFormat, D3DPOOL_MANAGED, &made),
            S_OK);
        return made;
    };
    auto fill = [](d3d::VertexBuffer* buffer, const std::vector<SpriteVertex>& v) {
        BYTE* bytes = nullptr;
        ASSERT_EQ(buffer->Lock(0, 0, &bytes, 0), S_OK);
        std::memcpy(bytes, v.data(), v.size() * sizeof(SpriteVertex));
        ASSERT_EQ(buffer->Unlock(), S_OK);
    };
    auto drawFromBuffer = [this](d3d::VertexBuffer* buffer) {
        m_device->SetStreamSource(0, buffer, sizeof(SpriteVertex));
        ASSERT_EQ(m_device->DrawPrimitive(D3DPT_TRIANGLEFAN, 0, 2), S_OK);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // These draws go straight to the device and not through the batch, so the blend state,
        // with its alpha test, is applied before each case.
        m_render.ApplyBlendMode(static_cast<int>(BlendMode::AlphaTinted));
        ASSERT_EQ(m_graphics.Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kBack, 0.0f, 0), S_OK);
        m_device->SetVertexShader(graphics::SpriteVertexFormat);
        // The left texel has alpha 0, so the alpha test drops the left half of the first draw.
        d3d::Texture* texture = c.halfTextured ? MakeArgbTexture(2, 1, {0x00FFFFFFu, 0xFFFFFFFFu}) : nullptr;
        d3d::VertexBuffer* first = buffer();
        d3d::VertexBuffer* second = buffer();
        ASSERT_TRUE(first && second);
        // The first draw, red at one depth everywhere: nothing there yet is above it.
        m_device->SetTexture(0, texture);
        // Only the buffer case reads first, so that rewriting its vertices afterwards is a change
        // to what the draw came from.
        if (c.fromBuffer) {
            fill(first, quad(0, 8, 0.5f, 0.5f, kRed));
            drawFromBuffer(first);
        } else {
            drawFromMemory(quad(0, 8, 0.5f, 0.5f, kRed));
        }
        // The texture is unbound so the second draw is untextured green.
        m_device->SetTexture(0, nullptr);
        switch (c.between) {
        case Between::Nothing: break;
        // first is moved to x 40 to 48; the depth already drawn at x 0 to 8 must survive the
        // rewrite.
        case Between::VerticesRewritten: fill(first, quad(40, 48, 0.5f, 0.5f, kRed)); break;
        case Between::TextureRefilled: {
            D3DLOCKED_RECT locked;
            ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), S_OK);
            // This makes the left texel opaque only after the draw, so the dropped half must stay
            // dropped.
            static_cast<std::uint32_t*>(locked.pBits)[0] = 0xFFFFFFFFu;
            ASSERT_EQ(texture->UnlockRect(0), S_OK);
            break;
        }
        case Between::TextureReleased:
            texture->Release();
            texture = nullptr;
            break;
        case Between::AnotherDrawFromMemory: drawFromMemory(quad(40, 48, 0.5f, 0.5f, kBlue)); break;
        case Between::LeftHalfDepthCleared: {
            const D3DRECT half {0, 0, 4, 8};
            ASSERT_EQ(m_graphics.Clear(1, &half, D3DCLEAR_ZBUFFER, 0, 0.0f, 0), S_OK);
            break;
        }
        case Between::WholeDepthCleared:
            ASSERT_EQ(m_graphics.Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 0.0f, 0), S_OK);
            break;
        }
        // The second draw, green over the whole of the first and lower, its depth sloping so that its
        // own test reads the buffer.
        fill(second, quad(0, 8, 0.2f, 0.25f, kGreen));
        // Green's depth runs from 0.2 to 0.25, below red's 0.5 everywhere, so it can show only
        // where no depth was written.
        drawFromBuffer(second);
        EXPECT_EQ(Pixel(2, 4), c.left);
        EXPECT_EQ(Pixel(6, 4), c.right);
        // The blue draw lies apart from the others and must itself appear.
        if (c.between == Between::AnotherDrawFromMemory) {
            EXPECT_EQ(Pixel(44, 4), kBlue);
        }
        // texture is null both for the untextured cases and for the released one.
        if (texture)
            texture->Release();
        first->Release();
        second->Release();
    }
}

TEST_F(GlDevice, CounterClockwiseTrianglesAreCulledByDefault)
{
    auto triangle = [](float x, bool clockwise) {
        // With y growing downward, the points (x,0), (x+10,0) and (x,10) wind clockwise on screen;
        // swapping the last two makes them wind counter-clockwise.
        graphics::SpriteVertex v[3]
            = {{x, 0, 0, 1, 0xFFFFFFFFu, 0, 0}, {x + 10, 0, 0, 1, 0xFFFFFFFFu, 0, 0}, {x, 10, 0, 1, 0xFFFFFFFFu, 0, 0}};
        if (!clockwise)
            std::swap(v[1], v[2]);
        return std::vector<graphics::SpriteVertex>(v, v + 3);
    };
    auto drawBoth = [&] {
        auto cw = triangle(0, true), ccw = triangle(20, false);
        // One triangle each, untextured, through the batch; Frame replays them.
        m_graphics.Batch().AppendDraw(cw.data(), 3, D3DPT_TRIANGLELIST, 1, nullptr);
        m_graphics.Batch().AppendDraw(ccw.data(), 3, D3DPT_TRIANGLELIST, 1, nullptr);
        Frame();
    };
    drawBoth();
    EXPECT_EQ(Pixel(2, 2), 0xFFFFFFFFu);  // clockwise on screen
    // A black pixel is the background each Frame leaves, as pixel (2,2) turning black after being
    // white in the previous frame shows.
    EXPECT_EQ(Pixel(22, 2), 0xFF000000u);
    // With culling off both triangles draw; with clockwise culling only the counter-clockwise one
    // does.
    ASSERT_EQ(m_graphics.SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE), S_OK);
    drawBoth();
    EXPECT_EQ(Pixel(22, 2), 0xFFFFFFFFu);
    ASSERT_EQ(m_graphics.SetRenderState(D3DRS_CULLMODE, D3DCULL_CW), S_OK);
    drawBoth();
    EXPECT_EQ(Pixel(2, 2), 0xFF000000u);
    EXPECT_EQ(Pixel(22, 2), 0xFFFFFFFFu);
}

TEST_F(GlDevice, EachTexelLandsOnItsPixelAndPointSamplingKeepsItWhenStretched)
{
    std::vector<std::uint32_t> texels(16);
    for (std::uint32_t i = 0; i < 16; ++i)
        texels[i] = 0xFF000000u | (i * 16u << 16) | ((255 - i * 16u) << 8) | (i * 7u);
    d3d::Texture* texture = MakeArgbTexture(4, 4, texels);
    // The first rectangle maps texels to pixels one to one; the second doubles them, so each texel
    // must fill a 2 by 2 block.
    QueueRect(10, 10, 14, 14, 0xFFFFFFFFu, texture);
    QueueRect(20, 20, 28, 28, 0xFFFFFFFFu, texture);
    Frame();
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(Pixel(10 + x, 10 + y), texels[y * 4 + x]) << x << "," << y;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx)
                    EXPECT_EQ(Pixel(20 + 2 * x + dx, 20 + 2 * y + dy), texels[y * 4 + x]) << x << "," << y;
        }
    // Pixels just outside the one-to-one rectangle stay black, so nothing spills past its edges.
    EXPECT_EQ(Pixel(9, 10), 0xFF000000u);
    EXPECT_EQ(Pixel(14, 13), 0xFF000000u);
    texture->Release();
}

TEST_F(GlDevice, LinearFilterBlendsNeighbouringTexels)
{
    d3d::Texture* texture = MakeArgbTexture(2, 1, {0xFF000000u, 0xFFFFFFFFu});
    m_render.SetTextureFilter(TextureFilter::Linear);
    // The 2-texel texture is stretched across 8 pixels, so linear filtering must give pixel 3 a
    // grey strictly between 0x20 and 0xE0.
    QueueRect(0, 0, 8, 1, 0xFFFFFFFFu, texture);
    Frame();
    DWORD middle = Pixel(3, 0) & 0xFF;
    EXPECT_GT(middle, 0x20u);
    EXPECT_LT(middle, 0xE0u);
    m_render.SetTextureFilter(TextureFilter::Point);
    QueueRect(0, 0, 8, 1, 0xFFFFFFFFu, texture);
    Frame();
    // With point sampling the switch from black to white falls between pixels 3 and 4.
    EXPECT_EQ(Pixel(3, 0), 0xFF000000u);
    EXPECT_EQ(Pixel(4, 0), 0xFFFFFFFFu);
    texture->Release();
}

TEST_F(GlDevice, TextureFormatsReadAsTheirChannelsSay)
{
    struct Case {
        const char* name;
        D3DFORMAT format;
        std::vector<BYTE> block;  // one 4x4 texture, rows of bytesPerRow
        UINT bytesPerRow;
        DWORD expected;  // drawn with alpha blending over black
    };
    auto repeat = [](std::vector<BYTE> texel, int times) {
        std::vector<BYTE> out;
        for (int i = 0; i < times; ++i)
            out.insert(out.end(), texel.begin(), texel.end());
        return out;
    };
    // The bytes are in memory order, and each expected value is written in A8R8G8B8 form. For
    // example, 0x1F, 0xF8 reads as 0xF81F in R5G6B5: red 31, green 0, blue 31, so 0xFFFF00FF.
    // Alpha formats whose alpha is 0 draw nothing over black.
    const Case cases[] = {
        {"A8R8G8B8", D3DFMT_A8R8G8B8, repeat({0x20, 0x40, 0x80, 0xFF}, 16), 16, 0xFF804020u},
        {"X8R8G8B8 ignores alpha", D3DFMT_X8R8G8B8, repeat({0x20, 0x40, 0x80, 0x00}, 16), 16, 0xFF804020u},
        {"R5G6B5", D3DFMT_R5G6B5, repeat({0x1F, 0xF8}, 16), 8, 0xFFFF00FFu},
        {"A1R5G5B5 transparent", D3DFMT_A1R5G5B5, repeat({0xFF, 0x7F}, 16), 8, 0xFF000000u},
        {"X1R5G5B5 opaque", D3DFMT_X1R5G5B5, repeat({0xE0, 0x03}, 16), 8, 0xFF00FF00u},
        {"A4R4G4B4", D3DFMT_A4R4G4B4, repeat({0x0F, 0xF0}, 16), 8, 0xFF0000FFu},
        {"A8 is black", D3DFMT_A8, repeat({0xFF}, 16), 4, 0xFF000000u},
        {"L8", D3DFMT_L8, repeat({0x80}, 16), 4, 0xFF808080u},
        // One DXT1 block: both end colours red (R5G6B5 0xF800), every index 0.
        {"DXT1", D3DFMT_DXT1, {0x00, 0xF8, 0x00, 0xF8, 0, 0, 0, 0}, 8, 0xFFFF0000u},
    };
    m_render.SetBlendMode(BlendMode::Alpha);
    for (const Case& c : cases) {
        d3d::Texture* texture = MakeTexture(4, 4, c.format, c.block.data(), c.bytesPerRow);
        ASSERT_NE(texture, nullptr) << c.name;
        QueueRect(0, 0, 4, 4, 0xFFFFFFFFu, texture);
        Frame();
        // A tolerance of 3 allows for expanding 4-, 5- and 6-bit channels to 8 bits.
        EXPECT_TRUE(Near(Pixel(1, 1), Unpack(c.expected), 3)) << c.name;
        texture->Release();
    }
    d3d::Texture* paletted = nullptr;
    // Paletted textures are refused at creation.
    EXPECT_EQ(m_device->CreateTexture(4, 4, 1, 0, D3DFMT_P8, D3DPOOL_MANAGED, &paletted), D3DERR_INVALIDCALL);
}

TEST_F(GlDevice, TwoIndexedDrawsInOneFrameDrawTheirOwnTriangles)
{
    // Both draws share these indices; each draw's indices count from its own vertices, so the
    // second quad must land at x 10 and not repeat the first.
    const WORD indices[6] = {0, 1, 2, 0, 2, 3};
    auto quad = [](float l, float t, ArgbColour c) {
        return std::vector<graphics::SpriteVertex> {{l - 0.5f, t - 0.5f, 0, 1, c, 0, 0},
            {l + 3.5f, t - 0.5f, 0, 1, c, 0, 0}, {l + 3.5f, t + 3.5f, 0, 1, c, 0, 0},
            {l - 0.5f, t + 3.5f, 0, 1, c, 0, 0}};
    };
    auto a = quad(0, 0, 0xFFFF0000u), b = quad(10, 0, 0xFF00FF00u);
    m_graphics.Batch().AppendIndexedDraw(a.data(), 4, indices, 6, D3DPT_TRIANGLELIST, 2, nullptr);
    m_graphics.Batch().AppendIndexedDraw(b.data(), 4, indices, 6, D3DPT_TRIANGLELIST, 2, nullptr);
    Frame();
    EXPECT_EQ(Pixel(1, 1), 0xFFFF0000u);
    EXPECT_EQ(Pixel(3, 3), 0xFFFF0000u);
    EXPECT_EQ(Pixel(11, 1), 0xFF00FF00u);
    EXPECT_EQ(Pixel(13, 3), 0xFF00FF00u);
}

TEST_F(GlDevice, DynamicBuffersAndDrawsFromMemory)
{
    using graphics::SpriteVertex;
    const DWORD fvf = graphics::SpriteVertexFormat;
    d3d::VertexBuffer* vertices = nullptr;
    ASSERT_EQ(m_device->CreateVertexBuffer(
                  8 * sizeof(SpriteVertex), D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY, fvf, D3DPOOL_DEFAULT, &vertices),
        S_OK);
    auto fan = [](float l, ArgbColour c) {
        return std::vector<SpriteVertex> {{l - 0.5f, -0.5f, 0, 1, c, 0, 0}, {l + 1.5f, -0.5f, 0, 1, c, 0, 0},
            {l + 1.5f, 1.5f, 0, 1, c, 0, 0}, {l - 0.5f, 1.5f, 0, 1, c, 0, 0}};
    };
    BYTE* data = nullptr;
    // The discard lock fills vertices 0 to 3, and the no-overwrite lock at an offset of four
    // vertices fills vertices 4 to 7.
    ASSERT_EQ(vertices->Lock(0, 0, &data, D3DLOCK_DISCARD), S_OK);
    auto first = fan(0, 0xFFFF0000u);
    std::memcpy(data, first.data(), 4 * sizeof(SpriteVertex));
    ASSERT_EQ(vertices->Unlock(), S_OK);
    ASSERT_EQ(vertices->Lock(4 * sizeof(SpriteVertex), 4 * sizeof(SpriteVertex), &data, D3DLOCK_NOOVERWRITE), S_OK);
    auto second = fan(4, 0xFF00FF00u);
    std::memcpy(data, second.data(), 4 * sizeof(SpriteVertex));
    ASSERT_EQ(vertices->Unlock(), S_OK);

    ASSERT_EQ(m_graphics.Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000u, 0.0f, 0), S_OK);
    ASSERT_EQ(m_device->SetVertexShader(fvf), S_OK);
    ASSERT_EQ(m_device->SetStreamSource(0, vertices, sizeof(SpriteVertex)), S_OK);
    EXPECT_EQ(m_device->DrawPrimitive(D3DPT_TRIANGLEFAN, 0, 2), S_OK);
    EXPECT_EQ(m_device->DrawPrimitive(D3DPT_TRIANGLEFAN, 4, 2), S_OK);
    // A fan from vertex 6 with two triangles needs vertices 6 to 9, but the buffer holds only 8.
    EXPECT_EQ(m_device->DrawPrimitive(D3DPT_TRIANGLEFAN, 6, 2), D3DERR_INVALIDCALL);  // past the buffer's end
    auto third = fan(8, 0xFF0000FFu);
    EXPECT_EQ(m_device->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, third.data(), sizeof(SpriteVertex)), S_OK);
    EXPECT_EQ(Pixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(Pixel(5, 1), 0xFF00FF00u);
    EXPECT_EQ(Pixel(9, 0), 0xFF0000FFu);
    // Column 2 lies between the first fan at 0 and 1 and the second at 4 and 5, so it stays the
    // cleared black.
    EXPECT_EQ(Pixel(2, 0), 0xFF000000u);
    vertices->Release();

    // Indices naming a vertex outside the draw's range are refused, not read.
    d3d::IndexBuffer* indices = nullptr;
    // Six bytes hold three 16-bit indices.
    ASSERT_EQ(m_device->CreateIndexBuffer(6, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_MANAGED, &indices), S_OK);
    ASSERT_EQ(indices->Lock(0, 0, &data, 0), S_OK);
    const WORD bad[3] = {0, 1, 900};
    std::memcpy(data, bad, sizeof bad);
    indices->Unlock();
    m_device->SetIndices(indices, 0);
    // The draw is given vertices 0 to 2, so index 900 lies outside its range.
    EXPECT_EQ(m_device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 3, 0, 1), D3DERR_INVALIDCALL);
    indices->Release();
}

TEST_F(GlDevice, BackBufferKeepsItsPictureAfterPresentAndFollowsAModeChange)
{
    ASSERT_EQ(m_graphics.Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF123456u, 0.0f, 0), S_OK);
    ASSERT_EQ(m_graphics.Present(), S_OK);
    // The pixel read after Present still shows the cleared colour, so presenting keeps the back
    // buffer's contents.
    EXPECT_EQ(Pixel(7, 7), 0xFF123456u);

    // The render states are released before the mode change and recreated after it; the other
    // tests that change mode do the same.
    m_render.ReleaseRenderStates();
    ASSERT_EQ(m_graphics.ChangeMode(32, 16, 32, 0, 0, false), S_OK);
    m_render.CreateRenderStates();
    D3DPRESENT_PARAMETERS p;
    m_graphics.GetPresentParameters(&p);
    EXPECT_EQ(p.BackBufferWidth, 32u);
    EXPECT_EQ(p.BackBufferHeight, 16u);
    RECT client;
    plat::GetAppClientRect(m_window, &client);
    EXPECT_EQ(client.right, 32);
    EXPECT_EQ(client.bottom, 16);
    // This rectangle fills the bottom-right 2 by 2 pixels, which exist only if the back buffer
    // really became 32 by 16.
    QueueRect(30, 14, 32, 16, 0xFF00FF00u, nullptr);
    Frame(0xFF0000FFu);
    EXPECT_EQ(Pixel(0, 0), 0xFF0000FFu);
    EXPECT_EQ(Pixel(31, 15), 0xFF00FF00u);
    ASSERT_EQ(m_graphics.Present(), S_OK);

    ASSERT_EQ(m_graphics.ToggleFullscreen(), S_OK);
    m_graphics.GetPresentParameters(&p);
    EXPECT_EQ(p.Windowed, 0);
    // Toggling twice returns to windowed mode at the size set before.
    ASSERT_EQ(m_graphics.ToggleFullscreen(), S_OK);
    m_graphics.GetPresentParameters(&p);
    EXPECT_EQ(p.Windowed, 1);
    EXPECT_EQ(p.BackBufferWidth, 32u);
}

// The framebuffer the device's draws go to: 0 is the window's own.
int DrawFramebuffer()
{
    using GetIntegers = void (*)(unsigned, int*);
    // The function is looked up through SDL, and the raw enum value is passed to it.
    auto get = reinterpret_cast<GetIntegers>(SDL_GL_GetProcAddress("glGetIntegerv"));
    int name = -1;
    get(0x8CA6 /* GL_DRAW_FRAMEBUFFER_BINDING */, &name);
    return name;
}

// The colour at (x, y), counted from the bottom, of the window's own framebuffer.
std::uint32_t WindowPixel(int x, int y)
{
    using BindFramebuffer = void (*)(unsigned, unsigned);
    using ReadPixels = void (*)(int, int, int, int, unsigned, unsigned, void*);
    using GetIntegers = void (*)(unsigned, int*);
    // The read framebuffer binding is saved, switched to 0 for the read, and restored afterwards,
    // so later device reads are unaffected.
    auto bind = reinterpret_cast<BindFramebuffer>(SDL_GL_GetProcAddress("glBindFramebuffer"));
    auto read = reinterpret_cast<ReadPixels>(SDL_GL_GetProcAddress("glReadPixels"));
    auto get = reinterpret_cast<GetIntegers>(SDL_GL_GetProcAddress("glGetIntegerv"));
    int previous = 0;
    get(0x8CAA /* GL_READ_FRAMEBUFFER_BINDING */, &previous);
    bind(0x8CA8 /* GL_READ_FRAMEBUFFER */, 0);
    std::uint32_t pixel = 0;
    // BGRA with the reversed 8-8-8-8 packing gives the pixel as one 0xAARRGGBB value, the same
    // layout that Pixel returns.
    read(x, y, 1, 1, 0x80E1 /* GL_BGRA */, 0x8367 /* GL_UNSIGNED_INT_8_8_8_8_REV */, &pixel);
    bind(0x8CA8, static_cast<unsigned>(previous));
    return pixel;
}

// The offscreen driver's window is single-buffered (its framebuffer is its front, which every finish
// copies out) and nobody sees it: the device keeps a framebuffer of its own and Present copies nothing
// into the window, while the presented frame still reads back. A back buffer scaled to the screen
// keeps its own framebuffer too.
TEST_F(GlDevice, AnUnseenSingleBufferedWindowIsNeitherDrawnIntoNorCopiedInto)
{
    QueueRect(0, 0, 4, 4, 0xFFFF0000u, nullptr);
    Frame(0xFF0000FFu);
    // A nonzero binding means the device draws into its own framebuffer and not the window's.
    EXPECT_NE(DrawFramebuffer(), 0);
    ASSERT_EQ(m_graphics.Present(), S_OK);
    EXPECT_EQ(Pixel(1, 1), 0xFFFF0000u);
    EXPECT_EQ(Pixel(30, 30), 0xFF0000FFu);
    // The window's pixel is checked with its alpha masked off, and must not hold the blue the
    // frame was cleared to.
    EXPECT_NE(WindowPixel(30, 30) & 0xFFFFFFu, 0x0000FFu);

    m_render.ReleaseRenderStates();
    // This change goes to 800 by 600 with the last argument true, and the device must still draw
    // to its own framebuffer.
    ASSERT_EQ(m_graphics.ChangeMode(800, 600, 32, 0, 0, true), S_OK);
    m_render.CreateRenderStates();
    QueueRect(796, 596, 800, 600, 0xFF00FF00u, nullptr);
    Frame(0xFF0000FFu);
    EXPECT_NE(DrawFramebuffer(), 0);
    ASSERT_EQ(m_graphics.Present(), S_OK);
    EXPECT_EQ(Pixel(798, 598), 0xFF00FF00u);
}

TEST_F(GlDevice, AFailedModeChangeKeepsTheDepthBufferThroughLaterToggles)
{
    // A back buffer larger than OpenGL can hold fails the reset; the game passes no depth bits.
    m_render.ReleaseRenderStates();
    // A width and height of 1 shifted left by 20 are too large, so the reset fails with E_FAIL.
    EXPECT_EQ(m_graphics.ChangeMode(1 << 20, 1 << 20, 32, 0, 0, false), E_FAIL);
    for (int toggle = 0; toggle < 2; ++toggle) {
        SCOPED_TRACE(toggle);
        ASSERT_EQ(m_graphics.ToggleFullscreen(), S_OK);
        D3DPRESENT_PARAMETERS p;
        m_graphics.GetPresentParameters(&p);
        // Each toggle after the failure must keep the automatic depth buffer, and clearing it must
        // succeed.
        EXPECT_EQ(p.EnableAutoDepthStencil, 1);
        EXPECT_EQ(m_graphics.Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000u, 0.0f, 0), S_OK);
    }
    m_render.CreateRenderStates();
    // Layering still works: the higher layer stays on top though drawn first.
    QueueRect(0, 0, 8, 8, 0xFFFF0000u, nullptr, 0.6f);
    // The green rectangle is drawn later at a lower layer; red stays on top only if depth testing
    // still works.
    QueueRect(0, 0, 8, 8, 0xFF00FF00u, nullptr, 0.2f);
    Frame(0xFF0000FFu);
    EXPECT_EQ(Pixel(4, 4), 0xFFFF0000u);
}

TEST_F(GlDevice, TheDriversSingleModeBecomesTheUsualListAndSixteenBitFullScreenWorks)
{
    // The first device of adapter 0 is the hardware one, and the expectations below check its mode
    // list.
    const graphics::DeviceInfo& hal = m_graphics.Adapter(0).Devices[0];
    EXPECT_EQ(hal.DeviceType, D3DDEVTYPE_HAL);
    ASSERT_GE(hal.NumModes, 4u);
    EXPECT_EQ(hal.Modes[0].Width, 640u);  // the 16-bit modes sort first
    EXPECT_EQ(hal.Modes[0].Format, D3DFMT_R5G6B5);
    EXPECT_EQ(m_graphics.Adapter(0).NumDevices, 1u);  // no reference device

    m_render.ReleaseRenderStates();
    // The render states are released and recreated around the mode change, as in the other mode
    // tests.
    ASSERT_EQ(m_graphics.ChangeMode(800, 600, 16, 0, 0, true), S_OK);
    m_render.CreateRenderStates();
    D3DPRESENT_PARAMETERS p;
    m_graphics.GetPresentParameters(&p);
    EXPECT_EQ(p.BackBufferFormat, D3DFMT_R5G6B5);
    EXPECT_EQ(p.BackBufferWidth, 800u);
    EXPECT_EQ(p.Windowed, 0);
    QueueRect(0, 0, 4, 4, 0xFFFF0000u, nullptr);
    Frame(0xFF0000FFu);
    EXPECT_EQ(m_graphics.Present(), S_OK);
    d3d::Surface* back = nullptr;
    ASSERT_EQ(m_device->GetBackBuffer(0, &back), S_OK);
    D3DLOCKED_RECT locked;
    ASSERT_EQ(back->LockRect(&locked, nullptr, D3DLOCK_READONLY), S_OK);
    // The rectangle covers pixels 0 to 3 of row 0, so pixel 0 is red and pixel 5 is the blue
    // background, read as 16-bit words.
    EXPECT_EQ(static_cast<const WORD*>(locked.pBits)[0], 0xF800);  // red in R5G6B5
    EXPECT_EQ(static_cast<const WORD*>(locked.pBits)[5], 0x001F);  // blue
    back->UnlockRect();
    back->Release();
}

TEST_F(GlDevice, ADeviceMadeFullScreenTakesTheWindowThereWithItsFirstFrameUnlessTheModeChangesFirst)
{
    // Full screen is read from the SDL window's flags rather than from the device.
    const auto fullScreen = [this] {
        auto* window = static_cast<SDL_Window*>(plat::NativeWindowHandle(m_window));
        return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    };
    m_render.ReleaseRenderStates();
    // The render states are released and the device is rebuilt, this time through Create.
    m_graphics.Cleanup();
    ASSERT_EQ(m_graphics.Create(m_window, Width, Height, 32, 1), S_OK);
    EXPECT_FALSE(fullScreen());
    // A mode change before any frame is drawn keeps the window out of full screen.
    ASSERT_EQ(m_graphics.ChangeMode(Width, Height, 32, 0, 0, false), S_OK);
    EXPECT_FALSE(fullScreen());
    m_graphics.Cleanup();
    ASSERT_EQ(m_graphics.Create(m_window, Width, Height, 32, 1), S_OK);
    // m_device is fetched again, because the previous pointer belonged to the device that Cleanup
    // closed.
    m_device = m_graphics.Device();
    m_render.CreateRenderStates();
    EXPECT_FALSE(fullScreen());
    Frame();
    // Only the first Frame takes the window full screen.
    EXPECT_TRUE(fullScreen());
}

TEST_F(GlDevice, ATextureKeepsNoMemoryCopyUntilItIsLockedAgain)
{
    struct Case {
        D3DFORMAT format;
        UINT width, height;
        std::vector<std::uint8_t> texels;  // the level's bytes, rows without padding
    };
    // Sixteen bytes hold two 8-byte DXT1 blocks, one row of blocks for an 8 by 4 level.
    std::vector<std::uint8_t> dxt1(2 * 8);  // an 8x4 level: two blocks
    for (std::size_t i = 0; i < dxt1.size(); ++i)
        dxt1[i] = static_cast<std::uint8_t>(0x11 * i + 3);
    const Case cases[] = {
        {D3DFMT_A8R8G8B8, 2, 2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
        {D3DFMT_R5G6B5, 3, 1, {0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00}},
        {D3DFMT_A8L8, 1, 3, {0x10, 0x20, 0x30, 0x40, 0x50, 0x60}},
        {D3DFMT_DXT1, 8, 4, dxt1},
    };
    for (const auto& [c, filled] : {std::pair {cases[0], false}, {cases[1], false}, {cases[2], false},
             {cases[3], false}, {cases[0], true}, {cases[1], true}, {cases[2], true}, {cases[3], true}}) {
        SCOPED_TRACE(::testing::Message() << c.format << (filled ? " filled whole" : " through a lock"));
        // For DXT1 the whole level is one row of blocks; for the others it is size over height, so
        // the 3 by 1 R5G6B5 case has 6-byte rows.
        const UINT rowBytes = static_cast<UINT>(c.texels.size()) / (c.format == D3DFMT_DXT1 ? 1 : c.height);
        d3d::Texture* texture = nullptr;
        if (filled) {
            // Rows four bytes longer than the level's, as a larger picture's would be.
            const UINT pitch = rowBytes + (c.format == D3DFMT_DXT1 ? 0 : 4);
            // The padding bytes are set to 0xEE, so if FillLevel read them they would show up in
            // the read-back comparison.
            std::vector<std::uint8_t> rows(static_cast<std::size_t>(pitch) * c.height, 0xEE);
            for (UINT y = 0; y < (c.format == D3DFMT_DXT1 ? 1 : c.height); ++y)
                std::copy_n(c.texels.begin() + y * rowBytes, rowBytes, rows.begin() + y * pitch);
            ASSERT_EQ(m_device->CreateTexture(c.width, c.height, 1, 0, c.format, D3DPOOL_MANAGED, &texture), S_OK);
            ASSERT_EQ(texture->FillLevel(0, rows.data(), pitch), S_OK);
        } else {
            texture = MakeTexture(c.width, c.height, c.format, c.texels.data(), rowBytes);
        }
        ASSERT_NE(texture, nullptr);
        // HoldsLevel belongs to MemoryTexture, so the texture must be one.
        auto* memory = dynamic_cast<d3d::MemoryTexture*>(texture);
        ASSERT_NE(memory, nullptr);
        EXPECT_FALSE(memory->HoldsLevel(0));
        // Locked again, it reads its pixels back from OpenGL and keeps them from then on.
        D3DLOCKED_RECT locked;
        ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), S_OK);
        // Comparing the bytes as one run assumes the locked level has rows without padding.
        const std::vector<std::uint8_t> read(
            static_cast<std::uint8_t*>(locked.pBits), static_cast<std::uint8_t*>(locked.pBits) + c.texels.size());
        EXPECT_EQ(read, c.texels);
        EXPECT_EQ(texture->UnlockRect(0), S_OK);
        // After the lock the memory copy is kept, and the level size reported must match the byte
        // count.
        EXPECT_TRUE(memory->HoldsLevel(0));
        D3DSURFACE_DESC desc;
        ASSERT_EQ(texture->GetLevelDesc(0, &desc), S_OK);
        EXPECT_EQ(desc.Size, c.texels.size());
        texture->Release();
    }
}

TEST_F(GlDevice, WhatNoLockHasFilledIsZero)
{
    const DWORD background = 0xFF4080C0u;
    d3d::Texture* blank = nullptr;
    ASSERT_EQ(m_device->CreateTexture(2, 2, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &blank), S_OK);
    // A first lock of one corner texel only: the other three stay as a new texture is.
    d3d::Texture* corner = nullptr;
    ASSERT_EQ(m_device->CreateTexture(2, 2, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &corner), S_OK);
    D3DLOCKED_RECT locked;
    const RECT first {0, 0, 1, 1};
    // Only the top-left texel is locked and written; the other three keep the contents of a new
    // texture.
    ASSERT_EQ(corner->LockRect(0, &locked, &first, 0), S_OK);
    *static_cast<std::uint32_t*>(locked.pBits) = 0xFFFF0000u;
    ASSERT_EQ(corner->UnlockRect(0), S_OK);

    // Transparent black draws nothing in the alpha modes.
    m_render.SetBlendMode(BlendMode::Alpha);
    QueueRect(0, 0, 8, 8, 0xFFFFFFFFu, blank);
    // The 2 by 2 texture spans 8 by 8 pixels, so each texel covers 4 by 4: only (17,1) falls in
    // the written red texel.
    QueueRect(16, 0, 24, 8, 0xFFFFFFFFu, corner);
    Frame(background);
    EXPECT_EQ(Pixel(1, 1), background);
    EXPECT_EQ(Pixel(6, 6), background);
    EXPECT_EQ(Pixel(17, 1), 0xFFFF0000u);
    EXPECT_EQ(Pixel(21, 1), background);
    EXPECT_EQ(Pixel(17, 5), background);
    EXPECT_EQ(Pixel(21, 5), background);

    // A read-only lock of the never-written texture returns all zero, walked row by row with
    // locked.Pitch.
    ASSERT_EQ(blank->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), S_OK);
    for (int y = 0; y < 2; ++y) {
        const auto* row
            = reinterpret_cast<const std::uint32_t*>(static_cast<const BYTE*>(locked.pBits) + y * locked.Pitch);
        EXPECT_EQ(row[0], 0u) << y;
        EXPECT_EQ(row[1], 0u) << y;
    }
    blank->UnlockRect(0);
    blank->Release();
    corner->Release();
}

TEST_F(GlDevice, NothingTouchesOpenGlAfterTheEngineIsClosed)
{
    d3d::Texture* texture = MakeArgbTexture(2, 2, {1, 2, 3, 4});
    d3d::Texture* relocked = MakeArgbTexture(2, 2, {5, 6, 7, 8});
    D3DLOCKED_RECT locked;
    // This lock makes the texture keep a memory copy, so it can still be locked after the engine
    // is closed.
    ASSERT_EQ(relocked->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), S_OK);
    relocked->UnlockRect(0);
    ASSERT_NE(SDL_GL_GetCurrentContext(), nullptr);
    m_render.ReleaseRenderStates();
    m_graphics.Cleanup();  // what CloseEngine does; the textures still hold the device
    // After Cleanup no OpenGL context is current.
    EXPECT_EQ(SDL_GL_GetCurrentContext(), nullptr);
    // A texture whose pixels live only in OpenGL can no longer be locked; one that keeps its
    // memory copy still can. Releasing them frees the device without a context.
    EXPECT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3DERR_INVALIDCALL);
    ASSERT_EQ(relocked->LockRect(0, &locked, nullptr, 0), S_OK);
    // Texel 3 is the last value the texture was made from, 8, read back from the kept copy.
    EXPECT_EQ(static_cast<std::uint32_t*>(locked.pBits)[3], 8u);
    relocked->UnlockRect(0);
    texture->Release();
    relocked->Release();
    plat::DestroyAppWindow(m_window);
    // m_window is set to null once the window is destroyed, so it no longer names a destroyed
    // window.
    m_window = nullptr;
}

}  // namespace
