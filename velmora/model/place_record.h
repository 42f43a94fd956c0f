// A place standing in the station: type, image, position, direction, price, staff, state, installed
// upgrades and the hit outline by which it is found under the mouse.
#pragma once

#include <string>
#include <vector>

#include "app/stopwatch.h"

struct PlaceRecord {
    int Type = 0;         // place type; 100 and above: an overlay object imaged from GameData::OverTextures
    std::string Texture;  // image name
    int X = 0;
    int Y = 0;
    int Value = 0;     // creator's value; the station view makes the place clickable only above 0
    int Property = 1;  // usability: 2 = broken, not usable
    int Direction = 0;
    cStopwatch WorkTimer;  // restarted when a service starts at the place
    int Reserved = 0;      // saved and loaded with the place; no other use
    int ServiceDX = 0;     // car position relative to X, Y
    int ServiceDY = 0;
    int WorkValue = -1;   // value of the last service started at the place, -1 none
    int SpriteWidth = 0;  // size of the place image, measured by the station view
    int SpriteHeight = 0;
    int Extra = 0;        // the catalogue entry's Extra
    int Price = 0;        // price of the place's service
    int Personal = 1;     // staff count
    int BonusPrice1 = 0;  // the catalogue entry's bonus prices
    int BonusPrice2 = 0;
    int State = 0;  // state value of the script (values above 1 ask for repair)
    int ObjectOffsetX = 0;
    int ObjectOffsetY = 0;
    bool EditorMark = false;    // marked in the level editor
    int MatchingOnly = 0;       // 1: serves only cars whose need equals the place's type
    int Alpha = 255;            // drawing alpha
    std::vector<int> Upgrades;  // ids of the installed upgrades
    std::vector<int> OutlineX = std::vector<int>(kOutlineSlots);  // five-point hit outline (one slot spare)
    std::vector<int> OutlineY = std::vector<int>(kOutlineSlots);
    int OutlineCount = 0;  // 5 once the station view built the outline; 0: never found under the mouse

    static constexpr std::size_t kOutlineSlots = 6;
    static constexpr int kFirstOverlayType = 100;
    static constexpr int kBrokenProperty = 2;

    // A place of the station itself, not an overlay object.
    bool IsStationPlace() const { return Type < kFirstOverlayType; }
    bool IsBroken() const { return Property == kBrokenProperty; }
};
