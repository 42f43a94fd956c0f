/*
 * Makes one-level device textures from decoded images. CreateTextureFromImage picks the format
 * with LoadFormat and creates the texture through CreateDeviceTexture, which enlarges the size by
 * DeviceTextureSize and retries once with a substitute format. It then fills level 0 either
 * straight from the decoded ARGB rows or through images::WritePixels into a locked level. When
 * nothing could be written, the texture is released and the out pointer is left null.
 */
#include "graphics/texture_loading.h"

#include <algorithm>
#include <bit>

#include "images/pixel_writer.h"

namespace graphics {
namespace {

// R8G8B8 maps to X8R8G8B8 and every other format maps to A8R8G8B8, so CreateDeviceTexture skips
// its retry only when A8R8G8B8 itself was asked for.
D3DFORMAT Substitute(D3DFORMAT format) { return format == D3DFMT_R8G8B8 ? D3DFMT_X8R8G8B8 : D3DFMT_A8R8G8B8; }

// Gives the layout with an alpha channel for formats without one: the 16-bit colour formats get a
// single alpha bit (A1R5G5B5). Formats not listed, including those that already have alpha, come
// back unchanged.
D3DFORMAT WithAlpha(D3DFORMAT format)
{
    switch (format) {
    case D3DFMT_X8R8G8B8:
    case D3DFMT_R8G8B8: return D3DFMT_A8R8G8B8;
    case D3DFMT_R5G6B5:
    case D3DFMT_X1R5G5B5: return D3DFMT_A1R5G5B5;
    case D3DFMT_X4R4G4B4: return D3DFMT_A4R4G4B4;
    case D3DFMT_L8: return D3DFMT_A8L8;
    default: return format;
    }
}

// Colours a 32-bit level of the image's size holds as they are: no key to apply, no border to leave
// clear, and for X8R8G8B8 an alpha that is opaque already (the image readers give colours without alpha
// an opaque one).
bool TakesColoursAsTheyAre(const images::DecodedImage& image, const D3DSURFACE_DESC& desc, ArgbColour colourKey)
{
    // A level grown by DeviceTextureSize (a 100x60 image in a 128x64 level) has a border that must
    // be written clear, so any size mismatch takes the WritePixels path.
    if (image.Compressed() || colourKey != 0 || desc.Width != image.info.Width || desc.Height != image.info.Height
        || image.argb.size() != static_cast<std::size_t>(desc.Width) * desc.Height)
        return false;
    if (desc.Format == D3DFMT_A8R8G8B8)
        return true;
    // Every pixel's top byte must be 0xFF, so one translucent pixel sends an X8R8G8B8 level
    // through WritePixels.
    return desc.Format == D3DFMT_X8R8G8B8
        && std::all_of(image.argb.begin(), image.argb.end(), [](std::uint32_t colour) { return colour >> 24 == 0xFF; });
}

}  // namespace

void DeviceTextureSize(const D3DCAPS8& caps, UINT* width, UINT* height)
{
    // For example, 100x60 becomes 128x64, and with square-only textures 128x128.
    if (caps.TextureCaps & D3DPTEXTURECAPS_POW2) {
        *width = std::bit_ceil(*width);
        *height = std::bit_ceil(*height);
    }
    if (caps.TextureCaps & D3DPTEXTURECAPS_SQUAREONLY)
        *width = *height = std::max(*width, *height);
}

HRESULT CreateDeviceTexture(d3d::Device* device, const D3DCAPS8& caps, UINT width, UINT height, D3DFORMAT format,
    D3DPOOL pool, d3d::Texture** texture)
{
    *texture = nullptr;
    if (!device)
        return D3DERR_INVALIDCALL;
    DeviceTextureSize(caps, &width, &height);
    // One mip level, no usage flags.
    HRESULT hr = device->CreateTexture(width, height, 1, 0, format, pool, texture);
    // The retry happens only once, and only when the substitute differs from the format asked for.
    if (FAILED(hr) && Substitute(format) != format)
        hr = device->CreateTexture(width, height, 1, 0, Substitute(format), pool, texture);
    return hr;
}

// A colour key of 0 means no key, so the image's own format is kept as it is.
D3DFORMAT LoadFormat(D3DFORMAT requested, D3DFORMAT own, ArgbColour colourKey)
{
    if (requested != D3DFMT_UNKNOWN)
        return requested;
    return colourKey != 0 ? WithAlpha(own) : own;
}

HRESULT CreateTextureFromImage(d3d::Device* device, const D3DCAPS8& caps, const images::DecodedImage& image,
    D3DFORMAT format, D3DPOOL pool, ArgbColour colourKey, d3d::Texture** texture)
{
    HRESULT hr = CreateDeviceTexture(device, caps, image.info.Width, image.info.Height,
        LoadFormat(format, image.info.Format, colourKey), pool, texture);
    if (FAILED(hr))
        return hr;
    D3DSURFACE_DESC desc;
    D3DLOCKED_RECT locked;
    bool written = false;
    // If GetLevelDesc fails, written stays false and the texture is released below.
    if (SUCCEEDED((*texture)->GetLevelDesc(0, &desc))) {
        if (TakesColoursAsTheyAre(image, desc, colourKey)) {
            // Straight from the decoded rows, with no copy of them in between.
            written = SUCCEEDED((*texture)->FillLevel(0, image.argb.data(), desc.Width * 4));
        } else if (SUCCEEDED((*texture)->LockRect(0, &locked, nullptr, 0))) {
            written = images::WritePixels(image, desc.Format, colourKey, static_cast<std::uint8_t*>(locked.pBits),
                static_cast<std::size_t>(locked.Pitch), desc.Width, desc.Height);
            (*texture)->UnlockRect(0);
        }
    }
    // This covers a failed level query, a failed lock and a failed write alike.
    if (!written) {
        (*texture)->Release();
        *texture = nullptr;
        return E_FAIL;
    }
    return D3D_OK;
}

}  // namespace graphics
