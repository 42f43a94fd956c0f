// The renderer's video factory.
#include <string>

#include "graphics/renderer.h"
#include "plat/paths.h"
#include "plat/text.h"
#include "video/video_texture.h"

namespace graphics {

iVideo* Renderer::OpenVideo(const wchar_t* path)
{
    if (!path)
        return nullptr;
    const std::string name = plat::NormalizeSeparators(plat::WideToUtf8(path));
    return video::VideoTexture::Open(m_graphics, plat::ResolveCaseInsensitive(name).value_or(name));
}

}  // namespace graphics
