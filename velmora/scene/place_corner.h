// Where a place's image is drawn: its position less its object offset. Both may come from a save or
// a script, so the difference is computed wide and kept within the int range.
#pragma once

#include "model/place_record.h"
#include "model/saturating.h"

namespace Scene {

inline int PlaceImageX(const PlaceRecord& place)
{
    return SaturateToInt(static_cast<long long>(place.X) - place.ObjectOffsetX);
}

inline int PlaceImageY(const PlaceRecord& place)
{
    return SaturateToInt(static_cast<long long>(place.Y) - place.ObjectOffsetY);
}

}  // namespace Scene
