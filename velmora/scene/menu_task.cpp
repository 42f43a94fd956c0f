/*
 * Runs the level briefing each frame. Update centres the window and dispatches on
 * GameData::BriefingModal. In mode 1 it shows the comic: the page fades in through ComicAlpha,
 * picture records are placed relative to the page's last frame record, then the text records are
 * drawn, and back and next buttons turn the pages. In mode 2 it shows the task window, whose title
 * comes first and whose wrapped task text is revealed one character per timer step, with a
 * separate path for right-to-left languages. The window and button sizes that every position
 * depends on are measured in LoadTextures.
 */
#include "scene/menu_task.h"

#include <algorithm>

#include "app/engine_pointers.h"
#include "app/settings/game_config.h"
#include "app/ui/composed_line.h"
#include "app/ui/game_fonts.h"
#include "app/ui/gui_vocabulary.h"
#include "model/game_data.h"
#include "model/story.h"
#include "scene/draw_functions.h"
#include "scene/hud_text.h"
#include "vantoru/font.h"
#include "vantoru/render.h"

namespace Scene {

namespace {
// Atlas slot for the mechanic pictures. Comic records whose content starts with "mechanik" are
// drawn from this set instead of the main one.
constexpr int kMechanikSet = 2;
// Each elapsed step adds kComicFadeStep to ComicAlpha, and only one step can happen per frame.
// Going from 0, alpha reaches 255 on the 51st step, and the 52nd step (260) is clamped, which ends
// the fade.
constexpr double kFadeStepSeconds = 0.01;
// The timer is checked once per UpdateTaskWindow call, so at most one more character appears per
// frame.
constexpr double kTypeStepSeconds = 0.01;
constexpr int kComicFadeStep = 5;
constexpr int kOpaque = 255;
// The window is centred on the screen and then lifted by this many pixels.
constexpr int kWindowRaise = 50;
constexpr int kButtonY = 725;
// With two buttons, back stands at x 307 and next at x 562. A lone next button stands at x 435.
constexpr int kBackX = 307;
constexpr int kNextX = 562;
constexpr int kAloneX = 435;
constexpr int kEntryNext = 8;
constexpr int kEntryBack = 10;
constexpr int kEntryLevel = 33;
// Comic text wraps to its record's width minus this margin.
constexpr int kTextBoxMargin = 20;
// The task text wraps to the window width minus this margin.
constexpr int kTaskTextMargin = 80;
// The window's framed field starts 56 px down: the title stands above it, the text starts inside it.
constexpr int kTitleY = 28;
constexpr int kTaskTextY = 70;
// The close button's top sits this far above the window's bottom edge.
constexpr int kCloseButtonRise = 43;
constexpr Rgb kComicText {30, 30, 90};
constexpr Rgb kCaption {7, 60, 105};
constexpr Rgb kCaptionHover {156, 45, 31};
const wchar_t* const kButtonOff = L"menue_button_kurz_off.png";
const wchar_t* const kButtonOver = L"menue_button_kurz_over2.png";
const wchar_t* const kWindow = L"menue_aufgabe.png";

// compare(0, 8, ...) only reads as far as the name goes, so a name shorter than eight characters
// simply gives false.
bool StartsWithMechanik(const std::wstring& name) { return name.compare(0, 8, L"mechanik") == 0; }

// Leaves the colour unchanged when no renderer exists.
void SetColour(ArgbColour colour)
{
    if (g_render)
        g_render->SetColour(colour);
}

}  // namespace

// Position and size start at zero. LoadTextures sets the size, and Update sets the position on
// each shown frame.
MenuTask::MenuTask()
    : MenuPrototype(0, 0, 0, 0)
{
}

void MenuTask::LoadTextures()
{
    LoadImageSet(kMainSet, L"menu_task");
    // Width and Height come from the window image. They place the window on screen and its close
    // button within it.
    ImageSets[kMainSet].GetImageSize(kWindow, Width, Height);
    ImageSets[kMainSet].GetImageSize(kButtonOff, ButtonWidth, ButtonHeight);
    LoadImageSet(kMechanikSet, L"menu_mechanik");
    // A reload starts the task text from its first character.
    RevealCount = 0;
    TypeTimer.Restart();
    FadeStepTimer.Restart();
}

void MenuTask::FreeTextures()
{
    ImageSets[kMainSet].Clear();
    ImageSets[kMechanikSet].Clear();
}

// UpdateComic raises the alpha from 0 back to opaque.
void MenuTask::RestartFade()
{
    ComicAlpha = 0;
    ComicFading = true;
}

void MenuTask::ResetPage()
{
    RevealCount = 0;
    Page = 1;
}

std::wstring MenuTask::ComicCapitals(const std::wstring& text)
{
    std::wstring capitals = text;
    for (wchar_t& c : capitals)
        if ((c >= 97 && c <= 127) || (c >= 1072 && c <= 1105))
            c = static_cast<wchar_t>(c - 32);
    return capitals;
}

// UpdateFade and IsMouseOver are called on every frame, before the check on ShowTask and the debug
// setting.
void MenuTask::Update()
{
    UpdateFade();
    IsMouseOver();
    const GameData& data = GameData::Instance();
    const GameConfig& config = GameConfig::Instance();
    if (!data.ShowTask || config.debug)
        return;
    // For example, a 1024×768 screen and a 600×400 window give X = 512 − 300 = 212 and Y = 384 −
    // 200 − 50 = 134.
    X = config.GetWidth() / 2 - Width / 2;
    Y = config.GetHeight() / 2 - Height / 2 - kWindowRaise;
    // Any BriefingModal other than 1 or 2 draws nothing.
    if (data.BriefingModal == 1)
        UpdateComic();
    else if (data.BriefingModal == 2)
        UpdateTaskWindow();
}

void MenuTask::UpdateComic()
{
    GameData& data = GameData::Instance();
    if (ComicFading && FadeStepTimer.Elapsed() > kFadeStepSeconds) {
        FadeStepTimer.Restart();
        ComicAlpha += kComicFadeStep;
        if (ComicAlpha > kOpaque) {
            ComicAlpha = kOpaque;
            ComicFading = false;
        }
    }
    // Starts "comic1" again whenever there is no music object or nothing is playing, so the track
    // restarts each time it ends.
    if (!data.Music || !data.Music->IsPlaying())
        Story::Instance().StartMusic("comic1");
    // Recomputed on every frame as the highest Page among all comic records, never below 1.
    PageCount = 1;
    for (const ComicRecord& record : data.Comic)
        PageCount = std::max(PageCount, record.Page);

    // Pictures are drawn first so the texts stand on top of them.
    DrawComicPictures();
    DrawComicTexts();

    // Back appears only when the comic has more than one page and the current page is not the
    // first.
    const bool twoButtons = PageCount != 1 && Page != 1;
    // Back takes the frame's click, so next is still drawn but cannot fire with it.
    if (twoButtons && BriefingButton(kEntryBack, kBackX, kButtonY))
        --Page;
    if (!BriefingButton(kEntryNext, twoButtons ? kNextX : kAloneX, kButtonY))
        return;
    // Next on the last page closes the briefing, closes the in-game menu and stops the music. On
    // any other page it moves forward.
    if (Page >= PageCount) {
        CloseTask();
        data.InGameMenuOpen = false;
        Story::Instance().StopMusic();
    } else {
        ++Page;
    }
}

// Walks the records in their stored order. An "f" record is a frame drawn at its own coordinates,
// and each later picture on the page is placed relative to the latest frame seen. A picture that
// comes before any frame uses its own coordinates, and "t" records are skipped.
void MenuTask::DrawComicPictures()
{
    int frameX = 0;
    int frameY = 0;
    for (const ComicRecord& record : GameData::Instance().Comic) {
        if (record.Page != Page || record.Kind == L"t")
            continue;
        if (record.Kind == L"f") {
            ImageSets[kMainSet].Draw(record.Content.c_str(), record.X, record.Y, 0, 0, 255, 255, 255, ComicAlpha);
            frameX = record.X;
            frameY = record.Y;
            continue;
        }
        CPageManager& set = ImageSets[StartsWithMechanik(record.Content) ? kMechanikSet : kMainSet];
        set.Draw(record.Content.c_str(), frameX + record.X, frameY + record.Y, 0, 0, 255, 255, 255, ComicAlpha);
    }
}

// Repeats the frame walk from DrawComicPictures, so each text gets the same offset as the pictures
// around it. A "TASK" content is replaced by the level's task text.
void MenuTask::DrawComicTexts()
{
    GameData& data = GameData::Instance();
    int frameX = 0;
    int frameY = 0;
    for (const ComicRecord& record : data.Comic) {
        if (record.Page != Page)
            continue;
        if (record.Kind == L"f") {
            frameX = record.X;
            frameY = record.Y;
            continue;
        }
        if (record.Kind != L"t")
            continue;
        const std::wstring& text = record.Content == L"TASK" ? data.LevelText : record.Content;
        // TextWrap writes its result into data.WrappedText, which the centred draw below reads.
        data.TextWrap(false, ComicCapitals(text), record.Width - kTextBoxMargin, g_fontSmall);
        data.ApplyDefaultTextShadow();
        // The text's alpha follows ComicAlpha, so it fades in together with the pictures.
        SetColour(Argb(ComicAlpha, kComicText.r, kComicText.g, kComicText.b));
        DrawTextCentered(false, data.WrappedText, frameX + record.X, frameY + record.Y, record.Width, g_fontSmall);
        data.ApplyDefaultTextShadow();
    }
}

void MenuTask::UpdateTaskWindow()
{
    GameData& data = GameData::Instance();
    DrawSprite(kWindow, X, Y);
    const auto& shadow = data.CssColour[GameData::kCssMenuTaskTextShadow];
    const auto& colour = data.CssColour[GameData::kCssMenuTaskText];
    if (g_render)
        g_render->SetShadowColour(shadow[0], shadow[1], shadow[2], kOpaque);
    // ComposedLine joins the level word, a space and the level number in the order the language
    // needs.
    const std::wstring title = ComposedLine(GameConfig::Instance().language,
        {GuiVocabulary::Instance().Entry(kEntryLevel), L" ", std::to_wstring(data.Level)});
    SetColour(Faded(colour[0], colour[1], colour[2]));
    DrawTextCentered(true, title, X, Y + kTitleY, Width, g_font3);

    // The text is wrapped again on every frame, so WrappedText always holds the current task text.
    data.TextWrap(false, data.LevelText, Width - kTaskTextMargin, g_font3);
    if (TypeTimer.Elapsed() > kTypeStepSeconds) {
        TypeTimer.Restart();
        if (RevealCount < static_cast<int>(data.WrappedText.size()))
            ++RevealCount;
    }
    // Clamps RevealCount to the length of the text. For example, a RevealCount of 120 on a
    // 90-character wrapped text shows all 90.
    const std::size_t shown = std::min(static_cast<std::size_t>(std::max(RevealCount, 0)), data.WrappedText.size());
    SetColour(Faded(colour[0], colour[1], colour[2]));
    if (RightToLeft(GameConfig::Instance().language))
        DrawTypedRightToLeft(data.WrappedText, shown, X, Y + kTaskTextY, Width);
    else
        DrawTextCentered(true, data.WrappedText.substr(0, shown), X, Y + kTaskTextY, Width, g_font3);
    data.ApplyDefaultTextShadow();

    // The close button is centred horizontally near the bottom of the window.
    if (BriefingButton(kEntryNext, X + (Width - ButtonWidth) / 2, Y + Height - kCloseButtonRise))
        CloseTask();
}

// Full lines are collected into typed and drawn centred. The partly typed line is drawn
// right-aligned, prefixed with one newline per row above it so it lands on its own row. Example:
// for "abcd\nef" with shown 6, the first line consumes 5 (its 4 characters and the newline),
// leaving 1, so "\nf" is drawn ending at the right edge of "ef".
void MenuTask::DrawTypedRightToLeft(const std::wstring& text, std::size_t shown, int x, int y, int width)
{
    if (!g_font3)
        return;
    const auto widthOf = [](const std::wstring& piece) {
        int extent[2] = {0, 0};
        g_font3->GetTextExtent(piece.c_str(), extent);
        return extent[0];
    };
    // The whole text's place, so the lines stand still while they fill up.
    const int left = x + width / 2 - widthOf(text) / 2;
    std::wstring typed;
    std::size_t rows = 0;
    // The loop stops once shown reaches 0, for example when a full line and its newline use up
    // exactly the revealed count.
    for (std::size_t start = 0; start < text.size() && shown > 0; ++rows) {
        std::size_t end = text.find(L'\n', start);
        if (end == std::wstring::npos)
            end = text.size();
        const std::wstring line = text.substr(start, end - start);
        if (shown <= line.size()) {
            // The line's reading start is its right end: its last characters first, where they stay.
            const std::wstring part = std::wstring(rows, L'\n') + line.substr(line.size() - shown);
            DrawTextRight(true, part, left + widthOf(line), y, g_font3);
            break;
        }
        typed += line + L'\n';
        shown -= std::min(shown, line.size() + 1);
        start = end + 1;
    }
    if (!typed.empty())
        DrawTextCentered(true, typed, left, y, widthOf(typed), g_font3);
}

// All briefing buttons share the short button images and the caption colours, normal and hover.
bool MenuTask::BriefingButton(int vocabularyEntry, int x, int y)
{
    return TextButton(false, g_font2, kButtonOff, kButtonOver, GuiVocabulary::Instance().Entry(vocabularyEntry), x, y,
        ButtonWidth, ButtonHeight, kCaption.r, kCaption.g, kCaption.b, kCaptionHover.r, kCaptionHover.g,
        kCaptionHover.b);
}

// Also sets BriefingModal to 0, so Update draws neither view until a mode is set again.
void MenuTask::CloseTask()
{
    GameData& data = GameData::Instance();
    data.ShowTask = false;
    data.SetPause(false);
    data.ActiveHudButton = GameData::HudButton::Station;
    data.BriefingModal = 0;
}

}  // namespace Scene
