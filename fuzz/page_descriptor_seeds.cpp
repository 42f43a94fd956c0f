// Writes seed descriptors for fuzz_page_descriptor with the descriptor writer: an atlas of several
// images and pages, one with a comment and text to escape, an empty one, one without its mark, and
// one whose closing tags ahead of deeply nested elements must not hide their depth.
// Usage: fuzz_page_descriptor_seeds <folder>
#include <cstdio>
#include <string>

#include "app/ui/page_descriptor.h"
#include "plat/folders.h"
#include "plat/text.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::wstring folder = plat::Utf8ToWide(argv[1]);

    cPageDescriptor atlas;
    atlas.SetPageName(L"page", L".png");
    for (int i = 0; i < 12; ++i) {
        const int image = atlas.AddImage((L"button" + std::to_wstring(i) + L".png").c_str(), 32, 16);
        atlas.SetImageAlias(image, (L"button" + std::to_wstring(i)).c_str());
        atlas.AddPart(image, i, 2 * i, 3 * i, 32, 16);
        atlas.AddPart(image, 0, 0, 0, 16, 8);
        atlas.SetPartOffset(image, 1, -i, i);
    }
    bool ok = atlas.WriteXml(folder + L"/atlas.xml");

    cPageDescriptor escaped;
    escaped.SetComment(L"made by <tools> & \"friends\" \u0416\u4e2d");
    escaped.AddPart(escaped.AddImage(L"a'b<c>", 4, 4), 0, 0, 0, 4, 4);
    ok &= escaped.WriteXml(folder + L"/escaped.xml");
    ok &= cPageDescriptor().WriteXml(folder + L"/empty.xml");

    const std::string noMark = plat::WideToUtf8(folder) + "/no_mark.xml";
    ok &= plat::ReplaceFile(noMark, plat::WideToUtf16Le(atlas.ToXmlText(), false));

    std::wstring nested;
    for (int i = 0; i < 100000; ++i)
        nested += L"</a>";
    for (int i = 0; i < 100000; ++i)
        nested += L"<a>";
    ok &= plat::ReplaceFile(plat::WideToUtf8(folder) + "/nested.xml", plat::WideToUtf16Le(nested, true));
    return ok ? 0 : 1;
}
