// The text colours of "css.csv" by name, as GameData::CssColour holds them.
#pragma once

#include "vantoru/draw_types.h"

namespace Scene {

enum class Css {
    MenuTop,
    MenuTopCount,
    MenuTopShadow,
    MenuStatus,
    MenuStatusCount,
    MenuStatusShadow,
    NameOverPlace,
    NameOverPlaceShadow,
    MenuTaskText,
    MenuTaskTextShadow,
    TextShadowDefault,
    PriceText,
    PriceTextShadow,
};

// The colour with the alpha.
ArgbColour CssArgb(Css name, int alpha = 255);
// The renderer's text shadow in the colour, opaque.
void SetCssShadow(Css name);

}  // namespace Scene
