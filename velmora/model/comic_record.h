// A briefing box: one row of the level's comic table.
#pragma once

#include <string>

struct ComicRecord {
    int Value = 0;  // column 2; the briefing does not use it
    int Page = 0;   // column 1: the briefing page the box belongs to
    int X = 0;      // columns 3, 4 and 5
    int Y = 0;
    int Width = 0;
    std::wstring Kind;     // column 6: "f" a frame picture, "t" a text box, anything else a picture
    std::wstring Content;  // column 7: image name or text
};
