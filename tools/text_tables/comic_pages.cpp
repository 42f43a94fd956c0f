/*
 * Turns each level's comic pages into rows of a semicolon-separated table. Each page has five
 * rows, or four without a picture; the value column is always 0, and only the text row carries a
 * width.
 */
#include "comic_pages.h"

namespace texts {

namespace {

void AddRow(
    std::wstring& table, int level, int page, int x, int y, int width, const wchar_t* kind, const std::wstring& content)
{
    table += std::to_wstring(level) + L';' + std::to_wstring(page) + L";0;" + std::to_wstring(x) + L';'
        + std::to_wstring(y) + L';' + std::to_wstring(width) + L';' + kind + L';' + content + L'\n';
}

}  // namespace

std::wstring ComicTable(const std::map<int, ComicLevel>& levels, const ComicLayout& layout)
{
    std::wstring table = L"level;page;value;x;y;width;kind;content\n";
    // The map is ordered, so its last key is the highest level: keys 1, 2 and 5 make level 5's
    // task page the cheering one.
    const int lastLevel = levels.empty() ? 0 : levels.rbegin()->first;
    for (const auto& [level, comic] : levels) {
        // Pages restart at 1 for each level, and addPage advances the count after each page.
        int page = 1;
        auto addPage
            = [&, level = level](const wchar_t* mechanic, const std::wstring& text, const std::wstring& picture) {
                  AddRow(table, level, page, layout.frameX, layout.frameY, 0, L"f", kComicFrame);
                  AddRow(table, level, page, layout.mechanicX, layout.mechanicY, 0, L"p", mechanic);
                  AddRow(table, level, page, layout.bubbleX, layout.bubbleY, 0, L"p", kComicBubble);
                  if (!picture.empty())
                      AddRow(table, level, page, layout.pictureX, layout.pictureY, 0, L"p", picture);
                  AddRow(table, level, page, layout.textX, layout.textY, layout.textWidth, L"t", text);
                  ++page;
              };
        for (const std::wstring& text : comic.story)
            addPage(kMechanicTalking, text, {});
        addPage(level == lastLevel ? kMechanicCheering : kMechanicPointing, comic.task.empty() ? L"TASK" : comic.task,
            comic.picture);
    }
    return table;
}

}  // namespace texts
