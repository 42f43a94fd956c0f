/*
 * Turns a picture file's bytes, or a picture the renderer read ahead, into an engine texture,
 * warning by path when the result is null or has no area. LoadPicture picks the route: it makes
 * the texture at once when decoding ahead is off or the file's bytes are not in memory, and
 * otherwise hands back a pending picture that PictureTexture turns into a texture when first asked
 * for.
 */
#include "app/ui/picture_file.h"

#include "app/files/file.h"
#include "app/log.h"
#include "app/ui/picture_decoder.h"
#include "vantoru/render.h"
#include "vantoru/texture.h"

namespace {
constexpr ArgbColour kNoColourKey = 0;
constexpr ArgbColour kWhite = 0xFFFFFFFFu;

// Names a file that gave no picture.
iTexture* Checked(iTexture* texture, const std::wstring& path)
{
    // A texture with zero width or height counts as no picture, but it is still returned, not
    // released.
    if (!texture || texture->GetWidth() <= 0 || texture->GetHeight() <= 0)
        Log().Warning(L"%ls is not a picture the game can draw (damaged, or more than %d pixels a side): left out.",
            path.c_str(), kLargestImageFileSide);
    return texture;
}

}  // namespace

iTexture* LoadPictureTexture(iRender& render, iFile& file, const std::wstring& path)
{
    iTexture* texture = nullptr;
    if (file.IsInMemory() && file.GetData()) {
        // The colour is 0 during the load and white afterwards, whatever it was before.
        render.SetColour(kNoColourKey);
        texture = render.LoadTextureFromMemory(file.GetData(), file.GetSize(), 0, D3DPOOL_MANAGED, false);
        render.SetColour(kWhite);
    }
    return Checked(texture, path);
}

iTexture* LoadPictureTexture(iRender& render, iPicture* picture, const std::wstring& path)
{
    return Checked(
        picture ? render.LoadTextureFromPicture(picture, kNoColourKey, D3DPOOL_MANAGED, false) : nullptr, path);
}

PictureTexture LoadPicture(iRender& render, iFile& file, const std::wstring& path)
{
    if (!PictureDecoder::DecodingAhead() || !file.IsInMemory() || !file.GetData())
        return PictureTexture(TextureRef(LoadPictureTexture(render, file, path)));
    if (auto pending = PictureDecoder::Instance().Decode(render, file.GetData(), file.GetSize(), path))
        return PictureTexture(std::move(pending));
    // When Decode returns null, Checked(nullptr) logs the warning and the result is an empty
    // PictureTexture.
    return PictureTexture(TextureRef(Checked(nullptr, path)));
}
