// The 2D renderer and resource factory: the drawing state (colour, corner colours, texture, depth,
// blend mode, text shadow), the twelve blend modes, and the sprite, text and primitive drawing.
// One object per process, handed out by InitEngine; it has no destructor slot.
#pragma once

#include "plat/win_types.h"
#include "vantoru/d3d_types.h"
#include "vantoru/draw_types.h"
#include "vantoru/export.h"

class iTexture;
class iPicture;
class iFont;
class iBitmapFont;
class iVideo;

class VANTOR_API iRender {
public:
    virtual iTexture* LoadTexture(const wchar_t* path) = 0;
    virtual iTexture* LoadTextureEx(const wchar_t* path, D3DFORMAT format, D3DPOOL pool, bool preload) = 0;
    // An image file held in memory, in the image's own format; the third argument is ignored.
    virtual iTexture* LoadTextureFromMemory(const void* data, unsigned size, int reserved, D3DPOOL pool, bool preload)
        = 0;
    virtual iTexture* CreateTexture(int width, int height) = 0;
    virtual iTexture* CreateTextureEx(int width, int height, D3DFORMAT format, D3DPOOL pool) = 0;
    virtual iFont* CreateFont(const wchar_t* face, int points, int style) = 0;
    virtual iFont* CreateFontEx(const wchar_t* face, int points, int style, int codePage, int pitchFlag) = 0;
    virtual iBitmapFont* LoadBitmapFontFromMemory(const void* data, unsigned size) = 0;
    virtual iBitmapFont* LoadBitmapFont(const wchar_t* path) = 0;
    // Records the twelve blend modes on the device; needed after every device creation or mode change.
    virtual void CreateRenderStates() = 0;
    virtual void ReleaseRenderStates() = 0;
    // Takes effect in drawing order.
    virtual void SetBlendMode(BlendMode mode) = 0;
    virtual void Reserved(int) = 0;
    virtual void SetColour(ArgbColour colour) = 0;
    // Four colours (top-left, top-right, bottom-right, bottom-left) read at each later draw, or null.
    virtual void SetCornerColours(const ArgbColour* four) = 0;
    virtual void SetTexture(iTexture* texture) = 0;
    virtual void DrawSprite(const RECT* source, const RECT* destination, const FloatPoint* centre, float angleDegrees)
        = 0;
    // Stage 0 sampling, set on the device at once.
    virtual void SetTextureFilter(TextureFilter filter) = 0;
    virtual void DrawBitmapText(iBitmapFont* font, int x, int y, const wchar_t* text) = 0;
    virtual void DrawText(iFont* font, int x, int y, const wchar_t* text, float scale, int flags) = 0;
    // The shadow in the shadow colour at the shadow offset, then the text.
    virtual void DrawBitmapTextShadow(iBitmapFont* font, int x, int y, const wchar_t* text) = 0;
    virtual void DrawTextShadow(iFont* font, int x, int y, const wchar_t* text, float scale, int flags) = 0;
    virtual void SetTextShadowColour(ArgbColour colour) = 0;
    virtual ArgbColour GetTextShadowColour() = 0;
    virtual void SetTextShadowOffset(int dx, int dy) = 0;
    virtual void GetTextShadowOffset(int* dx, int* dy) = 0;
    // Layer 1..10; a higher layer hides a later sprite at a lower one.
    virtual void SetDepth(float layer) = 0;
    virtual void DrawLines(const Vertex2D* points, int lines, bool strip) = 0;
    virtual void DrawColouredLines(const ColouredVertex2D* points, int lines, bool strip) = 0;
    virtual void DrawTriangles(const Vertex2D* points, int triangles, const WORD* indices, int vertexCount) = 0;
    virtual void DrawColouredTriangles(
        const ColouredVertex2D* points, int triangles, const WORD* indices, int vertexCount)
        = 0;
    virtual void DrawTexturedTriangles(
        const TexturedVertex2D* points, int triangles, const WORD* indices, int vertexCount)
        = 0;
    virtual void DrawColouredTexturedTriangles(
        const ColouredTexturedVertex2D* points, int triangles, const WORD* indices, int vertexCount)
        = 0;
    virtual bool DrawPrimitive(D3DPRIMITIVETYPE type, const Vertex2D* points, unsigned count) = 0;
    virtual bool DrawColouredPrimitive(D3DPRIMITIVETYPE type, const ColouredVertex2D* points, unsigned count) = 0;
    virtual bool DrawTexturedPrimitive(D3DPRIMITIVETYPE type, const TexturedVertex2D* points, unsigned count) = 0;
    virtual bool DrawColouredTexturedPrimitive(
        D3DPRIMITIVETYPE type, const ColouredTexturedVertex2D* points, unsigned count)
        = 0;
    virtual bool DrawIndexedPrimitive(
        D3DPRIMITIVETYPE type, const Vertex2D* points, unsigned count, const WORD* indices)
        = 0;
    virtual bool DrawColouredIndexedPrimitive(
        D3DPRIMITIVETYPE type, const ColouredVertex2D* points, unsigned count, const WORD* indices)
        = 0;
    virtual bool DrawTexturedIndexedPrimitive(
        D3DPRIMITIVETYPE type, const TexturedVertex2D* points, unsigned count, const WORD* indices)
        = 0;
    virtual bool DrawColouredTexturedIndexedPrimitive(
        D3DPRIMITIVETYPE type, const ColouredTexturedVertex2D* points, unsigned count, const WORD* indices)
        = 0;
    virtual iVideo* OpenVideo(const wchar_t* path) = 0;
    // Applies the mode's state block to the device now.
    virtual void ApplyBlendMode(int mode) = 0;
    // An image file held in memory, its bytes copied and its size read, for LoadTextureFromPicture; its pixels
    // are decoded by iPicture::Decode. Null when the bytes are no picture, as LoadTextureFromMemory gives null.
    // It reads nothing of the renderer's state.
    virtual iPicture* ReadPicture(const void* data, unsigned size) = 0;
    // The texture LoadTextureFromMemory makes of the picture's file, with the colour key given rather than
    // the current colour, which is left as it is (so that a texture can be made between two draws); null for
    // a file that is no picture or a picture another renderer decoded. The picture stays the caller's.
    virtual iTexture* LoadTextureFromPicture(iPicture* picture, ArgbColour colourKey, D3DPOOL pool, bool preload) = 0;

    // The text shadow colour from its components, packed as alpha << 24 | red << 16 | green << 8 | blue
    // without clamping them.
    void SetShadowColour(int red, int green, int blue, int alpha)
    {
        SetTextShadowColour(MakeARGB(static_cast<std::uint32_t>(alpha), static_cast<std::uint32_t>(red),
            static_cast<std::uint32_t>(green), static_cast<std::uint32_t>(blue)));
    }

    // The source rectangle (sourceX, sourceY, width, height) of the current texture, unscaled, with its
    // top-left corner at (destinationX, destinationY).
    void Blit(int sourceX, int sourceY, int destinationX, int destinationY, int width, int height,
        const FloatPoint* centre, float angleDegrees)
    {
        const RECT source {sourceX, sourceY, sourceX + width, sourceY + height};
        const RECT destination {destinationX, destinationY, destinationX + width, destinationY + height};
        DrawSprite(&source, &destination, centre, angleDegrees);
    }

protected:
    ~iRender() = default;
};
