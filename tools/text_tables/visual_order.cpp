/*
 * Turns lines stored in Hebrew reading order into the left-to-right order of the screen.
 * VisualText cuts the text at the separators and hands each segment to VisualLine, which gathers
 * items (one mirrored character each, or a whole left-to-right run) and joins them in reverse.
 */
#include "visual_order.h"

#include <vector>

namespace texts {

namespace {

bool IsHebrew(wchar_t c) { return c >= 0x0590 && c <= 0x05FF; }

// Characters that run left to right inside a right-to-left line.
bool IsLeftToRight(wchar_t c)
{
    // Latin letters and digits plus U+00C0..U+024F, leaving out the multiplication and division
    // signs that sit inside that range.
    return (c >= L'0' && c <= L'9') || (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z')
        || (c >= 0x00C0 && c <= 0x024F && c != 0x00D7 && c != 0x00F7);
}

wchar_t Mirrored(wchar_t c)
{
    switch (c) {
    case L'(': return L')';
    case L')': return L'(';
    case L'[': return L']';
    case L']': return L'[';
    case L'<': return L'>';
    case L'>': return L'<';
    case L'{': return L'}';
    case L'}': return L'{';
    default: return c;
    }
}

}  // namespace

std::wstring VisualLine(std::wstring_view line)
{
    // Items in reading order: a left-to-right run whole, everything else one character each.
    std::vector<std::wstring> items;
    std::size_t i = 0;
    while (i < line.size()) {
        if (!IsLeftToRight(line[i])) {
            items.emplace_back(1, Mirrored(line[i]));
            ++i;
            continue;
        }
        // A run starts at a left-to-right character and reaches over anything up to the next
        // Hebrew letter, but is cut back to its last left-to-right character. With "אב 3.5 ג" the
        // items are א, ב, blank, "3.5", blank, ג, which reversed give ג, blank, "3.5", blank, ב,
        // א.
        std::size_t end = i + 1;
        std::size_t lastStrong = i;
        while (end < line.size() && !IsHebrew(line[end])) {
            if (IsLeftToRight(line[end]))
                lastStrong = end;
            ++end;
        }
        items.emplace_back(line.substr(i, lastStrong + 1 - i));
        i = lastStrong + 1;
    }
    std::wstring visual;
    visual.reserve(line.size());
    for (auto item = items.rbegin(); item != items.rend(); ++item)
        visual += *item;
    return visual;
}

std::wstring VisualText(std::wstring_view text, std::wstring_view separators)
{
    std::wstring visual;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find_first_of(separators, start);
        // At the last segment end is npos and is passed as the length, which takes the rest of the
        // text; an empty text gives an empty result.
        visual += VisualLine(text.substr(start, end == std::wstring_view::npos ? end : end - start));
        if (end == std::wstring_view::npos)
            break;
        visual += text[end];
        start = end + 1;
    }
    return visual;
}

}  // namespace texts
