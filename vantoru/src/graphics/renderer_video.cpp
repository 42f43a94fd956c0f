// The renderer's video factory.
#include <string>

#include "graphics/renderer.h"
#include "graphics/video_texture.h"
#include "plat/paths.h"
#include "plat/text.h"

namespace graphics {

iVideo* Renderer::OpenVideo(const wchar_t* path)
{
    if (!path)
        return nullptr;
    const std::string name = plat::NormalizeSeparators(plat::WideToUtf8(path));
    // The path resolves as for texture loading, falling back to the normalised name. A null path
    // gives null.
    return video::VideoTexture::Open(m_graphics, plat::ResolveCaseInsensitive(name).value_or(name));
}

}  // namespace graphics
