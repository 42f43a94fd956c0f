// Reading "descriptor.xml": the wide text is turned into UTF-8 and parsed by TinyXML in its UTF-8 mode.
// Every integer must be a whole decimal number in range; counts are compared, never used to size
// anything, so a damaged file can only fail.
#include <optional>
#include <string>
#include <string_view>

#include <tinyxml.h>

#include "app/ui/page_descriptor.h"
#include "plat/format.h"
#include "plat/text.h"

namespace {

// The parser descends recursively, so a document nested deep enough would exhaust the stack; the
// descriptor itself needs three levels.
constexpr int MaxNesting = 64;

// False when elements nest deeper than limit, or when a closing tag has no element to close (a
// descriptor never has one, and counting it would let the elements after it nest deeper). Tags are
// followed to their '>' past quoted values; comments and declarations are not counted.
bool NestingWithin(std::string_view xml, int limit)
{
    int depth = 0;
    for (std::size_t i = 0; i < xml.size(); ++i) {
        if (xml[i] != '<' || i + 1 >= xml.size() || xml[i + 1] == '!' || xml[i + 1] == '?')
            continue;
        const bool closing = xml[i + 1] == '/';
        std::size_t end = i + 1;
        char quote = 0;
        for (; end < xml.size(); ++end) {
            const char c = xml[end];
            if (quote) {
                if (c == quote)
                    quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                break;
            }
        }
        const bool selfClosing = end < xml.size() && xml[end - 1] == '/';
        if (closing) {
            if (depth == 0)
                return false;
            --depth;
        } else if (!selfClosing && ++depth > limit)
            return false;
        i = end;
    }
    return true;
}

// A present attribute holding a decimal integer of at most limit in magnitude.
bool ReadInt(const TiXmlElement* element, const char* name, int& out, long long limit)
{
    const char* value = element->Attribute(name);
    if (!value)
        return false;
    const std::optional<long long> number = plat::ParseInt(std::string_view(value));
    if (!number || *number < -limit || *number > limit)
        return false;
    out = static_cast<int>(*number);
    return true;
}

bool ReadCoordinate(const TiXmlElement* element, const char* name, int& out)
{
    return ReadInt(element, name, out, cPageDescriptor::MaxCoordinate);
}

bool ReadCount(const TiXmlElement* element, const char* name, int& out)
{
    return ReadInt(element, name, out, 0x7FFFFFFF);
}

bool ReadText(const TiXmlElement* element, const char* name, std::wstring& out)
{
    const char* value = element->Attribute(name);
    if (!value)
        return false;
    out = plat::Utf8ToWide(value);
    return true;
}

bool ReadPart(const TiXmlElement* element, cPageDescriptor::Part& part)
{
    return ReadCoordinate(element, "page", part.page) && ReadCoordinate(element, "x", part.x)
        && ReadCoordinate(element, "y", part.y) && ReadCoordinate(element, "width", part.width)
        && ReadCoordinate(element, "height", part.height) && ReadCoordinate(element, "offset-x", part.offsetX)
        && ReadCoordinate(element, "offset-y", part.offsetY);
}

}  // namespace

bool cPageDescriptor::LoadFromText(const wchar_t* text, int length)
{
    Reset();
    if (!text)
        return false;
    std::wstring_view source
        = length > 0 ? std::wstring_view(text, static_cast<std::size_t>(length)) : std::wstring_view(text);
    // The parser reads a NUL-terminated text.
    source = source.substr(0, source.find(L'\0'));

    const std::string xml = plat::WideToUtf8(source);
    if (!NestingWithin(xml, MaxNesting))
        return false;
    TiXmlDocument document;
    document.Parse(xml.c_str(), nullptr, TIXML_ENCODING_UTF8);
    if (document.Error())
        return false;
    const TiXmlElement* root = document.FirstChildElement("page-descriptor");
    if (!root)
        return false;

    const TiXmlElement* info = root->FirstChildElement("info");
    if (!info || !ReadCount(info, "page-count", m_pageCount) || !ReadCount(info, "image-count", m_imageCount))
        return false;
    if (m_pageCount < 0 || m_pageCount > MaxPageCount)
        return false;
    if (!ReadText(info, "page-name", m_pageName) || m_pageName.empty())
        return false;
    if (!ReadText(info, "page-extension", m_pageExtension) || m_pageExtension.empty())
        return false;
    if (const TiXmlElement* note = root->FirstChildElement("comment")) {
        const TiXmlNode* first = note->FirstChild();
        if (first && first->ToText())
            m_comment = plat::Utf8ToWide(first->Value());
    }

    int imagesRead = 0;
    for (const TiXmlElement* element = root->FirstChildElement("image"); element;
         element = element->NextSiblingElement("image")) {
        Image image;
        int partCount = 0;
        if (!ReadText(element, "name", image.name) || !ReadText(element, "alias", image.alias))
            return false;
        if (!ReadCoordinate(element, "width", image.width) || !ReadCoordinate(element, "height", image.height)
            || !ReadCount(element, "parts", partCount) || image.width == 0 || image.height == 0 || partCount == 0)
            return false;
        m_images.push_back(std::move(image));
        Image& added = m_images.back();
        int partsRead = 0;
        for (const TiXmlElement* partElement = element->FirstChildElement("part"); partElement;
             partElement = partElement->NextSiblingElement("part")) {
            Part part;
            if (!ReadPart(partElement, part))
                return false;
            added.parts.push_back(part);
            ++partsRead;
        }
        if (partsRead != partCount)
            return false;
        ++imagesRead;
    }
    return imagesRead == m_imageCount;
}
