// Foundations (building plots): the images by id and direction, and the placed plots.
#pragma once

#include <string>

struct FundamentType {
    int Id = 0;
    std::string Texture;
    int Direction = 0;
};

struct FundamentRecord {
    int Id = 0;
    std::string Texture;  // image of the matching FundamentType, or "xxxxxxx" when none matches
    int X = 0;
    int Y = 0;
    int Direction = 0;
    int Value = 0;  // script value; the station view and build panel keep the kind of the place on it, -1 free
    int Width = 0;  // size of the "_on.png" image, measured by the station view
    int Height = 0;
};
