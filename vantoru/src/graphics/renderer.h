// The engine's renderer (iRender): the drawing state shared by every draw, the twelve blend modes
// recorded as state blocks, and the operations of the slot table. The texture, bitmap-font and video
// factories, sprite, text and primitive drawing live in files of their own.
#pragma once

#include <array>
#include <memory>

#include "graphics/graphics_device.h"
#include "vantoru/render.h"

namespace fonts {
class FontSource;
}
namespace images {
struct ImageInfo;
struct DecodedImage;
}  // namespace images

namespace graphics {

class Renderer : public iRender {
public:
    // Keeps the graphics device and registers with it for the render-state rebuild of a reset.
    explicit Renderer(GraphicsDevice* graphics);
    virtual ~Renderer() = default;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    iTexture* LoadTexture(const wchar_t* path) override;
    iTexture* LoadTextureEx(const wchar_t* path, D3DFORMAT format, D3DPOOL pool, bool preload) override;
    iTexture* LoadTextureFromMemory(const void* data, unsigned size, int reserved, D3DPOOL pool, bool preload) override;
    iTexture* CreateTexture(int width, int height) override;
    iTexture* CreateTextureEx(int width, int height, D3DFORMAT format, D3DPOOL pool) override;
    iFont* CreateFont(const wchar_t* face, int points, int style) override;
    iFont* CreateFontEx(const wchar_t* face, int points, int style, int codePage, int pitchFlag) override;
    iBitmapFont* LoadBitmapFontFromMemory(const void* data, unsigned size) override;
    iBitmapFont* LoadBitmapFont(const wchar_t* path) override;
    void CreateRenderStates() override;
    void ReleaseRenderStates() override;
    void SetBlendMode(BlendMode mode) override;
    void Reserved(int) override { }
    void SetColour(ArgbColour colour) override { m_colour = colour; }
    void SetCornerColours(const ArgbColour* four) override { m_cornerColours = four; }
    void SetTexture(iTexture* texture) override { m_texture = texture; }
    void DrawSprite(const RECT* source, const RECT* destination, const FloatPoint* centre, float angleDegrees) override;
    void SetTextureFilter(TextureFilter filter) override;
    void DrawBitmapText(iBitmapFont* font, int x, int y, const wchar_t* text) override;
    void DrawText(iFont* font, int x, int y, const wchar_t* text, float scale, int flags) override;
    void DrawBitmapTextShadow(iBitmapFont* font, int x, int y, const wchar_t* text) override;
    void DrawTextShadow(iFont* font, int x, int y, const wchar_t* text, float scale, int flags) override;
    void SetTextShadowColour(ArgbColour colour) override { m_shadowColour = colour; }
    ArgbColour GetTextShadowColour() override { return m_shadowColour; }
    void SetTextShadowOffset(int dx, int dy) override;
    void GetTextShadowOffset(int* dx, int* dy) override;
    void SetDepth(float layer) override;
    void DrawLines(const Vertex2D* points, int lines, bool strip) override;
    void DrawColouredLines(const ColouredVertex2D* points, int lines, bool strip) override;
    void DrawTriangles(const Vertex2D* points, int triangles, const WORD* indices, int vertexCount) override;
    void DrawColouredTriangles(
        const ColouredVertex2D* points, int triangles, const WORD* indices, int vertexCount) override;
    void DrawTexturedTriangles(
        const TexturedVertex2D* points, int triangles, const WORD* indices, int vertexCount) override;
    void DrawColouredTexturedTriangles(
        const ColouredTexturedVertex2D* points, int triangles, const WORD* indices, int vertexCount) override;
    bool DrawPrimitive(D3DPRIMITIVETYPE type, const Vertex2D* points, unsigned count) override;
    bool DrawColouredPrimitive(D3DPRIMITIVETYPE type, const ColouredVertex2D* points, unsigned count) override;
    bool DrawTexturedPrimitive(D3DPRIMITIVETYPE type, const TexturedVertex2D* points, unsigned count) override;
    bool DrawColouredTexturedPrimitive(
        D3DPRIMITIVETYPE type, const ColouredTexturedVertex2D* points, unsigned count) override;
    bool DrawIndexedPrimitive(
        D3DPRIMITIVETYPE type, const Vertex2D* points, unsigned count, const WORD* indices) override;
    bool DrawColouredIndexedPrimitive(
        D3DPRIMITIVETYPE type, const ColouredVertex2D* points, unsigned count, const WORD* indices) override;
    bool DrawTexturedIndexedPrimitive(
        D3DPRIMITIVETYPE type, const TexturedVertex2D* points, unsigned count, const WORD* indices) override;
    bool DrawColouredTexturedIndexedPrimitive(
        D3DPRIMITIVETYPE type, const ColouredTexturedVertex2D* points, unsigned count, const WORD* indices) override;
    iVideo* OpenVideo(const wchar_t* path) override;
    void ApplyBlendMode(int mode) override;
    iPicture* ReadPicture(const void* data, unsigned size) override;
    iTexture* LoadTextureFromPicture(iPicture* picture, ArgbColour colourKey, D3DPOOL pool, bool preload) override;

    // The drawing state every draw reads.
    ArgbColour Colour() const { return m_colour; }
    const ArgbColour* CornerColours() const { return m_cornerColours; }
    iTexture* CurrentTexture() const { return m_texture; }
    float Depth() const { return m_depth; }
    BlendMode CurrentBlendMode() const { return m_blendMode; }
    // The state block of a mode; 0 when not recorded.
    DWORD StateBlock(int mode) const { return m_stateBlocks[mode]; }
    // Where fonts find their faces (null: the application's fonts); the source must outlive them.
    void SetFontSource(fonts::FontSource* source) { m_fontSource = source; }

private:
    // An image file's texture: simple or tiled by the device's maximum size; null when unreadable.
    iTexture* LoadImageTexture(const void* data, std::size_t size, D3DFORMAT format, D3DPOOL pool, bool preload);
    // The texture of an image read before (null: it could not be decoded), keyed by the colour given.
    iTexture* MakeImageTexture(const images::ImageInfo& info, const images::DecodedImage* image, D3DFORMAT format,
        D3DPOOL pool, bool preload, ArgbColour colourKey);
    // The current corner colours, or the current colour four times.
    void CurrentCorners(ArgbColour corners[4]) const;
    // The device texture of the current texture (null without one).
    d3d::Texture* CurrentDeviceTexture() const;
    // The scratch array with room for the vertices (old contents dropped when it grows).
    SpriteVertex* Scratch(std::uint32_t count);
    template <typename Vertex> SpriteVertex* Stage(const Vertex* points, std::uint32_t count);
    template <typename Vertex> void QueueLines(const Vertex* points, int lines, bool strip);
    template <typename Vertex>
    void QueueTriangles(const Vertex* points, int triangles, const WORD* indices, int vertexCount, bool textured);
    template <typename Vertex>
    bool QueuePrimitive(
        D3DPRIMITIVETYPE type, const Vertex* points, unsigned count, const WORD* indices, bool textured);

    std::array<DWORD, BlendModeCount> m_stateBlocks {};
    GraphicsDevice* m_graphics;
    int m_shadowDx = 1;
    int m_shadowDy = 1;
    ArgbColour m_shadowColour = 0xFF000000u;
    std::unique_ptr<SpriteVertex[]> m_scratch;
    std::uint32_t m_scratchCapacity = 0;

    ArgbColour m_colour = 0xFFFFFFFFu;
    const ArgbColour* m_cornerColours = nullptr;
    iTexture* m_texture = nullptr;
    float m_depth = 1.0f;
    BlendMode m_blendMode = BlendMode::Solid;
    fonts::FontSource* m_fontSource = nullptr;
};

}  // namespace graphics
