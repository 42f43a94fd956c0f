// The range the game keeps a position or offset in, wherever it comes from outside (a level script, a
// station save): that of image positions in an atlas, far beyond any screen and far enough inside an int
// that the screens' sums on it never overflow.
#pragma once

#include <algorithm>

#include "app/ui/page_descriptor.h"

inline int ClampCoordinate(int value)
{
    return std::clamp(value, -cPageDescriptor::MaxCoordinate, cPageDescriptor::MaxCoordinate);
}
