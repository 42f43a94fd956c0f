// The XML writer: what it writes parses back with TinyXML to the same elements and values.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include "app/files/xml_writer.h"
#include "temp_folder.h"

namespace {

// Writes every kind of value into one element tree, then parses the file with TinyXML to check
// that the names, nesting and text come back.
TEST(XmlWriter, NestedElementsAndEveryValueParseBack)
{
    testsupport::TempFolder folder;
    const int handle = XmlWriter::Open(folder / "out.xml");
    ASSERT_GE(handle, 0);
    // A second open file gets its own handle, and closing it leaves the first writer usable.
    const int second = XmlWriter::Open(folder / "other.xml");
    EXPECT_NE(second, handle);
    EXPECT_TRUE(XmlWriter::Close(second));

    EXPECT_TRUE(XmlWriter::OpenTag(handle, L"station"));
    // Each entry opens an element named by the first member, writes one value through the
    // callable, and closes the element. The checks below give the text of each value after it is
    // read back.
    const std::pair<const wchar_t*, std::function<bool()>> values[] = {
        {L"name", [&] { return XmlWriter::WriteText(handle, L"Fuel & <Wash> \u00e9\u4e2d \"A\""); }},
        {L"int", [&] { return XmlWriter::WriteInt(handle, -1234567890123LL); }},
        {L"yes", [&] { return XmlWriter::WriteBool(handle, true); }},
        {L"no", [&] { return XmlWriter::WriteBool(handle, false); }},
        {L"hex", [&] { return XmlWriter::WriteHex(handle, 0xBEEFu); }},
        {L"byte", [&] { return XmlWriter::WriteByteHex(handle, 0x1A7u); }},
        {L"pointer", [&] { return XmlWriter::WritePointer(handle, reinterpret_cast<const void*>(0xABCu)); }},
        {L"float", [&] { return XmlWriter::WriteFloat(handle, 3.14159265f); }},
        {L"double", [&] { return XmlWriter::WriteDouble(handle, 1234.5); }},
        {L"format", [&] { return XmlWriter::WriteFormat(handle, "%d-%s", 7, "x<y"); }},
    };
    for (const auto& [name, write] : values) {
        EXPECT_TRUE(XmlWriter::OpenTag(handle, name));
        EXPECT_TRUE(write());
        EXPECT_TRUE(XmlWriter::CloseTag(handle));
    }
    EXPECT_TRUE(XmlWriter::OpenTag(handle, L"open"));
    EXPECT_TRUE(XmlWriter::OpenTag(handle, L"inner"));
    // Close ends both open elements and the root.
    EXPECT_TRUE(XmlWriter::Close(handle));
    // After Close the handle is no longer valid, and writes through it fail.
    EXPECT_FALSE(XmlWriter::WriteInt(handle, 1));

    TiXmlDocument document((folder / "out.xml").c_str());
    ASSERT_TRUE(document.LoadFile()) << document.ErrorDesc();
    const TiXmlElement* root = document.RootElement();
    ASSERT_NE(root, nullptr);
    EXPECT_STREQ(root->Value(), "station");
    auto text = [&](const char* name) -> std::string {
        const TiXmlElement* element = root->FirstChildElement(name);
        return element && element->GetText() ? element->GetText() : "(none)";
    };
    // The markup characters and quotes written into "name" come back unchanged once parsed. The
    // non-ASCII characters come back as their UTF-8 bytes.
    EXPECT_EQ(text("name"), "Fuel & <Wash> \xC3\xA9\xE4\xB8\xAD \"A\"");
    EXPECT_EQ(text("int"), "-1234567890123");
    EXPECT_EQ(text("yes"), "true");
    EXPECT_EQ(text("no"), "false");
    EXPECT_EQ(text("hex"), "0xbeef");
    // WriteByteHex keeps only the low byte: 0x1A7 is written as 0xa7.
    EXPECT_EQ(text("byte"), "0xa7");
    // WritePointer pads to eight hex digits, so 0xABC becomes 0x00000abc.
    EXPECT_EQ(text("pointer"), "0x00000abc");
    EXPECT_EQ(text("float"), "3.1415927");
    // Floats come back with up to nine significant digits, and doubles in exponent form with six
    // decimals: 1234.5 becomes 1.234500e+03.
    EXPECT_EQ(text("double"), "1.234500e+03");
    EXPECT_EQ(text("format"), "7-x<y");
    const TiXmlElement* open = root->FirstChildElement("open");
    ASSERT_NE(open, nullptr);
    EXPECT_NE(open->FirstChildElement("inner"), nullptr);
}

TEST(XmlWriter, UnknownHandlesAndUnwritableFoldersFail)
{
    testsupport::TempFolder folder;
    // Open fails with -1 when the folder does not exist or the name is empty.
    EXPECT_EQ(XmlWriter::Open(folder / "missing/out.xml"), -1);
    EXPECT_EQ(XmlWriter::Open(""), -1);
    // Handles that were never opened, whether -1 or an arbitrary number, make every call fail.
    EXPECT_FALSE(XmlWriter::OpenTag(-1, L"a"));
    EXPECT_FALSE(XmlWriter::CloseTag(12345));
    EXPECT_FALSE(XmlWriter::Close(-1));
    const int handle = XmlWriter::Open(folder / "empty.xml");
    ASSERT_GE(handle, 0);
    EXPECT_FALSE(XmlWriter::CloseTag(handle));  // nothing open
    EXPECT_TRUE(XmlWriter::Close(handle));
    // A writer closed with no element ever opened leaves the file empty.
    EXPECT_TRUE(folder.Read("empty.xml").empty());
}

}  // namespace
