// One buildable place of the catalogue, for one direction.
#pragma once

#include <string>
#include <string_view>

struct PlaceType {
    int Id = 0;            // place type id, below 100
    std::string Texture;   // image name of the place
    std::string BaseName;  // image name cut before the first '_' or digit 0..8 (BaseNameOf)
    int Price = 0;         // money price of building it
    int Direction = 0;     // direction of this variant
    int ServiceDX = 0;     // where a car stands relative to the place's position
    int ServiceDY = 0;
    int SpriteWidth = 0;  // copied into places the build panel builds; nothing fills them
    int SpriteHeight = 0;
    std::string Label;      // spare text, empty
    int Extra = 0;          // copied into every place built from this entry and saved with it
    int HighlightStep = 0;  // hover animation of the build list
    int HighlightAlpha = 255;
    int ObjectOffsetX = 0;  // offset of the place's object image
    int ObjectOffsetY = 0;
    int BonusPrice1 = 0;  // bonus items of kind 1 / kind 2 that building it costs, 0 none
    int BonusPrice2 = 0;

    // The catalogue icon name of a texture: at most its first 255 characters, cut before the first
    // '_' or digit '0'..'8'. A '9' does not cut: the data set's catalogue icons are named after this rule.
    static std::string BaseNameOf(std::string_view texture);
};
