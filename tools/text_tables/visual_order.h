// Hebrew text as the game draws it: left to right exactly as stored. The sources keep Hebrew in
// reading order; these turn each line into the order of the characters on screen.
#pragma once

#include <string>
#include <string_view>

namespace texts {

// One line in visual order: the characters reversed, runs of Latin letters and digits (with the blanks
// and marks between them, "Corvale Ring", "10000", "3.5") kept in reading order, and brackets mirrored.
std::wstring VisualLine(std::wstring_view line);
// Every segment between the separators (and the separators themselves left in place) in visual order,
// so a text broken with '#' keeps its line order from top to bottom.
std::wstring VisualText(std::wstring_view text, std::wstring_view separators = L"#");

}  // namespace texts
