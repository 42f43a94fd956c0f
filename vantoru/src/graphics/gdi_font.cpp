/*
 * Draws text as textured sprites from glyphs rasterised out of a font source. CreateGlyphTexture
 * opens a rasteriser for the face, size and style, and renders one texture holding codes 32..255
 * followed by characters from the code page's block start. Other characters are rasterised on
 * demand onto extra pages, which Prepare uploads before text is measured or drawn. Draw stages six
 * vertices per glyph and passes them to the sprite batch in runs that share one texture. Until
 * CreateGlyphTexture succeeds, Find returns false for every character, so nothing is measured or
 * drawn.
 */
#include "graphics/gdi_font.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "graphics/graphics_device.h"
#include "graphics/sprite_vertex.h"

namespace graphics {
namespace {

constexpr int ScreenDpi = 96;
// Staged text vertices go to the batch once there are more than this many.
constexpr std::uint32_t StageLimit = 1012;
// Each glyph adds 6 vertices, and staging is flushed once the count passes 1012. The fullest case
// is 1008 + 6 = 1014, which fits this capacity exactly.
constexpr std::uint32_t StageCapacity = StageLimit + 2;
// An extra page starts at least this high.
constexpr UINT SmallestPage = 16;

// a × b / c rounded half away from zero, as the platform's MulDiv.
int MulDiv(int a, int b, int c)
{
    // For example, 12 points at 96 dpi gives (1152 + 36) / 72 = 16, and 10 points gives (960 + 36)
    // / 72 = 13.
    const long long product = static_cast<long long>(a) * b;
    const long long half = std::llabs(static_cast<long long>(c)) / 2;
    return static_cast<int>((product >= 0 ? product + half : product - half) / c);
}

UINT PowerOfTwoAtLeast(UINT value)
{
    UINT result = 1;
    // The result stops at 0x80000000. For example, 17 gives 32, and 0 gives 1.
    while (result < value && result < 0x80000000u)
        result <<= 1;
    return result;
}

std::uint16_t Texel(std::uint8_t coverage)
{
    // The top four bits of the coverage become the alpha, on white. For example, coverage 200
    // (0xC8) gives 0xCFFF, and any coverage below 16 gives 0.
    const auto n = static_cast<std::uint16_t>(coverage >> 4);
    return n == 0 ? 0 : static_cast<std::uint16_t>((n << 12) | 0x0FFF);
}

}  // namespace

char32_t GdiFont::BlockStartOf(int codePage)
{
    // Each pair of code pages selects a 256-aligned block start; for example, 1251 selects 0x0400.
    // Any other page selects 0, so its block repeats codes 0..255.
    switch (codePage) {
    case 737:
    case 1253: return 0x0300;
    case 852:
    case 1250: return 0x0100;
    case 866:
    case 1251: return 0x0400;
    default: return 0x0000;
    }
}

// The face name is cut to MaxFaceName characters; a null face becomes empty.
GdiFont::GdiFont(GraphicsDevice* graphics, const float* depth, fonts::FontSource* source, const wchar_t* face,
    int points, int style, int codePage, int fixedPitch)
    : m_graphics(graphics)
    , m_depth(depth)
    , m_source(source)
    , m_face(face ? std::wstring(face).substr(0, MaxFaceName) : std::wstring())
    , m_points(points)
    , m_style(style)
    , m_codePage(codePage)
    , m_fixedPitch(fixedPitch)
    , m_blockStart(BlockStartOf(codePage))
{
}

GdiFont::~GdiFont() { ReleaseTextures(); }

void GdiFont::ReleaseTextures()
{
    if (m_texture)
        m_texture->Release();
    m_texture = nullptr;
    for (Page& page : m_pages) {
        if (page.texture)
            page.texture->Release();
        page.texture = nullptr;
    }
}

// Creates the texture when none is passed in, leaving it null if creation fails. It then converts
// each row of coverage into texels at the locked pitch. The coverage rows are packed at exactly
// width bytes.
HRESULT GdiFont::Upload(d3d::Texture*& texture, UINT width, UINT height, const std::uint8_t* coverage)
{
    d3d::Device* device = m_graphics ? m_graphics->Device() : nullptr;
    if (!device)
        return D3DERR_INVALIDCALL;
    if (!texture) {
        HRESULT result = device->CreateTexture(width, height, 1, 0, D3DFMT_A4R4G4B4, D3DPOOL_MANAGED, &texture);
        if (FAILED(result)) {
            texture = nullptr;
            return result;
        }
    }
    D3DLOCKED_RECT locked;
    HRESULT result = texture->LockRect(0, &locked, nullptr, 0);
    if (FAILED(result))
        return result;
    for (UINT y = 0; y < height; ++y) {
        auto* out = reinterpret_cast<std::uint16_t*>(static_cast<BYTE*>(locked.pBits) + y * locked.Pitch);
        const std::uint8_t* in = coverage + static_cast<std::size_t>(y) * width;
        for (UINT x = 0; x < width; ++x)
            out[x] = Texel(in[x]);
    }
    texture->UnlockRect(0);
    return S_OK;
}

HRESULT GdiFont::CreateGlyphTexture()
{
    if (!m_graphics || !m_graphics->Device())
        return D3DERR_INVALIDCALL;
    ReleaseTextures();
    m_pages.clear();
    m_extras.clear();
    m_failed.clear();

    const D3DCAPS8& caps = m_graphics->Caps();
    // The texture side depends on the size in points. 12 points gives 512x256, 24 points gives
    // 1024x512, and 48 points gives 2048x1024. If the device's maximum texture width is smaller,
    // both sides take that maximum and m_fontScale shrinks to match; for example, a 1024 maximum
    // against 2048 gives 0.5 and 1024x1024.
    const UINT side = m_points < 15 ? 256 : m_points <= 40 ? 512 : 1024;
    m_width = 2 * side;
    m_height = side;
    m_fontScale = 1.0f;
    if (caps.MaxTextureWidth < 2 * side) {
        m_fontScale = static_cast<float>(caps.MaxTextureWidth) / static_cast<float>(2 * side);
        m_width = m_height = caps.MaxTextureWidth;
    }
    if (m_width == 0)
        return D3DERR_INVALIDCALL;

    // A size beyond the texture could never be laid out, and would only cost time and memory.
    const int dpi = static_cast<int>(std::floor(static_cast<float>(ScreenDpi) * m_fontScale));
    // For example, 12 points at scale 1 gives 96 dpi and 16 pixels. At scale 0.5 it gives 48 dpi
    // and 8 pixels.
    m_pixelHeight = std::clamp(MulDiv(m_points, dpi, 72), 1, static_cast<int>(m_height));
    fonts::FontRequest request;
    request.face = m_face;
    request.pixelHeight = m_pixelHeight;
    request.bold = (m_style & 1) != 0;
    request.italic = (m_style & 2) != 0;
    request.fixedPitch = m_fixedPitch != 0;
    m_rasteriser = m_source ? m_source->Open(request) : nullptr;
    if (!m_rasteriser)
        return D3DERR_NOTAVAILABLE;

    // Lay the two blocks out first, so the texture can grow to hold them.
    fonts::CellSize cells[BlockGlyphs];
    GlyphPlace places[BlockGlyphs];
    GlyphCursor cursor(static_cast<int>(m_width));
    int bottom = 0;
    // Indices 0..223 are codes 32..255; index 224 onward is m_blockStart + 0, + 1, and so on.
    auto character = [this](int i) { return i < 224 ? static_cast<char32_t>(32 + i) : m_blockStart + (i - 224); };
    for (int i = 0; i < BlockGlyphs; ++i) {
        cells[i] = m_rasteriser->Measure(character(i));
        places[i] = cursor.Place(cells[i]);
        bottom = std::max(bottom, places[i].y + cells[i].height);
    }
    // The limit never falls below the current height, even when the reported maximum is smaller.
    const UINT maxHeight = std::max<UINT>(caps.MaxTextureHeight, m_height);
    // The height doubles while the laid-out glyphs reach past it. Glyphs still below it once the
    // limit is reached are not drawn, because the rasteriser writes only inside the image.
    while (static_cast<UINT>(bottom) > m_height && m_height * 2 <= maxHeight)
        m_height *= 2;

    std::vector<std::uint8_t> coverage(static_cast<std::size_t>(m_width) * m_height, 0);
    const auto width = static_cast<float>(m_width), height = static_cast<float>(m_height);
    for (int i = 0; i < BlockGlyphs; ++i) {
        const GlyphPlace& p = places[i];
        m_rasteriser->Draw(character(i), coverage.data(), static_cast<int>(m_width), static_cast<int>(m_width),
            static_cast<int>(m_height), p.x, p.y);
        // Entries are texture coordinates in 0..1, so they stay valid whatever the final texture
        // height.
        m_entries[i] = {static_cast<float>(p.x) / width, static_cast<float>(p.y) / height,
            static_cast<float>(p.x + cells[i].width) / width, static_cast<float>(p.y + cells[i].height) / height};
    }
    return Upload(m_texture, m_width, m_height, coverage.data());
}

// Returns a cached glyph when there is one. Characters that failed before are remembered in
// m_failed, so they are not measured again.
const GdiFont::ExtraGlyph* GdiFont::Extra(char32_t c)
{
    auto known = m_extras.find(c);
    if (known != m_extras.end())
        return &known->second;
    if (!m_rasteriser || !m_texture || m_failed.count(c))
        return nullptr;
    const fonts::CellSize cell = m_rasteriser->Measure(c);
    const UINT maxHeight = std::max<UINT>(m_graphics->Caps().MaxTextureHeight, m_height);
    // The cell plus one pixel must fit the page width and the largest allowed height.
    if (cell.width < 0 || cell.height <= 0 || static_cast<UINT>(cell.width) + 1 > m_width
        || static_cast<UINT>(cell.height) + 1 > maxHeight) {
        m_failed[c] = true;
        return nullptr;
    }

    // The last page takes the glyph if it fits or can grow to fit; otherwise a new page starts.
    Page* page = m_pages.empty() ? nullptr : &m_pages.back();
    if (page) {
        // Peek gives the position the glyph would take without moving the cursor.
        const auto needed = static_cast<UINT>(page->cursor.Peek(cell).y + cell.height);
        if (needed > page->height) {
            // For example, a needed height of 40 grows the page to 64.
            const UINT grown = PowerOfTwoAtLeast(needed);
            if (grown <= maxHeight) {
                // Rows are added at the bottom at the same width, so glyphs already placed keep
                // their positions.
                page->coverage.resize(static_cast<std::size_t>(page->width) * grown, 0);
                page->height = grown;
                if (page->texture)
                    page->texture->Release();  // queued draws keep their own reference
                // With the texture gone, the next UploadPages creates a new one at the new height,
                // because this page is marked dirty below.
                page->texture = nullptr;
            } else {
                page = nullptr;
            }
        }
    }
    if (!page) {
        Page fresh;
        fresh.width = m_width;
        // For example, a cell 20 high gives 2 * 21 = 42, rounded up to 64. A cell 5 high gets the
        // 16-high minimum.
        fresh.height = std::min(maxHeight, PowerOfTwoAtLeast(std::max<UINT>(SmallestPage, 2 * (cell.height + 1))));
        fresh.cursor = GlyphCursor(static_cast<int>(m_width));
        fresh.coverage.assign(static_cast<std::size_t>(fresh.width) * fresh.height, 0);
        m_pages.push_back(std::move(fresh));
        page = &m_pages.back();
    }
    const GlyphPlace place = page->cursor.Place(cell);
    m_rasteriser->Draw(c, page->coverage.data(), static_cast<int>(page->width), static_cast<int>(page->width),
        static_cast<int>(page->height), place.x, place.y);
    page->dirty = true;
    ExtraGlyph& glyph = m_extras[c];
    // The glyph is always on the last page, whether it was grown or newly added.
    glyph = {m_pages.size() - 1, place.x, place.y, cell.width, cell.height};
    return &glyph;
}

void GdiFont::UploadPages()
{
    for (Page& page : m_pages) {
        if (!page.dirty)
            continue;
        // The dirty flag is cleared before the upload, so a failed page is not retried until
        // another glyph lands on it. Its glyphs then fail in Find.
        page.dirty = false;
        if (FAILED(Upload(page.texture, page.width, page.height, page.coverage.data())) && page.texture) {
            page.texture->Release();
            page.texture = nullptr;
        }
    }
}

// Codes below 256 are always in the blocks; Find rejects those below 32 before using this test.
bool GdiFont::InBlocks(char32_t c) const { return c <= 255 || (c >= m_blockStart && c - m_blockStart < 256); }

void GdiFont::Prepare(const wchar_t* text)
{
    // Rasterises every missing character of the text first, so each dirty page is uploaded once,
    // before any call to Find.
    for (const wchar_t* at = text; *at; ++at) {
        const auto c = static_cast<char32_t>(*at);
        if (c >= 32 && !InBlocks(c))
            Extra(c);
    }
    UploadPages();
}

bool GdiFont::Find(char32_t c, Glyph* glyph)
{
    if (c < 32)
        return false;
    if (InBlocks(c)) {
        glyph->texture = m_texture;
        // Latin codes use c - 32; for example, 'A' (65) gives 33. Block characters use (c % 256) +
        // 224; for example, with a block start of 0x0400, 0x0410 gives 240, the same index
        // character() gave it.
        glyph->entry = m_entries[c <= 255 ? c - 32 : (c % 256) + 224];
        glyph->width = static_cast<float>(m_width);
        glyph->height = static_cast<float>(m_height);
        return m_texture != nullptr;
    }
    const ExtraGlyph* extra = Extra(c);
    if (!extra)
        return false;
    const Page& page = m_pages[extra->page];
    glyph->texture = page.texture;
    glyph->width = static_cast<float>(page.width);
    glyph->height = static_cast<float>(page.height);
    glyph->entry = {static_cast<float>(extra->x) / glyph->width, static_cast<float>(extra->y) / glyph->height,
        static_cast<float>(extra->x + extra->width) / glyph->width,
        static_cast<float>(extra->y + extra->height) / glyph->height};
    return page.texture != nullptr;
}

void GdiFont::GetTextExtent(const wchar_t* text, int size[2])
{
    if (!text || !size)
        return;
    Prepare(text);
    // The line height is the texel height of entry 0, the space character's cell.
    const float lineHeight = (m_entries[0].bottom - m_entries[0].top) * static_cast<float>(m_height);
    float width = 0.0f, height = lineHeight, line = 0.0f;
    for (const wchar_t* at = text; *at; ++at) {
        const auto c = static_cast<char32_t>(*at);
        if (c == '\n') {
            height += lineHeight;
            line = 0.0f;
            continue;
        }
        Glyph glyph;
        // Characters without a glyph add no width.
        if (!Find(c, &glyph))
            continue;
        line += (glyph.entry.right - glyph.entry.left) * glyph.width;
        width = std::max(width, line);
    }
    size[0] = static_cast<int>(width);
    size[1] = static_cast<int>(height);
}

void GdiFont::Draw(int x, int y, float scale, const ArgbColour colours[4], const wchar_t* text, int)
{
    if (!m_graphics || !m_graphics->Device() || !colours || !text)
        return;
    Prepare(text);
    SpriteBatch& batch = m_graphics->Batch();
    const float z = m_depth ? *m_depth : 0.0f;
    const float lineHeight = (m_entries[0].bottom - m_entries[0].top) * static_cast<float>(m_height);
    float penX = static_cast<float>(x), penY = static_cast<float>(y);

    SpriteVertex staged[StageCapacity];
    std::uint32_t count = 0;
    d3d::Texture* stagedTexture = nullptr;
    // Sends the staged vertices as a triangle list with the texture they share, then empties the
    // stage.
    auto append = [&] {
        if (count)
            batch.AppendDraw(staged, count, D3DPT_TRIANGLELIST, count / 3, stagedTexture);
        count = 0;
    };
    for (const wchar_t* at = text; *at; ++at) {
        const auto c = static_cast<char32_t>(*at);
        if (c == '\n') {
            penX = static_cast<float>(x);
            penY += lineHeight * scale;
            continue;
        }
        Glyph glyph;
        if (!Find(c, &glyph))
            continue;
        // A change of texture flushes the stage, so every batch draw uses a single texture.
        if (glyph.texture != stagedTexture) {
            append();
            stagedTexture = glyph.texture;
        }
        const Entry& e = glyph.entry;
        // Dividing by m_fontScale returns a glyph to its unscaled size; for example, at 0.5 a
        // glyph 8 texels wide draws 16 pixels wide before scale is applied.
        const float w = (e.right - e.left) * glyph.width / m_fontScale * scale;
        const float h = (e.bottom - e.top) * glyph.height / m_fontScale * scale;
        // The half-pixel shift lines texel centres up with pixel centres under Direct3D's
        // rasterisation rules.
        const float left = penX - 0.5f, right = penX + w - 0.5f, top = penY - 0.5f, bottom = penY + h - 0.5f;
        const SpriteVertex bottomLeft {left, bottom, z, 1.0f, colours[0], e.left, e.bottom};
        const SpriteVertex topLeft {left, top, z, 1.0f, colours[1], e.left, e.top};
        const SpriteVertex topRight {right, top, z, 1.0f, colours[2], e.right, e.top};
        const SpriteVertex bottomRight {right, bottom, z, 1.0f, colours[3], e.right, e.bottom};
        // Two triangles make the quad: bottom-left, top-left, bottom-right, then top-right,
        // bottom-right, top-left.
        staged[count++] = bottomLeft;
        staged[count++] = topLeft;
        staged[count++] = bottomRight;
        staged[count++] = topRight;
        staged[count++] = bottomRight;
        staged[count++] = topLeft;
        penX += w;
        if (count > StageLimit)
            append();
    }
    // Flushes whatever glyphs remain after the last character.
    append();
}

}  // namespace graphics
