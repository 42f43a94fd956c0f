// An engine texture: an image the renderer can draw, made by the renderer's texture factories and
// owned by the caller, who deletes it. A texture that fits the device is one device texture; a
// larger one is tiled (kept in memory and drawn in 256x256 pieces).
#pragma once

#include "plat/win_types.h"
#include "vantoru/d3d_types.h"
#include "vantoru/export.h"

// The largest side, in pixels, of a picture the texture factories read from an image file: far above
// what the game draws, so that a small file claiming a huge picture is refused before it is decoded,
// like an unreadable one.
constexpr int kLargestImageFileSide = 4096;

class VANTOR_API iTexture {
public:
    // Releases the texture and lowers the engine's texture-memory counter.
    virtual ~iTexture() = default;
    // The image's size in pixels (the device texture may be larger).
    virtual int GetWidth() = 0;
    virtual int GetHeight() = 0;
    virtual D3DFORMAT GetFormat() = 0;
    // True for the palette formats P8 and A8P8.
    virtual bool IsPaletted() = 0;
    virtual bool ReservedA(int) = 0;
    virtual bool ReservedB(int) = 0;
    // The pixels of the area (null: all) for writing or reading; null when the lock fails.
    virtual void* Lock(const RECT* area, DWORD flags) = 0;
    virtual void Unlock() = 0;
    // Bytes per row of the last lock.
    virtual int GetPitch() = 0;
    // 257 for a simple texture, 256 for a tiled one.
    virtual int GetKind() = 0;
    virtual bool IsTiled() = 0;
};
