// The briefing comics: every level's story pages and a last page with its task, laid out the same way
// in every language. Each page is the task panel as frame, the mechanic inside it and his speech box.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace texts {

// The pictures the comic tables name; the first three come from the "menu_mechanik" atlas.
inline constexpr const wchar_t* kComicFrame = L"menue_aufgabe.png";
inline constexpr const wchar_t* kMechanicTalking = L"mechanik_talk.png";
inline constexpr const wchar_t* kMechanicPointing = L"mechanik_point.png";
inline constexpr const wchar_t* kMechanicCheering = L"mechanik_cheer.png";

// Frame and boxes, in pixels: the frame on the 1024x768 screen, the rest from the frame's top left.
struct ComicLayout {
    int frameX = 212, frameY = 150;
    int pictureX = 24, pictureY = 40;
    int textX = 250, textY = 50, textWidth = 330;
};

// Story pages of one level in page order (the task page follows them).
using ComicStory = std::vector<std::wstring>;

// The comic table of a campaign: header, then per level its story pages and its task page.
// The last level's task page shows the mechanic cheering; every other task page has him pointing.
std::wstring ComicTable(const std::map<int, ComicStory>& levels, const ComicLayout& layout = {});

}  // namespace texts
