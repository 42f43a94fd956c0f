// Atlas descriptors from hostile bytes, read the way the atlas reads "descriptor.xml" (the first
// UTF-16 unit dropped, the rest decoded): every accessor over every index (and one beyond), and a
// descriptor that loads must load again from what the writer makes of it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/ui/page_descriptor.h"
#include "plat/text.h"

namespace {

void Walk(const cPageDescriptor& descriptor)
{
    volatile int sink = 0;
    wchar_t name[260];
    for (int page = -1; page <= descriptor.GetPageCount() && page < 64; ++page) {
        if (const wchar_t* text = descriptor.GetPageFileName(page, name, 260))
            sink = sink + static_cast<int>(text[0]);
    }
    for (int image = -1; image <= descriptor.GetImageCount(); ++image) {
        if (const wchar_t* text = descriptor.GetImageName(image))
            sink = sink + static_cast<int>(text[0]);
        if (const wchar_t* text = descriptor.GetImageAlias(image))
            sink = sink + static_cast<int>(text[0]);
        for (int part = -1; part <= descriptor.GetPartCount(image); ++part) {
            int x = 0, y = 0, w = 0, h = 0;
            sink = sink + descriptor.GetPartPage(image, part);
            if (descriptor.GetPartRect(image, part, x, y, w, h) && descriptor.GetPartOffset(image, part, x, y))
                sink = sink + x + y + w + h;
        }
    }
    wchar_t comment[8];
    sink = sink + descriptor.GetComment(comment, 8);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2 || size > (2u << 20))
        return 0;
    const std::wstring text = plat::Utf16LeToWide(data + 2, size - 2);
    cPageDescriptor descriptor;
    const bool loaded = descriptor.LoadFromText(text.c_str(), static_cast<int>(text.size()));
    Walk(descriptor);
    if (loaded) {
        const std::wstring written = descriptor.ToXmlText();
        cPageDescriptor again;
        if (!again.LoadFromText(written.c_str(), static_cast<int>(written.size()))
            || again.GetImageCount() != descriptor.GetImageCount() || again.GetPageCount() != descriptor.GetPageCount())
            __builtin_trap();
    }
    return 0;
}
