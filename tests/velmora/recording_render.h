// A renderer for the game's headless tests: it makes textures that remember the bytes they were made
// from, and records the colour, texture and rectangles of every sprite drawn, every text with its colour
// and shadow, the text-shadow settings, lines, coloured triangles and the depth. Everything else is a no-op.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vantoru/picture.h"
#include "vantoru/render.h"
#include "vantoru/texture.h"

namespace testsupport {

// A texture's label as the sprites drawn with it record it: one copy shared by all of them, as the
// labels of shipped pictures run to hundreds of kilobytes and a frame draws dozens of sprites.
class TextureLabel {
public:
    // A default label holds no string and reads as empty.
    TextureLabel() = default;
    explicit TextureLabel(std::string text)
        : m_text(std::make_shared<const std::string>(std::move(text)))
    {
    }
    // A default label returns one static empty string, so the reference stays valid with no
    // allocation.
    const std::string& Text() const
    {
        static const std::string empty;
        return m_text ? *m_text : empty;
    }
    // Lets a label be compared with and printed as a plain string in test assertions.
    operator const std::string&() const { return Text(); }
    friend bool operator==(const TextureLabel& a, std::string_view b) { return a.Text() == b; }
    // Compares content, not the shared pointer, so labels made separately from the same bytes are
    // equal.
    friend bool operator==(const TextureLabel& a, const TextureLabel& b) { return a.Text() == b.Text(); }
    friend std::ostream& operator<<(std::ostream& out, const TextureLabel& label) { return out << label.Text(); }

private:
    std::shared_ptr<const std::string> m_text;
};

// A texture labelled with the content of the file it came from; it counts its deletion.
class RecordingTexture : public iTexture {
public:
    // deleted may be null; when set, the destructor appends the label there, so the vector must
    // outlive the texture.
    RecordingTexture(std::string label, std::vector<std::string>* deleted)
        : m_label(std::move(label))
        , m_deleted(deleted)
    {
    }
    ~RecordingTexture() override
    {
        if (m_deleted)
            m_deleted->push_back(m_label.Text());
    }
    const std::string& Label() const { return m_label.Text(); }
    const TextureLabel& SharedLabel() const { return m_label; }

    // Every texture reports 256x256 ARGB whatever its content; Lock gives no memory, so no pixels
    // can be written.
    int GetWidth() override { return 256; }
    int GetHeight() override { return 256; }
    D3DFORMAT GetFormat() override { return D3DFMT_A8R8G8B8; }
    bool IsPaletted() override { return false; }
    bool ReservedA(int) override { return false; }
    bool ReservedB(int) override { return false; }
    void* Lock(const RECT*, DWORD) override { return nullptr; }
    void Unlock() override { }
    int GetPitch() override { return 0; }
    int GetKind() override { return 257; }
    bool IsTiled() override { return false; }

private:
    TextureLabel m_label;
    std::vector<std::string>* m_deleted;
};

// Draw records copy the state set beforehand: SetColour, SetTexture and the shadow setters change
// the current values that later DrawSprite, DrawText, DrawTextShadow and DrawLines store. Textures
// it makes are heap objects labelled with their source bytes, and each logs its label into deleted
// when destroyed.
class RecordingRender : public iRender {
public:
    struct Sprite {
        TextureLabel page;  // label of the current texture, "" without one
        ArgbColour colour;
        std::optional<RECT> source;
        std::optional<RECT> destination;
        std::optional<FloatPoint> centre;
        float angle;
    };
    struct TextureLoad {
        std::string label;
        ArgbColour colour;  // the current colour while loading (the colour key)
    };
    struct Text {
        std::wstring text;
        iFont* font;
        int x;
        int y;
        ArgbColour colour;        // the current colour
        bool shadow;              // drawn with DrawTextShadow
        ArgbColour shadowColour;  // the shadow colour and offset in effect
        int shadowDX;
        int shadowDY;
    };

    std::vector<Sprite> sprites;
    std::vector<ArgbColour> colours;  // every SetColour in order
    std::vector<TextureLoad> loads;
    std::vector<std::string> deleted;  // labels of deleted textures
    std::vector<Text> texts;
    std::vector<std::array<Vertex2D, 2>> lines;      // every line of list-mode DrawLines
    std::vector<ArgbColour> lineColours;             // the current colour of each of them
    std::vector<ColouredVertex2D> triangles;         // the vertices of DrawColouredTriangles without indices
    std::vector<std::pair<int, int>> shadowOffsets;  // every SetTextShadowOffset in order
    std::vector<float> depths;                       // every SetDepth in order
    // Starts opaque white; Reset leaves it, the texture, the shadow settings, loads and deleted as
    // they are.
    ArgbColour colour = 0xFFFFFFFF;
    ArgbColour shadowColour = 0;
    int shadowDX = 0;
    int shadowDY = 0;
    iTexture* texture = nullptr;

    // Clears only the per-frame records, so textures loaded before and the current drawing state
    // survive between frames.
    void Reset()
    {
        sprites.clear();
        colours.clear();
        texts.clear();
        lines.clear();
        lineColours.clear();
        triangles.clear();
        shadowOffsets.clear();
        depths.clear();
    }

    // The label is the byte range copied into a string, zero bytes included; the colour logged is
    // the one current at the call.
    iTexture* LoadTextureFromMemory(const void* data, unsigned size, int, D3DPOOL, bool) override
    {
        std::string label(static_cast<const char*>(data), size);
        loads.push_back({label, colour});
        return new RecordingTexture(std::move(label), &deleted);
    }
    // A picture keeps its file's bytes, which become the texture's label when it is made.
    struct Picture : iPicture {
        std::string bytes;
        // Decoding always succeeds, as the bytes are only kept.
        bool Decode() override { return true; }
    };
    iPicture* ReadPicture(const void* data, unsigned size) override
    {
        auto* picture = new Picture;
        picture->bytes.assign(static_cast<const char*>(data), size);
        return picture;
    }
    // Casts picture to Picture without a check, so it must come from ReadPicture here; the colour
    // key passed in, not the current colour, is logged.
    iTexture* LoadTextureFromPicture(iPicture* picture, ArgbColour colourKey, D3DPOOL, bool) override
    {
        std::string label = static_cast<Picture*>(picture)->bytes;
        loads.push_back({label, colourKey});
        return new RecordingTexture(std::move(label), &deleted);
    }
    void SetColour(ArgbColour value) override
    {
        colour = value;
        colours.push_back(value);
    }
    void SetTexture(iTexture* value) override { texture = value; }
    void DrawSprite(const RECT* source, const RECT* destination, const FloatPoint* centre, float angle) override
    {
        // The cast assumes every texture set on this renderer was made by it; sharing the label
        // keeps one string for all sprites of a texture, and null rectangles or centre stay empty.
        Sprite sprite {texture ? static_cast<RecordingTexture*>(texture)->SharedLabel() : TextureLabel(), colour, {},
            {}, {}, angle};
        if (source)
            sprite.source = *source;
        if (destination)
            sprite.destination = *destination;
        if (centre)
            sprite.centre = *centre;
        sprites.push_back(std::move(sprite));
    }

    // File, blank and font creation all answer null, so code under test runs without those
    // resources.
    iTexture* LoadTexture(const wchar_t*) override { return nullptr; }
    iTexture* LoadTextureEx(const wchar_t*, D3DFORMAT, D3DPOOL, bool) override { return nullptr; }
    iTexture* CreateTexture(int, int) override { return nullptr; }
    iTexture* CreateTextureEx(int, int, D3DFORMAT, D3DPOOL) override { return nullptr; }
    iFont* CreateFont(const wchar_t*, int, int) override { return nullptr; }
    iFont* CreateFontEx(const wchar_t*, int, int, int, int) override { return nullptr; }
    iBitmapFont* LoadBitmapFontFromMemory(const void*, unsigned) override { return nullptr; }
    iBitmapFont* LoadBitmapFont(const wchar_t*) override { return nullptr; }
    void CreateRenderStates() override { }
    void ReleaseRenderStates() override { }
    void SetBlendMode(BlendMode) override { }
    void Reserved(int) override { }
    void SetCornerColours(const ArgbColour*) override { }
    void SetTextureFilter(TextureFilter) override { }
    void DrawBitmapText(iBitmapFont*, int, int, const wchar_t*) override { }
    // A null text is recorded as empty; the current colour and shadow settings are stored even for
    // unshadowed text, marked with shadow false.
    void DrawText(iFont* font, int x, int y, const wchar_t* text, float, int) override
    {
        texts.push_back({text ? text : L"", font, x, y, colour, false, shadowColour, shadowDX, shadowDY});
    }
    void DrawBitmapTextShadow(iBitmapFont*, int, int, const wchar_t*) override { }
    void DrawTextShadow(iFont* font, int x, int y, const wchar_t* text, float, int) override
    {
        texts.push_back({text ? text : L"", font, x, y, colour, true, shadowColour, shadowDX, shadowDY});
    }
    // Changes the colour later texts store; unlike offsets, colour changes are not logged.
    void SetTextShadowColour(ArgbColour value) override { shadowColour = value; }
    ArgbColour GetTextShadowColour() override { return shadowColour; }
    // Sets the offset later texts store and logs each call in order.
    void SetTextShadowOffset(int dx, int dy) override
    {
        shadowDX = dx;
        shadowDY = dy;
        shadowOffsets.emplace_back(dx, dy);
    }
    // Either pointer may be null and is then skipped.
    void GetTextShadowOffset(int* dx, int* dy) override
    {
        if (dx)
            *dx = shadowDX;
        if (dy)
            *dy = shadowDY;
    }
    void SetDepth(float layer) override { depths.push_back(layer); }
    // Only list mode is recorded, with count read as the number of lines: count 2 reads points[0]
    // to points[3] as two pairs. Strips and null points record nothing.
    void DrawLines(const Vertex2D* points, int count, bool strip) override
    {
        for (int i = 0; !strip && points && i < count; ++i) {
            lines.push_back({points[2 * i], points[2 * i + 1]});
            lineColours.push_back(colour);
        }
    }
    void DrawColouredLines(const ColouredVertex2D*, int, bool) override { }
    void DrawTriangles(const Vertex2D*, int, const WORD*, int) override { }
    // Only unindexed calls are recorded, count triangles giving 3 * count vertices; indexed or
    // null input records nothing.
    void DrawColouredTriangles(const ColouredVertex2D* points, int count, const WORD* indices, int) override
    {
        for (int i = 0; !indices && points && i < 3 * count; ++i)
            triangles.push_back(points[i]);
    }
    void DrawTexturedTriangles(const TexturedVertex2D*, int, const WORD*, int) override { }
    void DrawColouredTexturedTriangles(const ColouredTexturedVertex2D*, int, const WORD*, int) override { }
    // Primitive draws report failure and record nothing.
    bool DrawPrimitive(D3DPRIMITIVETYPE, const Vertex2D*, unsigned) override { return false; }
    bool DrawColouredPrimitive(D3DPRIMITIVETYPE, const ColouredVertex2D*, unsigned) override { return false; }
    bool DrawTexturedPrimitive(D3DPRIMITIVETYPE, const TexturedVertex2D*, unsigned) override { return false; }
    bool DrawColouredTexturedPrimitive(D3DPRIMITIVETYPE, const ColouredTexturedVertex2D*, unsigned) override
    {
        return false;
    }
    bool DrawIndexedPrimitive(D3DPRIMITIVETYPE, const Vertex2D*, unsigned, const WORD*) override { return false; }
    bool DrawColouredIndexedPrimitive(D3DPRIMITIVETYPE, const ColouredVertex2D*, unsigned, const WORD*) override
    {
        return false;
    }
    bool DrawTexturedIndexedPrimitive(D3DPRIMITIVETYPE, const TexturedVertex2D*, unsigned, const WORD*) override
    {
        return false;
    }
    bool DrawColouredTexturedIndexedPrimitive(
        D3DPRIMITIVETYPE, const ColouredTexturedVertex2D*, unsigned, const WORD*) override
    {
        return false;
    }
    iVideo* OpenVideo(const wchar_t*) override { return nullptr; }
    void ApplyBlendMode(int) override { }
};

}  // namespace testsupport
