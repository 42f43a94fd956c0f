// Font sources for the font tests: the system's fonts with the data set's font configuration
// (pinned faces), and a fixed-advance rasteriser whose cells are filled solid.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "fonts/rasteriser.h"
#include "fonts/system_fonts.h"

namespace vantoru_test {

// The data set's fonts.conf over the installed fonts (DejaVu, Comic Neue, WenQuanYi Micro Hei).
inline fonts::FontSource& PinnedFonts()
{
    static std::unique_ptr<fonts::FontSource> source
        = fonts::MakeSystemFontSource(VANTORU_TEST_FONT_FOLDER "/fonts.conf", VANTORU_TEST_FONT_FOLDER);
    return *source;
}

// Cells of a fixed advance (wider for characters above 255) and height, covered solid.
class FixedRasteriser : public fonts::Rasteriser {
public:
    FixedRasteriser(int advance, int height)
        : m_advance(advance)
        , m_height(height)
    {
    }
    fonts::CellSize Measure(char32_t c) override { return {c > 255 ? 2 * m_advance : m_advance, m_height}; }
    void Draw(char32_t c, std::uint8_t* pixels, int pitch, int width, int height, int x, int y) override
    {
        const fonts::CellSize cell = Measure(c);
        for (int row = y; row < y + cell.height && row < height; ++row)
            for (int column = x; column < x + cell.width && column < width; ++column)
                pixels[row * pitch + column] = 255;
    }

private:
    int m_advance;
    int m_height;
};

class FixedSource : public fonts::FontSource {
public:
    int advance = 7;
    fonts::FontRequest lastRequest;
    std::unique_ptr<fonts::Rasteriser> Open(const fonts::FontRequest& request) override
    {
        lastRequest = request;
        return std::make_unique<FixedRasteriser>(advance, request.pixelHeight + 3);
    }
};

}  // namespace vantoru_test
