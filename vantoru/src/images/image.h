// A decoded image: its size and own pixel format, and its top level either as 32-bit colours
// (A8R8G8B8, rows from the top) or, for the block-compressed formats, as the file's 4x4 blocks.
#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "vantoru/d3d_types.h"
#include "vantoru/texture.h"

namespace images {

// Surfaces the engine makes or writes (screenshots, empty tiled textures) larger than this are refused.
constexpr UINT MaxImageSide = 32768;
constexpr std::uint64_t MaxImagePixels = 1u << 26;
// Image files larger than this are refused by the readers, whatever else the file holds.
constexpr UINT MaxImageFileSide = kLargestImageFileSide;

struct ImageInfo {
    UINT Width = 0;
    UINT Height = 0;
    UINT MipLevels = 1;
    // The format the image's pixels have in the file, as the nearest device format.
    D3DFORMAT Format = D3DFMT_UNKNOWN;
};

// An allocator whose new elements are left unset rather than zeroed: a picture's colours are all
// written by its reader straight after they are made room for.
template <class T> struct UnsetAllocator : std::allocator<T> {
    template <class U> struct rebind {
        using other = UnsetAllocator<U>;
    };
    UnsetAllocator() = default;
    template <class U> UnsetAllocator(const UnsetAllocator<U>&) noexcept { }
    template <class U> void construct(U* at) noexcept { ::new (static_cast<void*>(at)) U; }
    template <class U, class... Args> void construct(U* at, Args&&... args)
    {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
};
// Colours whose resize leaves the new ones unset.
using Colours = std::vector<std::uint32_t, UnsetAllocator<std::uint32_t>>;

struct DecodedImage {
    ImageInfo info;
    Colours argb;                      // Width x Height colours, unless compressed
    std::vector<std::uint8_t> blocks;  // rows of 4x4 blocks of the top level, when compressed

    bool Compressed() const { return !blocks.empty(); }
};

bool IsBlockCompressed(D3DFORMAT format);
// A surface size within MaxImageSide and MaxImagePixels.
bool SizeAllowed(std::uint64_t width, std::uint64_t height);
// An image file's size the readers take: at least 1 and at most MaxImageFileSide a side.
bool FileSizeAllowed(std::uint64_t width, std::uint64_t height);

}  // namespace images
