// Lines put together from several texts (a name, a word and a number). Hebrew texts are stored and
// drawn in visual order, left to right as stored, so a Hebrew line of several pieces sets them from
// right to left: its first piece at the right end.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// Whether the language reads from right to left (its texts are stored in visual order).
bool RightToLeft(std::wstring_view language);
// The pieces in reading order, joined as the language draws them.
std::wstring ComposedLine(std::wstring_view language, std::initializer_list<std::wstring_view> pieces);
