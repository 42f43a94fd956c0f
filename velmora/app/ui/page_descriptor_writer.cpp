// Writing "descriptor.xml": the document is built with TinyXML, printed as UTF-8 and encoded as
// UTF-16LE; a file gets the byte-order mark the reader expects and replaces the old one whole.
#include <cstdint>
#include <cstring>
#include <vector>

#include <tinyxml.h>

#include "app/ui/page_descriptor.h"
#include "plat/folders.h"
#include "plat/paths.h"
#include "plat/text.h"

namespace Local {

// The XML document, printed into a string.
class XmlDoc : public TiXmlDocument {
public:
    // Accept walks the whole document with the printer as visitor, so the returned string is the
    // full printed text, including the declaration, in the UTF-8 the attributes were stored in.
    std::string PrintToString() const
    {
        TiXmlPrinter printer;
        Accept(&printer);
        return printer.Str();
    }
};

}  // namespace Local

namespace {

TiXmlElement* AddElement(TiXmlNode& parent, const char* name)
{
    // The parent takes ownership of the new element, and the linked node is cast back so the
    // caller can add attributes.
    return parent.LinkEndChild(new TiXmlElement(name))->ToElement();
}

void SetText(TiXmlElement* element, const char* name, const std::wstring& value)
{
    // TinyXML stores narrow strings, so wide values go in as UTF-8 and come back out in ToXmlText.
    element->SetAttribute(name, plat::WideToUtf8(value).c_str());
}

}  // namespace

std::wstring cPageDescriptor::ToXmlText() const
{
    Local::XmlDoc document;
    // The declaration names UTF-16 even though TinyXML prints UTF-8, because ToXmlText widens the
    // printed text and every writer below encodes it as UTF-16LE.
    document.LinkEndChild(new TiXmlDeclaration("1.0", "UTF-16", ""));
    TiXmlElement* root = AddElement(document, "page-descriptor");

    TiXmlElement* info = AddElement(*root, "info");
    SetText(info, "page-name", m_pageName);
    SetText(info, "page-extension", m_pageExtension);
    info->SetAttribute("page-count", m_pageCount);
    // The count comes from the vector itself, so it always matches the number of image elements
    // written below.
    info->SetAttribute("image-count", static_cast<int>(m_images.size()));

    // An empty comment writes no comment element at all.
    if (!m_comment.empty())
        AddElement(*root, "comment")->LinkEndChild(new TiXmlText(plat::WideToUtf8(m_comment).c_str()));

    for (const Image& image : m_images) {
        TiXmlElement* element = AddElement(*root, "image");
        SetText(element, "name", image.name);
        SetText(element, "alias", image.alias);
        element->SetAttribute("parts", static_cast<int>(image.parts.size()));
        element->SetAttribute("width", image.width);
        element->SetAttribute("height", image.height);
        for (const Part& part : image.parts) {
            TiXmlElement* partElement = AddElement(*element, "part");
            partElement->SetAttribute("page", part.page);
            partElement->SetAttribute("x", part.x);
            partElement->SetAttribute("y", part.y);
            partElement->SetAttribute("width", part.width);
            partElement->SetAttribute("height", part.height);
            partElement->SetAttribute("offset-x", part.offsetX);
            partElement->SetAttribute("offset-y", part.offsetY);
        }
    }
    // The printed UTF-8 is widened here, so callers only ever see wide text.
    return plat::Utf8ToWide(document.PrintToString());
}

bool cPageDescriptor::WriteXml(void* buffer, std::size_t bytes) const
{
    if (!buffer)
        return false;
    // The buffer gets no byte-order mark, unlike the file written by the last overload.
    const std::vector<std::uint8_t> text = plat::WideToUtf16Le(ToXmlText(), false);
    // The text and a whole NUL unit must fit.
    if (bytes < text.size() + 2)
        return false;
    std::memcpy(buffer, text.data(), text.size());
    // A buffer needs room for the text plus two zero bytes; for example, 100 bytes of text need at
    // least 102 bytes.
    std::memset(static_cast<std::uint8_t*>(buffer) + text.size(), 0, 2);
    return true;
}

bool cPageDescriptor::WriteXml(const XmlSink& sink) const
{
    if (!sink)
        return false;
    std::vector<std::uint8_t> text = plat::WideToUtf16Le(ToXmlText(), false);
    // The sink gets the two-byte NUL unit as well, so the size it is told includes those two
    // bytes.
    text.insert(text.end(), 2, 0);
    sink(text.data(), text.size());
    // True only means the sink was called, since its result is not looked at.
    return true;
}

bool cPageDescriptor::WriteXml(const std::wstring& fileName) const
{
    if (fileName.empty())
        return false;
    // Separators are normalized before the wide name becomes UTF-8 and is resolved to a place that
    // may be written.
    const std::string path = plat::ResolveForWrite(plat::WideToUtf8(plat::NormalizeSeparators(fileName)));
    // The result is ReplaceFile's, so a failed write shows up as false.
    return plat::ReplaceFile(path, plat::WideToUtf16Le(ToXmlText(), true));
}
