// The full-screen modes the OpenGL back end offers for what the video driver reports.
#include <algorithm>

#include <gtest/gtest.h>

#include "d3d/display_modes.h"

namespace {

using Size = std::pair<UINT, UINT>;

// Keeps the modes of one format as (width, height) pairs, in the order OfferedModes returned them.
std::vector<Size> SizesOf(const std::vector<D3DDISPLAYMODE>& modes, D3DFORMAT format)
{
    std::vector<Size> sizes;
    for (const D3DDISPLAYMODE& m : modes)
        if (m.Format == format)
            sizes.emplace_back(m.Width, m.Height);
    return sizes;
}

// An empty driver list and a one-entry list at the desktop size both give the usual sizes up to a
// 1024x768 desktop, in both formats: 3 sizes x 2 formats = 6 modes. With a 1300x1000 desktop, the
// desktop size comes last; 1280x960 fits and appears once, while 1280x1024 is left out because
// 1024 rows exceed 1000.
TEST(DisplayModes, WithoutTheDriversModesTheUsualSizesUpToTheDesktopAreOffered)
{
    for (std::vector<D3DDISPLAYMODE> driver :
        {std::vector<D3DDISPLAYMODE> {}, std::vector<D3DDISPLAYMODE> {{1024, 768, 60, D3DFMT_X8R8G8B8}}}) {
        auto modes = d3d::OfferedModes(driver, 1024, 768);
        const std::vector<Size> expected = {{640, 480}, {800, 600}, {1024, 768}};
        EXPECT_EQ(SizesOf(modes, D3DFMT_X8R8G8B8), expected);
        EXPECT_EQ(SizesOf(modes, D3DFMT_R5G6B5), expected);
        EXPECT_EQ(modes.size(), 6u);
    }
    auto odd = d3d::OfferedModes({}, 1300, 1000);  // an odd desktop is offered as it is
    auto sizes = SizesOf(odd, D3DFMT_X8R8G8B8);
    EXPECT_EQ(sizes.back(), (Size {1300, 1000}));
    EXPECT_EQ(std::count(sizes.begin(), sizes.end(), Size {1280, 960}), 1);
    EXPECT_EQ(std::count(sizes.begin(), sizes.end(), Size {1280, 1024}), 0);
}

// 1920x1080 at 60 and 50 Hz gives a single entry. The driver's sizes keep their order, appear in
// both formats, and no usual sizes are added.
TEST(DisplayModes, TheDriversOwnModesAreOfferedOnceInBothFormats)
{
    const std::vector<D3DDISPLAYMODE> driver
        = {{1920, 1080, 60, D3DFMT_X8R8G8B8}, {1920, 1080, 50, D3DFMT_X8R8G8B8}, {1280, 720, 60, D3DFMT_X8R8G8B8}};
    auto modes = d3d::OfferedModes(driver, 1920, 1080);
    const std::vector<Size> expected = {{1920, 1080}, {1280, 720}};
    EXPECT_EQ(SizesOf(modes, D3DFMT_X8R8G8B8), expected);
    EXPECT_EQ(SizesOf(modes, D3DFMT_R5G6B5), expected);
}

}  // namespace
