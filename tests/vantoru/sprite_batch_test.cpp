// The sprite batch's queue and its replay at the end of the scene, on the recording back end.
#include <gtest/gtest.h>

#include "graphics/dyn_array.h"
#include "recording_rig.h"

namespace {

using vantoru_test::RecordingRig;

// Four white corners in fan order from the top left, with texture coordinates from 0 to 1.
std::vector<graphics::SpriteVertex> Quad(float left, float top, float right, float bottom)
{
    return {{left, top, 0, 1, 0xFFFFFFFFu, 0, 0}, {right, top, 0, 1, 0xFFFFFFFFu, 1, 0},
        {right, bottom, 0, 1, 0xFFFFFFFFu, 1, 1}, {left, bottom, 0, 1, 0xFFFFFFFFu, 0, 1}};
}

// Returns the driver calls from the first one equal to first, which skips device and state setup.
// It returns nothing if no call matches.
std::vector<std::string> CallsFrom(const d3d::RecordingDriver& driver, const std::string& first)
{
    auto at = std::find(driver.calls.begin(), driver.calls.end(), first);
    return std::vector<std::string>(at, driver.calls.end());
}

// A full array grows to size + size / 4: appending the fifth item to capacity 4 gives 5 + 1 = 6.
// Shrinking the capacity below the size cuts the size, Clear keeps the capacity, and appending to
// a freed array gives capacity 1.
TEST(DynArray, GrowsByAQuarterAndCutsWhenShrunk)
{
    graphics::dyn_array<std::int32_t> a(4);
    for (std::int32_t i = 0; i < 5; ++i)
        a.Append(i);
    EXPECT_EQ(a.Size(), 5u);
    EXPECT_EQ(a.Capacity(), 6u);  // 5 + 5 / 4
    a.Grow(6);
    EXPECT_EQ(a[5], 0);  // new elements start at 0
    a.SetCapacity(3);
    EXPECT_EQ(a.Size(), 3u);
    EXPECT_EQ(a[2], 2);
    a.Clear();
    EXPECT_EQ(a.Capacity(), 3u);
    a.SetCapacity(0);
    EXPECT_EQ(a.Data(), nullptr);
    a.Append(7);
    EXPECT_EQ(a.Capacity(), 1u);
}

// Every queued draw's vertices follow each other in one buffer: 4 at 0, 4 at base 4, 4 at base 8
// and 3 at 12. The second indexed draw starts at index 6, after the first one's six. SetTexture
// comes before every draw, and the blend change lands between the draws it was queued between.
TEST(SpriteBatch, ReplaysDrawsAndBlendChangesInQueueOrder)
{
    RecordingRig rig;
    ASSERT_EQ(rig.graphics.Create(nullptr, 800, 600, 32, 1), S_OK);
    rig.render.CreateRenderStates();
    d3d::Texture* texture = nullptr;
    ASSERT_EQ(rig.graphics.Device()->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture), S_OK);

    graphics::SpriteBatch& batch = rig.graphics.Batch();
    auto quad = Quad(0, 0, 10, 10);
    const WORD indices[6] = {0, 1, 2, 0, 2, 3};
    batch.AppendDraw(quad.data(), 4, D3DPT_TRIANGLEFAN, 2, texture);
    // Queued in the same batch, so block 2 (Add) is applied at its place in the replay.
    rig.render.SetBlendMode(BlendMode::Add);
    batch.AppendIndexedDraw(quad.data(), 4, indices, 6, D3DPT_TRIANGLELIST, 2, nullptr);
    batch.AppendIndexedDraw(quad.data(), 4, indices, 3, D3DPT_TRIANGLELIST, 1, texture);
    batch.AppendDraw(quad.data(), 3, D3DPT_LINESTRIP, 2, nullptr);

    rig.graphics.BeginScene();
    ASSERT_EQ(rig.graphics.EndScene(), S_OK);
    const std::vector<std::string> expected = {
        "SetTexture 0 texture",
        "DrawPrimitive type 6 start 0 count 2",
        "ApplyStateBlock " + std::to_string(rig.render.StateBlock(2)),
        "SetTexture 0 none",
        "DrawIndexedPrimitive type 4 base 4 min 0 vertices 4 start 0 count 2",
        "SetTexture 0 texture",
        "DrawIndexedPrimitive type 4 base 8 min 0 vertices 4 start 6 count 1",
        "SetTexture 0 none",
        "DrawPrimitive type 3 start 12 count 2",
        "EndScene",
    };
    EXPECT_EQ(CallsFrom(rig.driver, "SetTexture 0 texture"), expected);
    EXPECT_EQ(batch.CommandCount(), 0u);
    EXPECT_EQ(batch.VertexCount(), 0u);
    texture->Release();
}

// A texture from the other device is still set, as the recorded calls show, but its draws are
// skipped. Their 8 vertices are still stepped over, so the last draw starts at 12. Flush still
// reports success.
TEST(SpriteBatch, SkipsADrawWhoseTextureTheDeviceRefuses)
{
    RecordingRig rig, other;
    ASSERT_EQ(rig.graphics.Create(nullptr, 800, 600, 32, 1), S_OK);
    ASSERT_EQ(other.graphics.Create(nullptr, 800, 600, 32, 1), S_OK);
    rig.render.CreateRenderStates();
    d3d::Texture *own = nullptr, *foreign = nullptr;
    ASSERT_EQ(rig.graphics.Device()->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &own), S_OK);
    ASSERT_EQ(other.graphics.Device()->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &foreign), S_OK);

    graphics::SpriteBatch& batch = rig.graphics.Batch();
    auto quad = Quad(0, 0, 10, 10);
    const WORD indices[6] = {0, 1, 2, 0, 2, 3};
    batch.AppendDraw(quad.data(), 4, D3DPT_TRIANGLEFAN, 2, own);
    batch.AppendDraw(quad.data(), 4, D3DPT_TRIANGLEFAN, 2, foreign);
    batch.AppendIndexedDraw(quad.data(), 4, indices, 6, D3DPT_TRIANGLELIST, 2, foreign);
    batch.AppendDraw(quad.data(), 4, D3DPT_TRIANGLEFAN, 2, own);
    ASSERT_TRUE(batch.Flush(rig.graphics.Device(), &rig.render));
    const std::vector<std::string> expected = {
        "SetTexture 0 texture", "DrawPrimitive type 6 start 0 count 2", "SetTexture 0 texture", "SetTexture 0 texture",
        "SetTexture 0 texture",
        "DrawPrimitive type 6 start 12 count 2",  // the refused draws' vertices are stepped over
    };
    EXPECT_EQ(CallsFrom(rig.driver, "SetTexture 0 texture"), expected);
    own->Release();
    foreign->Release();
}

// Without buffers, Flush returns false and keeps the queue. Once CreateRenderStates makes the
// buffers, the same command is drawn.
TEST(SpriteBatch, KeepsTheQueueWhileThereAreNoBuffers)
{
    RecordingRig rig;
    ASSERT_EQ(rig.graphics.Create(nullptr, 800, 600, 32, 1), S_OK);
    graphics::SpriteBatch& batch = rig.graphics.Batch();
    auto quad = Quad(0, 0, 10, 10);
    batch.AppendDraw(quad.data(), 4, D3DPT_TRIANGLEFAN, 2, nullptr);
    EXPECT_FALSE(batch.Flush(rig.graphics.Device(), &rig.render));
    EXPECT_EQ(batch.CommandCount(), 1u);

    rig.render.CreateRenderStates();
    EXPECT_TRUE(batch.Flush(rig.graphics.Device(), &rig.render));
    EXPECT_EQ(rig.driver.CountCalls("DrawPrimitive type 6 start 0 count 2"), 1);
    EXPECT_EQ(batch.CommandCount(), 0u);
}

// 600 matching fans of 4 vertices merge into one indexed triangle list: 2,400 vertices and 2
// triangles each, giving 1,200, with no separate draws.
TEST(SpriteBatch, GrowsItsDeviceBuffersForALargeFrame)
{
    RecordingRig rig;
    ASSERT_EQ(rig.graphics.Create(nullptr, 800, 600, 32, 1), S_OK);
    rig.render.CreateRenderStates();
    graphics::SpriteBatch& batch = rig.graphics.Batch();
    auto quad = Quad(0, 0, 10, 10);
    for (int i = 0; i < 600; ++i)
        batch.AppendDraw(quad.data(), 4, D3DPT_TRIANGLEFAN, 2, nullptr);
    ASSERT_TRUE(batch.Flush(rig.graphics.Device(), &rig.render));
    EXPECT_EQ(rig.driver.CountCalls("DrawIndexedPrimitive type 4 base 0 min 0 vertices 2400 start 0 count 1200"), 1);
    EXPECT_EQ(rig.driver.CountCalls("DrawPrimitive"), 0);
    rig.render.ReleaseRenderStates();
    // Releasing the render states drops the buffers; only the device stays until Cleanup.
    EXPECT_EQ(rig.driver.liveDevices, 1);  // the buffers' references are gone again
    rig.graphics.Cleanup();
    EXPECT_EQ(rig.driver.liveDevices, 0);
}

// Runs of draws that go to the device as one draw, and what ends a run.
TEST(SpriteBatch, MergesRunsOfDrawsThatShareTextureBlendAndPrimitiveType)
{
    // Vertex starts follow the queue: textured fans at 0 and 4, the untextured fan at 8, lists of
    // 6 and 3 at 12 and 18 (one draw of 3 triangles), a list at 21, the indexed draw at 27, line
    // lists at 30 and 34 (one draw of 3 lines), strips at 36 and 39, and fans at 42 and 46.
    RecordingRig rig;
    ASSERT_EQ(rig.graphics.Create(nullptr, 800, 600, 32, 1), S_OK);
    rig.render.CreateRenderStates();
    d3d::Texture* texture = nullptr;
    ASSERT_EQ(rig.graphics.Device()->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture), S_OK);
    graphics::SpriteBatch& batch = rig.graphics.Batch();
    auto quad = Quad(0, 0, 10, 10);
    std::vector<graphics::SpriteVertex> six(quad.begin(), quad.end());
    six.insert(six.end(), quad.begin(), quad.begin() + 2);
    const WORD indices[3] = {0, 1, 2};

    batch.AppendDraw(quad.data(), 4, D3DPT_TRIANGLEFAN, 2, texture);
    batch.AppendDraw(quad.data(), 4, D3DPT_TRIANGLEFAN, 2, texture);
    batch.AppendDraw(quad.data(), 4, D3DPT_TRIANGLEFAN, 2, nullptr);  // another texture
    batch.AppendDraw(six.data(), 6, D3DPT_TRIANGLELIST, 2, nullptr);  // another type
    batch.AppendDraw(six.data(), 3, D3DPT_TRIANGLELIST, 1, nullptr);  // joins the list
    rig.render.SetBlendMode(BlendMode::Add);                          // a blend change ends a run
    batch.AppendDraw(six.data(), 6, D3DPT_TRIANGLELIST, 2, nullptr);
    batch.AppendIndexedDraw(quad.data(), 3, indices, 3, D3DPT_TRIANGLELIST, 1, nullptr);  // never joined
    batch.AppendDraw(six.data(), 4, D3DPT_LINELIST, 2, nullptr);
    batch.AppendDraw(six.data(), 2, D3DPT_LINELIST, 1, nullptr);
    batch.AppendDraw(six.data(), 3, D3DPT_LINESTRIP, 2, nullptr);  // strips are drawn one by one
    batch.AppendDraw(six.data(), 3, D3DPT_LINESTRIP, 2, nullptr);
    batch.AppendDraw(quad.data(), 4, D3DPT_TRIANGLEFAN, 1, nullptr);  // fewer triangles than its vertices
    batch.AppendDraw(quad.data(), 4, D3DPT_TRIANGLEFAN, 2, nullptr);

    rig.graphics.BeginScene();
    ASSERT_EQ(rig.graphics.EndScene(), S_OK);
    const std::vector<std::string> expected = {
        "SetTexture 0 texture",
        "DrawIndexedPrimitive type 4 base 0 min 0 vertices 8 start 3 count 4",  // after the run of 3
        "SetTexture 0 none",
        "DrawPrimitive type 6 start 8 count 2",
        "SetTexture 0 none",
        "DrawPrimitive type 4 start 12 count 3",
        "ApplyStateBlock " + std::to_string(rig.render.StateBlock(2)),
        "SetTexture 0 none",
        "DrawPrimitive type 4 start 21 count 2",
        "SetTexture 0 none",
        "DrawIndexedPrimitive type 4 base 27 min 0 vertices 3 start 0 count 1",
        "SetTexture 0 none",
        "DrawPrimitive type 2 start 30 count 3",
        "SetTexture 0 none",
        "DrawPrimitive type 3 start 36 count 2",
        "SetTexture 0 none",
        "DrawPrimitive type 3 start 39 count 2",
        "SetTexture 0 none",
        "DrawPrimitive type 6 start 42 count 1",
        "SetTexture 0 none",
        "DrawPrimitive type 6 start 46 count 2",
        "EndScene",
    };
    EXPECT_EQ(CallsFrom(rig.driver, "SetTexture 0 texture"), expected);

    // Off, every queued draw is its own device draw.
    batch.SetMerging(false);
    for (int i = 0; i < 3; ++i)
        batch.AppendDraw(quad.data(), 4, D3DPT_TRIANGLEFAN, 2, texture);
    // Cleared so the count covers only this flush.
    rig.driver.calls.clear();
    ASSERT_TRUE(batch.Flush(rig.graphics.Device(), &rig.render));
    EXPECT_EQ(rig.driver.CountCalls("DrawPrimitive type 6"), 3);
    texture->Release();
}

// The three foreign fans form one run, so no merged indexed draw reaches the device. The
// untextured fan after them still starts at 3 * 4 = 12.
TEST(SpriteBatch, AMergedRunWhoseTextureTheDeviceRefusesIsSkippedWhole)
{
    RecordingRig rig, other;
    ASSERT_EQ(rig.graphics.Create(nullptr, 800, 600, 32, 1), S_OK);
    ASSERT_EQ(other.graphics.Create(nullptr, 800, 600, 32, 1), S_OK);
    rig.render.CreateRenderStates();
    d3d::Texture* foreign = nullptr;
    ASSERT_EQ(other.graphics.Device()->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &foreign), S_OK);
    graphics::SpriteBatch& batch = rig.graphics.Batch();
    auto quad = Quad(0, 0, 10, 10);
    for (int i = 0; i < 3; ++i)
        batch.AppendDraw(quad.data(), 4, D3DPT_TRIANGLEFAN, 2, foreign);
    batch.AppendDraw(quad.data(), 4, D3DPT_TRIANGLEFAN, 2, nullptr);
    ASSERT_TRUE(batch.Flush(rig.graphics.Device(), &rig.render));
    EXPECT_EQ(rig.driver.CountCalls("DrawIndexedPrimitive"), 0);
    EXPECT_EQ(rig.driver.CountCalls("DrawPrimitive type 6 start 12 count 2"), 1);
    foreign->Release();
}

// A merged run stops at 65,536 vertices, the most that 16-bit indices can address: 16,384 fans and
// 32,768 triangles. The 16,385th fan is drawn alone from vertex 65,536.
TEST(SpriteBatch, AMergedRunOfFansNeverReachesPastSixteenBitIndices)
{
    RecordingRig rig;
    ASSERT_EQ(rig.graphics.Create(nullptr, 800, 600, 32, 1), S_OK);
    rig.render.CreateRenderStates();
    graphics::SpriteBatch& batch = rig.graphics.Batch();
    auto quad = Quad(0, 0, 10, 10);
    for (int i = 0; i < 16385; ++i)  // 65540 vertices
        batch.AppendDraw(quad.data(), 4, D3DPT_TRIANGLEFAN, 2, nullptr);
    ASSERT_TRUE(batch.Flush(rig.graphics.Device(), &rig.render));
    EXPECT_EQ(rig.driver.CountCalls("DrawIndexedPrimitive type 4 base 0 min 0 vertices 65536 start 0 count 32768"), 1);
    EXPECT_EQ(rig.driver.CountCalls("DrawPrimitive type 6 start 65536 count 2"), 1);
}

}  // namespace
