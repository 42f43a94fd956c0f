/*
 * Tests the atlas listing reader. A text listing is parsed into a page descriptor, written as XML
 * beside two page files, loaded by the page manager and drawn through a recording render.
 * Malformed listings must fail with an error that starts with the line at fault. Each test builds
 * its own descriptor, so no state carries between them.
 */
#include <string>

#include <gtest/gtest.h>

#include "app/engine_pointers.h"
#include "app/ui/page_manager.h"
#include "atlas_listing.h"
#include "plat/text.h"
#include "recording_render.h"
#include "temp_folder.h"

namespace {

TEST(AtlasListing, GeneratorsListingBecomesAnAtlasTheGameLoads)
{
    // The CRLF comment line and the blank line are accepted. The comment keeps its double space. A
    // '-' in the alias column of bar gives the empty alias checked below.
    const std::string listing = "# made by the interface art\r\n"
                                "pages page .png\n"
                                "comment generated from  icons.svg\n"
                                "\n"
                                "image close1_off.png 23 23 close1_off\n"
                                "  part 0 0 0 23 23\n"
                                "image bar 40 10 -\n"
                                "  part 0 0 30 20 10\n"
                                "  part 1 0 0 20 8 20 -2\n";
    cPageDescriptor descriptor;
    std::string error;
    ASSERT_TRUE(tools::ReadAtlasListing(listing, descriptor, error)) << error;
    EXPECT_EQ(descriptor.GetPageCount(), 2);
    wchar_t comment[64];
    EXPECT_TRUE(descriptor.GetComment(comment, 64));
    EXPECT_STREQ(comment, L"generated from  icons.svg");
    EXPECT_STREQ(descriptor.GetImageAlias(1), L"");

    testsupport::TempFolder folder;
    // The page files hold short markers so each recorded sprite shows which page file it came
    // from.
    folder.Write("atlas/page0.png", "P0");
    folder.Write("atlas/page1.png", "P1");
    ASSERT_TRUE(descriptor.WriteXml(plat::Utf8ToWide(folder / "atlas/descriptor.xml")));
    testsupport::RecordingRender render;
    // The render is unhooked before any ASSERT can return, so g_render never outlives the local
    // recorder.
    g_render = &render;
    CPageManager atlas;
    const bool loaded = atlas.Load(plat::Utf8ToWide(folder / "atlas").c_str());
    // The image was listed as "bar"; the test expects the upper-case name to find it.
    atlas.Draw(L"BAR", 100, 100, 0, 0, 255, 255, 255, 255);
    g_render = nullptr;
    ASSERT_TRUE(loaded);
    ASSERT_EQ(render.sprites.size(), 2u);
    EXPECT_EQ(render.sprites[1].page, "P1");
    EXPECT_EQ(render.sprites[1].destination->left, 120);
    EXPECT_EQ(render.sprites[1].destination->top, 98);
}

TEST(AtlasListing, MistakesNameTheirLine)
{
    struct Case {
        const char* listing;
        const char* error;
    };
    const Case cases[] = {
        {"part 0 0 0 1 1\n", "line 1: a part needs an image above it"},
        {"image a 10 10\n\npart 0 0 0 11 1\n", "line 3: the part lies outside its image"},
        {"image a 10 x\n", "line 1: the size is not a number"},
        {"image a 0 10\n", "line 1: an image needs a name and a positive size"},
        {"pages .page png\n", "line 1: a page name may not begin with '.'"},
        {"image a 10 10\npart 0 0 0 1\n", "line 2: part takes a page"},
        {"picture a 1 1\n", "line 1: unknown entry \"picture\""},
    };
    for (const Case& c : cases) {
        cPageDescriptor descriptor;
        std::string error;
        EXPECT_FALSE(tools::ReadAtlasListing(c.listing, descriptor, error)) << c.listing;
        // rfind at position 0 checks only that the error begins with the expected text, so extra
        // detail after it is allowed.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

}  // namespace
