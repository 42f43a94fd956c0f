/*
 * Tests cPageDescriptor, which records page files named by a base name, an extension and a page
 * count, and named images cut into rectangular parts placed on those pages. Documents are built as
 * UTF-16 XML text and read with LoadFromText, then checked through the getters, with a table of
 * damaged documents fixing which attributes and values are refused. The editing calls are checked
 * against their limits. A descriptor built with them (Sample) is written as XML to a string, a
 * byte buffer, a sink and a file, read back each time, and compared field by field by ExpectSame.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/ui/page_descriptor.h"
#include "plat/folders.h"
#include "plat/text.h"
#include "temp_folder.h"

namespace {

// A descriptor document around the given images, with the given info attributes.
std::wstring Document(const std::wstring& info, const std::wstring& body)
{
    // The info attributes are spliced in as raw text, so each case controls exactly which
    // attributes appear.
    return L"<?xml version=\"1.0\" encoding=\"UTF-16\" ?>\n<page-descriptor>\n<info " + info + L" />\n" + body
        + L"</page-descriptor>\n";
}

const std::wstring GoodInfo = L"page-name=\"page\" page-extension=\".png\" page-count=\"2\" image-count=\"2\"";
// The first image has one 23x23 part on page 0 at (1, 2) with offset (-4, 5). The second, "bar",
// has an empty alias and two 20-wide parts on pages 0 and 1, the second shifted by offset-x 20,
// which make up its width of 40. The counts in GoodInfo (2 pages, 2 images) match.
const std::wstring GoodImages
    = L"<image name=\"close1_off.png\" alias=\"close1_off\" parts=\"1\" width=\"23\" height=\"23\">"
      L"<part page=\"0\" x=\"1\" y=\"2\" width=\"23\" height=\"23\" offset-x=\"-4\" offset-y=\"5\" /></image>\n"
      L"<image name=\"bar\" alias=\"\" parts=\"2\" width=\"40\" height=\"10\">"
      L"<part page=\"0\" x=\"0\" y=\"30\" width=\"20\" height=\"10\" offset-x=\"0\" offset-y=\"0\" />"
      L"<part page=\"1\" x=\"0\" y=\"0\" width=\"20\" height=\"8\" offset-x=\"20\" offset-y=\"0\" /></image>\n";

bool Load(cPageDescriptor& descriptor, const std::wstring& text)
{
    // The length is counted in wchar_t units, without the terminator.
    return descriptor.LoadFromText(text.c_str(), static_cast<int>(text.size()));
}

TEST(PageDescriptorReader, ReadsInfoCommentImagesAndParts)
{
    cPageDescriptor descriptor;
    ASSERT_TRUE(Load(descriptor, Document(GoodInfo, L"<comment>made by hand</comment>\n" + GoodImages)));
    EXPECT_EQ(descriptor.GetPageCount(), 2);
    EXPECT_EQ(descriptor.GetImageCount(), 2);
    wchar_t comment[32];
    EXPECT_TRUE(descriptor.GetComment(comment, 32));
    EXPECT_STREQ(comment, L"made by hand");
    EXPECT_STREQ(descriptor.GetImageName(0), L"close1_off.png");
    EXPECT_STREQ(descriptor.GetImageAlias(0), L"close1_off");
    // An empty alias attribute reads back as an empty string; null is kept for bad indices.
    EXPECT_STREQ(descriptor.GetImageAlias(1), L"");
    EXPECT_EQ(descriptor.GetPartCount(1), 2);
    EXPECT_EQ(descriptor.GetPartPage(1, 1), 1);
    int x = 0, y = 0, w = 0, h = 0;
    ASSERT_TRUE(descriptor.GetPartRect(0, 0, x, y, w, h));
    EXPECT_EQ(std::vector<int>({x, y, w, h}), std::vector<int>({1, 2, 23, 23}));
    ASSERT_TRUE(descriptor.GetPartOffset(0, 0, x, y));
    EXPECT_EQ(x, -4);
    EXPECT_EQ(y, 5);
    ASSERT_TRUE(descriptor.GetImageSize(1, w, h));
    EXPECT_EQ(w, 40);
    EXPECT_EQ(h, 10);
}

TEST(PageDescriptorReader, BadIndicesGiveTheDefaults)
{
    cPageDescriptor descriptor;
    ASSERT_TRUE(Load(descriptor, Document(GoodInfo, GoodImages)));
    int v = 7;
    // -1 is below the first image and 2 is one past the last. As a part index for image 0, which
    // has one part, both are also out of range.
    for (int bad : {-1, 2}) {
        EXPECT_EQ(descriptor.GetImageName(bad), nullptr);
        EXPECT_EQ(descriptor.GetImageAlias(bad), nullptr);
        EXPECT_EQ(descriptor.GetPartCount(bad), 0);
        EXPECT_EQ(descriptor.GetPartPage(bad, 0), -1);
        EXPECT_FALSE(descriptor.GetPartRect(bad, 0, v, v, v, v));
        EXPECT_FALSE(descriptor.GetImageSize(bad, v, v));
        EXPECT_EQ(descriptor.GetPartPage(0, bad), -1);
        EXPECT_FALSE(descriptor.GetPartOffset(0, bad, v, v));
    }
    // No failed getter writes through its output references, so v still holds 7.
    EXPECT_EQ(v, 7);
}

TEST(PageDescriptorReader, TableOfDamagedAndUnusualDocuments)
{
    const std::wstring onePart
        = L"<part page=\"0\" x=\"0\" y=\"0\" width=\"4\" height=\"4\" offset-x=\"0\" offset-y=\"0\" />";
    const std::wstring info1 = L"page-name=\"p\" page-extension=\".png\" page-count=\"1\" image-count=\"1\"";
    auto image = [&](const std::wstring& attributes, const std::wstring& parts) {
        return L"<image " + attributes + L">" + parts + L"</image>";
    };
    const std::wstring goodImage = L"name=\"a\" alias=\"b\" parts=\"1\" width=\"4\" height=\"4\"";
    struct Case {
        const char* what;
        std::wstring text;
        bool loads;
    };
    // A part on a page past page-count is accepted. The declared counts must match the elements
    // actually present, and sizes and part counts must be positive. The alias attribute is
    // required, though it may be empty, and every part attribute is required. Numbers must be
    // digits only and fit an int; x = 2147483647 plus width 4 would pass the int range. A
    // page-count of 10001 numbers pages up to 10000, which is five digits.
    const std::vector<Case> cases = {
        {"the sample without a comment", Document(info1, image(goodImage, onePart)), true},
        {"a comment without text", Document(info1, L"<comment><b/></comment>" + image(goodImage, onePart)), true},
        {"no images at all",
            Document(L"page-name=\"p\" page-extension=\".png\" page-count=\"0\" image-count=\"0\"", L""), true},
        {"a part on a page past the count still reads",
            Document(info1,
                image(goodImage,
                    L"<part page=\"5\" x=\"0\" y=\"0\" width=\"4\" height=\"4\" offset-x=\"0\" offset-y=\"0\" />")),
            true},
        {"image-count 3 with one image",
            Document(L"page-name=\"p\" page-extension=\".png\" page-count=\"1\" image-count=\"3\"",
                image(goodImage, onePart)),
            false},
        {"parts 2 with one part",
            Document(info1, image(L"name=\"a\" alias=\"b\" parts=\"2\" width=\"4\" height=\"4\"", onePart)), false},
        {"width 0", Document(info1, image(L"name=\"a\" alias=\"b\" parts=\"1\" width=\"0\" height=\"4\"", onePart)),
            false},
        {"parts 0 with none",
            Document(info1, image(L"name=\"a\" alias=\"b\" parts=\"0\" width=\"4\" height=\"4\"", L"")), false},
        {"negative parts",
            Document(info1, image(L"name=\"a\" alias=\"b\" parts=\"-1\" width=\"4\" height=\"4\"", onePart)), false},
        {"no alias", Document(info1, image(L"name=\"a\" parts=\"1\" width=\"4\" height=\"4\"", onePart)), false},
        {"part without offset-y",
            Document(info1,
                image(goodImage, L"<part page=\"0\" x=\"0\" y=\"0\" width=\"4\" height=\"4\" offset-x=\"0\" />")),
            false},
        {"a number with letters",
            Document(info1, image(L"name=\"a\" alias=\"b\" parts=\"1\" width=\"4px\" height=\"4\"", onePart)), false},
        {"a huge size",
            Document(info1, image(L"name=\"a\" alias=\"b\" parts=\"1\" width=\"99999999999\" height=\"4\"", onePart)),
            false},
        {"a huge part position",
            Document(info1,
                image(goodImage,
                    L"<part page=\"0\" x=\"2147483647\" y=\"0\" width=\"4\" height=\"4\" offset-x=\"0\" offset-y=\"0\" "
                    L"/>")),
            false},
        {"negative page count",
            Document(L"page-name=\"p\" page-extension=\".png\" page-count=\"-1\" image-count=\"0\"", L""), false},
        {"a page count past four digits",
            Document(L"page-name=\"p\" page-extension=\".png\" page-count=\"10001\" image-count=\"0\"", L""), false},
        {"negative image count",
            Document(L"page-name=\"p\" page-extension=\".png\" page-count=\"1\" image-count=\"-1\"", L""), false},
        {"empty page name", Document(L"page-name=\"\" page-extension=\".png\" page-count=\"1\" image-count=\"0\"", L""),
            false},
        {"no page extension", Document(L"page-name=\"p\" page-count=\"1\" image-count=\"0\"", L""), false},
        {"no image-count", Document(L"page-name=\"p\" page-extension=\".png\" page-count=\"1\"", L""), false},
        {"no info", L"<page-descriptor></page-descriptor>", false},
        {"another root",
            L"<descriptor><info page-name=\"p\" page-extension=\".png\" page-count=\"1\" image-count=\"0\" "
            L"/></descriptor>",
            false},
        {"broken XML", L"<page-descriptor><info page-name=\"p\"", false},
        {"empty text", L"", false},
    };
    for (const Case& c : cases) {
        cPageDescriptor descriptor;
        // The message names the case that failed.
        EXPECT_EQ(Load(descriptor, c.text), c.loads) << c.what;
    }
}

TEST(PageDescriptorReader, NestingTooDeepForTheParserFailsWithoutParsing)
{
    // Deep enough to exhaust the stack of a recursive parser; neither quoted '>' and "/>" nor closing
    // tags ahead of the elements may hide a level.
    auto repeat = [](const wchar_t* piece, int count) {
        std::wstring text;
        for (int i = 0; i < count; ++i)
            text += piece;
        return text;
    };
    struct Case {
        const char* what;
        std::wstring text;
    };
    const std::vector<Case> cases = {
        {"elements with quoted markup", L"<page-descriptor>" + repeat(L"<a x=\"/>\">", 300000)},
        {"closing tags first, then deep elements", repeat(L"</a>", 100000) + repeat(L"<a>", 100000)},
        {"deep elements alone", repeat(L"<a>", 100000)},
        {"one closing tag before a good document", L"</a>" + Document(GoodInfo, GoodImages)},
    };
    for (const Case& c : cases) {
        cPageDescriptor descriptor;
        EXPECT_FALSE(Load(descriptor, c.text)) << c.what;
    }
    // A legitimate comment holding markup still loads.
    cPageDescriptor descriptor;
    // The markup sits inside an XML comment, so it adds no nesting.
    EXPECT_TRUE(Load(descriptor, Document(GoodInfo, L"<comment><!-- <x><y> --></comment>" + GoodImages)));
}

TEST(PageDescriptorReader, TextIsCutAtItsLengthOrItsNul)
{
    const std::wstring text = Document(GoodInfo, GoodImages);
    cPageDescriptor descriptor;
    // Length 0 reads up to the NUL.
    EXPECT_TRUE(descriptor.LoadFromText(text.c_str(), 0));
    // A length inside the document cuts it short.
    EXPECT_FALSE(descriptor.LoadFromText(text.c_str(), 40));
    // 40 characters is exactly the XML declaration, so no root element is read. The earlier load
    // had read two images, and this 0 shows each load starts from an empty descriptor.
    EXPECT_EQ(descriptor.GetImageCount(), 0);
    std::wstring withNul = text;
    // A NUL before the first image ends the reading there even though the given length covers it.
    // The root is never closed, so the load fails.
    withNul.insert(withNul.find(L"<image"), 1, L'\0');
    EXPECT_FALSE(descriptor.LoadFromText(withNul.c_str(), static_cast<int>(withNul.size())));
    // Null text fails whatever length is given.
    EXPECT_FALSE(descriptor.LoadFromText(nullptr, 10));
}

TEST(PageDescriptorReader, ImagesReadBeforeAFailureStayUntilTheNextReset)
{
    cPageDescriptor descriptor;
    const std::wstring info = L"page-name=\"p\" page-extension=\".png\" page-count=\"2\" image-count=\"3\"";
    // image-count 3 with only two images fails after both images have been read.
    ASSERT_FALSE(Load(descriptor, Document(info, GoodImages)));
    EXPECT_EQ(descriptor.GetImageCount(), 2);
    descriptor.Reset();
    // Reset clears the images and the page count alike.
    EXPECT_EQ(descriptor.GetImageCount(), 0);
    EXPECT_EQ(descriptor.GetPageCount(), 0);
}

TEST(PageDescriptorNames, DigitsFollowThePageCount)
{
    struct Case {
        int pages;
        int page;
        const wchar_t* name;
    };
    // The digit count is that of the last page index, pages - 1. With 10 pages the indices run 0
    // to 9, one digit. With 11 pages they reach 10, so page 0 becomes page00. With 1001 pages they
    // reach 1000, so page 7 becomes page0007.
    const Case cases[] = {
        {10, 0, L"page0.png"},
        {10, 9, L"page9.png"},
        {11, 0, L"page00.png"},
        {12, 11, L"page11.png"},
        {100, 99, L"page99.png"},
        {101, 0, L"page000.png"},
        {101, 100, L"page100.png"},
        {1000, 999, L"page999.png"},
        {1001, 7, L"page0007.png"},
    };
    for (const Case& c : cases) {
        const std::wstring info = L"page-name=\"page\" page-extension=\".png\" page-count=\"" + std::to_wstring(c.pages)
            + L"\" image-count=\"0\"";
        cPageDescriptor descriptor;
        ASSERT_TRUE(Load(descriptor, Document(info, L"")));
        wchar_t buffer[32];
        ASSERT_NE(descriptor.GetPageFileName(c.page, buffer, 32), nullptr) << c.pages;
        EXPECT_STREQ(buffer, c.name);
        // An index equal to the page count, or a negative one, gives null.
        EXPECT_EQ(descriptor.GetPageFileName(c.pages, buffer, 32), nullptr);
        EXPECT_EQ(descriptor.GetPageFileName(-1, buffer, 32), nullptr);
    }
}

TEST(PageDescriptorNames, TheBufferMustHoldTheNameAndItsNul)
{
    cPageDescriptor descriptor;
    ASSERT_TRUE(Load(descriptor, Document(GoodInfo, GoodImages)));
    wchar_t buffer[16];
    // "page1.png" is nine characters.
    EXPECT_EQ(descriptor.GetPageFileName(1, buffer, 9), nullptr);
    // Ten units hold the nine characters and the NUL, and on success the buffer's address is
    // returned.
    EXPECT_EQ(descriptor.GetPageFileName(1, buffer, 10), buffer);
    EXPECT_STREQ(buffer, L"page1.png");
    // A null buffer gives null even when its length would be enough.
    EXPECT_EQ(descriptor.GetPageFileName(1, nullptr, 10), nullptr);
}

TEST(PageDescriptorEditing, AddImageAddPartAndTheirLimits)
{
    cPageDescriptor descriptor;
    // AddImage refuses an empty or null name and a size that is not positive, returning -1.
    EXPECT_EQ(descriptor.AddImage(L"", 10, 10), -1);
    EXPECT_EQ(descriptor.AddImage(nullptr, 10, 10), -1);
    EXPECT_EQ(descriptor.AddImage(L"a", 0, 10), -1);
    EXPECT_EQ(descriptor.AddImage(L"a", 10, -1), -1);
    ASSERT_EQ(descriptor.AddImage(L"a", 10, 8), 0);
    EXPECT_EQ(descriptor.AddImage(L"b", 4, 4), 1);
    // A name already present returns its existing index 0 instead of adding a new image.
    EXPECT_EQ(descriptor.AddImage(L"a", 99, 99), 0);
    // The alias of image "b" reads back as "b".
    EXPECT_STREQ(descriptor.GetImageAlias(1), L"b");

    // The arguments are image, page, x, y, width and height. Image 5 does not exist, the page and
    // x must not be negative, and the width must be positive. A part 11 wide or 9 tall does not
    // fit the 10 by 8 image.
    EXPECT_EQ(descriptor.AddPart(5, 0, 0, 0, 1, 1), -1);
    EXPECT_EQ(descriptor.AddPart(0, -1, 0, 0, 1, 1), -1);
    EXPECT_EQ(descriptor.AddPart(0, 0, -1, 0, 1, 1), -1);
    EXPECT_EQ(descriptor.AddPart(0, 0, 0, 0, 0, 1), -1);
    EXPECT_EQ(descriptor.AddPart(0, 0, 0, 0, 11, 1), -1);
    EXPECT_EQ(descriptor.AddPart(0, 0, 0, 0, 10, 9), -1);
    // Refused parts leave the page count at 0.
    EXPECT_EQ(descriptor.GetPageCount(), 0);
    EXPECT_EQ(descriptor.AddPart(0, 2, 3, 4, 10, 8), 0);
    // A part on page 2 raises the page count to 3, and a later part on page 0 does not lower it.
    EXPECT_EQ(descriptor.GetPageCount(), 3);
    EXPECT_EQ(descriptor.AddPart(0, 0, 0, 0, 5, 5), 1);
    EXPECT_EQ(descriptor.GetPageCount(), 3);
    // A part identical to an existing one returns that part's index 0, so the part count stays 2.
    EXPECT_EQ(descriptor.AddPart(0, 2, 3, 4, 10, 8), 0);
    EXPECT_EQ(descriptor.GetPartCount(0), 2);
    EXPECT_TRUE(descriptor.SetPartOffset(0, 1, -3, 7));
    // Part index 2 is one past the two parts of image 0.
    EXPECT_FALSE(descriptor.SetPartOffset(0, 2, 0, 0));
    int x = 0, y = 0;
    ASSERT_TRUE(descriptor.GetPartOffset(0, 1, x, y));
    EXPECT_EQ(x, -3);
    EXPECT_EQ(y, 7);

    // A null alias is stored as an empty one.
    descriptor.SetImageAlias(0, nullptr);
    EXPECT_STREQ(descriptor.GetImageAlias(0), L"");
    descriptor.SetImageAlias(0, L"first");
    EXPECT_STREQ(descriptor.GetImageAlias(0), L"first");
}

TEST(PageDescriptorEditing, PageNameAndCommentRules)
{
    cPageDescriptor descriptor;
    // A leading dot in the name, characters such as < * > in the name, and ? : in the extension
    // are each refused.
    EXPECT_FALSE(descriptor.SetPageName(L".hidden", L"png"));
    EXPECT_FALSE(descriptor.SetPageName(L"<*>", nullptr));
    EXPECT_FALSE(descriptor.SetPageName(L"ok", L"?:"));
    // Slashes, the backslash and braces are accepted but dropped, so the name becomes "abcd", as
    // the file name below shows.
    EXPECT_TRUE(descriptor.SetPageName(L"a/b\\c{d}", L"png"));
    // A null name with an empty extension is accepted, and the generated name still reads
    // "abcd0.png".
    EXPECT_TRUE(descriptor.SetPageName(nullptr, L""));
    // The part on page 0 gives the descriptor one page, so page 0 has a file name.
    EXPECT_TRUE(descriptor.AddPart(descriptor.AddImage(L"x", 1, 1), 0, 0, 0, 1, 1) == 0);
    wchar_t name[32];
    ASSERT_NE(descriptor.GetPageFileName(0, name, 32), nullptr);
    EXPECT_STREQ(name, L"abcd0.png");
    // "png" earlier and ".tga" here each end up with a single leading dot.
    EXPECT_TRUE(descriptor.SetPageName(L"tile", L".tga"));
    ASSERT_NE(descriptor.GetPageFileName(0, name, 32), nullptr);
    EXPECT_STREQ(name, L"tile0.tga");

    descriptor.SetComment(L"twelve chars");
    wchar_t small[6];
    // A 6-unit buffer gets the first five characters and the NUL, and the call reports false.
    EXPECT_FALSE(descriptor.GetComment(small, 6));
    EXPECT_STREQ(small, L"twelv");
    wchar_t exact[13];
    // Thirteen units hold the twelve characters and the NUL.
    EXPECT_TRUE(descriptor.GetComment(exact, 13));
    EXPECT_STREQ(exact, L"twelve chars");
    descriptor.SetComment(nullptr);
    // A null comment clears it, and the empty comment then fits any buffer.
    EXPECT_TRUE(descriptor.GetComment(small, 6));
    EXPECT_STREQ(small, L"");
}

// A descriptor built by the editing operations, with text the XML must escape and letters beyond ASCII.
cPageDescriptor Sample()
{
    // The comment holds < and &, which the XML must escape, plus letters beyond ASCII. The first
    // image's name holds quotes. Its part on page 11 makes the page count 12, and its second part
    // gets offset (20, -3). The cursor image has an empty alias.
    cPageDescriptor descriptor;
    descriptor.SetPageName(L"atlas", L"png");
    descriptor.SetComment(L"made by <tools> & \u0416\u4e2d");
    const int a = descriptor.AddImage(L"Knopf \"\u00e4\".png", 40, 20);
    descriptor.SetImageAlias(a, L"knopf_\u00e4");
    descriptor.AddPart(a, 0, 0, 0, 20, 20);
    descriptor.AddPart(a, 11, 100, 200, 20, 10);
    descriptor.SetPartOffset(a, 1, 20, -3);
    const int b = descriptor.AddImage(L"cursor", 8, 8);
    descriptor.SetImageAlias(b, L"");
    descriptor.AddPart(b, 1, 8, 8, 8, 8);
    return descriptor;
}

void ExpectSame(const cPageDescriptor& a, const cPageDescriptor& b)
{
    // The image counts are asserted first so the loop never indexes past the shorter list. Then
    // the comment, the first page's file name and every field of every image and part are
    // compared.
    ASSERT_EQ(a.GetImageCount(), b.GetImageCount());
    EXPECT_EQ(a.GetPageCount(), b.GetPageCount());
    wchar_t ca[64], cb[64], na[64], nb[64];
    EXPECT_TRUE(a.GetComment(ca, 64) && b.GetComment(cb, 64));
    EXPECT_STREQ(ca, cb);
    // Each call returns a pointer into its own buffer, and the two strings are compared.
    EXPECT_STREQ(a.GetPageFileName(0, na, 64), b.GetPageFileName(0, nb, 64));
    for (int i = 0; i < a.GetImageCount(); ++i) {
        const cPageDescriptor::Image& x = *a.GetImage(i);
        const cPageDescriptor::Image& y = *b.GetImage(i);
        EXPECT_EQ(x.name, y.name);
        EXPECT_EQ(x.alias, y.alias);
        EXPECT_EQ(x.width, y.width);
        EXPECT_EQ(x.height, y.height);
        ASSERT_EQ(x.parts.size(), y.parts.size());
        for (std::size_t p = 0; p < x.parts.size(); ++p) {
            const cPageDescriptor::Part& s = x.parts[p];
            const cPageDescriptor::Part& t = y.parts[p];
            EXPECT_EQ(std::vector<int>({s.page, s.x, s.y, s.width, s.height, s.offsetX, s.offsetY}),
                std::vector<int>({t.page, t.x, t.y, t.width, t.height, t.offsetX, t.offsetY}));
        }
    }
}

TEST(PageDescriptorWriter, DocumentHasTheDeclarationAndTheAttributeOrder)
{
    const std::wstring text = Sample().ToXmlText();
    // rfind at position 0 checks that the text starts with the declaration.
    EXPECT_EQ(text.rfind(L"<?xml version=\"1.0\" encoding=\"UTF-16\" ?>", 0), 0u) << plat::WideToUtf8(text);
    // page-count is 12 because the highest part is on page 11.
    const std::size_t info = text.find(L"<info page-name=\"atlas\" page-extension=\".png\" page-count=\"12\" "
                                       L"image-count=\"2\" />");
    const std::size_t comment = text.find(L"<comment>");
    const std::size_t image = text.find(L"<image name=");
    EXPECT_NE(info, std::wstring::npos) << plat::WideToUtf8(text);
    EXPECT_LT(info, comment);
    EXPECT_LT(comment, image);
    EXPECT_NE(text.find(L"alias=\"\" parts=\"1\" width=\"8\" height=\"8\">"), std::wstring::npos);
    EXPECT_NE(text.find(L"<part page=\"11\" x=\"100\" y=\"200\" width=\"20\" height=\"10\" offset-x=\"20\" "
                        L"offset-y=\"-3\" />"),
        std::wstring::npos);

    cPageDescriptor plain;
    // A descriptor without a comment writes no comment element.
    EXPECT_EQ(plain.ToXmlText().find(L"comment"), std::wstring::npos);
}

TEST(PageDescriptorWriter, RoundTripThroughTextBufferSinkAndFile)
{
    const cPageDescriptor original = Sample();
    cPageDescriptor copy;
    const std::wstring text = original.ToXmlText();
    ASSERT_TRUE(Load(copy, text));
    ExpectSame(original, copy);

    // The buffer needs the UTF-16 text and a whole NUL unit.
    const std::size_t bytes = plat::WideToUtf16Le(text).size();
    std::vector<std::uint8_t> buffer(bytes + 2, 0xAA);
    // A buffer one byte short of the two-byte NUL unit is refused. At bytes + 2 the write succeeds
    // and ends with two zero bytes.
    EXPECT_FALSE(original.WriteXml(buffer.data(), bytes + 1));
    ASSERT_TRUE(original.WriteXml(buffer.data(), bytes + 2));
    EXPECT_EQ(buffer[bytes], 0);
    EXPECT_EQ(buffer[bytes + 1], 0);
    EXPECT_EQ(plat::Utf16LeToWide(buffer.data(), bytes), text);

    std::vector<std::uint8_t> sunk;
    ASSERT_TRUE(original.WriteXml([&](const void* data, std::size_t size) {
        sunk.assign(static_cast<const std::uint8_t*>(data), static_cast<const std::uint8_t*>(data) + size);
    }));
    // The sink receives exactly the buffer's bytes, the NUL unit included.
    EXPECT_EQ(sunk, buffer);

    // The file begins with the byte-order mark, which the reader's caller drops unread.
    testsupport::TempFolder folder;
    ASSERT_TRUE(original.WriteXml(plat::Utf8ToWide(folder / "descriptor.xml")));
    const std::vector<std::uint8_t> file = folder.Read("descriptor.xml");
    ASSERT_GE(file.size(), 2u);
    // FF FE is the UTF-16 little-endian byte-order mark. Skipping those two bytes leaves the
    // document text.
    EXPECT_EQ(file[0], 0xFF);
    EXPECT_EQ(file[1], 0xFE);
    const std::wstring fromFile = plat::Utf16LeToWide(file.data() + 2, file.size() - 2);
    cPageDescriptor reread;
    ASSERT_TRUE(Load(reread, fromFile));
    ExpectSame(original, reread);
}

}  // namespace
