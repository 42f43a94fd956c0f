// The briefing comics: every level's story pages and a last page with its task, laid out the same way
// in every language. A page is the comic frame with the mechanic in its lower left, his speech bubble
// above him and, on the task page, a picture of what the level is about.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace texts {

// The pictures the comic tables name: frame, bubble and level pictures from the "menu_task" atlas,
// the mechanic from "menu_mechanik" (names starting with "mechanik").
inline constexpr const wchar_t* kComicFrame = L"comic_frame.png";
inline constexpr const wchar_t* kComicBubble = L"comic_bubble_left.png";
inline constexpr const wchar_t* kMechanicTalking = L"mechanik_talk.png";
inline constexpr const wchar_t* kMechanicPointing = L"mechanik_point.png";
inline constexpr const wchar_t* kMechanicCheering = L"mechanik_thumb.png";

// Positions in pixels: the frame (900x600) on the 1024x768 screen, clear of the buttons at y 725;
// the rest from the frame's top left. The text box lies inside the bubble's body (380x160).
struct ComicLayout {
    int frameX = 62, frameY = 100;
    int mechanicX = 60, mechanicY = 300;
    int bubbleX = 200, bubbleY = 110;
    int textX = 220, textY = 135, textWidth = 340;
    int pictureX = 650, pictureY = 150;
};

// One level: its story pages in page order (the task page follows them) and the picture of its task
// page (none when empty).
struct ComicLevel {
    std::vector<std::wstring> story;
    std::wstring picture;
    std::wstring task;  // the task page's text; empty: "TASK", the game shows the level text
};

// The comic table of a campaign: header, then per level its story pages and its task page.
// The last level's task page shows the mechanic cheering; every other task page has him pointing.
std::wstring ComicTable(const std::map<int, ComicLevel>& levels, const ComicLayout& layout = {});

}  // namespace texts
