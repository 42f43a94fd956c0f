// The HUD's drawing pieces shared by both level kinds: time stripe, money and clock, bonus rows, the
// information box, the task bars and the label of the place under the mouse.
#include <algorithm>
#include <cstdint>
#include <string>

#include "app/settings/game_config.h"
#include "app/ui/composed_line.h"
#include "app/ui/game_fonts.h"
#include "model/game_data.h"
#include "model/game_ids.h"
#include "plat/format.h"
#include "scene/draw_functions.h"
#include "scene/hud_text.h"
#include "scene/menu_effects.h"
#include "scene/menu_manager.h"
#include "scene/menu_submenu.h"

namespace Scene {

namespace {

constexpr int kStripeWidth = 1018;
constexpr int kBonusSlots = 8;
constexpr int kBonusStep = 23;
constexpr int kFlyInEffectKind = 9;
constexpr int kRaceRoundX = 680;
constexpr int kRaceRoundSpacing = 10;

// The task slot labelled "Cars lost": it counts the cars that drove away up to the number that loses the
// level, a limit rather than a goal.
constexpr int kLostCarsSlot = 26;

// Whether task slot i is active and its target not met (a target below 1 is never met). The lost-cars
// count stays open when it reaches its limit, so that its full bar stands beside the failure panel.
bool TaskOpen(const GameData& data, int i)
{
    const auto s = static_cast<std::size_t>(i);
    return data.MessageStatus[s]
        && (i == kLostCarsSlot || data.MessageTarget[s] != data.MessageReal[s] || data.MessageTarget[s] < 1);
}

bool RightToLeftText() { return RightToLeft(GameConfig::Instance().language); }

// Where a bonus row of the top bar stands: its label, and item k (1 the first) of its eight slots and
// the items beyond them. Left to right the label leads and the items follow it.
struct BonusRow {
    int labelX;
    int origin;
    int direction;
    int ItemX(int k) const { return origin + direction * kBonusStep * k; }
};

BonusRow LeftToRightRow(int x, int labelWidth) { return {x, x + labelWidth, 1}; }

// Right to left the label closes the row, a small gap after its items, which fill from it leftwards. The
// token row starts a little further left than left to right and the medal row ends before the logo the
// HUD draws over the bar from x 774, so that both labels show and the rows keep apart.
constexpr int kRightToLeftGap = 8;
constexpr int kRightToLeftTokenRowX = 215;
constexpr int kRightToLeftMedalRowEnd = 770;

BonusRow RightToLeftRowEndingAt(int end, int labelWidth)
{
    const int labelX = end - labelWidth;
    return {labelX, labelX - kRightToLeftGap + 1, -1};
}

int RightToLeftRowLength(int labelWidth) { return kBonusStep * kBonusSlots - 1 + kRightToLeftGap + labelWidth; }

// A label of the top bar and its number from x, a gap apart. The label leads in the reading direction:
// right to left the number stands at the left and the label after it, on the same span.
void DrawLabelledNumber(const std::wstring& label, int number, int x, int gap)
{
    const std::wstring value = std::to_wstring(number);
    const bool rightToLeft = RightToLeftText();
    const std::wstring& first = rightToLeft ? value : label;
    const std::wstring& second = rightToLeft ? label : value;
    DrawShadowed(g_font2, first, x, 2);
    DrawShadowed(g_font2, second, x + TextWidth(g_font2, first) + gap, 2);
}

// "%02d:%02d" of a count of seconds; negative seconds show as 0.
std::wstring ClockText(std::int64_t value)
{
    const std::int64_t minutes = value / 60;
    const std::int64_t seconds = std::max<std::int64_t>(value - minutes * 60, 0);
    return plat::WFormat(L"%02lld:%02lld", static_cast<long long>(minutes), static_cast<long long>(seconds));
}

}  // namespace

void MenuSubmenu::DrawHudSprite(const std::wstring& name, int x, int y)
{
    ImageSets[kMainSet].Draw(name.c_str(), x, y, 0, 0, 255, 255, 255, 255);
}

void MenuSubmenu::DrawTimerStripe()
{
    GameData& data = GameData::Instance();
    const bool timed = data.TimeLimit != 0 || data.Modus == kMissionCampaign || data.Level == 13 || data.Level == 14;
    if (data.TimeForLevel != 0 && timed) {
        // Wide sums: a script may set a level time far beyond what rest x 1018 fits in an int.
        const std::int64_t rest = std::int64_t {data.TimeForLevel} - data.CurrTime;
        const auto width
            = static_cast<int>(std::clamp<std::int64_t>(rest * kStripeWidth / data.TimeForLevel, -1, kStripeWidth));
        const auto percent = static_cast<int>(std::clamp<std::int64_t>(rest * 100 / data.TimeForLevel, -1, 100));
        const wchar_t* sprite = percent >= 36 ? L"timerstripegreen.png"
            : percent >= 15                   ? L"timerstripeyellow.png"
                                              : L"timerstripered.png";
        // A stripe of no width draws nothing (a width of 0 would mean the whole picture).
        if (width > 0)
            ImageSets[kMainSet].Draw(sprite, 0, 25, width, 6, 255, 255, 255, Alpha());
        return;
    }
    SetTextColour(0xFFFFFFFFu);
    DrawShadowed(g_font3, std::to_wstring(data.CurrTime), 10, 30);
}

void MenuSubmenu::DrawMoneyAndClock()
{
    GameData& data = GameData::Instance();
    SetShadow(CssArgb(Css::MenuTopShadow));
    DrawHudSprite(L"money1.png", 5, 1);
    const std::wstring money = std::to_wstring(data.Money);
    SetTextColour(CssArgb(Css::MenuTopCount));
    DrawShadowed(g_font2, money, 30, 2);
    int x = 30 + TextWidth(g_font2, money) + 30;
    DrawHudSprite(L"clock1.png", x, 1);
    x += 35;
    // Wide, like the stripe's: a script may set any level time.
    const std::int64_t value
        = data.TimeLimit != 0 ? std::int64_t {data.TimeForLevel} - data.CurrTime : std::int64_t {data.CurrTime};
    SetTextColour(CssArgb(Css::MenuTopCount));
    DrawShadowed(g_font2, ClockText(value), x, 2);
    data.ApplyDefaultTextShadow();
}

void MenuSubmenu::DrawBonusRows()
{
    GameData& data = GameData::Instance();
    SetShadow(CssArgb(Css::MenuTopShadow));
    int x = 250;
    const int tokensWidth = TextWidth(g_font2, Vocab(36));
    const BonusRow tokens = RightToLeftText()
        ? RightToLeftRowEndingAt(kRightToLeftTokenRowX + RightToLeftRowLength(tokensWidth), tokensWidth)
        : LeftToRightRow(x, tokensWidth);
    SetTextColour(CssArgb(Css::MenuTop));
    DrawShadowed(g_font2, Vocab(36), tokens.labelX, 2);
    for (int i = 1; i <= kBonusSlots; ++i)
        ImageSets[kMainSet].Draw(L"bonus1.png", tokens.ItemX(i), 1, 0, 0, 255, 255, 255, 45);
    // While an item flies to the row it is not drawn in the row yet.
    const MenuEffects* effects = MenuManager::Instance().Effects;
    const bool flying = effects && effects->HasEffect(kFlyInEffectKind);
    int owned = data.MyBonusCount(1);
    if (flying && owned > 0)
        --owned;
    int j = 0;
    for (const BonusRecord& item : data.MyBonuses) {
        if (item.Kind != 1 || j >= owned)
            continue;
        ++j;
        DrawHudSprite(ToWideString(item.Texture) + L".png", tokens.ItemX(j), 1);
    }
    data.XBonus = tokens.ItemX(j - 1);

    if (data.Level >= kFirstRaceLevel) {
        SetTextColour(CssArgb(Css::MenuTop));
        DrawLabelledNumber(Vocab(191), data.Round, kRaceRoundX, kRaceRoundSpacing);
        if (!(data.CurrTime < 5 && data.Mesto == 1))
            DrawLabelledNumber(Vocab(192), data.Mesto, kRacePlaceX, kRacePlaceSpacing);
    } else {
        x = 580;
        const int medalsWidth = TextWidth(g_font2, Vocab(237));
        const BonusRow medals = RightToLeftText() ? RightToLeftRowEndingAt(kRightToLeftMedalRowEnd, medalsWidth)
                                                  : LeftToRightRow(x, medalsWidth);
        SetTextColour(CssArgb(Css::MenuTop));
        DrawShadowed(g_font2, Vocab(237), medals.labelX, 2);
        for (int i = 1; i <= kBonusSlots; ++i)
            ImageSets[kMainSet].Draw(L"bonus2.png", medals.ItemX(i), 1, 0, 0, 255, 255, 255, 45);
        int k = 0;
        for (const BonusRecord& item : data.MyBonuses) {
            if (item.Kind != 2)
                continue;
            ++k;
            if (k <= kBonusSlots)
                DrawHudSprite(ToWideString(item.Texture) + L".png", medals.ItemX(k), 1);
        }
        data.XSuperBonus = medals.ItemX(k - 1);
    }
    data.ApplyDefaultTextShadow();
}

void MenuSubmenu::DrawInfoPanel()
{
    GameData& data = GameData::Instance();
    switch (data.ActiveHudButton) {
    case GameData::HudButton::Level:
        if (data.ShowTask)
            break;
        ImageSets[kMainSet].Draw(L"menue_textfeld_02.png", 680, Y + 30, 0, 0, 255, 255, 255, Alpha());
        data.TextWrap(false, data.LevelText, 285, g_font2);
        SetTextColour(Argb(255, 21, 61, 91));
        DrawPlain(g_font2, data.WrappedText, 695, Y + 45);
        if (data.Level >= kFirstRaceLevel)
            DrawRaceStandingBox();
        break;
    case GameData::HudButton::Build:
        if (!data.BuildMode)
            break;
        SetTextColour(Argb(255, 255, 255, 0));
        SetShadow(Argb(255, 0, 0, 0));
        DrawTextCentered(true, Vocab(225), 0, 670, 1024, g_font3);
        data.ApplyDefaultTextShadow();
        break;
    case GameData::HudButton::Station:
        if (data.ShowTask || data.ShowHigh)
            break;
        if (data.Level < kFirstRaceLevel)
            DrawResourcePanel();
        else
            DrawRaceStandingBox();
        break;
    default: break;
    }
}

void MenuSubmenu::DrawTaskBars()
{
    GameData& data = GameData::Instance();
    if (data.ShowHigh || (data.ShowTask && data.BriefingModal == 1))
        return;
    const int count = std::clamp(data.MessageCount, 0, static_cast<int>(GameData::kIdSlots));
    const auto shown = [&data](int i) { return TaskOpen(data, i); };
    int widest = 0;
    for (int i = 0; i < count; ++i) {
        if (!shown(i))
            continue;
        const auto s = static_cast<std::size_t>(i);
        if (data.MessageParam[s] < 6 && data.MessageTimer[s].Elapsed() > 0.01) {
            data.MessageTimer[s].Restart();
            data.MessageParam[s] += 5;
        }
        const std::wstring label
            = plat::WFormat(L"%ls:  %d / %d", Vocab(84 + i).c_str(), data.MessageReal[s], data.MessageTarget[s]);
        widest = std::max(widest, TextWidth(g_font2, label) + 20);
    }
    const int middles = (widest - 40) / 20 + 2;
    data.ApplyDefaultTextShadow();
    int row = 0;
    for (int i = 0; i < count; ++i) {
        if (!shown(i))
            continue;
        const auto s = static_cast<std::size_t>(i);
        ++row;
        const int y = 20 + 20 * row;
        const int x = data.MessageParam[s];
        DrawHudSprite(L"status_01_left.png", x, y);
        for (int m = 1; m <= middles; ++m)
            DrawHudSprite(L"status_01_middle.png", x + 20 * m, y);
        DrawHudSprite(L"status_01_right.png", x + 20 + 20 * middles, y);
        SetShadow(CssArgb(Css::MenuStatusShadow));
        const std::wstring label = ComposedLine(GameConfig::Instance().language, {Vocab(84 + i), L":", L" "});
        const std::wstring target = plat::WFormat(L" / %d", data.MessageTarget[s]);
        // The label at the reading start of the bar, the count and its target at its end: right to
        // left the count stands at the left end, its digits still read left to right.
        const int end = x + 20 * middles + 30;
        std::wstring real;
        int valueX = 0;
        int labelX = x + 8;
        if (RightToLeftText()) {
            real = std::to_wstring(data.MessageReal[s]);
            valueX = x + 8;
            labelX = end - TextWidth(g_font2, label);
        } else {
            real = plat::WFormat(L" %d", data.MessageReal[s]);
            valueX = end - 3 - TextWidth(g_font2, real + target);
        }
        // The dark texts: hanzi at this size run together under a dark shadow, so they are drawn plain,
        // dark on the light capsule.
        const auto drawDark = GameConfig::Instance().language == L"chi" ? DrawPlain : DrawShadowed;
        SetTextColour(Argb(255, 20, 20, 60));
        drawDark(g_font2, label, labelX, y + 1);
        SetTextColour(CssArgb(Css::MenuTop));
        DrawShadowed(g_font2, real, valueX, y + 1);
        SetTextColour(Argb(255, 20, 20, 60));
        drawDark(g_font2, target, valueX + TextWidth(g_font2, real) + 3, y + 1);
        data.ApplyDefaultTextShadow();
    }
}

void MenuSubmenu::DrawTaskList()
{
    constexpr int kWideLabel = 280;
    GameData& data = GameData::Instance();
    const int count = std::clamp(data.MessageCount, 0, static_cast<int>(GameData::kIdSlots));
    bool wide = false;
    for (int i = 0; i < count; ++i)
        wide = wide
            || (data.MessageStatus[static_cast<std::size_t>(i)]
                && TextWidth(g_font2, Vocab(84 + i) + L": ") > kWideLabel);
    iFont* font = wide ? g_fontSmall : g_font2;
    const int rowHeight = wide ? 13 : 18;

    ImageSets[kMainSet].Draw(L"menue_textfeld_02.png", 680, Y + 30, 0, 0, 255, 255, 255, Alpha());
    int y = Y + 45;
    SetTextColour(Argb(255, 21, 61, 91));
    DrawPlain(font, plat::WFormat(L"%ls %d ", Vocab(223).c_str(), data.Level), 695, y);
    for (int i = 0; i < count; ++i) {
        const auto s = static_cast<std::size_t>(i);
        if (!data.MessageStatus[s])
            continue;
        y += rowHeight;
        SetTextColour(Argb(TaskOpen(data, i) ? 255 : 75, 21, 61, 91));
        const std::wstring label = Vocab(84 + i) + L": ";
        DrawPlain(font, label, 695, y);
        DrawPlain(font, plat::WFormat(L" %d / %d", data.MessageReal[s], data.MessageTarget[s]),
            695 + TextWidth(font, label), y);
    }
}

void MenuSubmenu::DrawPlaceIcon()
{
    GameData& data = GameData::Instance();
    static const wchar_t* const kIcons[]
        = {L"", L"icon_office.png", L"icon_wash.png", L"icon_brush.png", L"icon_shop.png", L"icon_repair.png",
            L"icon_benzin.png", L"icon_gas.png", L"icon_diesel.png", L"icon_electro.png", L"icon_bio.png",
            L"icon_wheel.png", L"icon_parken.png", L"icon_restoran.png", L"icon_health.png"};
    const int kind = data.PlaceLabelType;
    std::wstring caption;
    std::wstring icon;
    if (kind >= 0 && kind <= 18) {
        caption = Vocab(48 + kind);
        if (kind <= 14)
            icon = kIcons[kind];
    } else if (kind >= 25 && kind <= 27) {
        caption = Vocab(73 + kind - 25);
        icon = kind == 25 ? L"icon_benzin.png" : kind == 26 ? L"icon_wheel.png" : L"icon_repair.png";
    }
    const int middles = (TextWidth(g_font2, caption) - 30) / 44 + 1;
    int x = data.PlaceLabelX;
    int y = data.PlaceLabelY;
    int textX = x;
    if (data.Level >= kFirstRaceLevel) {
        x += 50;
        textX += 50;
        y += 40;
    }
    DrawHudSprite(L"label_links.png", x, y);
    if (!icon.empty())
        DrawHudSprite(icon, x, y);
    for (int m = 1; m <= middles; ++m)
        DrawHudSprite(L"label_mitte.png", x + 44 * m, y + 9);
    DrawHudSprite(L"label_rechts.png", x + 44 * (std::max(middles, 0) + 1), y + 9);
    SetTextColour(CssArgb(Css::NameOverPlace));
    SetShadow(CssArgb(Css::NameOverPlaceShadow));
    DrawShadowed(g_font2, caption, textX + 45, y + 12);
    data.ApplyDefaultTextShadow();
}

}  // namespace Scene
