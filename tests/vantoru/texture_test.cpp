// Engine textures on the recording back end: the kinds and their scales, locks, the texture-memory
// counter, the colour key, block-compressed files and the results for bad input.
#include <cstring>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include "graphics/simple_texture.h"
#include "graphics/tiled_texture.h"
#include "image_writer.h"
#include "recording_rig.h"
#include "temp_folder.h"
#include "vantoru/picture.h"

namespace {

using tools::Bytes;

// Packs x into red, y into green and x + y into blue, each wrapped to a byte, with full alpha, so
// a texel that was read back shows where it came from.
std::vector<std::uint32_t> Pattern(UINT width, UINT height)
{
    std::vector<std::uint32_t> out;
    for (UINT y = 0; y < height; ++y)
        for (UINT x = 0; x < width; ++x)
            out.push_back(0xFF000000u | (x & 0xFF) << 16 | (y & 0xFF) << 8 | ((x + y) & 0xFF));
    return out;
}

struct TextureRig : vantoru_test::RecordingRig {
    // The device's maximum texture size and whether it needs powers of two, before it is made.
    explicit TextureRig(DWORD maxSize = 2048, bool powersOfTwo = false)
    {
        D3DCAPS8& caps = driver.adapters[0].halCaps;
        // Set on the first adapter's caps before Create, which makes the device from them; 512
        // forces tiling of the larger test images.
        caps.MaxTextureWidth = caps.MaxTextureHeight = maxSize;
        if (powersOfTwo)
            caps.TextureCaps |= D3DPTEXTURECAPS_POW2;
        EXPECT_EQ(graphics.Create(nullptr, 800, 600, 32, 1), S_OK);
        render.CreateRenderStates();
    }
    // The caller owns the result; a failed load stays a null pointer.
    std::unique_ptr<iTexture> FromMemory(const Bytes& file)
    {
        return std::unique_ptr<iTexture>(
            render.LoadTextureFromMemory(file.data(), static_cast<unsigned>(file.size()), 0, D3DPOOL_MANAGED, false));
    }
};

// An unchecked cast: callers pass textures they expect to be of this class.
graphics::SimpleTexture& Simple(const std::unique_ptr<iTexture>& texture)
{
    return *static_cast<graphics::SimpleTexture*>(texture.get());
}

// A texel of level 0 of the texture's device texture.
std::uint32_t Texel(const std::unique_ptr<iTexture>& texture, int x, int y)
{
    // Gives 0xDEADBEEF instead of failing when there is no device texture or the lock fails, so
    // the comparison reports a mismatch; the offset assumes four bytes a texel.
    d3d::Texture* device = Simple(texture).DeviceTexture();
    D3DLOCKED_RECT locked;
    if (!device || FAILED(device->LockRect(0, &locked, nullptr, D3DLOCK_READONLY)))
        return 0xDEADBEEFu;
    std::uint32_t value = 0;
    std::memcpy(&value, static_cast<const BYTE*>(locked.pBits) + y * locked.Pitch + x * 4, 4);
    device->UnlockRect(0);
    return value;
}

// Under the power-of-two rule, 300x200 is held in a 512x256 device texture, so UScale is 1/512 and
// VScale 1/256; without the rule the scales are 1/300 and 1/200. The reported size stays 300x200
// either way.
TEST(Textures, APngOfThreeHundredByTwoHundredKeepsItsSizeAndGetsScalesOfItsDeviceTexture)
{
    const Bytes png = tools::EncodePng(300, 200, Pattern(300, 200));
    for (bool powersOfTwo : {true, false}) {
        SCOPED_TRACE(powersOfTwo ? "powers of two" : "any size");
        TextureRig rig(2048, powersOfTwo);
        auto texture = rig.FromMemory(png);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->GetWidth(), 300);
        EXPECT_EQ(texture->GetHeight(), 200);
        EXPECT_EQ(texture->GetKind(), 257);
        EXPECT_FALSE(texture->IsTiled());
        EXPECT_FALSE(texture->IsPaletted());
        EXPECT_FLOAT_EQ(Simple(texture).UScale(), powersOfTwo ? 1.0f / 512 : 1.0f / 300);
        EXPECT_FLOAT_EQ(Simple(texture).VScale(), powersOfTwo ? 1.0f / 256 : 1.0f / 200);
        // The image sits unscaled in the top-left corner.
        EXPECT_EQ(Texel(texture, 299, 199), Pattern(300, 200).back());
        if (powersOfTwo) {
            // Column 300 lies in the padding of the 512-wide device texture and is expected zero.
            EXPECT_EQ(Texel(texture, 300, 0), 0u);
        }
    }
}

// An 8x4 texture has a pitch of 8 * 4 = 32 bytes. Locking {2, 1, 4, 3} returns a pointer at texel
// (2, 1), so texels[0] writes there and reads back after Unlock; a second lock while locked gives
// null.
TEST(Textures, ASimpleTextureLocksItsTopLevel)
{
    TextureRig rig;
    std::unique_ptr<iTexture> texture(rig.render.CreateTexture(8, 4));
    EXPECT_EQ(texture->GetFormat(), D3DFMT_A8R8G8B8);
    const RECT area {2, 1, 4, 3};
    auto* texels = static_cast<std::uint32_t*>(texture->Lock(&area, 0));
    ASSERT_NE(texels, nullptr);
    EXPECT_EQ(texture->GetPitch(), 32);
    texels[0] = 0x12345678u;
    EXPECT_EQ(texture->Lock(nullptr, 0), nullptr);  // already locked
    texture->Unlock();
    EXPECT_EQ(Texel(texture, 2, 1), 0x12345678u);
}

// With a 512 limit the 600x300 image is tiled into 256x256 pieces, hence scales of 1/256, while
// locks address a full memory copy: its pitch is 600 * 4 = 2400, so {10, 5} lies 5 * 2400 + 10 * 4
// bytes in.
TEST(Textures, ImagesLargerThanTheDeviceAllowsAreTiled)
{
    TextureRig rig(512);
    const auto colours = Pattern(600, 300);
    auto texture = rig.FromMemory(tools::EncodePng(600, 300, colours));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetKind(), 256);
    EXPECT_TRUE(texture->IsTiled());
    EXPECT_EQ(texture->GetWidth(), 600);
    EXPECT_EQ(texture->GetHeight(), 300);
    EXPECT_EQ(texture->GetFormat(), D3DFMT_A8R8G8B8);
    EXPECT_FLOAT_EQ(Simple(texture).UScale(), 1.0f / 256);
    EXPECT_FLOAT_EQ(Simple(texture).VScale(), 1.0f / 256);

    // Locks address the memory copy, nothing else.
    EXPECT_EQ(texture->GetPitch(), 2400);
    auto* first = static_cast<BYTE*>(texture->Lock(nullptr, 0));
    const RECT area {10, 5, 20, 6};
    auto* at = static_cast<BYTE*>(texture->Lock(&area, 0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(at, first + 5 * 2400 + 10 * 4);
    std::uint32_t texel = 0;
    std::memcpy(&texel, at, 4);
    EXPECT_EQ(texel, colours[5 * 600 + 10]);
    // A rectangle starting at x 600, past the last column 599, can't be locked.
    const RECT outside {600, 0, 601, 1};
    EXPECT_EQ(texture->Lock(&outside, 0), nullptr);

    // A piece from the image's corner: what lies outside the image is zero.
    auto& tiled = static_cast<graphics::TiledTexture&>(*texture);
    // FillPiece copies columns 590..609 and rows 290..309 into the device texture; only 10x10 of
    // that lies in the image, so texel (9, 9) is image texel (599, 299) and any texel from column
    // or row 10 on is zero.
    ASSERT_TRUE(tiled.FillPiece(590, 290, 20, 20));
    EXPECT_EQ(Texel(texture, 0, 0), colours[290 * 600 + 590]);
    EXPECT_EQ(Texel(texture, 9, 9), colours.back());
    EXPECT_EQ(Texel(texture, 10, 0), 0u);
    EXPECT_EQ(Texel(texture, 0, 10), 0u);

    // Empty tiled textures: a memory copy of the size, or nothing for a format outside the table.
    std::unique_ptr<iTexture> empty(rig.render.CreateTextureEx(1000, 10, D3DFMT_R5G6B5, D3DPOOL_MANAGED));
    EXPECT_TRUE(empty->IsTiled());
    EXPECT_EQ(empty->GetWidth(), 1000);
    EXPECT_EQ(empty->GetPitch(), 2000);
    std::unique_ptr<iTexture> grey(rig.render.CreateTextureEx(1000, 10, D3DFMT_L8, D3DPOOL_MANAGED));
    EXPECT_TRUE(grey->IsTiled());
    EXPECT_EQ(grey->GetWidth(), 0);
    EXPECT_EQ(grey->Lock(nullptr, 0), nullptr);
}

// Each round creates the same set and expects the counter back at its starting value once they are
// cleared, three rounds in a row. The tiled 600x300 image counts 65536 * 4, one 256x256 piece of
// four-byte texels; the 8x8 DXT1 file counts 32, four 4x4 blocks of eight bytes; the cut PNG and
// the zero-width texture add nothing.
TEST(Textures, CreatingAndDeletingTexturesReturnsTheMemoryCounterToItsOldValue)
{
    TextureRig rig(512);
    const int before = rig.graphics.GetTextureMemory();
    const Bytes png = tools::EncodePng(64, 32, Pattern(64, 32));
    const Bytes large = tools::EncodePng(600, 300, Pattern(600, 300));
    const Bytes dxt = tools::EncodeDds({8, 8, D3DFMT_DXT1}, Bytes(32, 0x11));
    // 45 bytes keep the PNG header but cut off its pixels.
    const Bytes cut(png.begin(), png.begin() + 45);
    for (int round = 0; round < 3; ++round) {
        std::vector<std::unique_ptr<iTexture>> textures;
        textures.push_back(rig.FromMemory(png));
        EXPECT_EQ(rig.graphics.GetTextureMemory(), before + 64 * 32 * 4);
        textures.push_back(rig.FromMemory(large));
        EXPECT_EQ(rig.graphics.GetTextureMemory(), before + 64 * 32 * 4 + 65536 * 4);
        textures.push_back(rig.FromMemory(dxt));
        textures.push_back(rig.FromMemory(cut));
        textures.emplace_back(rig.render.CreateTexture(16, 16));
        textures.emplace_back(rig.render.CreateTextureEx(0, 16, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED));
        textures.emplace_back(rig.render.CreateTextureEx(700, 16, D3DFMT_A8, D3DPOOL_MANAGED));
        textures.emplace_back(rig.render.CreateTextureEx(700, 16, D3DFMT_DXT1, D3DPOOL_MANAGED));
        EXPECT_EQ(rig.graphics.GetTextureMemory(), before + 64 * 32 * 4 + 65536 * 4 + 32 + 16 * 16 * 4 + 65536);
        textures.clear();
        EXPECT_EQ(rig.graphics.GetTextureMemory(), before);
    }
}

// Bytes that are no image, null data, zero size, a missing file and a null path give null; a
// readable header with cut-off pixels gives a size-0 texture that isn't Valid and can't be locked.
TEST(Textures, UnreadableImagesGiveNullAndFailedCreationsAnEmptyTexture)
{
    TextureRig rig;
    const Bytes png = tools::EncodePng(4, 4, Pattern(4, 4));
    EXPECT_EQ(rig.FromMemory(Bytes(100, 0x42)), nullptr);
    EXPECT_EQ(rig.render.LoadTextureFromMemory(nullptr, 100, 0, D3DPOOL_MANAGED, false), nullptr);
    EXPECT_EQ(rig.render.LoadTextureFromMemory(png.data(), 0, 0, D3DPOOL_MANAGED, false), nullptr);
    EXPECT_EQ(rig.render.LoadTexture(L"/no/such/folder/picture.png"), nullptr);
    EXPECT_EQ(rig.render.LoadTexture(nullptr), nullptr);

    // The header is readable but the pixels are cut off: an empty texture.
    auto cut = rig.FromMemory(Bytes(png.begin(), png.begin() + 45));
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->GetWidth(), 0);
    EXPECT_EQ(cut->GetHeight(), 0);
    EXPECT_EQ(cut->GetKind(), 257);
    EXPECT_FALSE(Simple(cut).Valid());
    EXPECT_EQ(cut->Lock(nullptr, 0), nullptr);

    // A negative width still returns a texture object, just not a Valid one.
    std::unique_ptr<iTexture> noSize(rig.render.CreateTextureEx(-3, 4, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED));
    ASSERT_NE(noSize, nullptr);
    EXPECT_FALSE(Simple(noSize).Valid());
    // A format the device cannot hold is replaced by the nearest it can.
    std::unique_ptr<iTexture> substituted(rig.render.CreateTextureEx(4, 4, D3DFMT_R8G8B8, D3DPOOL_MANAGED));
    EXPECT_EQ(substituted->GetFormat(), D3DFMT_X8R8G8B8);
}

TEST(Textures, WithoutADeviceTexturesStayEmpty)
{
    // This rig never calls Create, so there is no device: the load gives an untiled, invalid
    // texture and the counter stays at 0.
    vantoru_test::RecordingRig rig;
    const Bytes png = tools::EncodePng(4, 4, Pattern(4, 4));
    std::unique_ptr<iTexture> texture(
        rig.render.LoadTextureFromMemory(png.data(), static_cast<unsigned>(png.size()), 0, D3DPOOL_MANAGED, true));
    ASSERT_NE(texture, nullptr);
    EXPECT_FALSE(texture->IsTiled());
    EXPECT_FALSE(Simple(texture).Valid());
    EXPECT_EQ(rig.graphics.GetTextureMemory(), 0);
}

// With the current colour white, the key takes exact matches only: both white texels become 0,
// while 0xFFFFFFFE, one bit away, stays. The key needs alpha, so the keyed image is A8R8G8B8 and
// the unkeyed one X8R8G8B8.
TEST(Textures, TheCurrentColourIsTheColourKeyOfImageLoads)
{
    TextureRig rig(512);
    const std::vector<std::uint32_t> colours {0xFFFFFFFFu, 0xFF808080u, 0xFFFFFFFEu, 0xFFFFFFFFu};
    const Bytes bmp = tools::EncodeBmp(2, 2, colours);

    rig.render.SetColour(0xFFFFFFFFu);
    auto keyed = rig.FromMemory(bmp);
    EXPECT_EQ(keyed->GetFormat(), D3DFMT_A8R8G8B8);  // the image's own format, with alpha for the key
    EXPECT_EQ(Texel(keyed, 0, 0), 0u);
    EXPECT_EQ(Texel(keyed, 1, 0), 0xFF808080u);
    EXPECT_EQ(Texel(keyed, 0, 1), 0xFFFFFFFEu);
    EXPECT_EQ(Texel(keyed, 1, 1), 0u);

    rig.render.SetColour(0);
    auto plain = rig.FromMemory(bmp);
    EXPECT_EQ(plain->GetFormat(), D3DFMT_X8R8G8B8);
    EXPECT_EQ(Texel(plain, 0, 0), 0xFFFFFFFFu);

    // Tiled textures load without a key.
    rig.render.SetColour(0xFFFFFFFFu);
    // 600 wide is past the 512 limit, so this image loads tiled and its white texel stays white in
    // the memory copy.
    std::vector<std::uint32_t> white(600 * 2, 0xFFFFFFFFu);
    auto tiled = rig.FromMemory(tools::EncodeBmp(600, 2, white));
    ASSERT_TRUE(tiled->IsTiled());
    std::uint32_t texel = 0;
    std::memcpy(&texel, tiled->Lock(nullptr, 0), 4);
    EXPECT_EQ(texel, 0xFFFFFFFFu);
}

// ReadPicture only reads the file; Decode may run on another thread, and LoadTextureFromPicture
// decodes the pictures not yet decoded. A picture cut off after its header fails to decode and
// still makes a texture of width 0.
TEST(Textures, APictureDecodedOnAnotherThreadMakesTheTextureOfItsFile)
{
    TextureRig rig(512);
    const std::vector<std::uint32_t> colours {0xFFFFFFFFu, 0xFF808080u, 0xFFFFFFFEu, 0xFFFFFFFFu};
    const Bytes png = tools::EncodePng(4, 4, Pattern(4, 4));
    const Bytes files[] = {tools::EncodeBmp(2, 2, colours), tools::EncodePng(600, 3, Pattern(600, 3)),
        Bytes(png.begin(), png.begin() + 45)};
    std::unique_ptr<iPicture> pictures[3];
    for (int i = 0; i < 3; ++i)
        pictures[i].reset(rig.render.ReadPicture(files[i].data(), static_cast<unsigned>(files[i].size())));
    // Bytes that are no picture, as LoadTextureFromMemory has them.
    EXPECT_EQ(rig.render.ReadPicture(Bytes(100, 0x42).data(), 100), nullptr);
    EXPECT_EQ(rig.render.ReadPicture(nullptr, 100), nullptr);
    // The second picture is decoded on another thread; the others when their textures are made. The third is
    // cut off after its header: an empty texture.
    std::thread decoder([&] { EXPECT_TRUE(pictures[1]->Decode()); });
    // Joined before its picture is used, so the decode has finished when the texture is made.
    decoder.join();
    EXPECT_FALSE(pictures[2]->Decode());

    // The key is the one given, and the current colour stays as it was.
    rig.render.SetColour(0xFF123456u);
    // The key comes from the argument; the current colour 0xFF123456 is neither used nor changed.
    std::unique_ptr<iTexture> keyed(
        rig.render.LoadTextureFromPicture(pictures[0].get(), 0xFFFFFFFFu, D3DPOOL_MANAGED, false));
    ASSERT_NE(keyed, nullptr);
    EXPECT_EQ(keyed->GetFormat(), D3DFMT_A8R8G8B8);
    EXPECT_EQ(Texel(keyed, 0, 0), 0u);
    EXPECT_EQ(Texel(keyed, 1, 0), 0xFF808080u);
    EXPECT_EQ(rig.render.Colour(), 0xFF123456u);
    std::unique_ptr<iTexture> tiled(rig.render.LoadTextureFromPicture(pictures[1].get(), 0, D3DPOOL_MANAGED, false));
    ASSERT_NE(tiled, nullptr);
    EXPECT_TRUE(tiled->IsTiled());
    EXPECT_EQ(tiled->GetWidth(), 600);
    std::unique_ptr<iTexture> cut(rig.render.LoadTextureFromPicture(pictures[2].get(), 0, D3DPOOL_MANAGED, false));
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->GetWidth(), 0);
    // A picture the renderer did not read.
    struct Foreign : iPicture {
        bool Decode() override { return true; }
    } foreign;
    EXPECT_EQ(rig.render.LoadTextureFromPicture(&foreign, 0, D3DPOOL_MANAGED, false), nullptr);
    EXPECT_EQ(rig.render.LoadTextureFromPicture(nullptr, 0, D3DPOOL_MANAGED, false), nullptr);
}

// A DDS file from memory is put into the device texture as it is: the DXT5 block reads back byte
// for byte, and its white texels survive although the current colour is white.
TEST(Textures, BlockCompressedFilesLoadWithoutAColourKeyAndLeaveTheCurrentColour)
{
    TextureRig rig;
    testsupport::TempFolder folder;
    // White texels with alpha 255 would match the key, were there one.
    const Bytes block = tools::Dxt5Block(255, 255, 0, 0xFFFF, 0xFFFF, 0);
    const Bytes file = tools::EncodeDds({4, 4, D3DFMT_DXT5}, block);
    const std::string path = folder.Write("Menu/Title.DDS", file);
    rig.render.SetColour(0xFFFFFFFFu);

    auto own = rig.FromMemory(file);
    EXPECT_EQ(own->GetFormat(), D3DFMT_DXT5);
    D3DLOCKED_RECT locked;
    ASSERT_EQ(Simple(own).DeviceTexture()->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), S_OK);
    EXPECT_EQ(std::memcmp(locked.pBits, block.data(), block.size()), 0);
    Simple(own).DeviceTexture()->UnlockRect(0);

    // Found whatever the case of its name and with the platform's separators; decoded to 32 bits.
    std::string asked = folder.Path() + "\\menu\\title.dds";
    std::unique_ptr<iTexture> decoded(rig.render.LoadTexture(std::wstring(asked.begin(), asked.end()).c_str()));
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->GetFormat(), D3DFMT_A8R8G8B8);
    EXPECT_EQ(Texel(decoded, 3, 3), 0xFFFFFFFFu);
    EXPECT_EQ(rig.render.Colour(), 0xFFFFFFFFu);
}

}  // namespace
