// Where the back buffer is shown in a window or on a screen of another size: the largest
// picture of the back buffer's shape that fits, centred. The mouse maps motion through the same area.
#pragma once

#include <cstdint>

namespace d3d {

struct PresentArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

inline PresentArea FitCentred(int contentWidth, int contentHeight, int areaWidth, int areaHeight)
{
    PresentArea area {0, 0, areaWidth, areaHeight};
    if (contentWidth <= 0 || contentHeight <= 0 || areaWidth <= 0 || areaHeight <= 0)
        return area;
    if (static_cast<std::int64_t>(areaWidth) * contentHeight > static_cast<std::int64_t>(areaHeight) * contentWidth)
        area.width = static_cast<int>(static_cast<std::int64_t>(areaHeight) * contentWidth / contentHeight);
    else
        area.height = static_cast<int>(static_cast<std::int64_t>(areaWidth) * contentHeight / contentWidth);
    area.x = (areaWidth - area.width) / 2;
    area.y = (areaHeight - area.height) / 2;
    return area;
}

}  // namespace d3d
