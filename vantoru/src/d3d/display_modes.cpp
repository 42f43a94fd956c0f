/*
 * Builds the list of full-screen modes to offer from the driver's modes and the desktop size. When
 * the driver gives one mode or none, that list is replaced by every usual size that fits the
 * desktop, plus the desktop size itself, all at 60 Hz. Each size is then listed once per format,
 * all 32-bit modes first, and a repeat of the same width, height and format is dropped.
 */
#include "d3d/display_modes.h"

#include <algorithm>
#include <utility>

namespace d3d {

std::vector<D3DDISPLAYMODE> OfferedModes(
    const std::vector<D3DDISPLAYMODE>& driverModes, UINT desktopWidth, UINT desktopHeight)
{
    std::vector<D3DDISPLAYMODE> sizes = driverModes;
    // A single driver mode counts as none: it is dropped along with the rest and replaced by the
    // table.
    if (sizes.size() <= 1) {
        static const std::pair<UINT, UINT> usual[] = {
            {640, 480},
            {800, 600},
            {1024, 768},
            {1152, 864},
            {1280, 720},
            {1280, 768},
            {1280, 800},
            {1280, 960},
            {1280, 1024},
            {1360, 768},
            {1366, 768},
            {1400, 1050},
            {1440, 900},
            {1600, 900},
            {1600, 1200},
            {1680, 1050},
            {1920, 1080},
            {1920, 1200},
            {2560, 1440},
            {2560, 1600},
            {3840, 2160},
        };
        sizes.clear();
        for (auto [w, h] : usual)
            if (w <= desktopWidth && h <= desktopHeight)
                sizes.push_back(D3DDISPLAYMODE {w, h, 60, D3DFMT_X8R8G8B8});
        // The desktop size is always added last. For a 1920x1080 desktop the table already gave
        // 1920x1080, so this entry is dropped as a repeat below.
        sizes.push_back(D3DDISPLAYMODE {desktopWidth, desktopHeight, 60, D3DFMT_X8R8G8B8});
    }
    std::vector<D3DDISPLAYMODE> modes;
    for (D3DFORMAT format : {D3DFMT_X8R8G8B8, D3DFMT_R5G6B5}) {
        for (D3DDISPLAYMODE mode : sizes) {
            mode.Format = format;
            // The refresh rate is not compared, so driver modes that differ only in refresh keep
            // just the first one seen.
            bool known = std::any_of(modes.begin(), modes.end(), [&](const D3DDISPLAYMODE& m) {
                return m.Width == mode.Width && m.Height == mode.Height && m.Format == mode.Format;
            });
            if (!known)
                modes.push_back(mode);
        }
    }
    return modes;
}

}  // namespace d3d
