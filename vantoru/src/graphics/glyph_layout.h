// The glyph layout rule of engine fonts: cells in reading order from the top-left corner, one
// pixel apart; a cell that would reach the right edge (with its gap) starts a new row one cell
// height and one pixel further down.
#pragma once

#include "fonts/rasteriser.h"

namespace graphics {

struct GlyphPlace {
    int x = 0;
    int y = 0;
};

class GlyphCursor {
public:
    explicit GlyphCursor(int width)
        : m_width(width)
    {
    }
    // Where the next cell goes; the cursor moves past it.
    GlyphPlace Place(fonts::CellSize cell)
    {
        if (m_x + cell.width + 1 > m_width) {
            m_x = 0;
            m_y += cell.height + 1;
        }
        GlyphPlace place {m_x, m_y};
        m_x += cell.width + 1;
        return place;
    }
    // Where a cell of the size would go, without moving.
    GlyphPlace Peek(fonts::CellSize cell) const
    {
        GlyphCursor copy = *this;
        return copy.Place(cell);
    }

private:
    int m_width;
    int m_x = 0;
    int m_y = 0;
};

}  // namespace graphics
