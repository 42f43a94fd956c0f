// Floor tiles and overlays: the images by id, and the tiles placed from them.
#pragma once

#include <string>

// Element of GameData::BodyTextures and GameData::OverTextures.
struct TextureEntry {
    int Id = 0;
    std::string Name;
};

// Element of GameData::Boden and GameData::SuperOvers.
struct TileRecord {
    int Id = 0;
    std::string Name;  // copied from the texture entry
    int X = 0;
    int Y = 0;
};
