// The engine's font rasteriser: one face at one pixel size that measures and draws single
// characters as text cells (the advance width by the line height, the baseline at the ascent),
// white coverage on black. The glyph layout of GDI fonts only sees this interface, so it is tested
// with a fixed-advance rasteriser of its own.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace fonts {

struct CellSize {
    int width = 0;
    int height = 0;
};

class Rasteriser {
public:
    virtual ~Rasteriser() = default;
    // The cell of one character: its advance and the face's line height.
    virtual CellSize Measure(char32_t c) = 0;
    // Writes the character's coverage (0..255) into an 8-bit image at (x, y), top-left of its
    // cell; nothing is written outside the cell or the image.
    virtual void Draw(char32_t c, std::uint8_t* pixels, int pitch, int width, int height, int x, int y) = 0;
};

struct FontRequest {
    std::wstring face;
    int pixelHeight = 0;  // the em height in pixels
    bool bold = false;
    bool italic = false;
    bool fixedPitch = false;
};

// Finds faces by name and opens them at a size.
class FontSource {
public:
    virtual ~FontSource() = default;
    // Null when not even the fallback face can be opened.
    virtual std::unique_ptr<Rasteriser> Open(const FontRequest& request) = 0;
};

}  // namespace fonts
