// The renderer's drawing state and its twelve blend modes, on the recording back end.
#include <gtest/gtest.h>

#include "recording_rig.h"

namespace {

using vantoru_test::RecordingRig;

// Creates an 800x600 32-bit device before any test code runs and keeps it as a d3d::DeviceBase, so
// the render and texture-stage state the renderer sets can be read back through GetRenderState and
// GetTextureStageState.
struct RenderRig : RecordingRig {
    RenderRig()
    {
        EXPECT_EQ(graphics.Create(nullptr, 800, 600, 32, 1), S_OK);
        device = static_cast<d3d::DeviceBase*>(graphics.Device());
    }
    DWORD Render(D3DRENDERSTATETYPE state)
    {
        // Preset to a value that no expected state equals, so a get call that leaves it untouched
        // fails the comparison instead of passing by chance.
        DWORD value = 0xDEAD;
        device->GetRenderState(state, &value);
        return value;
    }
    DWORD Stage(DWORD stage, D3DTEXTURESTAGESTATETYPE type)
    {
        DWORD value = 0xDEAD;
        device->GetTextureStageState(stage, type, &value);
        return value;
    }
    d3d::DeviceBase* device = nullptr;
};

// Each of the twelve state blocks made by CreateRenderStates is applied by index and compared with
// its row in the table. Even rows select the texture colour and odd rows combine it with the
// diffuse colour; rows 8 to 11 also modulate alpha.
TEST(BlendModes, EachStateBlockHoldsItsOperationBlendFactorsAndAlphaTest)
{
    struct Mode {
        DWORD colourOp, sourceBlend, destinationBlend, alphaOp, alphaRef;
    };
    const Mode modes[BlendModeCount] = {
        {D3DTOP_SELECTARG1, D3DBLEND_ONE, D3DBLEND_ZERO, D3DTOP_DISABLE, 1},
        {D3DTOP_MODULATE, D3DBLEND_ONE, D3DBLEND_ZERO, D3DTOP_DISABLE, 1},
        {D3DTOP_SELECTARG1, D3DBLEND_ONE, D3DBLEND_ONE, D3DTOP_DISABLE, 1},
        {D3DTOP_ADD, D3DBLEND_ONE, D3DBLEND_ONE, D3DTOP_DISABLE, 1},
        {D3DTOP_SELECTARG1, D3DBLEND_INVSRCCOLOR, D3DBLEND_INVDESTCOLOR, D3DTOP_DISABLE, 1},
        {D3DTOP_SUBTRACT, D3DBLEND_INVSRCCOLOR, D3DBLEND_INVDESTCOLOR, D3DTOP_DISABLE, 1},
        {D3DTOP_SELECTARG1, D3DBLEND_SRCCOLOR, D3DBLEND_DESTCOLOR, D3DTOP_DISABLE, 1},
        {D3DTOP_MODULATE, D3DBLEND_SRCCOLOR, D3DBLEND_DESTCOLOR, D3DTOP_DISABLE, 1},
        {D3DTOP_SELECTARG1, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, D3DTOP_MODULATE, 1},
        {D3DTOP_MODULATE, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, D3DTOP_MODULATE, 1},
        {D3DTOP_SELECTARG1, D3DBLEND_ONE, D3DBLEND_ZERO, D3DTOP_MODULATE, 255},
        {D3DTOP_MODULATE, D3DBLEND_ONE, D3DBLEND_ZERO, D3DTOP_MODULATE, 255},
    };
    RenderRig rig;
    rig.render.CreateRenderStates();
    // Apply in an order in which every value has to come from the block itself.
    for (int mode : {11, 0, 9, 4, 10, 1, 5, 8, 2, 7, 3, 6}) {
        rig.render.ApplyBlendMode(mode);
        const Mode& m = modes[mode];
        EXPECT_EQ(rig.Stage(0, D3DTSS_COLOROP), m.colourOp) << mode;
        EXPECT_EQ(rig.Stage(0, D3DTSS_COLORARG1), D3DTA_TEXTURE) << mode;
        EXPECT_EQ(rig.Stage(0, D3DTSS_COLORARG2), D3DTA_DIFFUSE) << mode;
        EXPECT_EQ(rig.Render(D3DRS_SRCBLEND), m.sourceBlend) << mode;
        EXPECT_EQ(rig.Render(D3DRS_DESTBLEND), m.destinationBlend) << mode;
        EXPECT_EQ(rig.Stage(0, D3DTSS_ALPHAOP), m.alphaOp) << mode;
        // The alpha arguments are checked only for the rows whose alpha op is MODULATE (indices 8
        // through 11).
        if (m.alphaOp == D3DTOP_MODULATE) {
            EXPECT_EQ(rig.Stage(0, D3DTSS_ALPHAARG1), D3DTA_TEXTURE) << mode;
            EXPECT_EQ(rig.Stage(0, D3DTSS_ALPHAARG2), D3DTA_DIFFUSE) << mode;
        }
        // With ALPHAFUNC GREATEREQUAL, a reference of 1 drops only pixels whose alpha is 0. Rows
        // 10 and 11 use 255, so only fully opaque pixels are drawn.
        EXPECT_EQ(rig.Render(D3DRS_ALPHAREF), m.alphaRef) << mode;
        EXPECT_EQ(rig.Render(D3DRS_ALPHABLENDENABLE), 1u) << mode;
        EXPECT_EQ(rig.Render(D3DRS_ALPHATESTENABLE), 1u) << mode;
        EXPECT_EQ(rig.Render(D3DRS_ALPHAFUNC), D3DCMP_GREATEREQUAL) << mode;
        // Stage 1 is disabled in every block, so stage 0 alone makes the pixel colour.
        EXPECT_EQ(rig.Stage(1, D3DTSS_COLOROP), D3DTOP_DISABLE) << mode;
        EXPECT_EQ(rig.Stage(1, D3DTSS_ALPHAOP), D3DTOP_DISABLE) << mode;
    }
}

// Creation resets the colour to white, sets lighting, the depth test and an 800x600 viewport,
// applies the block of the mode chosen earlier and gives the batch its buffers. Release zeroes
// every block handle and drops the buffers but keeps the device.
TEST(RenderStates, CreationSetsTheDeviceStateAndMakesTheBatchBuffers)
{
    RenderRig rig;
    rig.render.SetColour(0x12345678u);
    rig.render.SetBlendMode(BlendMode::AlphaTinted);
    rig.render.CreateRenderStates();
    EXPECT_EQ(rig.render.Colour(), 0xFFFFFFFFu);
    EXPECT_EQ(rig.Render(D3DRS_LIGHTING), 0u);
    EXPECT_EQ(rig.Render(D3DRS_ZFUNC), D3DCMP_GREATEREQUAL);
    D3DVIEWPORT8 viewport;
    rig.device->GetViewport(&viewport);
    EXPECT_EQ(viewport.Width, 800u);
    EXPECT_EQ(viewport.Height, 600u);
    EXPECT_EQ(viewport.MaxZ, 1.0f);
    EXPECT_EQ(rig.Render(D3DRS_SRCBLEND), D3DBLEND_SRCALPHA);  // the current mode's block is applied
    EXPECT_TRUE(rig.graphics.Batch().HasBuffers());

    rig.render.ReleaseRenderStates();
    for (int mode = 0; mode < BlendModeCount; ++mode)
        EXPECT_EQ(rig.render.StateBlock(mode), 0u);
    EXPECT_FALSE(rig.graphics.Batch().HasBuffers());
    // The device itself survives the release; only the renderer's own objects are gone.
    EXPECT_EQ(rig.driver.liveDevices, 1);
}

// SetBlendMode changes nothing on the device. It queues a BlendChange command in the sprite batch,
// and only when the mode differs from the current one. The command reaches the device when
// EndScene replays the batch.
TEST(RenderStates, SetBlendModeQueuesOnlyAChange)
{
    RenderRig rig;
    rig.render.CreateRenderStates();
    const graphics::SpriteBatch& batch = rig.graphics.Batch();
    rig.render.SetBlendMode(BlendMode::Solid);  // already current
    EXPECT_EQ(batch.CommandCount(), 0u);
    rig.render.SetBlendMode(BlendMode::AlphaTinted);
    rig.render.SetBlendMode(BlendMode::AlphaTinted);
    ASSERT_EQ(batch.CommandCount(), 1u);
    EXPECT_EQ(batch.Commands()[0], graphics::SpriteBatch::BlendChange);
    // The queued value is the block index, 9, the row for AlphaTinted in the blend-mode table.
    EXPECT_EQ(batch.BlendModes()[0], 9);
    EXPECT_EQ(rig.render.CurrentBlendMode(), BlendMode::AlphaTinted);
    // Nothing reaches the device before the batch is replayed.
    EXPECT_EQ(rig.Render(D3DRS_SRCBLEND), D3DBLEND_ONE);
    rig.graphics.BeginScene();
    rig.graphics.EndScene();
    // EndScene replays the queue, which applies block 9, and empties it.
    EXPECT_EQ(rig.Render(D3DRS_SRCBLEND), D3DBLEND_SRCALPHA);
    EXPECT_EQ(batch.CommandCount(), 0u);
}

TEST(RenderStates, ApplyingAModeThatWasNeverRecordedDoesNothing)
{
    RenderRig rig;
    // Called before CreateRenderStates; the call must not fail and must reach nothing.
    rig.render.ApplyBlendMode(9);  // no blocks yet
    rig.render.CreateRenderStates();
    // Cleared so that only the two out-of-range calls, -1 and 12, are counted.
    rig.driver.calls.clear();
    rig.render.ApplyBlendMode(-1);
    rig.render.ApplyBlendMode(12);
    EXPECT_EQ(rig.driver.CountCalls("ApplyStateBlock"), 0);
}

// Each layer is held to 1..10 and turned into layer * 0.1 - 0.1. For example, 20 is held to 10,
// which gives 0.9, and -3 and 0.5 are raised to 1, which gives 0.
TEST(DrawingState, DepthLayersAreClampedAndScaled)
{
    const std::pair<float, float> cases[] = {
        {0.5f, 0.0f},
        {1.0f, 0.0f},
        {2.0f, 2.0f * 0.1f - 0.1f},
        {20.0f, 10.0f * 0.1f - 0.1f},
        {-3.0f, 0.0f},
    };
    RenderRig rig;
    EXPECT_EQ(rig.render.Depth(), 1.0f);  // at load
    for (auto [layer, depth] : cases) {
        rig.render.SetDepth(layer);
        EXPECT_EQ(rig.render.Depth(), depth) << layer;
    }
    // The table compares with the same float expression exactly; these checks tie the results to
    // the plain values 0.1 and 0.9 within rounding.
    rig.render.SetDepth(2.0f);
    EXPECT_NEAR(rig.render.Depth(), 0.1f, 1e-6f);
    rig.render.SetDepth(20.0f);
    EXPECT_NEAR(rig.render.Depth(), 0.9f, 1e-6f);
}

// The filter reaches stage 0 without CreateRenderStates or a scene. Values 0 and 7, which are
// outside 1..3, both fall back to no minification filter and point magnification.
TEST(DrawingState, TextureFilterSetsStageZeroAtOnce)
{
    struct Case {
        int filter;
        DWORD minification, magnification;
    };
    const Case cases[] = {
        {1, D3DTEXF_LINEAR, D3DTEXF_LINEAR},
        {2, D3DTEXF_LINEAR, D3DTEXF_FLATCUBIC},
        {3, D3DTEXF_ANISOTROPIC, D3DTEXF_ANISOTROPIC},
        {0, D3DTEXF_NONE, D3DTEXF_POINT},
        {7, D3DTEXF_NONE, D3DTEXF_POINT},
    };
    RenderRig rig;
    for (const Case& c : cases) {
        rig.render.SetTextureFilter(static_cast<TextureFilter>(c.filter));
        EXPECT_EQ(rig.Stage(0, D3DTSS_MINFILTER), c.minification) << c.filter;
        EXPECT_EQ(rig.Stage(0, D3DTSS_MAGFILTER), c.magnification) << c.filter;
    }
}

// Records the plain text draws the shadowed ones make.
class TextRecordingRenderer : public graphics::Renderer {
public:
    using Renderer::Renderer;
    // Keeps the renderer's colour and corner-colour pointer as they are at the moment of each
    // draw, so the test can see which colour each pass used.
    struct Draw {
        int x, y;
        ArgbColour colour;
        const ArgbColour* corners;
        float scale;
        int flags;
    };
    std::vector<Draw> draws;
    // Overrides the plain text draws that the shadowed calls go through, recording them instead of
    // drawing.
    void DrawText(iFont*, int x, int y, const wchar_t*, float scale, int flags) override
    {
        draws.push_back({x, y, Colour(), CornerColours(), scale, flags});
    }
    void DrawBitmapText(iBitmapFont*, int x, int y, const wchar_t*) override
    {
        draws.push_back({x, y, Colour(), CornerColours(), 0.0f, 0});
    }
};

// The shadow pass is drawn first, moved by the shadow offset and in the shadow colour. The text
// pass follows at the given position in the renderer's colour, which is restored afterwards. No
// device is created because nothing is drawn.
TEST(DrawingState, ShadowedTextDrawsTheShadowThenTheTextInItsOwnColour)
{
    graphics::RecordingWindowServices windows;
    d3d::RecordingDriver driver;
    graphics::GraphicsDevice graphics(driver.Factory(), &windows);
    TextRecordingRenderer render(&graphics);

    EXPECT_EQ(render.GetTextShadowColour(), 0xFF000000u);
    int dx = 0, dy = 0;
    render.GetTextShadowOffset(&dx, &dy);
    EXPECT_EQ(dx, 1);
    EXPECT_EQ(dy, 1);

    render.SetTextShadowOffset(2, -1);
    render.SetTextShadowColour(0x80102030u);
    render.SetColour(0xFFFFFF00u);
    const ArgbColour corners[4] = {1, 2, 3, 4};
    render.SetCornerColours(corners);
    render.DrawTextShadow(nullptr, 10, 20, L"text", 1.5f, 7);
    render.DrawBitmapTextShadow(nullptr, 0, 0, L"text");
    ASSERT_EQ(render.draws.size(), 4u);
    // The offset (2, -1) moves the shadow from (10, 20) to (12, 19).
    EXPECT_EQ(render.draws[0].x, 12);
    EXPECT_EQ(render.draws[0].y, 19);
    EXPECT_EQ(render.draws[0].colour, 0x80102030u);
    EXPECT_EQ(render.draws[0].scale, 1.5f);
    EXPECT_EQ(render.draws[0].flags, 7);
    EXPECT_EQ(render.draws[1].x, 10);
    EXPECT_EQ(render.draws[1].colour, 0xFFFFFF00u);
    EXPECT_EQ(render.draws[0].corners, corners);  // corner colours colour both passes
    EXPECT_EQ(render.draws[1].corners, corners);
    // The bitmap shadow pass is moved the same way: 0 + 2 gives 2.
    EXPECT_EQ(render.draws[2].x, 2);
    EXPECT_EQ(render.draws[2].colour, 0x80102030u);
    EXPECT_EQ(render.draws[3].colour, 0xFFFFFF00u);
    EXPECT_EQ(render.Colour(), 0xFFFFFF00u);
}

// Called through the iRender interface. A missing file or a null buffer of size 0 gives a null
// pointer rather than an error.
TEST(DrawingState, FontAndVideoFactoriesGiveNothingForMissingFiles)
{
    RenderRig rig;
    iRender& render = rig.render;
    EXPECT_EQ(render.LoadBitmapFont(L"no such folder/a.fnt"), nullptr);
    EXPECT_EQ(render.LoadBitmapFontFromMemory(nullptr, 0), nullptr);
    EXPECT_EQ(render.OpenVideo(L"no such folder/a.avi"), nullptr);
}

}  // namespace
