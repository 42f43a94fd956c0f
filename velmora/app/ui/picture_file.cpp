#include "app/ui/picture_file.h"

#include "app/files/file.h"
#include "app/log.h"
#include "vantoru/render.h"
#include "vantoru/texture.h"

namespace {
constexpr ArgbColour kNoColourKey = 0;
constexpr ArgbColour kWhite = 0xFFFFFFFFu;
}  // namespace

iTexture* LoadPictureTexture(iRender& render, iFile& file, const std::wstring& path)
{
    iTexture* texture = nullptr;
    if (file.IsInMemory() && file.GetData()) {
        render.SetColour(kNoColourKey);
        texture = render.LoadTextureFromMemory(file.GetData(), file.GetSize(), 0, D3DPOOL_MANAGED, false);
        render.SetColour(kWhite);
    }
    if (!texture || texture->GetWidth() <= 0 || texture->GetHeight() <= 0)
        Log().Warning(L"%ls is not a picture the game can draw (damaged, or more than %d pixels a side): left out.",
            path.c_str(), kLargestImageFileSide);
    return texture;
}
