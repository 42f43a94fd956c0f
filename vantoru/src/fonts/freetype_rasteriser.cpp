/*
 * Renders characters with FreeType for the Rasteriser interface. Open loads the matched face at
 * the requested height and records ascent and line height; each Measure or Draw asks FaceFor which
 * face has the character, searching open faces and then the fallback finder, whose new faces are
 * appended and remembered per character. Draw renders the glyph to grey and merges it into the
 * caller's 8-bit image, clipped to the cell.
 */
#include "fonts/freetype_rasteriser.h"

#include <algorithm>

// The headers by their paths, not through ft2build.h's macros, so the layer check can read them.
#include <freetype/freetype.h>
#include <freetype/ftsynth.h>

namespace fonts {

class FreeTypeLibrary {
public:
    FreeTypeLibrary() = default;
    ~FreeTypeLibrary()
    {
        if (handle)
            FT_Done_FreeType(handle);
    }
    FreeTypeLibrary(const FreeTypeLibrary&) = delete;
    FreeTypeLibrary& operator=(const FreeTypeLibrary&) = delete;

    FT_Library handle = nullptr;
};

std::shared_ptr<FreeTypeLibrary> StartFreeType()
{
    auto library = std::make_shared<FreeTypeLibrary>();
    if (FT_Init_FreeType(&library->handle) != 0) {
        // Reset so the discarded object's destructor does not call FT_Done_FreeType after a failed
        // start.
        library->handle = nullptr;
        return nullptr;
    }
    return library;
}

namespace {

// Light hinting (vertical only) from FreeType's own hinter, never the font's bytecode or embedded
// bitmaps: the same pixels whatever the system's font settings.
constexpr FT_Int32 LoadFlags = FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP;
// The slant of a synthesised italic: x moves right by a fifth of the height above the baseline.
constexpr FT_Fixed ItalicShear = 0x3333;

// Rounds FreeType's 26.6 fixed-point value to the nearest pixel: 416, which is 6.5 px, gives (416
// + 32) >> 6 = 7.
int Pixels(FT_Pos value) { return static_cast<int>((value + 32) >> 6); }

}  // namespace

struct FreeTypeRasteriser::Face {
    FT_Face face = nullptr;
    bool embolden = false;
    ~Face()
    {
        if (face)
            FT_Done_Face(face);
    }
};

FreeTypeRasteriser::FreeTypeRasteriser(
    std::shared_ptr<FreeTypeLibrary> library, const FontRequest& request, FallbackFinder fallback)
    : m_library(std::move(library))
    , m_request(request)
    , m_fallback(std::move(fallback))
{
}

FreeTypeRasteriser::~FreeTypeRasteriser()
{
    m_faces.clear();  // before the library they were opened with
}

std::unique_ptr<FreeTypeRasteriser> FreeTypeRasteriser::Open(
    std::shared_ptr<FreeTypeLibrary> library, const FaceFile& file, const FontRequest& request, FallbackFinder fallback)
{
    // A height of 0 or less is refused before any face is opened.
    if (!library || !library->handle || request.pixelHeight <= 0)
        return nullptr;
    std::unique_ptr<FreeTypeRasteriser> rasteriser(
        new FreeTypeRasteriser(std::move(library), request, std::move(fallback)));
    auto face = std::make_unique<Face>();
    // Cleared on failure so the Face destructor does not free a face FreeType never gave.
    if (FT_New_Face(rasteriser->m_library->handle, file.path.c_str(), file.index, &face->face) != 0) {
        face->face = nullptr;
        return nullptr;
    }
    // Bitmap-only faces are refused, as is a size FreeType rejects; the unique_ptr frees the face.
    if (!FT_IS_SCALABLE(face->face) || FT_Set_Pixel_Sizes(face->face, 0, static_cast<FT_UInt>(request.pixelHeight)))
        return nullptr;
    const FT_Size_Metrics& metrics = face->face->size->metrics;
    rasteriser->m_ascent = Pixels(metrics.ascender);
    // FreeType's descender is negative, so negating it adds the depth below the baseline; the
    // height is at least 1.
    rasteriser->m_lineHeight = std::max(1, rasteriser->m_ascent + Pixels(-metrics.descender));
    // Marked tried so a fallback finder naming the matched file never opens it a second time.
    rasteriser->m_triedFiles[file.path + '#' + std::to_string(file.index)] = true;
    face->embolden = request.bold && !(face->face->style_flags & FT_STYLE_FLAG_BOLD);
    if (request.italic && !(face->face->style_flags & FT_STYLE_FLAG_ITALIC)) {
        FT_Matrix shear {0x10000, ItalicShear, 0, 0x10000};
        FT_Set_Transform(face->face, &shear, nullptr);
    }
    rasteriser->m_faces.push_back(std::move(face));
    return rasteriser;
}

FreeTypeRasteriser::Face& FreeTypeRasteriser::FaceFor(char32_t c, unsigned* glyph)
{
    Face& first = *m_faces.front();
    *glyph = FT_Get_Char_Index(first.face, c);
    // Control characters keep the first face's missing-glyph box rather than a search.
    if (*glyph != 0 || c < 32 || !m_fallback)
        return first;
    // A character seen before reuses its recorded face: index 0 after a failed search, which gives
    // the first face's missing glyph.
    auto known = m_faceOfCharacter.find(c);
    if (known != m_faceOfCharacter.end()) {
        *glyph = FT_Get_Char_Index(m_faces[known->second]->face, c);
        return *m_faces[known->second];
    }
    // Recorded as the first face before searching, so a failed search is not repeated for this
    // character.
    m_faceOfCharacter[c] = 0;
    // A face already open often has the neighbours of a character it supplied.
    for (std::size_t i = 1; i < m_faces.size(); ++i) {
        if (unsigned index = FT_Get_Char_Index(m_faces[i]->face, c)) {
            m_faceOfCharacter[c] = i;
            *glyph = index;
            return *m_faces[i];
        }
    }
    FaceFile file = m_fallback(c);
    const std::string key = file.path + '#' + std::to_string(file.index);
    // No file, or one already opened or tried, leaves the character on the first face.
    if (file.path.empty() || m_triedFiles.count(key))
        return first;
    // Marked before opening, so a file that fails or lacks the character is never tried again.
    m_triedFiles[key] = true;
    auto face = std::make_unique<Face>();
    if (FT_New_Face(m_library->handle, file.path.c_str(), file.index, &face->face) != 0) {
        face->face = nullptr;
        return first;
    }
    if (!FT_IS_SCALABLE(face->face)
        || FT_Set_Pixel_Sizes(face->face, 0, static_cast<FT_UInt>(m_request.pixelHeight)) != 0)
        return first;
    unsigned index = FT_Get_Char_Index(face->face, c);
    if (index == 0)
        return first;
    face->embolden = m_request.bold && !(face->face->style_flags & FT_STYLE_FLAG_BOLD);
    if (m_request.italic && !(face->face->style_flags & FT_STYLE_FLAG_ITALIC)) {
        FT_Matrix shear {0x10000, ItalicShear, 0, 0x10000};
        FT_Set_Transform(face->face, &shear, nullptr);
    }
    m_faces.push_back(std::move(face));
    m_faceOfCharacter[c] = m_faces.size() - 1;
    *glyph = index;
    return *m_faces.back();
}

bool FreeTypeRasteriser::Load(Face& face, unsigned glyph)
{
    if (FT_Load_Glyph(face.face, glyph, LoadFlags) != 0)
        return false;
    if (face.embolden)
        FT_GlyphSlot_Embolden(face.face->glyph);
    return true;
}

CellSize FreeTypeRasteriser::Measure(char32_t c)
{
    unsigned glyph = 0;
    Face& face = FaceFor(c, &glyph);
    // A failed load measures as zero width but still the full line height.
    if (!Load(face, glyph))
        return {0, m_lineHeight};
    return {std::max(0, Pixels(face.face->glyph->advance.x)), m_lineHeight};
}

void FreeTypeRasteriser::Draw(char32_t c, std::uint8_t* pixels, int pitch, int width, int height, int x, int y)
{
    unsigned glyph = 0;
    Face& face = FaceFor(c, &glyph);
    if (!pixels || !Load(face, glyph))
        return;
    FT_GlyphSlot slot = face.face->glyph;
    const int advance = std::max(0, Pixels(slot->advance.x));
    // Only 8-bit grey bitmaps are copied; any other result draws nothing.
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0 || slot->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY)
        return;
    const FT_Bitmap& bitmap = slot->bitmap;
    // The cell, cut to the image: a glyph never spills into its neighbours or the gaps between them.
    const int cellLeft = std::max(x, 0), cellTop = std::max(y, 0);
    const int cellRight = std::min(x + advance, width), cellBottom = std::min(y + m_lineHeight, height);
    // The bitmap's top row lies bitmap_top rows above the baseline, which is m_ascent rows below
    // the cell's top y.
    const int left = x + slot->bitmap_left, top = y + m_ascent - slot->bitmap_top;
    for (int row = 0; row < static_cast<int>(bitmap.rows); ++row) {
        const int py = top + row;
        if (py < cellTop || py >= cellBottom)
            continue;
        const unsigned char* in = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        std::uint8_t* out = pixels + static_cast<std::ptrdiff_t>(py) * pitch;
        for (int column = 0; column < static_cast<int>(bitmap.width); ++column) {
            const int px = left + column;
            // Taking the maximum merges overlapping coverage instead of overwriting what is
            // already there.
            if (px >= cellLeft && px < cellRight)
                out[px] = std::max(out[px], in[column]);
        }
    }
}

}  // namespace fonts
