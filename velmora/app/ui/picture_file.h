// A picture file made into a texture: the title pictures, logos and credits backgrounds, and the pages
// of the atlases.
#pragma once

#include <string>

#include "app/ui/picture_texture.h"

class iFile;
class iPicture;
class iRender;
class iTexture;

// The texture of the picture in the file (held in memory), made without a colour key: the renderer's
// colour is 0 for the load and white after it. A file that gives no picture (damaged, of a kind the engine does not
// read, or larger than it takes) gets one warning naming it; what the engine made is returned all the same (null, or an
// empty texture, which draws nothing).
iTexture* LoadPictureTexture(iRender& render, iFile& file, const std::wstring& path);
// The same for a picture the renderer decoded ahead (null when it could not); the renderer's colour is left
// as it is, so that this may run between two draws.
iTexture* LoadPictureTexture(iRender& render, iPicture* picture, const std::wstring& path);
// The picture in the file as LoadPictureTexture makes it; while a PictureDecoder::Ahead lives, the file is
// queued for the decoder instead and the texture made when first asked for.
PictureTexture LoadPicture(iRender& render, iFile& file, const std::wstring& path);
