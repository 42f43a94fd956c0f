/*
 * Joins text pieces, reversed for Hebrew: the pieces name, " ", number become number, " ", name.
 */
#include "app/ui/composed_line.h"

#include <vector>

bool RightToLeft(std::wstring_view language) { return language == L"heb"; }

std::wstring ComposedLine(std::wstring_view language, std::initializer_list<std::wstring_view> pieces)
{
    std::vector<std::wstring_view> order(pieces);
    if (RightToLeft(language))
        order.assign(std::rbegin(pieces), std::rend(pieces));
    std::wstring line;
    for (std::wstring_view piece : order)
        line += piece;
    return line;
}
