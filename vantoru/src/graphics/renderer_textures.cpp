// The renderer's texture factories: textures from image files on disk or in memory, and empty
// ones. A texture that fits the device is simple, a larger one tiled.
#include <memory>
#include <string>

#include "graphics/decoded_picture.h"
#include "graphics/renderer.h"
#include "graphics/simple_texture.h"
#include "graphics/tiled_texture.h"
#include "images/image_reader.h"
#include "plat/folders.h"
#include "plat/paths.h"
#include "plat/text.h"

namespace graphics {
namespace {

// True only when both sides are within the device's maximum texture width and height.
bool FitsDevice(const D3DCAPS8& caps, std::uint64_t width, std::uint64_t height)
{
    return width <= caps.MaxTextureWidth && height <= caps.MaxTextureHeight;
}

}  // namespace

// The header is read first, and an unreadable header gives no texture at all. A failed decode
// still returns a texture object, left empty. The renderer's current colour serves as the colour
// key.
iTexture* Renderer::LoadImageTexture(const void* data, std::size_t size, D3DFORMAT format, D3DPOOL pool, bool preload)
{
    images::ImageInfo info;
    if (!images::ReadImageInfo(data, size, &info))
        return nullptr;
    images::DecodedImage image;
    const bool decoded = images::DecodeImage(data, size, &image);
    return MakeImageTexture(info, decoded ? &image : nullptr, format, pool, preload, m_colour);
}

iTexture* Renderer::MakeImageTexture(const images::ImageInfo& info, const images::DecodedImage* image, D3DFORMAT format,
    D3DPOOL pool, bool preload, ArgbColour colourKey)
{
    // Without a device nothing is tiled: the texture stays empty either way.
    if (m_graphics->Device() && !FitsDevice(m_graphics->Caps(), info.Width, info.Height)) {
        auto* tiled = new TiledTexture(m_graphics);
        if (image)
            tiled->MakeFromImage(*image, format == D3DFMT_UNKNOWN ? info.Format : format);
        return tiled;
    }
    auto* simple = new SimpleTexture(m_graphics);
    // Block-compressed images load without a colour key.
    if (image)
        simple->MakeFromImage(*image, format, pool, preload, images::IsBlockCompressed(info.Format) ? 0 : colourKey);
    return simple;
}

iTexture* Renderer::LoadTexture(const wchar_t* path)
{
    // Defaults to 32-bit ARGB in the managed pool, preloaded.
    return LoadTextureEx(path, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, true);
}

iTexture* Renderer::LoadTextureEx(const wchar_t* path, D3DFORMAT format, D3DPOOL pool, bool preload)
{
    if (!path)
        return nullptr;
    // A case-insensitive match on disk is used when one exists, otherwise the normalised name as
    // given. An unreadable file gives null.
    const std::string name = plat::NormalizeSeparators(plat::WideToUtf8(path));
    const auto file = plat::ReadWholeFile(plat::ResolveCaseInsensitive(name).value_or(name));
    if (!file)
        return nullptr;
    return LoadImageTexture(file->data(), file->size(), format, pool, preload);
}

iTexture* Renderer::LoadTextureFromMemory(const void* data, unsigned size, int, D3DPOOL pool, bool preload)
{
    // The int argument is ignored. D3DFMT_UNKNOWN keeps the image's own format.
    return LoadImageTexture(data, size, D3DFMT_UNKNOWN, pool, preload);
}

iPicture* Renderer::ReadPicture(const void* data, unsigned size)
{
    auto picture = std::make_unique<DecodedPicture>(data, size);
    // The unique_ptr deletes the picture when Read fails. On success the caller owns it.
    return picture->Read() ? picture.release() : nullptr;
}

iTexture* Renderer::LoadTextureFromPicture(iPicture* picture, ArgbColour colourKey, D3DPOOL pool, bool preload)
{
    // Only pictures made by ReadPicture are accepted; any other iPicture gives null.
    auto* read = dynamic_cast<DecodedPicture*>(picture);
    if (!read)
        return nullptr;
    return MakeImageTexture(read->Info(), read->Image(), D3DFMT_UNKNOWN, pool, preload, colourKey);
}

iTexture* Renderer::CreateTexture(int width, int height)
{
    return CreateTextureEx(width, height, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED);
}

iTexture* Renderer::CreateTextureEx(int width, int height, D3DFORMAT format, D3DPOOL pool)
{
    // A size of 0 or below makes an empty texture.
    const auto w = static_cast<UINT>(std::max(width, 0)), h = static_cast<UINT>(std::max(height, 0));
    // A request that fits, or any request without a device, becomes a simple texture.
    if (m_graphics->Device() && !FitsDevice(m_graphics->Caps(), w, h)) {
        auto* tiled = new TiledTexture(m_graphics);
        tiled->MakeEmpty(w, h, format);
        return tiled;
    }
    auto* simple = new SimpleTexture(m_graphics);
    // A zero width or height leaves the simple texture empty without calling the device.
    if (w > 0 && h > 0)
        simple->MakeEmpty(w, h, format, pool);
    return simple;
}

}  // namespace graphics
