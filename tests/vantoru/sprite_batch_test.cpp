// The sprite batch's queue and its replay at the end of the scene, on the recording back end.
#include <gtest/gtest.h>

#include "graphics/dyn_array.h"
#include "recording_rig.h"

namespace {

using vantoru_test::RecordingRig;

std::vector<graphics::SpriteVertex> Quad(float left, float top, float right, float bottom)
{
    return {{left, top, 0, 1, 0xFFFFFFFFu, 0, 0}, {right, top, 0, 1, 0xFFFFFFFFu, 1, 0},
        {right, bottom, 0, 1, 0xFFFFFFFFu, 1, 1}, {left, bottom, 0, 1, 0xFFFFFFFFu, 0, 1}};
}

std::vector<std::string> CallsFrom(const d3d::RecordingDriver& driver, const std::string& first)
{
    auto at = std::find(driver.calls.begin(), driver.calls.end(), first);
    return std::vector<std::string>(at, driver.calls.end());
}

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
    EXPECT_EQ(rig.driver.CountCalls("DrawPrimitive type 6"), 600);
    EXPECT_EQ(rig.driver.CountCalls("DrawPrimitive type 6 start 2396 count 2"), 1);
    rig.render.ReleaseRenderStates();
    EXPECT_EQ(rig.driver.liveDevices, 1);  // the buffers' references are gone again
    rig.graphics.Cleanup();
    EXPECT_EQ(rig.driver.liveDevices, 0);
}

}  // namespace
