/*
 * Draws a TiledTexture immediately with DrawPrimitiveUP triangle fans, one per piece. Each piece
 * is first copied into the texture's single 256x256 piece texture by FillPiece and then drawn, so
 * fills and draws alternate piece by piece. A source of at most 256x256 is drawn as one piece; a
 * larger one is drawn as a grid of whole 256x256 blocks stretched evenly over the destination.
 */
#include "graphics/tiled_drawing.h"

#include "graphics/sprite_vertex.h"

namespace graphics {
namespace {

constexpr float Piece = static_cast<float>(TiledTexture::PieceSize);

// Texture coordinates run from 0 to uMax and vMax, so only the filled top-left part of the piece
// texture is sampled.
void DrawPiece(d3d::Device* device, float left, float top, float right, float bottom, float uMax, float vMax,
    const ArgbColour corners[4], float depth)
{
    const SpriteVertex fan[4] = {
        {left, top, depth, 1.0f, corners[0], 0.0f, 0.0f},
        {right, top, depth, 1.0f, corners[1], uMax, 0.0f},
        {right, bottom, depth, 1.0f, corners[2], uMax, vMax},
        {left, bottom, depth, 1.0f, corners[3], 0.0f, vMax},
    };
    device->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, fan, sizeof(SpriteVertex));
}

}  // namespace

void DrawTiled(d3d::Device* device, TiledTexture& texture, const RECT* source, const RECT* destination,
    const ArgbColour corners[4], float depth)
{
    if (!device || !texture.DeviceTexture() || !texture.HasPixels())
        return;
    const RECT src = source ? *source : RECT {0, 0, texture.GetWidth(), texture.GetHeight()};
    const RECT dst = destination ? *destination : src;
    // 64-bit differences keep extreme LONG coordinates from overflowing.
    const std::int64_t sw = static_cast<std::int64_t>(src.right) - src.left;
    const std::int64_t sh = static_cast<std::int64_t>(src.bottom) - src.top;
    if (sw <= 0 || sh <= 0)
        return;
    device->SetVertexShader(SpriteVertexFormat);
    device->SetTexture(0, texture.DeviceTexture());
    const auto dl = static_cast<float>(dst.left), dt = static_cast<float>(dst.top);
    const float dw = static_cast<float>(dst.right) - dl, dh = static_cast<float>(dst.bottom) - dt;

    // For a 100x50 source, u runs 0..100/256 and v 0..50/256. The rectangle reaches half a pixel
    // past the destination on every side.
    if (sw <= TiledTexture::PieceSize && sh <= TiledTexture::PieceSize) {
        texture.FillPiece(src.left, src.top, static_cast<UINT>(sw), static_cast<UINT>(sh));
        DrawPiece(device, dl - 0.5f, dt - 0.5f, dl + dw + 0.5f, dt + dh + 0.5f, static_cast<float>(sw) / Piece,
            static_cast<float>(sh) / Piece, corners, depth);
        return;
    }

    // For sw = 600, columns = 2; the last 88 source columns are dropped, and each column covers
    // half the destination width.
    const auto columns = static_cast<LONG>(sw / TiledTexture::PieceSize);
    const auto rows = static_cast<LONG>(sh / TiledTexture::PieceSize);
    // A source wider than 256 but at most 255 high gives rows = 0, and then nothing is drawn.
    if (columns == 0 || rows == 0)
        return;
    const float pieceWidth = dw / static_cast<float>(columns), pieceHeight = dh / static_cast<float>(rows);
    // The first row reaches half a pixel further up and down; each later row starts where the
    // one above ended.
    float top = dt - 0.5f, bottom = dt + pieceHeight + 0.5f;
    for (LONG row = 0; row < rows; ++row) {
        // Every row's columns start at dl - 0.5 and step right by pieceWidth.
        float left = dl - 0.5f, right = dl - 0.5f + pieceWidth;
        for (LONG column = 0; column < columns; ++column) {
            texture.FillPiece(src.left + column * static_cast<LONG>(TiledTexture::PieceSize),
                src.top + row * static_cast<LONG>(TiledTexture::PieceSize), TiledTexture::PieceSize,
                TiledTexture::PieceSize);
            DrawPiece(device, left, top, right, bottom, 1.0f, 1.0f, corners, depth);
            left += pieceWidth;
            right += pieceWidth;
        }
        // The next row starts at this row's bottom, so the rows touch without gaps.
        top = bottom;
        bottom += pieceHeight;
    }
}

}  // namespace graphics
