// The screen base on the headless harness: the fade on the manual clock, opening and closing with
// throwing loads, the hit test, the click rule between widgets, caption placement, and the drawing helpers.
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scene/draw_functions.h"
#include "scene/menu_help.h"
#include "scene/menu_prototype.h"
#include "screen_harness.h"

namespace {

using testsupport::DrawnSprite;
using testsupport::ScreenTest;

// A screen that counts its loads and frees, and can be told to throw from either.
class ProbeScreen : public Scene::MenuPrototype {
public:
    // Nothing leaves Raise silent. Standard throws a std::runtime_error whose message reaches the
    // log, and Other throws an int, which only a catch-all handler can take.
    enum class Throw { Nothing, Standard, Other };

    ProbeScreen()
        : MenuPrototype(0, 0, 0, 0)
    {
    }
    // Counts the call and records Active at that moment, then throws if told to.
    void LoadTextures() override
    {
        ++loads;
        activeDuringLoad = Active;
        Raise(throwOnLoad);
    }
    void FreeTextures() override
    {
        ++frees;
        Raise(throwOnFree);
    }

    int loads = 0;
    int frees = 0;
    // Starts true. SetActive(true) must leave it false, which shows Active was still off during
    // the load.
    bool activeDuringLoad = true;
    Throw throwOnLoad = Throw::Nothing;
    Throw throwOnFree = Throw::Nothing;

private:
    static void Raise(Throw what)
    {
        if (what == Throw::Standard)
            throw std::runtime_error("page gone");
        if (what == Throw::Other)
            throw 42;
    }
};

class ScreenBaseTest : public ScreenTest {
protected:
    // Fade steps 21 ms apart until the alpha stops changing; the alphas seen after each step.
    std::vector<int> FadeUntilSteady()
    {
        std::vector<int> alphas;
        // Forty steps cover the sixteen steps of a fade-in, and the cap ends the loop if the alpha
        // never settles.
        for (int i = 0; i < 40; ++i) {
            Step(21);
            const int before = screen.Alpha();
            screen.UpdateFade();
            // An unchanged alpha marks the fade as over, so the steady value is not recorded.
            if (screen.Alpha() == before)
                break;
            alphas.push_back(screen.Alpha());
        }
        return alphas;
    }

    ProbeScreen screen;
};

TEST_F(ScreenBaseTest, FadesInBySixteenAndOutByThirtyTwoOnTheFrameClock)
{
    EXPECT_FALSE(screen.IsVisible());
    // Opening sets the alpha to 1 at once and keeps the colour channels white.
    screen.SetActive(true);
    EXPECT_EQ(screen.Alpha(), 1);
    EXPECT_TRUE(screen.IsVisible());
    EXPECT_EQ(screen.Colour & 0x00FFFFFFu, 0x00FFFFFFu);
    // From 1 the alpha grows by 16 per step up to 225 and then goes straight to 255 instead of
    // 241.
    EXPECT_EQ(
        FadeUntilSteady(), (std::vector<int> {17, 33, 49, 65, 81, 97, 113, 129, 145, 161, 177, 193, 209, 225, 255}));

    screen.SetActive(false);
    EXPECT_EQ(screen.Alpha(), 255);  // closing leaves the alpha to the fade
    EXPECT_TRUE(screen.IsVisible());
    // Closing steps down by 32 from 255. The step after 31 ends at 0 rather than below, and at 0
    // the screen is no longer visible.
    EXPECT_EQ(FadeUntilSteady(), (std::vector<int> {223, 191, 159, 127, 95, 63, 31, 0}));
    EXPECT_FALSE(screen.IsVisible());
    // Only the alpha byte changes; the colour channels stay white.
    EXPECT_EQ(screen.Colour, 0x00FFFFFFu);
}

TEST_F(ScreenBaseTest, NoFadeStepBeforeTwentyMillisecondsWhateverTheFrameRate)
{
    screen.SetActive(true);
    // 25 ms is past the 20 ms step, so the first step lands at once.
    Step(25);
    screen.UpdateFade();
    ASSERT_EQ(screen.Alpha(), 17);
    for (int frame = 0; frame < 4; ++frame) {
        Step(4);
        screen.UpdateFade();
    }
    EXPECT_EQ(screen.Alpha(), 17);  // 16 ms since the step
    // 5 ms more make 21 ms, and the fade steps to 33.
    Step(5);
    screen.UpdateFade();
    EXPECT_EQ(screen.Alpha(), 33);
    screen.UpdateFade();  // same frame: the timer was restarted
    EXPECT_EQ(screen.Alpha(), 33);
}

TEST_F(ScreenBaseTest, SetActiveLoadsOnceFreesOnceAndKeepsTheAlpha)
{
    // Closing a screen that never opened frees nothing.
    screen.SetActive(false);
    EXPECT_EQ(screen.frees, 0);
    screen.SetActive(true);
    EXPECT_FALSE(screen.activeDuringLoad);  // the state changes after the load
    EXPECT_TRUE(screen.IsOpen());
    Step(21);
    screen.UpdateFade();
    // A second open neither loads again nor resets the alpha the fade has reached.
    screen.SetActive(true);
    EXPECT_EQ(screen.loads, 1);
    EXPECT_EQ(screen.Alpha(), 17);

    // Reopened during its fade-out, a screen fades in from where it is.
    screen.Colour = (screen.Colour & 0x00FFFFFFu) | (100u << 24);
    // With the alpha forced to 100, closing frees once and leaves it at 100. Reopening loads again
    // without going back to 1, and the next step adds 16 to give 116.
    screen.SetActive(false);
    EXPECT_EQ(screen.frees, 1);
    EXPECT_EQ(screen.Alpha(), 100);
    screen.SetActive(true);
    EXPECT_EQ(screen.loads, 2);
    EXPECT_EQ(screen.Alpha(), 100);
    Step(21);
    screen.UpdateFade();
    EXPECT_EQ(screen.Alpha(), 116);
}

TEST_F(ScreenBaseTest, ExceptionsOfLoadAndFreeAreLoggedAndTheStateChangesAnyway)
{
    struct Case {
        ProbeScreen::Throw what;
        const wchar_t* onLoad;
        const wchar_t* onFree;
    };
    const Case cases[] = {
        {ProbeScreen::Throw::Standard, L"Exception[load textures]:page gone", L"Exception[free textures]:page gone"},
        {ProbeScreen::Throw::Other, L"Exception in modul load textures", L"Exception in modul free textures"},
    };
    for (const Case& c : cases) {
        // A fresh probe is used per case, since each one opens and closes exactly once.
        ProbeScreen probe;
        probe.throwOnLoad = probe.throwOnFree = c.what;
        log.errors.clear();
        // Both calls throw, yet the screen still opens with alpha 1 and then closes. The log holds
        // one message per throw, worded after the exception's kind.
        probe.SetActive(true);
        EXPECT_TRUE(probe.IsOpen());
        EXPECT_EQ(probe.Alpha(), 1);
        probe.SetActive(false);
        EXPECT_FALSE(probe.IsOpen());
        EXPECT_EQ(log.errors, (std::vector<std::wstring> {c.onLoad, c.onFree}));
    }
}

TEST_F(ScreenBaseTest, ScreenWithMissingOrBrokenAtlasStillOpensAndCloses)
{
    // First the whole data folder is removed, then a broken atlas for menu_help is written. Either
    // way the screen must open, draw nothing on update and close, logging exactly one error that
    // names menu_help/descriptor.xml.
    for (bool broken : {false, true}) {
        if (!broken)
            std::filesystem::remove_all(folder / "data");
        else
            WriteBrokenAtlas("menu_help");
        Scene::MenuHelp help;
        log.errors.clear();
        help.SetActive(true);
        EXPECT_TRUE(help.IsOpen()) << broken;
        Step(21);
        help.Update();
        EXPECT_TRUE(drawn.empty());
        EXPECT_TRUE(render.sprites.empty());
        help.SetActive(false);
        EXPECT_FALSE(help.IsOpen());
        ASSERT_EQ(log.errors.size(), 1u) << broken;
        EXPECT_NE(log.errors[0].find(L"menu_help/descriptor.xml"), std::wstring::npos);
    }
}

TEST_F(ScreenBaseTest, MenuInRectIncludesBothEndsAndHonoursTheCursorLock)
{
    struct Case {
        int x, y;
        bool inside;
    };
    // The rectangle 10..20 includes both corners, and one pixel outside any edge misses.
    for (const Case& c : {Case {10, 10, true}, Case {20, 20, true}, Case {15, 9, false}, Case {21, 20, false},
             Case {20, 21, false}, Case {9, 15, false}}) {
        MoveMouse(c.x, c.y);
        EXPECT_EQ(screen.MenuInRect(10, 10, 20, 20), c.inside) << c.x << "," << c.y;
    }
    MoveMouse(15, 15);
    // NoHitLockCode makes the test miss even with the mouse inside; lock code 32 does not.
    CursorManager::Instance().SetLockCode(CursorManager::NoHitLockCode);
    EXPECT_FALSE(screen.MenuInRect(10, 10, 20, 20));
    CursorManager::Instance().SetLockCode(32);
    EXPECT_TRUE(screen.MenuInRect(10, 10, 20, 20));
}

TEST_F(ScreenBaseTest, IsMouseOverNeedsAVisibleScreen)
{
    // The screen covers x 100..140 and y 50..70 with both ends counted. So (140, 70) is inside and
    // x 141 is not, but only once the screen is visible.
    screen.X = 100;
    screen.Y = 50;
    screen.Width = 40;
    screen.Height = 20;
    MoveMouse(140, 70);
    EXPECT_FALSE(screen.IsMouseOver());
    screen.SetActive(true);
    EXPECT_TRUE(screen.IsMouseOver());
    MoveMouse(141, 70);
    EXPECT_FALSE(screen.IsMouseOver());
}

class WidgetTest : public ScreenBaseTest {
protected:
    // Registers a probe atlas with two 100 x 30 button sprites and a 40 x 40 picture. It sets
    // CssColour[10] to (1, 2, 3), which the tests read back as the default shadow colour, and
    // gives the screen alpha 200, which the drawn sprites and captions carry.
    WidgetTest()
    {
        WriteAtlas("probe", {{L"off.png", 100, 30}, {L"over.png", 100, 30}, {L"pic.png", 40, 40}});
        Data().CssColour[10] = {1, 2, 3};
        screen.Colour = 0xC8FFFFFFu;  // alpha 200
    }
    // The probe's main set holds the atlas above.
    void LoadProbeAtlas() { ASSERT_TRUE(screen.ImageSets[3].Load(L"data/gui/interface/menu/probe")); }
    // Draws the 100 x 30 "Play" button with normal colour (7, 60, 105) and hover colour (156, 53,
    // 37), in font2 unless another font is given. Returns whether it fired.
    bool Button(int x, int y, iFont* font = nullptr)
    {
        return screen.TextButton(
            false, font ? font : &font2, L"off.png", L"over.png", L"Play", x, y, 100, 30, 7, 60, 105, 156, 53, 37);
    }
};

TEST_F(WidgetTest, FirstButtonAskedTakesTheClickAndTheSecondSeesNone)
{
    LoadProbeAtlas();
    // (150, 110) lies inside both buttons, the one at x 100..200 and the one at x 120..220.
    MoveMouse(150, 110);
    Click();
    EXPECT_TRUE(Button(100, 100));
    // The first button clears MouseClicked, so the second sees no click although it is hovered
    // too.
    EXPECT_FALSE(Data().MouseClicked);
    EXPECT_FALSE(Button(120, 100));
    EXPECT_EQ(DrawCount(L"over.png"), 2);  // both drawn hovered

    // Image buttons follow the same rule, and a button away from the mouse never fires.
    Click();
    // Away from the mouse a button neither fires nor consumes the click, which the first image
    // button then takes.
    EXPECT_FALSE(Button(400, 400));
    EXPECT_TRUE(screen.ImageButton(L"off.png", L"over.png", 140, 100, 20, 20));
    EXPECT_FALSE(screen.ImageButton(L"off.png", L"over.png", 140, 100, 20, 20));
    EXPECT_EQ(LastDrawn(L"over.png")->colour, 0xC8FFFFFFu);
}

TEST_F(WidgetTest, TextButtonDrawsItsStatesCaptionAndShadow)
{
    LoadProbeAtlas();
    // "Play" is 32 px wide in font2: centred over 100 px at x + 34.
    MoveMouse(0, 0);
    render.Reset();
    EXPECT_FALSE(Button(100, 100));
    const DrawnSprite* normal = LastDrawn(L"off.png");
    ASSERT_NE(normal, nullptr);
    EXPECT_EQ(normal->x, 100);
    EXPECT_EQ(normal->colour, 0xC8FFFFFFu);
    const auto* caption = LastText(L"Play");
    ASSERT_NE(caption, nullptr);
    // The caption sits 8 px below the button top in font2: 100 + 8 = 108.
    EXPECT_EQ(caption->x, 134);
    EXPECT_EQ(caption->y, 108);
    EXPECT_TRUE(caption->shadow);
    EXPECT_EQ(caption->colour, MakeARGB(200, 7, 60, 105));
    // The caption's own shadow is grey (170, 170, 170), offset 2 px right and 1 px down.
    EXPECT_EQ(caption->shadowColour, MakeARGB(255, 170, 170, 170));
    EXPECT_EQ(caption->shadowDX, 2);
    EXPECT_EQ(caption->shadowDY, 1);
    EXPECT_EQ(render.shadowColour, MakeARGB(255, 1, 2, 3));  // the default shadow again

    // Hovered: the hover sprite and colour, the caption pressed one pixel right and down.
    MoveMouse(200, 130);
    // Hovered but not clicked, the button still returns false.
    EXPECT_FALSE(Button(100, 100));
    caption = LastText(L"Play");
    EXPECT_EQ(LastDrawn(L"over.png")->x, 100);
    EXPECT_EQ(caption->x, 135);
    EXPECT_EQ(caption->y, 109);
    EXPECT_EQ(caption->colour, MakeARGB(200, 156, 53, 37));

    // Firing returns before the default shadow is restored.
    Click();
    EXPECT_TRUE(Button(100, 100));
    EXPECT_EQ(render.shadowColour, MakeARGB(255, 170, 170, 170));
}

TEST_F(WidgetTest, CaptionOffsetPerFontAndForChineseAndKazakh)
{
    struct Case {
        iFont* font;
        const wchar_t* language;
        int dy;
    };
    // font2, font1 and font3 put the caption 8, 10 and 5 px down. Chinese and Kazakh use 10 px
    // even with font2 or font3, while German keeps font3's 5 px.
    const Case cases[] = {{&font2, L"eng", 8}, {&font1, L"eng", 10}, {&font3, L"eng", 5}, {&font2, L"chi", 10},
        {&font3, L"kaz", 10}, {&font3, L"ger", 5}};
    MoveMouse(0, 0);
    for (const Case& c : cases) {
        GameConfig::Instance().language = c.language;
        render.Reset();
        Button(100, 200, c.font);
        ASSERT_EQ(render.texts.size(), 1u);
        EXPECT_EQ(render.texts[0].y, 200 + c.dy) << static_cast<const void*>(c.font) << " " << c.dy;
    }
}

TEST_F(WidgetTest, ImageLabelDrawsWithoutHitTestAndLeavesTheClick)
{
    LoadProbeAtlas();
    // The mouse is inside the 40 x 40 picture at (100, 100), and a click is pending.
    MoveMouse(110, 110);
    Click();
    for (iFont* font : {static_cast<iFont*>(&font2), static_cast<iFont*>(&font3)}) {
        render.Reset();
        // The label returns true even with a click pending and draws an unshadowed caption 8 px
        // (font2) or 5 px (font3) down. It does not consume the click.
        EXPECT_TRUE(screen.ImageLabel(false, font, L"pic.png", L"", L"Hi", 100, 100, 40, 40, 10, 20, 30));
        ASSERT_EQ(render.texts.size(), 1u);
        EXPECT_EQ(render.texts[0].y, font == &font2 ? 108 : 105);
        EXPECT_FALSE(render.texts[0].shadow);
        EXPECT_EQ(render.texts[0].colour, MakeARGB(200, 10, 20, 30));
    }
    EXPECT_TRUE(Data().MouseClicked);
    EXPECT_EQ(DrawCount(L"pic.png"), 2);
}

TEST_F(WidgetTest, VariantsFollowTheClickRule)
{
    MoveMouse(105, 105);
    const Scene::Rgb normal {1, 2, 3};
    const Scene::Rgb hover {4, 5, 6};
    Click();
    // When it fires, TextButtonFixed also clears ClickReleased and MenuClicked.
    Data().ClickReleased = Data().MenuClicked = true;
    EXPECT_TRUE(screen.TextButtonFixed(&font2, L"off.png", L"over.png", L"A", 100, 100, 50, 20));
    EXPECT_FALSE(Data().ClickReleased || Data().MenuClicked);

    using Widget = std::function<bool()>;
    const std::vector<Widget> widgets = {
        [&] { return screen.TextButtonFlat(&font2, L"off.png", L"over.png", L"A", 100, 100, 50, 20, normal, hover); },
        [&] { return screen.ClickTextButton(&font2, L"off.png", L"over.png", L"A", 100, 100, 50, 20, normal, hover); },
        [&] { return screen.TextLink(&font2, L"A", 100, 100, 50, 20, normal, hover); },
        [&] { return screen.TextLinkFramed(true, &font2, L"AB", 100, 100, 0, 0, normal, hover); },
        [&] { return screen.TextLinkLeft(&font2, L"A", 100, 100, 50, 20, normal, hover); },
        [&] { return screen.ImageButtonTinted(L"off.png", L"over.png", 100, 100, 50, 20, normal, hover); },
    };
    // Each widget at (100, 100) covers the mouse at (105, 105). Without a pending click it returns
    // false; with one it fires and consumes it, so an immediate repeat returns false.
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        EXPECT_FALSE(widgets[i]()) << i;  // no click pending
        Click();
        EXPECT_TRUE(widgets[i]()) << i;
        EXPECT_FALSE(widgets[i]()) << i;
    }
    // The framed link takes its box from the text (16 x 16 in font2) and draws two outlines of four edges.
    render.Reset();
    screen.TextLinkFramed(true, &font2, L"AB", 100, 100, 0, 0, normal, hover);
    ASSERT_EQ(render.lines.size(), 8u);
    EXPECT_FLOAT_EQ(render.lines[0][0].x, 92.0f);
    EXPECT_FLOAT_EQ(render.lines[0][1].x, 128.0f);
    EXPECT_FLOAT_EQ(render.lines[1][0].y, 118.0f);
}

TEST(DrawFunctionsTest, PointInPolygonIsEvenOddWithHalfOpenEdges)
{
    // Points on the left and top edges count as inside, points on the right and bottom edges as
    // outside: (0, 0) is in the 10 x 10 square, while (10, 5) and (5, 10) are not. A polygon of
    // zero points contains nothing.
    const int squareX[] = {0, 10, 10, 0};
    const int squareY[] = {0, 0, 10, 10};
    // An L-shaped outline: the notch at the top right is outside.
    const int shapeX[] = {0, 10, 10, 20, 20, 0};
    const int shapeY[] = {0, 0, 10, 10, 20, 20};
    struct Case {
        const int* xs;
        const int* ys;
        int n;
        int px, py;
        bool inside;
    };
    const Case cases[] = {
        {squareX, squareY, 4, 0, 0, true},
        {squareX, squareY, 4, 5, 5, true},
        {squareX, squareY, 4, 5, 10, false},
        {squareX, squareY, 4, 10, 5, false},
        {squareX, squareY, 4, -1, 5, false},
        {shapeX, shapeY, 6, 15, 5, false},
        {shapeX, shapeY, 6, 15, 15, true},
        {shapeX, shapeY, 6, 5, 15, true},
        {squareX, squareY, 0, 5, 5, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Scene::PointInPolygon(c.n, c.xs, c.ys, c.px, c.py), c.inside) << c.px << "," << c.py;

    // Outlines far apart do not overflow the crossing.
    const int wideX[] = {-2000000000, 2000000000, 2000000000, -2000000000};
    const int wideY[] = {-2000000000, -2000000000, 2000000000, 2000000000};
    // The x extent of 4e9 is larger than INT_MAX, yet (0, 0) must still be found inside.
    EXPECT_TRUE(Scene::PointInPolygon(4, wideX, wideY, 0, 0));
    // A null coordinate array gives false.
    EXPECT_FALSE(Scene::PointInPolygon(4, nullptr, wideY, 0, 0));
}

TEST_F(ScreenBaseTest, TextAndShapeHelpersDrawWhereAsked)
{
    render.SetColour(0xFF102030u);
    // Centring works in integer halves: 100 + 51 / 2 - 21 / 2 = 100 + 25 - 10 = 115. The first
    // argument chooses the shadow.
    Scene::DrawTextCentered(false, L"abc", 100, 40, 51, &font1);  // 21 px wide
    // Right alignment ends the 21 px text at x 300, so it starts at 279.
    Scene::DrawTextRight(true, L"abc", 300, 50, &font1);
    ASSERT_EQ(render.texts.size(), 2u);
    EXPECT_EQ(render.texts[0].x, 100 + 25 - 10);
    EXPECT_FALSE(render.texts[0].shadow);
    EXPECT_EQ(render.texts[1].x, 279);
    EXPECT_TRUE(render.texts[1].shadow);

    // The outline is drawn as top, bottom, left and right edges, each from the lower to the higher
    // coordinate.
    Scene::DrawRectOutline(1, 2, 30, 40);
    ASSERT_EQ(render.lines.size(), 4u);
    const float expected[4][4] = {{1, 2, 30, 2}, {1, 40, 30, 40}, {1, 2, 1, 40}, {30, 2, 30, 40}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(render.lines[i][0].x, expected[i][0]) << i;
        EXPECT_FLOAT_EQ(render.lines[i][0].y, expected[i][1]) << i;
        EXPECT_FLOAT_EQ(render.lines[i][1].x, expected[i][2]) << i;
        EXPECT_FLOAT_EQ(render.lines[i][1].y, expected[i][3]) << i;
    }

    // FillRect takes x, y, width 10 and height 20, then alpha 55 followed by the colour channels.
    // It fills (5, 6)-(15, 26) with two triangles, six vertices of one colour.
    Scene::FillRect(5.0f, 6.0f, 10, 20, 55, 255, 55, 30);
    ASSERT_EQ(render.triangles.size(), 6u);
    const float corners[6][2] = {{5, 6}, {15, 6}, {15, 26}, {5, 6}, {15, 26}, {5, 26}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(render.triangles[i].x, corners[i][0]) << i;
        EXPECT_FLOAT_EQ(render.triangles[i].y, corners[i][1]) << i;
        EXPECT_EQ(render.triangles[i].colour, MakeARGB(55, 255, 55, 30)) << i;
    }

    // ToWide turns null into an empty string and reads its input as UTF-8, as the two-byte é
    // shows.
    EXPECT_EQ(Scene::ToWide(nullptr), L"");
    EXPECT_EQ(Scene::ToWide("caf\xc3\xa9_on.png"), L"caf\u00e9_on.png");
    EXPECT_EQ(Scene::ToWideString(std::string("bus_0009")), L"bus_0009");
}

}  // namespace
