// Loading an atlas folder, and looking its images up by name or alias.
#include "app/ui/page_manager.h"

#include <algorithm>
#include <string>

#include "app/engine_pointers.h"
#include "app/files/file_manager.h"
#include "app/log.h"
#include "app/ui/picture_file.h"
#include "plat/text.h"
#include "vantoru/render.h"
#include "vantoru/texture.h"

namespace {

// 0 is set as the renderer's colour while pages load so no colour key applies, and White restores
// the usual colour afterwards.
constexpr ArgbColour NoColourKey = 0;
constexpr ArgbColour White = 0xFFFFFFFF;
// Page file names are formatted into a buffer of this many characters.
constexpr int PageNameLength = 260;

// The whole content of a file the file manager handed out; null when it is not held in memory.
const std::uint8_t* Content(iFile& file)
{
    // A file not held in memory gives null, which DescriptorText treats as an empty descriptor.
    if (!file.IsInMemory())
        return nullptr;
    return static_cast<const std::uint8_t*>(file.GetData());
}

// The descriptor's text: the file after its first UTF-16 unit (the byte-order mark, not looked at).
std::wstring DescriptorText(iFile& file)
{
    const std::uint8_t* data = Content(file);
    const unsigned size = file.GetSize();
    // Anything shorter than one UTF-16 unit has no text; a 2-byte file gives an empty string, and
    // a 10-byte file gives four units.
    if (!data || size < 2)
        return {};
    return plat::Utf16LeToWide(data + 2, size - 2);
}

PictureTexture LoadPage(iRender& render, const std::wstring& path)
{
    cFileManager& files = cFileManager::Instance();
    iFile* file = files.Open(path);
    if (!file) {
        Log().Error(L"CPageManager::Load - failed open file: %ls", path.c_str());
        // A page that cannot be opened still gets a PictureTexture, holding null, so page numbers
        // stay indices into m_pages.
        return PictureTexture(TextureRef(nullptr));
    }
    PictureTexture texture = LoadPicture(render, *file, path);
    files.Close(file);
    return texture;
}

}  // namespace

bool CPageManager::NoCaseLess::operator()(std::wstring_view a, std::wstring_view b) const
{
    // Each character is lowered before comparing, so "Icon" and "ICON" are the same key, and a
    // shorter prefix sorts first.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
        [](wchar_t x, wchar_t y) { return plat::ToLowerChar(x) < plat::ToLowerChar(y); });
}

ArgbColour CPageManager::MakeARGB(int alpha, int red, int green, int blue)
{
    // Each component is cast to an unsigned 32-bit value before packing; ranges are not checked
    // here.
    return ::MakeARGB(static_cast<std::uint32_t>(alpha), static_cast<std::uint32_t>(red),
        static_cast<std::uint32_t>(green), static_cast<std::uint32_t>(blue));
}

bool CPageManager::Load(const wchar_t* folder)
{
    // Clearing first means a failed load leaves an empty manager, not the previous atlas.
    Clear();
    // A null folder gives the path "/descriptor.xml".
    const std::wstring base = folder ? folder : L"";
    const std::wstring path = base + L"/descriptor.xml";
    cFileManager& files = cFileManager::Instance();
    iFile* file = files.Open(path);
    if (!file) {
        Log().Error(L"CPageManager::Load - failed to open descriptor: %ls", path.c_str());
        return false;
    }
    iRender* render = g_render;
    if (!render) {
        // The renderer is checked after the open, so this path has to close the file itself.
        files.Close(file);
        Log().Error(L"CPageManager::Load - no renderer for: %ls", path.c_str());
        return false;
    }
    // No colour key may apply to the page images.
    render->SetColour(NoColourKey);
    const std::wstring text = DescriptorText(*file);
    const bool valid = m_descriptor.LoadFromText(text.c_str(), static_cast<int>(text.size()));
    files.Close(file);
    if (!valid) {
        Log().Error(L"CPageManager::Load - invalid descriptor: %ls", path.c_str());
        // On failure the descriptor is reset and the renderer's colour put back to white, as on
        // success.
        m_descriptor.Reset();
        render->SetColour(White);
        return false;
    }

    const int pageCount = m_descriptor.GetPageCount();
    m_pages.reserve(static_cast<std::size_t>(pageCount));
    wchar_t pageName[PageNameLength];
    for (int page = 0; page < pageCount; ++page) {
        if (!m_descriptor.GetPageFileName(page, pageName, PageNameLength)) {
            Log().Error(L"CPageManager::Load - error");
            // A page whose name cannot be formatted keeps a null slot, so later pages keep their
            // numbers.
            m_pages.emplace_back(TextureRef(nullptr));
            continue;
        }
        m_pages.push_back(LoadPage(*render, base + L"/" + pageName));
    }

    for (int index = 0; index < m_descriptor.GetImageCount(); ++index) {
        const cPageDescriptor::Image& image = *m_descriptor.GetImage(index);
        if (!image.name.empty())
            m_names[image.name] = index;
        if (!image.alias.empty())
            m_names[image.alias] = index;
        for (std::size_t part = 0; part < image.parts.size(); ++part) {
            const int page = image.parts[part].page;
            // Out-of-range parts are only reported here, and SetPageTexture skips them when
            // drawing.
            if (page < 0 || page >= pageCount)
                Log().Error(L"CPageManager::Load - part %d of image \"%ls\" names page %d of %d; it is not drawn",
                    static_cast<int>(part), image.name.c_str(), page, pageCount);
        }
    }
    render->SetColour(White);
    return true;
}

void CPageManager::Clear()
{
    m_pages.clear();
    m_names.clear();
    m_descriptor.Reset();
}

const cPageDescriptor::Image* CPageManager::Find(const wchar_t* name) const
{
    // A null or empty name, or an atlas with no names, returns null without a lookup.
    if (!name || !*name || m_names.empty())
        return nullptr;
    // The transparent comparator lets find take a view, so no wstring is built for the lookup.
    auto found = m_names.find(std::wstring_view(name));
    return found != m_names.end() ? m_descriptor.GetImage(found->second) : nullptr;
}

bool CPageManager::HasImage(const wchar_t* name) const { return Find(name) != nullptr; }

void CPageManager::GetImageSize(const wchar_t* name, int& width, int& height) const
{
    const cPageDescriptor::Image* image = Find(name);
    if (!image || image->parts.empty())
        return;
    // Only the last part's size counts, even when an image has several parts.
    width = image->parts.back().width;
    height = image->parts.back().height;
}

iTexture* CPageManager::GetPage(int page) const
{
    if (page < 0 || page >= static_cast<int>(m_pages.size()))
        return nullptr;
    // Get may make a texture that is still on its way right here.
    return m_pages[static_cast<std::size_t>(page)].Get();
}
