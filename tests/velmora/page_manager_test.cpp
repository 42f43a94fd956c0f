/*
 * Tests an atlas manager that reads a UTF-16 descriptor.xml and numbered page files from a folder,
 * then draws named images as one sprite per part through the global renderer. The fixture points
 * g_render at a RecordingRender, so each texture load, deletion, colour change and sprite can be
 * checked afterwards. The helpers build descriptor XML text and compare sprite rectangles. The
 * tests cover loading, lookup by name or alias without regard to case, part offsets and blocks,
 * missing pages and descriptors, and pages shared between copies. They also cover pages that
 * PictureDecoder turns into textures later when Load runs inside an Ahead scope.
 */
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/engine_pointers.h"
#include "app/ui/page_manager.h"
#include "app/ui/picture_decoder.h"
#include "log_capture.h"
#include "plat/text.h"
#include "recording_render.h"
#include "temp_folder.h"

namespace {

using testsupport::RecordingRender;
using Sprite = RecordingRender::Sprite;

// Builds a whole descriptor whose pages are named page0.png, page1.png and so on; pages sets
// page-count, and imageCount is written as image-count separately from the image elements actually
// passed in.
std::wstring Descriptor(int pages, const std::wstring& images, int imageCount)
{
    return L"<?xml version=\"1.0\" encoding=\"UTF-16\" ?>\n<page-descriptor>\n"
           L"<info page-name=\"page\" page-extension=\".png\" page-count=\""
        + std::to_wstring(pages) + L"\" image-count=\"" + std::to_wstring(imageCount) + L"\" />\n" + images
        + L"</page-descriptor>\n";
}

std::wstring Part(int page, int x, int y, int w, int h, int ox, int oy)
{
    // Builds one part element: x, y, width and height give the source rectangle on that page, and
    // offset-x and offset-y move the drawn part away from the draw position.
    return L"<part page=\"" + std::to_wstring(page) + L"\" x=\"" + std::to_wstring(x) + L"\" y=\"" + std::to_wstring(y)
        + L"\" width=\"" + std::to_wstring(w) + L"\" height=\"" + std::to_wstring(h) + L"\" offset-x=\""
        + std::to_wstring(ox) + L"\" offset-y=\"" + std::to_wstring(oy) + L"\" />";
}

std::wstring Image(const std::wstring& name, const std::wstring& alias, const std::vector<std::wstring>& parts)
{
    // The parts count comes from the vector, while width and height are fixed at 64; GetImageSize
    // does not report those 64s.
    std::wstring text = L"<image name=\"" + name + L"\" alias=\"" + alias + L"\" parts=\""
        + std::to_wstring(parts.size()) + L"\" width=\"64\" height=\"64\">";
    for (const std::wstring& part : parts)
        text += part;
    return text + L"</image>\n";
}

// The main atlas: two pages whose files hold "P0" and "P1", a one-part image with an alias, a
// two-part image across both pages, and an image with a part past the pages.
std::wstring MainAtlas()
{
    // Image-count 3 matches the three images, and ghost's first part names page 5 of a two-page
    // atlas.
    return Descriptor(2,
        Image(L"close1_off.png", L"close1_off", {Part(0, 1, 2, 23, 23, -4, 5)})
            + Image(L"Bar", L"", {Part(0, 0, 30, 20, 10, 0, 0), Part(1, 0, 0, 20, 8, 20, 0)})
            + Image(L"ghost", L"", {Part(5, 0, 0, 4, 4, 0, 0), Part(0, 8, 8, 4, 4, 1, 1)}),
        3);
}

RECT Rect(int l, int t, int r, int b) { return RECT {l, t, r, b}; }

bool Same(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Formats a rectangle as (left,top,right,bottom) for failure messages.
std::string Text(const RECT& r)
{
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + ","
        + std::to_string(r.bottom) + ")";
}

// A sprite drawn from the source rectangle into the destination, neither turned nor centred.
::testing::AssertionResult IsBlit(const Sprite& sprite, const RECT& source, const RECT& destination)
{
    // A rotated or centred sprite, or one without both rectangles, fails before its rectangles are
    // compared.
    if (!sprite.source || !sprite.destination || sprite.centre || sprite.angle != 0.0f)
        return ::testing::AssertionFailure() << "not a plain blit";
    if (!Same(*sprite.source, source) || !Same(*sprite.destination, destination))
        return ::testing::AssertionFailure() << Text(*sprite.source) << " -> " << Text(*sprite.destination);
    return ::testing::AssertionSuccess();
}

class PageManagerTest : public ::testing::Test {
protected:
    // The manager loads and draws through g_render, so it points at the recorder for the fixture's
    // lifetime and is reset afterwards so that nothing reaches a destroyed recorder.
    PageManagerTest() { g_render = &m_render; }
    ~PageManagerTest() override { g_render = nullptr; }

    // Writes an atlas folder: the descriptor (with its mark unless told) and the named page files,
    // each holding its own name in capitals.
    std::wstring WriteAtlas(const std::string& folder, const std::wstring& descriptor,
        const std::vector<std::string>& pages, bool withBom = true)
    {
        // The descriptor is written as UTF-16 with a byte-order mark unless withBom is false; the
        // descriptor test shows that a load without the mark fails.
        m_dir.WriteUtf16(folder + "/descriptor.xml", descriptor, withBom);
        for (const std::string& page : pages) {
            // Each page file holds its name up to the first dot in capitals, so "page0.png" holds
            // "PAGE0". That text is the label the recorder reports for textures made from it.
            std::string label = page.substr(0, page.find('.'));
            std::transform(label.begin(), label.end(), label.begin(), ::toupper);
            m_dir.Write(folder + "/" + page, label);
        }
        // Returned as a wide path because Load takes wchar_t text.
        return plat::Utf8ToWide(m_dir / folder);
    }

    testsupport::TempFolder m_dir;
    RecordingRender m_render;
};

// Two pages give two loads in page order, each with colour key 0, and loading leaves the render
// colour at white 0xFFFFFFFF. Lookup ignores case, and an empty or null name finds nothing.
TEST_F(PageManagerTest, LoadMakesOnePageTextureEachWithoutColourKey)
{
    const std::wstring folder = WriteAtlas("main", MainAtlas(), {"page0.png", "page1.png"});
    CPageManager atlas;
    ASSERT_TRUE(atlas.Load(folder.c_str()));
    ASSERT_EQ(m_render.loads.size(), 2u);
    EXPECT_EQ(m_render.loads[0].label, "PAGE0");
    EXPECT_EQ(m_render.loads[1].label, "PAGE1");
    EXPECT_EQ(m_render.loads[0].colour, 0u);
    EXPECT_EQ(m_render.loads[1].colour, 0u);
    EXPECT_EQ(m_render.colour, 0xFFFFFFFFu);
    EXPECT_TRUE(atlas.HasImage(L"close1_off.png"));
    EXPECT_TRUE(atlas.HasImage(L"BAR"));
    EXPECT_FALSE(atlas.HasImage(L""));
    EXPECT_FALSE(atlas.HasImage(nullptr));
}

TEST_F(PageManagerTest, DrawFindsNameAndAliasWithoutCaseAndUsesPartOffsets)
{
    const std::wstring folder = WriteAtlas("main", MainAtlas(), {"page0.png", "page1.png"});
    CPageManager atlas;
    ASSERT_TRUE(atlas.Load(folder.c_str()));
    for (const wchar_t* name : {L"close1_off", L"CLOSE1_OFF", L"Close1_Off.PNG"}) {
        m_render.sprites.clear();
        // The colour arguments r, g, b, a of 10, 20, 30, 40 become 0x280A141E, with alpha in the
        // top byte. The offset (-4, 5) moves the destination to (96, 205), and the 23x23 size puts
        // its right and bottom edges at 119 and 228.
        atlas.Draw(name, 100, 200, 0, 0, 10, 20, 30, 40);
        ASSERT_EQ(m_render.sprites.size(), 1u) << plat::WideToUtf8(name);
        const Sprite& sprite = m_render.sprites[0];
        EXPECT_TRUE(IsBlit(sprite, Rect(1, 2, 24, 25), Rect(96, 205, 119, 228)));
        EXPECT_EQ(sprite.page, "PAGE0");
        EXPECT_EQ(sprite.colour, 0x280A141Eu);
    }
    // The colour stays set after the call.
    EXPECT_EQ(m_render.colour, 0x280A141Eu);

    m_render.sprites.clear();
    m_render.colours.clear();
    // Unknown, empty and null names draw nothing and leave the colour unset.
    atlas.Draw(L"unknown", 0, 0, 0, 0, 1, 2, 3, 4);
    atlas.Draw(L"", 0, 0, 0, 0, 1, 2, 3, 4);
    atlas.Draw(nullptr, 0, 0, 0, 0, 1, 2, 3, 4);
    EXPECT_TRUE(m_render.sprites.empty());
    EXPECT_TRUE(m_render.colours.empty());
}

TEST_F(PageManagerTest, BlocksAreCutFromEachPartsTopLeftCorner)
{
    const std::wstring folder = WriteAtlas("main", MainAtlas(), {"page0.png", "page1.png"});
    CPageManager atlas;
    ASSERT_TRUE(atlas.Load(folder.c_str()));
    struct Case {
        int width, height;
        RECT source0, destination0, source1, destination1;
    };
    // Bar drawn at (50, 60) puts part 0 (no offset) at (50, 60) and part 1 (offset-x 20) at (70,
    // 60). A width and height of 0 take each whole part. 10x5 keeps the top-left 10x5 of each part
    // in both source and destination. A width with zero height gives zero-height rectangles.
    const Case cases[] = {
        // Whole parts.
        {0, 0, Rect(0, 30, 20, 40), Rect(50, 60, 70, 70), Rect(0, 0, 20, 8), Rect(70, 60, 90, 68)},
        // A block, unscaled.
        {10, 5, Rect(0, 30, 10, 35), Rect(50, 60, 60, 65), Rect(0, 0, 10, 5), Rect(70, 60, 80, 65)},
        // Width without height: an empty block.
        {10, 0, Rect(0, 30, 10, 30), Rect(50, 60, 60, 60), Rect(0, 0, 10, 0), Rect(70, 60, 80, 60)},
    };
    for (const Case& c : cases) {
        m_render.sprites.clear();
        atlas.Draw(L"bar", 50, 60, c.width, c.height, 255, 255, 255, 255);
        ASSERT_EQ(m_render.sprites.size(), 2u);
        EXPECT_TRUE(IsBlit(m_render.sprites[0], c.source0, c.destination0)) << c.width << "x" << c.height;
        EXPECT_TRUE(IsBlit(m_render.sprites[1], c.source1, c.destination1)) << c.width << "x" << c.height;
        EXPECT_EQ(m_render.sprites[0].page, "PAGE0");
        EXPECT_EQ(m_render.sprites[1].page, "PAGE1");
    }
}

TEST_F(PageManagerTest, ImageSizeIsTheLastPartsSize)
{
    const std::wstring folder = WriteAtlas("main", MainAtlas(), {"page0.png", "page1.png"});
    CPageManager atlas;
    ASSERT_TRUE(atlas.Load(folder.c_str()));
    int width = -1, height = -1;
    // Bar's last part is 20x8, so 20 and 8 come back, not part 0's 20x10 or the 64x64 on the image
    // element.
    atlas.GetImageSize(L"Bar", width, height);
    EXPECT_EQ(width, 20);
    EXPECT_EQ(height, 8);
    width = height = -1;
    // An unknown or null name leaves both outputs at -1.
    atlas.GetImageSize(L"nothing", width, height);
    atlas.GetImageSize(nullptr, width, height);
    EXPECT_EQ(width, -1);
    EXPECT_EQ(height, -1);
}

TEST_F(PageManagerTest, MissingPageIsLoggedLeftNullAndTheOtherPagesDraw)
{
    // Only page1.png exists, so one texture is made and page 0 stays null; the error names the
    // missing file's full path.
    const std::wstring folder = WriteAtlas("main", MainAtlas(), {"page1.png"});
    LogCapture log;
    CPageManager atlas;
    ASSERT_TRUE(atlas.Load(folder.c_str()));
    ASSERT_EQ(m_render.loads.size(), 1u);
    EXPECT_EQ(atlas.GetPage(0), nullptr);
    EXPECT_NE(atlas.GetPage(1), nullptr);
    const std::wstring expected = L"CPageManager::Load - failed open file: " + folder + L"/page0.png";
    EXPECT_NE(std::find(log.errors.begin(), log.errors.end(), expected), log.errors.end());

    // Both parts are still drawn; the sprite for part 0 carries an empty page label.
    atlas.Draw(L"bar", 0, 0, 0, 0, 255, 255, 255, 255);
    ASSERT_EQ(m_render.sprites.size(), 2u);
    EXPECT_EQ(m_render.sprites[0].page, "");  // drawn untextured, as the renderer draws a null texture
    EXPECT_EQ(m_render.sprites[1].page, "PAGE1");
}

TEST_F(PageManagerTest, PartPastThePagesIsLoggedOnceAtLoadAndNeverDrawn)
{
    const std::wstring folder = WriteAtlas("main", MainAtlas(), {"page0.png", "page1.png"});
    LogCapture log;
    CPageManager atlas;
    ASSERT_TRUE(atlas.Load(folder.c_str()));
    // The part on page 5 is reported once, at load, and the report names its image; the three
    // later draws add no errors.
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find(L"ghost"), std::wstring::npos);
    for (int frame = 0; frame < 3; ++frame)
        atlas.Draw(L"ghost", 0, 0, 0, 0, 255, 255, 255, 255);
    EXPECT_EQ(log.errors.size(), 1u);
    // Each of the three draws gives one sprite, from ghost's valid part: source (8, 8, 12, 12),
    // moved by its offset (1, 1) to (1, 1, 5, 5).
    ASSERT_EQ(m_render.sprites.size(), 3u);
    EXPECT_TRUE(IsBlit(m_render.sprites[0], Rect(8, 8, 12, 12), Rect(1, 1, 5, 5)));
}

TEST_F(PageManagerTest, LoadStartsFromAClearManager)
{
    const std::wstring first = WriteAtlas("main", MainAtlas(), {"page0.png", "page1.png"});
    // The second atlas has one page and one image, so once it is loaded page 1 is gone and so is
    // "bar".
    const std::wstring second
        = WriteAtlas("other", Descriptor(1, Image(L"knob", L"", {Part(0, 0, 0, 8, 8, 0, 0)}), 1), {"page0.png"});
    CPageManager atlas;
    ASSERT_TRUE(atlas.Load(first.c_str()));
    ASSERT_TRUE(atlas.Load(second.c_str()));
    EXPECT_FALSE(atlas.HasImage(L"bar"));
    EXPECT_TRUE(atlas.HasImage(L"knob"));
    EXPECT_EQ(atlas.GetPage(1), nullptr);
    // The second load deletes the first atlas's two textures.
    EXPECT_EQ(m_render.deleted, (std::vector<std::string> {"PAGE0", "PAGE1"}));
    // A failed load leaves the manager empty too.
    EXPECT_FALSE(atlas.Load(plat::Utf8ToWide(m_dir / "nowhere").c_str()));
    EXPECT_FALSE(atlas.HasImage(L"knob"));
    // The failed load deletes the second atlas's single page too, making three deletions.
    EXPECT_EQ(m_render.deleted.size(), 3u);
}

TEST_F(PageManagerTest, MissingOrDamagedDescriptorFailsTheLoad)
{
    LogCapture log;
    CPageManager atlas;
    const std::wstring nowhere = plat::Utf8ToWide(m_dir / "nowhere");
    EXPECT_FALSE(atlas.Load(nowhere.c_str()));
    ASSERT_EQ(log.errors.size(), 1u);
    // A missing folder logs exactly one error, naming the descriptor path.
    EXPECT_EQ(log.errors[0], L"CPageManager::Load - failed to open descriptor: " + nowhere + L"/descriptor.xml");

    // Without its mark the first character is dropped instead, and the XML is broken.
    const std::wstring noMark = WriteAtlas("nomark", MainAtlas(), {"page0.png", "page1.png"}, false);
    EXPECT_FALSE(atlas.Load(noMark.c_str()));
    const std::wstring empty = WriteAtlas("empty", L"", {});
    EXPECT_FALSE(atlas.Load(empty.c_str()));
    // A single byte is too short for one UTF-16 character.
    m_dir.Write("single/descriptor.xml", std::string("\xFF"));
    EXPECT_FALSE(atlas.Load(plat::Utf8ToWide(m_dir / "single").c_str()));
    // None of these failures makes a texture or changes the colour.
    EXPECT_TRUE(m_render.loads.empty());
    EXPECT_EQ(m_render.colour, 0xFFFFFFFFu);
    EXPECT_FALSE(atlas.HasImage(L"bar"));
}

TEST_F(PageManagerTest, ClearDeletesPagesNobodyElseHolds)
{
    const std::wstring folder = WriteAtlas("main", MainAtlas(), {"page0.png", "page1.png"});
    CPageManager atlas;
    ASSERT_TRUE(atlas.Load(folder.c_str()));
    {
        // The copy holds the same pages, so Clear on the original deletes nothing; both textures
        // are deleted only when the copy is destroyed at the end of the block.
        CPageManager copy = atlas;
        atlas.Clear();
        EXPECT_TRUE(m_render.deleted.empty());
        EXPECT_FALSE(atlas.HasImage(L"bar"));
        EXPECT_TRUE(copy.HasImage(L"bar"));
    }
    EXPECT_EQ(m_render.deleted.size(), 2u);
}

TEST_F(PageManagerTest, PagesDecodedAheadBecomeTexturesOneACallOrWhenFirstUsed)
{
    const std::wstring folder = WriteAtlas("main", MainAtlas(), {"page1.png"});
    // The spare atlas has one page and no images.
    const std::wstring spare = WriteAtlas("spare", Descriptor(1, L"", 0), {"page0.png"});
    PictureDecoder& decoder = PictureDecoder::Instance();
    LogCapture log;
    CPageManager atlas;
    CPageManager dropped;
    {
        // While an Ahead object lives, Load leaves page decoding to PictureDecoder instead of
        // making the textures at once.
        PictureDecoder::Ahead ahead;
        ASSERT_TRUE(atlas.Load(folder.c_str()));
        ASSERT_TRUE(dropped.Load(spare.c_str()));
    }
    // Nothing is made at the load, but a missing page is reported there as ever.
    EXPECT_TRUE(m_render.loads.empty());
    EXPECT_EQ(atlas.GetPage(0), nullptr);
    EXPECT_NE(std::find(log.errors.begin(), log.errors.end(),
                  L"CPageManager::Load - failed open file: " + folder + L"/page0.png"),
        log.errors.end());
    // The copy keeps the pending pages held, while dropped is cleared so that its page has no
    // holder left.
    const CPageManager copy = atlas;
    dropped.Clear();

    // Drawn before its turn, a page is made at once, without a key, and the sprite keeps its colour.
    atlas.Draw(L"bar", 0, 0, 0, 0, 10, 20, 30, 40);
    ASSERT_EQ(m_render.loads.size(), 1u);
    EXPECT_EQ(m_render.loads[0].label, "PAGE1");
    EXPECT_EQ(m_render.loads[0].colour, 0u);
    ASSERT_EQ(m_render.sprites.size(), 2u);
    EXPECT_EQ(m_render.sprites[1].page, "PAGE1");
    EXPECT_EQ(m_render.sprites[1].colour, 0x280A141Eu);
    // The copy shares it; the page nobody waits for any more is never made.
    EXPECT_EQ(copy.GetPage(1), atlas.GetPage(1));
    // Draining the decoder one texture per call makes nothing for the cleared manager's page, so
    // loads stays at one.
    while (decoder.Waiting() > 0)
        decoder.MakeTextures(1);
    EXPECT_EQ(decoder.MakeTextures(10), 0);
    EXPECT_EQ(m_render.loads.size(), 1u);
}

TEST_F(PageManagerTest, AheadTheDecoderMakesAPageACallInTheOrderAsked)
{
    const std::wstring folder = WriteAtlas("main", MainAtlas(), {"page0.png", "page1.png"});
    PictureDecoder& decoder = PictureDecoder::Instance();
    CPageManager atlas;
    {
        PictureDecoder::Ahead ahead;
        ASSERT_TRUE(atlas.Load(folder.c_str()));
    }
    // Waits for the worker's decoding, not for a time.
    while (decoder.MakeTextures(1) == 0)
        ASSERT_EQ(decoder.Waiting(), 2);
    ASSERT_EQ(m_render.loads.size(), 1u);
    EXPECT_EQ(m_render.loads[0].label, "PAGE0");
    while (decoder.MakeTextures(1) == 0)
        ASSERT_EQ(decoder.Waiting(), 1);
    ASSERT_EQ(m_render.loads.size(), 2u);
    EXPECT_EQ(m_render.loads[1].label, "PAGE1");
    EXPECT_EQ(decoder.Waiting(), 0);
    // Drawing finds them made.
    atlas.Draw(L"bar", 0, 0, 0, 0, 255, 255, 255, 255);
    EXPECT_EQ(m_render.loads.size(), 2u);
    EXPECT_EQ(m_render.sprites.size(), 2u);
}

TEST_F(PageManagerTest, StretchedRotatedTintedAndFittedDrawing)
{
    const std::wstring folder = WriteAtlas("main", MainAtlas(), {"page0.png", "page1.png"});
    CPageManager atlas;
    ASSERT_TRUE(atlas.Load(folder.c_str()));

    // Stretching maps each of bar's parts into the same 100x50 box at (10, 20), whatever the
    // part's own size or offset.
    atlas.DrawStretched(L"bar", 10, 20, 100, 50, 1, 2, 3, 4);
    ASSERT_EQ(m_render.sprites.size(), 2u);
    EXPECT_TRUE(IsBlit(m_render.sprites[0], Rect(0, 30, 20, 40), Rect(10, 20, 110, 70)));
    EXPECT_TRUE(IsBlit(m_render.sprites[1], Rect(0, 0, 20, 8), Rect(10, 20, 110, 70)));
    EXPECT_EQ(m_render.sprites[1].colour, 0x04010203u);

    m_render.sprites.clear();
    // DrawTinted takes one ARGB value and uses it unchanged; the positions match Draw's.
    atlas.DrawTinted(L"close1_off", 100, 200, 0, 0, 0x80FF0000u);
    ASSERT_EQ(m_render.sprites.size(), 1u);
    EXPECT_TRUE(IsBlit(m_render.sprites[0], Rect(1, 2, 24, 25), Rect(96, 205, 119, 228)));
    EXPECT_EQ(m_render.sprites[0].colour, 0x80FF0000u);

    // Turned about (x + offset-x + width / 2, y + offset-y + height / 2) of the arguments.
    m_render.sprites.clear();
    // The centre is 100 + (-4) + 11 / 2 = 101 and 200 + 5 + 7 / 2 = 208 with integer halves; the
    // 11x7 destination starts at the offset position (96, 205).
    atlas.DrawRotated(L"close1_off", 100, 200, 11, 7, 255, 255, 255, 255, 90.0f);
    ASSERT_EQ(m_render.sprites.size(), 1u);
    const Sprite& turned = m_render.sprites[0];
    ASSERT_TRUE(turned.centre.has_value());
    EXPECT_FLOAT_EQ(turned.centre->x, 101.0f);
    EXPECT_FLOAT_EQ(turned.centre->y, 208.0f);
    EXPECT_FLOAT_EQ(turned.angle, 90.0f);
    ASSERT_TRUE(turned.destination.has_value());
    EXPECT_TRUE(Same(*turned.destination, Rect(96, 205, 107, 212)));

    // Fitted: the 20x10 part keeps its proportions in a 100x100 box; the colour is not touched.
    m_render.sprites.clear();
    m_render.colours.clear();
    // Part 0 (20x10) scales by 5 to 100x50 and part 1 (20x8) by 5 to 100x40; both start at (0, 0)
    // even though part 1 has offset-x 20.
    atlas.DrawFitted(L"bar", 0, 0, 100, 100);
    ASSERT_EQ(m_render.sprites.size(), 2u);
    EXPECT_TRUE(IsBlit(m_render.sprites[0], Rect(0, 30, 20, 40), Rect(0, 0, 100, 50)));
    EXPECT_TRUE(IsBlit(m_render.sprites[1], Rect(0, 0, 20, 8), Rect(0, 0, 100, 40)));
    EXPECT_TRUE(m_render.colours.empty());
}

}  // namespace
