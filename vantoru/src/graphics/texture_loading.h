// Device textures and surfaces from decoded images, with the device's rules for sizes and
// formats: what the platform's image-loading helpers did for the engine.
#pragma once

#include "d3d/device.h"
#include "images/image.h"
#include "vantoru/draw_types.h"

namespace graphics {

// The level-0 size of a texture for the size asked: the next power of two where the device
// needs one, the larger side for both where it needs squares.
void DeviceTextureSize(const D3DCAPS8& caps, UINT* width, UINT* height);

// A one-level texture of the size (made larger as above); a format the device cannot hold is
// replaced by A8R8G8B8 (X8R8G8B8 for R8G8B8).
HRESULT CreateDeviceTexture(d3d::Device* device, const D3DCAPS8& caps, UINT width, UINT height, D3DFORMAT format,
    D3DPOOL pool, d3d::Texture** texture);

// The format to load an image in: the one asked for or, when none is (D3DFMT_UNKNOWN), the
// image's own, with an alpha channel when a colour key is to make texels transparent.
D3DFORMAT LoadFormat(D3DFORMAT requested, D3DFORMAT own, ArgbColour colourKey);

// A one-level texture holding the image unscaled in its top-left corner; texels of the colour key
// (0: none) become transparent black.
HRESULT CreateTextureFromImage(d3d::Device* device, const D3DCAPS8& caps, const images::DecodedImage& image,
    D3DFORMAT format, D3DPOOL pool, ArgbColour colourKey, d3d::Texture** texture);

}  // namespace graphics
