// A loaded texture atlas: one engine texture per page and a case-insensitive map from image names and
// aliases to images, drawn part by part through the game's renderer (g_render).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/ui/page_descriptor.h"
#include "app/ui/picture_texture.h"
#include "vantoru/draw_types.h"

class CPageManager {
public:
    // Orders names the way _wcsicmp does, so lookups ignore case; looks up views without a copy.
    struct NoCaseLess {
        using is_transparent = void;
        bool operator()(std::wstring_view a, std::wstring_view b) const;
    };

    // One image drawn by name: where, how big (0 and 0: its own size) and in which colour (0 when it
    // is drawn in the renderer's colour).
    struct DrawnImage {
        const wchar_t* name;
        int x;
        int y;
        int width;
        int height;
        ArgbColour colour;
    };
    // Told of every image that any atlas draws, before its pages are touched, so that a headless run
    // sees names even without page images; an empty function removes it.
    using DrawObserver = std::function<void(const DrawnImage&)>;
    static void SetDrawObserver(DrawObserver observer);

    // Loads the folder's "descriptor.xml" and its pages into a cleared manager. False when the
    // descriptor is missing or invalid; a page that cannot be loaded leaves a null texture. While a
    // PictureDecoder::Ahead lives, a page's texture is made when the decoder gets to it or when it is
    // first used.
    bool Load(const wchar_t* folder);
    // Releases the pages (deleting textures nobody else holds), the names and the descriptor.
    void Clear();

    // Every part at (x + offset-x, y + offset-y) in the colour; width and height 0 and 0 draw whole
    // parts, otherwise a block of that size from each part's top-left corner, unscaled. The colour
    // stays set on the renderer.
    void Draw(const wchar_t* name, int x, int y, int width, int height, int red, int green, int blue, int alpha);
    // Like Draw with a packed colour.
    void DrawTinted(const wchar_t* name, int x, int y, int width, int height, ArgbColour colour);
    // Like Draw, each part turned by the angle about (x + offset-x + width / 2, y + offset-y + height / 2).
    void DrawRotated(const wchar_t* name, int x, int y, int width, int height, int red, int green, int blue, int alpha,
        float angleDegrees);
    // Each part's whole rectangle stretched into (x, y)-(x + width, y + height); offsets unused.
    void DrawStretched(
        const wchar_t* name, int x, int y, int width, int height, int red, int green, int blue, int alpha);
    // Each part's whole rectangle into the box from (x1, y1), scaled down along its shorter side so it
    // keeps its proportions; the renderer's colour is left as it is.
    void DrawFitted(const wchar_t* name, int x1, int y1, int x2, int y2);

    bool HasImage(const wchar_t* name) const;
    // The size of the image's last part; the outputs stay untouched for an unknown or empty image.
    void GetImageSize(const wchar_t* name, int& width, int& height) const;

    const cPageDescriptor& GetDescriptor() const { return m_descriptor; }
    // The page's texture, or null for a missing page or a bad index.
    iTexture* GetPage(int page) const;
    static ArgbColour MakeARGB(int alpha, int red, int green, int blue);

protected:
    // The image of that name or alias, or null.
    const cPageDescriptor::Image* Find(const wchar_t* name) const;
    // Find for drawing: also tells the draw observer of an image that is there.
    const cPageDescriptor::Image* FindForDrawing(
        const wchar_t* name, int x, int y, int width, int height, ArgbColour colour) const;
    // Sets the page's texture for drawing; false (nothing set) for a part past the pages.
    bool SetPageTexture(const cPageDescriptor::Part& part) const;

    std::map<std::wstring, int, NoCaseLess> m_names;
    // Made when first used if decoded ahead.
    mutable std::vector<PictureTexture> m_pages;
    cPageDescriptor m_descriptor;
};
