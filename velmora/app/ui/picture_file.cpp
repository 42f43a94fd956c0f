#include "app/ui/picture_file.h"

#include "app/files/file.h"
#include "app/log.h"
#include "vantoru/render.h"
#include "vantoru/texture.h"

namespace {
constexpr ArgbColour kNoColourKey = 0;
constexpr ArgbColour kWhite = 0xFFFFFFFFu;

// Names a file that gave no picture.
iTexture* Checked(iTexture* texture, const std::wstring& path)
{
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
