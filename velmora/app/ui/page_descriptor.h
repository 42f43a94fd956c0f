// The in-memory form of an atlas's "descriptor.xml": page file naming, and the images, each made of
// rectangular parts cut from the pages and drawn at their own offsets. Read from and written to
// the XML document with TinyXML; on disk the document is UTF-16LE beginning with a byte-order mark.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>

class cPageDescriptor {
public:
    struct Part {
        int page = 0;
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        int offsetX = 0;
        int offsetY = 0;
    };
    struct Image {
        std::wstring name;
        std::wstring alias;
        int width = 0;  // nominal size
        int height = 0;
        std::deque<Part> parts;
    };
    // Receives the document as UTF-16LE with its terminating NUL unit, and its size in bytes.
    using XmlSink = std::function<void(const void* data, std::size_t bytes)>;

    // Largest page count a descriptor may declare (four-digit page numbers).
    static constexpr int MaxPageCount = 10000;
    // Largest magnitude of any position, size or offset read, so that sums of them cannot overflow.
    static constexpr int MaxCoordinate = 1 << 24;

    cPageDescriptor() { Reset(); }
    virtual ~cPageDescriptor() { Reset(); }

    // No images, no pages, page name "page", extension ".dds", no comment.
    void Reset();

    // Parses the document text (length characters, or up to its NUL when length <= 0). False for a
    // null text, broken XML or any missing or invalid element or attribute; the images read before
    // the failure stay until the next reset.
    bool LoadFromText(const wchar_t* text, int length);

    int GetPageCount() const { return m_pageCount; }
    int GetImageCount() const { return static_cast<int>(m_images.size()); }
    // page-name, the page number with as many digits as the page count needs, page-extension; null
    // for a bad page or a null or too small buffer (length in characters, NUL included).
    wchar_t* GetPageFileName(int page, wchar_t* buffer, int length) const;
    const wchar_t* GetImageName(int image) const;
    const wchar_t* GetImageAlias(int image) const;
    int GetPartCount(int image) const;
    int GetPartPage(int image, int part) const;
    bool GetPartRect(int image, int part, int& x, int& y, int& width, int& height) const;
    bool GetPartOffset(int image, int part, int& offsetX, int& offsetY) const;
    bool GetImageSize(int image, int& width, int& height) const;
    // Direct access for the atlas; null for a bad index.
    const Image* GetImage(int image) const;

    // The index of the image of that name, else a new image (alias = name); -1 for an empty name or a
    // size of 0 or less.
    int AddImage(const wchar_t* name, int width, int height);
    void SetImageAlias(int image, const wchar_t* alias);
    void SetComment(const wchar_t* text);
    // Copies the comment with its NUL; when it does not fit, copies size - 1 characters and gives false.
    bool GetComment(wchar_t* buffer, int size) const;
    // The characters \ / { } | < > ~ ? * : % are dropped; the extension gains a leading '.'. A null or
    // empty argument keeps that field. False for a name beginning with '.' or a text left empty.
    bool SetPageName(const wchar_t* name, const wchar_t* extension);
    // Appends a part (offsets 0) and raises the page count to page + 1; an identical part gives its
    // index. -1 for a bad image, a negative page or position, or a size outside 1..the image's.
    int AddPart(int image, int page, int x, int y, int width, int height);
    bool SetPartOffset(int image, int part, int offsetX, int offsetY);

    // The document: into a buffer as UTF-16LE with a NUL unit (false when it does not fit), to a sink,
    // or into a file (byte-order mark first, replaced whole).
    bool WriteXml(void* buffer, std::size_t bytes) const;
    bool WriteXml(const XmlSink& sink) const;
    bool WriteXml(const std::wstring& fileName) const;
    // The document text as the reader takes it.
    std::wstring ToXmlText() const;

private:
    Image* MutableImage(int image);

    std::deque<Image> m_images;
    int m_pageCount = 0;
    int m_imageCount = 0;  // as read
    std::wstring m_pageName;
    std::wstring m_pageExtension;
    std::wstring m_comment;
};
