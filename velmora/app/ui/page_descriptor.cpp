// The descriptor's fields, its checked accessors and the editing operations the writer serves.
#include "app/ui/page_descriptor.h"

#include <algorithm>

#include "plat/format.h"

namespace {

// Characters a page name or extension may not hold (they would make a path or a pattern).
constexpr std::wstring_view ForbiddenInPageName = L"\\/{}|<>~?*:%";

// Reads up to the NUL, so text must not be null. For example, "a/b:c" gives "abc".
std::wstring WithoutForbidden(const wchar_t* text)
{
    std::wstring out;
    for (const wchar_t* c = text; *c; ++c) {
        if (ForbiddenInPageName.find(*c) == std::wstring_view::npos)
            out += *c;
    }
    return out;
}

}  // namespace

// Reset runs from the constructor, the destructor and the start of LoadFromText, so a failed load
// leaves these defaults plus any images read so far.
void cPageDescriptor::Reset()
{
    m_images.clear();
    m_pageCount = 0;
    m_imageCount = 0;
    m_pageName = L"page";
    m_pageExtension = L".dds";
    m_comment.clear();
}

wchar_t* cPageDescriptor::GetPageFileName(int page, wchar_t* buffer, int length) const
{
    if (page < 0 || page >= m_pageCount || !buffer || length <= 0)
        return nullptr;
    // The number of digits follows the page count. With 10 pages, page 3 gives "page3.dds"; with
    // 11 to 100 pages, "page03.dds"; with 101 to 1000, three digits; above that, four. This fits
    // because the count is at most MaxPageCount.
    const wchar_t* format = m_pageCount <= 10 ? L"%ls%i%ls"
        : m_pageCount <= 100                  ? L"%ls%02i%ls"
        : m_pageCount <= 1000                 ? L"%ls%03i%ls"
                                              : L"%ls%04i%ls";
    const std::wstring name = plat::WFormat(format, m_pageName.c_str(), page, m_pageExtension.c_str());
    // length counts the NUL, so "page3.dds" needs a length of at least 10.
    if (name.size() + 1 > static_cast<std::size_t>(length))
        return nullptr;
    std::copy(name.begin(), name.end(), buffer);
    buffer[name.size()] = L'\0';
    return buffer;
}

// Every image getter goes through this bounds check; GetImage, the index-based getters and
// MutableImage return null, 0 or false for a bad index.
const cPageDescriptor::Image* cPageDescriptor::GetImage(int image) const
{
    if (image < 0 || image >= static_cast<int>(m_images.size()))
        return nullptr;
    return &m_images[static_cast<std::size_t>(image)];
}

cPageDescriptor::Image* cPageDescriptor::MutableImage(int image)
{
    // The cast only drops the constness that the const call added; this object and its images are
    // not const here.
    return const_cast<Image*>(static_cast<const cPageDescriptor*>(this)->GetImage(image));
}

const wchar_t* cPageDescriptor::GetImageName(int image) const
{
    const Image* entry = GetImage(image);
    // The pointer stays valid across later AddImage calls, because deque push_back keeps
    // references to existing elements. It is lost on Reset or when that image's alias changes.
    return entry ? entry->name.c_str() : nullptr;
}

const wchar_t* cPageDescriptor::GetImageAlias(int image) const
{
    const Image* entry = GetImage(image);
    return entry ? entry->alias.c_str() : nullptr;
}

int cPageDescriptor::GetPartCount(int image) const
{
    const Image* entry = GetImage(image);
    return entry ? static_cast<int>(entry->parts.size()) : 0;
}

namespace {

// Taking a possibly null image lets callers chain GetImage without checking it first.
const cPageDescriptor::Part* PartOf(const cPageDescriptor::Image* image, int part)
{
    if (!image || part < 0 || part >= static_cast<int>(image->parts.size()))
        return nullptr;
    return &image->parts[static_cast<std::size_t>(part)];
}

}  // namespace

int cPageDescriptor::GetPartPage(int image, int part) const
{
    const Part* entry = PartOf(GetImage(image), part);
    return entry ? entry->page : -1;
}

bool cPageDescriptor::GetPartRect(int image, int part, int& x, int& y, int& width, int& height) const
{
    const Part* entry = PartOf(GetImage(image), part);
    if (!entry)
        return false;
    x = entry->x;
    y = entry->y;
    width = entry->width;
    height = entry->height;
    return true;
}

bool cPageDescriptor::GetPartOffset(int image, int part, int& offsetX, int& offsetY) const
{
    const Part* entry = PartOf(GetImage(image), part);
    if (!entry)
        return false;
    offsetX = entry->offsetX;
    offsetY = entry->offsetY;
    return true;
}

bool cPageDescriptor::GetImageSize(int image, int& width, int& height) const
{
    const Image* entry = GetImage(image);
    if (!entry)
        return false;
    width = entry->width;
    height = entry->height;
    return true;
}

int cPageDescriptor::AddImage(const wchar_t* name, int width, int height)
{
    // A name already present returns its index and keeps that image's size, even when different
    // sizes are passed.
    if (!name || !*name || width <= 0 || height <= 0 || width > MaxCoordinate || height > MaxCoordinate)
        return -1;
    for (std::size_t i = 0; i < m_images.size(); ++i) {
        if (m_images[i].name == name)
            return static_cast<int>(i);
    }
    // The alias starts equal to the name, and the image has no parts.
    m_images.push_back(Image {name, name, width, height, {}});
    return static_cast<int>(m_images.size() - 1);
}

void cPageDescriptor::SetImageAlias(int image, const wchar_t* alias)
{
    if (Image* entry = MutableImage(image))
        entry->alias = alias ? alias : L"";
}

void cPageDescriptor::SetComment(const wchar_t* text) { m_comment = text ? text : L""; }

bool cPageDescriptor::GetComment(wchar_t* buffer, int size) const
{
    if (!buffer || size <= 0)
        return false;
    // The comment fits only if size leaves room for the NUL. For "abc", a size of 4 copies
    // everything and gives true; a size of 3 copies "ab" and gives false.
    const bool fits = m_comment.size() < static_cast<std::size_t>(size);
    const std::size_t count = fits ? m_comment.size() : static_cast<std::size_t>(size) - 1;
    std::copy_n(m_comment.begin(), count, buffer);
    buffer[count] = L'\0';
    return fits;
}

bool cPageDescriptor::SetPageName(const wchar_t* name, const wchar_t* extension)
{
    // Works on copies, so any failure leaves both the name and the extension unchanged.
    std::wstring newName = m_pageName;
    std::wstring newExtension = m_pageExtension;
    if (name && *name) {
        // The leading dot is checked on the raw name, before any characters are dropped.
        if (name[0] == L'.')
            return false;
        newName = WithoutForbidden(name);
        if (newName.empty())
            return false;
    }
    if (extension && *extension) {
        newExtension = WithoutForbidden(extension);
        if (newExtension.empty())
            return false;
        // For example, "dds" becomes ".dds", while "*" filters to nothing and fails above.
        if (newExtension[0] != L'.')
            newExtension.insert(newExtension.begin(), L'.');
    }
    m_pageName = std::move(newName);
    m_pageExtension = std::move(newExtension);
    return true;
}

int cPageDescriptor::AddPart(int image, int page, int x, int y, int width, int height)
{
    Image* entry = MutableImage(image);
    // Page numbers stop below MaxPageCount, so the raised page count never exceeds it. Part sizes
    // are bounded by the image's nominal size.
    if (!entry || page < 0 || page >= MaxPageCount || x < 0 || y < 0 || x > MaxCoordinate || y > MaxCoordinate
        || width <= 0 || height <= 0 || width > entry->width || height > entry->height)
        return -1;
    // Offsets are not compared, so an identical rectangle gives back the earlier part along with
    // its offsets.
    for (std::size_t i = 0; i < entry->parts.size(); ++i) {
        const Part& part = entry->parts[i];
        if (part.page == page && part.x == x && part.y == y && part.width == width && part.height == height)
            return static_cast<int>(i);
    }
    entry->parts.push_back(Part {page, x, y, width, height, 0, 0});
    // The count only grows; for example, parts on pages 0 and 4 give a count of 5 even when pages
    // 1 to 3 are never used.
    m_pageCount = std::max(m_pageCount, page + 1);
    return static_cast<int>(entry->parts.size() - 1);
}

bool cPageDescriptor::SetPartOffset(int image, int part, int offsetX, int offsetY)
{
    Image* entry = MutableImage(image);
    if (!entry || part < 0 || part >= static_cast<int>(entry->parts.size()))
        return false;
    // Offsets may be negative, within plus or minus MaxCoordinate, the same range the reader
    // accepts.
    if (offsetX < -MaxCoordinate || offsetX > MaxCoordinate || offsetY < -MaxCoordinate || offsetY > MaxCoordinate)
        return false;
    Part& target = entry->parts[static_cast<std::size_t>(part)];
    target.offsetX = offsetX;
    target.offsetY = offsetY;
    return true;
}
